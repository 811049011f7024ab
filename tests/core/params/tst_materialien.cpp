/*
 * Checks how a text file of materials, one "number=text" entry to a line, is read, written back,
 * chosen from and added to. Reading hands out the lines, a mark for a file that is too large, and
 * the encoding; that encoding is passed on to the check of a new entry and to the writing. Neither
 * reading nor writing takes a path: both find the file through the working directory, so a TestEnv
 * stands before the file is touched. The messages depend on the global G.Sprache, set before the
 * calls whose texts are compared. Qt Test runs a slot once for each row of its "_data" partner.
 */
#include <QtTest>

#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/params/Materialien.h"
#include "support/TestEnv.h"
#include "support/VollesDateisystem.h"

#include <sys/stat.h>

class TstMaterialien : public QObject {
    Q_OBJECT
private slots:
    void lesen_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("zeilen");
        // An empty file has no lines at all, not one empty line; likewise the CR LF at the end of
        // a file opens no further line.
        QTest::newRow("leer") << QByteArray() << QStringList();
        QTest::newRow("CR LF") << QByteArray("95=Stahl\r\n85,5=Keramik\r\n")
                               << QStringList{"95=Stahl", "85,5=Keramik"};
        QTest::newRow("letzte Zeile ohne Ende") << QByteArray("95=Stahl\r\nGlas") << QStringList{"95=Stahl", "Glas"};
        // A lone LF and a lone CR each end a line, while the CR LF of the other rows counts as one
        // end and not as two.
        QTest::newRow("LF und CR allein") << QByteArray("a=1\nb=2\rc=3") << QStringList{"a=1", "b=2", "c=3"};
        QTest::newRow("Leerzeile bleibt") << QByteArray("a=1\r\n\r\nb=2\r\n") << QStringList{"a=1", "", "b=2"};
        // The literals are split after \xB0 because C is a hex digit: written in one piece, the
        // escape would swallow the letter.
        QTest::newRow("UTF-8") << QByteArray("90=Ofen 1200 \xC2\xB0" "C\r\n80=Gie\xC3\x9F" "form\r\n")
                               << QStringList{QStringLiteral("90=Ofen 1200 °C"), QStringLiteral("80=Gießform")};
        // The three bytes of the mark must not turn up in the first entry, or its number could no
        // longer be read.
        QTest::newRow("UTF-8 mit BOM") << QByteArray("\xEF\xBB\xBF" "90=\xC2\xB0" "C\r\n")
                                       << QStringList{QStringLiteral("90=°C")};
        // \xB0 followed by C is no valid UTF-8, so the bytes have to be taken as Windows-1252.
        // There \x80 is the euro sign, which sets the code page apart from Latin-1.
        QTest::newRow("Windows-1252") << QByteArray("90=Ofen 1200 \xB0" "C\r\n80=Gie\xDF" "form \x80\r\n")
                                      << QStringList{QStringLiteral("90=Ofen 1200 °C"), QStringLiteral("80=Gießform €")};
    }
    void lesen() {
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, zeilen);
        TestEnv env;
        env.schreiben(workdir::MaterialDatei, inhalt);
        QCOMPARE(MaterialdateiLesen().zeilen, zeilen);
    }

    void ohneDatei() {
        TestEnv env;
        QVERIFY(MaterialdateiLesen().zeilen.isEmpty());
        QDir(workdir::pfad()).mkdir(workdir::MaterialDatei);  // a folder where the file belongs
        QVERIFY(MaterialdateiLesen().zeilen.isEmpty());
    }

    void keineDateiSondernRohr() {
        // A pipe would block the window for good if it were opened.
        TestEnv env;
        // Mode 0600 gives the owner full access, so the empty list cannot come from missing
        // rights.
        QVERIFY(::mkfifo(QFile::encodeName(workdir::datei(workdir::MaterialDatei)).constData(), 0600) == 0);
        QVERIFY(MaterialdateiLesen().zeilen.isEmpty());
    }

    // Read whole or not at all: a file beyond a limit is marked too large,
    // and nothing of it is listed, so nothing can be written back cut.
    void grenzen_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("zuGross");
        QTest::addColumn<int>("zeilen");
        QByteArray müll;
        // The fixed seed gives the same bytes in every run, so a failure can be repeated.
        QRandomGenerator zufall(4711);
        while (müll.size() < 3 * 1024 * 1024) {
            const quint32 z = zufall.generate();
            müll += char(z & 0xFF);
            // The bits above the low eight decide on the line end, independent of the byte just
            // added. About every seventh byte is followed by one, so the lines stay mostly short
            // and the file is not just one long line.
            if ((z >> 8) % 7 == 0) müll += '\n';
        }
        QTest::newRow("3 MB binary") << müll << true << 0;
        // Each line has exactly the permitted length, 3 characters for "95=" and the rest x, so
        // the length of a line cannot be what makes this file too large.
        QByteArray lang;
        while (lang.size() <= MaterialHöchstBytes) lang += "95=" + QByteArray(MaterialHöchstZeichen - 3, 'x') + "\r\n";
        QTest::newRow("over a megabyte in whole lines") << lang << true << 0;
        QByteArray volleZeilen;
        // The numbers run from 0 to 99 and all lines are expected back: reading does not judge the
        // value, that happens on choosing or adding.
        for (int i = 0; i < MaterialHöchstZeilen; ++i) volleZeilen += QByteArray::number(i % 100) + "=Stoff\r\n";
        QTest::newRow("lines at the limit") << volleZeilen << false << MaterialHöchstZeilen;
        // The added line has no line end and still counts, which brings the file to one more than
        // the limit.
        QTest::newRow("one line more") << volleZeilen + "5=Rest" << true << 0;
        QTest::newRow("empty lines over the limit") << QByteArray(MaterialHöchstZeilen + 1, '\n') << true << 0;
        QTest::newRow("line at the limit") << "95=" + QByteArray(MaterialHöchstZeichen - 3, 'x') << false << 1;
        // 3 + (limit - 2) characters make one more than the limit; the CR LF is not part of the
        // length.
        QTest::newRow("line one longer") << "95=" + QByteArray(MaterialHöchstZeichen - 2, 'x') + "\r\n" << true << 0;
    }
    void grenzen() {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, zuGross);
        QFETCH(int, zeilen);
        TestEnv env;
        env.schreiben(workdir::MaterialDatei, inhalt);
        const Materialdatei d = MaterialdateiLesen();
        QCOMPARE(d.zuGroß, zuGross);
        QCOMPARE(d.zeilen.size(), zeilen);
        for (const QString& z : d.zeilen) QVERIFY(z.size() <= MaterialHöchstZeichen);
        if (!zuGross) {
            // What was read goes back as it came.
            QVERIFY(MaterialdateiSchreiben(QStringList{QString()} + d.zeilen, d.kodierung));
            // Writing ends every line with CR LF, so a file whose last line had no end grows by 2
            // bytes, as in the row "line at the limit".
            QCOMPARE(env.lesen(workdir::MaterialDatei).size(), inhalt.size() + (inhalt.endsWith('\n') ? 0 : 2));
        }
    }

    void schreiben() {
        TestEnv env;
        // The list starts with an empty entry at index 0 and the lines of the file follow from
        // index 1, hence the mid(1) below. An entry without an equals sign is written like the
        // others; writing does not check the form.
        const QStringList liste{QString(), QStringLiteral("95,6=Stahl"), QStringLiteral("90=Ofen °C"),
                                QStringLiteral("ohne Gleich")};
        QString fehler;
        QVERIFY2(MaterialdateiSchreiben(liste, Materialkodierung::Windows1252, &fehler), qPrintable(fehler));
        // The empty entry stays out; Windows-1252 with CR LF.
        QCOMPARE(env.lesen(workdir::MaterialDatei), QByteArray("95,6=Stahl\r\n90=Ofen \xB0" "C\r\nohne Gleich\r\n"));
        QCOMPARE(MaterialdateiLesen().zeilen, liste.mid(1));

        // With nothing but the empty entry the write succeeds and leaves a file of 0 bytes,
        // without a stray CR LF.
        QVERIFY(MaterialdateiSchreiben({QString()}, Materialkodierung::Windows1252, &fehler));
        QCOMPARE(env.lesen(workdir::MaterialDatei), QByteArray());
    }

    void inDerKodierungDesLesens_data() {
        // A file goes back in the encoding it came in, so the lines nobody
        // touched keep their bytes; an entry the code page cannot hold is
        // refused before it is taken.
        QTest::addColumn<QByteArray>("vorher");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<bool>("aufgenommen");
        QTest::addColumn<QByteArray>("nachher");
        // Ł and ź do not exist in Windows-1252, so this entry can only be taken because the file
        // was read as UTF-8.
        QTest::newRow("UTF-8") << QByteArray("90=Ofen \xC2\xB0" "C\r\n") << QStringLiteral("80=Łódź")
                               << true << QByteArray("90=Ofen \xC2\xB0" "C\r\n80=\xC5\x81\xC3\xB3" "d\xC5\xBA\r\n");
        QTest::newRow("UTF-8 mit Marke") << QByteArray("\xEF\xBB\xBF" "90=\xC2\xB0" "C\r\n") << QStringLiteral("80=Glas")
                                         << true << QByteArray("\xEF\xBB\xBF" "90=\xC2\xB0" "C\r\n80=Glas\r\n");
        QTest::newRow("Windows-1252") << QByteArray("90=Ofen \xB0" "C\r\n") << QStringLiteral("80=Gießform €")
                                      << true << QByteArray("90=Ofen \xB0" "C\r\n80=Gie\xDF" "form \x80\r\n");
        QTest::newRow("Windows-1252 ohne Ł") << QByteArray("90=Ofen \xB0" "C\r\n") << QStringLiteral("80=Łódź")
                                             << false << QByteArray("90=Ofen \xB0" "C\r\n");
        // Here no file is created beforehand. Reading then reports Windows-1252, so the degree
        // sign is written as the single byte \xB0.
        QTest::newRow("neue Datei") << QByteArray() << QStringLiteral("80=Ofen °C") << true
                                    << QByteArray("80=Ofen \xB0" "C\r\n");
    }
    void inDerKodierungDesLesens() {
        QFETCH(QByteArray, vorher);
        QFETCH(QString, neu);
        QFETCH(bool, aufgenommen);
        QFETCH(QByteArray, nachher);
        TestEnv env;
        G.Sprache = 1;
        if (!vorher.isEmpty()) env.schreiben(workdir::MaterialDatei, vorher);
        const Materialdatei datei = MaterialdateiLesen();
        const MaterialZusatz z = MaterialPrüfen(neu, QStringLiteral("10"), datei.kodierung);
        QCOMPARE(z.ergebnis == MaterialZusatz::Ergebnis::Aufnehmen, aufgenommen);
        // The ó would fit the code page, Ł and ź would not; the message names the first that
        // fails.
        if (!aufgenommen) QCOMPARE(z.meldung, QStringLiteral("The character \"Ł\" cannot stand in mat.txt (the file is written in the Windows code page). The entry is not added."));
        QStringList liste = QStringList{QString()} + datei.zeilen;
        // A refused entry stays out of the list, so the write that follows must give back the old
        // bytes unchanged.
        if (aufgenommen) liste << neu;
        QString fehler;
        QVERIFY2(MaterialdateiSchreiben(liste, datei.kodierung, &fehler), qPrintable(fehler));
        QCOMPARE(env.lesen(workdir::MaterialDatei), nachher);
    }

    void schreibfehlerLaesstAlteDatei() {
        TestEnv env;
        VOLLES_DATEISYSTEM(platte, 16 * 1024);
        workdir::setzen(platte.pfad());
        QVERIFY(MaterialdateiSchreiben({QString(), QStringLiteral("95=Stahl"), QStringLiteral("80=Glas")}, Materialkodierung::Windows1252));
        // The short list has to be on the disk before it is filled, otherwise there would be no
        // old file to keep.
        platte.füllen();
        QStringList viele{QString()};
        // 5000 lines of 22 to 25 bytes come to about 124,000 bytes, far more than the 16,384 of
        // the file system, so the write must fail.
        for (int i = 0; i < 5000; ++i) viele << QStringLiteral("50=Material Nummer %1").arg(i);
        QString fehler;
        QVERIFY(!MaterialdateiSchreiben(viele, Materialkodierung::Windows1252, &fehler));
        QVERIFY(!fehler.isEmpty());
        // The failed write may neither cut nor empty the file: both old entries are still read.
        QCOMPARE(MaterialdateiLesen().zeilen, (QStringList{QStringLiteral("95=Stahl"), QStringLiteral("80=Glas")}));
        // The working directory is global and would otherwise still point to the small file system
        // after this test.
        workdir::setzen(env.datei(QString()));
    }

    void waehlen_data() {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("emiMin");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<int>("wert");
        const int nichts = int(MaterialWahl::Ergebnis::Nichts), ungültig = int(MaterialWahl::Ergebnis::Ungültig),
                  über = int(MaterialWahl::Ergebnis::Übernehmen);
        // Choosing takes a comma or a point as the decimal sign and rounds to whole numbers,
        // halves upwards: 95,6 gives 96 and 94.5 gives 95, where rounding to even would give 94.
        QTest::newRow("95,6 wird 96") << "95,6=Stahl" << "10" << über << 96;
        QTest::newRow("halbe hinauf") << "94.5=Stahl" << "10" << über << 95;
        QTest::newRow("100") << "100=Schwarzkörper" << "10" << über << 100;
        QTest::newRow("100,4 gerundet 100") << "100,4=x" << "10" << über << 100;
        // The range is checked after rounding: 100,4 becomes 100 and passes, 100,5 becomes 101 and
        // is refused. At the lower end 9,5 becomes 10 and just reaches the minimum.
        QTest::newRow("100,5 zu groß") << "100,5=x" << "10" << ungültig << 0;
        QTest::newRow("unter EmiMin") << "9=Alu blank" << "10" << ungültig << 0;
        QTest::newRow("9,5 wird 10") << "9,5=Alu" << "10" << über << 10;
        QTest::newRow("zweites Gleich") << "80=a=b" << "10" << über << 80;
        // A line without an equals sign is no error; it chooses nothing. With the sign but no
        // number before it, as in "=Text", the entry is invalid.
        QTest::newRow("ohne Gleich") << "Überschrift" << "10" << nichts << 0;
        QTest::newRow("leer") << "" << "10" << nichts << 0;
        QTest::newRow("keine Zahl") << "=Text" << "10" << ungültig << 0;
    }
    void waehlen() {
        QFETCH(QString, eintrag);
        QFETCH(QString, emiMin);
        QFETCH(int, ergebnis);
        QFETCH(int, wert);
        TestEnv env;
        G.Sprache = 0;
        const MaterialWahl w = MaterialWählen(eintrag, emiMin);
        QCOMPARE(int(w.ergebnis), ergebnis);
        // The value is compared only when it is taken over; the 0 in the other rows is a filler.
        if (w.ergebnis == MaterialWahl::Ergebnis::Übernehmen) {
            QCOMPARE(w.wert, wert);
            QCOMPARE(w.anzeige, QString::number(wert));
        }
        if (w.ergebnis == MaterialWahl::Ergebnis::Ungültig) {
            QCOMPARE(w.meldung, QStringLiteral("Unzulässiger Wert!"));
            QCOMPARE(w.symbol, Symbol::Fehler);
        }
    }

    void hinzufuegen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<int>("symbol");
        using E = MaterialZusatz::Ergebnis;
        const int warnung = int(Symbol::Warnung), fehler = int(Symbol::Fehler), keins = int(Symbol::Keins);
        QTest::newRow("leer") << "" << int(E::Leer) << "" << keins;
        QTest::newRow("ohne Gleich") << "95 Stahl" << int(E::GleichFehlt) << "A \"=\" is missing!" << warnung;
        QTest::newRow("ohne Text") << "95=" << int(E::TextFehlt) << "Text is missing!" << warnung;
        QTest::newRow("95,6 ungerundet") << "95,6=Stahl" << int(E::Aufnehmen) << "" << keins;
        // Unlike choosing, adding checks the number as typed: 100,4 is over 100 and 9,6 is under
        // 10, though both would round into the range. The minimum itself is allowed.
        QTest::newRow("100,4 nicht gerundet") << "100,4=x" << int(E::Ungültig) << "Invalid value!" << fehler;
        QTest::newRow("9,6 nicht gerundet") << "9,6=x" << int(E::Ungültig) << "Invalid value!" << fehler;
        QTest::newRow("untere Grenze") << "10=x" << int(E::Aufnehmen) << "" << keins;
    }
    void hinzufuegen() {
        QFETCH(QString, text);
        QFETCH(int, ergebnis);
        QFETCH(QString, meldung);
        QFETCH(int, symbol);
        TestEnv env;
        G.Sprache = 1;
        const MaterialZusatz z = MaterialPrüfen(text, QStringLiteral("10"));
        QCOMPARE(int(z.ergebnis), ergebnis);
        QCOMPARE(z.meldung, meldung);
        QCOMPARE(int(z.symbol), symbol);
    }

    void deutscheMeldungen() {
        TestEnv env;
        G.Sprache = 0;
        QCOMPARE(MaterialPrüfen(QStringLiteral("95"), QStringLiteral("10")).meldung, QStringLiteral("Ein \"=\" fehlt!"));
        QCOMPARE(MaterialPrüfen(QStringLiteral("95="), QStringLiteral("10")).meldung, QStringLiteral("Text fehlt!"));
    }

    void loeschen() {
        // Zero is refused although the flag is true, and 2 because the flag is false; both
        // conditions have to hold, as for 1 with true.
        QVERIFY(!MaterialLöschbar(0, true));
        QVERIFY(!MaterialLöschbar(2, false));
        QVERIFY(MaterialLöschbar(1, true));
    }
};

QTEST_GUILESS_MAIN(TstMaterialien)
#include "tst_materialien.moc"
