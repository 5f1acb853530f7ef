// SPDX-License-Identifier: LicenseRef-Corvantis
// "Árlista nyomtatása": the active products the product filter chooses, with up to four pairs of
// price columns (net and gross) of the price kinds picked in the filter, computed on the server. It
// opens as a tab from the main window and modally from the product list. Its print waits for the
// list printer.
#pragma once

#include "products/list/PriceListQuery.h"

#include <QDialog>

class QAction;
class QComboBox;
class QMenuBar;

namespace cv {
class DataGrid;
class DataSource;
class SqlDataSet;
} // namespace cv

namespace cv::products {

class TArlistaNyomtForm : public QDialog {
    Q_OBJECT
public:
    explicit TArlistaNyomtForm(QWidget* parent = nullptr);

    QString SortColumn;
    bool Filtered = false;
    QStringList PriceChoiceNames;
    std::array<PriceColumnChoice, 4> Pairs;
    QStringList FilterDescription;

    int Run();
    void InitList();
    void SetFiltered(bool filtered);
    void RunQuery();
    void SetSortOrder(const QString& column);
    void SetupPriceColumns();
    void SzuresExecute();
    void TeljesListaExecute();
    void FrissitesExecute();
    // The list through the generic list printer.
    void ListaNyomtatasExecute();

    QMenuBar* MainMenu;
    QComboBox* RendezettsegCombo;
    SqlDataSet* qryArLista;
    DataSource* dsArLista;
    DataGrid* dbgArLista;
    QAction* TeljesLista;
    QAction* Szures;
    QAction* ActListaNyomtatas;
    QAction* Kereses;
    QAction* Frissites;
    QList<QAction*> SortActions;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillSortChoices();
    bool gridKeyPress(QKeyEvent* event);
    bool m_initialising = false;
};

} // namespace cv::products
