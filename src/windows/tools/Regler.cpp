/*
 * Creates the controls, lays them out and sets up the timers, then schedules one reading of the
 * device when the window first shows. Buttons and radio buttons do not act themselves: apart from
 * the choice of time unit, each passes an Aktion to aktion(), so the user's requests meet at one
 * point where they can be put off. The output bar takes a separate path through a flag and a short
 * timer. Parameters and output controls sit in FPID, which starts hidden, while the temperature,
 * the analog output choice and the close button belong to the window itself and stay visible.
 */
#include "windows/tools/Regler.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/Catalogue.h"
#include "core/base/Global.h"
#include "windows/common/Controls.h"
#include "windows/common/Eingabefeld.h"
#include "windows/common/Pictures.h"
#include "windows/tools/Reglerbalken.h"

namespace {

QPushButton* Knopf(const QString& text, const char* name, QWidget* eltern) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromUtf8(name));
    // Enter on a button that has the focus presses it, as Space does.
    k->setAutoDefault(true);
    return k;
}

QRadioButton* Option(const QString& text, const QString& name, QWidget* eltern) {
    auto* o = new QRadioButton(text, eltern);
    o->setObjectName(name);
    return o;
}

// A sunken read-only box that starts empty. The minimum width and height keep it from collapsing
// without text; a font height of 16 pixels gives a box at least 26 high.
QLabel* Wertanzeige(const char* name, QWidget* eltern) {
    QLabel* l = Beschriftung(QString(), QString::fromUtf8(name), eltern);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(70);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    l->setMinimumHeight(l->fontMetrics().height() + 10);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

// The order matters: anordnen() puts widgets into layouts that bauen() must have created, and the
// fields are connected once they exist. The timers are given their intervals and slots here, but
// none is started.
Regler::Regler(QWidget* parent)
    : Geraetedialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Regler"));
    setModal(true);
    setWindowTitle(T(Tx::ReglerTitel));
    bauen();
    anordnen();
    felderVerbinden();

    Timer1.setInterval(150);
    connect(&Timer1, &Zeitgeber::timeout, this, &Regler::abfragen);
    // Runs once per start, 100 ms after the output bar was moved. Further moves in that time do
    // not restart it, so a long drag cannot hold the sending back.
    TimerY.setInterval(100);
    TimerY.setSingleShot(true);
    connect(&TimerY, &Zeitgeber::timeout, this, &Regler::handSenden);
    // One shot per start, so an action that has to be put off once more needs the timer started
    // again.
    TWiederhol.setInterval(70);
    TWiederhol.setSingleShot(true);
    connect(&TWiederhol, &Zeitgeber::timeout, this, &Regler::wiederholen);
    TBlink.setInterval(250);
    connect(&TBlink, &Zeitgeber::timeout, this, [this] {
        // Each tick swaps the colour, so a full cycle of green and grey takes two ticks, 500 ms.
        blinkGrün_ = !blinkGrün_;
        LTuning->setStyleSheet(blinkGrün_ ? QStringLiteral("background: #00c000;") : QStringLiteral("background: #c0c0c0;"));
    });
}

// Clears both global flags however the window comes to its end, so that they do not outlive it.
Regler::~Regler() {
    G.ReglerOffen = false;
    G.ReglerBereit = false;
}

