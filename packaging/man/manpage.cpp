// Builds, from one text per executable, the text its --help prints (as a C++
// header) and its manual page (roff), so that the two cannot drift apart.
//
//   manpage header PAGE.txt OUT.h
//   manpage roff PAGE.txt OUT.1 NAME VERSION
//
// PAGE.txt is the --help text, then a line "---- manual page only ----" and
// the sections that only the manual page has. Both parts read alike:
//   usage: ...              the synopsis; lines indented below it continue it
//   text at column 0        a paragraph (of the description before the first
//                           heading)
//   heading:                a section ("commands:", "exit status:")
//     TERM  description     an entry at two blanks; the description follows
//           more text       after two or more blanks, or on deeper lines
//         SUB  description  an entry within an entry: deeper, with two or more
//                           blanks between term and description
// In a section named "example" or "examples" each term is a command line.

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

const QString Trenner = QStringLiteral("---- manual page only ----");

struct Eintrag {
    QString begriff;
    QStringList text;            // lines of the description
    QList<Eintrag> unter;        // entries within this one
    QStringList textDanach;      // description lines after the entries within
};

// A section holds paragraphs (at column 0) and entries, in their order.
struct Teil {
    QString absatz;
    bool istEintrag = false;
    Eintrag eintrag;
};

struct Abschnitt {
    QString name;                // "" for the description before any heading
    QList<Teil> teile;
};

struct Seite {
    QStringList synopsis;
    QList<Abschnitt> abschnitte;
};

int Einzug(const QString& zeile) {
    int n = 0;
    while (n < zeile.size() && zeile[n] == u' ') ++n;
    return n;
}

// "TERM  description": the term and the rest, split at the first run of two
// or more blanks.
QPair<QString, QString> Teilen(const QString& text) {
    static const QRegularExpression lücke(QStringLiteral("\\s{2,}"));
    const QRegularExpressionMatch m = lücke.match(text);
    if (!m.hasMatch()) return {text, {}};
    return {text.left(m.capturedStart()), text.mid(m.capturedEnd())};
}

Abschnitt& Aktuell(Seite& seite) {
    if (seite.abschnitte.isEmpty()) seite.abschnitte.append(Abschnitt{});
    return seite.abschnitte.last();
}

[[noreturn]] void Abbruch(const QString& text) {
    std::fprintf(stderr, "manpage: %s\n", qPrintable(text));
    std::exit(1);
}

void Lesen(const QStringList& zeilen, Seite& seite) {
    bool inSynopsis = false;
    bool neuerAbsatz = true;
    int unterEinzug = -1;  // indentation of the entry within an entry being read
    for (int i = 0; i < zeilen.size(); ++i) {
        const QString zeile = zeilen[i].trimmed().isEmpty() ? QString() : zeilen[i];
        if (zeile.isEmpty()) {
            inSynopsis = false;
            neuerAbsatz = true;
            unterEinzug = -1;
            continue;
        }
        const int einzug = Einzug(zeile);
        const QString text = zeile.mid(einzug);
        if (einzug == 0 && text.startsWith(QStringLiteral("usage: "))) {
            seite.synopsis << text.mid(7).trimmed();
            inSynopsis = true;
            continue;
        }
        if (inSynopsis && einzug > 0) {
            seite.synopsis << text.trimmed();
            continue;
        }
        inSynopsis = false;
        Abschnitt* a = &Aktuell(seite);
        if (einzug == 0) {
            unterEinzug = -1;
            if (text.endsWith(u':') && !text.contains(QStringLiteral(". "))) {
                seite.abschnitte.append(Abschnitt{text.chopped(1), {}});
                neuerAbsatz = true;
                continue;
            }
            if (neuerAbsatz || a->teile.isEmpty() || a->teile.last().istEintrag) a->teile << Teil{text, false, {}};
            else a->teile.last().absatz += u'\n' + text;
            neuerAbsatz = false;
            continue;
        }
        neuerAbsatz = true;
        if (einzug == 2) {
            const auto [begriff, rest] = Teilen(text);
            Teil t;
            t.istEintrag = true;
            t.eintrag.begriff = begriff;
            if (!rest.isEmpty()) t.eintrag.text << rest;
            a->teile << t;
            unterEinzug = -1;
            continue;
        }
        if (a->teile.isEmpty() || !a->teile.last().istEintrag) Abbruch(QStringLiteral("indented text outside an entry: ") + text);
        Eintrag& e = a->teile.last().eintrag;
        if (unterEinzug >= 0 && einzug > unterEinzug) {
            e.unter.last().text << text;
            continue;
        }
        // An entry within: term and description apart by two blanks, or a
        // term alone whose description follows on deeper lines.
        const auto [begriff, rest] = Teilen(text);
        const QString nächste = i + 1 < zeilen.size() ? zeilen[i + 1] : QString();
        const bool tieferFolgt = !nächste.trimmed().isEmpty() && Einzug(nächste) > einzug;
        if (!rest.isEmpty() || tieferFolgt) {
            Eintrag u;
            u.begriff = begriff;
            if (!rest.isEmpty()) u.text << rest;
            e.unter << u;
            unterEinzug = einzug;
        } else {
            unterEinzug = -1;
            (e.unter.isEmpty() ? e.text : e.textDanach) << text;
        }
    }
}

