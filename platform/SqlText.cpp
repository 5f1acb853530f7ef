// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/SqlText.h"

#include <QHash>
#include <functional>

namespace cv {

namespace {

// Reads SQL text without a full parser: one walker, scanPlain, steps over quoted texts, quoted
// names, comments and dollar-quoted bodies and hands the characters between them to a callback.
// The statement splitter, the parameter rewriter, the list splitter and the SELECT reader are
// built on it, each keeping its own state in captured variables and returning how far the walker
// may move on. ServerStatementOf combines the rewriter with the statement splitter and keeps the
// results in tables of the calling thread.
bool isIdentChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Decides whether SplitSqlStatements keeps a piece: the first character that is neither space nor
// part of a comment settles it. An empty piece, or a block comment that never closes, counts as no
// content.
bool hasContent(const QString& statement) {
    // Comments alone are no statement.
    const int n = statement.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = statement.at(i);
        if (c.isSpace())
            continue;
        if (c == QLatin1Char('-') && i + 1 < n && statement.at(i + 1) == QLatin1Char('-')) {
            while (i < n && statement.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && statement.at(i + 1) == QLatin1Char('*')) {
            const int end = statement.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return false;
            // This leaves i on the closing slash; the loop's own increment then moves past it.
            i = end + 1;
            continue;
        }
        return true;
    }
    return false;
}

// Walks the text and calls plain(i) for every character outside texts, quoted names, comments and
// dollar-quoted bodies; plain returns how many characters it took (at least one).
void scanPlain(const QString& text, const std::function<int(int)>& plain) {
    const int n = text.size();
    int i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // E'...' strings take backslash escapes; a doubled quote stands for one.
            const bool escapes = c == QLatin1Char('\'') && i > 0 &&
                                 (text.at(i - 1) == QLatin1Char('E') || text.at(i - 1) == QLatin1Char('e')) &&
                                 (i < 2 || !isIdentChar(text.at(i - 2)));
            ++i;
            while (i < n) {
                if (escapes && text.at(i) == QLatin1Char('\\')) {
                    i += 2;
                    continue;
                }
                if (text.at(i) == c) {
                    if (i + 1 < n && text.at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            // Steps over the closing quote. With no closing quote i ends past n, which ends the
            // outer loop.
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && text.at(i + 1) == QLatin1Char('-')) {
            while (i < n && text.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) {
            // Block comments nest.
            int depth = 1;
            i += 2;
            while (i < n && depth > 0) {
                if (text.at(i) == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) {
                    ++depth;
                    i += 2;
                } else if (text.at(i) == QLatin1Char('*') && i + 1 < n &&
                           text.at(i + 1) == QLatin1Char('/')) {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            }
            continue;
        }
        // A dollar sign after an identifier character belongs to that name and opens no body.
        if (c == QLatin1Char('$') && (i == 0 || !isIdentChar(text.at(i - 1)))) {
            // $tag$ ... $tag$
            int j = i + 1;
            // Setting j to n fails both tests below, so the sign goes to the callback as a plain
            // character and $1 stays in the text.
            if (j < n && text.at(j).isDigit())
                j = n; // a positional parameter such as $1
            while (j < n && isIdentChar(text.at(j)))
                ++j;
            if (j < n && text.at(j) == QLatin1Char('$')) {
                // The tag includes both dollar signs. For "$fn$ a;b $fn$" j is 3, the tag is
                // "$fn$", the search from 4 finds 9 and the walk resumes at 13, so the semicolon
                // is never seen.
                const QString tag = text.mid(i, j - i + 1);
                const int end = text.indexOf(tag, j + 1);
                i = end < 0 ? n : end + tag.size();
                continue;
            }
        }
        // At least one step is taken even if the callback returns 0, otherwise the walk would not
        // end.
        i += std::max(1, plain(i));
    }
}

} // namespace

// Cuts at the semicolons scanPlain reports. "a; ;b" gives the pieces "a", " " and "b", and the
// blank one is dropped. Comments beside real content stay in their statement, since it is trimmed
// of outer space alone.
QStringList SplitSqlStatements(const QString& text) {
    QStringList out;
    int start = 0;
    auto flush = [&](int end) {
        const QString statement = text.mid(start, end - start);
        if (hasContent(statement))
            out << statement.trimmed();
    };
    scanPlain(text, [&](int i) {
        if (text.at(i) == QLatin1Char(';')) {
            flush(i);
            start = i + 1;
        }
        return 1;
    });
    // The last statement needs no semicolon, so the tail is flushed separately.
    flush(int(text.size()));
    return out;
}

// Copies the text in runs: `copied` marks the first character not yet in `out`, and each parameter
// first brings over the run before it. Quoted parts the walker skipped come along in those runs
// unchanged. Named mode on "a=:x or b=:Y or c=:X" gives $1, $2, $1 and the names x, Y. The names
// stay empty in positional mode and the count stays 0 in named mode.
QString ServerPlaceholders(const QString& text, Placeholders kind, QStringList* names, int* positional) {
    QString out;
    out.reserve(text.size() + 16);
    QStringList seen;
    int numbered = 0;
    int copied = 0;
    const int n = text.size();
    scanPlain(text, [&](int i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('?') && kind == Placeholders::Positional) {
            out += QStringView(text).mid(copied, i - copied);
            out += QLatin1Char('$') + QString::number(++numbered);
            copied = i + 1;
            return 1;
        }
        if (c != QLatin1Char(':') || kind != Placeholders::Named)
            return 1;
        // "::" is a cast; a name starts with a letter or an underscore.
        if (i + 1 < n && text.at(i + 1) == QLatin1Char(':'))
            return 2;
        if (i + 1 >= n || !(text.at(i + 1).isLetter() || text.at(i + 1) == QLatin1Char('_')) ||
            (i > 0 && text.at(i - 1) == QLatin1Char(':')))
            return 1;
        int j = i + 1;
        while (j < n && isIdentChar(text.at(j)))
            ++j;
        const QString name = text.mid(i + 1, j - i - 1);
        int number = -1;
        // `seen` holds no name twice, so at most one entry matches; the spelling met first is the
        // one handed back.
        for (int k = 0; k < seen.size(); ++k)
            if (seen[k].compare(name, Qt::CaseInsensitive) == 0)
                number = k;
        if (number < 0) {
            seen << name;
            number = int(seen.size()) - 1;
        }
        out += QStringView(text).mid(copied, i - copied);
        out += QLatin1Char('$') + QString::number(number + 1);
        copied = j;
        // Steps over the colon and the whole name, in line with `copied`.
        return j - i;
    });
    out += QStringView(text).mid(copied);
    if (names)
        *names = seen;
    if (positional)
        *positional = numbered;
    return out;
}

// "a, f(b, c), d" gives three parts, since the comma inside the parentheses is met at depth 1.
// Empty parts are kept: an empty text gives one empty part, and a closing separator adds one at
// the end.
QStringList SplitTopLevel(const QString& text, QChar separator) {
    QStringList parts;
    int depth = 0;
    int start = 0;
    scanPlain(text, [&](int i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('(') || c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char(']'))
            --depth;
        else if (c == separator && depth == 0) {
            parts << text.mid(start, i - start).trimmed();
            start = i + 1;
        }
        return 1;
    });
    parts << text.mid(start).trimmed();
    return parts;
}

// Judges the statement by its words at depth 0, compared in lower case. "select distinct a from t"
// gives listStart 15 and listEnd 18. The offsets can be filled in even when the shape is refused,
// so check `plain` before using them.
SelectShape ReadSelectShape(const QString& text) {
    SelectShape shape;
    bool refused = false;
    int depth = 0;
    int words = 0; // words read at the top level
    QString previous;
    const int n = text.size();
    scanPlain(text, [&](int i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            ++depth;
            return 1;
        }
        if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
            --depth;
            return 1;
        }
        // A closing semicolon refuses the shape too, not just one with a statement after it.
        if (depth == 0 && c == QLatin1Char(';')) {
            refused = true;
            return 1;
        }
        // A word starts at a letter or underscore with no identifier character before it, so the e
        // in 1e5 starts none.
        if (!(c.isLetter() || c == QLatin1Char('_')) || (i > 0 && isIdentChar(text.at(i - 1))))
            return 1;
        int j = i;
        while (j < n && isIdentChar(text.at(j)))
            ++j;
        // Words in parentheses are stepped over uncounted, so the FROM in "extract(year from d)"
        // does not end the select list.
        if (depth != 0)
            return j - i;
        const QString word = text.mid(i, j - i).toLower();
        ++words;
        if (words == 1) {
            if (word != QLatin1String("select"))
                refused = true;
            shape.listStart = j;
        } else if (words == 2 && (word == QLatin1String("distinct") || word == QLatin1String("all"))) {
            shape.listStart = j;
        } else if (words == 3 && previous == QLatin1String("distinct") && word == QLatin1String("on")) {
            refused = true;
        } else if (word == QLatin1String("from") && shape.listEnd < 0) {
            shape.listEnd = i;
        } else if (word == QLatin1String("union") || word == QLatin1String("intersect") ||
                   word == QLatin1String("except") || word == QLatin1String("order") ||
                   word == QLatin1String("limit") || word == QLatin1String("offset") ||
                   word == QLatin1String("fetch") || word == QLatin1String("for")) {
            refused = true;
        }
        previous = word;
        return j - i;
    });
    if (shape.listStart >= 0 && shape.listEnd < 0)
        shape.listEnd = n;
    // A text that opens with a parenthesis has no first word at the top level, or has one that is
    // not SELECT, and is not plain. Unbalanced brackets are refused through the depth.
    shape.plain = !refused && shape.listStart >= 0 && depth == 0;
    return shape;
}

