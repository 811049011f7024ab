#include "windows/measure/Mess1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "windows/app/Pictures.h"
#include "core/measure/BarLogic.h"
#include "windows/measure/ColourBar.h"
#include "core/base/TypeCodes.h"

using arith::Format;
using arith::Val;

namespace {

const QColor Rot(255, 0, 0), Grau(0xC0, 0xC0, 0xC0), Dunkelrot(191, 0, 0), Orange(255, 128, 0), Navy(0, 0, 0x80);

// The relative signal as a bar from 0 to 100 %, with the switch-off and the
// warning level marked.
class SignalBar : public QWidget {
public:
    using QWidget::QWidget;
    float signal = 0;
    int abschaltung = 0;
    int warnung = 0;
    bool warnungZeigen = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const double proPunkt = width() / 100.0;
        const int voll = int(std::clamp<double>(signal, 0, 100) * proPunkt);
        p.fillRect(0, 0, voll, height(), Navy);
        p.fillRect(voll, 0, width() - voll, height(), Qt::white);
        p.fillRect(QRectF(abschaltung * proPunkt, 0, std::max(1.0, proPunkt), height()), Dunkelrot);
        if (warnungZeigen) p.fillRect(QRectF(warnung * proPunkt, 0, std::max(1.0, proPunkt), height()), Orange);
        p.setPen(Qt::gray);
        p.drawRect(0, 0, width() - 1, height() - 1);
    }
};

QLabel* Label(const QString& text, const QString& name, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    return l;
}

QLineEdit* Feld(const QString& name, QWidget* eltern, int zeichen) {
    auto* f = new QLineEdit(eltern);
    f->setObjectName(name);
    f->setMaxLength(zeichen + 2);
    f->setFixedWidth(f->fontMetrics().horizontalAdvance(QString(zeichen + 1, u'0')) + 14);
    f->setAlignment(Qt::AlignRight);
    return f;
}

// A coloured panel for the warning and switch-off levels.
QFrame* Tafel(const QString& name, const QColor& grund, const QColor& schrift, QWidget* eltern) {
    auto* f = new QFrame(eltern);
    f->setObjectName(name);
    f->setAutoFillBackground(true);
    QPalette farben = f->palette();
    farben.setColor(QPalette::Window, grund);
    farben.setColor(QPalette::WindowText, schrift);
    f->setPalette(farben);
    return f;
}

QPushButton* OkKnopf(const QString& name, QWidget* eltern) {
    auto* k = new QPushButton(QStringLiteral("OK"), eltern);
    k->setObjectName(name);
    k->setAutoDefault(false);
    k->setFixedWidth(36);
    k->hide();
    return k;
}

QColor Farbe(Balkenfarbe f) {
    return f == Balkenfarbe::Weiß ? QColor(Qt::white) : f == Balkenfarbe::Rot ? Rot : QColor(0, 255, 0);
}

void Anzeiger(QLabel* l, bool aktiv) {
    l->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #808080;").arg((aktiv ? Rot : Grau).name()));
}

}  // namespace

struct Mess1::Slot {
    QWidget* panel = nullptr;
    QWidget* fläche = nullptr;
    ColourBar* Picture1 = nullptr;
    QLabel *LHOnGr, *LLOnGr, *Ls1, *Ls2;
    QLineEdit *RGrenz_u, *RGrenz_o;
    QPushButton *BOK_u, *BOK_o;
    QLabel* Digi;
    QGroupBox* Gerät;
    QLabel *LEmi, *LProz, *LTint, *Lint, *LMin, *LMax;
    QLineEdit *REmi, *RK;
    QPushButton* BOK_K;
    QGroupBox* Kanal;
    QRadioButton *QOptEin, *QOptQuot, *QOptMetall;
    QLabel *L1, *LQ, *LM, *LOD;
    QFrame* PSignal;
    SignalBar* PSig;
    QLabel *LTr, *mtr;
    QFrame* FWarn;
    QLineEdit* RWarn;
    QPushButton* BOK_W;
    QLabel *LOff, *LVerschmutz;
    QFrame* FAb;
    QLineEdit* RAb;
    QPushButton* BOK_Ab;
    QLabel* LAb;
    QToolButton* PL;
    QLabel *LPL, *RAdr, *LAdr;
    float angezeigtMin = 1e30f, angezeigtMax = -1e30f;
};

