// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM inquiry mode: contacts with existing customers (calls, visits, offers), their code lists
// translated from their names. A new subject is added to the subject list with the inquiry that names
// it, numbered on from the list's highest number while the list is locked for the transaction.
#include "tools/sheetload/ImportRuns.h"
#include "tools/sheetload/ModeRows.h"
#include "tools/sheetload/RowRules.h"

#include "platform/DbConnection.h"

#include <QSqlQuery>
#include <QUuid>

namespace cv::sheetload {

namespace {

// Decides, for each staged sheet row, whether it makes a new CRM inquiry or edits a stored one,
// and gathers its column values before anything reaches a table. The mode runner calls the steps
// in a fixed order: the lists are read, the rows decided, the tables written, all in one
// transaction, and the successes logged after it. The rows share the code lists, the inquiries
// indexed by identifier and the next free subject number. A refused row is logged and adds nothing
// to the writes; the rows after it still run.
struct Inquiry {
    bool isNew = true;
    // Stays 0 for a new inquiry until write() reserves its number; an existing one has it from
    // readLists().
    qint64 kod = 0;
    qint64 customer = 0; // the stored customer of an existing inquiry
    // Null until ApplyPart joins the first passing sheet row; it then points into the rows of
    // m_table, so a later row with the same identifier adds to the same write.
    TableWrite::Row* row = nullptr;
};

class InquiryRun : ModeRun {
public:
    // Runs before the transaction is opened. The base class is built first, so m_db can already be
    // used here, and a declared column the server lacks raises before any row is looked at.
    explicit InquiryRun(TExcelKonverter& run)
        : ModeRun(run)
        , m_table(run.mode().mainTable(), ReadServerColumns(m_db, run.mode().mainTable()),
                  {QStringLiteral("KOD")})
        , m_subjectTable(subjectSpec(), ReadServerColumns(m_db, subjectSpec()), {QStringLiteral("KOD")}) {}

    // TableWrite keeps only a reference to its spec, so the spec has to outlive it; the
    // function-local static does.
    static const TableSpec& subjectSpec() {
        static const TableSpec spec{QStringLiteral("crm_megkereses_targy"),
                                    QStringLiteral("CRM_MEGKERESES_TARGY"),
                                    {{QStringLiteral("KOD"), ColumnKind::Integer},
                                     {QStringLiteral("MEGNEVEZES"), ColumnKind::Text},
                                     {QStringLiteral("MEGNEVEZES2"), ColumnKind::Text},
                                     {QStringLiteral("MEGNEVEZES3"), ColumnKind::Text},
                                     {QStringLiteral("MEGNEVEZES4"), ColumnKind::Text},
                                     {QStringLiteral("MEGNEVEZES5"), ColumnKind::Text},
                                     {QStringLiteral("MEGNEVEZES6"), ColumnKind::Text}}};
        return spec;
    }

    // Must run before decide(), inside the transaction: the lock comes before both the subject
    // list and its highest number are read, so the two agree and stay true until the commit.
    void readLists() {
        // The subjects are numbered on from the highest: no other workstation adds one meanwhile.
        m_db.exec(QStringLiteral("LOCK TABLE crm_megkereses_targy IN SHARE ROW EXCLUSIVE MODE"));
        m_customers = CustomerCodes(m_db);
        m_products = ProductCodes(m_db);
        const auto list = [this](const char* table) {
            return CodeList::Read(
                m_db, QStringLiteral("SELECT kod, megnevezes FROM %1 ORDER BY kod").arg(QLatin1String(table)),
                false);
        };
        m_types = list("crm_megkeresestipus");
        m_media = list("crm_kozeg");
        m_directions = list("crm_irany");
        m_results = list("crm_megkereses_eredmeny");
        m_states = list("crm_statusz");
        m_documents =
            CodeList::Read(m_db, QStringLiteral("SELECT mozgas, megnevezes FROM crm_bizonylattipus"), false);
        m_staff =
            CodeList::Read(m_db, QStringLiteral("SELECT kod, nev FROM crm_ugyintezo ORDER BY kod"), false);
        m_subjects = CodeList::Read(
            m_db, QStringLiteral("SELECT kod, megnevezes FROM crm_megkereses_targy ORDER BY kod"), true);
        // An empty list starts at 1; with 41 as the highest stored number the first new subject
        // gets 42.
        m_nextSubject =
            m_db.scalar(QStringLiteral("SELECT COALESCE(max(kod), 0) + 1 FROM crm_megkereses_targy"))
                .toLongLong();
        // Contact names are looked up per customer, so the key joins both, such as "17:KISS ANNA".
        // decide() builds the same form from the customer number and the upper-cased cell; the two
        // have to change together.
        m_contacts = CodeList::Read(
            m_db,
            QStringLiteral(
                "SELECT kod, ugyfelkod || ':' || upper(nev) FROM crm_ugyfel_struktura ORDER BY kod"),
            false);
        // The stored inquiries by the text of their identifier column. Ordered by number and
        // inserted only when absent, so of several with the same identifier the lowest number is
        // the one edited.
        QSqlQuery q = m_db.exec(
            QStringLiteral("SELECT %1::text, kod, ugyfelkod FROM crm_megkereses WHERE %1 IS NOT NULL "
                           "ORDER BY 2")
                .arg(m_run.mapping().idTarget().toLower()));
        while (q.next())
            if (!m_existing.contains(q.value(0).toString()))
                m_existing.insert(q.value(0).toString(),
                                  Inquiry{false, q.value(1).toLongLong(), q.value(2).toLongLong()});
        // concat_ws skips nulls, so each part is coalesced to an empty text: the block keeps its
        // five lines even when the town or tax number is missing. The left join keeps customers
        // without a row in ugyfel2.
        QSqlQuery lines = m_db.exec(QStringLiteral("SELECT u.kod, concat_ws(E'\\r\\n', COALESCE(u.nev, ''), "
                                                   "COALESCE(u.varos, ''), COALESCE(u.utca, ''), "
                                                   "COALESCE(u.irszam, ''), COALESCE(t.adoszam, '')) FROM "
                                                   "ugyfel1 u LEFT JOIN ugyfel2 t ON t.kod = u.kod"));
        while (lines.next())
            m_addressLines.insert(lines.value(0).toLongLong(), lines.value(1).toString());
    }

