// SPDX-License-Identifier: LicenseRef-Corvantis
// The read-only pages of the CRM customer sheet: the customer's documents with their filter, footer
// and document actions, and its inquiries and contracts opened, recorded and deleted through
// their editors.
#pragma once

#include "common/DocumentActions.h"

#include <QString>

namespace cv {

class Tcrm_ugyfelszerk;

class CustomerSheetRecordPages {
public:
    explicit CustomerSheetRecordPages(Tcrm_ugyfelszerk& sheet)
        : m_sheet(sheet) {}

    void SzuresButtonClick();
    void updateDocumentsFooter();
    void PopupMenu2Popup();
    DocumentActionContext documentContext();
    void RunDocumentAction(DocumentAction action);
    void ActVisszaigLezarasExecute();
    void dbgEsemenyekDblClick();
    void ActBizonylatNyomtExecute();
    void RefreshInquiries();
    bool AskBeforeOpening(bool recordingNew, const QString& checkCaption);
    void runRecordEditor(bool inquiry, int code);
    void openListedRecord(bool inquiry);
    void newRecord(bool inquiry);
    void dbgMegkeresesDblClick();
    void NewInquiry();
    void btnTorolMegkeresesClick();
    void RefreshContracts();
    void updateContractsFooter();
    void dbgSzerzodesDblClick();
    void NewContract();
    void btnTorolSzerzodesClick();

private:
    Tcrm_ugyfelszerk& m_sheet;
};

} // namespace cv
