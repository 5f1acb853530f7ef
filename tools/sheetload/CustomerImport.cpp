// SPDX-License-Identifier: LicenseRef-Corvantis
// The customer mode: each row makes or edits a customer's main row (UGYFEL1), its trade row (UGYFEL2),
// its CRM row (CRM_UGYFEL) and, for a new customer with a contact name, its default contact person.
// The CRM row and the contact belong to the row: they are written with the customer or not at all.
#include "tools/sheetload/ImportRuns.h"
#include "tools/sheetload/ModeRows.h"
#include "tools/sheetload/RowRules.h"
#include "tools/sheetload/SheetloadMessages.h"
#include "tools/sheetload/TExcelKonverter.h"

#include "platform/DbConnection.h"

#include <QSet>
#include <QSqlQuery>
#include <tuple>

namespace cv::sheetload {

namespace {

struct Customer {
    bool isNew = true;
    qint64 kod = 0;
    TableWrite::Row* one = nullptr;
    TableWrite::Row* two = nullptr;
    TableWrite::Row* crm = nullptr;
};

class CustomerRun : ModeRun {
public:
    explicit CustomerRun(TExcelKonverter& run)
        : ModeRun(run)
        , m_mode(run.mode())
        , m_one(m_mode.tables[0], ReadServerColumns(m_db, m_mode.tables[0]), {QStringLiteral("KOD")})
        , m_two(m_mode.tables[1], ReadServerColumns(m_db, m_mode.tables[1]), {QStringLiteral("KOD")})
        , m_crm(m_mode.tables[2], ReadServerColumns(m_db, m_mode.tables[2]), {QStringLiteral("KOD")})
        , m_contacts(ContactTable(), ReadServerColumns(m_db, ContactTable()), {QStringLiteral("KOD")})
        , m_today(DateTimeValue(QDateTime(run.Now().date(), QTime(0, 0)))) {}

    static const TableSpec& ContactTable() {
        static const TableSpec spec = ModeOf(ImportMode::Contacts).mainTable();
        return spec;
    }

    void readLists() {
        m_groups =
            CodeList::Read(m_db, QStringLiteral("SELECT kod, csoport || ':' || megnevezes FROM ucsop"), true);
        m_payModes =
            CodeList::Read(m_db, QStringLiteral("SELECT kod, szoveg1 FROM fizmod ORDER BY kod"), true);
        m_multipliers = CodeList::Read(m_db, QStringLiteral("SELECT 0, nev FROM arszorzo"), false);
        m_priceLists =
            CodeList::Read(m_db, QStringLiteral("SELECT kod, nev FROM arlista ORDER BY kod"), true);
        for (const char* t : {"crm_forras", "crm_elegedettseg", "crm_tevekenysegikorok", "crm_cegforma"})
            m_crmLists.insert(
                QString::fromLatin1(t),
                CodeList::Read(
                    m_db, QStringLiteral("SELECT kod, megnevezes FROM %1 ORDER BY kod").arg(QLatin1String(t)),
                    false));
        m_staff =
            CodeList::Read(m_db, QStringLiteral("SELECT kod, nev FROM crm_ugyintezo ORDER BY kod"), true);
        const QString idTarget = m_run.mapping().idTarget().toLower();
        QSqlQuery q = m_db.exec(QStringLiteral("SELECT %1::text, min(kod) FROM ugyfel1 WHERE %1 IS NOT NULL "
                                               "GROUP BY 1")
                                    .arg(idTarget));
        while (q.next())
            m_existing.insert(q.value(0).toString(), Customer{false, q.value(1).toLongLong()});
        QSqlQuery two = m_db.exec(QStringLiteral("SELECT kod FROM ugyfel2"));
        while (two.next())
            m_hasTwo.insert(two.value(0).toLongLong());
        QSqlQuery crm = m_db.exec(QStringLiteral("SELECT kod FROM crm_ugyfel"));
        while (crm.next())
            m_hasCrm.insert(crm.value(0).toLongLong());
    }

