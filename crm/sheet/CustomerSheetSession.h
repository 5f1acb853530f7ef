// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM customer sheet's session: the customer loaded when the sheet is shown, the mandatory
// fields checked, the save (CustomerSheetSave) with the focus on what it refused, OK, Cancel, the
// close and the previous and next customer.
#pragma once

#include "crm/sheet/CustomerSheetSave.h"

#include <QString>

namespace cv {

class Tcrm_ugyfelszerk;

class CustomerSheetSession {
public:
    explicit CustomerSheetSession(Tcrm_ugyfelszerk& sheet)
        : m_sheet(sheet) {}

    void LoadMandatoryData();
    void ApplyMandatoryLabelFont();
    void FormShow();
    bool LoadUgyfel(bool reloadLookups);
    bool HasChanges();
    bool AskSaveChanges(const QString& checkCaption);
    bool CheckMandatoryData();
    void focusField(const CustomerSheetSave::Focus& focus);
    bool SaveCustomer();
    bool SaveAndStay();
    bool RevertToStored();
    void OkBtnClick();
    void MegseBtnClick();
    bool FormCloseQuery();
    void closeWithResult(int result);
    void FormClose();
    void PriorBtnClick();
    void NextBtnClick();

private:
    void recordActivity(int code, const QString& reference);
    Tcrm_ugyfelszerk& m_sheet;
};

} // namespace cv
