#include "core/params/Parameterdatei.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/SichereDatei.h"
#include "core/files/Messdatei.h"
#include "core/base/Windows1252.h"
#include "core/params/Parameterregeln.h"

namespace {

// The lines of the file, each "KEY=value" and CR LF, in Windows-1252.
class Zeilen {
public:
    void zeile(QStringView schlüssel, QStringView wert) {
        Windows1252Anhängen(text_, schlüssel);
        text_ += '=';
        Windows1252Anhängen(text_, wert);
        text_ += "\r\n";
    }
    void wahr(QStringView schlüssel) { zeile(schlüssel, u"True"); }
    QByteArray text() const { return text_; }

private:
    QByteArray text_;
};

// Hex digits as a number; what is no hex (a short or garbled reply) counts 0.
int HexWert(const QString& ziffern) {
    bool ok = false;
    const int v = ziffern.toInt(&ok, 16);
    return ok ? v : 0;
}

QString OhneCr(QString antwort) {
    if (antwort.endsWith(u'\r')) antwort.chop(1);
    return antwort;
}

// The first characters of a reply; a short reply gives what it has, never its CR.
QString Anfang(const QString& antwort, int anzahl) { return arith::Left(OhneCr(antwort), anzahl); }

// A value from a foreign file quoted in a message, kept short.
QString Zitat(const QString& wert) { return wert.size() > 20 ? wert.left(20) + u'…' : wert; }

// A NUL, or control characters in more than a quarter of the text: no file a
// person or this program wrote.
bool IstBinär(const QString& text) {
    qsizetype steuer = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0) return true;
        if ((u < 0x20 && u != u'\r' && u != u'\n' && u != u'\t') || (u >= 0x7F && u < 0xA0)) ++steuer;
    }
    return steuer * 4 > text.size();
}

Parameterzeile Zerlegen(const QString& zeile) {
    const qsizetype gleich = zeile.indexOf(u'=');
    if (gleich < 0) return {zeile, QString()};
    QString schlüssel = zeile.left(gleich);
    // A file saved in UTF-8 without its mark reads the unit keys' "°" as two characters.
    if (schlüssel == u"\u00C2\u00B0C" || schlüssel == u"\u00C2\u00B0F") schlüssel.remove(0, 1);
    return {schlüssel, zeile.mid(gleich + 1).trimmed()};
}

}  // namespace

