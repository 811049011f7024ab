/*
 * Builds a modal window for the device's settings, fills it once from the device and sends each
 * change on its own. The first show event queues lesen(), which sets the controls and hides the
 * rows the device has no value for. After that a click on a mode button goes through
 * modusGewählt(), and a confirmed field or its OK button through bestätigen(). All three hold a
 * Beschäftigt object while they talk, so a close asked for meanwhile waits until they are done.
 */
#include "windows/tools/Giessstrahl.h"

#include <QGridLayout>
#include <algorithm>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "windows/common/Controls.h"
#include "windows/common/Eingabefeld.h"

using giessstrahl::Feld;

Giessstrahl::Giessstrahl(QWidget* parent)
    : Geraetedialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Giessstrahl"));
    setModal(true);
    setWindowTitle(T(Tx::GiessTitel));

    FGiess = new QGroupBox(T(Tx::GiessMode), this);
    FGiess->setObjectName(QStringLiteral("FGieß"));
    auto* modus = new QHBoxLayout(FGiess);
    OGiess[0] = new QRadioButton(T(Tx::GiessAus), FGiess);
    OGiess[1] = new QRadioButton(T(Tx::GiessEin), FGiess);
    for (int k = 0; k < 2; ++k) {
        OGiess[size_t(k)]->setObjectName(Indexname("OGieß", k));
        modus->addWidget(OGiess[size_t(k)]);
        // clicked comes from the user's action and not from setChecked(), so lesen() can set the
        // buttons without sending the mode back to the device.
        connect(OGiess[size_t(k)], &QRadioButton::clicked, this, [this, k] { modusGewählt(k == 1); });
    }
    OGiess[0]->setChecked(true);

    PGiess = new QWidget(this);
    PGiess->setObjectName(QStringLiteral("PGieß"));
    LStart = Beschriftung(T(Tx::GiessStart), QStringLiteral("LStart"), PGiess);
    LBedingung = Beschriftung(T(Tx::GiessBedingung), QStringLiteral("LBedingung"), PGiess);
    LBedingung->setWordWrap(true);
    LVorlauf = Beschriftung(T(Tx::GiessVorlauf), QStringLiteral("LVorlauf"), PGiess);
    LNachlauf = Beschriftung(T(Tx::GiessNachlauf), QStringLiteral("LNachlauf"), PGiess);
    PMess = new QWidget(PGiess);
    PMess->setObjectName(QStringLiteral("PMess"));
    LMess = Beschriftung(T(Tx::GiessMess), QStringLiteral("LMess"), PMess);

    const struct {
        Feld feld;
        const char* text;
        const char* ok;
        QWidget* eltern;
    } bau[] = {{Feld::Start, "TStart", "BStartOK", PGiess},
               {Feld::Vorlauf, "TVorlauf", "BVorOK", PGiess},
               {Feld::Mess, "TMess", "BMessOK", PMess},
               {Feld::Nachlauf, "TNachlauf", "BNachOK", PGiess}};
    // The entries of bau must keep the order of felder_: the layout below and lesen() address the
    // fields by number, 0 for the start, 1 for the pre-run, 2 for the measuring time and 3 for the
    // after-run.
    for (size_t i = 0; i < felder_.size(); ++i) {
        Eintrag& e = felder_[i];
        e.feld = bau[i].feld;
        const bool zeit = e.feld != Feld::Start;
        e.text = new Eingabefeld(QString::fromUtf8(bau[i].text), bau[i].eltern, zeit ? QStringLiteral(".,") : QString());
        // Three characters are enough for a time such as 2.5; the start condition is a percentage
        // of two characters, so 99 at most.
        e.text->setMaxLength(zeit ? 3 : 2);
        e.text->setFixedWidth(44);
        e.ok = OkKnopf(QString::fromUtf8(bau[i].ok), bau[i].eltern);
        // The OK button appears when its field is entered and goes again once bestätigen() has
        // sent the value.
        connect(e.text, &Eingabefeld::betreten, e.ok, &QWidget::show);
        connect(e.text, &Eingabefeld::bestaetigt, this, [this, i] { bestätigen(felder_[i]); });
        connect(e.ok, &QPushButton::clicked, this, [this, i] { bestätigen(felder_[i]); });
        // A typed comma becomes a point at once. textEdited is not emitted for setText(), so the
        // handler does not call itself. setText() moves the cursor to the end, hence the saved
        // position: 1,5 with the cursor after the comma becomes 1.5 with the cursor after the
        // point.
        if (zeit)
            connect(e.text, &QLineEdit::textEdited, e.text, [t = e.text](const QString& s) {
                if (!s.contains(u',')) return;
                const int pos = t->cursorPosition();
                t->setText(QString(s).replace(u',', u'.'));
                t->setCursorPosition(pos);
            });
    }
    // Shown only until lesen() puts in the device's own value.
    felder_[0].text->setText(QStringLiteral("40"));

    auto einheit = [](const QString& text, QWidget* eltern) { return Beschriftung(text, QString(), eltern); };
    auto* raster = new QGridLayout(PGiess);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->addWidget(LStart, 0, 0);
    raster->addWidget(felder_[0].text, 0, 1);
    raster->addWidget(einheit(QStringLiteral("%"), PGiess), 0, 2);
    raster->addWidget(felder_[0].ok, 0, 3);
    raster->addWidget(LBedingung, 1, 0, 1, 5);
    raster->addWidget(LVorlauf, 2, 0);
    raster->addWidget(felder_[1].text, 2, 1);
    raster->addWidget(einheit(QStringLiteral("s"), PGiess), 2, 2);
    raster->addWidget(felder_[1].ok, 2, 3);
    auto* mess = new QHBoxLayout(PMess);
    mess->setContentsMargins(0, 0, 0, 0);
    raster->setHorizontalSpacing(6);
    mess->setSpacing(6);
    // The measuring-time row lines up with the rows of the grid around it.
    int breite = 0;
    // PMess has a layout of its own so that its row can be hidden as a whole, but the grid then
    // cannot align it. All four labels therefore get the width of the widest: 80, 120, 95 and 110
    // all become 120.
    for (QLabel* l : {LStart, LVorlauf, LMess, LNachlauf}) breite = std::max(breite, l->sizeHint().width());
    for (QLabel* l : {LStart, LVorlauf, LMess, LNachlauf}) l->setFixedWidth(breite);
    mess->addWidget(LMess);
    mess->addWidget(felder_[2].text);
    mess->addWidget(einheit(QStringLiteral("s"), PMess));
    mess->addWidget(felder_[2].ok);
    mess->addStretch(1);
    raster->addWidget(PMess, 3, 0, 1, 4);
    raster->addWidget(LNachlauf, 4, 0);
    raster->addWidget(felder_[3].text, 4, 1);
    LNachlaufS = einheit(QStringLiteral("s"), PGiess);
    raster->addWidget(LNachlaufS, 4, 2);
    // The search also reaches the unit label inside PMess, and it must come after the last unit
    // label has been created.
    for (QLabel* s : PGiess->findChildren<QLabel*>())
        if (s->text() == u"s" || s->text() == u"%") s->setFixedWidth(14);
    raster->addWidget(felder_[3].ok, 4, 3);
    raster->setColumnStretch(4, 1);
    PMess->hide();
    PGiess->hide();

    BSchliessen = new QPushButton(T(Tx::GiessSchliessen), this);
    BSchliessen->setObjectName(QStringLiteral("BSchließen"));
    BSchliessen->setAutoDefault(true);
    connect(BSchliessen, &QPushButton::clicked, this, &Giessstrahl::reject);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(FGiess);
    spalte->addWidget(PGiess);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(BSchliessen);
    spalte->addLayout(unten);
    // The layout keeps the window at the size its visible controls need, so it grows and shrinks
    // as PGiess and PMess are shown or hidden.
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    // The fixed size follows the controls alone; with the mode off they are
    // narrower than the title bar needs for the title.
    const QMargins rand = spalte->contentsMargins();
    // The layout's margins add to the group box, so they are taken off first: for a title needing
    // 300 with margins of 9 on each side, the box gets 282.
    FGiess->setMinimumWidth(Titelbreite(windowTitle()) - rand.left() - rand.right());
}

