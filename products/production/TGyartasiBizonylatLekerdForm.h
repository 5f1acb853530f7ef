// SPDX-License-Identifier: LicenseRef-Corvantis
// "Gyártási-bizonylatok lekérdezése": the stored production or dismantling documents of one kind
// that the kept filter chooses, paged and sorted on the server, with the footer sums, the quick
// search, viewing (the editor in view mode walking this list), new documents, spoiling and the label
// counts. The document print and the labels' window belong to the report engine.
#pragma once

#include "products/production/ProductionListQuery.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;

namespace cv {

class GridFooter;
class DataGrid;
class DataSource;
class SqlDataSet;
} // namespace cv

namespace cv::products {

class TGyartasiBizonylatLekerdForm : public QWidget {
    Q_OBJECT
public:
    explicit TGyartasiBizonylatLekerdForm(QWidget* parent = nullptr);

    // The first opening: the filter reset, spoiled documents left out, both closing-date bounds on
    // the default document date.
    void InitList();
    void LoadList();
    void ResetFilter();
    void SetRendezettsegMezo(const QString& sortKey);
    void MegtekintExecute();
    void RontottExecute();
    void SzuresExecute();
    void TeljesListaExecute();
    // Closing: the window's bounds and columns kept under "Gyártásibizonylatlekérd", the filter reset.
    void FormClose();
    // Label counts of the listed documents, per product.
    QList<LabelCount> LabelCounts() const;
    int CurrentId() const;
    int CurrentKind() const;
    const ProductionListStatement& Statement() const { return m_statement; }
    const ProductionListSums& Sums() const { return m_sums; }

    QMenuBar* MainMenu;
    QComboBox* RendezettsegCombo;
    SqlDataSet* GyartasiBizonylatokQ;
    DataSource* DataSource1;
    DataGrid* wwDBGrid1;
    GridFooter* Footer = nullptr; // the sums under their columns
    QLabel* lblOsszMennyiseg;
    QLabel* lblOsszOnkoltseg;
    QAction* MegtekintAct;
    QAction* ActUjGyartas;
    QAction* ActUjSzetszereles;
    QAction* Rontott;
    QAction* ActSzures;
    QAction* TeljesLista;
    QAction* ActKeres;
    QAction* ActFrissit;
    QAction* ActNyomt;
    QAction* ActNyomt2;
    QAction* ActTermekEtikett;
    QAction* ActBezaras;
    QList<QAction*> SortActions;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(class QCloseEvent* event) override;

private:
    QAction* action(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key = {});
    void fillSortChoices();
    void updateActions();
    bool gridKeyPress(class QKeyEvent* event);

    ProductionListStatement m_statement;
    ProductionListSums m_sums;
    QString m_sortKey = QStringLiteral("rvBizonylatszam");
};

} // namespace cv::products