QByteArray ParameterdateiText(const Schnappschuss& s, const Gerätefrage& frage) {
    Zeilen z;
    z.zeile(u"STYP", s.typcode);
    z.zeile(u"ST", Anfang(s.status, 6));
    z.zeile(u"GRUNDVON", s.grundVon);
    z.zeile(u"GRUNDBIS", s.grundBis);

    auto feld = [&](QStringView schlüssel, const Schnappschuss::Feld& f) {
        if (f.gezeigt) z.zeile(schlüssel, f.text);
    };
    auto liste = [&](QStringView schlüssel, const Schnappschuss::Liste& l) {
        if (l.gezeigt) z.zeile(schlüssel, QString::number(l.position));
    };
    auto wahl = [&](QStringView schlüssel, const Schnappschuss::Wahl& w) {
        if (w.gezeigt && w.gewählt) z.wahr(schlüssel);
    };

    wahl(u"°C", s.celsius);
    wahl(u"°F", s.fahrenheit);
    z.zeile(u"REMI", s.emi);
    feld(u"RSCHALT", s.schalt);
    feld(u"RHYST", s.hyst);
    liste(u"RMA", s.ma);
    // The basic range row is always on screen, so the range goes in twice;
    // only this pair is applied, and only by type 80.
    z.zeile(u"GRUNDVON", s.grundVon);
    z.zeile(u"GRUNDBIS", s.grundBis);
    if (s.typcode == u"80") z.zeile(u"RME", QString::number(s.me));
    feld(u"RSP1", s.sp1);
    feld(u"RSP2", s.sp2);
    feld(u"RHY", s.hy);
    feld(u"RYX", s.yx);
    wahl(u"OMIN", s.min);
    wahl(u"OMAX", s.max);
    wahl(u"OMAN", s.man);
    wahl(u"OAUTO", s.automatik);
    feld(u"RTUMG", s.tumg);
    if (s.gießGezeigt) {
        z.zeile(u"TO", Anfang(frage(QStringLiteral("to")), 2));
        z.zeile(u"TP", Anfang(frage(QStringLiteral("tp")), 2));
        z.zeile(u"TQ", Anfang(frage(QStringLiteral("tq")), 2));
    }
    if (s.tvGezeigt) {
        const QString os = Anfang(frage(QStringLiteral("os")), 2);
        z.zeile(u"OS", os);
        const int bits = HexWert(os);
        if (bits & 1) {
            const QString ox = frage(QStringLiteral("ox"));
            // Without its first character and the last two (the CR among them).
            z.zeile(u"OX", arith::Mid(ox, 2, std::max(0, int(ox.size()) - 3)));
        }
        if (!(bits & 8)) z.zeile(u"OG", OhneCr(frage(QStringLiteral("og"))));
    }
    if (s.typcode == u"07") {
        z.zeile(u"S1", Anfang(frage(QStringLiteral("s1")), 4));
        z.zeile(u"S2", Anfang(frage(QStringLiteral("s2")), 4));
        z.zeile(u"HL", Anfang(frage(QStringLiteral("hl")), 2));
    }
    if (s.pidGezeigt) {
        const QString rs = OhneCr(frage(QStringLiteral("Rs")));
        z.zeile(u"RS", rs);
        if (ReglerAn(rs)) z.zeile(u"RP", OhneCr(frage(QStringLiteral("Rp"))));
    }
    liste(u"RT90", s.t90);
    liste(u"RTCL", s.tcl);
    wahl(u"QOPT1", s.qopt1);
    wahl(u"QOPT2", s.qopt2);
    wahl(u"QOPT5", s.qopt5);
    feld(u"RK", s.k);
    feld(u"RAB", s.ab);
    feld(u"TEILVON", s.teilVon);
    feld(u"TEILBIS", s.teilBis);
    return z.text();
}

bool ParameterdateiSchreiben(const QString& pfad, const QByteArray& text, QString* fehler) {
    return DateiGanzSchreiben(pfad, text, fehler);
}

