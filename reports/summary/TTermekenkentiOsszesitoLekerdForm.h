// SPDX-License-Identifier: LicenseRef-Corvantis
// "Termékenkénti összesítő lekérdezés": the per-product summary (ProductSummaryQuery) as a tab of the
// main window, on its own dataset OsszesitoQuery over the session's summary table, narrowed by
// TTermekenkentiOsszesitoSzuresForm; sorted by the columns of its sort table, the four values summed
// in the footer. It prints the list, the per-product statement and the ledger summary
// (ProductSummaryReport).
#pragma once

#include "reports/common/ReportListWindow.h"
#include "reports/summary/ProductSummaryQuery.h"

#include <memory>

class QAction;
class QComboBox;
class QLabel;

namespace cv {

class ProductSummaryReport;
class TTermekenkentiOsszesitoSzuresForm;

class TTermekenkentiOsszesitoLekerdForm : public ReportListWindow {
    Q_OBJECT
public:
    explicit TTermekenkentiOsszesitoLekerdForm(TCegesDM& dm, QWidget* parent = nullptr);
    ~TTermekenkentiOsszesitoLekerdForm() override;

    QComboBox* RendezettsegCombo;
    QLabel* lblNyitoErtek;
    QLabel* lblNovekedesErtek;
    QLabel* lblCsokkenesErtek;
    QLabel* lblZaroErtek;
    QAction* ActTermekenkentNyomtat;
    QAction* ActFokszamonkentNyomtat;
    QList<QAction*> SortActions;
    TTermekenkentiOsszesitoSzuresForm* Szures;

    QString Rendezes = QStringLiteral("arukod");
    QStringList SzuresLeiras;
    ProductSummaryTotals Totals;
    ProductSummaryDecimals Decimals;

    // The decimals, the display formats and the sort combo, without running the query.
    void InitList();
    void ResetFilter() override;
    void RunQuery() override;
    // The sort entry of the caption; a caption that is not one keeps the field.
    void SetSortOrder(const QString& caption);
    QStringList SortCaptions() const;
    void ActListaNyomtatasExecute();
    void ActTermekenkentNyomtatExecute();
    void ActFokszamonkentNyomtatExecute();
    // The last print built (for the tests, which write it to a file).
    ProductSummaryReport* LastReport() const { return m_report.get(); }

protected:
    int runFilter() override;
    QString layoutKey() const override { return QStringLiteral("TermekenkentiOsszesito"); }
    void firstShow() override;
    void retranslate() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setColumns();
    void setFormats();
    void updateActions();
    bool mayPrint();
    QString captionOfField(const QString& field) const;

    std::unique_ptr<ProductSummaryReport> m_report;
};

} // namespace cv
