#pragma once
// The main window: the start-up object of the program. It stays open for the
// whole run; its menus and tool buttons (built from one table, Hauptmenue.cpp)
// open every other window, its status line shows the link settings, and it
// ends the program after the remind-to-save question.

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>

#include "windows/main/Titel.h"

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class IntervalEntry;
class StatusLine;

class Haupt : public QMainWindow {
    Q_OBJECT
public:
    struct Ladeoptionen {
        bool kalibrieren = true;   // count idle rounds (Warteschleifen)
        bool titelZeigen = true;
    };

    explicit Haupt(QWidget* parent = nullptr);
    ~Haupt() override;

    // The start-up in its order: title window, configuration, language,
    // calibration. Returns when the main window may be shown.
    void laden(const Ladeoptionen& optionen);

    // Menu actions by item index, as the menus and tool buttons call them.
    void dateiMenü(int index);
    void messungMenü(int index);
    void optionenMenü(int index);
    void ausgabeMenü(int index);
    // The parameter window; a click while it is being opened, or when it is
    // open already, brings up the one there is.
    void pyrometerMenü();
    void spracheMenü(int index);
    // The help of a window (nullptr: the one in front).
    void hilfeZeigen(const QWidget* fenster = nullptr);
    void anzahlUmschalten();

    // Ends the program unless the user wants to keep an unsaved measurement.
    // Returns false when the program goes on.
    bool beenden();
    // A signal asks the program to end (a logout, Ctrl+C): a running
    // measurement or search ends as its end button ends it, then the program
    // ends without a question; what is unsaved stays in the file and is asked
    // about at the next start.
    void aufSignalEnden();

    Titel* titel() const { return titel_; }
    StatusLine* statuszeile() const { return Statuszeile; }

    // How the program ends and how windows of other parts are opened; tests
    // put their own in. A window that is not set keeps its items disabled.
    std::function<void()> ProgrammEnde;
    std::array<std::function<void()>, 2> Messfenster;   // 0 colour bars, 1 trend
    std::function<void()> SpeichernZeigen;          // save dialog, not modal
    std::function<void()> SpeichernModalZeigen;     // save dialog from the File menu
    // The open dialog (no path), or the file at the path opened as the
    // dialog would; true when a measurement was opened.
    std::function<bool(const QString& pfad)> ÖffnenZeigen;
    std::function<void()> SchnittZeigen;
    std::function<void()> GrenzenZeigen;
    std::function<void()> CalcZeigen;
    std::function<void()> NetzZeigen;               // Options → Network
    std::function<void()> TabelleZeigen;            // device choice, then the table
    std::function<void()> NachZeigen;               // evaluation graph
    std::function<void()> AsciiZeigen;              // text export, not modal
    std::function<void()> PyroZeigen;               // parameter window, not modal

    // Enables the menu items and tool buttons whose windows are there.
    void verfügbarkeitSetzen();

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    bool event(QEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // Hauptmenue.cpp: menus and tool buttons from the table.
    void menüsBauen();
    // Hauptfenster.cpp: the windows behind the seams.
    void fensterZuordnen();
    void werkzeugeBauen();
    void texteSetzen();
    QAction* eintrag(const char* name) const { return einträge_.value(QLatin1String(name)); }
    QToolButton* knopf(const char* name) const { return knöpfe_.value(QLatin1String(name)); }

    void anzahlBildSetzen();
    void kompressionBildSetzen();
    void intervallÖffnen();
    void intervallFertig();
    bool erinnernVorMessung();
    // File → Open, or the file dropped or asked for: the reminder to save
    // first, then the open dialog or the file; true when one was opened.
    bool messungÖffnen(const QString& pfad = {});
    void bilderPlatzieren();

    QHash<QString, QMenu*> menüs_;
    QHash<QString, QAction*> einträge_;
    QHash<QString, QToolButton*> knöpfe_;

    QWidget* Tools;
    QWidget* Fläche;
    QLabel* PFeuer;
    QLabel* Logo;
    QLabel* Picture2;
    QLabel* LButton;
    IntervalEntry* RahmenZeit;
    StatusLine* Statuszeile;

    QPointer<Titel> titel_;
    QPointer<QWidget> pyro_;
    bool pyroWirdGeöffnet_ = false;
    bool ohneFrage_ = false;
    bool ersteAktivierung_ = true;
};
