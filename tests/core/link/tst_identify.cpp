#include <QtTest>

#include "core/base/Global.h"
#include "core/base/Vorgang.h"
#include "core/link/Identify.h"
#include "core/link/Tables.h"
#include "support/SimFixture.h"

namespace {

// The result starts at -1, so a search that leaves it unwritten matches neither 1 nor 0, the two
// outcomes the tests expect.
int Erkennen(const QString& adresse, int slot = 1) {
    G.SuchAdresse = adresse;
    int erfolg = -1;
    GerätErkennen(erfolg, slot);
    return erfolg;
}

}  // namespace

class TstIdentify : public QObject {
    Q_OBJECT
private slots:
    void hexZuZahl_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("zahl");
        QTest::addColumn<bool>("ok");
        // Four digits are read as a signed 16-bit number: FC18 is 64536, and 64536 - 65536 =
        // -1000.
        QTest::newRow("negativ") << "FC18" << -1000 << true;
        QTest::newRow("positiv") << "03E8" << 1000 << true;
        QTest::newRow("klein") << "03e8" << 1000 << true;
        QTest::newRow("groesste") << "7FFF" << 32767 << true;
        QTest::newRow("kleinste") << "8000" << -32768 << true;
        // Text without a leading hex digit counts as read with the value 0; reading stops at the
        // first foreign character, so "12G4" gives 0x12 = 18. Only more than four digits fail
        // here.
        QTest::newRow("leer") << "" << 0 << true;
        QTest::newRow("keine ziffer") << "zz" << 0 << true;
        QTest::newRow("bis zum fremden zeichen") << "12G4" << 0x12 << true;
        QTest::newRow("kurz") << "A" << 10 << true;
        QTest::newRow("zu lang") << "12345" << 0 << false;
    }
    void hexZuZahl() {
        QFETCH(QString, text);
        QFETCH(int, zahl);
        QFETCH(bool, ok);
        // Starts as the opposite of the expected flag, so the test fails if HexZuZahl does not
        // write it.
        bool gelesen = !ok;
        QCOMPARE(HexZuZahl(text, &gelesen), zahl);
        QCOMPARE(gelesen, ok);
    }

    void parameterstring() {
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("54"), QStringLiteral("04"), 19200);
        // The simulated device counts emissivity in thousandths: 950 must come out as the text
        // "0.95".
        g.emissivität = 950;
        g.einstellzeit = 3;
        g.löschzeit = 1;
        g.analog = 2;
        g.verhältnis = QStringLiteral("1000");
        g.grundVon = -1000;
        g.grundBis = 1000;
        f.portsÖffnen();
        QCOMPARE(Erkennen(QStringLiteral("04")), 1);
        QCOMPARE(G.EmiText, QStringLiteral("0.95"));
        QCOMPARE(G.Emissionsgrad(1), QStringLiteral("0.95"));
        QCOMPARE(G.EinstellzeitCode(1), QStringLiteral("3"));
        QCOMPARE(G.LöschzeitCode(1), QStringLiteral("1"));
        QCOMPARE(G.AnalogCode(1), QStringLiteral("2"));
        QCOMPARE(G.Adresse(1), QStringLiteral("04"));
        QCOMPARE(G.Verhältnis(1), QStringLiteral("1000"));
        QCOMPARE(G.GrundAnfang(1), QStringLiteral("-1000"));
        QCOMPARE(G.GrundEnde(1), QStringLiteral("1000"));
        QCOMPARE(G.BereichAnfang(1), QStringLiteral("600"));
        QCOMPARE(G.BereichEnde(1), QStringLiteral("1400"));
        QCOMPARE(G.Typcode, QStringLiteral("54"));
        QCOMPARE(G.Versionstext, QStringLiteral("540412"));
        QCOMPARE(G.Gerätename, QStringLiteral("PXR 3"));
        QVERIFY(f.dialoge.meldungen.isEmpty());
        // The order matters: "pa" brings the address that the later frames use. No "na" is sent,
        // so the name checked above does not come from a name query.
        QCOMPARE(f.anlage.leitung(1).rahmen,
                 (QList<QByteArray>{"04ms", "04pa", "04mb", "04ve", "04me"}));
    }

    void emissivitaetEinsUndOhneVerhaeltnis() {
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        g.emissivität = 1000;
        f.portsÖffnen();
        // A leftover value, to show that identification empties the ratio when the parameter
        // string holds none.
        G.Verhältnis(1) = QStringLiteral("alt");
        QCOMPARE(Erkennen(QStringLiteral("00")), 1);
        QCOMPARE(G.EmiText, QStringLiteral("1.00"));
        QVERIFY(G.Verhältnis(1).isEmpty());  // a 12-character parameter string
    }

    void gemeldeteAdresseGiltWeiter() {
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("07"), 19200);
        g.gemeldeteAdresse = QStringLiteral("09");
        // The second device sits at the reported address with another type, so type code 51 at the
        // end proves that "ve" was answered by this one and not by the 52 first found at 07.
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("51"), QStringLiteral("09"), 19200);
        f.portsÖffnen();
        QCOMPARE(Erkennen(QStringLiteral("07")), 1);
        QCOMPARE(G.Adresse(1), QStringLiteral("09"));
        QCOMPARE(G.SuchAdresse, QStringLiteral("09"));
        // Everything after "pa" went to the reported address.
        QCOMPARE(f.anlage.leitung(1).rahmen, (QList<QByteArray>{"07ms", "07pa", "09mb", "09ve", "09me"}));
        QCOMPARE(G.Typcode, QStringLiteral("51"));
    }

    void modellnamen() {
        SimFixture f;
        SimLine& leitung = f.anlage.leitung(1);
        leitung.gerätHinzufügen(QStringLiteral("63"), QStringLiteral("01"), 19200).name = QStringLiteral("PX 63 Spezial");
        leitung.gerätHinzufügen(QStringLiteral("99"), QStringLiteral("02"), 19200);
        f.portsÖffnen();
        QCOMPARE(Erkennen(QStringLiteral("01")), 1);
        QCOMPARE(G.Gerätename, QStringLiteral("PX 63 Spezial"));  // trailing blanks of "na" removed
        QVERIFY(leitung.rahmen.contains("01na"));
        // A marker: type 99 yields no name, so the search succeeds and must leave the old text in
        // place.
        G.Gerätename = QStringLiteral("vorher");
        QCOMPARE(Erkennen(QStringLiteral("02")), 1);
        QCOMPARE(G.Typcode, QStringLiteral("99"));
        QCOMPARE(G.Gerätename, QStringLiteral("vorher"));
    }

    void veOhneAntwortIstTyp01() {
        SimFixture f;
        // Silence on "ve" alone is no failure: the search goes on with type 01, takes the name for
        // it and shows no message.
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200).störung.stummFür = {
            QStringLiteral("ve")};
        f.portsÖffnen();
        QCOMPARE(Erkennen(QStringLiteral("00")), 1);
        QCOMPARE(G.Typcode, QStringLiteral("01"));
        QCOMPARE(G.Versionstext, QStringLiteral("01"));
        QCOMPARE(G.Gerätename, QStringLiteral("PX 20;  PY 20"));
        QVERIFY(f.dialoge.meldungen.isEmpty());
    }

    void keineAntwortAufPa() {
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200).störung.stummFür = {
            QStringLiteral("pa")};
        f.portsÖffnen();
        G.Adresse(1) = QStringLiteral("00");
        // Within the start-up that identifies: the failure ends it.
        const Vorgang startup;
        QCOMPARE(Erkennen(QStringLiteral("00")), 0);
        // Stopp can still be seen because startup is alive; it is cleared when the operation that
        // failed ends.
        QVERIFY(G.Stopp);
        QCOMPARE(f.dialoge.meldungen.size(), 1);
        QVERIFY(G.Typcode.isEmpty());
    }

    void kurzerParameterstringBehaeltAdresse() {
        // A reply too short to hold an address keeps the one in use.
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("03"), 19200);
        // Seven characters are enough for the emissivity, where 95 becomes "0.95", but hold
        // neither address nor ratio. The search still succeeds.
        g.festeAntworten.insert(QStringLiteral("pa"), "9531201");
        f.portsÖffnen();
        G.Adresse(1) = QStringLiteral("03");
        QCOMPARE(Erkennen(QStringLiteral("03")), 1);
        QCOMPARE(G.Adresse(1), QStringLiteral("03"));
        QCOMPARE(G.EmiText, QStringLiteral("0.95"));
        QVERIFY(G.Verhältnis(1).isEmpty());
        QVERIFY(f.anlage.leitung(1).rahmen.contains("03me"));
    }

    void tabellen() {
        TabellenInit();
        QCOMPARE(G.Baudraten[8], QStringLiteral("115200"));
        // Code 7 has no rate although 8 has one, so an upper limit alone does not tell whether a
        // code is valid.
        QVERIFY(G.Baudraten[7].isEmpty());
        QCOMPARE(G.Einstellzeiten[2][3], QStringLiteral("  2 s  "));
        QCOMPARE(G.Löschzeiten[1][9], QStringLiteral(" hold  "));
        QCOMPARE(G.Analogausgänge[2], QStringLiteral(" 0... 5 V"));
        QCOMPARE(Zeitfamilie(QStringLiteral("76")), 2);
        QCOMPARE(Zeitfamilie(QStringLiteral("52")), 1);
        // The texts have a fixed width of seven characters, blanks included: "  2 s  " is two
        // blanks, three characters and two blanks.
        for (const auto& t : G.Einstellzeiten[1]) QCOMPARE(t.size(), 7);
        for (const auto& t : G.Löschzeiten[2]) QCOMPARE(t.size(), 7);
    }
};

QTEST_GUILESS_MAIN(TstIdentify)
#include "tst_identify.moc"