    // Decides every row; the rows that pass are in the table writes afterwards.
    void decide() {
        const SheetStaging& st = m_run.staging();
        const int idColumn = identifierColumn();
        int done = 0;
        for (const StagedRow& row : st.rows()) {
            m_run.Progress(Msg::msgSlUgyfelAktivitas, ++done);
            if (const QString error = m_run.ErrorLine(row); !error.isEmpty()) {
                m_run.MindenRogzitve = false;
                m_run.Log(error);
                m_run.Log(failureLine(Msg::msgSlUgyfelSikertelen, row));
                continue;
            }
            const QString id = idColumn >= 0 ? row.cells[idColumn] : QString();
            Customer* target = findTarget(id, m_byId, m_existing, m_customers);
            RowPart one, two, crm, contact;
            m_crmFailed = false;
            m_corrections.clear();
            const bool isNew = !target;
            const bool newTwo = isNew || (!target->two && !m_hasTwo.contains(target->kod));
            const bool newCrm = isNew || (!target->crm && !m_hasCrm.contains(target->kod));
            if (!decideMain(row, isNew, one) || !decideTrade(row, newTwo, two)) {
                m_run.MindenRogzitve = false;
                m_run.Log(failureLine(Msg::msgSlUgyfelSikertelen, row));
                continue;
            }
            decideCrm(row, crm);
            if (m_crmFailed)
                m_run.Log(failureLine(Msg::msgSlCrmSikertelen, row));
            if (isNew && !decideContact(row, two, contact)) {
                m_run.MindenRogzitve = false;
                m_run.Log(failureLine(Msg::msgSlUgyfelSikertelen, row));
                continue;
            }
            // The row passed: it joins the customer it made or edits.
            if (isNew) {
                m_customers.push_back(Customer{});
                target = &m_customers.back();
                m_new << target;
                if (!id.isEmpty())
                    m_byId.insert(id, target);
            }
            apply(m_one, target->one, row, !target->isNew, target->kod, one);
            apply(m_two, target->two, row, !newTwo, target->kod, two);
            apply(m_crm, target->crm, row, !newCrm, target->kod, crm);
            if (!contact.values.isEmpty()) {
                TableWrite::Row& r = m_contacts.add(row.sheetRow, true);
                for (const auto& [c, v] : contact.values)
                    m_contacts.set(r, c, v);
                m_contactOwners.push_back({&r, target});
            }
            if (!m_corrections.isEmpty())
                m_run.MindenRogzitve = false;
            m_succeeded.push_back({target, m_corrections});
        }
    }

    void write() {
        const QList<qint64> numbers =
            ReserveIdentities(m_db, QStringLiteral("ugyfel1"), QStringLiteral("KOD"), int(m_new.size()));
        for (int i = 0; i < m_new.size(); ++i)
            m_new[i]->kod = numbers[i];
        const QString kod = QStringLiteral("KOD");
        const int kodOne = m_one.column(kod), kodTwo = m_two.column(kod), kodCrm = m_crm.column(kod);
        for (Customer& c : m_customers) {
            const QString number = QString::number(c.kod);
            for (auto [table, row, column] :
                 {std::tuple{&m_one, c.one, kodOne}, std::tuple{&m_two, c.two, kodTwo},
                  std::tuple{&m_crm, c.crm, kodCrm}})
                if (row)
                    table->set(*row, column, number);
        }
        const int owner = m_contacts.column(QStringLiteral("UGYFELKOD"));
        for (auto& [row, customer] : m_contactOwners)
            m_contacts.set(*row, owner, QString::number(customer->kod));
        TableWrite::WriteAll(m_db, {&m_one, &m_two, &m_crm, &m_contacts});
    }

    void logSuccesses() {
        QStringList lines;
        for (const auto& [customer, corrections] : m_succeeded) {
            for (const MessageConstant* line : corrections)
                lines << line->format(customer->kod);
            lines << Msg::msgSlUgyfelSikeres.format(customer->kod);
        }
        m_run.Log(lines);
    }

private:
    QString failureLine(const MessageConstant& line, const StagedRow& row) const {
        return line.format(row.sheetRow,
                           m_run.KeyValue(row, QStringLiteral("UGYFEL1.NEV")).value_or(QString()));
    }

    bool decideMain(const StagedRow& row, bool isNew, RowPart& part) {
        for (const ColumnSpec& c : m_one.spec().columns) {
            if (c.kind == ColumnKind::Identity)
                continue;
            const int index = m_one.column(c);
            const std::optional<QString> value = mapped(row, m_one.spec(), c);
            if (!value) {
                if (isNew && c.name == QLatin1String("TOROLT"))
                    part.set(index, QStringLiteral("0"));
                else if (isNew && c.name == QLatin1String("UGYFELTERMEKKOD"))
                    part.set(index, QString());
                continue;
            }
            if (c.name == QLatin1String("NEV") && value->isEmpty()) {
                m_run.Log(Msg::msgSlLogUresErtek.format(source(m_one.spec(), c)));
                return false;
            }
            if (!setGeneric(m_one, c, *value, index, part))
                return false;
        }
        return true;
    }

