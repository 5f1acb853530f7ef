// SPDX-License-Identifier: LicenseRef-Corvantis
// The history list of one inquiry: its column records (field, caption, width, kind, type, place and
// visibility), the statement that lists the snapshot rows of the inquiry's log with the names behind
// their codes, and the sort. The statement is paged on the server, the serial a bound value; every
// code table, the customer included, is joined outer, so a row whose code is gone is listed with that
// name empty. The expected revenue sums the item rows of the document the inquiry names now, of that
// document's own kind, so every row of one inquiry shows the same figure.
#pragma once

#include "crm/shared/CrmFormTexts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

// One column of the history list.
struct TColRec {
    enum Kinds : quint8 { Default = 0, Technical = 1, Extra = 2 };
    enum Types : quint8 {
        AutoInc = 0,
        Boolean = 1,
        DateTime = 2,
        Float = 3,
        Integer = 4,
        Memo = 5,
        String = 6
    };
    int ActionIndex = -1;
    quint8 Kind = Default;
    QString Caption;
    int DisplayWidth = 10;
    int Position = 0;
    QString FieldName;
    quint8 FieldType = String;
    bool Visible = true;
};

namespace InquiryHistoryQuery {

// The window's own texts: the column captions ("col" + field) and the window's messages.
QList<CrmFormText> FormTexts();
// The column records in their designed order, captions in the current language; `allColumns`: the
// extra columns visible too.
QList<TColRec> BuildColumns(const CrmFormTexts& texts, bool allColumns);
// Sortable in this mode: a column's field, and either every column shows or it is a default one.
bool IsSortableColumn(const QList<TColRec>& columns, const QString& field, bool allColumns);

struct Statement {
    QStringList lines; // the last line is the ORDER BY, when there is one
    QVariantMap params;
    QString sql() const { return lines.join(QLatin1Char('\n')); }
};
// The list of the inquiry `serial` sorted by `sortField` (the expected revenue descending, every
// other column ascending); `empty`: a statement that lists no row, unsorted. A serial that is no
// number lists nothing. "Törölt" reads the texts' yes and no.
Statement BuildListSql(const QString& serial, const QString& sortField, bool empty,
                       const CrmFormTexts& texts);
// The unique expression the pages of the list are read by.
QString TieBreaker();

} // namespace InquiryHistoryQuery

} // namespace cv
