// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window's current line: quantity, prices, VAT and discount typed into its fields and
// recalculated by InvoiceLineMath, the price levels, the other cost and the totals shown.
#pragma once

#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/editor/InvoiceTotals.h"

#include <functional>

class QObject;
class QWidget;

namespace cv {

class DataSet;
struct InvoiceLine;
class TSzamlaKeszitesForm;

class InvoiceLineEntry {
public:
    explicit InvoiceLineEntry(TSzamlaKeszitesForm& form)
        : m_form(form) {}

    LineEntryContext lineContext() const;
    TotalsContext totalsContext() const;
    void EnsureItemEditing();
    void recalculate(QWidget* edit, const std::function<void(InvoiceLine&)>& step);
    void afterRecalculation();
    // The figures of the current line after its discount, as the totals add them (empty without a
    // discount).
    void ShowDiscountedLine();
    void RecalculateItemLine();
    void MennyisegEditEnter();
    void NettoEditEnter();
    void BruttoEditEnter();
    void EgysegarEditEnter();
    void AfaErtekEditEnter();
    void MennyisegEditExit();
    void NettoEditExit();
    void BruttoEditExit();
    void EgysegarEditExit();
    void AfaErtekEditExit();
    void SorengedmenyEditExit();
    void AFAComboChange();
    void EnsureLineTotalsConsistent();
    bool IsCurrentItemLineEmpty() const;
    void UpdateWeightFields();
    void ActHasznalandoArbuttonExecute();
    void ActHosszuMegjegyzesExecute();
    void FillPriceLevelList();
    void HasznalandoArComboChange(QObject* sender);
    void ApplyPriceLevel(const DataSet& row, QObject* sender);
    void FocusPreferredField();
    void SumItemTotals(bool all);
    void ShowTotals(double otherCost, double vat, double gross, double net);
    void OsszEgyebKoltsegEnter();
    void OsszEgyebKoltsegExit();
    void DistributeOtherCost(double total);
    void RecalculateTotals();
    void UpdateVatExemptionRemark();
    void UpdateAllVatExemptionRemarks();

private:
    TSzamlaKeszitesForm& m_form;
};

} // namespace cv
