#pragma once
// Under each device's port frame of the interface settings: which device file
// the chosen COMn stands for, chosen from the serial ports this computer has
// (USB adapters with their description and serial number, the stable
// /dev/serial/by-id name where there is one). The choice goes into
// Calorvue.ports.

#include <QWidget>

#include "core/link/PortMap.h"

class QComboBox;
class QLabel;

class Portwahl : public QWidget {
    Q_OBJECT
public:
    Portwahl(int slot, QWidget* parent);

    // The COMn the slot uses now; the list shows what it stands for.
    void portSetzen(int portnummer);
    void texteSetzen();

signals:
    // COMn now stands for another device file (Calorvue.ports written).
    void zugeordnet(int portnummer);

private:
    void füllen();
    void gewählt(int index);

    const int slot_;
    int portnummer_ = 0;
    QLabel* LAnschluss;
    QComboBox* Anschluss;
    QList<SeriellerAnschluss> anschlüsse_;
};
