// SPDX-License-Identifier: LicenseRef-Corvantis
// The description page: the node's caption and an explanatory text for the section and group nodes,
// and the few settings that stand under such a text: the names of the three customer and product group
// kinds (nodes "Ügyfél" and "Termék"), Intrastat data on invoices, and the product-fee printing with
// the GLN number (node "Környezetvédelem"). Nodes whose own page is not part of this window yet show
// their caption here. The page is enabled by the right of the selected node's section.
#pragma once

#include "settings/frame/TSettingsPage.h"
#include "settings/languages/PerLanguageNames.h"

#include <array>

namespace cv {

class TSPanelSzoveg : public TSettingsPage {
    Q_OBJECT
public:
    explicit TSPanelSzoveg(QWidget* parent = nullptr);

    void LoadPage(SettingsContext& c) override;
    void SavePage(SettingsContext& c) override;
    void ShowPage(SettingsContext& c, const QString& pageKey) override;
    void TranslatePage() override;

    // A group-name edit left empty gets "1. csoport" ... in the current language.
    void GroupNameExit(QLineEdit* edit);
    // The group name's texts in the other program languages.
    void btnGroupNameClick(int index);

    QLabel* lblNodeCaption;
    QLabel* Image2;
    QLabel* lblLeiras;
    QGroupBox* gbUgyfelCsoportok;
    QGroupBox* gbTermekCsoportok;
    QGroupBox* gbKornyezetvedelem;
    // Customer group names 1..3, then product group names 1..3.
    std::array<QLineEdit*, 6> GroupEdits;
    std::array<QPushButton*, 6> GroupButtons;
    QLineEdit* Ucsopnev1;
    QLineEdit* Ucsopnev2;
    QLineEdit* Ucsopnev3;
    QLineEdit* AcsopNev1;
    QLineEdit* AcsopNev2;
    QLineEdit* AcsopNev3;
    QCheckBox* CBIntraStat;
    QLineEdit* edtGLNSzam;
    QCheckBox* CBSzamlaKornyTermekDijNyomt;
    QCheckBox* CBSzamlaKornyTermekDijNyomtTeteles;
    std::array<PerLanguageNames, 6> GroupNames;

signals:
    // A group name changed: the tree's node of the group follows it.
    void groupNameChanged();

private:
    QString m_key;
};

} // namespace cv
