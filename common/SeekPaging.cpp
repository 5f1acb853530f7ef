// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/SeekPaging.h"

#include "platform/SqlText.h"

#include <QHash>
#include <QRegularExpression>

namespace cv {

namespace {

// The dot has to match line breaks too, because a select item or a sort term may run over several
// lines.
constexpr QRegularExpression::PatternOptions kOptions =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

// Serves only the duplicate test in Of(); the expression written into the statement keeps its own
// case and spacing.
QString normalized(const QString& expression) {
    return expression.simplified().toLower();
}

// One term of an ORDER BY: the expression, its direction and where its NULLs stand.
std::optional<SeekPaging::Term> termOf(QString text) {
    static const QRegularExpression nulls(QStringLiteral("\\s+nulls\\s+(first|last)$"), kOptions);
    static const QRegularExpression direction(QStringLiteral("\\s+(asc|desc)$"), kOptions);
    static const QRegularExpression operatorOrder(QStringLiteral("\\susing\\s"), kOptions);
    text = text.trimmed();
    SeekPaging::Term term;
    std::optional<bool> nullsFirst;
    // The NULLS clause is cut off first because it stands after the direction and both patterns
    // are anchored at the end. "name DESC NULLS LAST" gives nullsFirst = false, then descending =
    // true, and leaves "name".
    if (const QRegularExpressionMatch m = nulls.match(text); m.hasMatch()) {
        nullsFirst = m.captured(1).compare(QLatin1String("first"), Qt::CaseInsensitive) == 0;
        text.truncate(m.capturedStart());
    }
    if (const QRegularExpressionMatch m = direction.match(text); m.hasMatch()) {
        term.descending = m.captured(1).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
        text.truncate(m.capturedStart());
    }
    // An order given by USING names an operator instead of a direction, so it cannot be turned
    // into the comparisons after() writes.
    if (text.trimmed().isEmpty() || operatorOrder.match(text).hasMatch())
        return std::nullopt;
    term.expression = text.trimmed();
    term.nullsFirst = nullsFirst.value_or(term.descending);
    return term;
}

// The select items' explicit names ("... AS name") with their expressions, and the items in order.
struct SelectItems {
    QStringList items;
    QHash<QString, QString> named;
};

SelectItems itemsOf(const QString& list) {
    // The end anchor makes the last AS count, not one inside the expression: "CAST(x AS integer)
    // AS n" gives the name n for "CAST(x AS integer)", since "integer" is followed by more than
    // the end.
    static const QRegularExpression alias(
        QStringLiteral("^(.+?)\\s+as\\s+([A-Za-z_][A-Za-z0-9_$]*|\"[^\"]+\")$"), kOptions);
    SelectItems out;
    out.items = SplitTopLevel(list);
    for (const QString& item : std::as_const(out.items))
        if (const QRegularExpressionMatch m = alias.match(item); m.hasMatch()) {
            QString name = m.captured(2);
            // Unquoted names fold to lower case and quoted ones keep theirs, as on the server.
            // resolved() folds the same way, so ORDER BY Total finds "... AS total".
            name = name.startsWith(QLatin1Char('"')) ? name.mid(1, name.size() - 2) : name.toLower();
            out.named.insert(name, m.captured(1).trimmed());
        }
    return out;
}

// The expression a term stands for in the select list: a column's position, or a name the select
// list gives an expression, means that expression (as ORDER BY reads them); none when it cannot be
// written there.
std::optional<QString> resolved(const QString& expression, const SelectItems& items) {
    static const QRegularExpression position(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression bare(QStringLiteral("^([A-Za-z_][A-Za-z0-9_$]*|\"[^\"]+\")$"));
    static const QRegularExpression alias(QStringLiteral("^(.+?)\\s+as\\s+\\S+$"), kOptions);
    if (position.match(expression).hasMatch()) {
        // Positions count from 1, so "2" means items[1]. A number too large for an int converts to
        // 0 and falls out of range like any other bad position.
        const int at = expression.toInt() - 1;
        if (at < 0 || at >= items.items.size())
            return std::nullopt;
        QString item = items.items[at];
        if (const QRegularExpressionMatch m = alias.match(item); m.hasMatch())
            item = m.captured(1).trimmed();
        // A star stands for several columns, so there is no one expression to put in front.
        if (item == QLatin1String("*") || item.endsWith(QLatin1String(".*")))
            return std::nullopt;
        return item;
    }
    // Only a name standing alone can mean a select item. In "lower(name)" or "t.name" the name
    // belongs to the tables, and the term goes through unchanged.
    if (bare.match(expression).hasMatch()) {
        const QString name = expression.startsWith(QLatin1Char('"'))
                                 ? expression.mid(1, expression.size() - 2)
                                 : expression.toLower();
        if (auto it = items.named.constFind(name); it != items.named.constEnd())
            return *it;
    }
    return expression;
}

} // namespace

std::optional<SeekPaging> SeekPaging::Of(const QString& unordered, const QString& orderBy,
                                         const QString& tieBreaker) {
    const SelectShape shape = ReadSelectShape(unordered);
    if (!shape.plain || shape.listEnd <= shape.listStart)
        return std::nullopt;
    const SelectItems items = itemsOf(unordered.mid(shape.listStart, shape.listEnd - shape.listStart));
    SeekPaging paging;
    QStringList seen;
    QStringList texts = orderBy.trimmed().isEmpty() ? QStringList() : SplitTopLevel(orderBy);
    // The tie-breaker comes last, so it decides only between rows equal on all the list's own
    // terms.
    texts << SplitTopLevel(tieBreaker);
    for (const QString& text : std::as_const(texts)) {
        if (text.isEmpty())
            continue;
        std::optional<Term> term = termOf(text);
        // One unusable term gives up the whole keyed form; leaving it out would put the rows in
        // another order than the list's.
        if (!term)
            return std::nullopt;
        const std::optional<QString> expression = resolved(term->expression, items);
        if (!expression)
            return std::nullopt;
        term->expression = *expression;
        // A term given twice orders nothing the second time.
        if (seen.contains(normalized(term->expression)))
            continue;
        // Terms are compared after resolving, so a position and a name for the same expression
        // count as one. The first stands: "name, id DESC" with the tie-breaker "id" keeps id
        // descending.
        seen << normalized(term->expression);
        paging.m_terms << *term;
    }
    if (paging.m_terms.isEmpty())
        return std::nullopt;
    QStringList front;
    for (int i = 0; i < paging.m_terms.size(); ++i)
        front << QStringLiteral("%1 AS cv_o%2").arg(paging.m_terms[i].expression).arg(i + 1);
    // "SELECT a, b FROM t" ordered by b with the tie-breaker a becomes, spacing aside, "SELECT b
    // AS cv_o1, a AS cv_o2, a, b FROM t".
    paging.m_inner = unordered.left(shape.listStart) + QLatin1Char(' ') + front.join(QStringLiteral(", ")) +
                     QLatin1Char(',') + unordered.mid(shape.listStart);
    return paging;
}

// page() selects every column of the subselect, so the sort columns come back with the rows and
// can be told from the list's own by this test.
bool SeekPaging::IsSortColumn(const QString& name) {
    static const QRegularExpression sortColumn(QStringLiteral("^cv_o[0-9]+$"),
                                               QRegularExpression::CaseInsensitiveOption);
    return sortColumn.match(name).hasMatch();
}

QString SeekPaging::column(int term) const {
    return QStringLiteral("cv_r.cv_o%1").arg(term + 1);
}

QString SeekPaging::orderBy(bool backward) const {
    QStringList parts;
    for (int i = 0; i < m_terms.size(); ++i) {
        // Reading backwards must turn the NULLs' place along with the direction: "ASC NULLS LAST"
        // becomes "DESC NULLS FIRST". Flipping only one would not give the exact reverse. The rows
        // then arrive in reverse, the one nearest the end of the list first.
        const bool descending = m_terms[i].descending != backward;
        const bool nullsFirst = m_terms[i].nullsFirst != backward;
        parts << QStringLiteral("%1 %2 NULLS %3")
                     .arg(column(i), descending ? QStringLiteral("DESC") : QStringLiteral("ASC"),
                          nullsFirst ? QStringLiteral("FIRST") : QStringLiteral("LAST"));
    }
    return QStringLiteral("ORDER BY ") + parts.join(QStringLiteral(", "));
}

// Writes one row comparison where the terms allow it, otherwise alternatives joined by OR. The
// key's values go into params as cv_a1, cv_a2 and so on, replacing entries of the same names.
QString SeekPaging::after(const Key& key, bool backward, bool inclusive, const NullFree& nullFree,
                          QVariantMap& params) const {
    const int n = int(m_terms.size());
    // Facts missing from a short or empty list mean that the column may hold NULLs.
    auto isNullFree = [&](int i) { return i < nullFree.size() && nullFree[i]; };
    // Adds the parameter and returns its placeholder in one step. It is called only for values
    // that are not NULL, so a NULL in the key leaves no parameter behind.
    auto value = [&](int i) {
        const QString name = QStringLiteral("cv_a%1").arg(i + 1);
        params.insert(name, key.value(i));
        return QLatin1Char(':') + name;
    };
    bool uniform = true;
    // A row comparison has one operator for all its columns, and a NULL can leave its result
    // unknown and lose the row. So the directions must agree, and neither the key nor the columns
    // may hold NULLs.
    for (int i = 0; i < n; ++i)
        uniform = uniform && !key.value(i).isNull() && isNullFree(i) &&
                  m_terms[i].descending == m_terms[0].descending;
    // Reading the first term is sound because Of() returns no object without terms.
    const bool firstDescending = m_terms[0].descending != backward;
    if (uniform) {
        // One row comparison, which an index of the same columns answers as a range.
        QStringList columns, values;
        for (int i = 0; i < n; ++i) {
            columns << column(i);
            values << value(i);
        }
        // Two ascending terms give "(cv_r.cv_o1, cv_r.cv_o2) > (:cv_a1, :cv_a2)", with ">=" when
        // inclusive.
        const QString op = QString(firstDescending ? QLatin1Char('<') : QLatin1Char('>')) +
                           (inclusive ? QStringLiteral("=") : QString());
        return n == 1 ? QStringLiteral("%1 %2 %3").arg(columns[0], op, values[0])
                      : QStringLiteral("(%1) %2 (%3)")
                            .arg(columns.join(QStringLiteral(", ")), op, values.join(QStringLiteral(", ")));
    }
    // Term by term: equal on the terms before, after on this one, NULLs where the order puts them.
    QStringList alternatives;
    QStringList equal;
    for (int i = 0; i < n; ++i) {
        const bool descending = m_terms[i].descending != backward;
        const bool nullsFirst = m_terms[i].nullsFirst != backward;
        // Only the last term may take the anchor's own row. Allowing equality on an earlier one
        // would let in rows that a later term puts before the anchor.
        const bool last = i == n - 1;
        const bool isNull = key.value(i).isNull();
        const QString holder = isNull ? QString() : value(i);
        QStringList later;
        // With NULLs first, every value follows a NULL anchor. With NULLs last nothing follows it
        // on this term, and only later terms can add rows.
        if (isNull) {
            if (nullsFirst)
                later << column(i) + QStringLiteral(" IS NOT NULL");
            if (inclusive && last)
                later << column(i) + QStringLiteral(" IS NULL");
        } else {
            later << QStringLiteral("%1 %2%3 %4")
                         .arg(column(i), descending ? QStringLiteral("<") : QStringLiteral(">"),
                              inclusive && last ? QStringLiteral("=") : QString(), holder);
            // NULLs standing last come after any value, but a comparison with NULL is not true, so
            // they have to be named.
            if (!nullsFirst && !isNullFree(i))
                later << column(i) + QStringLiteral(" IS NULL");
        }
        if (!later.isEmpty()) {
            QStringList conjunction = equal;
            conjunction << (later.size() == 1
                                ? later[0]
                                : QLatin1Char('(') + later.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
            alternatives << conjunction.join(QStringLiteral(" AND "));
        }
        // "= NULL" is never true, so a NULL carries over to the next terms as IS NULL.
        equal << (isNull ? column(i) + QStringLiteral(" IS NULL")
                         : QStringLiteral("%1 = %2").arg(column(i), holder));
    }
    // No alternative remains when, for example, the only term is NULL in the key, NULLs stand last
    // and the anchor is excluded: no row follows.
    QString condition =
        alternatives.isEmpty()
            ? QStringLiteral("FALSE")
            : QLatin1Char('(') + alternatives.join(QStringLiteral(") OR (")) + QLatin1Char(')');
    // The first term bounds the rows from one side as well, where its NULLs do not stand beyond the
    // value: the index of the list's order then starts at the value.
    const bool firstNullsFirst = m_terms[0].nullsFirst != backward;
    // Where NULLs follow the value, this bound would drop them. The name cv_a1 is already in
    // params, since the loop called value(0). For a ascending without NULLs, b descending with
    // NULLs first and the key (5, 9), the result is "cv_r.cv_o1 >= :cv_a1 AND ((cv_r.cv_o1 >
    // :cv_a1) OR (cv_r.cv_o1 = :cv_a1 AND cv_r.cv_o2 < :cv_a2))".
    if (!key.value(0).isNull() && (isNullFree(0) || firstNullsFirst))
        condition =
            QStringLiteral("%1 %2 :cv_a1 AND (%3)")
                .arg(column(0), firstDescending ? QStringLiteral("<=") : QStringLiteral(">="), condition);
    return condition;
}

// Only the key's values are put into params; cv_limit, and cv_offset when skip is set, are left
// for the caller to bind.
QString SeekPaging::page(const Key* from, bool backward, bool inclusive, bool skip, const NullFree& nullFree,
                         QVariantMap& params) const {
    QString text = QStringLiteral("SELECT * FROM (\n%1\n) cv_r\n").arg(m_inner);
    if (from)
        text += QStringLiteral("WHERE ") + after(*from, backward, inclusive, nullFree, params) +
                QLatin1Char('\n');
    text += orderBy(backward) + QStringLiteral("\nLIMIT :cv_limit");
    if (skip)
        text += QStringLiteral(" OFFSET :cv_offset");
    return text;
}

// count(column) passes over NULLs, so a column whose count equals count(*) holds none, which is
// the fact NullFree carries.
QString SeekPaging::count() const {
    QStringList counts{QStringLiteral("count(*)")};
    for (int i = 0; i < m_terms.size(); ++i)
        counts << QStringLiteral("count(%1)").arg(column(i));
    return QStringLiteral("SELECT %1 FROM (\n%2\n) cv_r").arg(counts.join(QStringLiteral(", ")), m_inner);
}

QString SeekPaging::countWithRowsBefore(const Key& key, QVariantMap& params) const {
    // The empty list makes the condition allow for NULLs everywhere, as this same statement is the
    // one that counts them.
    QStringList counts{QStringLiteral("count(*) FILTER (WHERE %1)").arg(after(key, true, false, {}, params)),
                       QStringLiteral("count(*)")};
    for (int i = 0; i < m_terms.size(); ++i)
        counts << QStringLiteral("count(%1)").arg(column(i));
    return QStringLiteral("SELECT %1 FROM (\n%2\n) cv_r").arg(counts.join(QStringLiteral(", ")), m_inner);
}

// The condition goes in as written and must name its columns through cv_r. The columns returned
// are in term order, so the row can serve as a Key.
QString SeekPaging::keyWhere(const QString& condition) const {
    QStringList columns;
    for (int i = 0; i < m_terms.size(); ++i)
        columns << column(i);
    return QStringLiteral("SELECT %1 FROM (\n%2\n) cv_r\nWHERE %3\n%4\nLIMIT 1")
        .arg(columns.join(QStringLiteral(", ")), m_inner, condition, orderBy(false));
}

// Before the key means after it in the reversed order, the key's own row left out. With a unique
// order the count is the row's position from 0.
QString SeekPaging::rowsBefore(const Key& key, const NullFree& nullFree, QVariantMap& params) const {
    return QStringLiteral("SELECT count(*) FROM (\n%1\n) cv_r\nWHERE %2")
        .arg(m_inner, after(key, true, false, nullFree, params));
}

} // namespace cv
