// SPDX-License-Identifier: LicenseRef-Corvantis
// The six modes, each on the rows a run staged (TExcelKonverter), and the code lists they read once
// per run.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace cv {
class DbConnection;
}

namespace cv::sheetload {

class TExcelKonverter;

void UgyfelImport(TExcelKonverter& run);
void TermekImport(TExcelKonverter& run);
void CimImport(TExcelKonverter& run);
void ArlistaImport(TExcelKonverter& run);
void MegkeresesImport(TExcelKonverter& run);
void UgyintezoImport(TExcelKonverter& run);

// A code list read once: name to number, with the name compared as given or in upper case.
class CodeList {
public:
    // The first column of the statement is the number, the second the name; the first row of a name
    // wins.
    static CodeList Read(DbConnection& db, const QString& sql, bool foldCase,
                         const QVariantList& params = {});
    // The number of the name; `none` when the list has no such name.
    QVariant find(const QString& name, const QVariant& none = 0) const;
    bool contains(const QString& name) const;
    // The position of the name among the rows (from 0), -1 when missing.
    int position(const QString& name) const;
    // A row the run adds (the first row of a name still wins).
    void add(const QString& name, const QVariant& code);

private:
    QString keyOf(const QString& name) const { return m_fold ? name.toUpper() : name; }
    QHash<QString, QVariant> m_codes;
    QHash<QString, int> m_positions;
    bool m_fold = false;
};

// The customers by their code (UGYFEL1.UGYFELTERMEKKOD) and the products by theirs (ARU1.ARUKOD).
CodeList CustomerCodes(DbConnection& db);
CodeList ProductCodes(DbConnection& db);

// The identifier values that repeat in the sheet stop a mode before its first row: logged (and shown
// when `warn`); true then.
bool RefuseRepeatedIdentifiers(TExcelKonverter& run, bool warn);
// Runs a mode's reading, deciding and writing in one transaction; a server refusal is shown and
// logged, and false comes back (the mode does not count as finished).
bool WriteInOneTransaction(TExcelKonverter& run, const std::function<void()>& work);

// The identifier values of the staged rows that occur more than once (an empty one never counts),
// joined with ", ".
QString IsmetlodoAzonositok(const TExcelKonverter& run, const QString& sheetColumn);

} // namespace cv::sheetload
