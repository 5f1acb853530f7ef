// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "Nyelvi beállítások": the names of the five document languages in every program language, the
// date separator and date format each language prints with, and multilingual product names.
#pragma once

#include "settings/frame/TSettingsPage.h"
#include "settings/languages/PerLanguageNames.h"

#include <array>

namespace cv {

class TSNyelvbeallit : public TSettingsPage {
    Q_OBJECT
public:
    explicit TSNyelvbeallit(QWidget* parent = nullptr);

    void LoadPage(SettingsContext& c) override;
    void SavePage(SettingsContext& c) override;
    void TranslatePage() override;

    // The format list of a language follows its separator; the chosen index stays.
    void FillDateFormatCombo(QComboBox* format, const QComboBox* separator);
    void ElvalasztEdit1Change(QComboBox* separator);
    // The language names in the other program languages (the per-language names editor).
    void btnNyelvLangClick(int slot);
    // The name of document language 1..5 as the page shows it now.
    QString LanguageName(int slot) const;

    std::array<QLineEdit*, 5> NyelvEdit;
    std::array<QPushButton*, 5> btnNyelvLang;
    std::array<QComboBox*, 5> ElvalasztEdit;
    std::array<QComboBox*, 5> FormatumEdit;
    QCheckBox* CBTobbNyelvTermekNev;
    // The six names of each document language.
    std::array<PerLanguageNames, 5> Names;
};

} // namespace cv
