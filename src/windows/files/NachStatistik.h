#pragma once
// The statistics panel of the evaluation window: for each device what the
// view shows (the whole measurement or the zoomed part) in figures: the
// number of temperatures, lowest and highest with their clock times, mean,
// standard deviation, the span, the time above a temperature the user
// enters, and apart from them the codes and gaps. Numbers with the decimal
// sign of the system, as the table and the exports have it.

#include <QGroupBox>
#include <array>
#include <optional>

#include "core/files/Auswertstatistik.h"

class Eingabefeld;
class QLabel;

class NachStatistik : public QGroupBox {
    Q_OBJECT
public:
    explicit NachStatistik(QWidget* parent);
    void texteSetzen();

    // The threshold entered, none when the field is empty.
    std::optional<double> schwelle() const;
    void schwelleSetzen(std::optional<double> wert);
    // The figures of a view; einheit " °C" or " °F".
    void zeigen(const Bereichsstatistik& s, const QString& einheit);

    Eingabefeld* TSchwelle;

signals:
    // A threshold was entered (Enter or leaving the field).
    void schwelleGeaendert();

private:
    enum Spalte { Werte, Tiefst, TiefstZeit, Höchst, HöchstZeit, Mittel, Streuung, Spanne, Über, Codes, Lücken, Spalten };
    QLabel* LSchwelle;
    QLabel* LSchwellEinheit;
    std::array<QLabel*, Spalten> titel_{};
    std::array<QLabel*, 3> gerät_{};
    std::array<std::array<QLabel*, Spalten>, 3> wert_{};
    QString einheit_ = QStringLiteral(" °C");
};
