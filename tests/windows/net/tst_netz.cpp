// Options → Network as a user fills it in, and a measurement of the program
// that publishes to a real broker while its status line shows the link.

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QJsonObject>
#include <QJsonDocument>
#include <QJsonArray>

#include <sys/stat.h>

#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/base/Zeitgeber.h"
#include "core/files/Messdatei.h"
#include "core/net/Liveansicht.h"
#include "core/net/Netzausgang.h"
#include "core/net/Netzeinstellungen.h"
#include "e2e/MqttBroker.h"
#include "support/Eingabe.h"
#include "support/SimFixture.h"
#include "windows/common/Netzstatus.h"
#include "windows/common/Webstatus.h"
#include "core/base/Signale.h"
#include "windows/measure/Mess1.h"
#include "windows/net/Netz.h"

namespace {

// A click into the box, its text selected and typed over, as a user does.
void Überschreiben(QLineEdit* feld, const QString& text) {
    // The keys below go to whichever widget holds the focus, not to the box passed in, so the
    // focus must have arrived here before the first key is sent.
    Anklicken(feld);
    QTRY_VERIFY(feld->hasFocus());
    // Ctrl+A selects the old text, so the first character typed replaces it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    // Empty text has no key to type that would replace the selection, so Delete removes it. The
    // tests rely on this to clear a box that was filled from the settings.
    if (text.isEmpty()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    else Tippen(text);
}

// Owns one settings dialog for the length of a scope. The window is built before the constructor
// body shows it, so a test sets the language and writes any settings file first. Leaving the scope
// destroys it, and the next instance has to fill its boxes from what was kept.
struct Dialog {
    Dialog() {
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        // Without activation QApplication::focusWidget() can stay null, and both the typing and
        // the focus checks depend on it.
        fenster.activateWindow();
    }
    // Looks a box up by object name and type. An unknown name gives null and the callers use the
    // result at once, so these strings must follow the object names set in the dialog.
    QLineEdit* feld(const char* name) { return fenster.findChild<QLineEdit*>(QLatin1String(name)); }
    Netz fenster;
};

}  // namespace

// Each test builds its own environment first, then sets the globals in G it needs, and only then
// opens windows or starts servers. Slots ending in _data supply the rows for the test of the same
// name, which runs once for each row.
class TstNetz : public QObject {
    Q_OBJECT
private slots:
    // The fields of the three frames start at one x, whichever frame holds
    // the longest label, in every language.
    void spaltenFluchten_data() {
        // The column name must match the variable in QFETCH, and its type the type given there.
        QTest::addColumn<int>("sprache");
        // One row for each language index from 0 to 4; the index also serves as the row's name. A
        // further language needs this bound raised.
        for (int s = 0; s < 5; ++s) QTest::newRow(qPrintable(QString::number(s))) << s;
    }
    void spaltenFluchten() {
        QFETCH(int, sprache);
        TestEnv env;
        G.Sprache = sprache;
        Dialog d;
        // A box's own x() counts from its parent, which differs from frame to frame. Mapping its
        // origin to the dialog gives positions that can be compared; TBroker is the reference.
        const int x = d.feld("TBroker")->mapTo(&d.fenster, QPoint()).x();
        for (const char* name : {"TStation", "TCa", "TPasswort", "TSparkplug", "TGruppe", "TKnoten", "TPrimaer", "TWeb", "TToken"})
            QCOMPARE(d.feld(name)->mapTo(&d.fenster, QPoint()).x(), x);
        // The combo box is checked apart because feld() finds line edits only.
        QCOMPARE(d.fenster.findChild<QComboBox*>(QStringLiteral("KQos"))->mapTo(&d.fenster, QPoint()).x(), x);
    }

