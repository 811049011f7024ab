/*
 * Builds the widgets of one device and turns the state in messung_.z and G into texts, colours and
 * visibility. The constructor creates everything and hides what only some devices have;
 * vorbereitet() then shows what this one needs. After that anzeigen() refreshes the readings at
 * the pace of the display timer, statusZeigen() follows the device's status, and modusGewählt()
 * answers a click before the device has replied. Clicks on mode and pilot light leave the panel as
 * signals, and the window queues the commands. The visibility of FWarn and BOK_W also serves as
 * state, which warnungAktiv() reads.
 */
#include "windows/measure/Mess1Panel.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/TypeCodes.h"
#include "core/measure/BarLogic.h"
#include "windows/common/Controls.h"
#include "windows/common/Eingabefeld.h"
#include "windows/common/Pictures.h"
#include "windows/measure/Markenbalken.h"
#include "windows/measure/SignalBar.h"

using arith::Format;
using arith::Val;

namespace {

const QColor Rot(255, 0, 0), Grau(0xC0, 0xC0, 0xC0), Orange(255, 128, 0);

// The box accepts two characters more than zeichen and is as wide as zeichen + 1 zeros plus 14
// pixels. With 5 that is a maximum of 7 characters in a width of six digits.
Eingabefeld* Feld(const QString& name, QWidget* eltern, int zeichen, const QString& erlaubt = QString()) {
    auto* f = new Eingabefeld(name, eltern, erlaubt);
    f->setMaxLength(zeichen + 2);
    f->setFixedWidth(f->fontMetrics().horizontalAdvance(QString(zeichen + 1, u'0')) + 14);
    f->setAlignment(Qt::AlignRight);
    return f;
}

// A coloured panel for the warning and switch-off levels.
QFrame* Tafel(const QString& name, const QColor& grund, const QColor& schrift, QWidget* eltern) {
    auto* f = new QFrame(eltern);
    f->setObjectName(name);
    // Without this a plain frame doesn't paint the Window colour set below. The WindowText colour
    // passes on to the labels inside the frame.
    f->setAutoFillBackground(true);
    QPalette farben = f->palette();
    farben.setColor(QPalette::Window, grund);
    farben.setColor(QPalette::WindowText, schrift);
    f->setPalette(farben);
    return f;
}

// Lamp of a channel mode, red when active. The inactive grey is the same as the window's
// background, so that only the border remains to be seen.
void Anzeiger(QLabel* l, bool aktiv) {
    l->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #808080;").arg((aktiv ? Rot : Grau).name()));
}

}  // namespace

Mess1Panel::Mess1Panel(int slot, Messung& messung, QWidget* parent) : QWidget(parent), i(slot), messung_(messung) {
    setObjectName(Indexname("Slot", i));
    balken = new Markenbalken(i, messung_, this);
    connect(balken, &Markenbalken::anzeigetakt, this, &Mess1Panel::anzeigetakt);
    // The three build methods create the widgets that the layouts below take up, so they have to
    // run first.
    gerätBauen();
    kanalBauen();
    stufenBauen();

    PL = new QToolButton(this);
    PL->setObjectName(Indexname("PL", i));
    PL->setIconSize(QSize(28, 28));
    PL->setIcon(Bildsymbol(QStringLiteral("Lasoff.ico")));
    LPL = Beschriftung(QStringLiteral("PL"), Indexname("LPL", i), this);
    connect(PL, &QToolButton::clicked, this, &Mess1Panel::pilotGeklickt);
    LAdr = Beschriftung(QString(), Indexname("LAdr", i), this);
    RAdr = Beschriftung(QString(), Indexname("RAdr", i), this);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Digi);
    rechts->addWidget(Gerät);
    rechts->addWidget(Kanal);
    rechts->addWidget(LOD);
    rechts->addWidget(PSignal);
    rechts->addWidget(FWarn);
    rechts->addWidget(FAb);
    auto* fuß = new QHBoxLayout;
    fuß->addWidget(PL);
    fuß->addWidget(LPL);
    fuß->addStretch();
    fuß->addWidget(LAdr);
    fuß->addWidget(RAdr);
    rechts->addLayout(fuß);
    rechts->addStretch();
    auto* zeilen = new QHBoxLayout(this);
    zeilen->setContentsMargins(0, 0, 0, 0);
    zeilen->addWidget(balken, 1);
    zeilen->addLayout(rechts, 1);

    // These stay hidden until vorbereitet() knows the device. A hidden widget takes no room in the
    // layout, so the column closes up around the missing parts.
    for (QWidget* w : {static_cast<QWidget*>(Kanal), static_cast<QWidget*>(L1), static_cast<QWidget*>(LQ),
                       static_cast<QWidget*>(LM), static_cast<QWidget*>(LOD), static_cast<QWidget*>(PSignal),
                       static_cast<QWidget*>(FWarn), static_cast<QWidget*>(FAb), static_cast<QWidget*>(PL),
                       static_cast<QWidget*>(LPL)})
        w->hide();
}

