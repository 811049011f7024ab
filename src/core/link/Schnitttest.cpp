#include "core/link/Schnitttest.h"

#include <QRegularExpression>

#include "core/base/Clock.h"
#include "core/base/Global.h"
#include "core/base/Wait.h"
#include "core/base/Windows1252.h"
#include "core/link/Port.h"
#include "core/link/Verbindung.h"

namespace {

constexpr double FristMs = 150;

QByteArray Rahmen(const QString& text) { return Windows1252(G.Adresse(1) + Testbefehl(text) + QStringLiteral("\r")); }

}  // namespace

QString Testbefehl(const QString& text) {
    const qsizetype ende = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return (ende < 0 ? text : text.left(ende)).trimmed();
}

QByteArray SchnitttestEinzeln(const QString& text) {
    Port& port = Comm(1);
    // A lone CR ends whatever half frame the device still holds.
    port.schreiben(QByteArrayLiteral("\r"));
    Warten(100);
    port.lesen();
    port.schreiben(Rahmen(text));
    Warten(200);
    return port.lesen();
}

Testlauf SchnitttestLauf(const QString& text, int erwartet, int anzahl, const std::function<bool(int, int)>& weiter) {
    Port& port = Comm(1);
    const QByteArray rahmen = Rahmen(text);
    Testlauf lauf;
    Stoppuhr dauer;
    dauer.neu();
    for (int k = 1; k <= anzahl; ++k) {
        QByteArray antwort;
        port.schreiben(rahmen);
        // A late reply is not dropped: it spoils the next send too, as it
        // would on a line that is really too slow.
        const bool ganz = EreignisseBis(FristMs, [&] {
            antwort += port.lesen();
            return antwort.size() == erwartet && antwort.endsWith('\r');
        });
        if (!ganz) ++lauf.fehler;
        lauf.gesendet = k;
        if (weiter && !weiter(k, lauf.fehler)) {
            lauf.abgebrochen = k < anzahl;
            break;
        }
    }
    lauf.sekunden = dauer.ms() / 1000;
    return lauf;
}
