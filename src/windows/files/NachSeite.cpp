/*
 * Builds the side column of the evaluation window and fills in its texts. The constructor creates
 * the widgets from top to bottom, mostly without text, and ends with texteSetzen, which writes the
 * texts from the catalogue and can be called again later. The zoom instruction, the cursor
 * readouts and the two entry frames start hidden. Nothing is connected to the buttons or fields
 * here: they are public members for the owner of the column to use.
 */
#include "windows/files/NachSeite.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Catalogue.h"
#include "windows/common/Controls.h"
#include "windows/common/Eingabefeld.h"
#include "windows/common/Pictures.h"
#include "windows/files/NachGrafik.h"

namespace {

// In a dialog a push button is auto-default, so Enter in a text field could press it. Buttons made
// here have that switched off.
QPushButton* Knopf(const QString& name, QWidget* eltern) {
    auto* k = new QPushButton(eltern);
    k->setObjectName(name);
    k->setAutoDefault(false);
    return k;
}

// White on the device's colour, as the readout stands out from the frame.
QString Auszeichnung(int gerät) {
    // name() gives the colour as "#rrggbb", which a style sheet takes directly.
    return QStringLiteral("color: white; background: %1; padding: 1px 3px;").arg(NachGrafik::Farbe(gerät).name());
}

}  // namespace

NachSeite::NachSeite(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NachSeite"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Logo"));
    logo->setPixmap(Bild(QStringLiteral("Logo.bmp")));
    logo->setAlignment(Qt::AlignCenter);
    // The logo is drawn for the dark main window; here it keeps that ground.
    logo->setStyleSheet(QStringLiteral("background: #1c1c26; border-radius: 4px; padding: 4px;"));
    spalte->addWidget(logo);

    RAllg = new QGroupBox(this);
    RAllg->setObjectName(QStringLiteral("RAllg"));
    auto* allg = new QGridLayout(RAllg);
    // Of the seven slots in beschriftungen_ the constructor fills 0, 1, 5 and 6. Slots 2 to 4 stay
    // null, so a loop over the whole array would have to check for that.
    beschriftungen_[0] = Beschriftung(QString(), QStringLiteral("LStart"), RAllg);
    beschriftungen_[1] = Beschriftung(QString(), QStringLiteral("LStop"), RAllg);
    LStartDatum = Beschriftung(QString(), QStringLiteral("LStartDatum"), RAllg);
    LStartZeit = Beschriftung(QString(), QStringLiteral("LStartZeit"), RAllg);
    LStopDatum = Beschriftung(QString(), QStringLiteral("LStopDatum"), RAllg);
    LStopZeit = Beschriftung(QString(), QStringLiteral("LStopZeit"), RAllg);
    LWerte = Beschriftung(QString(), QStringLiteral("LWerte"), RAllg);
    LWertzahl = Beschriftung(QString(), QStringLiteral("LWertzahl"), RAllg);
    allg->addWidget(beschriftungen_[0], 0, 0);
    allg->addWidget(LStartDatum, 0, 1);
    allg->addWidget(LStartZeit, 0, 2);
    allg->addWidget(beschriftungen_[1], 1, 0);
    allg->addWidget(LStopDatum, 1, 1);
    allg->addWidget(LStopZeit, 1, 2);
    allg->addWidget(LWerte, 2, 0);
    allg->addWidget(LWertzahl, 2, 1, 1, 2);
    spalte->addWidget(RAllg);

    LZoomText = Beschriftung(QString(), QStringLiteral("LZoomText"), this);
    LZoomText->setWordWrap(true);
    LZoomText->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    LZoomText->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // The layout gives a hidden widget no room, so the device frames move up until the text is
    // shown.
    LZoomText->hide();
    spalte->addWidget(LZoomText);

    // The device number itself is the index into the arrays of three. Element 0 stays null and
    // must not be used.
    for (int i = 1; i <= 2; ++i) {
        auto* rahmen = new QGroupBox(this);
        rahmen->setObjectName(Indexname("RGerät", i));
        rahmen->setStyleSheet(QStringLiteral("QGroupBox { color: %1; }").arg(NachGrafik::Farbe(i).name()));
        auto* raster = new QGridLayout(rahmen);
        const size_t k = size_t(i);
        // The labels in front of the two extremes are not kept in members. texteSetzen finds them
        // again by object name, so a name changed here has to change there too. The texts "min:"
        // and "max:" last only until texteSetzen runs at the end of the constructor.
        raster->addWidget(Beschriftung(QStringLiteral("min:"), Indexname("LMin", i), rahmen), 0, 0);
        LMinWert[k] = Beschriftung(QString(), Indexname("LMinWert", i), rahmen);
        raster->addWidget(LMinWert[k], 0, 1);
        raster->addWidget(Beschriftung(QStringLiteral("max:"), Indexname("LMax", i), rahmen), 1, 0);
        LMaxWert[k] = Beschriftung(QString(), Indexname("LMaxWert", i), rahmen);
        raster->addWidget(LMaxWert[k], 1, 1);
        LCurZeit[k] = Beschriftung(QString(), Indexname("LCurZeit", i), rahmen);
        LCurTemp[k] = Beschriftung(QString(), Indexname("LCurTemp", i), rahmen);
        for (QLabel* l : {LCurZeit[k], LCurTemp[k]}) {
            l->setStyleSheet(Auszeichnung(i));
            l->hide();
        }
        raster->addWidget(LCurZeit[k], 2, 0);
        raster->addWidget(LCurTemp[k], 2, 1);
        auto* linie = new QWidget(rahmen);
        linie->setObjectName(Indexname("Legende", i));
        // The legend line is a plain widget two pixels high, filled with the colour of the
        // device's curve and stretched over both columns of the frame.
        linie->setFixedHeight(2);
        linie->setStyleSheet(QStringLiteral("background: %1;").arg(NachGrafik::Farbe(i).name()));
        raster->addWidget(linie, 3, 0, 1, 2);
        RGerät[k] = rahmen;
        spalte->addWidget(rahmen);
    }
    // Takes up the spare height, so the entry frames and the buttons stay at the lower edge and
    // the device frames at the top.
    spalte->addStretch();

    FKommentar = new QGroupBox(this);
    FKommentar->setObjectName(QStringLiteral("FKommentar"));
    auto* kommentar = new QHBoxLayout(FKommentar);
    TKommentar = new QLineEdit(FKommentar);
    TKommentar->setObjectName(QStringLiteral("TKommentar"));
    // Made without Knopf, so Qt's auto-default stays on for this button in a dialog. Its object
    // name is BOK, not the name of the member; a search by name has to use BOK.
    BKommentarOK = new QPushButton(QStringLiteral("OK"), FKommentar);
    BKommentarOK->setObjectName(QStringLiteral("BOK"));
    kommentar->addWidget(TKommentar, 1);
    kommentar->addWidget(BKommentarOK);
    FKommentar->hide();
    spalte->addWidget(FKommentar);

    FBild = new QGroupBox(this);
    FBild->setObjectName(QStringLiteral("FBild"));
    auto* bild = new QGridLayout(FBild);
    beschriftungen_[5] = Beschriftung(QString(), QStringLiteral("LBildKommentar"), FBild);
    TBildKommentar = new QLineEdit(FBild);
    TBildKommentar->setObjectName(QStringLiteral("TBildKommentar"));
    beschriftungen_[6] = Beschriftung(QString(), QStringLiteral("LBildGroesse"), FBild);
    TBreite = new Eingabefeld(QStringLiteral("TBreite"), FBild);
    THöhe = new Eingabefeld(QStringLiteral("THöhe"), FBild);
    // Five characters hold at most 99999 for either side of the picture. The range of the number
    // itself is not checked here.
    for (Eingabefeld* f : {TBreite, THöhe}) f->setMaxLength(5);
    BBildSpeichern = Knopf(QStringLiteral("BBildSpeichern"), FBild);
    BBildAbbrechen = Knopf(QStringLiteral("BBildAbbrechen"), FBild);
    bild->addWidget(beschriftungen_[5], 0, 0, 1, 3);
    bild->addWidget(TBildKommentar, 1, 0, 1, 3);
    bild->addWidget(beschriftungen_[6], 2, 0, 1, 3);
    bild->addWidget(TBreite, 3, 0);
    bild->addWidget(Beschriftung(QStringLiteral("×"), QStringLiteral("LMal"), FBild), 3, 1);
    bild->addWidget(THöhe, 3, 2);
    bild->addWidget(BBildSpeichern, 4, 0);
    bild->addWidget(BBildAbbrechen, 4, 2);
    FBild->hide();
    spalte->addWidget(FBild);

    BZoom = Knopf(QStringLiteral("BZoom"), this);
    BGesamt = Knopf(QStringLiteral("BGesamt"), this);
    BStatistik = Knopf(QStringLiteral("BStatistik"), this);
    // Checkable, so the button stays down after a click and its state can be read as on or off.
    BStatistik->setCheckable(true);
    BBild = Knopf(QStringLiteral("BBild"), this);
    BDrucken = Knopf(QStringLiteral("BDrucken"), this);
    BBeenden = Knopf(QStringLiteral("BBeenden"), this);
    for (QPushButton* k : {BZoom, BGesamt, BStatistik, BBild, BDrucken, BBeenden}) spalte->addWidget(k);
    setFixedWidth(260);
    // Has to come last: texteSetzen dereferences the labels, frames and buttons made above without
    // checking for null.
    texteSetzen();
}

