/*
 * Edits the serial port and address of up to two devices and writes each accepted change straight
 * to G and the configuration, so closing has nothing left to store and there is no way to cancel.
 * The constructor builds both slots alike, probes the ports, replaces a configured port that
 * cannot be opened and only then fills in the fields. Port choices made by button, heading or
 * double click all go through portGewählt, addresses through adressePrüfen. Much of the control
 * flow hangs on focus: eventFilter turns gaining or losing it into switching the number or
 * checking an address, and prüft_ keeps such checks from starting inside one another.
 */
#include "windows/link/Schnitt.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/Catalogue.h"
#include "windows/common/ClickLabel.h"
#include "core/base/Config.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "core/link/Address.h"
#include "core/link/PortMap.h"
#include "core/link/Verbindung.h"
#include "windows/link/Portwahl.h"

Schnitt::Schnitt(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Schnitt"));
    setModal(true);
    dialogs().beschäftigt(true);
    setWindowTitle(T(Tx::SchnittTitel));

    LAnz = new ClickLabel(T(Tx::LAnz), this);
    LAnz->setObjectName(QStringLiteral("LAnz"));
    Anzahl = new QLineEdit(this);
    Anzahl->setObjectName(QStringLiteral("Anzahl"));
    Anzahl->setReadOnly(true);
    Anzahl->setAlignment(Qt::AlignCenter);
    Anzahl->setFixedWidth(40);
    // Entering the field switches the number and the focus moves on; only a
    // click reaches it, never the window's first focus.
    Anzahl->setFocusPolicy(Qt::ClickFocus);
    Anzahl->installEventFilter(this);
    LAnz->setBuddy(Anzahl);

    auto* raster = new QGridLayout;
    raster->setHorizontalSpacing(24);
    // Slots count from 1 as in G, so the arrays have three entries and entry 0 stays null. Loops
    // over them must start at 1.
    for (int slot = 1; slot <= 2; ++slot) {
        auto* kopf = new ClickLabel((slot == 1 ? T(Tx::Rahmen1) : T(Tx::Rahmen2)), this);
        kopf->setObjectName(QStringLiteral("LGerät%1").arg(slot));
        QFont fett = kopf->font();
        fett.setBold(true);
        kopf->setFont(fett);
        auto* rahmen = new QGroupBox(this);
        rahmen->setObjectName(QStringLiteral("ComRahmenG%1").arg(slot));
        auto* spalte = new QVBoxLayout(rahmen);
        gruppe[slot] = new QButtonGroup(this);
        for (int k = 0; k < 8; ++k) {
            auto* knopf = new QRadioButton(QStringLiteral("COM%1:").arg(k + 1), rahmen);
            knopf->setObjectName(QStringLiteral("ComOptionG%1(%2)").arg(slot).arg(k));
            knopf->installEventFilter(this);
            // The id is the index 0 to 7, one less than the COM number; nächsterPort gets it back
            // from checkedId().
            gruppe[slot]->addButton(knopf, k);
            spalte->addWidget(knopf);
            ComOption[slot][k] = knopf;
            // clicked comes from the user's click but not from setChecked, so code that checks a
            // button itself must call portGewählt as well.
            connect(knopf, &QRadioButton::clicked, this, [this, slot, k] { portGewählt(slot, k); });
        }
        auto* adressLabel = new ClickLabel(T(Tx::LAdresse), this);
        adressLabel->setObjectName(QStringLiteral("LAdresse%1").arg(slot));
        auto* adresse = new QLineEdit(this);
        adresse->setObjectName(QStringLiteral("Adresse%1").arg(slot));
        adresse->setMaxLength(3);
        adresse->setFixedWidth(48);
        // Digits, underscores and blanks, also fewer than three while typing; adressePrüfen
        // completes the entry when the field is left.
        adresse->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9_ ]{0,3}")), adresse));
        adresse->installEventFilter(this);
        adressLabel->setBuddy(adresse);
        connect(adressLabel, &ClickLabel::clicked, adresse, [adresse] { adresse->setFocus(Qt::MouseFocusReason); });
        connect(kopf, &ClickLabel::clicked, this, [this, slot] { nächsterPort(slot); });

        wahl[slot] = new Portwahl(slot, this);
        // COMn now leads to another device file, so what was found out about the ports no longer
        // holds and all are probed again.
        connect(wahl[slot], &Portwahl::zugeordnet, this, [this] { portsPrüfen(); });

        raster->addWidget(kopf, 0, slot - 1);
        raster->addWidget(rahmen, 1, slot - 1);
        raster->addWidget(wahl[slot], 2, slot - 1);
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(adressLabel);
        zeile->addWidget(adresse);
        zeile->addStretch();
        raster->addLayout(zeile, 3, slot - 1);
        (slot == 1 ? LGerät1 : LGerät2) = kopf;
        (slot == 1 ? ComRahmenG1 : ComRahmenG2) = rahmen;
        (slot == 1 ? LAdresse1 : LAdresse2) = adressLabel;
        (slot == 1 ? Adresse1 : Adresse2) = adresse;
    }
    BSchließen = new QPushButton(T(Tx::BSchliessen), this);
    BSchließen->setObjectName(QStringLiteral("BSchließen"));
    BSchließen->setDefault(true);
    connect(BSchließen, &QPushButton::clicked, this, &QDialog::close);
    connect(LAnz, &ClickLabel::clicked, this, &Schnitt::anzahlUmschalten);

    auto* anzahlZeile = new QHBoxLayout;
    anzahlZeile->addWidget(LAnz);
    anzahlZeile->addWidget(Anzahl);
    anzahlZeile->addStretch();
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(BSchließen);
    LKeinPort = new QLabel(this);
    LKeinPort->setObjectName(QStringLiteral("LKeinPort"));
    LKeinPort->setStyleSheet(QStringLiteral("background: #ffff80; color: black; padding: 4px;"));
    LKeinPort->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LKeinPort->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(anzahlZeile);
    layout->addSpacing(8);
    layout->addLayout(raster);
    layout->addWidget(LKeinPort);
    layout->addSpacing(8);
    layout->addLayout(unten);
    // The window follows the size its contents need, growing and shrinking as the second device or
    // the port message is shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The stored ports are noted first; portsPrüfen then settles which buttons are enabled, and
    // the loop below relies on that.
    for (int slot = 1; slot <= 2; ++slot) gemerktePortnummer[slot] = PortnummerAus(G.ComPort(slot));
    portsPrüfen();
    // A configured port that cannot be opened gives way to the first that can.
    for (int slot = 1; slot <= 2; ++slot) {
        const int gemerkt = gemerktePortnummer[slot];
        if (gemerkt >= 1 && ComOption[slot][gemerkt - 1]->isEnabled()) continue;
        // With COM5 stored but not to be opened, and COM2 the first that can be, k = 1 is checked
        // and "COM2:" stored. If none can be opened, the stored port stays as it is.
        for (int k = 0; k < 8; ++k) {
            if (!ComOption[slot][k]->isEnabled()) continue;
            ComOption[slot][k]->setChecked(true);
            portGewählt(slot, k);
            break;
        }
    }
    Anzahl->setText(G.AnzahlGeräte);
    Adresse1->setText(G.Adresse(1));
    Adresse2->setText(G.Adresse(2));
    for (int slot = 1; slot <= 2; ++slot) {
        // Read from G again, as the loop above may have replaced the port. portGewählt also tells
        // the slot's Portwahl which number to show. A slot without a port number keeps all its
        // buttons unchecked.
        const int n = PortnummerAus(G.ComPort(slot));
        if (n < 1) continue;
        ComOption[slot][n - 1]->setChecked(true);
        portGewählt(slot, n - 1);
    }
    zweitesGerätZeigen();

    // Another language: the window closes and shows it when opened next.
    connect(&signale(), &Signale::spracheGesetzt, this, &QDialog::close);
    dialogs().beschäftigt(false);
}

