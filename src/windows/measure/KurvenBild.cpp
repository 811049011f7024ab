/*
 * Draws the running temperature curves of one or two devices and lays out the scales, clock labels
 * and side bars around them. A layout pass reads the limits, sizes the graph, builds its
 * background and empties the y buffers. After it, kept readings may be replayed. Then each cycle
 * first moves KurvenX on, next the readings draw from KurvenXAlt to KurvenX, and last KurvenXAlt
 * catches up. Each drawn y is also kept by x, because the shift at the right edge redraws the last
 * third from these buffers and not from temperatures.
 */
#include "windows/measure/KurvenBild.h"

#include <QLabel>
#include <QScrollBar>
#include <QTime>
#include <cmath>

#include "core/base/Arith.h"
#include "core/base/Clock.h"
#include "core/base/Global.h"
#include "core/measure/Kurvenlogik.h"
#include "core/measure/Messuhr.h"
#include "windows/common/Controls.h"
#include "windows/measure/KurvenGrafik.h"
#include "windows/measure/Stellbalken.h"

using arith::Val;

namespace {

// Slot 1 black, slot 2 light red; the controller output green.
const QColor Kurvenfarbe[3] = {QColor(), QColor(0, 0, 0), QColor(255, 0, 0)};
const QColor Stellfarbe(0, 0xC0, 0);

QString Uhrzeit(const QDateTime& t) { return t.time().toString(QStringLiteral("h:mm:ss")); }

}  // namespace

KurvenBild::KurvenBild(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Kurvenbild"));
    graf = new KurvenGrafik(this);
    for (int i = 1; i <= 2; ++i) {
        LOber[size_t(i)] = Beschriftung(QString(), Indexname("LOber", i), this);
        LUnter[size_t(i)] = Beschriftung(QString(), Indexname("LUnter", i), this);
    }
    // Eleven scale labels per device: 1 to 11 for slot 1 and 12 to 22, red below, for slot 2.
    // Index 0 stays null, so loops over the whole array have to test the pointer.
    for (int k = 1; k <= 22; ++k) {
        LY[size_t(k)] = Beschriftung(QString(), Indexname("LY", k), this);
        LY[size_t(k)]->hide();
    }
    for (int k = 0; k < 3; ++k) LZeit[size_t(k)] = Beschriftung(QString(), Indexname("LZeit", k), this);
    for (QLabel* l : {LOber[2], LUnter[2]}) l->setStyleSheet(QStringLiteral("color: red;"));
    for (int k = 12; k <= 22; ++k) LY[size_t(k)]->setStyleSheet(QStringLiteral("color: red;"));
    PStell = new Stellbalken(this);
    PStell->setObjectName(QStringLiteral("PStell"));
    LStell = Beschriftung(QString(), QStringLiteral("LStell"), this);
    VHell = new QScrollBar(Qt::Vertical, this);
    VHell->setObjectName(QStringLiteral("VHell"));
    VHell->setRange(1, 240);
    // Inverted, so that the maximum of 240 is at the top and moving the handle up raises the
    // value.
    VHell->setInvertedAppearance(true);
    VHell->setPageStep(10);
    LTV = Beschriftung(QStringLiteral("TV"), QStringLiteral("LTV"), this);
    for (QWidget* w : {static_cast<QWidget*>(PStell), static_cast<QWidget*>(LStell), static_cast<QWidget*>(VHell),
                       static_cast<QWidget*>(LTV)})
        w->hide();
}

double KurvenBild::unten(int slot) const { return Unten(slot); }
double KurvenBild::oben(int slot) const { return Oben(slot); }

// Uses the limits of the slot and the graph's present height, so in a layout pass both must be set
// before the first call.
double KurvenBild::y(int slot, double t) const { return KurvenY(t, unten(slot), oben(slot), graf->height()); }

void KurvenBild::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    // A new width changes Drittel and so the buffer sizes, which is why a resize goes through the
    // full layout with the last settings and restarts the curves.
    auslegen(e_);
}

void KurvenBild::zeitenZeigen(bool an) {
    for (QLabel* l : LZeit) l->setVisible(an);
}

