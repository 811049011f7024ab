/*
 * Shows the readings of one device page by page, or prints them, as G.AufDrucker and
 * G.AusgabeGerät say when the window is built. The constructor opens the measurement, but whatever
 * needs the real window size or may bring up a message waits for ersteAktivierung after the first
 * show. On the screen, scroll bar movements go to blättern_, which decides the first row, and
 * anzeigen reads just the rows of that page. For a printout the way leads from the row choice
 * through auswahlFertig to drucken, which closes the window itself. The paging code stays idle
 * until eingerichtet_ is set.
 */
#include "windows/files/Schirm.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "core/base/WorkDir.h"
#include "core/files/Auswertdatei.h"
#include "core/files/Messdatei.h"
#include "core/files/Tabellendruck.h"
#include "windows/common/Controls.h"
#include "windows/common/Druckwahl.h"
#include "windows/common/Eingabefeld.h"
#include "windows/common/Mausrad.h"
#include "windows/files/Zeichentafel.h"

Schirm::Schirm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Schirm"));
    // Without a stored choice the table goes to the screen, and any device text other than "2"
    // means device 1.
    drucker_ = G.AufDrucker.value_or(false);
    gerät_ = G.AusgabeGerät == u"2" ? 2 : 1;
    Label1 = Beschriftung(T(Tx::NachGeraet) + QString::number(gerät_), QStringLiteral("Label1"), this);
    Label1->setStyleSheet(QStringLiteral("color: #ff0000;"));
    tafel_ = new Zeichentafel(this);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setMinimum(1);
    VScroll1->setVisible(!drucker_);
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    // Push buttons in a QDialog react to Enter by default; without this, Enter elsewhere in the
    // window could press OK and close it.
    BOK->setAutoDefault(false);
    Label2 = Beschriftung(T(Tx::TabelleGedruckt), QStringLiteral("Label2"), this);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setStyleSheet(QStringLiteral("background: white; border: 2px solid black; font-size: 18pt; padding: 16px;"));
    Label2->hide();

    // The row choice of the printout, in the language of the window.
    PAuswahl = new QFrame(this);
    PAuswahl->setObjectName(QStringLiteral("PAuswahl"));
    PAuswahl->setFrameShape(QFrame::StyledPanel);
    auto* auswahl = new QGridLayout(PAuswahl);
    OZeilen[0] = new QRadioButton(T(Tx::ZeilenAlle), PAuswahl);
    OZeilen[1] = new QRadioButton(T(Tx::ZeilenAusgewaehlt), PAuswahl);
    for (int k = 0; k < 2; ++k) OZeilen[size_t(k)]->setObjectName(Indexname("OZeilen", k));
    OZeilen[0]->setChecked(true);
    PVonBis = new QFrame(PAuswahl);
    PVonBis->setObjectName(QStringLiteral("PVonBis"));
    auto* vonBis = new QGridLayout(PVonBis);
    RVon = new Eingabefeld(QStringLiteral("RVon"), PVonBis);
    RBis = new Eingabefeld(QStringLiteral("RBis"), PVonBis);
    vonBis->addWidget(Beschriftung(T(Tx::ZeilenVon), QStringLiteral("LVon"), PVonBis), 0, 0);
    vonBis->addWidget(Beschriftung(T(Tx::ZeilenBis), QStringLiteral("LBis"), PVonBis), 0, 1);
    vonBis->addWidget(RVon, 1, 0);
    vonBis->addWidget(RBis, 1, 1);
    PVonBis->hide();
    BAuswahlOK = new QPushButton(QStringLiteral("OK"), PAuswahl);
    BAuswahlOK->setObjectName(QStringLiteral("BAuswahlOK"));
    auswahl->addWidget(OZeilen[0], 0, 0);
    auswahl->addWidget(OZeilen[1], 1, 0);
    auswahl->addWidget(PVonBis, 2, 0);
    auswahl->addWidget(BAuswahlOK, 3, 0, Qt::AlignRight);
    PAuswahl->hide();

    auto* mitte = new QHBoxLayout;
    mitte->addWidget(tafel_, 1);
    mitte->addWidget(VScroll1);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(PAuswahl);
    unten->addWidget(BOK);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(Label1);
    // The printing notice stands above the table, as wide as its text.
    spalte->addWidget(Label2, 0, Qt::AlignHCenter);
    spalte->addLayout(mitte, 1);
    spalte->addLayout(unten);
    setStyleSheet(QStringLiteral("QDialog#Schirm { background: white; }"));

    connect(BOK, &QPushButton::clicked, this, &QDialog::accept);
    // Three rows a notch, each as the scroll bar's arrow moves it.
    new Mausrad(tafel_, VScroll1, 3);
    // While the slider is dragged, ziehen takes the position and the page follows at once.
    connect(VScroll1, &QScrollBar::sliderMoved, this, [this](int position) {
        blättern_.ziehen(position);
        anzeigen();
    });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int position) {
        // A drag raises valueChanged too. It is ignored until the slider is let go, or each step
        // would be handled twice; sliderReleased then hands over the final value.
        if (!VScroll1->isSliderDown()) geändert(position);
    });
    connect(VScroll1, &QScrollBar::sliderReleased, this, [this] { geändert(VScroll1->value()); });
    connect(OZeilen[1], &QRadioButton::clicked, this, [this] {
        PVonBis->show();
        RVon->clear();
        RBis->clear();
        RVon->setFocus(Qt::OtherFocusReason);
    });
    connect(OZeilen[0], &QRadioButton::clicked, this, [this] {
        PVonBis->hide();
        BAuswahlOK->setFocus(Qt::OtherFocusReason);
    });
    // Enter leads from the first field to the second and on to the OK button, so the choice can be
    // made from the keyboard alone.
    connect(RVon, &Eingabefeld::bestaetigt, this, [this] { RBis->setFocus(Qt::OtherFocusReason); });
    connect(RBis, &Eingabefeld::bestaetigt, this, [this] { BAuswahlOK->setFocus(Qt::OtherFocusReason); });
    connect(BAuswahlOK, &QPushButton::clicked, this, &Schirm::auswahlFertig);
    // Another measurement, chosen (Ctrl+O) or dropped on the table, is shown
    // once the main window has opened it; not while a printout runs.
    auto andere = [this](const QString& pfad) {
        if (drucker_) return;
        // Stored before reject, so that the wish is there when the closed dialog returns to its
        // caller. From Ctrl+O the path is empty, from a drop it names the file.
        wunsch_ = {true, pfad};
        reject();
    };
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this, [andere] { andere({}); });
    auto* ablage = new Dateiablage(this);
    ablage->nurWenn([this] { return !drucker_; });
    connect(ablage, &Dateiablage::abgelegt, this, andere);

    setWindowTitle(QStringLiteral("TORVAL / QUELM     ") + signale().statusPfad());
    // On both early returns geladen_ stays false. An unusable file also sets schließen_, because a
    // dialog that is still being built cannot yet be closed; ersteAktivierung does it.
    switch (AuswertdateiÖffnen(&schadenGefragt_)) {
        case Auswertdatei::Fehlt: return;
        case Auswertdatei::Unbrauchbar: schließen_ = true; return;
        case Auswertdatei::Offen: break;
    }
    Messdatei& datei = Datei3();
    if (drucker_) Label2->show();
    if (gerät_ > datei.geräte()) gerät_ = 1;
    geladen_ = true;
}

