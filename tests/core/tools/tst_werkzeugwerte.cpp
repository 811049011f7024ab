/*
 * Checks the conversions between values on screen and the strings exchanged with devices, for a
 * controller, a camera's text overlay and pouring-stream settings. Numbers are written as scaled
 * hex or decimal digits, and replies are split by position or read as bits. Functions that can
 * meet an unusable reply return an empty optional, which is tested before its content is read. All
 * three tools have an enum named Feld, so the slots choose the one they mean.
 */
#include <QtTest>

#include "core/base/Windows1252.h"
#include "core/tools/Giessstrahl.h"
#include "core/tools/Overlay.h"
#include "core/tools/Reglerwerte.h"

using giessstrahl::Feld;

class TstWerkzeugwerte : public QObject {
    Q_OBJECT
private slots:
    // Values × 10 as 16-bit two's complement in four hex digits, rounded or cut.
    void hex4_data() {
        QTest::addColumn<double>("wert");
        QTest::addColumn<bool>("abschneiden");
        QTest::addColumn<QString>("hex");
        QTest::newRow("set point 1000") << 1000.0 << false << "2710";
        // -50 × 10 = -500, and 65536 - 500 = 65036 = FE0C.
        QTest::newRow("Ymax -50") << -50.0 << false << "FE0C";
        QTest::newRow("set point -5") << -5.0 << false << "FFCE";
        QTest::newRow("rounded") << 12.39 << false << "007C";
        QTest::newRow("cut") << 12.39 << true << "007B";
        // 1001.3 has no exact binary form, so the product may end up just below 10013. Cutting
        // must still give 10013 = 271D and not lose a tenth.
        QTest::newRow("cut, tenths exact") << 1001.3 << true << "271D";
        // -123.9 is cut to -123 = FF85. Rounding down would give -124 = FF84.
        QTest::newRow("cut towards zero") << -12.39 << true << "FF85";
        // 50000 exceeds the signed range and is held at 32767. Its plain hex form C350 would be
        // read back as a negative number.
        QTest::newRow("beyond 16 bits") << 5000.0 << false << "7FFF";
    }
    void hex4() {
        QFETCH(double, wert);
        QFETCH(bool, abschneiden);
        QFETCH(QString, hex);
        QCOMPARE(regler::Hex4(wert, abschneiden), hex);
    }

    void antworten() {
        // Set point 850.5, Xp 12.0 %, Ti 2 min 5 s, Td 8.50 s, Ymax -50 %.
        const auto p = regler::ParameterAus(QStringLiteral("08505007802:0508.50FE0C"));
        // Splits as 08505|0078|02:05|08.50|FE0C. The set point is decimal tenths, while Xp and
        // Ymax are hex tenths: 0078 = 120 gives 12.0. The check must come first, since p is
        // dereferenced below.
        QVERIFY(p);
        QCOMPARE(p->soll, 850.5);
        QCOMPARE(p->xp, 12.0);
        // The separator decides the unit: a colon means minutes and seconds, a point means seconds
        // with decimals.
        QVERIFY(p->ti.minuten);
        QCOMPARE(p->ti.text, QStringLiteral("02:05"));
        QVERIFY(!p->td.minuten);
        QCOMPARE(p->td.sekunden, 8.5);
        QCOMPARE(p->td.text, QStringLiteral("08.50"));
        QCOMPARE(p->ymax, -50.0);
        QVERIFY(!regler::ParameterAus(QStringLiteral("0850500780")));

        QCOMPARE(regler::StellgradAus(QStringLiteral("01A9")), 42.5);
        const regler::Zustand z = regler::ZustandAus(QStringLiteral("8040"));
        QVERIFY(z.aktiv && z.tuning);
        QVERIFY(!regler::ZustandAus(QStringLiteral("0000")).aktiv);
        // 7 sets the three lower bits of the first digit and still means inactive, so a digit
        // other than zero is not enough; the top bit counts.
        QVERIFY(!regler::ZustandAus(QStringLiteral("7000")).aktiv);
        QCOMPARE(regler::Minutentext(QStringLiteral("2"), QStringLiteral("5")), QStringLiteral("02:05"));
        QCOMPARE(regler::Sekundentext(5.5), QStringLiteral("05.50"));
        QCOMPARE(regler::Zahl(QStringLiteral("12,5")), 12.5);
    }

    // The local using hides the Feld of the pouring-stream tool named at the top. The last two
    // arguments are the range for the set point. Ymax ignores them, otherwise -50 would fail
    // against 0 to 0.
    void bereiche() {
        using regler::Feld;
        QVERIFY(regler::Zulässig(Feld::Ymax, -50, 0, 0));
        QVERIFY(!regler::Zulässig(Feld::Ymax, -150, 0, 0));
        QVERIFY(regler::Zulässig(Feld::Soll, 600, 600, 1400));
        QVERIFY(!regler::Zulässig(Feld::Soll, 1400.1, 600, 1400));
        QVERIFY(!regler::Zulässig(Feld::Xp, 1000.5, 0, 0));
        QVERIFY(!regler::Zulässig(Feld::Zeit, 100, 0, 0));
        // Self-tuning: 5 % of a 600..1400 range is 40 degrees.
        QVERIFY(!regler::SelbstoptimierungMöglich(1016, 1000, 600, 1400));   // 2 %
        QVERIFY(regler::SelbstoptimierungMöglich(1080, 1000, 600, 1400));    // 10 %
        // 40 of 800 is exactly 5 %, so the threshold itself is enough, and the distance counts
        // without its sign.
        QVERIFY(regler::SelbstoptimierungMöglich(960, 1000, 600, 1400));     // below counts too
    }

