// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "Háttérkép és színek": the colours of the list rows (voided, storno, receivables, products,
// services, finished products) and of the totals rows, each shown on a sample, with the defaults
// restorable; and, kept without being shown, the main window's background picture and theme.
#pragma once

#include "settings/frame/TSettingsPage.h"

#include <functional>

class QColor;
class QFrame;

namespace cv {

class TSHatter : public TSettingsPage {
    Q_OBJECT
public:
    explicit TSHatter(QWidget* parent = nullptr);

    void LoadPage(SettingsContext& c) override;
    void SavePage(SettingsContext& c) override;

    // A click on a sample: the colour dialog, preset with the sample's colour.
    void RontottPanelClick(QWidget* sample);
    // "Alapértelmezés": the default colours after a question.
    void fcShapeBtn13Click();
    // The themes of the data folder's "Temak" and the one chosen.
    void ThemesComboFeltolt();
    void ThemesComboChange();

    // The colour dialog; by default one run through the modal runner. Returns an invalid colour when
    // cancelled.
    std::function<QColor(const QColor& initial)> ChooseColour;

    QFrame* RontottPanel;
    QLabel* RontottLabel;
    QFrame* StornoPanel;
    QLabel* StornoLabel;
    QFrame* KintlevoPanel;
    QLabel* KintlevoLabel;
    QFrame* AruTermekPanel;
    QLabel* AruTermekLabel;
    QFrame* AruSzolgPanel;
    QLabel* AruSzolgLabel;
    QFrame* AruKesztermekPanel;
    QLabel* AruKesztermekLabel;
    QFrame* SzinPanel1;
    QLabel* SzinLabel1;
    QFrame* SzinPanel2;
    QLabel* SzinLabel2;
    QPushButton* fcShapeBtn13;
    QGroupBox* gbHatterkep;
    QGroupBox* gbTemak;
    QComboBox* ThemesCombo;

    // The background picture's file name as it will be stored, and whether it is the default.
    QString BackgroundFile;
    bool DefaultBackground = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList m_themeFiles; // parallel to ThemesCombo
};

} // namespace cv
