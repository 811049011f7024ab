#pragma once
// Applying the language in force (Sprache): the help file, the shared
// no-communication message and the captions of the windows that are open.

#include <QString>
#include <functional>

// Applies Sprache: help file, KommFehlerText, and the captions of every window
// that registered with SpracheBeobachten. A value outside 0..4 (99 before the
// first choice) is shown in German.
void SpracheSetzen();

// Windows that change their captions at once register here; the returned
// number removes the registration again.
int SpracheBeobachten(std::function<void()> anwenden);
void SpracheNichtMehrBeobachten(int nummer);

// The help file of the language in force ("calore.hlp" for English).
QString Hilfedatei();
QString HilfedateiFür(int sprache);

// Language menu: switch to sprache, write the configuration only when it
// changed, and apply the texts again in any case.
void SpracheWählen(int sprache);
