// SPDX-License-Identifier: LicenseRef-Corvantis
// "Új áru / áru módosítása": the product editor. It shows one product (new, changed with the right
// "ARU_MODOSITAS", or only viewed without it) on its pages: base data, prices, remark, currency
// prices, foreign names, components, price-list prices, ledger accounts or cash-book columns,
// product-fee components and the document links. The window works on its in-memory record and
// hands it to ProductStore, which checks and saves it in one transaction; a new goods product can
// take its opening stock, recorded after the save.
#pragma once

#include "products/editor/ProductRecord.h"
#include "products/editor/ProductStore.h"

#include <QDialog>
#include <QHash>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace cv {
class DataGrid;
class DataSet;
class DataSource;
class TfrmHiperlink;
class MemDataSet;
struct SessionState;
} // namespace cv

namespace cv::products {

class AmountEdit;
class TAruNyitoTetelForm;
class TAruarlistaSzerkForm;
class TArukezelesModulvalasztasForm;
class TfrmAlkatresz;

class TAruSzerkesztesForm : public QDialog {
    Q_OBJECT
public:
    explicit TAruSzerkesztesForm(QWidget* parent = nullptr);
    ~TAruSzerkesztesForm() override;

    // Set by the callers before showing.
    int ProductId = 0;
    bool OpenedForSingleProduct = false;
    bool ReleasesGroupsOnClose = false;
    // The product list: its dataset for previous and next (row field "Kod"), its test that a product
    // is still active, and its current product after a save.
    DataSet* ProductBrowse = nullptr;
    std::function<bool(int)> ProductExists;
    std::function<void(int)> SetListProduct;

    // Read by the callers afterwards.
    bool Saved = false;
    bool SavedAsService = false;
    bool HasComponents = false;
    int NewProductId = 0;
    double OpeningQuantity = 0;

    int Run();

    void FormShow();
    void FormClose();
    void PrepareEditor();
    void LoadProduct();
    // The product's supplier orders (true) or confirmations in the per-product orders window.
    void ShowProductOrders(bool supplierOrders);
    void TakeSnapshot();
    bool IsModified() const;
    bool SaveProduct();
    bool ConfirmLeave();
    void PriorNextBtnClick(bool next);
    // The record as the controls and lists stand.
    ProductRecord BuildRecord() const;

    // Base data.
    void SzolgaltatasChanged();
    void MinOptExit();
    void SulyExit();
    void ElszamArExit();
    void AfaChanged();
    void KnKodExit();
    void CBHaszonkulcsClick();
    void btnAlaphelyzetClick();
    void ClassifyForLedger();
    void ShowPage(int index);
    // Prices (level 1 to 4).
    void LoadPriceLevelNames();
    void edtNormalNettoExit(int level);
    void edtNormalBruttoEnter(int level);
    void edtNormalBruttoExit(int level);
    void FillBtn1Click();
    void FillBtn2Click(int level);
    void ShowValuta();
    void ApplyCurrencyPriceFormats();
    // Components, price lists, product-fee components.
    void BtnAlkUjClick();
    void BtnAlkModositClick();
    void BtnAlkTorolClick();
    void ALKATRESZEKAfterPost();
    void BtnArlistaUjClick();
    void BtnArlistaModositClick();
    void BtnArlistaTorolClick();
    void ComputeFinishedProductStockValue();
    void btnUjKT_OsszetevoClick();
    void btnModKT_OsszetevoClick();
    void btnTorolKT_OsszetevoClick();
    void EditProductFeeComponent(bool newMode);
    QStringList CollectUsedFeeComponentCodes(bool modify) const;
    double VatRate() const;
    void SetStatusCaption();

    // The pages, their labels on the left and the pages' controls.
    QStackedWidget* PageControl1;
    QList<QPushButton*> TabLabels;
    QWidget* tsAlapadatok;
    QWidget* tsArak;
    QWidget* tsMegjegyzes;
    QWidget* tsValutas;
    QWidget* tsIdegen;
    QWidget* tsOsszetevok;
    QWidget* tsArlistak;
    QWidget* tsAdatatado;
    QWidget* tsCsomagolo;
    QWidget* tsHiperlink;

    QLabel* lblStatusz;
    QLineEdit* MegnevezesEdit;
    QLineEdit* ArukodEdit;
    QLineEdit* CikkszamEdit;
    QLineEdit* MeeEdit;
    QComboBox* AfaCombo;
    QLabel* VtszLabel;
    QLineEdit* VtszEdit;
    QComboBox* KnKodCombo;
    QLabel* SulyLabel;
    AmountEdit* SulyEdit;
    QLineEdit* SzarmazasEdit;
    AmountEdit* MennyisegEdit;
    AmountEdit* MinMennyisegEdit;
    AmountEdit* OptMennyisegEdit;
    std::array<QLabel*, 3> CsoportLabel;
    std::array<QComboBox*, 3> CsoportCombo;
    QGroupBox* SzolgaltatasRg;
    QRadioButton* rbAru;
    QRadioButton* rbSzolgaltatas;
    QCheckBox* NyitoKeszletCb;
    QPushButton* MegrendelesekBtn;
    QPushButton* VisszaigazolasokBtn;
    QList<QLabel*> MennyisegLabels;

