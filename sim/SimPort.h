#pragma once
// The in-process simulated installation: lines with simulated devices, by
// port number, and the port objects that reach them. Deterministic; with
// line timing on, every character takes 11 bit times at the set baud rate.

#include <QMap>
#include <QPointer>
#include <deque>
#include <memory>

#include "core/base/Zeitgeber.h"
#include "core/link/Verbindung.h"
#include "sim/Line.h"

class SimPort;

class SimPlant {
public:
    SimLine& leitung(int portnummer);
    bool hatLeitung(int portnummer) const { return leitungen_.contains(portnummer); }

    // New port objects reach this installation.
    std::unique_ptr<Port> neuerPort();
    PortFabrik fabrik() { return [this] { return neuerPort(); }; }

    bool zeitverhalten = false;

private:
    friend class SimPort;
    std::map<int, std::unique_ptr<SimLine>> leitungenSpeicher_;
    QMap<int, SimLine*> leitungen_;
    QMap<int, QPointer<SimPort>> belegt_;
};

class SimPort : public Port {
    Q_OBJECT
public:
    explicit SimPort(SimPlant& anlage);
    ~SimPort() override { schließen(); }

    void setzePortnummer(int nummer) override { nummer_ = nummer; }
    int portnummer() const override { return nummer_; }
    void setzeEinstellungen(const QString& e) override {
        einstellungen_ = e;
        baud_ = BaudAusEinstellungen(e);
    }
    QString einstellungen() const override { return einstellungen_; }

    bool öffnen() override;
    void schließen() override;
    bool offen() const override { return offen_; }
    QString fehler() const override { return fehler_; }

    int wartend() override;
    QByteArray lesen() override;
    void schreiben(const QByteArray& daten) override;
    void eingangLeeren() override;

private:
    void ankunft(quint64 generation, const QByteArray& daten, int baud);
    void weckerStellen();
    void ankünfteZustellen();
    void verlorenMelden();

    SimPlant& anlage_;
    int nummer_ = 1;
    QString einstellungen_ = QStringLiteral("19200,e,8,1");
    int baud_ = 19200;  // read from the settings when they are set, not on every frame
    bool offen_ = false;
    QString fehler_;
    QByteArray eingang_;
    quint64 generation_ = 0;
    double leitungFreiAbMs_ = 0;
    // When the last reply arrived: a frame soon after it finds the line busy.
    double letzteAnkunftMs_ = -1e9;
    int folgeFragen_ = 0;   // frames in a row that followed an answer at once
    // Replies on the wire with line timing, in the order they arrive; an
    // arrival on a busy line is woken early and waits out its time exactly.
    struct Ankunft {
        double ms;
        quint64 generation;
        QByteArray daten;
        int baud;
        bool genau;
    };
    std::deque<Ankunft> ankünfte_;
    Zeitgeber wecker_;
};
