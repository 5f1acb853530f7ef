// SPDX-License-Identifier: LicenseRef-Corvantis
// Reading SQL text as the server does: where one statement ends and the next begins, and where the
// parameters stand, with quoted texts, quoted names, dollar-quoted bodies and comments skipped.
#pragma once

#include <QString>
#include <QStringList>

namespace cv {

// The statements of a text, each without its closing semicolon; empty statements are left out.
QStringList SplitSqlStatements(const QString& text);

// The text with its parameters in the server's form ($1, $2, ...). Positional: each "?" takes the
// next number. Named: each ":name" takes the number of its name (the same name, the same number;
// names compare without regard to case), and the names come back in the order of their numbers.
// A "::" cast and the signs inside texts, quoted names and comments stay as they are; a text that
// already writes $1 keeps it.
enum class Placeholders { Positional, Named };
// "positional" gives how many "?" were numbered.
QString ServerPlaceholders(const QString& text, Placeholders kind, QStringList* names = nullptr,
                           int* positional = nullptr);

// The same in UTF-8 as libpq takes it, kept for the texts that repeat (the last few hundred). A text
// of several statements also comes in its parts, each numbered from $1 with the values it takes
// (positional: how many; named: which).
struct ServerStatement {
    struct Part {
        QByteArray text;
        QStringList names;
        int positional = 0;
    };
    QByteArray text;
    QStringList names;
    QList<Part> parts; // empty for one statement
};
const ServerStatement& ServerStatementOf(const QString& text, Placeholders kind);

// The parts of a text between its separators at the top level: outside parentheses and brackets,
// texts, quoted names, comments and dollar-quoted bodies. Each part comes trimmed.
QStringList SplitTopLevel(const QString& text, QChar separator = QLatin1Char(','));

// The top level of one SELECT statement. `plain`: a SELECT whose select list can take further columns
// at its front and whose rows can be read as a subselect: it begins with SELECT (DISTINCT or ALL may
// follow, DISTINCT ON may not) and has no set operation (UNION, INTERSECT, EXCEPT), no ORDER BY,
// LIMIT, OFFSET, FETCH or FOR clause and no second statement at its top level.
struct SelectShape {
    bool plain = false;
    int listStart = -1; // where the select list begins (after SELECT and a DISTINCT)
    int listEnd = -1;   // where it ends: its FROM, or the end of the text
};
SelectShape ReadSelectShape(const QString& text);

} // namespace cv
