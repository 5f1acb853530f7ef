// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoicePrintItems.h"

#include "common/DataSet.h"
#include "common/Field.h"
#include "invoicing/editor/InvoiceDataSets.h"

namespace cv {

// Builds the in-memory copy of the invoice lines that the print reads. The field list is derived
// from the line definition itself, so a field added to the lines also appears in the copy. Filling
// replaces the previous content, loads the lines and then goes through the rows to set the
// currency and choose the language of the name and unit. The lines themselves are not changed.
void DefinePrintItemFields(MemDataSet& printItems) {
    MemDataSet lines(QStringLiteral("lines"));
    DefineInvoiceItemFields(lines);
    for (const Field* f : lines.fields()) {
        const bool joined =
            f->fieldName() == QLatin1String("AruMegnevezes") || f->fieldName() == QLatin1String("Mee");
        // Room for two full texts and the three characters of " / ": a name field of size 40
        // becomes 83. The unit is joined with a single "/" and fits as well.
        printItems.addField(f->fieldName(), f->dataType(), joined ? f->size() * 2 + 3 : f->size());
    }
}

void BuildPrintItems(DataSet& items, MemDataSet& printItems, int currencyCode,
                     const PrintItemNaming& naming) {
    // Done before the lines are looked at, so a closed or empty line set still leaves the image
    // open and without old rows.
    if (printItems.isActive())
        printItems.emptyTable();
    else
        printItems.open();
    if (!items.isActive() || items.isEmpty())
        return;
    printItems.loadFrom(items);
    const bool both = naming.multiLanguageNames && naming.hungarianResidence;
    // Joining both languages takes precedence. The foreign name stands alone only when the
    // Hungarian residence setting is off and the document language is above 0.
    const bool foreignOnly = !both && naming.multiLanguageNames && naming.documentLanguage > 0;
    Field& name = printItems.fieldByName(QStringLiteral("AruMegnevezes"));
    Field& unit = printItems.fieldByName(QStringLiteral("Mee"));
    Field& foreignName = printItems.fieldByName(QStringLiteral("Megnevezes2"));
    Field& foreignUnit = printItems.fieldByName(QStringLiteral("MEE2"));
    Field& currency = printItems.fieldByName(QStringLiteral("ValutaKod"));
    Field& discountedGross = printItems.fieldByName(QStringLiteral("KedvezmenyesBrutto"));
    Field& discountedCurrencyGross = printItems.fieldByName(QStringLiteral("KedvezmenyesValBrutto"));
    printItems.disableControls();
    for (int row = 1; row <= printItems.recordCount(); ++row) {
        printItems.setRecNo(row);
        printItems.edit();
        currency.setValue(currencyCode);
        discountedCurrencyGross.setValue(discountedGross.value());
        const QString second = foreignName.asString().trimmed();
        // A row without a foreign name keeps its base name and its base unit, even if MEE2 is
        // filled. With both languages, "Csavar" and "Screw" give "Csavar / Screw", and "db" and
        // "pc" give "db/pc".
        if (!second.isEmpty()) {
            if (both) {
                name.setValue(name.asString() + QStringLiteral(" / ") + second);
                unit.setValue(unit.asString() + QLatin1Char('/') + foreignUnit.asString());
            } else if (foreignOnly) {
                name.setValue(second);
                unit.setValue(foreignUnit.asString());
            }
        }
        printItems.post();
    }
    printItems.enableControls();
    printItems.first();
}

} // namespace cv
