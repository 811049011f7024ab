// The menus and tool buttons of the main window, from one table: each row
// names the item, its caption, its tool button and picture, what it does and
// when it is enabled.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Catalogue.h"
#include "core/base/Global.h"
#include "windows/main/Haupt.h"
#include "windows/main/IntervalEntry.h"
#include "windows/common/Pictures.h"
#include "windows/main/StatusLine.h"

namespace {

// The order of the entries in Menüs is the order on the bar. The entry with the empty name creates
// no QMenu; it marks where items that sit directly on the bar are inserted.
struct Menü {
    const char* name;
    Tx titel;
};

// The menus in their order on the menu bar; "" stands for items on the bar itself.
const Menü Menüs[] = {{"DateiMenue", Tx::DateiMenue},
                      {"MessungMenue", Tx::MessungMenue},
                      {"AusgabeMenue", Tx::AusgabeMenue},
                      {"", Tx::Ende_},
                      {"OptionenMenue", Tx::OptionenMenue}};

// One row can feed a menu item and a tool button; both then run the same aktion and are enabled
// together through frei. A row with neither name nor knopf is a separator.
struct Eintrag {
    const char* menü;      // object name of its menu; "" on the menu bar; nullptr: tool button only
    const char* name;      // object name of the item; nullptr for a separator
    Tx text;
    const char* knopf;     // tool button, or nullptr
    const char* bild;
    Tx tipp;
    // Takes the window as an argument instead of capturing one, because the table is static and is
    // not tied to a particular Haupt.
    std::function<void(Haupt&)> aktion;
    // Whether its window is there; empty: always.
    std::function<bool(const Haupt&)> frei;
};

[[maybe_unused]] bool NieGebaut(const Haupt&) { return false; }

// Built once on the first call and constant afterwards, so references and iterators into it stay
// valid. The row order sets the order inside a menu, while Knopfreihe sets that of the tool bar.
// The names are also keys: eintrag() and knopf() return null for a name that is not in the table,
// and callers such as laden() use the result unchecked, so a renamed row must be renamed there
// too.
const std::vector<Eintrag>& Tabelle() {
    static const std::vector<Eintrag> t = {
        {"DateiMenue", "MDatei(0)", Tx::MDatei0, "POeffnen", "Oeffnen.ico", Tx::TipOeffnen,
         [](Haupt& h) { h.dateiMenü(0); }, [](const Haupt& h) { return bool(h.ÖffnenZeigen); }},
        {"DateiMenue", "MDatei(1)", Tx::MDatei1, "PSpeichern", "Speichern.ico", Tx::TipSpeichern,
         [](Haupt& h) { h.dateiMenü(1); }, [](const Haupt& h) { return bool(h.SpeichernModalZeigen); }},
        {"DateiMenue", nullptr, Tx::Ende_, nullptr, nullptr, Tx::Ende_, {}, {}},
        {"DateiMenue", "MDatei(3)", Tx::MDatei3, "PEnd", "End.ico", Tx::TipEnd, [](Haupt& h) { h.dateiMenü(3); }, {}},
        {"MessungMenue", "MMessung(0)", Tx::MMessung0, "PCelsi", "Celsi.ico", Tx::TipCelsi,
         [](Haupt& h) { h.messungMenü(0); }, [](const Haupt& h) { return bool(h.Messfenster[0]); }},
        {"MessungMenue", "MMessung(1)", Tx::MMessung1, "POnLi", "OnLi.ico", Tx::TipOnLi,
         [](Haupt& h) { h.messungMenü(1); }, [](const Haupt& h) { return bool(h.Messfenster[1]); }},
        {"AusgabeMenue", "MAusgabe(0)", Tx::MAusgabe0, "PSchirm", "Schirm.ico", Tx::TipSchirm,
         [](Haupt& h) { h.ausgabeMenü(0); }, [](const Haupt& h) { return bool(h.TabelleZeigen); }},
        {"AusgabeMenue", nullptr, Tx::Ende_, nullptr, nullptr, Tx::Ende_, {}, {}},
        {"AusgabeMenue", "MAusgabe(4)", Tx::MAusgabe4, "PGraph", "Graph.ico", Tx::TipGraph,
         [](Haupt& h) { h.ausgabeMenü(4); }, [](const Haupt& h) { return bool(h.NachZeigen); }},
        {"AusgabeMenue", nullptr, Tx::Ende_, nullptr, nullptr, Tx::Ende_, {}, {}},
        {"AusgabeMenue", "MAusgabe(6)", Tx::MAusgabe6, nullptr, nullptr, Tx::Ende_,
         [](Haupt& h) { h.ausgabeMenü(6); }, [](const Haupt& h) { return bool(h.AsciiZeigen); }},
        {"", "PyrometerMenue", Tx::PyrometerMenue, "PPyro", "Pyro.ico", Tx::TipPyro, [](Haupt& h) { h.pyrometerMenü(); },
         [](const Haupt& h) { return bool(h.PyroZeigen); }},
        {"OptionenMenue", "MOptionen(0)", Tx::MOptionen0, "PSchnitt", "Schnitt.ico", Tx::TipSchnitt,
         [](Haupt& h) { h.optionenMenü(0); }, [](const Haupt& h) { return bool(h.SchnittZeigen); }},
        {"OptionenMenue", "MOptionen(1)", Tx::MOptionen1, "PZeit", "Zeit.ico", Tx::TipZeit,
         [](Haupt& h) { h.optionenMenü(1); }, {}},
        {"OptionenMenue", "MOptionen(2)", Tx::MOptionen2, nullptr, nullptr, Tx::Ende_,
         [](Haupt& h) { h.optionenMenü(2); }, {}},
        {"OptionenMenue", nullptr, Tx::Ende_, nullptr, nullptr, Tx::Ende_, {}, {}},
        {"OptionenMenue", "MOptionen(5)", Tx::MOptionen5, nullptr, nullptr, Tx::Ende_,
         [](Haupt& h) { h.optionenMenü(5); }, [](const Haupt& h) { return bool(h.GrenzenZeigen); }},
        {"OptionenMenue", nullptr, Tx::Ende_, nullptr, nullptr, Tx::Ende_, {}, {}},
        {"OptionenMenue", "MOptionen(7)", Tx::MOptionen7, nullptr, nullptr, Tx::Ende_,
         [](Haupt& h) { h.optionenMenü(7); }, {}},
        {"OptionenMenue", "MWiederverbinden", Tx::MWiederverbinden, nullptr, nullptr, Tx::Ende_,
         [](Haupt& h) { h.optionenMenü(10); }, {}},
        {"OptionenMenue", nullptr, Tx::Ende_, nullptr, nullptr, Tx::Ende_, {}, {}},
        {"OptionenMenue", "MOptionen(9)", Tx::MOptionen9, "PRech", "Rech.ico", Tx::TipRech,
         [](Haupt& h) { h.optionenMenü(9); }, [](const Haupt& h) { return bool(h.CalcZeigen); }},
        {"OptionenMenue", nullptr, Tx::Ende_, nullptr, nullptr, Tx::Ende_, {}, {}},
        {"OptionenMenue", "MNetz", Tx::MOptionenNetz, nullptr, nullptr, Tx::Ende_,
         [](Haupt& h) {
             // This row calls the window function directly instead of going through a ...Menü
             // method, so the test sits here; calling an empty std::function would throw.
             if (h.NetzZeigen) h.NetzZeigen();
         },
         [](const Haupt& h) { return bool(h.NetzZeigen); }},
        {nullptr, nullptr, Tx::Ende_, "PAnzahl", "eins.ico", Tx::TipAnzahl, [](Haupt& h) { h.anzahlUmschalten(); }, {}},
    };
    return t;
}

// The tool bar from top to bottom.
const char* const Knopfreihe[] = {"POeffnen", "PSpeichern", "PCelsi", "POnLi",   "PPyro",   "PSchnitt",
                                  "PSchirm",  "PGraph",     "PZeit",  "PRech",   "PAnzahl", "PEnd"};

// 615 twips at 15 twips per pixel.
constexpr int Knopfgröße = 41;

}  // namespace

