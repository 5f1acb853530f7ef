// SPDX-License-Identifier: LicenseRef-Corvantis
// "Raktáron lévő gyári számok lekérdezése - szűrés": the filter of the serial numbers in stock. It
// keeps its criteria in the record Criteria, which the list reads to compose its statement; OK
// stores the controls, "Mégse" stores nothing, "&Teljes lista" (result 5) asks for the whole list.
#pragma once

#include "stock/serials/SerialsInStockQuery.h"

#include <QDialog>
#include <array>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace cv {

class TfrmGyariszamSzures : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGyariszamSzures(QWidget* parent = nullptr);
    static constexpr int kFullListResult = 5;

    SerialsInStockCriteria Criteria;

    // The VAT rates, price lists, warehouses and product groups of the company.
    void LoadLookups();
    void ShowCriteria();
    void StoreCriteria();
    int Run();
    // The product browser for the component; a choice shows the product's name.
    void OsszetevoButtonClick();
    void ChooseComponent(int product);

    QDateEdit* DatumTolPicker;
    QDateEdit* DatumIgPicker;
    QToolButton* IdoszakGomb;
    QLineEdit* ArukodEdit;
    QLineEdit* CikkszamEdit;
    QLineEdit* MegnevezesEdit;
    QLineEdit* GyariszamEdit;
    QLineEdit* MeeEdit;
    QLabel* VamtarifaLabel;
    QLineEdit* VamtarifaEdit;
    QLineEdit* MegjegyzesEdit;
    QLineEdit* OsszetevoEdit;
    QComboBox* AFACombo;
    QComboBox* ArlistaCombo;
    QTabWidget* PageControl1;
    std::array<QLineEdit*, 6> FokszamEdits{};
    std::array<QGroupBox*, 3> CsoportGroup{};
    std::array<QListWidget*, 3> CsoportBox{};
    QListWidget* RaktarBox;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* TeljesBtn;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_component = 0;
};

} // namespace cv
