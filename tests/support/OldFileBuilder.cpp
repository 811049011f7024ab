/*
 * Puts a file together in memory: a header of 123 blanks that the setters overwrite at fixed
 * offsets, and a stream to which records are appended in the order of the calls. The constructor
 * fills in dates and times, so a test sets only what matters to it; a later call of the same
 * setter replaces the field.
 */
#include "support/OldFileBuilder.h"

#include "core/files/Binary.h"

OldFileBuilder::OldFileBuilder(int geräte) : kopf_(123, ' ') {
    kopf_[28] = char('0' + geräte);
    // Taken as seconds since midnight, 36000 is 10:00:00 and 37000 is 10:16:40.
    start(QStringLiteral("03-02-2026"), 36000);
    ende(QStringLiteral("03-02-2026"), 37000);
    erstesDatum(QStringLiteral("03-02-2026"));
}

void OldFileBuilder::text(int off, const QString& t, int breite) {
    // Pads with blanks and cuts what is too long, so the copy has exactly breite bytes and touches
    // no neighbouring field.
    const QByteArray b = t.toLatin1().leftJustified(breite, ' ', true);
    memcpy(kopf_.data() + off, b.constData(), size_t(breite));
}

OldFileBuilder& OldFileBuilder::gerät(int g, const QString& adresse, const QString& emissivität, const QString& t90,
                                      const QString& tcl, const QString& einheit, float tiefst, float höchst,
                                      qint32 anzahl) {
    const int zwei = g == 2;
    text(zwei ? 31 : 29, adresse, 2);
    text(zwei ? 37 : 33, emissivität, 4);
    // Device 2's t90 fills bytes 47 to 53, and device 1's tcl starts at 53; device 2's tcl fills
    // 59 to 68 and covers device 1's unit at 65 to 68. The order of the two calls therefore
    // changes the header.
    text(zwei ? 47 : 41, t90, zwei ? 7 : 6);  // the fields overlap; device 2 comes last
    text(zwei ? 59 : 53, tcl, zwei ? 10 : 6);
    text(zwei ? 69 : 65, einheit, 4);
    le::F32(kopf_.data() + (zwei ? 85 : 81), tiefst);
    le::F32(kopf_.data() + (zwei ? 93 : 89), höchst);
    le::I32(kopf_.data() + (zwei ? 101 : 97), anzahl);
    return *this;
}

OldFileBuilder& OldFileBuilder::start(const QString& datum, float sekunden) {
    text(0, datum, 10);
    le::F32(kopf_.data() + 10, sekunden);
    return *this;
}

OldFileBuilder& OldFileBuilder::ende(const QString& datum, float sekunden) {
    text(14, datum, 10);
    le::F32(kopf_.data() + 24, sekunden);
    return *this;
}

OldFileBuilder& OldFileBuilder::erstesDatum(const QString& datum) {
    text(106, datum, 10);
    return *this;
}

OldFileBuilder& OldFileBuilder::wert(char gerät, float temperatur, float sekunden) {
    QByteArray w(9, '\0');
    w[0] = gerät;
    le::F32(w.data() + 1, temperatur);
    le::F32(w.data() + 5, sekunden);
    strom_ += w;
    return *this;
}

OldFileBuilder& OldFileBuilder::datum(const QString& datum) {
    QByteArray d(36, ' ');
    d[0] = 'D';
    const QByteArray t = datum.toLatin1();
    // Takes ten characters at most, for bytes 19 to 28; a shorter date leaves blanks behind it.
    memcpy(d.data() + 19, t.constData(), size_t(std::min<qsizetype>(10, t.size())));
    strom_ += d;
    return *this;
}

OldFileBuilder& OldFileBuilder::roh(const QByteArray& bytes) {
    strom_ += bytes;
    return *this;
}
