#include <QtTest>

#include "FuzzReaders.h"
#include "core/base/Global.h"

// Replays the checked-in fuzzing corpus, so every run of the tests covers the
// crafted and found files without needing the fuzzer.
class TstFuzzCorpus : public QObject {
    Q_OBJECT
private slots:
    void korpus() {
        G.Sprache = 1;
        QDir ordner(QStringLiteral(FUZZ_CORPUS));
        const QStringList dateien = ordner.entryList(QDir::Files, QDir::Name);
        QVERIFY(dateien.size() >= 10);
        for (const QString& name : dateien) {
            QFile f(ordner.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString fehler = DateiLeserPrüfen(f.readAll());
            QVERIFY2(fehler.isEmpty(), qPrintable(name + QStringLiteral(": ") + fehler));
        }
    }
};

QTEST_GUILESS_MAIN(TstFuzzCorpus)
#include "tst_fuzz_corpus.moc"
