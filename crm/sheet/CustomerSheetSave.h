// SPDX-License-Identifier: LicenseRef-Corvantis
// Checking and writing the customer data sheet. The checks before the save (a name beginning with a
// blank, the required name, a customer code another customer has, a target given twice in
// overlapping discount periods) show their message and tell which page and field to show. The save
// writes UGYFEL1, UGYFEL2, CRM_UGYFEL, the further addresses, contacts, discounts, relations (with
// the related customer's mirror row and row version) and the links in one transaction, as one batch
// after the identities of the new rows were taken. The customer's row version is checked by the
// statement that writes UGYFEL1: when another workstation saved the customer meanwhile nothing is
// written. The working tables take the stored keys only after the commit, so that a failed save can
// be repeated as it stands.
#pragma once

#include <QString>
#include <functional>

namespace cv {

class CrmFormTexts;
class CustomerSheetModel;
class TfrmHiperlink;

class CustomerSheetSave {
public:
    CustomerSheetSave(CustomerSheetModel& model, const CrmFormTexts& texts);

    enum class Page { None, MasterData, Discounts };
    struct Focus {
        Page page = Page::None;
        QString field; // the MemoUgyfel field whose control takes the focus
    };
    bool ValidateBeforeSave(Focus& focus);

    enum class Outcome {
        Saved,
        Refused,        // no right, a receipt in progress, a check failed: nothing written
        VersionChanged, // another workstation saved the customer: nothing written (MSG_ADATOK_MAS shown)
        Failed,         // the server refused: rolled back, the message shown
    };
    // The save of the OK button and of the pages that keep the sheet open; `links` is the links panel
    // when it exists.
    Outcome Save(TfrmHiperlink* links, Focus& focus);

    int SavedCustomerCode = 0;
    QString SavedCustomerName;

    // "(36) 1-2345678/12" from the parts; empty without a number.
    static QString ComposePhone(const QString& country, const QString& area, const QString& number,
                                const QString& extension);
    // Whether a cash-register receipt is being issued for the customer; the cash-register window
    // installs it, without one there is none.
    static std::function<bool(int customerCode)>& CashReceiptInProgress();

private:
    CustomerSheetModel& m_model;
    const CrmFormTexts& m_texts;
};

} // namespace cv
