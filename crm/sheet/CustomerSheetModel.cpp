// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/sheet/CustomerSheetModel.h"

#include "common/Amounts.h"
#include "common/Dialogs.h"
#include "common/LanguageFormats.h"
#include "common/LedgerAccounts.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/NumberEntry.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "crm/shared/TCRM_CEGESDM.h"
#include "customers/list/CustomerRoutines.h"

#include <cmath>

namespace cv {

namespace {

// Holds a customer in memory while it is edited: one working row of master data and four lists,
// filled from queries and compared with the database to tell whether something changed. Load fills
// the tables, adds the defaults of a new customer and takes a snapshot at the end. HasChanges
// compares a new customer with that snapshot and a stored one with freshly opened queries.
// RevertToStored and ReloadAll fill the tables again. The steps share the price kind indices,
// HomeCountry, DefaultContactCode and LoadingFinished, so Load has to come before the others.
struct MasterField {
    const char* name;
    FieldType type;
    // The text length of String fields; the other types in the table carry 0.
    int size;
};

// The working row's fields: UGYFEL1, UGYFEL2 and CRM_UGYFEL by column, and the shown discount.
const MasterField kMaster[] = {
    {"NEV", FieldType::String, 45},
    {"IRSZAM", FieldType::String, 16},
    {"VAROS", FieldType::String, 30},
    {"UTCA", FieldType::String, 45},
    {"TOROLT", FieldType::Boolean, 0},
    {"BUILDNO", FieldType::Integer, 0},
    {"UGYFELTERMEKKOD", FieldType::String, 30},
    {"GLN", FieldType::String, 20},
    {"UGYINTEZO", FieldType::String, 45},
    {"ORSZAG", FieldType::String, 30},
    {"TELEFON", FieldType::String, 30},
    {"FAX", FieldType::String, 50},
    {"WEB", FieldType::String, 40},
    {"EMAIL", FieldType::String, 100},
    {"BANKSZAMLA", FieldType::String, 30},
    {"ADOSZAM", FieldType::String, 13},
    {"FIZETESIMOD", FieldType::Integer, 0},
    {"ARSZAZALEK", FieldType::Float, 0},
    {"FIZETESESEDEKESSEG", FieldType::Integer, 0},
    {"FELVITELDATUMA", FieldType::Date, 0},
    {"UCSOP1", FieldType::Integer, 0},
    {"UCSOP2", FieldType::Integer, 0},
    {"UCSOP3", FieldType::Integer, 0},
    {"MEGJEGYZES", FieldType::Memo, 0},
    {"HASZNALANDOAR", FieldType::Integer, 0},
    {"HASZNALANDOAR2", FieldType::Integer, 0},
    {"KFIZETESIMOD", FieldType::Boolean, 0},
    {"EUADOSZAM", FieldType::String, 20},
    {"ISOKOD", FieldType::String, 2},
    {"EUNYOMTATHAT", FieldType::Boolean, 0},
    {"FOKSZAMVEVO", FieldType::String, 10},
    {"FOKSZAMSZALLITO", FieldType::String, 10},
    {"XMLKESZIT", FieldType::Boolean, 0},
    {"FOKUGYFELKOD", FieldType::Integer, 0},
    {"FORRAS", FieldType::Integer, 0},
    {"LETSZAM", FieldType::Integer, 0},
    {"EVES_BEVETEL", FieldType::Float, 0},
    {"ALAPITAS_EVE", FieldType::Integer, 0},
    {"ELEGEDETTSEG", FieldType::Integer, 0},
    {"STATUSZ", FieldType::Integer, 0},
    {"UTOLSOMODOSITAS", FieldType::DateTime, 0},
    {"TEVEKENYSEGIKOR", FieldType::Integer, 0},
    {"CEGFORMA", FieldType::Integer, 0},
    {"HIRLEVEL", FieldType::Boolean, 0},
    {"ALAP_KAPCSOLATTARTO", FieldType::Integer, 0},
    {"TELEFON_ORSZAG", FieldType::Integer, 0},
    {"TELEFON_KORZET", FieldType::String, 4},
    {"TELEFON_SZAM", FieldType::String, 10},
    {"TELEFON_MELLEK", FieldType::String, 6},
    {"FAX_ORSZAG", FieldType::Integer, 0},
    {"FAX_KORZET", FieldType::String, 4},
    {"FAX_SZAM", FieldType::String, 10},
    {"FAX_MELLEK", FieldType::String, 6},
    {"ARENGEDMENY", FieldType::Float, 0},
};

QStringList names(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* n : list)
        out << QString::fromLatin1(n);
    return out;
}

// Reads the mark of a given row without moving the current one. A data set that has no TOROLT
// field counts as unmarked.
bool marked(const DataSet& ds, int row) {
    const Field* f = ds.findField(QStringLiteral("TOROLT"));
    return f && ds.valueAt(row, *f).toBool();
}

} // namespace

