/*
 * Builds the frame of one device and turns clicks on its channel options and pilot button into
 * signals, without changing the device itself. The slot number decides the object names, the title
 * and the option indexes. What the device reports comes back through modusZeigen and pilotZeigen,
 * which only update the display.
 */
#include "windows/measure/KurvenGeraet.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "core/base/Catalogue.h"
#include "windows/common/Controls.h"
#include "windows/common/Pictures.h"

KurvenGeraet::KurvenGeraet(int slot, QWidget* parent) : QGroupBox(parent), i(slot) {
    setObjectName(Indexname("FGerät", i));
    LTyp = Beschriftung(QString(), Indexname("LTyp", i), this);
    LRange = Beschriftung(QString(), Indexname("LRange", i), this);
    LAdr = Beschriftung(QString(), Indexname("LAdr", i), this);
    RAdr = Beschriftung(QString(), Indexname("RAdr", i), this);
    Digi = Beschriftung(QString(), Indexname("Digi", i), this);
    Digi->setAlignment(Qt::AlignCenter);
    QFont groß = Digi->font();
    groß.setPointSize(22);
    groß.setBold(true);
    Digi->setFont(groß);
    Digi->setMinimumHeight(44);
    PL = new QToolButton(this);
    PL->setObjectName(Indexname("PL", i));
    PL->setIconSize(QSize(24, 24));
    PL->setIcon(Bildsymbol(QStringLiteral("Lasoff.ico")));
    PL->hide();

    Kanal = new QGroupBox(this);
    Kanal->setObjectName(Indexname("Kanal", i));
    auto* kanal = new QVBoxLayout(Kanal);
    auto* gruppe = new QButtonGroup(Kanal);
    // The options of both frames share one numbering: slot 1 gets 1, 2 and 5, slot 2 gets 3, 4 and
    // 6. A receiver of kanalGewuenscht can therefore tell the device from the index alone.
    const int basis = 2 * i - 1;
    QOptEin = new QRadioButton(Kanal);
    QOptEin->setObjectName(Indexname("QOpt", basis));
    QOptQuot = new QRadioButton(Kanal);
    QOptQuot->setObjectName(Indexname("QOpt", basis + 1));
    QOptMetall = new QRadioButton(Kanal);
    QOptMetall->setObjectName(Indexname("QOpt", i + 4));
    for (auto [option, index] : {std::pair{QOptEin, basis}, std::pair{QOptQuot, basis + 1}, std::pair{QOptMetall, i + 4}}) {
        gruppe->addButton(option);
        kanal->addWidget(option);
        // A click asks; the trend window sends it between two cycles.
        connect(option, &QRadioButton::clicked, this, [this, index = index] { emit kanalGewuenscht(index); });
    }
    Kanal->hide();
    connect(PL, &QToolButton::clicked, this, &KurvenGeraet::pilotGewuenscht);

    auto* raster = new QGridLayout(this);
    raster->addWidget(Digi, 0, 0, 1, 3);
    raster->addWidget(LTyp, 1, 0, 1, 3);
    raster->addWidget(LRange, 2, 0, 1, 3);
    raster->addWidget(LAdr, 3, 0);
    raster->addWidget(RAdr, 3, 1);
    raster->addWidget(PL, 3, 2, Qt::AlignRight);
    raster->addWidget(Kanal, 4, 0, 1, 3);
    // Last, because it writes into labels and options that must exist by then. It can be called
    // again to renew the texts, and it leaves the model, range, address and digital value alone.
    texteSetzen();
}

void KurvenGeraet::texteSetzen() {
    setTitle(T(i == 1 ? Tx::Geraet1 : Tx::Geraet2));
    LAdr->setText(T(Tx::LAdr));
    QOptEin->setText(T(Tx::EinKanal));
    QOptQuot->setText(T(Tx::Quotient));
    QOptMetall->setText(T(Tx::Metall));
}

// setChecked does not emit clicked, so showing a reported mode never sends a request back. A value
// other than 0, 1 or 2 leaves the present choice standing.
void KurvenGeraet::modusZeigen(int modus) {
    if (modus == 1) QOptEin->setChecked(true);
    if (modus == 2) QOptQuot->setChecked(true);
    if (modus == 0) QOptMetall->setChecked(true);
}

void KurvenGeraet::pilotZeigen(bool an) {
    // The early return is right from the first call on because pilotAn_ starts as false and the
    // constructor sets the matching icon.
    if (an == pilotAn_) return;
    pilotAn_ = an;
    PL->setIcon(Bildsymbol(an ? QStringLiteral("Lason.ico") : QStringLiteral("Lasoff.ico")));
}
