// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/sheetload/ImportRuns.h"
#include "tools/sheetload/TExcelKonverter.h"

#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv::sheetload {

// Maps names to codes for the import modes and finds identifiers that repeat in a sheet. Read
// takes the code from column 0 of the query and the name from column 1. Lookups build their key
// with keyOf just as Read does, so the folding flag is set before the first key. The first row
// with a name wins, which lets the query's ORDER BY decide between duplicates.
CodeList CodeList::Read(DbConnection& db, const QString& sql, bool foldCase, const QVariantList& params) {
    CodeList list;
    list.m_fold = foldCase;
    QSqlQuery q = db.exec(sql, params);
    int position = 0;
    while (q.next()) {
        const QString key = list.keyOf(q.value(1).toString());
        if (!list.m_codes.contains(key)) {
            list.m_codes.insert(key, q.value(0));
            list.m_positions.insert(key, position);
        }
        // Duplicates count as well: for A, A, B the position of B is 2.
        ++position;
    }
    return list;
}

QVariant CodeList::find(const QString& name, const QVariant& none) const {
    return m_codes.value(keyOf(name), none);
}

bool CodeList::contains(const QString& name) const {
    return m_codes.contains(keyOf(name));
}

int CodeList::position(const QString& name) const {
    return m_positions.value(keyOf(name), -1);
}

void CodeList::add(const QString& name, const QVariant& code) {
    const QString key = keyOf(name);
    if (!m_codes.contains(key)) {
        m_positions.insert(key, int(m_codes.size()));
        m_codes.insert(key, code);
    }
}

// If two customers share a code, the lower kod is found, as it comes first.
CodeList CustomerCodes(DbConnection& db) {
    return CodeList::Read(
        db,
        QStringLiteral("SELECT kod, ugyfeltermekkod FROM ugyfel1 WHERE ugyfeltermekkod <> '' ORDER BY kod"),
        false);
}

CodeList ProductCodes(DbConnection& db) {
    return CodeList::Read(db, QStringLiteral("SELECT kod, arukod FROM aru1 WHERE arukod <> '' ORDER BY kod"),
                          false);
}

QString IsmetlodoAzonositok(const TExcelKonverter& run, const QString& sheetColumn) {
    const int column = run.staging().column(sheetColumn);
    if (column < 0)
        return QString();
    QHash<QString, int> seen;
    QStringList repeated;
    for (const StagedRow& row : run.staging().rows()) {
        const QString& value = row.cells[column];
        if (value.isEmpty())
            continue;
        // Reporting at exactly the second hit lists a value once: A, B, A, A gives A.
        if (++seen[value] == 2)
            repeated << value;
    }
    return repeated.join(QStringLiteral(", "));
}

} // namespace cv::sheetload
