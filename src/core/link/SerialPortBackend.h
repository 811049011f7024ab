#pragma once
// A real serial line through QSerialPort.

#include <QSerialPort>

#include "core/link/NiedrigeLatenz.h"
#include "core/link/Port.h"

class SerialPortBackend : public Port {
    Q_OBJECT
public:
    SerialPortBackend();

    void setzePortnummer(int nummer) override { nummer_ = nummer; }
    int portnummer() const override { return nummer_; }
    void setzeEinstellungen(const QString& einstellungen) override;
    QString einstellungen() const override { return einstellungen_; }

    bool öffnen() override;
    void schließen() override;
    bool offen() const override { return port_.isOpen(); }
    QString fehler() const override { return fehler_; }

    int wartend() override;
    QByteArray lesen() override;
    void schreiben(const QByteArray& daten) override;
    void eingangLeeren() override;

    // Whether the open line passes replies on at once.
    latenz::Stand latenz() const { return latenz_; }

private:
    void anwenden();

    QSerialPort port_;
    int nummer_ = 1;
    QString einstellungen_ = QStringLiteral("19200,e,8,1");
    QString fehler_;
    latenz::Stand latenz_ = latenz::Stand::Fehlt;
    // A frame has just gone out: no reply can be with the driver yet.
    bool eben_geschrieben_ = false;
    // The last read ended on a reply's CR and nothing has gone out since:
    // the device said all it had to the last frame, so no stale bytes can
    // wait in the driver (they come of replies that did not end).
    bool zeilenende_ = false;
};
