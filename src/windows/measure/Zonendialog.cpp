/*
 * Lets the user choose between no marking and a temperature zone typed as two limits. zeigen takes
 * over the graph's limits and shows the box; ok turns the two texts into von_ and bis_, checks
 * their order and emits fertig. an reads the radio button as it stands, whereas von and bis return
 * what ok last computed.
 */
#include "windows/measure/Zonendialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "windows/common/Controls.h"
#include "windows/common/Eingabefeld.h"

Zonendialog::Zonendialog(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("FBereich"));
    for (int k = 0; k < 2; ++k) {
        OBereich[size_t(k)] = new QRadioButton(this);
        OBereich[size_t(k)]->setObjectName(Indexname("OBereich", k));
    }
    OBereich[0]->setChecked(true);
    TBereichVon = new Eingabefeld(QStringLiteral("TBereichVon"), this, QStringLiteral("-"));
    TBereichBis = new Eingabefeld(QStringLiteral("TBereichBis"), this, QStringLiteral("-"));
    for (Eingabefeld* f : {TBereichVon, TBereichBis}) {
        f->setMaxLength(4);
        f->setFixedWidth(f->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
        f->setAlignment(Qt::AlignRight);
    }
    LEinheit = Beschriftung(QString(), QStringLiteral("LEinheit"), this);
    BBereichOK = new QPushButton(QStringLiteral("OK"), this);
    BBereichOK->setObjectName(QStringLiteral("BBereichOK"));
    BBereichOK->setAutoDefault(true);

    auto* raster = new QGridLayout(this);
    raster->addWidget(OBereich[0], 0, 0, 1, 4);
    raster->addWidget(OBereich[1], 1, 0, 1, 4);
    raster->addWidget(TBereichVon, 2, 0);
    raster->addWidget(Beschriftung(QStringLiteral("..."), QStringLiteral("LBis"), this), 2, 1);
    raster->addWidget(TBereichBis, 2, 2);
    raster->addWidget(LEinheit, 2, 3);
    raster->addWidget(BBereichOK, 3, 3);

    connect(OBereich[1], &QRadioButton::clicked, this, [this] { TBereichVon->setFocus(Qt::OtherFocusReason); });
    // Going back to "no marking" empties both fields, so no leftover numbers suggest a zone.
    connect(OBereich[0], &QRadioButton::clicked, this, [this] {
        TBereichVon->clear();
        TBereichBis->clear();
        BBereichOK->setFocus(Qt::OtherFocusReason);
    });
    // setChecked does not emit clicked, so this selects the zone option without running the focus
    // handler above.
    connect(TBereichVon, &Eingabefeld::betreten, this, [this] { OBereich[1]->setChecked(true); });
    // Confirming leads from the lower value to the upper one and from there to OK.
    connect(TBereichVon, &Eingabefeld::bestaetigt, this, [this] { TBereichBis->setFocus(Qt::OtherFocusReason); });
    connect(TBereichBis, &Eingabefeld::bestaetigt, this, [this] { BBereichOK->setFocus(Qt::OtherFocusReason); });
    connect(BBereichOK, &QPushButton::clicked, this, &Zonendialog::ok);
    texteSetzen();
}

bool Zonendialog::an() const { return OBereich[1]->isChecked(); }

void Zonendialog::texteSetzen() {
    setTitle(T(Tx::FBereich));
    OBereich[0]->setText(T(Tx::OBereich0));
    OBereich[1]->setText(T(Tx::FBereich));
}

// Neither the option nor the typed values are reset, so the box comes back as it was left; only
// the limits and the unit are renewed.
void Zonendialog::zeigen(double unten, double oben) {
    unten_ = unten;
    oben_ = oben;
    LEinheit->setText(G.Einheit(1));
    show();
    raise();
    if (OBereich[0]->isChecked()) BBereichOK->setFocus(Qt::OtherFocusReason);
}

void Zonendialog::ok() {
    if (OBereich[1]->isChecked()) {
        // Values outside the graph's limits are moved to them.
        von_ = int(std::max<double>(double(arith::RundenGerade(arith::Val(TBereichVon->text()))), unten_));
        // The lower value is only raised to unten_ and the upper one only cut to oben_. With
        // limits 600 and 1400, the entries 500 and 1500 become 600 and 1400, while 1500 and 1600
        // become 1500 and 1400 and fail the next check.
        bis_ = int(std::min<double>(double(arith::RundenGerade(arith::Val(TBereichBis->text()))), oben_));
        // Equal values pass. A reversed pair keeps the box open for correction, and fertig is not
        // emitted.
        if (bis_ < von_) {
            dialogs().piep();
            TBereichVon->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Without a zone, von_ and bis_ still hold their earlier numbers, so a receiver has to ask
    // an() first.
    emit fertig();
}
