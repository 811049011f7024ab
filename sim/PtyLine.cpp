#include "sim/PtyLine.h"

#include "sim/Pseudoterminal.h"

#include <QElapsedTimer>
#include <QTimer>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

int BaudAusKonstante(speed_t s) {
    switch (s) {
        case B1200: return 1200;
        case B2400: return 2400;
        case B4800: return 4800;
        case B9600: return 9600;
        case B19200: return 19200;
        case B38400: return 38400;
        case B57600: return 57600;
        case B115200: return 115200;
        default: return 0;
    }
}

qint64 JetztMs() {
    static QElapsedTimer uhr = [] {
        QElapsedTimer u;
        u.start();
        return u;
    }();
    return uhr.elapsed();
}

}  // namespace

PtyLine::PtyLine(std::unique_ptr<SimLine> leitung, bool zeitverhalten)
    : leitung_(std::move(leitung)), zeitverhalten_(zeitverhalten) {}

PtyLine::~PtyLine() { wegnehmen(); }

bool PtyLine::starten() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        fehler_ = PseudoterminalFehler(errno);
        return false;
    }
    slavePfad_ = QString::fromLocal8Bit(ptsname(master_));
    // The simulator keeps the slave open itself: without any slave the master
    // reports a hang-up on every poll while the program has its port closed.
    slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave_ < 0) {
        fehler_ = PseudoterminalFehler(errno);
        return false;
    }
    termios t{};
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    tcsetattr(slave_, TCSANOW, &t);

    melder_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    connect(melder_.get(), &QSocketNotifier::activated, this, &PtyLine::lesbar);
    return true;
}

int PtyLine::eingestellteBaud() const {
    termios t{};
    if (master_ < 0 || tcgetattr(master_, &t) != 0) return 0;
    return BaudAusKonstante(cfgetospeed(&t));
}

void PtyLine::wegnehmen() {
    melder_.reset();
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    slave_ = master_ = -1;
}

void PtyLine::lesbar() {
    char puffer[512];
    const ssize_t n = ::read(master_, puffer, sizeof puffer);
    if (n <= 0) return;
    const QByteArray zeichen(puffer, n);
    const int baud = eingestellteBaud();
    const QList<Antwortstück> antworten = leitung_->empfange(zeichen, baud);
    if (leitung_->weg()) {
        wegnehmen();
        return;
    }
    const qint64 jetzt = JetztMs();
    double frei = zeitverhalten_ ? std::max<double>(jetzt, freiAb_) + zeichen.size() * 11000.0 / std::max(baud, 1) : jetzt;
    for (const Antwortstück& a : antworten) {
        double ab = std::max(frei, double(jetzt + a.nachMs));
        if (zeitverhalten_) {
            ab += a.daten.size() * 11000.0 / std::max(baud, 1);
            frei = ab;
        }
        const int nach = int(std::ceil(ab - jetzt));
        if (nach <= 0) senden(a.daten);
        else QTimer::singleShot(nach, Qt::PreciseTimer, this, [this, d = a.daten] { senden(d); });
    }
    freiAb_ = qint64(std::ceil(frei));
}

void PtyLine::senden(const QByteArray& daten) {
    if (master_ < 0) return;
    qsizetype geschrieben = 0;
    while (geschrieben < daten.size()) {
        const ssize_t n = ::write(master_, daten.constData() + geschrieben, size_t(daten.size() - geschrieben));
        if (n <= 0) break;
        geschrieben += n;
    }
}