CustomerSheetModel::CustomerSheetModel(TCRM_CEGESDM& dm, QObject* parent)
    : QObject(parent)
    , m_dm(dm) {
    MemoUgyfel.setParent(this);
    memKapcsCegek.setParent(this);
    // The fields are defined once, before a table is opened; loading, snapshot and comparison all
    // match columns to these fields by name.
    defineMasterData();
    defineRelations();
}

// Contacts, addresses and discounts live in the data module, not in the model, so whoever uses the
// same TCRM_CEGESDM sees and changes the same rows. The master row and the relations belong to the
// model itself.
DataSet& CustomerSheetModel::Contacts() const {
    return m_dm.MemoKapcsolattarto;
}

DataSet& CustomerSheetModel::Addresses() const {
    return m_dm.MemoUgyfel3;
}

DataSet& CustomerSheetModel::Discounts() const {
    return m_dm.MemoEgyediEngedmenyek;
}

// The three column lists divide the working row by the table its columns belong to. A name must
// match an entry of kMaster. BUILDNO and ARENGEDMENY stand in none of them; the discount is worked
// out from ARSZAZALEK.
const QStringList& CustomerSheetModel::Ugyfel1Columns() {
    static const QStringList c =
        names({"NEV", "IRSZAM", "VAROS", "UTCA", "TOROLT", "UGYFELTERMEKKOD", "GLN"});
    return c;
}

const QStringList& CustomerSheetModel::Ugyfel2Columns() {
    static const QStringList c = names({"UGYINTEZO",
                                        "ORSZAG",
                                        "TELEFON",
                                        "FAX",
                                        "WEB",
                                        "EMAIL",
                                        "BANKSZAMLA",
                                        "ADOSZAM",
                                        "FIZETESIMOD",
                                        "ARSZAZALEK",
                                        "FIZETESESEDEKESSEG",
                                        "FELVITELDATUMA",
                                        "UCSOP1",
                                        "UCSOP2",
                                        "UCSOP3",
                                        "MEGJEGYZES",
                                        "HASZNALANDOAR",
                                        "HASZNALANDOAR2",
                                        "KFIZETESIMOD",
                                        "EUADOSZAM",
                                        "ISOKOD",
                                        "EUNYOMTATHAT",
                                        "FOKSZAMVEVO",
                                        "FOKSZAMSZALLITO",
                                        "XMLKESZIT",
                                        "FOKUGYFELKOD"});
    return c;
}

const QStringList& CustomerSheetModel::CrmUgyfelColumns() {
    static const QStringList c = names(
        {"FORRAS", "LETSZAM", "EVES_BEVETEL", "ALAPITAS_EVE", "ELEGEDETTSEG", "STATUSZ", "UTOLSOMODOSITAS",
         "TEVEKENYSEGIKOR", "CEGFORMA", "HIRLEVEL", "ALAP_KAPCSOLATTARTO", "TELEFON_ORSZAG", "TELEFON_KORZET",
         "TELEFON_SZAM", "TELEFON_MELLEK", "FAX_ORSZAG", "FAX_KORZET", "FAX_SZAM", "FAX_MELLEK"});
    return c;
}

void CustomerSheetModel::defineMasterData() {
    for (const MasterField& f : kMaster)
        MemoUgyfel.addField(QString::fromLatin1(f.name), f.type, f.size);
    Field& discount = MemoUgyfel.fieldByName(QStringLiteral("ARENGEDMENY"));
    // The percent sign is part of the shown text only; the edit format leaves it out, so the user
    // edits a plain number.
    discount.displayFormat = QStringLiteral("###,###0.00 %");
    discount.editFormat = QStringLiteral("###,###0.00");
}

