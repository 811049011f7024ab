/*
 * Checks the block walks BlockSummieren, ZweiteilenSuchen and ExtremeSuchen against a plain loop
 * over the same records. Gleichmäßig builds a regular block, a data row may then alter it, and
 * Nachgerechnet or ExtremeNachgerechnet work out the expected result from the bytes, so a new row
 * needs no numbers worked out by hand. Each check is repeated for every instruction set from
 * Befehlssätze, since the walks must agree whichever one is taken. The record offsets written out
 * in Block have to match those the walks use.
 */
#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

#include "core/files/Binary.h"
#include "core/files/Blocksummen.h"
#include "core/files/StandardFormat.h"

namespace {

// A block of records in a buffer of exactly its size, so that a walk that
// reads past the last record shows under the address sanitizer.
struct Block {
    int geräte = 2;
    qint64 schritte = 0;
    std::vector<char> bytes;
    // Records lie step by step, with the devices side by side within a step: with two devices,
    // step 3 of device index 1 is record 3 * 2 + 1 = 7.
    char* satz(qint64 schritt, int gerät) { return bytes.data() + q12::Satzlänge * (schritt * geräte + gerät); }
    float wert(qint64 schritt, int gerät) const { return le::F32(bytes.data() + q12::Satzlänge * (schritt * geräte + gerät) + 1); }
    qint64 ms(qint64 schritt, int gerät) const { return le::I32(bytes.data() + q12::Satzlänge * (schritt * geräte + gerät) + 5); }
    int tag(qint64 schritt, int gerät) const {
        // Through unsigned char, so that a day byte above 127 does not turn negative.
        return static_cast<unsigned char>(bytes[size_t(q12::Satzlänge * (schritt * geräte + gerät))]);
    }
};

// Two devices (or one) from 10:00 on, every 100 ms, wavy values that repeat
// their extremes, so that the first occurrence counts.
Block Gleichmäßig(int geräte, qint64 schritte) {
    Block b;
    b.geräte = geräte;
    b.schritte = schritte;
    b.bytes.resize(size_t(q12::Satzlänge * geräte * schritte));
    for (qint64 n = 0; n < schritte; ++n)
        for (int i = 0; i < geräte; ++i) {
            char* p = b.satz(n, i);
            p[0] = 3;
            // One value at a threshold that no float holds (1009.9).
            le::F32(p + 1, n == 2 && i == 0 ? 1009.9f : float(1000 + std::round(40 * std::sin(n / 9.0 + i))));
            // Device index 1 is 7 ms behind device index 0, so times taken from the wrong device
            // show up as wrong spacings.
            le::I32(p + 5, qint32(36000000 + 100 * n + 7 * i));
            le::I16(p + 9, 950);
        }
    return b;
}

// What the walk must find, record by record.
Satzsummen Nachgerechnet(const Block& b, int i, double schwelle) {
    // Needs at least two steps, because the first spacing reads record 1. The fields beyond
    // schlicht are compared just for plain blocks, so they may hold nonsense for the others.
    Satzsummen s;
    s.schlicht = true;
    s.tiefst = s.höchst = b.wert(0, i);
    long double summe = 0, quadrate = 0;
    s.kleinster = std::numeric_limits<qint64>::max();
    s.größter = std::numeric_limits<qint64>::min();
    for (qint64 n = 0; n < b.schritte; ++n) {
        const float v = b.wert(n, i);
        // Written so that NaN fails: both comparisons with it are false. The day is compared with
        // the block's first record, not with the one before.
        s.schlicht &= v >= -300 && v < 7000 && b.tag(n, i) == b.tag(0, i) && b.ms(n, i) >= 0 && b.ms(n, i) < q12::TagMs;
        // Strictly less and strictly greater, so an equal value later on does not move the index
        // away from the first occurrence.
        if (v < s.tiefst) s.tiefst = v, s.kTief = n;
        if (v > s.höchst) s.höchst = v, s.kHoch = n;
        summe += v;
        quadrate += (long double)v * v;
        // Step 0 has no predecessor and borrows the spacing to step 1. That leaves the smallest
        // and largest spacing unchanged, since step 1 yields the same number again.
        const qint64 d = n == 0 ? b.ms(1, i) - b.ms(0, i) : b.ms(n, i) - b.ms(n - 1, i);
        // A value holds until the next record, so the time counts by the value before it. With
        // steps 2 and 3 at 200 and 300 ms and only step 2 above the threshold, 100 ms are added.
        if (n > 0 && b.wert(n - 1, i) > schwelle) s.haltÜber += d;
        s.schlicht &= d >= 0;
        s.kleinster = std::min(s.kleinster, d);
        s.größter = std::max(s.größter, d);
    }
    s.summe = double(summe);
    s.quadrate = double(quadrate);
    return s;
}

// The range is half open, von included and bis not, and must not be empty, since record von is
// read before the loop. kHoch counts from von, not from the start of the block.
Satzextreme ExtremeNachgerechnet(const Block& b, int i, qint64 von, qint64 bis) {
    Satzextreme e{b.wert(von, i), b.wert(von, i), 0};
    for (qint64 n = von; n < bis; ++n) {
        const float v = b.wert(n, i);
        e.tiefst = std::min(e.tiefst, v);
        if (v > e.höchst) e.höchst = v, e.kHoch = n - von;
    }
    return e;
}

// Every walk this processor can take.
QList<Befehlssatz> Befehlssätze() {
    QList<Befehlssatz> alle{Befehlssatz::X86_64};
    // Relies on the order of the enumerators: a processor whose best is Avx512 is taken to run the
    // Avx2 walk as well.
    if (BesterBefehlssatz() >= Befehlssatz::Avx2) alle << Befehlssatz::Avx2;
    if (BesterBefehlssatz() >= Befehlssatz::Avx512) alle << Befehlssatz::Avx512;
    return alle;
}

QByteArray Name(Befehlssatz b) {
    return b == Befehlssatz::Avx512 ? "AVX-512" : b == Befehlssatz::Avx2 ? "AVX2" : "x86-64";
}

}  // namespace

