// SPDX-License-Identifier: LicenseRef-Corvantis
// "Árajánlat kivetítése": one offer of the offer list with its items, totals and texts, stepping
// through the list. A user with the right changes the offer's department and job number (header and
// item rows together) and, with the group right, its offer group; the list's row actions are links.
#pragma once

#include "orders/offers/OfferView.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QVBoxLayout;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;
class TAjanlatLekerdForm;

class TAjanlatKivetitForm : public QDialog {
    Q_OBJECT
public:
    explicit TAjanlatKivetitForm(QWidget* parent = nullptr);

    TAjanlatLekerdForm* List = nullptr;
    OfferViewHeader Header;

    QTabWidget* PageControl1;
    QLabel* DBIktato;
    QLabel* LabelMegrendeles;
    QLabel* dbAzonosito;
    QLabel* DBText2;
    QLabel* dbKelt;
    QLabel* dbErvenyes;
    QLabel* dbaktivalas;
    QComboBox* wwDBLookupCombo3;
    QComboBox* wwDBLookupCombo2;
    QComboBox* ACsopCombo;
    QTextEdit* DBMemo1;
    QLabel* MegjegyzesLabel;
    QWidget* InfoPanel;
    QWidget* HiperlinkPanel;
    DataGrid* wwDBGrid1;
    SqlDataSet* TetelQuery;
    DataSource* TetelDS;
    QLabel* OsszNetto;
    QLabel* OsszAfa;
    QLabel* OsszBrutto;
    QTextEdit* FelsoMemo;
    QTextEdit* AlsoMemo;
    QPushButton* btnElozo;
    QPushButton* btnMegse;
    QPushButton* btnKovetkezo;

    // Shows the list's current offer modally.
    void Run(int kod);
    void ShowCurrentOffer();
    void ComputeTotals();
    void BuildLinkPanel();
    void btnElozoClick();
    void btnKovetkezoClick();
    // The department or job number chosen in its box: asked, then written; refused without the right.
    void DepartmentOrJobChanged(QComboBox* box);
    void GroupChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void showItemColumns();
    QString formText(const char* key, const QString& hungarian) const;
    bool m_filling = false;
    QVBoxLayout* m_links = nullptr;
};

} // namespace cv
