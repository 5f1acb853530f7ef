// SPDX-License-Identifier: LicenseRef-Corvantis
// "Megkeresések lekérdezése - szűrés": the criteria of the inquiry list, kept between showings
// (SzuroAdatok): the start, end, alarm and recording ranges, the customer (typed, its code typed, or
// chosen from the browser), the product (chosen, its code typed, or a name typed), the subject and
// the nine lists to tick on four pages. OK stores the controls into the criteria; Cancel leaves them
// as they were, also an emptied customer box; "&Teljes lista" ends with the full-list result, which
// the list answers by resetting the criteria.
#pragma once

#include "crm/inquiries/InquiryListQuery.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace cv {

class Tcrm_megkeresesszures : public QDialog {
    Q_OBJECT
public:
    explicit Tcrm_megkeresesszures(QWidget* parent = nullptr);
    static constexpr int kFullListResult = 5;

    InquiryFilter SzuroAdatok;
    bool LastFullList = false;

    QDateEdit *KezdoTol, *KezdoIg, *ZaroTol, *ZaroIg, *RiasztasTol, *RiasztasIg, *RogzitesTol, *RogzitesIg;
    QLineEdit* UgyfelEdit;
    QLineEdit* TermekKodEdit;
    QLineEdit* TermekNevEdit;
    QLineEdit* TargyEdit;
    QLineEdit* BizonylatszamEdit;
    QListWidget *ReszlegList, *UgyintezoList, *CsoportList, *ProjektList, *StatuszList, *IranyList,
        *KozegList, *EredmenyList, *BizonylatTipusList;
    QTabWidget* Lapok;
    QPushButton* OKBtn;
    QPushButton* TeljesListaBtn;
    QPushButton* CancelBtn;

    int Run();
    // The nine item lists in the current language, every item unticked.
    void LoadCodeLists();
    void RestoreSnapShot();
    // The controls into the criteria. A customer's code typed into the customer box, or a product's
    // code typed into the code box, selects that customer or product.
    void SaveSnapShot();
    void ChooseCustomer();
    void ChooseProduct();
    void ChooseSubject();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_chosenCustomer = 0;
    int m_chosenProduct = 0;
};

} // namespace cv
