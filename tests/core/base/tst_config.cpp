/*
 * Runs the settings file both ways, from the global G to its exact bytes and back, and through the
 * ways it can be damaged or fail to be written. KonfigSchreiben and KonfigLesen work on G and on
 * the file in the current working directory, so each test starts with a TestEnv and expects
 * default settings from there on. The dialogs are recorded in env.dialoge, where the tests count
 * messages and beeps. A damaged file is either rebuilt with defaults or read as it stands, and the
 * tests keep these two outcomes apart.
 */
#include <QtTest>

#include "core/base/Config.h"
#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "support/TestEnv.h"
#include "support/VollesDateisystem.h"

class TstConfig : public QObject {
    Q_OBJECT
private slots:
    void schreibenIstByteGenau() {
        TestEnv env;
        G.Sprache = 2;
        G.Intervall = QStringLiteral("01:02.50");
        // Given without its final separator, which the write must add.
        G.Datenpfad = QStringLiteral("/messung");
        G.Datenkompression = QStringLiteral(" ");
        G.AnzahlGeräte = QStringLiteral("2");
        G.Erinnerung = Falsch;
        // Only one field of each kind is changed, some in slot 1 and some in slot 2, so that mixed
        // up slots or fields show in the bytes.
        G.Adresse(1) = QStringLiteral("07");
        G.ComPort(2) = QStringLiteral("COM3:");
        G.BalkenOben(2) = QStringLiteral("1500");
        G.Baudrate = QStringLiteral("9600");
        QVERIFY(KonfigSchreiben());
        // Twenty lines, each closed by CR LF: seven general ones, six for each of the two slots,
        // and the baud rate last. Numbers held as such have a place for the sign in front and a
        // blank behind, as in " 2 "; settings held as text are written without either.
        const QByteArray erwartet =
            " 2 \r\n01:02.50\r\n/messung/\r\n\r\n \r\n2\r\n 0 \r\n"
            "07\r\nCOM1:\r\n0000\r\n2000\r\n0600\r\n0900\r\n"
            "00\r\nCOM3:\r\n0000\r\n2000\r\n0600\r\n1500\r\n9600\r\n";
        QCOMPARE(env.lesen(workdir::KonfigDatei), erwartet);

        // Read back: the single blank of the compression line reads as empty.
        const Global geschrieben = G;
        // Emptied first, so that the values checked below must come from the file and not from
        // what was set above.
        G = Global{};
        KonfigLesen();
        QVERIFY(env.dialoge.meldungen.isEmpty());
        QCOMPARE(G.Sprache, 2);
        QCOMPARE(G.Intervall, geschrieben.Intervall);
        QCOMPARE(G.Datenpfad, QStringLiteral("/messung/"));
        QCOMPARE(G.Datenkompression, QString());
        QCOMPARE(G.AnzahlGeräte, QStringLiteral("2"));
        QCOMPARE(G.Erinnerung, Falsch);
        QCOMPARE(G.Adresse(1), QStringLiteral("07"));
        QCOMPARE(G.ComPort(2), QStringLiteral("COM3:"));
        QCOMPARE(G.BalkenOben(2), QStringLiteral("1500"));
        QCOMPARE(G.Baudrate, QStringLiteral("9600"));
        // This text is no line of the file, yet it has to be there after reading.
        QVERIFY(!G.KommFehlerText.isEmpty());
    }

