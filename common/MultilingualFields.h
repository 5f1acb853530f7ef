// SPDX-License-Identifier: LicenseRef-Corvantis
// Business data kept in up to six languages: a base column for language 1 (MEGNEVEZES) and the same
// name followed by 2 to 6 for the others (MEGNEVEZES2 .. MEGNEVEZES6); a few code lists number every
// language (SZOVEG1 .. SZOVEG6). Also the installed languages, the language labels and panels of
// windows, and the per-language folders of the INI files.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QComboBox;
class QObject;
class QWidget;

namespace cv {

class DbConnection;

// The column of language number 1..6 (the base name for 1), and of the current language.
QString LanguageColumnFor(const QString& baseName, int languageNumber);
QString CurrentLanguageColumn(const QString& baseName);
// "SZOVEG" followed by the current language number.
QString CurrentTextColumn();
// The product texts of ARU3 number the other languages from 1: MEGNEVEZES for language 1,
// MEGNEVEZES1 for language 2 ... MEGNEVEZES5 for language 6.
QString ForeignTextColumnFor(const QString& baseName, int languageNumber);
QString CurrentForeignTextColumn(const QString& baseName);

// The first field (in order) for which the fields named it + "2" to "6" all exist; empty when none.
QString FindMultilingualFieldName(const QStringList& fieldNames);
// Which of the base name's language fields that exist are shown: only the current language's.
QHash<QString, bool> LanguageFieldVisibility(const QStringList& fieldNames, const QString& baseName);
// Sets a display-field property of a look-up control to the current language's column.
void SetLookupFieldForLanguage(QObject* control, const char* property, const QString& baseName);
void SetTextLookupFieldForLanguage(QObject* control, const char* property);
// Rewrites a column list whose entries begin with a field name and a tab to the current language.
void LocalizeColumnList(QStringList& entries, const QString& baseName, bool forceSuffix = false);

// Fills the empty language columns of a record from the current language's column; returns the
// columns it filled. FillEmptyTranslationsInTable does the same for one row of a company table.
QStringList FillEmptyTranslations(QVariantMap& record, const QString& baseName);
QStringList FillEmptyTranslationsInTable(DbConnection& connection, const QString& table,
                                         const QString& keyField, const QVariant& key,
                                         const QString& baseName);

// Installed interface languages: the system settings "Nyelv0" to "Nyelv5".
void FillLanguageCombo(QComboBox* combo);
int CountConfiguredLanguages();
// The company's name of its language 1..6 in the current interface language.
QString CompanyLanguageName(int languageNumber);
// Shows the window's panels prefix + n of the installed languages other than the current one.
void ShowOtherLanguagePanels(QWidget* window, const QString& panelPrefix, const QString& editPrefix);
// Labels prefix + n get the caption and the company's name of language n.
void CaptionLanguageLabels(QWidget* window, const QString& labelPrefix, const QString& caption);
void CaptionLanguageLabelsEx(QWidget* window, const QString& labelPrefix, const QString& caption,
                             bool withColon);

// Whether the default language may still be chosen: no default set yet, or no company year holds
// item rows or event-log rows.
bool CountRowsInAllCompanyYears();

// Language folders of the INI files: the base folder for language 1, its "Ini LAN<n>" otherwise.
QString GetLanguageIniFolder(const QString& baseFolder, int languageNumber);
QString GetIniFolderForLanguage(const QString& baseFolder);
QString GetLanguageIniFolderOfData(int languageNumber);
QString GetCurrentLanguageIniFolder();
// The file in the data folder's language folder when it exists there, else in the data folder. The
// name may begin with a backslash or a slash ("\bizlek.ini").
QString ResolveLanguageIniFile(const QString& fileName, int languageNumber);
QString ResolveIniFileForLanguage(const QString& fileName);

} // namespace cv
