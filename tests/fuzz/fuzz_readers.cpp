// libFuzzer entry: every reader and the conversion over arbitrary bytes.

#include <cstdio>
#include <cstdlib>

#include "FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* daten, size_t größe) {
    const QString fehler = DateiLeserPrüfen(QByteArrayView(reinterpret_cast<const char*>(daten), qsizetype(größe)));
    if (!fehler.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        std::abort();
    }
    return 0;
}