void CustomerSheetModel::defineRelations() {
    MemDataSet& r = memKapcsCegek;
    // The codes are needed for matching and saving but are hidden, as is the deletion mark; the
    // partner, the kind of relation and the remark remain as visible columns.
    for (const char* f : {"KOD", "UGYFELKOD", "KAPCSUGYFELKOD", "KAPCSTIPUSKOD"})
        r.addField(QString::fromLatin1(f), FieldType::Integer).visible = false;
    r.addField(QStringLiteral("KAPCSUGYFEL"), FieldType::String, 45).displayLabel =
        QStringLiteral("Kapcsolat");
    r.addField(QStringLiteral("KAPCSTIPUS"), FieldType::String, 50).displayLabel =
        QStringLiteral("Kapcsolat típusa");
    r.addField(QStringLiteral("MEGJEGYZES"), FieldType::String, 50).displayLabel =
        QStringLiteral("Megjegyzés");
    r.addField(QStringLiteral("TOROLT"), FieldType::Boolean).visible = false;
}

// Brings a value to a text that can be compared, so that the same content read from the database
// and from memory is equal even if the variant types differ. Both sides must be given the same
// field type. Null becomes an empty text, so it equals an empty string but not the number 0 or a
// false, which give "0".
QString CustomerSheetModel::ComparableText(const QVariant& v, FieldType type) {
    if (!v.isValid() || v.isNull())
        return {};
    switch (type) {
    case FieldType::Boolean: {
        // A truth value may arrive as text, number or bool. The texts "1" and "true" in any case
        // give "1" and other texts "0"; a number gives "1" unless it is 0.
        if (v.typeId() == QMetaType::QString)
            return v.toString().trimmed() == QLatin1String("1") ||
                           v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                       ? QStringLiteral("1")
                       : QStringLiteral("0");
        return (v.typeId() == QMetaType::Bool ? v.toBool() : v.toDouble() != 0) ? QStringLiteral("1")
                                                                                : QStringLiteral("0");
    }
    case FieldType::Date:
    case FieldType::DateTime: {
        // A plain date is taken as the start of its day, so it equals a date and time at midnight
        // of the same day.
        const QDateTime t = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        return DateTimeText(t);
    }
    case FieldType::Integer:
    case FieldType::Float: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        // Fifteen significant digits hide the last-bit noise of floating point: 0.1 + 0.2 and 0.3
        // both give "0.3", and the text "12.50" equals the number 12.5. A text that is no number
        // is compared as it stands, trimmed.
        return ok ? QString::number(d, 'g', 15) : v.toString().trimmed();
    }
    default:
        return v.toString();
    }
}

// Replaces the rows of a memory table with those of a query for the current customer. Columns are
// matched by name, and perRow may set further fields before the row is posted.
void CustomerSheetModel::fillTable(DataSet& memory, SqlDataSet& query,
                                   const std::function<void(DataSet&)>& perRow) {
    // The cast is not checked at run time, so the table passed in must really be a MemDataSet.
    auto& table = static_cast<MemDataSet&>(memory);
    if (!table.isActive())
        table.open();
    table.disableControls();
    try {
        table.emptyTable();
        query.close();
        // The queries spell the parameter in two ways. The search is case-sensitive, so a
        // parameter is set only under the spelling that the query text contains.
        for (const char* p : {"paramugyfelkod", "ParamUgyfelKod"})
            if (query.sqlText().contains(QLatin1Char(':') + QLatin1String(p)))
                query.setParam(QString::fromLatin1(p), CustomerCode);
        query.open();
        // The field pairs are looked up once for the whole query instead of for each row.
        // Calculated and lookup fields are left out, as are memory fields that the query lacks;
        // those stay unset unless perRow fills them.
        QList<QPair<Field*, const Field*>> map;
        for (Field* f : table.fields())
            if (f->kind() == FieldKind::Data)
                if (const Field* s = query.findField(f->fieldName()))
                    map.append({f, s});
        for (int r = 0; r < query.recordCount(); ++r) {
            table.append();
            for (const auto& [target, source] : map)
                target->setValue(query.valueAt(r, *source));
            // Runs after the copying, so what it sets wins over a column of the same name in the
            // query, such as TOROLT.
            if (perRow)
                perRow(table);
            table.post();
        }
        query.close();
        table.first();
    } catch (...) {
        // The controls must be enabled again on a failure too, or the grids bound to the table
        // would stay frozen. The exception goes on to the caller.
        table.enableControls();
        throw;
    }
    table.enableControls();
}