void Regler::bauen() {
    FEinAus = new QGroupBox(T(Tx::ReglerAnalog), this);
    FEinAus->setObjectName(QStringLiteral("FEinAus"));
    OEinAus[1] = Option(T(Tx::ReglerEin), Indexname("OEinAus", 1), FEinAus);
    OEinAus[0] = Option(T(Tx::ReglerAus), Indexname("OEinAus", 0), FEinAus);
    // Both radio buttons raise the same action, which carries no argument; the choice itself lies
    // in which button is checked. clicked is not emitted by setChecked(), so showing a state read
    // from the device starts no action.
    for (QRadioButton* o : OEinAus) connect(o, &QRadioButton::clicked, this, [this] { aktion(Aktion::Ausgang); });

    FPID = new QWidget(this);
    FPID->setObjectName(QStringLiteral("FPID"));
    LNeu = Beschriftung(T(Tx::ReglerNeu), QStringLiteral("LNeu"), FPID);
    LPyrometer = Beschriftung(T(Tx::ReglerImPyrometer), QStringLiteral("LPyrometer"), FPID);
    LSoll = Beschriftung(T(Tx::ReglerSollwert), Indexname("LSoll", 0), FPID);
    TSoll = new Eingabefeld(QStringLiteral("TSoll"), FPID, regler::Zeichen(regler::Feld::Soll));
    RSoll = Wertanzeige("RSoll", FPID);
    LCF = Beschriftung(QStringLiteral("°C"), Indexname("LCF", 0), FPID);
    LXp = Beschriftung(QStringLiteral("Xp"), Indexname("LXp", 0), FPID);
    TXp = new Eingabefeld(QStringLiteral("TXp"), FPID, regler::Zeichen(regler::Feld::Xp));
    RXp = Wertanzeige("RXp", FPID);
    LY = Beschriftung(QStringLiteral("Ymax"), Indexname("LY", 0), FPID);
    TY = new Eingabefeld(QStringLiteral("TY"), FPID, regler::Zeichen(regler::Feld::Ymax));
    RY = Wertanzeige("RY", FPID);
    for (Eingabefeld* f : {TSoll, TXp, TY}) f->setFixedWidth(80);
    // Row 0 is Ti and row 1 is Td. The columns name the entry, the minutes entry, the box with the
    // device's value, the unit label and the group with the unit choice.
    const char* zeitNamen[2][5] = {{"TTi", "TTiMin", "RTi", "LTiMinSec", "FTi"}, {"TTd", "TTdMin", "RTd", "LTdMinSec", "FTd"}};
    for (size_t i = 0; i < 2; ++i) {
        TZeit[i] = new Eingabefeld(QString::fromUtf8(zeitNamen[i][0]), FPID, regler::Zeichen(regler::Feld::Zeit));
        TZeit[i]->setFixedWidth(80);
        TZeitMin[i] = new Eingabefeld(QString::fromUtf8(zeitNamen[i][1]), FPID);
        TZeitMin[i]->setMaxLength(2);
        TZeitMin[i]->setFixedWidth(34);
        // Minutes and colon start hidden to match the preset unit of plain seconds, chosen below,
        // and minuten_, which starts as false.
        TZeitMin[i]->hide();
        LDoppelpunkt[i] = Beschriftung(QStringLiteral(":"), QString(), FPID);
        LDoppelpunkt[i]->hide();
        RZeit[i] = Wertanzeige(zeitNamen[i][2], FPID);
        LZeitMinSec[i] = Beschriftung(i == 0 ? QStringLiteral("s Ti") : QStringLiteral("s Td"),
                                      QString::fromUtf8(zeitNamen[i][3]), FPID);
        FZeit[i] = new QGroupBox(FPID);
        FZeit[i]->setObjectName(QString::fromUtf8(zeitNamen[i][4]));
        auto* wahl = new QHBoxLayout(FZeit[i]);
        wahl->setContentsMargins(4, 0, 4, 0);
        const char* option = i == 0 ? "OTiMinSec" : "OTdMinSec";
        OZeitMinSec[i][0] = Option(QStringLiteral("s"), Indexname(option, 0), FZeit[i]);
        OZeitMinSec[i][1] = Option(QStringLiteral("min:s"), Indexname(option, 1), FZeit[i]);
        OZeitMinSec[i][0]->setChecked(true);
        for (int k = 0; k < 2; ++k) {
            wahl->addWidget(OZeitMinSec[i][size_t(k)]);
            // i and k are captured by value, since the loops are long over when the click comes. k
            // is 1 for min:s.
            connect(OZeitMinSec[i][size_t(k)], &QRadioButton::clicked, this, [this, i, k] { zeiteinheit(int(i), k == 1); });
        }
    }
    LBereich = Beschriftung(QString(), QStringLiteral("LBereich"), FPID);
    // Room for three lines is kept from the start, so the text can grow to that height without
    // moving the rows below.
    LBereich->setMinimumHeight(3 * fontMetrics().height());
    LBereich->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BUebernehmen = Knopf(T(Tx::ReglerUebernehmen), "BÜbernehmen", FPID);
    // The self-tuning button is a picture that carries its word in the
    // window's language.
    BSelf = Knopf(QString(), "BSelf", FPID);
    static const char* const selbstBilder[] = {"Self.bmp", "Selfe.bmp", "SelfF.bmp", "Selfi.bmp", "Selfs.bmp"};
    // The language number is the index into the five pictures. The clamp keeps it inside the
    // array: 2 takes SelfF.bmp, while 7 would take the last one and -1 the first.
    BSelf->setIcon(Bildsymbol(QString::fromLatin1(selbstBilder[std::clamp(int(G.Sprache), 0, 4)])));
    BSelf->setIconSize(QSize(126, 40));
    // The button has no text of its own, so the tool tip and the accessible name carry the word
    // for users and screen readers.
    BSelf->setToolTip(T(Tx::ReglerSelbst));
    BSelf->setAccessibleName(T(Tx::ReglerSelbst));
    BUebernehmen->hide();
    BSelf->hide();
    connect(BUebernehmen, &QPushButton::clicked, this, [this] { aktion(Aktion::Uebernehmen); });
    connect(BSelf, &QPushButton::clicked, this, [this] { aktion(Aktion::Selbst); });

    FAuto = new QGroupBox(T(Tx::ReglerAusgang), FPID);
    FAuto->setObjectName(QStringLiteral("FAuto"));
    OAuto[0] = Option(T(Tx::ReglerManuell), Indexname("OAuto", 0), FAuto);
    OAuto[1] = Option(T(Tx::ReglerAutomatisch), Indexname("OAuto", 1), FAuto);
    // Automatic is preset, which fits the output bar being hidden below.
    OAuto[1]->setChecked(true);
    for (QRadioButton* o : OAuto) connect(o, &QRadioButton::clicked, this, [this] { aktion(Aktion::AutoManu); });
    // 100 at the top, 0 at the bottom: a vertical scroll bar grows downwards,
    // so it runs from -100 to 0 and the output is its value negated.
    VY = new QScrollBar(Qt::Vertical, FPID);
    VY->setObjectName(QStringLiteral("VY"));
    // Dragged to the top the bar stands at -100, which means an output of 100; a value of -35
    // means 35.
    VY->setRange(-100, 0);
    VY->setPageStep(10);
    VY->setFixedHeight(120);
    VY->hide();
    // valueChanged also comes when code sets the bar, not just when the user drags it. The check
    // for a running poll therefore also keeps a value written during the poll from being sent back
    // as a manual one.
    connect(VY, &QScrollBar::valueChanged, this, [this] {
        // While a poll runs or a change waits the move is dropped; the next
        // one sends the position of its moment.
        if (abfrageLäuft_ || handWartet_) return;
        // The flag stays up until the waiting value has been dealt with. As long as it is set
        // every further move is dropped, so whoever handles the timer has to clear it on each way
        // out.
        handWartet_ = true;
        G.ReglerBereit = false;
        TimerY.start();
    });
    PStell = new Reglerbalken(FPID);
    LStell = Beschriftung(QString(), QStringLiteral("LStell"), FPID);
    LStell->setMinimumWidth(60);
    BStart = Knopf(QStringLiteral("Start"), "BStart", FPID);
    BStart->setStyleSheet(QStringLiteral("background: #00c000; color: black;"));
    BStop = Knopf(QStringLiteral("Stop"), "BStop", FPID);
    BStop->setStyleSheet(QStringLiteral("background: #e00000; color: white;"));
    // Start and stop have separate buttons; at first only stop is set to show.
    BStart->hide();
    connect(BStart, &QPushButton::clicked, this, [this] { aktion(Aktion::Start); });
    connect(BStop, &QPushButton::clicked, this, [this] { aktion(Aktion::Stopp); });
    LTuning = Beschriftung(QString(), QStringLiteral("LTuning"), FPID);
    LTuning->setFixedSize(16, 16);
    LTuneText = Beschriftung(QStringLiteral("tuning......"), QStringLiteral("LTuneText"), FPID);
    LTuning->hide();
    LTuneText->hide();

    // Temperature, LDisp and the close button are children of the window and not of FPID, so
    // hiding FPID leaves them in place.
    LTemp = Beschriftung(QString(), QStringLiteral("LTemp"), this);
    LTemp->setStyleSheet(QStringLiteral("background: black; color: red; font-size: 22pt; font-weight: bold; padding: 2px 8px;"));
    LTemp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LTemp->setMinimumWidth(190);
    LDisp = Beschriftung(QString(), QStringLiteral("LDisp"), this);
    LDisp->setFixedSize(10, 10);
    LDisp->setStyleSheet(QStringLiteral("background: black;"));
    BSchliessen = Knopf(T(Tx::CalcSchliessen), "BSchließen", this);
    connect(BSchliessen, &QPushButton::clicked, this, [this] { aktion(Aktion::Schliessen); });
}

