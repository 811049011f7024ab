#pragma once
// A real serial line through QSerialPort.

#include <QSerialPort>
#include <chrono>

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
    // Returns when what was written has gone out at the speed it was written
    // at: a change of speed (closing puts back the one the line had before)
    // would otherwise send the rest at the new one, and the device would
    // receive other bytes. The driver drains a serial line; a
    // pseudo-terminal's drain returns at once, so the characters' own time
    // on the wire (11 bits each) is waited out as well.
    void ausgabeAbwarten();

    QSerialPort port_;
    int nummer_ = 1;
    QString einstellungen_ = QStringLiteral("19200,e,8,1");
    int baud_ = 19200;
    QString fehler_;
    latenz::Stand latenz_ = latenz::Stand::Fehlt;
    // A frame has just gone out: no reply can be with the driver yet.
    bool eben_geschrieben_ = false;
    // The last read ended on a reply's CR and nothing has gone out since:
    // the device said all it had to the last frame, so no stale bytes can
    // wait in the driver (they come of replies that did not end).
    bool zeilenende_ = false;
    // When the last character written is out on the wire, as far as the
    // device has not answered it yet.
    std::chrono::steady_clock::time_point sendeEnde_{};
};
