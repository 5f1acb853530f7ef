// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/editor/CustomerDiscounts.h"

#include "common/DataSet.h"
#include "common/Lookups.h"
#include "common/SettingsStore.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerWidgets.h"
#include "platform/DbConnection.h"

namespace cv {

// Keeps a customer's own discounts in a memory list while they are edited and moves them between
// that list, DiscountRow values and the table egyedi_engedmenyek. A row applies either to one
// product or to one product group, as CSOPORT tells; a group is identified by its level
// (FOCSOPORT) and code (CSOPORTKOD) together. This function sets up the columns and the names
// calculated for display. DiscountRowsOf reads the list out, FindOverlappingDiscount compares the
// rows, and StoreCustomerDiscounts replaces what the table holds for the customer.
void DefineDiscountListFields(MemDataSet& list) {
    list.addField(QStringLiteral("ID"), FieldType::Integer).visible = false;
    list.addField(QStringLiteral("IDOPONTTOL"), FieldType::Date);
    list.addField(QStringLiteral("IDOPONTIG"), FieldType::Date);
    Field& percent = list.addField(QStringLiteral("KEDVEZMENY"), FieldType::Float);
    percent.displayFormat = QStringLiteral("###,###0.00 %");
    for (const char* f : {"ARUKOD", "FOCSOPORT", "CSOPORTKOD", "UGYFELKOD"})
        list.addField(QString::fromLatin1(f), FieldType::Integer).visible = false;
    list.addField(QStringLiteral("CSOPORT"), FieldType::Boolean).visible = false;
    list.addCalcField(QStringLiteral("Termeknev"), FieldType::String, 100);
    list.addCalcField(QStringLiteral("CSOPORTNEV"), FieldType::String, 50);
    list.addCalcField(QStringLiteral("ALCSOPORT"), FieldType::String, 50);
    list.onCalcFields = [](DataSet& ds) {
        const bool group = ds.fieldByName(QStringLiteral("CSOPORT")).asBoolean();
        const int level = ds.fieldByName(QStringLiteral("FOCSOPORT")).asInteger();
        const int product = ds.fieldByName(QStringLiteral("ARUKOD")).asInteger();
        // A row fills either the product name or the two group names; the others are set to empty
        // so that a row changed from one kind to the other keeps no old name.
        ds.fieldByName(QStringLiteral("Termeknev"))
            .setValue(!group && product > 0 ? GetProductName(product) : QString());
        ds.fieldByName(QStringLiteral("CSOPORTNEV"))
            .setValue(group ? DiscountLevelCaption(level) : QString());
        QString name;
        // The group's name is looked up only for a group row with a level of 1 to 3, so product
        // rows cost no query here.
        if (group && level >= 1 && level <= 3)
            name = TCegesDM::Instance()
                       .ADOConnection1
                       .scalar(QStringLiteral("SELECT megnevezes FROM arucsop WHERE csoport = ? AND kod = ?"),
                               {level, ds.fieldByName(QStringLiteral("CSOPORTKOD")).asInteger()})
                       .toString();
        ds.fieldByName(QStringLiteral("ALCSOPORT")).setValue(name);
    };
}

QList<DiscountRow> DiscountRowsOf(DataSet& list) {
    QList<DiscountRow> rows;
    if (!list.isActive())
        return rows;
    // Values are fetched by row number, without stepping the list's current row through the
    // records.
    auto at = [&](int r, const char* f) { return list.valueAt(r, list.fieldByName(QString::fromLatin1(f))); };
    for (int r = 0; r < list.recordCount(); ++r) {
        DiscountRow d;
        d.group = at(r, "CSOPORT").toBool();
        d.from = at(r, "IDOPONTTOL").toDate();
        d.to = at(r, "IDOPONTIG").toDate();
        d.percent = at(r, "KEDVEZMENY").toDouble();
        d.productId = at(r, "ARUKOD").toInt();
        d.level = at(r, "FOCSOPORT").toInt();
        d.groupCode = at(r, "CSOPORTKOD").toInt();
        rows << d;
    }
    return rows;
}

void AppendDiscountRow(DataSet& list, const DiscountRow& d) {
    list.append();
    list.fieldByName(QStringLiteral("CSOPORT")).setValue(d.group);
    list.fieldByName(QStringLiteral("IDOPONTTOL")).setValue(d.from);
    // A missing end date is stored as a null value, not as an invalid date.
    list.fieldByName(QStringLiteral("IDOPONTIG")).setValue(d.to.isValid() ? QVariant(d.to) : QVariant());
    list.fieldByName(QStringLiteral("KEDVEZMENY")).setValue(d.percent);
    list.fieldByName(QStringLiteral("ARUKOD")).setValue(d.productId);
    list.fieldByName(QStringLiteral("FOCSOPORT")).setValue(d.level);
    list.fieldByName(QStringLiteral("CSOPORTKOD")).setValue(d.groupCode);
    // DiscountRow carries no customer; the real code is supplied by StoreCustomerDiscounts, which
    // does not read this column.
    list.fieldByName(QStringLiteral("UGYFELKOD")).setValue(0);
    list.post();
}

// Compares each pair of rows once and returns the index of the earlier row of the first pair
// found, or -1 when there is none.
int FindOverlappingDiscount(const QList<DiscountRow>& rows) {
    for (int a = 0; a < rows.size(); ++a) {
        for (int b = a + 1; b < rows.size(); ++b) {
            const DiscountRow& x = rows[a];
            const DiscountRow& y = rows[b];
            if (x.group != y.group || x.groupCode != y.groupCode)
                continue;
            // The same group code can occur on different levels, so group rows must agree in level
            // too; product rows must name the same product. With equal keys, 1 to 31 January and
            // 31 January to 28 February overlap on the 31st, while a second period from 1 February
            // would not.
            if (x.group ? x.level != y.level : x.productId != y.productId)
                continue;
            // Closed periods share a day.
            if (x.from <= y.to && y.from <= x.to)
                return a;
        }
    }
    return -1;
}

// The customer's rows are replaced as a whole, so an empty list removes them all. No transaction
// is opened here: the caller's must cover the deletion and the inserts, or a failed insert would
// leave the customer with only part of the rows.
void StoreCustomerDiscounts(DbConnection& db, int customerCode, const QList<DiscountRow>& rows) {
    db.exec(QStringLiteral("DELETE FROM egyedi_engedmenyek WHERE ugyfelkod = ?"), {customerCode});
    // The keys that do not belong to the row's kind are written as 0: a group row loses any
    // product code, a product row any level and group code.
    for (const DiscountRow& d : rows)
        db.exec(QStringLiteral(
                    "INSERT INTO egyedi_engedmenyek (ugyfelkod, csoport, idoponttol, idopontig, kedvezmeny, "
                    "arukod, focsoport, csoportkod) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {customerCode, d.group ? 1 : 0, d.from, d.to, d.percent, d.group ? 0 : d.productId,
                 d.group ? d.level : 0, d.group ? d.groupCode : 0});
}

// The range check has to come before ProductGroupCaption, which uses the level as an array index;
// a product row's level of 0 gives an empty caption.
QString DiscountLevelCaption(int level) {
    return level >= 1 && level <= 3 ? ProductGroupCaption(level) : QString();
}

} // namespace cv
