/*
 * Sends a typed command to the device, shows the reply with its length, and can repeat the command
 * up to 10000 times while counting errors. senden must come first: it keeps the command and the
 * reply's length in befehl_ and erwartet_, which wiederholen hands to each run. The frame with the
 * repeat buttons is therefore hidden until something was sent, and again once the user starts a
 * new command. During a run läuft_ locks the other controls, and abbrechen_ carries the wish to
 * stop into the run's callback.
 */
#include "windows/link/Schnitttest.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Global.h"
#include "core/base/Windows1252.h"
#include "core/link/Schnitttest.h"

namespace {

// Repeat counts, one button each. All are multiples of ten, which suits the display in
// wiederholen.
constexpr std::array<int, 5> Anzahlen = {100, 500, 1000, 5000, 10000};

QLabel* Feld(const QString& text, const char* name, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}

QPushButton* Knopf(const QString& text, const char* name, QWidget* eltern) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromUtf8(name));
    // Buttons in a dialog are auto-default otherwise, and Return would press whichever has the
    // focus. This way it goes to BSenden, the default button.
    k->setAutoDefault(false);
    return k;
}

}  // namespace

Schnitttest::Schnitttest(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Schnitttest"));
    setModal(true);
    setWindowTitle(T(Tx::SchnitttestTitel));

    Label4 = Feld(G.Adresse(1), "Label4", this);
    Text1 = new QLineEdit(QStringLiteral("ms"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFixedWidth(140);
    Text1->installEventFilter(this);
    Label3 = Feld(QStringLiteral("+Chr(13)"), "Label3", this);
    BSenden = Knopf(T(Tx::SchnitttestSenden), "BSenden", this);
    BSenden->setDefault(true);

    LAntwort = Feld(QString(), "LAntwort", this);
    LAntwort->setMinimumWidth(220);
    LAntwort->setFrameShape(QFrame::Panel);
    LAntwort->setFrameShadow(QFrame::Sunken);
    LAntwort->setTextFormat(Qt::PlainText);
    Label5 = Feld(QStringLiteral("Len="), "Label5", this);
    LLänge = Feld(QString(), "LLänge", this);
    LLänge->setMinimumWidth(40);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    auto* knöpfe = new QHBoxLayout;
    for (size_t i = 0; i < Anzahlen.size(); ++i) {
        const int n = Anzahlen[i];
        // The temporary from toUtf8() lives until the end of this statement, long enough for Knopf
        // to copy the name, "B100" for the first button.
        BAnzahl[i] = Knopf(QStringLiteral("%1 x").arg(n), QStringLiteral("B%1").arg(n).toUtf8().constData(), Picture1);
        knöpfe->addWidget(BAnzahl[i]);
        // n is captured by value, since the loop variable is gone by the time of the click.
        connect(BAnzahl[i], &QPushButton::clicked, this, [this, n] { wiederholen(n); });
    }
    Label1 = Feld(QStringLiteral("Count"), "Label1", Picture1);
    LCount = Feld(QString(), "LCount", Picture1);
    Label2 = Feld(T(Tx::SchnitttestFehler), "Label2", Picture1);
    LFehler = Feld(QString(), "LFehler", Picture1);
    LZeit = Feld(QString(), "LZeit", Picture1);
    // Room for growing numbers, so that the fixed-size window does not change its width during a
    // run.
    for (QLabel* l : {LCount, LFehler, LZeit}) l->setMinimumWidth(80);
    BAbbrechen = Knopf(T(Tx::BAbbrechen), "BAbbrechen", Picture1);
    BAbbrechen->hide();
    // Only sets the flag; the run ends when its callback is next asked.
    connect(BAbbrechen, &QPushButton::clicked, this, [this] { abbrechen_ = true; });
    auto* ergebnis = new QGridLayout;
    ergebnis->addWidget(Label1, 0, 0);
    ergebnis->addWidget(LCount, 0, 1);
    ergebnis->addWidget(Label2, 1, 0);
    ergebnis->addWidget(LFehler, 1, 1);
    ergebnis->addWidget(LZeit, 0, 2);
    ergebnis->addWidget(BAbbrechen, 1, 2);
    ergebnis->setColumnStretch(3, 1);
    auto* tafel = new QVBoxLayout(Picture1);
    tafel->addLayout(knöpfe);
    tafel->addLayout(ergebnis);
    Picture1->hide();

    BSchliessen = Knopf(T(Tx::BSchliessen), "BSchließen", this);
    connect(BSchliessen, &QPushButton::clicked, this, &QDialog::accept);
    connect(BSenden, &QPushButton::clicked, this, &Schnitttest::senden);

    auto* eingabe = new QHBoxLayout;
    eingabe->addWidget(Label4);
    eingabe->addWidget(Text1);
    eingabe->addWidget(Label3);
    eingabe->addStretch();
    eingabe->addWidget(BSenden);
    auto* antwort = new QHBoxLayout;
    antwort->addWidget(LAntwort, 1);
    antwort->addWidget(Label5);
    antwort->addWidget(LLänge);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(BSchliessen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(eingabe);
    spalte->addLayout(antwort);
    spalte->addWidget(Picture1);
    spalte->addLayout(unten);
    spalte->setSizeConstraint(QLayout::SetFixedSize);
}

void Schnitttest::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // The default command stays until the user enters the field.
    BSenden->setFocus(Qt::OtherFocusReason);
}

bool Schnitttest::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == Text1 && ereignis->type() == QEvent::FocusIn) {
        // Only the user entering the field starts a new command; the window
        // getting active again leaves it alone.
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
        // A mouse click or Tab clears the command and hides the repeat buttons, so they cannot
        // repeat one that no longer stands in the field. Focus set by code comes with
        // OtherFocusReason and leaves the text, such as the first "ms", in place.
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason && grund != Qt::OtherFocusReason) {
            Text1->clear();
            LAntwort->clear();
            Picture1->hide();
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Schnitttest::senden() {
    // Takes the focus out of the field after Return was pressed there; otherwise a later click
    // into it would bring no FocusIn and start no new command.
    BSenden->setFocus(Qt::OtherFocusReason);
    LAntwort->clear();
    LLänge->clear();
    befehl_ = Testbefehl(Text1->text());
    const QByteArray antwort = SchnitttestEinzeln(befehl_);
    // The length in bytes, a CR included, becomes the measure for the repeats. No reply gives 0.
    erwartet_ = int(antwort.size());
    // As it came, CR and all; plain text, so no reply is read as markup.
    LAntwort->setText(Windows1252Lesen(antwort));
    LLänge->setText(QString::number(erwartet_));
    Picture1->show();
}

void Schnitttest::läuftZeigen(bool läuft) {
    läuft_ = läuft;
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, BSenden, BSchliessen}) w->setEnabled(!läuft);
    for (QPushButton* k : BAnzahl) k->setEnabled(!läuft);
    // Shown before it gets the focus, as a hidden button could not take it at once. The controls
    // disabled above give theirs up.
    BAbbrechen->setVisible(läuft);
    if (läuft) BAbbrechen->setFocus(Qt::OtherFocusReason);
}

