// The text export of a 1,000,000-step two-device file (bench_export N for
// another size), in both forms, against writing the same number of bytes to
// the same folder with one buffered write (speed ratio at least 0.5). The two
// take turns, so that work beside the benchmark falls on both alike. Judged
// on processor time: the raw write's time on the clock swings by half from
// run to run with what else the machine writes, its processor time does
// not; the time on the clock is printed beside it.

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "Grossdatei.h"
#include "Ziel.h"
#include "core/base/Global.h"
#include "core/files/CsvExport.h"
#include "core/files/Messdatei.h"
#include "core/files/Textexport.h"

using namespace grossdatei;

namespace {

// One export into a file of the folder; its size in bytes.
qint64 Exportieren(const Messdatei& datei, const QString& ziel, bool csv) {
    QFile f(ziel);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    const ExportErgebnis e = csv ? CsvExportSchreiben(datei, f) : TextExportSchreiben(datei, f, QLocale::system());
    if (e != ExportErgebnis::Fertig) std::abort();
    f.close();
    return QFileInfo(ziel).size();
}

}  // namespace

int main(int argc, char** argv) {
    const qint64 schritte = SchritteAus(argc, argv);
    QCoreApplication app(argc, argv);
    G.Sprache = 1;
    QTemporaryDir ordner;
    const QString pfad = QDir(ordner.path()).filePath(QStringLiteral("STANDARD.Q12"));
    if (!DateiSchreiben(pfad, schritte)) return 2;
    Messdatei datei;
    if (!datei.öffnen(pfad)) return 2;
    const QString ziel = QDir(ordner.path()).filePath(QStringLiteral("export.out"));
    const QString roh = QDir(ordner.path()).filePath(QStringLiteral("roh.out"));
    Ziele ziele("bench_export");
    std::printf("export of %lld steps, two devices, locale %s\n", static_cast<long long>(schritte),
                qPrintable(QLocale::system().name()));
    for (const bool csv : {false, true}) {
        const qint64 größe = Exportieren(datei, ziel, csv);
        const QByteArray bytes(größe, 'x');
        std::vector<double> export_[2], schreiben[2];
        for (int runde = 0; runde < 7; ++runde) {
            const Zeiten e = Median([&] { Exportieren(datei, ziel, csv); }, 1);
            const Zeiten w = Median(
                [&] {
                    QFile f(roh);
                    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) std::abort();
                    f.close();
                },
                1);
            export_[0].push_back(e.wand);
            export_[1].push_back(e.prozessor);
            schreiben[0].push_back(w.wand);
            schreiben[1].push_back(w.prozessor);
        }
        const double verhältnis = Mitte(schreiben[1]) / Mitte(export_[1]);
        std::printf("  %s: %.1f MB in %.0f ms of processor (clock %.0f ms), one write of as many bytes %.0f ms of processor "
                    "(clock %.0f ms): speed ratio on processor time %.2f (at least 0.5; on the clock %.2f)\n",
                    csv ? "csv " : "text", double(größe) / 1048576, Mitte(export_[1]), Mitte(export_[0]), Mitte(schreiben[1]),
                    Mitte(schreiben[0]), verhältnis, Mitte(schreiben[0]) / Mitte(export_[0]));
        ziele.prüfen(csv ? "csv export against one raw write, processor time" : "text export against one raw write, processor time",
                     verhältnis, true, 0.5);
    }
    return ziele.ende();
}
