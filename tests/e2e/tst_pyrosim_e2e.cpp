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

// pyrosim on real pseudo-terminals against the QSerialPort backend.
class TstPyrosimE2E : public QObject {
    Q_OBJECT
private slots:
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
        port.eingangLeeren();
        port.schreiben("07ms\r");
        Warten(250);
        QCOMPARE(port.wartend(), 6);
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
        G.ComPort(2) = G.ComPort(1);
        Comm(1).setzePortnummer(1);
        Comm(1).setzeEinstellungen(QStringLiteral("19200,e,8,1"));
        QVERIFY(Comm(1).öffnen());
        QString a1, a2;
        SendeBefehl(QStringLiteral("01ve\r"), a1, 1);
        SendeBefehl(QStringLiteral("02ve\r"), a2, 2);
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
        QVERIFY(zweiter->öffnen());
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
        QSignalSpy weg(&port, &Port::verloren);
        port.schreiben("00ve\r");
        port.schreiben("00ve\r");
        QTRY_COMPARE_WITH_TIMEOUT(weg.count(), 1, 3000);
        QVERIFY(!port.offen());
    }
};

QTEST_GUILESS_MAIN(TstPyrosimE2E)
#include "tst_pyrosim_e2e.moc"
