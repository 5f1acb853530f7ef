// SPDX-License-Identifier: LicenseRef-Corvantis
// A company schema of the current form for the import's tests, a program folder holding the mapping
// file a test writes, workbooks written with the xlsx writer, and one import run as the main window
// starts it. The log goes to the test's own data folder.
#pragma once

#include "../../common/ShopFixture.h"
#include "tools/sheetload/TExcelKonverter.h"

#include "platform/XlsxWorkbook.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace cv::test {

class SheetloadFixture {
public:
    explicit SheetloadFixture(const QString& schema)
        : shop(schema) {
        QStandardPaths::setTestModeEnabled(true);
    }

    DbConnection& db() { return shop.db(); }
    QString folder() const { return m_dir.path(); }

    // The mode's mapping file in the program folder.
    void mapping(sheetload::ImportMode mode, const QByteArray& content) {
        QFile f(QDir(m_dir.path()).filePath(sheetload::ModeOf(mode).mappingFile));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
    }
    // A workbook of text cells (an empty text leaves the cell empty); numbers as numbers where asked.
    QString workbook(const QList<QStringList>& rows, const QString& name = QStringLiteral("munka.xlsx")) {
        const QString path = QDir(m_dir.path()).filePath(name);
        QFile::remove(path);
        XlsxWorkbook book(path);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty())
                    book.writeText(r, c, rows[r][c]);
        book.close();
        return path;
    }

    // One run of the mode on the workbook: the staging, then the mode when it may run. The run's log
    // lines stay in `lines`.
    bool run(sheetload::ImportMode mode, const QString& workbook) {
        sheetload::TExcelKonverter konverter(db(), folder(), log);
        konverter.userName = QStringLiteral("Rendszergazda");
        konverter.companyName = QStringLiteral("Teszt Kft.");
        konverter.year = QStringLiteral("2026");
        konverter.now = now;
        const bool staged = konverter.ImportInditas(sheetload::ModeOf(mode), workbook);
        if (staged)
            konverter.Run();
        lines = konverter.lines();
        finished = konverter.Befejezve;
        everything = konverter.MindenRogzitve;
        bool warning = false;
        closing = konverter.ClosingText(QStringLiteral("importálás"), warning);
        return staged;
    }

    ShopFixture shop;
    sheetload::ImportLog log;
    QDateTime now = QDateTime(QDate(2026, 5, 4), QTime(10, 0));
    QStringList lines;
    QString closing; // the outcome sentence, the mode named "importálás"
    bool finished = false;
    bool everything = false;

private:
    QTemporaryDir m_dir;
};

} // namespace cv::test
