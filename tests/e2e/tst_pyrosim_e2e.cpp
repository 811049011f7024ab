#include <QtTest>

#include "PyrosimProcess.h"
#include "core/base/Global.h"
#include "core/base/Vorgang.h"
#include "core/base/Language.h"
#include "core/base/WorkDir.h"
#include "core/link/Identify.h"
#include "core/link/Tables.h"
#include "core/link/Verbindung.h"
#include "core/link/Transaction.h"
#include "core/base/Wait.h"
#include "sim/Uart.h"
#include "support/TestEnv.h"

#include <QElapsedTimer>
#include <algorithm>
#include <limits>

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

// The line opened raw at a speed, as the plainest program would.
class RoheLeitung {
public:
    RoheLeitung(const QString& pfad, speed_t baud) {
        fd_ = ::open(pfad.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        termios t{};
        tcgetattr(fd_, &t);
        cfmakeraw(&t);
        cfsetspeed(&t, baud);
        t.c_cflag |= PARENB;
        tcsetattr(fd_, TCSANOW, &t);
    }
    ~RoheLeitung() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool offen() const { return fd_ >= 0; }

    // Writes a frame and reads up to the reply's CR: for every byte the
    // microseconds from the write to its arrival; empty after 5 s of silence.
    QList<qint64> austausch(const QByteArray& rahmen) {
        QList<qint64> ankunft;
        QElapsedTimer uhr;
        uhr.start();
        if (::write(fd_, rahmen.constData(), size_t(rahmen.size())) != rahmen.size()) return {};
        char puffer[64];
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) return {};
            const ssize_t n = ::read(fd_, puffer, sizeof puffer);
            if (n <= 0) return {};
            const qint64 jetzt = uhr.nsecsElapsed() / 1000;
            for (ssize_t k = 0; k < n; ++k) ankunft << jetzt;
            if (puffer[n - 1] == '\r') return ankunft;
        }
    }

private:
    int fd_ = -1;
};

