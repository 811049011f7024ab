/*
 * Shows and sets a camera's overlay: the text line, the clock and the brightness. After the first
 * show, laden() reads the state and sets the controls to match, and Timer1 then reads the clock
 * once a second. Typed text, date and time wait behind three changed flags until übernehmen()
 * sends them, while the text source and the brightness act on the camera without it. Direct writes
 * are followed by videoPause(), which locks the window for a while and then starts Timer1 again.
 * Methods that talk to the camera hold a Beschäftigt object, and uhrLesen() gives way while the
 * window is busy.
 */
#include "windows/tools/Video.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Wait.h"
#include "core/tools/Geraetefrage.h"
#include "core/tools/Overlay.h"
#include "windows/common/Controls.h"

using overlay::Feld;

namespace {

constexpr int HellGrau = 240;   // the picture's colour under automatic brightness

// The picture area: stands for the camera image, with the target mark kept in its centre.
class Videobild : public QFrame {
public:
    using QFrame::QFrame;

protected:
    // The frame is painted first so that the mark lies on top. QRectF gives the true centre: for
    // an area of 360 by 250 it is (180, 125), where QRect::center() would give (179, 124). The
    // lines reach 22 from the centre, 8 beyond the circle.
    void paintEvent(QPaintEvent* e) override {
        QFrame::paintEvent(e);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::red, 2));
        const QPointF m = QRectF(rect()).center();
        p.drawEllipse(m, 14, 14);
        p.drawLine(m - QPointF(22, 0), m + QPointF(22, 0));
        p.drawLine(m - QPointF(0, 22), m + QPointF(0, 22));
    }
};

QRadioButton* Option(const QString& text, const QString& name, QWidget* eltern) {
    auto* o = new QRadioButton(text, eltern);
    o->setObjectName(name);
    return o;
}

// A focus change of this kind comes from another window or a popup, not from moving between
// fields, so eventFilter() neither stops the clock nor checks an entry for it.
bool FensterWechsel(const QFocusEvent* e) {
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

}  // namespace

