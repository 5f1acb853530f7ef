// SPDX-License-Identifier: LicenseRef-Corvantis
// The upgrade memo module: the SQL scripts that the schema upgrades run (resources named after their
// memo, :/upgrade/<name>.sql), its command on the company connection, and the upgrade work that
// concerns files and settings rather than the schema: merging the user's list-layout files with the
// templates that came with the program, dropping stored window layouts that name a retired column,
// and filling the missing source and target names of stock-ledger rows.
#pragma once

#include "common/SqlHelpers.h"
#include "platform/DbQuery.h"

#include <QString>
#include <functional>

namespace cv {

class TCegesDM;
class TIniLayoutFile;
struct TUpgradeHost;

class TUpgradeMemok {
public:
    TUpgradeMemok(TCegesDM& dm, TUpgradeHost& host);

    // A script memo by its component name; raises when the program carries no such script.
    SqlScript Script(const QString& memoName) const;
    static bool HasScript(const QString& memoName);

    DbCommand cmdUpgrade;

    // List layouts and stored window layouts
    void UpgradeListLayoutFiles();
    void DropOutdatedInvoiceListLayouts();
    void MergeLayoutFile(const QString& fileName);
    void DropLayoutWithColumn(const QString& layoutName, const QString& columnName);
    void SetDefaultLayout(const QString& layoutName, const QString& layoutText);
    void LoadTexts();
    // The 38 list-layout files merged after a successful upgrade, in merge order.
    static QStringList LayoutFileNames();
    // The default stored layouts the company upgrade writes when they are not set.
    static QString DefaultCurrencyInvoiceLayout();
    static QString DefaultProductStockLayout();

    // Stock-ledger name backfill
    void FillStockLedgerNames(bool recalculate);
    void FillStockLedgerNamesEx(bool recalculate, bool ignoreReopenErrors);
    // RecalculateRunningStock of the stock routines, when they are linked in.
    std::function<void()> RecalculateRunningStock;

    // The folders: data files under the data folder, templates under the program folder's Setup/INI;
    // language n above 1 in the subfolder "Ini LAN<n>".
    static QString LanguageIniFolder(const QString& baseFolder, int languageNumber);
    QString TemplateFolder() const;
    QString DataFolder() const;

private:
    void repairOrderAlignmentSection();
    void replaceBrokenOrderLayoutFiles();
    void renameGermanSchemeSections();
    void mergeOne(const QString& dataPath, const QString& templatePath, const QString& fileName);
    void showCaption(const QString& text);

    TCegesDM& m_dm;
    TUpgradeHost& m_host;
    QString m_msgIniUpdate;
};

} // namespace cv
