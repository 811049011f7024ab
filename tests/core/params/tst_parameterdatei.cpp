/*
 * Tests how a device's settings become the text of a parameter file, how such a file is read back
 * or refused, and how it is matched against a connected device. The snapshot builders and the fake
 * device supply input, ParameterdateiText turns them into bytes, and ParameterdateiSchreiben and
 * ParameterdateiLesen carry these to disk and back. Most checks are table-driven: Qt Test fills a
 * table from the slot ending in _data and runs the slot of the same name once per row. Tests that
 * compare message texts first set the global G.Sprache, because the wording depends on it.
 */
#include <QtTest>

#include "core/base/Global.h"
#include "core/params/Parameterdatei.h"
#include "support/TestEnv.h"
#include "support/VollesDateisystem.h"

#include <sys/stat.h>

using Antworten = QMap<QString, QString>;
// Needed so that a snapshot can be a column of a test table, since addColumn and QFETCH work
// through QVariant. It has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Schnappschuss)

namespace {

// The device as the file sees it: answers from a table, every query noted.
struct Gerät {
    Antworten antworten;
    // Keeps the order and any repeats, so a test can tell a query too many or in the wrong place
    // from a correct run.
    QStringList gefragt;
    // The returned function holds a pointer to this object, so the object must outlive it and stay
    // where it is. A command without an entry in the table gives an empty string, which plays a
    // silent device, and is noted all the same.
    Gerätefrage frage() {
        return [this](const QString& befehl) {
            gefragt << befehl;
            return antworten.value(befehl);
        };
    }
};

// Sets the shown flag together with the text. A field left at its default is expected to write no
// line, so building one with this helper is what brings its line into the expected text.
Schnappschuss::Feld Gezeigt(const QString& text) { return {true, text}; }

// A single-colour device with its unit frame, lists and sub-range.
Schnappschuss Typ52() {
    Schnappschuss s;
    s.typcode = QStringLiteral("52");
    // The carriage return imitates a raw device answer. It must not reach the file, where the line
    // is expected to be ST=1A2B3C.
    s.status = QStringLiteral("1A2B3C\r");
    s.grundVon = QStringLiteral("600");
    s.grundBis = QStringLiteral("1600");
    // The first flag says the control is shown, the second that it is switched on. Celsius and
    // Fahrenheit are both shown here, but just the one that is on produces a line.
    s.celsius = {true, true};
    s.fahrenheit = {true, false};
    s.emi = QStringLiteral("95");
    s.ma = {true, 1};
    s.t90 = {true, 2};
    s.tcl = {true, 0};
    s.teilVon = Gezeigt(QStringLiteral("600"));
    s.teilBis = Gezeigt(QStringLiteral("1400"));
    return s;
}

// The switch-contact device in °F, with max/min storage and manual ambient compensation.
Schnappschuss Typ75() {
    Schnappschuss s;
    s.typcode = QStringLiteral("75");
    s.status = QStringLiteral("30C006");
    s.grundVon = QStringLiteral("350");
    s.grundBis = QStringLiteral("2000");
    s.celsius = {true, false};
    s.fahrenheit = {true, true};
    s.emi = QStringLiteral("87.5");
    s.schalt = Gezeigt(QStringLiteral("1200"));
    s.hyst = Gezeigt(QStringLiteral("5"));
    s.ma = {true, 3};
    // Shown but off, so no line is expected for it, while max and man below are on and give
    // OMAX=True and OMAN=True.
    s.min = {true, false};
    s.max = {true, true};
    s.man = {true, true};
    s.automatik = {true, false};
    s.tumg = Gezeigt(QStringLiteral("77"));
    s.t90 = {true, 6};
    s.tcl = {true, 8};
    s.teilVon = Gezeigt(QStringLiteral("400"));
    s.teilBis = Gezeigt(QStringLiteral("1800"));
    return s;
}

// The current-input device; the model "-C" also shows Ymax.
Schnappschuss Typ80(bool modellC) {
    Schnappschuss s;
    s.typcode = QStringLiteral("80");
    s.status = QStringLiteral("000000");
    s.grundVon = QStringLiteral("0");
    s.grundBis = QStringLiteral("1000");
    // Not a number: the text has to pass into REMI unchanged. Celsius and Fahrenheit stay unset in
    // this snapshot, so no unit line is expected either.
    s.emi = QStringLiteral("---");
    s.ma = {true, 0};
    s.me = 2;
    s.sp1 = Gezeigt(QStringLiteral("450"));
    s.sp2 = Gezeigt(QStringLiteral("520.5"));
    s.hy = Gezeigt(QStringLiteral("2"));
    // The text is filled in for both models and just the flag differs. The plain model thereby
    // proves that a hidden field is left out even when it holds a value.
    s.yx = {modellC, QStringLiteral("80")};
    s.t90 = {true, 1};
    s.tcl = {true, 3};
    s.teilVon = Gezeigt(QStringLiteral("0"));
    s.teilBis = Gezeigt(QStringLiteral("1000"));
    return s;
}

// Builds expected file content from raw bytes, so "\xB0" stays the single byte that the degree
// sign has in Windows-1252. Each line gets CR LF, the last one included.
QByteArray Zeilen(std::initializer_list<const char*> zeilen) {
    QByteArray b;
    for (const char* z : zeilen) b += QByteArray(z) + "\r\n";
    return b;
}

// Flattens the lines to "key|value" so that a list comparison covers keys, values and order at
// once. A line without a value ends in the bar, as in "Kommentar|".
QStringList Zerlegt(const QList<Parameterzeile>& zeilen) {
    QStringList l;
    for (const Parameterzeile& z : zeilen) l << z.schlüssel + u'|' + z.wert;
    return l;
}

}  // namespace