// Text for roff: backslashes escaped, a leading dot or quote kept as text,
// dashes that start an option as minus signs.
QString Roff(const QString& text) {
    QString aus;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\') aus += QStringLiteral("\\e");
        else if (c == u'-' && (i == 0 || text[i - 1] == u' ' || text[i - 1] == u'-' || text[i - 1] == u'[' ||
                               text[i - 1] == u'|' || text[i - 1] == u'('))
            aus += QStringLiteral("\\-");
        else aus += c;
    }
    if (aus.startsWith(u'.') || aus.startsWith(u'\'')) aus.prepend(QStringLiteral("\\&"));
    return aus;
}

// A term: options and command words bold, placeholders (upper case) italic.
QString Begriff(const QString& begriff) {
    static const QString zeichen = QStringLiteral(" []|,=(){}");
    QString aus;
    QString wort;
    auto wortAus = [&] {
        if (wort.isEmpty()) return;
        QString w = wort;
        w.replace(u'\\', QStringLiteral("\\e")).replace(u'-', QStringLiteral("\\-"));
        if (wort[0] == u'-' || wort[0].isLower()) aus += QStringLiteral("\\fB") + w + QStringLiteral("\\fR");
        else if (wort[0].isUpper()) aus += QStringLiteral("\\fI") + w + QStringLiteral("\\fR");
        else aus += w;
        wort.clear();
    };
    for (const QChar c : begriff) {
        if (zeichen.contains(c)) {
            wortAus();
            aus += c;
        } else {
            wort += c;
        }
    }
    wortAus();
    return aus;
}

// A command line to copy: every dash a minus sign.
QString Befehlszeile(const QString& text) {
    QString aus = text;
    aus.replace(u'\\', QStringLiteral("\\e")).replace(u'-', QStringLiteral("\\-"));
    if (aus.startsWith(u'.') || aus.startsWith(u'\'')) aus.prepend(QStringLiteral("\\&"));
    return aus;
}

void EintragAus(QTextStream& aus, const Eintrag& e, bool beispiel) {
    if (beispiel) {
        aus << ".PP\n.nf\n.RS\n" << Befehlszeile(e.begriff) << "\n.RE\n.fi\n";
        for (const QString& z : e.text) aus << Roff(z) << '\n';
        return;
    }
    aus << ".TP\n" << Begriff(e.begriff) << '\n';
    for (const QString& z : e.text) aus << Roff(z) << '\n';
    if (e.unter.isEmpty()) return;
    aus << ".RS\n";
    for (const Eintrag& u : e.unter) {
        aus << ".TP\n" << Begriff(u.begriff) << '\n';
        for (const QString& z : u.text) aus << Roff(z.trimmed()) << '\n';
    }
    aus << ".RE\n";
    if (!e.textDanach.isEmpty()) {
        aus << ".IP\n";
        for (const QString& z : e.textDanach) aus << Roff(z) << '\n';
    }
}

void AbschnittAus(QTextStream& aus, const Abschnitt& a) {
    const bool beispiel = a.name.startsWith(QStringLiteral("example"));
    bool vorher = false;
    for (const Teil& t : a.teile) {
        if (t.istEintrag) {
            EintragAus(aus, t.eintrag, beispiel);
        } else {
            aus << (vorher ? ".PP\n" : "");
            for (const QString& z : t.absatz.split(u'\n')) aus << Roff(z) << '\n';
        }
        vorher = true;
    }
}

void TitelAus(QTextStream& aus, const QString& name) {
    const QString titel = name.toUpper();
    aus << ".SH " << (titel.contains(u' ') ? u'"' + titel + u'"' : titel) << '\n';
}

