// SPDX-License-Identifier: LicenseRef-Corvantis
// Loading, checking and writing one CRM contract, the work of the contract editor's OK button without
// the window, so that tests call it on a real schema.
//
// A new contract (and a copy) is shown the proposed number, the highest code plus one, which nothing
// holds. The save takes the number again inside its transaction under the contracts' numbering lock,
// so that two workstations saving at once never take one number; when it differs from the proposal
// the result says so (MSG_SZERZODES_UJ_SORSZAM). A stored contract is written only while its row is
// the version loaded (UPDATE ... WHERE coalesce(buildno, 0) = loaded RETURNING): another
// workstation's save in between, a deleted contract or a deleted customer write nothing. The header,
// the deleted, changed and new items, the links and the event go in one transaction and one batch;
// the row locks are taken in the order contract row, items, links.
#pragma once

#include "crm/contracts/ContractData.h"
#include "crm/shared/CrmFormTexts.h"
#include "platform/MessageText.h"

#include <QList>
#include <QString>
#include <optional>

namespace cv {

class DbConnection;

class ContractSave {
public:
    explicit ContractSave(const CrmFormTexts& texts);
    // The window's own texts that the save shows (window "CRM_Szerzodesrogzites").
    static QList<CrmFormText> FormTexts();

    // The number a new contract is shown: the highest code plus one.
    static int ProposeContractNumber(DbConnection& connection);
    // A new contract: the proposed number of the current year, today for both dates, the default
    // template of the company setting "Alapertelmezett szerzodes sablon"; with a customer, its address.
    ContractData NewContract(DbConnection& connection, int customerCode) const;
    // The stored contract with its items (in their stored order) and links; with `copy` a new
    // contract under a new proposed number that keeps every header field, item and link. A code
    // without a row gives a new contract.
    ContractData Load(DbConnection& connection, int code, bool copy) const;
    // The stored contract with its items (in their stored order) and links, as Load reads it;
    // nothing when there is no row of that code.
    static std::optional<ContractData> ReadStored(DbConnection& connection, int code);
    // "NEV\r\nIRSZAM, VAROS, UTCA" of the customer's own address.
    static QString DefaultAddress(int customerCode);

    // Where the window puts the focus after a refused check.
    enum class Field { None, Customer, Expiry, Quantity, Product, Net };
    struct Focus {
        Field field = Field::None;
        int item = -1;
    };
    // The header and item checks with their messages shown: a customer chosen, the expiry not before
    // the conclusion, at least one item, every item with a name, a quantity and a net within the
    // limit.
    bool Validate(const ContractData& contract, Focus& focus) const;

    enum class Outcome {
        Saved,
        ContractDeleted,  // msgSzerzodestToroltek; nothing written
        ChangedElsewhere, // MSG_ADATOK_MAS; nothing written
        CustomerDeleted,  // MSG_UGYFELET_KITOROLTEK_FUNKCIO_SZERZ; nothing written
        Failed,           // the server refused; rolled back
    };
    struct Result {
        Outcome outcome = Outcome::Saved;
        // What the user is told: the refusal or the failure, or after a save under another number
        // than proposed MSG_SZERZODES_UJ_SORSZAM; empty otherwise.
        MessageText message;
        bool hasMessage = false;
    };
    // The checks before the confirmation: the contract and its customer still there, the version the
    // one loaded.
    Result Precheck(DbConnection& connection, const ContractData& contract) const;
    // The save. On success the contract holds its stored code, number, version and the keys of its
    // items and links, and counts as stored (modifyMode).
    Result Save(DbConnection& connection, ContractData& contract) const;
    // Shows the result's message as the editor does (an information after a renumbered save, a
    // warning after a refusal, an error after a failure).
    static void Show(const Result& result);

    // Whether the editor's contract differs from the stored one: a new contract always does; the
    // header fields, the items and the links are compared.
    bool DiffersFromStored(DbConnection& connection, const ContractData& contract) const;

private:
    Result refusal(Outcome outcome) const;
    const CrmFormTexts& m_texts;
};

} // namespace cv
