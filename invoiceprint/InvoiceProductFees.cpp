// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoiceprint/InvoiceProductFees.h"

#include "common/DataSet.h"
#include "common/DisplayFormat.h"
#include "common/Messages.h"
#include "common/ProductFee.h"
#include "platform/DbConnection.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cv {

namespace {

// Collects the product fee rows of an invoice, per item and per fee code, and writes the fee
// sentence for each. The rows come from a window's fee lines, summed in memory for items and
// through a session table for groups, or from queries on a stored document. ProductFeeRowText
// turns each finished row into text using its transaction code's templates. The print then reads
// the two lists through the pipelines set up in the constructor, so one of the load methods has to
// run before there is anything to print.
const char* const kSuffix[4] = {"_egyeb", "_h", "_u", "_k"};

// The rate category's mark goes into the transaction code's Hungarian template as it stands.
QString mark(int category) {
    // Any other category has no mark, so its [DIJTETEL] marker is replaced by nothing.
    switch (category) {
    case FeeH:
        return Msg::rsKTDijtetelH.defaultText();
    case FeeU:
        return Msg::rsKTDijtetelU.defaultText();
    case FeeK:
        return Msg::rsKTDijtetelK.defaultText();
    default:
        return {};
    }
}

QString filled(const QString& templ, const ProductFeeRow& row, int category) {
    const QString amount = QStringLiteral("###,###0.00");
    QString text = templ;
    // Markers match case-sensitively and every occurrence is replaced; a marker not listed here
    // stays in the text as it stands.
    text.replace(QStringLiteral("[KTKODMEGNEVEZES]"), row.megnevezes);
    text.replace(QStringLiteral("[DIJTETEL]"), mark(category));
    text.replace(QStringLiteral("[FIZETENDO]"), FormatFloat(amount, row.payable[category]));
    text.replace(QStringLiteral("[MENTESSEGMERTEK]"), FormatFloat(amount, row.exemption[category]));
    return text;
}

void readRow(const QSqlQuery& q, ProductFeeRow& row) {
    const QSqlRecord rec = q.record();
    auto value = [&](const QString& name) {
        // A column the query does not return reads as null, giving 0 or empty text, so the same
        // reader serves item, group and summary queries with different column sets.
        const int i = rec.indexOf(name);
        return i < 0 ? QVariant() : q.value(i);
    };
    row.ktid = value(QStringLiteral("ktid")).toInt();
    row.kt1 = value(QStringLiteral("kt1")).toString();
    row.kt2 = value(QStringLiteral("kt2")).toString();
    row.kt3 = value(QStringLiteral("kt3")).toString();
    row.kt4 = value(QStringLiteral("kt4")).toString();
    row.ktkod = value(QStringLiteral("ktkod")).toString();
    row.megnevezes = value(QStringLiteral("megnevezes")).toString();
    row.mennyiseg = value(QStringLiteral("mennyiseg")).toDouble();
    row.szoveg = value(QStringLiteral("szoveg")).toString();
    row.szoveg2 = value(QStringLiteral("szoveg2")).toString();
    // A suffix's position in kSuffix is the category index used for these arrays in filled,
    // ProductFeeRowText and the window sums. Reordering the suffixes would put amounts under the
    // wrong category.
    for (int c = 0; c < 4; ++c) {
        const QString s = QLatin1String(kSuffix[c]);
        row.quantity[c] = value(QStringLiteral("mennyiseg") + s).toDouble();
        row.rate[c] = value(QStringLiteral("dijtetel") + s).toDouble();
        row.discount[c] = value(QStringLiteral("kedvezmenymertek") + s).toDouble();
        row.exemption[c] = value(QStringLiteral("mentessegmertek") + s).toDouble();
        row.payable[c] = value(QStringLiteral("fizetendo_dij") + s).toDouble();
    }
}

} // namespace

