// SPDX-License-Identifier: LicenseRef-Corvantis
// The address mode: further addresses (invoicing, postal, delivery) of existing customers, found by
// their customer code. The rows that pass are written together in one transaction.
#include "tools/sheetload/ImportRuns.h"
#include "tools/sheetload/ModeRows.h"
#include "tools/sheetload/RowRules.h"

#include "platform/DbConnection.h"
#include "platform/MsgDlg.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace cv::sheetload {

namespace {

// Adds or updates addresses of customers who already exist, and holds two helpers, for repeated
// identifiers and for the run in one transaction. AddressRun works in phases: readLists loads the
// known customers and stored addresses, decide checks the staged rows against them and collects
// the good ones in m_table, and write sends that table to the database. The phases need this
// order, since decide looks only at the lists in memory. A refused row is logged and skipped while
// the others go on, but an ECorvantis error inside WriteInOneTransaction ends the whole run.
class AddressRun : ModeRun {
public:
    explicit AddressRun(TExcelKonverter& run)
        : ModeRun(run)
        , m_table(run.mode().mainTable(), ReadServerColumns(m_db, run.mode().mainTable()),
                  {QStringLiteral("SORSZAM")}) {}

    void readLists() {
        m_customers = CustomerCodes(m_db);
        // Identifiers are compared as text because the sheet cells are strings. When several
        // stored addresses share one identifier, min(sorszam) settles on the lowest: 12 and 15
        // give 12.
        QSqlQuery q = m_db.exec(
            QStringLiteral("SELECT %1::text, min(sorszam) FROM ugyfel3 WHERE %1 IS NOT NULL GROUP BY 1")
                .arg(m_run.mapping().idTarget().toLower()));
        while (q.next())
            m_existing.insert(q.value(0).toString(), q.value(1).toLongLong());
    }

    void decide() {
        const SheetStaging& st = m_run.staging();
        const int idColumn = identifierColumn();
        const TableSpec& spec = m_table.spec();
        int done = 0;
        for (const StagedRow& row : st.rows()) {
            m_run.Progress(Msg::msgSlCimAktivitas, ++done);
            if (const QString error = m_run.ErrorLine(row); !error.isEmpty()) {
                fail(row, error);
                continue;
            }
            // An empty code is not looked up and is refused with the same message as an unknown
            // customer.
            const QString code = m_run.KeyValue(row, QStringLiteral("Ugyfel3.KOD")).value_or(QString());
            const QVariant customer = code.isEmpty() ? QVariant() : m_customers.find(code, QVariant());
            if (!customer.isValid()) {
                fail(row, Msg::msgSlCimNemLetezoUgyfel.text());
                continue;
            }
            const QString id = idColumn >= 0 ? row.cells[idColumn] : QString();
            // An earlier row of this sheet takes precedence over the stored address, so two rows
            // with one identifier amend the same pending row. An empty identifier matches nothing,
            // and such a row becomes a new address.
            TableWrite::Row** target = nullptr;
            std::optional<qint64> existing;
            if (!id.isEmpty()) {
                if (m_byId.contains(id))
                    target = &m_byId[id];
                else if (m_existing.contains(id))
                    existing = m_existing.value(id);
            }
            const bool isNew = !target && !existing;
            RowPart part;
            // The sheet gives the customer's code while the table stores the customer's number, so
            // KOD is set here and left out of the loop.
            part.set(m_table.column(QStringLiteral("KOD")), customer.toString());
            bool ok = true;
            for (const ColumnSpec& c : spec.columns) {
                if (c.kind == ColumnKind::Identity || c.name == QLatin1String("KOD"))
                    continue;
                const int index = m_table.column(c);
                std::optional<QString> value = mapped(row, spec, c);
                // An empty address kind is the invoicing address, as an unmapped one.
                if (value && c.name == QLatin1String("CIMKOD") && value->trimmed().isEmpty())
                    value.reset();
                // A new address gets a value even in its unmapped columns: an empty string for
                // text and 1 for the rest. For an address already known the column is left out of
                // part.
                if (!value) {
                    if (isNew)
                        part.set(index, c.kind == ColumnKind::Text ? QString() : QStringLiteral("1"));
                    continue;
                }
                // Length is tested before conversion, so that an overlong text gets a message of
                // its own.
                Value out;
                if (const QString tooLong = TooLongLine(m_table.serverColumn(index), source(spec, c), *value);
                    c.kind == ColumnKind::Text && !tooLong.isEmpty()) {
                    fail(row, tooLong);
                    ok = false;
                    break;
                }
                if (!ConvertValue(m_table.serverColumn(index), c.kind, *value, out)) {
                    fail(row, Msg::msgSlCimTipus.format(source(spec, c), *value));
                    ok = false;
                    break;
                }
                // Kinds 1, 2 and 3 are accepted; 0, 4 or a null after conversion refuses the row.
                if (c.name == QLatin1String("CIMKOD") && (!out || out->toInt() < 1 || out->toInt() > 3)) {
                    fail(row, Msg::msgSlCimKod.format(source(spec, c), *value));
                    ok = false;
                    break;
                }
                part.set(index, out);
            }
            // part has not been applied yet, so a refused row leaves no half-filled write behind.
            if (!ok)
                continue;
            // row3 is an alias: for a repeated identifier it is the slot in m_byId, otherwise the
            // null pointer fresh. Nothing is inserted into m_byId between taking target and this
            // use, as an insertion could move the slot.
            TableWrite::Row* fresh = nullptr;
            TableWrite::Row*& row3 = target ? *target : fresh;
            ApplyPart(m_table, row3, row.sheetRow, existing.has_value(), QStringLiteral("SORSZAM"),
                      existing ? QString::number(*existing) : QString(), part);
            if (!id.isEmpty())
                m_byId.insert(id, row3);
        }
    }

