// SPDX-License-Identifier: LicenseRef-Corvantis
// "Termékek": the product list, docked as a tab of the main window. One row per active product on
// the data module's AruLekQuery, read a page at a time with its sorts and filters on the server, the
// stock of the current product per warehouse below it, the stock-value totals from one aggregate,
// and the product functions: the editor, deletion and the recycle bin, repricing, the production
// simulation, the price list and the filter. The prints go to the generic list printer when it is
// installed; labels and stock movements wait for their windows and are shown disabled.
#pragma once

#include "common/ListPrintRequest.h"
#include "products/list/ProductListQuery.h"

#include <QWidget>
#include <array>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QSplitter;

namespace cv {

class GridFooter;
struct GridColumn;
class DataGrid;
class DataSource;
class SqlDataSet;
} // namespace cv

namespace cv::products {

class TAruForm : public QWidget {
    Q_OBJECT
public:
    explicit TAruForm(QWidget* parent = nullptr);

    // The product the list stands on after a reopen; the editor sets it to a product it created.
    int CurrentProductId = 0;
    bool Filtered = false;
    bool Opened = false;
    QString SortColumn;
    QStringList FilterDescription;
    std::array<double, 4> Totals{0, 0, 0, 0};
    // The statement of the last query.
    ProductListStatement Statement;

    // The list's opening: texts, rights, formats, the filter's criteria, the full list, event 16003.
    void InitList();
    void RunQuery();
    void ReopenList(int productId = 0);
    void ShowFullList();
    void FrissitesExecute();
    void SetSortOrder(const QString& column);
    void UpdateActionsAndCaption();
    void EditProduct(int productId);
    // "Készletmozgás": the stock document of the kind (1 receipt, 2 issue, 3 transfer) on the current
    // product, after the refusals of a service and of a transfer with fewer than two warehouses; the
    // list waits until the editor closes and is then read again.
    void StockMovement(int kind);
    void Ugyfelszer();
    void LomtarExecute();
    // The prints through the generic list printer: the list, and the components of every recipe or
    // manufactured product of the list or of the current product.
    void ListaNyomtatasExecute();
    void OsszetevoNyomtatasExecute(bool wholeList);
    // Opens OsszetevoQ on the chosen finished products; false when it has no row.
    bool OpenComponentList(bool wholeList);
    void AtarazasExecute();
    void GyartasSzimExecute();
    void ArlistaExecute();
    void SzuresExecute();
    void ToggleStockDetail(bool on);
    void ToggleTotals(bool on);
    bool IsZeroStockIncluded() const;
    static bool ProductExists(int productId, bool active = true);
    int CurrentRowProduct() const;
    void FormClose();

    QMenuBar* MainMenu;
    QComboBox* cbRendezettseg;
    SqlDataSet* AruLekQuery;
    DataSource* dsAru;
    DataGrid* dbgAru;
    SqlDataSet* qryRakkesz;
    SqlDataSet* OsszetevoQ;
    DataSource* dsRakkesz;
    DataGrid* dbgRakkesz;
    QSplitter* Splitter1;
    std::array<QLabel*, 4> lblOsszertek;
    GridFooter* RakkeszFooter = nullptr; // the stock grid's footer
    QLabel* lblRakkeszOsszesen;

    QAction* ActUjTermek;
    QAction* ActAdatok;
    QAction* Ugyfelszerk;
    QAction* ActLomtar;
    QAction* ActAtarazas;
    QAction* ActGyartasSzim;
    QAction* ActArlista;
    QAction* ActSzures;
    QAction* ActTeljesLista;
    QAction* Frissites;
    QAction* Kereses;
    QAction* RakkeszG;
    QAction* OsszesensorGb;
    QAction* ActListaNyomtatas;
    QAction* ActOsszetevoLista;
    QAction* ActOsszetevoTermek;
    QAction* ActEtikett;
    QAction* ActDymo;
    QAction* ActBevet;
    QAction* ActKivet;
    QAction* ActAtadas;
    QList<QAction*> SortActions;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ListPrintRequest printRequest(const QString& dataSetName, const QString& caption,
                                  const QString& layoutFile);
    QAction* action(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key = {});
    void fillSortChoices();
    void setColumnTitles();
    void applyFormats();
    void computeTotals();
    void reopenStockRows();
    QList<GridColumn> stockColumns();
    void titleStockColumns();
    // The stock detail's layout "ÁruRakkesz": its columns, the list grid's height and its on/off state.
    void applyStockLayout();
    void putStockLayout();
    void applyListHeight();
    void updateRowActions();
    bool gridKeyPress(QKeyEvent* event);
    bool m_canModify = false;
    bool m_canDelete = false;
    bool m_canPrint = false;
    bool m_editorOpen = false; // the list's own product editor runs
    int m_listHeight = 0;      // the list grid's height while the stock detail is shown
    bool m_heightPending = false;
};

} // namespace cv::products
