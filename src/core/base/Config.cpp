#include "core/base/Config.h"

#include <QMap>

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Language.h"
#include "core/base/SichereDatei.h"
#include "core/base/Signale.h"
#include "core/base/WorkDir.h"

namespace {

// Set while writing fails, so one failing stretch is reported once.
bool schreibfehlerGemeldet = false;

QString GanzzahlZeile(int wert) { return arith::Str(static_cast<long long>(wert)) + u' '; }

QString MitTrenner(QString pfad) {
    if (!pfad.endsWith(u'/')) pfad += u'/';
    return pfad;
}

// Reads the file into G. False on any fault; G may then hold a part of it.
bool Einlesen() {
    // Only a regular file, and only as much as twenty lines can hold: a pipe
    // or a device in its place counts as a damaged file.
    const QString pfad = workdir::datei(workdir::KonfigDatei);
    if (!QFileInfo(pfad).isFile()) return false;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return false;
    constexpr qint64 Höchstens = 64 * 1024;
    const QByteArray roh = datei.read(Höchstens + 1);
    if (roh.size() > Höchstens) return false;
    const QString inhalt = QString::fromUtf8(roh);
    QStringList zeilen = inhalt.split(u'\n');
    if (inhalt.endsWith(u'\n')) zeilen.removeLast();
    for (QString& z : zeilen) {
        if (z.endsWith(u'\r')) z.chop(1);
    }
    if (zeilen.size() < 20) return false;

    auto feld = [&](int nr) { return KonfigFeld(zeilen[nr - 1]); };
    long long sprache = 0;
    long long erinnerung = 0;
    if (!arith::IstGanzzahl(feld(1), &sprache)) return false;
    G.Sprache = static_cast<int>(sprache);
    G.Intervall = feld(2);
    G.Datenpfad = feld(3);
    G.Datenkompression = feld(5);
    G.AnzahlGeräte = feld(6);
    if (!arith::IstGanzzahl(feld(7), &erinnerung)) return false;
    G.Erinnerung = static_cast<int>(erinnerung);
    for (int i = 1; i <= 2; ++i) {
        const int basis = 8 + 6 * (i - 1);
        G.Adresse(i) = feld(basis);
        G.ComPort(i) = feld(basis + 1);
        G.GrafikUnten(i) = feld(basis + 2);
        G.GrafikOben(i) = feld(basis + 3);
        G.BalkenUnten(i) = feld(basis + 4);
        G.BalkenOben(i) = feld(basis + 5);
        // The trend graph needs an upper limit above the lower one.
        const double unten = arith::Val(G.GrafikUnten(i));
        if (!(unten < arith::Val(G.GrafikOben(i)))) G.GrafikOben(i) = QString::number(unten + 50, 'g', 15);
    }
    G.Baudrate = feld(20);
    // Any other text is used as it stands: the windows that use a value
    // judge it, and one odd line costs none of the others.
    return true;
}

}  // namespace

QString KonfigFeld(const QString& zeile) {
    int i = 0;
    while (i < zeile.size() && (zeile[i] == u' ' || zeile[i] == u'\t')) ++i;
    if (i < zeile.size() && zeile[i] == u'"') {
        const int ende = zeile.indexOf(u'"', i + 1);
        return ende < 0 ? zeile.mid(i + 1) : zeile.mid(i + 1, ende - i - 1);
    }
    const int komma = zeile.indexOf(u',', i);
    return komma < 0 ? zeile.mid(i) : zeile.mid(i, komma - i);
}

namespace {

QMap<Laufwert, QString>& Laufwerte() {
    static QMap<Laufwert, QString> werte;
    return werte;
}

QString& Feld(Laufwert feld) {
    switch (feld) {
        case Laufwert::Intervall: return G.Intervall;
        case Laufwert::ComPort1: return G.ComPort(1);
        case Laufwert::Adresse1: return G.Adresse(1);
        case Laufwert::Baudrate: break;
    }
    return G.Baudrate;
}

}  // namespace

void KonfigNurFürDiesenLauf(Laufwert feld) {
    if (!Laufwerte().contains(feld)) Laufwerte().insert(feld, Feld(feld));
}

void KonfigLaufwerteVergessen() { Laufwerte().clear(); }

QStringList KonfigZeilen() {
    // What holds for this run only goes into the file as the file had it.
    const auto wert = [](Laufwert feld) { return Laufwerte().value(feld, Feld(feld)); };
    QStringList z;
    z << GanzzahlZeile(G.Sprache) << wert(Laufwert::Intervall) << G.Datenpfad << QString() << G.Datenkompression
      << G.AnzahlGeräte << GanzzahlZeile(G.Erinnerung);
    for (int i = 1; i <= 2; ++i) {
        z << (i == 1 ? wert(Laufwert::Adresse1) : G.Adresse(i)) << (i == 1 ? wert(Laufwert::ComPort1) : G.ComPort(i))
          << G.GrafikUnten(i) << G.GrafikOben(i) << G.BalkenUnten(i) << G.BalkenOben(i);
    }
    z << wert(Laufwert::Baudrate);
    return z;
}

void KonfigFehlerVergessen() { schreibfehlerGemeldet = false; }

bool KonfigSchreiben() {
    G.Datenpfad = MitTrenner(G.Datenpfad);
    emit signale().einstellungenGeaendert();

    QByteArray inhalt;
    for (const QString& zeile : KonfigZeilen()) inhalt += zeile.toUtf8() + "\r\n";
    const QString name = workdir::datei(workdir::KonfigDatei);
    // Written beside and put in place, so a full disk never leaves half a
    // file; in a folder that only allows changing the existing file it is
    // written in place.
    QString fehler;
    if (DateiGanzSchreiben(name, inhalt, &fehler, true)) {
        schreibfehlerGemeldet = false;
        return true;
    }
    if (!schreibfehlerGemeldet) {
        schreibfehlerGemeldet = true;
        dialogs().meldung(T(Tx::KonfigNichtGeschrieben).arg(name, fehler), Symbol::Warnung);
    }
    return false;
}

void KonfigStandardwerte() {
    for (int i = 1; i <= 2; ++i) {
        G.ComPort(i) = i == 1 ? QStringLiteral("COM1:") : QStringLiteral("COM2:");
        G.GrafikUnten(i) = QStringLiteral("0000");
        G.GrafikOben(i) = QStringLiteral("2000");
        G.BalkenUnten(i) = QStringLiteral("0600");
        G.BalkenOben(i) = QStringLiteral("0900");
        G.Adresse(i) = QStringLiteral("00");
    }
    G.Sprache = 99;
    G.Intervall = QStringLiteral("00:01.00");
    G.Datenkompression = QStringLiteral("+");
    G.AnzahlGeräte = QStringLiteral("1");
    G.Datenpfad = MitTrenner(workdir::pfad());
    G.Baudrate = QStringLiteral("19200");
    G.Erinnerung = Wahr;
}

void KonfigLesen() {
    if (Einlesen()) {
        SpracheSetzen();
        return;
    }
    dialogs().piep();
    dialogs().meldung(T(Tx::KonfigKorrupt), Symbol::Warnung);
    KonfigStandardwerte();
    KonfigSchreiben();
    SpracheSetzen();
}

void SpracheWählen(int sprache) {
    const int alt = G.Sprache;
    G.Sprache = sprache;
    if (alt != sprache) KonfigSchreiben();
    SpracheSetzen();
}
