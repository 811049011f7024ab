#pragma once
// Builds files of the old ".q10" format for tests: a header and an item stream
// of values and date marks.

#include <QByteArray>
#include <QString>

class OldFileBuilder {
public:
    explicit OldFileBuilder(int geräte);

    // Header fields of a device (1 or 2).
    OldFileBuilder& gerät(int g, const QString& adresse, const QString& emissivität, const QString& t90,
                          const QString& tcl, const QString& einheit, float tiefst, float höchst, qint32 anzahl);
    OldFileBuilder& start(const QString& datum, float sekunden);
    OldFileBuilder& ende(const QString& datum, float sekunden);
    OldFileBuilder& erstesDatum(const QString& datum);

    OldFileBuilder& wert(char gerät, float temperatur, float sekunden);
    OldFileBuilder& datum(const QString& datum);
    OldFileBuilder& roh(const QByteArray& bytes);

    QByteArray bytes() const { return kopf_ + strom_; }

private:
    void text(int off, const QString& t, int breite);
    QByteArray kopf_;
    QByteArray strom_;
};