std::optional<Parameterdatei> ParameterdateiLesen(const QString& pfad, QString* fehler) {
    auto ablehnen = [&](const QString& grund) -> std::optional<Parameterdatei> {
        if (fehler) *fehler = grund;
        return std::nullopt;
    };
    if (!QFileInfo::exists(pfad)) return ablehnen(T(Tx::DateiFehlt).arg(pfad));
    // A pipe would block the dialog, a device feed it without end.
    if (!IstNormaleDatei(pfad)) return ablehnen(T(Tx::DateiKeineNormale).arg(pfad));
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return ablehnen(T(Tx::DateiNichtLesbar).arg(pfad, datei.errorString()));
    // One byte more than allowed tells a file that is too large, whatever size it claims.
    const QByteArray roh = datei.read(ParameterdateiHöchstBytes + 1);
    if (datei.error() != QFile::NoError) return ablehnen(T(Tx::DateiNichtLesbar).arg(pfad, datei.errorString()));
    if (roh.isEmpty()) return ablehnen(T(Tx::ParDateiLeer).arg(pfad));
    if (roh.size() > ParameterdateiHöchstBytes) return ablehnen(T(Tx::ParDateiZuGross).arg(pfad).arg(ParameterdateiHöchstBytes));

    // Files are in the program's code page, so device bytes (an overlay text)
    // go back to the device as they came; an editor that marks its UTF-8 with
    // a byte-order mark is read as such.
    QString text;
    if (roh.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8(roh);
        if (utf8.hasError()) text = Windows1252Lesen(roh);
    } else {
        text = Windows1252Lesen(roh);
    }
    if (IstBinär(text)) return ablehnen(T(Tx::ParDateiBinaer).arg(pfad));

    QStringList zeilen = text.split(u'\n');
    for (QString& z : zeilen)
        if (z.endsWith(u'\r')) z.chop(1);
    // The line end of the last line leaves an empty piece behind it.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty()) zeilen.removeLast();
    if (zeilen.size() < 4) return ablehnen(T(Tx::ParDateiZuKurz).arg(pfad).arg(zeilen.size()));
    if (!zeilen[0].startsWith(QStringLiteral("STYP="))) return ablehnen(T(Tx::ParDateiKeinTyp).arg(pfad));

    Parameterdatei p;
    p.typcode = Zerlegen(zeilen[0]).wert;
    p.status = Zerlegen(zeilen[1]).wert;
    p.grundVon = Zerlegen(zeilen[2]).wert;
    p.grundBis = Zerlegen(zeilen[3]).wert;
    static const QRegularExpression zweiZiffern(QStringLiteral("^[0-9]{2}$"));
    if (!zweiZiffern.match(p.typcode).hasMatch()) return ablehnen(T(Tx::ParDateiTypUngueltig).arg(pfad, Zitat(p.typcode)));
    // The status is whatever the device answered, nothing for one without a
    // status query; the loading compares its bits.
    for (qsizetype i = 4; i < zeilen.size(); ++i)
        if (!zeilen[i].isEmpty()) p.zeilen.append(Zerlegen(zeilen[i]));
    return p;
}

Passung ParameterdateiPrüfen(const Parameterdatei& datei, const QString& typcode, const QString& gerätestatus,
                             const QString& grundVon, const QString& grundBis) {
    Passung p;
    const Passung::Meldung typFalsch{T(Tx::GeraetetypPasstNicht), Symbol::Fehler};
    if (typcode != datei.typcode) {
        p.meldungen.append(typFalsch);
        return p;
    }
    // Type 80 takes its basic range from the file.
    if (typcode != u"80" &&
        (arith::Val(grundVon) != arith::Val(datei.grundVon) || arith::Val(grundBis) != arith::Val(datei.grundBis)))
        p.meldungen.append({T(Tx::GrundbereichAnders), Symbol::Information});

    // Bits that tell variants of one type apart, byte by byte.
    constexpr int masken[3] = {0x30, 0x60, 0x06};
    for (int b = 0; b < 3; ++b) {
        const int gerät = HexWert(arith::Mid(gerätestatus.left(6), 2 * b + 1, 2));
        const int aus = HexWert(arith::Mid(datei.status, 2 * b + 1, 2));
        if ((gerät & masken[b]) != (aus & masken[b])) {
            p.meldungen.append(typFalsch);
            return p;
        }
    }
    p.passt = true;
    return p;
}

QString ParameterdateiName(const QString& eingabe) {
    if (eingabe.size() >= 5 && eingabe.endsWith(QStringLiteral(".pyr"), Qt::CaseInsensitive)) return eingabe;
    const qsizetype punkt = eingabe.indexOf(u'.');
    return (punkt >= 0 ? eingabe.left(punkt) : eingabe) + QStringLiteral(".pyr");
}

bool ReglerAn(const QString& rs) { return HexWert(rs.left(1)) & 8; }

QStringList ReglerBefehle(const QString& rp) {
    using arith::Mid;
    const long long sollwert = arith::RundenGerade(arith::Val(Mid(rp, 1, 5)));
    return {QStringLiteral("Xs") + HexVierstellig(sollwert), QStringLiteral("Xp") + Mid(rp, 6, 4),
            QStringLiteral("Ti") + Mid(rp, 10, 5), QStringLiteral("Td") + Mid(rp, 15, 5),
            QStringLiteral("Yx") + Mid(rp, 20, 4)};
}
