#include <QtTest>

#include "core/base/Wait.h"
#include "sim/Line.h"
#include "sim/Options.h"
#include "sim/SimPort.h"
#include "sim/Uart.h"
#include "support/TestEnv.h"

namespace {

// Everything the line sends back for these characters at this speed.
QByteArray Zurück(SimLine& leitung, const QByteArray& zeichen, int baud) {
    QByteArray alles;
    for (const Antwortstück& stück : leitung.empfange(zeichen, baud)) alles += stück.daten;
    return alles;
}

}  // namespace

// The line as a wire: what a device hears of a frame sent at another speed,
// and what the program hears of a reply.
class TstSimLine : public QObject {
    Q_OBJECT
private slots:
    void uartEmpfang_data() {
        QTest::addColumn<QByteArray>("gesendet");
        QTest::addColumn<int>("sendeBaud");
        QTest::addColumn<int>("empfangsBaud");
        QTest::addColumn<QByteArray>("empfangen");
        // 'U' at 9600 is 0 10101010 0 1; sampled twice as often from its
        // falling edge: bits 0 1 1 0 0 1 1 0, then from the next edge inside
        // it 0 1 1 0 0 0 0 1, lowest first.
        QTest::newRow("9600 read at 19200") << QByteArray("U") << 9600 << 19200 << QByteArray("\x66\x86");
        QTest::newRow("same speed") << QByteArray("07ms\r") << 19200 << 19200 << QByteArray("07ms\r");
        QTest::newRow("unknown speed") << QByteArray("07ms\r") << 19200 << 0 << QByteArray();
    }
    void uartEmpfang() {
        QFETCH(QByteArray, gesendet);
        QFETCH(int, sendeBaud);
        QFETCH(int, empfangsBaud);
        QFETCH(QByteArray, empfangen);
        QCOMPARE(uart::Empfangen(gesendet, sendeBaud, empfangsBaud), empfangen);
    }

    // The sampling itself: every byte survives a receiver 1.5 % off (what a
    // UART tolerates), none of the eight rates reads another one's frame.
    void uartToleranzUndFremdeRaten() {
        QByteArray alle;
        for (int b = 0; b < 256; ++b) alle += char(b);
        QCOMPARE(uart::Empfangen(alle, 19200, 19488), alle);
        QCOMPARE(uart::Empfangen(alle, 19200, 18912), alle);
        const QList<int> raten = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
        for (int s : raten)
            for (int e : raten) {
                if (s == e) continue;
                const QByteArray r = uart::Empfangen("07ms\r", s, e);
                QVERIFY2(!r.contains("07ms") && r != "\r", qPrintable(QStringLiteral("%1 -> %2: %3").arg(s).arg(e).arg(QString::fromLatin1(r.toHex()))));
                // A slower receiver reads fewer bytes, a faster one more.
                QVERIFY(e < s ? r.size() < 5 : r.size() >= 5);
            }
    }

    // What a device heard at the wrong speed stays in its buffer until a CR:
    // the next frame at its own speed comes after it and is not its own.
    // The wrong-speed frame reaches no one, not even the device that has
    // the rate the frame came at.
    void fremdeRateVerstuemmeltDenNaechstenRahmen() {
        TestEnv env;
        SimLine leitung;
        leitung.gerätHinzufügen(QStringLiteral("52"), QStringLiteral("07"), 9600);
        leitung.gerätHinzufügen(QStringLiteral("52"), QStringLiteral("08"), 19200);
        QCOMPARE(Zurück(leitung, "07ms\r", 19200), QByteArray());
        QCOMPARE(Zurück(leitung, "07ms\r", 9600), QByteArray());
        QCOMPARE(Zurück(leitung, "08ms\r", 19200), QByteArray());
        // A CR at the device's speed ends what it heard.
        QCOMPARE(Zurück(leitung, "\r07ms\r", 9600), QByteArray("08500\r"));
        QCOMPARE(Zurück(leitung, "\r08ms\r", 19200), QByteArray("08500\r"));
        // The program's frames are logged as it sent them.
        QCOMPARE(leitung.rahmen.mid(0, 3), (QList<QByteArray>{"07ms", "07ms", "08ms"}));
        QCOMPARE(leitung.rahmenBaud.mid(0, 3), (QList<int>{19200, 9600, 19200}));
    }