// QTest keeps column values in QVariant, which needs the type declared. It has to stand outside
// the namespace and after Block.
Q_DECLARE_METATYPE(std::function<void(Block&)>)

class TstBlocksummen : public QObject {
    Q_OBJECT
private slots:
    // Plain blocks and each way a block is not plain, at the sizes that
    // leave a tail or none, with and without the bytes after the block: each
    // walk the processor can take gives what the records say.
    void summen_data() {
        QTest::addColumn<int>("geräte");
        QTest::addColumn<qint64>("schritte");
        QTest::addColumn<std::function<void(Block&)>>("ändern");
        const std::function<void(Block&)> nichts = [](Block&) {};
        for (const int g : {1, 2})
            for (const qint64 n : {qint64(4), qint64(5), qint64(17), qint64(100), qint64(256)}) {
                const QByteArray name = QByteArray::number(g) + " device(s), " + QByteArray::number(n) + " steps";
                QTest::newRow(name + ", plain") << g << n << nichts;
                // The highest goes to the first device and the lowest to the last. With one device
                // both writes hit the same record and the second wins, so that row has just a new
                // lowest, -50, still within the plain range.
                QTest::newRow(name + ", the extreme at the end") << g << n << std::function<void(Block&)>([n](Block& b) {
                    le::F32(b.satz(n - 1, 0) + 1, 2000);
                    le::F32(b.satz(n - 1, b.geräte - 1) + 1, -50);
                });
                // 7777 is not below 7000, so the block must be reported as not plain.
                QTest::newRow(name + ", a code") << g << n << std::function<void(Block&)>([n](Block& b) {
                    le::F32(b.satz(n / 2, b.geräte - 1) + 1, 7777);
                });
                QTest::newRow(name + ", no number") << g << n << std::function<void(Block&)>([n](Block& b) {
                    le::F32(b.satz(n - 2, 0) + 1, std::nanf(""));
                });
                // -1000 lies under the lower limit of -300, the other end of the plain range.
                QTest::newRow(name + ", a gap") << g << n << std::function<void(Block&)>([](Block& b) {
                    le::F32(b.satz(1, b.geräte - 1) + 1, -1000);
                });
                // The last record is 1 ms earlier than the one before it, so just the final
                // spacing is negative. A walk that leaves out the last pair would call the block
                // plain.
                QTest::newRow(name + ", a time back") << g << n << std::function<void(Block&)>([n](Block& b) {
                    le::I32(b.satz(n - 1, 0) + 5, qint32(b.ms(n - 2, 0) - 1));
                });
                QTest::newRow(name + ", another day within") << g << n << std::function<void(Block&)>([n](Block& b) {
                    b.satz(n / 2, b.geräte - 1)[0] = 4;
                });
                QTest::newRow(name + ", another day last") << g << n << std::function<void(Block&)>([n](Block& b) {
                    b.satz(n - 1, b.geräte - 1)[0] = 4;
                });
                // The times go on rising, so no spacing is negative and only the limit of the day
                // can reject the block.
                QTest::newRow(name + ", a time beyond the day") << g << n << std::function<void(Block&)>([n](Block& b) {
                    for (qint64 k = n / 2; k < n; ++k) le::I32(b.satz(k, 0) + 5, qint32(q12::TagMs + k));
                });
                // Every spacing forward in 32 bits, round them once and
                // back within the day at the end.
                QTest::newRow(name + ", times that wrap round") << g << n << std::function<void(Block&)>([n](Block& b) {
                    // With 4 steps d is 1431655765, and the times run 36000000, 1467655765,
                    // -1395655766, 35999999. Subtracted in 32 bits each spacing is again
                    // 1431655765, so the spacings alone look fine; the times between first and
                    // last are what lies outside the day.
                    const quint32 d = quint32((qint64(1) << 32) / (n - 1)), erst = quint32(b.ms(0, 0));
                    for (qint64 k = 1; k < n; ++k) le::I32(b.satz(k, 0) + 5, qint32(erst + quint32(k) * d));
                });
                QTest::newRow(name + ", uneven spacings") << g << n << std::function<void(Block&)>([n](Block& b) {
                    // Each time builds on the one just rewritten, so k must go upwards. The
                    // spacings run 100, 110, 90 and repeat, so even 4 steps hold both the
                    // smallest, 90, and the largest, 110.
                    for (qint64 k = 1; k < n; ++k) le::I32(b.satz(k, 0) + 5, qint32(b.ms(k - 1, 0) + 90 + k % 3 * 10));
                });
            }
    }
    void summen() {
        QFETCH(int, geräte);
        QFETCH(qint64, schritte);
        QFETCH(std::function<void(Block&)>, ändern);
        Block b = Gleichmäßig(geräte, schritte);
        ändern(b);
        // The same block with 5 bytes after it, which the walk may then read.
        Block länger = b;
        // Four bytes of 0x7F make a float of about 3.4e38, so filler mistaken for a value would
        // spoil the result visibly.
        länger.bytes.resize(länger.bytes.size() + 5, 0x7F);
        for (const Befehlssatz mit : Befehlssätze())
            for (const bool dahinter : {false, true})
                for (const double schwelle : {1010.5, 1009.9}) {
                const auto ist = BlockSummieren((dahinter ? länger : b).bytes.data(), geräte, schritte, dahinter, schwelle, mit);
                for (int i = 0; i < geräte; ++i) {
                    const Satzsummen soll = Nachgerechnet(b, i, schwelle);
                    const Satzsummen& a = ist[size_t(i)];
                    const QByteArray wo = Name(mit) + (dahinter ? ", bytes after" : "") + ", above " + QByteArray::number(schwelle) +
                                          ", device " + QByteArray::number(i + 1);
                    QVERIFY2(a.schlicht == soll.schlicht, wo);
                    // For a block that is not plain the flag is the whole answer; the sums and
                    // extremes are not compared.
                    if (!soll.schlicht) continue;
                    QVERIFY2(a.tiefst == soll.tiefst && a.kTief == soll.kTief, wo);
                    QVERIFY2(a.höchst == soll.höchst && a.kHoch == soll.kHoch, wo);
                    // The extremes, times and indices must match exactly, the sums only within a
                    // relative error, because adding doubles in another order may round
                    // differently.
                    QVERIFY2(std::abs(a.summe - soll.summe) <= 1e-9 * std::abs(soll.summe), wo);
                    QVERIFY2(std::abs(a.quadrate - soll.quadrate) <= 1e-12 * soll.quadrate, wo);
                    QVERIFY2(a.kleinster == soll.kleinster && a.größter == soll.größter, wo);
                    QVERIFY2(a.haltÜber == soll.haltÜber, wo);
                }
            }
    }

