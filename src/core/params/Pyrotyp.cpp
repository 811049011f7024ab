/*
 * Answers questions about a device type by comparing its code with fixed sets, and decodes a few
 * replies that refine those answers. The functions keep no state and send nothing, so the caller
 * makes the query and passes the reply in. A code found in no set falls through to the general
 * case, such as a lower limit of "20" or a highest address of 99.
 */
#include "core/params/Pyrotyp.h"

#include "core/base/Arith.h"
#include "core/base/TypeCodes.h"
#include "core/link/Tables.h"

bool SendetLk(const QString& typ) { return TypIn(typ, {"01", "02", "05", "06", "07", "60", "61", "63"}); }

bool HatPilotProbe(const QString& typ) {
    return TypIn(typ, {"01", "02", "04", "05", "06", "07", "11", "12", "13", "14", "16",
                       "17", "51", "52", "54", "60", "61", "63", "64", "70", "71", "72"});
}

bool HatSchaltkontakt(const QString& typ) { return TypIn(typ, {"75", "76"}); }

bool HatGrenzkontakte(const QString& typ) { return typ == u"07"; }

bool IstRD8000(const QString& typ) { return typ == u"80"; }

bool HatMaxMinUndUmgebung(const QString& typ) { return TypIn(typ, {"70", "71", "72", "75", "76"}); }

bool FragtFirmware(const QString& typ) { return typ == u"63"; }

// Compared as text, which works because the digits have fixed places: "01.32" is above "01.31". A
// reply of fewer than ten characters yields an empty text and so false.
bool HatUmgebungLautFirmware(const QString& typ, const QString& vsAntwort) {
    return FragtFirmware(typ) && arith::Mid(vsAntwort, 10, 5) > QLatin1String("01.31");
}

bool HatStatus(const QString& typ) {
    return TypIn(typ, {"06", "07", "11", "14", "16", "51", "52", "53", "54", "60",
                       "61", "62", "63", "64", "70", "71", "72", "75", "76", "80"});
}

bool EmissivitätInZehnteln(const QString& typ) {
    return TypIn(typ, {"06", "07", "60", "61", "63", "64", "70", "71", "72", "75", "76"});
}

bool IstVerhältnisgerät(const QString& typ) { return HatZweiKanäle(typ); }

bool HatMetallModus(const QString& typ) { return typ == u"06"; }

bool IstRußfaktorgerät(const QString& typ) { return typ == u"57"; }

// The same set that picks the second family in the link's tables.
bool ZweiteZeitTabellen(const QString& typ) { return Zeitfamilie(typ) == 2; }

bool LöschzeitUndAnalogGesperrt(const QString& typ) { return typ == u"53"; }

// A text comparison, so "74" is in, "75" is out and an empty code lies below "70".
bool AnalogMitPause(const QString& typ) { return typ >= QLatin1String("70") && typ < QLatin1String("75"); }

bool BaudMit38400(const QString& typ) { return TypIn(typ, {"51", "52", "54", "57"}); }

bool BaudVomGerät(const QString& typ) { return TypIn(typ, {"06", "07", "60", "61", "63", "64"}); }

bool BaudGesperrt(const QString& typ) { return TypIn(typ, {"50", "97", "98"}); }

bool BaudUndTauschGesperrt(const QString& typ1, bool zweiGeräte) {
    return zweiGeräte || TypIn(typ1, {"01", "02"});
}

int UmschaltWartenFür(const QString& typ) { return typ == u"16" ? 4000 : 1100; }

QString EmiMinFür(const QString& typ) {
    if (TypIn(typ, {"02", "05", "07", "12", "60", "61", "63"})) return QStringLiteral("10");
    if (TypIn(typ, {"06", "11", "51", "52", "54", "57"})) return QStringLiteral("05");
    return QStringLiteral("20");
}

bool FragtEmiGrenzen(const QString& typ) { return TypIn(typ, {"64", "70", "71", "72", "75", "76"}); }

// "0050100" gives min "05" and max "100". min keeps its leading zero, while max passes through a
// number and loses it: "095" becomes "95". The caller makes sure of the seven characters.
EmiGrenzwerte EmiGrenzenAusAntwort(const QString& emFrageAntwort) {
    EmiGrenzwerte g;
    g.min = arith::Mid(emFrageAntwort, 2, 2);
    g.max = QString::number(arith::Val(arith::Mid(emFrageAntwort, 5, 3)));
    return g;
}

// A first digit of "3" contains bit value 2, "1" does not; a character that is no hex digit counts
// as not set.
bool NiedrigeEmissionLautStatus(const QString& stAntwort) {
    if (stAntwort.size() <= 3) return false;
    bool ok = false;
    const int ziffer = stAntwort.left(1).toInt(&ok, 16);
    return ok && (ziffer & 2);
}

// Both bounds are included and compared as text, so "0103" sorts below "9500" and gets the general
// limit.
int HöchsteAdresse(const QString& typ, const QString& versionsdatum, bool zweiGeräte) {
    auto zwischen = [&](const char* von, const char* bis) {
        return versionsdatum >= QLatin1String(von) && versionsdatum <= QLatin1String(bis);
    };
    // Older firmware of these families knows only the addresses up to 31.
    if (TypIn(typ, {"01", "04", "11", "14"}) && zwischen("9500", "9812")) return 31;
    // The range ends earlier here: "9806" gives 31 for type 01 but no longer for type 51.
    if (TypIn(typ, {"51", "52", "54", "57"}) && zwischen("9500", "9805")) return 31;
    return zweiGeräte ? 97 : 99;
}