    void neuaufbau_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QStringList neunzehn = StandardKonfigZeilen();
        // A valid interval other than the default 00:01.00: if it survived the rebuild, neuaufbau
        // would see it.
        neunzehn[1] = QStringLiteral("00:05.00");
        neunzehn.removeLast();
        QStringList spracheKeineZahl = StandardKonfigZeilen();
        spracheKeineZahl[0] = QStringLiteral("deutsch");
        QStringList erinnerungKeineZahl = StandardKonfigZeilen();
        erinnerungKeineZahl[6] = QStringLiteral("ja");
        // A null array means that no file is written at all; the empty but not null one in the
        // next row makes a file of 0 bytes. neuaufbau tells them apart with isNull.
        QTest::newRow("keine datei") << QByteArray();
        QTest::newRow("leere datei") << QByteArray("");
        QTest::newRow("19 zeilen") << KonfigText(neunzehn);
        QTest::newRow("sprache keine zahl") << KonfigText(spracheKeineZahl);
        QTest::newRow("erinnerung keine zahl") << KonfigText(erinnerungKeineZahl);
    }

    // Only the three faults rebuild the file: any other odd line is read as it
    // stands, and the settings of every other line are kept.
    void ungewoehnlicheZeilenGelesen_data() {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("text");
        const QList<QPair<int, const char*>> fälle = {{2, "1 second"}, {2, "00:01"},  {6, "3"},
                                                      {20, "fast"},    {20, "9600 baud"}, {10, "abc"},
                                                      {19, "0600x"},   {5, "x"},      {12, "005-"}};
        for (const auto& [zeile, text] : fälle)
            QTest::newRow(qPrintable(QStringLiteral("zeile %1 \"%2\"").arg(zeile).arg(QLatin1String(text))))
                << zeile << QString::fromLatin1(text);
    }
    void ungewoehnlicheZeilenGelesen() {
        QFETCH(int, zeile);
        QFETCH(QString, text);
        TestEnv env;
        QStringList zeilen = StandardKonfigZeilen();
        zeilen[zeile - 1] = text;
        zeilen[7] = QStringLiteral("07");
        const QByteArray inhalt = KonfigText(zeilen);
        env.schreiben(workdir::KonfigDatei, inhalt);
        KonfigLesen();
        QVERIFY(env.dialoge.meldungen.isEmpty());
        QCOMPARE(env.dialoge.piepser, 0);
        QCOMPARE(env.lesen(workdir::KonfigDatei), inhalt);
        // After a rebuild this would be 99, as neuaufbau expects.
        QCOMPARE(G.Sprache, 1);
        QCOMPARE(G.Adresse(1), QStringLiteral("07"));
        QCOMPARE(KonfigZeilen().value(zeile - 1).trimmed(), text.trimmed());
    }
    void neuaufbau() {
        QFETCH(QByteArray, inhalt);
        TestEnv env;
        if (!inhalt.isNull()) env.schreiben(workdir::KonfigDatei, inhalt);
        KonfigLesen();
        QCOMPARE(env.dialoge.meldungen.size(), 1);
        QCOMPARE(env.dialoge.meldungen[0].text, QStringLiteral("Config-File korrupt !  I build a new one."));
        QCOMPARE(env.dialoge.meldungen[0].symbol, Symbol::Warnung);
        QCOMPARE(env.dialoge.piepser, 1);
        // Everything read before the fault is replaced by the defaults.
        QCOMPARE(G.Sprache, 99);
        QCOMPARE(G.Intervall, QStringLiteral("00:01.00"));
        QCOMPARE(G.Erinnerung, Wahr);
        QCOMPARE(G.Datenpfad, workdir::pfad() + u'/');
        // A rebuild also writes the file anew, with the working directory as data path, + as
        // compression and -1 for Wahr.
        const QByteArray erwartet = " 99 \r\n00:01.00\r\n" + (workdir::pfad() + u'/').toUtf8() +
                                    "\r\n\r\n+\r\n1\r\n-1 \r\n"
                                    "00\r\nCOM1:\r\n0000\r\n2000\r\n0600\r\n0900\r\n"
                                    "00\r\nCOM2:\r\n0000\r\n2000\r\n0600\r\n0900\r\n19200\r\n";
        QCOMPARE(env.lesen(workdir::KonfigDatei), erwartet);
    }

    void grafikGrenzenRepariert_data() {
        QTest::addColumn<QString>("unten");
        QTest::addColumn<QString>("oben");
        QTest::addColumn<QString>("gelesen");
        // An upper limit that is not above the lower one becomes the lower one plus 50: 2000 and
        // 1500 give 2050. The result is a computed number, so 0900 gives 950 without the leading
        // zero. A pair in order keeps its text.
        QTest::newRow("oben kleiner") << "2000" << "1500" << "2050";
        QTest::newRow("gleich") << "1000" << "1000" << "1050";
        QTest::newRow("fuehrende null") << "0900" << "0100" << "950";
        QTest::newRow("in ordnung") << "0000" << "2000" << "2000";
    }
    void grafikGrenzenRepariert() {
        QFETCH(QString, unten);
        QFETCH(QString, oben);
        QFETCH(QString, gelesen);
        TestEnv env;
        QStringList zeilen = StandardKonfigZeilen();
        // Index 15 is the third of the slot's six lines, the lower limit of the graph; the upper
        // one follows it.
        zeilen[15] = unten;  // slot 2
        zeilen[16] = oben;
        const QByteArray datei = KonfigText(zeilen);
        env.schreiben(workdir::KonfigDatei, datei);
        KonfigLesen();
        QVERIFY(env.dialoge.meldungen.isEmpty());
        QCOMPARE(G.GrafikOben(2), gelesen);
        // The repair stays within its slot.
        QCOMPARE(G.GrafikOben(1), QStringLiteral("2000"));
        QCOMPARE(env.lesen(workdir::KonfigDatei), datei);  // not rewritten
    }

    void felder() {
        TestEnv env;
        QStringList zeilen = StandardKonfigZeilen();
        zeilen[0] = QStringLiteral("   0   ");
        // Without quotes a line's value ends at the comma, so only /a is left. The port below is
        // quoted and keeps its comma, while the quotes themselves go.
        zeilen[2] = QStringLiteral("/a,b/");
        zeilen[4] = QStringLiteral(" ");
        zeilen[6] = QStringLiteral("0");
        zeilen[8] = QStringLiteral("\"COM9:, spare\"");
        env.schreiben(workdir::KonfigDatei, KonfigText(zeilen));
        KonfigLesen();
        QVERIFY(env.dialoge.meldungen.isEmpty());
        QCOMPARE(G.Sprache, 0);
        QCOMPARE(G.Datenpfad, QStringLiteral("/a"));
        QCOMPARE(G.Datenkompression, QString());
        QCOMPARE(G.Erinnerung, Falsch);
        // A port that does not exist is used as it stands; the windows say so.
        QCOMPARE(G.ComPort(1), QStringLiteral("COM9:, spare"));
        // A path without its final separator gets one with the next write.
        KonfigSchreiben();
        QCOMPARE(G.Datenpfad, QStringLiteral("/a/"));
        QVERIFY(env.lesen(workdir::KonfigDatei).contains("\r\n/a/\r\n"));
    }

    void vollePlatteLaesstDieAlteDatei() {
        // A full disk: the write fails, is reported, and the old file stays
        // whole (so the next start does not reset every setting).
        TestEnv env;
        VOLLES_DATEISYSTEM(platte, 64 * 1024);
        workdir::setzen(platte.pfad());
        G.Intervall = QStringLiteral("00:02.00");
        // This write must succeed while there is still room: it makes the old file that the failed
        // write has to leave alone.
        QVERIFY(KonfigSchreiben());
        QFile vorher(platte.datei(workdir::KonfigDatei));
        QVERIFY(vorher.open(QIODevice::ReadOnly));
        const QByteArray inhalt = vorher.readAll();
        vorher.close();
        platte.füllen();
        // A different interval, so that a new file that got through after all would differ from
        // the old bytes.
        G.Intervall = QStringLiteral("00:05.00");
        QVERIFY(!KonfigSchreiben());
        QCOMPARE(env.dialoge.meldungen.size(), 1);
        QVERIFY2(env.dialoge.meldungen[0].text.contains(QStringLiteral("No space left on device")),
                 qPrintable(env.dialoge.meldungen[0].text));
        QFile danach(platte.datei(workdir::KonfigDatei));
        QVERIFY(danach.open(QIODevice::ReadOnly));
        QCOMPARE(danach.readAll(), inhalt);
        // Back to the test's own folder before the small disk goes out of scope.
        workdir::setzen(env.datei(QString()));
    }

    void schreibfehlerEinmalGemeldet() {
        TestEnv env;
        // A folder cannot be opened for writing, whatever rights the tests run with, so the write
        // is sure to fail.
        QDir(workdir::pfad()).mkdir(workdir::KonfigDatei);  // a folder where the file belongs
        QVERIFY(!KonfigSchreiben());
        // Fails again and returns false again, but adds no second message.
        QVERIFY(!KonfigSchreiben());
        QCOMPARE(env.dialoge.meldungen.size(), 1);
        QVERIFY(env.dialoge.meldungen[0].text.contains(QStringLiteral("Calorvue.cfg")));
        QCOMPARE(G.Intervall, QStringLiteral("00:01.00"));  // the settings in memory stay

        QDir(workdir::pfad()).rmdir(workdir::KonfigDatei);
        // A write that succeeds ends the silence, so the next failure counts as new.
        QVERIFY(KonfigSchreiben());
        // The file just written has to go first, or mkdir could not take its name.
        QDir(workdir::pfad()).remove(workdir::KonfigDatei);
        QDir(workdir::pfad()).mkdir(workdir::KonfigDatei);
        QVERIFY(!KonfigSchreiben());
        QCOMPARE(env.dialoge.meldungen.size(), 2);  // a new failure is reported again
    }
};

QTEST_GUILESS_MAIN(TstConfig)
#include "tst_config.moc"