    bool decideTrade(const StagedRow& row, bool isNew, RowPart& part) {
        const QString kod = QStringLiteral("KOD");
        for (const ColumnSpec& c : m_two.spec().columns) {
            if (c.name == kod)
                continue;
            const int index = m_two.column(c);
            const ServerColumn& server = m_two.serverColumn(index);
            const std::optional<QString> value = mapped(row, m_two.spec(), c);
            if (!value) {
                if (isNew)
                    newDefault(c, server, index, part);
                continue;
            }
            const QString& v = *value;
            const QString name = c.name;
            if (c.kind == ColumnKind::Flag) {
                part.set(index, IgazErtek(v) ? QStringLiteral("1") : QStringLiteral("0"));
            } else if (name == QLatin1String("ARSZAZALEK")) {
                if (v.trimmed().isEmpty()) {
                    part.set(index, QStringLiteral("100"));
                    continue;
                }
                const std::optional<double> n = SheetNumber(v);
                if (!n) {
                    m_run.Log(Msg::msgSlLogHelytelenErtek.format(source(m_two.spec(), c), v));
                    return false;
                }
                const double r = Kerekit(2, *n);
                if (r > -1 && r < 101) {
                    part.set(index, NumberValue(Kerekit(2, 100 - r)));
                } else {
                    part.set(index, QStringLiteral("100"));
                    m_corrections << &Msg::msgSlTevesArengedmeny;
                }
            } else if (name == QLatin1String("FIZETESESEDEKESSEG")) {
                const std::optional<double> n = SheetNumber(v);
                if (n && *n > 0 && *n < 1000) {
                    part.set(index, NumberValue(Kerekit(0, *n)));
                } else {
                    part.set(index, QStringLiteral("0"));
                    if (n)
                        m_corrections << &Msg::msgSlTevesEsedekesseg;
                }
            } else if (name.startsWith(QLatin1String("UCSOP"))) {
                part.set(index, m_groups.find(name.right(1) + QLatin1Char(':') + v).toString());
            } else if (name == QLatin1String("FELVITELDATUMA") && v.trimmed().isEmpty()) {
                part.set(index, m_today);
            } else if (name == QLatin1String("FIZETESIMOD")) {
                part.set(index, v.isEmpty() ? QStringLiteral("1") : m_payModes.find(v, 1).toString());
            } else if (name.startsWith(QLatin1String("HASZNALANDOAR"))) {
                part.set(index, v.isEmpty() ? QStringLiteral("0") : QString::number(priceKind(v)));
            } else {
                if (!setGeneric(m_two, c, v, index, part))
                    return false;
            }
        }
        return true;
    }

    // An unmapped column of a new trade row: the payment mode 1, the full price, the first price,
    // texts empty, numbers and flags 0, the entry date today; the remark stays unwritten.
    void newDefault(const ColumnSpec& c, const ServerColumn& server, int index, RowPart& part) const {
        Q_UNUSED(server);
        if (c.name == QLatin1String("FIZETESIMOD"))
            part.set(index, QStringLiteral("1"));
        else if (c.name == QLatin1String("ARSZAZALEK"))
            part.set(index, QStringLiteral("100"));
        else if (c.kind == ColumnKind::Memo)
            return;
        else if (c.kind == ColumnKind::Text)
            part.set(index, QString());
        else if (c.kind == ColumnKind::DateTime)
            part.set(index, m_today);
        else
            part.set(index, QStringLiteral("0"));
    }

    // Which price the customer pays: a price multiplier by its position, a price list by its number
    // plus 10, the last purchase price 5, else 0.
    int priceKind(const QString& name) const {
        const int position = m_multipliers.position(name);
        if (position >= 0)
            return position;
        if (m_priceLists.contains(name))
            return m_priceLists.find(name).toInt() + 10;
        if (name.toUpper() == QStringLiteral("UTOLSÓ BESZERZÉSI ÁR"))
            return 5;
        return 0;
    }

