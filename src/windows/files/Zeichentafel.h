#pragma once
// A white surface that writes text in character cells of a fixed-pitch font,
// as the table window lays out its header and rows: column and row (rows may
// be fractions) count from 1.

#include <QColor>
#include <QList>
#include <QWidget>

class Zeichentafel : public QWidget {
    Q_OBJECT
public:
    explicit Zeichentafel(QWidget* parent = nullptr);

    struct Text {
        double spalte, zeile;
        QString text;
        bool fett = false;
    };
    void setzen(const QList<Text>& kopf) { kopf_ = kopf; update(); }
    // The rows below the header, from row `ab` on.
    void zeilenSetzen(const QStringList& zeilen, int ab, int spalte) {
        zeilen_ = zeilen;
        ab_ = ab;
        spalteZeilen_ = spalte;
        update();
    }
    void zeilenLeeren() { zeilenSetzen({}, ab_, spalteZeilen_); }
    const QStringList& zeilen() const { return zeilen_; }
    // Whole character rows that fit.
    int zeilenImFenster() const;
    QSize zelle() const;

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    QList<Text> kopf_;
    QStringList zeilen_;
    int ab_ = 7, spalteZeilen_ = 2;
};

// The fixed-pitch font of tables, on the screen and on paper.
QFont Tabellenschrift(int punkte = 10);
