// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window's product, warehouse and stock: the product chosen in the browser or by its
// code, the line's warehouse, the working stock checks and the current promotion.
#pragma once

#include <QString>

namespace cv {

class SqlDataSet;
class TSzamlaKeszitesForm;

class InvoiceProductChoice {
public:
    explicit InvoiceProductChoice(TSzamlaKeszitesForm& form)
        : m_form(form) {}

    SqlDataSet* openProductBrowseList(QString& key);
    void TermekComboButtonClick();
    void DBTermekKodExit();
    void takeChosenProduct(SqlDataSet& chosenList);
    void ActUjTermekExecute();
    void CheckComponentStock(int warehouse, int productId);
    bool CheckStockAvailable(int warehouse, int productId, bool withMessage, double delta);
    bool checkStockAvailable(int warehouse, int productId, double quantity);
    void OsszetevokButtonClick();
    void ShowItemStock();
    void RaktarComboPropertiesButtonClick();
    void ChooseLineWarehouse(int warehouse);
    void HideDiscountCombo();
    void wwAktualisKedvezmenyComboChange();
    void CheckDiscountValidity();

private:
    TSzamlaKeszitesForm& m_form;
};

} // namespace cv