Schnitt::~Schnitt() = default;

void Schnitt::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // Return closes the window at once, and no address field starts out with the focus, whose loss
    // would set off a check.
    BSchließen->setFocus(Qt::OtherFocusReason);
}

// Probing a port opens and closes it with a port object of its own; a port
// that a running measurement holds open counts as there without a probe.
// Each option names the device file it stands for; one that cannot be opened
// says why in its tool tip, and when none can, the window says why for all.
void Schnitt::portsPrüfen() {
    QStringList gründe;
    bool einer = false;
    // k is the COM number here, so its button is at k - 1.
    for (int k = 1; k <= 8; ++k) {
        bool da = false;
        // Asked before any probe: opening a port a second time while a measurement holds it could
        // fail and make it look absent.
        for (int i : {1, 2}) da |= Comm(i).offen() && Comm(i).portnummer() == k;
        QString grund;
        if (!da) {
            auto probe = NeuerPort();
            probe->setzePortnummer(k);
            da = probe->öffnen();
            grund = probe->fehler();
            probe->schließen();
        }
        einer |= da;
        const QString pfad = Gerätepfad(k);
        const QString erklärung = da ? pfad : T(Tx::SchnittstelleGrund).arg(pfad, grund);
        if (!da) gründe << QStringLiteral("COM%1:  ").arg(k) + erklärung;
        // Both slots get the same choice. Two devices may share one port, as long as their
        // addresses differ; done() looks at that.
        for (int slot : {1, 2}) {
            ComOption[slot][k - 1]->setEnabled(da);
            ComOption[slot][k - 1]->setText(QStringLiteral("COM%1:   %2").arg(k).arg(pfad));
            ComOption[slot][k - 1]->setToolTip(erklärung);
        }
    }
    // The text is set in any case but seen only when all eight ports failed, so that it then holds
    // a reason for each.
    LKeinPort->setText(T(Tx::KeinPortOffen) + u'\n' + gründe.join(u'\n'));
    LKeinPort->setVisible(!einer);
}