// Sets the focus on each show but reads only on the first. The timer lets the show event finish
// before the exchange with the device starts, and gelesen_ is set before that, so another show
// event cannot queue a second reading.
void Giessstrahl::showEvent(QShowEvent* ereignis) {
    Geraetedialog::showEvent(ereignis);
    BSchliessen->setFocus(Qt::OtherFocusReason);
    if (gelesen_) return;
    gelesen_ = true;
    QTimer::singleShot(0, this, &Giessstrahl::lesen);
}

void Giessstrahl::lesen() {
    const Beschäftigt redet(*this);
    // Events are still handled while the reply is awaited. A click on a mode button in that time
    // is ignored by modusGewählt(), and the device's state then sets the buttons.
    lädt_ = true;
    dialogs().beschäftigt(true);
    const giessstrahl::Einstellungen e = giessstrahl::Lesen();
    dialogs().beschäftigt(false);
    OGiess[e.an ? 1 : 0]->setChecked(true);
    PGiess->setVisible(e.an);
    felder_[1].text->setText(e.vorlauf);
    // This row lies directly in the grid, so its parts are shown or hidden one by one. Its OK
    // button is hidden in either case, as it appears only on entering the field.
    for (QWidget* w : std::initializer_list<QWidget*>{felder_[3].text, LNachlauf, LNachlaufS})
        w->setVisible(e.nachlauf.has_value());
    felder_[3].ok->hide();
    if (e.nachlauf) felder_[3].text->setText(*e.nachlauf);
    felder_[0].text->setText(e.start);
    PMess->setVisible(e.mess.has_value());
    if (e.mess) felder_[2].text->setText(*e.mess);
    lädt_ = false;
}

void Giessstrahl::modusGewählt(bool an) {
    if (lädt_) return;
    const Beschäftigt redet(*this);
    PGiess->setVisible(an);
    giessstrahl::ModusSenden(an);
}

// Takes the focus out of the field before its text is read, and repaints at once so that this is
// visible before the exchange begins. A value that is not permitted is not sent, and its OK button
// is not hidden.
void Giessstrahl::bestätigen(Eintrag& e) {
    const Beschäftigt redet(*this);
    BSchliessen->setFocus(Qt::OtherFocusReason);
    repaint();
    const double wert = arith::Val(e.text->text());
    if (!giessstrahl::Zulässig(e.feld, wert)) {
        dialogs().piep();
        e.text->zurückholen();
        return;
    }
    giessstrahl::Senden(e.feld, wert);
    e.ok->hide();
}
