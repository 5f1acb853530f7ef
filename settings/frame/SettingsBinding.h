// SPDX-License-Identifier: LicenseRef-Corvantis
// One setting of a page of the settings window as data: where it is kept (a company key of BEALLIT or
// a value of the user's settings), the control that shows it, its default and how the stored text
// becomes what the control shows and back. A page is a table of these; the window walks the tables
// when it loads and when OK stores, so every setting is read and written the same way.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace cv {

class SettingsModel;

enum class SettingEncoding {
    Flag,          // check box: "1" or "0"; read as ticked for "1", "I" and "Y"
    InverseFlag,   // check box ticked while the stored flag is not set
    Text,          // line edit: as typed
    Number,        // line edit: a whole number as typed (the edit's exit keeps it a number)
    ItemText,      // combo: the text of the chosen item (decimal places, a currency letter code)
    DecimalNumber, // double spin box: written in the locale's number format, read with a point or a comma
    Choice,        // combo: one of a fixed set of Hungarian texts, shown in the current language
    ItemIndex,     // combo: the 0-based index of the chosen item
    Code,          // combo: a fixed word per item, at the chosen item's index
    Range,         // spin box: a whole number kept within the box's range
    Colour,        // colour sample: the Windows colour value (0x00BBGGRR) as a decimal number
};

enum class SettingStore { Company, User };

// Which right lets OK write the setting; by default the right of its store (company settings need
// "BEALLITAS_CEGFUGGO", user settings "BEALLITAS_FELHASZNALOI").
enum class SettingRight { ByStore, Company, User };

// A choice setting: the stored texts in the order of the combo's items and the converters of the
// settings store between a stored text and the text shown in the current language.
struct ChoiceSet {
    QStringList stored;
    QString (*display)(const QString& stored) = nullptr;
    QString (*toStored)(const QString& shown) = nullptr;
};

struct SettingBinding {
    SettingStore store = SettingStore::Company;
    QString subkey; // of a user setting: "Beállítások", "Beállítások\\NoShow", ...
    QString key;
    QWidget* control = nullptr;
    QString defaultValue;
    SettingEncoding encoding = SettingEncoding::Text;
    ChoiceSet choice;             // Choice
    QStringList codes;            // Code
    bool perLanguage = false;     // a key of each program language: " LAN<n>" appended in languages 2 to 6
    bool onlyWhenChanged = false; // written only when the shown value differs from the stored one
    bool pageFillsItems = false;  // a choice combo whose items the page builds itself
    SettingRight right = SettingRight::ByStore;
};

// Builders of the table rows.
SettingBinding CompanySetting(const QString& key, QWidget* control, const QString& defaultValue,
                              SettingEncoding encoding);
SettingBinding UserSetting(const QString& subkey, const QString& name, QWidget* control,
                           const QString& defaultValue, SettingEncoding encoding);
SettingBinding CompanyChoice(const QString& key, QWidget* control, const QString& defaultValue,
                             const ChoiceSet& choice);
SettingBinding UserChoice(const QString& subkey, const QString& name, QWidget* control,
                          const QString& defaultValue, const ChoiceSet& choice);

// The key a binding is kept under in the current program language.
QString StoredKeyOf(const SettingBinding& binding);
// The key of a per-language setting in language 1..6: the key itself in language 1.
QString LanguageKey(const QString& key, int languageNumber);

// The stored text as the model holds it (its default when missing or empty).
QString StoredTextOf(const SettingBinding& binding, const SettingsModel& model);
// Shows a stored text in the binding's control.
void ShowStoredText(const SettingBinding& binding, const QString& stored);
// What the control shows, as it is stored.
QString ShownStoredText(const SettingBinding& binding);
// Fills a choice combo with the set's texts in the current language, keeping the chosen item.
void FillChoiceCombo(const SettingBinding& binding);

void LoadBindings(const QList<SettingBinding>& bindings, const SettingsModel& model);
// Hands OK's values to the model: every binding whose right is held.
void SaveBindings(const QList<SettingBinding>& bindings, SettingsModel& model, bool companyRight,
                  bool userRight);

// The value of a decimal number as the user typed or the settings hold it: a point or a comma as the
// separator; 0 when it cannot be read.
double ReadDecimalNumber(const QString& text);
QString WriteDecimalNumber(double value, int decimals);

// A colour sample: a panel's background or a label's text colour, as a Windows colour value.
void SetSampleColour(QWidget* sample, qint64 windowsColour);
qint64 SampleColour(const QWidget* sample);

} // namespace cv