    // The camera's character table, both ways.
    void zeichentabelle() {
        QCOMPARE(overlay::InGerätecode(QStringLiteral("Größe")), QByteArray::fromHex("47729B9565"));
        // @ is sent as 2A, which is * in ASCII, so these codes cannot be read as ordinary text.
        QCOMPARE(overlay::InGerätecode(QStringLiteral("a@°\\")), QByteArray::fromHex("612A9D99"));
        const QString alle = QStringLiteral("áó¿íñÇÈÑéèàçâôêùòúîûëßÄÖÜ\\äöü°@");
        // Replies come in the program's code page, where 80 to 9F are no control characters.
        QCOMPARE(overlay::AusGerätecode(Windows1252Lesen(overlay::InGerätecode(alle))), alle);
        QCOMPARE(overlay::TextAusAntwort(QStringLiteral("  \" ABC \"  ")), QStringLiteral("ABC"));
        // The literal is split because a hex escape takes in every hex digit that follows, and the
        // e would become part of \x95. Single quotes are removed like double ones.
        QCOMPARE(overlay::TextAusAntwort(Windows1252Lesen("'Gr\x9B\x95" "e'")), QStringLiteral("Größe"));
    }

    void datum_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("monat");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<bool>("passt");
        // Two-digit years belong to this century: 24 is a leap year, 23 in the next row is not.
        QTest::newRow("29.02.24") << 29 << 2 << 24 << true;
        QTest::newRow("29.02.23") << 29 << 2 << 23 << false;
        QTest::newRow("28.02.23") << 28 << 2 << 23 << true;
        QTest::newRow("31.04.") << 31 << 4 << 25 << false;
        QTest::newRow("30.11.") << 30 << 11 << 25 << true;
        QTest::newRow("31.12.") << 31 << 12 << 25 << true;
    }
    void datum() {
        QFETCH(int, tag);
        QFETCH(int, monat);
        QFETCH(int, jahr);
        QFETCH(bool, passt);
        QCOMPARE(overlay::TagPasstZumMonat(tag, monat, jahr), passt);
    }

    void uhrfelder() {
        using overlay::Feld;
        QVERIFY(overlay::FeldZulässig(Feld::Stunde, QStringLiteral("23")));
        QVERIFY(!overlay::FeldZulässig(Feld::Stunde, QStringLiteral("24")));
        QVERIFY(!overlay::FeldZulässig(Feld::Minute, QStringLiteral("60")));
        QVERIFY(!overlay::FeldZulässig(Feld::Monat, QStringLiteral("00")));
        QVERIFY(!overlay::FeldZulässig(Feld::Tag, QStringLiteral("32")));
        // 00 is a valid year, unlike the month above.
        QVERIFY(overlay::FeldZulässig(Feld::Jahr, QStringLiteral("00")));
        QCOMPARE(overlay::Zweistellig(QStringLiteral("7")), QStringLiteral("07"));
        QCOMPARE(overlay::HelligkeitHex(5), QStringLiteral("05"));
        QCOMPARE(overlay::HelligkeitHex(240), QStringLiteral("F0"));
        // Brightness is held within 1 to 240 instead of being refused.
        QCOMPARE(overlay::Helligkeit(0), 1);
        QCOMPARE(overlay::Helligkeit(255), 240);
        // 2D is 0010 1101. Four bits are set, matching the four flags expected true; the time flag
        // is the one expected off.
        const overlay::Status s = overlay::StatusAus(QStringLiteral("2D")).value();
        QVERIFY(s.nutzertext && !s.zeit && s.datum && s.helligkeitFest && s.manuell);
        QVERIFY(!overlay::StatusAus(QString()));
        QVERIFY(!overlay::StatusAus(QStringLiteral("no")));
    }

    // Pouring-stream settings: two digits, times in tenths.
    void giessstrahl_data() {
        QTest::addColumn<int>("feld");
        QTest::addColumn<double>("wert");
        QTest::addColumn<bool>("zulässig");
        QTest::addColumn<QString>("digits");
        // Run times are sent in tenths, 0.4 as 04, which makes 9.9 the largest that fits two
        // digits. Start values are whole numbers, so 5 is sent as 05.
        QTest::newRow("pre-run 0.4") << int(Feld::Vorlauf) << 0.4 << true << "04";
        QTest::newRow("pre-run 9.9") << int(Feld::Vorlauf) << 9.9 << true << "99";
        QTest::newRow("pre-run 2.3") << int(Feld::Vorlauf) << 2.3 << true << "23";
        QTest::newRow("after-run 0") << int(Feld::Nachlauf) << 0.0 << true << "00";
        QTest::newRow("pre-run 10") << int(Feld::Vorlauf) << 10.0 << false << "";
        QTest::newRow("start 5") << int(Feld::Start) << 5.0 << true << "05";
        QTest::newRow("start 99") << int(Feld::Start) << 99.0 << true << "99";
        QTest::newRow("start 100") << int(Feld::Start) << 100.0 << false << "";
    }
    void giessstrahl() {
        QFETCH(int, feld);
        QFETCH(double, wert);
        QFETCH(bool, zulässig);
        QFETCH(QString, digits);
        QCOMPARE(giessstrahl::Zulässig(Feld(feld), wert), zulässig);
        // Refused values have no digits to send, so the conversion is called only for values
        // within range.
        if (zulässig) QCOMPARE(giessstrahl::Schreibwert(Feld(feld), wert), digits);
    }
};

QTEST_GUILESS_MAIN(TstWerkzeugwerte)
#include "tst_werkzeugwerte.moc"
