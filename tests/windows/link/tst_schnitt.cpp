/*
 * Drives the port and address dialog Schnitt against simulated serial lines and checks what it
 * leaves behind. User input goes in as clicks, key presses and focus changes on child widgets
 * found by object name, and the outcome is read from the global settings G, the configuration
 * file, the recorded messages and the widgets themselves. Settings and simulated lines have to be
 * in place before a Schnitt is constructed, because construction already probes the ports and may
 * replace a stored choice. The last test leaves the dialog aside and checks the file that maps COM
 * numbers to device paths.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/link/Address.h"
#include "core/link/PortMap.h"
#include "core/link/Verbindung.h"
#include "windows/link/Schnitt.h"
#include "support/Fenstertest.h"
#include "support/SimFixture.h"
#include "support/Eingabe.h"

namespace {

// Slots count from 1 but options from 0, so k = 2 is the button for COM3. A name that matches no
// child gives a null pointer, which the callers dereference unchecked.
QRadioButton* Knopf(Schnitt& s, int slot, int k) {
    return s.findChild<QRadioButton*>(QStringLiteral("ComOptionG%1(%2)").arg(slot).arg(k));
}

QLineEdit* Feld(Schnitt& s, const QString& name) { return s.findChild<QLineEdit*>(name); }

// Types into an address field and leaves it.
void AdresseTippen(Schnitt& s, int slot, const QString& text) {
    // The click gives the field the keyboard focus that Tippen relies on, as Tippen is told no
    // widget. Moving the focus to the close button is what makes the dialog take over or reject
    // the entry, so the window must be active before this is called.
    QLineEdit* feld = Feld(s, QStringLiteral("Adresse%1").arg(slot));
    Anklicken(feld);
    feld->clear();
    Tippen(text);
    s.findChild<QPushButton*>(QStringLiteral("BSchließen"))->setFocus();
}

}  // namespace

// QtTest runs each private slot as a test and feeds it from the slot of the same name ending in
// _data, if there is one. Where a fixture and a dialog occur together, the fixture is declared
// first and so is destroyed last.
class TstSchnitt : public QObject {
    Q_OBJECT
private slots:
    // A placeholder or blank does not hold a decimal place: "7_" becomes "07", not "70". Three
    // digits pass through unchanged, since the upper limit is checked by the dialog and not here.
    void adresseErgaenzen_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("7_") << "7_" << "07";
        QTest::newRow("_7") << "_7" << "07";
        QTest::newRow("blank 7") << " 7" << "07";
        QTest::newRow("__") << "__" << "00";
        QTest::newRow("leer") << "" << "00";
        QTest::newRow("5") << "5" << "05";
        QTest::newRow("123") << "123" << "123";
        QTest::newRow("42") << "42" << "42";
    }
    void adresseErgaenzen() {
        QFETCH(QString, eingabe);
        QFETCH(QString, ergebnis);
        QCOMPARE(AdresseErgänzen(eingabe), ergebnis);
    }

    // With no line set up there is nothing to fall back on, so the stored choice must survive:
    // COM3 stays checked and saved although its button is disabled.
    void keinPortZuOeffnen() {
        SimFixture f;
        G.ComPort(1) = QStringLiteral("COM3:");
        Schnitt s;
        for (int slot : {1, 2})
            for (int k = 0; k < 8; ++k) QVERIFY(!Knopf(s, slot, k)->isEnabled());
        QVERIFY(Knopf(s, 1, 2)->isChecked());
        QVERIFY(Knopf(s, 2, 1)->isChecked());
        QCOMPARE(G.ComPort(1), QStringLiteral("COM3:"));
        QVERIFY(f.lesen(workdir::KonfigDatei).contains("\r\nCOM3:\r\n"));
    }

    // Both slots fall back to COM1, the first port that opens, even though they then share it.
    // Slot 2 starts from COM9, for which there is not even a button.
    void fehlenderPortWeichtDemErsten() {
        SimFixture f;
        f.anlage.leitung(1);
        f.anlage.leitung(2);
        G.ComPort(1) = QStringLiteral("COM3:");
        G.ComPort(2) = QStringLiteral("COM9:");  // no port at all
        Schnitt s;
        QVERIFY(Knopf(s, 1, 0)->isEnabled());
        QVERIFY(Knopf(s, 1, 1)->isEnabled());
        QVERIFY(!Knopf(s, 1, 2)->isEnabled());
        QVERIFY(Knopf(s, 1, 0)->isChecked());
        QCOMPARE(G.ComPort(1), QStringLiteral("COM1:"));
        QCOMPARE(G.ComPort(2), QStringLiteral("COM1:"));
        QVERIFY(f.lesen(workdir::KonfigDatei).contains("\r\nCOM1:\r\n"));
        QVERIFY(f.dialoge.busy == false);
    }

    void belegterPortZaehltAlsDa() {
        // A port that a running measurement holds is not probed and stays offered.
        SimFixture f;
        f.anlage.leitung(2);
        G.ComPort(1) = QStringLiteral("COM2:");
        Comm(1).setzePortnummer(2);
        QVERIFY(Comm(1).öffnen());
        Schnitt s;
        QVERIFY(Knopf(s, 1, 1)->isEnabled());
        QVERIFY(Knopf(s, 1, 1)->isChecked());
        // Building the dialog must not close the port under the running measurement.
        QVERIFY(Comm(1).offen());
    }

    void portWahl() {
        SimFixture f;
        for (int k = 1; k <= 5; ++k) f.anlage.leitung(k);
        G.ComPort(1) = QStringLiteral("COM2:");
        Schnitt s;
        s.show();
        QTest::mouseClick(Knopf(s, 1, 4), Qt::LeftButton);
        QCOMPARE(G.ComPort(1), QStringLiteral("COM5:"));
        QVERIFY(f.lesen(workdir::KonfigDatei).contains("\r\nCOM5:\r\n"));
        // The heading steps through COM1 to COM4; from COM5 on it goes to COM2.
        auto* kopf = s.findChild<QLabel*>(QStringLiteral("LGerät1"));
        QStringList folge;
        // Starting from COM5, the first click gives COM2, the fourth wraps from COM4 to COM1, and
        // the fifth shows that the cycle goes on.
        for (int i = 0; i < 5; ++i) {
            QTest::mouseClick(kopf, Qt::LeftButton);
            folge << G.ComPort(1);
        }
        QCOMPARE(folge, (QStringList{"COM2:", "COM3:", "COM4:", "COM1:", "COM2:"}));
        // A double click chooses and closes.
        QTest::mouseDClick(Knopf(s, 1, 2), Qt::LeftButton);
        QCOMPARE(G.ComPort(1), QStringLiteral("COM3:"));
        QVERIFY(!s.isVisible());
    }

    void adressen() {
        SimFixture f;
        // With two devices the limits differ: slot 1 accepts 99, while slot 2 stops at 97.
        G.AnzahlGeräte = QStringLiteral("2");
        Schnitt s;
        s.show();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        AdresseTippen(s, 1, QStringLiteral("7_"));
        QCOMPARE(G.Adresse(1), QStringLiteral("07"));
        AdresseTippen(s, 1, QStringLiteral("__"));
        QCOMPARE(G.Adresse(1), QStringLiteral("00"));
        AdresseTippen(s, 1, QStringLiteral("99"));
        QCOMPARE(G.Adresse(1), QStringLiteral("99"));
        QVERIFY(f.dialoge.meldungen.isEmpty());

        // A rejected entry is cut to its first two digits, gets the focus back and leaves the
        // stored 99 alone. The focus may return only once events are processed, hence the polling
        // check.
        AdresseTippen(s, 1, QStringLiteral("123"));
        QCOMPARE(f.dialoge.meldungen.size(), 1);
        QCOMPARE(f.dialoge.meldungen[0].text, QStringLiteral("Address too large (Max 99)!"));
        QCOMPARE(Feld(s, QStringLiteral("Adresse1"))->text(), QStringLiteral("12"));
        QTRY_VERIFY(Feld(s, QStringLiteral("Adresse1"))->hasFocus());
        QCOMPARE(G.Adresse(1), QStringLiteral("99"));

        // Clicking into field 2 also leaves field 1 with its shortened 12. That is within range
        // and must raise no message, so the count is 2 and not 3.
        AdresseTippen(s, 2, QStringLiteral("98"));
        QCOMPARE(f.dialoge.meldungen.size(), 2);
        QCOMPARE(f.dialoge.meldungen[1].text, QStringLiteral("Address too large (Max 97)!"));
        QCOMPARE(G.Adresse(2), QStringLiteral("00"));
        QCOMPARE(f.dialoge.piepser, 2);
        AdresseTippen(s, 2, QStringLiteral("97"));
        QCOMPARE(G.Adresse(2), QStringLiteral("97"));
    }

    void anzahlUmschalten() {
        SimFixture f;
        Schnitt s;
        s.show();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        auto* anzahl = Feld(s, QStringLiteral("Anzahl"));
        QCOMPARE(anzahl->text(), QStringLiteral("1"));
        QVERIFY(!Feld(s, QStringLiteral("Adresse2"))->isVisible());
        // One device, one device-file row.
        QVERIFY(s.findChild<QWidget*>(QStringLiteral("Portwahl1"))->isVisible());
        QVERIFY(!s.findChild<QWidget*>(QStringLiteral("Portwahl2"))->isVisible());
        // Any non-empty value will do here; it shows that switching the number of devices clears
        // this text.
        G.SchwellText = QStringLiteral("1000");
        QTest::mouseClick(anzahl, Qt::LeftButton);
        QTRY_COMPARE(G.AnzahlGeräte, QStringLiteral("2"));
        QVERIFY(Feld(s, QStringLiteral("Adresse2"))->isVisible());
        QVERIFY(s.findChild<QWidget*>(QStringLiteral("Portwahl2"))->isVisible());
        QVERIFY(G.SchwellText.isEmpty());
        QVERIFY(s.findChild<QPushButton*>(QStringLiteral("BSchließen"))->hasFocus());
        QTest::mouseClick(anzahl, Qt::LeftButton);
        QTRY_COMPARE(G.AnzahlGeräte, QStringLiteral("1"));
        QVERIFY(!Feld(s, QStringLiteral("Adresse2"))->isVisible());
        QVERIFY(f.lesen(workdir::KonfigDatei).contains("\r\n1\r\n"));
    }

    // Both addresses are still equal from the fixture, so equal ports complete the clash. The
    // warning does not keep the window open. The second dialog keeps the shared port and changes
    // just one address, which is enough to stay silent.
    void gleicheSchnittstelleUndAdresse() {
        SimFixture f;
        G.AnzahlGeräte = QStringLiteral("2");
        G.ComPort(2) = G.ComPort(1);
        Schnitt s;
        s.show();
        s.close();
        QCOMPARE(f.dialoge.meldungen.size(), 1);
        QCOMPARE(f.dialoge.meldungen[0].text,
                 QStringLiteral("Please select different interfaces\ror different addresses\r"
                                "or set NUMBER OF DEVICES to \"1\" "));
        QVERIFY(!s.isVisible());

        // Different addresses: no warning.
        G.Adresse(2) = QStringLiteral("05");
        Schnitt t;
        t.show();
        t.close();
        QCOMPARE(f.dialoge.meldungen.size(), 1);
    }

    void jederWegHinausWarnt_data() {
        QTest::addColumn<QString>("weg");
        QTest::newRow("knopf") << "knopf";
        QTest::newRow("enter auf dem knopf") << "enter";
        QTest::newRow("esc") << "esc";
        QTest::newRow("schliessfeld") << "schliessfeld";
    }
    // Exactly one message is expected per way out, which also catches a path that runs the check
    // twice.
    void jederWegHinausWarnt() {
        QFETCH(QString, weg);
        SimFixture f;
        f.anlage.leitung(1);
        G.AnzahlGeräte = QStringLiteral("2");
        G.ComPort(2) = G.ComPort(1);
        Schnitt s;
        s.show();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        auto* knopf = s.findChild<QPushButton*>(QStringLiteral("BSchließen"));
        if (weg == u"knopf") QTest::mouseClick(knopf, Qt::LeftButton);
        if (weg == u"enter") QTest::keyClick(knopf, Qt::Key_Return);
        if (weg == u"esc") QTest::keyClick(&s, Qt::Key_Escape);
        if (weg == u"schliessfeld") {
            // Sending the event directly skips the hiding that QWidget::close() does afterwards,
            // so the dialog's own handling of the event has to hide the window.
            QCloseEvent zu;
            QApplication::sendEvent(&s, &zu);
        }
        QVERIFY(!s.isVisible());
        QCOMPARE(f.dialoge.meldungen.size(), 1);
    }

    void geraetedateienUndWarumNicht() {
        SimFixture f;
        f.anlage.leitung(2);
        // Only COM2 is mapped. An unmapped number n stands for /dev/ttyS(n-1), so COM1 shows
        // /dev/ttyS0.
        f.schreiben(workdir::PortDatei, "# the adapter\nCOM2=/dev/ttyUSB0\n");
        Schnitt s;
        // Each option names the device file it stands for.
        QCOMPARE(Knopf(s, 1, 1)->text(), QStringLiteral("COM2:   /dev/ttyUSB0"));
        QCOMPARE(Knopf(s, 1, 0)->text(), QStringLiteral("COM1:   /dev/ttyS0"));
        // One that cannot be opened says why.
        QVERIFY(!Knopf(s, 1, 0)->isEnabled());
        QCOMPARE(Knopf(s, 1, 0)->toolTip(), QStringLiteral("/dev/ttyS0: No such file or directory"));
        // The dialog is never shown here, so isVisible() would be false in any case; isVisibleTo()
        // tells whether the label would appear with it. One usable port is enough to keep the
        // notice away.
        QVERIFY(!s.findChild<QLabel*>(QStringLiteral("LKeinPort"))->isVisibleTo(&s));
    }

    void keinPortSagtWarum() {
        SimFixture f;
        Schnitt s;
        auto* warum = s.findChild<QLabel*>(QStringLiteral("LKeinPort"));
        QVERIFY(warum->isVisibleTo(&s));
        QVERIFY(warum->text().startsWith(QStringLiteral("No serial port can be opened:\nCOM1:  /dev/ttyS0: No such file")));
        // Eight breaks fit the heading followed by one line for each of the eight ports.
        QCOMPARE(warum->text().count(u'\n'), 8);
    }

    void zuordnungSchreiben() {
        // A mapping replaces its own line; comments and the other lines stay.
        TestEnv env;
        // The remark behind the COM1 entry goes with the replaced line, while the comment on a
        // line of its own stays. COM2 has no entry yet and is appended at the end, not sorted in
        // before COM4.
        env.schreiben(workdir::PortDatei, "# site ports\nCOM1=/dev/ttyUSB3 # left furnace\nCOM4=/dev/ttyACM0\n");
        QString fehler;
        QVERIFY(PortzuordnungSchreiben(1, QStringLiteral("/dev/serial/by-id/usb-FTDI_A1"), &fehler));
        QVERIFY(PortzuordnungSchreiben(2, QStringLiteral("/dev/ttyUSB1"), &fehler));
        QCOMPARE(env.lesen(workdir::PortDatei),
                 QByteArray("# site ports\nCOM1=/dev/serial/by-id/usb-FTDI_A1\nCOM4=/dev/ttyACM0\nCOM2=/dev/ttyUSB1\n"));
        QCOMPARE(Gerätepfad(1), QStringLiteral("/dev/serial/by-id/usb-FTDI_A1"));
        QCOMPARE(Gerätepfad(4), QStringLiteral("/dev/ttyACM0"));
        QCOMPARE(Gerätepfad(3), QStringLiteral("/dev/ttyS2"));
        // A folder that cannot be written: the old file stays, the reason is told.
        QFile::setPermissions(workdir::pfad(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // Root can write regardless of the permission bits, so the refusal is checked only where
        // the folder really is read-only. The old file itself stays writable; the expected failure
        // therefore depends on the writer needing to create a file in the folder.
        const bool schreibgeschützt = !QFileInfo(workdir::pfad()).isWritable();
        if (schreibgeschützt) {
            QVERIFY(!PortzuordnungSchreiben(3, QStringLiteral("/dev/ttyUSB2"), &fehler));
            QVERIFY(!fehler.isEmpty());
            QCOMPARE(Gerätepfad(3), QStringLiteral("/dev/ttyS2"));
        }
        // Without write permission on the folder, the files in it could not be deleted afterwards.
        QFile::setPermissions(workdir::pfad(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
};

// Supplies main() with an application object, which the widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstSchnitt)
#include "tst_schnitt.moc"