void Mess1Panel::gerätBauen() {
    Digi = Beschriftung(QString(), Indexname("Digi", i), this);
    Digi->setAlignment(Qt::AlignCenter);
    QFont groß = Digi->font();
    groß.setPointSize(34);
    groß.setBold(true);
    Digi->setFont(groß);
    Digi->setMinimumHeight(70);
    Digi->setStyleSheet(QStringLiteral("background: black; color: red; padding: 4px 10px;"));

    Gerät = new QGroupBox(this);
    Gerät->setObjectName(Indexname("Gerät", i));
    auto* gerät = new QGridLayout(Gerät);
    LEmi = Beschriftung(QStringLiteral("ε:"), Indexname("LEmi", i), Gerät);
    REmi = Feld(Indexname("REmi", i), Gerät, 5, QStringLiteral(",."));
    RK = Feld(Indexname("RK", i), Gerät, 5, QStringLiteral(",."));
    // REmi and RK share one place in the row; emissivitätsbereich() shows one and hides the other.
    RK->hide();
    LProz = Beschriftung(QStringLiteral("%"), Indexname("LProz", i), Gerät);
    BOK_K = OkKnopf(Indexname("BOK_K", i), Gerät);
    LTint = Beschriftung(QStringLiteral("Tint:"), Indexname("LTint", i), Gerät);
    Lint = Beschriftung(QString(), Indexname("Lint", i), Gerät);
    LMin = Beschriftung(QString(), Indexname("LMin", i), Gerät);
    LMax = Beschriftung(QString(), Indexname("LMax", i), Gerät);
    auto* emi = new QHBoxLayout;
    emi->addWidget(LEmi);
    emi->addWidget(REmi);
    emi->addWidget(RK);
    emi->addWidget(LProz);
    emi->addWidget(BOK_K);
    emi->addStretch();
    gerät->addLayout(emi, 0, 0, 1, 2);
    gerät->addWidget(Beschriftung(QStringLiteral("Tmin:"), Indexname("LTmin", i), Gerät), 1, 0);
    gerät->addWidget(LMin, 1, 1);
    gerät->addWidget(Beschriftung(QStringLiteral("Tmax:"), Indexname("LTmax", i), Gerät), 2, 0);
    gerät->addWidget(LMax, 2, 1);
    gerät->addWidget(LTint, 3, 0);
    gerät->addWidget(Lint, 3, 1);
}