void CustomerSheetModel::LoadMasterData() {
    SqlDataSet& view = m_dm.CRM_ugyfelq;
    view.close();
    view.setParam(QStringLiteral("paramkod"), CustomerCode);
    view.open();
    // For a new customer or a row that is gone the working row stays as it is; Load then writes
    // the defaults of a new customer into it.
    if (IsNewCustomer() || view.isEmpty()) {
        view.close();
        return;
    }
    // Load comes here with the row just appended and already open for writing; a later reload may
    // find it posted.
    if (!MemoUgyfel.isEditing())
        MemoUgyfel.edit();
    for (Field* f : MemoUgyfel.fields()) {
        const Field* column = view.findField(f->fieldName());
        // A field without a column in the view keeps its present value.
        if (!column)
            continue;
        const QVariant v = column->value();
        // A null text is an empty text in the working row.
        f->setValue(f->dataType() == FieldType::String || f->dataType() == FieldType::Memo
                        ? QVariant(v.toString())
                        : v);
    }
    view.close();
}

void CustomerSheetModel::LoadAddresses() {
    fillTable(Addresses(), m_dm.Ugyfel3Q,
              [](DataSet& a) { a.fieldByName(QStringLiteral("TOROLT")).setValue(false); });
}

void CustomerSheetModel::LoadContacts() {
    // Reset before the rows are read, so that 0 remains when no contact is the default one. If
    // several are flagged, the last one read gives the code.
    DefaultContactCode = 0;
    fillTable(Contacts(), m_dm.CRM_KapcsolattartoQ, [this](DataSet& c) {
        c.fieldByName(QStringLiteral("TOROLT")).setValue(false);
        // Stored contacts refer to their address by SORSZAM. The flag is set only when a contact
        // is created or opened in the editor, where CIMKOD changes to a Memoid.
        c.fieldByName(QStringLiteral("CIMKODMEMO")).setValue(false);
        if (c.fieldByName(QStringLiteral("ALAPERTELMEZETT")).asBoolean())
            DefaultContactCode = c.fieldByName(QStringLiteral("KOD")).asInteger();
    });
}

void CustomerSheetModel::LoadDiscounts() {
    fillTable(Discounts(), m_dm.EgyediEngedmenyekQ,
              [](DataSet& d) { d.fieldByName(QStringLiteral("TOROLT")).setValue(false); });
}

void CustomerSheetModel::LoadRelations() {
    fillTable(memKapcsCegek, m_dm.qryUgyfelKapcsolatok,
              [](DataSet& r) { r.fieldByName(QStringLiteral("TOROLT")).setValue(false); });
}

// Fills captions and codes as parallel lists, so one index serves both. It has to run before
// ShowPriceKinds, which would find no code in an empty list and fall back to index 0.
void CustomerSheetModel::FillPriceKinds() {
    PriceKindChoices(PriceKindCaptions, PriceKindCodes);
}

void CustomerSheetModel::ShowPriceKinds() {
    // Turns the stored code into its place in the list. With codes 4, 7 and 9, a stored 7 gives 1;
    // a stored 8 is not found, and the -1 of indexOf is raised to 0, the first entry.
    PrimaryPriceIndex = qMax(
        0, int(PriceKindCodes.indexOf(MemoUgyfel.fieldByName(QStringLiteral("HASZNALANDOAR")).asInteger())));
    SecondaryPriceIndex = qMax(
        0, int(PriceKindCodes.indexOf(MemoUgyfel.fieldByName(QStringLiteral("HASZNALANDOAR2")).asInteger())));
    // The shown discount is the part missing from 100: a price percentage of 85 shows as 15, and
    // 110 as -10. The row can be written only while it is being edited.
    if (MemoUgyfel.isEditing())
        MemoUgyfel.fieldByName(QStringLiteral("ARENGEDMENY"))
            .setValue(100 - MemoUgyfel.fieldByName(QStringLiteral("ARSZAZALEK")).asFloat());
}

// The reverse of ShowPriceKinds: writes the codes of the chosen entries into the working row. An
// index outside the list gives code 0.
void CustomerSheetModel::TakePriceKinds() {
    MemoUgyfel.fieldByName(QStringLiteral("HASZNALANDOAR"))
        .setValue(PriceKindCodes.value(PrimaryPriceIndex, 0));
    MemoUgyfel.fieldByName(QStringLiteral("HASZNALANDOAR2"))
        .setValue(PriceKindCodes.value(SecondaryPriceIndex, 0));
}

// Depends on HomeCountry, which has to be set for the present country beforehand; Load does so
// just before the call.
void CustomerSheetModel::SetDefaultLedgerAccounts() {
    MemoUgyfel.fieldByName(QStringLiteral("FOKSZAMVEVO"))
        .setValue(GetDefaultPartnerLedgerAccount(true, HomeCountry));
    MemoUgyfel.fieldByName(QStringLiteral("FOKSZAMSZALLITO"))
        .setValue(GetDefaultPartnerLedgerAccount(false, HomeCountry));
}

