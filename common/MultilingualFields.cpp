// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/MultilingualFields.h"

#include "common/DataModule.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/SqlHelpers.h"
#include "platform/AppPaths.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QWidget>

namespace cv {

namespace {

// Maps language numbers 1 to 6 to the columns, settings, labels and folders that hold their data.
// Most functions come in pairs: one takes a language number and the other passes the current
// language to it. Settings count from 0 while languages count from 1, so language 3 is named by
// "Nyelv2". The installed languages come from the system settings, the names shown on labels from
// the company settings. Column names are compared without regard to case throughout, because field
// lists may spell them either way.
QString SettingName(int index) {
    return QStringLiteral("Nyelv%1").arg(index);
}

bool IsEmptyValue(const QVariant& value) {
    // Only a text of length zero counts as empty: a number 0 reads as "0" and a single space is a
    // value, so neither is overwritten by a translation.
    return !value.isValid() || value.isNull() || value.toString().isEmpty();
}

// The count of a query on one company schema; 0 when it has no row.
int CountIn(DbConnection& connection, const QString& sql) {
    return connection.scalar(sql).toInt();
}

} // namespace

QString LanguageColumnFor(const QString& baseName, int languageNumber) {
    return languageNumber <= 1 ? baseName : baseName + QString::number(languageNumber);
}

QString CurrentLanguageColumn(const QString& baseName) {
    return CurrentLanguageNumber() == 1 ? baseName : baseName + CurrentLanguageSuffix();
}

QString CurrentTextColumn() {
    return QStringLiteral("SZOVEG") + QString::number(CurrentLanguageNumber());
}

QString ForeignTextColumnFor(const QString& baseName, int languageNumber) {
    return languageNumber <= 1 ? baseName : baseName + QString::number(languageNumber - 1);
}

QString CurrentForeignTextColumn(const QString& baseName) {
    return ForeignTextColumnFor(baseName, CurrentLanguageNumber());
}

QString FindMultilingualFieldName(const QStringList& fieldNames) {
    for (const QString& name : fieldNames) {
        bool all = true;
        // The inner loop stops at the first missing number. With KOD, MEGNEVEZES and MEGNEVEZES2
        // to MEGNEVEZES6, KOD fails at KOD2 and MEGNEVEZES is returned.
        for (int n = 2; n <= 6 && all; ++n)
            all = fieldNames.contains(name + QString::number(n), Qt::CaseInsensitive);
        if (all)
            return name;
    }
    return QString();
}

// The result holds only fields that belong to the base name, spelled as in the given list. A field
// absent from it is not a language field, which differs from one marked false.
QHash<QString, bool> LanguageFieldVisibility(const QStringList& fieldNames, const QString& baseName) {
    QHash<QString, bool> result;
    if (baseName.trimmed().isEmpty())
        return result;
    const QString shown = CurrentLanguageColumn(baseName);
    for (int n = 1; n <= 6; ++n) {
        const QString column = LanguageColumnFor(baseName, n);
        for (const QString& field : fieldNames) {
            if (field.compare(column, Qt::CaseInsensitive) == 0)
                result.insert(field, column.compare(shown, Qt::CaseInsensitive) == 0);
        }
    }
    return result;
}

void SetLookupFieldForLanguage(QObject* control, const char* property, const QString& baseName) {
    control->setProperty(property, CurrentLanguageColumn(baseName));
}

void SetTextLookupFieldForLanguage(QObject* control, const char* property) {
    control->setProperty(property, CurrentTextColumn());
}

// Finds the column name the list uses now and swaps it for the current language's. Taking the
// whole name in use matters when the list was localized before: MEGNEVEZES2 becomes MEGNEVEZES3,
// whereas replacing just the base name would give MEGNEVEZES32.
void LocalizeColumnList(QStringList& entries, const QString& baseName, bool forceSuffix) {
    const QString target =
        forceSuffix || CurrentLanguageNumber() > 1 ? baseName + CurrentLanguageSuffix() : baseName;
    QString inUse;
    for (const QString& entry : entries) {
        if (entry.contains(baseName, Qt::CaseInsensitive)) {
            const int tab = int(entry.indexOf(QLatin1Char('\t')));
            // An entry with no tab, or with a tab at its very start, has no name to cut off, so
            // the base name is used.
            inUse = tab <= 0 ? baseName : entry.left(tab);
            break;
        }
    }
    if (inUse.isEmpty())
        return;
    // The replacement covers the whole of every entry, so a caption that contains the column name
    // changes too.
    for (QString& entry : entries)
        entry.replace(inUse, target, Qt::CaseInsensitive);
}

QStringList FillEmptyTranslations(QVariantMap& record, const QString& baseName) {
    QStringList filled;
    const QString source = CurrentLanguageColumn(baseName);
    // QVariantMap looks keys up by exact case, so the record is searched key by key instead.
    const auto findField = [&record](const QString& name) {
        for (auto it = record.begin(); it != record.end(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it;
        }
        return record.end();
    };
    // Without the current language's column in the record there is nothing to copy from, and the
    // record stays unchanged.
    const auto sourceIt = findField(source);
    if (sourceIt == record.end())
        return filled;
    const QVariant value = sourceIt.value();
    for (int n = 1; n <= 6; ++n) {
        if (n == CurrentLanguageNumber())
            continue;
        const auto target = findField(LanguageColumnFor(baseName, n));
        // Missing columns are skipped and existing translations are kept; only columns that are
        // present and empty are filled.
        if (target == record.end() || !IsEmptyValue(target.value()))
            continue;
        target.value() = value;
        // The key is reported as the record spells it, so the caller can use it to look the value
        // up again.
        filled << target.key();
    }
    return filled;
}

QStringList FillEmptyTranslationsInTable(DbConnection& connection, const QString& table,
                                         const QString& keyField, const QVariant& key,
                                         const QString& baseName) {
    // These three names become part of the statement text, so they are checked first; the key and
    // the values are bound.
    RequirePlainIdentifier(table);
    RequirePlainIdentifier(keyField);
    RequirePlainIdentifier(baseName);
    QStringList columns;
    for (int n = 1; n <= 6; ++n) {
        // A table may have fewer than six language columns, and naming a missing one would make
        // the whole SELECT fail.
        if (ColumnExists(connection, table, LanguageColumnFor(baseName, n)))
            columns << LanguageColumnFor(baseName, n);
    }
    QSqlQuery read = connection.exec(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                         QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
                                         keyField + QStringLiteral(" = ?"),
                                     {key});
    // No row has this key, so nothing is updated and the list is empty.
    if (!read.next())
        return {};
    QVariantMap record;
    for (int i = 0; i < columns.size(); ++i)
        record.insert(columns[i], read.value(i));
    const QStringList filled = FillEmptyTranslations(record, baseName);
    // One update per filled column, as each would be posted on its own.
    for (const QString& column : filled) {
        connection.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column +
                            QStringLiteral(" = ? WHERE ") + keyField + QStringLiteral(" = ?"),
                        {record.value(column), key});
    }
    return filled;
}

void FillLanguageCombo(QComboBox* combo) {
    // Stops at the first unnamed language, which keeps the item index equal to the language number
    // less one. Items are appended to whatever the combo already holds.
    for (int i = 0; i < 6; ++i) {
        const QString name = ReadSystemSetting(SettingName(i), QString());
        if (name.isEmpty())
            break;
        combo->addItem(name);
    }
}

int CountConfiguredLanguages() {
    int count = 0;
    // Unlike the combo, this counts past gaps: with Nyelv0, Nyelv1 and Nyelv3 set, the count is 3
    // while the combo gets 2 items.
    for (int i = 0; i < 6; ++i)
        count += ReadSystemSetting(SettingName(i), QString()).isEmpty() ? 0 : 1;
    return count;
}

QString CompanyLanguageName(int languageNumber) {
    QString key = SettingName(languageNumber - 1);
    // In another interface language the name has its own key: for language 3 and a suffix of "2"
    // the key is "Nyelv22".
    if (CurrentLanguageNumber() != 1)
        key += CurrentLanguageSuffix();
    const QString name = ReadCompanySetting(key, QString());
    // An unnamed language gets the general word and its number less one, so language 3 is shown
    // with a 2.
    return name.isEmpty() ? Msg::rsNyelvekNyelv.text() + QString::number(languageNumber - 1) : name;
}

void ShowOtherLanguagePanels(QWidget* window, const QString& panelPrefix, const QString& /*editPrefix*/) {
    for (int n = 1; n <= 6; ++n) {
        auto* panel = window->findChild<QWidget*>(panelPrefix + QString::number(n));
        // A window need not have all six panels; the missing ones are passed over.
        if (!panel)
            continue;
        const bool installed = !ReadSystemSetting(SettingName(n - 1), QString()).isEmpty();
        // The current language is hidden even though it is installed, since its text is not an
        // additional translation.
        panel->setVisible(n != CurrentLanguageNumber() && installed);
        panel->setFocusPolicy(Qt::NoFocus);
    }
}

void CaptionLanguageLabels(QWidget* window, const QString& labelPrefix, const QString& caption) {
    CaptionLanguageLabelsEx(window, labelPrefix, caption, false);
}

void CaptionLanguageLabelsEx(QWidget* window, const QString& labelPrefix, const QString& caption,
                             bool withColon) {
    for (int n = 1; n <= 6; ++n) {
        auto* label = window->findChild<QLabel*>(labelPrefix + QString::number(n));
        if (!label)
            continue;
        label->setText(caption + QStringLiteral(" (") + CompanyLanguageName(n) +
                       (withColon ? QStringLiteral("):") : QStringLiteral(")")));
    }
}

bool CountRowsInAllCompanyYears() {
    // With no default language stored the answer is true at once, before any company year is read.
    if (ReadSystemSetting(QStringLiteral("Alapert_nyelv"), QString()).isEmpty())
        return true;
    IDataModule& dm = DataModule();
    QStringList schemas;
    // The list of years comes from the system connection, while the tables of each year are
    // counted over the company connection.
    QSqlQuery years = dm.SystemConnection().exec(QStringLiteral("SELECT adatbazis FROM evek"));
    while (years.next())
        schemas << years.value(0).toString().trimmed();
    DbConnection& connection = dm.CompanyConnection();
    for (const QString& schema : schemas) {
        // The schema name is read from a table and then joined into the statement text, so it must
        // be a plain identifier. The second loop relies on this check.
        RequirePlainIdentifier(schema);
        if (CountIn(connection, QStringLiteral("SELECT count(sorszam) AS cnt FROM ") + schema +
                                    QStringLiteral(".konyv")) > 0)
            return false;
    }
    for (const QString& schema : schemas) {
        // A year may have no ENAPLO table, and counting in a missing table would raise an error,
        // so its existence is asked first.
        const bool hasLog =
            connection
                .scalar(
                    QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = ? "
                                   "AND upper(table_name) = 'ENAPLO'"),
                    {schema})
                .toInt() > 0;
        if (hasLog && CountIn(connection, QStringLiteral("SELECT count(id) AS cnt FROM ") + schema +
                                              QStringLiteral(".enaplo")) > 0)
            return false;
    }
    // Reached when no year has rows in either table, and also when there are no years.
    return true;
}

