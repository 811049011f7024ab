/*
 * Checks the serial layer against simulated devices: identification at the matching baud rate, two
 * addresses on one line, missing and occupied ports, a line that disappears, and the simulator's
 * memory under load. Each test starts its own simulator, whose first output line maps a COM name
 * to a terminal path. Most tests go through port objects, while the memory test opens that path
 * directly with POSIX calls. The ports behind Comm outlive a single test, so they are closed after
 * each one.
 */
#include <QtTest>

#include "PyrosimProcess.h"
#include "core/base/Global.h"
#include "core/base/Language.h"
#include "core/base/WorkDir.h"
#include "core/link/Identify.h"
#include "core/link/Verbindung.h"
#include "core/link/Transaction.h"
#include "core/base/Wait.h"
#include "support/TestEnv.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The resident memory of a process in kB, from the system's own figure.
qint64 Speicher(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    // A line such as "VmRSS:   5124 kB" loses its six-character label, is trimmed to "5124 kB" and
    // yields 5124.
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:")) return zeile.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// n exchanges "00ms" on the line as fast as it answers, 200 frames at a time;
// false when replies stop coming.
bool Austausch(int fd, int n) {
    QByteArray block;
    for (int i = 0; i < 200; ++i) block += "00ms\r";
    char puffer[4096];
    // Whole blocks are sent, so n is in effect rounded up to a multiple of 200.
    for (int erledigt = 0; erledigt < n; erledigt += 200) {
        if (::write(fd, block.constData(), size_t(block.size())) != block.size()) return false;
        int antworten = 0;
        // A read may end inside a reply or hold several, so the carriage returns are counted
        // rather than the reads. The next block waits for all 200 replies, which keeps the backlog
        // bounded.
        while (antworten < 200) {
            pollfd p{fd, POLLIN, 0};
            // Zero means five seconds of silence and a negative value an error; both end the
            // exchange.
            if (::poll(&p, 1, 5000) <= 0) return false;
            const ssize_t k = ::read(fd, puffer, sizeof puffer);
            if (k <= 0) return false;
            antworten += int(std::count(puffer, puffer + k, '\r'));
        }
    }
    return true;
}

}  // namespace