// Returns one line per category that has a quantity, filled from the first template. When a second
// template exists, the result is instead one line from each template. Amounts must be final before
// the call, since the text is not updated afterwards.
QString ProductFeeRowText(const ProductFeeRow& row, bool groupRow, const QString& baseCurrencyName) {
    QStringList lines;
    if (!row.szoveg.isEmpty()) {
        // A transaction code shorter than two characters counts as one whose second is not "9".
        const bool nine = row.kt3.size() >= 2 && row.kt3[1] == QLatin1Char('9');
        for (int category : {int(FeeOther), int(FeeH), int(FeeU), int(FeeK)}) {
            if (row.quantity[category] == 0)
                continue;
            // A code whose second character is "9" takes only the FeeK category, and other codes
            // take all but FeeK. With quantities in FeeH and FeeK, "A9" prints the FeeK line and
            // "A1" the FeeH line.
            if ((category == FeeK) != nine)
                continue;
            lines << filled(row.szoveg, row, category);
            // With a second template the first one is used once, for the first category that
            // qualifies.
            if (!row.szoveg2.isEmpty())
                break;
        }
    }
    // This comes before the second template, so that one is never printed alone. A group without a
    // fee shows zero with the currency name, while an item shows nothing.
    if (lines.isEmpty())
        return groupRow ? QStringLiteral("0 ") + baseCurrencyName : QString();
    // The second template takes the FeeU amounts whichever category filled the first. With
    // quantities in FeeH and FeeU, the first line shows FeeH and the second FeeU.
    if (!row.szoveg2.isEmpty())
        lines << filled(row.szoveg2, row, FeeU);
    return lines.join(QStringLiteral("\r\n"));
}

// The pipelines read the lists at call time, so a reload needs no new wiring. The lambdas capture
// this, so a pipeline copied elsewhere still reads this object and must not outlive it. Field
// names match without regard to case; an unknown name or an index out of range gives a null value.
InvoiceProductFees::InvoiceProductFees() {
    m_itemPipeline.count = [this] { return int(m_items.size()); };
    m_itemPipeline.read = [this](int i, const QString& f) -> QVariant {
        if (i < 0 || i >= m_items.size())
            return {};
        if (f.compare(QLatin1String("KTID"), Qt::CaseInsensitive) == 0)
            return m_items[i].ktid;
        if (f.compare(QLatin1String("TERMEKDIJ_SZOVEGESEN"), Qt::CaseInsensitive) == 0)
            return m_items[i].text;
        return {};
    };
    m_groupPipeline.count = [this] { return int(m_groups.size()); };
    m_groupPipeline.read = [this](int i, const QString& f) -> QVariant {
        if (i < 0 || i >= m_groups.size())
            return {};
        if (f.compare(QLatin1String("KTKOD"), Qt::CaseInsensitive) == 0)
            return m_groups[i].ktkod;
        if (f.compare(QLatin1String("MENNYISEG"), Qt::CaseInsensitive) == 0)
            return m_groups[i].mennyiseg;
        if (f.compare(QLatin1String("TERMEKDIJ_SZOVEGESEN"), Qt::CaseInsensitive) == 0)
            return m_groups[i].text;
        return {};
    };
}

void InvoiceProductFees::clear() {
    m_items.clear();
    m_groups.clear();
}

