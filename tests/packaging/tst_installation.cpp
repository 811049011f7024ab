// The install tree from a temporary prefix: the files a desktop expects, and
// the installed programs started from there, away from the build folder.

#include <QtEndian>
#include <QtTest>

#include "support/TestEnv.h"

namespace {

const QString Id = QStringLiteral("org.calorvue.Calorvue");

struct Lauf {
    int code = -1;
    QString aus, fehler;
};

Lauf Starten(const QString& programm, const QStringList& argumente, const QString& ordner,
             const QProcessEnvironment& umgebung = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setWorkingDirectory(ordner);
    p.setProcessEnvironment(umgebung);
    p.start(programm, argumente);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A manual page as text: gunzipped, roff's font changes and escapes gone.
QString Handbuchseite(const QString& pfad) {
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), pfad});
    gzip.waitForFinished();
    QString text = QString::fromUtf8(gzip.readAllStandardOutput());
    text.remove(QRegularExpression(QStringLiteral("\\\\f[BIR]")));
    text.replace(QStringLiteral("\\-"), QStringLiteral("-")).replace(QStringLiteral("\\e"), QStringLiteral("\\"));
    return text;
}

// The terms of a --help text: the first word of each entry (commands and
// options, two blanks in) and each option within an entry.
QStringList Begriffe(const QString& hilfe) {
    QStringList begriffe;
    static const QRegularExpression eintrag(QStringLiteral("^(?:  |      (?=--))(-{0,2}[a-z][a-z-]*)"),
                                            QRegularExpression::MultilineOption);
    for (auto it = eintrag.globalMatch(hilfe); it.hasNext();) begriffe << it.next().captured(1);
    begriffe.removeDuplicates();
    return begriffe;
}

}  // namespace

class TstInstallation : public QObject {
    Q_OBJECT
    QTemporaryDir ziel_;
    QTemporaryDir anderswo_;  // where the programs are started
    QString pre_;

    QString bin(const QString& name) const { return pre_ + QStringLiteral("/bin/") + name; }

private slots:
    void initTestCase() {
        pre_ = ziel_.filePath(QStringLiteral("usr"));
        // Stripped as the package has them: what is left in the binaries is
        // what runs.
        const Lauf l = Starten(QStringLiteral(CMAKE_COMMAND),
                               {QStringLiteral("--install"), QStringLiteral(BUILD_DIR), QStringLiteral("--prefix"), pre_,
                                QStringLiteral("--strip")},
                               anderswo_.path());
        QVERIFY2(l.code == 0, qPrintable(l.aus + l.fehler));
    }

    void dateien_data() {
        QTest::addColumn<QString>("pfad");
        for (const char* p : {"bin/calorvue", "bin/calorvue-cli", "bin/calorvue-pyrosim", "share/man/man1/calorvue.1.gz",
                              "share/man/man1/calorvue-cli.1.gz", "share/man/man1/calorvue-pyrosim.1.gz",
                              "share/bash-completion/completions/calorvue-cli", "share/doc/calorvue/copyright",
                              "share/doc/calorvue/changelog.gz"})
            QTest::newRow(p) << QString::fromLatin1(p);
        QTest::newRow("desktop") << QStringLiteral("share/applications/%1.desktop").arg(Id);
        QTest::newRow("metainfo") << QStringLiteral("share/metainfo/%1.metainfo.xml").arg(Id);
        QTest::newRow("svg") << QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(Id);
        for (int g : {16, 24, 32, 48, 64, 128, 256})
            QTest::newRow(qPrintable(QStringLiteral("png %1").arg(g)))
                << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(g).arg(Id);
    }
    void dateien() {
        QFETCH(QString, pfad);
        const QFileInfo info(pre_ + u'/' + pfad);
        QVERIFY2(info.isFile() && info.size() > 0, qPrintable(pfad));
        if (pfad.startsWith(QStringLiteral("bin/"))) QVERIFY(info.isExecutable());
        // An icon of the size its folder says.
        if (pfad.endsWith(QStringLiteral(".png"))) {
            const QByteArray png = Lesen(info.filePath());
            QVERIFY(png.startsWith("\x89PNG") && png.size() > 24);
            const int g = pfad.section(u'/', 3, 3).section(u'x', 0, 0).toInt();
            QCOMPARE(qFromBigEndian<quint32>(png.constData() + 16), quint32(g));  // IHDR width
            QCOMPARE(qFromBigEndian<quint32>(png.constData() + 20), quint32(g));  // and height
        }
    }