Mess1::Mess1(QWidget* hauptfenster, bool starten)
    : QWidget(nullptr, Qt::Window), messung_(Messart::Balken, *this), haupt_(hauptfenster), starten_(starten) {
    setObjectName(QStringLiteral("mess1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(Bild(QStringLiteral("Celsi.ico")));
    QPalette farben = palette();
    farben.setColor(QPalette::Window, Grau);
    setPalette(farben);
    setAutoFillBackground(true);

    auto* slots_ = new QHBoxLayout;
    slots_->setSpacing(8);
    for (int i = 1; i <= 2; ++i) {
        slotBauen(i);
        slots_->addWidget(s_[i]->panel, 1);
        if (i == 1) {
            Line1 = new QFrame(this);
            Line1->setObjectName(QStringLiteral("Line1"));
            Line1->setFrameShape(QFrame::VLine);
            slots_->addWidget(Line1);
        }
    }

    auto* größen = new QFrame(this);
    größen->setObjectName(QStringLiteral("Größen"));
    größen->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(größen);
    LDatei = Label(QString(), QStringLiteral("LDatei"), größen);
    RDatei = Label(QString(), QStringLiteral("RDatei"), größen);
    LWerte = Label(QString(), QStringLiteral("LWerte"), größen);
    RWerte = Label(QString(), QStringLiteral("RWerte"), größen);
    RDatei->setAlignment(Qt::AlignRight);
    RWerte->setAlignment(Qt::AlignRight);
    g->addWidget(LDatei, 0, 0);
    g->addWidget(RDatei, 0, 1);
    g->addWidget(LWerte, 1, 0);
    g->addWidget(RWerte, 1, 1);
    Test = Label(QString(), QStringLiteral("Test"), this);
    Test->setStyleSheet(QStringLiteral("background: #ffff80; color: black; padding: 4px; font-weight: bold;"));
    Test->hide();
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFrame(false);
    Text1->setFixedSize(1, 1);
    BBeenden = new QPushButton(this);
    BBeenden->setObjectName(QStringLiteral("BBeenden"));
    BBeenden->setAutoDefault(false);
    BBeenden->setMinimumWidth(110);
    Logo = Label(QString(), QStringLiteral("Logo"), this);
    Logo->setPixmap(Bild(QStringLiteral("Logo.bmp")));

    auto* unten = new QHBoxLayout;
    unten->addWidget(größen);
    unten->addSpacing(16);
    unten->addWidget(Test);
    unten->addStretch();
    unten->addWidget(Text1);
    unten->addWidget(Logo);
    unten->addSpacing(16);
    unten->addWidget(BBeenden, 0, Qt::AlignBottom);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(slots_, 1);
    spalte->addLayout(unten);

    connect(BBeenden, &QPushButton::clicked, this, [this] { messung_.beenden(); });
    // Esc presses the end button, also while the search runs.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { messung_.beenden(); });
    TAnzeige.setInterval(210);
    connect(&TAnzeige, &Zeitgeber::timeout, this, &Mess1::anzeigen);
    TLaser.setInterval(35000);
    TLaser.setSingleShot(true);
    connect(&TLaser, &Zeitgeber::timeout, this, &Mess1::laserAus);
    // A confirmed entry hands the focus here, which ends its edit.
    connect(&signale(), &Signale::eingabeFokus, this, [this] { Text1->setFocus(Qt::OtherFocusReason); });

    texteSetzen();
    messung_.laden();
    const bool zwei = G.AnzahlKanäle == 2;
    s_[2]->panel->setVisible(zwei);
    Line1->setVisible(zwei);
    for (int i = 1; i <= 2; ++i) {
        s_[i]->Kanal->hide();
        s_[i]->L1->hide();
        s_[i]->LQ->hide();
        s_[i]->LM->hide();
        s_[i]->LOD->hide();
        s_[i]->PSignal->hide();
        s_[i]->FWarn->hide();
        s_[i]->FAb->hide();
        s_[i]->PL->hide();
        s_[i]->LPL->hide();
    }
}

Mess1::~Mess1() = default;

void Mess1::slotBauen(int i) {
    auto* s = new Slot;
    s_[i] = s;
    auto name = [i](const char* n) { return QStringLiteral("%1(%2)").arg(QLatin1String(n)).arg(i); };
    s->panel = new QWidget(this);
    s->panel->setObjectName(name("Slot"));

    // The bar and its marker boxes are placed by hand: the boxes sit at the
    // markers' heights.
    s->fläche = new QWidget(s->panel);
    s->fläche->setObjectName(name("Balkenfläche"));
    s->fläche->setMinimumWidth(200);
    s->fläche->installEventFilter(this);
    s->Picture1 = new ColourBar(s->fläche);
    s->Picture1->setObjectName(name("Picture1"));
    s->LHOnGr = Label(QString(), name("LHOnGr"), s->fläche);
    s->LLOnGr = Label(QString(), name("LLOnGr"), s->fläche);
    s->RGrenz_u = Feld(name("RGrenz_u"), s->fläche, 4);
    s->RGrenz_o = Feld(name("RGrenz_o"), s->fläche, 4);
    s->Ls1 = Label(QStringLiteral("s1"), name("Ls1"), s->fläche);
    s->Ls2 = Label(QStringLiteral("s2"), name("Ls2"), s->fläche);
    s->Ls1->hide();
    s->Ls2->hide();
    s->BOK_u = OkKnopf(name("BOK_u"), s->fläche);
    s->BOK_o = OkKnopf(name("BOK_o"), s->fläche);
    for (QLineEdit* f : {s->RGrenz_u, s->RGrenz_o}) f->installEventFilter(this);
    connect(s->BOK_u, &QPushButton::clicked, this, [this, i] { s_[i]->Picture1->setFocus(); });
    connect(s->BOK_o, &QPushButton::clicked, this, [this, i] { s_[i]->Picture1->setFocus(); });
    s->Picture1->setFocusPolicy(Qt::ClickFocus);
    connect(s->Picture1, &ColourBar::gedrueckt, this, [this, i](double x, double y) { balkenGedrückt(i, x, y); });
    connect(s->Picture1, &ColourBar::gezogen, this, [this, i](double x, double y) { balkenGezogen(i, x, y); });
    connect(s->Picture1, &ColourBar::losgelassen, this, [this, i](double x, double y) { balkenLosgelassen(i, x, y); });
    connect(s->Picture1, &ColourBar::bewegt, this, [this, i](double x, double y) {
        const Marke m = MarkeGetroffen(x, y, messung_.z.Grenze_u(i), messung_.z.Grenze_o(i), messung_.z.Markenhöhe(i));
        s_[i]->Picture1->setCursor(m == Marke::Keine ? Qt::CrossCursor : Qt::SizeVerCursor);
    });

    s->Digi = Label(QString(), name("Digi"), s->panel);
    s->Digi->setAlignment(Qt::AlignCenter);
    QFont groß = s->Digi->font();
    groß.setPointSize(34);
    groß.setBold(true);
    s->Digi->setFont(groß);
    s->Digi->setMinimumHeight(70);
    s->Digi->setStyleSheet(QStringLiteral("background: black; color: red; padding: 4px 10px;"));

    s->Gerät = new QGroupBox(s->panel);
    s->Gerät->setObjectName(name("Gerät"));
    auto* gerät = new QGridLayout(s->Gerät);
    s->LEmi = Label(QStringLiteral("ε:"), name("LEmi"), s->Gerät);
    s->REmi = Feld(name("REmi"), s->Gerät, 5);
    s->RK = Feld(name("RK"), s->Gerät, 5);
    s->RK->hide();
    s->LProz = Label(QStringLiteral("%"), name("LProz"), s->Gerät);
    s->BOK_K = OkKnopf(name("BOK_K"), s->Gerät);
    s->LTint = Label(QStringLiteral("Tint:"), name("LTint"), s->Gerät);
    s->Lint = Label(QString(), name("Lint"), s->Gerät);
    s->LMin = Label(QString(), name("LMin"), s->Gerät);
    s->LMax = Label(QString(), name("LMax"), s->Gerät);
    auto* emi = new QHBoxLayout;
    emi->addWidget(s->LEmi);
    emi->addWidget(s->REmi);
    emi->addWidget(s->RK);
    emi->addWidget(s->LProz);
    emi->addWidget(s->BOK_K);
    emi->addStretch();
    gerät->addLayout(emi, 0, 0, 1, 2);
    gerät->addWidget(Label(QStringLiteral("Tmin:"), name("LTmin"), s->Gerät), 1, 0);
    gerät->addWidget(s->LMin, 1, 1);
    gerät->addWidget(Label(QStringLiteral("Tmax:"), name("LTmax"), s->Gerät), 2, 0);
    gerät->addWidget(s->LMax, 2, 1);
    gerät->addWidget(s->LTint, 3, 0);
    gerät->addWidget(s->Lint, 3, 1);
    for (QLineEdit* f : {s->REmi, s->RK}) f->installEventFilter(this);
    connect(s->BOK_K, &QPushButton::pressed, this, [] { G.Abbruch = true; });

    s->Kanal = new QGroupBox(s->panel);
    s->Kanal->setObjectName(name("Kanal"));
    auto* kanal = new QGridLayout(s->Kanal);
    auto* gruppe = new QButtonGroup(s->Kanal);
    const int basis = 2 * i - 1;
    s->QOptEin = new QRadioButton(s->Kanal);
    s->QOptEin->setObjectName(QStringLiteral("QOpt(%1)").arg(basis));
    s->QOptQuot = new QRadioButton(s->Kanal);
    s->QOptQuot->setObjectName(QStringLiteral("QOpt(%1)").arg(basis + 1));
    s->QOptMetall = new QRadioButton(s->Kanal);
    s->QOptMetall->setObjectName(QStringLiteral("QOpt(%1)").arg(i + 4));
    s->L1 = Label(QString(), name("L1"), s->Kanal);
    s->LQ = Label(QString(), name("LQ"), s->Kanal);
    s->LM = Label(QString(), name("LM"), s->Kanal);
    int zeile = 0;
    for (auto [option, anzeiger, index] : {std::tuple{s->QOptEin, s->L1, basis}, std::tuple{s->QOptQuot, s->LQ, basis + 1},
                                           std::tuple{s->QOptMetall, s->LM, i + 4}}) {
        anzeiger->setFixedSize(12, 12);
        Anzeiger(anzeiger, false);
        kanal->addWidget(anzeiger, zeile, 0);
        kanal->addWidget(option, zeile, 1);
        gruppe->addButton(option);
        connect(option, &QRadioButton::clicked, this, [this, index = index] { kanalGewählt(index); });
        ++zeile;
    }
    s->LOD = Label(QString(), name("LOD"), s->panel);
    s->LOD->setStyleSheet(QStringLiteral("background: black; color: red; padding: 2px;"));

    s->PSignal = new QFrame(s->panel);
    s->PSignal->setObjectName(name("PSignal"));
    s->PSignal->setFrameShape(QFrame::StyledPanel);
    auto* sig = new QGridLayout(s->PSignal);
    s->PSig = new SignalBar(s->PSignal);
    s->PSig->setObjectName(name("PSig"));
    s->PSig->setMinimumSize(150, 14);
    s->LTr = Label(QString(), name("LTr"), s->PSignal);
    s->mtr = Label(QString(), name("mtr"), s->PSignal);
    sig->addWidget(s->mtr, 0, 0, 1, 3);
    sig->addWidget(Label(QStringLiteral("0%"), name("L0"), s->PSignal), 1, 0);
    sig->addWidget(s->PSig, 1, 1);
    sig->addWidget(Label(QStringLiteral("100%"), name("L100"), s->PSignal), 1, 2);
    sig->addWidget(s->LTr, 2, 1, Qt::AlignHCenter);

    s->FWarn = Tafel(name("FWarn"), Orange, Qt::black, s->panel);
    auto* warn = new QHBoxLayout(s->FWarn);
    s->LVerschmutz = Label(QString(), name("LVerschmutz"), s->FWarn);
    s->RWarn = Feld(name("RWarn"), s->FWarn, 2);
    s->RWarn->setText(QStringLiteral("30"));
    s->BOK_W = OkKnopf(name("BOK_W"), s->FWarn);
    s->LOff = Label(QStringLiteral("OFF"), name("LOff"), s->FWarn);
    s->LOff->hide();
    warn->addWidget(s->LVerschmutz, 1);
    warn->addWidget(s->RWarn);
    warn->addWidget(s->LOff);
    warn->addWidget(s->BOK_W);

    s->FAb = Tafel(name("FAb"), Rot, Qt::white, s->panel);
    auto* ab = new QHBoxLayout(s->FAb);
    s->LAb = Label(QString(), name("LAb"), s->FAb);
    s->RAb = Feld(name("RAb"), s->FAb, 2);
    s->RAb->setText(QStringLiteral("30"));
    s->BOK_Ab = OkKnopf(name("BOK_Ab"), s->FAb);
    ab->addWidget(s->LAb, 1);
    ab->addWidget(s->RAb);
    ab->addWidget(s->BOK_Ab);
    for (QLineEdit* f : {s->RWarn, s->RAb}) f->installEventFilter(this);
    connect(s->BOK_W, &QPushButton::clicked, this, [this] { Text1->setFocus(); });
    connect(s->BOK_Ab, &QPushButton::clicked, this, [this] { Text1->setFocus(); });

    s->PL = new QToolButton(s->panel);
    s->PL->setObjectName(name("PL"));
    s->PL->setIconSize(QSize(28, 28));
    s->PL->setIcon(Bild(QStringLiteral("Lasoff.ico")));
    s->LPL = Label(QStringLiteral("PL"), name("LPL"), s->panel);
    connect(s->PL, &QToolButton::clicked, this, [this, i] { pilotGeklickt(i); });
    s->LAdr = Label(QString(), name("LAdr"), s->panel);
    s->RAdr = Label(QString(), name("RAdr"), s->panel);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(s->Digi);
    rechts->addWidget(s->Gerät);
    rechts->addWidget(s->Kanal);
    rechts->addWidget(s->LOD);
    rechts->addWidget(s->PSignal);
    rechts->addWidget(s->FWarn);
    rechts->addWidget(s->FAb);
    auto* fuß = new QHBoxLayout;
    fuß->addWidget(s->PL);
    fuß->addWidget(s->LPL);
    fuß->addStretch();
    fuß->addWidget(s->LAdr);
    fuß->addWidget(s->RAdr);
    rechts->addLayout(fuß);
    rechts->addStretch();
    auto* zeilen = new QHBoxLayout(s->panel);
    zeilen->setContentsMargins(0, 0, 0, 0);
    zeilen->addWidget(s->fläche, 1);
    zeilen->addLayout(rechts, 1);
}

void Mess1::texteSetzen() {
    setWindowTitle(T(Tx::MessungTitel));
    BBeenden->setText(T(Tx::BBeenden));
    LDatei->setText(T(Tx::LDatei));
    LWerte->setText(T(Tx::LWerte));
    for (int i = 1; i <= 2; ++i) {
        Slot* s = s_[i];
        s->Gerät->setTitle(T(i == 1 ? Tx::Geraet1 : Tx::Geraet2));
        s->QOptEin->setText(T(Tx::EinKanal));
        s->QOptQuot->setText(T(Tx::Quotient));
        s->QOptMetall->setText(T(Tx::Metall));
        s->mtr->setText(T(Tx::RelativesSignal));
        s->LVerschmutz->setText(T(Tx::Verschmutzung));
        s->LAb->setText(T(Tx::Abschaltschwelle));
        s->LAdr->setText(T(Tx::LAdr));
    }
}

void Mess1::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    // No entry is open when the window appears.
    Text1->setFocus(Qt::OtherFocusReason);
    if (gestartet_ || !starten_) return;
    gestartet_ = true;
    // The measurement runs inside the window's first activation.
    QTimer::singleShot(0, this, [this] { messung_.aktivieren(); });
}

void Mess1::closeEvent(QCloseEvent* ereignis) {
    if (messung_.entladen() || !messung_.läuft()) {
        ereignis->accept();
        return;
    }
    // The close box ends the measurement like the end button.
    ereignis->ignore();
    messung_.beenden();
}

void Mess1::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    for (int i = 1; i <= 2; ++i) markenPlatzieren(i);
}