    void write() { m_table.write(m_db); }
    // A stored address logs no line.
    void logSuccesses() {}

private:
    // Besides logging, clears MindenRogzitve. The head line gives the sheet row first, so the row
    // can be found even when its code or name is empty.
    void fail(const StagedRow& row, const QString& reason) {
        m_run.MindenRogzitve = false;
        m_run.Log(Msg::msgSlCimSorFej.format(
                      row.sheetRow, m_run.KeyValue(row, QStringLiteral("Ugyfel3.KOD")).value_or(QString()),
                      m_run.KeyValue(row, QStringLiteral("Ugyfel3.CIMKOD")).value_or(QString()),
                      m_run.KeyValue(row, QStringLiteral("Ugyfel3.NEV1")).value_or(QString())) +
                  QStringLiteral("\r\n") + reason);
    }

    TableWrite m_table;
    CodeList m_customers;
    // Stored identifier to the lowest SORSZAM that carries it.
    QHash<QString, qint64> m_existing;
    // Identifier to the row this run has already collected for it.
    QHash<QString, TableWrite::Row*> m_byId;
};

} // namespace

// The identifier values that repeat in the sheet stop a mode before its first row; false then.
bool RefuseRepeatedIdentifiers(TExcelKonverter& run, bool warn) {
    // Without an identifier column nothing can repeat, so the mode may go on.
    const QString column = run.mapping().idSource();
    if (column.isEmpty())
        return false;
    const QString repeated = IsmetlodoAzonositok(run, column);
    if (repeated.isEmpty())
        return false;
    // The dialog depends on warn, but the log line is written either way. The result is true when
    // repeats were found.
    if (warn)
        ShowMsgDlg(Msg::MSG_SL_AZONOSITO_ISMETLODIK.arg(column, repeated), DialogKind::Warning,
                   MsgButton::OK);
    run.Log(Msg::msgSlLogSikertelen.format(repeated));
    run.MindenRogzitve = false;
    return true;
}

// Runs a mode's reading, deciding and writing in one transaction; a server refusal is shown and
// logged, and the mode counts as not finished.
bool WriteInOneTransaction(TExcelKonverter& run, const std::function<void()>& work) {
    // work reports a failure by throwing; an error it swallowed would count as success here.
    try {
        RunInTransaction(run.db(), work);
        return true;
    } catch (const ECorvantis& e) {
        // A value the server refused (EImportRefused names its row), or a statement of the run itself.
        run.MindenRogzitve = false;
        // RunInTransaction has been left by now, so no transaction waits for the user to close the
        // dialog.
        ShowMsgDlg(e.messageText(), DialogKind::Warning, MsgButton::OK);
        run.Log(e.message());
        return false;
    }
}

void CimImport(TExcelKonverter& run) {
    RunMode<AddressRun>(run, Msg::msgSlCimInditas.text(), RepeatedIdentifiers::Shown);
}

} // namespace cv::sheetload
