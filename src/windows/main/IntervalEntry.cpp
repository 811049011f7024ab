/*
 * Builds the panel in which the measuring interval is typed, checked and stored. öffnen() cuts the
 * text in G.Intervall into the three fields, and ok() completes them, checks the seconds, joins
 * them again and has the configuration written. Both ok() and abbrechen() hide the panel and emit
 * fertig, so the signal alone does not tell them apart. An event filter on the fields completes an
 * entry when the focus leaves, checks the seconds and turns Enter into a step to the next field.
 * The flag meldet_ keeps that filter quiet while a warning is open.
 */
#include "windows/main/IntervalEntry.h"

#include <QApplication>
#include <QGridLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Config.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Interval.h"

namespace {

// The mask takes exactly two digits and shows an underscore for a place still open. The fixed
// width is that of three digits plus 12 pixels, which leaves two digits some room at the edges.
QLineEdit* Zweistellig(const QString& name, QWidget* eltern) {
    auto* feld = new QLineEdit(eltern);
    feld->setObjectName(name);
    feld->setInputMask(QStringLiteral("99;_"));
    QFont schrift(QStringLiteral("Monospace"));
    schrift.setStyleHint(QFont::TypeWriter);
    schrift.setPointSize(16);
    schrift.setBold(true);
    feld->setFont(schrift);
    feld->setAlignment(Qt::AlignCenter);
    feld->setFixedWidth(QFontMetrics(schrift).horizontalAdvance(QStringLiteral("000")) + 12);
    return feld;
}

QLabel* Maskenlabel(const QString& text, const QString& name, QWidget* eltern, int punkte = 0) {
    auto* label = new QLabel(text, eltern);
    label->setObjectName(name);
    // With punkte at 0 the label keeps the font it inherited; a size above 0 also makes it bold.
    if (punkte > 0) {
        QFont f = label->font();
        f.setPointSize(punkte);
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

QFrame* Zeigerlinie(const QString& name, QWidget* eltern) {
    auto* linie = new QFrame(eltern);
    linie->setObjectName(name);
    linie->setFrameShape(QFrame::VLine);
    linie->setFixedHeight(14);
    return linie;
}

}  // namespace

IntervalEntry::IntervalEntry(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("RahmenZeit"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);

    LZeit = Maskenlabel(QString(), QStringLiteral("LZeit"), this, 11);
    Maskemm = Zweistellig(QStringLiteral("Maskemm"), this);
    Maskess = Zweistellig(QStringLiteral("Maskess"), this);
    Maskexx = Zweistellig(QStringLiteral("Maskexx"), this);
    Lmmss = Maskenlabel(QStringLiteral("min :sec . xx"), QStringLiteral("Lmmss"), this);
    LZehnt = Maskenlabel(QStringLiteral("0.1s"), QStringLiteral("LZehnt"), this);
    LHund = Maskenlabel(QStringLiteral("0.01s"), QStringLiteral("LHund"), this);
    LinZehnt = Zeigerlinie(QStringLiteral("LinZehnt"), this);
    LinHund = Zeigerlinie(QStringLiteral("LinHund"), this);
    BZeitOK = new QPushButton(QStringLiteral("OK"), this);
    BZeitOK->setObjectName(QStringLiteral("BZeitOK"));

    auto* raster = new QGridLayout(this);
    raster->setContentsMargins(24, 18, 24, 18);
    raster->setHorizontalSpacing(6);
    raster->addWidget(LZeit, 0, 0, 1, 8);
    raster->addWidget(Maskenlabel(QStringLiteral("ca."), QStringLiteral("LCa"), this, 14), 1, 0);
    raster->addWidget(Maskemm, 1, 1);
    raster->addWidget(Maskenlabel(QStringLiteral(":"), QStringLiteral("LDoppelpunkt"), this, 16), 1, 2);
    raster->addWidget(Maskess, 1, 3);
    raster->addWidget(Maskenlabel(QStringLiteral("."), QStringLiteral("LPunkt"), this, 16), 1, 4);
    raster->addWidget(Maskexx, 1, 5);
    // Column 6 holds no widget in the row of the fields; its 18 pixels set the OK button apart
    // from the hundredths.
    raster->setColumnMinimumWidth(6, 18);
    raster->addWidget(BZeitOK, 1, 7);
    raster->addWidget(Lmmss, 2, 1, 1, 5, Qt::AlignLeft);
    // Pointer lines from the hundredths field to what its two digits mean.
    auto* zeiger = new QWidget(this);
    auto* zeigerRaster = new QGridLayout(zeiger);
    zeigerRaster->setContentsMargins(0, 0, 0, 0);
    zeigerRaster->setVerticalSpacing(0);
    zeigerRaster->addWidget(LinZehnt, 0, 0, Qt::AlignHCenter);
    zeigerRaster->addWidget(LinHund, 0, 1, Qt::AlignHCenter);
    zeigerRaster->addWidget(LZehnt, 1, 0, Qt::AlignHCenter);
    zeigerRaster->addWidget(LHund, 1, 1, Qt::AlignHCenter);
    // Spans columns 5 to 7, so the unit labels may be wider than the hundredths field above them.
    raster->addWidget(zeiger, 2, 5, 2, 3, Qt::AlignLeft | Qt::AlignTop);

    // Without the filter on all three, Enter would not move on and half-filled fields would stay
    // as typed.
    for (QLineEdit* feld : {Maskemm, Maskess, Maskexx}) feld->installEventFilter(this);
    connect(BZeitOK, &QPushButton::clicked, this, &IntervalEntry::ok);
    // Esc leaves the entry as it was, as dialogs do.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &IntervalEntry::abbrechen,
                              Qt::WidgetWithChildrenShortcut);
    esc->setObjectName(QStringLiteral("EscZeit"));
    texteSetzen();
}

// Only this heading comes from the catalogue; the unit labels and OK keep the text given in the
// constructor.
void IntervalEntry::texteSetzen() { LZeit->setText(T(Tx::LZeit)); }

void IntervalEntry::öffnen() {
    using arith::Mid;
    // Positions count from 1 and rely on the fixed form mm:ss.xx that ok() writes: "01:30.25"
    // gives 01 from place 1, 30 from place 4 and 25 from place 7.
    Maskemm->setText(Mid(G.Intervall, 1, 2));
    Maskess->setText(Mid(G.Intervall, 4, 2));
    Maskexx->setText(Mid(G.Intervall, 7, 2));
    show();
    raise();
    Maskemm->setFocus(Qt::OtherFocusReason);
    Maskemm->selectAll();
}

void IntervalEntry::ergänzen(QLineEdit* feld) {
    const IntervallFeld art = feld == Maskemm   ? IntervallFeld::Minuten
                              : feld == Maskess ? IntervallFeld::Sekunden
                                                : IntervallFeld::Hundertstel;
    // displayText() keeps the underscores and so the place of a single digit: "5_" and "_5" stay
    // different here, while text() would give "5" for both.
    feld->setText(IntervallFeldErgänzen(feld->displayText(), art));
}

bool IntervalEntry::sekundenPrüfen() {
    // Only the seconds have a limit below what two digits can hold: 59 passes, 60 warns. After the
    // warning the field has the focus again with its text selected, ready to be typed over.
    if (arith::Val(Maskess->text()) <= 59) return true;
    // The message takes the focus from the field; the flag makes the filter ignore that FocusOut,
    // which would otherwise start the check again.
    meldet_ = true;
    dialogs().piep();
    dialogs().meldung(T(Tx::MaximalSekunden), Symbol::Warnung);
    meldet_ = false;
    Maskess->setFocus(Qt::OtherFocusReason);
    Maskess->selectAll();
    return false;
}

void IntervalEntry::ok() {
    // Completes every field first, since the one that still has the focus has not been through
    // FocusOut when Enter calls this.
    for (QLineEdit* feld : {Maskemm, Maskess, Maskexx}) ergänzen(feld);
    if (!sekundenPrüfen()) return;
    G.Intervall = Maskemm->text() + u':' + Maskess->text() + u'.' + Maskexx->text();
    KonfigSchreiben();
    hide();
    emit fertig();
}

void IntervalEntry::abbrechen() {
    // Does nothing when the panel is already closed, so fertig is not emitted a second time.
    if (!isVisible()) return;
    hide();
    emit fertig();
}

bool IntervalEntry::eventFilter(QObject* objekt, QEvent* ereignis) {
    auto* feld = qobject_cast<QLineEdit*>(objekt);
    if (!feld) return QFrame::eventFilter(objekt, ereignis);
    switch (ereignis->type()) {
        case QEvent::FocusIn:
            // After the click has placed the cursor, so the selection stays.
            QTimer::singleShot(0, feld, &QLineEdit::selectAll);
            break;
        case QEvent::FocusOut: {
            // A panel already hidden by ok() or abbrechen() must not complete or check anything
            // more.
            if (meldet_ || !isVisible()) break;
            ergänzen(feld);
            // The focus went to another window (a menu, a window opened from
            // it): the entry goes on, and OK or the next move within the
            // entry checks it. OK checks the seconds itself; checking here
            // too would warn twice.
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
            const bool anderesFenster = grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason;
            // Qt has set the new focus widget before it sends FocusOut, so focusWidget() already
            // names where the focus is going.
            if (feld == Maskess && !anderesFenster && QApplication::focusWidget() != BZeitOK) sekundenPrüfen();
            break;
        }
        case QEvent::KeyPress: {
            const int taste = static_cast<QKeyEvent*>(ereignis)->key();
            if (taste != Qt::Key_Return && taste != Qt::Key_Enter) break;
            // Moving the focus sends the FocusOut handled above, so Enter in the seconds also
            // checks them: with 75 entered, the warning brings the focus back.
            if (feld == Maskemm) Maskess->setFocus(Qt::OtherFocusReason);
            else if (feld == Maskess) Maskexx->setFocus(Qt::OtherFocusReason);
            else ok();
            // The key is used up here and does not reach the line edit or the window.
            return true;
        }
        default: break;
    }
    return QFrame::eventFilter(objekt, ereignis);
}