    // What cannot work is said in the language in force, the box at fault
    // gets the focus, and nothing is kept.
    void falscheEingaben_data() {
        // Four inputs, then a fragment of the message expected and the object name of the box that
        // must end up with the focus. The values of a row are streamed in this order.
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("ca");
        QTest::addColumn<QString>("passwort");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("fokus");
        QTest::newRow("no address") << "" << "" << "" << "" << "Please type the broker's address!" << "TBroker";
        // The message is matched by a fragment, so wording around it may change without touching
        // the table.
        QTest::newRow("another scheme") << "http://broker/werk" << "" << "" << "" << "is no broker address" << "TBroker";
        QTest::newRow("wildcard") << "mqtt://broker/werk/+/x" << "" << "" << "" << "holds a wildcard" << "TBroker";
        QTest::newRow("password in the address") << "mqtt://u:pw@broker/werk" << "" << "" << "" << "Password box" << "TBroker";
        QTest::newRow("station of two levels") << "mqtt://broker/werk" << "halle/ofen" << "" << "" << "one topic level" << "TStation";
        QTest::newRow("password without user") << "mqtt://broker/werk" << "" << "" << "geheim" << "needs a user" << "TBroker";
        // The path names a file that a Linux system normally has, so the complaint is about the
        // missing TLS and not about the file.
        QTest::newRow("CA without TLS") << "mqtt://broker/werk" << "" << "/etc/hostname" << "" << "goes with an mqtts://" << "TCa";
        QTest::newRow("CA not there") << "mqtts://broker/werk" << "" << "/nonexistent/ca.crt" << "" << "does not exist" << "TCa";
    }
    void falscheEingaben() {
        QFETCH(QString, adresse);
        QFETCH(QString, station);
        QFETCH(QString, ca);
        QFETCH(QString, passwort);
        QFETCH(QString, meldung);
        QFETCH(QString, fokus);
        TestEnv env;
        // The fragments in the table are English, so the language is fixed before the dialog is
        // built.
        G.Sprache = 1;
        Dialog d;
        // Clicks 5 pixels from the left edge, on the tick mark. The default is the widget's
        // centre, which can lie beyond the caption where a check box ignores the click.
        QTest::mouseClick(d.fenster.CMqtt, Qt::LeftButton, {}, QPoint(5, d.fenster.CMqtt->height() / 2));
        QVERIFY(d.fenster.CMqtt->isChecked());
        // The boxes are filled after the tick, as a disabled box would not take the focus that
        // Überschreiben waits for.
        Überschreiben(d.feld("TBroker"), adresse);
        Überschreiben(d.feld("TStation"), station);
        Überschreiben(d.feld("TCa"), ca);
        Überschreiben(d.feld("TPasswort"), passwort);
        QTest::mouseClick(d.fenster.BOK, Qt::LeftButton);
        // Exactly one message: the dialog stops at the first fault and does not report a list.
        QCOMPARE(env.dialoge.meldungen.size(), 1);
        QVERIFY2(env.dialoge.meldungen[0].text.contains(meldung), qPrintable(env.dialoge.meldungen[0].text));
        QVERIFY(d.fenster.isVisible());
        // The focus is there once the window has its activation back from the message.
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == fokus);
        // Looks for the files themselves, so even a partly written setting would show.
        QVERIFY(!QFile::exists(workdir::datei(QStringLiteral("Calorvue.ini"))));
        QVERIFY(!QFile::exists(MqttPasswortdatei()));
    }

