#include <QtTest>

#include <QLineEdit>

#include "Gallery.h"
#include "app/Global.h"
#include "app/Haupt.h"
#include "app/JaNein.h"
#include "app/Language.h"
#include "app/Titel.h"
#include "app/WorkDir.h"
#include "link/Schnitt.h"
#include "support/SimFixture.h"

class TstGallery : public QObject {
    Q_OBJECT
private slots:
    void hauptfenster() {
        TestEnv env;
        env.schreiben(workdir::KonfigDatei, KonfigText(StandardKonfigZeilen()));
        Haupt haupt;
        haupt.ProgrammEnde = [] {};
        haupt.laden({.kalibrieren = false, .titelZeigen = false});
        haupt.resize(1024, 700);
        haupt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&haupt));
        Aufnehmen(&haupt, QStringLiteral("main-one-device"));
        haupt.anzahlUmschalten();
        Aufnehmen(&haupt, QStringLiteral("main-two-devices"));
        haupt.optionenMenü(1);
        Aufnehmen(&haupt, QStringLiteral("main-interval-entry"));
    }

    void titel() {
        TestEnv env;
        Titel fenster;
        fenster.resize(1024, 700);
        fenster.sprachwahlZeigen(true);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        Aufnehmen(&fenster, QStringLiteral("title-language-choice"));
    }

    void schnittstellen() {
        SimFixture f;
        for (int k : {1, 2, 4}) f.anlage.leitung(k);
        for (const char* anzahl : {"1", "2"}) {
            G.AnzahlGeräte = QString::fromLatin1(anzahl);
            G.ComPort(2) = QStringLiteral("COM2:");
            G.Adresse(2) = QStringLiteral("05");
            Schnitt fenster;
            fenster.show();
            QVERIFY(QTest::qWaitForWindowExposed(&fenster));
            Aufnehmen(&fenster, QStringLiteral("interface-settings-%1-device%2").arg(anzahl, anzahl[0] == '1' ? "" : "s"));
        }
    }

    void jaNein() {
        TestEnv env;
        G.Sprache = 0;
        SpracheSetzen();
        JaNein fenster(QStringLiteral("Wollen Sie wirklich beenden ohne zu speichern?"), true);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        Aufnehmen(&fenster, QStringLiteral("yes-no"));
    }
};

QTEST_MAIN(TstGallery)
#include "tst_gallery.moc"
