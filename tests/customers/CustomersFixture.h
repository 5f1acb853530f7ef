// SPDX-License-Identifier: LicenseRef-Corvantis
// A company schema of the current form for the customer tests, with the session's rights (all
// granted but those a test denies), the event log written into a list, and a window-layout store of
// the test's own. Each test empties the customer tables and builds its own customers.
#pragma once

#include "../common/ShopFixture.h"
#include "common/DataSet.h"
#include "common/SessionState.h"
#include "common/TAblakParamRoutines.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/editor/Tcrm_KapcsTartSzerk.h"

#include <QSet>
#include <memory>

namespace cv::test {

// One call of Session().LogEvent. It is filled by position, so the fields must keep the order of
// that function's parameters; swapping id and type would still compile, as both are int.
struct LoggedEvent {
    int id;
    int type;
    QString remark;
    QString document;
};

// Puts itself behind the session's global hooks for as long as it lives: right checks look into
// denied, logged events land in events, and window layouts go to its own store. As the hooks are
// global, two fixtures must not be alive at once. A test calls clear() first, then adds its
// customers, addresses and contracts and opens the lists it needs.
class CustomersFixture {
public:
    explicit CustomersFixture(const QString& schema)
        : shop(schema)
        , layouts(QStringLiteral("Szamlazo")) {
        SetAblakParamRoutines(&layouts);
        // The set is looked up at each call, so a test may deny a right at any moment, and code
        // that asks afterwards gets the refusal.
        Session().HasRight = [this](const QString& right) { return !denied.contains(right); };
        Session().LogEvent = [this](int id, int type, const QString& remark, const QString& document) {
            events << LoggedEvent{id, type, remark, document};
        };
        Session().HomeCountryName = QStringLiteral("Magyarország");
    }
    ~CustomersFixture() {
        // The two functions hold this fixture's address and the layout routines a pointer to a
        // member. They are taken back here, before the members are destroyed, so that nothing
        // later calls into a dead fixture.
        Session().HasRight = nullptr;
        Session().LogEvent = nullptr;
        SetAblakParamRoutines(nullptr);
    }

    TCegesDM& dm() { return shop.dm(); }
    DbConnection& db() { return shop.db(); }

    // Empties the customers and what belongs to them, and the lists the tests fill.
    void clear() {
        // The shared customer data sets are closed before their tables are emptied, so that none
        // stays open on rows that no longer exist. A test that needs the list has to open it
        // again.
        dm().SetCustomerDatasetsActive(false);
        shop.clear({QStringLiteral("ugyfel1"), QStringLiteral("ugyfel2"), QStringLiteral("ugyfel3"),
                    QStringLiteral("crm_ugyfel"), QStringLiteral("crm_ugyfel_struktura"),
                    QStringLiteral("crm_szerzodes"), QStringLiteral("crm_szerzodestetel"),
                    QStringLiteral("crm_megkereses"), QStringLiteral("crm_ugyintezo"),
                    QStringLiteral("egyedi_engedmenyek"), QStringLiteral("hiperlinkek"),
                    QStringLiteral("konyv"), QStringLiteral("konyv2"), QStringLiteral("kszallito"),
                    QStringLiteral("arajanlat"), QStringLiteral("ucsop"), QStringLiteral("irszam"),
                    QStringLiteral("ugyfelprg"), QStringLiteral("programok")});
        // Comes after the tables are emptied, so nothing logged up to here counts for the next
        // test. With denied empty, all rights are granted again.
        events.clear();
        denied.clear();
    }