    // No path of the build or the source folder inside an installed program.
    void keinPfadDesBaus() {
#ifdef CALORVUE_SANITIZE
        QSKIP("the sanitizers compile the source locations of their checks in");
#endif
        for (const char* name : {"calorvue", "calorvue-cli", "calorvue-pyrosim"}) {
            const QByteArray inhalt = Lesen(bin(QString::fromLatin1(name)));
            QVERIFY(!inhalt.isEmpty());
            QVERIFY2(!inhalt.contains(BUILD_DIR), name);
            QVERIFY2(!inhalt.contains(SOURCE_DIR), name);
        }
    }

    // --version on all three, the project's version; --help and the manual
    // page from one source: every command and option of the one is in the
    // other.
    void versionHilfeUndHandbuch() {
        for (const char* n : {"calorvue", "calorvue-cli", "calorvue-pyrosim"}) {
            const QString name = QString::fromLatin1(n);
            const Lauf version = Starten(bin(name), {QStringLiteral("--version")}, anderswo_.path());
            QCOMPARE(version.code, 0);
            QCOMPARE(version.aus, name + u' ' + QStringLiteral(PROJECT_VERSION) + u'\n');
            const Lauf hilfe = Starten(bin(name), {QStringLiteral("--help")}, anderswo_.path());
            QCOMPARE(hilfe.code, 0);
            QVERIFY(hilfe.aus.startsWith(QStringLiteral("usage: ") + name));
            const QString seite = Handbuchseite(pre_ + QStringLiteral("/share/man/man1/") + name + QStringLiteral(".1.gz"));
            QVERIFY2(seite.contains(QStringLiteral(".TH ") + name.toUpper()), qPrintable(seite.left(200)));
            const QStringList begriffe = Begriffe(hilfe.aus);
            QVERIFY(begriffe.contains(QStringLiteral("--version")));
            for (const QString& b : begriffe) QVERIFY2(seite.contains(b), qPrintable(name + u' ' + b));
        }
        // calorvue-cli's commands and options are what bash completes.
        const Lauf cli = Starten(bin(QStringLiteral("calorvue-cli")), {QStringLiteral("--help")}, anderswo_.path());
        const QString vervollständigung = QString::fromUtf8(Lesen(pre_ + QStringLiteral("/share/bash-completion/completions/calorvue-cli")));
        QStringList begriffe = Begriffe(cli.aus);
        begriffe.removeAll(QStringLiteral("calorvue-cli"));  // the example's command line
        QVERIFY(begriffe.contains(QStringLiteral("repair")) && begriffe.contains(QStringLiteral("--reconnect")));
        for (const QString& b : begriffe)
            QVERIFY2(vervollständigung.contains(QRegularExpression(QStringLiteral("[\" ]") + QRegularExpression::escape(b) + QStringLiteral("[\" ]"))),
                     qPrintable(b));
    }

    // The desktop entry and the metainfo as the desktop's own tools read
    // them; the entry in the five languages, starting the installed program.
    void desktopEintrag() {
        const QString eintrag = pre_ + QStringLiteral("/share/applications/") + Id + QStringLiteral(".desktop");
        const Lauf d = Starten(QStringLiteral("desktop-file-validate"), {eintrag}, anderswo_.path());
        QVERIFY2(d.code == 0 && d.aus.isEmpty(), qPrintable(d.aus + d.fehler));
        // With and without the network: no address that leads nowhere, and
        // the release named.
        const QString metainfo = pre_ + QStringLiteral("/share/metainfo/") + Id + QStringLiteral(".metainfo.xml");
        for (const QStringList& art : {QStringList{QStringLiteral("--no-net")}, QStringList{}}) {
            const Lauf a = Starten(QStringLiteral("appstreamcli"), QStringList{QStringLiteral("validate")} + art + QStringList{metainfo},
                                   anderswo_.path());
            QVERIFY2(a.code == 0, qPrintable(a.aus + a.fehler));
        }
        QVERIFY(QString::fromUtf8(Lesen(metainfo)).contains(QRegularExpression(QStringLiteral("<release version=\"3\\.17\" date=\"\\d{4}-\\d\\d-\\d\\d\"/>"))));
        const QString text = QString::fromUtf8(Lesen(eintrag));
        for (const char* sprache : {"de", "fr", "it", "es"})
            for (const char* schlüssel : {"GenericName", "Comment", "Keywords"})
                QVERIFY2(text.contains(QStringLiteral("\n%1[%2]=").arg(QLatin1String(schlüssel), QLatin1String(sprache))),
                         qPrintable(QStringLiteral("%1[%2]").arg(QLatin1String(schlüssel), QLatin1String(sprache))));
        QVERIFY(text.contains(QStringLiteral("\nExec=calorvue --own-folder\n")));
        QVERIFY(text.contains(QStringLiteral("\nIcon=") + Id + u'\n'));
    }

