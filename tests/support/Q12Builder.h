#pragma once
// A standard measurement file built in memory for tests and benchmarks:
// header with start, end and the device blocks, then the time steps.

#include <QByteArray>
#include <QDateTime>
#include <cstring>
#include <initializer_list>

#include "core/files/Binary.h"
#include "core/files/DateCode.h"
#include "core/files/StandardFormat.h"

class Q12Builder {
public:
    Q12Builder(int geräte, const QDateTime& start, const QDateTime& ende) : b_(q12::Kopflänge, ' ') {
        b_[q12::OffGeräte] = char('0' + geräte);
        le::F64(b_.data() + q12::OffStart, DatumZahl(start));
        le::F64(b_.data() + q12::OffEnde, DatumZahl(ende));
    }
    // t90 and tcl: the 8 characters the header holds.
    Q12Builder& gerät(int i, float höchst, float tiefst, char einheit = 'C', qint16 adresse = 0,
                      const char* t90 = " 0.25 s ", const char* tcl = " OFF    ") {
        char* p = b_.data() + q12::Blockanfang(i);
        le::F32(p + q12::BlockHöchst, höchst);
        le::F32(p + q12::BlockTiefst, tiefst);
        std::memcpy(p + q12::BlockT90, t90, 8);
        std::memcpy(p + q12::BlockTcl, tcl, 8);
        p[q12::BlockEinheit] = einheit;
        le::I16(p + q12::BlockAdresse, adresse);
        return *this;
    }
    // One time step: the same day offset and time for every device.
    Q12Builder& schritt(int tag, qint32 ms, std::initializer_list<float> temperaturen, qint16 emissivität = 950) {
        for (float t : temperaturen) satz({tag, t, ms, emissivität});
        return schrittZählen();
    }
    // One time step with a record of its own for each device.
    Q12Builder& schritt(std::initializer_list<Datensatz> sätze) {
        for (const Datensatz& d : sätze) satz(d);
        return schrittZählen();
    }
    // The header's count as a measurement that was killed may leave it.
    Q12Builder& anzahl(qint32 n) {
        le::I32(b_.data() + q12::OffAnzahl, n);
        return *this;
    }
    const QByteArray& bytes() const { return b_; }

private:
    void satz(const Datensatz& d) {
        char s[q12::Satzlänge];
        s[0] = char(d.tag);
        le::F32(s + 1, d.temperatur);
        le::I32(s + 5, d.zeitMs);
        le::I16(s + 9, qint16(d.emissivität));
        b_.append(s, q12::Satzlänge);
    }
    Q12Builder& schrittZählen() {
        ++schritte_;
        le::I32(b_.data() + q12::OffAnzahl, schritte_);
        return *this;
    }

    qint32 schritte_ = 0;
    QByteArray b_;
};
