#pragma once
// What the save dialogs share (a measurement, the parameters, the text
// export): the name field, whose leading "*" is selected when it gets the
// focus so that typing replaces it; "File:" with the name above the file
// list, the directory and drive lists with their captions; and the question
// before a file is overwritten. A dialog adds
// what it shows beneath the lists (raster_, row 5) or the buttons (knöpfe_)
// and what OK does with the name.

#include "windows/common/Dateidialog.h"

class QLineEdit;

class Speicherdialog : public Dateidialog {
public:
    // vorgabe is the name field's first text; endung, when given, stands
    // right of the field (the name is then aligned against it), and a file
    // clicked in the list gives its name without it.
    Speicherdialog(const QString& name, const QString& titel, const QString& vorgabe, const QString& endung,
                   QWidget* parent);

protected:
    void showEvent(QShowEvent* ereignis) override;

    // OK, and a file double-clicked in the list.
    virtual void ok() = 0;
    virtual void dateiDoppelklick() { ok(); }
    // False, with the message, when the field holds no name ("" or "*").
    bool nameGegeben() const;
    // True when ziel may be written: it is not there, or the user wants it
    // overwritten; otherwise the dialog closes.
    bool überschreibenErlaubt(const QString& ziel);

    QLineEdit* Eingabe;
    QGridLayout* raster_;
};