void Mess1Panel::kanalBauen() {
    Kanal = new QGroupBox(this);
    Kanal->setObjectName(Indexname("Kanal", i));
    auto* kanal = new QGridLayout(Kanal);
    auto* gruppe = new QButtonGroup(Kanal);
    // Numbers the options across both panels: slot 1 gets 1 and 2, slot 2 gets 3 and 4, and the
    // metal option is i + 4, thus 5 or 6. kanalGewaehlt carries the same number, and
    // Mess1::kanalGewählt() takes slot and mode from it, so both places must change together.
    const int basis = 2 * i - 1;
    QOptEin = new QRadioButton(Kanal);
    QOptEin->setObjectName(QStringLiteral("QOpt(%1)").arg(basis));
    QOptQuot = new QRadioButton(Kanal);
    QOptQuot->setObjectName(QStringLiteral("QOpt(%1)").arg(basis + 1));
    QOptMetall = new QRadioButton(Kanal);
    QOptMetall->setObjectName(QStringLiteral("QOpt(%1)").arg(i + 4));
    L1 = Beschriftung(QString(), Indexname("L1", i), Kanal);
    LQ = Beschriftung(QString(), Indexname("LQ", i), Kanal);
    LM = Beschriftung(QString(), Indexname("LM", i), Kanal);
    int zeile = 0;
    for (auto [option, anzeiger, index] : {std::tuple{QOptEin, L1, basis}, std::tuple{QOptQuot, LQ, basis + 1},
                                           std::tuple{QOptMetall, LM, i + 4}}) {
        anzeiger->setFixedSize(12, 12);
        Anzeiger(anzeiger, false);
        kanal->addWidget(anzeiger, zeile, 0);
        kanal->addWidget(option, zeile, 1);
        gruppe->addButton(option);
        // The signal is clicked, not toggled: modusZeigen() sets the buttons with setChecked(),
        // which emits no clicked. A status reading therefore can't send a mode command back to the
        // device.
        connect(option, &QRadioButton::clicked, this, [this, index = index] { emit kanalGewaehlt(index); });
        ++zeile;
    }
    LOD = Beschriftung(QString(), Indexname("LOD", i), this);
    LOD->setStyleSheet(QStringLiteral("background: black; color: red; padding: 2px;"));
}

void Mess1Panel::stufenBauen() {
    PSignal = new QFrame(this);
    PSignal->setObjectName(Indexname("PSignal", i));
    PSignal->setFrameShape(QFrame::StyledPanel);
    auto* sig = new QGridLayout(PSignal);
    PSig = new SignalBar(PSignal);
    PSig->setObjectName(Indexname("PSig", i));
    PSig->setMinimumSize(150, 14);
    LTr = Beschriftung(QString(), Indexname("LTr", i), PSignal);
    mtr = Beschriftung(QString(), Indexname("mtr", i), PSignal);
    sig->addWidget(mtr, 0, 0, 1, 3);
    sig->addWidget(Beschriftung(QStringLiteral("0%"), Indexname("L0", i), PSignal), 1, 0);
    sig->addWidget(PSig, 1, 1);
    sig->addWidget(Beschriftung(QStringLiteral("100%"), Indexname("L100", i), PSignal), 1, 2);
    sig->addWidget(LTr, 2, 1, Qt::AlignHCenter);

    FWarn = Tafel(Indexname("FWarn", i), Orange, Qt::black, this);
    auto* warn = new QHBoxLayout(FWarn);
    LVerschmutz = Beschriftung(QString(), Indexname("LVerschmutz", i), FWarn);
    RWarn = Feld(Indexname("RWarn", i), FWarn, 2);
    // Takes back the two spare characters that Feld() allows, since a level has at most two
    // digits. The "30" stands only until vorbereitet() writes the text from the state.
    RWarn->setMaxLength(2);
    RWarn->setText(QStringLiteral("30"));
    BOK_W = OkKnopf(Indexname("BOK_W", i), FWarn);
    LOff = Beschriftung(QStringLiteral("OFF"), Indexname("LOff", i), FWarn);
    LOff->hide();
    warn->addWidget(LVerschmutz, 1);
    warn->addWidget(RWarn);
    warn->addWidget(LOff);
    warn->addWidget(BOK_W);

    FAb = Tafel(Indexname("FAb", i), Rot, Qt::white, this);
    auto* ab = new QHBoxLayout(FAb);
    LAb = Beschriftung(QString(), Indexname("LAb", i), FAb);
    RAb = Feld(Indexname("RAb", i), FAb, 2);
    RAb->setMaxLength(2);
    RAb->setText(QStringLiteral("30"));
    BOK_Ab = OkKnopf(Indexname("BOK_Ab", i), FAb);
    ab->addWidget(LAb, 1);
    ab->addWidget(RAb);
    ab->addWidget(BOK_Ab);
}

void Mess1Panel::texteSetzen() {
    Gerät->setTitle(T(i == 1 ? Tx::Geraet1 : Tx::Geraet2));
    QOptEin->setText(T(Tx::EinKanal));
    // The window calls this before messung_.laden(), when the kind of device may not be known yet.
    // vorbereitet() therefore sets the flame temperature caption once more.
    QOptQuot->setText(T(messung_.z.FlammenTemperatur(i) ? Tx::Flammentemperatur : Tx::Quotient));
    QOptMetall->setText(T(Tx::Metall));
    mtr->setText(T(Tx::RelativesSignal));
    LVerschmutz->setText(T(Tx::Verschmutzung));
    LAb->setText(T(Tx::Abschaltschwelle));
    LAdr->setText(T(Tx::LAdr));
}

