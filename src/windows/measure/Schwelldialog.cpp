/*
 * Lets the user store all values or only those above or below a temperature, and turns the choice
 * into the shared state in G. zeigen copies G into the widgets; option and the field's signals
 * then change only option_ and the widgets, and ok writes both back to G and emits fertig. The
 * limits handed to zeigen bound the entry in verlassen, which ok runs again before it reads the
 * text.
 */
#include "windows/measure/Schwelldialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "windows/common/Controls.h"
#include "windows/common/Eingabefeld.h"

Schwelldialog::Schwelldialog(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("FSchwell"));
    for (int k = 0; k < 3; ++k) {
        OSchwell[size_t(k)] = new QRadioButton(this);
        OSchwell[size_t(k)]->setObjectName(Indexname("OSchwell", k));
        // QRadioButton has no signal for a double click, so the dialog watches the buttons' events
        // itself in eventFilter.
        OSchwell[size_t(k)]->installEventFilter(this);
        connect(OSchwell[size_t(k)], &QRadioButton::clicked, this, [this, k] { option(k); });
    }
    LSchwellStart = Beschriftung(QString(), QStringLiteral("LSchwellStart"), this);
    LSchwellStop = Beschriftung(QString(), QStringLiteral("LSchwellStop"), this);
    LEinheit = Beschriftung(QString(), QStringLiteral("LEinheitSchwelle"), this);
    TSchwell = new Eingabefeld(QStringLiteral("TSchwell"), this, QStringLiteral("-"));
    TSchwell->setMaxLength(4);
    TSchwell->setFixedWidth(TSchwell->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    TSchwell->setAlignment(Qt::AlignRight);
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setAutoDefault(true);

    auto* raster = new QGridLayout(this);
    // The sentence reads down the column: "Only values" / above or below /
    // the value / "are stored".
    raster->addWidget(OSchwell[0], 0, 0, 1, 4);
    raster->addWidget(LSchwellStart, 1, 0, 1, 4);
    raster->addWidget(OSchwell[1], 2, 1);
    raster->addWidget(OSchwell[2], 3, 1);
    raster->addWidget(TSchwell, 2, 2, 2, 1, Qt::AlignVCenter);
    raster->addWidget(LEinheit, 2, 3, 2, 1, Qt::AlignVCenter);
    raster->addWidget(LSchwellStop, 4, 0, 1, 4);
    raster->addWidget(BOK, 5, 2, 1, 2, Qt::AlignRight);
    raster->setColumnMinimumWidth(0, 12);
    raster->setColumnStretch(1, 1);

    // Entering the field while "all values" is selected switches to option 1, because a number
    // needs a direction. A choice of 2 is left alone.
    connect(TSchwell, &Eingabefeld::betreten, this, [this] {
        if (option_ == 0) {
            option_ = 1;
            OSchwell[1]->setChecked(true);
        }
    });
    // Confirming the entry only moves the focus to OK; nothing reaches G until OK is clicked.
    connect(TSchwell, &Eingabefeld::bestaetigt, this, [this] { BOK->setFocus(Qt::OtherFocusReason); });
    connect(TSchwell, &Eingabefeld::verlassen, this, &Schwelldialog::verlassen);
    connect(BOK, &QPushButton::clicked, this, &Schwelldialog::ok);
    texteSetzen();
}

void Schwelldialog::texteSetzen() {
    setTitle(T(Tx::BSchwell));
    OSchwell[0]->setText(T(Tx::OSchwell0));
    OSchwell[1]->setText(T(Tx::OSchwell1));
    OSchwell[2]->setText(T(Tx::OSchwell2));
    LSchwellStart->setText(T(Tx::LSchwellStart));
    LSchwellStop->setText(T(Tx::LSchwellStop));
}

void Schwelldialog::zeigen(double unten, double oben) {
    unten_ = unten;
    oben_ = oben;
    LEinheit->setText(G.Einheit(1));
    TSchwell->setText(G.SchwellText);
    // The stored option is used as an index into OSchwell, so it is forced into 0 to 2 first; a 5
    // would select option 2.
    option_ = std::clamp(G.SchwellOption, 0, 2);
    OSchwell[size_t(option_)]->setChecked(true);
    show();
    raise();
}

int Schwelldialog::modusFür(int option) { return option == 0 ? 0 : option == 1 ? 1 : -1; }

void Schwelldialog::option(int index) {
    // Must be set before the focus moves: the betreten handler tests option_, and a stale 0 there
    // would turn a choice of 2 into 1.
    option_ = index;
    OSchwell[size_t(index)]->setChecked(true);
    if (index == 0) {
        TSchwell->clear();
        // The focus moves only while the dialog is on screen, so a call on the hidden dialog just
        // sets the choice.
        if (isVisible()) BOK->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (isVisible()) TSchwell->setFocus(Qt::OtherFocusReason);
}

// A threshold outside the graph's limits becomes that limit.
void Schwelldialog::verlassen() {
    // An empty field stays empty here; ok decides whether that is acceptable.
    if (TSchwell->text().isEmpty()) return;
    const double wert = double(arith::RundenGerade(arith::Val(TSchwell->text())));
    // With limits 600 and 1400, an entry of 1500 becomes 1400 and 300 becomes 600. An entry within
    // the limits keeps its text as typed.
    if (wert < unten_ || wert > oben_) TSchwell->setText(QString::number(qint64(std::clamp(wert, unten_, oben_))));
}

// Only OK changes what the measurement records by: a value half typed, or
// an option tried and left again, never filters the file.
void Schwelldialog::ok() {
    if (TSchwell->hasFocus()) verlassen();
    // Only "all values" may go without a number. Otherwise G stays untouched, fertig is not
    // emitted and the user is sent back to the field.
    if (TSchwell->text().isEmpty() && option_ != 0) {
        dialogs().piep();
        TSchwell->setFocus(Qt::OtherFocusReason);
        return;
    }
    G.SchwellOption = option_;
    G.SchwellModus = modusFür(option_);
    if (option_ == 0) {
        // G.Schwelle keeps its earlier number here, so it has a meaning only together with a
        // SchwellModus other than 0.
        G.SchwellText.clear();
    } else {
        verlassen();
        G.SchwellText = TSchwell->text();
        // Read from the bounded text just stored, so that SchwellText and Schwelle agree.
        G.Schwelle = int(arith::RundenGerade(arith::Val(G.SchwellText)));
    }
    emit fertig();
}

// A double click on an option stores it; on "all values" it also acts as OK.
bool Schwelldialog::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::MouseButtonDblClick) {
        for (int k = 0; k < 3; ++k) {
            if (objekt != OSchwell[size_t(k)]) continue;
            option(k);
            if (k == 0) ok();
            // Consuming the event keeps the button from handling the double click as a further
            // press.
            return true;
        }
    }
    return QGroupBox::eventFilter(objekt, ereignis);
}
