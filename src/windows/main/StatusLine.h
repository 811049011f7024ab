#pragma once
// The status line of the main window: ports and addresses of the device
// slots, the measuring interval, the baud rate and the measurement file, and
// beside it what was last done with it (what an export wrote where).

#include <QWidget>

class ClickLabel;
class QFrame;
class QLabel;

class StatusLine : public QWidget {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    // Takes the settings from G, as every KonfigSchreiben does.
    void auffrischen();
    void texteSetzen();
    void pfadSetzen(const QString& pfad);
    QString pfad() const;
    void meldungSetzen(const QString& text);

    ClickLabel* PKompress;

signals:
    void schnittstelleGeklickt();
    void intervallGeklickt();
    void kompressGeklickt();
    void mausBewegt();

protected:
    void mouseMoveEvent(QMouseEvent* ereignis) override;

private:
    ClickLabel* Nummer1;
    ClickLabel* Nummer2;
    ClickLabel* ComG1;
    ClickLabel* ComG2;
    ClickLabel* StatusAdr1;
    ClickLabel* StatusAdr2;
    ClickLabel* AdrG1;
    ClickLabel* AdrG2;
    ClickLabel* Label1;
    ClickLabel* StatusIntervall;
    ClickLabel* StatusBaud;
    ClickLabel* StatusPfad;
    QLabel* StatusMeldung;
    QFrame* Line2;
    QFrame* Line3;
};
