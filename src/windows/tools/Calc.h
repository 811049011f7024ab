#pragma once
// The IR calculator: from an optic's aperture D, focus distance a and spot M
// at the focus, the spot at another distance and the distance of a given
// spot, beyond the focus (a1, M1) and between optic and focus (a2, M2).
// Nothing is stored or sent to a device.

#include <QDialog>

class Eingabefeld;
class QLabel;
class QPushButton;

class Calc : public QDialog {
    Q_OBJECT
public:
    explicit Calc(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void texteSetzen();
    void anordnen();
    void basisBetreten(Eingabefeld* feld);
    void basisVerlassen(Eingabefeld* feld);
    void seiteBetreten(Eingabefeld* feld);
    void seiteVerlassen(Eingabefeld* feld);
    void stufeDrei();
    void ablehnen(Eingabefeld* feld);
    bool basisVollständig() const;

    QWidget* Picture1;
    Eingabefeld *D, *A, *M, *A1, *M1, *A2, *M2;
    QLabel *LD, *LA, *LM, *LA1, *LM1, *LA2, *LM2;
    QLabel *Label1, *LAbstand, *LMessfleck, *LAper, *Label3;
    QPushButton *BOK, *BBerechnen, *BSchliessen;
};