QString GetLanguageIniFolder(const QString& baseFolder, int languageNumber) {
    if (languageNumber <= 1)
        return baseFolder;
    // For language 3 this gives "Ini LAN3" below the base folder. Only the path is built; the
    // folder is neither checked nor created.
    return QDir(baseFolder).filePath(QStringLiteral("Ini LAN%1").arg(languageNumber));
}

QString GetIniFolderForLanguage(const QString& baseFolder) {
    return GetLanguageIniFolder(baseFolder, CurrentLanguageNumber());
}

QString GetLanguageIniFolderOfData(int languageNumber) {
    return GetLanguageIniFolder(AppPaths::dataFolder(), languageNumber);
}

QString GetCurrentLanguageIniFolder() {
    return GetLanguageIniFolderOfData(CurrentLanguageNumber());
}

QString ResolveLanguageIniFile(const QString& fileName, int languageNumber) {
    QString name = fileName;
    // QDir::filePath returns an absolute name unchanged, so a leading slash left in place would
    // bypass the data folder.
    while (name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    const QString inLanguage = QDir(GetLanguageIniFolderOfData(languageNumber)).filePath(name);
    if (QFileInfo::exists(inLanguage))
        return inLanguage;
    // The fallback path is returned without a check, so the caller must be ready for a file that
    // does not exist.
    return QDir(AppPaths::dataFolder()).filePath(name);
}

QString ResolveIniFileForLanguage(const QString& fileName) {
    return ResolveLanguageIniFile(fileName, CurrentLanguageNumber());
}

} // namespace cv
