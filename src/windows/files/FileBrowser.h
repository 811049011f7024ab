#pragma once
// The drive, directory and file lists that both file dialogs are built from.
// Every change of directory or drive is written back to Pfad and Laufwerk, so
// the next file dialog starts where the last one ended.

#include <QObject>
#include <QString>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QWidget;

// A label with its control name, for the captions of the file dialogs.
QLabel* DialogLabel(const QString& text, const QString& name, QWidget* eltern);

class QGridLayout;
class QLayoutItem;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class FileBrowser;

// The layout the save dialogs share: "File:" with the name row above the file
// list, the directory caption, path and list, the drive caption and list, and
// OK and Cancel on the right. namenszeile is the name field, or a layout with
// it. Gives the grid; knöpfe gets the button column for what a dialog shows
// beneath them.
QGridLayout* SpeicherdialogRaster(QWidget* dialog, QLayoutItem* namenszeile, FileBrowser& liste, QPushButton* ok,
                                  QPushButton* abbrechen, QVBoxLayout** knöpfe = nullptr);

// The name field of a save dialog starts with "*": when it gets the focus the
// "*" is selected, so that typing replaces it.
void SternWählen(QLineEdit* eingabe);

class FileBrowser : public QObject {
    Q_OBJECT
public:
    explicit FileBrowser(QWidget* eltern);

    QComboBox* Laufwerk1;
    QListWidget* Verzeichnis1;
    QListWidget* Datei1;
    QLabel* Aktu_Verz;

    // Starts in Pfad and Laufwerk.
    void laden();
    void musterSetzen(const QString& muster);
    void verzeichnisSetzen(const QString& pfad);
    QString verzeichnis() const { return pfad_; }
    // The chosen file's name, empty when none is chosen.
    QString gewählteDatei() const;
    // The directory's path with the name appended.
    QString pfadVon(const QString& name) const;

signals:
    void dateiGeklickt(const QString& name);
    void dateiDoppelklick(const QString& name);

private:
    void laufwerkGewählt(int index);
    void verzeichnisGewählt(QListWidgetItem* eintrag);
    void dateienFüllen();

    QString pfad_;
    QString muster_ = QStringLiteral("*.q12");
};