// Bar in the middle of its area, the marker boxes beside it at their heights.
void Mess1::markenPlatzieren(int i) {
    Slot* s = s_[i];
    const QSize fläche = s->fläche->size();
    const int oben = s->LHOnGr->sizeHint().height() + 6;
    const int breite = 56;
    const int höhe = std::max(60, fläche.height() - oben - s->LLOnGr->sizeHint().height() - 10);
    const int links = (fläche.width() - breite) / 2;
    s->Picture1->setGeometry(links, oben, breite, höhe);
    s->LHOnGr->adjustSize();
    s->LLOnGr->adjustSize();
    s->LHOnGr->move(links + (breite - s->LHOnGr->width()) / 2, 0);
    s->LLOnGr->move(links + (breite - s->LLOnGr->width()) / 2, oben + höhe + 4);
    auto box = [&](QLineEdit* feld, QLabel* label, QPushButton* ok, int wert, bool rechts) {
        const int y = oben + s->Picture1->zeileFür(wert) - feld->height() / 2;
        const int x = rechts ? links + int(breite * 1.1) : links - feld->width() - 4;
        feld->move(x, y);
        label->move(x + 4, y + feld->height());
        ok->move(x, y - ok->height());
    };
    box(s->RGrenz_u, s->Ls1, s->BOK_u, messung_.z.Grenze_u(i), false);
    box(s->RGrenz_o, s->Ls2, s->BOK_o, messung_.z.Grenze_o(i), true);
}

