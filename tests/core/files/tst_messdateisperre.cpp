// The lock on a folder's measurement file holds whatever lies in the way, or
// no measurement starts: a lock file that is a folder, a link or another
// user's, a folder with no room for one. What is not our lock file is never
// written. As root, where modes deny nothing, the cases of another user run
// as the user "nobody".

#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/base/Global.h"
#include "core/files/Messdateisperre.h"

namespace {

constexpr uid_t Niemand = 65534;

bool AlsRoot() { return ::geteuid() == 0; }

QByteArray Lokal(const QString& pfad) { return QFile::encodeName(pfad); }

void Schreiben(const QString& pfad, const QByteArray& inhalt, int modus = 0644) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
    f.close();
    QVERIFY(::chmod(Lokal(pfad).constData(), mode_t(modus)) == 0);
}

QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TstMessdateisperre : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { G.Sprache = 1; }

    void sperreHaeltOderMessungBeginntNicht_data() {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<bool>("genommen");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("gewoehnlich") << "gewöhnlich" << true << "";
        QTest::newRow("sperrdatei ist ein ordner") << "ordner" << false << "is not a lock file of this program";
        QTest::newRow("verweis auf eine datei") << "verweis" << false << "is not a lock file of this program";
        QTest::newRow("verweis ins leere") << "ins leere" << false << "is not a lock file of this program";
        QTest::newRow("harter link") << "harter link" << false << "is not a lock file of this program";
        QTest::newRow("ordner ohne schreibrecht, messdatei beschreibbar") << "ordner zu" << true << "";
        QTest::newRow("ordner ohne schreibrecht, keine messdatei") << "ordner zu, leer" << false
                                                                  << "No lock file can be made in the folder";
        QTest::newRow("fremde sperrdatei, lesbar") << "fremd lesbar" << true << "";
        QTest::newRow("fremde sperrdatei, unlesbar") << "fremd unlesbar" << false
                                                     << "cannot be opened (Permission denied)";
    }
    void sperreHaeltOderMessungBeginntNicht() {
        QFETCH(QString, fall);
        QFETCH(bool, genommen);
        QFETCH(QString, meldung);
        QTemporaryDir ordner;
        // Open to "nobody", who stands for another user.
        QVERIFY(::chmod(Lokal(ordner.path()).constData(), 0777) == 0);
        const QString messdatei = ordner.filePath(QStringLiteral("STANDARD.Q12"));
        const QString sperrdatei = messdatei + QStringLiteral(".lock");
        const QString kostbar = ordner.filePath(QStringLiteral("kostbar"));
        Schreiben(kostbar, "what must stay\n");
        Schreiben(messdatei, "1 readings", 0666);
        bool fremd = false;
        if (fall == u"ordner") {
            QVERIFY(QDir().mkdir(sperrdatei));
        } else if (fall == u"verweis") {
            QVERIFY(QFile::link(kostbar, sperrdatei));
        } else if (fall == u"ins leere") {
            QVERIFY(QFile::link(ordner.filePath(QStringLiteral("neu")), sperrdatei));
        } else if (fall == u"harter link") {
            QVERIFY(::link(Lokal(kostbar).constData(), Lokal(sperrdatei).constData()) == 0);
        } else if (fall.startsWith(u"ordner zu")) {
            if (fall.endsWith(u"leer")) QVERIFY(QFile::remove(messdatei));
            QVERIFY(::chmod(Lokal(ordner.path()).constData(), 0555) == 0);
            fremd = true;
        } else if (fall.startsWith(u"fremd")) {
            // Left by another user's logger; as the test's own user, a mode
            // that denies it the same.
            Schreiben(sperrdatei, "logger 4711\n", fall.endsWith(u"unlesbar") ? (AlsRoot() ? 0600 : 0) : 0444);
            fremd = true;
        }
        const bool alsNiemand = fremd && AlsRoot();
        if (alsNiemand) QVERIFY(::setegid(Niemand) == 0 && ::seteuid(Niemand) == 0);
        bool erster = false, zweiter = true, danach = false;
        QString grund, zweiterGrund;
        {
            Messdateisperre eine(ordner.path()), andere(ordner.path());
            erster = eine.nehmen(Messdateisperre::Halter::Logger);
            grund = eine.meldung();
            // A second measurement, of this process or another, is refused
            // while the first holds the lock, and gets it once it is free.
            if (erster) {
                zweiter = andere.nehmen(Messdateisperre::Halter::Logger);
                zweiterGrund = andere.meldung();
                eine.freigeben();
                danach = andere.nehmen(Messdateisperre::Halter::Programm);
            }
        }
        if (alsNiemand) QVERIFY(::seteuid(0) == 0 && ::setegid(0) == 0);
        ::chmod(Lokal(ordner.path()).constData(), 0777);
        QCOMPARE(erster, genommen);
        if (genommen) {
            QVERIFY2(!zweiter, qPrintable(fall));
            QVERIFY2(zweiterGrund.contains(QStringLiteral("is in use")), qPrintable(zweiterGrund));
            QVERIFY(danach);
        } else {
            QVERIFY2(grund.contains(meldung), qPrintable(grund));
            QVERIFY2(grund.contains(QStringLiteral("STANDARD.Q12")), qPrintable(grund));
        }
        // Nothing that is not the lock file was written or made.
        QCOMPARE(Lesen(kostbar), QByteArray("what must stay\n"));
        QVERIFY(!QFileInfo::exists(ordner.filePath(QStringLiteral("neu"))));
        if (fall != u"ordner zu, leer") QCOMPARE(Lesen(messdatei), QByteArray("1 readings"));
        if (fall.startsWith(u"fremd")) QCOMPARE(Lesen(sperrdatei), QByteArray("logger 4711\n"));
    }

    void haltendeNenntSichUndLaesstNichtsZurueck() {
        QTemporaryDir ordner;
        const QString sperrdatei = ordner.filePath(QStringLiteral("STANDARD.Q12.lock"));
        {
            Messdateisperre sperre(ordner.path());
            QVERIFY(sperre.nehmen(Messdateisperre::Halter::Logger));
            QCOMPARE(Lesen(sperrdatei), "logger " + QByteArray::number(QCoreApplication::applicationPid()) + '\n');
            Messdateisperre andere(ordner.path());
            QVERIFY(!andere.nehmen(Messdateisperre::Halter::Programm));
            QVERIFY2(andere.meldung().contains(QStringLiteral("\"calorvue-cli log\" (process %1)").arg(QCoreApplication::applicationPid())),
                     qPrintable(andere.meldung()));
        }
        QCOMPARE(Lesen(sperrdatei), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TstMessdateisperre)
#include "tst_messdateisperre.moc"
