/*
 * Walks a command's words once against the table that schalter and wert filled beforehand, running
 * each option's function as its word is met, so earlier options have taken effect even when a
 * later word fails.
 */
#include "cli/Argumente.h"

#include "cli/Commands.h"

void Argumente::schalter(const QString& name, std::function<void()> setzen) { optionen_.append({name, std::move(setzen), {}}); }

void Argumente::wert(const QString& name, std::function<bool(const std::optional<QString>&)> nehmen) {
    optionen_.append({name, {}, std::move(nehmen)});
}

bool Argumente::lesen(const QStringList& argumente, std::initializer_list<QString*> namen, const QString& aufruf) const {
    QStringList gelesen;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& arg = argumente[i];
        const auto option = std::find_if(optionen_.begin(), optionen_.end(), [&](const Option& o) { return o.name == arg; });
        if (option == optionen_.end()) {
            if (arg.startsWith(u"--")) {
                Fehlerausgabe(QStringLiteral("unknown option %1").arg(arg));
                return false;
            }
            gelesen << arg;
        } else if (option->setzen) {
            option->setzen();
        } else {
            // Whatever follows is the value, even a word like --csv; past the end, nehmen gets
            // nullopt.
            ++i;
            if (!option->nehmen(i < argumente.size() ? std::optional(argumente[i]) : std::nullopt)) return false;
        }
    }
    if (gelesen.size() != qsizetype(namen.size()) || gelesen.contains(QString())) {
        Fehlerausgabe(aufruf);
        return false;
    }
    // The counts match here, so takeFirst never meets an empty list.
    for (QString* name : namen) *name = gelesen.takeFirst();
    return true;
}