void KurvenBild::auslegen(const Einstellung& e) {
    e_ = e;
    const bool zwei = e.geräte == 2;
    for (int i = 1; i <= 2; ++i) {
        LUnter[size_t(i)]->setText(arith::Format(Val(G.GrafikUnten(i)), QStringLiteral("###0")));
        LOber[size_t(i)]->setText(arith::Format(Val(G.GrafikOben(i)), QStringLiteral("###0")));
        LUnter[size_t(i)]->adjustSize();
        LOber[size_t(i)]->adjustSize();
        // The limits as the labels show them, read once per layout, not per reading.
        Unten(i) = Val(LUnter[size_t(i)]->text());
        Oben(i) = Val(LOber[size_t(i)]->text());
    }
    for (QLabel* l : {LUnter[2], LOber[2]}) l->setVisible(zwei);

    // Room for the scales, the clock times and what stands right of the graph.
    const int skala = fontMetrics().horizontalAdvance(QStringLiteral("-00000")) + 8;
    const int zeile = fontMetrics().height() + 4;
    const bool rechts = !zwei && (e.stellgrad || e.helligkeit);
    // Right of the graph: the output bar, the brightness bar beside it, and
    // their labels ("100%", "TV") underneath.
    const int streifen = std::max(14 + 4 + 16, fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 2);
    // With a width of 600, a skala of 50 and two devices, 600 - 50 - 50 leaves 500 for the graph
    // and a Drittel of 166. One device with a side strip of 34 gets 600 - 50 - 6 - 34 = 510 and a
    // Drittel of 170. The floor of 30 keeps the graph usable in a tiny window.
    const int breite = std::max(30, width() - skala - (zwei ? skala : 0) - (rechts ? 6 + streifen : 0));
    const int höhe = std::max(30, height() - zeile);
    graf->setGeometry(skala, 0, breite, höhe);
    Drittel = std::max(1, breite / 3);

    // Limits at the graph's top and bottom, beside it.
    auto anDerSeite = [&](QLabel* l, int slot, double yMitte) {
        // Slot 1 is set right-aligned at the left of the graph, slot 2 left-aligned at its right.
        // The label is centred on its height but held inside the graph: at a label height of 16
        // and a graph of 300, a centre of 0 gives -8, clamped to 0, and a centre of 300 gives 292,
        // clamped to 284.
        l->adjustSize();
        const int x = slot == 1 ? skala - l->width() - 4 : skala + breite + 4;
        l->move(x, std::clamp(int(yMitte - l->height() / 2.0), 0, höhe - l->height()));
    };
    for (int i = 1; i <= e.geräte; ++i) {
        anDerSeite(LOber[size_t(i)], i, 0);
        LUnter[size_t(i)]->move(LUnter[size_t(i)]->x(), int(höhe - 0.85 * LUnter[size_t(i)]->height()));
        anDerSeite(LUnter[size_t(i)], i, höhe - 0.35 * LUnter[size_t(i)]->height());
    }

    // Clock times under the thirds: now, and when the first third is full.
    const QDateTime jetzt = uhr().jetzt();
    Links = skala;
    zeitSetzen(0, Uhrzeit(jetzt));
    zeitSetzen(1, Uhrzeit(jetzt.addSecs(qint64(std::llround(SekundenProPixel(e.intervallMs) * Drittel)))));
    zeitSetzen(2, QString());

    // The kept picture: zone, thirds, scale lines and threshold.
    KurvenGrafik::Hintergrund h;
    h.drittel = Drittel;
    if (e.zone) {
        // Zone and threshold are converted with the limits of slot 1, also when two devices are
        // shown.
        h.zoneOben = y(1, e.zoneBis);
        h.zoneUnten = y(1, e.zoneVon);
    }
    for (QLabel* l : LY)
        if (l) l->hide();
    for (int i = 1; i <= e.geräte; ++i) {
        const Skala s = SkalaFür(unten(i), oben(i));
        for (size_t k = 0; k < s.werte.size(); ++k) {
            const double ys = SkalenY(s.werte[k], unten(i), oben(i), höhe);
            h.linien.append({ys, i == 1 ? QColor(0xC0, 0xC0, 0xC0) : QColor(255, 0, 0)});
            // Eleven labels are reserved per device, so the first tick of slot 2 lands on 11 * 1 +
            // 0 + 1 = 12. A scale with more than eleven values would run into the next device's
            // labels or past the array.
            QLabel* l = LY[size_t(11 * (i - 1) + int(k) + 1)];
            l->setText(QString::number(s.werte[k]));
            anDerSeite(l, i, ys);
            l->show();
        }
    }
    // A negative SchwellY means no threshold, and the background then draws no line for it.
    SchwellY = e.schwellModus != 0 ? y(1, e.schwelle) : -1;
    h.schwelle = SchwellY;
    graf->hintergrundSetzen(h);

    // Controller output and brightness right of the graph.
    PStell->setVisible(!zwei && e.stellgrad);
    LStell->setVisible(!zwei && e.stellgrad);
    VHell->setVisible(!zwei && e.helligkeit);
    LTV->setVisible(!zwei && e.helligkeit);
    const int xRechts = skala + breite + 6;
    PStell->setGeometry(xRechts, 0, 14, höhe);
    LStell->adjustSize();
    LStell->move(xRechts, höhe + 2);
    // The brightness bar stands 4 pixels right of the 14 pixel output bar and takes the middle
    // half of the height: at 400 it runs from 100 to 300.
    VHell->setGeometry(xRechts + 18, höhe / 4, 16, höhe / 2);
    LTV->adjustSize();
    LTV->move(xRechts + 18 + (16 - LTV->width()) / 2, höhe / 4 + höhe / 2 + 2);

    // Indexed by x. While curves are drawn x stays below 3 * Drittel, so a Drittel of 100 gives
    // 302 entries, two more than needed. Changing Drittel without resizing these would break the
    // reads in verschieben.
    for (auto& puffer : KurvenPuffer) puffer.assign(size_t(3 * Drittel + 2), 0.0);
    StellPuffer.assign(size_t(3 * Drittel + 2), 0.0);
    Neustart = true;
    // With both at -1 the first cycle after the layout starts at x = 0, where a point is stored
    // but no line is drawn to it.
    KurvenX = KurvenXAlt = -1;
}

