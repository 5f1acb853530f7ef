// SPDX-License-Identifier: LicenseRef-Corvantis
// The three settings stores: company settings (BEALLIT of the open company-year schema), system
// settings (BEALLIT of the system schema) and registry settings (the settings files, per user and
// per machine, under the installation's root), with the yes/no and choice texts they store.
#pragma once

#include "platform/Registry.h"

#include <QString>

namespace cv {

QString ReadCompanySetting(const QString& key, const QString& defaultValue);
bool ReadCompanySettingBool(const QString& key, const QString& defaultValue);
// A whole-number setting; a text that is not a whole number raises (MSG_NEM_EGESZ_SZAM).
int ReadCompanySettingInt(const QString& key, const QString& defaultValue);
// A positive size setting (a print column's width in mm): a decimal number with "," or "." whatever
// the workstation's separator, read as a typed number is; a text that is no positive number (also
// nan or inf) gives `defaultValue`.
double ReadCompanySettingPositive(const QString& key, double defaultValue);
void WriteCompanySetting(const QString& key, const QString& value);
// A company setting kept per language is stored under its key for the first language and under
// key + " LAN<n>" for language n (2 to 6).
QString LanguageSettingKey(const QString& key, int languageNumber);
QString CurrentLanguageSettingKey(const QString& key);
// The setting of the current language; the default when that language has no value of its own,
// as the settings window shows it.
QString ReadCompanyLanguageSetting(const QString& key, const QString& defaultValue);
QString ReadSystemSetting(const QString& key, const QString& defaultValue);
void WriteSystemSetting(const QString& key, const QString& value);

// The key path is the installation's root, or the root + "\" + subkey (one trailing backslash of the
// subkey ignored).
QString RegistrySettingsPath(const QString& subkey);
QString ReadRegistryString(const QString& subkey, const QString& valueName, const QString& defaultValue,
                           Hive hive = Hive::CurrentUser);
void WriteRegistryString(const QString& subkey, const QString& valueName, const QString& value,
                         Hive hive = Hive::CurrentUser);

QString BoolToFlagText(bool flag);
// Yes for exactly "1", "I" and "Y".
bool FlagTextToBool(const QString& text);
QString ChooseText(bool flag, const QString& first, const QString& second);

// Choice settings: the stored Hungarian text and the text shown for it in the current language.
QString GetValuationMethodDisplayText(const QString& stored);
QString GetValuationMethodStoredText(const QString& shown);
QString GetCostBasisDisplayText(const QString& stored);
QString GetCostBasisStoredText(const QString& shown);
QString GetDateBasisDisplayText(const QString& stored);
QString GetDateBasisStoredText(const QString& shown);
QString GetStockScopeDisplayText(const QString& stored);
QString GetStockScopeStoredText(const QString& shown);
QString GetUnitPriceKindDisplayText(const QString& stored);
QString GetUnitPriceKindStoredText(const QString& shown);
QString GetListOpenModeDisplayText(const QString& stored);
QString GetListOpenModeStoredText(const QString& shown);
QString GetItemOrderDisplayText(const QString& stored);
QString GetItemOrderStoredText(const QString& shown);
QString GetWorkDateSourceDisplayText(const QString& stored);
QString GetWorkDateSourceStoredText(const QString& shown);
QString GetPagePrintModeDisplayText(const QString& stored);
QString GetPagePrintModeStoredText(const QString& shown);
QString GetDueDateBasisDisplayText(const QString& stored);
QString GetDueDateBasisStoredText(const QString& shown);
QString GetYesNoAskDisplayText(const QString& stored);
QString GetYesNoAskStoredText(const QString& shown);
QString GetPicturePositionDisplayText(const QString& stored);
QString GetPicturePositionStoredText(const QString& shown);
QString GetOrderDateBasisDisplayText(const QString& stored);
QString GetOrderDateBasisStoredText(const QString& shown);

} // namespace cv
