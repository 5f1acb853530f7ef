// SPDX-License-Identifier: LicenseRef-Corvantis
// "Termékenkénti lekérdezés": the per-product sales (outgoing invoices and receipts without a valid
// invoice) and, in its other mode, purchases, one window docked as a tab of the main window, on the
// data module's TermekenkentLekQuery. Its statement is ProductSalesQuery's, its filter
// Ttermekenkentszuresform; a row drills down to its invoices (TTermekenkentSzamlakForm) and, in sales,
// to its receipts (TTermekenkentBlokkokForm).
#pragma once

#include "reports/common/ReportListWindow.h"
#include "reports/products/ProductSalesQuery.h"

class QAction;
class QComboBox;
class QLabel;

namespace cv {

class TTermekenkentBlokkokForm;
class TTermekenkentSzamlakForm;
class Ttermekenkentszuresform;

class Ttermekenkentlekerdform : public ReportListWindow {
    Q_OBJECT
public:
    explicit Ttermekenkentlekerdform(TCegesDM& dm, QWidget* parent = nullptr);
    ~Ttermekenkentlekerdform() override;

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

    QAction* SzamlaLista;
    QAction* BejovoSzamlaLista;
    QAction* BlokkLista;
    QAction* MennyisegOsszesenAction;
    QList<QAction*> SortActions;

    QStringList SzuresLeiras;
    QString Rendezes = QStringLiteral("Termekkod");
    ReportStatement Statement;
    ProductSalesTotals Totals;

    void InitList();
    void SetIncomingMode(bool incoming);
    void SaveListState();
    void RestoreListState();
    void RunQuery() override;
    void ResetFilter() override;
    // The sort entry of the caption (its field) and the query; an unknown caption keeps the field.
    void SetSortOrder(const QString& caption);
    QStringList SortCaptions() const;
    void SzamlaListaExecute();
    void BlokkListaExecute();
    void ActNyomtExecute();
    // The current row's product, item text and unit.
    int CurrentProduct() const;
    QString CurrentName() const;
    QString CurrentUnit() const;

protected:
    int runFilter() override;
    QString layoutKey() const override;
    void firstShow() override;
    void retranslate() override { setColumns(); }

private:
    void setColumns();
    void writeFooter();
    void updateActions();
    QString captionOfField(const QString& field) const;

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