    QLabel* ElszamArLabel;
    AmountEdit* ElszamArEdit;
    std::array<QGroupBox*, 4> ArGroup;
    std::array<AmountEdit*, 4> NettoEdit;
    std::array<AmountEdit*, 4> BruttoEdit;
    std::array<QPushButton*, 4> FillBtn;
    QCheckBox* HaszonkulcsCb;
    QLabel* HaszonkulcsLabel;
    AmountEdit* HaszonkulcsEdit;
    QGroupBox* KeszterMekGroup;
    QLabel* KENettoValue;
    QLabel* KEBruttoValue;
    QLabel* KEAtlagNettoValue;
    QLabel* KEAtlagBruttoValue;

    QPlainTextEdit* MegjegyzesMemo;

    std::array<QGroupBox*, 4> ValutaGroup;
    std::array<QComboBox*, 4> ValutaCombo;
    std::array<AmountEdit*, 4> VNettoEdit;

    std::array<QLabel*, 5> NyelvLabel;
    std::array<QLineEdit*, 5> IdegenMegnevezesEdit;
    std::array<QLabel*, 5> NyelvMeeLabel;
    std::array<QLineEdit*, 5> IdegenMeeEdit;

    MemDataSet* ALKATRESZEK;
    DataSource* dsAlkatreszek;
    DataGrid* dbgAlkatreszek;
    QPushButton* BtnAlkUj;
    QPushButton* BtnAlkModosit;
    QPushButton* BtnAlkTorol;

    MemDataSet* RxmArlista;
    DataSource* dsArlista;
    DataGrid* dbgArlista;
    QPushButton* BtnArlistaUj;
    QPushButton* BtnArlistaModosit;
    QPushButton* BtnArlistaTorol;

    QStackedWidget* AdatatadoPages;
    QComboBox* FokszamBelfoldCombo;
    QComboBox* FokszamKulfoldCombo;
    QComboBox* FokszamBeCombo;
    QPushButton* btnAlaphelyzet;
    QLabel* lblBesorolas;
    QComboBox* EbevetCombo;
    QComboBox* EkivetCombo;

    MemDataSet* memKT_Osszetevok;
    DataSource* dsKT_Osszetevok;
    DataGrid* dbgKT_Osszetevok;
    QPushButton* btnUjKT_Osszetevo;
    QPushButton* btnModKT_Osszetevo;
    QPushButton* btnTorolKT_Osszetevo;

    // The links panel, made the first time its page opens.
    TfrmHiperlink* LinksPanel = nullptr;

    QPushButton* PriorBtn;
    QPushButton* NextBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    TAruNyitoTetelForm* NyitoTetelForm;
    TAruarlistaSzerkForm* AruarlistaSzerkForm;
    TArukezelesModulvalasztasForm* ModulvalasztasForm;
    TfrmAlkatresz* frmAlkatresz = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBasePage();
    void buildPricePage();
    void buildOtherPages();
    void loadLists();
    void loadLinks();
    void recordToControls(const ProductRecord& r);
    void refreshComponentRows();
    void refreshPriceListRows();
    void refreshFeeRows();
    QList<QWidget*> rightControls() const;
    void applyRights();
    void applyNumberFormats();
    void updateNavigation();
    void updateKindVisibility();
    void focusField(ProductField field);
    bool priceEditsEnabled() const;
    void setComboData(QComboBox* combo, const QVariant& data) const;

    ProductRecord m_record;   // as loaded, with the kind flags the components decided
    ProductRecord m_snapshot; // what the controls showed right after loading
    QList<ProductComponent> m_components;
    QList<ProductPriceListPrice> m_priceLists;
    QList<ProductFeeComponent> m_fees;
    QHash<QString, double> m_vatRates;
    std::array<double, 4> m_levelPercent{100, 0, 0, 0};
    std::array<double, 4> m_rememberedGross{0, 0, 0, 0};
    bool m_vatChanged = false;
    bool m_opening = false;
    bool m_canEdit = true;
    QString m_valuation;
    std::unique_ptr<SessionState> m_savedSession;
};

// The program's one product editor, made on first use and kept.
TAruSzerkesztesForm& ProductEditor();

} // namespace cv::products
