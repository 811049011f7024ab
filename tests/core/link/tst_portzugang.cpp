// A serial port that this user may not open, or that another program holds:
// every message that reports it says why and what to do. On a real
// pseudo-terminal whose mode denies the user; as root, where modes deny
// nothing, the open runs as the user "nobody".

#include <QtTest>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/base/Catalogue.h"
#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/link/PortMap.h"
#include "core/link/Portzugang.h"
#include "core/link/SerialPortBackend.h"
#include "sim/Pseudoterminal.h"
#include "support/TestEnv.h"

namespace {

constexpr uid_t Niemand = 65534;

bool AlsRoot() { return ::geteuid() == 0; }

// A pseudo-terminal: the master stays with the test, the slave is the port.
class Pty {
public:
    Pty() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) slave = QString::fromLocal8Bit(::ptsname(master_));
        else fehler = PseudoterminalFehler(errno);
    }
    ~Pty() {
        if (master_ >= 0) ::close(master_);
    }
    QString slave;
    QString fehler;

private:
    int master_ = -1;
};

// Takes the right to open the slave from this user: as root the slave goes
// to root and a group outside the test's, and the opening runs as "nobody";
// otherwise its mode allows nobody at all. gruppe is the group the message
// must name.
class OhneRecht {
public:
    explicit OhneRecht(const QString& slave) : pfad_(slave.toLocal8Bit()) {
        if (AlsRoot()) {
            const struct group* g = ::getgrnam("dialout");
            const gid_t gid = g ? g->gr_gid : 20;
            ok = ::chown(pfad_.constData(), 0, gid) == 0 && ::chmod(pfad_.constData(), 0660) == 0;
            gruppe = g ? QString::fromLocal8Bit(g->gr_name) : QString::number(gid);
        } else {
            struct stat st {};
            ok = ::stat(pfad_.constData(), &st) == 0 && ::chmod(pfad_.constData(), 0) == 0;
            // Mode 0 leaves no group with the right.
            gruppe.clear();
        }
    }
    // Runs what opens the port as a user without the right.
    template <typename F>
    void als(F&& was) {
        if (AlsRoot()) {
            QVERIFY(::setegid(Niemand) == 0 && ::seteuid(Niemand) == 0);
            was();
            QVERIFY(::seteuid(0) == 0 && ::setegid(0) == 0);
        } else {
            was();
        }
    }
    bool ok = false;
    QString gruppe;

private:
    QByteArray pfad_;
};

struct Lauf {
    int code = -1;
    QString aus, fehler;
};

// calorvue-cli as a user without the right: as root a copy of it (the build
// folder may be closed to others) runs as "nobody".
Lauf CliOhneRecht(const QStringList& argumente, const QString& ordner) {
    QString programm = QStringLiteral(CALORVUE_CLI);
    QProcess p;
    if (AlsRoot()) {
        programm = QDir(ordner).filePath(QStringLiteral("calorvue-cli"));
        QFile::copy(QStringLiteral(CALORVUE_CLI), programm);
        QFile::setPermissions(programm, QFile::permissions(programm) | QFile::ExeOther | QFile::ReadOther);
        p.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(Niemand) != 0 || ::setuid(Niemand) != 0) ::_exit(99);
        });
    }
    p.setWorkingDirectory(ordner);
    p.start(programm, argumente);
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// The working directory open to "nobody", which must read Calorvue.ports
// and write Calorvue.cfg there.
void FürAlleOffen(const QString& ordner) {
    ::chmod(ordner.toLocal8Bit().constData(), 0777);
    for (const QFileInfo& f : QDir(ordner).entryInfoList(QDir::Files)) ::chmod(f.filePath().toLocal8Bit().constData(), 0666);
}

}  // namespace

class TstPortzugang : public QObject {
    Q_OBJECT
private slots:
    // The program, the logger and the interface settings show what the
    // port's fehler() says, in a message that names the port.
    void keinRechtNenntGruppeUndWeg() {
        TestEnv env;
        G.Sprache = 1;
        Pty pty;
        QVERIFY2(!pty.slave.isEmpty(), qPrintable(pty.fehler));
        env.schreiben(QStringLiteral("Calorvue.ports"), "COM1=" + pty.slave.toLocal8Bit() + '\n');
        FürAlleOffen(workdir::pfad());
        OhneRecht ohne(pty.slave);
        QVERIFY(ohne.ok);
        SerialPortBackend port;
        port.setzePortnummer(1);
        bool offen = true;
        ohne.als([&] { offen = port.öffnen(); });
        QVERIFY(!offen);
        const QString erwartet = ohne.gruppe.isEmpty() ? QStringLiteral("lets no group of users open it")
                                                       : QStringLiteral("the device belongs to the group \"%1\", which this "
                                                                        "user is not in. Join it with \"sudo usermod -aG %1 "
                                                                        "$USER\", then log out and in again.")
                                                             .arg(ohne.gruppe);
        QVERIFY2(port.fehler().contains(erwartet), qPrintable(port.fehler()));
        G.ComPort(1) = QStringLiteral("COM1:");
        const QString meldung = SchnittstellenMeldung(1, port);
        QVERIFY2(meldung.startsWith(QStringLiteral("The selected COM1: interface is not available!\n") + pty.slave +
                                    QStringLiteral(": Permission denied")),
                 qPrintable(meldung));
        // In the other languages too, with the same command.
        G.Sprache = 0;
        if (!ohne.gruppe.isEmpty()) {
            ohne.als([&] { port.öffnen(); });
            QVERIFY2(port.fehler().contains(QStringLiteral("„sudo usermod -aG %1 $USER“").arg(ohne.gruppe)), qPrintable(port.fehler()));
        }
    }