    // The installed program starts off screen, from elsewhere, in a working
    // directory of its own: its title and main windows find their pictures,
    // and the manual alone finds its pages (both would say so on stderr).
    void programmStartet_data() {
        QTest::addColumn<QStringList>("argumente");
        QTest::newRow("main window") << QStringList{};
        QTest::newRow("manual") << QStringList{QStringLiteral("--manual")};
    }
    void programmStartet() {
        QFETCH(QStringList, argumente);
        QTemporaryDir arbeit;
        QFile cfg(arbeit.filePath(QStringLiteral("Calorvue.cfg")));
        QVERIFY(cfg.open(QIODevice::WriteOnly));
        cfg.write(KonfigText(StandardKonfigZeilen()));
        cfg.close();
        QProcess p;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(umgebung);
        p.setWorkingDirectory(anderswo_.path());
        p.start(bin(QStringLiteral("calorvue")), QStringList{QStringLiteral("--workdir"), arbeit.path()} + argumente);
        QVERIFY(p.waitForStarted());
        // Long enough for the start-up's calibration and the main window.
        QVERIFY(!p.waitForFinished(3000));
        // Ended by the signal, as a session's end would.
        p.terminate();
        QVERIFY(p.waitForFinished(10000));
        const QString fehler = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(!fehler.contains(QStringLiteral("is missing")) && !fehler.contains(QStringLiteral("No document")),
                 qPrintable(fehler));
        // The language it read is the working directory's.
        QVERIFY(QFileInfo::exists(arbeit.filePath(QStringLiteral("Calorvue.cfg"))));
        QVERIFY(!QFileInfo::exists(anderswo_.filePath(QStringLiteral("Calorvue.cfg"))));
    }

    // Started as the menu starts it: the folder of its own in the home
    // folder is made on the first start; from a terminal the current
    // directory stays; a named one must exist.
    void arbeitsordner() {
        QTemporaryDir heim;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("HOME"), heim.path());
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess p;
        p.setProcessEnvironment(umgebung);
        p.setWorkingDirectory(anderswo_.path());
        p.start(bin(QStringLiteral("calorvue")), {QStringLiteral("--own-folder")});
        QVERIFY(p.waitForStarted());
        // The first start has no configuration: it is written (after the
        // warning, which waits) into the new folder.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(heim.filePath(QStringLiteral("Calorvue"))).isDir(), 10000);
        p.kill();
        p.waitForFinished();

        // A folder named must exist. stderr is no terminal here, so the
        // program also shows a message box, which waits: read stderr.
        p.start(bin(QStringLiteral("calorvue")), {QStringLiteral("--workdir"), heim.filePath(QStringLiteral("nowhere"))});
        QVERIFY(p.waitForStarted());
        QString meldung;
        QTRY_VERIFY_WITH_TIMEOUT((meldung += QString::fromUtf8(p.readAllStandardError()))
                                     .contains(QStringLiteral("cannot be used: there is no such folder")),
                                 10000);
        p.kill();
        p.waitForFinished();
        QVERIFY(!QFileInfo::exists(heim.filePath(QStringLiteral("nowhere"))));

        const Lauf cli = Starten(bin(QStringLiteral("calorvue-cli")),
                                 {QStringLiteral("--workdir"), heim.filePath(QStringLiteral("nowhere")), QStringLiteral("ports")},
                                 anderswo_.path());
        QCOMPARE(cli.code, 2);
        QVERIFY2(cli.fehler.contains(QStringLiteral("cannot be used: there is no such folder")), qPrintable(cli.fehler));

        // calorvue-cli keeps its files in the folder named, not where it runs.
        const QString ordner = heim.filePath(QStringLiteral("Calorvue"));
        QFile ports(QDir(ordner).filePath(QStringLiteral("Calorvue.ports")));
        QVERIFY(ports.open(QIODevice::WriteOnly));
        ports.write("COM1=/dev/calorvue-no-such-port\n");
        ports.close();
        const Lauf log = Starten(bin(QStringLiteral("calorvue-cli")),
                                 {QStringLiteral("log"), QStringLiteral("--seconds"), QStringLiteral("1"), QStringLiteral("--workdir"), ordner},
                                 anderswo_.path());
        QCOMPARE(log.code, 2);
        QVERIFY2(log.fehler.contains(QStringLiteral("/dev/calorvue-no-such-port")), qPrintable(log.fehler));
        QVERIFY(QFileInfo::exists(QDir(ordner).filePath(QStringLiteral("Calorvue.cfg"))));
        QVERIFY(!QFileInfo::exists(anderswo_.filePath(QStringLiteral("Calorvue.cfg"))));
    }
};

QTEST_GUILESS_MAIN(TstInstallation)
#include "tst_installation.moc"
