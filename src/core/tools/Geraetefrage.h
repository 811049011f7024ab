#pragma once
// The three ways the tool windows talk to the device in slot AktGerät: a query
// through the transaction, a parameter through ParameterSenden, and a frame
// written straight to the port without waiting for a reply.

#include <QByteArray>
#include <QString>
#include <optional>

namespace werkzeug {

// The reply of Adresse(AktGerät) + befehl + CR; nothing when the transaction
// failed (it has said so).
std::optional<QString> Frage(const QString& befehl);

// Parameterbefehl and Parameterwert through ParameterSenden; false when the
// transaction failed.
bool ParameterSetzen(const QString& befehl, const QString& wert);

// Adresse(AktGerät) + befehl + the value's bytes + CR, put on the port of the
// slot (slot 2's own port only when it has one) without waiting.
void DirektSchreiben(const QString& befehl, const QByteArray& wert = QByteArray());

}  // namespace werkzeug
