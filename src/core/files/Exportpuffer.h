#pragma once
// The bytes of an export gathered in memory and handed to the target in large
// pieces; the first failed write is kept, and nothing is written after it.

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <cstring>

class Exportpuffer {
public:
    explicit Exportpuffer(QIODevice& ziel) : ziel_(ziel), puffer_(Stück, Qt::Uninitialized) {}

    // Room for n bytes at the end: write into it, then hand the end over.
    char* platz(qsizetype n) {
        if (belegt_ + n > puffer_.size()) {
            schreiben();
            if (n > puffer_.size()) puffer_.resize(n);
        }
        return puffer_.data() + belegt_;
    }
    void gefüllt(const char* ende) { belegt_ = ende - puffer_.constData(); }
    void anhängen(QByteArrayView bytes) {
        if (bytes.isEmpty()) return;
        char* p = platz(bytes.size());
        std::memcpy(p, bytes.data(), size_t(bytes.size()));
        gefüllt(p + bytes.size());
    }

    // Writes out everything and flushes a file; false after any failure.
    bool abschließen();
    bool fehlerfrei() const { return !fehlerhaft_; }
    QString fehler() const { return fehler_; }

private:
    static constexpr qsizetype Stück = 1 << 20;
    void schreiben();

    QIODevice& ziel_;
    QByteArray puffer_;
    qsizetype belegt_ = 0;
    bool fehlerhaft_ = false;
    QString fehler_;
};