void CustomerSheetModel::MemoryTableFill() {
    LoadMasterData();
    LoadAddresses();
    LoadContacts();
    LoadDiscounts();
    // Has to follow LoadMasterData, because it reads the price codes and ARSZAZALEK from the
    // working row.
    ShowPriceKinds();
    LoadRelations();
}

// Returns false when the customer no longer exists, before a table is touched, so the former
// contents stay. For a new customer no row is looked for and LoadedBuildNo stays 0.
bool CustomerSheetModel::Load() {
    LoadedBuildNo = 0;
    if (!IsNewCustomer()) {
        if (ReadCustomerRowVersion(CustomerCode) == rvMissing)
            return false;
        LoadedBuildNo = LastRowVersion();
    }
    DefaultContactChanged = false;
    FillPriceKinds();
    // While this is false PaymentModeChosen does nothing; otherwise filling in the payment mode
    // could replace the customer's own payment days with those of the mode.
    LoadingFinished = false;
    try {
        MemoUgyfel.close();
        MemoUgyfel.open();
        MemoUgyfel.append();
        if (IsNewCustomer()) {
            // The defaults must come after the fill. ShowPriceKinds has by then worked out
            // ARENGEDMENY from an ARSZAZALEK that is still empty, and the pair 100 and 0 in the
            // list sets both right.
            MemoryTableFill();
            const std::pair<const char*, QVariant> defaults[] = {{"TOROLT", false},
                                                                 {"ORSZAG", Session().HomeCountryName},
                                                                 {"FIZETESIMOD", 1},
                                                                 {"ARSZAZALEK", 100},
                                                                 {"FIZETESESEDEKESSEG", 0},
                                                                 {"FELVITELDATUMA", QDate::currentDate()},
                                                                 {"UCSOP1", 0},
                                                                 {"UCSOP2", 0},
                                                                 {"UCSOP3", 0},
                                                                 {"KFIZETESIMOD", false},
                                                                 {"ISOKOD", QStringLiteral("HU")},
                                                                 {"EUNYOMTATHAT", false},
                                                                 {"XMLKESZIT", false},
                                                                 {"FORRAS", 0},
                                                                 {"LETSZAM", 0},
                                                                 {"EVES_BEVETEL", 0},
                                                                 {"ALAPITAS_EVE", 0},
                                                                 {"ELEGEDETTSEG", 0},
                                                                 {"STATUSZ", 0},
                                                                 {"TEVEKENYSEGIKOR", 0},
                                                                 {"CEGFORMA", 0},
                                                                 {"HIRLEVEL", false},
                                                                 {"ALAP_KAPCSOLATTARTO", 0},
                                                                 {"TELEFON_ORSZAG", 36},
                                                                 {"FAX_ORSZAG", 36},
                                                                 {"TELEFON_KORZET", QStringLiteral("1")},
                                                                 {"FAX_KORZET", QStringLiteral("1")},
                                                                 {"ARENGEDMENY", 0}};
            for (const auto& [name, value] : defaults)
                MemoUgyfel.fieldByName(QString::fromLatin1(name)).setValue(value);
            HomeCountry = IsHomeCountry(Session().HomeCountryName);
            SetDefaultLedgerAccounts();
            // The first entry is chosen for both prices and its code written into the row at once,
            // so that indices and row agree when the snapshot is taken.
            PrimaryPriceIndex = SecondaryPriceIndex = 0;
            TakePriceKinds();
            DefaultContactCode = 0;
        } else {
            MemoryTableFill();
            // Can be decided only after the fill, since ORSZAG comes from the stored row.
            HomeCountry = IsHomeCountry(MemoUgyfel.fieldByName(QStringLiteral("ORSZAG")).asString());
        }
        // Posting closes the appended row and edit() opens it again, so the sheet can go on
        // writing to it; PaymentModeChosen, for one, acts only on a row in edit.
        MemoUgyfel.post();
        MemoUgyfel.edit();
    } catch (...) {
        // Set on a failure as well, so that an aborted load does not leave PaymentModeChosen
        // switched off.
        LoadingFinished = true;
        throw;
    }
    LoadingFinished = true;
    // Taken last, when defaults, ledger accounts and price kinds are in place. Taken earlier, an
    // untouched new customer would already count as changed.
    snapshotDefaults();
    return true;
}

