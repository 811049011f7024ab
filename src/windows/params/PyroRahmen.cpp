/*
 * Builds the controls of one device's frame and fills them from a Pyrogerät record. The
 * constructor lays out the controls first and connects them afterwards, because the connections
 * need the finished widgets. Controls that only some devices have start hidden, and zeigen()
 * brings out those the record asks for. While filling, zeigen() also stores the values read as the
 * last accepted state (list positions, switch values, minimum or maximum, ambient mode). The input
 * handlers compare with that state and return to it after a refusal, so what is shown and what is
 * stored must change together.
 */
#include "windows/params/PyroRahmen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <tuple>

#include "core/base/Catalogue.h"
#include "core/base/Global.h"
#include "windows/common/Controls.h"
#include "windows/common/Eingabefeld.h"
#include "windows/common/Pictures.h"

namespace {

QFrame* Feld(const QString& name, QWidget* eltern) {
    auto* f = new QFrame(eltern);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// Refills a list with its signals blocked, so no handler takes the filling for a choice. An index
// outside the entries selects nothing: with three entries, index 2 selects the last one, while 3
// or a negative index gives -1.
void Liste(QComboBox* box, const Listenwahl& l) {
    const QSignalBlocker still(box);
    box->clear();
    box->addItems(l.einträge);
    box->setCurrentIndex(l.index >= 0 && l.index < box->count() ? l.index : -1);
}

}  // namespace

// bauen() has to come first: most widget pointers have no value until it sets them, and both
// connecting steps use them.
PyroRahmen::PyroRahmen(int k, QWidget* parent) : QGroupBox(parent), k_(k) {
    setObjectName(Indexname("Frame", k));
    bauen();
    verbinden();
    bereicheVerbinden();
}

// The list belongs to the frame and carries its number in the object name. It is empty and in no
// layout yet; the caller places it in the grid.
QComboBox* PyroRahmen::liste(const char* name) {
    auto* box = new QComboBox(this);
    box->setObjectName(Indexname(name, k_));
    return box;
}

// Fills one grid from top to bottom, with zeile as the current row. The call that adds the last
// widget of a row uses zeile++, so a widget added after it lands one row lower. Captions stand in
// column 0, fields in columns 1 and 2, tags and OK buttons mostly in column 3, and the panels span
// columns 0 to 3.
void PyroRahmen::bauen() {
    auto name = [this](const char* n) { return Indexname(n, k_); };
    auto* raster = new QGridLayout(this);
    int zeile = 0;
    Titel = Beschriftung(T(Tx::PyroGeraet) + QString::number(k_), name("Titel"), this);
    QFont fett = Titel->font();
    fett.setBold(true);
    Titel->setFont(fett);
    raster->addWidget(Titel, zeile++, 0, 1, 4);
    Typ = Beschriftung(QString(), name("Typ"), this);
    raster->addWidget(Typ, zeile, 0, 1, 2);
    Digi = Beschriftung(QString(), Indexname("Digi", k_), this);
    QFont gross = Digi->font();
    // Twice the point size of the normal label font, so 9 points become 18.
    gross.setPointSize(gross.pointSize() * 2);
    gross.setBold(true);
    Digi->setFont(gross);
    Digi->hide();
    // The value comes and goes without moving the rows below.
    raster->setRowMinimumHeight(zeile, QFontMetrics(gross).height());
    raster->addWidget(Digi, zeile++, 2, 1, 2);

    LBasic = Beschriftung(T(Tx::LBasic), name("LBasic"), this);
    GrundVon = new Eingabefeld(name("GrundVon"), this, QStringLiteral("-"));
    GrundBis = new Eingabefeld(name("GrundBis"), this, QStringLiteral("-"));
    // The basic range can't be edited until zeigen() meets a record with eingangsbereich set.
    GrundVon->setEnabled(false);
    GrundBis->setEnabled(false);
    BGrundOK = OkKnopf(name("BGrundOK"), this);
    raster->addWidget(LBasic, zeile, 0);
    raster->addWidget(GrundVon, zeile, 1);
    raster->addWidget(GrundBis, zeile, 2);
    raster->addWidget(BGrundOK, zeile++, 3);
    LTeil = Beschriftung(T(Tx::LTeilbereich), name("LTeil"), this);
    TeilVon = new Eingabefeld(name("TeilVon"), this, QStringLiteral("-"));
    TeilBis = new Eingabefeld(name("TeilBis"), this, QStringLiteral("-"));
    BAusfuehren = OkKnopf(name("BAusführen"), this);
    raster->addWidget(LTeil, zeile, 0);
    raster->addWidget(TeilVon, zeile, 1);
    raster->addWidget(TeilBis, zeile, 2);
    raster->addWidget(BAusfuehren, zeile, 3);
    // The unit label is empty until einheitenZeigen() fills it. It stands in column 4, since the
    // OK button already takes column 3 of this row.
    Label4 = Beschriftung(QString(), name("Label4"), this);
    raster->addWidget(Label4, zeile++, 4);

    // Beside each list a short tag of what it sets, the same in every
    // language, as "switch" and "hyst" in the switch frame.
    auto kennung = [&](const char* n, const char* text) { return Beschriftung(QString::fromUtf8(text), name(n), this); };
    Lme = Beschriftung(T(Tx::LStromEingang), name("Lme"), this);
    Mme = kennung("Mme", "in");
    Rme = liste("Rme");
    raster->addWidget(Lme, zeile, 0);
    raster->addWidget(Rme, zeile, 1, 1, 2);
    raster->addWidget(Mme, zeile++, 3);

    LMat = Beschriftung(T(Tx::LMaterial), name("LMat"), this);
    MMat = Beschriftung(QStringLiteral("(mat.txt)"), name("MMat"), this);
    MatBox = liste("MatBox");
    // The text can be typed, but Qt must not add it to the list by itself on Enter. A new entry
    // has to pass the check in materialEnter(), which then announces it to both frames.
    MatBox->setEditable(true);
    MatBox->setInsertPolicy(QComboBox::NoInsert);
    raster->addWidget(LMat, zeile, 0);
    raster->addWidget(MatBox, zeile, 1, 1, 2);
    raster->addWidget(MMat, zeile++, 3);

    LEmi = Beschriftung(T(Tx::LEmissionsgrad), name("LEmi"), this);
    MEmi = Beschriftung(QStringLiteral("%"), name("MEmi"), this);
    REmi = new Eingabefeld(name("REmi"), this);
    // Three characters are enough for whole percent up to 100; zeigen() widens the field for
    // devices that work in tenths.
    REmi->setMaxLength(3);
    raster->addWidget(LEmi, zeile, 0);
    raster->addWidget(REmi, zeile, 1);
    raster->addWidget(MEmi, zeile++, 2);
    LK = Beschriftung(T(Tx::LVerhaeltnis), name("LK"), this);
    MK = Beschriftung(QStringLiteral("K   ="), name("MK"), this);
    RK = new Eingabefeld(name("RK"), this, QStringLiteral(".,"));
    RK->setMaxLength(6);
    raster->addWidget(LK, zeile, 0);
    raster->addWidget(MK, zeile, 1, Qt::AlignRight);
    raster->addWidget(RK, zeile++, 2);
    LAb = Beschriftung(T(Tx::LAbschaltung), name("LAb"), this);
    RAb = new Eingabefeld(name("RAb"), this, QStringLiteral("-"));
    RAb->setMaxLength(3);
    LRAb = Beschriftung(QStringLiteral("%"), name("LRAb"), this);
    raster->addWidget(LAb, zeile, 0);
    raster->addWidget(RAb, zeile, 1);
    raster->addWidget(LRAb, zeile++, 2);

    // The three options have a panel of their own as parent, because Qt lets radio buttons under
    // the same parent exclude each other. Placed directly in the frame they would form one group
    // with any other radio button there.
    Kanal = Feld(name("Kanal"), this);
    auto* kanäle = new QHBoxLayout(Kanal);
    // Numbers in the object names: frame 1 uses 1, 2 and 5, frame 2 uses 3, 4 and 6. They are
    // distinct for these two frames only, as a third would start at 5 again.
    const int optIndex[3] = {2 * k_ - 1, 2 * k_, k_ + 4};
    const Tx optText[3] = {Tx::QEinkanal, Tx::QQuotient, Tx::QMetall};
    for (int i = 0; i < 3; ++i) {
        QOpt[size_t(i)] = new QRadioButton(T(optText[i]), Kanal);
        QOpt[size_t(i)]->setObjectName(Indexname("QOpt", optIndex[i]));
        kanäle->addWidget(QOpt[size_t(i)]);
    }
    raster->addWidget(Kanal, zeile++, 0, 1, 4);

    Lt90 = Beschriftung(T(Tx::LEinstellzeit), name("Lt90"), this);
    Mt90 = kennung("Mt90", "t90");
    Rt90 = liste("Rt90");
    raster->addWidget(Lt90, zeile, 0);
    raster->addWidget(Rt90, zeile, 1, 1, 2);
    raster->addWidget(Mt90, zeile++, 3);
    Ltcl = Beschriftung(T(Tx::LLoeschzeit), name("Ltcl"), this);
    Mtcl = kennung("Mtcl", "tCL");
    Rtcl = liste("Rtcl");
    raster->addWidget(Ltcl, zeile, 0);
    raster->addWidget(Rtcl, zeile, 1, 1, 2);
    raster->addWidget(Mtcl, zeile++, 3);
    Lma = Beschriftung(T(Tx::LAnalog), name("Lma"), this);
    Mma = kennung("Mma", "out");
    Rma = liste("Rma");
    raster->addWidget(Lma, zeile, 0);
    raster->addWidget(Rma, zeile, 1, 1, 2);
    raster->addWidget(Mma, zeile++, 3);

    // Again a separate parent, so that choosing maximum or minimum leaves the channel and ambient
    // options alone.
    MaxMin = Feld(name("MaxMin"), this);
    auto* maxmin = new QHBoxLayout(MaxMin);
    OMax = new QRadioButton(T(Tx::OMaximum), MaxMin);
    OMax->setObjectName(name("OMax"));
    OMin = new QRadioButton(T(Tx::OMinimum), MaxMin);
    OMin->setObjectName(name("OMin"));
    maxmin->addWidget(OMax);
    maxmin->addWidget(OMin);
    raster->addWidget(MaxMin, zeile++, 0, 1, 4);

    PKomp = Feld(name("PKomp"), this);
    auto* komp = new QGridLayout(PKomp);
    komp->addWidget(new QLabel(T(Tx::PKompensation), PKomp), 0, 0, 1, 4);
    Oauto = new QRadioButton(T(Tx::OAutomatisch), PKomp);
    Oauto->setObjectName(name("Oauto"));
    Oman = new QRadioButton(T(Tx::OManuell), PKomp);
    Oman->setObjectName(name("Oman"));
    LTumg = Beschriftung(T(Tx::LTumgebung), name("LTumg"), PKomp);
    RTumg = new Eingabefeld(name("RTumg"), PKomp, QStringLiteral("-"));
    RTumg->setMaxLength(4);
    // Shares the visibility of the ambient caption and field: all three are hidden while the
    // compensation is automatic.
    Label5 = Beschriftung(QString(), name("Label5"), PKomp);
    BTUmg = OkKnopf(QStringLiteral("BTUmg"), PKomp);
    komp->addWidget(Oauto, 1, 0);
    komp->addWidget(Oman, 1, 1);
    komp->addWidget(LTumg, 2, 0);
    komp->addWidget(RTumg, 2, 1);
    komp->addWidget(Label5, 2, 2);
    komp->addWidget(BTUmg, 2, 3);
    raster->addWidget(PKomp, zeile++, 0, 1, 4);

    PV700 = Feld(name("PV700"), this);
    auto* pv = new QGridLayout(PV700);
    // This caption is numbered with k, the one in the RD8000 panel with k + 2. The two frames
    // therefore use 1 and 2 here, 3 and 4 there, and the same base name never stands for two
    // labels.
    pv->addWidget(Beschriftung(T(Tx::LSchaltkontakt), Indexname("Lschalt", k_), PV700), 0, 0);
    pv->addWidget(Beschriftung(QStringLiteral("switch"), name("MSchalt"), PV700), 0, 1);
    RSchalt = new Eingabefeld(name("RSchalt"), PV700, QStringLiteral("-"));
    pv->addWidget(RSchalt, 0, 2);
    GRSchalt = Beschriftung(QString(), name("GRSchalt"), PV700);
    pv->addWidget(GRSchalt, 0, 3);
    pv->addWidget(Beschriftung(T(Tx::LHysterese), Indexname("LHyst", k_), PV700), 1, 0);
    pv->addWidget(Beschriftung(QStringLiteral("hyst"), name("MHyst"), PV700), 1, 1);
    RHyst = new Eingabefeld(name("RHyst"), PV700);
    pv->addWidget(RHyst, 1, 2);
    GRHyst = Beschriftung(QString(), name("GRHyst"), PV700);
    pv->addWidget(GRHyst, 1, 3);
    // Only frame 1 has the button for the sensor exchange. In another frame BTausch stays null,
    // which tauschSperren() has to test.
    if (k_ == 1) {
        BTausch = new QPushButton(T(Tx::BSensorTausch), PV700);
        BTausch->setObjectName(QStringLiteral("BTausch"));
        // Without this, Enter in a dialog could press the button while the user only means to
        // finish an entry.
        BTausch->setAutoDefault(false);
        pv->addWidget(BTausch, 2, 0, 1, 4);
        connect(BTausch, &QPushButton::clicked, this, &PyroRahmen::sensorGewuenscht);
    }
    raster->addWidget(PV700, zeile++, 0, 1, 4);

    RD8000 = Feld(name("RD8000"), this);
    auto* rd = new QGridLayout(RD8000);
    rd->addWidget(Beschriftung(T(Tx::LSchaltkontakte), Indexname("Lschalt", k_ + 2), RD8000), 0, 0, 1, 4);
    // Whole degrees: the set points take a sign, the hysteresis none.
    RSP1 = new Eingabefeld(name("RSP1"), RD8000, QStringLiteral("-"));
    RSP2 = new Eingabefeld(name("RSP2"), RD8000, QStringLiteral("-"));
    RHy = new Eingabefeld(name("RHy"), RD8000);
    // Ymax is a percentage; zeigen() shows its caption, field and percent sign only for a record
    // with modellC set.
    RYx = new Eingabefeld(name("RYx"), RD8000);
    // Each row: caption, field, and the unit (the percent sign for Ymax).
    GRSP1 = Beschriftung(QString(), Indexname("GRSP1", k_ + 2), RD8000);
    GRSP2 = Beschriftung(QString(), Indexname("GRSP2", k_ + 2), RD8000);
    GRHyRd = Beschriftung(QString(), Indexname("GRHyst", k_ + 2), RD8000);
    LYx = Beschriftung(QStringLiteral("Ymax"), Indexname("LYx", k_ + 2), RD8000);
    LProz = Beschriftung(QStringLiteral("%"), Indexname("LProz", k_ + 2), RD8000);
    const std::array<std::tuple<QLabel*, Eingabefeld*, QLabel*>, 4> rdZeilen = {
        {{Beschriftung(QStringLiteral("SP1"), Indexname("LSP1", k_ + 2), RD8000), RSP1, GRSP1},
         {Beschriftung(QStringLiteral("SP2"), Indexname("LSP2", k_ + 2), RD8000), RSP2, GRSP2},
         {Beschriftung(QStringLiteral("hyst"), Indexname("MHyst", k_ + 2), RD8000), RHy, GRHyRd},
         {LYx, RYx, LProz}}};
    // Row 0 of the panel holds the heading, so the entries start at row 1: SP1 in row 1, SP2 in
    // row 2, the hysteresis in row 3 and Ymax in row 4.
    for (size_t i = 0; i < rdZeilen.size(); ++i) {
        rd->addWidget(std::get<0>(rdZeilen[i]), 1 + int(i), 0);
        rd->addWidget(std::get<1>(rdZeilen[i]), 1 + int(i), 1);
        rd->addWidget(std::get<2>(rdZeilen[i]), 1 + int(i), 2);
    }
    raster->addWidget(RD8000, zeile++, 0, 1, 4);

    FCF = Feld(name("FCF"), this);
    auto* einheit = new QHBoxLayout(FCF);
    for (int i = 0; i < 2; ++i) {
        OFC[size_t(i)] = new QRadioButton(i == 0 ? QStringLiteral("°C") : QStringLiteral("°F"), FCF);
        // Frame 1 gets the numbers 0 and 1, frame 2 gets 2 and 3; the even number is °C, the odd
        // one °F.
        OFC[size_t(i)]->setObjectName(Indexname("OFC", 2 * k_ - 2 + i));
        einheit->addWidget(OFC[size_t(i)]);
    }
    // The row isn't advanced here: unit choice, pilot light and the three buttons share it, and
    // only the button layout below moves on.
    raster->addWidget(FCF, zeile, 0, 1, 2);

    PL = new QToolButton(this);
    PL->setObjectName(name("PL"));
    PL->setIcon(Bildsymbol(QStringLiteral("Lasoff.ico")));
    PL->setIconSize(QSize(32, 32));
    PL->setToolTip(T(Tx::PilotLicht));
    raster->addWidget(PL, zeile, 2);
    TV = new QPushButton(QStringLiteral("TV"), this);
    TV->setObjectName(name("TV"));
    connect(TV, &QPushButton::clicked, this, &PyroRahmen::videoGewuenscht);
    PID = new QPushButton(QStringLiteral("PID"), this);
    PID->setObjectName(name("PID"));
    connect(PID, &QPushButton::clicked, this, &PyroRahmen::reglerGewuenscht);
    BSchalt = new QPushButton(QStringLiteral("S"), this);
    BSchalt->setObjectName(name("BSchalt"));
    BSchalt->setToolTip(T(Tx::TipGrenzkontakte));
    // The tooltip is read at the moment of the click and travels with the signal as the title.
    connect(BSchalt, &QPushButton::clicked, this, [this] { emit grenzkontakteGewuenscht(BSchalt->toolTip()); });
    auto* knöpfe = new QHBoxLayout;
    knöpfe->addWidget(TV);
    knöpfe->addWidget(PID);
    knöpfe->addWidget(BSchalt);
    raster->addLayout(knöpfe, zeile++, 3);

    Ladr = Beschriftung(T(Tx::LPyroAdresse), name("Ladr"), this);
    Radr = liste("Radr");
    raster->addWidget(Ladr, zeile, 0);
    raster->addWidget(Radr, zeile++, 1);
    // zeile now points past the last used row. That empty row takes the spare height, which would
    // otherwise spread the rows above.
    raster->setRowStretch(zeile, 1);

    // Each of these depends on the type of device and is shown again by zeigen() when the record
    // asks for it. A new control of this kind needs an entry both here and there.
    for (QWidget* w : std::initializer_list<QWidget*>{FCF, PKomp, MaxMin, TV, PID, Lme, Mme, Rme, PV700, RD8000, BSchalt, LK,
                                                      MK, RK, LAb, RAb, LRAb, Kanal})
        w->hide();
}

// Fills the four lists and notes the position of each as the one last accepted. It works without
// the rest of the record, so the lists can be filled before a device has been read; zeigen() calls
// it again with the real data.
void PyroRahmen::listenSetzen(const Pyrogerät& g) {
    for (auto [box, l] : {std::pair{Rt90, &g.t90}, {Rtcl, &g.tcl}, {Rma, &g.analog}, {Rme, &g.strom}}) {
        Liste(box, *l);
        // The index is kept as it came, even where Liste() selected nothing because it lies
        // outside the entries.
        gewählt_[box] = l->index;
    }
}

// Puts an empty entry at position 0, which stands for no material. The given entries therefore
// move up by one: the first of them is at position 1.
void PyroRahmen::materialienSetzen(const QStringList& einträge) {
    const QSignalBlocker still(MatBox);
    MatBox->clear();
    MatBox->addItem(QString());
    MatBox->addItems(einträge);
    MatBox->setCurrentIndex(0);
}

void PyroRahmen::materialSperren(bool gesperrt) { MatBox->setEnabled(!gesperrt); }

// Returns the list as it stands, including the empty entry at position 0 that materialienSetzen()
// put there. Text typed into the edit field but not yet taken is not part of it.
QStringList PyroRahmen::materialien() const {
    QStringList l;
    for (int i = 0; i < MatBox->count(); ++i) l << MatBox->itemText(i);
    return l;
}

// Takes over a copy of the record before anything else, as the handlers later read limits and type
// code from it. Visibility, lock and text of the controls then follow the record, so a second call
// with another device leaves nothing of the first one's layout behind.
void PyroRahmen::zeigen(const Pyrogerät& g) {
    g_ = g;
    Titel->setText(g.titel);
    Typ->setText(g.modell);
    LBasic->setText(g.eingangsbereich ? T(Tx::Eingangsbereich) : T(Tx::LBasic));
    GrundVon->setText(g.grundVon);
    GrundBis->setText(g.grundBis);
    TeilVon->setText(g.teilVon);
    TeilBis->setText(g.teilBis);
    TeilVon->setEnabled(!g.teilGesperrt);
    TeilBis->setEnabled(!g.teilGesperrt);
    GrundVon->setEnabled(g.eingangsbereich);
    GrundBis->setEnabled(g.eingangsbereich);
    // The switch values as read, kept apart from the fields so that the old ones are still known
    // after the user has typed.
    alterSchaltwert_ = g.schalt;
    alteHysterese_ = g.hyst;
    for (QWidget* w : std::initializer_list<QWidget*>{LMat, MMat, MatBox}) w->setVisible(g.materialien);
    // With tenths the longest value, "100.0", needs five characters and a decimal point or comma;
    // without them "100" needs three and neither character.
    REmi->setMaxLength(g.emiZehntel ? 5 : 3);
    REmi->zeichenSetzen(g.emiZehntel ? QStringLiteral(".,") : QString());
    REmi->setText(g.emissivität);
    // The old text is what emissivitätVerlassen() compares with and returns to, so it must match
    // the text just shown.
    REmi->alterTextSetzen(g.emissivität);
    // "---": a device without emissivity takes no key there.
    REmi->setReadOnly(g.emissivität == u"---");
    listenSetzen(g);
    // A locked list still shows its value but can't be opened.
    Rtcl->setEnabled(!g.tcl.gesperrt);
    Rma->setEnabled(!g.analog.gesperrt);
    Lme->setVisible(g.stromeingang);
    Mme->setVisible(g.stromeingang);
    Rme->setVisible(g.stromeingang);

    PV700->setVisible(g.schaltkontakt);
    RSchalt->setText(g.schalt);
    RHyst->setText(g.hyst);
    RD8000->setVisible(g.rd8000);
    RSP1->setText(g.sp1);
    RSP2->setText(g.sp2);
    RHy->setText(g.hy);
    RYx->setText(g.yx);
    // Applied after the panel itself: inside a hidden RD8000 panel these three stay unseen
    // whatever is set here.
    for (QWidget* w : std::initializer_list<QWidget*>{LYx, RYx, LProz}) w->setVisible(g.modellC);
    BSchalt->setVisible(g.grenzkontakte);
    PL->setVisible(g.pilot);
    TV->setVisible(g.video);
    PID->setVisible(g.regler);
    FCF->setVisible(g.einheitWahl);
    OFC[g.fahrenheit ? 1 : 0]->setChecked(true);

    // The labels take their unit from G.Fahrenheit(k), not from the record, so that value must
    // already be right for this device.
    einheitenZeigen();

    MaxMin->setVisible(g.maxMin);
    // Stored together with the option. Checking a radio button from code raises no clicked signal,
    // and speicherGewählt() hangs on that signal, so nothing is sent.
    minimum_ = g.minimum;
    (g.minimum ? OMin : OMax)->setChecked(true);
    PKomp->setVisible(g.umgebung);
    // Must agree with the option checked next: umgebungGewählt() ignores a click that matches this
    // value.
    umgebungAuto_ = g.umgebungAuto;
    (g.umgebungAuto ? Oauto : Oman)->setChecked(true);
    RTumg->setText(g.umgebungWert);
    for (QWidget* w : std::initializer_list<QWidget*>{LTumg, RTumg, Label5}) w->setVisible(!g.umgebungAuto);

    for (QWidget* w : std::initializer_list<QWidget*>{LK, MK, RK, LAb, RAb, LRAb, Kanal}) w->setVisible(g.verhältnis);
    LK->setText(g.rußfaktor ? T(Tx::LRussfaktor) : T(Tx::LVerhaeltnis));
    MK->setText(g.rußfaktor ? QStringLiteral("n   =") : QStringLiteral("K   ="));
    QOpt[1]->setText(g.rußfaktor ? T(Tx::QFlamme) : T(Tx::QQuotient));
    // The metal option can be missing even where ratio and one channel are offered. It lies in the
    // Kanal panel, so it also disappears with that.
    QOpt[2]->setVisible(g.metallModus);
    RK->setText(g.k);
    RAb->setText(g.abschaltung);
    // The mode read is selected, and its option sends it back once (the
    // device keeps what it had).
    if (g.kanal == 1 || g.kanal == 2) QOpt[size_t(g.kanal - 1)]->click();
    else if (g.kanal == 0 && g.metallModus) QOpt[2]->click();

    // The address list is filled by the same rule as the others, and its position is noted as the
    // one in use.
    Liste(Radr, g.adressen);
    gewählt_[Radr] = g.adressen.index;
}

// Any value of Fahrenheit(k) other than 0 counts as °F. The same unit goes to all seven labels, so
// ranges, ambient temperature and switch points can't show different ones.
void PyroRahmen::einheitenZeigen() {
    const QString einheit = G.Fahrenheit(k_) != 0 ? QStringLiteral("°F") : QStringLiteral("°C");
    for (QLabel* l : {Label4, Label5, GRSchalt, GRHyst, GRSP1, GRSP2, GRHyRd}) l->setText(einheit);
}

// Does nothing in a frame without the button, so the caller needn't know which frame has it.
void PyroRahmen::tauschSperren(bool gesperrt) {
    if (BTausch) BTausch->setEnabled(!gesperrt);
}

// Locks or frees the two fields of one range, the basic one when grund is true, otherwise the
// sub-range. Freeing gives back only what the record permits: with teilGesperrt set, the sub-range
// fields stay disabled even when gesperrt is false.
void PyroRahmen::bereichsfelderSperren(bool grund, bool gesperrt) {
    const std::array<Eingabefeld*, 2> felder = grund ? std::array{GrundVon, GrundBis} : std::array{TeilVon, TeilBis};
    for (Eingabefeld* f : felder) f->setEnabled(!gesperrt && (grund ? g_.eingangsbereich : !g_.teilGesperrt));
}

// An empty text hides the value. The row keeps its height, as bauen() reserved it.
void PyroRahmen::digitalZeigen(const QString& text) {
    Digi->setText(text);
    Digi->setVisible(!text.isEmpty());
}
