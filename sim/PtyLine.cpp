#include "sim/PtyLine.h"

#include "sim/Pseudoterminal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <unistd.h>

#include "sim/Uart.h"

namespace {

int BaudAusKonstante(speed_t s) {
    switch (s) {
        case B50: return 50;
        case B75: return 75;
        case B110: return 110;
        case B134: return 134;
        case B150: return 150;
        case B200: return 200;
        case B300: return 300;
        case B600: return 600;
        case B1200: return 1200;
        case B1800: return 1800;
        case B2400: return 2400;
        case B4800: return 4800;
        case B9600: return 9600;
        case B19200: return 19200;
        case B38400: return 38400;
        case B57600: return 57600;
        case B115200: return 115200;
        case B230400: return 230400;
        case B460800: return 460800;
        case B921600: return 921600;
        default: return 0;
    }
}

speed_t KonstanteAusBaud(int baud) {
    switch (baud) {
        case 1200: return B1200;
        case 2400: return B2400;
        case 4800: return B4800;
        case 19200: return B19200;
        case 38400: return B38400;
        case 57600: return B57600;
        case 115200: return B115200;
        default: return B9600;
    }
}

qint64 JetztNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A reply's last character, which the program waits for, is woken this much
// before it is due and waits out the rest: the simulator's own wake-up,
// tens of microseconds, would otherwise lengthen every exchange.
constexpr qint64 VorlaufNs = 80000;
// After it the simulator looks for the program's next frame this long.
constexpr qint64 LauerNs = 300000;

// Lines of this simulator: it lurks only while it has one, as another line
// would wait meanwhile.
int Leitungen = 0;

}  // namespace

PtyLine::PtyLine(std::unique_ptr<SimLine> leitung, bool zeitverhalten, int wendezeitUs)
    : leitung_(std::move(leitung)), zeitverhalten_(zeitverhalten), wendezeitNs_(qint64(std::max(wendezeitUs, 0)) * 1000) {
    ++Leitungen;
}

PtyLine::~PtyLine() {
    --Leitungen;
    wegnehmen();
    weckerMelder_.reset();
    if (wecker_ >= 0) ::close(wecker_);
}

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
    wecker_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (wecker_ < 0) {
        fehler_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The line starts at its first device's speed, as a port last used with
    // it. Closing puts back the speed the program found (Qt does so); on a
    // wire the characters written before are out by then, here the simulator
    // may take them only after it, at the speed put back.
    termios t{};
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    const speed_t anfang = KonstanteAusBaud(leitung_->gerät(0) ? leitung_->gerät(0)->baud : 9600);
    cfsetispeed(&t, anfang);
    cfsetospeed(&t, anfang);
    tcsetattr(slave_, TCSANOW, &t);

    melder_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    connect(melder_.get(), &QSocketNotifier::activated, this, &PtyLine::lesbar);
    weckerMelder_ = std::make_unique<QSocketNotifier>(wecker_, QSocketNotifier::Read);
    connect(weckerMelder_.get(), &QSocketNotifier::activated, this, &PtyLine::zustellen);
    return true;
}

// The master descriptor shows the settings made on the slave side, which is how the program's
// speed gets here. 0 means closed or a rate not in the table.
int PtyLine::eingestellteBaud() const {
    termios t{};
    if (master_ < 0 || tcgetattr(master_, &t) != 0) return 0;
    return BaudAusKonstante(cfgetospeed(&t));
}

void PtyLine::wegnehmen() {
    melder_.reset();
    unterwegs_.clear();
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    slave_ = master_ = -1;
}

void PtyLine::lesbar() {
    char puffer[512];
    const ssize_t n = ::read(master_, puffer, sizeof puffer);
    if (n > 0) empfangen(QByteArray(puffer, n), JetztNs());
}

void PtyLine::lauern() {
    // A program that asks again at once finds the simulator awake, as a
    // device is: it does not wait for its own wake-up, and its read takes
    // the characters through the pseudo-terminal at once (a poll would leave
    // that to the kernel's worker, tens of microseconds later).
    const qint64 bis = JetztNs() + LauerNs;
    char puffer[512];
    while (master_ >= 0 && JetztNs() < bis) {
        const ssize_t n = ::read(master_, puffer, sizeof puffer);
        if (n > 0) {
            empfangen(QByteArray(puffer, n), JetztNs());
            return;
        }
        if (n == 0 || errno != EAGAIN) return;
    }
}