void KurvenBild::nachzeichnen(const Messpuffer& puffer) {
    const unsigned long long ende = puffer.gesamt();
    // Two thirds of the graph, counted in readings: a Drittel of 200 with two devices looks back 2
    // * 200 * 2 = 800 readings. The comparison before the subtraction keeps the unsigned
    // difference from wrapping when fewer have been taken.
    const auto plätze = static_cast<unsigned long long>(2 * Drittel) * static_cast<unsigned long long>(e_.geräte);
    unsigned long long n = std::max(puffer.ältester(), ende > plätze ? ende - plätze : 0ULL);
    // A cycle starts with slot 1.
    while (n < ende && puffer[n].slot != 1) ++n;
    // Without a complete start of a cycle the method returns before touching anything, so Neustart
    // stays set and the next cycle begins at the left edge.
    if (n >= ende) return;
    auto uhrzeit = [](qint32 ms) { return QTime::fromMSecsSinceStartOfDay(ms % 86400000).toString(QStringLiteral("h:mm:ss")); };
    graf->kurvenLeeren();
    zeitSetzen(1, QString());
    zeitSetzen(2, QString());
    // Otherwise zyklusBeginn would clear the replayed curve at the next cycle.
    Neustart = false;
    KurvenX = -1;
    for (; n < ende; ++n) {
        const Ablesung& a = puffer[n];
        // Only slot 1 moves x on; slot 2 of the same cycle is drawn at the same x. With one
        // reading per slot and cycle, a full replay ends at 2 * Drittel - 1, and the next live
        // cycle reaches the last third and sets its time.
        if (a.slot == 1) {
            KurvenXAlt = KurvenX;
            KurvenX = KurvenXAlt + 1;
            if (KurvenX == 0) zeitSetzen(0, uhrzeit(a.satz.zeitMs));
            if (KurvenX == Drittel) {
                zeitSetzen(1, uhrzeit(a.satz.zeitMs));
                Zeit1Ms = a.satz.zeitMs;
            } else if (KurvenX == 2 * Drittel) {
                zeitSetzen(2, uhrzeit(a.satz.zeitMs));
                Zeit2Ms = a.satz.zeitMs;
            }
        }
        if (a.slot > e_.geräte) continue;
        punkt(a.slot, a.temperatur, a.code);
        if (a.stellgrad >= 0 && e_.geräte == 1 && e_.stellgrad) stellgrad(a.stellgrad);
    }
}

void KurvenBild::zyklusBeginn() {
    // The clock is read only where a label takes its time: reading the local
    // time costs more than a point of the curve.
    if (Neustart) {
        graf->kurvenLeeren();
        zeitSetzen(0, Uhrzeit(uhr().jetzt()));
        zeitSetzen(1, QString());
        zeitSetzen(2, QString());
        Neustart = false;
    } else {
        // From here to the end of the cycle KurvenXAlt is the x of the previous points, which all
        // slots of the cycle use as the start of their lines.
        KurvenXAlt = KurvenX;
    }
    KurvenX = KurvenXAlt + 1;
    if (KurvenX == Drittel) {
        zeitSetzen(1, Uhrzeit(uhr().jetzt()));
        Zeit1Ms = TageszeitMs();
    } else if (KurvenX == 2 * Drittel) {
        zeitSetzen(2, Uhrzeit(uhr().jetzt()));
        Zeit2Ms = TageszeitMs();
    } else if (KurvenX >= 3 * Drittel) {
        verschieben();
    }
}

