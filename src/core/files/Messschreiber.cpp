#include "core/files/Messschreiber.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "core/base/Arith.h"
#include "core/base/Clock.h"
#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/files/Binary.h"
#include "core/files/DateCode.h"
#include "core/files/PourFile.h"
#include "core/files/StandardFormat.h"
#include "core/link/Transaction.h"

namespace {

QFile& Datei2() {
    static QFile datei;
    return datei;
}

QFile& GießDatei() {
    static QFile datei;
    return datei;
}

QString& fehlertext() {
    static QString f;
    return f;
}

bool Schreiben(qint64 offset, const QByteArray& daten) {
    QFile& d = Datei2();
    if (!d.isOpen()) {
        fehlertext() = QStringLiteral("not open");
        return false;
    }
    if (!d.seek(offset) || d.write(daten) != daten.size()) {
        fehlertext() = d.errorString();
        return false;
    }
    return true;
}

QByteArray Text(const QString& t, int breite) {
    return t.toLatin1().leftJustified(breite, ' ', true);
}

}  // namespace

QString Messdateifehler() { return fehlertext(); }

bool MessdateiOffen() { return Datei2().isOpen(); }

int EmissivitätsCode(int i) {
    if (G.Kanalmodus(i) == 2) return int(arith::Val(G.Verhältnis(i))) + 2000;
    return int(arith::RundenGerade(1000.0 * arith::Val(G.Emissionsgrad(i))));
}

bool StandardDateiAnlegen() {
    fehlertext().clear();
    G.AnzahlWerte = 0;
    MessdateienSchließen();
    QFile& d = Datei2();
    d.setFileName(workdir::datei(workdir::StandardDatei));
    // Unbuffered: every record reaches the system at once, so not even a killed
    // program loses a reading.
    if (!d.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) {
        fehlertext() = d.errorString();
        return false;
    }
    if (G.Gießstrahlaufzeichnung) {
        QFile& g = GießDatei();
        g.setFileName(workdir::datei(workdir::GiessDatei));
        if (!g.open(QIODevice::WriteOnly | QIODevice::Truncate)) fehlertext() = g.errorString();
    }
    QByteArray kopf(q12::Kopflänge, ' ');
    kopf[q12::OffGeräte] = G.AnzahlGeräte == u"2" ? '2' : '1';
    G.StartDatum = uhr().jetzt();
    le::F64(kopf.data() + q12::OffStart, DatumZahl(G.StartDatum));
    G.StartTag = G.StartDatum.date();
    G.StartDatumText = KurzesDatum(G.StartTag);
    G.LetztesDatum = G.StartTag;
    const int geräte = G.AnzahlGeräte == u"2" ? 2 : 1;
    for (int i = 1; i <= geräte; ++i) {
        char* b = kopf.data() + q12::Blockanfang(i);
        const int t90 = int(arith::Val(G.EinstellzeitCode(i)));
        const int tcl = int(arith::Val(G.LöschzeitCode(i)));
        const QByteArray t90Text = Text(t90 >= 0 && t90 < 7 ? G.Einstellzeiten[1][t90] : QString(), 7);
        const QByteArray tclText = Text(tcl >= 0 && tcl < 10 ? G.Löschzeiten[1][tcl] : QString(), 7);
        memcpy(b + q12::BlockT90, t90Text.constData(), 7);
        memcpy(b + q12::BlockTcl, tclText.constData(), 7);
        b[q12::BlockEinheit] = G.Einheit(i).endsWith(u'F') ? 'F' : 'C';
        le::I16(b + q12::BlockAdresse, qint16(arith::Val(G.Adresse(i))));
    }
    return Schreiben(0, kopf);
}

