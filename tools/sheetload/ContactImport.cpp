// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM contact-person mode: the contact persons of existing customers. A contact marked as the
// default becomes the customer's contact name and the customer's other contacts lose their mark; a
// customer's first contact is its default when the sheet does not say.
#include "tools/sheetload/ImportRuns.h"
#include "tools/sheetload/ModeRows.h"
#include "tools/sheetload/RowRules.h"

#include "platform/DbConnection.h"
#include "platform/PgSession.h"

#include <QSet>
#include <QSqlQuery>

namespace cv::sheetload {

namespace {

// Creates and updates contact persons of existing customers and passes a newly named default on to
// the customer's record. ContactRun loads customers, states and stored contacts in readLists,
// judges the staged rows in memory in decide, stores them in write and reports them in
// logSuccesses. m_withContacts and m_defaults change while decide runs, so the order of the sheet
// rows affects the result. Contact objects are shared between the lists by pointer, so a change
// made through one list is seen through the others.
struct Contact {
    bool isNew = true;
    qint64 kod = 0;
    qint64 customer = 0;
    TableWrite::Row* row = nullptr;
};

// decide needs the lists from readLists, and logSuccesses has the final numbers of new contacts
// only after write.
class ContactRun : ModeRun {
public:
    explicit ContactRun(TExcelKonverter& run)
        : ModeRun(run)
        , m_table(run.mode().mainTable(), ReadServerColumns(m_db, run.mode().mainTable()),
                  {QStringLiteral("KOD")}) {}

    void readLists() {
        m_customers = CustomerCodes(m_db);
        m_states = CodeList::Read(
            m_db, QStringLiteral("SELECT kod, megnevezes FROM crm_ugyfelstruktura_statusz ORDER BY kod"),
            true);
        QSqlQuery owners = m_db.exec(QStringLiteral(
            "SELECT DISTINCT ugyfelkod FROM crm_ugyfel_struktura WHERE ugyfelkod IS NOT NULL"));
        while (owners.next())
            m_withContacts.insert(owners.value(0).toLongLong());
        // Sorting by kod and keeping the first hit gives a repeated identifier to the contact with
        // the lowest number. A contact without a customer is read with customer 0.
        QSqlQuery q =
            m_db.exec(QStringLiteral("SELECT %1::text, kod, COALESCE(ugyfelkod, 0) FROM crm_ugyfel_struktura "
                                     "WHERE %1 IS NOT NULL ORDER BY 2")
                          .arg(m_run.mapping().idTarget().toLower()));
        while (q.next())
            if (!m_existing.contains(q.value(0).toString()))
                m_existing.insert(q.value(0).toString(),
                                  Contact{false, q.value(1).toLongLong(), q.value(2).toLongLong()});
    }

    void decide() {
        const SheetStaging& st = m_run.staging();
        const int idColumn = identifierColumn();
        const TableSpec& spec = m_table.spec();
        int done = 0;
        for (const StagedRow& row : st.rows()) {
            m_run.Progress(Msg::msgSlUgyintezoAktivitas, ++done);
            if (const QString error = m_run.ErrorLine(row); !error.isEmpty()) {
                m_run.MindenRogzitve = false;
                m_run.Log(error);
                m_run.Log(Msg::msgSlUgyintezoSikertelen.format(
                    row.sheetRow,
                    m_run.KeyValue(row, QStringLiteral("CRM_UGYFEL_STRUKTURA.UGYFELKOD")).value_or(QString()),
                    m_run.KeyValue(row, QStringLiteral("CRM_UGYFEL_STRUKTURA.NEV")).value_or(QString())));
                continue;
            }
            const QString id = idColumn >= 0 ? row.cells[idColumn] : QString();
            Contact* target = findTarget(id, m_byId, m_existing, m_contacts);
            RowPart part;
            // Starts from the contact's present customer, so a sheet without the UGYFELKOD column
            // keeps it. For a new contact it is 0 until that column is read.
            qint64 customer = target ? target->customer : 0;
            bool madeDefault = false;
            bool ok = true;
            for (const ColumnSpec& c : spec.columns) {
                if (c.kind == ColumnKind::Identity)
                    continue;
                const int index = m_table.column(c);
                const QString& name = c.name;
                const std::optional<QString> value = mapped(row, spec, c);
                if (!value) {
                    if (name == QLatin1String("ALAPERTELMEZETT"))
                        part.set(index, m_withContacts.contains(customer) ? QStringLiteral("0")
                                                                          : QStringLiteral("1"));
                    continue;
                }
                const QString& v = *value;
                if (name == QLatin1String("UGYFELKOD")) {
                    // Empty and unknown customer codes both refuse the row, so a mapped code
                    // cannot leave a contact without a customer.
                    const QVariant k = v.isEmpty() ? QVariant() : m_customers.find(v, QVariant());
                    if (!k.isValid()) {
                        m_run.Log(Msg::msgSlLogHelytelenIdezett.format(source(spec, c), v));
                        ok = false;
                        break;
                    }
                    // The ALAPERTELMEZETT branch reads customer, so UGYFELKOD has to come earlier
                    // in spec.columns.
                    customer = k.toLongLong();
                    part.set(index, k.toString());
                } else if (name == QLatin1String("NEV") && v.isEmpty()) {
                    m_run.Log(Msg::msgSlLogHelytelenIdezett.format(source(spec, c), v));
                    ok = false;
                    break;
                } else if (name == QLatin1String("ALAPERTELMEZETT")) {
                    // An empty cell makes the contact the default only if its customer has no
                    // contact yet. With two such new rows for a customer without contacts, the
                    // first gets 1 and the second 0.
                    const bool isDefault = v.isEmpty() ? !m_withContacts.contains(customer) : IgazErtek(v);
                    part.set(index, isDefault ? QStringLiteral("1") : QStringLiteral("0"));
                    // Only an explicit yes counts here. A default given by an empty cell does not
                    // enter m_defaults, so it changes neither the other contacts nor the
                    // customer's contact name.
                    madeDefault = !v.isEmpty() && isDefault;
                } else if (name == QLatin1String("CIMKOD") && v.trimmed().isEmpty()) {
                    part.set(index, QStringLiteral("0"));
                } else if (name == QLatin1String("STATUSZKOD")) {
                    part.set(index, m_states.find(v).toString());
                } else {
                    Value out;
                    if (!generic(m_table, c, v, out)) {
                        ok = false;
                        break;
                    }
                    part.set(index, out);
                }
            }
            // m_withContacts is still untouched by this row, so a refused row does not count as
            // its customer's first contact.
            if (!ok) {
                m_run.MindenRogzitve = false;
                m_run.Log(Msg::msgSlUgyintezoSikertelen.format(
                    row.sheetRow,
                    m_run.KeyValue(row, QStringLiteral("CRM_UGYFEL_STRUKTURA.UGYFELKOD")).value_or(QString()),
                    m_run.KeyValue(row, QStringLiteral("CRM_UGYFEL_STRUKTURA.NEV")).value_or(QString())));
                continue;
            }
            if (!target) {
                // A deque keeps its elements in place when it grows at the end, which the pointers
                // in m_new, m_byId, m_defaults and m_succeeded rely on.
                m_contacts.push_back(Contact{});
                target = &m_contacts.back();
                m_new << target;
                if (!id.isEmpty())
                    m_byId.insert(id, target);
            }
            target->customer = customer;
            // A contact that is not new is addressed by its KOD. A new one still has kod 0 here
            // and is numbered in write.
            ApplyPart(m_table, target->row, row.sheetRow, !target->isNew, QStringLiteral("KOD"),
                      QString::number(target->kod), part);
            if (customer)
                m_withContacts.insert(customer);
            // The default named last for a customer wins: its name goes to the customer.
            if (madeDefault) {
                // A missing or null name becomes an empty string, and write then leaves the
                // customer's contact name as it is.
                const Value* nev = part.find(m_table.column(QStringLiteral("NEV")));
                m_defaults.insert(customer, {target, nev && *nev ? **nev : QString()});
            }
            // Two accepted rows for one contact enter it twice, so the log has a line for each
            // accepted row.
            m_succeeded << target;
        }
    }

