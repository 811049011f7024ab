#pragma once
// The large file the evaluation benchmarks read: time steps of two devices, a
// reading every 100 ms from 08:00 on (1,000,000 steps by default, 22 MB;
// 10,000,000 make 220 MB and eleven and a half days, 100,000,000 2.2 GB); and
// the median of timed runs.

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <time.h>
#include <vector>

#include "core/files/Binary.h"
#include "core/files/DateCode.h"
#include "core/files/StandardFormat.h"

namespace grossdatei {

constexpr qint64 Schritte = 1000000;

// The number of steps from the command line ("10000000" or "10e6"), or the default.
inline qint64 SchritteAus(int argc, char** argv, int stelle = 1) {
    if (argc <= stelle) return Schritte;
    const double n = std::atof(argv[stelle]);
    if (!(n >= 1 && n <= 2e8)) {
        std::fprintf(stderr, "steps: a number from 1 to 200,000,000\n");
        std::exit(2);
    }
    return qint64(n);
}

// The header of a file of so many steps.
inline QByteArray Kopf(qint64 schritte) {
    QByteArray b(q12::Kopflänge, ' ');
    b[0] = '2';
    le::I32(b.data() + q12::OffAnzahl, qint32(schritte));
    const QDate tag(2026, 3, 14);
    le::F64(b.data() + q12::OffStart, DatumZahl(QDateTime(tag, QTime(8, 0))));
    le::F64(b.data() + q12::OffEnde, DatumZahl(QDateTime(tag, QTime(8, 0)).addMSecs(100 * (schritte - 1))));
    for (int i = 1; i <= 2; ++i) {
        char* k = b.data() + q12::Blockanfang(i);
        le::F32(k + q12::BlockHöchst, 1300);
        le::F32(k + q12::BlockTiefst, 700);
        k[q12::BlockEinheit] = 'C';
        le::I16(k + q12::BlockAdresse, 0);
    }
    return b;
}

// The records of steps von to bis (from 0) into p.
inline void SchritteFüllen(char* p, qint64 von, qint64 bis) {
    for (qint64 n = von; n < bis; ++n) {
        const qint64 ms = 8 * 3600000LL + 100 * n;
        for (int i = 0; i < 2; ++i, p += 11) {
            p[0] = char(ms / 86400000);
            le::F32(p + 1, float(1000 + (i ? 150 : 250) * std::sin(n / (i ? 7000.0 : 20000.0)) + 20 * std::sin(n / 13.0)));
            le::I32(p + 5, qint32(ms % 86400000));
            le::I16(p + 9, 950);
        }
    }
}

// The file in memory.
inline QByteArray Datei(qint64 schritte = Schritte) {
    QByteArray b = Kopf(schritte);
    b.resize(q12::Kopflänge + schritte * 22);
    SchritteFüllen(b.data() + q12::Kopflänge, 0, schritte);
    return b;
}

// The file written in pieces, so that ten million steps need no 220 MB here.
inline bool DateiSchreiben(const QString& pfad, qint64 schritte = Schritte) {
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(Kopf(schritte)) != q12::Kopflänge) return false;
    constexpr qint64 Stück = 1 << 16;
    QByteArray puffer(Stück * 22, Qt::Uninitialized);
    for (qint64 n = 0; n < schritte; n += Stück) {
        const qint64 bis = std::min(schritte, n + Stück);
        SchritteFüllen(puffer.data(), n, bis);
        if (f.write(puffer.constData(), (bis - n) * 22) != (bis - n) * 22) return false;
    }
    return true;
}

// Medians of the time on the clock and of the processor time this process
// took, in ms. Beside other work on the machine the clock's time grows with
// the load; the processor time is what the work itself costs.
struct Zeiten {
    double wand = 0, prozessor = 0;
};

inline double Prozessor() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline double Mitte(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline Zeiten Median(const std::function<void()>& f, int runden = 7) {
    std::vector<double> wand, prozessor;
    for (int r = 0; r < runden; ++r) {
        QElapsedTimer t;
        const double p = Prozessor();
        t.start();
        f();
        wand.push_back(t.nsecsElapsed() / 1e6);
        prozessor.push_back(Prozessor() - p);
    }
    return {Mitte(wand), Mitte(prozessor)};
}

// The work against a reference, in rounds taken in turn: the medians of both,
// and the medians of the ratios within each round (processor time and time on
// the clock), so that a machine whose speed drifts weighs on both alike.
struct Vergleich {
    Zeiten bezug, arbeit;
    double prozessor = 0, wand = 0;
};

inline Vergleich Nebeneinander(const std::function<void()>& bezug, const std::function<void()>& arbeit, int runden = 7) {
    std::vector<double> bezugWand, bezugProzessor, arbeitWand, arbeitProzessor, prozessor, wand;
    for (int r = 0; r < runden; ++r) {
        const Zeiten b = Median(bezug, 1), a = Median(arbeit, 1);
        bezugWand.push_back(b.wand);
        bezugProzessor.push_back(b.prozessor);
        arbeitWand.push_back(a.wand);
        arbeitProzessor.push_back(a.prozessor);
        prozessor.push_back(a.prozessor / b.prozessor);
        wand.push_back(a.wand / b.wand);
    }
    return {{Mitte(bezugWand), Mitte(bezugProzessor)}, {Mitte(arbeitWand), Mitte(arbeitProzessor)}, Mitte(prozessor), Mitte(wand)};
}

}  // namespace grossdatei