// pyrosim on real pseudo-terminals against the QSerialPort backend.
class TstPyrosimE2E : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function, even one that a failed check left early, so an
    // open port cannot carry over into the next test.
    void cleanup() {
        Comm(1).schließen();
        Comm(2).schließen();
        Timeout().stop();
    }

    void erkenntGeraetErstBeiRichtigerBaudrate() {
        TestEnv env(TestEnv::Zeit::Echt);
        G.Sprache = 1;
        SpracheSetzen();
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@07:9600")}));
        QVERIFY(env.lesen(workdir::PortDatei).contains(sim.zeilen[0].toUtf8()));

        G.Baudrate = QStringLiteral("19200");
        G.Adresse(1) = QStringLiteral("07");
        Port& port = Comm(1);
        port.setzePortnummer(1);
        port.setzeEinstellungen(G.Baudrate + QStringLiteral(",e,8,1"));
        QVERIFY2(port.öffnen(), qPrintable(port.fehler()));

        // The presence check of a measurement: nothing comes back at 19200.
        port.eingangLeeren();
        port.schreiben("07ms\r");
        Warten(250);
        QCOMPARE(port.wartend(), 0);

        // At the device's own speed it answers and is identified.
        port.setzeEinstellungen(QStringLiteral("9600,e,8,1"));
        // Emptied again so that the six bytes counted below belong to this request alone.
        port.eingangLeeren();
        port.schreiben("07ms\r");
        Warten(250);
        QCOMPARE(port.wartend(), 6);
        // The identification gets no rate or address as an argument, so both are set in G
        // beforehand. erfolg starts at 0, so the 1 checked below must come from the call.
        G.Baudrate = QStringLiteral("9600");
        G.SuchAdresse = QStringLiteral("07");
        int erfolg = 0;
        GerätErkennen(erfolg, 1);
        QCOMPARE(erfolg, 1);
        QCOMPARE(G.Typcode, QStringLiteral("52"));
        QCOMPARE(G.Gerätename, QStringLiteral("PY 3"));
        QCOMPARE(G.Adresse(1), QStringLiteral("07"));
        QCOMPARE(G.BereichEnde(1), QStringLiteral("1400"));
        QVERIFY(env.dialoge.meldungen.isEmpty());
    }

    void zweiGeraeteAufEinerLeitung() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@01:19200,06@02:19200")}));
        // Both devices point at the same COM port, so only Comm(1) is opened, and the command for
        // device 2 has to travel over it.
        G.ComPort(2) = G.ComPort(1);
        Comm(1).setzePortnummer(1);
        Comm(1).setzeEinstellungen(QStringLiteral("19200,e,8,1"));
        QVERIFY(Comm(1).öffnen());
        QString a1, a2;
        SendeBefehl(QStringLiteral("01ve\r"), a1, 1);
        SendeBefehl(QStringLiteral("02ve\r"), a2, 2);
        // The replies begin with the type codes given to the simulator, 52 and 06, so an answer
        // from the wrong address would show.
        QCOMPARE(a1, QStringLiteral("520412"));
        QCOMPARE(a2, QStringLiteral("060412"));
    }

    void fehlendeUndBelegtePorts() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM2=52@00:19200")}));
        // COM8 is mapped nowhere and has no device behind it here.
        env.schreiben(workdir::PortDatei, env.lesen(workdir::PortDatei) + "COM8=/dev/calorvue-missing\n");
        auto fehlt = NeuerPort();
        fehlt->setzePortnummer(8);
        QVERIFY(!fehlt->öffnen());
        QVERIFY(!fehlt->fehler().isEmpty());

        auto erster = NeuerPort();
        erster->setzePortnummer(2);
        QVERIFY(erster->öffnen());
        auto zweiter = NeuerPort();
        zweiter->setzePortnummer(2);
        QVERIFY(!zweiter->öffnen());
        erster->schließen();
        // The same object opens once the first has closed, which shows that the refusal came from
        // the port being in use and not from its mapping.
        QVERIFY(zweiter->öffnen());
    }

    void speicherBleibtFlach() {
        // A day-long demonstration: the simulator's memory does not follow the
        // number of exchanges.
#ifdef __SANITIZE_ADDRESS__
        // AddressSanitizer keeps freed blocks in a quarantine of 256 MB: the
        // resident size measures that, not the simulator.
        QSKIP("resident size is the sanitizer's quarantine here");
#endif
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        // Everything after the first equals sign is the path: "COM1=/dev/pts/5" gives
        // "/dev/pts/5".
        const QByteArray pfad = sim.zeilen[0].section(u'=', 1).toLocal8Bit();
        const int fd = ::open(pfad.constData(), O_RDWR | O_NOCTTY);
        QVERIFY(fd >= 0);
        termios t{};
        tcgetattr(fd, &t);
        // Raw mode stops the terminal from echoing and from turning a carriage return into a
        // newline, which Austausch would never count.
        cfmakeraw(&t);
        cfsetispeed(&t, B19200);
        cfsetospeed(&t, B19200);
        tcsetattr(fd, TCSANOW, &t);
        // A first run lets the simulator reach its working size, so start-up allocations don't
        // count as growth.
        QVERIFY(Austausch(fd, 20000));
        const qint64 vorher = Speicher(sim.prozess.processId());
        QVERIFY(Austausch(fd, 200000));
        // The limit of 2000 kB over 200000 exchanges leaves about 10 bytes for each.
        const qint64 nachher = Speicher(sim.prozess.processId());
        ::close(fd);
        // Keeping every frame costs about 58 bytes an exchange: 11 MB here.
        QVERIFY2(vorher > 0 && nachher - vorher < 2000, qPrintable(QStringLiteral("%1 kB, then %2 kB").arg(vorher).arg(nachher)));
    }

    void leitungGehtWeg() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("--fault"), QStringLiteral("gone-after:1"),
                                              QStringLiteral("COM1=52@00:19200")}));
        Port& port = Comm(1);
        port.setzePortnummer(1);
        port.setzeEinstellungen(QStringLiteral("19200,e,8,1"));
        QVERIFY(port.öffnen());
        // The spy is attached before anything is written, so a loss reported early is still
        // counted.
        QSignalSpy weg(&port, &Port::verloren);
        port.schreiben("00ve\r");
        port.schreiben("00ve\r");
        QTRY_COMPARE_WITH_TIMEOUT(weg.count(), 1, 3000);
        // Nothing here closes the port, so it must have closed itself on the loss.
        QVERIFY(!port.offen());
    }
};

// No widgets are used, so an application object without a GUI is enough for the event loop.
QTEST_GUILESS_MAIN(TstPyrosimE2E)
#include "tst_pyrosim_e2e.moc"