QString Pfad(const PyrosimProcess& sim) { return sim.zeilen.value(0).section(u'=', 1); }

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

        // What the device heard of it stays before the next frame until a
        // CR ends it, as on a wire: at its own speed it answers only then.
        port.setzeEinstellungen(QStringLiteral("9600,e,8,1"));
        port.eingangLeeren();
        port.schreiben("07ms\r");
        Warten(250);
        QCOMPARE(port.wartend(), 0);
        port.schreiben("\r07ms\r");
        Warten(250);
        QCOMPARE(port.lesen(), QByteArray("08500\r"));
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

    // A reply goes out at the device's speed: a port that has been set to
    // another one before it arrives reads what a UART makes of it.
    void antwortBeiAndererRate() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("--fault"), QStringLiteral("slow:300"),
                                              QStringLiteral("COM1=52@00:9600")}));
        Port& port = Comm(1);
        port.setzePortnummer(1);
        port.setzeEinstellungen(QStringLiteral("9600,e,8,1"));
        QVERIFY(port.öffnen());
        port.schreiben("00ms\r");
        port.setzeEinstellungen(QStringLiteral("19200,e,8,1"));
        Warten(700);
        QCOMPARE(port.lesen(), uart::Empfangen("08500\r", 9600, 19200));
    }

    // What was written goes out at the speed it was written at before the
    // port changes speed or closes (which puts back the speed it found):
    // on a pseudo-terminal, whose drain returns at once, that is the
    // characters' own time on the wire, 11 bits each.
    void ausgabeVorUmstellung_data() {
        QTest::addColumn<bool>("schließen");
        QTest::newRow("close") << true;
        QTest::newRow("other speed") << false;
    }
    void ausgabeVorUmstellung() {
        QFETCH(bool, schließen);
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:1200")}));
        Port& port = Comm(1);
        port.setzePortnummer(1);
        port.setzeEinstellungen(QStringLiteral("1200,e,8,1"));
        QVERIFY(port.öffnen());
        QElapsedTimer uhr;
        uhr.start();
        port.schreiben("\r\r\r\r\r\r\r\r\r\r\r");
        if (schließen) port.schließen();
        else port.setzeEinstellungen(QStringLiteral("19200,e,8,1"));
        // 11 characters at 1200 baud: 100.8 ms.
        QVERIFY2(uhr.elapsed() >= 100, qPrintable(QString::number(uhr.elapsed())));
    }

    // A reply says that the frame is out: a line without timing, which
    // answers 200 frames at 1200 baud in far less than their 9 s on a wire,
    // closes at once afterwards.
    void antwortHeisstAusgegeben() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:1200")}));
        Port& port = Comm(1);
        port.setzePortnummer(1);
        port.setzeEinstellungen(QStringLiteral("1200,e,8,1"));
        QVERIFY(port.öffnen());
        for (int k = 0; k < 200; ++k) {
            port.schreiben("00ms\r");
            QByteArray antwort;
            QVERIFY(EreignisseBis(2000, [&] {
                antwort += port.lesen();
                return antwort.endsWith('\r');
            }));
        }
        QElapsedTimer uhr;
        uhr.start();
        port.schließen();
        QVERIFY2(uhr.elapsed() < 1000, qPrintable(QString::number(uhr.elapsed())));
    }

    // With line timing every character takes its 11 bits at the line's
    // speed, to the microsecond, after the device's turnaround: an exchange
    // of "00ms" and its reply is never quicker than the wire, and not
    // rounded up to whole milliseconds either (that made 2 ms of 1.05 at
    // 115200). A busy machine only makes exchanges later: the quickest of
    // 300 tells the simulator's timing.
    void zeichenzeit_data() {
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("wendezeitUs");
        QTest::newRow("115200") << 115200 << 0;
        QTest::newRow("19200") << 19200 << 0;
        QTest::newRow("115200, turnaround 2 ms") << 115200 << 2000;
    }
    void zeichenzeit() {
        QFETCH(int, baud);
        QFETCH(int, wendezeitUs);
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("--timing"), QStringLiteral("--turnaround"),
                                              QString::number(wendezeitUs),
                                              QStringLiteral("COM1=52@00:%1").arg(baud)}));
        RoheLeitung leitung(Pfad(sim), baud == 19200 ? B19200 : B115200);
        QVERIFY(leitung.offen());
        qint64 schnellste = std::numeric_limits<qint64>::max();
        for (int k = 0; k < 300; ++k) {
            const QList<qint64> ankunft = leitung.austausch("00ms\r");
            QCOMPARE(ankunft.size(), 6);
            schnellste = std::min(schnellste, ankunft.last());
        }
        const double draht = 11 * 11 * 1e6 / baud + wendezeitUs;
        const QString text = QStringLiteral("%1 us, wire %2 us").arg(schnellste).arg(draht);
        QVERIFY2(schnellste >= draht * 0.995, qPrintable(text));
        QVERIFY2(schnellste <= draht * 1.05 + 300, qPrintable(text));
    }

    // Each character arrives when its stop bit does, not the reply at once:
    // at 1200 baud 9.17 ms apart, the first after the frame, the turnaround
    // and its own time.
    void zeichenEinzeln() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("--timing"), QStringLiteral("--turnaround"),
                                              QStringLiteral("20000"), QStringLiteral("COM1=52@00:1200")}));
        RoheLeitung leitung(Pfad(sim), B1200);
        const double zeichen = 11 * 1e6 / 1200;
        // A late wake-up of this test brings characters together: the widest
        // of three replies.
        qint64 breiteste = 0;
        for (int k = 0; k < 3; ++k) {
            const QList<qint64> ankunft = leitung.austausch("00ms\r");
            QCOMPARE(ankunft.size(), 6);
            QVERIFY2(ankunft.first() >= 6 * zeichen + 20000, qPrintable(QString::number(ankunft.first())));
            QVERIFY2(ankunft.last() >= 11 * zeichen + 20000, qPrintable(QString::number(ankunft.last())));
            breiteste = std::max(breiteste, ankunft.last() - ankunft.first());
        }
        QVERIFY2(breiteste >= 4 * zeichen, qPrintable(QString::number(breiteste)));
    }

    // Devices that leave a step of the identification unanswered: the
    // transaction's message once, Stopp, and the identification still done.
    void erkennungOhneAntwort_data() {
        QTest::addColumn<QString>("gerät");
        QTest::addColumn<QString>("stumm");
        QTest::newRow("all answered") << "06@00:19200" << "";
        QTest::newRow("mb") << "52@00:19200" << "mb";
        QTest::newRow("me") << "52@00:19200" << "me";
        QTest::newRow("na of a self-naming type") << "06@00:19200" << "na";
    }
    void erkennungOhneAntwort() {
        QFETCH(QString, gerät);
        QFETCH(QString, stumm);
        TestEnv env(TestEnv::Zeit::Echt);
        G.Sprache = 1;
        SpracheSetzen();
        TabellenInit();
        QStringList argumente;
        if (!stumm.isEmpty()) argumente << QStringLiteral("--fault") << QStringLiteral("silent-for:") + stumm;
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), argumente << QStringLiteral("COM1=") + gerät));
        Comm(1).setzePortnummer(1);
        Comm(1).setzeEinstellungen(QStringLiteral("19200,e,8,1"));
        QVERIFY(Comm(1).öffnen());
        G.SuchAdresse = QStringLiteral("00");
        // Within the start-up that identifies: a failure ends it.
        const Vorgang startup;
        int erfolg = 0;
        GerätErkennen(erfolg, 1);
        QCOMPARE(erfolg, 1);
        QCOMPARE(G.Stopp, !stumm.isEmpty());
        QCOMPARE(env.dialoge.meldungen.size(), stumm.isEmpty() ? 0 : 1);
        if (!stumm.isEmpty()) QCOMPARE(env.dialoge.meldungen[0].text, G.KommFehlerText);
        // The values after the first unanswered step are not meaningful: with
        // Stopp set the transactions that follow return at once.
        if (stumm.isEmpty()) {
            QCOMPARE(G.BereichEnde(1), QStringLiteral("1400"));
            QCOMPARE(G.Gerätename, QStringLiteral("PXR 6-LO"));
        }
        G.Stopp = false;
    }

    // A measuring time the device gives as one digit, as it stands.
    void festeAntwort() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("--status"), QStringLiteral("800004"), QStringLiteral("--fault"),
                                              QStringLiteral("reply:mt=5"), QStringLiteral("COM1=06@00:19200")}));
        Comm(1).setzePortnummer(1);
        Comm(1).setzeEinstellungen(QStringLiteral("19200,e,8,1"));
        QVERIFY(Comm(1).öffnen());
        G.AktGerät = 1;
        G.Adresse(1) = QStringLiteral("00");
        QString mt, tp;
        DirektBefehl(QStringLiteral("mt"), mt, 1);
        DirektBefehl(QStringLiteral("tp"), tp, 1);
        QCOMPARE(mt, QStringLiteral("5\r"));
        QCOMPARE(tp, QStringLiteral("05\r"));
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