    void write() {
        // New contacts are numbered first, because the default list below carries kod as well.
        numberNewRows(m_table, m_new);
        m_table.write(m_db);
        if (m_defaults.isEmpty())
            return;
        // COPY's text format separates fields by tabs and rows by newlines: customer 7 with
        // contact 31 named Anna becomes 7, tab, 31, tab, Anna. The name is free text and so goes
        // through CopyText.
        QByteArray data;
        for (auto it = m_defaults.cbegin(); it != m_defaults.cend(); ++it)
            data += QByteArray::number(it.key()) + '\t' + QByteArray::number(it.value().first->kod) + '\t' +
                    CopyText(it.value().second) + '\n';
        // ON COMMIT DROP relies on a surrounding transaction; in autocommit the table would vanish
        // as soon as this statement ended.
        m_db.exec(QStringLiteral(
            "CREATE TEMP TABLE cv_sl_alapertelmezett (ugyfelkod integer, kod integer, nev text) "
            "ON COMMIT DROP"));
        m_db.session().copyIn("COPY cv_sl_alapertelmezett FROM STDIN", data);
        // Runs after the contacts are written, so marks set in this run are cleared too. If
        // contacts 31 and 32 of customer 7 are both marked yes in that order, m_defaults holds 32
        // and 31 loses its mark.
        m_db.exec(QStringLiteral(
            "UPDATE crm_ugyfel_struktura c SET alapertelmezett = 0 FROM cv_sl_alapertelmezett d "
            "WHERE c.ugyfelkod = d.ugyfelkod AND c.kod <> d.kod AND c.alapertelmezett <> 0"));
        // A name longer than 45 characters is cut for the customer's record instead of failing the
        // run.
        m_db.exec(
            QStringLiteral("UPDATE ugyfel2 t SET ugyintezo = left(d.nev, 45) FROM cv_sl_alapertelmezett d "
                           "WHERE t.kod = d.ugyfelkod AND d.nev <> ''"));
    }

    void logSuccesses() {
        for (const Contact* c : std::as_const(m_succeeded))
            m_run.Log(Msg::msgSlUgyintezoSikeres.format(c->kod));
    }

private:
    TableWrite m_table;
    CodeList m_customers, m_states;
    // Customers with at least one contact, stored or accepted so far in this run.
    QSet<qint64> m_withContacts;
    QHash<QString, Contact> m_existing;
    // Owns the contacts created in this run.
    std::deque<Contact> m_contacts;
    QList<Contact*> m_new;
    QHash<QString, Contact*> m_byId;
    // Customer number to the contact last marked with an explicit yes, and the name that row gave.
    QHash<qint64, std::pair<Contact*, QString>> m_defaults;
    QList<Contact*> m_succeeded;
};

} // namespace

// Repeated identifiers are handled as Logged here, whereas CimImport asks for Shown.
void UgyintezoImport(TExcelKonverter& run) {
    RunMode<ContactRun>(run, Msg::msgSlUgyintezoInditas.format(run.staging().rowCount()),
                        RepeatedIdentifiers::Logged);
}

} // namespace cv::sheetload
