// SPDX-License-Identifier: LicenseRef-Corvantis
// The price-list mode: a product's net unit price in a named price list, matched on the product and
// the list (the identifier section is read but not used). The rows that pass are written together in
// one transaction.
#include "tools/sheetload/ImportRuns.h"
#include "tools/sheetload/ModeRows.h"
#include "tools/sheetload/RowRules.h"

#include "platform/DbConnection.h"

#include <QSet>
#include <QSqlQuery>

namespace cv::sheetload {

namespace {

// Turns staged rows into price rows keyed by product and list, inserting a new pair and editing a
// stored one. readLists() loads the code lists and stored pairs that decide() checks the rows
// against, and write() sends what decide() gathered in m_table, so they must run in that order. A
// refused row is logged, clears MindenRogzitve and adds nothing to m_table, while the other rows
// go on. Sheet rows that repeat a pair share one table row, so the last accepted price is the one
// written.
class PriceListRun : ModeRun {
public:
    explicit PriceListRun(TExcelKonverter& run)
        : ModeRun(run)
        , m_table(run.mode().mainTable(), ReadServerColumns(m_db, run.mode().mainTable()),
                  {QStringLiteral("ARUKOD"), QStringLiteral("ARLISTAKOD")}) {}

    void readLists() {
        m_products = ProductCodes(m_db);
        m_lists = CodeList::Read(m_db, QStringLiteral("SELECT kod, nev FROM arlista ORDER BY kod"), false);
        // The key has the same form as the one decide() builds: product code, colon, list code.
        // The colon keeps product 1 in list 23 ("1:23") apart from product 12 in list 3 ("12:3").
        QSqlQuery q = m_db.exec(QStringLiteral("SELECT arukod || ':' || arlistakod FROM aruarlista"));
        while (q.next())
            m_existing.insert(q.value(0).toString());
    }

    void decide() {
        int done = 0;
        for (const StagedRow& row : m_run.staging().rows()) {
            m_run.Progress(Msg::msgSlArlistaAktivitas, ++done);
            const QString code = m_run.KeyValue(row, QStringLiteral("ARUARLISTA.ARUKOD")).value_or(QString());
            const QString list =
                m_run.KeyValue(row, QStringLiteral("ARUARLISTA.ARLISTAKOD")).value_or(QString());
            const QString price =
                m_run.KeyValue(row, QStringLiteral("ARUARLISTA.EGYSEGAR")).value_or(QString());
            // Without a price the product is not looked up, so an invalid product can also mean
            // "not checked". That is why the problem list below names the product only when the
            // code is empty or a price was given.
            const QVariant product =
                !code.isEmpty() && !price.isEmpty() ? m_products.find(code, QVariant()) : QVariant();
            const QVariant listCode = m_lists.find(list, QVariant());
            const QString head = Msg::msgSlArlistaSorFej.format(row.sheetRow, code, list, price);
            if (const QString error = m_run.ErrorLine(row); !error.isEmpty()) {
                m_run.MindenRogzitve = false;
                m_run.Log(head + QStringLiteral("\r\n") + error);
                continue;
            }
            if (!product.isValid() || !listCode.isValid() || price.isEmpty()) {
                QStringList problems;
                if (code.isEmpty() || (!price.isEmpty() && !product.isValid()))
                    problems << Msg::msgSlNemLetezoTermekkod.text();
                if (!listCode.isValid())
                    problems << Msg::msgSlNemLetezoArlista.text();
                if (price.isEmpty())
                    problems << Msg::msgSlNemMegfeleloAr.text();
                m_run.MindenRogzitve = false;
                m_run.Log(head + QStringLiteral("\r\n") +
                          Msg::msgSlArNemRogzitheto.format(problems.join(QStringLiteral(", "))));
                continue;
            }
            // Both codes are known from here on. "12,5" passes as 12.5, while a text that is no
            // number refuses the row.
            const std::optional<double> number = SheetNumber(price);
            if (!number) {
                m_run.MindenRogzitve = false;
                m_run.Log(head + QStringLiteral("\r\n") +
                          Msg::msgSlArTipus.format(
                              m_run.mapping().source(QStringLiteral("ARUARLISTA.EGYSEGAR")), price));
                continue;
            }
            const QString key = product.toString() + QLatin1Char(':') + listCode.toString();
            // operator[] enters a null pointer for a pair not met before, and the reference lets
            // the block below fill it in place. The pointer is used again after later add() calls,
            // so the rows of m_table must keep their addresses.
            TableWrite::Row*& target = m_byKey[key];
            const bool edit = m_existing.contains(key);
            if (!target) {
                target = &m_table.add(row.sheetRow, !edit);
                m_table.set(*target, QStringLiteral("ARUKOD"), product.toString());
                m_table.set(*target, QStringLiteral("ARLISTAKOD"), listCode.toString());
            }
            m_table.set(*target, QStringLiteral("EGYSEGAR"), NumberValue(*number));
        }
    }

    void write() { m_table.write(m_db); }
    // A stored price logs no line.
    void logSuccesses() {}

private:
    TableWrite m_table;
    CodeList m_products, m_lists;
    QSet<QString> m_existing;
    QHash<QString, TableWrite::Row*> m_byKey;
};

} // namespace

void ArlistaImport(TExcelKonverter& run) {
    RunMode<PriceListRun>(run, Msg::msgSlArlistaInditas.text(), RepeatedIdentifiers::Allowed);
}

} // namespace cv::sheetload