void Mess1::sucheZeigen(const QString& text) {
    Test->setText(text);
    Test->setVisible(!text.isEmpty());
}

void Mess1::adresseZeigen(int slot) { s_[slot]->RAdr->setText(G.Adresse(slot)); }

void Mess1::slotVorbereitet(int i) {
    Slot* s = s_[i];
    const Messzustand& z = messung_.z;
    s->REmi->setText(z.EmiText(i));
    s->RK->setText(z.RKText(i));
    s->RAb->setText(z.RAbText(i));
    s->RWarn->setText(z.RWarnText(i));
    s->LOff->setVisible(z.LOffSichtbar(i));
    s->PL->setVisible(z.PilotSichtbar(i));
    s->LPL->setVisible(z.PilotSichtbar(i));
    s->PSignal->setVisible(z.SignalSichtbar(i));
    s->Kanal->setVisible(z.KanalSichtbar(i));
    s->QOptMetall->setVisible(z.MetallOption(i));
    for (QLabel* l : {s->L1, s->LQ}) l->setVisible(z.KanalSichtbar(i));
    s->LM->setVisible(z.KanalSichtbar(i) && z.MetallOption(i));
    if (z.FlammenTemperatur(i)) s->QOptQuot->setText(T(Tx::Flammentemperatur));
    if (!z.EmissivitätSichtbar(i)) {
        for (QWidget* w : {static_cast<QWidget*>(s->LEmi), static_cast<QWidget*>(s->REmi), static_cast<QWidget*>(s->RK),
                           static_cast<QWidget*>(s->LProz)})
            w->hide();
    }
    s->FAb->setVisible(z.FAbSichtbar(i));
    s->FWarn->setVisible(z.FWarnSichtbar(i));
    if (z.KanalSichtbar(i)) modusZeigen(i, true);
    s->RAdr->setText(G.Adresse(i));
}

