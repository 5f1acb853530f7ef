// SPDX-License-Identifier: LicenseRef-Corvantis
// "Szupport elhatárolás lekérdezés - szűrés": the criteria of the support-fee accrual; the cutoff
// date is required. "&Teljes lista" ends with Ignore.
#pragma once

#include "customers/programs/SupportAccrual.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace cv {

class TfrmSzupportElhatSzures : public QDialog {
    Q_OBJECT
public:
    TfrmSzupportElhatSzures(AccrualFilter& filter, QWidget* parent = nullptr);

    int Run();
    // Refills the check lists from their tables, nothing ticked.
    void FillLists();
    void LoadFromFilter();
    void StoreToFilter();
    void OKBtnClick();
    void UgyfelTallozClick();
    void AruTallozClick();

    QDateEdit *dtKeltTol, *dtKeltIg, *dtTeljTol, *dtTeljIg, *dtFordulonap;
    QPushButton *btnKeltIdoszak, *btnTeljIdoszak, *btnUgyfelTalloz, *btnAruTalloz;
    QLineEdit *edUgyfel, *edAruNev;
    QListWidget *UCsoport1Box, *UCsoport2Box, *UCsoport3Box, *ACsoport1Box, *ACsoport2Box, *ACsoport3Box,
        *FizmodBox, *SzamlaTipusBox, *ReszlegBox, *ReszlegszamBox, *MunkaszamBox;
    QComboBox* cbKiegyenlites;
    QTabWidget* PageControl1;
    QPushButton *OKBtn, *CancelBtn, *TeljesListaBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    AccrualFilter& m_filter;
};

} // namespace cv