    // A customer: its UGYFEL1 row with the given columns and its UGYFEL2 row.
    int customer(const QString& name, const QVariantMap& ugyfel1 = {}, const QVariantMap& ugyfel2 = {}) {
        // The given columns are copied and the name is put in afterwards, so the name argument
        // wins over a "nev" among them.
        QVariantMap one = ugyfel1;
        one.insert(QStringLiteral("nev"), name);
        // The third argument names the column whose value comes back, here the new customer's
        // code. It ties the UGYFEL2 row to this one, so this insert has to come first.
        const int kod = shop.insert(QStringLiteral("ugyfel1"), one, QStringLiteral("kod")).toInt();
        QVariantMap two = ugyfel2;
        two.insert(QStringLiteral("kod"), kod);
        // 100 is only a default: a caller giving {"arszazalek", 90} keeps 90.
        if (!two.contains(QStringLiteral("arszazalek")))
            two.insert(QStringLiteral("arszazalek"), 100);
        shop.insert(QStringLiteral("ugyfel2"), two);
        return kod;
    }
    int address(int kod, int kind, const QString& nev1, const QVariantMap& columns = {}) {
        QVariantMap row = columns;
        // Code, kind and name replace columns of the same name in the map. The row's own number,
        // sorszam, is returned, since one customer may have several addresses.
        row.insert(QStringLiteral("kod"), kod);
        row.insert(QStringLiteral("cimkod"), kind);
        row.insert(QStringLiteral("nev1"), nev1);
        return shop.insert(QStringLiteral("ugyfel3"), row, QStringLiteral("sorszam")).toInt();
    }
    // A CRM contract of the customer with one item per product (code, name or null).
    void contract(int kod, int customer, const QDate& expiry,
                  const QList<std::pair<int, QVariant>>& products) {
        // Only the customer, the expiry and the products vary; the amounts are 0. The identifier
        // follows the code, so code 5 gives "SZ-5". The caller keeps the codes distinct.
        shop.insert(QStringLiteral("crm_szerzodes"), {{"kod", kod},
                                                      {"evszam", 2024},
                                                      {"ugyfelkod", customer},
                                                      {"tipus", 1},
                                                      {"azonosito", QStringLiteral("SZ-%1").arg(kod)},
                                                      {"ertek", 0},
                                                      {"kelt", QDate(2024, 1, 1)},
                                                      {"lejarat", expiry}});
        // The name is a QVariant so that an empty one can be stored as NULL. An empty product list
        // leaves a contract without items.
        for (const auto& [product, name] : products)
            shop.insert(QStringLiteral("crm_szerzodestetel"), {{"szerzodeskod", kod},
                                                               {"arukod", product},
                                                               {"arumegnevezes", name},
                                                               {"mennyiseg", 1},
                                                               {"mee", QStringLiteral("db")},
                                                               {"egysegar", 0},
                                                               {"netto", 0},
                                                               {"afakod", 27},
                                                               {"kegysegar", 0},
                                                               {"knetto", 0},
                                                               {"kmennyiseg", 0}});
    }
    // The values of one column of the shared customer list, in its order.
    QStringList listed(const QString& field = QStringLiteral("NEV")) {
        SqlDataSet& list = dm().Ugyfel1;
        QStringList values;
        // Looked up once, then used for each row. The rows are read by number instead of being
        // stepped through with first() and next(), as this list is shared with the windows under
        // test.
        const Field& f = list.fieldByName(field);
        for (int r = 0; r < list.recordCount(); ++r)
            values << list.valueAt(r, f).toString();
        return values;
    }

    // Declared first and therefore destroyed last, after the layout store and the lists.
    ShopFixture shop;
    TAblakParamRoutines layouts;
    // Names of the refused rights; a name not in here is granted.
    QSet<QString> denied;
    // In the order of logging. A test may empty it midway to look only at what follows.
    QList<LoggedEvent> events;
};

// The data sheet's side of the contact dialog: working lists in memory.
class ContactSheet : public IContactSheet {
public:
    ContactSheet()
        : contacts(QStringLiteral("MemoKapcsolattarto"))
        , addresses(QStringLiteral("MemoUgyfel3")) {
        // The names and types the lists offer to the dialog. All fields are added before open(),
        // as the columns have to be known by then.
        for (const char* f : {"KOD", "CIMKOD", "STATUSZKOD"})
            contacts.addField(QString::fromLatin1(f), FieldType::Integer);
        for (const char* f : {"NEV", "TELEFON", "MOBILTELEFON", "FAX", "EMAIL", "TIPUS"})
            contacts.addField(QString::fromLatin1(f), FieldType::String, 100);
        contacts.addField(QStringLiteral("SZULETESNAP"), FieldType::Date);
        contacts.addField(QStringLiteral("ALAPERTELMEZETT"), FieldType::Boolean);
        contacts.open();
        addresses.addField(QStringLiteral("Memoid"), FieldType::Integer);
        for (const char* f : {"IRSZAM", "VAROS", "UTCA"})
            addresses.addField(QString::fromLatin1(f), FieldType::String, 50);
        addresses.open();
    }
    int DefaultContactCode() const override { return defaultCode; }
    // Stores the code and leaves the changed flag alone. A test can thus tell whether the dialog
    // raised the flag itself.
    void SetDefaultContactCode(int code) override { defaultCode = code; }
    bool DefaultContactChanged() const override { return changed; }
    void SetDefaultContactChanged(bool c) override { changed = c; }
    void SetCustomerContactName(const QString& name) override { contactName = name; }
    // Hands out the member itself, so what the dialog edits is at once visible to the test, and
    // the sheet has to outlive the dialog.
    DataSet& ContactList() override { return contacts; }
    DataSet& AddressList() override { return addresses; }
    // Reports that no further address was made, so the address list keeps the rows the test put
    // in.
    bool NewFurtherAddress() override { return false; }
    MemDataSet contacts, addresses;
    int defaultCode = 0;
    bool changed = false;
    // The interface can only set this name; a test reads it here.
    QString contactName;
};

} // namespace cv::test