bool Schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size()) {
        std::fprintf(stderr, "manpage: cannot write %s\n", qPrintable(pfad));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const QStringList arg = [&] {
        QStringList l;
        for (int i = 1; i < argc; ++i) l << QString::fromLocal8Bit(argv[i]);
        return l;
    }();
    const bool header = arg.value(0) == u"header" && arg.size() == 3;
    const bool roff = arg.value(0) == u"roff" && arg.size() == 5;
    if (!header && !roff) {
        std::fputs("usage: manpage header PAGE.txt OUT.h | manpage roff PAGE.txt OUT.1 NAME VERSION\n", stderr);
        return 2;
    }
    QFile quelle(arg[1]);
    if (!quelle.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "manpage: cannot read %s\n", qPrintable(arg[1]));
        return 1;
    }
    const QStringList zeilen = QString::fromUtf8(quelle.readAll()).split(u'\n');
    const qsizetype trenner = zeilen.indexOf(Trenner);
    if (trenner < 0) {
        std::fprintf(stderr, "manpage: %s has no line \"%s\"\n", qPrintable(arg[1]), qPrintable(Trenner));
        return 1;
    }
    QStringList hilfe = zeilen.mid(0, trenner);
    while (!hilfe.isEmpty() && hilfe.last().trimmed().isEmpty()) hilfe.removeLast();

    if (header) {
        const QString text = hilfe.join(u'\n') + u'\n';
        if (text.contains(QStringLiteral(")~\""))) {
            std::fputs("manpage: the text holds )~\"\n", stderr);
            return 1;
        }
        return Schreiben(arg[2], "// Made by packaging/man/manpage from " + arg[1].toUtf8() +
                                     "; change that file.\n#pragma once\n\ninline constexpr char HilfeText[] = R\"~(" +
                                     text.toUtf8() + ")~\";\n")
                   ? 0
                   : 1;
    }

    Seite seite;
    Lesen(hilfe, seite);
    Seite nur;
    Lesen(zeilen.mid(trenner + 1), nur);
    QList<Abschnitt> alle = seite.abschnitte;
    alle.append(nur.abschnitte);

    const QString name = arg[3];
    QString inhalt;
    QTextStream aus(&inhalt);
    aus << ".\\\" Made by packaging/man/manpage from the text that --help prints.\n";
    aus << ".TH " << name.toUpper().replace(u'-', QStringLiteral("\\-")) << " 1 \"\" \"Calorvue " << arg[4]
        << "\" \"User Commands\"\n";
    // NAME from the manual's own section "name", then the synopsis.
    QString kurz;
    for (const Abschnitt& a : alle)
        if (a.name == u"name")
            for (const Teil& t : a.teile) kurz += t.absatz;
    if (kurz.isEmpty()) Abbruch(arg[1] + QStringLiteral(" has no section \"name:\""));
    aus << ".SH NAME\n" << Roff(kurz) << '\n';
    aus << ".SH SYNOPSIS\n";
    for (int i = 0; i < seite.synopsis.size(); ++i) {
        const QString zeile = seite.synopsis[i];
        const qsizetype blank = zeile.indexOf(u' ');
        if (i > 0) aus << ".br\n";
        aus << ".B " << Roff(blank < 0 ? zeile : zeile.left(blank)) << '\n';
        if (blank >= 0) aus << Begriff(zeile.mid(blank + 1)) << '\n';
    }
    // The description: the help's text before its first heading, then the
    // manual's own; the sections of both in their order, and those that man
    // pages keep at the end there.
    aus << ".SH DESCRIPTION\n";
    bool erster = true;
    for (const Abschnitt& a : alle) {
        if (!a.name.isEmpty() && a.name != u"description") continue;
        if (!erster) aus << ".PP\n";
        erster = false;
        AbschnittAus(aus, a);
    }
    const QStringList hinten = {QStringLiteral("files"), QStringLiteral("environment"), QStringLiteral("example"),
                                QStringLiteral("examples"), QStringLiteral("see also")};
    auto ausgeben = [&](const Abschnitt& a) {
        TitelAus(aus, a.name == u"example" ? QStringLiteral("examples") : a.name);
        AbschnittAus(aus, a);
    };
    for (const Abschnitt& a : alle)
        if (!a.name.isEmpty() && a.name != u"name" && a.name != u"description" && !hinten.contains(a.name))
            ausgeben(a);
    for (const QString& h : hinten)
        for (const Abschnitt& a : alle)
            if (a.name == h) ausgeben(a);
    aus.flush();
    return Schreiben(arg[2], inhalt.toUtf8()) ? 0 : 1;
}