void Mess1::gestartet() {
    for (int i = 1; i <= G.AnzahlKanäle; ++i) {
        Slot* s = s_[i];
        s->Picture1->bereichSetzen(Val(G.BereichAnfang(i)), Val(G.BereichEnde(i)));
        s->LHOnGr->setText(G.BereichEnde(i));
        s->LLOnGr->setText(G.BereichAnfang(i));
        s->RGrenz_u->setText(QString::number(messung_.z.Grenze_u(i)));
        s->RGrenz_o->setText(QString::number(messung_.z.Grenze_o(i)));
        const bool typ07 = G.GeräteTyp(i) == u"07";
        s->Ls1->setVisible(typ07);
        s->Ls2->setVisible(typ07);
        markenPlatzieren(i);
    }
    anzeigen();
}

void Mess1::endeKnopfFreigeben(bool frei) { BBeenden->setEnabled(frei); }

void Mess1::ersterZyklus() {
    TAnzeige.start(300);
    anzeigen();
}

void Mess1::beschäftigt(bool an) { dialogs().beschäftigt(an); }

void Mess1::hauptfenster(bool zurück) {
    if (!haupt_) return;
    if (zurück) {
        haupt_->setEnabled(true);
        haupt_->showMaximized();
    } else {
        haupt_->hide();
    }
}

void Mess1::beendet() {
    TAnzeige.stop();
    TLaser.stop();
    dialogs().beschäftigt(false);
    close();
}

QString Mess1::emissivitätsEingabe(int slot) { return s_[slot]->REmi->text(); }

void Mess1::änderungAbgelehnt(int i, Änderung art) {
    QLineEdit* box = art == Änderung::Emissivität ? s_[i]->REmi : s_[i]->RK;
    box->setText(AlterText(i));
    if (isVisible()) {
        dialogs().piep();
        dialogs().meldung(T(Tx::FernverstellungAbgelehnt), Symbol::Warnung);
        BBeenden->setFocus();
    } else {
        AlterText(i) = box->text();
    }
}

void Mess1::balkenZeichnen(int i) {
    const Messzustand& z = messung_.z;
    const float t = z.Temperatur(i);
    s_[i]->Picture1->zeigen(BalkenHöhe(t, Val(G.BereichEnde(i))), Farbe(BalkenFarbe(t, z.Grenze_u(i), z.Grenze_o(i))),
                            z.Grenze_u(i), z.Grenze_o(i), z.Markenhöhe(i));
}