void Schnitttest::wiederholen(int anzahl) {
    LCount->clear();
    LFehler->setText(QStringLiteral("0"));
    LZeit->clear();
    // Cleared before the run starts, or a cancel from the run before would end this one at its
    // first callback.
    abbrechen_ = false;
    läuftZeigen(true);
    int gezeigt = 0;
    // The callback runs inside the call, so holding gezeigt by reference is sound. The error label
    // is rewritten only when the number rises: errors 0, 1, 1, 2 write it twice.
    const Testlauf lauf = SchnitttestLauf(befehl_, erwartet_, anzahl, [this, &gezeigt](int k, int fehler) {
        if (fehler > gezeigt) {
            LFehler->setText(QString::number(fehler));
            gezeigt = fehler;
        }
        // Every tenth step is enough to follow and spares the label: 100 repeats write it ten
        // times.
        if (k % 10 == 0) LCount->setText(QString::number(k));
        return !abbrechen_;
    });
    // A cancelled run shows how far it came, not only the last tenth.
    if (lauf.abgebrochen) LCount->setText(QString::number(lauf.gesendet));
    LZeit->setText(arith::Format(lauf.sekunden, QStringLiteral("###0.00")) + QStringLiteral(" s"));
    läuftZeigen(false);
}

void Schnitttest::reject() {
    // Esc and the close box also arrive here. During a run they only ask it to stop, because
    // wiederholen is still using the dialog's labels and flags; the window stays open and is
    // closed by a second try.
    if (läuft_) {
        abbrechen_ = true;
        return;
    }
    QDialog::reject();
}