// Clears both lists first, so they stay empty when neither level is wanted or the dataset is
// inactive. The lines are copied once into source, which both levels then work from.
void InvoiceProductFees::loadFromWindow(DataSet& lines, DbConnection& connection, bool itemLevel,
                                        bool groupLevel, const QString& baseCurrencyName) {
    clear();
    if ((!itemLevel && !groupLevel) || !lines.isActive())
        return;
    struct Line {
        int ktid;
        bool inUse;
        QString kt1, kt2, kt3, kt4, ktkod, megnevezes;
        double mennyiseg, dijtetel, kedvezmeny, mentesseg, fizetendo, tetelmennyiseg;
        int tipus;
    };
    QVector<Line> source;
    const auto field = [&](const char* name) { return lines.findField(QLatin1String(name)); };
    const Field* fKtid = field("KTID");
    const Field* fUse = field("HASZNALATBAN");
    const Field* f1 = field("KT1");
    const Field* f2 = field("KT2");
    const Field* f3 = field("KT3");
    const Field* f4 = field("KT4");
    const Field* fKod = field("KTKOD");
    const Field* fNev = field("MEGNEVEZES");
    const Field* fMenny = field("MENNYISEG");
    const Field* fDij = field("DIJTETEL");
    const Field* fTipus = field("DIJTETEL_TIPUS");
    const Field* fKedv = field("KEDVEZMENYMERTEK");
    const Field* fMent = field("MENTESSEGMERTEK");
    const Field* fFiz = field("FIZETENDO_DIJ");
    const Field* fTetel = field("TETELMENNYISEG");
    const auto at = [&](int row, const Field* f) { return f ? lines.valueAt(row, *f) : QVariant(); };
    // The values fill Line by position, so they must follow its member order, with the type last
    // although it is looked up earlier. Two swapped amounts would still compile.
    for (int r = 0; r < lines.recordCount(); ++r)
        source.append({at(r, fKtid).toInt(), at(r, fUse).toBool(), at(r, f1).toString(), at(r, f2).toString(),
                       at(r, f3).toString(), at(r, f4).toString(), at(r, fKod).toString(),
                       at(r, fNev).toString(), at(r, fMenny).toDouble(), at(r, fDij).toDouble(),
                       at(r, fKedv).toDouble(), at(r, fMent).toDouble(), at(r, fFiz).toDouble(),
                       at(r, fTetel).toDouble(), at(r, fTipus).toInt()});
    // The transaction codes' templates, read once.
    QHash<QString, QPair<QString, QString>> templates;
    {
        // The window count puts the number of rows per code on each of them, so a code held twice
        // arrives as two rows both marked 2 and is stored with empty templates whichever comes
        // last.
        QSqlQuery q = connection.exec(
            QStringLiteral("SELECT ugyletkod, szoveg, szoveg2, "
                           "count(*) OVER (PARTITION BY ugyletkod) AS db FROM kt_ugyletkodok"));
        while (q.next())
            // A code held more than once has no templates.
            templates.insert(q.value(0).toString(),
                             q.value(3).toInt() == 1 ? qMakePair(q.value(1).toString(), q.value(2).toString())
                                                     : QPair<QString, QString>());
    }
    if (itemLevel) {
        // One row per item and fee code, in the order the codes first occur, from the lines in use.
        QMap<QPair<int, QString>, int> index;
        for (const Line& l : std::as_const(source)) {
            // The type indexes the four-element arrays below, so a value outside 0 to 3 has to be
            // dropped here.
            if (!l.inUse || l.tipus < 0 || l.tipus > 3)
                continue;
            const auto key = qMakePair(l.ktid, l.ktkod);
            auto it = index.find(key);
            if (it == index.end()) {
                // Codes, name and templates come from the first line of the key; later lines with
                // the same key only add to the amounts.
                ProductFeeRow row;
                row.ktid = l.ktid;
                row.kt1 = l.kt1;
                row.kt2 = l.kt2;
                row.kt3 = l.kt3;
                row.kt4 = l.kt4;
                row.ktkod = l.ktkod;
                row.megnevezes = l.megnevezes;
                const auto texts = templates.value(l.kt3);
                row.szoveg = texts.first;
                row.szoveg2 = texts.second;
                m_items << row;
                it = index.insert(key, int(m_items.size()) - 1);
            }
            ProductFeeRow& row = m_items[*it];
            // Lines of one type add up in one slot: quantities 2 and 3 of type 1 leave 5 in
            // quantity[1].
            row.quantity[l.tipus] += l.mennyiseg;
            row.rate[l.tipus] += l.dijtetel;
            row.discount[l.tipus] += l.kedvezmeny;
            row.exemption[l.tipus] += l.mentesseg;
            row.payable[l.tipus] += l.fizetendo;
        }
        // The texts wait until every line is summed, since they print the totals and skip
        // categories whose quantity is 0.
        for (ProductFeeRow& row : m_items)
            row.text = ProductFeeRowText(row, false, baseCurrencyName);
    }
    if (groupLevel) {
        // The table lives in pg_temp, which belongs to one database session, so creating, filling
        // and summarising it must all use this connection.
        CreateProductFeeInfoTable(connection);
        QStringList values;
        QVariantList params;
        for (const Line& l : std::as_const(source)) {
            if (!l.inUse)
                continue;
            // Each line adds one group of 14 placeholders and 14 parameters, in the column order
            // of the INSERT below; three lines bind 42 values. A new column has to be added in all
            // three places.
            values << QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
            params << l.ktid << l.kt1 << l.kt2 << l.kt3 << l.kt4 << l.ktkod << l.mennyiseg << l.dijtetel
                   << l.tipus << l.megnevezes << l.kedvezmeny << l.mentesseg << l.fizetendo
                   << l.tetelmennyiseg;
        }
        // With no line in use the INSERT would have an empty VALUES list, which is a syntax error,
        // so the group list just stays empty.
        if (!values.isEmpty()) {
            // The session table and its summary in one request to the server.
            QStringList sql;
            BuildProductFeeSummarySql(QStringLiteral("pg_temp.kt_info_tmp"), sql);
            connection.exec(
                QStringLiteral("INSERT INTO pg_temp.kt_info_tmp (KTID, KT1, KT2, KT3, KT4, KTKOD, "
                               "MENNYISEG, DIJTETEL, TIPUS, MEGNEVEZES, KEDVEZMENYMERTEK, "
                               "MENTESSEGMERTEK, FIZETENDO_DIJ, TETELMENNYISEG) VALUES ") +
                    values.join(QLatin1Char(',')),
                params);
            QSqlQuery q = connection.exec(sql.join(QLatin1Char('\n')));
            while (q.next()) {
                ProductFeeRow row;
                readRow(q, row);
                // A group can span several items, so it carries no item number.
                row.ktid = 0;
                // The templates come from the map read above and replace whatever readRow found,
                // so they must be set before the text is built.
                const auto texts = templates.value(row.kt3);
                row.szoveg = texts.first;
                row.szoveg2 = texts.second;
                row.text = ProductFeeRowText(row, true, baseCurrencyName);
                m_groups << row;
            }
        }
    }
}

// Runs up to two queries, first per item and then per group, each only when its level is wanted.
// Unlike the window path it sums nothing here and takes the templates from the szoveg and szoveg2
// columns of the query itself.
void InvoiceProductFees::loadStored(DbConnection& connection, bool incoming, const QString& documentNumber,
                                    bool itemLevel, bool groupLevel, const QString& baseCurrencyName) {
    clear();
    for (int level = 0; level < 2; ++level) {
        const bool perItem = level == 0;
        if ((perItem && !itemLevel) || (!perItem && !groupLevel))
            continue;
        QStringList sql;
        const QVariantMap params = BuildProductFeeItemSqlDefault(perItem, incoming, documentNumber, sql);
        QSqlQuery q = connection.execNamed(sql.join(QLatin1Char('\n')), params);
        while (q.next()) {
            ProductFeeRow row;
            readRow(q, row);
            // The flag is inverted because ProductFeeRowText asks for a group row: only groups
            // print the zero amount when there is no fee.
            row.text = ProductFeeRowText(row, !perItem, baseCurrencyName);
            (perItem ? m_items : m_groups) << row;
        }
    }
}

} // namespace cv
