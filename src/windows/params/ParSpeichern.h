#pragma once
// Saving the parameters of device 1 to a ".pyr" file. The dialog knows only
// the file's name rules; the parameter window hands it what builds the text
// (which may ask the device), so the text is built only once the name and the
// overwrite question are settled.

#include <functional>

#include "windows/common/Speicherdialog.h"

class ParSpeichern : public Speicherdialog {
    Q_OBJECT
public:
    explicit ParSpeichern(std::function<QByteArray()> dateitext, QWidget* parent = nullptr);

    // Saves under the name in Eingabe, as OK does; true when the file was written.
    bool speichern();

private:
    void ok() override;
    void knöpfe(bool an);

    std::function<QByteArray()> dateitext_;
};

// Shows the save dialog modally.
void ParSpeichernZeigen(QWidget* parent, std::function<QByteArray()> dateitext);
