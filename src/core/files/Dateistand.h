#pragma once
// What a file is at a moment, enough to tell that someone wrote or replaced
// it since: there or not, its inode, size and modification time.

#include <QFile>
#include <QString>
#include <sys/stat.h>

struct Dateistand {
    bool da = false;
    quint64 inode = 0;
    qint64 größe = 0;
    qint64 geändertNs = 0;

    static Dateistand von(const QString& pfad) {
        struct stat st {};
        if (::stat(QFile::encodeName(pfad).constData(), &st) != 0) return {};
        return {true, quint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    }
    bool operator==(const Dateistand&) const = default;
};
