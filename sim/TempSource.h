#pragma once
// Where a simulated device's readings come from: a constant, a ramp, a sine
// with noise, or a scripted list that may hold the reply codes ("88880",
// "88888", "80000", "75550", "74440") as they stand.

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <functional>

// The "ms" reply for a reading in tenths of a degree: five digits, or a minus
// and four.
QByteArray Zehntelantwort(long zehntel);

class TempSource {
public:
    enum class Art { Konstant, Rampe, Sinus, Liste };

    // "constant:850", "ramp:600:1200:60" (from, to, seconds, then again),
    // "sine:900:50:30:2" (mean, amplitude, period s, noise), "script:850,88880,
    // 860" (in turn, then again). Returns false for a text it cannot read.
    bool lesen(const QString& beschreibung);

    // The next reading as the "ms" reply: five digits, tenths of a degree in
    // the unit asked for, or a code of the script. gesehen turns the object's
    // true temperature (°C) into the one the device sees (its emissivity).
    QByteArray nächsteAntwort(bool fahrenheit, const std::function<double(double)>& gesehen = {});

    QString beschreibung() const { return beschreibung_; }

private:
    double celsius();

    Art art_ = Art::Konstant;
    double a_ = 850, b_ = 0, c_ = 0, d_ = 0;
    QStringList liste_;
    int position_ = 0;
    QString beschreibung_ = QStringLiteral("constant:850");
    double startMs_ = 0;   // on the clock in use
    QRandomGenerator zufall_{1234};
};
