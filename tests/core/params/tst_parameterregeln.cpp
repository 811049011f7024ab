/*
 * Pins the rules that turn a typed parameter text into a verdict, a display text and the digits to
 * send. A function ending in _data fills a table, and Qt Test runs the slot of the same name once
 * per row, so column names and types must agree with the QFETCH lines. A row's values must also
 * follow the order of the addColumn calls. Messages come from the language index in the global
 * G.Sprache, so a slot that compares wording sets it right before the call. The remaining slots
 * list their cases inline and stop at the first failure.
 */
#include <QtTest>

#include "core/base/Global.h"
#include "core/params/Parameterregeln.h"
#include "core/params/Pyrotyp.h"
#include "support/TestEnv.h"

class TstParameterregeln : public QObject {
    Q_OBJECT
private slots:
    // The verdict travels as int because an enum column would need its own metatype. An accepted
    // value goes out as two digits, or with zehntel as four digits holding value × 10.
    void emissionsgrad_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("alt");
        QTest::addColumn<bool>("zehntel");
        QTest::addColumn<QString>("emiMin");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<QString>("anzeige");
        QTest::addColumn<QString>("wert");
        const int unv = int(Prüfung::Unverändert), senden = int(Prüfung::Senden), ab = int(Prüfung::Abgewiesen);
        // Two digits cannot hold 100, so it is sent as 00 while the display keeps 100.
        QTest::newRow("100 wird 00") << "100" << " 95" << false << "10" << senden << "100" << "00";
        // A single digit is shown unpadded but sent with a leading zero; two digits are shown with
        // a leading blank, as 95 is in the next row.
        QTest::newRow("5 wird 05") << "5" << " 95" << false << "05" << senden << "5" << "05";
        QTest::newRow("zwei Stellen mit Blank") << "95" << "100" << false << "10" << senden << " 95" << "95";
        QTest::newRow("untere Grenze gilt") << "10" << " 95" << false << "10" << senden << " 10" << "10";
        // A refused entry puts the old text back into the display and leaves wert empty, so there
        // is nothing to send.
        QTest::newRow("unter der Grenze") << "9" << " 95" << false << "10" << ab << " 95" << "";
        // Empty input is not treated as "no change": it counts as 0, falls below 10 and is
        // refused.
        QTest::newRow("leer ist 0") << "" << " 95" << false << "10" << ab << " 95" << "";
        // The comma is accepted as decimal separator but shown as a point. 95.5 × 10 = 955 is
        // padded to 0955.
        QTest::newRow("zehntel mit Komma") << "95,5" << "95.0" << true << "10" << senden << "95.5" << "0955";
        QTest::newRow("zehntel 100") << "100" << "95.0" << true << "10" << senden << "100.0" << "1000";
        QTest::newRow("zehntel einstellig") << "5" << "95.0" << true << "05" << senden << "5.0" << "0050";
        // A second decimal of 5 goes up: 95.55 becomes 95.6 and is sent as 0956.
        QTest::newRow("zehntel gerundet") << "95,55" << "95.0" << true << "10" << senden << "95.6" << "0956";
        QTest::newRow("zehntel über 100") << "100,1" << "95.0" << true << "10" << ab << "95.0" << "";
        // The limit is held against the value with its tenths. Rounded to a whole number, 4.9
        // would pass as 5.
        QTest::newRow("zehntel unter der Grenze") << "4.9" << "95.0" << true << "05" << ab << "95.0" << "";
        QTest::newRow("unverändert") << "95.0" << "95.0" << true << "10" << unv << "95.0" << "";
        // The dashes differ from the empty old text and are still reported as unchanged: they stay
        // on display and nothing is sent.
        QTest::newRow("RD8000") << "---" << "" << false << "20" << unv << "---" << "";
    }
    void emissionsgrad() {
        QFETCH(QString, text);
        QFETCH(QString, alt);
        QFETCH(bool, zehntel);
        QFETCH(QString, emiMin);
        QFETCH(int, ergebnis);
        QFETCH(QString, anzeige);
        QFETCH(QString, wert);
        TestEnv env;
        G.Sprache = 0;
        const EmiErgebnis e = EmissionsgradPrüfen(text, alt, zehntel, emiMin, QStringLiteral("100"));
        QCOMPARE(int(e.ergebnis), ergebnis);
        QCOMPARE(e.anzeige, anzeige);
        QCOMPARE(e.wert, wert);
        // The range message is expected in every row, also for accepted and unchanged input.
        // Callers must therefore decide by ergebnis and not by whether meldung has text.
        QCOMPARE(e.meldung, QStringLiteral("Wert muß zwischen %1 und 100 liegen!").arg(emiMin));
    }

    // Index 0 is German and 1 English. An input of 3 lies above both ratio ranges, and 1 below the
    // switch-off range, so each call has a reason to deliver its message.
    void meldungenJeSprache() {
        TestEnv env;
        G.Sprache = 1;
        QCOMPARE(EmiBereichsmeldung(QStringLiteral("05"), QStringLiteral("100")),
                 QStringLiteral("Value must be between 05 and 100 !"));
        QCOMPARE(VerhältnisPrüfen(QStringLiteral("3"), QStringLiteral("05")).meldung,
                 QStringLiteral("Value must be between 0.800 and 1.200 !"));
        QCOMPARE(AbschaltschwellePrüfen(QStringLiteral("1")).meldung, QStringLiteral("Value must be between 2 and 50!"));
        // The language changes between two calls in the same slot, so the message has to be built
        // at call time; a text cached from the English part would fail here. German also writes
        // the limits with a comma, and type 57 has its own range.
        G.Sprache = 0;
        QCOMPARE(VerhältnisPrüfen(QStringLiteral("3"), QStringLiteral("57")).meldung,
                 QStringLiteral("Wert muß zwischen 0,50 und 2,50 liegen!"));
        // For languages 2 to 4 only the limits are looked for, so their wording can change without
        // touching this slot.
        for (int s = 2; s < 5; ++s) {
            G.Sprache = s;
            QVERIFY(EmiBereichsmeldung(QStringLiteral("10"), QStringLiteral("100")).contains(QStringLiteral("10")));
            QVERIFY(EmiBereichsmeldung(QStringLiteral("10"), QStringLiteral("100")).contains(QStringLiteral("100")));
        }
    }

    // A typed emissivity no longer belongs to the chosen material, so the choice is dropped. It
    // stays when the value came from the list or did not change.
    void materialwahlGeloescht_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gewaehlt");
        QTest::addColumn<bool>("loescht");
        QTest::newRow("getippt") << "90" << false << true;
        QTest::newRow("aus der Liste") << "90" << true << false;
        // Has to equal the old text " 95" fixed in the slot below, leading blank included, or the
        // row would test a changed value.
        QTest::newRow("nichts geändert") << " 95" << false << false;
    }
    void materialwahlGeloescht() {
        QFETCH(QString, text);
        QFETCH(bool, gewaehlt);
        QFETCH(bool, loescht);
        QCOMPARE(EmiLöschtMaterialwahl(text, QStringLiteral(" 95"), gewaehlt), loescht);
    }

    // Type 57 uses the command ru, the range 0.5 to 2.5 and two decimals; the other types listed
    // use ev, 0.8 to 1.2 and three decimals. The digits sent are the display text without its
    // point: 0.950 gives 0950, 1.50 gives 150.
    void verhaeltnis_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("anzeige");
        QTest::addColumn<QString>("wert");
        QTest::newRow("0,95") << "0,95" << "05" << true << "ev" << "0.950" << "0950";
        QTest::newRow("ohne Null") << ".9" << "06" << true << "ev" << "0.900" << "0900";
        QTest::newRow("ein Zeichen") << "1" << "54" << true << "ev" << "1.000" << "1000";
        QTest::newRow("1.050") << "1.05" << "05" << true << "ev" << "1.050" << "1050";
        // Surplus zeros are no error: 1.0500 is the same number as 1.05 and is filled up to three
        // decimals again.
        QTest::newRow("kürzeste Form") << "1.0500" << "05" << true << "ev" << "1.050" << "1050";
        // The upper limit leaves room for digits that are cut off later: 1.2004 passes and becomes
        // 1.200, while 1.2006 further down is refused. A strict comparison with 1.2 would fail
        // this row, and cutting before the comparison would let 1.2006 through.
        QTest::newRow("abgeschnitten") << "1.2004" << "05" << true << "ev" << "1.200" << "1200";
        // Reading stops at the second separator, so 0,9,5 counts as 0.9.
        QTest::newRow("zwei Kommas") << "0,9,5" << "05" << true << "ev" << "0.900" << "0900";
        // Unlike the emissivity check, a refusal here leaves the typed text on display instead of
        // restoring an old one.
        QTest::newRow("1.2006 zu groß") << "1.2006" << "05" << false << "ev" << "1.2006" << "";
        // There is no such room at the lower end. 0.7999 is refused although it would round to
        // 0.800.
        QTest::newRow("0.7999 zu klein") << "0.7999" << "05" << false << "ev" << "0.7999" << "";
        QTest::newRow("0.8 gilt") << "0.8" << "05" << true << "ev" << "0.800" << "0800";
        // Empty input is refused, yet the display still receives the leading "0." that also
        // completes ".9".
        QTest::newRow("leer") << "" << "05" << false << "ev" << "0." << "";
        QTest::newRow("Ruß 1.5") << "1.5" << "57" << true << "ru" << "1.50" << "150";
        QTest::newRow("Ruß 1.25") << "1,25" << "57" << true << "ru" << "1.25" << "125";
        QTest::newRow("Ruß 2") << "2" << "57" << true << "ru" << "2.00" << "200";
        // The leading zero must survive, since the value is sent with three digits: 0.50 gives
        // 050, not 50.
        QTest::newRow("Ruß 0.5") << "0.5" << "57" << true << "ru" << "0.50" << "050";
        QTest::newRow("Ruß 0.499") << "0.499" << "57" << false << "ru" << "0.499" << "";
        QTest::newRow("Ruß 2.501") << "2.501" << "57" << false << "ru" << "2.501" << "";
        // Same text as the first type 57 row. Only the type makes it invalid.
        QTest::newRow("1.5 ohne Ruß") << "1.5" << "05" << false << "ev" << "1.5" << "";
    }
    void verhaeltnis() {
        QFETCH(QString, text);
        QFETCH(QString, typ);
        QFETCH(bool, gueltig);
        QFETCH(QString, befehl);
        QFETCH(QString, anzeige);
        QFETCH(QString, wert);
        const VerhältnisErgebnis e = VerhältnisPrüfen(text, typ);
        QCOMPARE(e.gültig, gueltig);
        // Compared for refused rows too, so the command depends on the type alone and is filled
        // even when wert is empty.
        QCOMPARE(e.befehl, befehl);
        QCOMPARE(e.anzeige, anzeige);
        QCOMPARE(e.wert, wert);
    }

    // Both ends of 2 to 50 are valid. As with the emissivity, two digits get a leading blank on
    // display and a single digit does not; the value sent has two digits without blanks.
    void abschaltschwelle_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<QString>("anzeige");
        QTest::addColumn<QString>("wert");
        QTest::newRow("2") << "2" << true << "2" << "02";
        QTest::newRow("50") << "50" << true << " 50" << "50";
        QTest::newRow("25") << "25" << true << " 25" << "25";
        QTest::newRow("1") << "1" << false << "1" << "";
        QTest::newRow("51") << "51" << false << " 51" << "";
        // The minus sign takes the place of the blank, so -5 is shown as it is.
        QTest::newRow("negativ") << "-5" << false << "-5" << "";
        // Empty input is read as 0, which is below 2, and the display then shows that 0.
        QTest::newRow("leer") << "" << false << "0" << "";
        QTest::newRow("100") << "100" << false << "100" << "";
    }
    void abschaltschwelle() {
        QFETCH(QString, text);
        QFETCH(bool, gueltig);
        QFETCH(QString, anzeige);
        QFETCH(QString, wert);
        const AbschaltErgebnis e = AbschaltschwellePrüfen(text);
        QCOMPARE(e.gültig, gueltig);
        QCOMPARE(e.anzeige, anzeige);
        QCOMPARE(e.wert, wert);
    }

    // Signed numbers become 16-bit two's complement in capital letters: for -1000 that is 65536 -
    // 1000 = 64536 = FC18. The last two rows are the ends of the 16-bit range.
    void hex_data() {
        QTest::addColumn<int>("zahl");
        QTest::addColumn<QString>("hex");
        QTest::newRow("25") << 25 << "0019";
        QTest::newRow("77") << 77 << "004D";
        // FF9D is 65536 - 99, so this row also fixes the constant at -99. Changing the constant
        // changes what the device receives.
        QTest::newRow("automatisch") << UmgebungAutomatikWert << "FF9D";
        QTest::newRow("-1000") << -1000 << "FC18";
        QTest::newRow("0") << 0 << "0000";
        QTest::newRow("größte") << 32767 << "7FFF";
        QTest::newRow("kleinste") << -32768 << "8000";
    }
    void hex() {
        QFETCH(int, zahl);
        QFETCH(QString, hex);
        QCOMPARE(HexVierstellig(zahl), hex);
    }

    void umgebung_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("meldung");
        const int unv = int(Prüfung::Unverändert), senden = int(Prüfung::Senden), ab = int(Prüfung::Abgewiesen);
        // Basic range of the other types: -40 to 600. Each limit brings its own
        // blank when it is not negative, so " <= " and " 53" give two.
        QTest::newRow("63 54 °C") << "54" << "63" << false << ab << "" << " 0 <= T(Umg) <=  53 !!!";
        // Type 63 ignores the -40 and 600 passed in and applies its own limits, 0 to 53 °C or 32
        // to 128 °F, both ends included. 53 is 35 in hex.
        QTest::newRow("63 53 °C") << "53" << "63" << false << senden << "0035" << "";
        QTest::newRow("63 0 °C") << "0" << "63" << false << senden << "0000" << "";
        QTest::newRow("63 -1 °C") << "-1" << "63" << false << ab << "" << " 0 <= T(Umg) <=  53 !!!";
        // The number is sent in the unit it was typed in: 128 °F goes out as 0080, which is 128,
        // not as its Celsius value.
        QTest::newRow("63 128 °F") << "128" << "63" << true << senden << "0080" << "";
        QTest::newRow("63 31 °F") << "31" << "63" << true << ab << "" << " 32 <= T(Umg) <=  128 !!!";
        // The lower limit itself is valid, and negative values use two's complement: 65536 - 40 =
        // 65496 = FFD8.
        QTest::newRow("70 -40") << "-40" << "70" << false << senden << "FFD8" << "";
        QTest::newRow("70 -41") << "-41" << "70" << false << ab << "" << "-40 <= T(Umg) <=  600 !!!";
        QTest::newRow("70 600 in °F") << "600" << "70" << true << senden << "0258" << "";
        // Matches the old text "25" given in the slot below. Neither a value nor a message is
        // produced.
        QTest::newRow("unverändert") << "25" << "70" << false << unv << "" << "";
        // A half goes to the even neighbour: 52.5 becomes 52 = 0034, while ordinary rounding would
        // give 53 = 0035.
        QTest::newRow("halbe zur geraden") << "52.5" << "63" << false << senden << "0034" << "";
    }
    void umgebung() {
        QFETCH(QString, text);
        QFETCH(QString, typ);
        QFETCH(bool, fahrenheit);
        QFETCH(int, ergebnis);
        QFETCH(QString, wert);
        QFETCH(QString, meldung);
        // The label is passed as "T(Umg)=", but its equals sign does not appear in the message,
        // where " <= " follows the name. No language is set because the text consists of the label
        // and the limits.
        const UmgebungErgebnis e = UmgebungstemperaturPrüfen(text, QStringLiteral("25"), typ, fahrenheit,
                                                             QStringLiteral("-40"), QStringLiteral("600"),
                                                             QStringLiteral("T(Umg)="));
        QCOMPARE(int(e.ergebnis), ergebnis);
        QCOMPARE(e.wert, wert);
        QCOMPARE(e.meldung, meldung);
    }

    // The warning is due when the output goes from index 2 or 3 down to 0 or 1 on types 75 and 76.
    // The new index comes before the previous one, and since both are int, swapped arguments would
    // compile unnoticed.
    void analogWarnung_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<int>("neu");
        QTest::addColumn<int>("vorher");
        QTest::addColumn<bool>("noetig");
        QTest::newRow("TC auf Strom") << "75" << 0 << 3 << true;
        QTest::newRow("Spannung auf Strom") << "76" << 1 << 2 << true;
        // Both settings are thermocouples, so moving from 3 to 4 needs no warning.
        QTest::newRow("TC K auf TC J hinauf") << "75" << 4 << 3 << false;
        QTest::newRow("Strom auf Strom") << "75" << 0 << 1 << false;
        // Same change as in the first row; only the type keeps the warning away.
        QTest::newRow("anderer Typ") << "70" << 0 << 3 << false;
    }
    void analogWarnung() {
        QFETCH(QString, typ);
        QFETCH(int, neu);
        QFETCH(int, vorher);
        QFETCH(bool, noetig);
        QCOMPARE(AnalogWarnungNötig(typ, neu, vorher), noetig);
    }

    void analogWarnungstext() {
        TestEnv env;
        for (int s = 0; s < 5; ++s) {
            G.Sprache = s;
            const QStringList zeilen = AnalogWarnungText().split(u'\n');
            // Has to come before the indexing below. A failed QCOMPARE leaves the slot, so
            // zeilen[7] is never read from a shorter list.
            QCOMPARE(zeilen.size(), 8);
            QVERIFY(zeilen[1].isEmpty());
            QVERIFY(zeilen[6].isEmpty());
            for (int i : {0, 2, 3, 4, 5, 7}) QVERIFY(!zeilen[i].isEmpty());
        }
        G.Sprache = 0;
        const QStringList de = AnalogWarnungText().split(u'\n');
        QCOMPARE(de[0], QStringLiteral("Achtung!"));
        QCOMPARE(de[5], QStringLiteral("Auswertegerätes möglicherweise beschädigt werden."));
        QCOMPARE(de[7], QStringLiteral("Wollen Sie die Änderung wirklich durchführen?"));
        G.Sprache = 1;
        const QStringList en = AnalogWarnungText().split(u'\n');
        QCOMPARE(en[2], QStringLiteral("The analog output setting must fit the input"));
        QCOMPARE(en[5], QStringLiteral("setting of PV 700."));
    }

    // The type rules that compare texts rather than look a code up.
    void höchsteAdresse_data() {
        // The date is year and month as four characters. Devices of certain types and dates stop
        // at address 31; others reach 99, or 97 when zwei is set.
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<bool>("zwei");
        QTest::addColumn<int>("hoechste");
        QTest::newRow("neu") << "01" << "9901" << false << 99;
        QTest::newRow("neu zwei Geräte") << "01" << "9901" << true << 97;
        QTest::newRow("alt 01") << "01" << "9500" << false << 31;
        // The last old month is included, and the old limit wins over the flag for two devices:
        // 31, not 97.
        QTest::newRow("alt 14 letzte") << "14" << "9812" << true << 31;
        QTest::newRow("alt 51 letzte") << "51" << "9805" << false << 31;
        QTest::newRow("51 danach") << "51" << "9806" << false << 99;
        // The old period also has a beginning. 9499 sorts before 9500, so even an affected type
        // gets 99.
        QTest::newRow("57 davor") << "57" << "9499" << false << 99;
        QTest::newRow("nicht betroffen") << "06" << "9700" << false << 99;
        // As text, "98125" sorts after "9812" and before "9813". With the extra character the
        // higher limit is expected.
        QTest::newRow("Datum länger") << "11" << "98125" << false << 99;
    }
    void höchsteAdresse() {
        QFETCH(QString, typ);
        QFETCH(QString, datum);
        QFETCH(bool, zwei);
        QFETCH(int, hoechste);
        QCOMPARE(HöchsteAdresse(typ, datum, zwei), hoechste);
    }

    void firmware_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("vs");
        QTest::addColumn<bool>("umgebung");
        // The version starts after nine leading characters and is five long. The two literals are
        // joined by the language into one string and are split here only to make that position
        // visible. 01.32 is the first version of type 63 with the feature.
        QTest::newRow("01.32") << "63" << "123456789" "01.32" << true;
        QTest::newRow("01.31") << "63" << "123456789" "01.31" << false;
        // Characters after the fifth of the version do not disturb the comparison.
        QTest::newRow("02.00 mit Rest") << "63" << "123456789" "02.00xyz" << true;
        // A version cut short, or an empty reply as in the next row, means no feature and must not
        // cause a read past the end.
        QTest::newRow("zu kurz") << "63" << "123456789" "01.3" << false;
        QTest::newRow("leer") << "63" << "" << false;
        QTest::newRow("anderer Typ") << "64" << "123456789" "02.00" << false;
    }
    void firmware() {
        QFETCH(QString, typ);
        QFETCH(QString, vs);
        QFETCH(bool, umgebung);
        QCOMPARE(HatUmgebungLautFirmware(typ, vs), umgebung);
    }

    void emiGrenzen() {
        QCOMPARE(EmiMinFür(QStringLiteral("63")), QStringLiteral("10"));
        QCOMPARE(EmiMinFür(QStringLiteral("57")), QStringLiteral("05"));
        QCOMPARE(EmiMinFür(QStringLiteral("70")), QStringLiteral("20"));
        // One character is skipped, two form the minimum, one is skipped, and the rest is the
        // maximum: x|05|x|100.
        const EmiGrenzwerte g = EmiGrenzenAusAntwort(QStringLiteral("x05x100"));
        QCOMPARE(g.min, QStringLiteral("05"));
        QCOMPARE(g.max, QStringLiteral("100"));
        // A two-digit maximum arrives padded to three places; the blank is removed.
        QCOMPARE(EmiGrenzenAusAntwort(QStringLiteral("x10x 99")).max, QStringLiteral("99"));
        QCOMPARE(EmiGrenzenAusAntwort(QStringLiteral("x")).min, QString());
        // Bit value 2 of the first hex digit, and only after more than 3 characters.
        QVERIFY(NiedrigeEmissionLautStatus(QStringLiteral("2000")));
        // F is 1111 and contains the bit of value 2, D in the next line is 1101 and does not. The
        // trailing carriage return does no harm.
        QVERIFY(NiedrigeEmissionLautStatus(QStringLiteral("F000\r")));
        QVERIFY(!NiedrigeEmissionLautStatus(QStringLiteral("D000")));
        QVERIFY(!NiedrigeEmissionLautStatus(QStringLiteral("200")));
        // Only the first character counts. It is no hex digit here, and the 2 behind it is not
        // used instead.
        QVERIFY(!NiedrigeEmissionLautStatus(QStringLiteral("x200")));
    }

    void pausenachAnalog() {
        // The type is passed on as the failure message, because a plain QVERIFY in a loop would
        // not tell which entry failed.
        for (const char* t : {"70", "71", "72", "73", "74"}) QVERIFY2(AnalogMitPause(QString::fromLatin1(t)), t);
        // Holds the neighbours on both sides of the range and a mere prefix, so neither a
        // comparison by first digit nor an open upper end would pass.
        for (const char* t : {"69", "75", "76", "7", ""}) QVERIFY2(!AnalogMitPause(QString::fromLatin1(t)), t);
    }
};

// Supplies main with a QCoreApplication, so the rules have to work without widgets or a display.
// The moc include must stay below the class, because a Q_OBJECT class defined in a .cpp file needs
// its generated code in the same file.
QTEST_GUILESS_MAIN(TstParameterregeln)
#include "tst_parameterregeln.moc"