// Writes only texts and leaves visibility, entered comments and sizes alone, so it may run again
// at any time after construction. The results of findChild are used unchecked: if a name does not
// match the one given in the constructor, a null pointer is dereferenced. In the device title,
// arg() applies to the " %1" part alone, so the catalogue text before it is not searched for
// placeholders.
void NachSeite::texteSetzen() {
    beschriftungen_[0]->setText(T(Tx::NachStart));
    beschriftungen_[1]->setText(T(Tx::NachStop));
    LWerte->setText(T(Tx::NachWerte));
    for (int i = 1; i <= 2; ++i) {
        // The number with a leading blank: "Gerät  1", "Device # 1".
        RGerät[size_t(i)]->setTitle(T(Tx::NachGeraet) + QStringLiteral(" %1").arg(i));
        findChild<QLabel*>(Indexname("LMin", i))->setText(T(Tx::NachMin));
        findChild<QLabel*>(Indexname("LMax", i))->setText(T(Tx::NachMax));
    }
    LZoomText->setText(T(Tx::LZoomText));
    FKommentar->setTitle(T(Tx::FKommentar));
    FBild->setTitle(T(Tx::FBild));
    beschriftungen_[5]->setText(T(Tx::BildKommentar));
    beschriftungen_[6]->setText(T(Tx::BildGroesseText));
    BBildSpeichern->setText(T(Tx::BBildSpeichern));
    BBildAbbrechen->setText(T(Tx::BAbbrechen));
    BZoom->setText(T(Tx::BZoom));
    BGesamt->setText(T(Tx::BGesamt));
    BStatistik->setText(T(Tx::BStatistik));
    BBild->setText(T(Tx::BBild));
    BDrucken->setText(T(Tx::BDrucken));
    BBeenden->setText(T(Tx::BBeenden));
}
