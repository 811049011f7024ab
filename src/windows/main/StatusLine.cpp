/*
 * Lays out one row of small labels that show the connection settings, the interval, the
 * measurement file and the last message. Settings flow one way, from G into the labels, whenever
 * auffrischen() is called; path and message are set separately by their own methods. Clicks on the
 * labels do not change anything here but leave as signals for the interface, the interval or the
 * compression picture.
 */
#include "windows/main/StatusLine.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

#include "core/base/Catalogue.h"
#include "windows/common/ClickLabel.h"
#include "core/base/Global.h"
#include "windows/common/Netzstatus.h"
#include "windows/common/Webstatus.h"
#include "windows/common/Pictures.h"

namespace {

ClickLabel* Feld(const QString& text, const QString& name, QWidget* eltern, bool fett = false) {
    auto* label = new ClickLabel(text, eltern);
    label->setObjectName(name);
    // font() is copied, changed and set again, because a label's font cannot be altered in place.
    if (fett) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

QFrame* Trenner(const QString& name, QWidget* eltern) {
    auto* linie = new QFrame(eltern);
    linie->setObjectName(name);
    linie->setFrameShape(QFrame::VLine);
    linie->setFrameShadow(QFrame::Sunken);
    return linie;
}

}  // namespace

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Statuszeile"));
    setFixedHeight(36);
    setMouseTracking(true);
    setAutoFillBackground(true);

    Nummer1 = Feld(QStringLiteral("Device #1:"), QStringLiteral("Nummer1"), this);
    ComG1 = Feld(QStringLiteral("COMn:"), QStringLiteral("ComG1"), this, true);
    StatusAdr1 = Feld(QStringLiteral("Adr.:"), QStringLiteral("StatusAdr1"), this);
    AdrG1 = Feld(QString(), QStringLiteral("AdrG1"), this, true);
    Nummer2 = Feld(QStringLiteral("Device #2:"), QStringLiteral("Nummer2"), this);
    ComG2 = Feld(QStringLiteral("COMn:"), QStringLiteral("ComG2"), this, true);
    StatusAdr2 = Feld(QStringLiteral("Adr.:"), QStringLiteral("StatusAdr2"), this);
    AdrG2 = Feld(QString(), QStringLiteral("AdrG2"), this, true);
    Label1 = Feld(QStringLiteral("Interv. [mm:ss.xx]:"), QStringLiteral("Label1"), this);
    StatusIntervall = Feld(QString(), QStringLiteral("StatusIntervall"), this, true);
    StatusBaud = Feld(QString(), QStringLiteral("StatusBaud"), this, true);
    StatusPfad = Feld(QStringLiteral("Standard.q12"), QStringLiteral("StatusPfad"), this);
    StatusPfad->setTextInteractionFlags(Qt::NoTextInteraction);
    StatusMeldung = new QLabel(this);
    StatusMeldung->setObjectName(QStringLiteral("StatusMeldung"));
    // A long path is cut at the edge (the whole in its tip) and never widens
    // the window.
    StatusMeldung->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Tracking delivers moves without a pressed button. Those a label does not use go on to this
    // widget, which reports them as mausBewegt.
    StatusMeldung->setMouseTracking(true);
    PKompress = Feld(QString(), QStringLiteral("PKompress"), this);
    // Rendered for the screen's pixel ratio at construction, so the 24 by 24 picture stays sharp
    // on a scaled display.
    PKompress->setPixmap(Bildsymbol(QStringLiteral("Kompress.ico")).pixmap(QSize(24, 24), devicePixelRatioF()));
    PKompress->setMouseTracking(true);
    // Hidden until a user of this class shows it through the public member.
    PKompress->hide();
    Line2 = Trenner(QStringLiteral("Line2"), this);
    Line3 = Trenner(QStringLiteral("Line3"), this);

    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(8, 2, 8, 2);
    zeile->setSpacing(6);
    for (QWidget* w : {static_cast<QWidget*>(Nummer1), static_cast<QWidget*>(ComG1), static_cast<QWidget*>(StatusAdr1),
                       static_cast<QWidget*>(AdrG1)})
        zeile->addWidget(w);
    zeile->addSpacing(18);
    for (QWidget* w : {static_cast<QWidget*>(Nummer2), static_cast<QWidget*>(ComG2), static_cast<QWidget*>(StatusAdr2),
                       static_cast<QWidget*>(AdrG2)})
        zeile->addWidget(w);
    zeile->addSpacing(12);
    zeile->addWidget(Line2);
    zeile->addWidget(Label1);
    zeile->addWidget(StatusIntervall);
    zeile->addSpacing(12);
    zeile->addWidget(StatusBaud);
    zeile->addWidget(Line3);
    zeile->addWidget(PKompress);
    zeile->addWidget(StatusPfad);
    zeile->addSpacing(18);
    zeile->addWidget(StatusMeldung, 1);
    zeile->addWidget(new Netzstatus(this));
    zeile->addWidget(new Webstatus(this));

    // These labels share one signal, so the receiver does not learn which of them was clicked.
    for (ClickLabel* l : {ComG1, ComG2, AdrG1, AdrG2, StatusAdr1, StatusAdr2, Nummer1, StatusBaud})
        connect(l, &ClickLabel::clicked, this, &StatusLine::schnittstelleGeklickt);
    for (ClickLabel* l : {Label1, StatusIntervall}) connect(l, &ClickLabel::clicked, this, &StatusLine::intervallGeklickt);
    connect(PKompress, &ClickLabel::clicked, this, &StatusLine::kompressGeklickt);
}

// Has to be called after a change in G, as the labels do not follow by themselves. The path and
// the message are left as they are.
void StatusLine::auffrischen() {
    ComG1->setText(G.ComPort(1));
    AdrG1->setText(G.Adresse(1));
    StatusIntervall->setText(G.Intervall);
    StatusBaud->setText(G.Baudrate + QStringLiteral(" baud"));
    // The number of devices is kept as text, so it is compared with "2" and not with a number.
    // With anything else the second device's four labels are filled but hidden.
    const bool zwei = G.AnzahlGeräte == u"2";
    ComG2->setText(G.ComPort(2));
    AdrG2->setText(G.Adresse(2));
    for (QWidget* w : {Nummer2, ComG2, StatusAdr2, AdrG2}) w->setVisible(zwei);
}

void StatusLine::texteSetzen() {
    Nummer1->setText(T(Tx::Nummer1));
    Nummer2->setText(T(Tx::Nummer2));
}

// The label itself is the only store of the path: pfad() gives back whatever text it shows,
// "Standard.q12" until a path is set. Shortening or decorating the text for display would change
// that result too.
void StatusLine::pfadSetzen(const QString& pfad) { StatusPfad->setText(pfad); }

QString StatusLine::pfad() const { return StatusPfad->text(); }

// An empty text clears both the line and its tip.
void StatusLine::meldungSetzen(const QString& text) {
    StatusMeldung->setText(text);
    StatusMeldung->setToolTip(text);
}

void StatusLine::mouseMoveEvent(QMouseEvent* ereignis) {
    // Reported before the base class handles the event, which by default passes it on to the
    // parent.
    emit mausBewegt();
    QWidget::mouseMoveEvent(ereignis);
}