void Mess1::anzeigen() {
    if (G.Stopp) {
        TAnzeige.stop();
        return;
    }
    Blinkphase = 1 - Blinkphase;
    const Messzustand& z = messung_.z;
    for (int i = 1; i <= G.AnzahlKanäle; ++i) {
        Slot* s = s_[i];
        const float t = z.Temperatur(i);
        s->Digi->setText(DigitalText(t, G.GeräteTyp(i), G.Einheit(i)));
        if (zieht(i) == 0) balkenZeichnen(i);
        // A dirty window blinks the digital value.
        const bool blinken = Val(s->RWarn->text()) > 0 && s->FWarn->isVisible() && !s->BOK_W->isVisible() &&
                             z.Signal(i) < z.Warnschwelle(i);
        const QColor ziffern = blinken && Blinkphase == 0 ? QColor(Qt::black) : Rot;
        s->Digi->setStyleSheet(QStringLiteral("background: black; color: %1; padding: 4px 10px;").arg(ziffern.name()));
        const QString muster = ExtremMuster(G.GeräteTyp(i));
        if (z.AnzeigeMin(i) != s->angezeigtMin) {
            s->angezeigtMin = z.AnzeigeMin(i);
            s->LMin->setText(Format(z.AnzeigeMin(i), muster) + u' ' + G.Einheit(i));
        }
        if (z.AnzeigeMax(i) != s->angezeigtMax) {
            s->angezeigtMax = z.AnzeigeMax(i);
            s->LMax->setText(z.AnzeigeMax(i) < -272 ? QString() : Format(z.AnzeigeMax(i), muster) + u' ' + G.Einheit(i));
        }
    }
    const double mb = (double(G.AnzahlWerte) * 11 * G.AnzahlKanäle + 100) / 1048576.0;
    RDatei->setText(Format(mb, QStringLiteral("##,##0.00")) + QStringLiteral(" MB"));
    RWerte->setText(Format(double(G.AnzahlWerte), QStringLiteral("##,###,###,##0")));
    setWindowTitle(s_[1]->Digi->text());
}

void Mess1::statusGelesen(int i) {
    Slot* s = s_[i];
    const Messzustand& z = messung_.z;
    s->Lint->setText(z.Tint(i).isEmpty() ? QString() : z.Tint(i) + u' ' + G.Einheit(i));
    s->Lint->setVisible(z.TintSichtbar(i));
    s->LTint->setVisible(z.TintSichtbar(i));
    if (TypIn(G.GeräteTyp(i), {"06", "54", "57"})) {
        signalZeigen(i);
        modusZeigen(i, false);
    }
    pilotBild(i);
}

void Mess1::signalZeigen(int i) {
    Slot* s = s_[i];
    Messzustand& z = messung_.z;
    s->LTr->setText(Format(z.Signal(i), QStringLiteral("##0.0")) + u'%');
    s->PSig->signal = z.Signal(i);
    s->PSig->abschaltung = z.Abschaltschwelle(i);
    s->PSig->warnungZeigen = Val(s->RWarn->text()) > 0 && s->FWarn->isVisible() && !s->BOK_W->isVisible();
    if (s->PSig->warnungZeigen) {
        z.Warnschwelle(i) = int(Val(s->RWarn->text()));
        s->PSig->warnung = z.Warnschwelle(i);
    }
    s->PSig->update();
}

// The mode indicators, the selected option and the emissivity area.
void Mess1::modusZeigen(int i, bool start) {
    Slot* s = s_[i];
    const int modus = G.Kanalmodus(i);
    if (modus < 0 || modus > 2) return;
    Anzeiger(s->L1, modus >= 1);
    Anzeiger(s->LQ, modus == 2);
    Anzeiger(s->LM, modus == 0);
    if (modus == 1) s->QOptEin->setChecked(true);
    if (modus == 2) s->QOptQuot->setChecked(true);
    if (start && modus == 0) s->QOptMetall->setChecked(true);
    const bool quotient = modus == 2;
    if (messung_.z.EmissivitätSichtbar(i)) {
        s->LEmi->setText(quotient ? (G.GeräteTyp(i) == u"57" ? QStringLiteral("n:") : QStringLiteral("K:")) : QStringLiteral("ε:"));
        s->REmi->setVisible(!quotient);
        s->RK->setVisible(quotient);
        s->LProz->setText(quotient ? QString() : QStringLiteral("%"));
    }
    const bool od = quotient && G.GeräteTyp(i) == u"57" && !messung_.z.OptischeDicke(i).isEmpty();
    s->LOD->setVisible(od);
    if (od) s->LOD->setText(T(Tx::OptischeDicke) + messung_.z.OptischeDicke(i));
}

void Mess1::pilotBild(int i) {
    s_[i]->PL->setIcon(Bild(messung_.z.PilotAn(i) ? QStringLiteral("Lason.ico") : QStringLiteral("Lasoff.ico")));
}