// Goes through the whole table once for each entry of Menüs and picks the rows that belong to it,
// so rows of one menu need not stand together. The items start without text, which texteSetzen()
// fills in. Must run once and before anything calls eintrag().
void Haupt::menüsBauen() {
    for (const Menü& m : Menüs) {
        if (*m.name) {
            QMenu* menü = menuBar()->addMenu(QString());
            menü->setObjectName(QLatin1String(m.name));
            menüs_.insert(QLatin1String(m.name), menü);
        }
        for (const Eintrag& e : Tabelle()) {
            // A null menu, as in the PAnzahl row, means that the row has a tool button only and
            // gets no action here.
            if (!e.menü || qstrcmp(e.menü, m.name) != 0) continue;
            QAction* a = nullptr;
            if (!*m.name) {
                // The action lands behind the menus added so far: PyrometerMenue comes after
                // AusgabeMenue and before OptionenMenue because the empty entry stands between
                // them.
                a = menuBar()->addAction(QString());
            } else if (!e.name) {
                a = menüs_.value(QLatin1String(m.name))->addSeparator();
                // A separator has no name, so it is not entered in einträge_ and later passes over
                // the table skip it.
                continue;
            } else {
                a = menüs_.value(QLatin1String(m.name))->addAction(QString());
            }
            a->setObjectName(QLatin1String(e.name));
            einträge_.insert(QLatin1String(e.name), a);
            if (e.aktion) connect(a, &QAction::triggered, this, [this, f = e.aktion] { f(*this); });
        }
    }
    // The shortcut takes the same way as the menu item, through dateiMenü(3) to beenden(), so the
    // question about an unsaved measurement still comes.
    eintrag("MDatei(3)")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // Open as elsewhere on the desktop.
    eintrag("MDatei(0)")->setShortcut(QKeySequence::Open);
    eintrag("MOptionen(2)")->setCheckable(true);
    eintrag("MOptionen(2)")->setChecked(true);
    // The compression item is hidden but must remain: laden() and optionenMenü(2) set its check
    // mark by name. Switching is done by a click on the status line.
    eintrag("MOptionen(2)")->setVisible(false);
    eintrag("MOptionen(7)")->setCheckable(true);
    eintrag("MOptionen(7)")->setChecked(true);
    // The check marks set here are only starting values; laden() replaces them with the stored
    // settings.
    eintrag("MWiederverbinden")->setCheckable(true);

    // The language menu keeps its captions in every language.
    QMenu* sprache = menuBar()->addMenu(QString());
    sprache->setObjectName(QStringLiteral("SpracheMenue"));
    menüs_.insert(QStringLiteral("SpracheMenue"), sprache);
    // The position in this list is the language number handed to spracheMenü() and compared with
    // G.Sprache in texteSetzen(). A new entry also needs the limit of 5 raised in both loops.
    const char* const sprachen[] = {"&Deutsch", "&English", "&Français", "&Italiano", "E&spañol"};
    for (int i = 0; i < 5; ++i) {
        QAction* a = sprache->addAction(QString::fromUtf8(sprachen[i]));
        a->setObjectName(QStringLiteral("MSprache(%1)").arg(i));
        a->setCheckable(true);
        einträge_.insert(a->objectName(), a);
        connect(a, &QAction::triggered, this, [this, i] { spracheMenü(i); });
    }
    // The help item is not entered in einträge_, so it keeps its caption in every language and is
    // not touched by verfügbarkeitSetzen().
    QAction* hilfe = menuBar()->addAction(QStringLiteral("&?"));
    hilfe->setObjectName(QStringLiteral("HilfeMenue"));
    connect(hilfe, &QAction::triggered, this, [this] { hilfeZeigen(); });
}

