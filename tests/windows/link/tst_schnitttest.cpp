#include <QtTest>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/base/Global.h"
#include "core/base/Zeitgeber.h"
#include "core/link/Schnitttest.h"
#include "support/SimFixture.h"
#include "windows/link/Schnitttest.h"

namespace {

template <typename T = QWidget>
T* Kind(QWidget* fenster, const QString& name) {
    // findChild matches type and name together, so a control of an unrelated class under the right
    // name counts as missing too. qFatal then ends the test program, which is why callers use the
    // result without a null check.
    T* w = fenster->findChild<T*>(name);
    if (!w) qFatal("no control %s", qPrintable(name));
    return w;
}

QString Text(QWidget* fenster, const char* name) { return Kind<QLabel>(fenster, QString::fromUtf8(name))->text(); }

void Klick(QWidget* fenster, const char* name) {
    QTest::mouseClick(Kind<QPushButton>(fenster, QString::fromUtf8(name)), Qt::LeftButton);
}

// A type 52 on line 1 at address 00, its port open, answering after `verzögerungMs`.
SimDevice& Gerät(SimFixture& f, int verzögerungMs) {
    // The device is held by the line in f.anlage, so the returned reference must not outlive f.
    // Tests keep it to change the replies between two sends.
    SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
    g.störung.verzögerung = verzögerungMs;
    f.portsÖffnen();
    return g;
}

// marke is the size of the recorded list before an action; mid(marke) leaves the frames that were
// sent after it.
QList<QByteArray> RahmenSeit(SimFixture& f, qsizetype marke) { return f.anlage.leitung(1).rahmen.mid(marke); }

}  // namespace

class TstSchnitttest : public QObject {
    Q_OBJECT
private slots:
    void init() { G.Sprache = 1; }

