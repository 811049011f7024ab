// The seeded monkey: the real desktop program (its start-up, windows and
// message boxes) on an X server with a window manager, its devices on
// pyrosim's pseudo-terminals with line timing, and a random sequence of what
// a user does: clicks into any window, active or not, keys and Enter in entry
// fields, Esc, close boxes, menus, measuring, the line pulled and faults
// switched on and off. After every step it checks what must always hold:
//   - with no measurement and no operation running, Abbruch and Stopp are clear;
//   - a measurement that ended took one reading per interval, and its file's
//     header counts its records, whose values lie within its extremes;
//   - a value typed into the parameter window's emissivity reached the device
//     or came back with a message;
//   - with no window holding the ports, a locked device was unlocked ("lk0");
//   - Calorvue.cfg is never rebuilt.
// A failure prints the seed and the steps; the same seed plays them again.
//
//   unter-x.sh --wm tst_monkey_e2e [--seed N] [--minutes M] [--steps N] [--go-on]
// CALORVUE_AFFE_MINUTEN sets the length when no --minutes is given.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <random>

#include "PyrosimProcess.h"
#include "core/base/Global.h"
#include "core/base/Interval.h"
#include "core/base/Vorgang.h"
#include "core/base/WorkDir.h"
#include "core/files/Messdatei.h"
#include "core/files/Messdateien.h"
#include "windows/common/WidgetDialogs.h"
#include "windows/main/Haupt.h"
#include "windows/main/Programmstart.h"

namespace {

void Sagen(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
}

// The program's own dialog layer, which notes what it showed.
class MerkendeDialoge : public WidgetDialogs {
public:
    void meldung(const QString& text, Symbol symbol, const QString& titel = {}) override {
        meldungen << text;
        WidgetDialogs::meldung(text, symbol, titel);
    }
    QStringList meldungen;
};

struct Gerätewahl {
    QString zeile;          // COM1=06@00:19200
    QStringList störungen;  // --fault ...
};

class Affe : public QObject {
public:
    Affe(quint32 seed, double minuten, qint64 schritte) : zufall_(seed), seed_(seed), minuten_(minuten), höchstens_(schritte) {}

    bool einrichten() {
        if (!ordner_.isValid()) return false;
        QDir::setCurrent(ordner_.path());
        workdir::setzen(ordner_.path());
        // English, one second, one device on COM1 at address 00.
        QFile cfg(QStringLiteral("Calorvue.cfg"));
        if (!cfg.open(QIODevice::WriteOnly)) return false;
        cfg.write(" 1 \r\n00:01.00\r\n" + ordner_.path().toUtf8() + "/\r\n\r\n+\r\n1\r\n-1 \r\n00\r\nCOM1:\r\n0000\r\n"
                  "2000\r\n0600\r\n0900\r\n00\r\nCOM2:\r\n0000\r\n2000\r\n0600\r\n0900\r\n19200\r\n");
        cfg.close();
        return leitungStarten({});
    }

    void starten() {
        start_ = std::make_unique<Programmstart>();
        dialogsSetzen(&dialoge_);
        // The end of the program as the user asks for it (its button, its
        // menu, its close box after the reminder): noted, and the monkey goes
        // on with the program as if started again.
        start_->haupt().ProgrammEnde = [this] {
            notieren(QStringLiteral("(the program ends as asked; it goes on as if started again)"));
            QTimer::singleShot(0, this, [this] { start_->haupt().showMaximized(); });
        };
        QApplication::setQuitOnLastWindowClosed(false);
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            fehlschlag(QStringLiteral("the program quit by itself"));
            beenden();
        });
        uhr_.start();
        connect(&takt_, &QTimer::timeout, this, [this] { schritt(); });
        takt_.start(250);
    }

    int ergebnis() const { return fehler_.isEmpty() && funde_.isEmpty() ? 0 : 1; }
    void weiterNachFund() { weiter_ = true; }