void Haupt::werkzeugeBauen() {
    Tools = new QWidget(this);
    Tools->setObjectName(QStringLiteral("Tools"));
    auto* spalte = new QVBoxLayout(Tools);
    spalte->setContentsMargins(3, 3, 3, 3);
    spalte->setSpacing(2);
    for (const char* name : Knopfreihe) {
        // Finds the first row that names this button; null entries in knopf are passed over before
        // the comparison. The result is used without a check, so every name in Knopfreihe needs a
        // row in the table with a picture.
        const auto e = std::find_if(Tabelle().begin(), Tabelle().end(),
                                    [name](const Eintrag& z) { return z.knopf && qstrcmp(z.knopf, name) == 0; });
        auto* k = new QToolButton(Tools);
        k->setObjectName(QLatin1String(name));
        k->setFixedSize(Knopfgröße, Knopfgröße);
        k->setIcon(Bildsymbol(QLatin1String(e->bild)));
        k->setIconSize(QSize(32, 32));
        spalte->addWidget(k);
        knöpfe_.insert(k->objectName(), k);
        // Every tool button first hides the hint beside the tool bar.
        connect(k, &QToolButton::clicked, this, [this, f = e->aktion] {
            // LButton does not exist yet while the buttons are being built. The lambda captures
            // this and reads the member at the click, when the constructor has long finished.
            LButton->hide();
            if (f) f(*this);
        });
    }
    // The stretch takes up the spare height, which keeps the buttons together at the top.
    spalte->addStretch();
}

// Menu items and tool buttons stay disabled until their windows exist.
void Haupt::verfügbarkeitSetzen() {
    // Sets the state anew from the table and ignores what was there before. The PZeit row has no
    // condition, for example, so a call while the interval entry is open would enable the button
    // that intervallÖffnen() had disabled.
    for (const Eintrag& e : Tabelle()) {
        const bool frei = !e.frei || e.frei(*this);
        if (e.name) eintrag(e.name)->setEnabled(frei);
        if (e.knopf) knopf(e.knopf)->setEnabled(frei);
    }
}

// Runs whenever spracheGesetzt is emitted and renews all texts in place, without rebuilding menus
// or buttons. It needs the status line and RahmenZeit, so the signal is connected after both have
// been created.
void Haupt::texteSetzen() {
    for (const Menü& m : Menüs)
        if (*m.name) menüs_.value(QLatin1String(m.name))->setTitle(T(m.titel));
    menüs_.value(QStringLiteral("SpracheMenue"))->setTitle(T(Tx::SpracheMenue));
    for (const Eintrag& e : Tabelle()) {
        if (e.name) eintrag(e.name)->setText(T(e.text));
        if (e.knopf) knopf(e.knopf)->setToolTip(T(e.tipp));
    }
    // The language items are not an exclusive group, and Qt toggles just the one that was clicked.
    // Setting all five here leaves a single mark: with G.Sprache at 2, only MSprache(2) is
    // checked, and at 99 none is.
    for (int i = 0; i < 5; ++i) einträge_.value(QStringLiteral("MSprache(%1)").arg(i))->setChecked(i == G.Sprache);
    Statuszeile->texteSetzen();
    RahmenZeit->texteSetzen();
}