// Keeps the working row as comparable texts by field name. The two price indices are added under a
// key of their own, for instance "2/0", because a new choice reaches the row only through
// TakePriceKinds.
void CustomerSheetModel::snapshotDefaults() {
    m_defaults.clear();
    for (Field* f : MemoUgyfel.fields())
        m_defaults.insert(f->fieldName(), ComparableText(f->value(), f->dataType()));
    m_defaults.insert(QStringLiteral("cv_price"),
                      QStringLiteral("%1/%2").arg(PrimaryPriceIndex).arg(SecondaryPriceIndex));
}

// A new customer has no stored row, so it is measured against the snapshot. A stored one is read
// again from the database, so a change saved meanwhile from elsewhere counts as well. The first
// difference found ends the comparison.
bool CustomerSheetModel::HasChanges() {
    if (IsNewCustomer()) {
        for (Field* f : MemoUgyfel.fields())
            if (ComparableText(f->value(), f->dataType()) != m_defaults.value(f->fieldName()))
                return true;
        if (QStringLiteral("%1/%2").arg(PrimaryPriceIndex).arg(SecondaryPriceIndex) !=
            m_defaults.value(QStringLiteral("cv_price")))
            return true;
        // Rows given to a customer not stored yet are changes too.
        for (DataSet* t : {&Contacts(), &Addresses(), &Discounts(), static_cast<DataSet*>(&memKapcsCegek)})
            if (t->isActive() && !t->isEmpty())
                return true;
        return false;
    }
    return MasterDataChanged() || tableChanged(Contacts(), m_dm.CRM_KapcsolattartoQ, QStringLiteral("KOD")) ||
           tableChanged(Addresses(), m_dm.Ugyfel3Q, QStringLiteral("SORSZAM")) ||
           tableChanged(Discounts(), m_dm.EgyediEngedmenyekQ, QStringLiteral("ID")) ||
           tableChanged(memKapcsCegek, m_dm.qryUgyfelKapcsolatok, QStringLiteral("KOD"));
}

bool CustomerSheetModel::MasterDataChanged() {
    SqlDataSet& view = m_dm.CRM_ugyfelq;
    view.close();
    view.setParam(QStringLiteral("paramkod"), CustomerCode);
    view.open();
    // A customer whose row has disappeared counts as changed.
    bool changed = view.isEmpty();
    // The price kinds as the entries shown: a stored code that no entry has shows the first entry.
    auto shownEntry = [&](const char* column) {
        const Field* f = view.findField(QString::fromLatin1(column));
        return qMax(0, int(PriceKindCodes.indexOf(f ? f->asInteger() : 0)));
    };
    if (!changed)
        changed = shownEntry("HASZNALANDOAR") != PrimaryPriceIndex ||
                  shownEntry("HASZNALANDOAR2") != SecondaryPriceIndex;
    for (Field* column : view.fields()) {
        if (changed)
            break;
        // Both sides are converted by the type of the working field, so a difference in the type
        // the view delivers is no change. View columns that the working row lacks are passed over.
        if (const Field* f = MemoUgyfel.findField(column->fieldName()))
            changed =
                ComparableText(column->value(), f->dataType()) != ComparableText(f->value(), f->dataType());
    }
    view.close();
    return changed;
}

// Finds the SORSZAM of the address that a contact refers to, by Memoid or by SORSZAM. With Memoid
// 3 and SORSZAM 41, the call with 3 and true gives 41. The result is 0 for no address, for one
// marked for deletion and for one without a SORSZAM yet.
int CustomerSheetModel::StoredAddressOf(int cimkod, bool isMemoid) const {
    if (cimkod == 0)
        return 0;
    const DataSet& a = Addresses();
    const Field& key = a.fieldByName(isMemoid ? QStringLiteral("Memoid") : QStringLiteral("SORSZAM"));
    const Field& sorszam = a.fieldByName(QStringLiteral("SORSZAM"));
    for (int r = 0; r < a.recordCount(); ++r)
        if (a.valueAt(r, key).toInt() == cimkod && !marked(a, r))
            return a.valueAt(r, sorszam).toInt();
    return 0;
}

bool CustomerSheetModel::tableChanged(DataSet& memory, SqlDataSet& query, const QString& key) {
    return !TableUnchanged(memory, query, key);
}