// Index 2 stores "COM3:" and passes 3 to the Portwahl. The button is not touched: callers check it
// themselves, before or after a look at whether it is enabled.
void Schnitt::portGewählt(int slot, int index) {
    G.ComPort(slot) = QStringLiteral("COM%1:").arg(index + 1);
    wahl[slot]->portSetzen(index + 1);
    KonfigSchreiben();
}

void Schnitt::nächsterPort(int slot) {
    const int jetzt = gruppe[slot]->checkedId();
    // A click on the heading goes round the first four ports: COM1, COM2, COM3, COM4 and back to
    // COM1. From COM5 to COM8, or with nothing checked (-1), it goes to COM2.
    const int neu = (jetzt >= 0 && jetzt < 3) ? jetzt + 1 : jetzt == 3 ? 0 : 1;
    ComOption[slot][neu]->setChecked(true);
    portGewählt(slot, neu);
}

void Schnitt::anzahlUmschalten() {
    // Anything other than "1", an empty field too, becomes "1"; only "1" becomes "2".
    Anzahl->setText(Anzahl->text() != u"1" ? QStringLiteral("1") : QStringLiteral("2"));
    G.AnzahlGeräte = Anzahl->text();
    // Two devices reset these three settings, and going back to one does not bring the old values
    // back.
    if (G.AnzahlGeräte == u"2") {
        G.SchwellText.clear();
        G.SchwellOption = 0;
        G.SchwellModus = 0;
    }
    zweitesGerätZeigen();
    // The field must give the focus away again. If it kept it, the next click would bring no
    // FocusIn and the number would not switch.
    BSchließen->setFocus(Qt::OtherFocusReason);
    KonfigSchreiben();
}

// Only hides or shows: port and address of the second device keep their values in G while one
// device is set.
void Schnitt::zweitesGerätZeigen() {
    const bool zwei = G.AnzahlGeräte == u"2";
    for (QWidget* w : {static_cast<QWidget*>(LGerät2), static_cast<QWidget*>(ComRahmenG2),
                       static_cast<QWidget*>(LAdresse2), static_cast<QWidget*>(Adresse2), static_cast<QWidget*>(wahl[2])})
        w->setVisible(zwei);
}

