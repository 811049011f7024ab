// calorvue-cli log: a colour-bar measurement without windows.

#include <QCoreApplication>
#include <cstdio>
#include <functional>
#include <memory>
#include <QSocketNotifier>
#include <QRegularExpression>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "core/base/Arith.h"
#include "core/base/Config.h"
#include "core/base/Global.h"
#include "core/base/Language.h"
#include "core/base/WorkDir.h"
#include "core/files/CsvExport.h"
#include "core/files/Messdateien.h"
#include <cmath>

#include "cli/Commands.h"
#include "core/link/Verbindung.h"
#include "core/link/PortMap.h"
#include "cli/Standardausgabe.h"
#include "core/measure/Messung.h"
#include "core/net/Geheimdatei.h"
#include "core/net/Liveansicht.h"
#include "core/net/Netzausgang.h"
#include "cli/MqttOptionen.h"

namespace {

int signalPaar[2] = {-1, -1};

void BeimSignal(int) {
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(signalPaar[1], &c, 1);
}

QString Zeit(long long ms) {
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3600000, 2, 10, QChar(u'0'))
        .arg(ms / 60000 % 60, 2, 10, QChar(u'0'))
        .arg(ms / 1000 % 60, 2, 10, QChar(u'0'))
        .arg(ms % 1000, 3, 10, QChar(u'0'));
}

enum class Form { Zeilen, Csv };

// Prints one line per reading (or a CSV row), the search and a line that
// went away on stderr. Every line is handed on at once, so that a program
// reading from a pipe sees each reading as it is taken.
class Konsole : public Messanzeige {
public:
    Konsole(bool still, Form form) : still_(still), form_(form) {}
    Messung* messung = nullptr;
    bool fertig = false;
    bool gemessen = false;

    // Lines and CSV carry readings only: no internal temperature or pilot
    // light to ask the device for.
    bool zeigtGerätezustand() const override { return false; }

    // The search reports each baud rate it tries.
    void sucheZeigen(const Suchstand& stand) override {
        if (!stand.baud.isEmpty() && stand.baud != letzteRate_)
            Fehlerausgabe(QStringLiteral("searching device %1 at %2 baud (addresses %3 of %4 tried)")
                              .arg(stand.slot)
                              .arg(stand.baud)
                              .arg(stand.versuch - 1)
                              .arg(stand.versuche));
        letzteRate_ = stand.baud;
    }
    void gestartet() override {
        if (!still_ && form_ == Form::Csv) zeile(QString::fromLatin1(CsvKopfzeile));
        if (start) start();
    }
    void leitungGetrennt(const QString& grund) override {
        Fehlerausgabe(QStringLiteral("%1; the file is kept, trying again every second").arg(grund));
    }
    void leitungVersuch(const QString& grund) override { Fehlerausgabe(QStringLiteral("still waiting: %1").arg(grund)); }
    void leitungZurück() override { Fehlerausgabe(QStringLiteral("the devices answer again; recording goes on")); }
    std::function<void()> start;
    void slotVorbereitet(int slot) override {
        Fehlerausgabe(QStringLiteral("device %1: type %2 (%3) at address %4, %5 baud")
                          .arg(slot)
                          .arg(G.GeräteTyp(slot), messung->z.Modellname(slot), G.Adresse(slot), G.Baudrate));
    }
    void messwert(const Ablesung& a) override {
        gemessen = true;
        if (still_) return;
        // The file records a substitute for a state; what goes out live is
        // what the device said.
        const QLatin1StringView code = Zustandscode(a);
        if (form_ == Form::Csv) {
            zeile(QString::fromLatin1(CsvZeile(G.StartTag, a.slot, a.satz, G.Fahrenheit(a.slot) != 0, code)));
            return;
        }
        const bool alsZahl = code.isEmpty() || a.temperatur == 8888.8f;
        const QString wert = alsZahl ? arith::Format(a.temperatur, QStringLiteral("###0.0")) + u' ' + G.Einheit(a.slot)
                                     : QString(code);
        zeile(QStringLiteral("%1\t%2\t%3").arg(Zeit(a.satz.zeitMs)).arg(a.slot).arg(wert));
    }
    void beendet() override { fertig = true; }