    void testbefehl_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("befehl");
        // The command ends at the first CR or LF and loses its outer blanks. A CR in front
        // therefore leaves an empty command, not the text behind it.
        QTest::newRow("blanks") << " ms " << "ms";
        QTest::newRow("CR inside") << "ms\rpa" << "ms";
        QTest::newRow("LF at end") << "em95\n" << "em95";
        QTest::newRow("CR first") << "\rms" << "";
    }
    void testbefehl() {
        QFETCH(QString, eingabe);
        QFETCH(QString, befehl);
        QCOMPARE(Testbefehl(eingabe), befehl);
    }

    // A reply as it came, read in the program's code page: its control
    // characters and its CR stay what they are.
    void antwortInDerCodepage() {
        SimFixture f;
        SimDevice& g = Gerät(f, 10);
        // Five bytes, and the CR that ends the reply makes the length 6. In Windows-1252 80 is the
        // euro sign and 9A is š; 81 has no character there and comes through as U+0081.
        g.festeAntworten.insert(QStringLiteral("ms"), QByteArray("A\x80\x9A\x81\x01"));
        Schnitttest fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        Klick(&fenster, "BSenden");
        QCOMPARE(Text(&fenster, "LAntwort"), QStringLiteral("A€š\u0081\u0001\r"));
        QCOMPARE(Text(&fenster, "LLänge"), QStringLiteral("6"));
    }

    // Single send, then a 100-fold run on a device whose replies keep, change
    // or lose their length.
    void lauf_data() {
        QTest::addColumn<QByteArray>("danach");   // reply to "ms" after the single send
        QTest::addColumn<bool>("stumm");
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<QString>("zeit");
        // A good send takes the device's 10 ms, so 100 of them show 1.00 s. A failed one costs 150
        // ms, whether the reply is short, long or absent: 100 × 0.15 s = 15.00 s.
        QTest::newRow("constant length") << QByteArray() << false << "0" << "1.00 s";
        QTest::newRow("shorter replies") << QByteArrayLiteral("850") << false << "100" << "15.00 s";
        QTest::newRow("longer replies") << QByteArrayLiteral("108500") << false << "100" << "15.00 s";
        QTest::newRow("no replies") << QByteArray() << true << "100" << "15.00 s";
    }
    void lauf() {
        QFETCH(QByteArray, danach);
        QFETCH(bool, stumm);
        QFETCH(QString, fehler);
        QFETCH(QString, zeit);
        SimFixture f;
        SimDevice& g = Gerät(f, 10);
        Schnitttest fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QCOMPARE(Text(&fenster, "Label4"), QStringLiteral("00"));
        QVERIFY(!Kind(&fenster, QStringLiteral("Picture1"))->isVisibleTo(&fenster));
        Klick(&fenster, "BSenden");
        QCOMPARE(Text(&fenster, "LAntwort"), QStringLiteral("08500\r"));
        QCOMPARE(Text(&fenster, "LLänge"), QStringLiteral("6"));
        QVERIFY(Kind(&fenster, QStringLiteral("Picture1"))->isVisibleTo(&fenster));

        // Changed after the single send has fixed the expected length at 6. Set earlier, the new
        // reply would itself be the reference and the run would count no errors.
        if (!danach.isEmpty()) g.festeAntworten.insert(QStringLiteral("ms"), danach);
        g.störung.stumm = stumm;
        const qsizetype marke = f.anlage.leitung(1).rahmen.size();
        Klick(&fenster, "B100");
        // One frame for each send, also in the failing rows: a wrong or absent reply is not
        // followed by a repeat.
        QCOMPARE(RahmenSeit(f, marke), QList<QByteArray>(100, QByteArrayLiteral("00ms")));
        QCOMPARE(Text(&fenster, "LCount"), QStringLiteral("100"));
        QCOMPARE(Text(&fenster, "LFehler"), fehler);
        QCOMPARE(Text(&fenster, "LZeit"), zeit);
        QVERIFY(!Kind(&fenster, QStringLiteral("BAbbrechen"))->isVisibleTo(&fenster));
    }

    // Replies that alternate between two lengths fail every other send.
    void wechselndeLaenge() {
        SimFixture f;
        SimDevice& g = Gerät(f, 5);
        g.festeAntworten.insert(QStringLiteral("ms"), "08500");
        // Odd k sets a reply of 4 characters, 5 with its CR, which misses the expected 6; even k
        // sets one that fits. Over 100 sends that gives 50 errors, and they do not stop the run.
        const Testlauf lauf = SchnitttestLauf(QStringLiteral("ms"), 6, 100, [&g](int k, int) {
            g.festeAntworten.insert(QStringLiteral("ms"), k % 2 ? QByteArrayLiteral("8500") : QByteArrayLiteral("08500"));
            return true;
        });
        QCOMPARE(lauf.gesendet, 100);
        QCOMPARE(lauf.fehler, 50);
        QVERIFY(!lauf.abgebrochen);
    }

    void eingebettetesCR() {
        SimFixture f;
        Gerät(f, 0);
        Schnitttest fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        Kind<QLineEdit>(&fenster, QStringLiteral("Text1"))->setText(QStringLiteral("ms\r00pa"));
        const qsizetype marke = f.anlage.leitung(1).rahmen.size();
        Klick(&fenster, "BSenden");
        // The lone CR before, then one frame: nothing of the text behind the CR.
        QCOMPARE(RahmenSeit(f, marke), (QList<QByteArray>{QByteArray(), QByteArrayLiteral("00ms")}));
        QCOMPARE(Text(&fenster, "LLänge"), QStringLiteral("6"));
    }

    void abbrechen() {
        SimFixture f;
        Gerät(f, 10);
        Schnitttest fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        Klick(&fenster, "BSenden");
        const qsizetype marke = f.anlage.leitung(1).rahmen.size();
        auto* abbruch = Kind<QPushButton>(&fenster, QStringLiteral("BAbbrechen"));
        bool sichtbar = false;
        // Half-way through the 51st send.
        Zeitgeber::einmal(505, &fenster, [&] {
            // Noted while the run is going, since the button is hidden again by the time the click
            // on B10000 returns.
            sichtbar = abbruch->isVisibleTo(&fenster);
            abbruch->click();
        });
        // Does not return until the run has ended, so the timer above has to be set first and
        // fires from within the run.
        Klick(&fenster, "B10000");
        QVERIFY(sichtbar);
        // At 505 ms 50 sends of 10 ms are done and the 51st is under way. It is completed and
        // counted before the run stops, hence 51 frames and 0.51 s.
        QCOMPARE(RahmenSeit(f, marke).size(), 51);
        QCOMPARE(Text(&fenster, "LCount"), QStringLiteral("51"));
        QCOMPARE(Text(&fenster, "LFehler"), QStringLiteral("0"));
        QCOMPARE(Text(&fenster, "LZeit"), QStringLiteral("0.51 s"));
        QVERIFY(!abbruch->isVisibleTo(&fenster));
        QVERIFY(Kind<QPushButton>(&fenster, QStringLiteral("B10000"))->isEnabled());
        QVERIFY(fenster.isVisible());
    }
};

QTEST_MAIN(TstSchnitttest)
#include "tst_schnitttest.moc"
