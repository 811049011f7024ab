#pragma once
// A measurement file dropped on a window: a local ".q12" or ".q10" file (any
// case), taken as the open dialog would take it. Installs itself on the
// window, which then accepts such drops and no others; what the window does
// with the file is its own (the main window opens it, an evaluation window
// closes to show it).

#include <QObject>
#include <QString>
#include <functional>

class QMimeData;
class QWidget;

class Dateiablage : public QObject {
    Q_OBJECT
public:
    explicit Dateiablage(QWidget* fenster);
    // Drops are taken only while this says so (a window busy with an export
    // or a printout refuses them).
    void nurWenn(std::function<bool()> bereit) { bereit_ = std::move(bereit); }

    // The path of the measurement file the data carry, empty when they carry
    // none (several files, a folder, a remote address, another ending).
    static QString Messdatei(const QMimeData* daten);

signals:
    void abgelegt(const QString& pfad);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QString nehmbar(const QMimeData* daten) const;
    std::function<bool()> bereit_;
};

// What an evaluation window asks the main window for as it closes: another
// measurement, dropped on it (its path) or to be chosen in the open dialog
// (Ctrl+O; no path). The main window opens it and shows the window again.
struct Öffnungswunsch {
    bool gewünscht = false;
    QString pfad;
};
