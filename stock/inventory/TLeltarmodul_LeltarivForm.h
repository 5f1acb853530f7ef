// SPDX-License-Identifier: LicenseRef-Corvantis
// "Leltári kitöltő ív": one count sheet started from a product selection, or a stored one opened for
// editing or copied into a new one. Every change works on the working copy (CountSheetWork); only
// "OK" stores the sheet, in one transaction. A closed or voided sheet changes only its department
// and job number.
#pragma once

#include "stock/inventory/CountSheetWork.h"

#include <QDialog>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace cv {

class GridFooter;

class CountSheetItemModel;

class TLeltarmodul_LeltarivForm : public QDialog {
    Q_OBJECT
public:
    explicit TLeltarmodul_LeltarivForm(QWidget* parent = nullptr);
    ~TLeltarmodul_LeltarivForm() override;

    CountSheetWork Work;

    QLineEdit* RaktarCombo;
    QDateEdit* dtpFordulonap;
    QLabel* lblLezarva;
    QLabel* edLezarva;
    QPlainTextEdit* memMegjegyzes;
    QComboBox* cbReszlegszam;
    QComboBox* cbMunkaszam;
    QComboBox* cbHasznalandoAr;
    QLabel* lblSorszam;
    QTableView* Grid;
    GridFooter* Footer; // the total of the differences under its column
    QLabel* lblKulonbsegOsszesen;
    CountSheetItemModel* Items;

    QPushButton* btnUjTetel;
    QPushButton* btnTetelTorol;
    QPushButton* btnKitolt;
    QPushButton* btnNullRakkeszTorol;
    QPushButton* btnOK;
    QPushButton* btnMegse;
    QAction* actUjTermek;
    QAction* actElokep;
    QAction* actRakkeszFrissit;
    QAction* actExport;
    QAction* actImport;

    // A new sheet for the products (zero overall stock included when asked).
    void NewSheet(const QList<int>& products, bool includeZeroStock);
    void LoadSheet(int number, int year, bool asCopy);

    void UjTetelExecute();
    // Adds one product as the product browser would hand it over.
    void AddProduct(int product, bool newProduct = false);
    void TetelTorolExecute();
    void KitoltExecute();
    void NullRakkeszTorolExecute();
    void RakkeszFrissitExecute();
    void RaktarButtonClick();
    void ChooseWarehouse(int code);
    void CutOffDayEdited();
    void PriceKindChosen(int index);
    void RogzitExecute();
    // The shown items, in the grid's order, into the workbook; false (the reason shown) when it failed.
    bool ExportToExcel(const QString& fileName);
    // The counted quantities and prices of a workbook into the shown items; the log "leltariv.log"
    // gets the rows not taken. False when anything was not taken (the user may open the log).
    bool ImportFromExcel(const QString& fileName);
    QString formText(const char* key, const QString& hungarian) const;

    // "Mégse", Esc: an editable sheet asks before its changes are dropped.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showSheet();
    void updateTotal();
    void updateEnabling();
    void readHeaderControls();
    bool m_filling = false;
};

} // namespace cv
