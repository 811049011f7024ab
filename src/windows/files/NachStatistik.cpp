/*
 * Builds a grid of labels once, titles in row 0 and the devices in rows 1 and 2, and afterwards
 * changes just their texts and visibility. The figures come in ready through zeigen; the panel
 * itself only formats them. A new threshold is merely reported by schwelleGeaendert, and whoever
 * receives it reads schwelle and calls zeigen again. Unit and threshold also stand in the titles,
 * so both zeigen and schwelleSetzen run texteSetzen.
 */
#include "windows/files/NachStatistik.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <cmath>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/files/Auswertgraph.h"
#include "core/files/Tabellenzeile.h"
#include "windows/common/Controls.h"
#include "windows/common/Eingabefeld.h"
#include "windows/files/Graphbild.h"

namespace {

// In the order of the enum Spalte, which indexes this list. The object names of titles and values
// both come from here: LStatMittel gives LTitelMittel for the title.
const char* const Namen[] = {"LStatWerte", "LStatTiefst", "LStatTiefstZeit", "LStatHöchst", "LStatHöchstZeit", "LStatMittel",
                             "LStatStreuung", "LStatSpanne", "LStatÜber", "LStatCodes", "LStatLücken"};

const QString Strich = QStringLiteral("–");

// Replaces every point, so the text must come without grouping points: 12.5 becomes 12,5 where the
// system uses a comma.
QString MitDezimalzeichen(QString text) {
    const QChar dezimal = Dezimalzeichen(QLocale::system());
    if (dezimal != u'.') text.replace(u'.', dezimal);
    return text;
}

QString Temperatur(double wert, const QString& einheit) {
    return MitDezimalzeichen(arith::Format(wert, QStringLiteral("###0.0"))) + einheit;
}

// The threshold as entered: whole degrees without decimals.
QString Schwellentext(double wert) {
    // The small tolerance lets a value with a rounding remainder still count as whole:
    // 30.0000000001 gives 30, while 30.5 keeps its decimal.
    if (std::abs(wert - std::round(wert)) < 1e-9) return QString::number(qint64(std::llround(wert)));
    return MitDezimalzeichen(QString::number(wert, 'f', 1));
}

}  // namespace

NachStatistik::NachStatistik(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("FStatistik"));
    auto* spalte = new QVBoxLayout(this);
    auto* schwelle = new QHBoxLayout;
    LSchwelle = Beschriftung(QString(), QStringLiteral("LSchwelle"), this);
    TSchwelle = new Eingabefeld(QStringLiteral("TSchwelle"), this, QStringLiteral("-,."));
    TSchwelle->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("-00000.0")) + 12);
    LSchwellEinheit = Beschriftung(QString(), QStringLiteral("LSchwellEinheit"), this);
    schwelle->addWidget(LSchwelle);
    schwelle->addWidget(TSchwelle);
    schwelle->addWidget(LSchwellEinheit);
    schwelle->addStretch();
    spalte->addLayout(schwelle);

    auto* raster = new QGridLayout;
    raster->setHorizontalSpacing(12);
    for (int k = 0; k < Spalten; ++k) {
        titel_[size_t(k)] = Beschriftung(QString(), QString::fromUtf8(Namen[k]).replace(QStringLiteral("LStat"), QStringLiteral("LTitel")), this);
        titel_[size_t(k)]->setStyleSheet(QStringLiteral("font-weight: bold;"));
        titel_[size_t(k)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        raster->addWidget(titel_[size_t(k)], 0, k + 1);
    }
    // Devices count from 1; entry 0 of gerät_ and wert_ stays null and must not be touched.
    for (int i = 1; i <= 2; ++i) {
        gerät_[size_t(i)] = Beschriftung(QString(), Indexname("LStatGerät", i), this);
        gerät_[size_t(i)]->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(Gerätefarbe(i).name()));
        raster->addWidget(gerät_[size_t(i)], i, 0);
        for (int k = 0; k < Spalten; ++k) {
            QLabel* l = Beschriftung(Strich, Indexname(Namen[k], i), this);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            wert_[size_t(i)][size_t(k)] = l;
            raster->addWidget(l, i, k + 1);
        }
    }
    // The empty column after the last one takes the spare width, so the figures stay together on
    // the left.
    raster->setColumnStretch(Spalten + 1, 1);
    spalte->addLayout(raster);
    // Enter, or leaving the field, computes anew.
    connect(TSchwelle, &Eingabefeld::bestaetigt, this, &NachStatistik::schwelleGeaendert);
    connect(TSchwelle, &Eingabefeld::verlassen, this, &NachStatistik::schwelleGeaendert);
    // Last, because it writes into the labels and reads the field created above.
    texteSetzen();
}

