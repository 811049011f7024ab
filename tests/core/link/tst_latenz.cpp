#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <linux/serial.h>
#include <stdlib.h>
#include <unistd.h>

#include "core/base/WorkDir.h"
#include "core/link/NiedrigeLatenz.h"
#include "core/link/SerialPortBackend.h"
#include "sim/Pseudoterminal.h"
#include "support/TestEnv.h"

namespace {

// A line's serial settings as a driver would keep them.
struct Treiber {
    // If false, reading the settings fails with -1, as on a pseudo-terminal; the switch must then
    // report Fehlt and write nothing.
    bool hatEinstellungen = true;
    bool nimmtÄnderung = true;
    // If false, a write reports success but the flags stay as they were, which shows only when
    // they are read back.
    bool behältFlag = true;
    int flags = 0;
    // Counts attempts, refused ones included, so a test can tell "refused" (1) from "not tried"
    // (0).
    int geschrieben = 0;
    // Gives the reading function first and the writing one second. Both hold this object's
    // address, so it must stay in place for as long as the result is used.
    latenz::Zugriff zugriff() {
        return {[this](serial_struct& s) {
                    if (!hatEinstellungen) return -1;
                    s.flags = flags;
                    return 0;
                },
                [this](const serial_struct& s) {
                    ++geschrieben;
                    if (!nimmtÄnderung) return -1;
                    if (behältFlag) flags = s.flags;
                    return 0;
                }};
    }
};

}  // namespace

class TstLatenz : public QObject {
    Q_OBJECT
private slots:
    void flaglogik_data() {
        QTest::addColumn<bool>("hatEinstellungen");
        QTest::addColumn<bool>("schonAn");
        QTest::addColumn<bool>("nimmt");
        QTest::addColumn<bool>("behält");
        QTest::addColumn<int>("stand");
        QTest::addColumn<int>("geschrieben");
        QTest::newRow("USB adapter") << true << false << true << true << int(latenz::Stand::An) << 1;
        QTest::newRow("already on") << true << true << true << true << int(latenz::Stand::An) << 0;
        QTest::newRow("refused") << true << false << false << true << int(latenz::Stand::Aus) << 1;
        // The write returns 0, yet the state must be Aus: the result follows from the flags read
        // back, not from the return value.
        QTest::newRow("taken, not kept") << true << false << true << false << int(latenz::Stand::Aus) << 1;
        QTest::newRow("pseudo-terminal") << false << false << true << true << int(latenz::Stand::Fehlt) << 0;
    }
    void flaglogik() {
        QFETCH(bool, hatEinstellungen);
        QFETCH(bool, schonAn);
        QFETCH(bool, nimmt);
        QFETCH(bool, behält);
        QFETCH(int, stand);
        QFETCH(int, geschrieben);
        Treiber t;
        t.hatEinstellungen = hatEinstellungen;
        t.nimmtÄnderung = nimmt;
        t.behältFlag = behält;
        // ASYNC_SPD_HI is a second flag that has nothing to do with latency; writing the latency
        // flag alone instead of adding it would wipe it out.
        t.flags = ASYNC_SPD_HI | (schonAn ? ASYNC_LOW_LATENCY : 0);
        QCOMPARE(int(latenz::Einschalten(t.zugriff())), stand);
        QCOMPARE(t.geschrieben, geschrieben);
        // The other flags of the line stay as they were.
        QVERIFY(t.flags & ASYNC_SPD_HI);
        // A plain query afterwards must agree with what switching on reported, in the failing
        // cases too.
        QCOMPARE(int(latenz::Abfragen(t.zugriff())), stand);
    }