void PtyLine::empfangen(const QByteArray& zeichen, qint64 jetzt) {
    const int baud = eingestellteBaud();
    const QList<Antwortstück> antworten = leitung_->empfange(zeichen, baud);
    if (leitung_->weg()) {
        wegnehmen();
        return;
    }
    // The frame went on the wire when it came, or after what the program
    // wrote before it; a reply starts when its frame has arrived and the
    // device has turned round, and never before the previous reply is out.
    const qint64 hinAb = zeitverhalten_ ? std::max(jetzt, hinFreiNs_) : jetzt;
    if (zeitverhalten_) hinFreiNs_ = hinAb + uart::ZeichenNs(baud, zeichen.size());
    for (const Antwortstück& a : antworten) {
        const qint64 rahmenEnde = hinAb + (zeitverhalten_ ? uart::ZeichenNs(baud, a.nachZeichen) : 0);
        const qint64 ab = std::max(rahmenEnde + wendezeitNs_ + qint64(a.nachMs) * 1000000, zurückFreiNs_);
        if (!zeitverhalten_) {
            unterwegs_.push_back({ab, a.daten, a.baud, false});
            zurückFreiNs_ = ab;
            continue;
        }
        // Each character is there when its stop bit is.
        for (qsizetype k = 0; k < a.daten.size(); ++k)
            unterwegs_.push_back({ab + uart::ZeichenNs(a.baud, k + 1), a.daten.mid(k, 1), a.baud, k + 1 == a.daten.size()});
        zurückFreiNs_ = ab + uart::ZeichenNs(a.baud, a.daten.size());
    }
    zustellen();
}

void PtyLine::zustellen() {
    if (wecker_ >= 0) {
        quint64 abgelaufen = 0;
        [[maybe_unused]] const auto n = ::read(wecker_, &abgelaufen, sizeof abgelaufen);
    }
    if (!unterwegs_.empty() && unterwegs_.front().stückEnde) {
        const qint64 fällig = unterwegs_.front().fälligNs;
        if (fällig - JetztNs() <= VorlaufNs)
            while (JetztNs() < fällig) {
            }
    }
    // All that is due goes out in one write, what the program set the line to
    // deciding what it reads of it.
    const qint64 jetzt = JetztNs();
    const int baud = eingestellteBaud();
    QByteArray fällig;
    bool stückEnde = false;
    while (!unterwegs_.empty() && unterwegs_.front().fälligNs <= jetzt) {
        // Characters sent back to back at one speed are received together.
        const int gesendet = unterwegs_.front().baud;
        QByteArray folge;
        while (!unterwegs_.empty() && unterwegs_.front().fälligNs <= jetzt && unterwegs_.front().baud == gesendet) {
            folge += unterwegs_.front().daten;
            stückEnde |= unterwegs_.front().stückEnde;
            unterwegs_.pop_front();
        }
        fällig += uart::Empfangen(folge, gesendet, baud);
    }
    if (!fällig.isEmpty()) senden(fällig);
    weckerStellen();
    if (stückEnde && Leitungen == 1) lauern();
}

void PtyLine::weckerStellen() {
    if (wecker_ < 0) return;
    itimerspec zeit{};
    if (!unterwegs_.empty()) {
        // Zero would disarm the timer: a time in the past is one nanosecond.
        const Unterwegs& u = unterwegs_.front();
        const qint64 fällig = std::max<qint64>(u.fälligNs - (u.stückEnde ? VorlaufNs : 0), 1);
        zeit.it_value.tv_sec = time_t(fällig / 1000000000);
        zeit.it_value.tv_nsec = long(fällig % 1000000000);
    }
    timerfd_settime(wecker_, TFD_TIMER_ABSTIME, &zeit, nullptr);
}

void PtyLine::senden(const QByteArray& daten) {
    if (master_ < 0) return;
    qsizetype geschrieben = 0;
    // A short write continues where it stopped; an error, such as a full buffer on the
    // non-blocking master, ends the loop.
    while (geschrieben < daten.size()) {
        const ssize_t n = ::write(master_, daten.constData() + geschrieben, size_t(daten.size() - geschrieben));
        if (n <= 0) break;
        geschrieben += n;
    }
}