private:
    // pyrosim anew: with other faults, or after the line was pulled.
    bool leitungStarten(const QStringList& störungen) {
        pyrosim_.reset();
        pyrosim_ = std::make_unique<PyrosimProcess>();
        QStringList argumente{QStringLiteral("--timing"), QStringLiteral("--log"), ordner_.filePath(QStringLiteral("frames.log")),
                              QStringLiteral("--status"), QStringLiteral("806000"), QStringLiteral("--temp"),
                              QStringLiteral("ramp:850:950:40")};
        for (const QString& s : störungen) argumente << QStringLiteral("--fault") << s;
        argumente << QStringLiteral("COM1=06@00:19200");
        störungen_ = störungen;
        // A device started anew has forgotten any lock.
        neustartRahmen_ = int(rahmen().size());
        return pyrosim_->starten(ordner_.path(), argumente);
    }

    QStringList rahmen() const {
        QFile f(ordner_.filePath(QStringLiteral("frames.log")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList l;
        for (const QByteArray& z : f.readAll().split('\n'))
            if (z.contains(" <- ")) l << QString::fromLatin1(z.mid(z.indexOf(" <- ") + 4)).trimmed();
        return l;
    }

    int zahl(int n) { return std::uniform_int_distribution<int>(0, n - 1)(zufall_); }

    void xdotool(const QStringList& argumente) {
        QProcess::execute(QStringLiteral("xdotool"), argumente);
    }

    // What a user can click: the visible, enabled controls of every visible window.
    QList<QWidget*> anklickbar() const {
        QList<QWidget*> l;
        for (QWidget* fenster : QApplication::topLevelWidgets()) {
            if (!fenster->isVisible() || fenster->isMinimized()) continue;
            for (QWidget* w : fenster->findChildren<QWidget*>()) {
                if (!w->isVisible() || !w->isEnabled()) continue;
                if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                    qobject_cast<QMenuBar*>(w))
                    l << w;
            }
        }
        return l;
    }

    static QString name(QWidget* w) {
        return (w->window()->objectName().isEmpty() ? QString::fromLatin1(w->window()->metaObject()->className())
                                                    : w->window()->objectName()) +
               u'/' + (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }

    void klick(QWidget* w, QPoint innen) {
        const QPoint p = w->mapToGlobal(innen);
        xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("click"),
                 QStringLiteral("1")});
    }

    void notieren(const QString& was) {
        ++nr_;
        const QString zeile = QStringLiteral("step %1: %2").arg(nr_).arg(was);
        schritte_ << zeile;
        Sagen(zeile);
    }

    void schritt() {
        if (läuft_) return;
        läuft_ = true;
        prüfen();
        if (!fehler_.isEmpty() || (höchstens_ > 0 && nr_ >= höchstens_) || uhr_.elapsed() > minuten_ * 60000) {
            beenden();
            läuft_ = false;
            return;
        }
        handeln();
        läuft_ = false;
    }

    void handeln() {
        const int w = zahl(100);
        if (w < 40) {
            const QList<QWidget*> l = anklickbar();
            if (l.isEmpty()) return;
            QWidget* ziel = l[zahl(int(l.size()))];
            if (auto* leiste = qobject_cast<QMenuBar*>(ziel)) {
                const QList<QAction*> a = leiste->actions();
                if (a.isEmpty()) return;
                QAction* m = a[zahl(int(a.size()))];
                notieren(QStringLiteral("menu %1").arg(m->text()));
                klick(leiste, leiste->actionGeometry(m).center());
                return;
            }
            notieren(QStringLiteral("click %1").arg(name(ziel)));
            klick(ziel, ziel->rect().center());
            return;
        }
        if (w < 50) {
            // An open menu: one of its entries.
            for (QWidget* t : QApplication::topLevelWidgets()) {
                auto* menü = qobject_cast<QMenu*>(t);
                if (!menü || !menü->isVisible()) continue;
                QList<QAction*> a;
                for (QAction* x : menü->actions())
                    if (x->isVisible() && x->isEnabled() && !x->isSeparator()) a << x;
                if (a.isEmpty()) return;
                QAction* x = a[zahl(int(a.size()))];
                notieren(QStringLiteral("menu entry %1").arg(x->text()));
                klick(menü, menü->actionGeometry(x).center());
                return;
            }
        }
        if (w < 75) {
            static const QStringList texte = {QStringLiteral("80"),   QStringLiteral("95"),  QStringLiteral("5"),
                                              QStringLiteral("150"),  QStringLiteral("-5"),  QStringLiteral("5-"),
                                              QStringLiteral("0,95"), QStringLiteral("1.05"), QStringLiteral("75"),
                                              QStringLiteral("abc"),  QStringLiteral("1200"), QStringLiteral("00")};
            const QString text = texte[zahl(int(texte.size()))];
            const bool enter = zahl(3) > 0;
            QWidget* fokus = QApplication::focusWidget();
            notieren(QStringLiteral("type \"%1\"%2 into %3").arg(text, enter ? QStringLiteral(" Enter") : QString(),
                                                                 fokus ? name(fokus) : QStringLiteral("nothing")));
            // Key by key, as a keyboard gives them.
            QStringList tasten{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")};
            for (QChar z : text)
                tasten << (z == u'-' ? QStringLiteral("minus") : z == u',' ? QStringLiteral("comma") : z == u'.' ? QStringLiteral("period") : QString(z));
            xdotool(tasten);
            if (enter) {
                // A value for the parameter window's emissivity: it must arrive or be answered.
                if (fokus && fokus->objectName() == u"REmi(1)" && fokus->window()->objectName() == u"Pyro") {
                    erwartet_ = QStringLiteral("em");
                    erwartetRahmen_ = int(rahmen().size());
                    erwartetMeldungen_ = int(dialoge_.meldungen.size());
                    erwartetSeit_ = uhr_.elapsed();
                    erwartetFeld_ = static_cast<QLineEdit*>(fokus);
                    erwartetAlt_ = static_cast<QLineEdit*>(fokus)->text();
                }
                xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            }
            return;
        }
        if (w < 85) {
            static const QStringList tasten = {QStringLiteral("Escape"), QStringLiteral("Tab"), QStringLiteral("Return"),
                                               QStringLiteral("alt+F4")};
            const QString taste = tasten[zahl(int(tasten.size()))];
            notieren(QStringLiteral("key %1").arg(taste));
            xdotool({QStringLiteral("key"), taste});
            return;
        }
        if (w < 93) {
            // Measuring: the colour bars or the trend from the main window's tool buttons.
            for (QWidget* t : QApplication::topLevelWidgets()) {
                if (t->objectName() != u"Haupt" || !t->isVisible() || !t->isEnabled()) continue;
                const char* knopf = zahl(2) ? "PCelsi" : "POnLi";
                if (auto* b = t->findChild<QToolButton*>(QLatin1String(knopf)); b && b->isVisible() && b->isEnabled()) {
                    notieren(QStringLiteral("measure with %1").arg(QLatin1String(knopf)));
                    klick(b, b->rect().center());
                }
                return;
            }
            return;
        }
        if (w < 96) {
            static const QList<QStringList> störungen = {{},
                                                         {QStringLiteral("silent-for:os")},
                                                         {QStringLiteral("silent-for:Rp")},
                                                         {QStringLiteral("refuse")},
                                                         {QStringLiteral("slow:300")},
                                                         {QStringLiteral("silent-for:gt")},
                                                         {QStringLiteral("silent-after:40")}};
            const QStringList s = störungen[zahl(int(störungen.size()))];
            notieren(QStringLiteral("device faults now: %1").arg(s.isEmpty() ? QStringLiteral("none") : s.join(u' ')));
            if (!leitungStarten(s)) fehlschlag(QStringLiteral("pyrosim did not start"));
            return;
        }
        notieren(QStringLiteral("line pulled, then back %1 s later").arg(1));
        pyrosim_.reset();
        neustartRahmen_ = int(rahmen().size());
        QTimer::singleShot(1000, this, [this] {
            if (!leitungStarten(störungen_)) fehlschlag(QStringLiteral("pyrosim did not start"));
        });
    }

    void fehlschlag(const QString& was) {
        if (weiter_) {
            // A long run goes on after a finding, and names each kind once.
            if (funde_.contains(was)) return;
            funde_ << was;
            Sagen(QStringLiteral("FINDING after step %1 (seed %2): %3").arg(nr_).arg(seed_).arg(was));
            return;
        }
        if (!fehler_.isEmpty()) return;
        fehler_ = was;
        Sagen(QStringLiteral("FAILED after step %1: %2").arg(nr_).arg(was));
        Sagen(QStringLiteral("seed %1; replay with --seed %1 --steps %2").arg(seed_).arg(nr_));
    }

    void prüfen() {
        const bool misst = Messdateien::instanz().messungLäuft;
        if (dialoge_.meldungen.contains(QStringLiteral("Config-File korrupt !  I build a new one.")))
            fehlschlag(QStringLiteral("Calorvue.cfg was rebuilt"));
        if (!misst && !Vorgang::läuft()) {
            if (G.Abbruch) fehlschlag(QStringLiteral("Abbruch set with no measurement and no operation running"));
            if (G.Stopp) fehlschlag(QStringLiteral("Stopp set with no measurement and no operation running"));
        }
        if (misst && !hatteMessung_) {
            intervallMs_ = std::max<double>(10, double(IntervallMs(G.Intervall)));
            messungSeit_ = QDateTime::currentDateTime();
        }
        if (misst) ++messungen_;
        if (hatteMessung_ && !misst) messungPrüfen();
        hatteMessung_ = misst;
        if (!erwartet_.isEmpty()) {
            const QStringList r = rahmen();
            bool angekommen = false;
            for (qsizetype i = erwartetRahmen_; i < r.size(); ++i) angekommen |= r[i].mid(2).startsWith(erwartet_);
            const bool beantwortet = dialoge_.meldungen.size() > erwartetMeldungen_;
            const bool unverändert = !erwartetFeld_ || erwartetFeld_->text() == erwartetAlt_ || !erwartetFeld_->isVisible();
            if (angekommen || beantwortet || unverändert) erwartet_.clear();
            else if (uhr_.elapsed() - erwartetSeit_ > 8000)
                fehlschlag(QStringLiteral("the emissivity typed (%1) neither reached the device nor was answered")
                               .arg(erwartetFeld_ ? erwartetFeld_->text() : QString()));
        }
        if (!misst && !G.PyroOffen.value_or(false)) {
            // The device is unlocked whenever no window holds the ports.
            const QStringList r = rahmen();
            for (qsizetype i = r.size() - 1; i >= neustartRahmen_; --i) {
                if (r[i] == u"00lk0") break;
                if (r[i] == u"00lk1") {
                    if (!offenSeit_) offenSeit_ = uhr_.elapsed();
                    else if (uhr_.elapsed() - offenSeit_ > 3000)
                        fehlschlag(QStringLiteral("the device was locked (lk1) and never unlocked"));
                    return;
                }
            }
        }
        offenSeit_ = 0;
    }

    // The file of a measurement that just ended: its header against its records.
    void messungPrüfen() {
        // Only the file this measurement wrote: one whose start-up failed
        // leaves the one before it.
        if (QFileInfo(QStringLiteral("STANDARD.Q12")).lastModified() < messungSeit_) return;
        Messdatei d;
        if (!d.öffnen(QStringLiteral("STANDARD.Q12")) || d.vorhanden() < 2) return;
        ++geprüft_;
        const qint64 n = d.vorhanden();
        const int geräte = std::max(1, d.geräte());
        if (d.angegeben() != n) fehlschlag(QStringLiteral("the header counts %1 records, the file holds %2").arg(d.angegeben()).arg(n));
        float tiefst = 1e9f, höchst = -1e9f;
        for (int gerät = 1; gerät <= geräte; ++gerät) {
            float t0 = 1e9f, t1 = -1e9f;
            // The reading of the moment the end came is recorded but, as it
            // should be, not counted among the extremes: the last step is left out.
            for (qint64 k = 1; k < n; ++k) {
                const float t = d.wert(geräte, gerät, k)->temperatur;
                if (t >= 7000) continue;
                t0 = std::min(t0, t);
                t1 = std::max(t1, t);
            }
            const float kopfTief = d.kopf(gerät).tiefst.trimmed().toFloat(), kopfHoch = d.kopf(gerät).höchst.trimmed().toFloat();
            // The extremes count every reading of the measurement (the trend's
            // also those its threshold keeps out of the file): every record
            // lies within them.
            if (kopfTief > t0 + 0.051f || kopfHoch < t1 - 0.051f)
                fehlschlag(QStringLiteral("device %1: header minimum/maximum %2/%3, records %4/%5")
                               .arg(gerät).arg(kopfTief).arg(kopfHoch).arg(t0).arg(t1));
            tiefst = std::min(tiefst, t0);
            höchst = std::max(höchst, t1);
        }
        const double ms = double(d.wert(geräte, 1, n)->zeitMs - d.wert(geräte, 1, 1)->zeitMs);
        // The interval the measurement was started with.
        const double intervall = intervallMs_;
        // At most one reading per interval (the transactions only add to it).
        if (ms > 0 && n > 3 && double(n - 1) > ms / intervall * 1.2 + 2)
            fehlschlag(QStringLiteral("%1 readings in %2 ms at an interval of %3 ms").arg(n).arg(ms).arg(intervall));
        Sagen(QStringLiteral("  measurement checked: %1 records, %2 ms, min %3 max %4").arg(n).arg(ms).arg(tiefst).arg(höchst));
    }

    void beenden() {
        takt_.stop();
        Sagen(QStringLiteral("%1 steps in %2 s, %3 measurements checked, seed %4: %5")
                  .arg(nr_)
                  .arg(uhr_.elapsed() / 1000)
                  .arg(geprüft_)
                  .arg(seed_)
                  .arg(!fehler_.isEmpty() ? fehler_
                       : funde_.isEmpty() ? QStringLiteral("all invariants held")
                                          : QStringLiteral("%1 kinds of finding: ").arg(funde_.size()) + funde_.join(QStringLiteral("; "))));
        if (!fehler_.isEmpty() || !funde_.isEmpty()) {
            Sagen(QStringLiteral("steps:"));
            for (const QString& s : schritte_) Sagen(QStringLiteral("  ") + s);
        }
        // Whatever runs (a measurement, a message) gives way to the end: the
        // simulator is stopped, and the program ends where it stands.
        pyrosim_.reset();
        std::_Exit(ergebnis());
    }

    std::mt19937 zufall_;
    quint32 seed_;
    double minuten_;
    qint64 höchstens_;
    QTemporaryDir ordner_;
    std::unique_ptr<PyrosimProcess> pyrosim_;
    QStringList störungen_;
    std::unique_ptr<Programmstart> start_;
    MerkendeDialoge dialoge_;
    QTimer takt_;
    QElapsedTimer uhr_;
    qint64 nr_ = 0;
    QStringList schritte_;
    QString fehler_;
    QStringList funde_;
    bool weiter_ = false;
    bool läuft_ = false;
    bool hatteMessung_ = false;
    int messungen_ = 0;
    int geprüft_ = 0;
    QString erwartet_;
    int erwartetRahmen_ = 0, erwartetMeldungen_ = 0;
    qint64 erwartetSeit_ = 0;
    QPointer<QLineEdit> erwartetFeld_;
    QString erwartetAlt_;
    qint64 offenSeit_ = 0;
    int neustartRahmen_ = 0;
    double intervallMs_ = 1000;
    QDateTime messungSeit_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    quint32 seed = quint32(QDateTime::currentMSecsSinceEpoch());
    double minuten = qEnvironmentVariableIsSet("CALORVUE_AFFE_MINUTEN") ? qEnvironmentVariable("CALORVUE_AFFE_MINUTEN").toDouble() : 2;
    qint64 schritte = 0;
    const QStringList a = app.arguments();
    for (int i = 1; i + 1 < a.size(); ++i) {
        if (a[i] == u"--seed") seed = a[i + 1].toUInt();
        if (a[i] == u"--minutes") minuten = a[i + 1].toDouble();
        if (a[i] == u"--steps") schritte = a[i + 1].toLongLong();
    }
    Sagen(QStringLiteral("monkey: seed %1, %2 minutes%3").arg(seed).arg(minuten).arg(schritte ? QStringLiteral(", %1 steps").arg(schritte) : QString()));
    Affe affe(seed, minuten, schritte);
    // --go-on: a long run by hand goes on after a finding and lists them all.
    if (a.contains(QStringLiteral("--go-on"))) affe.weiterNachFund();
    if (!affe.einrichten()) {
        Sagen(QStringLiteral("monkey: no working folder or no pyrosim"));
        return 1;
    }
    affe.starten();
    return app.exec();
}
