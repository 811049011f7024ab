#pragma once
// The words of a command after its name: its options, each with what it
// does, and the names (files) in their order. An option that takes a value
// gets the word after it, nothing when there is none, and says whether it
// could take it, its message written. An unknown option, a value refused, or
// not exactly as many names as the command takes (none of them empty) is
// a failure, told on stderr.

#include <QList>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>

class Argumente {
public:
    // An option alone, such as --csv.
    void schalter(const QString& name, std::function<void()> setzen);
    // An option with a value, such as --size 1200x800.
    void wert(const QString& name, std::function<bool(const std::optional<QString>& wert)> nehmen);

    // Reads the options and puts the names where namen point; false on a
    // failure. aufruf is the usage line told when the names do not fit.
    bool lesen(const QStringList& argumente, std::initializer_list<QString*> namen, const QString& aufruf) const;

private:
    struct Option {
        QString name;
        std::function<void()> setzen;
        std::function<bool(const std::optional<QString>&)> nehmen;
    };
    QList<Option> optionen_;
};
