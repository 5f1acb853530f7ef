// SPDX-License-Identifier: LicenseRef-Corvantis
// The product-fee blocks of a printed invoice: under each item one text line per fee code of the item,
// and at the top of the summary one row per fee code of the whole invoice with its quantity and text.
// The rows come from the invoice window's fee lines or from the stored lines (KONYV_KTKOD); their texts
// are the transaction codes' templates (KT_UGYLETKODOK) filled with the name, the rate category's mark,
// the payable fee and the exemption.
#pragma once

#include "printing/report/ReportPipeline.h"

#include <QHash>
#include <QVector>

namespace cv {

class DataSet;
class DbConnection;

struct ProductFeeRow {
    int ktid = 0;
    QString kt1, kt2, kt3, kt4, ktkod, megnevezes;
    // By rate category: 0 other, 1 "H", 2 "Ú", 3 "k".
    double quantity[4] = {0, 0, 0, 0};
    double rate[4] = {0, 0, 0, 0};
    double discount[4] = {0, 0, 0, 0};
    double exemption[4] = {0, 0, 0, 0};
    double payable[4] = {0, 0, 0, 0};
    double mennyiseg = 0; // group rows: the fee quantity of the code over the invoice
    QString szoveg, szoveg2;
    QString text; // TERMEKDIJ_SZOVEGESEN
};

// The printed text of a row: the first template once per category with a quantity (other, "H", "Ú"
// where the transaction code's second character is not "9", "k" where it is), only the first such
// line when there is a second template, which follows filled with the "Ú" amounts. A row without any
// such line prints nothing under an item and "0" and the base currency's name in the group block.
QString ProductFeeRowText(const ProductFeeRow& row, bool groupRow, const QString& baseCurrencyName);

class InvoiceProductFees {
public:
    InvoiceProductFees();

    void clear();
    // From the window's fee lines (memKTOsszetevok): the lines in use, one item row per item and fee
    // code; the group rows summed through the session table kt_info_tmp. Two statements at most.
    void loadFromWindow(DataSet& lines, DbConnection& connection, bool itemLevel, bool groupLevel,
                        const QString& baseCurrencyName);
    // From the stored lines of the invoice (the outgoing invoice's number, the incoming invoice's
    // registration number): one statement per level.
    void loadStored(DbConnection& connection, bool incoming, const QString& documentNumber, bool itemLevel,
                    bool groupLevel, const QString& baseCurrencyName);

    const QVector<ProductFeeRow>& itemRows() const { return m_items; }
    const QVector<ProductFeeRow>& groupRows() const { return m_groups; }
    // PipeLineKTTetel (KTID, TERMEKDIJ_SZOVEGESEN) and PipeLineKTGroupSzoveges (KTKOD, MENNYISEG,
    // TERMEKDIJ_SZOVEGESEN).
    IReportPipeline* itemPipeline() { return &m_itemPipeline; }
    IReportPipeline* groupPipeline() { return &m_groupPipeline; }

private:
    QVector<ProductFeeRow> m_items;
    QVector<ProductFeeRow> m_groups;
    FunctionPipeline m_itemPipeline;
    FunctionPipeline m_groupPipeline;
};

} // namespace cv
