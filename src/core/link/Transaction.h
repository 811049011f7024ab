#pragma once
// The command/reply transaction with a pyrometer: a command frame (address,
// two letters, optional value, CR) is written to the port of a device slot and
// one reply line, ended by CR, is collected.

#include <QString>

// How a transaction ended. The caller decides from what its own transaction
// returned; the status is also left in G.Antwortstatus, where it tells of
// this transaction and of no earlier one.
namespace antwort {
constexpr int Keine = 0;        // no reply read: the transaction gave way to an entry (Abbruch) or to the end of
                                // the operation (Stopp), or its command is one after which none is read
constexpr int Vollständig = 1;  // the reply is complete, or a missing one is accepted ("ve", "st", "fh")
constexpr int Zeitablauf = 3;   // no reply in time, or the port is not open
}  // namespace antwort

// Sends the whole frame Text (address and CR included) to the port of slot
// Gerät and returns the reply without its CR in Antwort, and how it went. In
// failure cases Antwort may keep the value the caller passed in.
int SendeBefehl(const QString& Text, QString& Antwort, int Gerät);

// Sends Adresse(Gerät) + Text + CR to the port of slot Gerät and polls for up
// to 1 s (0.2 s for "su" and "mt"); Antwort gets the raw reply with its CR.
// Vollständig when the CR came, Zeitablauf otherwise.
int DirektBefehl(const QString& Text, QString& Antwort, int Gerät);
// The same exchange for a query a device may leave unanswered: no reply in
// time gives an empty Antwort, without the communication message.
int DirektBefehlOhneMeldung(const QString& Text, QString& Antwort, int Gerät);

// Writes Adresse(Gerät) + Parameterbefehl + Parameterwert + CR, receiving the
// reply into Parameterwert; Ok unless the transaction timed out.
void ParameterSenden(bool& Ok, int Gerät);

// The shared reply time-out is Timeout() (Verbindung.h). A transaction that
// gives way to a user entry (Abbruch) hands the focus to the measurement
// window's entry sink through signale().eingabeFokus.

// Whether a reply to "ms", as it came off the line, is a reading: five digits
// (or a sign and four) and the CR. Noise of the right length is not.
bool IstMesswertAntwort(const QByteArray& antwort);

// The pause after every reply, in Warten ticks, by baud rate (WarteFaktor).
int WarteFaktorFür(const QString& baudrate);