    // A block cut at a column's edge, and runs of one device's records: the
    // extremes of each side as record by record.
    void teile() {
        for (const int geräte : {1, 2})
            for (const qint64 schritte : {qint64(5), qint64(100), qint64(256)}) {
                const Block b = Gleichmäßig(geräte, schritte);
                for (const Befehlssatz mit : Befehlssätze())
                    for (const qint64 schnitt : {qint64(0), qint64(1), schritte / 3, schritte - 1, schritte}) {
                        // The second device is cut one step later, so a walk that uses one cut for
                        // both devices fails. At the end of the block the cut stays at schritte,
                        // and both back parts are empty.
                        const std::array<qint64, 2> schnitte{schnitt, std::min(schritte, schnitt + 1)};
                        const Zweiteilung z = ZweiteilenSuchen(b.bytes.data(), geräte, schritte, schnitte, false, mit);
                        for (int i = 0; i < geräte; ++i) {
                            const QByteArray wo = Name(mit) + " " + QByteArray::number(geräte) + "/" + QByteArray::number(schritte) + " cut " +
                                                  QByteArray::number(schnitte[size_t(i)]) + ", device " + QByteArray::number(i + 1);
                            const qint64 c = schnitte[size_t(i)];
                            // A cut at 0 leaves nothing in front, and an empty side has no
                            // extremes to compare.
                            if (c > 0) {
                                const Satzextreme soll = ExtremeNachgerechnet(b, i, 0, c), &ist = z.vorn[size_t(i)];
                                QVERIFY2(ist.tiefst == soll.tiefst && ist.höchst == soll.höchst && ist.kHoch == soll.kHoch, wo + " before");
                            }
                            if (c < schritte) {
                                const Satzextreme soll = ExtremeNachgerechnet(b, i, c, schritte), &ist = z.hinten[size_t(i)];
                                QVERIFY2(ist.tiefst == soll.tiefst && ist.höchst == soll.höchst && ist.kHoch == soll.kHoch, wo + " after");
                            }
                        }
                        for (qint64 von = 0; von < schritte; von += 7) {
                            // A run has at least one record, even with schnitt 0. With 100 steps,
                            // schnitt 33 and von 70 the end 104 is capped to 100, which leaves 30
                            // records.
                            const qint64 bis = std::min(schritte, von + 1 + schnitt);
                            const Satzextreme soll = ExtremeNachgerechnet(b, geräte - 1, von, bis);
                            // Starts at the last device's record of step von and strides over
                            // whole time steps, so with two devices the other one's records are
                            // skipped.
                            const Satzextreme ist = ExtremeSuchen(b.bytes.data() + q12::Satzlänge * (von * geräte + geräte - 1), bis - von,
                                                                  q12::Satzlänge * geräte, mit);
                            QVERIFY2(ist.tiefst == soll.tiefst && ist.höchst == soll.höchst && ist.kHoch == soll.kHoch,
                                     Name(mit) + " run from " + QByteArray::number(von));
                        }
                    }
            }
    }
};

QTEST_MAIN(TstBlocksummen)
#include "tst_blocksummen.moc"
