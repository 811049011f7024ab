/*
 * The cases check that the text catalogue is complete in each language and that a change of
 * language reaches the error text, the help file name, the configuration file and the connected
 * windows. The language number lives in the global G, which outlasts a single case, so the cases
 * that depend on it set it themselves before they call SpracheSetzen or SpracheWählen.
 */
#include <QtTest>

#include "core/base/Catalogue.h"
#include "core/base/Global.h"
#include "core/base/Config.h"
#include "core/base/Language.h"
#include "core/base/Signale.h"
#include "core/base/WorkDir.h"
#include "support/TestEnv.h"

class TstCatalogue : public QObject {
    Q_OBJECT
private slots:
    void keinEintragOhneSprache() {
        // An empty catalogue would let the loops below pass without checking a single text.
        QVERIFY(Katalogumfang() > 0);
        for (int i = 0; i < Katalogumfang(); ++i) {
            for (int s = 0; s < AnzahlSprachen; ++s) {
                const char* text = KatalogRoh(i, s);
                QVERIFY2(text && *text, qPrintable(QStringLiteral("%1, language %2").arg(KatalogName(i)).arg(s)));
            }
        }
    }

    void kommFehlerTextJeSprache() {
        TestEnv env;
        G.Sprache = 0;
        // Assigning G.Sprache alone does not renew the texts; this call rebuilds G.KommFehlerText
        // from the catalogue.
        SpracheSetzen();
        QCOMPARE(G.KommFehlerText, QStringLiteral("Keine Kommunikation möglich:\n-  COM: -Nummer falsch oder\n"
                                                  "-  keine Versorgungsspannung oder\n-  Kabel falsch oder\n"
                                                  "-  Pyrometer ist nicht auf ONLINE gestellt"));
        QCOMPARE(Hilfedatei(), QStringLiteral("calord.hlp"));
        G.Sprache = 1;
        SpracheSetzen();
        QCOMPARE(G.KommFehlerText, QStringLiteral("No communication possible:\n-  COM: -number wrong or\n"
                                                  "-  no power supply or\n-  cable wrong or\n"
                                                  "-  instrument is not set to ONLINE condition"));
        QCOMPARE(Hilfedatei(), QStringLiteral("calore.hlp"));
        G.Sprache = 4;
        SpracheSetzen();
        QCOMPARE(Hilfedatei(), QStringLiteral("calors.hlp"));
        // Four line breaks, as in the German and English texts, so the message keeps its five
        // lines.
        QCOMPARE(G.KommFehlerText.count(u'\n'), 4);
        // A stored value outside 0..4 falls back to German.
        G.Sprache = 7;
        SpracheSetzen();
        QVERIFY(G.KommFehlerText.startsWith(QStringLiteral("Keine Kommunikation")));
        // The language is passed explicitly here, so the 7 in G.Sprache has no influence.
        QCOMPARE(T(Tx::MDatei3, 3), QStringLiteral("&Esci"));
    }

    void sprachwahlSchreibtNurBeiWechsel() {
        TestEnv env;
        int angewendet = 0;
        // The object is the context of the connection: deleting it cuts the connection, which the
        // last step relies on.
        auto* fenster = new QObject;
        QObject::connect(&signale(), &Signale::spracheGesetzt, fenster, [&] { ++angewendet; });
        G.Sprache = 1;
        SpracheWählen(1);
        // Language 1 was already set, so nothing is saved.
        QVERIFY(!QFile::exists(workdir::datei(workdir::KonfigDatei)));
        QCOMPARE(angewendet, 1);  // texts applied again all the same
        SpracheWählen(3);
        QVERIFY(env.lesen(workdir::KonfigDatei).startsWith(" 3 \r\n"));
        QCOMPARE(angewendet, 2);
        delete fenster;  // a window that has gone applies nothing
        SpracheWählen(0);
        QCOMPARE(angewendet, 2);
    }
};

QTEST_GUILESS_MAIN(TstCatalogue)
#include "tst_catalogue.moc"
