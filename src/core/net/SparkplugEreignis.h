#pragma once
// What the Sparkplug publisher queues: a reading, or the line going away or
// coming back, in the order they came; numbered as they came, so that what
// was queued before a birth is told from what came after.

#include "core/net/MqttNachricht.h"

struct SparkplugEreignis {
    enum class Art : quint8 { Ablesung, Weg, Zurück } art = Art::Ablesung;
    quint64 nummer = 0;
    Netzablesung a;
};