// The tables belong to the thread, so no lock is needed, and there is one for each kind because
// the same text is numbered differently under each. The returned reference points into a table
// that a later call on this thread can change or clear: do not hold it across another call.
const ServerStatement& ServerStatementOf(const QString& text, Placeholders kind) {
    constexpr int kKept = 512;
    thread_local QHash<QString, ServerStatement> kept[2];
    QHash<QString, ServerStatement>& texts = kept[kind == Placeholders::Named ? 1 : 0];
    if (auto it = texts.constFind(text); it != texts.constEnd())
        return *it;
    // A full table is emptied as a whole, so the 513th different text starts it afresh.
    if (texts.size() >= kKept)
        texts.clear();
    ServerStatement s;
    s.text = ServerPlaceholders(text, kind, &s.names).toUtf8();
    // A cheap test first: without a semicolon there is nothing to split. One inside quotes passes
    // it, but the split then yields a single statement and `parts` stays empty.
    if (text.contains(QLatin1Char(';'))) {
        const QStringList statements = SplitSqlStatements(text);
        if (statements.size() > 1)
            for (const QString& statement : statements) {
                ServerStatement::Part part;
                // Numbering restarts for each part: "update t set a=?; delete from t where b=?"
                // has $1 and $2 in the whole text, but $1 and a count of 1 in each part.
                part.text = ServerPlaceholders(statement, kind, &part.names, &part.positional).toUtf8();
                s.parts << part;
            }
    }
    return *texts.insert(text, std::move(s));
}

} // namespace cv