// The measurement behind Datei3 is shared and outlives this window, so it is closed here by hand.
Schirm::~Schirm() {
    Datei3().schließen();
    G.AufDrucker = false;
}

void Schirm::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // A dialog gets a show event each time it reappears, but the setup must run once.
    if (aktiviert_) return;
    aktiviert_ = true;
    // Delay zero puts the call behind the events already waiting, so the window is laid out and
    // zeilenImFenster sees its real height.
    QTimer::singleShot(0, this, &Schirm::ersteAktivierung);
}

void Schirm::ersteAktivierung() {
    if (schließen_) {
        reject();
        return;
    }
    // With the file missing the window stays open and empty until the user closes it.
    if (!geladen_) return;
    format_.emplace(QLocale::system());
    kopf_ = AusgabekopfLesen(Datei3(), gerät_, QLocale::system());
    if (drucker_) {
        // The printout asks for its rows first.
        BOK->hide();
        PAuswahl->show();
        BAuswahlOK->setFocus(Qt::OtherFocusReason);
        // Leaves eingerichtet_ false, so resizing or scrolling draws no table during a printout.
        return;
    }
    VScroll1->setFocus(Qt::OtherFocusReason);
    kopfZeigen();
    // Here too eingerichtet_ stays false: the header is shown and there is nothing to page
    // through.
    if (kopf_.texte.anzahl == 0) {
        dialogs().meldung(T(Tx::Leer), Symbol::Keins);
        return;
    }
    blättern_.einrichten(kopf_.texte.anzahl, tafel_->zeilenImFenster());
    {
        // Setting range and value would otherwise raise valueChanged as if the user had scrolled.
        const QSignalBlocker still(VScroll1);
        VScroll1->setRange(Tabellenblättern::minimum(), blättern_.maximum());
        VScroll1->setPageStep(blättern_.großerSchritt());
        VScroll1->setSingleStep(1);
        VScroll1->setValue(1);
    }
    // Has to come before anzeigen, which returns at once without it.
    eingerichtet_ = true;
    // The first page is drawn by hand, as the blocked signals did not do it.
    anzeigen();
    // The rows that are there are listed; the user learns that more were promised.
    if (Datei3().schaden() != Messdatei::Schaden::Keiner && !schadenGefragt_) dialogs().meldung(Datei3().schadenText(), Symbol::Warnung);
}

