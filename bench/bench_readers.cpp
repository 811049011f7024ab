// Reading all records of a measurement file against reading its bytes into
// memory, side by side in one run. Prints the ratio (lower is better).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/files/Binary.h"
#include "core/files/Messdatei.h"
#include "Ziel.h"

namespace {

constexpr qint64 Schritte = 1000000;  // time steps; two devices make 2,000,000 records

QByteArray Messung() {
    QByteArray b(99 + 22 * Schritte, '\0');
    memset(b.data(), ' ', 99);
    b[0] = '2';
    le::I32(b.data() + 1, qint32(Schritte));
    for (qint64 r = 0; r < 2 * Schritte; ++r) {
        char* p = b.data() + 99 + 11 * r;
        le::F32(p + 1, 800.0f + float(r % 1000) / 10);
        le::I32(p + 5, qint32((r / 2) * 10 % 86400000));
        le::I16(p + 9, 950);
    }
    return b;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("bench.q12"));
    {
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(Messung()) < 0) return 1;
    }
    std::vector<double> bytes, sätze;
    double summe = 0;
    // The fairest baseline: one read into memory that is already there.
    QByteArray puffer(99 + 22 * Schritte, '\0');
    for (int runde = 0; runde < 15; ++runde) {
        QElapsedTimer t;
        t.start();
        {
            QFile f(pfad);
            f.open(QIODevice::ReadOnly);
            summe += double(f.read(puffer.data(), puffer.size())) + puffer[qsizetype(summe) % 1000];
        }
        const double a = t.nsecsElapsed() / 1e6;

        t.restart();
        {
            // Every field of every record, in file order: extremes of the
            // temperatures and a checksum of the rest.
            Messdatei d;
            d.öffnen(pfad);
            const qint64 n = d.vorhanden();
            float höchst1 = -1e30f, höchst2 = -1e30f;
            qint64 prüfsumme = 0;
            for (qint64 i = 1; i <= n; ++i) {
                const Datensatz a = *d.wert(2, 1, i);
                const Datensatz b = *d.wert(2, 2, i);
                höchst1 = std::max(höchst1, a.temperatur);
                höchst2 = std::max(höchst2, b.temperatur);
                prüfsumme += a.tag + a.zeitMs + a.emissivität + b.tag + b.zeitMs + b.emissivität;
            }
            summe += double(höchst1) + double(höchst2) + double(prüfsumme);
        }
        const double b = t.nsecsElapsed() / 1e6;
        if (runde >= 3) {  // the first rounds warm the page cache
            bytes.push_back(a);
            sätze.push_back(b);
        }
    }
    const double a = Median(bytes), b = Median(sätze);
    std::printf("file: %lld time steps, 2 devices, %lld bytes\n", Schritte, 99 + 22 * Schritte);
    std::printf("read bytes into memory:   %8.2f ms (median)\n", a);
    std::printf("read all records:         %8.2f ms (median)\n", b);
    std::printf("ratio records/bytes:      %8.2f  (limit 3)\n", b / a);
    std::fprintf(stderr, "checksum %g\n", summe);
    Ziele ziele("bench_readers");
    ziele.prüfen("reading all records against reading the bytes", b / a, false, 3.0);
    return ziele.ende();
}
