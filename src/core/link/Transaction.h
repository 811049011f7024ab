#pragma once
// The command/reply transaction with a pyrometer: a command frame (address,
// two letters, optional value, CR) is written to the port of a device slot and
// one reply line, ended by CR, is collected.

#include <QString>

// Sends the whole frame Text (address and CR included) to the port of slot
// Gerät and returns the reply without its CR in Antwort. Antwortstatus tells
// how it went: 1 reply complete (or a missing reply accepted for "ve", "st",
// "fh"), 3 time-out, 0 no reply read. In failure cases Antwort may keep the
// value the caller passed in; callers look at Antwortstatus.
void SendeBefehl(const QString& Text, QString& Antwort, int Gerät);

// Sends Adresse(AktGerät) + Text + CR to the port of AktGerät and polls for up
// to 1 s (0.2 s for "su" and "mt"); Antwort gets the raw reply with its CR.
void DirektBefehl(const QString& Text, QString& Antwort);
// The same exchange for a query a device may leave unanswered: no reply in
// time gives an empty Antwort, without the communication message.
void DirektBefehlOhneMeldung(const QString& Text, QString& Antwort);

// Writes Adresse(Gerät) + Parameterbefehl + Parameterwert + CR, receiving the
// reply into Parameterwert; Ok unless the transaction failed.
void ParameterSenden(bool& Ok, int Gerät);

// The shared reply time-out is Timeout() (Verbindung.h). A transaction that
// gives way to a user entry (Abbruch) hands the focus to the measurement
// window's entry sink through signale().eingabeFokus.

// Whether a reply to "ms", as it came off the line, is a reading: five digits
// (or a sign and four) and the CR. Noise of the right length is not.
bool IstMesswertAntwort(const QByteArray& antwort);

// The pause after every reply, in Warten ticks, by baud rate (WarteFaktor).
int WarteFaktorFür(const QString& baudrate);
