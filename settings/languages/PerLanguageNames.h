// SPDX-License-Identifier: LicenseRef-Corvantis
// A company setting that holds one text per program language: the names of the document languages
// ("Nyelv1" to "Nyelv5") and of the three customer and product group kinds ("Ugyfel 1.csoport",
// "Aru 1.csoport", ...). The settings window keeps the six texts while it is open; the current
// language's text is its own edit, the others are edited in the per-language names editor.
#pragma once

#include <QString>
#include <array>

namespace cv {

class SettingsModel;

// The key of a per-language setting in language 1..6: the base key itself in language 1; for the
// language names ("Nyelv..." in any case) the base key followed by the digit, for the group names the
// base key followed by " LAN" and the digit. Empty for a base key of neither form.
QString PerLanguageKey(const QString& baseKey, int languageNumber);

struct PerLanguageNames {
    QString baseKey;
    std::array<QString, 6> texts; // language 1 .. 6
    std::array<QString, 6> loaded;
    std::array<bool, 6> stored{};

    // Reads all six texts, each with its default.
    void Load(const SettingsModel& model, const QString& defaultText);
    // Stores the current language's text (the given one) and every other language's text that was
    // stored before or changed since the load.
    void Save(SettingsModel& model, const QString& currentText) const;
    QString& of(int languageNumber) { return texts[size_t(languageNumber - 1)]; }
};

} // namespace cv
