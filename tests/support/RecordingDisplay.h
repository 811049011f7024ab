/*
 * Turns the callbacks of a measurement into list entries and counters that a test compares
 * afterwards. Each list keeps the order of its own events, but the order between different kinds
 * is not recorded. One callback goes the other way: emissivitätsEingabe hands the measurement a
 * text the test has put into eingabe beforehand.
 */
#pragma once
// A measurement display for tests: remembers what the measurement told it.

#include <QList>
#include <QPair>
#include <QStringList>

#include "core/measure/Messanzeige.h"

class RecordingDisplay : public Messanzeige {
public:
    void sucheZeigen(const Suchstand& stand) override {
        // A state without a baud rate is skipped; baud "19200" and address "00" are kept as "19200
        // 00".
        if (!stand.baud.isEmpty()) suche << stand.baud + u' ' + stand.adresse;
    }
    void slotVorbereitet(int slot) override { vorbereitet << slot; }
    void gestartet() override { ++starts; }
    void messwert(const Ablesung& a) override {
        messwerte << a.slot;
        ablesungen << a;
    }
    void statusGelesen(int slot) override { status << slot; }
    void ersterZyklus() override { ++ersteZyklen; }
    void änderungAbgelehnt(int slot, Änderung art) override { abgelehnt << qMakePair(slot, int(art)); }
    // A slot without an entry gives an empty text.
    QString emissivitätsEingabe(int slot) override { return eingabe.value(slot); }
    void hauptfenster(bool zurück) override { hauptfensterZurück << zurück; }
    void beendet() override { ++ende; }
    void leitungGetrennt(const QString& grund) override { getrennt << grund; }
    void leitungVersuch(const QString& grund) override { versuche << grund; }
    void leitungZurück() override { ++zurück; }

    QStringList suche;
    QList<int> vorbereitet, messwerte, status;
    QList<Ablesung> ablesungen;
    QList<QPair<int, int>> abgelehnt;
    QList<bool> hauptfensterZurück;
    QMap<int, QString> eingabe;
    QStringList getrennt, versuche;
    int starts = 0, ersteZyklen = 0, ende = 0, zurück = 0;
};