    // On a pseudo-terminal the request is made and refused without a word;
    // the line works as before and errno is left alone.
    void pseudoterminal() {
        TestEnv env;
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY2(master >= 0, qPrintable(PseudoterminalFehler(errno)));
        // The slave of a pseudo-terminal can be opened only after both calls have succeeded.
        QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        const QString slave = QString::fromLocal8Bit(::ptsname(master));
        env.schreiben(QStringLiteral("Calorvue.ports"), "COM1=" + slave.toLocal8Bit() + "\n");

        SerialPortBackend port;
        port.setzePortnummer(1);
        errno = EIO;
        QVERIFY(port.öffnen());
        QVERIFY(port.fehler().isEmpty());
        QCOMPARE(port.latenz(), latenz::Stand::Fehlt);
        QVERIFY(env.dialoge.meldungen.isEmpty());

        port.schreiben("00ms\r");
        char puffer[16] = {};
        QByteArray gesendet;
        // The frame may arrive in pieces, so each try appends. On an empty non-blocking master
        // read returns -1; without qMax that length would make QByteArray take the buffer up to
        // its first zero byte, adding old bytes again.
        QTRY_VERIFY_WITH_TIMEOUT((gesendet += QByteArray(puffer, qMax<ssize_t>(0, ::read(master, puffer, sizeof puffer)))) == "00ms\r", 3000);
        QVERIFY(::write(master, "08500\r", 6) == 6);
        QByteArray antwort;
        QTRY_COMPARE_WITH_TIMEOUT(antwort += port.lesen(), QByteArray("08500\r"), 3000);

        // A planted value: the refused request sets errno inside, and the check below fails unless
        // the old value is put back.
        errno = EIO;
        QCOMPARE(latenz::Einschalten(latenz::FürDatei(master)), latenz::Stand::Fehlt);
        QCOMPARE(errno, EIO);
        port.schließen();
        ::close(master);
    }

    // Bytes that belong to an earlier frame never reach the next reply: a
    // reply cut short or one that came after its time-out is cleared away,
    // while a whole reply leaves nothing to clear.
    void eingangLeeren_data() {
        QTest::addColumn<QByteArray>("vorher");   // what came while the program waited
        QTest::addColumn<QByteArray>("spät");     // what came after it had given up
        QTest::newRow("whole reply") << QByteArray("08500\r") << QByteArray();
        // Without clearing, the late "00\r" would end the second read at once, as it already
        // closes with a CR.
        QTest::newRow("cut short") << QByteArray("085") << QByteArray("00\r");
        QTest::newRow("too late") << QByteArray() << QByteArray("08500\r");
    }
    void eingangLeeren() {
        QFETCH(QByteArray, vorher);
        QFETCH(QByteArray, spät);
        TestEnv env;
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY2(master >= 0, qPrintable(PseudoterminalFehler(errno)));
        QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        env.schreiben(QStringLiteral("Calorvue.ports"), "COM1=" + QByteArray(::ptsname(master)) + "\n");
        SerialPortBackend port;
        port.setzePortnummer(1);
        QVERIFY(port.öffnen());
        // The device answers each frame once the whole frame is there.
        auto antworten = [&](const QByteArray& antwort) {
            QByteArray gesendet;
            char puffer[16];
            QTRY_VERIFY_WITH_TIMEOUT((gesendet += QByteArray(puffer, qMax<ssize_t>(0, ::read(master, puffer, sizeof puffer)))).endsWith('\r'), 3000);
            // An empty answer plays the silent device: the frame is taken off the line and nothing
            // is written back.
            if (!antwort.isEmpty()) QCOMPARE(::write(master, antwort.constData(), size_t(antwort.size())), antwort.size());
        };

        port.eingangLeeren();
        port.schreiben("00ms\r");
        antworten(vorher);
        QByteArray erste;
        if (!vorher.isEmpty()) QTRY_COMPARE_WITH_TIMEOUT(erste += port.lesen(), vorher, 3000);
        if (!spät.isEmpty()) QCOMPARE(::write(master, spät.constData(), size_t(spät.size())), spät.size());
        // Gives the late bytes time to reach the port's input; any that came after the clearing
        // would end up in the second reply.
        QTest::qWait(20);

        // Clearing comes before sending, since the other way round it could throw away the start
        // of the new reply.
        port.eingangLeeren();
        port.schreiben("00ms\r");
        antworten("12345\r");
        QByteArray zweite;
        QTRY_VERIFY_WITH_TIMEOUT((zweite += port.lesen()).endsWith('\r'), 3000);
        // Compared after the wait, so leftover bytes show up as a wrong text, such as
        // "00\r12345\r", and not as a time-out.
        QCOMPARE(zweite, QByteArray("12345\r"));
        port.schließen();
        ::close(master);
    }
};

QTEST_GUILESS_MAIN(TstLatenz)
#include "tst_latenz.moc"
