#pragma once
// A serial port as the device link uses it: port number, settings text
// ("19200,e,8,1"), open, close, characters waiting, read all waiting, write,
// clear input. Real lines, the in-process simulator and test stand-ins all
// look like this, so nothing else in the program knows device paths.

#include <QByteArray>
#include <QObject>
#include <QString>

class Port : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Port() override = default;

    virtual void setzePortnummer(int nummer) = 0;
    virtual int portnummer() const = 0;
    // Baud rate + ",e,8,1"; takes effect at once on an open port. "19k2" is 19200.
    virtual void setzeEinstellungen(const QString& einstellungen) = 0;
    virtual QString einstellungen() const = 0;

    // False when the port is missing or busy; fehler() then says why.
    virtual bool öffnen() = 0;
    virtual void schließen() = 0;
    virtual bool offen() const = 0;
    virtual QString fehler() const = 0;

    virtual int wartend() = 0;
    virtual QByteArray lesen() = 0;
    virtual void schreiben(const QByteArray& daten) = 0;
    virtual void eingangLeeren() = 0;

signals:
    // The line went away while open (a pulled USB adapter); the port is closed.
    void verloren();
};

// The baud rate of a settings text: "9600,e,8,1" gives 9600, "19k2,e,8,1" 19200.
int BaudAusEinstellungen(const QString& einstellungen);
