#include "core/link/SerialPortBackend.h"

#include <termios.h>
#include <thread>
#include <unistd.h>

#include "core/link/NiedrigeLatenz.h"
#include "core/link/PortMap.h"
#include "core/link/Portzugang.h"

SerialPortBackend::SerialPortBackend() {
    // A pulled USB adapter (or a pseudo-terminal whose far end closed, which
    // reads as end of file): close the port and tell whoever holds it.
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        const bool weg = e == QSerialPort::ResourceError || e == QSerialPort::ReadError || e == QSerialPort::WriteError;
        if (weg && port_.isOpen()) {
            fehler_ = port_.errorString();
            port_.close();
            emit verloren();
        }
    });
}

void SerialPortBackend::setzeEinstellungen(const QString& einstellungen) {
    einstellungen_ = einstellungen;
    baud_ = BaudAusEinstellungen(einstellungen);
    if (port_.isOpen()) {
        ausgabeAbwarten();
        anwenden();
    }
}

void SerialPortBackend::ausgabeAbwarten() {
    if (port_.bytesToWrite() > 0) port_.waitForBytesWritten(1000);
    ::tcdrain(int(port_.handle()));
    const auto rest = sendeEnde_ - std::chrono::steady_clock::now();
    if (rest > std::chrono::steady_clock::duration::zero()) std::this_thread::sleep_for(rest);
}

void SerialPortBackend::anwenden() {
    const QStringList teile = einstellungen_.split(u',');
    port_.setBaudRate(baud_);
    const QString parität = teile.value(1, QStringLiteral("e")).trimmed().toLower();
    port_.setParity(parität == u"n" ? QSerialPort::NoParity
                    : parität == u"o" ? QSerialPort::OddParity
                                      : QSerialPort::EvenParity);
    port_.setDataBits(teile.value(2).trimmed() == u"7" ? QSerialPort::Data7 : QSerialPort::Data8);
    port_.setStopBits(teile.value(3).trimmed() == u"2" ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
}

bool SerialPortBackend::öffnen() {
    fehler_.clear();
    if (port_.isOpen()) return true;
    const QString pfad = Gerätepfad(nummer_);
    port_.setPortName(pfad);
    if (!port_.open(QIODevice::ReadWrite)) {
        fehler_ = port_.errorString();
        // Qt says "permission" both for a user outside the device's group and
        // for a port that another program holds; find out which, and say
        // what to do about it.
        const auto e = port_.error();
        if (e == QSerialPort::PermissionError || e == QSerialPort::OpenError) {
            const QString grund = portzugang::Text(portzugang::Prüfen(pfad));
            if (!grund.isEmpty()) fehler_ = grund;
        }
        return false;
    }
    anwenden();
    // Replies come at once instead of after the adapter's 16 ms; a line that
    // cannot (a pseudo-terminal) is left alone without a word.
    latenz_ = latenz::Einschalten(latenz::FürDatei(int(port_.handle())));
    return true;
}

void SerialPortBackend::schließen() {
    zeilenende_ = false;
    if (!port_.isOpen()) return;
    // Qt puts back the settings the line had before it was opened.
    ausgabeAbwarten();
    port_.close();
}

int SerialPortBackend::wartend() {
    if (!port_.isOpen()) return 0;
    // Takes what the driver holds, also when no event has been run since;
    // right after a frame went out the event loop is asked instead (a device
    // cannot have answered yet, and the look would cost a call to the system).
    if (port_.bytesAvailable() == 0 && !eben_geschrieben_) port_.waitForReadyRead(0);
    eben_geschrieben_ = false;
    return static_cast<int>(port_.bytesAvailable());
}

QByteArray SerialPortBackend::lesen() {
    if (!port_.isOpen()) return {};
    wartend();
    QByteArray daten = port_.readAll();
    if (!daten.isEmpty()) {
        zeilenende_ = daten.endsWith('\r');
        // The device has answered: what was written before is out. A line
        // that answers faster than its wire (a pseudo-terminal without line
        // timing) would otherwise pile up hours of characters to wait for.
        sendeEnde_ = std::min(sendeEnde_, std::chrono::steady_clock::now());
    }
    return daten;
}

void SerialPortBackend::schreiben(const QByteArray& daten) {
    if (!port_.isOpen()) return;
    // A frame is a few bytes: straight to the line when nothing waits before
    // it. Through the port's write buffer it would wake the event loop twice
    // on its way. What the line does not take, and an error, go the port's
    // own way, which reports them.
    eben_geschrieben_ = true;
    zeilenende_ = false;
    if (baud_ > 0) {
        const auto jetzt = std::chrono::steady_clock::now();
        sendeEnde_ = std::max(sendeEnde_, jetzt) + std::chrono::nanoseconds(daten.size() * 11'000'000'000LL / baud_);
    }
    qsizetype geschrieben = 0;
    if (port_.bytesToWrite() == 0) {
        const ssize_t n = ::write(int(port_.handle()), daten.constData(), size_t(daten.size()));
        if (n > 0) geschrieben = n;
        if (geschrieben == daten.size()) return;
    }
    port_.write(daten.constData() + geschrieben, daten.size() - geschrieben);
    port_.flush();
}

void SerialPortBackend::eingangLeeren() {
    if (!port_.isOpen()) return;
    // After a whole reply there is nothing to clear; the driver is only asked
    // to discard its input when a reply was cut short or never came, as a
    // late one may still arrive. At interval 0 this saves a call to the
    // system on every reading.
    if (zeilenende_ && port_.bytesAvailable() == 0) return;
    port_.clear(QSerialPort::Input);
    port_.readAll();
    zeilenende_ = false;
}
