// calorvue-cli plot: the evaluation graph of a measurement, or of a time range
// of it, as a picture (SVG, PDF or PNG), drawn by the window's painter code
// on no screen.

#include <QFileInfo>
#include <QRegularExpression>

#include "cli/Argumente.h"
#include "cli/Commands.h"
#include "cli/Zeitbereich.h"
#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Global.h"
#include "core/files/Auswertgraph.h"
#include "core/files/Auswertstatistik.h"
#include "core/files/Messdatei.h"
#include "core/files/Tabellenzeile.h"
#include "windows/files/Graphbild.h"

namespace {

const QString Aufruf = QStringLiteral(
    "usage: calorvue-cli plot FILE OUT.svg|OUT.pdf|OUT.png [--from TIME] [--to TIME] [--size WxH] [--comment TEXT]");

// The size applies when --size is not given.
struct Auftrag {
    QString datei, ziel, kommentar;
    Zeitbereich bereich;
    QSize größe{1200, 800};
};

// The list comes by value, so reading the time range may change it without touching the caller's.
// That has to happen first, because the option table below knows just --size and --comment.
std::optional<Auftrag> Lesen(QStringList argumente) {
    Auftrag a;
    if (!ZeitbereichNehmen(argumente, a.bereich)) return std::nullopt;
    Argumente optionen;
    optionen.wert(QStringLiteral("--size"), [&a](const std::optional<QString>& wert) {
        // Both numbers must be there with nothing around them: "1200x800" gives 1200 by 800, "1200
        // x 800" is refused. Five digits at most keep toInt within range. A missing value becomes
        // an empty string and fails the same way.
        static const QRegularExpression maß(QStringLiteral("^(\\d{1,5})[xX×](\\d{1,5})$"));
        const QRegularExpressionMatch m = maß.match(wert.value_or(QString()));
        if (!m.hasMatch()) {
            Fehlerausgabe(QStringLiteral("--size needs width and height in pixels: 1200x800"));
            return false;
        }
        a.größe = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        return true;
    });
    optionen.wert(QStringLiteral("--comment"), [&a](const std::optional<QString>& wert) {
        // An empty text is accepted; only a missing one is refused.
        if (!wert) {
            Fehlerausgabe(QStringLiteral("--comment needs a text"));
            return false;
        }
        a.kommentar = *wert;
        return true;
    });
    if (!optionen.lesen(argumente, {&a.datei, &a.ziel}, Aufruf)) return std::nullopt;
    return a;
}

}  // namespace

int PlotBefehl(const QStringList& argumente) {
    const std::optional<Auftrag> a = Lesen(argumente);
    if (!a) return 2;
    // Checked before the file is opened, so that a wrong ending does not cost a pass over a long
    // measurement.
    if (!IstBildendung(a->ziel)) {
        Fehlerausgabe(T(Tx::BildEndung).arg(a->ziel));
        return 2;
    }
    Messdatei datei;
    if (!MessdateiLesbar(datei, a->datei)) return 2;
    // Plotgröße takes these texts, so they must be complete before the plot is measured and the
    // graph loaded.
    Bildtexte texte;
    texte.titel = QFileInfo(a->datei).fileName();
    texte.kommentar = a->kommentar;
    texte.einheit = Bildeinheiten(datei);
    texte.startTag = datei.beginn().date();
    Auswertgraph graph;
    // The whole measurement is drawn for the picture's plot in the pass that
    // builds the index.
    const QSize plot = Plotgröße(a->größe, texte);
    graph.laden(datei, {}, Vorgriff{plot.width(), plot.height(), std::nullopt});
    qint64 von = 0, bis = 0;
    if (!BereichLesen(a->bereich, datei, graph, von, bis)) return 2;
    // ZeitOffen with either sign marks an end left open, which then falls back on the data's own
    // start or end. A given bound is divided by 1000 for the window: 90000 becomes 90.0.
    if (von != -ZeitOffen || bis != ZeitOffen) {
        // A part of the measurement, its scales from the extremes within it.
        graph.fensterSetzen(von == -ZeitOffen ? graph.datenStart() : von / 1000.0,
                            bis == ZeitOffen ? graph.datenEnde() : bis / 1000.0);
        const Bereichsstatistik s = graph.statistik(datei, std::nullopt);
        for (int i = 1; i <= s.geräte; ++i) {
            // A device without readings in the range has no extremes and keeps the scales it had.
            if (s.gerät[size_t(i)].werte == 0) continue;
            G.AuswertOben(i) = int(arith::Int(s.gerät[size_t(i)].höchst));
            G.AuswertUnten(i) = int(arith::Int(s.gerät[size_t(i)].tiefst));
        }
        // Has to follow the loop, so that the limits in G are set for each device with readings.
        graph.achsenSetzen();
    }
    QString fehler;
    if (!GraphbildSpeichern(a->ziel, datei, graph, a->größe, texte, &fehler)) {
        Fehlerausgabe(fehler);
        return 2;
    }
    // The picture is written even from a damaged file; the damage goes into the exit code.
    return Leseergebnis(datei, datei.schaden() != Messdatei::Schaden::Keiner);
}
