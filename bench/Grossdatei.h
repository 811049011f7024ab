#pragma once
// The large file the evaluation benchmarks read: 1,000,000 time steps of two
// devices, a reading every 100 ms from 08:00 on; and the median of timed runs.

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "core/files/Binary.h"
#include "core/files/DateCode.h"
#include "core/files/StandardFormat.h"

namespace grossdatei {

constexpr qint64 Schritte = 1000000;

// Written in one piece.
inline QByteArray Datei() {
    QByteArray b(q12::Kopflänge + Schritte * 22, '\0');
    std::memset(b.data(), ' ', q12::Kopflänge);
    b[0] = '2';
    le::I32(b.data() + q12::OffAnzahl, qint32(Schritte));
    const QDate tag(2026, 3, 14);
    le::F64(b.data() + q12::OffStart, DatumZahl(QDateTime(tag, QTime(8, 0))));
    le::F64(b.data() + q12::OffEnde, DatumZahl(QDateTime(tag, QTime(8, 0)).addMSecs(100 * (Schritte - 1))));
    for (int i = 1; i <= 2; ++i) {
        char* k = b.data() + q12::Blockanfang(i);
        le::F32(k + q12::BlockHöchst, 1300);
        le::F32(k + q12::BlockTiefst, 700);
        k[q12::BlockEinheit] = 'C';
    }
    char* p = b.data() + q12::Kopflänge;
    for (qint64 n = 0; n < Schritte; ++n) {
        const qint64 ms = 8 * 3600000LL + 100 * n;
        for (int i = 0; i < 2; ++i, p += 11) {
            p[0] = char(ms / 86400000);
            le::F32(p + 1, float(1000 + (i ? 150 : 250) * std::sin(n / (i ? 7000.0 : 20000.0)) + 20 * std::sin(n / 13.0)));
            le::I32(p + 5, qint32(ms % 86400000));
            le::I16(p + 9, 950);
        }
    }
    return b;
}

inline double Median(const std::function<void()>& f, int runden = 7) {
    std::vector<double> zeiten;
    for (int r = 0; r < runden; ++r) {
        QElapsedTimer t;
        t.start();
        f();
        zeiten.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[zeiten.size() / 2];
}

}  // namespace grossdatei
