// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/sheet/CustomerSheetSave.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/NotificationHub.h"
#include "common/SessionState.h"
#include "crm/shared/CrmFormTexts.h"
#include "crm/shared/TCRM_CEGESDM.h"
#include "crm/sheet/CustomerSheetModel.h"
#include "customers/editor/CustomerDiscounts.h"
#include "customers/editor/CustomerSave.h"
#include "customers/links/TfrmHiperlink.h"
#include "platform/DbBatch.h"

#include <QHash>
#include <QSet>

namespace cv {

namespace {

// The value a column takes from a field: flags as 0 or 1, date-times as the wall-clock text, a null
// as null.
QVariant columnValue(const Field& f, const QVariant& v) {
    // Nulls leave before the switch because the conversions below would turn them into values: a
    // null flag, for instance, would reach the database as 0 instead of NULL.
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (f.dataType()) {
    case FieldType::Boolean:
        // A flag may arrive as a real boolean or as a number; for a number anything but zero
        // counts as set, so -1 is written as 1.
        return (v.typeId() == QMetaType::Bool ? v.toBool() : v.toDouble() != 0) ? 1 : 0;
    case FieldType::Date:
        return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    case FieldType::DateTime:
        // The text carries no zone and no milliseconds, so the column receives the hour exactly as
        // the sheet shows it.
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        return v;
    }
}

// Reads the raw cell of a zero-based row without moving the table's cursor. Used for marks, keys
// and links that the code itself evaluates; columnAt is the variant that prepares a cell for
// binding.
QVariant at(const DataSet& ds, int row, const char* field) {
    return ds.valueAt(row, ds.fieldByName(QString::fromLatin1(field)));
}

QVariant columnAt(const DataSet& ds, int row, const char* field) {
    const Field& f = ds.fieldByName(QString::fromLatin1(field));
    return columnValue(f, ds.valueAt(row, f));
}

// Parses the text form of a PostgreSQL integer array: "{17,18}" gives 17 and 18. A null, which
// array_agg returns when it aggregated no rows, gives an empty list.
QList<int> intArray(const QVariant& v) {
    QList<int> out;
    QString text = v.toString();
    text.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << part.trimmed().toInt();
    return out;
}

// Builds the marks of a VALUES list: 3 gives "?, ?, ?". The count must equal the number of values
// bound with it.
QString placeholders(int n) {
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Turns the field names, in the order given, into an SQL column list. Values must be bound in that
// same order.
QString lowerJoined(const QStringList& columns) {
    return columns.join(QStringLiteral(", ")).toLower();
}

// One working row's plan: stored already (key known), to delete, or new (key taken now).
struct RowPlan {
    // Zero-based position at the time of planning. It finds the row's cells while statements are
    // built; once takeStored starts changing the table it serves only as an identifier.
    int row = 0;
    bool deleted = false;
    // True when the row's key was found among the customer's keys read inside the transaction, so
    // it decides between UPDATE and INSERT.
    bool stored = false;
    // Stays 0 for a new row until giveKeys fills it, and for good when that new row is also marked
    // for deletion.
    int key = 0;
};

// Sorts the working rows by what the database holds now, not by what the sheet remembers. With
// stored keys {5}, rows keyed 5, 0 and 9 become one update and two inserts: the row keyed 9 is no
// longer there, so it gets a fresh key. The plans keep row order, on which giveKeys and takeStored
// depend.
QList<RowPlan> planRows(const DataSet& ds, const char* keyField, const QSet<int>& stored) {
    QList<RowPlan> plans;
    for (int r = 0; r < ds.recordCount(); ++r) {
        RowPlan p;
        p.row = r;
        // Deletion in the sheet is only a mark; the row stays in the working table until the save
        // has been committed.
        p.deleted = at(ds, r, "TOROLT").toBool();
        const int key = at(ds, r, keyField).toInt();
        p.stored = key > 0 && stored.contains(key);
        p.key = p.stored ? key : 0;
        plans << p;
    }
    return plans;
}

// Counts the keys to fetch from the sequence. The condition must stay the same as in giveKeys,
// otherwise keys and rows no longer pair up.
int newRows(const QList<RowPlan>& plans) {
    int n = 0;
    for (const RowPlan& p : plans)
        n += !p.stored && !p.deleted;
    return n;
}

// Hands out the keys in row order, skipping stored and deleted rows. With plans new, stored, new
// and keys {17,18}, the first gets 17 and the third 18. A list that is too short yields 0 for the
// rest.
void giveKeys(QList<RowPlan>& plans, const QList<int>& keys) {
    int next = 0;
    for (RowPlan& p : plans)
        if (!p.stored && !p.deleted)
            p.key = keys.value(next++);
}

// Removes the working rows marked for deletion and gives the others the stored keys (by bookmark, so
// that a sorted table cannot move a row past the walk).
void takeStored(DataSet& ds, const QList<RowPlan>& plans,
                const std::function<void(DataSet&, const RowPlan&)>& set) {
    ds.disableControls();
    QList<Bookmark> marks;
    // All bookmarks are collected before the first change, while the planned row numbers still
    // match the table. Record numbers start at 1, hence the added one.
    for (const RowPlan& p : plans) {
        ds.setRecNo(p.row + 1);
        marks << ds.bookmark();
    }
    for (qsizetype i = 0; i < plans.size(); ++i) {
        // A row whose bookmark can no longer be reached is passed over, and the others still get
        // their keys.
        if (!ds.gotoBookmark(marks[i]))
            continue;
        if (plans[i].deleted) {
            ds.deleteRecord();
            continue;
        }
        // The callback only sets field values; the edit and post around it are done here for each
        // of the four tables.
        ds.edit();
        set(ds, plans[i]);
        ds.post();
    }
    if (!ds.isEmpty())
        ds.first();
    ds.enableControls();
}

} // namespace

CustomerSheetSave::CustomerSheetSave(CustomerSheetModel& model, const CrmFormTexts& texts)
    : m_model(model)
    , m_texts(texts) {}

// Holds one process-wide hook, returned by reference so that another module can install its check.
// It is empty until then, and Save treats an empty hook as no receipt in progress.
std::function<bool(int)>& CustomerSheetSave::CashReceiptInProgress() {
    static std::function<bool(int)> hook;
    return hook;
}

// Joins the parts into one text: "36", "1", "2345678" and "12" give "(36) 1-2345678/12". Without a
// country the leading space before the area is trimmed at the end. A blank number gives an empty
// result whatever the other parts hold, and Save then keeps the single-field value.
QString CustomerSheetSave::ComposePhone(const QString& country, const QString& area, const QString& number,
                                        const QString& extension) {
    if (number.trimmed().isEmpty())
        return {};
    QString phone;
    if (!country.trimmed().isEmpty())
        phone += QLatin1Char('(') + country.trimmed() + QLatin1Char(')');
    if (!area.trimmed().isEmpty())
        phone += QLatin1Char(' ') + area.trimmed() + QLatin1Char('-');
    phone += number.trimmed();
    if (!extension.trimmed().isEmpty())
        phone += QLatin1Char('/') + extension.trimmed();
    return phone.trimmed();
}

// Runs the checks in order and stops at the first failure, leaving in focus the page and field to
// go to. It runs before the transaction opens, so no lock is held while a question or warning
// waits for the user.
bool CustomerSheetSave::ValidateBeforeSave(Focus& focus) {
    DataSet& mu = m_model.MemoUgyfel;
    const QString name = mu.fieldByName(QStringLiteral("NEV")).asString();
    // A leading space is allowed if the user confirms it; any answer but yes sends them back to
    // the name.
    if (name.startsWith(QLatin1Char(' ')) && AskQuestion(Msg::MSG_UGYFEL_URES_ELSO_BETU) != mrYes) {
        focus = {Page::MasterData, QStringLiteral("NEV")};
        return false;
    }
    // The columns the view declares required (the name).
    QStringList missing;
    QString firstMissing;
    // The required marks come from the customer query, while the values come from the working row;
    // fields are matched by name, and one absent from the working row is not checked.
    for (Field* f : m_model.Dm().CRM_ugyfelq.fields())
        if (f->required)
            if (const Field* mine = mu.findField(f->fieldName()); mine && mine->isNull()) {
                missing << f->displayLabel;
                // The warning lists the labels of all missing fields, but the focus can go to one
                // only: the first in the query's field order.
                if (firstMissing.isEmpty())
                    firstMissing = f->fieldName();
            }
    if (!missing.isEmpty()) {
        ShowWarning(MessageText::keyedText(QStringLiteral("msgHianyzoMezok"),
                                           m_texts.text("msgHianyzoMezok") + QLatin1Char(' ') +
                                               missing.join(QStringLiteral(", "))));
        focus = {Page::MasterData, firstMissing};
        return false;
    }
    // An empty code is not compared, so several customers may go without one. The customer's own
    // row is left out of the count. Save repeats this check under a lock, because another user can
    // take the code in between.
    const QString code = mu.fieldByName(QStringLiteral("UGYFELTERMEKKOD")).asString();
    if (!code.isEmpty() &&
        DataModule()
                .CompanyConnection()
                .scalar(QStringLiteral("SELECT count(*) FROM ugyfel1 WHERE ugyfeltermekkod = ? AND kod <> ?"),
                        {code, m_model.CustomerCode})
                .toInt() > 0) {
        ShowWarning(Msg::MSG_MAR_LETEZO_UGYFELTERMEKKOD);
        focus = {Page::MasterData, QStringLiteral("UGYFELTERMEKKOD")};
        return false;
    }
    // The same target in overlapping periods, among the rows not marked for deletion.
    DataSet& d = m_model.Discounts();
    if (d.isActive() && !d.isEmpty()) {
        QList<DiscountRow> rows;
        for (int r = 0; r < d.recordCount(); ++r) {
            // Rows marked for deletion are left out, so a period can be replaced by deleting it
            // and adding a new one over the same dates.
            if (at(d, r, "TOROLT").toBool())
                continue;
            DiscountRow row;
            row.group = at(d, r, "CSOPORT").toBool();
            row.from = at(d, r, "IDOPONTTOL").toDate();
            row.to = at(d, r, "IDOPONTIG").toDate();
            row.productId = at(d, r, "ARUKOD").toInt();
            row.level = at(d, r, "FOCSOPORT").toInt();
            row.groupCode = at(d, r, "CSOPORTKOD").toInt();
            rows << row;
        }
        // The result is an index into rows, not into the working table, since deleted rows were
        // skipped; a negative result means no overlap.
        const int a = FindOverlappingDiscount(rows);
        if (a >= 0) {
            ShowWarning(Msg::msgEngedmenyTobbszor.arg(DateText(rows[a].from), DateText(rows[a].to)));
            focus = {Page::Discounts, QString()};
            return false;
        }
    }
    return true;
}

// Checks first, then writes the customer and all its dependent rows in one transaction, and
// touches the working tables only after the commit. Refused means a check stopped the save,
// VersionChanged that the customer's row no longer has the loaded version, Failed that an
// exception was caught. A null links pointer is accepted and leaves the hyperlinks out.
CustomerSheetSave::Outcome CustomerSheetSave::Save(TfrmHiperlink* links, Focus& focus) {
    CustomerSheetModel& m = m_model;
    const bool isNew = m.IsNewCustomer();
    // Creating and modifying need different rights. If no rights hook is installed, the save is
    // refused.
    if (!Session().HasRight ||
        !Session().HasRight(isNew ? QStringLiteral("UGYFEL_FELVITEL") : QStringLiteral("UGYFEL_MODOSITAS"))) {
        ShowNoRightMessage();
        return Outcome::Refused;
    }
    // The first call tests whether a hook is installed, the second invokes it with the customer
    // code; calling an empty std::function would throw.
    if (CashReceiptInProgress() && CashReceiptInProgress()(m.CustomerCode)) {
        ShowWarning(m_texts.message("msgPGepNyugtaKiallitas"));
        return Outcome::Refused;
    }
    m.TakePriceKinds();
    if (!ValidateBeforeSave(focus))
        return Outcome::Refused;

    DataSet& mu = m.MemoUgyfel;
    // Both lambdas read the working row at the moment they are called, so the edits made up to
    // then are what gets bound.
    auto field = [&](const QString& name) -> const Field& { return mu.fieldByName(name); };
    auto value = [&](const QString& name) { return columnValue(field(name), field(name).value()); };
    const QString code = field(QStringLiteral("UGYFELTERMEKKOD")).asString();
    QString phone = ComposePhone(field(QStringLiteral("TELEFON_ORSZAG")).asString(),
                                 field(QStringLiteral("TELEFON_KORZET")).asString(),
                                 field(QStringLiteral("TELEFON_SZAM")).asString(),
                                 field(QStringLiteral("TELEFON_MELLEK")).asString());
    // With no separate number entered, the phone already held as one text is kept instead of being
    // blanked; the fax below follows the same rule.
    if (phone.isEmpty())
        phone = field(QStringLiteral("TELEFON")).asString();
    QString fax = ComposePhone(
        field(QStringLiteral("FAX_ORSZAG")).asString(), field(QStringLiteral("FAX_KORZET")).asString(),
        field(QStringLiteral("FAX_SZAM")).asString(), field(QStringLiteral("FAX_MELLEK")).asString());
    if (fax.isEmpty())
        fax = field(QStringLiteral("FAX")).asString();
    DataSet& addresses = m.Addresses();
    DataSet& contacts = m.Contacts();
    DataSet& discounts = m.Discounts();
    DataSet& relations = m.Relations();
    // The default contact gives the customer's contact name; a deleted one takes it away.
    QString contactName = field(QStringLiteral("UGYINTEZO")).asString();
    // Stays -1 when no contact is marked as default, and the contact name is then left as it was.
    // If several are marked, the last row wins.
    int defaultRow = -1;
    for (int r = 0; r < contacts.recordCount(); ++r)
        if (at(contacts, r, "ALAPERTELMEZETT").toBool())
            defaultRow = r;
    if (defaultRow >= 0)
        contactName = at(contacts, defaultRow, "TOROLT").toBool()
                          ? QString()
                          : at(contacts, defaultRow, "NEV").toString();

    DbConnection& db = DataModule().CompanyConnection();
    try {
        db.beginTrans();
        // The lock of the customer code, the code check, the stored keys and the identities of the new
        // rows, in one round trip.
        DbBatch prelude(db);
        // Becomes the position of the code check in the batch; -1 means the customer has no code
        // and there is no result to read.
        int taken = -1;
        if (!code.isEmpty()) {
            // The lock lasts until the transaction ends and is keyed by schema and code, so two
            // saves of the same code in one company wait for each other. It must precede the
            // count: otherwise both could count zero and both write the code.
            prelude.add(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('UGYFELTERMEKKOD'), "
                                       "hashtext(current_schema() || ?))"),
                        {code});
            taken = prelude.add(
                QStringLiteral("SELECT count(*) FROM ugyfel1 WHERE ugyfeltermekkod = ? AND kod <> ?"),
                {code, m.CustomerCode});
        }
        // One query returns the keys of four tables, told apart by the letter in the first column:
        // A addresses, C contacts, D discounts, R relations.
        const int storedKeys = prelude.add(
            QStringLiteral("SELECT 'A', sorszam FROM ugyfel3 WHERE kod = ? UNION ALL "
                           "SELECT 'C', kod FROM crm_ugyfel_struktura WHERE ugyfelkod = ? UNION ALL "
                           "SELECT 'D', id FROM egyedi_engedmenyek WHERE ugyfelkod = ? UNION ALL "
                           "SELECT 'R', kod FROM crm_ugyfel_kapcsolatok WHERE ugyfelkod = ?"),
            {m.CustomerCode, m.CustomerCode, m.CustomerCode, m.CustomerCode});
        prelude.run();
        if (taken >= 0) {
            QSqlQuery t = prelude.result(taken);
            if (t.next() && t.value(0).toInt() > 0) {
                // Rolls back before the warning is shown, so the lock on the code is not held
                // while the message is open.
                db.rollbackTrans();
                ShowWarning(Msg::MSG_MAR_LETEZO_UGYFELTERMEKKOD);
                focus = {Page::MasterData, QStringLiteral("UGYFELTERMEKKOD")};
                return Outcome::Refused;
            }
        }
        // A letter without rows is absent from the hash; value() then gives an empty set, and
        // planRows treats the rows of that table as new.
        QHash<QString, QSet<int>> stored;
        for (QSqlQuery k = prelude.result(storedKeys); k.next();)
            stored[k.value(0).toString()].insert(k.value(1).toInt());
        QList<RowPlan> addressPlan = planRows(addresses, "SORSZAM", stored.value(QStringLiteral("A")));
        QList<RowPlan> contactPlan = planRows(contacts, "KOD", stored.value(QStringLiteral("C")));
        QList<RowPlan> discountPlan = planRows(discounts, "ID", stored.value(QStringLiteral("D")));
        QList<RowPlan> relationPlan = planRows(relations, "KOD", stored.value(QStringLiteral("R")));
        // All keys are drawn before anything is written, because the dependent rows need the
        // customer's code and the contacts need their addresses' numbers within one batch. For an
        // existing customer the CASE returns the code passed in and draws nothing. Sequence values
        // are not given back by a rollback, so gaps in the keys are normal.
        QSqlQuery ids = db.exec(
            QStringLiteral(
                "SELECT CASE WHEN ? THEN nextval(pg_get_serial_sequence('ugyfel1', 'kod')) ELSE ? END, "
                "(SELECT array_agg(nextval(pg_get_serial_sequence('ugyfel3', 'sorszam'))) FROM "
                "generate_series(1, ?)), "
                "(SELECT array_agg(nextval(pg_get_serial_sequence('crm_ugyfel_struktura', 'kod'))) FROM "
                "generate_series(1, ?)), "
                "(SELECT array_agg(nextval(pg_get_serial_sequence('egyedi_engedmenyek', 'id'))) FROM "
                "generate_series(1, ?)), "
                "(SELECT array_agg(nextval(pg_get_serial_sequence('crm_ugyfel_kapcsolatok', 'kod'))) FROM "
                "generate_series(1, ?))"),
            {isNew, m.CustomerCode, newRows(addressPlan), newRows(contactPlan), newRows(discountPlan),
             newRows(relationPlan)});
        ids.next();
        const int kod = ids.value(0).toInt();
        giveKeys(addressPlan, intArray(ids.value(1)));
        giveKeys(contactPlan, intArray(ids.value(2)));
        giveKeys(discountPlan, intArray(ids.value(3)));
        giveKeys(relationPlan, intArray(ids.value(4)));
        // Maps an address's number within the sheet to its database key, so that a contact can
        // point to an address that had no key until now.
        QHash<int, int> sorszamOfMemoid;
        // Keys of the addresses that remain after this save; a contact's link to any other address
        // is dropped.
        QSet<int> liveSorszam;
        for (const RowPlan& p : addressPlan)
            if (!p.deleted) {
                sorszamOfMemoid.insert(at(addresses, p.row, "Memoid").toInt(), p.key);
                liveSorszam.insert(p.key);
            }

        // Statements are only queued here and are executed by run() further down, so their order
        // in the code is their order in the database.
        DbBatch batch(db);
        // UGYFEL1, its row version raised; an existing customer's only while it is the version loaded.
        QVariantList one;
        for (const QString& c : CustomerSheetModel::Ugyfel1Columns())
            one << value(c);
        int head;
        if (isNew) {
            // The code goes in front because the statement names kod before the listed columns;
            // the extra placeholder is for it. The version of a new customer starts at the literal
            // 1.
            one.prepend(kod);
            head = batch.add(
                QStringLiteral("INSERT INTO ugyfel1 (kod, %1, buildno) VALUES (%2, 1) RETURNING buildno")
                    .arg(lowerJoined(CustomerSheetModel::Ugyfel1Columns()),
                         placeholders(int(CustomerSheetModel::Ugyfel1Columns().size()) + 1)),
                one);
        } else {
            QStringList sets;
            for (const QString& c : CustomerSheetModel::Ugyfel1Columns())
                sets << c.toLower() + QStringLiteral(" = ?");
            // The last two values serve the WHERE clause, so they must follow the column values in
            // this order.
            one << kod << m.LoadedBuildNo;
            // If version 7 was loaded and is still current, the row becomes 8 and 8 is returned.
            // If someone saved meanwhile, the WHERE matches nothing and no row comes back, which
            // is detected after the run. A null version counts as 0.
            head = batch.add(
                QStringLiteral("UPDATE ugyfel1 SET %1, buildno = coalesce(buildno, 0) + 1 WHERE kod = ? "
                               "AND coalesce(buildno, 0) = ? RETURNING buildno")
                    .arg(sets.join(QStringLiteral(", "))),
                one);
        }
        // Writes a side table that has at most one row per customer, whether or not that row
        // exists yet. An override replaces the working row's value for its column; columns not in
        // the list keep their content on an update.
        auto upsert = [&](const char* table, const QStringList& columns,
                          const QHash<QString, QVariant>& overrides) {
            QVariantList values{kod};
            QStringList updates;
            for (const QString& c : columns) {
                values << (overrides.contains(c) ? overrides.value(c) : value(c));
                updates << QStringLiteral("%1 = EXCLUDED.%1").arg(c.toLower());
            }
            batch.add(
                QStringLiteral("INSERT INTO %1 (kod, %2) VALUES (%3) ON CONFLICT (kod) DO UPDATE SET %4")
                    .arg(QLatin1String(table), lowerJoined(columns), placeholders(int(columns.size()) + 1),
                         updates.join(QStringLiteral(", "))),
                values);
        };
        // The composed phone, fax and contact name exist only in local variables so far; the
        // overrides store them without changing the working row before the commit.
        upsert("ugyfel2", CustomerSheetModel::Ugyfel2Columns(),
               {{QStringLiteral("TELEFON"), phone},
                {QStringLiteral("FAX"), fax},
                {QStringLiteral("UGYINTEZO"), contactName}});
        // The country prefixes are bound as text rather than in the field's own type, with a null
        // kept as null.
        upsert(
            "crm_ugyfel", CustomerSheetModel::CrmUgyfelColumns(),
            {{QStringLiteral("UTOLSOMODOSITAS"), QDate::currentDate()},
             {QStringLiteral("TELEFON_ORSZAG"),
              field(QStringLiteral("TELEFON_ORSZAG")).isNull()
                  ? QVariant()
                  : QVariant(field(QStringLiteral("TELEFON_ORSZAG")).asString())},
             {QStringLiteral("FAX_ORSZAG"), field(QStringLiteral("FAX_ORSZAG")).isNull()
                                                ? QVariant()
                                                : QVariant(field(QStringLiteral("FAX_ORSZAG")).asString())}});

        // Further addresses.
        for (const RowPlan& p : addressPlan) {
            const int r = p.row;
            if (p.deleted) {
                // A row added and deleted within the same sheet session never reached the
                // database, so there is nothing to remove.
                if (p.stored)
                    batch.add(QStringLiteral("DELETE FROM ugyfel3 WHERE sorszam = ?"), {p.key});
                continue;
            }
            // The key stands last because both statements take it there: as the WHERE value of the
            // UPDATE and as the last column of the INSERT. Any change to the columns must be made
            // in all three places.
            const QVariantList v{kod,
                                 columnAt(addresses, r, "CIMKOD"),
                                 at(addresses, r, "NEV1").toString(),
                                 at(addresses, r, "NEV2").toString(),
                                 columnAt(addresses, r, "IRSZAM"),
                                 columnAt(addresses, r, "VAROS"),
                                 columnAt(addresses, r, "UTCA"),
                                 columnAt(addresses, r, "ORSZAG"),
                                 columnAt(addresses, r, "UGYINTEZO"),
                                 p.key};
            batch.add(p.stored
                          ? QStringLiteral(
                                "UPDATE ugyfel3 SET kod = ?, cimkod = ?, nev1 = ?, nev2 = ?, irszam = ?, "
                                "varos = ?, utca = ?, orszag = ?, ugyintezo = ? WHERE sorszam = ?")
                          : QStringLiteral(
                                "INSERT INTO ugyfel3 (kod, cimkod, nev1, nev2, irszam, varos, utca, orszag, "
                                "ugyintezo, sorszam) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      v);
        }
        // Contacts; the address link becomes the address's stored number.
        QHash<int, int> cimkodOfRow;
        for (const RowPlan& p : contactPlan) {
            const int r = p.row;
            if (p.deleted) {
                if (p.stored)
                    batch.add(
                        QStringLiteral("DELETE FROM crm_ugyfel_struktura WHERE kod = ? AND ugyfelkod = ?"),
                        {p.key, kod});
                continue;
            }
            const int cimkod = at(contacts, r, "CIMKOD").toInt();
            // A link flagged CIMKODMEMO holds a sheet number and is translated: 3 becomes 120 if
            // that address has key 120. An unflagged link is already a database key and is kept
            // while its address remains. In all other cases the link becomes 0, no address.
            const int address = at(contacts, r, "CIMKODMEMO").toBool() ? sorszamOfMemoid.value(cimkod, 0)
                                : liveSorszam.contains(cimkod)         ? cimkod
                                                                       : 0;
            // Remembered by planned row, so that the working table can take the same link after
            // the commit.
            cimkodOfRow.insert(r, address);
            // The parent code comes first and the contact's key last, matching both statements.
            // The e-mail is cut to 50 characters.
            const QVariantList v{kod,
                                 columnAt(contacts, r, "NEV"),
                                 columnAt(contacts, r, "TELEFON"),
                                 columnAt(contacts, r, "MOBILTELEFON"),
                                 columnAt(contacts, r, "FAX"),
                                 address,
                                 at(contacts, r, "ALAPERTELMEZETT").toBool() ? 1 : 0,
                                 columnAt(contacts, r, "STATUSZKOD"),
                                 at(contacts, r, "EMAIL").toString().left(50),
                                 columnAt(contacts, r, "SZULETESNAP"),
                                 p.key};
            batch.add(p.stored
                          ? QStringLiteral(
                                "UPDATE crm_ugyfel_struktura SET ugyfelkod = ?, nev = ?, telefon = ?, "
                                "mobiltelefon = ?, fax = ?, cimkod = ?, alapertelmezett = ?, statuszkod = ?, "
                                "email = ?, szuletesnap = ? WHERE kod = ?")
                          : QStringLiteral(
                                "INSERT INTO crm_ugyfel_struktura (ugyfelkod, nev, telefon, mobiltelefon, "
                                "fax, cimkod, alapertelmezett, statuszkod, email, szuletesnap, kod) VALUES "
                                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      v);
        }
        // Period discounts.
        for (const RowPlan& p : discountPlan) {
            const int r = p.row;
            if (p.deleted) {
                if (p.stored)
                    batch.add(QStringLiteral("DELETE FROM egyedi_engedmenyek WHERE id = ?"), {p.key});
                continue;
            }
            // Here the customer's code is second to last, before the id. Null product, group and
            // level codes are bound as 0 by toInt().
            const QVariantList v{columnAt(discounts, r, "IDOPONTTOL"),
                                 columnAt(discounts, r, "IDOPONTIG"),
                                 columnAt(discounts, r, "KEDVEZMENY"),
                                 at(discounts, r, "ARUKOD").toInt(),
                                 at(discounts, r, "FOCSOPORT").toInt(),
                                 at(discounts, r, "CSOPORTKOD").toInt(),
                                 at(discounts, r, "CSOPORT").toBool() ? 1 : 0,
                                 kod,
                                 p.key};
            batch.add(
                p.stored ? QStringLiteral(
                               "UPDATE egyedi_engedmenyek SET idoponttol = ?, idopontig = ?, kedvezmeny = ?, "
                               "arukod = ?, focsoport = ?, csoportkod = ?, csoport = ?, ugyfelkod = ? "
                               "WHERE id = ?")
                         : QStringLiteral(
                               "INSERT INTO egyedi_engedmenyek (idoponttol, idopontig, kedvezmeny, arukod, "
                               "focsoport, csoportkod, csoport, ugyfelkod, id) VALUES "
                               "(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                v);
        }
        // Relations, each with the related customer's mirror row; the related customers' versions rise.
        QSet<int> related;
        for (const RowPlan& p : relationPlan) {
            const int r = p.row;
            const int other = at(relations, r, "KAPCSUGYFELKOD").toInt();
            // Skipped before the other customer is noted, so a relation that was never stored does
            // not raise that customer's version.
            if (p.deleted && !p.stored)
                continue;
            related.insert(other);
            if (p.deleted) {
                batch.add(QStringLiteral("DELETE FROM crm_ugyfel_kapcsolatok WHERE kod = ?"), {p.key});
                // The mirror row's key is not known here, so it is found by the swapped pair:
                // deleting 10 to 25 also deletes 25 to 10.
                batch.add(
                    QStringLiteral(
                        "DELETE FROM crm_ugyfel_kapcsolatok WHERE ugyfelkod = ? AND kapcsugyfelkod = ?"),
                    {other, kod});
                continue;
            }
            const QVariant kind = at(relations, r, "KAPCSTIPUSKOD");
            const QVariant remark = columnAt(relations, r, "MEGJEGYZES");
            batch.add(
                p.stored
                    ? QStringLiteral("UPDATE crm_ugyfel_kapcsolatok SET ugyfelkod = ?, kapcsugyfelkod = ?, "
                                     "kapcstipuskod = ?, megjegyzes = ? WHERE kod = ?")
                    : QStringLiteral("INSERT INTO crm_ugyfel_kapcsolatok (ugyfelkod, kapcsugyfelkod, "
                                     "kapcstipuskod, megjegyzes, kod) VALUES (?, ?, ?, ?, ?)"),
                {kod, other, kind, remark, p.key});
            // The mirror takes two statements: this update changes it if it exists, and the insert
            // that follows adds it only if it does not. Exactly one of them has an effect, without
            // asking the database first.
            batch.add(QStringLiteral("UPDATE crm_ugyfel_kapcsolatok SET kapcstipuskod = ?, megjegyzes = ? "
                                     "WHERE ugyfelkod = ? AND kapcsugyfelkod = ?"),
                      {kind, remark, other, kod});
            batch.add(QStringLiteral(
                          "INSERT INTO crm_ugyfel_kapcsolatok (ugyfelkod, kapcsugyfelkod, kapcstipuskod, "
                          "megjegyzes) SELECT ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM "
                          "crm_ugyfel_kapcsolatok WHERE ugyfelkod = ? AND kapcsugyfelkod = ?)"),
                      {other, kod, kind, remark, other, kod});
        }
        // The customer's own version was already raised with its main row. Raising it again would
        // leave the database at 9 while the sheet remembers 8, and the next save would be refused
        // as changed.
        related.remove(kod);
        if (!related.isEmpty()) {
            QStringList list;
            for (int c : related)
                list << QString::number(c);
            // The codes travel as one array parameter, such as "{25,31}". Raising these versions
            // makes a sheet that was opened earlier for one of these customers fail its version
            // check on saving.
            batch.add(QStringLiteral("UPDATE ugyfel1 SET buildno = coalesce(buildno, 0) + 1 WHERE kod = "
                                     "ANY(CAST(? AS integer[]))"),
                      {QStringLiteral("{%1}").arg(list.join(QLatin1Char(',')))});
        }
        if (links) {
            // The owner must be set before the links are queued, since a new customer's code has
            // only just been drawn. Queued in the same batch, the links are committed or rolled
            // back with the rest.
            links->OwnerId = QString::number(kod);
            links->QueueSaveLinks(batch);
        }
        batch.run();
        QSqlQuery version = batch.result(head);
        // No returned row means the UPDATE found another version or no customer at all. The
        // dependent rows of the batch have been written by then, so the rollback is what undoes
        // them.
        if (!version.next()) {
            db.rollbackTrans();
            ShowWarning(Msg::MSG_ADATOK_MAS);
            return Outcome::VersionChanged;
        }
        const int buildNo = version.value(0).toInt();
        // Keys and versions are copied back only after this point; before it a rollback could
        // leave the sheet with keys that do not exist in the database.
        db.commitTrans();

        // Committed: the working tables take the stored keys.
        SavedCustomerCode = kod;
        SavedCustomerName = field(QStringLiteral("NEV")).asString();
        takeStored(addresses, addressPlan, [kod](DataSet& a, const RowPlan& p) {
            a.fieldByName(QStringLiteral("SORSZAM")).setValue(p.key);
            a.fieldByName(QStringLiteral("KOD")).setValue(kod);
        });
        int defaultCode = 0;
        takeStored(contacts, contactPlan, [&](DataSet& c, const RowPlan& p) {
            c.fieldByName(QStringLiteral("KOD")).setValue(p.key);
            c.fieldByName(QStringLiteral("UGYFELKOD")).setValue(kod);
            c.fieldByName(QStringLiteral("CIMKOD")).setValue(cimkodOfRow.value(p.row));
            // The link now holds a database key. If the flag stayed set, the next save would look
            // that key up among the sheet numbers.
            c.fieldByName(QStringLiteral("CIMKODMEMO")).setValue(false);
            if (c.fieldByName(QStringLiteral("ALAPERTELMEZETT")).asBoolean())
                defaultCode = p.key;
        });
        takeStored(discounts, discountPlan, [kod](DataSet& d, const RowPlan& p) {
            d.fieldByName(QStringLiteral("ID")).setValue(p.key);
            d.fieldByName(QStringLiteral("UGYFELKOD")).setValue(kod);
        });
        takeStored(relations, relationPlan, [kod](DataSet& r, const RowPlan& p) {
            r.fieldByName(QStringLiteral("KOD")).setValue(p.key);
            r.fieldByName(QStringLiteral("UGYFELKOD")).setValue(kod);
        });
        // Only a save that had a default contact changes the remembered code. If that contact was
        // deleted, defaultCode is still 0 and the customer is left without a default.
        if (defaultRow >= 0)
            m.DefaultContactCode = defaultCode;
        // The working row takes the values that were written through the overrides, so the open
        // sheet shows what is stored.
        mu.fieldByName(QStringLiteral("TELEFON")).setValue(phone);
        mu.fieldByName(QStringLiteral("FAX")).setValue(fax);
        mu.fieldByName(QStringLiteral("UGYINTEZO")).setValue(contactName);
        mu.fieldByName(QStringLiteral("UTOLSOMODOSITAS")).setValue(QDate::currentDate().startOfDay());
        mu.fieldByName(QStringLiteral("BUILDNO")).setValue(buildNo);
        // The sheet can stay open and save again: the next UPDATE compares with this version, and
        // the old one would no longer match.
        m.LoadedBuildNo = buildNo;
        m.DefaultContactChanged = false;
        if (links)
            links->Changed = false;
    } catch (const std::exception& e) {
        // An exception can also come when no transaction is open, for example from beginTrans
        // itself, so the state is tested before rolling back.
        if (db.inTransaction())
            db.rollbackTrans();
        ShowWarning(MessageText::keyedText(QStringLiteral("msgHibaMentesKozben"),
                                           m_texts.text("msgHibaMentesKozben") + QLatin1Char(' ') +
                                               QString::fromUtf8(e.what())));
        return Outcome::Failed;
    }
    // Logging is optional and happens after the commit, so no event is written for a save that was
    // rolled back. The event number differs for a new and an existing customer.
    if (Session().LogEvent)
        Session().LogEvent(isNew ? 12001 : 12015, 0, QString(), QString::number(SavedCustomerCode));
    // Published last, so that a listener that reloads the customer finds the committed data.
    Notifications().publish(note::CustomerChanged{SavedCustomerCode});
    return Outcome::Saved;
}

} // namespace cv