// Compares a memory table with what its query returns now. The row counts must agree, each memory
// row must find a stored row with the same key, and their common columns must be equal. The order
// of the rows does not matter.
bool CustomerSheetModel::TableUnchanged(DataSet& memory, SqlDataSet& query, const QString& key) {
    query.close();
    for (const char* p : {"paramugyfelkod", "ParamUgyfelKod"})
        if (query.sqlText().contains(QLatin1Char(':') + QLatin1String(p)))
            query.setParam(QString::fromLatin1(p), CustomerCode);
    query.open();
    const int rows = memory.isActive() ? memory.recordCount() : 0;
    // Catches rows that exist only in the database: 4 in memory against 5 stored is a change even
    // if those 4 are all equal. A closed memory table counts as having no rows.
    bool unchanged = rows == query.recordCount();
    const bool contacts = &memory == &Contacts();
    const Field& memKey = memory.fieldByName(key);
    const Field& queryKey = query.fieldByName(key);
    for (int r = 0; r < rows && unchanged; ++r) {
        // A row marked for deletion is a change that the save will make.
        if (marked(memory, r)) {
            unchanged = false;
            break;
        }
        const QVariant k = memory.valueAt(r, memKey);
        int found = -1;
        // A row with a null key has never been stored. The search is skipped for it, found stays
        // -1, and the table counts as changed.
        for (int q = 0; q < query.recordCount() && found < 0 && !k.isNull(); ++q)
            if (ComparableText(query.valueAt(q, queryKey), memKey.dataType()) ==
                ComparableText(k, memKey.dataType()))
                found = q;
        if (found < 0) {
            unchanged = false;
            break;
        }
        for (Field* column : query.fields()) {
            const Field* f = memory.findField(column->fieldName());
            // TOROLT needs no comparison: marked rows have already ended the loop above, and
            // loading sets the mark to false whatever the query holds.
            if (!f || f->kind() != FieldKind::Data ||
                f->fieldName().compare(QLatin1String("TOROLT"), Qt::CaseInsensitive) == 0)
                continue;
            QVariant mine = memory.valueAt(r, *f);
            // Opening a contact in the editor turns its CIMKOD from, say, SORSZAM 41 into Memoid
            // 3. It is turned back before comparing, or a contact posted without a real change
            // would count as changed.
            if (contacts && f->fieldName() == QLatin1String("CIMKOD") &&
                memory.valueAt(r, memory.fieldByName(QStringLiteral("CIMKODMEMO"))).toBool())
                mine = StoredAddressOf(mine.toInt(), true);
            if (ComparableText(query.valueAt(found, *column), f->dataType()) !=
                ComparableText(mine, f->dataType())) {
                unchanged = false;
                break;
            }
        }
    }
    query.close();
    return unchanged;
}

// Reloads a table only if it differs from the database, then returns to the row the user stood on.
// An unchanged table is not touched at all, so its position stays as it is.
void CustomerSheetModel::revertTable(DataSet& memory, SqlDataSet& query, const QString& key,
                                     const std::function<void()>& reload) {
    if (TableUnchanged(memory, query, key))
        return;
    // Key, count and position must be read before the reload, which empties the table.
    const QVariant current = memory.isActive() && !memory.isEmpty() ? memory.fieldValue(key) : QVariant();
    const int count = memory.isActive() ? memory.recordCount() : 0;
    const int position = memory.isActive() ? memory.recNo() : 0;
    reload();
    auto byKey = [&] { return !current.isNull() && memory.locate(key, {current}); };
    auto byPosition = [&] {
        return position > 0 && position <= memory.recordCount() && memory.setRecNo(position);
    };
    // With the same number of rows the old position is tried first and then the key. Otherwise
    // rows have shifted, so the key comes first: if an unsaved fifth row is lost, its key is not
    // found, and position 5 of 4 is refused too.
    if (memory.recordCount() == count) {
        if (!byPosition())
            byKey();
    } else if (!byKey()) {
        byPosition();
    }
}

// Throws the unsaved edits away, part by part, reloading what differs. On an exception it warns
// and returns false; parts handled before that stay reloaded and DefaultContactChanged keeps its
// value.
bool CustomerSheetModel::RevertToStored() {
    try {
        if (MasterDataChanged()) {
            LoadMasterData();
            MemoUgyfel.fieldByName(QStringLiteral("ARENGEDMENY"))
                .setValue(100 - MemoUgyfel.fieldByName(QStringLiteral("ARSZAZALEK")).asFloat());
        }
        // Contacts come before addresses: comparing them looks up Memoids in the address list,
        // which must still hold the rows that those contacts refer to.
        revertTable(Contacts(), m_dm.CRM_KapcsolattartoQ, QStringLiteral("KOD"), [this] { LoadContacts(); });
        revertTable(Addresses(), m_dm.Ugyfel3Q, QStringLiteral("SORSZAM"), [this] { LoadAddresses(); });
        revertTable(Discounts(), m_dm.EgyediEngedmenyekQ, QStringLiteral("ID"), [this] { LoadDiscounts(); });
        // Sets the price indices and the shown discount from the working row again, after the
        // reverted master data are in it.
        ShowPriceKinds();
        revertTable(memKapcsCegek, m_dm.qryUgyfelKapcsolatok, QStringLiteral("KOD"),
                    [this] { LoadRelations(); });
        DefaultContactChanged = false;
        return true;
    } catch (const std::exception& e) {
        ShowWarning(Msg::MSG_UGYFEL_UJRATOLTES_SIKERTELEN.arg(QString::fromUtf8(e.what())));
        return false;
    }
}

