// SPDX-License-Identifier: LicenseRef-Corvantis
// The statements of a paged list that reads its pages by their sort values: a page follows the last
// row of the page before it ("the rows after these sort values, in order, so many"), or comes before
// the first row of the page after it, or is read backwards from the end of the list, so that the
// server finds it on an index wherever it stands instead of reading and dropping every row before it.
//
// The list's statement takes its sort values as columns of its own in front (cv_o1, cv_o2, ...: the
// terms of its ORDER BY and of the tie-breaker, which makes the order unique), and is read as a
// subselect "cv_r", whose sort columns the page's condition and order name. A statement of another
// shape (a set operation, a LIMIT of its own, an ORDER BY by position of a column it does not name)
// has no keyed form, and its pages go by their position.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>
#include <optional>

namespace cv {

class SeekPaging {
public:
    struct Term {
        QString expression;
        bool descending = false;
        bool nullsFirst = false; // the server's default: last when ascending, first when descending
    };
    // The sort values of one row, as the server wrote them (a null QString is NULL).
    using Key = QVector<QString>;

    // The keyed form of a statement without its ORDER BY line, or none.
    static std::optional<SeekPaging> Of(const QString& unordered, const QString& orderBy,
                                        const QString& tieBreaker);
    // Whether a result column is one of the sort columns put in front.
    static bool IsSortColumn(const QString& name);

    int termCount() const { return int(m_terms.size()); }
    const QList<Term>& terms() const { return m_terms; }
    // The statement with its sort columns in front.
    const QString& inner() const { return m_inner; }

    // What the rows of the list are known to hold: a sort column without any NULL (false: it may
    // hold some). Without the facts every column may.
    using NullFree = QVector<bool>;

    // The statement of a page: the rows after `after` (none: from the first row), in the list's order
    // or backwards, `inclusive` taking the anchor's own row too; LIMIT :cv_limit, and OFFSET
    // :cv_offset when `skip`.
    QString page(const Key* after, bool backward, bool inclusive, bool skip, const NullFree& nullFree,
                 QVariantMap& params) const;
    // The number of rows and, per sort column, of its values that are not NULL.
    QString count() const;
    // The sort values of the first row (in the list's order) meeting a condition on "cv_r".
    QString keyWhere(const QString& condition) const;
    // The number of rows before the row of these sort values.
    QString rowsBefore(const Key& key, const NullFree& nullFree, QVariantMap& params) const;
    // In one pass: the rows before the row of these sort values, then what count() gives.
    QString countWithRowsBefore(const Key& key, QVariantMap& params) const;
    // The condition that a row comes after the key in the list's order (backwards: before it).
    QString after(const Key& key, bool backward, bool inclusive, const NullFree& nullFree,
                  QVariantMap& params) const;

private:
    QString orderBy(bool backward) const;
    QString column(int term) const;

    QList<Term> m_terms;
    QString m_inner;
};

} // namespace cv
