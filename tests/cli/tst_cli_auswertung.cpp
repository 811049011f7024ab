// calorvue-cli stats and plot as processes: the figures against those Python
// computes from the CSV export, the pictures as a reader takes them.

#include <QImage>
#include <QtTest>

#include <ctime>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "support/Q12Builder.h"
#include "support/TestEnv.h"

namespace {

// Both streams are kept as decoded text only; the pictures and the CSV export are read from the
// files the tool writes.
struct Lauf {
    int code = -1;
    QString aus, fehler;
};

// Takes a complete environment, not just a locale, because the plot tests also have to remove
// variables.
Lauf Starten(const QStringList& argumente, const QProcessEnvironment& umgebung = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(umgebung);
    p.start(QStringLiteral(CALORVUE_CLI), argumente);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

const QDate Tag1(2026, 3, 14);

// Two devices over midnight, a step every 500 ms from 23:59:30 on: device 1
// a slow wave, device 2 with codes and gaps between its readings. Values in
// halves of a degree, which the CSV export writes exactly. With loch, no
// readings from 00:00:20 to 00:00:33 (a line away): a gap in the stamps.
QByteArray Messung(bool loch = false) {
    const int schritte = 240;
    Q12Builder b(2, QDateTime(Tag1, QTime(23, 59, 30)), QDateTime(Tag1, QTime(23, 59, 30)).addMSecs(500LL * (schritte - 1)));
    b.gerät(1, 1100, 900).gerät(2, 1100, 900, 'F');
    // Codes by name, a gap, and values from 7000 on that are no reading:
    // an odd reply and what a damaged record may hold.
    const float codes[] = {8888, 7777, 8000, 7100, 7555, -1000, 7444, 3.4e38f};
    for (int n = 0; n < schritte; ++n) {
        if (loch && n >= 100 && n < 126) continue;
        const qint64 ms = (23 * 3600 + 59 * 60 + 30) * 1000LL + 500LL * n;
        const float eins = std::round(2 * (1000 + 60 * std::sin(n / 20.0))) / 2;
        const float zwei = n % 17 == 5 ? codes[(n / 17) % 8] : std::round(2 * (980 + 30 * std::cos(n / 9.0))) / 2;
        b.schritt({Datensatz{int(ms / 86400000), eins, qint32(ms % 86400000), 950},
                   Datensatz{int(ms / 86400000), zwei, qint32(ms % 86400000), 950}});
    }
    return b.bytes();
}

// The statistics from the CSV export, in the columns of stats --csv.
const char* const Python = R"(
import csv, sys, datetime, statistics
datei, schwelle = sys.argv[1], float(sys.argv[4])
von, bis = datetime.datetime.fromisoformat(sys.argv[2]), datetime.datetime.fromisoformat(sys.argv[3])
zeilen = list(csv.DictReader(open(datei, newline='', encoding='utf-8')))
zeit = lambda z: datetime.datetime.fromisoformat(z['time'])
for gerät in ('1', '2'):
    r = [z for z in zeilen if z['device'] == gerät and von <= zeit(z) <= bis]
    temp = lambda z: not z['code'] and z['temperature'] != '' and float(z['temperature']) >= -300
    t = [(z['time'], float(z['temperature'])) for z in r if temp(z)]
    werte = [v for _, v in t]
    tief, hoch = min(t, key=lambda p: p[1]), max(t, key=lambda p: p[1])
    # A gap: a spacing above three times the median of the steps' (device
    # 1's) and above 2 s; across it a reading holds for the median only.
    schritte = [zeit(z) for z in zeilen if z['device'] == '1']
    median = statistics.median_low([(b - a).total_seconds() for a, b in zip(schritte, schritte[1:])])
    über, zeitlücken, lückenzeit = 0.0, 0, 0.0
    for a, b in zip(r, r[1:]):
        gehalten = (zeit(b) - zeit(a)).total_seconds()
        if gehalten > max(3 * median, 2.0):
            zeitlücken += 1
            lückenzeit += gehalten - min(gehalten, median)
            gehalten = min(gehalten, median)
        if temp(a) and float(a['temperature']) > schwelle:
            über += gehalten
    spanne = (zeit(r[-1]) - zeit(r[0])).total_seconds()
    namen = ('OVER', 'WAIT', 'PILT', 'ERR1', 'ERR2')
    codes = [str(sum(1 for z in r if z['code'] == c)) for c in namen]
    lücken = sum(1 for z in r if not z['code'] and not temp(z)) + zeitlücken
    andere = sum(1 for z in r if z['code'] and z['code'] not in namen)
    print(','.join([gerät, r[0]['unit'], str(len(werte)), '%.1f' % tief[1], tief[0], '%.1f' % hoch[1], hoch[0],
                    '%.3f' % statistics.fmean(werte), '%.3f' % statistics.stdev(werte), r[0]['time'], r[-1]['time'],
                    '%.3f' % spanne, '%.1f' % schwelle, '%.3f' % über] + codes + [str(lücken), '%.3f' % lückenzeit, str(andere)]))
)";

// The paths of an SVG and their stroke colours.
QStringList Pfadfarben(const QString& svg) {
    QStringList farben;
    // The content part stops at the first closing tag, so paths of a following group are not
    // counted under this colour. The dot must match line ends too, because a group may run over
    // several lines.
    static const QRegularExpression gruppe(QStringLiteral("<g [^>]*stroke=\"(#[0-9a-f]{6})\"[^>]*>((?:(?!</g>).)*)</g>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    for (auto it = gruppe.globalMatch(svg); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Adds the colour once for each path in the group, so the list shows how many paths there
        // are as well as their colours. A group without a path adds nothing.
        farben << QStringList(m.captured(2).count(QStringLiteral("<path ")), m.captured(1));
    }
    return farben;
}

}  // namespace

class TstCliAuswertung : public QObject {
    Q_OBJECT
private slots:
    // Central European time, the tool's runs included: the offsets of the
    // times are known.
    void initTestCase() {
        qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        tzset();
    }

