// SPDX-License-Identifier: LicenseRef-Corvantis
// The currency page of the settings window, one grid (ValutaGrid) for three lists: the currencies
// ("VALUTAKARBHELY"), the exchange rates ("ARFOLYAMHELY") and the invoice texts
// ("SZAMLASZOTARHELY", edited in the grid; the Modify button restores the Hungarian defaults). New and
// Modify open the currency or the exchange-rate editor; every change is written at once.
#pragma once

#include "settings/codelists/CurrencyEditing.h"
#include "settings/frame/TSettingsPage.h"

class QPushButton;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;

class TSValuta : public TSettingsPage {
    Q_OBJECT
public:
    enum Kind { Currencies = 1, InvoiceTexts = 2, Rates = 3 };
    TSValuta();

    void ShowPage(SettingsContext& c, const QString& pageKey) override;
    void TranslatePage() override;

    void NewRecord(SettingsContext& c);
    void ModifyRecord(SettingsContext& c);
    void DeleteRecord(SettingsContext& c);
    void Refresh();
    // Ctrl+P and the print button of the rates: the rate list through the list printer.
    void PrintRates(SettingsContext& c);
    Kind CurrentKind() const { return m_kind; }
    SqlDataSet& List() { return *m_list; }

    DataGrid* ValutaGrid;
    DataSource* ValutaDS;
    QPushButton* btnUj;
    QPushButton* btnModosit;
    QPushButton* btnTorol;
    QPushButton* btnNyomtat;

private:
    CurrencyContext context(SettingsContext& c);
    void setColumns();
    SqlDataSet* m_lists; // the currencies and the rates, read-only
    SqlDataSet* m_texts; // the invoice texts
    SqlDataSet* m_list;  // the one shown
    Kind m_kind = Currencies;
    SettingsContext* m_context = nullptr;
};

// Restores the 61 Hungarian invoice texts (column NYELV0) by their codes.
void RestoreInvoiceTexts(DbConnection& db);

} // namespace cv