// Fits the panel to the device found in this slot: first the entry texts from the state, then the
// visibility of each optional part, and last the channel mode.
void Mess1Panel::vorbereitet() {
    const Messzustand& z = messung_.z;
    REmi->setText(z.EmiText(i));
    RK->setText(z.RKText(i));
    RAb->setText(z.RAbText(i));
    RWarn->setText(z.RWarnText(i));
    LOff->setVisible(z.LOffSichtbar(i));
    PL->setVisible(z.PilotSichtbar(i));
    LPL->setVisible(z.PilotSichtbar(i));
    PSignal->setVisible(z.SignalSichtbar(i));
    Kanal->setVisible(z.KanalSichtbar(i));
    QOptMetall->setVisible(z.MetallOption(i));
    for (QLabel* l : {L1, LQ}) l->setVisible(z.KanalSichtbar(i));
    LM->setVisible(z.KanalSichtbar(i) && z.MetallOption(i));
    if (z.FlammenTemperatur(i)) QOptQuot->setText(T(Tx::Flammentemperatur));
    // emissivitätsbereich() returns early on the same condition; otherwise the next change of mode
    // would bring REmi or RK back.
    if (!z.EmissivitätSichtbar(i)) {
        for (QWidget* w : {static_cast<QWidget*>(LEmi), static_cast<QWidget*>(REmi), static_cast<QWidget*>(RK),
                           static_cast<QWidget*>(LProz)})
            w->hide();
    }
    FAb->setVisible(z.FAbSichtbar(i));
    FWarn->setVisible(z.FWarnSichtbar(i));
    // With true the metal option is checked as well, which the later status passes leave alone.
    if (z.KanalSichtbar(i)) modusZeigen(G.Kanalmodus(i), true);
    RAdr->setText(G.Adresse(i));
}

// The warning counts only with a level above 0, a visible warning panel and no open edit, so a
// half-typed level triggers nothing. isVisible() also asks the parents: in a window not yet shown
// the answer is false.
bool Mess1Panel::warnungAktiv() const { return Val(RWarn->text()) > 0 && FWarn->isVisible() && !BOK_W->isVisible(); }

void Mess1Panel::anzeigen(int blinkphase) {
    const Messzustand& z = messung_.z;
    const float t = z.Temperatur(i);
    Digi->setText(DigitalText(t, G.GeräteTyp(i), G.Einheit(i)));
    balken->zeichnen();
    // A dirty window blinks the digital value.
    const bool blinken = warnungAktiv() && z.Signal(i) < z.Warnschwelle(i);
    // Black digits on the black ground vanish in phase 0 and return in phase 1. With a level of 30
    // a signal of 25 blinks, while exactly 30 doesn't.
    const QColor ziffern = blinken && blinkphase == 0 ? QColor(Qt::black) : Rot;
    // Setting a style sheet makes Qt work out the style of the label anew, which is too costly for
    // each tick, above all at 10 ms during a drag. It is set only when the colour changes.
    if (ziffern != ziffernFarbe_) {
        ziffernFarbe_ = ziffern;
        Digi->setStyleSheet(QStringLiteral("background: black; color: %1; padding: 4px 10px;").arg(ziffern.name()));
    }
    // The numbers alone: the unit stands beside the digital value.
    const QString muster = ExtremMuster(G.GeräteTyp(i));
    // Compared with the value shown last, so that the text is formatted and the label repainted
    // only on a change.
    if (z.AnzeigeMin(i) != angezeigtMin_) {
        angezeigtMin_ = z.AnzeigeMin(i);
        LMin->setText(Format(z.AnzeigeMin(i), muster));
    }
    if (z.AnzeigeMax(i) != angezeigtMax_) {
        angezeigtMax_ = z.AnzeigeMax(i);
        // A maximum below -272 leaves the label empty instead of showing a number.
        LMax->setText(z.AnzeigeMax(i) < -272 ? QString() : Format(z.AnzeigeMax(i), muster));
    }
}