    // Over midnight, from an ISO time to a clock time of the day after.
    void statsWieAusDemCsv() {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        QVERIFY2(!python.isEmpty(), "python3 is installed by scripts/deps.sh");
        TestEnv env;
        // With a line away for 13 s in the range: its time is counted apart
        // and not above the threshold.
        env.schreiben(QStringLiteral("lauf.q12"), Messung(true));
        const QString lauf = env.datei(QStringLiteral("lauf.q12"));
        const QString csv = env.datei(QStringLiteral("lauf.csv"));
        QCOMPARE(Starten({QStringLiteral("export"), lauf, csv, QStringLiteral("--csv")}).code, 0);
        // The start as an instant in UTC, the end as a clock time of the file.
        const Lauf l = Starten({QStringLiteral("stats"), lauf, QStringLiteral("--from"), QStringLiteral("2026-03-14T22:59:41.500Z"),
                                QStringLiteral("--to"), QStringLiteral("00:01:05.000"), QStringLiteral("--above"),
                                QStringLiteral("1002,5"), QStringLiteral("--csv")});
        QCOMPARE(l.code, 0);
        QVERIFY2(l.fehler.isEmpty(), qPrintable(l.fehler));
        QProcess p;
        // The range as instants: the local times of the file in central
        // European time, the end given in UTC.
        p.start(python, {QStringLiteral("-c"), QString::fromUtf8(Python), csv, QStringLiteral("2026-03-14T23:59:41.500+01:00"),
                         QStringLiteral("2026-03-14T23:01:05.000+00:00"), QStringLiteral("1002.5")});
        QVERIFY(p.waitForFinished(30000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        const QStringList ist = l.aus.trimmed().split(u'\n');
        const QStringList soll = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u'\n');
        QCOMPARE(ist.value(0), QStringLiteral("device,unit,values,lowest,lowest_time,highest,highest_time,mean,std_dev,"
                                              "first_time,last_time,span_s,threshold,above_s,over,wait,pilt,err1,err2,gaps,gap_s,other"));
        QCOMPARE(ist.size(), 3);
        for (int i = 0; i < 2; ++i) {
            const QStringList a = ist[i + 1].split(u','), b = soll.value(i).split(u',');
            QCOMPARE(a.size(), b.size());
            for (int k = 0; k < a.size(); ++k) {
                // Mean and deviation as decimals may part in the last digit.
                if (k == 7 || k == 8) QVERIFY2(std::abs(a[k].toDouble() - b[k].toDouble()) < 0.0015, qPrintable(a[k] + u' ' + b[k]));
                else QVERIFY2(a[k] == b[k], qPrintable(QStringLiteral("column %1: %2 against %3").arg(k).arg(a[k], b[k])));
            }
        }
        // Device 2's codes and gaps lie in the range, to be counted apart;
        // the hole is one gap of 13 s (13.5 s between the stamps, less 0.5).
        QVERIFY(soll.value(1).section(u',', 14).split(u',') != QStringList(8, QStringLiteral("0")));
        QCOMPARE(ist.value(1).section(u',', 19, 20), QStringLiteral("1,13.000"));
        QVERIFY2(soll.value(1).section(u',', 21) != u"0", qPrintable(soll.value(1)));
    }

    // The plain form: the system's decimal sign, durations as h:mm:ss.
    void statsAlsText() {
        TestEnv env;
        env.schreiben(QStringLiteral("lauf.q12"), Messung());
        QProcessEnvironment deutsch = QProcessEnvironment::systemEnvironment();
        deutsch.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
        deutsch.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        const Lauf l = Starten({QStringLiteral("stats"), env.datei(QStringLiteral("lauf.q12")), QStringLiteral("--above"), QStringLiteral("1000")},
                               deutsch);
        QCOMPARE(l.code, 0);
        QVERIFY2(l.aus.contains(QStringLiteral("range: the whole measurement\n")), qPrintable(l.aus));
        QVERIFY(l.aus.contains(QStringLiteral("  span:               0:01:59 (119,500 s) from 2026-03-14T23:59:30.000+01:00 to "
                                              "2026-03-15T00:01:29.500+01:00\n")));
        QVERIFY(l.aus.contains(QRegularExpression(QStringLiteral("  highest:            1060,0 °C at 2026-03-1[45]T"))));
        QVERIFY(l.aus.contains(QStringLiteral("  above 1000,0 °C: ")));
        QVERIFY(l.aus.contains(QStringLiteral("°F")));
        QVERIFY(l.aus.contains(QStringLiteral("  codes:              OVER ")));
    }

    // SVG with one path per device and the scales' texts; a PDF whose text
    // holds them; a PNG of the size asked for. On no display at all.
    void plot_data() {
        QTest::addColumn<QString>("endung");
        QTest::newRow("svg") << QStringLiteral("svg");
        QTest::newRow("pdf") << QStringLiteral("pdf");
        QTest::newRow("png") << QStringLiteral("png");
    }
    void plot() {
        QFETCH(QString, endung);
        TestEnv env;
        env.schreiben(QStringLiteral("lauf.q12"), Messung());
        const QString bild = env.datei(QStringLiteral("lauf.") + endung);
        QProcessEnvironment ohneBildschirm = QProcessEnvironment::systemEnvironment();
        ohneBildschirm.remove(QStringLiteral("DISPLAY"));
        ohneBildschirm.remove(QStringLiteral("WAYLAND_DISPLAY"));
        ohneBildschirm.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        const Lauf l = Starten({QStringLiteral("plot"), env.datei(QStringLiteral("lauf.q12")), bild, QStringLiteral("--size"),
                                QStringLiteral("900x600"), QStringLiteral("--comment"), QStringLiteral("Melt 0412")},
                               ohneBildschirm);
        QVERIFY2(l.code == 0, qPrintable(l.fehler));
        // The whole measurement: 900 to 1100 on both scales, 23:59:30 at the
        // left, over midnight from the start day to the next; each scale
        // with its unit.
        const QLocale ort = QLocale::system();
        const QString tage = ort.toString(Tag1, QLocale::ShortFormat) + QStringLiteral(" – ") +
                             ort.toString(Tag1.addDays(1), QLocale::ShortFormat);
        const QStringList texte = {QStringLiteral("1100"), QStringLiteral("900"), QStringLiteral("23:59:30"), QStringLiteral("Melt 0412"),
                                   QStringLiteral("lauf.q12"), tage, QStringLiteral("°C"), QStringLiteral("°F")};
        if (endung == u"svg") {
            const QString svg = QString::fromUtf8(env.lesen(QStringLiteral("lauf.svg")));
            QCOMPARE(Pfadfarben(svg), (QStringList{QStringLiteral("#0000ff"), QStringLiteral("#ff0000")}));
            for (const QString& t : texte) QVERIFY2(svg.contains(u'>' + t + QStringLiteral("</text>")), qPrintable(t));
            QVERIFY(svg.contains(QStringLiteral("width=\"900\"")) || svg.contains(QStringLiteral("viewBox=\"0 0 900 600\"")));
        } else if (endung == u"pdf") {
            QProcess text;
            text.start(QStringLiteral("pdftotext"), {bild, QStringLiteral("-")});
            QVERIFY2(text.waitForFinished(30000) && text.exitCode() == 0, "pdftotext (poppler-utils) is needed");
            const QString inhalt = QString::fromUtf8(text.readAllStandardOutput());
            for (const QString& t : texte) QVERIFY2(inhalt.contains(t), qPrintable(t + QStringLiteral(" in\n") + inhalt));
        } else {
            const QImage png(bild);
            QCOMPARE(png.size(), QSize(900, 600));
            // Both curves are there in their colours.
            int blau = 0, rot = 0;
            for (int y = 0; y < png.height(); ++y)
                for (int x = 0; x < png.width(); ++x) {
                    blau += png.pixel(x, y) == qRgb(0, 0, 255);
                    rot += png.pixel(x, y) == qRgb(255, 0, 0);
                }
            QVERIFY(blau > 300 && rot > 300);
        }
    }

    // The line breaks where the stamps leave a gap: device 1, without gap
    // values of its own, becomes two pieces.
    void plotLuecke() {
        TestEnv env;
        for (const bool loch : {false, true}) {
            env.schreiben(QStringLiteral("lauf.q12"), Messung(loch));
            const Lauf l = Starten({QStringLiteral("plot"), env.datei(QStringLiteral("lauf.q12")), env.datei(QStringLiteral("lauf.svg"))});
            QVERIFY2(l.code == 0, qPrintable(l.fehler));
            const QString svg = QString::fromUtf8(env.lesen(QStringLiteral("lauf.svg")));
            static const QRegularExpression blau(QStringLiteral("<g [^>]*stroke=\"#0000ff\"[^>]*>\\s*<path [^>]*d=\"([^\"]*)\""));
            const QRegularExpressionMatch m = blau.match(svg);
            QVERIFY2(m.hasMatch(), qPrintable(svg.left(3000)));
            QCOMPARE(m.captured(1).count(u'M'), loch ? 2 : 1);
        }
    }

    // A part of the measurement: its times under the graph, its scales from
    // the extremes within it.
    void plotTeil() {
        TestEnv env;
        env.schreiben(QStringLiteral("lauf.q12"), Messung());
        const Lauf l = Starten({QStringLiteral("plot"), env.datei(QStringLiteral("lauf.q12")), env.datei(QStringLiteral("teil.svg")),
                                QStringLiteral("--from"), QStringLiteral("00:00:00"), QStringLiteral("--to"), QStringLiteral("00:00:30")});
        QVERIFY2(l.code == 0, qPrintable(l.fehler));
        const QString svg = QString::fromUtf8(env.lesen(QStringLiteral("teil.svg")));
        QVERIFY(svg.contains(QStringLiteral(">00:00:00</text>")));
        QVERIFY(svg.contains(QStringLiteral(">00:00:30</text>")));
        QVERIFY(!svg.contains(QStringLiteral(">23:59:30</text>")));
        // Its date alone: the day after the start.
        QVERIFY(svg.contains(u'>' + QLocale::system().toString(Tag1.addDays(1), QLocale::ShortFormat) + QStringLiteral("</text>")));
    }

    // One rule for what is a temperature: the CSV export's temperature
    // column and the statistics take the same values, and a code from 7000
    // on is never averaged, whether it has a name or not.
    void eineRegelFuerTemperaturen_data() {
        QTest::addColumn<float>("wert");
        QTest::addColumn<QString>("temperatur");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("spalte");   // the column of stats --csv it counts in: 2 values, 14 over ... 21 other
        QTest::newRow("temperatur") << 1000.5f << "1000.5" << "" << 2;
        QTest::newRow("unter 7000") << 6999.9f << "6999.9" << "" << 2;
        QTest::newRow("over") << 8888.0f << "" << "OVER" << 14;
        QTest::newRow("err2") << 7444.0f << "" << "ERR2" << 18;
        QTest::newRow("7100, kein code mit namen") << 7100.0f << "" << "7100.0" << 21;
        QTest::newRow("3.4e38") << 3.4e38f << "" << "3.4e+38" << 21;
        QTest::newRow("unendlich") << std::numeric_limits<float>::infinity() << "" << "inf" << 21;
    }
    void eineRegelFuerTemperaturen() {
        QFETCH(float, wert);
        QFETCH(QString, temperatur);
        QFETCH(QString, code);
        QFETCH(int, spalte);
        TestEnv env;
        Q12Builder b(1, QDateTime(Tag1, QTime(10, 0)), QDateTime(Tag1, QTime(10, 0, 2)));
        b.gerät(1, 1100, 900);
        b.schritt(0, 36000000, {1000.0f}).schritt(0, 36001000, {wert}).schritt(0, 36002000, {1002.0f});
        env.schreiben(QStringLiteral("lauf.q12"), b.bytes());
        const QString lauf = env.datei(QStringLiteral("lauf.q12"));
        Lauf l = Starten({QStringLiteral("export"), lauf, QStringLiteral("-"), QStringLiteral("--csv")});
        QCOMPARE(l.code, 0);
        const QStringList zeile = l.aus.split(u'\n').value(2).split(u',');
        QCOMPARE(zeile.value(2), temperatur);
        QCOMPARE(zeile.value(6), code);
        l = Starten({QStringLiteral("stats"), lauf, QStringLiteral("--csv")});
        QCOMPARE(l.code, 0);
        const QStringList werte = l.aus.split(u'\n').value(1).split(u',');
        const bool istTemperatur = spalte == 2;
        QCOMPARE(werte.value(2), QString::number(istTemperatur ? 3 : 2));
        if (!istTemperatur) {
            QCOMPARE(werte.value(spalte), QStringLiteral("1"));
            QCOMPARE(werte.value(7), QStringLiteral("1001.000"));
            QCOMPARE(werte.value(5), QStringLiteral("1002.0"));
        }
    }

    // A span of records that go back in time reads as one duration with its sign.
    void negativeSpanne() {
        TestEnv env;
        Q12Builder b(1, QDateTime(Tag1, QTime(10, 0)), QDateTime(Tag1, QTime(10, 0, 2)));
        b.gerät(1, 1100, 900);
        b.schritt(0, 0, {1000.0f}).schritt(0, -999000000, {1001.0f});
        env.schreiben(QStringLiteral("lauf.q12"), b.bytes());
        const Lauf l = Starten({QStringLiteral("stats"), env.datei(QStringLiteral("lauf.q12"))});
        QCOMPARE(l.code, 0);
        QVERIFY2(l.aus.contains(QStringLiteral("  span:               -277:30:00 (-999000.000 s)")), qPrintable(l.aus));
    }

    // A picture into a pipe or a device is written through, and what it is
    // stays: no regular file takes its place.
    void plotInStroeme() {
        TestEnv env;
        env.schreiben(QStringLiteral("lauf.q12"), Messung());
        const QString lauf = env.datei(QStringLiteral("lauf.q12"));
        auto art = [](const QString& pfad) {
            struct stat st {};
            return ::lstat(pfad.toLocal8Bit().constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
        };
        const QString fifo = env.datei(QStringLiteral("rohr.png"));
        QVERIFY(::mkfifo(fifo.toLocal8Bit().constData(), 0600) == 0);
        QProcess leser;
        leser.start(QStringLiteral("cat"), {fifo});
        QVERIFY(leser.waitForStarted());
        Lauf l = Starten({QStringLiteral("plot"), lauf, fifo, QStringLiteral("--size"), QStringLiteral("400x300")});
        QVERIFY2(l.code == 0, qPrintable(l.fehler));
        QVERIFY(leser.waitForFinished(10000));
        QCOMPARE(QImage::fromData(leser.readAllStandardOutput(), "PNG").size(), QSize(400, 300));
        QCOMPARE(art(fifo), mode_t(S_IFIFO));

        const QString null = env.datei(QStringLiteral("null.svg"));
        if (::mknod(null.toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
            l = Starten({QStringLiteral("plot"), lauf, null});
            QVERIFY2(l.code == 0, qPrintable(l.fehler));
            QCOMPARE(art(null), mode_t(S_IFCHR));
        }
        // A folder by a picture's name is refused.
        QVERIFY(QDir().mkdir(env.datei(QStringLiteral("ordner.svg"))));
        l = Starten({QStringLiteral("plot"), lauf, env.datei(QStringLiteral("ordner.svg"))});
        QCOMPARE(l.code, 2);
        QVERIFY2(l.fehler.contains(QStringLiteral("is a folder")), qPrintable(l.fehler));
    }

    void verweigert() {
        TestEnv env;
        env.schreiben(QStringLiteral("lauf.q12"), Messung());
        const QString lauf = env.datei(QStringLiteral("lauf.q12"));
        const QString bild = env.datei(QStringLiteral("aus.svg"));
        // Most of these calls have a missing, unreadable or unsupported argument. In the one from
        // 00:01 to 23:59:40 each time is valid by itself, but 00:01 falls on the second day and
        // 23:59:40 on the first, so the range would end before it begins.
        const QList<QStringList> fälle = {
            {QStringLiteral("stats")},
            {QStringLiteral("stats"), lauf, QStringLiteral("--from")},
            {QStringLiteral("stats"), lauf, QStringLiteral("--from"), QStringLiteral("morgen")},
            {QStringLiteral("stats"), lauf, QStringLiteral("--from"), QStringLiteral("00:01"), QStringLiteral("--to"), QStringLiteral("23:59:40")},
            {QStringLiteral("stats"), lauf, QStringLiteral("--above"), QStringLiteral("heiß")},
            {QStringLiteral("stats"), env.datei(QStringLiteral("fehlt.q12"))},
            {QStringLiteral("plot"), lauf},
            {QStringLiteral("plot"), lauf, env.datei(QStringLiteral("aus.jpg"))},
            {QStringLiteral("plot"), lauf, bild, QStringLiteral("--size"), QStringLiteral("100x80")},
            {QStringLiteral("plot"), lauf, bild, QStringLiteral("--size"), QStringLiteral("breit")},
            {QStringLiteral("plot"), lauf, env.datei(QStringLiteral("kein/ordner.svg"))},
        };
        for (const QStringList& f : fälle) {
            const Lauf l = Starten(f);
            QVERIFY2(l.code == 2 && !l.fehler.isEmpty(), qPrintable(f.join(u' ') + u' ' + l.fehler));
            // The calls that name this picture must not leave it behind, not even begun. It is
            // looked for after each call, so the failure is reported at the one that made it.
            QVERIFY(!QFile::exists(bild));
        }
    }

    // What export, stats and plot say to words they cannot take: each
    // option's own message, an unknown option by name, and the usage line
    // for names that do not fit, before any file is read.
    void optionenMeldungen_data() {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("meldung");
        const QString lauf = QStringLiteral("lauf.q12");
        const QString aus = QStringLiteral("aus.svg");
        QTest::newRow("unknown") << QStringList{QStringLiteral("stats"), lauf, QStringLiteral("--bunt")}
                                 << QStringLiteral("unknown option --bunt");
        QTest::newRow("no name") << QStringList{QStringLiteral("stats"), QStringLiteral("--csv")}
                                 << QStringLiteral("usage: calorvue-cli stats FILE [--from TIME] [--to TIME] [--above TEMP] [--csv]");
        QTest::newRow("empty name") << QStringList{QStringLiteral("plot"), lauf, QString()}
                                    << QStringLiteral("usage: calorvue-cli plot FILE OUT.svg|OUT.pdf|OUT.png [--from TIME] [--to TIME] "
                                                      "[--size WxH] [--comment TEXT]");
        QTest::newRow("three names") << QStringList{QStringLiteral("export"), lauf, QStringLiteral("a.txt"), QStringLiteral("b.txt")}
                                     << QStringLiteral("usage: calorvue-cli export FILE OUT.txt [--language N] | export FILE "
                                                       "OUT.csv --csv (OUT - writes to standard output)");
        QTest::newRow("above last") << QStringList{QStringLiteral("stats"), lauf, QStringLiteral("--above")}
                                    << QStringLiteral("--above needs a temperature: 1450 or 1450.5");
        QTest::newRow("comment last") << QStringList{QStringLiteral("plot"), lauf, aus, QStringLiteral("--comment")}
                                      << QStringLiteral("--comment needs a text");
        QTest::newRow("size taken") << QStringList{QStringLiteral("plot"), lauf, QStringLiteral("--size"), aus}
                                    << QStringLiteral("--size needs width and height in pixels: 1200x800");
        QTest::newRow("language") << QStringList{QStringLiteral("export"), lauf, QStringLiteral("aus.txt"),
                                                 QStringLiteral("--language"), QStringLiteral("-1")}
                                  << QStringLiteral("--language takes 0 (German), 1 (English), 2 (French), 3 (Italian) or 4 (Spanish)");
    }
    void optionenMeldungen() {
        QFETCH(QStringList, argumente);
        QFETCH(QString, meldung);
        TestEnv env;
        // The words name no file of the test's folder: nothing may be read.
        const Lauf l = Starten(argumente);
        QCOMPARE(l.code, 2);
        // Its one line last: plot's picture code may have warned before it.
        QVERIFY2(l.fehler.endsWith(QStringLiteral("\n")), qPrintable(l.fehler));
        QCOMPARE(l.fehler.chopped(1).section(u'\n', -1), QStringLiteral("calorvue-cli: ") + meldung);
        QCOMPARE(l.fehler.count(QStringLiteral("calorvue-cli: ")), 1);
        QVERIFY(l.aus.isEmpty());
    }

    // An option's value is the next word, even one that looks like an
    // option or is empty; the words after it are read on.
    void optionenWerte() {
        TestEnv env;
        env.schreiben(QStringLiteral("lauf.q12"), Messung());
        const QString lauf = env.datei(QStringLiteral("lauf.q12"));
        const QString bild = env.datei(QStringLiteral("aus.svg"));
        Lauf l = Starten({QStringLiteral("plot"), QStringLiteral("--comment"), QStringLiteral("--size"), lauf, bild});
        QVERIFY2(l.code == 0, qPrintable(l.fehler));
        QVERIFY(QFile::exists(bild));
        l = Starten({QStringLiteral("stats"), lauf, QStringLiteral("--csv"), QStringLiteral("--above"), QStringLiteral("1000,5")});
        QVERIFY2(l.code == 0, qPrintable(l.fehler));
        QVERIFY2(l.aus.section(u'\n', 1, 1).contains(QStringLiteral(",1000.5,")), qPrintable(l.aus));
    }
};

// Runs without a GUI application; QImage reads the PNG without one.
QTEST_GUILESS_MAIN(TstCliAuswertung)
#include "tst_cli_auswertung.moc"
