// The commands of a simulated camera's video overlay: its state "os", the
// text line "ox", the brightness "og" and the clock it shows ("oj" date,
// "ot" time). Text and clock are written without waiting for a reply, so the
// device takes them silently. A device without a camera refuses the queries.

#include "core/base/Clock.h"
#include "sim/Device.h"
#include "sim/SimZiffern.h"

using SimZiffern::Hex;
using SimZiffern::Hex2;
using SimZiffern::Ziffern;

namespace {

// "DDMMYY" or "HHMMSS": three pairs of digits.
std::optional<QList<int>> Paare(const QString& text) {
    if (!Ziffern(text, 6)) return std::nullopt;
    return QList<int>{text.left(2).toInt(), text.mid(2, 2).toInt(), text.mid(4, 2).toInt()};
}

}  // namespace

bool SimDevice::overlayBefehl(const QString& befehl, const QString& wert, std::optional<QByteArray>& antwort) {
    static const QStringList befehle = {QStringLiteral("os"), QStringLiteral("ox"), QStringLiteral("og"),
                                        QStringLiteral("oj"), QStringLiteral("ot")};
    if (!befehle.contains(befehl)) return false;
    const bool frage = wert.isEmpty();
    if (!hatKamera()) {
        if (frage || befehl == u"og") antwort = QByteArrayLiteral("no");
        return true;
    }
    const double jetzt = uhr().ms();
    const QDateTime zeit = video.uhrzeit(jetzt);

    if (befehl == u"os") {
        antwort = frage ? Hex2(overlay) : QByteArrayLiteral("no");
    } else if (befehl == u"ox") {
        if (frage) {
            antwort = '"' + video.text.leftJustified(SimOverlay::TextLänge, ' ') + '"';
        } else if (wert == u" ") {
            // A lone blank: the line shows the serial number again.
            overlay &= ~0x01;
        } else {
            // The frame came as Latin-1, so bytes from 0x80 up return as they were.
            video.text = wert.left(SimOverlay::TextLänge).toLatin1();
            overlay |= 0x01;
        }
    } else if (befehl == u"og") {
        if (frage) {
            antwort = Hex2(helligkeit);
        } else if (wert == u"FF" || wert == u"ff" || wert == u"00") {
            // Manual or automatic brightness: the overlay switches over and
            // the device is deaf meanwhile.
            if (wert == u"00") overlay &= ~0x20;
            else overlay |= 0x20;
            video.umschalten(jetzt);
        } else {
            const auto v = Hex(wert, 2);
            const bool fest = overlay & 0x08;
            if (v && *v >= 0x01 && *v <= 0xF0 && !fest) {
                helligkeit = *v;
                antwort = QByteArrayLiteral("ok");
            } else {
                antwort = QByteArrayLiteral("no");
            }
        }
    } else if (befehl == u"oj") {
        if (frage) {
            antwort = zeit.toString(QStringLiteral("ddMMyy")).toLatin1();
        } else if (const auto p = Paare(wert)) {
            const QDate datum(2000 + (*p)[2], (*p)[1], (*p)[0]);
            if (datum.isValid()) video.stellen(QDateTime(datum, zeit.time(), QTimeZone::utc()), jetzt);
        }
    } else {
        if (frage) {
            antwort = zeit.toString(QStringLiteral("HHmmss")).toLatin1();
        } else if (const auto p = Paare(wert)) {
            const QTime uhrzeit((*p)[0], (*p)[1], (*p)[2]);
            if (uhrzeit.isValid()) video.stellen(QDateTime(zeit.date(), uhrzeit, QTimeZone::utc()), jetzt);
        }
    }
    return true;
}
