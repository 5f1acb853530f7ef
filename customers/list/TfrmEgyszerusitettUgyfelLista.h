// SPDX-License-Identifier: LicenseRef-Corvantis
// "Egyszerűsített ügyfél lista": the customers with the products of their CRM contracts and the
// contracts' expiry, grouped by customer; a search by customer name 800 ms after the last key; from
// a row the CRM data sheet or the contract opens; the list is exported to an Excel workbook.
#pragma once

#include <QDialog>

class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace cv {

class Timer;

class TfrmEgyszerusitettUgyfelLista : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEgyszerusitettUgyfelLista(QWidget* parent = nullptr);

    // The CRM contract editor opens a contract once it is installed (customer code, contract code).
    static std::function<void(int customerCode, int contractCode)>& ContractEditor();

    int Run();
    void LoadList();
    // The search of the timer: the first customer whose name begins with the text.
    void Timer1Timer();
    void AdatlapClick();
    void SzerzodesClick();
    // Asks for the file (the overwrite question of an existing one), writes the listed rows (customer
    // name, product, expiry) and reports the export.
    void btnExportClick();
    // The listed rows into an xlsx workbook, with the column titles in the user's language.
    void WriteWorkbook(const QString& fileName) const;

    QTreeWidget* cxGrid1;
    QLineEdit* edKereses;
    QPushButton *btnExport, *btnOsszecsuk, *btnKinyit, *btnBezar;
    QMenu* PopupMenu1;
    Timer* Timer1;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* currentDataRow() const;
    QString text(const char* key, const char* hungarian) const;
    bool m_opened = false;
};

} // namespace cv
