// calorvue-cli log and what it hands on: the live CSV with the states a
// reply carries, read by another program, and output that cannot be written.

#include <QtTest>

#include <QDir>

#include "LoggerProzess.h"
#include "PyrosimProcess.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <memory>
#include "core/base/Config.h"
#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/files/Binary.h"
#include "core/files/Messdatei.h"
#include "core/link/Verbindung.h"
#include "core/measure/Messung.h"
#include "support/MitAusgabe.h"
#include "support/RecordingDisplay.h"
#include "support/TestEnv.h"
#include "support/VollesDateisystem.h"

// Runs the command-line logger as a real process against a simulated device on COM1 and judges it
// from outside, by exit code, output text and, in two tests, the recorded file. The simulator and
// the configuration have to be in place before the logger starts, because they share its working
// folder. Where the recording is checked, it is opened only after the logger has ended, so its
// value count can be compared with what the logger or the CSV reader reported.
class TstLoggerAusgabeE2E : public QObject {
    Q_OBJECT
private slots:
    // The column ausgabe picks how the test below builds the descriptor. The column grund is the
    // system's own error text for ENOSPC, EBADF or EPIPE, so a match shows that the real cause
    // reaches the message.
    void ausgabeScheitert_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("ausgabe");
        QTest::addColumn<QString>("grund");
        QTest::newRow("csv, volle platte") << "csv" << "voll" << "No space left on device";
        QTest::newRow("csv, geschlossen") << "csv" << "zu" << "Bad file descriptor";
        QTest::newRow("csv, leser weg") << "csv" << "rohr" << "Broken pipe";
        QTest::newRow("zeilen, volle platte") << "lines" << "voll" << "No space left on device";
    }
    void ausgabeScheitert() {
        // Output that does not arrive ends the logger with exit 2 and the
        // reason; the file it recorded is closed whole.
        QFETCH(QString, form);
        QFETCH(QString, ausgabe);
        QFETCH(QString, grund);
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.10"), QStringLiteral("00"), QStringLiteral("19200"));
        // Stays -1 for "zu", the row without a usable output.
        int fd = -1;
        if (ausgabe == u"voll") {
            // This device opens normally and fails at each write with ENOSPC, so the error appears
            // while logging and not at start.
            fd = ::open("/dev/full", O_WRONLY);
        } else if (ausgabe == u"rohr") {
            // With the read end closed before the logger starts, its first write already meets a
            // broken pipe; an open one would take data until its buffer was full. Such a write
            // also raises SIGPIPE, whose default action kills the writer before it can report
            // anything.
            int rohr[2];
            QVERIFY(::pipe(rohr) == 0);
            ::close(rohr[0]);
            fd = rohr[1];
        }
        const AusgabeLauf l = MitAusgabeStarten(QStringLiteral(CALORVUE_CLI), fd,
                                                {QStringLiteral("log"), QStringLiteral("--format"), form,
                                                 QStringLiteral("--seconds"), QStringLiteral("3")},
                                                workdir::pfad());
        QCOMPARE(l.code, 2);
        QVERIFY2(l.fehler.contains(QStringLiteral("standard output: ") + grund), qPrintable(l.fehler));
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        // The number in the message has to equal the count read back from disk, so a message with
        // a wrong total fails too.
        QVERIFY(l.fehler.contains(QStringLiteral("closed whole with %1 values").arg(d.vorhanden())));
    }

    void csvCodes() {
        // Every reply of the reply table, from the first reading on and after
        // a temperature: the live CSV names what the live lines show, though
        // the file records a substitute (the last value, or the overflow
        // value). Each case is a simulator and a logger in a folder of its
        // own, all at once.
        struct Fall {
            // Handed to the simulator after "script:", with commas between replies.
            const char* antworten;
            QStringList zeilen;   // temperature|code of the rows, each seen
        };
        // A pair is the temperature column, a bar and the code column: reply 80000 gives an empty
        // temperature and PILT, so "|PILT". The last case starts with a valid 851, so a logger
        // that repeated the last value would print "851.0|PILT" and fail. Its six replies give
        // five pairs, since 88888 and 88880 both read OVER.
        const QList<Fall> fälle = {
            {"850", {"850.0|"}},
            {"88880", {"|OVER"}},
            {"88888", {"|OVER"}},
            {"80000", {"|PILT"}},
            {"75550", {"|ERR1"}},
            {"74440", {"|ERR2"}},
            {"851,80000,75550,74440,88888,88880", {"851.0|", "|PILT", "|ERR1", "|ERR2", "|OVER"}},
        };
        TestEnv env(TestEnv::Zeit::Echt);
        // Declared before the loggers, so on any return, a failed check included, the loggers are
        // destroyed first and the simulators after them.
        std::vector<std::unique_ptr<PyrosimProcess>> simulatoren;
        std::vector<std::unique_ptr<Logger>> logger;
        for (qsizetype i = 0; i < fälle.size(); ++i) {
            const QString ordner = env.datei(QStringLiteral("fall%1").arg(i));
            QVERIFY(QDir().mkpath(ordner));
            simulatoren.push_back(std::make_unique<PyrosimProcess>());
            QVERIFY(simulatoren.back()->starten(ordner, {QStringLiteral("--temp"),
                                                         QStringLiteral("script:") + QLatin1String(fälle[i].antworten),
                                                         QStringLiteral("COM1=52@00:19200")}));
            Konfiguration(ordner, QStringLiteral("00:00.05"), QStringLiteral("00"), QStringLiteral("19200"));
            logger.push_back(std::make_unique<Logger>(
                QStringList{QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("--seconds"), QStringLiteral("1")},
                ordner));
        }
        // Waiting starts only after the loop above has set up all seven cases, so their one-second
        // runs overlap instead of adding up.
        for (qsizetype i = 0; i < fälle.size(); ++i) {
            Logger& log = *logger[size_t(i)];
            QCOMPARE(log.ende(), 0);
            QSet<QString> gesehen;
            // Trimming drops the final newline, which would otherwise split off an empty last row
            // and fail the check for seven fields.
            const QList<QByteArray> liste = log.aus.trimmed().split('\n');
            // The header plus at least eight rows, more than the six replies of the longest
            // script.
            QVERIFY2(liste.size() > 8, fälle[i].antworten);
            for (const QByteArray& z : liste.mid(1)) {
                const QList<QByteArray> f = z.split(',');
                QCOMPARE(f.size(), 7);
                const QString paar = QString::fromLatin1(f[2] + '|' + f[6]);
                QVERIFY2(fälle[i].zeilen.contains(paar), (QByteArray(fälle[i].antworten) + ": " + z).constData());
                gesehen << paar;
            }
            // The check in the loop rejects unexpected pairs; equal sizes then prove that no
            // expected pair is missing.
            QCOMPARE(gesehen.size(), fälle[i].zeilen.size());
        }
    }

    // The live CSV form, piped into Python's csv reader as another program
    // would take it.
    void csvInPython() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("--temp"), QStringLiteral("ramp:800:900:2"),
                                              QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.10"), QStringLiteral("00"), QStringLiteral("19200"));
        QProcess logger, python;
        logger.setWorkingDirectory(workdir::pfad());
        // Has to be set before either process starts. The logger's output then goes straight to
        // Python, so the test learns the row count only from what the script prints.
        logger.setStandardOutputProcess(&python);
        // Building the list reads to the end of input, so the assertions run once the logger has
        // closed its output. A time without a UTC offset fails, and so does a row cut short, whose
        // missing code would be None and not an empty string.
        const QString skript = QStringLiteral(
            "import csv, sys, datetime\n"
            "r = csv.DictReader(sys.stdin)\n"
            "rows = list(r)\n"
            "assert r.fieldnames == ['time','device','temperature','unit','emissivity','k_factor','code'], r.fieldnames\n"
            "for row in rows:\n"
            "    assert datetime.datetime.fromisoformat(row['time']).utcoffset() is not None, row\n"
            "    assert row['device'] == '1' and row['unit'] == 'C' and row['code'] == ''\n"
            "    assert 790 <= float(row['temperature']) <= 910, row\n"
            "    assert float(row['emissivity']) == 0.95\n"
            "print(len(rows))\n");
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"), skript});
        logger.start(QStringLiteral(CALORVUE_CLI), {QStringLiteral("log"), QStringLiteral("--format"), QStringLiteral("csv"),
                                                   QStringLiteral("--seconds"), QStringLiteral("2")});
        QVERIFY(logger.waitForFinished(30000));
        QCOMPARE(logger.exitCode(), 0);
        QVERIFY(python.waitForFinished(30000));
        const QByteArray fehler = python.readAllStandardError();
        // A failed assertion makes Python exit with 1, and its traceback becomes the failure
        // message.
        QVERIFY2(python.exitCode() == 0, fehler.constData());
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(python.readAllStandardOutput().trimmed().toLongLong(), d.vorhanden());
        // Without this, a run that recorded nothing would pass, as 0 rows equal 0 values.
        QVERIFY(d.vorhanden() >= 10);
    }
};

// QProcess needs no more than a core application, so the test runs without a display.
QTEST_GUILESS_MAIN(TstLoggerAusgabeE2E)
#include "tst_logger_ausgabe_e2e.moc"