bool WerteSchreiben() {
    ++G.AnzahlWerte;
    const qint64 n = G.AnzahlWerte;
    const int geräte = G.AnzahlKanäle == 2 ? 2 : 1;
    QByteArray schritt(q12::Satzlänge * geräte, '\0');
    for (int i = 1; i <= geräte; ++i) {
        qint64 tag = TageZwischen(G.StartTag, G.MessDatum(i));
        // A small step back within the same day (a coarse clock tick against the
        // stopwatch) is evened out; a big one is the change to a new day.
        if (n > 1 && G.Zeitstempel(i) < G.LetzterZeitstempel(i) &&
            G.LetzterZeitstempel(i) - G.Zeitstempel(i) < 85000) {
            G.Zeitstempel(i) = G.LetzterZeitstempel(i) + 1;
            if (G.Zeitstempel(i) > 86399999) {
                G.Zeitstempel(i) -= 86400000;
                ++tag;
            }
        }
        // The field holds 0 to 255 days; a longer measurement keeps the last.
        tag = std::clamp<qint64>(tag, 0, 255);
        char* p = schritt.data() + q12::Satzlänge * (i - 1);
        p[0] = char(static_cast<unsigned char>(tag));
        le::F32(p + 1, G.Messwert(i));
        le::I32(p + 5, qint32(G.Zeitstempel(i)));
        le::I16(p + 9, qint16(EmissivitätsCode(i)));
        G.LetzterZeitstempel(i) = G.Zeitstempel(i);
    }
    // Both devices' records of a time step lie side by side.
    const bool ok = Schreiben(q12::Satzoffset(geräte, 1, n), schritt);

    if (G.Gießstrahlaufzeichnung && n % 49 == 0) {
        QString antwort;
        DirektBefehl(QStringLiteral("tg"), antwort);
        const QString zustand = arith::Left(antwort, 1);
        if (zustand != G.TgZustand) {
            G.TgZustand = zustand;
            QFile& g = GießDatei();
            if (g.isOpen()) {
                g.write(GießZeile(uhr().jetzt(), antwort).toLatin1() + "\r\n");
                g.flush();
            }
        }
    }
    return ok;
}

bool DateikopfNachtragen() {
    G.EndDatum = uhr().jetzt();
    QByteArray teil(8, '\0');
    le::F64(teil.data(), DatumZahl(G.EndDatum));
    bool ok = Schreiben(q12::OffEnde, teil);
    QByteArray extreme(8, '\0');
    le::F32(extreme.data(), G.MaxWert(1));
    le::F32(extreme.data() + 4, G.MinWert(1));
    ok &= Schreiben(q12::OffBlock1, extreme);
    QByteArray anzahl(4, '\0');
    le::I32(anzahl.data(), qint32(G.AnzahlWerte));
    ok &= Schreiben(q12::OffAnzahl, anzahl);
    if (G.AnzahlGeräte == u"2") {
        le::F32(extreme.data(), G.MaxWert(2));
        le::F32(extreme.data() + 4, G.MinWert(2));
        ok &= Schreiben(q12::OffBlock2, extreme);
    }
    if (ok && !Datei2().flush()) {
        fehlertext() = Datei2().errorString();
        ok = false;
    }
    return ok;
}

bool EndmarkeSchreiben() {
    const int geräte = G.AnzahlKanäle == 2 ? 2 : 1;
    return Schreiben(q12::Kopflänge + q12::Satzlänge * geräte * G.AnzahlWerte, QByteArrayLiteral("E"));
}

void MessdateienSchließen() {
    QFile& d = Datei2();
    QFile& g = GießDatei();
    if (d.isOpen()) d.close();
    if (g.isOpen()) {
        g.close();
        const QDateTime geändert = QFileInfo(d.fileName()).lastModified();
        if (geändert.isValid() && g.open(QIODevice::Append)) {
            g.setFileTime(geändert, QFileDevice::FileModificationTime);
            g.close();
        }
    }
}

long long TageszeitMs() {
    for (;;) {
        const double basis = 1000.0 * G.SekundenStart;
        const double verstrichen = uhr().stoppuhrMs();
        G.Heute = uhr().heute();
        if (G.LetztesDatum.isValid() && G.Heute > G.LetztesDatum) {
            // Midnight has passed since the last tick of the second timer.
            uhr().stoppuhrNeu();
            G.SekundenStart = uhr().sekundenSeitMitternacht();
            G.SekundeVergangen = true;
            G.LetztesDatum = G.Heute;
            continue;
        }
        G.LetztesDatum = G.Heute;
        const long long t = std::llround(basis + verstrichen);
        return t >= 86400000 ? t - 86400000 : t;
    }
}
