#pragma once
// The parameter window: the settings of one or two pyrometers side by side.
// On its first activation it finds and identifies the devices and reads their
// settings (Pyrofuellung.h); the frames (PyroRahmen) show them and send what
// the user changes. Closing with its button writes the material list.

#include <QDialog>
#include <array>
#include <functional>

#include "core/base/Zeitgeber.h"
#include "core/params/Materialien.h"
#include "core/params/Pyrofuellung.h"

class PyroRahmen;
class Sensorrahmen;
class QComboBox;
class QLabel;
class QPushButton;

class Pyro : public QDialog {
    Q_OBJECT
public:
    explicit Pyro(QWidget* parent = nullptr);
    ~Pyro() override;

    // The tool windows of its buttons: the interface test and the pouring
    // stream of device 1, the video overlay and the controller of a frame's
    // device. The main window, which alone includes the other windows'
    // folders, makes them (windows/main/Werkzeugfenster.h); unset, the
    // buttons open nothing.
    enum class Werkzeug { Schnitttest, Giessstrahl, Video, Regler };
    std::function<QDialog*(Werkzeug art, QWidget* eltern)> Werkzeuge;

    PyroRahmen* rahmen(int k) const { return rahmen_[size_t(k)]; }
    // The filling runs.
    bool füllt() const { return füllt_; }

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void done(int ergebnis) override;

private:
    // A close request is refused while the window is busy: filling, a file
    // applied, or a change that disabled its close button.
    bool beschäftigt() const;
    void füllen();
    void knöpfeFreigeben(bool frei);
    void schließenKnopf();
    void einmalMessen();
    void drucken();
    // PyroWerkzeuge.cpp: the buttons of the tool windows, each opened modally
    // for its device slot (the interface test and the pouring stream: slot 1).
    void werkzeugeVerbinden();
    void werkzeugÖffnen(int slot, Werkzeug art);
    void sucheZeigen(const Suchstand& stand);
    void entladen();
    void zumSchluss();
    void baudGewählt(int position);
    // The frame FTausch in place of the device frames, and back.
    void tauschZeigen(bool sensor, int k, const QString& titel);
    void tauschFertig();
    // The reply to "st" of device 1, for the parameter files.
    QString geräteStatus() const;
    void parameterSpeichern();
    void parameterÖffnen();

    int geräte_ = 1;
    bool grundEingabe_ = false;   // the range entry running is of the basic range
    int baudIndex_ = -1;          // GewählterIndex of the baud list: the table index
    Pyrobild bild_;
    bool füllt_ = false;
    bool dateiLäuft_ = false;  // a parameter file is being applied
    bool entladen_ = false;
    int werkzeugeOffen_ = 0;             // tool windows opened from here that are open
    bool schließenNachWerkzeug_ = false; // a time-out closes this window once they are closed
    Materialkodierung materialKodierung_ = Materialkodierung::Windows1252;
    bool materialZuGroß_ = false;  // mat.txt is not to be written back
    std::array<PyroRahmen*, 3> rahmen_{};
    Sensorrahmen* tausch_ = nullptr;
    QLabel *Lbd, *Test;
    QComboBox* Rbd;
    QPushButton *BEinmal, *BTest, *BGiess, *BDrucken, *BSchliessen, *BOeffnen, *BSpeichern, *BTestweg;
    Zeitgeber TDigi, TLaser, TSchliess;
};