void Mess1::kanalGewählt(int index) {
    if (messung_.z.Erstlauf) return;
    const int i = (index == 1 || index == 2 || index == 5) ? 1 : 2;
    Slot* s = s_[i];
    const int modus = (index == 5 || index == 6) ? 0 : (index % 2 == 1 ? 1 : 2);
    G.Kanalmodus(i) = modus;
    modusZeigen(i, false);
    s->FWarn->setVisible(modus == 2 && messung_.z.WarnVorhanden(i));
    s->FAb->setVisible(modus != 1);
    messung_.änderungSetzen(i, Änderung::Kanal, QStringLiteral("ka%1").arg(modus));
}

void Mess1::pilotGeklickt(int i) {
    if (messung_.z.Erstlauf) return;
    bool& an = messung_.z.PilotAn(i);
    an = !an;
    pilotBild(i);
    messung_.änderungSetzen(i, Änderung::Pilotlicht, an ? QStringLiteral("la1") : QStringLiteral("la0"));
    TLaser.start();
}

// After 35 s the pilot lights go out again.
void Mess1::laserAus() {
    for (int i = 1; i <= G.AnzahlKanäle; ++i) {
        messung_.z.PilotAn(i) = false;
        pilotBild(i);
        messung_.änderungSetzen(i, Änderung::Pilotlicht, QStringLiteral("la0"));
    }
}

void Mess1::balkenGedrückt(int i, double x, double y) {
    Messzustand& z = messung_.z;
    const Marke m = MarkeGetroffen(x, y, z.Grenze_u(i), z.Grenze_o(i), z.Markenhöhe(i));
    if (m == Marke::Keine) return;
    zieht(i) = m == Marke::Unten ? 1 : 2;
    (m == Marke::Unten ? s_[i]->RGrenz_u : s_[i]->RGrenz_o)->setText(QString::number(arith::Int(y + 0.5)));
    s_[i]->Picture1->setCursor(Qt::SizeVerCursor);
    TAnzeige.start(10);
}

void Mess1::balkenGezogen(int i, double, double y) {
    if (zieht(i) == 0) return;
    Messzustand& z = messung_.z;
    Slot* s = s_[i];
    const double anfang = Val(G.BereichAnfang(i)), ende = Val(G.BereichEnde(i));
    const int wert = int(std::clamp<double>(arith::Int(y + 0.5), anfang, ende));
    (zieht(i) == 1 ? z.Grenze_u : z.Grenze_o)(i) = wert;
    (zieht(i) == 1 ? s->RGrenz_u : s->RGrenz_o)->setText(QString::number(wert));
    balkenZeichnen(i);
    markenPlatzieren(i);
    TAnzeige.start(10);
}

void Mess1::balkenLosgelassen(int i, double x, double y) {
    if (zieht(i) == 0) return;
    balkenGezogen(i, x, y);
    const bool oben = zieht(i) == 2;
    zieht(i) = 0;
    s_[i]->Picture1->setCursor(Qt::CrossCursor);
    TAnzeige.start(250);
    const int wert = (oben ? messung_.z.Grenze_o : messung_.z.Grenze_u)(i);
    (oben ? G.BalkenOben : G.BalkenUnten)(i) = QString::number(wert);
    messung_.grenzeGeändert(i, oben);
}

void Mess1::markeVerlassen(int i, bool oben) {
    Slot* s = s_[i];
    QLineEdit* feld = oben ? s->RGrenz_o : s->RGrenz_u;
    (oben ? s->BOK_o : s->BOK_u)->hide();
    const std::optional<int> wert = MarkeAusEingabe(feld->text(), Val(G.BereichAnfang(i)), Val(G.BereichEnde(i)));
    int& marke = (oben ? messung_.z.Grenze_o : messung_.z.Grenze_u)(i);
    if (!wert) {
        dialogs().piep();
        feld->setText(QString::number(marke));
        return;
    }
    marke = *wert;
    feld->setText(QString::number(marke));
    (oben ? G.BalkenOben : G.BalkenUnten)(i) = QString::number(marke);
    messung_.grenzeGeändert(i, oben);
    markenPlatzieren(i);
    anzeigen();
}

void Mess1::emissivitätVerlassen(int i) {
    Slot* s = s_[i];
    s_[3 - i]->REmi->setEnabled(true);
    if (messung_.z.EingabeGesperrt) return;
    const Eingabeprüfung e = EmissivitätPrüfen(s->REmi->text(), messung_.z.EmiZehntel(i), messung_.z.EmiMin(i), messung_.z.EmiMax(i));
    s->REmi->setText(e.anzeige);
    if (e.ok) {
        messung_.änderungSetzen(i, Änderung::Emissivität, e.befehl);
        s->BOK_K->hide();
        s->Kanal->setEnabled(true);
        G.Abbruch = false;
        return;
    }
    prüft_ = true;
    dialogs().meldung(T(Tx::EmiGrenzen).arg(messung_.z.EmiMin(i), messung_.z.EmiMax(i)), Symbol::Fehler);
    prüft_ = false;
    s->REmi->setText(AlterText(i));
    G.Abbruch = false;
    s->REmi->setFocus(Qt::OtherFocusReason);
    s->REmi->selectAll();
}

