#pragma once
// Applying the language in force (Sprache): the help file, the shared
// no-communication message and the captions of the windows that are open.

#include <QString>

// Applies Sprache: KommFehlerText, and the captions of every open window
// (signale().spracheGesetzt). A value outside 0..4 (99 before the first
// choice) is shown in German.
void SpracheSetzen();

// The help file of the language in force ("calore.hlp" for English).
QString Hilfedatei();
QString HilfedateiFür(int sprache);