class TstParameterdatei : public QObject {
    Q_OBJECT
private slots:
    void dateitext_data() {
        QTest::addColumn<Schnappschuss>("stand");
        QTest::addColumn<QByteArray>("datei");
        // GRUNDVON and GRUNDBIS appear twice on purpose: once in the four-line header and again
        // after RMA. The degree sign is a literal of its own because the C of "C=True" would
        // otherwise be read as a further digit of the hex escape.
        QTest::newRow("52") << Typ52()
                            << Zeilen({"STYP=52", "ST=1A2B3C", "GRUNDVON=600", "GRUNDBIS=1600", "\xB0" "C=True", "REMI=95",
                                       "RMA=1", "GRUNDVON=600", "GRUNDBIS=1600", "RT90=2", "RTCL=0", "TEILVON=600",
                                       "TEILBIS=1400"});
        // Differs from the row above in its optional lines: RSCHALT and RHYST come before RMA,
        // while OMAX, OMAN and RTUMG follow the second GRUNDBIS.
        QTest::newRow("75") << Typ75()
                            << Zeilen({"STYP=75", "ST=30C006", "GRUNDVON=350", "GRUNDBIS=2000", "\xB0" "F=True",
                                       "REMI=87.5", "RSCHALT=1200", "RHYST=5", "RMA=3", "GRUNDVON=350", "GRUNDBIS=2000",
                                       "OMAX=True", "OMAN=True", "RTUMG=77", "RT90=6", "RTCL=8", "TEILVON=400",
                                       "TEILBIS=1800"});
        QTest::newRow("80") << Typ80(false)
                            << Zeilen({"STYP=80", "ST=000000", "GRUNDVON=0", "GRUNDBIS=1000", "REMI=---", "RMA=0",
                                       "GRUNDVON=0", "GRUNDBIS=1000", "RME=2", "RSP1=450", "RSP2=520.5", "RHY=2",
                                       "RT90=1", "RTCL=3", "TEILVON=0", "TEILBIS=1000"});
        // The same lines as the row before plus RYX=80, placed between RHY and RT90.
        QTest::newRow("80-C") << Typ80(true)
                              << Zeilen({"STYP=80", "ST=000000", "GRUNDVON=0", "GRUNDBIS=1000", "REMI=---", "RMA=0",
                                         "GRUNDVON=0", "GRUNDBIS=1000", "RME=2", "RSP1=450", "RSP2=520.5", "RHY=2",
                                         "RYX=80", "RT90=1", "RTCL=3", "TEILVON=0", "TEILBIS=1000"});
        // Ratio device: channel option, K and switch-off level; a hidden unit frame writes no unit.
        Schnappschuss quotient = Typ52();
        quotient.typcode = QStringLiteral("05");
        // Celsius is still switched on in the copied snapshot, so the absent unit line shows that
        // the hidden flag outweighs the chosen value.
        quotient.celsius.gezeigt = quotient.fahrenheit.gezeigt = false;
        // Shown but off, hence no line. The one below is on and gives QOPT2=True, which goes with
        // RK and RAB between RTCL and TEILVON.
        quotient.qopt1 = {true, false};
        quotient.qopt2 = {true, true};
        quotient.k = Gezeigt(QStringLiteral("1.000"));
        quotient.ab = Gezeigt(QStringLiteral("10"));
        QTest::newRow("05") << quotient
                            << Zeilen({"STYP=05", "ST=1A2B3C", "GRUNDVON=600", "GRUNDBIS=1600", "REMI=95", "RMA=1",
                                       "GRUNDVON=600", "GRUNDBIS=1600", "RT90=2", "RTCL=0", "QOPT2=True", "RK=1.000",
                                       "RAB=10", "TEILVON=600", "TEILBIS=1400"});
    }
    // None of these snapshots shows the pouring stream, video or controller group and none has
    // type 07, so the text must come from the snapshot alone. The second check makes sure that the
    // device was not queried on the way.
    void dateitext() {
        QFETCH(Schnappschuss, stand);
        QFETCH(QByteArray, datei);
        Gerät gerät;
        QCOMPARE(ParameterdateiText(stand, gerät.frage()), datei);
        QVERIFY(gerät.gefragt.isEmpty());
    }

