#pragma once
// The interface test: a command typed by the user, written straight to
// Comm(1) at Adresse(1) without the transaction, once to learn the reply and
// its length, then many times in a row counting the sends whose reply does
// not come back complete in time. It tests cable, port and baud rate.

#include <QByteArray>
#include <QString>
#include <functional>

// The command as it goes out: without surrounding blanks, and cut at the
// first CR or LF so that one send is never more than one frame.
QString Testbefehl(const QString& text);

// Sends the command once and returns the raw reply, its CR included.
QByteArray SchnitttestEinzeln(const QString& text);

struct Testlauf {
    int gesendet = 0;
    int fehler = 0;
    double sekunden = 0;
    bool abgebrochen = false;
};

// A reply counts when it has exactly `erwartet` characters, the last a CR,
// within 150 ms of its send. weiter(k, fehler) is asked after every send k
// (from 1) and may end the run.
Testlauf SchnitttestLauf(const QString& text, int erwartet, int anzahl, const std::function<bool(int k, int fehler)>& weiter);