Video::Video(QWidget* parent)
    : Geraetedialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Video"));
    setModal(true);
    setWindowTitle(T(Tx::VideoTitel));

    PVideo = new Videobild(this);
    PVideo->setObjectName(QStringLiteral("PVideo"));
    PVideo->setFrameShape(QFrame::Panel);
    PVideo->setFrameShadow(QFrame::Sunken);
    PVideo->setAutoFillBackground(true);
    PVideo->setMinimumSize(360, 250);
    grauZeigen(HellGrau);
    TUser = new QLineEdit(PVideo);
    TUser->setObjectName(QStringLiteral("TUser"));
    TUser->setMaxLength(12);
    TUser->setFixedWidth(150);
    TUser->installEventFilter(this);
    // textEdited() comes from typing and not from setText(), so filling the field from the camera
    // does not count as a change.
    connect(TUser, &QLineEdit::textEdited, this, [this] {
        textGeändert_ = true;
        BUeber->setEnabled(true);
    });

    const char* namen[] = {"TTag", "TMonat", "TJahr", "TStunde", "TMinute", "TSekunde"};
    const Tx beschriftungen[] = {Tx::VideoTag, Tx::VideoMonat, Tx::VideoJahr, Tx::VideoStunde, Tx::VideoMinute, Tx::VideoSekunde};
    FDatum = new QGroupBox(T(Tx::VideoDatum), PVideo);
    FDatum->setObjectName(QStringLiteral("FDatum"));
    FZeit = new QGroupBox(T(Tx::VideoZeit), PVideo);
    FZeit->setObjectName(QStringLiteral("FZeit"));
    auto* datum = new QGridLayout(FDatum);
    auto* zeit = new QGridLayout(FZeit);
    // The index carries the meaning: 0 to 2 are the date, 3 to 5 the time, and i % 3 is the
    // column. feldVerlassen() turns the same index into an overlay::Feld, so the order must stay
    // that of the enum.
    for (int i = 0; i < 6; ++i) {
        QGroupBox* rahmen = i < 3 ? FDatum : FZeit;
        auto* feld = new QLineEdit(rahmen);
        feld->setObjectName(QString::fromUtf8(namen[i]));
        feld->setMaxLength(2);
        feld->setFixedWidth(34);
        feld->setAlignment(Qt::AlignCenter);
        feld->installEventFilter(this);
        uhrFelder_[size_t(i)] = feld;
        QGridLayout* raster = i < 3 ? datum : zeit;
        raster->addWidget(Beschriftung(T(beschriftungen[i]), QString(), rahmen), 0, i % 3, Qt::AlignHCenter);
        raster->addWidget(feld, 1, i % 3, Qt::AlignHCenter);
    }
    FDatum->hide();
    FZeit->hide();
    auto* bild = new QGridLayout(PVideo);
    bild->addWidget(TUser, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    bild->setRowStretch(1, 1);
    bild->setColumnStretch(1, 1);
    bild->addWidget(FDatum, 2, 0, Qt::AlignLeft | Qt::AlignBottom);
    bild->addWidget(FZeit, 2, 2, Qt::AlignRight | Qt::AlignBottom);

    FUser = new QGroupBox(this);
    FUser->setObjectName(QStringLiteral("FUser"));
    auto* user = new QVBoxLayout(FUser);
    OUser[0] = Option(T(Tx::VideoText), Indexname("OUser", 0), FUser);
    OUser[1] = Option(T(Tx::VideoSeriennummer), Indexname("OUser", 1), FUser);
    OUser[0]->setChecked(true);
    for (int k = 0; k < 2; ++k) {
        user->addWidget(OUser[size_t(k)]);
        // clicked() is raised by the user and not by setChecked(), so laden() calls the handler
        // itself after choosing an option. The same holds for OHell below.
        connect(OUser[size_t(k)], &QRadioButton::clicked, this, [this, k] { textZeileWählen(k == 1); });
    }

    LHell = Beschriftung(T(Tx::VideoHelligkeit), QStringLiteral("LHell"), this);
    FHell = new QGroupBox(this);
    FHell->setObjectName(QStringLiteral("FHell"));
    auto* hell = new QVBoxLayout(FHell);
    OHell[0] = Option(T(Tx::VideoAutomatisch), Indexname("OHell", 0), FHell);
    OHell[1] = Option(T(Tx::VideoManuell), Indexname("OHell", 1), FHell);
    OHell[0]->setChecked(true);
    for (int k = 0; k < 2; ++k) {
        hell->addWidget(OHell[size_t(k)]);
        connect(OHell[size_t(k)], &QRadioButton::clicked, this, [this, k] { helligkeitWählen(k == 1); });
    }
    // 240 at the top, 1 at the bottom: a vertical scroll bar grows downwards,
    // so it runs from -240 to -1 and the level is its value negated.
    VHell = new QScrollBar(Qt::Vertical, this);
    VHell->setObjectName(QStringLiteral("VHell"));
    VHell->setRange(-240, -1);
    VHell->setPageStep(10);
    VHell->setMinimumHeight(150);
    VHell->hide();
    // The first movement starts TimerHell, and further ones are ignored until the level has been
    // sent. As helligkeitSenden() reads the bar when the 100 ms are over, a drag from -240 over
    // -200 to -180 within that time sends 180 once. A hidden bar sends nothing.
    connect(VHell, &QScrollBar::valueChanged, this, [this] {
        if (hellBeschäftigt_ || !VHell->isVisible()) return;
        hellBeschäftigt_ = true;
        TimerHell.start();
    });

    BUeber = new QPushButton(T(Tx::VideoUebernehmen), this);
    BUeber->setObjectName(QStringLiteral("BÜber"));
    BUeber->setAutoDefault(true);
    BUeber->setEnabled(false);
    connect(BUeber, &QPushButton::clicked, this, &Video::übernehmen);
    BOK = new QPushButton(T(Tx::VideoOK), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setAutoDefault(true);
    connect(BOK, &QPushButton::clicked, this, &Video::okKnopf);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(FUser);
    rechts->addWidget(LHell);
    auto* hellZeile = new QHBoxLayout;
    hellZeile->addWidget(FHell, 1, Qt::AlignTop);
    hellZeile->addWidget(VHell);
    rechts->addLayout(hellZeile);
    rechts->addStretch(1);
    rechts->addWidget(BUeber);
    rechts->addWidget(BOK);
    auto* haupt = new QHBoxLayout(this);
    haupt->addWidget(PVideo, 1);
    haupt->addLayout(rechts);
    // The window follows its layout, so it changes its size when laden() or the brightness choice
    // shows or hides a group or the bar.
    haupt->setSizeConstraint(QLayout::SetFixedSize);

    Timer1.setInterval(1000);
    connect(&Timer1, &Zeitgeber::timeout, this, &Video::uhrLesen);
    TimerHell.setInterval(100);
    TimerHell.setSingleShot(true);
    connect(&TimerHell, &Zeitgeber::timeout, this, &Video::helligkeitSenden);
}

void Video::showEvent(QShowEvent* ereignis) {
    Geraetedialog::showEvent(ereignis);
    // A show event can come more than once; geladen_ lets the first one through. The zero timer
    // lets the event finish before the talk with the camera begins.
    if (geladen_) return;
    geladen_ = true;
    QTimer::singleShot(0, this, &Video::laden);
}

void Video::laden() {
    const Beschäftigt redet(*this);
    const std::optional<overlay::Status> status = overlay::StatusAus(werkzeug::Frage(QStringLiteral("os")).value_or(QString()));
    if (!status) {
        // Without the camera's state nothing is switched or sent; the
        // transaction has told the user why.
        TUser->setEnabled(false);
        for (QRadioButton* o : {OUser[0], OUser[1], OHell[0], OHell[1]}) o->setEnabled(false);
        BUeber->setEnabled(false);
        return;
    }
    const overlay::Status& s = *status;
    FDatum->setVisible(s.datum);
    FZeit->setVisible(s.zeit);
    // Without own text the serial number is chosen through textZeileWählen(), which also writes to
    // the camera; own text is just read and shown.
    if (!s.nutzertext) {
        OUser[1]->setChecked(true);
        textZeileWählen(true);
    } else {
        TUser->setText(overlay::TextAusAntwort(werkzeug::Frage(QStringLiteral("ox")).value_or(QString())));
        TUser->setEnabled(true);
    }
    LHell->setVisible(!s.helligkeitFest);
    FHell->setVisible(!s.helligkeitFest);
    if (!s.helligkeitFest && s.manuell) {
        OHell[1]->setChecked(true);
        helligkeitWählen(true);
    }
    // Cleared after the handlers above, so that the window starts with nothing to apply.
    textGeändert_ = datumGeändert_ = zeitGeändert_ = false;
    BUeber->setEnabled(false);
    // G.Stopp is set when helligkeitWählen() waited for the camera in vain; the clock then stays
    // still.
    if (!G.Stopp) Timer1.start();
}

void Video::uhrLesen() {
    // Not inside another talk with the camera (its replies would mix).
    if (hellBeschäftigt_ || beschäftigt()) return;
    const Beschäftigt redet(*this);
    for (int teil = 0; teil < 2; ++teil) {
        QGroupBox* rahmen = teil == 0 ? FDatum : FZeit;
        if (!rahmen->isVisible()) continue;
        const auto antwort = werkzeug::Frage(teil == 0 ? QStringLiteral("oj") : QStringLiteral("ot"));
        if (!antwort) {
            // A camera that stopped answering gets one message, not one a second.
            Timer1.stop();
            return;
        }
        // The reply holds three pairs of characters: "020326" fills the fields with 02, 03 and 26.
        // Trimming comes first, because right(2) would otherwise pick up white space at the end.
        const QString a = antwort->trimmed();
        uhrFelder_[size_t(3 * teil)]->setText(a.left(2));
        uhrFelder_[size_t(3 * teil + 1)]->setText(a.mid(2, 2));
        uhrFelder_[size_t(3 * teil + 2)]->setText(a.right(2));
    }
}

// Timer1 is started again whatever it did before, so a caller that wants it still must stop it
// after this call, as helligkeitWählen() does on failure. The window is disabled for the wait, so
// the user cannot click or type between two commands.
void Video::videoPause(int ticks) {
    const Beschäftigt redet(*this);
    setEnabled(false);
    Timer1.stop();
    dialogs().beschäftigt(true);
    Warten(ticks);
    setEnabled(true);
    Timer1.start();
    dialogs().beschäftigt(false);
}

void Video::grauZeigen(int stufe) {
    QPalette p = PVideo->palette();
    p.setColor(QPalette::Window, QColor(stufe, stufe, stufe));
    PVideo->setPalette(p);
}

// The serial number is chosen by writing a single blank as the text; what TUser then shows is a
// fixed text, not a number read from the camera. For own text the stored line is read and written
// back, and the field is filled with it and opened for entry.
void Video::textZeileWählen(bool seriennummer) {
    const Beschäftigt redet(*this);
    if (seriennummer) {
        TUser->setText(QStringLiteral("Nr. XXXX"));
        TUser->setEnabled(false);
        // The text is no longer sent; a date or time entry still waits for Apply.
        textGeändert_ = false;
        BUeber->setEnabled(datumGeändert_ || zeitGeändert_);
        Warten(50);
        werkzeug::DirektSchreiben(QStringLiteral("ox"), QByteArrayLiteral(" "));
        videoPause(500);
        return;
    }
    const auto antwort = werkzeug::Frage(QStringLiteral("ox"));
    if (!antwort) return;
    const QString text = overlay::TextAusAntwort(*antwort);
    werkzeug::DirektSchreiben(QStringLiteral("ox"), overlay::InGerätecode(text));
    videoPause(500);
    TUser->setText(text);
    TUser->setEnabled(true);
    TUser->setFocus(Qt::OtherFocusReason);
}

void Video::helligkeitWählen(bool manuell) {
    const Beschäftigt redet(*this);
    if (!manuell) {
        grauZeigen(HellGrau);
        VHell->hide();
    }
    werkzeug::DirektSchreiben(manuell ? QStringLiteral("ogFF") : QStringLiteral("og00"));
    videoPause(500);
    // videoPause() is handed over as the way to wait, so the window is locked during those waits
    // as well. It has also started Timer1 again, which is why the failure branch has to stop it.
    if (!overlay::AufKameraWarten([this](int n) { videoPause(n); })) {
        // The camera never came back: say so once, as a failed transaction would.
        Timer1.stop();
        G.Stopp = true;
        dialogs().meldung(G.KommFehlerText, Symbol::Fehler);
        return;
    }
    if (!manuell) return;
    const auto antwort = werkzeug::Frage(QStringLiteral("og"));
    if (!antwort) return;
    // The level arrives in hexadecimal: "C8" parses as 200. Text that is no number parses as 0 and
    // still passes through overlay::Helligkeit().
    const int stufe = overlay::Helligkeit(antwort->trimmed().toInt(nullptr, 16));
    {
        // The bar is set while blocked and before it is shown, so taking over the camera's level
        // does not send it back.
        const QSignalBlocker still(VHell);
        VHell->setValue(-stufe);
    }
    VHell->show();
    grauZeigen(stufe);
}

void Video::helligkeitSenden() {
    const Beschäftigt redet(*this);
    Timer1.stop();
    const QString h = overlay::HelligkeitHex(-VHell->value());
    grauZeigen(overlay::Helligkeit(-VHell->value()));
    werkzeug::Frage(QStringLiteral("og") + h);
    Timer1.start();
    // Cleared last: until here a movement of the bar starts no new send and uhrLesen() keeps away.
    hellBeschäftigt_ = false;
}

// Text, time and date go out in that order, each followed by its pause and the clearing of its
// flag. The date can be refused at the end: text and time have then been sent, and datumGeändert_
// stays set.
void Video::übernehmen() {
    const Beschäftigt redet(*this);
    BUeber->setEnabled(false);
    if (textGeändert_) {
        werkzeug::DirektSchreiben(QStringLiteral("ox"), overlay::InGerätecode(TUser->text().trimmed()));
        videoPause(500);
        textGeändert_ = false;
    }
    // Three fields are joined without a separator: 02, 03 and 26 give "020326". The two digits per
    // field come from feldVerlassen(), which pads an entry when its field is left.
    auto zusammen = [this](int von) {
        return uhrFelder_[size_t(von)]->text() + uhrFelder_[size_t(von + 1)]->text() + uhrFelder_[size_t(von + 2)]->text();
    };
    if (zeitGeändert_) {
        werkzeug::DirektSchreiben(QStringLiteral("ot"), zusammen(3).toLatin1());
        videoPause(500);
        zeitGeändert_ = false;
    }
    if (datumGeändert_) {
        const int tag = uhrFelder_[0]->text().toInt(), monat = uhrFelder_[1]->text().toInt(),
                  jahr = uhrFelder_[2]->text().toInt();
        if (!overlay::TagPasstZumMonat(tag, monat, jahr)) {
            datumGültig_ = false;
            uhrFelder_[0]->setFocus(Qt::OtherFocusReason);
            uhrFelder_[0]->selectAll();
            dialogs().piep();
            return;
        }
        datumGültig_ = true;
        werkzeug::DirektSchreiben(QStringLiteral("oj"), zusammen(0).toLatin1());
        videoPause(500);
        datumGeändert_ = false;
    }
}

void Video::okKnopf() {
    {
        const Beschäftigt redet(*this);
        // After a refused date the button is disabled, so a second OK skips übernehmen(); the two
        // date flags still keep the window open. Typing a digit enables the button, and the date
        // is checked anew.
        if (BUeber->isEnabled()) übernehmen();
        // A day that does not fit its month keeps the window open with the
        // focus on the day, so the entry is not lost, and says why.
        if (!datumGültig_ && datumGeändert_) {
            dialogs().meldung(T(Tx::VideoTagFehlt).arg(uhrFelder_[0]->text(), uhrFelder_[1]->text()), Symbol::Warnung);
            uhrFelder_[0]->setFocus(Qt::OtherFocusReason);
            uhrFelder_[0]->selectAll();
            return;
        }
        // übernehmen() may have started Timer1 through videoPause(), so it is stopped after that
        // call. The inner block ends the Beschäftigt object before accept() closes the window.
        Timer1.stop();
        TimerHell.stop();
        Warten(200);
    }
    accept();
}

// Returning true swallows the key. Enter goes to the next field, and from the last of a group
// (index 2 or 5) to the Apply button. Digits and Backspace pass and mark the date or the time as
// changed; navigation keys pass without a mark. The field must be one of uhrFelder_, as its index
// is used without a check.
bool Video::feldTaste(QLineEdit* feld, int taste, const QString& text) {
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
        const auto i = size_t(std::find(uhrFelder_.begin(), uhrFelder_.end(), feld) - uhrFelder_.begin());
        if (i % 3 == 2) BUeber->setFocus(Qt::TabFocusReason);
        else uhrFelder_[i + 1]->setFocus(Qt::TabFocusReason);
        return true;
    }
    const bool navigation = taste == Qt::Key_Tab || taste == Qt::Key_Backtab || taste == Qt::Key_Left ||
                            taste == Qt::Key_Right || taste == Qt::Key_Home || taste == Qt::Key_End;
    if (navigation) return false;
    if (taste != Qt::Key_Backspace && !(text.size() == 1 && text[0].isDigit())) return true;
    const bool datum = std::find(uhrFelder_.begin(), uhrFelder_.begin() + 3, feld) != uhrFelder_.begin() + 3;
    (datum ? datumGeändert_ : zeitGeändert_) = true;
    BUeber->setEnabled(true);
    return false;
}

