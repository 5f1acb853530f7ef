// SPDX-License-Identifier: LicenseRef-Corvantis
// What the customer data sheet holds while it is open: the customer's master data in one working row
// (MemoUgyfel: the columns of UGYFEL1, UGYFEL2 and CRM_UGYFEL by name), and the working copies of its
// contacts, further addresses and period discounts (the CRM data module's memory tables) and of its
// relations to other customers (memKapcsCegek). Loading fills them, the change test compares them
// with the database, reverting reads back what differs. Nothing is written here (CustomerSheetSave).
//
// A deleted row stays in its table with TOROLT set until the save. A contact's CIMKOD holds either
// the stored SORSZAM of its address or, once the contact was edited (CIMKODMEMO set), the Memoid of
// an address row, which may not be stored yet.
#pragma once

#include "common/DataSet.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>

namespace cv {

class SqlDataSet;
class TCRM_CEGESDM;

class CustomerSheetModel : public QObject {
    Q_OBJECT
public:
    explicit CustomerSheetModel(TCRM_CEGESDM& dm, QObject* parent = nullptr);

    TCRM_CEGESDM& Dm() const { return m_dm; }
    MemDataSet MemoUgyfel{QStringLiteral("MemoUgyfel")};
    MemDataSet memKapcsCegek{QStringLiteral("memKapcsCegek")};
    DataSet& Contacts() const;
    DataSet& Addresses() const;
    DataSet& Discounts() const;
    DataSet& Relations() { return memKapcsCegek; }

    // The columns each table takes from MemoUgyfel.
    static const QStringList& Ugyfel1Columns();
    static const QStringList& Ugyfel2Columns();
    static const QStringList& CrmUgyfelColumns();

    // State of the sheet (Tcrm_ugyfelszerk's fields).
    int CustomerCode = 0;
    int LoadedBuildNo = 0;
    int DefaultContactCode = 0;
    bool DefaultContactChanged = false;
    bool LoadingFinished = true;
    bool HomeCountry = true;
    // HASZNALANDOAR codes of the price-kind entries (price levels 0 to 3, the last purchase price 4,
    // each price list's identifier + 10) and their captions, and the entries chosen.
    QList<int> PriceKindCodes;
    QStringList PriceKindCaptions;
    int PrimaryPriceIndex = 0;
    int SecondaryPriceIndex = 0;

    bool IsNewCustomer() const { return CustomerCode == 0; }

    // Loads CustomerCode into every table; for code 0 a new customer with its defaults. False when the
    // customer's row is gone (the sheet says so and closes).
    bool Load();
    void MemoryTableFill();
    void LoadMasterData();
    void LoadAddresses();
    void LoadContacts();
    void LoadDiscounts();
    void LoadRelations();
    void FillPriceKinds();
    // Puts the two price-kind entries on HASZNALANDOAR and HASZNALANDOAR2 and ARENGEDMENY on
    // 100 - ARSZAZALEK.
    void ShowPriceKinds();
    // The codes of the chosen entries into HASZNALANDOAR and HASZNALANDOAR2.
    void TakePriceKinds();
    void SetDefaultLedgerAccounts();

    // The sheet differs from the database: for a new customer a field other than its default, or a
    // row in a child table; for an existing one the master data, a child row (a row marked for
    // deletion too) or a relation.
    bool HasChanges();
    bool MasterDataChanged();
    // The memory table equals what the query gives for the customer, compared by the key column
    // (date-times to the minute, flags by value, the rest as text).
    bool TableUnchanged(DataSet& memory, SqlDataSet& query, const QString& key);
    // Reads back what differs from the database; false after an error (shown).
    bool RevertToStored();
    // Everything again after a save that keeps the sheet open.
    void ReloadAll();

    // Keeps the current contact the only default when the contact dialog made it the default; without
    // a default the customer's contact name is emptied.
    void KeepSingleDefaultContact();
    // The discount or markup typed (percent, negative: a markup): a value outside -99.99 .. 100 or
    // none becomes 0, it is rounded to two decimals and ARSZAZALEK becomes 100 - it.
    void SetDiscountPercent(const QVariant& typed);
    // The due days of the payment mode (FIZMOD.ESED) once loading is over.
    void PaymentModeChosen(int paymentMode);

    // The stored SORSZAM of a contact's CIMKOD: the address row it designates, 0 when it designates
    // none of the customer's (undeleted) addresses.
    int StoredAddressOf(int cimkod, bool isMemoid) const;

    // The text a value compares by: date-times to the minute, flags as 0 or 1, the rest as text.
    static QString ComparableText(const QVariant& value, FieldType type);

private:
    void defineMasterData();
    void defineRelations();
    void fillTable(DataSet& memory, SqlDataSet& query, const std::function<void(DataSet&)>& perRow = {});
    void snapshotDefaults();
    bool tableChanged(DataSet& memory, SqlDataSet& query, const QString& key);
    void revertTable(DataSet& memory, SqlDataSet& query, const QString& key,
                     const std::function<void()>& reload);

    TCRM_CEGESDM& m_dm;
    QHash<QString, QString> m_defaults; // a new customer's fields as prepared
};

} // namespace cv
