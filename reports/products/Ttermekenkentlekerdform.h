// SPDX-License-Identifier: LicenseRef-Corvantis
// "Termékenkénti lekérdezés": the per-product sales (outgoing invoices and receipts without a valid
// invoice) and, in its other mode, purchases, one window docked as a tab of the main window, on the
// data module's TermekenkentLekQuery. Its statement is ProductSalesQuery's, its filter
// Ttermekenkentszuresform; a row drills down to its invoices (TTermekenkentSzamlakForm) and, in sales,
// to its receipts (TTermekenkentBlokkokForm).
#pragma once

#include "reports/products/ProductSalesQuery.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QToolBar;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;
class TCegesDM;
class TTermekenkentBlokkokForm;
class TTermekenkentSzamlakForm;
class Ttermekenkentszuresform;

class Ttermekenkentlekerdform : public QWidget {
    Q_OBJECT
public:
    explicit Ttermekenkentlekerdform(TCegesDM& dm, QWidget* parent = nullptr);
    ~Ttermekenkentlekerdform() override;

    QMenuBar* MainMenu1;
    QToolBar* ToolBar1;
    DataGrid* wwDBGrid1;
    DataSource* DataSource1;
    QComboBox* RendezettsegCombo;
    QLabel* MennyisegOsszesen;
    QLabel* SulyOsszesen;
    QLabel* NettoOsszesen;
    QLabel* AfaOsszesen;
    QLabel* BruttoOsszesen;
    QLabel* ArresOsszesen;
    Ttermekenkentszuresform* Szures;
    TTermekenkentSzamlakForm* Szamlak = nullptr;
    TTermekenkentBlokkokForm* Blokkok = nullptr;

    QAction* ActSzures;
    QAction* TeljesLista;
    QAction* ActFrissit;
    QAction* ActKeres;
    QAction* ActNyomt;
    QAction* Ablakbezarasa;
    QAction* SzamlaLista;
    QAction* BejovoSzamlaLista;
    QAction* BlokkLista;
    QAction* MennyisegOsszesenAction;
    QList<QAction*> SortActions;

    QStringList SzuresLeiras;
    bool Szurt = false;
    QString Rendezes = QStringLiteral("Termekkod");
    ReportStatement Statement;
    ProductSalesTotals Totals;

    SqlDataSet& List() const;
    void InitList();
    void SetIncomingMode(bool incoming);
    bool IsIncomingMode() const { return m_incoming; }
    void SaveListState();
    void RestoreListState();
    void RunQuery();
    void ResetFilter();
    void SetFiltered(bool filtered);
    // The sort entry of the caption (its field) and the query; an unknown caption keeps the field.
    void SetSortOrder(const QString& caption);
    QStringList SortCaptions() const;
    void ActSzuresExecute();
    void SzamlaListaExecute();
    void BlokkListaExecute();
    void ActNyomtExecute();
    bool HasRows() const;
    // The current row's product, item text and unit.
    int CurrentProduct() const;
    QString CurrentName() const;
    QString CurrentUnit() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setColumns();
    void writeFooter();
    void updateActions();
    bool gridKeyPress(QKeyEvent* event);
    QString layoutKey() const;
    QString captionOfField(const QString& field) const;

    TCegesDM& m_dm;
    bool m_incoming = false;
    bool m_shown = false;
    struct SavedState {
        bool saved = false;
        TSzallitoSzuroAdatok filter;
        QStringList description;
        QString order;
        bool filtered = false;
        int product = 0;
        QString name;
    };
    SavedState m_saved[2];
};

} // namespace cv
