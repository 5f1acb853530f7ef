// SPDX-License-Identifier: LicenseRef-Corvantis
// "Gyártási bizonylat" / "Szétszerelési bizonylat": the editor of a production or dismantling
// document. A new document is proposed its number and warehouse, its lines come from the finished
// product's recipe or by hand, and OK saves it (ProductionSave) and starts the next one. In view
// mode a stored document is shown read-only; its group, department and job may still change, and
// "< Előző" / "Következő >" walk the list it was opened from. The document itself is a
// ProductionDocument; the grid shows its lines.
#pragma once

#include "products/production/ProductionDocument.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QAction;
class QWidget;

namespace cv {
class DataGrid;
class DataSource;
class MemDataSet;
} // namespace cv

namespace cv::products {

class AmountEdit;
class TGyartasibizoconfirmForm;

// What view mode walks: the list's neighbours of the shown document.
struct ProductionBrowse {
    std::function<bool(int step)> canMove;             // -1 previous, +1 next
    std::function<std::pair<int, int>(int step)> move; // the new row's id and kind
};

class TGyartasiBizoForm : public QDialog {
    Q_OBJECT
public:
    explicit TGyartasiBizoForm(QWidget* parent = nullptr);
    ~TGyartasiBizoForm() override;

    ProductionKind Kind = ProductionKind::Production;
    int ViewId = 0; // 0: a new document
    ProductionBrowse Browse;

    int Run();
    ProductionDocument& Document() { return m_doc; }
    // The number shown in the title strip ("3/2026").
    QString ShownNumber() const;

    void FormShow();
    void LoadDocument(int id);
    void ChooseFinishedProduct(const FoundProduct& product);
    void FotermekkodExit();
    void mennyisegEnter();
    void mennyisegExit();
    void UjBtnClick();
    void TorolBtnClick();
    void DBTermekkodExit();
    void EgysegarExit(bool fromQuantity);
    bool ValidateCurrentLine();
    bool CheckFinishedProductChosen();
    void RendbenBtnClick();
    void MegsemBtnClick();
    void ElozoButtonClick();
    void KovButtonClick();
    void btnGyariSzamFejlecClick(bool header);
    bool SaveChangedClassification();
    void SetSerialHandling(bool on);
    void ShowTotals();

    // Components.
    QLabel* DiszCaption1;
    QWidget* panFejlec;
    QLabel* lblCelRaktar;
    QLineEdit* ComboCelRaktar;
    QPushButton* btnCelRaktar;
    QLineEdit* ComboKesztermek;
    QPushButton* btnKesztermek;
    QLineEdit* Fotermekkod;
    AmountEdit* mennyiseg;
    QDateEdit* zaroDatum;
    QComboBox* CsoportCombo;
    QComboBox* reszlegcombo;
    QComboBox* munkacombo;
    QWidget* panGyariszamFejlec;
    QComboBox* cbxGyariszamFejlec;
    QPushButton* btnGyariSzamFejlec;
    QWidget* TetelekEditpanel;
    QLabel* lblForrasraktar;
    QLineEdit* ComboForrasraktar;
    QPushButton* btnForrasraktar;
    QLineEdit* ComboOsszetevo;
    QPushButton* btnOsszetevo;
    QLineEdit* DBTermekkod;
    AmountEdit* EllenMennyiseg;
    QLabel* Mee;
    QPlainTextEdit* DBmegjegyzes;
    QLabel* lblGyariszam;
    QComboBox* cbxGyariszam;
    QPushButton* btnGyariSzamTetel;
    QLabel* lblEgysegar;
    AmountEdit* Egysegar;
    MemDataSet* Tetelek;
    DataSource* DSTetelek;
    DataGrid* dbgTetelek;
    QLabel* OsszOnkoltseg;
    QLabel* EgysOnkoltseg;
    QPushButton* UjBtn;
    QPushButton* TorolBtn;
    QPushButton* ElozoButton;
    QPushButton* KovButton;
    QPushButton* RendbenBtn;
    QPushButton* MegsemBtn;
    QAction* UjAruAction;
    QFrame* SidePanel;
    QLabel* Kep;
    QPushButton* lblUjTermek;

    // The key of the window's stored layout.
    static inline const QString kLayoutKey = QStringLiteral("Gyártásibizonylat");

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void saveClicked();
    void prepareTexts();
    void startNewDocument();
    void fillLookups();
    void refreshGrid();
    void showLine();
    void setLineFieldsEnabled(bool enabled);
    void chooseHeaderWarehouse();
    void chooseLineWarehouse();
    void chooseComponentFromBrowser();
    void chooseFinishedFromBrowser();
    void applyComponent(const FoundProduct& product, const ComponentCostSource& cost);
    void focusRefusal(int field, int line);
    void setViewMode(bool view);
    QString moneyText(double value, int decimals) const;
    int currentLine() const;
    ProductionLine* line();
    bool inView() const { return ViewId != 0; }

    ProductionDocument m_doc;
    int m_proposedSerial = 0;
    int m_shownSerial = 0;
    int m_shownYear = 0;
    int m_current = -1;
    bool m_inserting = false;
    double m_quantityOnEnter = 0;
    int m_storedGroup = 0;
    int m_storedDepartment = 0;
    int m_storedJob = 0;
};

} // namespace cv::products