    // Another program holds the port: its name and process number, which
    // the system tells through the lock file.
    void belegtNenntHalter() {
        TestEnv env;
        G.Sprache = 1;
        Pty pty;
        QVERIFY2(!pty.slave.isEmpty(), qPrintable(pty.fehler));
        env.schreiben(QStringLiteral("Calorvue.ports"), "COM1=" + pty.slave.toLocal8Bit() + '\n');
        SerialPortBackend erster, zweiter;
        erster.setzePortnummer(1);
        zweiter.setzePortnummer(1);
        QVERIFY2(erster.öffnen(), qPrintable(erster.fehler()));
        QVERIFY(!zweiter.öffnen());
        QFile comm(QStringLiteral("/proc/self/comm"));
        QVERIFY(comm.open(QIODevice::ReadOnly));
        const QString name = QString::fromLocal8Bit(comm.readAll()).trimmed();
        QCOMPARE(zweiter.fehler(), QStringLiteral("In use by %1 (process %2).").arg(name).arg(::getpid()));
        erster.schließen();
        QVERIFY2(zweiter.öffnen(), qPrintable(zweiter.fehler()));
    }

    // A program that keeps the line open without a lock file (as root even
    // its exclusive mode does not keep others out): found among the
    // processes.
    void halterOhneSperrdatei() {
        Pty pty;
        QVERIFY2(!pty.slave.isEmpty(), qPrintable(pty.fehler));
        QString name;
        QCOMPARE(portzugang::Halter(pty.slave, &name), 0LL);
        QProcess halter;
        halter.setStandardInputFile(pty.slave);
        halter.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(halter.waitForStarted());
        QCOMPARE(portzugang::Halter(pty.slave, &name), halter.processId());
        QCOMPARE(name, QStringLiteral("sleep"));
        halter.kill();
        halter.waitForFinished();
    }

    // calorvue-cli as a user without the right: "ports" says who may open
    // the port, "log" fails with the whole advice.
    void cliOhneRecht() {
        TestEnv env;
        G.Sprache = 1;
        Pty pty;
        QVERIFY2(!pty.slave.isEmpty(), qPrintable(pty.fehler));
        env.schreiben(QStringLiteral("Calorvue.ports"), "COM1=" + pty.slave.toLocal8Bit() + '\n');
        env.schreiben(QStringLiteral("Calorvue.cfg"), KonfigText(StandardKonfigZeilen()));
        FürAlleOffen(workdir::pfad());
        OhneRecht ohne(pty.slave);
        QVERIFY(ohne.ok);

        const Lauf ports = CliOhneRecht({QStringLiteral("ports")}, workdir::pfad());
        QCOMPARE(ports.code, 0);
        const QStringList zeilen = ports.aus.split(u'\n');
        const qsizetype k = zeilen.indexOf(
            QRegularExpression(QStringLiteral("^COM1\t") + QRegularExpression::escape(pty.slave) + QStringLiteral("\t.*")));
        QVERIFY2(k > 0, qPrintable(ports.aus + ports.fehler));
        const QString zugang = zeilen[k].section(u'\t', -1);
        if (ohne.gruppe.isEmpty())
            QVERIFY2(zugang.startsWith(QStringLiteral("no: ")) && zugang.endsWith(QStringLiteral(" 0000, no group may")),
                     qPrintable(zugang));
        else
            QCOMPARE(zugang, QStringLiteral("no: only group %1 (sudo usermod -aG %1 $USER, then log in again)").arg(ohne.gruppe));

        const Lauf log = CliOhneRecht({QStringLiteral("log"), QStringLiteral("--seconds"), QStringLiteral("1")}, workdir::pfad());
        QCOMPARE(log.code, 2);
        QVERIFY2(log.fehler.contains(ohne.gruppe.isEmpty() ? QStringLiteral("lets no group of users open it")
                                                           : QStringLiteral("Join it with \"sudo usermod -aG %1 $USER\"").arg(ohne.gruppe)),
                 qPrintable(log.fehler));
    }
};

QTEST_GUILESS_MAIN(TstPortzugang)
#include "tst_portzugang.moc"
