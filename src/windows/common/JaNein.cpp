/*
 * Builds the two-button question and turns clicks and keys into one stored answer. Clicks on the
 * buttons and the keys caught by the filter on them end in beantworten, which stores the answer
 * and closes the dialog. The caller runs exec() and then reads antwort(), which stays false when
 * the window is closed by its close box.
 */
#include "windows/common/JaNein.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Catalogue.h"

JaNein::JaNein(const QString& text, bool neinZuerst, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                          Qt::WindowCloseButtonHint),
      neinZuerst_(neinZuerst) {
    setObjectName(QStringLiteral("JaNein"));
    setWindowTitle(QStringLiteral("Calorvue"));
    setModal(true);

    Label1 = new QLabel(text, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(300);
    BJa = new QPushButton(T(Tx::Ja), this);
    BJa->setObjectName(QStringLiteral("BJa"));
    BNein = new QPushButton(T(Tx::Nein), this);
    BNein->setObjectName(QStringLiteral("BNein"));
    // Only the marking of the default is settled here: BNein keeps it even while BJa has the
    // focus. Enter goes by the focus, in eventFilter.
    BNein->setDefault(true);
    BJa->setAutoDefault(false);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(BJa);
    knoepfe->addWidget(BNein);
    knoepfe->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addSpacing(12);
    layout->addLayout(knoepfe);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (neinZuerst) setTabOrder(BNein, BJa);
    else setTabOrder(BJa, BNein);
    connect(BJa, &QPushButton::clicked, this, [this] { beantworten(true); });
    connect(BNein, &QPushButton::clicked, this, [this] { beantworten(false); });
    BJa->installEventFilter(this);
    BNein->installEventFilter(this);
}

void JaNein::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    (neinZuerst_ ? BNein : BJa)->setFocus(Qt::OtherFocusReason);
}

void JaNein::beantworten(bool ja) {
    // Set before done(), which ends exec(): the caller reads the answer right after.
    antwort_ = ja;
    done(ja ? QDialog::Accepted : QDialog::Rejected);
}

// The buttons are the only controls that take the focus, so Tab moves it
// from one to the other and it never leaves the pair.
bool JaNein::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        // Enter presses the button that has the focus, not the default one;
        // Esc does nothing, as other keys.
        if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
            // The key arrives at the focused button, so objekt tells which one is meant.
            beantworten(objekt == BJa);
            return true;
        }
        // Consumed here, since QDialog would take Esc as a rejection and close.
        if (taste->key() == Qt::Key_Escape) return true;
        // Small and capital letters count alike; a key that matches nothing, such as Tab or Space,
        // goes on to the button.
        const QString zeichen = taste->text().toUpper();
        if (zeichen == u"N") {
            beantworten(false);
            return true;
        }
        if (zeichen == u"J" || zeichen == u"Y" || zeichen == u"O" || zeichen == u"S") {
            beantworten(true);
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}
