#pragma once
// The title window shown while the program starts. On the first start its
// frame Sprachwahl asks for the language. A click or a key acknowledges it.

#include <QWidget>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;

class Titel : public QWidget {
    Q_OBJECT
public:
    explicit Titel(QWidget* parent = nullptr);

    void sprachwahlZeigen(bool sichtbar);
    bool sprachwahlSichtbar() const;

protected:
    void mousePressEvent(QMouseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    void spracheGewählt(int index);

    QLabel* Bild1;
    QLabel* Bild2;
    QLabel* LName;
    QLabel* LVersion;
    QFrame* Sprachwahl;
    std::array<QCheckBox*, 5> Sprachen{};
};
