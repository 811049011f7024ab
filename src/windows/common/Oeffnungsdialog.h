#pragma once
// What the open dialogs share (a measurement, a parameter file): the file
// list under its caption, with the list of file types beneath it where a
// dialog has several, and the directory and drive lists with their captions.
// OK without a chosen file asks for one; OK and a double click open it.

#include <QStringList>

#include "windows/common/Dateidialog.h"

class QComboBox;

class Oeffnungsdialog : public Dateidialog {
public:
    // dateiText is the file list's caption; typen, when given, fill the type
    // list Combo1 (the first chosen), which the dialog connects itself.
    Oeffnungsdialog(const QString& name, const QString& titel, const QString& dateiText, const QStringList& typen,
                    QWidget* parent);

    // Opens the chosen file; false when nothing was opened.
    virtual bool öffnen() = 0;

protected:
    QComboBox* Combo1 = nullptr;
};