// Completes the entry, checks it against the slot's highest address and stores it. If the limit
// were 99, "120" would be refused: the field keeps "12" and the focus, while G still has the
// earlier address. Where underscores remain in the text, toInt gives 0 and it passes the limit.
bool Schnitt::adressePrüfen(int slot) {
    QLineEdit* feld = slot == 1 ? Adresse1 : Adresse2;
    const QString text = AdresseErgänzen(feld->text());
    feld->setText(text);
    if (text.toInt() > HöchsteAdresse(slot)) {
        // The message takes the focus from the field; with the flag set, a FocusOut arriving
        // meanwhile does not start a second check and a second message.
        prüft_ = true;
        dialogs().piep();
        dialogs().meldung(T(slot == 1 ? Tx::AdresseZuGross1 : Tx::AdresseZuGross2), Symbol::Warnung);
        prüft_ = false;
        feld->setText(text.left(2));
        feld->setFocus(Qt::OtherFocusReason);
        return false;
    }
    G.Adresse(slot) = text;
    KonfigSchreiben();
    return true;
}

bool Schnitt::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == Anzahl && ereignis->type() == QEvent::FocusIn) {
        // After the focus change has settled, as the handler moves it again.
        QTimer::singleShot(0, this, &Schnitt::anzahlUmschalten);
        return false;
    }
    if (objekt == Adresse1 || objekt == Adresse2) {
        auto* feld = static_cast<QLineEdit*>(objekt);
        const int slot = objekt == Adresse1 ? 1 : 2;
        switch (ereignis->type()) {
            // Deferred, because a mouse click places the cursor after the focus has arrived and
            // would undo the selection.
            case QEvent::FocusIn: QTimer::singleShot(0, feld, &QLineEdit::selectAll); break;
            case QEvent::FocusOut: {
                // Focus that goes to another window leaves the entry open.
                const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
                if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason) break;
                // The visibility test keeps a hidden window from checking and raising messages.
                if (!prüft_ && isVisible()) adressePrüfen(slot);
                break;
            }
            case QEvent::KeyPress: {
                const int taste = static_cast<QKeyEvent*>(ereignis)->key();
                if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
                    // Moving the focus is what checks the address, by way of FocusOut. The key is
                    // swallowed, or it would go on to the default button and close the window; a
                    // second Return does that.
                    BSchließen->setFocus(Qt::OtherFocusReason);
                    return true;
                }
                break;
            }
            default: break;
        }
        return false;
    }
    // A double click on a port chooses it and closes the window in one go; the radio buttons have
    // this filter installed for it.
    if (ereignis->type() == QEvent::MouseButtonDblClick) {
        for (int slot = 1; slot <= 2; ++slot) {
            for (int k = 0; k < 8; ++k) {
                if (objekt != ComOption[slot][k] || !ComOption[slot][k]->isEnabled()) continue;
                ComOption[slot][k]->setChecked(true);
                portGewählt(slot, k);
                close();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

// Every way out (the close button, Esc, the close box) ends here.
void Schnitt::done(int ergebnis) {
    // An address still being typed counts, as when the field loses the focus.
    if (!prüft_) {
        // adressePrüfen's result does not hold up the closing: after a refused address the window
        // still goes, and the one stored before stays valid.
        if (Adresse1->hasFocus()) adressePrüfen(1);
        else if (Adresse2->hasFocus()) adressePrüfen(2);
    }
    // The fields lose the focus while the window goes; they are checked above.
    prüft_ = true;
    // Only a warning, the settings stay and the window closes. COM3 with the same address twice is
    // reported; COM3 with two different addresses is not, nor is anything with one device.
    if (G.AnzahlGeräte == u"2" && G.ComPort(1) == G.ComPort(2) && G.Adresse(1) == G.Adresse(2)) {
        dialogs().meldung(QStringList{T(Tx::GleicheSchnittstelle1), T(Tx::GleicheSchnittstelle2),
                                      T(Tx::GleicheSchnittstelle3)}
                              .join(u'\r'),
                          Symbol::Warnung);
    }
    QDialog::done(ergebnis);
}
