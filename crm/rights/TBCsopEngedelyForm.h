// SPDX-License-Identifier: LicenseRef-Corvantis
// "Bejövő számlacsoport engedélyek": for each system user, the incoming-invoice groups allowed and
// forbidden, moved between two lists. Every user's changes are kept until "O&K" writes them all
// (InvoiceGroupPermissions) or "Mégse" drops them. Made for one use.
#pragma once

#include "crm/rights/InvoiceGroupPermissions.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace cv {

class TBCsopEngedelyForm : public QDialog {
    Q_OBJECT
public:
    explicit TBCsopEngedelyForm(QWidget* parent = nullptr);

    int Run();

    void FormShow();
    void FelhasznaloLookupCloseUp();
    void Button1Click(); // ">>"
    void Button2Click(); // ">"
    void Button3Click(); // "<"
    void Button4Click(); // "<<"
    void OKButtonClick();

    InvoiceGroupPermissions& Permissions() { return m_permissions; }

    QLabel *lblFelhasznalo, *lblEngedelyezett, *lblTiltott;
    QComboBox* FelhasznaloLookup;
    QTreeWidget *ListViewEngedelyezett, *ListViewTiltott;
    QPushButton *Button1, *Button2, *Button3, *Button4, *OKButton, *CancelButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showUser();
    // Moves the selected items of one list to the other, keeping the target sorted by KOD.
    void moveItems(QTreeWidget* from, QTreeWidget* to, bool all);

    InvoiceGroupPermissions m_permissions;
    bool m_loading = false;
};

} // namespace cv
