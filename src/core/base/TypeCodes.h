#pragma once
// Sets of type codes, compared as two-character texts.

#include <QString>
#include <initializer_list>

inline bool TypIn(const QString& typ, std::initializer_list<const char*> liste) {
    for (const char* t : liste)
        if (typ == QLatin1String(t)) return true;
    return false;
}

// Devices with two channels (channel mode, ratio temperature): 05, 06, 54, 57.
inline bool HatZweiKanäle(const QString& typ) { return TypIn(typ, {"05", "06", "54", "57"}); }