void NachStatistik::texteSetzen() {
    setTitle(T(Tx::FStatistik));
    LSchwelle->setText(T(Tx::StatSchwelle));
    LSchwellEinheit->setText(einheit_.trimmed());
    // Again in the order of Spalte. StatUm stands twice, once after the lowest and once after the
    // highest value, for their times.
    const Tx texte[] = {Tx::StatWerte, Tx::StatTiefst, Tx::StatUm, Tx::StatHoechst, Tx::StatUm, Tx::StatMittel,
                        Tx::StatStreuung, Tx::StatSpanne, Tx::StatUeber, Tx::StatCodes, Tx::StatLuecken};
    for (int k = 0; k < Spalten; ++k) titel_[size_t(k)]->setText(T(texte[k]));
    const std::optional<double> s = schwelle();
    // Replaces the bare text the loop has just set, since this title has a place for the
    // threshold: 30 with the unit " °C" gives "30 °C", an empty field the dash.
    titel_[Über]->setText(T(Tx::StatUeber).arg(s ? Schwellentext(*s) + einheit_ : Strich));
    for (int i = 1; i <= 2; ++i) gerät_[size_t(i)]->setText(T(Tx::NachGeraet) + QStringLiteral(" %1").arg(i));
}

std::optional<double> NachStatistik::schwelle() const {
    QString text = TSchwelle->text().trimmed();
    if (text.isEmpty()) return std::nullopt;
    // A decimal comma reads as a point.
    return arith::Val(text.replace(u',', u'.'));
}

// The field holds one decimal at most, so 30.26 is read back by schwelle as 30.3.
void NachStatistik::schwelleSetzen(std::optional<double> wert) {
    TSchwelle->setText(wert ? Schwellentext(*wert) : QString());
    texteSetzen();
}

void NachStatistik::zeigen(const Bereichsstatistik& s, const QString& einheit) {
    // Stored before texteSetzen, which puts the unit into the title and beside the field.
    einheit_ = einheit;
    texteSetzen();
    for (int i = 1; i <= 2; ++i) {
        const bool da = i <= s.geräte;
        // The row of an absent device is hidden and skipped; its old texts stay in the labels
        // unseen.
        gerät_[size_t(i)]->setVisible(da);
        for (QLabel* l : wert_[size_t(i)]) l->setVisible(da);
        if (!da) continue;
        const Gerätestatistik& g = s.gerät[size_t(i)];
        auto setzen = [&](int k, const QString& text) { wert_[size_t(i)][size_t(k)]->setText(text); };
        // Without a single temperature there is no lowest, highest or mean, so those columns show
        // the dash, while the count still appears as a number.
        const bool werte = g.werte > 0;
        setzen(Werte, Anzahltext(g.werte, QLocale::system()));
        setzen(Tiefst, werte ? Temperatur(g.tiefst, einheit) : Strich);
        // The time is kept in milliseconds and Tageszeit is given seconds: 1500 becomes 1.5.
        setzen(TiefstZeit, werte ? Tageszeit(g.tiefstZeit / 1000.0) : Strich);
        setzen(Höchst, werte ? Temperatur(g.höchst, einheit) : Strich);
        setzen(HöchstZeit, werte ? Tageszeit(g.höchstZeit / 1000.0) : Strich);
        setzen(Mittel, werte ? Temperatur(g.mittel, einheit) : Strich);
        setzen(Streuung, werte ? MitDezimalzeichen(arith::Format(g.standardabweichung(), QStringLiteral("##0.00"))) + einheit : Strich);
        // Depends on the records and not on the temperatures, so a view holding nothing but codes
        // still has a span.
        setzen(Spanne, g.sätze ? Dauertext(g.spanneMs()) : Strich);
        // The dash means that no threshold is set; a threshold that was never exceeded shows a
        // duration of zero instead.
        setzen(Über, s.schwelle ? Dauertext(g.überMs) : Strich);
        QStringList codes;
        // Wertart::Über is a kind of reading here, not the column Über. Kinds that did not occur
        // are left out, and the rest are joined by commas, each with its count.
        for (const Wertart art : {Wertart::Über, Wertart::Warten, Wertart::Licht, Wertart::Fehler1, Wertart::Fehler2})
            if (g.arten[size_t(art)] > 0) codes << QStringLiteral("%1 %2").arg(WertartCode(art), Anzahltext(g.arten[size_t(art)], QLocale::system()));
        // Sonstig comes last and apart, as it is labelled with a translated word instead of a code
        // from WertartCode.
        if (const qint64 andere = g.arten[size_t(Wertart::Sonstig)]; andere > 0)
            codes << QStringLiteral("%1 %2").arg(T(Tx::CodeSonstig), Anzahltext(andere, QLocale::system()));
        setzen(Codes, codes.isEmpty() ? QStringLiteral("0") : codes.join(QStringLiteral(", ")));
        // How many, and the time without readings they leave.
        setzen(Lücken, g.lücken() == 0 ? QStringLiteral("0")
                                       : QStringLiteral("%1 (%2)").arg(Anzahltext(g.lücken(), QLocale::system()), Dauertext(g.lückenMs)));
    }
}