void Mess1::verhältnisVerlassen(int i) {
    Slot* s = s_[i];
    if (messung_.z.EingabeGesperrt) return;
    const bool typ57 = G.GeräteTyp(i) == u"57";
    const Eingabeprüfung e = VerhältnisPrüfen(s->RK->text(), typ57);
    G.Abbruch = false;
    s->Kanal->setEnabled(true);
    if (e.ok) {
        s->RK->setText(e.anzeige);
        Text1->setFocus(Qt::OtherFocusReason);
        s->BOK_K->hide();
        messung_.änderungSetzen(i, Änderung::Verhältnis, e.befehl);
        return;
    }
    prüft_ = true;
    dialogs().piep();
    dialogs().meldung(T(typ57 ? Tx::RussGrenzen : Tx::VerhaeltnisGrenzen), Symbol::Fehler);
    prüft_ = false;
    s->RK->setFocus(Qt::OtherFocusReason);
    s->RK->selectAll();
}

void Mess1::stufeVerlassen(int i, bool warnung) {
    Slot* s = s_[i];
    QLineEdit* feld = warnung ? s->RWarn : s->RAb;
    QLineEdit* anderes = warnung ? s_[3 - i]->RWarn : s_[3 - i]->RAb;
    anderes->setEnabled(true);
    const Eingabeprüfung e = StufePrüfen(feld->text(), warnung);
    if (!e.ok) {
        prüft_ = true;
        dialogs().meldung(T(warnung ? Tx::WarnGrenzen : Tx::AbGrenzen), Symbol::Fehler);
        prüft_ = false;
        feld->setFocus(Qt::OtherFocusReason);
        feld->selectAll();
        return;
    }
    feld->setText(e.anzeige);
    if (warnung) {
        messung_.z.Warnschwelle(i) = int(Val(e.anzeige));
        s->LOff->setVisible(e.anzeige == u"00");
        messung_.änderungSetzen(i, Änderung::Warnung, e.befehl);
        s->BOK_W->hide();
    } else {
        messung_.z.Abschaltschwelle(i) = int(Val(e.anzeige));
        messung_.änderungSetzen(i, Änderung::Abschaltung, e.befehl);
        s->BOK_Ab->hide();
    }
    s->Kanal->setEnabled(true);
    signalZeigen(i);
}

bool Mess1::eventFilter(QObject* objekt, QEvent* ereignis) {
    for (int i = 1; i <= 2; ++i) {
        Slot* s = s_[i];
        if (!s) continue;
        if (objekt == s->fläche && ereignis->type() == QEvent::Resize) {
            markenPlatzieren(i);
            return false;
        }
        auto* feld = qobject_cast<QLineEdit*>(objekt);
        if (!feld || feld->parentWidget() == nullptr) continue;
        const bool emi = feld == s->REmi, rk = feld == s->RK, warn = feld == s->RWarn, ab = feld == s->RAb;
        const bool marke = feld == s->RGrenz_u || feld == s->RGrenz_o;
        if (!(emi || rk || warn || ab || marke)) continue;
        const QEvent::Type typ = ereignis->type();

        if (typ == QEvent::KeyPress) {
            auto* taste = static_cast<QKeyEvent*>(ereignis);
            const int k = taste->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                if (emi || rk) G.Abbruch = true;
                if (marke) s->Picture1->setFocus(Qt::OtherFocusReason);
                else Text1->setFocus(Qt::OtherFocusReason);
                return true;
            }
            const QString z = taste->text();
            const bool erlaubt = k == Qt::Key_Backspace || k == Qt::Key_Delete || k == Qt::Key_Left || k == Qt::Key_Right ||
                                 k == Qt::Key_Tab || k == Qt::Key_Home || k == Qt::Key_End ||
                                 (z.size() == 1 && z[0].isDigit()) ||
                                 ((emi || rk) && (z == u"," || z == u".")) || (feld == s->RGrenz_u && z == u"-");
            if (!erlaubt) {
                dialogs().piep();
                return true;
            }
            return false;
        }
        if (typ == QEvent::FocusIn) {
            if (emi) {
                if (s->BOK_K->isVisible() || messung_.z.EingabeGesperrt) return false;
                s->Kanal->setEnabled(false);
                AlterText(i) = feld->text();
                s->BOK_K->show();
                s_[3 - i]->REmi->setEnabled(false);
            } else if (rk) {
                if (s->BOK_K->isVisible() || messung_.z.EingabeGesperrt) return false;
                s->Kanal->setEnabled(false);
                AlterText(i) = feld->text();
                s->BOK_K->show();
            } else if (warn || ab) {
                (warn ? s->BOK_W : s->BOK_Ab)->show();
                (warn ? s_[3 - i]->RWarn : s_[3 - i]->RAb)->setEnabled(false);
            } else {
                (feld == s->RGrenz_u ? s->BOK_u : s->BOK_o)->show();
                (feld == s->RGrenz_u ? s->BOK_u : s->BOK_o)->raise();
            }
            QTimer::singleShot(0, feld, &QLineEdit::selectAll);
            return false;
        }
        if (typ == QEvent::FocusOut && !prüft_ && isVisible()) {
            // The OK buttons take the focus when clicked; the check runs then.
            if (emi) {
                if (!s->BOK_K->isVisible()) return false;
                // Leaving without Enter confirms the entry all the same.
                G.Abbruch = true;
                emissivitätVerlassen(i);
            } else if (rk) {
                if (s->BOK_K->isVisible()) verhältnisVerlassen(i);
            } else if (warn || ab) {
                stufeVerlassen(i, warn);
            } else {
                markeVerlassen(i, feld == s->RGrenz_o);
            }
            return false;
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}
