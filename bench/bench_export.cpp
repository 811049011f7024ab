// The text export of a 1,000,000-step two-device file, in both forms, against
// writing the same number of bytes to the same folder with one buffered write
// (speed ratio at least 0.3). Medians of several runs, side by side.

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>

#include "Grossdatei.h"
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
    QCoreApplication app(argc, argv);
    G.Sprache = 1;
    QTemporaryDir ordner;
    const QString pfad = QDir(ordner.path()).filePath(QStringLiteral("STANDARD.Q12"));
    {
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(Datei()) < 0) return 2;
    }
    Messdatei datei;
    if (!datei.öffnen(pfad)) return 2;
    const QString ziel = QDir(ordner.path()).filePath(QStringLiteral("export.out"));
    const QString roh = QDir(ordner.path()).filePath(QStringLiteral("roh.out"));
    bool gut = true;
    std::printf("export of %lld steps, two devices, locale %s\n", static_cast<long long>(Schritte),
                qPrintable(QLocale::system().name()));
    for (const bool csv : {false, true}) {
        qint64 größe = 0;
        const double export_ = Median([&] { größe = Exportieren(datei, ziel, csv); }, 5);
        const QByteArray bytes(größe, 'x');
        const double schreiben = Median(
            [&] {
                QFile f(roh);
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) std::abort();
                f.close();
            },
            5);
        const double verhältnis = schreiben / export_;
        std::printf("  %s: %.1f MB in %.0f ms, one write of as many bytes %.0f ms: speed ratio %.2f (at least 0.3)\n",
                    csv ? "csv " : "text", double(größe) / 1048576, export_, schreiben, verhältnis);
        gut &= verhältnis >= 0.3;
    }
    return gut ? 0 : 1;
}
