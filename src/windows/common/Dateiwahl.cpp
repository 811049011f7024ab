/*
 * Asks for the file to save to and completes a name typed without an ending; dateiwahl() hands out
 * one shared dialog object unless dateiwahlSetzen() has put another in its place.
 */
#include "windows/common/Dateiwahl.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

QString Dateiwahl::speichern(QWidget* eltern, const QString& titel, const QString& vorschlag, const QString& filter) {
    QString gewählt;
    QString pfad = QFileDialog::getSaveFileName(eltern, titel, vorschlag, filter, &gewählt);
    if (pfad.isEmpty() || !QFileInfo(pfad).suffix().isEmpty()) return pfad;
    // "PNG (*.png)": the ending of the filter chosen.
    static const QRegularExpression endung(QStringLiteral("\\*(\\.[A-Za-z0-9]+)"));
    // The first ending counts: "(*.jpg *.jpeg)" turns "Bild" into "Bild.jpg", while "(*.*)"
    // matches nothing and leaves the name as typed.
    const QRegularExpressionMatch m = endung.match(gewählt);
    return m.hasMatch() ? pfad + m.captured(1) : pfad;
}

namespace {
Dateiwahl* gesetzt = nullptr;
}  // namespace

Dateiwahl& dateiwahl() {
    static Dateiwahl dialog;
    return gesetzt ? *gesetzt : dialog;
}

void dateiwahlSetzen(Dateiwahl* wahl) { gesetzt = wahl; }
