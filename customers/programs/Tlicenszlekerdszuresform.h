// SPDX-License-Identifier: LicenseRef-Corvantis
// "Licenszszűrés": the filter of the register of customers' programs. The register keeps the filter;
// OK stores the controls into it, "Teljes lista" ends with Retry.
#pragma once

#include "customers/programs/LicenseQuery.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace cv {

class Tlicenszlekerdszuresform : public QDialog {
    Q_OBJECT
public:
    Tlicenszlekerdszuresform(LicenseFilter& filter, QWidget* parent = nullptr);

    int Run();
    // Fills the group, program and version lists (nothing ticked), on every opening of the register.
    void Initform();
    void RestoreSnapShot();
    void SaveSnapShot();

    QListWidget *UCsoport1Box, *UCsoport2Box, *UCsoport3Box, *ACsoport1Box, *ACsoport2Box, *ACsoport3Box,
        *ProgramBox, *VerzioBox;
    QLineEdit* edNevMinta;
    QDateEdit *dtLejaratTol, *dtLejaratIg;
    QTabWidget* PageControl1;
    QPushButton *OKBtn, *TeljesListaBtn, *CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    LicenseFilter& m_filter;
};

} // namespace cv
