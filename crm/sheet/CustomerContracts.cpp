// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/sheet/CustomerContracts.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "platform/DbBatch.h"

#include <QSqlQuery>

namespace cv {

// Lists one customer's contracts read-only, totals their values and deletes a contract together
// with its dependent rows. The constructor fixes the list's fields before a statement is set; Load
// then sets and opens the statement and has SumContractValues compute ContractTotal from the rows
// just read. ProductsHint works from the row the list stands on. Delete writes to the database
// alone, so the list and the total still hold the deleted contract until Load runs again.
CustomerContracts::CustomerContracts(DbConnection& company)
    : qrySzerzFejlec(QStringLiteral("qrySzerzFejlec"), &company)
    , m_db(company) {
    const struct {
        const char* name;
        FieldType type;
        int size;
        const char* label;
        bool shown;
    } fields[] = {{"CSOPORTNEV", FieldType::String, 50, "Csoport", true},
                  {"KOD", FieldType::Integer, 0, "Iktatószám", true},
                  {"AZONOSITO", FieldType::String, 50, "Azonosító", true},
                  {"KELT", FieldType::DateTime, 0, "Kelt", true},
                  {"LEJARAT", FieldType::DateTime, 0, "Lejár", true},
                  {"ERTEK", FieldType::Float, 0, "Nettó", true},
                  {"TIPUS", FieldType::Integer, 0, "", false},
                  {"UGYFELKOD", FieldType::Integer, 0, "", false},
                  {"EVSZAM", FieldType::Integer, 0, "", false},
                  {"DOKUMENTUM", FieldType::Integer, 0, "", false},
                  {"SABLONKOD", FieldType::Integer, 0, "", false},
                  {"BUILDNO", FieldType::Integer, 0, "", false},
                  {"UGYFELCIMKOD", FieldType::Integer, 0, "", false},
                  {"EGYEDICIM", FieldType::Memo, 0, "", false}};
    for (const auto& f : fields) {
        Field& field = qrySzerzFejlec.addField(QString::fromLatin1(f.name), f.type, f.size);
        field.displayLabel = QString::fromUtf8(f.label);
        field.visible = f.shown;
        field.readOnly = true;
    }
}

void CustomerContracts::Load(int customerCode) {
    // KOD is read before the list is closed, since the position goes with the rows. 0 stands for
    // no earlier row and skips the search after the reopening.
    const int current = qrySzerzFejlec.isActive() && !qrySzerzFejlec.isEmpty()
                            ? qrySzerzFejlec.fieldByName(QStringLiteral("KOD")).asInteger()
                            : 0;
    // The name column goes into the text through arg because a column name cannot be a bound
    // parameter. A null or empty translation falls back to megnevezes, and the outer join keeps a
    // contract whose tipus has no type row.
    const QString name = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
    qrySzerzFejlec.close();
    qrySzerzFejlec.clearParams();
    qrySzerzFejlec.setSql(
        QStringLiteral("SELECT coalesce(nullif(szt.%1, ''), szt.megnevezes) AS csoportnev, sz.tipus, "
                       "sz.azonosito, sz.kelt, "
                       "sz.lejarat, sz.ertek, sz.kod, sz.ugyfelkod, sz.dokumentum, sz.evszam, sz.egyedicim, "
                       "sz.ugyfelcimkod, sz.buildno, sz.sablonkod\n"
                       "FROM crm_szerzodes sz LEFT OUTER JOIN crm_szerzodestipus szt ON szt.kod = sz.tipus\n"
                       "WHERE sz.ugyfelkod = :ugyfelkod\nORDER BY sz.kod")
            .arg(name));
    // A new customer's list is read with a code no customer has.
    qrySzerzFejlec.setParam(QStringLiteral("ugyfelkod"), customerCode == 0 ? -1 : customerCode);
    qrySzerzFejlec.open();
    if (current > 0)
        qrySzerzFejlec.locate(QStringLiteral("KOD"), {current});
    SumContractValues();
}

QString CustomerContracts::ProductsHint() const {
    if (!qrySzerzFejlec.isActive() || qrySzerzFejlec.isEmpty())
        return QString();
    const int code = qrySzerzFejlec.fieldValue(QStringLiteral("KOD")).toInt();
    QStringList lines{Msg::rsTermekek.text() + QLatin1Char(':')};
    for (QSqlQuery q = m_db.exec(
             QStringLiteral(
                 "SELECT arumegnevezes FROM crm_szerzodestetel WHERE szerzodeskod = ? ORDER BY kod"),
             {code});
         q.next();)
        lines << q.value(0).toString();
    return lines.join(QLatin1Char('\n'));
}

double CustomerContracts::SumContractValues() {
    ContractTotal = 0;
    if (qrySzerzFejlec.isActive()) {
        // Values are read by row index, so the position Load has just restored is kept. A null
        // ERTEK counts as 0: 1000, null and 250 give 1250.
        const Field& value = qrySzerzFejlec.fieldByName(QStringLiteral("ERTEK"));
        for (int r = 0; r < qrySzerzFejlec.recordCount(); ++r)
            ContractTotal += qrySzerzFejlec.valueAt(r, value).toDouble();
    }
    return ContractTotal;
}

bool CustomerContracts::Delete(int contractCode) {
    // HasRight is a callable that may be unset; unset counts as having no right.
    if (!Session().HasRight || !Session().HasRight(QStringLiteral("SZERZODES_TORLES"))) {
        ShowNoRightMessage();
        return false;
    }
    if (AskQuestion(Msg::MSG_UGYFEL_SZERZ_TORLES_KERDES) != mrYes)
        return false;
    try {
        m_db.beginTrans();
        DbBatch batch(m_db);
        batch.add(QStringLiteral("DELETE FROM crm_szerzodestetel WHERE szerzodeskod = ?"), {contractCode});
        batch.add(QStringLiteral("DELETE FROM crm_szerzodes_hiperlinkek WHERE szerzodeskod = ?"),
                  {contractCode});
        // The index of this statement is kept because only the head row tells whether the contract
        // still existed. A contract without items or links deletes 0 rows in the first two
        // statements and is still a success.
        const int head = batch.add(QStringLiteral("DELETE FROM crm_szerzodes WHERE kod = ?"), {contractCode});
        batch.run();
        if (batch.rowsAffected(head) == 0) {
            m_db.rollbackTrans();
            ShowError(Msg::MSG_UGYFEL_SZERZ_TORLES_SIKERTELEN);
            return false;
        }
        m_db.commitTrans();
        return true;
    } catch (const std::exception& e) {
        // The exception may come from beginTrans itself, when there is nothing to roll back. The
        // rollback precedes the message so that no transaction stays open while the dialog waits.
        if (m_db.inTransaction())
            m_db.rollbackTrans();
        ShowError(Msg::MSG_UGYFEL_SZERZ_TORLES_HIBA.arg(QString::fromUtf8(e.what())));
        return false;
    }
}

} // namespace cv
