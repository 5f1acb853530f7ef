// SPDX-License-Identifier: LicenseRef-Corvantis
// The lookup browser ("Keresés"): the one modal chooser of products, services, customers,
// warehouses, addresses and the like. The caller hands it a shared dataset and a browse key; the
// browser shows the dataset with the stored column layout, sorts it on the server by a primary and
// a secondary column, colours product and customer rows, and on typing opens the quick search or,
// for product lists with delayed filtering, the quick filter. Tag is 1 when a row was chosen; the
// chosen row is the dataset's current row. Created once and reused.
//
//   TTallozForm& b = TallozForm();
//   dm.TallozAru.open();
//   b.wwDataSource1->setDataSet(&dm.TallozAru);
//   b.BrowseKey = "ÁruTallóz";
//   if (b.Run() == 1) ... dm.TallozAru.fieldValue("KOD") ...
//   dm.TallozAru.close();
//   b.RestoreBrowseSql();
#pragma once

#include <QDialog>
#include <functional>

class QMenu;
class QAction;
class QPushButton;

namespace cv {

class DataGrid;
class DataSet;
class DataSource;
class Field;
class SqlDataSet;
class Timer;

class TTallozForm : public QDialog {
    Q_OBJECT
public:
    explicit TTallozForm(QWidget* parent = nullptr);

    // Shows the browser modally through the modal runner and returns Tag.
    int Run();

    // State set by the caller.
    QString BrowseKey;
    int PreferredColumn = 0; // 1 the name column, 2 the product code; 0 after every close
    bool IncomingDocument = false;
    QString HelpPage = QStringLiteral("lapok_bevezeto.htm");
    int Tag = 0;
    // Set by a look-up field the user typed into: once shown, the browser selects the column
    // TypedField (when given) and takes the character as typed on its list, so the quick search opens
    // with it. Both are cleared when the browser opens.
    QString TypedField;
    QString TypedText;

    // State of the browse.
    QString PrimarySortField;
    QString SecondarySortField;
    QString OrderByText;
    QString SavedBrowseSql;
    bool DelayedFilter = false;

    // Row colours (Windows colour values): products, services, finished products, products of
    // automatic production, deleted customers; background and text.
    qint64 ProductColor = 16777215, ProductFontColor = 0;
    qint64 ServiceColor = 14351579, ServiceFontColor = 32512;
    qint64 FinishedColor = 11522046, FinishedFontColor = 142425;
    qint64 ProductionColor = 13738127, ProductionFontColor = 0;
    qint64 DeletedColor = 8421631, DeletedFontColor = 0;

    // Number formats of the browse: the main window's decimals while the browser is open. The program
    // installs the loader of the decimal places (base currency, incoming documents) and the decimals
    // of a currency's prices; without them the defaults below stand.
    int QuantityDecimals = 2;
    int UnitPriceDecimals = 2;
    int NetDecimals = 0;
    QString BaseCurrencyName;
    static std::function<void(TTallozForm& browser, bool incoming)> LoadDecimalPlaces;
    static std::function<void(TTallozForm& browser)> RestoreDecimalPlaces;
    static std::function<int(int currencyCode)> CurrencyPriceDecimals;

    // Operations.
    void RestoreBrowseSql();
    bool HasFinishedProducts();
    void putIdentityColumnsFirst();
    void setvalutaproperties();
    QString GetOrderBy() const { return OrderByText; }
    void PrepareBrowse();
    void StartDelayedFilter();
    void OpenQuickFilter(const QString& text);
    // Sorts as for a typed character (none for the menu and the opening pass), then opens the
    // quick filter or the quick search for it.
    void SortList(QChar typed);

    // Handlers.
    void FormShow();
    void FormClose();
    void Timer1Timer();
    void wwDBGrid1TitleButtonClick(const QString& fieldName);
    void ElsodlegesClick();
    void MasodlagosClick();
    void wwDBGrid1DblClick();
    void RendbenBtnClick();
    void MegsemBtnClick();

    DataSet* BrowseDataSet() const;
    SqlDataSet* BrowseQuery() const;
    QString DataSetName() const;
    bool IsProductDataSet() const;
    bool IsWarehouseDataSet() const;
    bool IsCustomerDataSet() const;

    DataGrid* wwDBGrid1;
    DataSource* wwDataSource1;
    QPushButton* RendbenBtn;
    QPushButton* MegsemBtn;
    Timer* Timer1;
    QMenu* RendezettsegPopup;
    QAction* Elsodleges;
    QAction* Masodlagos;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool gridKeyPress(QKeyEvent* event);
    void sortByColumns();
    QString qualified(const QString& fieldName) const;
    void loadCaption();
    void loadColors();
    void labelPriceColumns();
    void setDisplayFormats();
    void markSortColumns();
    QString sortMemoryKey() const;
    QString storedSortField(const char* valueName) const;
    void openCustomerSort();
    void chooseSortField(QAction* item, QString& sortField);

    QString m_previousPrimary;
    bool m_closing = false;
};

TTallozForm& TallozForm();

} // namespace cv
