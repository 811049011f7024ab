#pragma once
// The main window: the start-up object of the program. It stays open for the
// whole run; its menus and tool buttons open every other window, its status
// line shows the link settings, and it ends the program after the
// remind-to-save question.

#include <QMainWindow>

#include "windows/app/Titel.h"
#include <QPointer>
#include <array>
#include <functional>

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
    void spracheMenü(int index);
    void hilfeZeigen();
    void anzahlUmschalten();

    // Ends the program unless the user wants to keep an unsaved measurement.
    // Returns false when the program goes on.
    bool beenden();

    Titel* titel() const { return titel_; }
    StatusLine* statuszeile() const { return Statuszeile; }

    // How the program ends and how windows of other parts are opened; tests
    // put their own in.
    std::function<void()> ProgrammEnde;
    std::array<std::function<void()>, 2> Messfenster;   // 0 colour bars, 1 trend
    std::function<void()> SpeichernZeigen;          // save dialog, not modal
    std::function<void()> SpeichernModalZeigen;     // save dialog from the File menu
    std::function<void()> ÖffnenZeigen;
    std::function<void()> SchnittZeigen;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    bool event(QEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void menüsBauen();
    void werkzeugeBauen();
    void texteSetzen();
    void verfügbarkeitSetzen();
    void anzahlBildSetzen();
    void intervallÖffnen();
    void intervallFertig();
    bool erinnernVorMessung();
    void bilderPlatzieren();

    QMenu* DateiMenü;
    QMenu* MessungMenü;
    QMenu* AusgabeMenü;
    QAction* PyrometerMenü;
    QMenu* OptionenMenü;
    QMenu* SpracheMenü;
    QAction* HilfeMenü;
    std::array<QAction*, 4> MDatei{};
    std::array<QAction*, 2> MMessung{};
    std::array<QAction*, 7> MAusgabe{};
    std::array<QAction*, 10> MOptionen{};
    std::array<QAction*, 5> MSprache{};

    QToolButton* PÖffnen;
    QToolButton* PSpeichern;
    QToolButton* PCelsi;
    QToolButton* POnLi;
    QToolButton* PPyro;
    QToolButton* PSchnitt;
    QToolButton* PSchirm;
    QToolButton* PGraph;
    QToolButton* PZeit;
    QToolButton* PRech;
    QToolButton* PAnzahl;
    QToolButton* PEnd;

    QWidget* Tools;
    QWidget* Fläche;
    QLabel* PFeuer;
    QLabel* Logo;
    QLabel* Picture2;
    QLabel* LButton;
    IntervalEntry* RahmenZeit;
    StatusLine* Statuszeile;

    QPointer<Titel> titel_;
    bool ohneFrage_ = false;
    bool ersteAktivierung_ = true;
};
