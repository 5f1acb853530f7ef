// SPDX-License-Identifier: LicenseRef-Corvantis
// The receipt view ("Nyugta megtekintése"): the current receipt of a list with its header and its
// items, shown modally; previous and next step through the list's rows. Its list-source flag says
// whose rows it shows: 0 the receipt list, 1 the receipt drill-down of the statistics, whose rows
// lack the department and the job number, so the view reads them from the receipt (SORSZAM).
#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;

class TPblokkkivetitForm : public QDialog {
    Q_OBJECT
public:
    explicit TPblokkkivetitForm(QWidget* parent = nullptr);

    // The list's data source and the list-source flag (0 receipt list, 1 drill-down).
    void SetSource(DataSource* source, int listSource);
    int ListaForras = 0;
    int Run();

    QLineEdit* edtSorszam;
    QLineEdit* edtDatum;
    QLineEdit* edtVevo;
    QLineEdit* edtRaktar;
    QLineEdit* edtFizmod;
    QLineEdit* edtKassza;
    QLineEdit* edtPenztaros;
    QLineEdit* edtNetto;
    QLineEdit* edtBrutto;
    QLineEdit* edtSzamlaszam;
    QLineEdit* edtMegjegyzes;
    QLineEdit* edtReszleg;
    QLineEdit* edtMunkaszam;
    SqlDataSet* TetelQuery;
    DataSource* TetelDS;
    DataGrid* dbgTetelek;
    QPushButton* btnElozo;
    QPushButton* btnKovetkezo;
    QPushButton* btnBezar;

    void FormShow();
    // Shows the source's current receipt.
    void LoadReceipt();
    void btnElozoClick();
    void btnKovetkezoClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<DataSource> m_source;
};

} // namespace cv
