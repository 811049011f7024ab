#pragma once
// The drive, directory and file lists that the file dialogs are built from.
// Every change of directory or drive is written back to Pfad and Laufwerk, so
// the next file dialog starts where the last one ended.

#include <QObject>
#include <QString>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QWidget;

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
