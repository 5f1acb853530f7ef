// SPDX-License-Identifier: LicenseRef-Corvantis
// "Környezetvédelmi termékdíj lekérdezés": the product-fee statement of a period (one row per fee
// code, unit kind and rates, ProductFeeStatementQuery), a tab of the main window on the data
// module's qryKTKimutatas, narrowed by TfrmKTKimutatasSzures; sorted by any column that is not
// calculated; a row drills down to its invoices (modes 6 and 7 of TTermekenkentSzamlakForm).
#pragma once

#include "reports/common/ReportListWindow.h"
#include "reports/productfee/ProductFeeStatementQuery.h"

class QComboBox;
class QLabel;

namespace cv {

class TTermekenkentSzamlakForm;
class TfrmKTKimutatasSzures;

class TfrmKTKimutatas : public ReportListWindow {
    Q_OBJECT
public:
    explicit TfrmKTKimutatas(TCegesDM& dm, QWidget* parent = nullptr);
    ~TfrmKTKimutatas() override;

    QComboBox* cmbRendezes;
    QLabel* lblMennyiseg;
    QLabel* lblVisszaigeny;
    QLabel* lblFizetendo;
    QAction* actSzamlaLista;
    TfrmKTKimutatasSzures* Szures;
    TTermekenkentSzamlakForm* Szamlak = nullptr;

    QString Rendezes = QStringLiteral("ktkod");
    ReportStatement Statement;
    double OsszMennyiseg = 0, OsszVisszaigeny = 0, OsszFizetendo = 0;

    void InitList();
    void ResetFilter() override;
    void RunQuery() override;
    void SetOrderBy(const QString& field);
    void actSzamlaListaExecute();
    KTKimutatasRow CurrentRow() const;

protected:
    int runFilter() override;
    QString layoutKey() const override { return QStringLiteral("KTKimutatasLekerd"); }
    void firstShow() override;
    void retranslate() override;

private:
    struct Column {
        const char* field;
        const char* key;
        const char* hungarian;
        int width;
        bool sortable;
    };
    static const QList<Column>& columns();
    QString title(const Column& c) const;
    void setColumns();
    void updateFooter();
};

} // namespace cv