void Mess1Panel::statusZeigen() {
    const Messzustand& z = messung_.z;
    Lint->setText(z.Tint(i));
    Lint->setVisible(z.TintSichtbar(i));
    LTint->setVisible(z.TintSichtbar(i));
    // Only these types have their signal and channel mode refreshed from the status; Tint and the
    // pilot light are refreshed for every type.
    if (TypIn(G.GeräteTyp(i), {"06", "54", "57"})) {
        signalZeigen();
        modusZeigen(G.Kanalmodus(i), false);
    }
    pilotBild();
}

void Mess1Panel::signalZeigen() {
    Messzustand& z = messung_.z;
    LTr->setText(Format(z.Signal(i), QStringLiteral("##0.0")) + u'%');
    const bool warnung = warnungAktiv();
    // While the warning is active the box decides, and its number is written back into the state
    // before the bar is drawn. During an edit, at level 0 or with the panel hidden the stored
    // threshold stays as it is.
    if (warnung) z.Warnschwelle(i) = int(Val(RWarn->text()));
    PSig->zeigen(z.Signal(i), z.Abschaltschwelle(i), z.Warnschwelle(i), warnung);
}

void Mess1Panel::modusZeigen(int modus, bool start) {
    // A mode outside 0 to 2 changes nothing, and the last valid display stays.
    if (modus < 0 || modus > 2) return;
    // Mode 2 lights both L1 and LQ, mode 1 only L1, and mode 0 only LM.
    Anzeiger(L1, modus >= 1);
    Anzeiger(LQ, modus == 2);
    Anzeiger(LM, modus == 0);
    if (modus == 1) QOptEin->setChecked(true);
    if (modus == 2) QOptQuot->setChecked(true);
    // Only the start checks the metal button. In a later status pass with mode 0 just the lamps
    // change, and the button stays where the user left it.
    if (start && modus == 0) QOptMetall->setChecked(true);
    const bool quotient = modus == 2;
    emissivitätsbereich(quotient);
    // The optical thickness line needs all three: ratio mode, type 57 and a text that isn't empty.
    // When one of them fails, the line is hidden again.
    const bool od = quotient && G.GeräteTyp(i) == u"57" && !messung_.z.OptischeDicke(i).isEmpty();
    LOD->setVisible(od);
    if (od) LOD->setText(T(Tx::OptischeDicke) + messung_.z.OptischeDicke(i));
}

// Emissivity box with "%" and "ε:", or in ratio mode the ratio box with "K:"
// ("n:" for the soot factor of type 57).
void Mess1Panel::emissivitätsbereich(bool quotient) {
    // For a device without an emissivity entry vorbereitet() has hidden these widgets, and they
    // must stay so in each mode.
    if (!messung_.z.EmissivitätSichtbar(i)) return;
    LEmi->setText(quotient ? (G.GeräteTyp(i) == u"57" ? QStringLiteral("n:") : QStringLiteral("K:")) : QStringLiteral("ε:"));
    REmi->setVisible(!quotient);
    RK->setVisible(quotient);
    LProz->setText(quotient ? QString() : QStringLiteral("%"));
}

// Answers the click at once with what depends on the chosen mode alone. Mode 0 leaves the LQ lamp
// as it is until the status comes.
void Mess1Panel::modusGewählt(int modus) {
    // Only the ratio indicator follows the click; the others follow the
    // device's reply at the next status pass.
    if (modus == 1) Anzeiger(LQ, false);
    if (modus == 2) Anzeiger(LQ, true);
    emissivitätsbereich(modus == 2);
    // The warning level goes with ratio mode only. Hiding its panel also makes warnungAktiv()
    // false, so a blinking digital value turns steady red at the next refresh.
    FWarn->setVisible(modus == 2 && messung_.z.WarnVorhanden(i));
    FAb->setVisible(modus != 1);
}

// The icon follows the stored PilotAn, which the click, the 35 s timer and the status pass each
// show through this method.
void Mess1Panel::pilotBild() {
    PL->setIcon(Bildsymbol(messung_.z.PilotAn(i) ? QStringLiteral("Lason.ico") : QStringLiteral("Lasoff.ico")));
}

