/*
 * Builds the title window as one centred column: two pictures, the name, the version, and a frame
 * with five language check boxes that starts hidden. sprachwahlZeigen opens that frame, and a
 * click or Enter on a box ends in spracheGewählt, which puts the box's index into G.Sprache, hides
 * the frame and has the configuration written. Presses and keys that reach the window itself also
 * set G.TitelQuittiert, so the result of this window is read from G and not from a return value.
 */
#include "windows/main/Titel.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/base/Config.h"
#include "core/base/Global.h"
#include "core/base/Language.h"
#include "windows/common/Pictures.h"
#include "core/base/Wait.h"

Titel::Titel(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Titel"));
    setWindowTitle(QStringLiteral("Calorvue"));
    setAutoFillBackground(true);
    QPalette farben = palette();
    farben.setColor(QPalette::Window, QColor(0x1b, 0x23, 0x33));
    farben.setColor(QPalette::WindowText, Qt::white);
    setPalette(farben);

    Bild1 = new QLabel(this);
    Bild1->setObjectName(QStringLiteral("Bild1"));
    Bild1->setPixmap(Bild(QStringLiteral("Picture2.bmp")));
    Bild1->setAlignment(Qt::AlignCenter);
    Bild2 = new QLabel(this);
    Bild2->setObjectName(QStringLiteral("Bild2"));
    Bild2->setPixmap(Bild(QStringLiteral("Titel.bmp")));
    Bild2->setAlignment(Qt::AlignCenter);

    LName = new QLabel(QStringLiteral("Calorvue"), this);
    LName->setObjectName(QStringLiteral("LName"));
    LName->setAlignment(Qt::AlignCenter);
    QFont gross = font();
    gross.setPointSize(36);
    gross.setBold(true);
    LName->setFont(gross);
    LVersion = new QLabel(QStringLiteral("V ") + QStringLiteral(" ") + G.Version, this);
    LVersion->setObjectName(QStringLiteral("LVersion"));
    LVersion->setAlignment(Qt::AlignCenter);
    QFont version = font();
    version.setPointSize(24);
    version.setBold(true);
    LVersion->setFont(version);

    Sprachwahl = new QFrame(this);
    Sprachwahl->setObjectName(QStringLiteral("Sprachwahl"));
    Sprachwahl->setFrameShape(QFrame::Box);
    Sprachwahl->setAutoFillBackground(true);
    // Child widgets inherit the window's white text on dark blue. The frame gets a palette of its
    // own so that its check boxes inherit black on light grey.
    QPalette rahmen = palette();
    rahmen.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
    rahmen.setColor(QPalette::WindowText, Qt::black);
    Sprachwahl->setPalette(rahmen);
    auto* wahl = new QHBoxLayout(Sprachwahl);
    wahl->setContentsMargins(18, 12, 18, 12);
    wahl->setSpacing(24);
    // The position in this list is the number stored in G.Sprache, so ENGLISH is 1. Reordering the
    // names would change the meaning of configurations already written.
    const char* const namen[] = {"DEUTSCH", "ENGLISH", "FRANCAIS", "ITALIANO", "ESPAÑOL"};
    for (int i = 0; i < 5; ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(namen[i]), Sprachwahl);
        box->setObjectName(QStringLiteral("Sprache(%1)").arg(i));
        // Enter on a box ticks it as well.
        connect(box, &QCheckBox::clicked, this, [this, i] { spracheGewählt(i); });
        wahl->addWidget(box);
        Sprachen[i] = box;
    }
    Sprachwahl->hide();

    auto* spalte = new QVBoxLayout(this);
    // Spare height is split 2 to 3, which puts the column a little above the middle: of 500 free
    // pixels 200 go above it and 300 below.
    spalte->addStretch(2);
    spalte->addWidget(Bild1, 0, Qt::AlignHCenter);
    spalte->addSpacing(12);
    spalte->addWidget(LName, 0, Qt::AlignHCenter);
    spalte->addWidget(LVersion, 0, Qt::AlignHCenter);
    spalte->addSpacing(12);
    spalte->addWidget(Bild2, 0, Qt::AlignHCenter);
    spalte->addSpacing(24);
    spalte->addWidget(Sprachwahl, 0, Qt::AlignHCenter);
    spalte->addStretch(3);
}

void Titel::sprachwahlZeigen(bool sichtbar) {
    Sprachwahl->setVisible(sichtbar);
    // keyPressEvent takes Enter for the box that has the focus, so one box must have it from the
    // start.
    if (sichtbar) Sprachen[0]->setFocus();
}

// isVisible also needs the title window itself to be on screen; before that this is false even
// after sprachwahlZeigen(true).
bool Titel::sprachwahlSichtbar() const { return Sprachwahl->isVisible(); }

// index must be 0 to 4. A click on a box that is already ticked would untick it, so the tick is
// set again here; setChecked does not emit clicked and so does not call this method a second time.
void Titel::spracheGewählt(int index) {
    Sprachen[index]->setChecked(true);
    G.Sprache = index;
    WartenSekunden(0.2f);
    Sprachwahl->hide();
    // Neither call takes the language as an argument, so G.Sprache has to be set before them.
    SpracheSetzen();
    KonfigSchreiben();
}

void Titel::mousePressEvent(QMouseEvent* ereignis) {
    G.TitelQuittiert = true;
    QWidget::mousePressEvent(ereignis);
}

// A check box leaves Enter unhandled, so the key travels up to this window. Space is used up by
// the box itself and comes back as its clicked signal.
void Titel::keyPressEvent(QKeyEvent* ereignis) {
    G.TitelQuittiert = true;
    if (Sprachwahl->isVisible() && (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter)) {
        for (int i = 0; i < 5; ++i) {
            if (Sprachen[i]->hasFocus()) spracheGewählt(i);
        }
        // Enter is used up while the frame is visible, even if no box has the focus.
        return;
    }
    QWidget::keyPressEvent(ereignis);
}