// The entry is padded first and then checked. The focus returns through a zero timer because the
// change to the next widget is still in progress here; with the field as context, the call is
// dropped if the field is gone.
bool Video::feldVerlassen(QLineEdit* feld) {
    const auto i = std::find(uhrFelder_.begin(), uhrFelder_.end(), feld) - uhrFelder_.begin();
    feld->setText(overlay::Zweistellig(feld->text()));
    if (overlay::FeldZulässig(Feld(i), feld->text())) return true;
    dialogs().piep();
    QTimer::singleShot(0, feld, [feld] {
        feld->setFocus(Qt::OtherFocusReason);
        feld->selectAll();
    });
    return false;
}

bool Video::eventFilter(QObject* objekt, QEvent* ereignis) {
    auto* feld = qobject_cast<QLineEdit*>(objekt);
    if (!feld) return Geraetedialog::eventFilter(objekt, ereignis);
    // The constructor installs the filter on TUser and the six clock fields, so a line edit other
    // than TUser is a clock field, as feldTaste() and feldVerlassen() require.
    const bool uhrFeld = feld != TUser;
    switch (ereignis->type()) {
        case QEvent::FocusIn:
            if (FensterWechsel(static_cast<QFocusEvent*>(ereignis))) break;
            // The display would overwrite the entry; it resumes after the next send.
            if (uhrFeld) Timer1.stop();
            // Selected after the event, since the mouse click that brought the focus would undo a
            // selection made now.
            QTimer::singleShot(0, feld, &QLineEdit::selectAll);
            break;
        case QEvent::FocusOut:
            // Once the window is hidden, a lost focus brings no check and no beep.
            if (uhrFeld && isVisible() && !FensterWechsel(static_cast<QFocusEvent*>(ereignis))) feldVerlassen(feld);
            break;
        case QEvent::KeyPress: {
            auto* taste = static_cast<QKeyEvent*>(ereignis);
            if (!uhrFeld) {
                if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
                    BUeber->setFocus(Qt::TabFocusReason);
                    return true;
                }
                break;
            }
            return feldTaste(feld, taste->key(), taste->text());
        }
        default: break;
    }
    return Geraetedialog::eventFilter(objekt, ereignis);
}