    // A device that restarts hears nothing, and so keeps nothing of it.
    void neustartVergisstFremdes() {
        TestEnv env;
        SimLine leitung;
        SimDevice& g = leitung.gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        QCOMPARE(Zurück(leitung, "00br3\r", 19200), QByteArray("ok\r"));
        QCOMPARE(Zurück(leitung, "00ms\r", 19200), QByteArray());
        env.uhr.vorstellen(g.neustartMs);
        QCOMPARE(Zurück(leitung, "00ms\r", 9600), QByteArray("08500\r"));
    }

    // A reply goes out at the device's speed; a port set to another one by
    // the time it arrives reads other bytes.
    void antwortBeiAndererRate() {
        TestEnv env;
        SimPlant anlage;
        SimDevice& g = anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        g.störung.verzögerung = 50;
        auto port = anlage.neuerPort();
        port->setzePortnummer(1);
        port->setzeEinstellungen(QStringLiteral("19200,e,8,1"));
        QVERIFY(port->öffnen());
        port->schreiben("00ms\r");
        port->setzeEinstellungen(QStringLiteral("9600,e,8,1"));
        Warten(100);
        const QByteArray gelesen = port->lesen();
        QCOMPARE(gelesen, uart::Empfangen("08500\r", 19200, 9600));
        QVERIFY(!gelesen.contains("08500"));
        port->setzeEinstellungen(QStringLiteral("19200,e,8,1"));
        port->schreiben("00ms\r");
        Warten(100);
        QCOMPARE(port->lesen(), QByteArray("08500\r"));
    }

    // The fixed replies of pyrosim's --fault reply:CMD=TEXT.
    void festeAntwort_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("wert");         // behind the letters "mt"
        QTest::addColumn<QByteArray>("antwort");
        QTest::newRow("one digit") << "reply:mt=5" << true << "" << QByteArray("5");
        QTest::newRow("empty") << "reply:mt=" << true << "" << QByteArray("");
        QTest::newRow("with equals sign") << "reply:mt=a=b" << true << "" << QByteArray("a=b");
        QTest::newRow("with a value") << "reply:mt?=0099" << true << "?" << QByteArray("0099");
        QTest::newRow("one letter") << "reply:m=5" << false << "" << QByteArray();
        QTest::newRow("no text") << "reply:mt" << false << "" << QByteArray();
    }
    void festeAntwort() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, wert);
        QFETCH(QByteArray, antwort);
        TestEnv env;
        SimDevice g(QStringLiteral("06"), QStringLiteral("00"), 19200);
        g.status = QStringLiteral("800004");
        int weg = -1;
        QCOMPARE(StörungLesen(text, g.störung, weg, &g.festeAntworten), ok);
        // Without a place for them, fixed replies are not read.
        QVERIFY(!StörungLesen(text, g.störung, weg));
        if (ok) QCOMPARE(g.antworte(QStringLiteral("mt"), wert), std::optional<QByteArray>(antwort));
    }

    // TYPE@ADDRESS:BAUD, with the model -C of type 80.
    void geraeteAngabe_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("modellC");
        QTest::newRow("rd 8000") << "COM1=80@01:9600" << true << false;
        QTest::newRow("rd 8000-c") << "COM1=80-C@01:9600" << true << true;
        QTest::newRow("-c of another type") << "COM1=52-C@01:9600" << false << false;
        QTest::newRow("other model letter") << "COM1=80-D@01:9600" << false << false;
    }
    void geraeteAngabe() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(bool, modellC);
        QString fehler;
        const auto zeile = LineSpecLesen(text, &fehler);
        QCOMPARE(bool(zeile), ok);
        QCOMPARE(fehler.isEmpty(), ok);
        if (ok) {
            QCOMPARE(zeile->geräte.value(0).typ, QStringLiteral("80"));
            QCOMPARE(zeile->geräte.value(0).modellC, modellC);
        }
    }
};

QTEST_GUILESS_MAIN(TstSimLine)
#include "tst_simline.moc"