// Each entry gives column, row and text: the start label stands at column 2 and its value at
// column 12, both in row 3. The header ends with row 6 and anzeigen puts the readings from row 7
// on, so the two have to change together.
void Schirm::kopfZeigen() {
    const Dateikopf& k = kopf_.texte;
    const QString e = kopf_.einheit;
    // The blanks set the titles over the columns that format_->zeile writes; other widths there
    // need other blanks here.
    const QString titel = QStringLiteral("        No.  ") + T(Tx::TitelDatum) + QStringLiteral("  ") + T(Tx::TitelZeit) +
                          QStringLiteral("    ") + T(Tx::TitelNach0) + QStringLiteral("  Temp.     Emi");
    tafel_->setzen({
        {2, 1, T(Tx::TabAnzahl)},
        {11, 1, QStringLiteral(" %1").arg(k.anzahl)},
        {2, 3, T(Tx::TabStart)},
        {12, 3, k.startDatum + QStringLiteral("  ") + k.startZeit},
        {2, 4, T(Tx::TabStop)},
        {12, 4, k.endDatum + QStringLiteral("  ") + k.endZeit},
        {37, 3, T(Tx::TabMin)},
        {42, 3, k.tiefst + e},
        {37, 4, T(Tx::TabMax)},
        {42, 4, k.höchst + e},
        {55, 1, T(Tx::TabAD)},
        {62, 1, k.adresse},
        {55, 2, T(Tx::TabT90)},
        {61, 2, k.t90},
        {55, 3, T(Tx::TabTcl)},
        {61, 3, k.tcl},
        {2, 5.3, QString(35, u' ') + T(Tx::TitelSekunden), true},
        {2, 6, titel, true},
    });
}

// The rows of a page from the first row on, under the header.
void Schirm::anzeigen() {
    if (!eingerichtet_ || !format_) return;
    const Messdatei& datei = Datei3();
    const int geräte = datei.geräte();
    QStringList zeilen;
    const qint64 erste = blättern_.ersteZeile();
    // Rows count from 1. With 100 readings and 30 rows a page, a page starting at row 91 ends
    // after row 100.
    for (qint64 n = erste; n < erste + blättern_.zeilenProSeite() && n <= kopf_.texte.anzahl; ++n) {
        const auto satz = datei.wert(geräte, gerät_, n);
        // A damaged file can hold fewer readings than its header promises; the page then ends at
        // the first one that cannot be read.
        if (!satz) break;
        zeilen << format_->zeile(n, *satz, kopf_.startDatum, kopf_.einheit).text();
    }
    tafel_->zeilenSetzen(zeilen, 7, 2);
}

void Schirm::geändert(int position) {
    if (!eingerichtet_) return;
    const Tabellenblättern::Antwort a = blättern_.geändert(position);
    // A changed value raises valueChanged, so this method is entered again before the next line
    // runs.
    if (a.setzen) VScroll1->setValue(*a.setzen);
    if (a.zeichnen) anzeigen();
}

void Schirm::resizeEvent(QResizeEvent* ereignis) {
    QDialog::resizeEvent(ereignis);
    // Resize events also arrive before the first activation, when blättern_ has no page size yet.
    if (!eingerichtet_) return;
    // A new height: the table starts again at row 1.
    tafel_->zeilenLeeren();
    const Tabellenblättern::Antwort a = blättern_.neueGröße(tafel_->zeilenImFenster(), VScroll1->value());
    VScroll1->setPageStep(blättern_.großerSchritt());
    if (a.setzen) VScroll1->setValue(*a.setzen);
    // Drawn in any case, because setValue raises no signal when the bar already stands at that
    // value, and the rows were cleared above.
    anzeigen();
}

