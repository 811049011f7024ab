#pragma once
// The shared state of the program. Every window and every procedure reads and
// changes these variables directly; the settings of the first block survive
// between runs in Calorvue.cfg (Config.h).

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "core/base/Slots.h"

// Booleans as the program stores, compares and writes them.
inline constexpr int Wahr = -1;
inline constexpr int Falsch = 0;

struct Global {
    // --- persistent settings (Calorvue.cfg) ---
    int Sprache = 99;
    QString Intervall = QStringLiteral("00:01.00");
    QString Datenpfad;
    QString Datenkompression = QStringLiteral("+");
    QString AnzahlGeräte = QStringLiteral("1");
    int Erinnerung = Wahr;
    Slots<QString> Adresse{QStringLiteral("00")};
    Slots<QString> ComPort{QStringLiteral("COM1:"), QStringLiteral("COM2:")};
    Slots<QString> GrafikUnten{QStringLiteral("0000")};
    Slots<QString> GrafikOben{QStringLiteral("2000")};
    Slots<QString> BalkenUnten{QStringLiteral("0600")};
    Slots<QString> BalkenOben{QStringLiteral("0900")};
    QString Baudrate = QStringLiteral("19200");

    // --- run-time state ---
    QString Version = QStringLiteral("3.17");
    QString Pfad;
    QString Laufwerk;
    bool Gespeichert = true;
    int MessungVorhanden = 0;
    QString JaNeinText;
    std::optional<bool> JaNeinAntwort;
    std::optional<bool> TitelQuittiert = false;

    // device link
    int AktGerät = 0;
    QString Befehl;
    int Antwortstatus = 0;
    bool Abbruch = false;
    bool Stopp = false;
    int WarteFaktor = 0;
    long Warteschleifen = 0;
    bool WartenFertig = false;
    QString KommFehlerText;
    std::optional<bool> PyroOffen;
    std::optional<bool> PyroAktiviert;   // the parameter window has been filled
    QString Parameterbefehl;
    QString Parameterwert;

    // identification
    QString SuchAdresse;
    QString Typcode, Versionstext, Gerätename, EmiText;
    Slots<QString> GeräteTyp, Emissionsgrad, Verhältnis, EinstellzeitCode, LöschzeitCode, AnalogCode;
    Slots<QString> GrundAnfang, GrundEnde, BereichAnfang, BereichEnde;
    Slots<int> Fahrenheit{0};
    Slots<QString> Einheit{QStringLiteral("°C")};
    Slots<int> UmschaltWarten{0};
    Slots<QString> PaZeichen6;           // character 6 of "pa": the current input (type 80)
    bool MaterialGewählt = false;         // the emissivity field's value came from the material list

    // choice tables, filled by TabellenInit
    std::array<QString, 9> Baudraten;
    std::array<std::array<QString, 7>, 3> Einstellzeiten;   // [family 1..2][index]
    std::array<std::array<QString, 10>, 3> Löschzeiten;     // [family 1..2][index]
    std::array<QString, 5> Analogausgänge;

    // measurement
    int AnzahlKanäle = 0;
    bool Erkennen = false;
    Slots<int> Kanalmodus{0};
    Slots<float> Messwert{0.0f};
    Slots<long long> Zeitstempel{0};
    Slots<long long> LetzterZeitstempel{0};
    Slots<QDate> MessDatum;
    Slots<float> MaxWert{0.0f}, MinWert{0.0f};
    long long AnzahlWerte = 0;
    bool Gießstrahlaufzeichnung = false;
    QString TgZustand;
    QDateTime StartDatum, EndDatum;
    QString StartDatumText;
    QDate StartTag;           // the date StartDatumText names
    QDate Heute, LetztesDatum;
    double SekundenStart = 0;
    bool SekundeVergangen = false;
    bool ZyklusLäuft = false;
    bool Ruhezustand = false;
    bool BalkenErkannt = false;
    bool KurveErkannt = false;
    bool SucheLäuft = false;
    bool SucheLäuftKurve = false;

    // trend window thresholds
    int SchwellModus = 0;          // 0 all values, 1 above, -1 below the threshold
    int SchwellOption = 0;
    QString SchwellText;
    int Schwelle = 0;
    bool SchwellWarten = false;    // the threshold dialog is open
    bool SchwellAktiv = true;      // the current value passes the threshold
    bool SchwellAlt = true;

    // evaluation
    QString AusgabeGerät;
    QString DateiEinheit;
    int FilterModus = 1;
    std::optional<bool> AufDrucker;
    std::optional<bool> GrenzenAuswertung = false;
    Slots<int> AuswertUnten{0}, AuswertOben{0};

    // controller window
    bool ReglerOffen = false;
    bool ReglerBereit = false;
};

// The one instance. Tests start from a fresh state with G = Global{}.
extern Global G;