    // Standard output failed (a full disk, a closed output, a reader gone):
    // called once, the measurement is to end.
    std::function<void()> ausgabeGescheitert;

private:
    void zeile(const QString& text) {
        if (!Ausgabe(text) && !gescheitert_) {
            gescheitert_ = true;
            if (ausgabeGescheitert) ausgabeGescheitert();
        }
    }

    bool still_;
    Form form_;
    QString letzteRate_;
    bool gescheitert_ = false;
};

}  // namespace

const char* const LogAufruf =
    "usage: calorvue-cli log [--seconds N] [--quiet] [--reconnect] [--format csv|lines] [--overwrite]\n"
    "                        [--interval MM:SS.hh] [--port COMn|PATH] [--address NN] [--baud N] [--save]\n"
    "                        [--mqtt URL [--station NAME] [--qos 0|1] [--mqtt-ca FILE]\n"
    "                         [--mqtt-password-file FILE] [--mqtt-queue N]]\n"
    "                        [--sparkplug URL --group G [--node N] [--primary-host ID]]\n"
    "                        [--serve [ADDR:]PORT [--serve-token-file FILE] [--serve-threshold TEMP]]";

// The settings of Calorvue.cfg that a run may give otherwise.
struct Laufeinstellung {
    QString intervall, port, adresse, baud;
    bool speichern = false;
};

// Checks them; the reason when one is not good.
QString LaufeinstellungPrüfen(const Laufeinstellung& l) {
    static const QRegularExpression intervall(QStringLiteral("^\\d\\d:[0-5]\\d\\.\\d\\d$"));
    if (!l.intervall.isNull() && !intervall.match(l.intervall).hasMatch())
        return QStringLiteral("--interval needs MM:SS.hh with seconds up to 59, e.g. 00:01.00");
    static const QRegularExpression com(QStringLiteral("^COM[1-8]$"), QRegularExpression::CaseInsensitiveOption);
    if (!l.port.isNull() && !com.match(l.port).hasMatch() && !l.port.startsWith(u'/'))
        return QStringLiteral("--port needs COM1 to COM8 or a device path such as /dev/ttyUSB0");
    static const QRegularExpression adresse(QStringLiteral("^\\d\\d$"));
    if (!l.adresse.isNull() && !adresse.match(l.adresse).hasMatch()) return QStringLiteral("--address needs two digits, 00 to 99");
    if (!l.baud.isNull()) {
        QStringList raten;
        for (const QString& r : G.Baudraten)
            if (!r.trimmed().isEmpty()) raten << (r.trimmed() == u"19k2" ? QStringLiteral("19200") : r.trimmed());
        if (!raten.contains(l.baud)) return QStringLiteral("--baud needs one of %1").arg(raten.join(QStringLiteral(", ")));
    }
    return {};
}

// Into G for this run; into Calorvue.cfg (and Calorvue.ports for a path)
// only with --save.
bool LaufeinstellungAnwenden(const Laufeinstellung& l) {
    auto setzen = [&](Laufwert feld, QString& ziel, const QString& wert) {
        if (wert.isNull()) return;
        if (!l.speichern) KonfigNurFürDiesenLauf(feld);
        ziel = wert;
    };
    setzen(Laufwert::Intervall, G.Intervall, l.intervall);
    setzen(Laufwert::Adresse1, G.Adresse(1), l.adresse);
    setzen(Laufwert::Baudrate, G.Baudrate, l.baud);
    if (!l.port.isNull()) {
        if (l.port.startsWith(u'/')) {
            // A path stands for device 1's COM port.
            const int nummer = PortnummerAus(G.ComPort(1));
            if (l.speichern) {
                QString fehler;
                if (!PortzuordnungSchreiben(nummer, l.port, &fehler)) {
                    Fehlerausgabe(QStringLiteral("--save: %1").arg(fehler));
                    return false;
                }
            } else {
                PortFürDiesenLauf(nummer, l.port);
            }
        } else {
            setzen(Laufwert::ComPort1, G.ComPort(1), l.port.toUpper() + u':');
        }
    }
    return true;
}

