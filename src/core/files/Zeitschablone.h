#pragma once
// The times of day of a table or an export as bytes (Windows-1252), written
// from one text per hour with the minutes and seconds put into their places,
// where the locale's own formatting would take a microsecond for each new
// second. Only where the locale's format allows it: its texts keep their
// length and places through an hour, which samples of each hour must show;
// else kann() is false and the caller formats as before.

#include <QByteArray>
#include <array>
#include <cstring>

class Tabellenformat;

class Zeitschablone {
public:
    explicit Zeitschablone(const Tabellenformat& format);

    bool kann() const { return kann_; }
    // The text of a time within the day (0 to 86,399,999 ms) from p on;
    // writes up to Länge bytes and returns the end.
    char* schreiben(char* p, qint32 zeitMs) const {
        const Stunde& h = stunden_[size_t(zeitMs / 3600000)];
        std::memcpy(p, h.text, Länge);
        const int s = zeitMs / 1000 % 3600, minute = s / 60, sekunde = s % 60;
        p[h.minute] = char('0' + minute / 10);
        p[h.minute + 1] = char('0' + minute % 10);
        p[h.sekunde] = char('0' + sekunde / 10);
        p[h.sekunde + 1] = char('0' + sekunde % 10);
        return p + h.länge;
    }
    static constexpr int Länge = 48;

private:
    struct Stunde {
        char text[Länge] = {};
        int länge = 0, minute = 0, sekunde = 0;
    };
    std::array<Stunde, 24> stunden_;
    bool kann_ = false;
};