// Unlike RevertToStored it reloads without comparing, takes a new snapshot, and lets an exception
// through to the caller.
void CustomerSheetModel::ReloadAll() {
    LoadMasterData();
    MemoUgyfel.fieldByName(QStringLiteral("ARENGEDMENY"))
        .setValue(100 - MemoUgyfel.fieldByName(QStringLiteral("ARSZAZALEK")).asFloat());
    LoadAddresses();
    LoadContacts();
    LoadDiscounts();
    ShowPriceKinds();
    LoadRelations();
    snapshotDefaults();
}

// Leaves the default mark with the contact that is current when the editor closes, provided the
// edit changed it. If contact 2 was the default and 5 has just been made so, 2 loses its mark. It
// must therefore be called while the edited contact is still the current row.
void CustomerSheetModel::KeepSingleDefaultContact() {
    DataSet& c = Contacts();
    if (!c.isActive())
        return;
    const Bookmark current = c.bookmark();
    bool any = false;
    c.disableControls();
    for (int r = 1; r <= c.recordCount(); ++r) {
        c.setRecNo(r);
        // Without a change of the default no mark is cleared, and the loop only finds out whether
        // there is a default contact.
        if (DefaultContactChanged && c.bookmark() != current &&
            c.fieldByName(QStringLiteral("ALAPERTELMEZETT")).asBoolean()) {
            c.edit();
            c.fieldByName(QStringLiteral("ALAPERTELMEZETT")).setValue(false);
            c.post();
        }
        any = any || c.fieldByName(QStringLiteral("ALAPERTELMEZETT")).asBoolean();
    }
    if (current)
        c.gotoBookmark(current);
    c.enableControls();
    // With no default contact left, the clerk's name in the master row and the remembered code no
    // longer refer to anyone and are emptied.
    if (!any) {
        MemoUgyfel.fieldByName(QStringLiteral("UGYINTEZO")).setValue(QString());
        DefaultContactCode = 0;
    }
}

// Takes a number or typed text as the discount and sets the price percentage from it: 15 gives 85,
// and -10, a surcharge, gives 110.
void CustomerSheetModel::SetDiscountPercent(const QVariant& typed) {
    bool ok = typed.typeId() == QMetaType::Double || typed.typeId() == QMetaType::Int;
    double value = ok ? typed.toDouble() : 0;
    if (!ok)
        ok = ParseTypedNumber(typed.toString(), value);
    // Unreadable or out-of-range input becomes 0 and is not refused: 120 gives a discount of 0 and
    // a price of 100 percent. The test for finite numbers is needed because NaN passes both range
    // comparisons.
    if (!ok || !std::isfinite(value) || value > 100 || value < -99.99)
        value = 0;
    // Rounded once, before both fields are set, so that discount and price percentage still add up
    // to 100.
    value = RoundOnServer(2, value);
    MemoUgyfel.fieldByName(QStringLiteral("ARENGEDMENY")).setValue(value);
    if (std::fabs(value) <= 100)
        MemoUgyfel.fieldByName(QStringLiteral("ARSZAZALEK")).setValue(100 - value);
}

void CustomerSheetModel::PaymentModeChosen(int paymentMode) {
    if (!LoadingFinished || !MemoUgyfel.isEditing())
        return;
    const QVariant days = TCegesDM::Instance().ADOConnection1.scalar(
        QStringLiteral("SELECT esed FROM fizmod WHERE kod = ?"), {paymentMode});
    // A payment mode that is not found or has no esed value leaves the present payment days as
    // they are.
    if (days.isValid() && !days.isNull())
        MemoUgyfel.fieldByName(QStringLiteral("FIZETESESEDEKESSEG")).setValue(days.toInt());
}

} // namespace cv