void Schirm::auswahlFertig() {
    PAuswahl->hide();
    const qint64 anzahl = kopf_.texte.anzahl;
    // The last row is cut to the number of readings: 500 of 120 becomes 120. A field without a
    // valid number reads as 0.
    if (OZeilen[1]->isChecked()) drucken(RVon->text().toLongLong(), std::min(RBis->text().toLongLong(), anzahl));
    else drucken(1, anzahl);
}

namespace {

// The fixed-pitch font of the printout: 10 point where the paper takes the
// fullest page and the longest line, smaller where it does not (US Letter,
// landscape, wide margins), so that every page holds all of its rows.
QFont Druckschrift(const Tabellendruck& druck, QPrinter& drucker) {
    // Starting from 1 keeps the measurements below meaningful for a printout without rows.
    qsizetype zeilen = 1, zeichen = 1;
    for (const QList<Druckzeile>& seite : druck.seiten) {
        zeilen = std::max(zeilen, seite.size());
        for (const Druckzeile& z : seite) zeichen = std::max(zeichen, z.text.size());
    }
    const QRectF platz = drucker.pageLayout().paintRectPixels(drucker.resolution());
    QFont schrift(Tabellenschrift(10), &drucker);
    // Tries 10, 9.75, 9.5 and so on. If nothing fits, the last size tried, 4.25, is used.
    for (double punkte = 10; punkte > 4; punkte -= 0.25) {
        schrift.setPointSizeF(punkte);
        const QFontMetricsF maß(schrift, &drucker);
        QFont fett = schrift;
        fett.setBold(true);
        // With a fixed pitch the number of characters gives the width of the longest line. Bold
        // can run wider, so the larger of the two counts.
        const double breite = std::max(maß.horizontalAdvance(QString(int(zeichen), u'0')),
                                       QFontMetricsF(fett, &drucker).horizontalAdvance(QString(int(zeichen), u'0')));
        // Adds up the height as drucken sets the lines: first baseline at the ascent, each further
        // one a line spacing lower. With ascent 80, spacing 100 and descent 20, 50 rows need 80 +
        // 4900 + 20 = 5000.
        if (maß.ascent() + (zeilen - 1) * maß.lineSpacing() + maß.descent() <= platz.height() && breite <= platz.width())
            break;
    }
    return schrift;
}

}  // namespace

void Schirm::drucken(qint64 von, qint64 bis) {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(QFileInfo(signale().statusPfad()).completeBaseName() + QStringLiteral("-table"));
    if (!druckwahl().wählen(drucker, this, false)) {
        // A cancelled printer choice ends in reject, whereas an attempted printout ends in accept
        // even if it failed.
        QTimer::singleShot(100, this, &QDialog::reject);
        return;
    }
    VScroll1->hide();
    BOK->hide();
    dialogs().beschäftigt(true);
    const Tabellendruck druck = TabellendruckBilden(Datei3(), gerät_, signale().statusPfad(), von, bis, QLocale::system());
    QPainter maler;
    bool gut = maler.begin(&drucker);
    if (gut) {
        const QFont schrift = Druckschrift(druck, drucker);
        const QFontMetricsF maß(schrift, &drucker);
        for (qsizetype s = 0; s < druck.seiten.size() && gut; ++s) {
            // The painter already begins on the first page; a new page before it would leave an
            // empty sheet.
            if (s > 0) gut = drucker.newPage();
            double y = maß.ascent();
            for (const Druckzeile& z : druck.seiten[s]) {
                QFont f = schrift;
                f.setBold(z.fett);
                maler.setFont(f);
                maler.drawText(QPointF(0, y), z.text);
                y += maß.lineSpacing();
            }
        }
        // end stands first so that it is called even after a failure; the other way round, the
        // short circuit would skip it.
        gut = maler.end() && gut;
    }
    if (!gut) dialogs().meldung(T(Tx::DruckFehler), Symbol::Warnung);
    // Notice and busy state last half a second longer and are lifted here alone, so a new way out
    // after beschäftigt(true) must lift them too.
    QTimer::singleShot(500, this, [this] {
        Label2->hide();
        dialogs().beschäftigt(false);
        accept();
    });
}

// Both accept and reject pass through here, so the flag is reset however the dialog is closed, and
// the next table goes to the screen unless the printer is chosen again.
void Schirm::done(int ergebnis) {
    G.AufDrucker = false;
    QDialog::done(ergebnis);
}