// Packs minutes, colon and entry into one widget, so that they take a single grid cell. Hidden
// minutes and colon use no room here, and the stretch at the right end keeps the entry at the left
// edge.
QWidget* Regler::zeitZeile(int i) {
    auto* zeile = new QWidget(FPID);
    auto* h = new QHBoxLayout(zeile);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    h->addWidget(TZeitMin[size_t(i)]);
    h->addWidget(LDoppelpunkt[size_t(i)]);
    h->addWidget(TZeit[size_t(i)]);
    h->addStretch(1);
    return zeile;
}

void Regler::anordnen() {
    auto* einAus = new QVBoxLayout(FEinAus);
    einAus->addWidget(OEinAus[1]);
    einAus->addWidget(OEinAus[0]);

    auto* werte = new QGridLayout;
    werte->addWidget(LNeu, 0, 1);
    werte->addWidget(LPyrometer, 0, 2);
    werte->addWidget(LSoll, 1, 0);
    werte->addWidget(TSoll, 1, 1);
    werte->addWidget(RSoll, 1, 2);
    werte->addWidget(LCF, 1, 3);
    werte->addWidget(LXp, 2, 0);
    werte->addWidget(TXp, 2, 1);
    werte->addWidget(RXp, 2, 2);
    werte->addWidget(Beschriftung(QStringLiteral("%"), Indexname("LXp", 1), FPID), 2, 3);
    // Ti goes to row 3 and Td to row 4; the fixed rows around them count on exactly these two.
    for (int i = 0; i < 2; ++i) {
        werte->addWidget(FZeit[size_t(i)], 3 + i, 0);
        werte->addWidget(zeitZeile(i), 3 + i, 1);
        werte->addWidget(RZeit[size_t(i)], 3 + i, 2);
        werte->addWidget(LZeitMinSec[size_t(i)], 3 + i, 3);
    }
    werte->addWidget(LY, 5, 0);
    werte->addWidget(TY, 5, 1);
    werte->addWidget(RY, 5, 2);
    werte->addWidget(Beschriftung(QStringLiteral("%"), Indexname("LY", 1), FPID), 5, 3);
    werte->addWidget(LBereich, 6, 0, 1, 4);
    auto* knöpfe = new QHBoxLayout;
    knöpfe->addWidget(BUebernehmen);
    knöpfe->addWidget(BSelf);
    knöpfe->addStretch(1);
    werte->addLayout(knöpfe, 7, 0, 1, 4);

    auto* ausgang = new QVBoxLayout(FAuto);
    ausgang->addWidget(OAuto[0]);
    ausgang->addWidget(OAuto[1]);
    auto* stell = new QGridLayout;
    stell->addWidget(FAuto, 0, 0, 1, 3);
    stell->addWidget(VY, 1, 0);
    stell->addWidget(PStell, 1, 1);
    stell->addWidget(LStell, 1, 2, Qt::AlignBottom);
    stell->addWidget(BStart, 2, 0, 1, 3);
    stell->addWidget(BStop, 3, 0, 1, 3);
    auto* tuning = new QHBoxLayout;
    tuning->addWidget(LTuning);
    tuning->addWidget(LTuneText);
    tuning->addStretch(1);
    stell->addLayout(tuning, 4, 0, 1, 3);
    // The empty row 5 takes up spare height, so the output controls stay together at the top when
    // the parameter side is taller.
    stell->setRowStretch(5, 1);

    auto* pid = new QHBoxLayout(FPID);
    pid->setContentsMargins(0, 0, 0, 0);
    pid->addLayout(werte, 1);
    pid->addSpacing(12);
    pid->addLayout(stell);

    auto* oben = new QHBoxLayout;
    oben->addWidget(FEinAus, 1);
    auto* temp = new QHBoxLayout;
    temp->addWidget(LDisp, 0, Qt::AlignTop);
    temp->addWidget(LTemp);
    oben->addLayout(temp);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(BSchliessen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(oben);
    spalte->addWidget(FPID);
    spalte->addLayout(unten);
    // The window follows its size hint, so it grows when FPID is shown and cannot be resized by
    // hand.
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    // Manual output hides the entries; the window keeps its shape meanwhile.
    for (QWidget* w : std::initializer_list<QWidget*>{TSoll, TXp, TY, TZeit[0], TZeit[1], FZeit[0], FZeit[1], BUebernehmen,
                                                      BSelf, BStart, BStop, VY, LTuning, LTuneText, LBereich}) {
        // sizePolicy() returns a copy, so the changed policy has to be set again to take effect;
        // the widget's other size settings are kept. The minutes fields and colons are left out of
        // the list on purpose of layout: their space closes up when they are hidden.
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    // FPID does not keep its space, so the window opens small and grows once the panel is shown.
    FPID->hide();
}

void Regler::showEvent(QShowEvent* ereignis) {
    Geraetedialog::showEvent(ereignis);
    if (geladen_) return;
    // Set before the timer is started, so showing the window again does not load twice. The zero
    // delay lets the show event finish before laden() begins to talk to the device.
    geladen_ = true;
    QTimer::singleShot(0, this, &Regler::laden);
}

// Replaces the base class's version, so Escape, the close box and the close carried out after a
// Beschäftigt guard ends all become the close action. Code that finally ends the window has to
// call the base class's method by name; a plain reject() would come back here and ask for the
// action again.
void Regler::reject() { aktion(Aktion::Schliessen); }
