#pragma once
// The interface test window: a typed command sent once to the device in
// slot 1, its raw reply and length shown, then the same command sent 100 to
// 10000 times in a row with the failed sends counted and the run timed.

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class Schnitttest : public QDialog {
    Q_OBJECT
public:
    explicit Schnitttest(QWidget* parent = nullptr);

    // Escape and the close box end a running test first.
    void reject() override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    void senden();
    void wiederholen(int anzahl);
    void läuftZeigen(bool läuft);

    QLabel* Label4;
    QLineEdit* Text1;
    QLabel* Label3;
    QPushButton* BSenden;
    QLabel* LAntwort;
    QLabel* Label5;
    QLabel* LLänge;
    QFrame* Picture1;
    std::array<QPushButton*, 5> BAnzahl{};   // B100 ... B10000
    QLabel* Label1;
    QLabel* LCount;
    QLabel* Label2;
    QLabel* LFehler;
    QLabel* LZeit;
    QPushButton* BAbbrechen;
    QPushButton* BSchliessen;

    // The command and the reply length of the last single send: a run repeats them.
    QString befehl_;
    int erwartet_ = 0;
    bool läuft_ = false;
    bool abbrechen_ = false;
};