    // Good settings are kept in Calorvue.ini, the password in a file of mode
    // 0600 and nowhere else; the dialog shows them again. Cancel and Esc
    // keep nothing; an emptied password box removes the file.
    void einstellungenBleiben() {
        TestEnv env;
        G.Sprache = 0;
        // A copy taken before the dialog opens, compared byte for byte after it has saved.
        const QByteArray konfig = env.lesen(workdir::KonfigDatei);
        {
            Dialog d;
            QTest::mouseClick(d.fenster.CMqtt, Qt::LeftButton, {}, QPoint(5, d.fenster.CMqtt->height() / 2));
            Überschreiben(d.feld("TBroker"), QStringLiteral("mqtts://ofen@broker.werk/werk/halle2"));
            Überschreiben(d.feld("TStation"), QStringLiteral("ofen3"));
            Überschreiben(d.feld("TPasswort"), QStringLiteral("s3cret"));
            Wählen(d.fenster.KQos, 0);
            QTest::mouseClick(d.fenster.BOK, Qt::LeftButton);
            QVERIFY(env.dialoge.meldungen.isEmpty());
            QCOMPARE(d.fenster.result(), int(QDialog::Accepted));
        }
        // Read back through the program's own reader, with the dialog already gone, so the values
        // can come only from what was kept.
        const Netzeinstellungen e = NetzeinstellungenLesen();
        QVERIFY(e.mqtt);
        QCOMPARE(e.url, QStringLiteral("mqtts://ofen@broker.werk/werk/halle2"));
        QCOMPARE(e.station, QStringLiteral("ofen3"));
        QCOMPARE(e.qos, 0);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(MqttPasswortdatei()).constData(), &st), 0);
        // st_mode also carries the file type: a regular file of mode 0600 reads 0100600, and the
        // mask leaves 0600.
        QCOMPARE(int(st.st_mode & 0777), 0600);
        // The file ends in a line feed that is not part of the password; the program's setting
        // further down must come back as s3cret without it.
        QCOMPARE(env.lesen(QStringLiteral("Calorvue.mqtt-password")), QByteArray("s3cret\n"));
        QVERIFY(!env.lesen(QStringLiteral("Calorvue.ini")).contains("s3cret"));
        QCOMPARE(env.lesen(workdir::KonfigDatei), konfig);   // the byte-exact configuration untouched
        QString fehler;
        // Builds what the publisher uses from both files together. An empty result comes with a
        // reason in fehler, which the next line prints.
        const std::optional<MqttEinstellung> m = ProgrammMqttEinstellung(fehler);
        QVERIFY2(m, qPrintable(fehler));
        QCOMPARE(m->passwort, QStringLiteral("s3cret"));
        QVERIFY(m->adresse.tls);

        {
            Dialog d;
            QVERIFY(d.fenster.CMqtt->isChecked());
            QCOMPARE(d.feld("TBroker")->text(), QStringLiteral("mqtts://ofen@broker.werk/werk/halle2"));
            QCOMPARE(d.feld("TPasswort")->echoMode(), QLineEdit::Password);
            QCOMPARE(d.fenster.KQos->currentIndex(), 0);
            // A changed box followed by Esc: the dialog is rejected and the station read below
            // must still be ofen3.
            Überschreiben(d.feld("TStation"), QStringLiteral("anders"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCOMPARE(d.fenster.result(), int(QDialog::Rejected));
        }
        QCOMPARE(NetzeinstellungenLesen().station, QStringLiteral("ofen3"));
        {
            Dialog d;
            // Only the password box is emptied; the other boxes keep what the dialog loaded, so OK
            // is accepted and the file goes.
            Überschreiben(d.feld("TPasswort"), QString());
            QTest::mouseClick(d.fenster.BOK, Qt::LeftButton);
        }
        QVERIFY(!QFile::exists(MqttPasswortdatei()));
        // Switched off it publishes nothing, and says nothing.
        QSettings(workdir::datei(QStringLiteral("Calorvue.ini")), QSettings::IniFormat).setValue(QStringLiteral("Network/mqtt"), false);
        // The temporary QSettings writes its change when it is destroyed at the end of the
        // statement above. No setting together with an empty fehler means switched off; a fault
        // would carry a text.
        QVERIFY(!ProgrammMqttEinstellung(fehler));
        QVERIFY(fehler.isEmpty());
    }

    // The Sparkplug frame: what cannot work is said with the box at fault in
    // focus; good settings are kept and make the program's edge node, with
    // the station's name as its node and the password above.
    void sparkplug() {
        TestEnv env;
        G.Sprache = 1;
        struct Fall {
            QString adresse, gruppe, knoten, meldung, fokus;
        };
        for (const Fall& f : {Fall{"", "werk", "", "Please type the broker's address!", "TSparkplug"},
                              Fall{"mqtt://b1/werk", "werk", "", "has no topic prefix", "TSparkplug"},
                              Fall{"mqtt://b1,b2", "", "", "Please type the Sparkplug group!", "TGruppe"},
                              Fall{"mqtt://b1,b2", "halle/2", "", "one topic level", "TGruppe"},
                              Fall{"mqtt://b1,b2", "werk", "ofen#", "one topic level", "TKnoten"}}) {
            // All cases share one environment, so the old message is cleared for the count of one
            // to hold for this case.
            env.dialoge.meldungen.clear();
            Dialog d;
            QTest::mouseClick(d.fenster.CSparkplug, Qt::LeftButton, {}, QPoint(5, d.fenster.CSparkplug->height() / 2));
            // Ticking this frame enables its own address box and leaves the MQTT one disabled. The
            // password box is enabled too, since both frames use it.
            QVERIFY(d.fenster.TSparkplug->isEnabled() && !d.fenster.TBroker->isEnabled() && d.fenster.TPasswort->isEnabled());
            Überschreiben(d.feld("TSparkplug"), f.adresse);
            Überschreiben(d.feld("TGruppe"), f.gruppe);
            Überschreiben(d.feld("TKnoten"), f.knoten);
            QTest::mouseClick(d.fenster.BOK, Qt::LeftButton);
            QCOMPARE(env.dialoge.meldungen.size(), 1);
            QVERIFY2(env.dialoge.meldungen[0].text.contains(f.meldung), qPrintable(env.dialoge.meldungen[0].text));
            QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == f.fokus);
            QVERIFY(!QFile::exists(workdir::datei(QStringLiteral("Calorvue.ini"))));
        }
        // The last case left its message, which would fail the check for none below.
        env.dialoge.meldungen.clear();
        {
            Dialog d;
            QTest::mouseClick(d.fenster.CSparkplug, Qt::LeftButton, {}, QPoint(5, d.fenster.CSparkplug->height() / 2));
            Überschreiben(d.feld("TSparkplug"), QStringLiteral("mqtt://ofen@b1:1884,b2"));
            Überschreiben(d.feld("TGruppe"), QStringLiteral("werk"));
            Überschreiben(d.feld("TKnoten"), QStringLiteral("ofen3"));
            Überschreiben(d.feld("TPrimaer"), QStringLiteral("scada"));
            Überschreiben(d.feld("TPasswort"), QStringLiteral("s3cret"));
            QTest::mouseClick(d.fenster.BOK, Qt::LeftButton);
            QVERIFY(env.dialoge.meldungen.isEmpty());
            QCOMPARE(d.fenster.result(), int(QDialog::Accepted));
        }
        QString fehler;
        // The MQTT frame was never ticked, so the plain publisher gets no setting even though
        // Sparkplug has one.
        QVERIFY(!ProgrammMqttEinstellung(fehler));
        const std::optional<SparkplugEinstellung> e = ProgrammSparkplugEinstellung(fehler);
        QVERIFY2(e, qPrintable(fehler));
        QCOMPARE(e->gruppe, QStringLiteral("werk"));
        QCOMPARE(e->knoten, QStringLiteral("ofen3"));
        QCOMPARE(e->primärHost, QStringLiteral("scada"));
        QCOMPARE(e->adresse.ziele().size(), 2);
        QVERIFY(e->mitPasswort);
        QCOMPARE(e->passwort, QStringLiteral("s3cret"));
        // Written by hand, without the quotes QSettings puts round a comma.
        {
            // QSettings reads an unquoted value with a comma as a list of strings, so the dialog
            // has to join it to one address again. The scope closes the file before the dialog
            // reads it.
            QFile ini(workdir::datei(QStringLiteral("Calorvue.ini")));
            QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ini.write("[Network]\nsparkplug=true\nsparkplug_url=mqtt://ofen@b1:1884,b2\nsparkplug_group=werk\n");
        }
        Dialog d;
        QVERIFY(d.fenster.CSparkplug->isChecked());
        QCOMPARE(d.feld("TSparkplug")->text(), QStringLiteral("mqtt://ofen@b1:1884,b2"));
        // The click puts the focus inside the dialog, so that Esc reaches it.
        QTest::mouseClick(d.feld("TGruppe"), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }

    // The browser view serves from the settings while the program runs; the
    // dialog moves it at once, and says so when the port is taken; the
    // status line tells where; the page follows the language.
    // The page draws the trend as the trend window does: on its graph limits
    // and with its threshold, following both when the window's dialogs
    // change them during the measurement; the logger's threshold given
    // instead.
    void liveAnsichtWieDieKurve() {
        TestEnv env;
        // The limits are kept as text with leading zeros, while the page must receive numbers:
        // 0800 becomes 800.
        G.GrafikUnten(1) = QStringLiteral("0800");
        G.GrafikOben(1) = QStringLiteral("1200");
        G.SchwellOption = 1;
        // The page is to get 1100.0 from this text, so what follows the comma does not reach it.
        G.SchwellText = QStringLiteral("1100,4");
        G.AnzahlGeräte = QStringLiteral("1");
        LiveEinstellung e;
        e.port = quint16(FreierPort());
        Liveansicht ansicht(e, Livedaten::Zustand::Beendet);
        QString fehler;
        QVERIFY2(ansicht.starten(fehler), qPrintable(fehler));
        Geräteangaben g;
        g.modell = QStringLiteral("PY 3");
        g.einheit = QStringLiteral("C");
        // Announces one device, which the page lists as the first entry of its devices array.
        ansicht.messungBegonnen({g});
        Ablesung a;
        a.satz = Datensatz{0, 1150.0f, 36000000, 950};
        ansicht.ablesung(NetzablesungAus(G.StartTag, a, false, {}));
        // Asks the server afresh on each call and parses what follows the blank line, 4 bytes past
        // the start of the separator. A failed answer gives an empty object, whose values read as
        // 0 and not as null.
        auto gerät = [&] {
            const QByteArray antwort = Get(e.port, "/api/latest");
            return QJsonDocument::fromJson(antwort.mid(antwort.indexOf("\r\n\r\n") + 4)).object()
                .value(QStringLiteral("devices")).toArray().at(0).toObject();
        };
        QCOMPARE(gerät().value(QStringLiteral("low")).toInt(), 800);
        QCOMPARE(gerät().value(QStringLiteral("high")).toInt(), 1200);
        QCOMPARE(gerät().value(QStringLiteral("threshold")).toDouble(), 1100.0);
        // "All values are stored" in the trend's threshold dialog, new limits.
        G.SchwellOption = 0;
        G.GrafikOben(1) = QStringLiteral("1300");
        ansicht.ablesung(NetzablesungAus(G.StartTag, a, false, {}));
        // A key that is missing would be undefined, for which isNull() is false; the page must
        // send an explicit null.
        QVERIFY(gerät().value(QStringLiteral("threshold")).isNull());
        QCOMPARE(gerät().value(QStringLiteral("high")).toInt(), 1300);
        // Limits the page cannot draw are kept 50 apart.
        G.GrafikOben(1) = QStringLiteral("0700");
        // The same reading is sent again so that the view takes up the new limits. The upper limit
        // of 700 lies below the lower one of 800, so the lower one stays and the upper becomes 800
        // + 50 = 850.
        ansicht.ablesung(NetzablesungAus(G.StartTag, a, false, {}));
        QCOMPARE(gerät().value(QStringLiteral("high")).toInt(), 850);
        // Given: it stands whatever the window holds.
        ansicht.schwelleVorgeben(1250.0);
        // The option in G still says no threshold, which gave null before; the given value wins,
        // and no further reading is needed.
        QCOMPARE(gerät().value(QStringLiteral("threshold")).toDouble(), 1250.0);
    }

    void liveAnsicht() {
        TestEnv env;
        G.Sprache = 1;
        Netzausgang ausgang(ProgrammMqttEinstellung, 3000);
        // The dialog and the status line reach the output through this program-wide pointer, so it
        // is set before either exists and taken back before the local object ends.
        Netzausgang::programmSetzen(&ausgang);
        Webstatus status(nullptr);
        QVERIFY(status.isHidden());
        const int port = FreierPort();
        Netzeinstellungen e;
        e.web = true;
        e.webAdresse = QStringLiteral("127.0.0.1:%1").arg(port);
        // Written first, because liveAnwenden takes the address to serve from the kept settings.
        NetzeinstellungenSchreiben(e);
        QString fehler;
        QVERIFY2(ausgang.liveAnwenden(fehler), qPrintable(fehler));
        QCOMPARE(status.text(), QStringLiteral("Web: http://127.0.0.1:%1/ (0 viewers)").arg(port));
        QVERIFY(Get(port, "/api/latest").contains("\"state\":\"stopped\""));
        G.Sprache = 0;
        // Setting the global tells nobody; the signal makes the running view and the status line
        // follow.
        emit signale().spracheGesetzt();
        QVERIFY(Get(port, "/api/latest").contains("\"lang\":\"de\""));
        // The page's request may still be counted for a moment.
        QTRY_COMPARE((status.auffrischen(), status.text()), QStringLiteral("Web: http://127.0.0.1:%1/ (0 Betrachter)").arg(port));
        // Back to English before the dialog opens, as its message is compared in English.
        G.Sprache = 1;

        // A port another program holds.
        const int belegt = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0, so the system picks a free one at bind; getsockname then puts the
        // chosen number into the same structure, in network byte order.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t länge = sizeof a;
        QCOMPARE(::bind(belegt, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ::listen(belegt, 1);
        ::getsockname(belegt, reinterpret_cast<sockaddr*>(&a), &länge);
        {
            Dialog d;
            QVERIFY(d.fenster.CWeb->isChecked());
            // This socket is held open until after the dialog, so the view cannot bind to the same
            // address and port.
            Überschreiben(d.feld("TWeb"), QStringLiteral("127.0.0.1:%1").arg(ntohs(a.sin_port)));
            QTest::mouseClick(d.fenster.BOK, Qt::LeftButton);
            QCOMPARE(env.dialoge.meldungen.size(), 1);
            QVERIFY2(env.dialoge.meldungen[0].text.startsWith(QStringLiteral("The live view cannot be served")),
                     qPrintable(env.dialoge.meldungen[0].text));
            QVERIFY(d.fenster.isVisible());
            QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == u"TWeb");
            // After the failed move no view is being served, at the old port either, and the
            // status line hides.
            QVERIFY(status.isHidden());
            // Another port, and a token: the page wants it from now on.
            const int frei = FreierPort();
            // A bare port is enough here: the status line below shows it served on 127.0.0.1.
            Überschreiben(d.feld("TWeb"), QString::number(frei));
            Überschreiben(d.feld("TToken"), QStringLiteral("t0ken"));
            QTest::mouseClick(d.fenster.BOK, Qt::LeftButton);
            QCOMPARE(d.fenster.result(), int(QDialog::Accepted));
            QCOMPARE(status.text(), QStringLiteral("Web: http://127.0.0.1:%1/ (0 viewers)").arg(frei));
            // The token applies at once: a request without it is refused with 401, and the same
            // request with it in the query gets 200.
            QVERIFY(Get(frei, "/api/latest").startsWith("HTTP/1.1 401"));
            QVERIFY(Get(frei, "/api/latest?token=t0ken").startsWith("HTTP/1.1 200"));
        }
        ::close(belegt);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(WebTokendatei()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        Netzausgang::programmSetzen(nullptr);
    }

    // The program's colour-bar measurement publishes every reading of its
    // file; its status line shows the link while it runs and what went out
    // at the end.
    void messungSendet() {
        SimFixture f;
        G.Sprache = 1;
        MqttBroker broker;
        // Subscribed before the measurement starts, so that no reading goes out unheard.
        MqttAbonnent abo(broker, QStringLiteral("werk/#"));
        Netzeinstellungen e;
        e.mqtt = true;
        // The path gives the topic prefix, and the station follows it: werk and ofen1 make
        // werk/ofen1/1/reading for device 1.
        e.url = QStringLiteral("mqtt://127.0.0.1:%1/werk").arg(broker.port);
        e.station = QStringLiteral("ofen1");
        NetzeinstellungenSchreiben(e);
        Netzausgang ausgang(ProgrammMqttEinstellung, 5000);
        Netzausgang::programmSetzen(&ausgang);

        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        G.Intervall = QStringLiteral("00:00.05");
        G.Erkennen = true;
        QWidget haupt;
        // As in the main window's status line, which tells the end.
        Netzstatus hauptstatus(&haupt);
        auto* fenster = new Mess1(&haupt);
        // The window is deleted when the measurement ends. This pointer then turns null, which
        // serves both as the guard in the timer and as the sign that the run is over.
        QPointer<Mess1> wache(fenster);
        auto* netz = fenster->findChild<QLabel*>(QStringLiteral("Netzstatus"));
        QVERIFY(netz);
        QStringList gesehen;
        Zeitgeber schritt;
        // Collects each distinct text of the status line in the order seen. The guard comes first,
        // as fenster and netz are plain pointers that must not be used once the window is gone.
        QObject::connect(&schritt, &Zeitgeber::timeout, [&] {
            if (!wache) return;
            if (netz->isVisible() && !gesehen.contains(netz->text())) gesehen << netz->text();
            // Waits for both: 20 values alone could be reached before the link is up, and the
            // status line would never have shown it.
            if (G.AnzahlWerte >= 20 && gesehen.join(u' ').contains(QStringLiteral("connected")))
                QTest::mouseClick(fenster->findChild<QPushButton*>(QStringLiteral("BBeenden")), Qt::LeftButton);
        });
        schritt.start(20);
        fenster->show();
        // The waiting runs the event loop, which drives the measurement and the timer; after 30
        // seconds it gives up.
        QTRY_VERIFY_WITH_TIMEOUT(!wache, 30000);
        QVERIFY2(gesehen.join(u'|').contains(QStringLiteral("MQTT: connected to 127.0.0.1:%1").arg(broker.port)),
                 qPrintable(gesehen.join(u'|')));

        Messdatei d;
        QVERIFY(d.öffnen(workdir::datei(workdir::StandardDatei)));
        // The run may go beyond 20 values before it stops, so the expected number is taken from
        // the file it wrote.
        const qint64 anzahl = d.vorhanden();
        // The offline status marks the end of publishing, so the readings are counted only once it
        // has arrived.
        QVERIFY(abo.warten("werk/ofen1/status offline"));
        QCOMPARE(abo.nutzlasten("werk/ofen1/1/reading").size(), anzahl);
        QVERIFY(!abo.nutzlasten("werk/ofen1/1/info").isEmpty());
        // The window's own label is gone by now; the one in the main window outlives it and gives
        // the totals, which must agree with the file.
        QCOMPARE(hauptstatus.text(), QStringLiteral("MQTT: %1 published, 0 dropped, 0 undelivered").arg(anzahl));
        QVERIFY(f.dialoge.meldungen.isEmpty());
        Netzausgang::programmSetzen(nullptr);
    }
};

// Makes the application object and runs the slots. As the class with Q_OBJECT stands in a .cpp,
// its moc output has to be included below, or its meta-object would be missing at link time.
QTEST_MAIN(TstNetz)
#include "tst_netz.moc"