// A clock time centred under its third (the first one not left of the window).
void KurvenBild::zeitSetzen(int k, const QString& text) {
    QLabel* l = LZeit[size_t(k)];
    l->setText(text);
    l->adjustSize();
    // The label is centred on Links + k * Drittel: with 50, a Drittel of 160 and a width of 40,
    // label 1 starts at 50 + 160 - 20 = 190. The clamp keeps it inside the widget at both ends.
    l->move(std::clamp(Links + k * Drittel - l->width() / 2, 0, std::max(0, width() - l->width())), graf->height() + 2);
}

// At the right edge the last third moves to the left, and the time the redraw
// took becomes an x offset, so the time axis stays true.
void KurvenBild::verschieben() {
    Zeit3Ms = TageszeitMs();
    graf->kurvenLeeren();
    // Must come before label 2 is emptied, since the time at the start of the last third is now
    // the one at the left edge.
    zeitSetzen(0, LZeit[2]->text());
    zeitSetzen(1, Uhrzeit(uhr().jetzt()));
    zeitSetzen(2, QString());
    // Works on y, which grows downwards: mode 1 keeps what lies above the threshold line, mode -1
    // what lies below it, other modes everything. It is needed because the buffers also hold
    // points that were not drawn.
    auto sichtbar = [this](double y) {
        return G.SchwellModus == 1 ? y < SchwellY : G.SchwellModus == -1 ? y > SchwellY : true;
    };
    // With a Drittel of 100, x runs from 201 to 298 and gives segments from 1-2 up to 98-99.
    // Reading x + 1 thus stops at 299, the last position before the shift.
    for (int x = 2 * Drittel + 1; x <= 3 * Drittel - 2; ++x) {
        for (int i = 1; i <= e_.geräte; ++i) {
            const auto& p = KurvenPuffer[size_t(i)];
            if (sichtbar(p[size_t(x)]))
                graf->linie(x - 2 * Drittel, p[size_t(x)], x - 2 * Drittel + 1, p[size_t(x + 1)], Kurvenfarbe[i]);
        }
        if (e_.geräte == 1 && e_.stellgrad && sichtbar(StellPuffer[size_t(x)]))
            graf->linie(x - 2 * Drittel, StellPuffer[size_t(x)], x - 2 * Drittel + 1, StellPuffer[size_t(x + 1)], Stellfarbe);
    }
    // The moved curve ends at Drittel - 1, so the next line has to start there.
    KurvenXAlt = Drittel - 1;
    Zeit4Ms = TageszeitMs();
    // The time at the first third's end is now the right edge's before the shift.
    const long long zeit1 = Zeit1Ms;
    Zeit1Ms = Zeit3Ms;
    // The upper bound keeps the new x inside the graph and its buffers, however long the redraw
    // took.
    KurvenX = std::min(XNachVerschiebung(Drittel, zeit1, Zeit2Ms, Zeit3Ms, Zeit4Ms), 3 * Drittel - 1);
}

void KurvenBild::punkt(int slot, float temperatur, bool code) {
    // A code leaves LetztesY as it is, so the next real reading is joined to the last real one.
    if (code || KurvenX < 0 || KurvenX >= int(KurvenPuffer[size_t(slot)].size())) return;
    const double wert = Anzeigewert(temperatur, unten(slot), oben(slot));
    const bool aktiv = SchwellAktivFür(wert, G.SchwellModus, G.Schwelle);
    const double yNeu = y(slot, wert);
    // Stored even when the threshold mode suppresses the line; verschieben applies the mode again.
    KurvenPuffer[size_t(slot)][size_t(KurvenX)] = yNeu;
    if (KurvenX > 0 && aktiv) graf->linie(KurvenXAlt, LetztesY(slot), KurvenX, yNeu, Kurvenfarbe[slot]);
    LetztesY(slot) = yNeu;
}

void KurvenBild::stellgrad(float prozent) {
    const QString text = arith::Format(double(prozent), QStringLiteral("##0")) + u'%';
    if (text != LStell->text()) {
        LStell->setText(text);
        LStell->adjustSize();
    }
    PStell->zeigen(prozent);
    if (KurvenX < 0 || KurvenX >= int(StellPuffer.size())) return;
    const double h = graf->height();
    // 0 percent is the bottom edge and 100 the top: at a height of 300, 25 percent gives 300 - 75
    // = 225.
    const double yNeu = h - prozent * h / 100;
    StellPuffer[size_t(KurvenX)] = yNeu;
    // StellYAlt is negative until a first output value has come, so no line starts from an
    // undefined height.
    if (KurvenX > 0 && StellYAlt >= 0) graf->linie(KurvenXAlt, StellYAlt, KurvenX, yNeu, Stellfarbe);
    StellYAlt = yNeu;
}
