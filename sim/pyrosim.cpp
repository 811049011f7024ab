// calorvue-pyrosim: simulated pyrometers on pseudo-terminals, for demonstrations,
// end-to-end tests and benchmarks.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSocketNotifier>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "HilfeText.h"
#include "core/base/Global.h"
#include "sim/Options.h"
#include "sim/PtyLine.h"

namespace {

// The handler writes to [1] and the event loop watches [0]. It is global because a signal handler
// gets no context of its own.
int signalPaar[2];

// Runs in signal context, where only async-signal-safe calls such as write are allowed. Quitting
// the application has to wait until the event loop reads the byte.
void BeimSignal(int) {
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(signalPaar[1], &c, 1);
}

// The links that name the lines in the ports folder, removed when pyrosim
// ends: a program that waits for a line that went away finds nothing under
// its name, never the next simulator that gets the same pseudo-terminal.
struct Leitungsnamen {
    QStringList links;
    // Runs on each return from main after the object exists, so an error halfway through the setup
    // also removes the links made so far.
    ~Leitungsnamen() {
        for (const QString& l : links) QFile::remove(l);
    }
};

// Returns the exit code, so that main can report and leave in one statement.
int Fehler(const QString& text) {
    std::fprintf(stderr, "calorvue-pyrosim: %s\n", qPrintable(text));
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList argumente = app.arguments().mid(1);

    // An empty string means that the option was not given; the checks after the loop rely on this.
    QString portsOrdner, protokollDatei, quelle, objektEmissivität, schutzbyteText, wendezeitText;
    QStringList störungen, statusAngaben;
    bool gießmodus = false;
    bool zeitverhalten = false;
    bool fahrenheit = false;
    QList<LineSpec> leitungen;
    // Options with a value, and what each needs.
    const QMap<QString, QPair<QString*, QString>> mitWert = {
        {QStringLiteral("--ports-dir"), {&portsOrdner, QStringLiteral("a folder")}},
        {QStringLiteral("--log"), {&protokollDatei, QStringLiteral("a file")}},
        {QStringLiteral("--temp"), {&quelle, QStringLiteral("a source")}},
        {QStringLiteral("--object-emissivity"), {&objektEmissivität, QStringLiteral("an emissivity from 0.05 to 1")}},
        {QStringLiteral("--guard-byte"), {&schutzbyteText, QStringLiteral("a byte from 1 to 255")}},
        {QStringLiteral("--turnaround"), {&wendezeitText, QStringLiteral("microseconds from 0 to 10000000")}},
    };
    for (int i = 0; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        if (a == u"--help" || a == u"-h") {
            std::fputs(HilfeText, stdout);
            return 0;
        } else if (a == u"--version") {
            std::printf("calorvue-pyrosim %s\n", qPrintable(G.Version));
            return 0;
        } else if (mitWert.contains(a) || a == u"--fault" || a == u"--status") {
            // The next argument is taken as the value whatever it looks like, even if it starts
            // with dashes; only the end of the list counts as missing.
            if (i + 1 >= argumente.size()) {
                const QString was = a == u"--fault"    ? QStringLiteral("a fault")
                                    : a == u"--status" ? QStringLiteral("six hex digits")
                                                       : mitWert[a].second;
                return Fehler(a + QStringLiteral(" needs ") + was);
            }
            if (a == u"--fault") störungen << argumente[++i];
            else if (a == u"--status") statusAngaben << argumente[++i];
            else *mitWert[a].first = argumente[++i];
        } else if (a == u"--pouring") {
            gießmodus = true;
        } else if (a == u"--timing") {
            zeitverhalten = true;
        } else if (a == u"--fahrenheit") {
            fahrenheit = true;
        } else {
            QString fehler;
            // Whatever is not a known option is read as a line description, so a mistyped option
            // is reported from here too.
            const auto zeile = LineSpecLesen(a, &fehler);
            if (!zeile) return Fehler(fehler + QStringLiteral("\n(see calorvue-pyrosim --help)"));
            leitungen << *zeile;
        }
    }
    // 0 stands for "not given" and cannot clash with a real value, since the accepted range starts
    // at 0.05. The devices then keep their own setting.
    double emissivität = 0;
    if (!objektEmissivität.isEmpty()) {
        bool ok = false;
        emissivität = objektEmissivität.toDouble(&ok);
        if (!ok || emissivität < 0.05 || emissivität > 1)
            return Fehler(QStringLiteral("--object-emissivity needs an emissivity from 0.05 to 1: %1").arg(objektEmissivität));
    }
    int schutzbyte = 0x1B;
    if (!schutzbyteText.isEmpty()) {
        bool ok = false;
        // Read as decimal: 27 is accepted, 0x1B is refused.
        schutzbyte = schutzbyteText.toInt(&ok);
        // A CR would end the frame before the access.
        if (!ok || schutzbyte < 1 || schutzbyte > 255 || schutzbyte == '\r')
            return Fehler(QStringLiteral("--guard-byte needs a byte from 1 to 255 other than 13: %1").arg(schutzbyteText));
    }
    int wendezeit = 0;
    if (!wendezeitText.isEmpty()) {
        bool ok = false;
        wendezeit = wendezeitText.toInt(&ok);
        if (!ok || wendezeit < 0 || wendezeit > 10000000)
            return Fehler(QStringLiteral("--turnaround needs microseconds from 0 to 10000000: %1").arg(wendezeitText));
    }
    // Status digits by address; "" for every device.
    QMap<QString, QString> statusFür;
    for (const QString& angabe : statusAngaben) {
        QString adresse, status;
        if (!StatusLesen(angabe, adresse, status))
            return Fehler(QStringLiteral("--status needs six hex digits, for one address as AA=DIGITS: %1").arg(angabe));
        // A later entry for the same address replaces the earlier one.
        statusFür[adresse] = status;
    }
    // Timed characters are microseconds apart: the kernel may not gather the
    // simulator's wake-ups into its default slack of 50 us.
    if (zeitverhalten) prctl(PR_SET_TIMERSLACK, 1UL);
    if (leitungen.isEmpty()) {
        std::fputs(HilfeText, stderr);
        return 2;
    }

    // Declared before ptys and so destroyed after them: the log callbacks inside the lines hold a
    // reference to this file.
    QFile protokoll(protokollDatei);
    if (!protokollDatei.isEmpty() && !protokoll.open(QIODevice::Append | QIODevice::Text))
        return Fehler(QStringLiteral("cannot write %1: %2").arg(protokollDatei, protokoll.errorString()));

    std::vector<std::unique_ptr<PtyLine>> ptys;
    QStringList zuordnung;
    // Declared after ptys and so destroyed first: the links are gone before the pseudo-terminals
    // close and their paths can be given out again.
    Leitungsnamen namen;
    if (!portsOrdner.isEmpty()) QDir().mkpath(portsOrdner);
    for (const LineSpec& beschreibung : leitungen) {
        auto leitung = std::make_unique<SimLine>();
        // A day-long demonstration or benchmark keeps no frames: flat memory.
        leitung->rahmenMerken = false;
        for (const DeviceSpec& g : beschreibung.geräte) {
            SimDevice& gerät = leitung->gerätHinzufügen(g.typ, g.adresse, g.baud);
            gerät.modellC = g.modellC;
            gerät.fahrenheit = fahrenheit;
            gerät.schutzbyte = quint8(schutzbyte);
            if (emissivität > 0) gerät.gegenstandEmissivität = emissivität;
            if (!quelle.isEmpty() && !gerät.quelle.lesen(QuelleFür(quelle, gerät)))
                return Fehler(QStringLiteral("unknown temperature source: %1").arg(quelle));
            // Looks up the device's own address, then the entry for every device, then falls back
            // to the status it already has. With entries for "" and "01", device 01 gets its own
            // digits and device 02 the general ones.
            gerät.status = statusFür.value(g.adresse, statusFür.value(QString(), gerät.status));
            gerät.gießstrahl.an = gießmodus;
            // The overlay clock starts at the computer's time of day, as if set on delivery.
            const QDateTime jetzt = QDateTime::currentDateTime();
            // The local time is relabelled as UTC, not converted: 14:30 on the computer's clock
            // starts the overlay at 14:30.
            gerät.video.start = QDateTime(jetzt.date(), jetzt.time(), QTimeZone::utc());
            // Faults are read into each device in turn, so an unknown one is noticed only here and
            // not while the options are parsed. wegNachRahmen belongs to the line, so its devices
            // share it.
            for (const QString& s : störungen) {
                if (!StörungLesen(s, gerät.störung, leitung->wegNachRahmen, &gerät.festeAntworten))
                    return Fehler(QStringLiteral("unknown fault: %1").arg(s));
            }
        }
        const int port = beschreibung.portnummer;
        if (protokoll.isOpen()) {
            // port is captured by value because it is local to this pass of the loop, while the
            // callback runs later from the event loop.
            leitung->protokoll = [&protokoll, port](const QByteArray& rahmen, const QByteArray& antwort) {
                QTextStream aus(&protokoll);
                const QString zeit = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz"));
                // Latin-1 maps each byte to exactly one character, so frames with bytes from 0x80
                // up are logged without decoding errors.
                aus << zeit << " COM" << port << " <- " << QString::fromLatin1(rahmen) << "\n";
                if (!antwort.isEmpty()) aus << zeit << " COM" << port << " -> " << QString::fromLatin1(antwort) << "\n";
                aus.flush();
            };
        }
        // The line changes owner here and leitung is null afterwards, so its devices and the log
        // callback must be set up before this.
        auto pty = std::make_unique<PtyLine>(std::move(leitung), zeitverhalten, wendezeit);
        if (!pty->starten()) return Fehler(QStringLiteral("no pseudo-terminal: %1").arg(pty->fehler()));
        QString name = pty->slavePfad();
        if (!portsOrdner.isEmpty()) {
            // The process number keeps simulators that share a folder apart, as in
            // pyrosim-4711-COM3.
            const QString link = QDir(portsOrdner).absoluteFilePath(
                QStringLiteral("pyrosim-%1-COM%2").arg(QCoreApplication::applicationPid()).arg(port));
            // QFile::link does not replace an existing entry, so a link left under the same name
            // by a killed process would make it fail.
            QFile::remove(link);
            if (!QFile::link(name, link)) return Fehler(QStringLiteral("cannot make the link %1").arg(link));
            // Noted only once the link exists, so the cleanup removes just what this run created.
            namen.links << link;
            name = link;
        }
        zuordnung << QStringLiteral("COM%1=%2").arg(port).arg(name);
        ptys.push_back(std::move(pty));
    }

    // Written after all lines have started, so each name in it can be opened. Opening for writing
    // drops the previous content, and the file is closed at the end of this block, before the
    // names are printed.
    if (!portsOrdner.isEmpty()) {
        QFile datei(QDir(portsOrdner).filePath(QStringLiteral("Calorvue.ports")));
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Text))
            return Fehler(QStringLiteral("cannot write %1: %2").arg(datei.fileName(), datei.errorString()));
        datei.write("# written by calorvue-pyrosim\n");
        for (const QString& z : zuordnung) datei.write(z.toUtf8() + '\n');
    }
    for (const QString& z : zuordnung) std::printf("%s\n", qPrintable(z));
    // Output to a pipe is buffered in blocks, and the program now stays in its event loop. Without
    // the flush a script waiting for the names could wait until the end.
    std::fflush(stdout);

    // SIGINT and SIGTERM end the event loop through a socket pair.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPaar) != 0) return Fehler(QStringLiteral("socketpair failed"));
    QSocketNotifier signalMelder(signalPaar[0], QSocketNotifier::Read);
    QObject::connect(&signalMelder, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    struct sigaction sa {};
    sa.sa_handler = BeimSignal;
    sigemptyset(&sa.sa_mask);
    // Installed only after the socket pair exists, because the handler writes to it. Until then
    // both signals have their default effect.
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    // Ending through the event loop lets main return normally, so the destructors run and remove
    // the links; a signal's default action would skip them.
    return app.exec();
}
