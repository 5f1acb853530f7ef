// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/SqlText.h"

namespace cv {

namespace {

bool isIdentChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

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
            i = end + 1;
            continue;
        }
        return true;
    }
    return false;
}

} // namespace

QStringList SplitSqlStatements(const QString& text) {
    QStringList out;
    const int n = text.size();
    int start = 0;
    int i = 0;
    auto flush = [&](int end) {
        const QString statement = text.mid(start, end - start);
        if (hasContent(statement))
            out << statement.trimmed();
    };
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
        if (c == QLatin1Char('$') && (i == 0 || !isIdentChar(text.at(i - 1)))) {
            // $tag$ ... $tag$
            int j = i + 1;
            if (j < n && text.at(j).isDigit())
                j = n; // a positional parameter such as $1
            while (j < n && isIdentChar(text.at(j)))
                ++j;
            if (j < n && text.at(j) == QLatin1Char('$')) {
                const QString tag = text.mid(i, j - i + 1);
                const int end = text.indexOf(tag, j + 1);
                i = end < 0 ? n : end + tag.size();
                continue;
            }
        }
        if (c == QLatin1Char(';')) {
            flush(i);
            start = i + 1;
        }
        ++i;
    }
    flush(n);
    return out;
}

} // namespace cv
