#pragma once
// Options → Network: publishing the readings to an MQTT broker as JSON and
// as a Sparkplug B edge node, kept in Calorvue.ini; the password in a file
// only the user may read. Applies from the next measurement on.

#include <QDialog>

#include "core/base/Catalogue.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Netz : public QDialog {
    Q_OBJECT
public:
    explicit Netz(QWidget* parent = nullptr);

    // OK, as its button does: false (with the message shown and the box at
    // fault in focus) while the settings cannot work; else they are kept.
    bool übernehmen();

    QCheckBox *CMqtt, *CSparkplug, *CWeb;
    QLineEdit *TBroker, *TStation, *TCa, *TPasswort, *TWeb, *TToken;
    QLineEdit *TSparkplug, *TGruppe, *TKnoten, *TPrimaer;
    QComboBox* KQos;
    QPushButton *BOK, *BAbbrechen;

private:
    void texteSetzen();
    void freigeben();
    bool melden(const QString& text, QWidget* feld);
    bool geheimnisSpeichern(const QString& pfad, const QString& wert, Tx meldung, QLineEdit* feld);

    QLabel *LBroker, *LBrokerBeispiel, *LStation, *LQos, *LCa, *LPasswort, *LPasswortHinweis, *LNetzHinweis;
    QLabel *LWebAdresse, *LWebBeispiel, *LToken, *LTokenHinweis;
    QLabel *LSparkplug, *LSparkplugBeispiel, *LGruppe, *LKnoten, *LPrimaer, *LSparkplugHinweis;
    class QGroupBox *FMqtt, *FSparkplug, *FWeb;
};