int LogBefehl(const QStringList& argumente) {
    int sekunden = -1;
    Laufeinstellung lauf;
    bool still = false;
    bool wiederverbinden = false;
    bool überschreiben = false;
    Form form = Form::Zeilen;
    MqttOptionen mqtt;
    QString serve, serveToken, serveSchwelle;
    for (int i = 0; i < argumente.size(); ++i) {
        if (mqtt.nehmen(argumente, i)) {
            continue;
        } else if (argumente[i] == u"--serve" && i + 1 < argumente.size()) {
            serve = argumente[++i];
        } else if (argumente[i] == u"--serve-token-file" && i + 1 < argumente.size()) {
            serveToken = argumente[++i];
        } else if (argumente[i] == u"--serve-threshold" && i + 1 < argumente.size()) {
            serveSchwelle = argumente[++i];
        } else if (argumente[i] == u"--quiet") {
            still = true;
        } else if (argumente[i] == u"--reconnect") {
            wiederverbinden = true;
        } else if (argumente[i] == u"--overwrite") {
            überschreiben = true;
        } else if (argumente[i] == u"--save") {
            lauf.speichern = true;
        } else if ((argumente[i] == u"--interval" || argumente[i] == u"--port" || argumente[i] == u"--address" ||
                    argumente[i] == u"--baud") &&
                   i + 1 < argumente.size()) {
            const QString wert = argumente[i + 1];
            (argumente[i] == u"--interval" ? lauf.intervall
             : argumente[i] == u"--port"   ? lauf.port
             : argumente[i] == u"--address" ? lauf.adresse
                                            : lauf.baud) = wert;
            ++i;
        } else if (argumente[i] == u"--help" || argumente[i] == u"-h") {
            Ausgabe(QString::fromLatin1(LogAufruf));
            return 0;
        } else if (argumente[i] == u"--format" && i + 1 < argumente.size()) {
            const QString f = argumente[++i];
            if (f != u"csv" && f != u"lines") {
                Fehlerausgabe(QStringLiteral("--format is csv or lines"));
                return 2;
            }
            form = f == u"csv" ? Form::Csv : Form::Zeilen;
        } else if (argumente[i] == u"--seconds" && i + 1 < argumente.size()) {
            bool ok = false;
            sekunden = argumente[++i].toInt(&ok);
            if (!ok || sekunden < 0) {
                Fehlerausgabe(QStringLiteral("--seconds needs a whole number of seconds"));
                return 2;
            }
        } else {
            // What is wrong is named before the whole usage.
            const QString& arg = argumente[i];
            static const QStringList mitWert{QStringLiteral("--seconds"), QStringLiteral("--format"), QStringLiteral("--interval"),
                                             QStringLiteral("--port"), QStringLiteral("--address"), QStringLiteral("--baud"),
                                             QStringLiteral("--serve"), QStringLiteral("--serve-token-file"),
                                             QStringLiteral("--serve-threshold"), QStringLiteral("--mqtt"),
                                             QStringLiteral("--station"), QStringLiteral("--qos"), QStringLiteral("--mqtt-ca"),
                                             QStringLiteral("--mqtt-password-file"), QStringLiteral("--mqtt-queue"),
                                             QStringLiteral("--sparkplug"), QStringLiteral("--group"), QStringLiteral("--node"),
                                             QStringLiteral("--primary-host")};
            Fehlerausgabe(mitWert.contains(arg) ? QStringLiteral("%1 needs a value").arg(arg)
                                                : QStringLiteral("unknown option %1").arg(arg));
            Fehlerausgabe(QString::fromLatin1(LogAufruf));
            return 2;
        }
    }
    if (const QString fehler = LaufeinstellungPrüfen(lauf); !fehler.isEmpty()) {
        Fehlerausgabe(fehler);
        return 2;
    }
    // A publishing that cannot work refuses to start; one that fails later
    // (the broker gone, a login refused) never stops the measurement.
    QString mqttFehler;
    const std::optional<MqttEinstellung> mqttEinstellung = mqtt.einstellung(mqttFehler);
    if (!mqttFehler.isEmpty()) {
        Fehlerausgabe(mqttFehler);
        return 2;
    }
    const std::optional<SparkplugEinstellung> sparkplugEinstellung = mqtt.sparkplugEinstellung(mqttFehler);
    if (!mqttFehler.isEmpty()) {
        Fehlerausgabe(mqttFehler);
        return 2;
    }
    LiveEinstellung live;
    std::optional<double> schwelle;
    if (!serveSchwelle.isEmpty()) {
        // A decimal comma reads as a point.
        bool ok = false;
        const double wert = QString(serveSchwelle).replace(u',', u'.').toDouble(&ok);
        if (!ok || !std::isfinite(wert) || std::abs(wert) > 10000) {
            Fehlerausgabe(QStringLiteral("--serve-threshold needs a temperature, e.g. 1200"));
            return 2;
        }
        if (serve.isEmpty()) {
            Fehlerausgabe(QStringLiteral("--serve-threshold goes with --serve"));
            return 2;
        }
        schwelle = wert;
    }
    if (!serveToken.isEmpty() && serve.isEmpty()) {
        Fehlerausgabe(QStringLiteral("--serve-token-file goes with --serve"));
        return 2;
    }
    if (!serve.isEmpty() && !Liveserver::AdresseLesen(serve, live.adresse, live.port)) {
        Fehlerausgabe(QStringLiteral("--serve needs [ADDR:]PORT, e.g. 8080 or 0.0.0.0:8080"));
        return 2;
    }
    if (!serveToken.isEmpty()) {
        QString fehler;
        if (!GeheimdateiLesen(serveToken, live.token, fehler) || live.token.isEmpty()) {
            Fehlerausgabe(QStringLiteral("--serve-token-file: %1").arg(fehler.isEmpty() ? QStringLiteral("the file is empty") : fehler));
            return 2;
        }
    }

    // The folder's measurement file is this logger's from here to its end:
    // a second measurement, of the program or another logger, is refused,
    // as this one is while another holds it.
    Messdateisperre& sperre = Messdateien::instanz().sperre;
    if (!sperre.nehmen(Messdateisperre::Halter::Logger)) {
        Fehlerausgabe(sperre.meldung());
        return 2;
    }
    // Readings of an earlier measurement are not recorded over unasked.
    const QString standard = workdir::datei(workdir::StandardDatei);
    if (Messdatei vorige; !überschreiben && vorige.öffnen(standard) && vorige.vorhanden() > 0) {
        Fehlerausgabe(QStringLiteral("%1 holds %2 values of an earlier measurement; save it under another name "
                                     "first, or give --overwrite to record over it")
                          .arg(standard)
                          .arg(vorige.vorhanden()));
        return 2;
    }

    KonfigLesen();
    // A language not chosen yet (a rebuilt configuration): English, also for
    // the texts built when the language was applied.
    if (G.Sprache < 0 || G.Sprache > 4) {
        G.Sprache = 1;
        SpracheSetzen();
    }
    if (!LaufeinstellungAnwenden(lauf)) return 2;

    // The network outputs, all of them through their owner: the publishers
    // and the browser view.
    std::unique_ptr<Netzausgang> netz;
    if (mqttEinstellung || sparkplugEinstellung || !serve.isEmpty()) {
        netz = std::make_unique<Netzausgang>([mqttEinstellung](QString&) { return mqttEinstellung; }, 10000);
        netz->sparkplugQuelleSetzen([sparkplugEinstellung](QString&) { return sparkplugEinstellung; });
        MqttMeldungenVerbinden(*netz);
    }

    // The browser view serves from here on, the measurement's state included.
    if (!serve.isEmpty()) {
        live.station = mqttEinstellung ? mqttEinstellung->station : MqttStandardstation();
        live.sprache = G.Sprache;
        auto ansicht = std::make_unique<Liveansicht>(live);
        ansicht->schwelleVorgeben(schwelle);
        QString fehler;
        if (!ansicht->starten(fehler)) {
            Fehlerausgabe(QStringLiteral("--serve: %1").arg(fehler));
            return 2;
        }
        Fehlerausgabe(QStringLiteral("live view at http://%1:%2/%3")
                          .arg(live.adresse.contains(u':') ? u'[' + live.adresse + u']' : live.adresse)
                          .arg(ansicht->port())
                          .arg(live.token.isEmpty() ? QString() : QStringLiteral("?token=<the token in %1>").arg(serveToken)));
        netz->liveSetzen(std::move(ansicht));
    }

    // Every consumer of the measurement, named here: the folder's file, the
    // lines on standard output, the network.
    Konsole konsole(still, form);
    Messung messung(Messart::Balken, {.datei = Messdateien::instanz().schreiber, .anzeige = konsole, .netz = netz.get()});
    messung.wiederverbindenErlauben(wiederverbinden);
    // The logger is there to record: a reading it cannot store ends it.
    messung.beiSchreibfehlerEnden(true);
    konsole.messung = &messung;

    // SIGINT, SIGTERM, SIGHUP (the terminal went) and SIGPIPE (the reader of
    // the output went, as "log | head -5") end the measurement as the end
    // button does: the header is written and the devices unlocked. A caller
    // that ignores SIGPIPE asks for the failed write instead: that is an error.
    struct sigaction vorher {};
    sigaction(SIGPIPE, nullptr, &vorher);
    const bool rohrEndetSauber = vorher.sa_handler != SIG_IGN;
    ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPaar);
    QSocketNotifier signalMelder(signalPaar[0], QSocketNotifier::Read);
    bool benutzer = false;
    QObject::connect(&signalMelder, &QSocketNotifier::activated, [&] {
        char c;
        [[maybe_unused]] const auto n = ::read(signalPaar[0], &c, 1);
        benutzer = true;
        messung.beenden();
    });
    struct sigaction sa {};
    sa.sa_handler = BeimSignal;
    sigemptyset(&sa.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &sa, nullptr);
    if (rohrEndetSauber) sigaction(SIGPIPE, &sa, nullptr);
    // Output that fails ends the measurement; what is recorded stays whole.
    bool ausgabeFehler = false;
    konsole.ausgabeGescheitert = [&] {
        if (StandardausgabeFehlernummer() == EPIPE && rohrEndetSauber) benutzer = true;
        else ausgabeFehler = true;
        messung.beenden();
    };

    G.Erkennen = true;
    G.Stopp = false;
    KonfigSchreiben();
    QTimer ende;
    ende.setSingleShot(true);
    QObject::connect(&ende, &QTimer::timeout, [&] {
        benutzer = true;
        messung.beenden();
    });
    // The seconds count from the first reading on, after any search.
    if (sekunden >= 0) konsole.start = [&] { ende.start(sekunden * 1000); };

    messung.laden();
    messung.aktivieren();
    const bool gemessen = !messung.z.Erstlauf;
    // A start-up that stopped waits for the end; there is no one to press it.
    if (!messung.entladen()) messung.beenden();
    if (ausgabeFehler) {
        Fehlerausgabe(QStringLiteral("standard output: %1; the measurement ended, %2 is closed whole with %3 values")
                          .arg(StandardausgabeFehler(), workdir::StandardDatei)
                          .arg(G.AnzahlWerte));
        return 2;
    }
    // 0: ended as asked; 1: ended by a failure while measuring; 2: no start.
    if (!gemessen) return 2;
    return benutzer ? 0 : 1;
}