    void decideCrm(const StagedRow& row, RowPart& part) {
        for (const ColumnSpec& c : m_crm.spec().columns) {
            if (c.name == QLatin1String("KOD"))
                continue;
            const int index = m_crm.column(c);
            const QString& src = source(m_crm.spec(), c);
            const std::optional<QString> value = mapped(row, m_crm.spec(), c);
            if (!value || src.contains(QLatin1Char('+'))) {
                if (c.name == QLatin1String("HIRLEVEL"))
                    part.set(index, QStringLiteral("0"));
                continue;
            }
            if (c.name == QLatin1String("FORRAS") || c.name == QLatin1String("ELEGEDETTSEG") ||
                c.name == QLatin1String("TEVEKENYSEGIKOR") || c.name == QLatin1String("CEGFORMA")) {
                const QString list = c.name == QLatin1String("TEVEKENYSEGIKOR")
                                         ? QStringLiteral("crm_tevekenysegikorok")
                                         : QStringLiteral("crm_") + c.name.toLower();
                part.set(index, m_crmLists.value(list).find(*value).toString());
            } else if (c.name == QLatin1String("HIRLEVEL")) {
                part.set(index, IgazErtek(*value) ? QStringLiteral("1") : QStringLiteral("0"));
            } else if (c.name == QLatin1String("ALAP_KAPCSOLATTARTO")) {
                part.set(index, m_staff.find(*value).toString());
            } else {
                Value out;
                if (generic(m_crm, c, *value, out))
                    part.set(index, out);
                else
                    m_crmFailed = true;
            }
        }
    }

    // The default contact person of a new customer: the contact name of the trade row, with its
    // e-mail, fax and telephone. False (logged) when one of them is longer than the contact's column.
    bool decideContact(const StagedRow& row, const RowPart& two, RowPart& contact) const {
        const std::optional<QString> name = m_run.KeyValue(row, QStringLiteral("UGYFEL2.UGYINTEZO"));
        if (!name || name->isEmpty())
            return true;
        const auto tradeValue = [&](const char* column) {
            const Value* v = two.find(m_two.column(QLatin1String(column)));
            return v ? v->value_or(QString()) : QString();
        };
        QList<std::pair<QString, QString>> values{{QStringLiteral("NEV"), *name}};
        for (const char* column : {"EMAIL", "FAX", "TELEFON"})
            values.append({QLatin1String(column), tradeValue(column)});
        for (const auto& [column, text] : values) {
            auto source = m_contactSources.constFind(column);
            if (source == m_contactSources.cend())
                source = m_contactSources.insert(
                    column, m_run.mapping().source(
                                QStringLiteral("UGYFEL2.") +
                                (column == QLatin1String("NEV") ? QStringLiteral("UGYINTEZO") : column)));
            const QString tooLong =
                TooLongLine(m_contacts.serverColumn(m_contacts.column(column)), *source, text);
            if (!tooLong.isEmpty()) {
                m_run.Log(tooLong);
                return false;
            }
            contact.set(m_contacts.column(column), text);
        }
        contact.set(m_contacts.column(QStringLiteral("ALAPERTELMEZETT")), QStringLiteral("1"));
        contact.set(m_contacts.column(QStringLiteral("CIMKOD")), QStringLiteral("0"));
        contact.set(m_contacts.column(QStringLiteral("MOBILTELEFON")), QString());
        return true;
    }

    static void apply(TableWrite& table, TableWrite::Row*& target, const StagedRow& row, bool edit,
                      qint64 kod, const RowPart& part) {
        ApplyPart(table, target, row.sheetRow, edit, QStringLiteral("KOD"), QString::number(kod), part);
    }

    const ModeSpec& m_mode;
    TableWrite m_one, m_two, m_crm, m_contacts;
    const QString m_today; // the entry date of an empty or unmapped cell: the run's day
    CodeList m_groups, m_payModes, m_multipliers, m_priceLists, m_staff;
    QHash<QString, CodeList> m_crmLists;
    QHash<QString, Customer> m_existing;
    QSet<qint64> m_hasTwo, m_hasCrm;
    std::deque<Customer> m_customers;
    QList<Customer*> m_new;
    QHash<QString, Customer*> m_byId;
    std::vector<std::pair<TableWrite::Row*, Customer*>> m_contactOwners;
    mutable QHash<QString, QString> m_contactSources; // the source text of each contact column
    // The rows that passed, each with its corrections (a discount or due days out of range), logged
    // with the customer's number once it is known.
    std::vector<std::pair<Customer*, QList<const MessageConstant*>>> m_succeeded;
    QList<const MessageConstant*> m_corrections;
    bool m_crmFailed = false;
};

} // namespace

void UgyfelImport(TExcelKonverter& run) {
    RunMode<CustomerRun>(run, Msg::msgSlUgyfelInditas.format(run.staging().rowCount()),
                         RepeatedIdentifiers::Allowed);
}

} // namespace cv::sheetload