    // Values read from the device, by which controls are shown and what the device says.
    void geraeteantworten_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<int>("gezeigt");  // 1 pouring stream, 2 video overlay, 4 controller
        QTest::addColumn<Antworten>("antworten");
        QTest::addColumn<QStringList>("fragen");
        QTest::addColumn<QByteArray>("zeilen");
        // The answer to "to" is cut to two characters, so "123\r" becomes 12. A shorter one such
        // as "9\r" just loses its carriage return and is not padded.
        QTest::newRow("Gießstrahl") << "52" << 1 << Antworten{{"to", "123\r"}, {"tp", "05\r"}, {"tq", "9\r"}}
                                    << QStringList{"to", "tp", "tq"} << Zeilen({"TO=12", "TP=05", "TQ=9"});
        // OX loses its first and last character besides the carriage return: "A123456B\r" becomes
        // 123456. The answer to "os" decides what is asked next; the video rows fit bit 0 asking
        // for "ox" and bit 3 suppressing "og", so 01 asks for both.
        QTest::newRow("Video 01: OX und OG")
            << "52" << 2 << Antworten{{"os", "01\r"}, {"ox", "A123456B\r"}, {"og", "0050\r"}}
            << QStringList{"os", "ox", "og"} << Zeilen({"OS=01", "OX=123456", "OG=0050"});
        // With 08 neither follow-up query is sent, and no empty OX or OG line may appear in their
        // place.
        QTest::newRow("Video 08: weder noch") << "52" << 2 << Antworten{{"os", "08\r"}} << QStringList{"os"}
                                              << Zeilen({"OS=08"});
        // 1B has bits 0 and 3 set, so "ox" is asked and "og" is not. Dropping the outer characters
        // of "x7F" leaves 7.
        QTest::newRow("Video 1B: nur OX") << "52" << 2 << Antworten{{"os", "1B\r"}, {"ox", "x7F\r"}}
                                          << QStringList{"os", "ox"} << Zeilen({"OS=1B", "OX=7"});
        // The table has an answer for "ox", but "os" stays silent, so "ox" must not be asked.
        // Empty answers still write their lines, here OS= and OG=.
        QTest::newRow("Video ohne Antwort") << "52" << 2 << Antworten{{"ox", "zz\r"}} << QStringList{"os", "og"}
                                            << Zeilen({"OS=", "OG="});
        // An answer holding nothing but the carriage return has no outer characters to drop. The
        // result must be an empty value, not an error.
        QTest::newRow("Video OX zu kurz") << "52" << 2 << Antworten{{"os", "03\r"}, {"ox", "\r"}, {"og", "1\r"}}
                                          << QStringList{"os", "ox", "og"} << Zeilen({"OS=03", "OX=", "OG=1"});
        // No group is shown here, so the type code 07 alone triggers these three queries. S1 is
        // cut to four characters: "03E8FF\r" becomes 03E8.
        QTest::newRow("07: Schaltpunkte") << "07" << 0 << Antworten{{"s1", "03E8FF\r"}, {"s2", "0BB8\r"}, {"hl", "0A\r"}}
                                          << QStringList{"s1", "s2", "hl"} << Zeilen({"S1=03E8", "S2=0BB8", "HL=0A"});
        // The first hex digit of the "Rs" answer tells whether "Rp" is asked: 8 and C do so, 7 and
        // 0 do not. The split literal shows the field widths 5, 4, 5, 5 and 4, while the file
        // holds it as one string.
        QTest::newRow("Regler an") << "52" << 4
                                   << Antworten{{"Rs", "81\r"}, {"Rp", "01000" "0020" "00120" "00030" "0100\r"}}
                                   << QStringList{"Rs", "Rp"} << Zeilen({"RS=81", "RP=01000" "0020" "00120" "00030" "0100"});
        QTest::newRow("Regler C an") << "52" << 4 << Antworten{{"Rs", "C0\r"}, {"Rp", "x\r"}}
                                     << QStringList{"Rs", "Rp"} << Zeilen({"RS=C0", "RP=x"});
        // The table offers an "Rp" answer that must stay unused. RS is still written, so the state
        // of a switched-off controller is kept.
        QTest::newRow("Regler aus") << "52" << 4 << Antworten{{"Rs", "71\r"}, {"Rp", "x\r"}} << QStringList{"Rs"}
                                    << Zeilen({"RS=71"});
        QTest::newRow("Regler stumm") << "52" << 4 << Antworten{} << QStringList{"Rs"} << Zeilen({"RS="});
        // Fixes the order across the groups: pouring stream, video, the type 07 values, then the
        // controller. "os" answers 00, therefore "ox" is left out and "og" is asked.
        QTest::newRow("alles, in Dateifolge")
            << "07" << 7
            << Antworten{{"to", "11\r"}, {"tp", "22\r"}, {"tq", "33\r"}, {"os", "00\r"}, {"og", "7\r"}, {"s1", "0001\r"},
                         {"s2", "0002\r"}, {"hl", "03\r"}, {"Rs", "00\r"}}
            << QStringList{"to", "tp", "tq", "os", "og", "s1", "s2", "hl", "Rs"}
            << Zeilen({"TO=11", "TP=22", "TQ=33", "OS=00", "OG=7", "S1=0001", "S2=0002", "HL=03", "RS=00"});
    }
    // Uses the smallest snapshot that gives a complete header, so that the lines between the
    // second GRUNDBIS and RT90 come from the device alone.
    void geraeteantworten() {
        QFETCH(QString, typ);
        QFETCH(int, gezeigt);
        QFETCH(Antworten, antworten);
        QFETCH(QStringList, fragen);
        QFETCH(QByteArray, zeilen);
        Schnappschuss s;
        s.typcode = typ;
        s.status = QStringLiteral("000000");
        s.grundVon = QStringLiteral("0");
        s.grundBis = QStringLiteral("500");
        s.emi = QStringLiteral("90");
        // Each bit of the column turns on one group: 4 sets just the controller, 7 sets all three.
        s.gießGezeigt = gezeigt & 1;
        s.tvGezeigt = gezeigt & 2;
        s.pidGezeigt = gezeigt & 4;
        s.t90 = {true, 4};
        Gerät gerät;
        gerät.antworten = antworten;
        // No RMA line stands between REMI and the second GRUNDVON, because the snapshot leaves
        // that field hidden.
        const QByteArray kopf = QByteArray("STYP=") + typ.toLatin1() +
                                "\r\nST=000000\r\nGRUNDVON=0\r\nGRUNDBIS=500\r\nREMI=90\r\nGRUNDVON=0\r\nGRUNDBIS=500\r\n";
        // The text has to be built before the queries are compared, since building it is what
        // fills the list. RT90 closes the expected text to show that snapshot values go on after
        // the device's.
        QCOMPARE(ParameterdateiText(s, gerät.frage()), kopf + zeilen + "RT90=4\r\n");
        QCOMPARE(gerät.gefragt, fragen);
    }

    // Writes over an existing file and reads the result, so the writer and the reader are held to
    // the same format.
    void hinUndZurueck() {
        TestEnv env;
        const QString pfad = env.datei(QStringLiteral("ofen.pyr"));
        env.schreiben(QStringLiteral("ofen.pyr"), "alter Inhalt, länger als der neue, damit nichts stehen bleibt\r\n"
                                                  "STYP=01\r\nST=000000\r\nGRUNDVON=1\r\nGRUNDBIS=2\r\nREMI=1\r\n");
        Schnappschuss s = Typ75();
        // Brings the controller into the text. The answer 80 counts as on, so RP is stored as well
        // as RS.
        s.pidGezeigt = true;
        Gerät gerät;
        gerät.antworten = {{"Rs", "80\r"}, {"Rp", "01000" "0020" "00120" "00030" "0100\r"}};
        const QByteArray text = ParameterdateiText(s, gerät.frage());
        QString fehler;
        QVERIFY2(ParameterdateiSchreiben(pfad, text, &fehler), qPrintable(fehler));
        // Compares raw bytes: the writer must neither convert line ends nor re-encode the degree
        // sign, nor leave anything of the old content.
        QCOMPARE(env.lesen(QStringLiteral("ofen.pyr")), text);

        const std::optional<Parameterdatei> p = ParameterdateiLesen(pfad, &fehler);
        QVERIFY2(p, qPrintable(fehler));
        QCOMPARE(p->typcode, QStringLiteral("75"));
        QCOMPARE(p->status, QStringLiteral("30C006"));
        QCOMPARE(p->grundVon, QStringLiteral("350"));
        QCOMPARE(p->grundBis, QStringLiteral("2000"));
        // The first GRUNDVON and GRUNDBIS went into the header fields, so the pair seen here is
        // the second one, kept among the ordinary lines. The byte B0 has come back as the degree
        // sign.
        QCOMPARE(Zerlegt(p->zeilen),
                 (QStringList{QStringLiteral("°F|True"), "REMI|87.5", "RSCHALT|1200", "RHYST|5", "RMA|3", "GRUNDVON|350",
                              "GRUNDBIS|2000", "OMAX|True", "OMAN|True", "RTUMG|77", "RS|80",
                              "RP|01000" "0020" "00120" "00030" "0100", "RT90|6", "RTCL|8", "TEILVON|400", "TEILBIS|1800"}));
    }

    void lesen_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("kopf");
        QTest::addColumn<QStringList>("zeilen");
        // The order is type, status, start and end of the basic range, the same in which lesen()
        // puts together the fields it compares.
        const QStringList kopf52{"52", "1A2B3C", "600", "1600"};
        QTest::newRow("nur LF") << QByteArray("STYP=52\nST=1A2B3C\nGRUNDVON=600\nGRUNDBIS=1600\nREMI=95\n") << kopf52
                                << QStringList{"REMI|95"};
        // The last line counts without a line end, and a file that stops after its header is
        // accepted with an empty list.
        QTest::newRow("nur der Kopf, ohne letztes Zeilenende")
            << QByteArray("STYP=52\r\nST=1A2B3C\r\nGRUNDVON=600\r\nGRUNDBIS=1600") << kopf52 << QStringList{};
        // Lines 2 to 4 count by their place, not by their keys.
        QTest::newRow("Kopf mit anderen Schlüsseln")
            << QByteArray("STYP= 52 \r\nSTATUS=1a2b3c\r\nVON=600\r\n=1600\r\n") << QStringList{"52", "1a2b3c", "600", "1600"}
            << QStringList{};
        // The first equals sign splits the line, so OG=a=b gives the value a=b. The blank line
        // vanishes, text without an equals sign becomes a key with an empty value, and keys keep
        // their case.
        QTest::newRow("Werte getrimmt, zweites Gleich, ohne Gleich, Leerzeile")
            << QByteArray("STYP=52\r\nST=1A2B3C\r\nGRUNDVON=600\r\nGRUNDBIS=1600\r\nREMI= 95 \r\n\r\nOG=a=b\r\n"
                          "Kommentar\r\nremi=80\r\n")
            << kopf52 << QStringList{"REMI|95", "OG|a=b", "Kommentar|", "remi|80"};
        // A lone B0 is the degree sign in Windows-1252 but no valid UTF-8, so decoding this file
        // as UTF-8 would lose the key.
        QTest::newRow("Windows-1252") << QByteArray("STYP=52\r\nST=1A2B3C\r\nGRUNDVON=600\r\nGRUNDBIS=1600\r\n\xB0" "C=True\r\n")
                                      << kopf52 << QStringList{QStringLiteral("°C|True")};
        // The three leading bytes mark the text as UTF-8. They must be removed before the first
        // line is tested for STYP=, and C2 B0 is then one character.
        QTest::newRow("UTF-8 mit BOM")
            << QByteArray("\xEF\xBB\xBFSTYP=52\r\nST=1A2B3C\r\nGRUNDVON=600\r\nGRUNDBIS=1600\r\n\xC2\xB0" "F=True\r\n")
            << kopf52 << QStringList{QStringLiteral("°F|True")};
        // Device bytes stay themselves: 9A is "š" in the code page and goes back as 9A.
        QTest::newRow("UTF-8 ohne Marke ist Windows-1252")
            << QByteArray("STYP=52\r\nST=1A2B3C\r\nGRUNDVON=600\r\nGRUNDBIS=1600\r\n\xC2\xB0" "C=True\r\nOX=\xC3\x84\x9A\r\n")
            << kopf52 << QStringList{QStringLiteral("°C|True"), QStringLiteral("OX|\u00C3\u201E\u0161")};
        // A device without a status query saved nothing after "ST="; the
        // loading compares what is there.
        QTest::newRow("ohne Status") << QByteArray("STYP=01\r\nST=\r\nGRUNDVON=600\r\nGRUNDBIS=1600\r\nREMI=95\r\n")
                                     << QStringList{"01", "", "600", "1600"} << QStringList{"REMI|95"};
        QTest::newRow("Status kurz") << QByteArray("STYP=52\r\nST=1A2B3\r\nA=1\r\nB=2\r\n")
                                     << QStringList{"52", "1A2B3", "1", "2"} << QStringList{};
    }
    void lesen() {
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, kopf);
        QFETCH(QStringList, zeilen);
        TestEnv env;
        env.schreiben(QStringLiteral("a.pyr"), inhalt);
        QString fehler;
        const std::optional<Parameterdatei> p = ParameterdateiLesen(env.datei(QStringLiteral("a.pyr")), &fehler);
        // Returns from the test when nothing was read, so the fields below are not taken from an
        // empty optional.
        QVERIFY2(p, qPrintable(fehler));
        QCOMPARE((QStringList{p->typcode, p->status, p->grundVon, p->grundBis}), kopf);
        QCOMPARE(Zerlegt(p->zeilen), zeilen);
    }

    void ablehnen_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("meldung");
        // A valid header, so the rows built on it are refused for what follows it and not for the
        // header itself.
        const QByteArray kopf("STYP=52\r\nST=1A2B3C\r\nGRUNDVON=600\r\nGRUNDBIS=1600\r\n");
        QTest::newRow("leer") << QByteArray() << "The file %1 is empty and not a parameter file.";
        const QString binär = QStringLiteral("The file %1 is not a parameter file: it does not hold text.");
        // The explicit length of 10 is needed because the constructor would otherwise stop at the
        // NUL: seven characters, the NUL, CR and LF.
        QTest::newRow("NUL") << kopf + QByteArray("REMI=95\0\r\n", 10) << binär;
        QByteArray steuer;
        // Runs through the values 1 to 8, which leaves out NUL, tab and line ends. These 400 bytes
        // far outweigh the 49 of the header, so the refusal has to come from the control
        // characters and not from the NUL rule.
        for (int i = 0; i < 400; ++i) steuer += char(1 + i % 8);
        QTest::newRow("Steuerzeichen") << kopf + steuer << binär;
        // The final line end does not open a fourth line: this row and the next, which lacks it,
        // must both report 3.
        QTest::newRow("abgeschnitten") << QByteArray("STYP=52\r\nST=1A2B3C\r\nGRUNDVON=600\r\n")
                                       << "The file %1 is not a parameter file: it has 3 lines, its header alone needs 4.";
        QTest::newRow("abgeschnitten ohne Zeilenende") << QByteArray("STYP=52\r\nST=1A2B3C\r\nGRUNDVON=600")
                                                       << "The file %1 is not a parameter file: it has 3 lines, its header alone needs 4.";
        const QString keinTyp = QStringLiteral("The file %1 is not a parameter file: its first line does not start with \"STYP=\".");
        // Has four lines on purpose. With fewer, the message about the line count would come
        // instead of the one about the first line.
        QTest::newRow("Text") << QByteArray("Liebe Kollegen,\r\nanbei die Werte.\r\nGruß\r\nOtto\r\n") << keinTyp;
        // The key of the first line is matched with its case, unlike the keys of the other three
        // header lines, which are not looked at.
        QTest::newRow("klein geschrieben") << QByteArray("styp=52\r\nST=1A2B3C\r\nGRUNDVON=600\r\nGRUNDBIS=1600\r\n") << keinTyp;
        QTest::newRow("Typ einstellig") << QByteArray("STYP=5\r\nST=1A2B3C\r\nA=1\r\nB=2\r\n")
                                        << "The file %1 is not a parameter file: the device type \"5\" is not a two-digit number.";
        // The type must be two decimal digits. Hex digits are refused here although the status on
        // the next line uses them.
        QTest::newRow("Typ hex") << QByteArray("STYP=5A\r\nST=1A2B3C\r\nA=1\r\nB=2\r\n")
                                 << "The file %1 is not a parameter file: the device type \"5A\" is not a two-digit number.";
        // Grows by nine bytes a step from a header of 49, so it stops at 65542, just over the
        // limit of 65536. The content is otherwise valid, which leaves the size as the sole reason
        // to refuse it.
        QByteArray groß = kopf;
        while (groß.size() <= ParameterdateiHöchstBytes) groß += "REMI=95\r\n";
        QTest::newRow("zu groß") << groß << "The file %1 is not a parameter file: it is larger than 65536 bytes.";
    }
    void ablehnen() {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, meldung);
        TestEnv env;
        // 1 selects the English messages that the table expects; 0 gives the German ones.
        G.Sprache = 1;
        const QString pfad = env.datei(QStringLiteral("a.pyr"));
        env.schreiben(QStringLiteral("a.pyr"), inhalt);
        QString fehler;
        QVERIFY(!ParameterdateiLesen(pfad, &fehler));
        // The path is put in for %1, so the message must name the file exactly as the caller
        // passed it.
        QCOMPARE(fehler, meldung.arg(pfad));
        // A refused file must be left byte for byte as it was.
        QCOMPARE(env.lesen(QStringLiteral("a.pyr")), inhalt);
    }

    void grenzeDerGroesse() {
        // A file of exactly the limit is still read.
        TestEnv env;
        QByteArray inhalt("STYP=52\r\nST=1A2B3C\r\nGRUNDVON=600\r\nGRUNDBIS=1600\r\n");
        // The 7 stands for the five characters of "REMI=" and the two of the line end. With a
        // header of 49 bytes and a limit of 65536 that leaves 65480 nines.
        inhalt += "REMI=" + QByteArray(ParameterdateiHöchstBytes - inhalt.size() - 7, '9') + "\r\n";
        // Guards the sum above: if it were off, the test would pass or fail at a size other than
        // the limit.
        QCOMPARE(inhalt.size(), ParameterdateiHöchstBytes);
        env.schreiben(QStringLiteral("a.pyr"), inhalt);
        QString fehler;
        QVERIFY2(ParameterdateiLesen(env.datei(QStringLiteral("a.pyr")), &fehler), qPrintable(fehler));
    }

    void keineNormaleDatei() {
        TestEnv env;
        G.Sprache = 1;
        QString fehler;
        // Never created, so the reader has to tell an absent file from one that is present but
        // unusable.
        const QString fehlt = env.datei(QStringLiteral("fehlt.pyr"));
        QVERIFY(!ParameterdateiLesen(fehlt, &fehler));
        QCOMPARE(fehler, QStringLiteral("The file %1 does not exist.").arg(fehlt));
        // A pipe would block the dialog for good if it were opened.
        const QString rohr = env.datei(QStringLiteral("rohr.pyr"));
        // Creates a named pipe through the POSIX call, which needs the path in the encoding of the
        // file system. Should that fail, the test ends here and does not go on with an absent
        // file.
        QVERIFY(::mkfifo(QFile::encodeName(rohr).constData(), 0600) == 0);
        QVERIFY(!ParameterdateiLesen(rohr, &fehler));
        QVERIFY2(fehler.contains(QStringLiteral("is not a regular file")), qPrintable(fehler));
        // The ending .pyr does not make a directory acceptable; the kind of the entry is what
        // counts.
        const QString ordner = env.datei(QStringLiteral("ordner.pyr"));
        QVERIFY(QDir().mkdir(ordner));
        QVERIFY(!ParameterdateiLesen(ordner, &fehler));
        QVERIFY2(fehler.contains(QStringLiteral("is not a regular file")), qPrintable(fehler));
    }

    void pruefen_data() {
        QTest::addColumn<QString>("dateiTyp");
        QTest::addColumn<QString>("dateiStatus");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("grundVon");
        QTest::addColumn<QString>("grundBis");
        QTest::addColumn<bool>("passt");
        QTest::addColumn<QStringList>("meldungen");  // "I:" information, "E:" error
        // The prefix joins symbol and text in one string, so a row fixes the kind, the wording and
        // the order of its messages together.
        const QString falsch = QStringLiteral("E:Device type does not match");
        const QString grund = QStringLiteral("I:The basic range is different");
        // The device status still has its carriage return and must match the file's status without
        // it.
        QTest::newRow("passt") << "52" << "1A2B3C" << "52" << "1A2B3C\r" << "600" << "1600" << true << QStringList{};
        QTest::newRow("anderer Typ") << "52" << "1A2B3C" << "51" << "1A2B3C" << "600" << "1600" << false << QStringList{falsch};
        // The range differs too, 0 against 600, but a wrong type ends the check with its own
        // message and no note about the range.
        QTest::newRow("anderer Typ vor anderem Bereich")
            << "52" << "1A2B3C" << "51" << "1A2B3C" << "0" << "1600" << false << QStringList{falsch};
        // Every bit outside the compared ones may differ.
        QTest::newRow("andere Bits egal") << "52" << "000000" << "52" << "CF9FF9" << "600" << "1600" << true << QStringList{};
        // The case of hex digits must not matter: 30c006 from the device equals 30C006 from the
        // file.
        QTest::newRow("kleine Hexziffern") << "52" << "30C006" << "52" << "30c006" << "600" << "1600" << true << QStringList{};
        // These six bits add up to the mask 306006, whose complement CF9FF9 is used two rows
        // above. The file status is zero, so each row differs in exactly one compared bit, and
        // that alone must cause the refusal.
        for (const char* bit : {"200000", "100000", "004000", "002000", "000004", "000002"})
            QTest::addRow("Bit %s", bit) << "75" << "000000" << "75" << bit << "350" << "2000" << false << QStringList{falsch};
        // 30C006 and 10C006 differ in bit 200000, which is among the compared ones, so equal type
        // codes are not enough.
        QTest::newRow("75 mit anderen Bits in der Datei")
            << "75" << "30C006" << "75" << "10C006" << "350" << "2000" << false << QStringList{falsch};
        QTest::newRow("Gerät ohne Status") << "52" << "000000" << "52" << "" << "600" << "1600" << true << QStringList{};
        QTest::newRow("Datei und Gerät ohne Status") << "01" << "" << "01" << "" << "600" << "1600" << true << QStringList{};
        // A different range gives a note and does not refuse the file: the result stays true.
        QTest::newRow("Bereich anders") << "52" << "1A2B3C" << "52" << "1A2B3C" << "600" << "1800" << true << QStringList{grund};
        QTest::newRow("Anfang anders") << "52" << "1A2B3C" << "52" << "1A2B3C" << "500" << "1600" << true << QStringList{grund};
        // The limits are compared as numbers, so 0600 equals 600 and 1600.0 equals 1600.
        QTest::newRow("Bereich gleich als Zahl") << "52" << "1A2B3C" << "52" << "1A2B3C" << "0600" << "1600.0" << true
                                                 << QStringList{};
        // Type 80 is exempt from the range comparison: 0 to 20 against 600 to 1600 gives no
        // message.
        QTest::newRow("80 nimmt den Bereich aus der Datei")
            << "80" << "1A2B3C" << "80" << "1A2B3C" << "0" << "20" << true << QStringList{};
        // Shows the order type, range, status. 1A2B3C and 002B3C differ by 1A0000, of which the
        // mask 306006 keeps 100000, so the file is refused after the note about the range was
        // already given.
        QTest::newRow("Bereich anders, dann Status") << "52" << "1A2B3C" << "52" << "002B3C" << "600" << "1800" << false
                                                     << QStringList{grund, falsch};
    }
    void pruefen() {
        QFETCH(QString, dateiTyp);
        QFETCH(QString, dateiStatus);
        QFETCH(QString, typ);
        QFETCH(QString, status);
        QFETCH(QString, grundVon);
        QFETCH(QString, grundBis);
        QFETCH(bool, passt);
        QFETCH(QStringList, meldungen);
        TestEnv env;
        G.Sprache = 1;
        Parameterdatei datei;
        datei.typcode = dateiTyp;
        datei.status = dateiStatus;
        datei.grundVon = QStringLiteral("600");
        datei.grundBis = QStringLiteral("1600");
        // Gives the file the range that the rows of type 75 use for the device. Otherwise each of
        // them would also report a different range.
        if (typ == u"75") {
            datei.grundVon = QStringLiteral("350");
            datei.grundBis = QStringLiteral("2000");
        }
        const Passung p = ParameterdateiPrüfen(datei, typ, status, grundVon, grundBis);
        QCOMPARE(p.passt, passt);
        QStringList gezeigt;
        for (const Passung::Meldung& m : p.meldungen) {
            // Any symbol other than Information is labelled "E:" below, so an unexpected one has
            // to be caught first.
            QVERIFY(m.symbol == Symbol::Information || m.symbol == Symbol::Fehler);
            gezeigt << (m.symbol == Symbol::Information ? QStringLiteral("I:") : QStringLiteral("E:")) + m.text;
        }
        QCOMPARE(gezeigt, meldungen);
    }

    void meldungenDeutsch() {
        TestEnv env;
        G.Sprache = 0;
        Parameterdatei datei;
        datei.typcode = QStringLiteral("52");
        datei.status = QStringLiteral("000000");
        datei.grundVon = QStringLiteral("600");
        datei.grundBis = QStringLiteral("1600");
        // Provokes both messages at once: the range starts at 0 instead of 600, and the status
        // differs in the compared bit 000002.
        const Passung p = ParameterdateiPrüfen(datei, QStringLiteral("52"), QStringLiteral("000002"), QStringLiteral("0"),
                                               QStringLiteral("1600"));
        // Has to come before the indexing below, because a failed comparison leaves the test and
        // so prevents access past the end.
        QCOMPARE(p.meldungen.size(), 2);
        QCOMPARE(p.meldungen[0].text, QStringLiteral("Der Grundmessbereich stimmt nicht überein"));
        QCOMPARE(p.meldungen[1].text, QStringLiteral("Gerätetyp passt nicht zu Datei"));
    }

    void name_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("name");
        QTest::newRow("ohne Endung") << "results" << "results.pyr";
        // An ending other than .pyr is replaced, not added to.
        QTest::newRow("andere Endung") << "a.txt" << "a.pyr";
        // The ending is recognised in any case and the name is then kept as typed, not changed to
        // lower case.
        QTest::newRow("gemischte Schreibung") << "X.PyR" << "X.PyR";
        QTest::newRow("groß") << "OFEN.PYR" << "OFEN.PYR";
        QTest::newRow("zwei Punkte, endet auf .pyr") << "ofen.2.pyr" << "ofen.2.pyr";
        // A name that does not end in .pyr is cut at its first dot, so "ofen.2.txt" loses the 2 as
        // well. The row above keeps it because its ending already fits.
        QTest::newRow("zwei Punkte") << "ofen.2.txt" << "ofen.pyr";
        QTest::newRow(".pyr hinter anderem") << "x.pyr.bak" << "x.pyr";
        QTest::newRow("nur die Endung") << ".pyr" << ".pyr";
        // Without the dot these letters are a plain name, so the ending is still added.
        QTest::newRow("kurz") << "pyr" << "pyr.pyr";
        // The blank has to go before the ending is tested, or the name would not count as ending
        // in .pyr.
        QTest::newRow("Blank am Ende") << "a.pyr " << "a.pyr";
    }
    void name() {
        QFETCH(QString, eingabe);
        QFETCH(QString, name);
        QCOMPARE(ParameterdateiName(eingabe), name);
    }

    void regler_data() {
        QTest::addColumn<QString>("rs");
        QTest::addColumn<bool>("an");
        QTest::addColumn<QString>("rp");
        QTest::addColumn<QStringList>("befehle");
        // The first five characters are a decimal number that is sent as four hex digits: 01000
        // becomes 03E8. The other pieces, 4, 5, 5 and 4 characters long, follow their command
        // letters unchanged.
        QTest::newRow("81") << "81" << true << "01000" "0020" "00120" "00030" "0100"
                            << QStringList{"Xs03E8", "Xp0020", "Ti00120", "Td00030", "Yx0100"};
        // Negative values are sent as 16-bit two's complement: 65536 - 50 = 65486, which is FFCE.
        // The lower-case f also counts as on.
        QTest::newRow("negativer Sollwert") << "f0" << true << "-0050" "0020" "00120" "00030" "0100"
                                            << QStringList{"XsFFCE", "Xp0020", "Ti00120", "Td00030", "Yx0100"};
        // One digit is enough for the state. A short parameter string still yields all five
        // commands: 123 becomes 007B and the pieces that are not there stay empty.
        QTest::newRow("kurz") << "C" << true << "123" << QStringList{"Xs007B", "Xp", "Ti", "Td", "Yx"};
        QTest::newRow("7") << "7F" << false << "" << QStringList{"Xs0000", "Xp", "Ti", "Td", "Yx"};
        QTest::newRow("leer") << "" << false << "" << QStringList{"Xs0000", "Xp", "Ti", "Td", "Yx"};
        // Text that is not hex counts as off and must not raise an error. An empty parameter
        // string gives the set value 0000.
        QTest::newRow("kein Hex") << "Z9" << false << "" << QStringList{"Xs0000", "Xp", "Ti", "Td", "Yx"};
    }
    void regler() {
        QFETCH(QString, rs);
        QFETCH(bool, an);
        QFETCH(QString, rp);
        QFETCH(QStringList, befehle);
        QCOMPARE(ReglerAn(rs), an);
        // The commands depend on the parameter string alone. The list is the same in form whether
        // the controller is on or off, so the state has to be asked separately with ReglerAn.
        QCOMPARE(ReglerBefehle(rp), befehle);
    }

    // A save that runs out of space must report an error and leave the earlier file whole, with no
    // partial file next to it. The directory listing at the end includes hidden entries so that a
    // leftover whose name starts with a dot would show up.
    void schreibfehlerLaesstAlteDatei() {
        TestEnv env;
        VOLLES_DATEISYSTEM(platte, 16 * 1024);
        const QString pfad = platte.datei(QStringLiteral("ofen.pyr"));
        Gerät gerät;
        const QByteArray alt = ParameterdateiText(Typ52(), gerät.frage());
        QString fehler;
        QVERIFY2(ParameterdateiSchreiben(pfad, alt, &fehler), qPrintable(fehler));
        // Must follow the first save, which needs the space, and precede the second, which is
        // meant to find none.
        platte.füllen();
        Schnappschuss groß = Typ75();
        // 65536 characters are four times the 16 KiB given for the disk above. The field is shown
        // in this snapshot, so its text does reach the output as RTUMG.
        groß.tumg.text = QString(64 * 1024, u'7');
        QVERIFY(!ParameterdateiSchreiben(pfad, ParameterdateiText(groß, gerät.frage()), &fehler));
        QVERIFY(!fehler.isEmpty());
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), alt);
        // Nothing half-written stays beside it.
        QCOMPARE(QDir(platte.pfad()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral(".fueller"), QStringLiteral(".rest"), QStringLiteral("ofen.pyr")}));
    }
};

// Runs the tests without a GUI application object, so no display is needed. The include after it
// brings in the generated meta-object code, which a Q_OBJECT class defined in a source file
// requires.
QTEST_GUILESS_MAIN(TstParameterdatei)
#include "tst_parameterdatei.moc"