    // Collects each row in a RowPart and touches the tables, the subject list and the list of new
    // inquiries only after its last column passed. The columns are taken in the spec's order,
    // which matters: UGYFELKOD has to come before KAPCSTARTO, and KEZDOIDOPONT before ZAROIDOPONT,
    // as the later one uses what the earlier one found.
    void decide() {
        const SheetStaging& st = m_run.staging();
        const int idColumn = identifierColumn();
        const TableSpec& spec = m_table.spec();
        // Taken once, so every default time of the run is the same moment.
        const QDateTime now = m_run.Now();
        int done = 0;
        for (const StagedRow& row : st.rows()) {
            m_run.Progress(Msg::msgSlMegkeresesAktivitas, ++done);
            if (const QString error = m_run.ErrorLine(row); !error.isEmpty()) {
                m_run.MindenRogzitve = false;
                m_run.Log(error);
                m_run.Log(failureLine(row));
                continue;
            }
            const QString id = idColumn >= 0 ? row.cells[idColumn] : QString();
            Inquiry* target = findTarget(id, m_byId, m_existing, m_inquiries);
            RowPart part;
            QList<std::pair<qint64, QString>> newSubjects;
            // An edit that gives no customer still finds its contact under the stored one.
            qint64 customer = target ? target->customer : 0;
            std::optional<QDateTime> start;
            bool ok = true;
            for (const ColumnSpec& c : spec.columns) {
                if (c.kind == ColumnKind::Identity)
                    continue;
                const int index = m_table.column(c);
                const QString& name = c.name;
                // No value means the column is unmapped and takes its default; an empty text means
                // it is mapped but the cell is blank, which the branches below treat by their own
                // rules.
                const std::optional<QString> value = mapped(row, spec, c);
                if (!value) {
                    unmappedDefault(c, index, now, start, part);
                    continue;
                }
                const QString& v = *value;
                if (name == QLatin1String("UGYFELKOD")) {
                    if (v.isEmpty()) {
                        m_run.Log(Msg::msgSlLogUresErtek.format(source(spec, c)));
                        ok = false;
                    } else if (const QVariant k = m_customers.find(v, QVariant()); k.isValid()) {
                        customer = k.toLongLong();
                        part.set(index, k.toString());
                    } else {
                        m_run.Log(Msg::msgSlNemLetezoUgyfelHivatkozas);
                        ok = false;
                    }
                } else if (name == QLatin1String("KAPCSTARTO")) {
                    // Unlike an unknown customer, an unknown contact does not refuse the row.
                    part.set(index,
                             m_contacts.find(QString::number(customer) + QLatin1Char(':') + v.toUpper())
                                 .toString());
                } else if (name == QLatin1String("ROGZITO")) {
                    if (v.isEmpty())
                        part.set(index, QStringLiteral("Rendszergazda"));
                    else
                        ok = fits(spec, c, index, v, part);
                } else if (name == QLatin1String("TIPUS")) {
                    part.set(index, m_types.find(v).toString());
                } else if (name == QLatin1String("KOZEG") || name == QLatin1String("IRANY") ||
                           name == QLatin1String("STATUSZ")) {
                    const CodeList& list = name == QLatin1String("KOZEG")   ? m_media
                                           : name == QLatin1String("IRANY") ? m_directions
                                                                            : m_states;
                    // The invalid QVariant passed as fallback tells a miss from a found code; for
                    // these three lists a miss refuses the row.
                    if (const QVariant k = list.find(v, QVariant()); k.isValid()) {
                        part.set(index, k.toString());
                    } else {
                        m_run.Log(Msg::msgSlLogHelytelenErtek.format(name, v));
                        ok = false;
                    }
                } else if (name == QLatin1String("BIZONYLATTIPUS")) {
                    part.set(index, m_documents.find(v, QString()).toString());
                } else if (name == QLatin1String("UGYINTEZO")) {
                    if (const QVariant k = m_staff.find(v, QVariant()); k.isValid()) {
                        part.set(index, k.toString());
                    } else {
                        m_run.Log(Msg::msgSlNemLetezoKapcsolattartoHivatkozas);
                        ok = false;
                    }
                } else if (name == QLatin1String("ARUKOD")) {
                    part.set(index, v.isEmpty() ? QStringLiteral("0") : m_products.find(v).toString());
                } else if (name == QLatin1String("EREDMENY")) {
                    part.set(index, m_results.find(v).toString());
                } else if (name == QLatin1String("TARGY") && !v.isEmpty()) {
                    // Searches the known subjects first, then those this row is about to add. An
                    // empty subject never gets here; it falls through to the generic rule and no
                    // TARGYKOD is set for it.
                    QVariant subject = m_subjects.find(v, QVariant());
                    for (const auto& [kod, text] : std::as_const(newSubjects))
                        if (!subject.isValid() && text == v.toUpper())
                            subject = kod;
                    if (!subject.isValid()) {
                        // The number is provisional, since m_nextSubject moves on only once the
                        // row passed. With 42 next, a row refused further on leaves 42 to the next
                        // new subject, so refusals make no gaps.
                        subject = m_nextSubject + newSubjects.size();
                        newSubjects.append({subject.toLongLong(), v.toUpper()});
                    }
                    part.set(m_table.column(QStringLiteral("TARGYKOD")), subject.toString());
                    ok = fits(spec, c, index, v, part);
                } else if ((name == QLatin1String("KEZDOIDOPONT") || name == QLatin1String("ZAROIDOPONT") ||
                            name == QLatin1String("RIASZTAS")) &&
                           v.trimmed().isEmpty()) {
                    // A blank date cell counts as an unmapped column.
                    unmappedDefault(c, index, now, start, part);
                } else {
                    Value out;
                    if (!generic(m_table, c, v, out)) {
                        ok = false;
                    } else {
                        part.set(index, out);
                        // Remembered for the default end, which is reckoned from the sheet's start
                        // rather than from now.
                        if (name == QLatin1String("KEZDOIDOPONT") && out)
                            start = SheetDate(v);
                    }
                }
                // The first bad column ends the row, so only one reason is logged before its
                // failure line.
                if (!ok)
                    break;
            }
            if (!ok) {
                m_run.MindenRogzitve = false;
                m_run.Log(failureLine(row));
                continue;
            }
            // A new inquiry needs what the list's other windows rely on: its own identifier, the
            // moment it was recorded, no project and no type unless the sheet gives them.
            if (!target) {
                // Fills only columns the row has not set. find() returns a pointer even for a
                // value set to null, so an explicit null is kept and not replaced by the default.
                for (const auto& [column, value] :
                     {std::pair{"UID", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                      std::pair{"ROGZITES_IDOPONTJA", DateTimeValue(now)},
                      std::pair{"PROJEKT", QStringLiteral("0")}, std::pair{"TIPUS", QStringLiteral("0")}})
                    if (!part.find(m_table.column(QLatin1String(column))))
                        part.set(m_table.column(QLatin1String(column)), value);
                m_inquiries.push_back(Inquiry{});
                target = &m_inquiries.back();
                m_new << target;
                // A row without an identifier cannot be matched later, so each such row makes an
                // inquiry of its own.
                if (!id.isEmpty())
                    m_byId.insert(id, target);
            }
            // The row's customer, if it gave one, replaces the stored one before the address is
            // looked up.
            if (const Value* k = part.find(m_table.column(QStringLiteral("UGYFELKOD"))); k && *k)
                target->customer = k->value().toLongLong();
            // Set last, so it wins over a value from the sheet, and on an edit too the address
            // follows the inquiry's customer.
            part.set(m_table.column(QStringLiteral("EGYEDICIM")), m_addressLines.value(target->customer));
            for (const auto& [kod, text] : std::as_const(newSubjects)) {
                TableWrite::Row& s = m_subjectTable.add(row.sheetRow, true);
                m_subjectTable.set(s, QStringLiteral("KOD"), QString::number(kod));
                for (const char* n : {"MEGNEVEZES", "MEGNEVEZES2", "MEGNEVEZES3", "MEGNEVEZES4",
                                      "MEGNEVEZES5", "MEGNEVEZES6"})
                    m_subjectTable.set(s, QLatin1String(n), text.left(200));
                // Later rows naming the same subject now find this number instead of adding the
                // subject again.
                m_subjects.add(text, kod);
            }
            m_nextSubject += newSubjects.size();
            // The key matters only for an edit; a new inquiry still has 0 here, which ApplyPart
            // does not write.
            ApplyPart(m_table, target->row, row.sheetRow, !target->isNew, QStringLiteral("KOD"),
                      QString::number(target->kod), part);
            m_succeeded << target;
        }
    }

    // Numbers come first, because the new rows need their KOD before they are sent. numberNewRows
    // dereferences each target's row, which decide() has set for everything in m_new. The subjects
    // go in ahead of the inquiries that carry their numbers.
    void write() {
        numberNewRows(m_table, m_new);
        m_subjectTable.write(m_db);
        m_table.write(m_db);
    }

    // Called only after the commit; by then write() has given the new inquiries their numbers, so
    // the lines show real ones.
    void logSuccesses() {
        for (const Inquiry* i : std::as_const(m_succeeded))
            m_run.Log(Msg::msgSlMegkeresesSikeres.format(i->kod));
    }

private:
    // The text into the row's part; false (logged) when it is longer than its column.
    bool fits(const TableSpec& spec, const ColumnSpec& c, int index, const QString& v, RowPart& part) const {
        if (const QString line = TooLongLine(m_table.serverColumn(index), source(spec, c), v);
            !line.isEmpty()) {
            m_run.Log(line);
            return false;
        }
        part.set(index, v);
        return true;
    }

    // What an unmapped column takes, for new and edited inquiries alike; the end is one thousandth of
    // a day after the start.
    void unmappedDefault(const ColumnSpec& c, int index, const QDateTime& now,
                         std::optional<QDateTime>& start, RowPart& part) const {
        // Columns not named here stay out of the part, so an edit leaves them as stored. For the
        // end, 86400 is in milliseconds: a start at 10:00:00 gives 10:01:26.4, and without a known
        // start the run's time stands in.
        const QString& name = c.name;
        if (name == QLatin1String("TOROLT"))
            part.set(index, QStringLiteral("0"));
        else if (name == QLatin1String("BUILDNO"))
            part.set(index, QStringLiteral("1"));
        else if (name == QLatin1String("ROGZITO"))
            part.set(index, QStringLiteral("Rendszergazda"));
        else if (name == QLatin1String("KEZDOIDOPONT") || name == QLatin1String("RIASZTAS")) {
            part.set(index, DateTimeValue(now));
            if (name == QLatin1String("KEZDOIDOPONT"))
                start = now;
        } else if (name == QLatin1String("ZAROIDOPONT"))
            part.set(index, DateTimeValue(start.value_or(now).addMSecs(86400)));
    }

    // Looks the values up by mapping key instead of using the part, so it also serves rows refused
    // before any column was decided; a missing value shows as empty text.
    QString failureLine(const StagedRow& row) const {
        const auto value = [&](const char* key) {
            return m_run.KeyValue(row, QStringLiteral("CRM_MEGKERESES.") + QLatin1String(key))
                .value_or(QString());
        };
        return Msg::msgSlMegkeresesSikertelen.format(row.sheetRow, value("UGYFELKOD"), value("KOZEG"),
                                                     value("IRANY"), value("STATUSZ"), value("UGYINTEZO"));
    }

    TableWrite m_table, m_subjectTable;
    CodeList m_customers, m_products, m_types, m_media, m_directions, m_results, m_states, m_documents,
        m_staff, m_subjects, m_contacts;
    qint64 m_nextSubject = 1;
    QHash<QString, Inquiry> m_existing;
    QHash<qint64, QString> m_addressLines;
    // Owns the run's inquiries. A deque, because push_back leaves the addresses of its elements
    // valid, and m_new, m_byId and m_succeeded all hold pointers into it.
    std::deque<Inquiry> m_inquiries;
    QList<Inquiry*> m_new;
    QHash<QString, Inquiry*> m_byId;
    QList<Inquiry*> m_succeeded;
};

} // namespace

// When repeated identifiers are refused, the run ends after its start line and that check, with no
// list read and nothing written.
void MegkeresesImport(TExcelKonverter& run) {
    RunMode<InquiryRun>(run, Msg::msgSlMegkeresesInditas.format(run.staging().rowCount()),
                        RepeatedIdentifiers::Logged);
}

} // namespace cv::sheetload
