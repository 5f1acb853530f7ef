// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/TLeltarmodul_NyomtatasForm.h"

#include "stock/StockReportHelpers.h"

#include "printing/report/Report.h"
#include "printing/schemes/PrinterSchemes.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "platform/BuildConstants.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

namespace {

// A column of the prints: its data field, the title's key and Hungarian text, its width in mm (0 takes
// what the others leave), the alignment.
struct PrintColumn {
    // Field names are matched as exact text in the column lists and in the cell callback of Spec,
    // so a changed name must be changed in each of them.
    const char* field;
    // May be null: Columns then looks the title up among this form's own texts, as it does for
    // NETTOKULONBSEG.
    const MessageConstant* title;
    double width;
    bool right;
};
// The order here is the order in which Columns offers the fields. The fixed widths add up to 218
// mm for the differences and to 170 mm for the sheet, which lacks the two difference columns. The
// name gets only what remains, which is why ColumnsFit has to be asked when many columns are
// chosen.
const PrintColumn kColumns[] = {{"ARUKOD", &Msg::rvArukod, 24, false},
                                {"CIKKSZAM", &Msg::rvCikkszam, 22, false},
                                {"GYARISZAM", &Msg::rvGyariszam, 22, false},
                                {"MEGNEVEZES", &Msg::rvMegnevezes, 0, false},
                                {"EGYSEGAR", &Msg::rvEgysegAr, 24, true},
                                {"MENNYISEGRAKTAR", &Msg::rvRaktariMenny, 24, true},
                                {"MENNYISEGTALALT", &Msg::rvFelleltMenny, 24, true},
                                {"MENNYISEGKULONBSEG", &Msg::rvKulombseg, 22, true},
                                {"MEGJEGYZES", &Msg::rvMegjegyzes, 30, false},
                                {"NETTOKULONBSEG", nullptr, 26, true}};

// Fields allowed on the count sheet. A column added to kColumns appears among the differences at
// once, but on the sheet only when it is listed here too.
const QStringList kSheetFields{QStringLiteral("ARUKOD"),          QStringLiteral("CIKKSZAM"),
                               QStringLiteral("GYARISZAM"),       QStringLiteral("MEGNEVEZES"),
                               QStringLiteral("EGYSEGAR"),        QStringLiteral("MENNYISEGRAKTAR"),
                               QStringLiteral("MENNYISEGTALALT"), QStringLiteral("MEGJEGYZES")};
// Fixed widths of this set: 24 + 22 + 22 + 24 + 24 = 116 mm, the rest going to the name.
const QStringList kSheetDefaults{QStringLiteral("ARUKOD"),          QStringLiteral("CIKKSZAM"),
                                 QStringLiteral("GYARISZAM"),       QStringLiteral("MEGNEVEZES"),
                                 QStringLiteral("MENNYISEGRAKTAR"), QStringLiteral("MENNYISEGTALALT")};
// Fixed widths of this set: 24 + 24 + 22 = 70 mm.
const QStringList kDifferenceDefaults{QStringLiteral("ARUKOD"), QStringLiteral("MEGNEVEZES"),
                                      QStringLiteral("MENNYISEGRAKTAR"),
                                      QStringLiteral("MENNYISEGKULONBSEG")};

} // namespace

// The name passed here is the one Columns spells out again for its text lookup, because a static
// method has no print to ask. Both must stay equal.
TLeltarmodul_NyomtatasForm::TLeltarmodul_NyomtatasForm(QObject* parent)
    : InventoryPrint(QStringLiteral("Leltarmodul_NyomtatasForm"), parent) {}

TLeltarmodul_NyomtatasForm::~TLeltarmodul_NyomtatasForm() = default;

// Items and decimals come from two separate reads and are paired by position, not by a key: the
// third item takes the third decimals row. The pairing therefore relies on LoadItems returning the
// items in sorszam order, as the query below does.
QList<CountSheetPrintRow> TLeltarmodul_NyomtatasForm::StoredRows(DbConnection& c, int number, int year) {
    const QList<CountSheetItem> items = CountSheet::LoadItems(c, number, year);
    QSqlQuery q =
        c.exec(QStringLiteral("SELECT kegysegar, kmennyiseg FROM leltariv_tetel WHERE fejlec_sorszam = ? "
                              "AND fejlec_evszam = ? ORDER BY sorszam"),
               {number, year});
    QList<CountSheetPrintRow> rows;
    for (const CountSheetItem& i : items) {
        CountSheetPrintRow r;
        r.item = i;
        // One step per item keeps the two reads aligned. If the query runs out first, the
        // remaining rows keep the 0 decimals of the struct's defaults.
        if (q.next()) {
            r.unitPriceDecimals = q.value(0).toInt();
            r.quantityDecimals = q.value(1).toInt();
        }
        rows << r;
    }
    return rows;
}

// Items still being edited are given the session's current decimals, the same for each row,
// instead of a lookup in leltariv_tetel.
QList<CountSheetPrintRow> TLeltarmodul_NyomtatasForm::WorkingRows(const QList<CountSheetItem>& items) {
    QList<CountSheetPrintRow> rows;
    for (const CountSheetItem& i : items)
        rows.append({i, Session().UnitPriceDecimals, Session().QuantityDecimals});
    return rows;
}

Report& TLeltarmodul_NyomtatasForm::BuildSheet(const CountSheetHeader& header,
                                               const QList<CountSheetPrintRow>& rows,
                                               const CountSheetPrintOptions& options) {
    return build(header, rows, options, false);
}

Report& TLeltarmodul_NyomtatasForm::BuildDifferences(const CountSheetHeader& header,
                                                     const QList<CountSheetPrintRow>& rows,
                                                     const CountSheetPrintOptions& options) {
    return build(header, rows, options, true);
}

// Turns header, rows and options into the full description of one print. It isn't const because it
// also stores the rows in m_rows, from which the cell callback reads them later.
InventoryReportSpec TLeltarmodul_NyomtatasForm::Spec(const CountSheetHeader& header,
                                                     const QList<CountSheetPrintRow>& rows,
                                                     const CountSheetPrintOptions& o, bool differences) {
    // Each print has its own scheme kind. ColumnsFit makes the same choice and must follow any
    // change here, or it would measure against another print's page.
    InventoryReportSpec spec = newSpec(
        header.key(), differences ? SchemeKind::LeltarKulonbsegNyomtatas : SchemeKind::LeltarivNyomtatas, o);
    spec.documentName = differences
                            ? formText("msgDokumentumKulonbseg", QStringLiteral("Leltár hiány/többlet"))
                            : formText("msgDokumentumLeltariv", QStringLiteral("Leltárív"));
    spec.detailPoints = differences ? 10 : 8;
    spec.columns = Columns(differences);
    spec.shown = ShownColumns(differences, o);
    spec.title =
        differences
            ? (header.rontott
                   ? formText("msgLeltariKulonbsegekRontott", QStringLiteral("LELTÁR KÜLÖNBSÉGEK - RONTOTT"))
                   : formText("msgLeltariKulonbsegek", QStringLiteral("LELTÁR KÜLÖNBSÉGEK")))
            : (header.rontott
                   ? formText("msgLeltariKitoltoIvRontott", QStringLiteral("LELTÁRI KITÖLTŐ ÍV - RONTOTT"))
                   : formText("msgLeltariKitoltoIv", QStringLiteral("LELTÁRI KITÖLTŐ ÍV")));
    // The sheet's data; in the workbook the warehouse stands right of the number as on the page.
    const int warehouseColumn = differences ? 7 : 4;
    // The last two numbers of an entry are its label and value columns in the workbook. Number and
    // warehouse share row 1, which works because their columns differ: 0 and 2 for the number, 4
    // and 5 for the warehouse on the sheet, 7 and 8 on the differences.
    spec.header = headerCells({
        {"lblIvSorszama", "Ív sorszáma:", ShownSheetNumber(header), 0, 10, true, 1, 0, 2},
        {"lblKelt", "Kelt:", dateText(header.kelt), 0, 15, false, 3, 0, 2},
        {"lblFordulonap", "Forduló nap:", dateText(header.fordulonap), 60, 15, false, 2, 0, 2},
        {"lblLezarva", "Lezárva:", dateText(header.lezarva), 120, 15, false, 4, 0, 2},
        {"lblRaktar", "Raktár:", ShownWarehouseName(header), 0, 20, true, 1, warehouseColumn,
         warehouseColumn + 1},
    });
    spec.remark = header.megjegyzes;
    // Only the count sheet gets the signature caption; for the differences the field stays as
    // newSpec left it.
    if (!differences)
        spec.signature = formText("lblRogzitette", QStringLiteral("Rögzítette"));
    // The callback below reads this member through this, so the copy frees it from the caller's
    // list. Building another print with the same object replaces the rows that an earlier callback
    // would see.
    m_rows = rows;
    // Taken from the same list as m_rows, so row indexes below this count are valid in the
    // callback, which does no range check of its own.
    spec.rowCount = int(rows.size());
    const QString currency = Session().BaseCurrencyName;
    // Hand counting matters only on the sheet; the differences show the found quantity whatever
    // the option says.
    const bool manual = !differences && o.manualCount;
    const bool dotLine = o.dotLine;
    // Currency and the two flags are captured by value, since the options are a reference that may
    // be gone when a cell is asked for. The print object itself must outlive the use of the
    // callback.
    spec.cell = [this, currency, manual, dotLine](int n, const QString& f) {
        const CountSheetPrintRow& row = m_rows[n];
        const CountSheetItem& i = row.item;
        InventoryReportCell c;
        // The net difference is computed here from price and quantities, and is positive for a
        // shortage: at a price of 500, with 10 in stock and 8 found, it is 500 * (10 - 8) = 1000;
        // with 12 found it is -1000. It takes the unit price decimals, as a row carries none for
        // net amounts.
        if (f == QLatin1String("NETTOKULONBSEG"))
            setNumber(c, i.egysegar * (i.mennyisegRaktar - i.mennyisegTalalt), row.unitPriceDecimals,
                      currency);
        else
            itemCell(i, f, row.unitPriceDecimals, row.quantityDecimals, currency, c);
        // Counting by hand: the counter writes the quantity, on the dotted line or on dots.
        if (manual && f == QLatin1String("MENNYISEGTALALT")) {
            // Has to come after itemCell, which has already filled in the found quantity. The text
            // becomes empty when a dotted line is drawn, otherwise 21 dots.
            c.hasValue = false;
            c.text = dotLine ? QString() : QString(21, QLatin1Char('.'));
        }
        return c;
    };
    return spec;
}

// Walks kColumns in order, so the result depends only on the kind of print and the current texts,
// not on the chosen options.
QList<InventoryReportColumn> TLeltarmodul_NyomtatasForm::Columns(bool differences) {
    QList<InventoryReportColumn> columns;
    for (const PrintColumn& c : kColumns) {
        const QString f = QString::fromLatin1(c.field);
        if (!differences && !kSheetFields.contains(f))
            continue;
        // A translated form text takes precedence; the Hungarian title below steps in when the
        // lookup gives nothing.
        QString title = c.title ? c.title->text()
                                : GetFormText(QStringLiteral("Leltarmodul_NyomtatasForm"),
                                              QStringLiteral("msgNettoKulonbseg"));
        if (title.isEmpty())
            title = QStringLiteral("Nettó különbség");
        // The serial number and the net difference stay out of the workbook.
        columns.append({f, title, c.width, c.right,
                        f != QLatin1String("GYARISZAM") && f != QLatin1String("NETTOKULONBSEG")});
    }
    return columns;
}

QStringList TLeltarmodul_NyomtatasForm::ShownColumns(bool differences, const CountSheetPrintOptions& o) {
    return shownColumns(differences ? kDifferenceDefaults : kSheetDefaults, o);
}

// Needs no print object, so a choice of columns can be checked before anything is loaded or built.
bool TLeltarmodul_NyomtatasForm::ColumnsFit(bool differences, const CountSheetPrintOptions& o) {
    return columnsFit(differences ? SchemeKind::LeltarKulonbsegNyomtatas : SchemeKind::LeltarivNyomtatas,
                      o.landscape, Columns(differences), ShownColumns(differences, o));
}

// Both public builders end here. Spec runs first and fills m_rows, which the report's cell
// callback depends on.
Report& TLeltarmodul_NyomtatasForm::build(const CountSheetHeader& header,
                                          const QList<CountSheetPrintRow>& rows,
                                          const CountSheetPrintOptions& o, bool differences) {
    return m_report.Build(Spec(header, rows, o, differences));
}

// Loads header and items afresh from the company database, so the preview shows the saved sheet
// and not edits still open in an editor.
void TLeltarmodul_NyomtatasForm::PreviewSheet(int number, int year, const CountSheetPrintOptions& options) {
    DbConnection& c = DataModule().CompanyConnection();
    BuildSheet(CountSheet::LoadHeader(c, number, year), StoredRows(c, number, year), options);
    // The logging hook may be unset, hence the test. The event is logged once the report is built
    // and before the preview opens, so it doesn't tell whether anything was printed.
    if (Session().LogEvent)
        Session().LogEvent(22007, 0, QString(), QString());
    preview(QStringLiteral("lapok_leltar_lekerdezes.htm"), true, false);
}

bool TLeltarmodul_NyomtatasForm::PreviewDifferences(int number, int year, Differences kind,
                                                    const CountSheetPrintOptions& options) {
    DbConnection& c = DataModule().CompanyConnection();
    // Filtering has to follow StoredRows: each row carries its decimals by then, whereas dropping
    // items earlier would shift the pairing by position.
    const QList<CountSheetPrintRow> rows = DifferenceRows(StoredRows(c, number, year), kind);
    // With no difference of the requested kind the method stops before the header is loaded, so
    // neither a report nor a log event comes about and the caller gets false.
    if (rows.isEmpty()) {
        ShowWarning(Msg::MSG_NINCS_TETEL);
        return false;
    }
    BuildDifferences(CountSheet::LoadHeader(c, number, year), rows, options);
    if (Session().LogEvent)
        Session().LogEvent(22008, 0, QString(), QString());
    preview(QStringLiteral("lapok_leltar_lekerdezes.htm"), true, false);
    return true;
}

// Prints what the caller passes in, without loading the sheet and without logging an event, unlike
// PreviewSheet.
void TLeltarmodul_NyomtatasForm::PreviewWorkingCopy(const CountSheetHeader& header,
                                                    const QList<CountSheetItem>& items,
                                                    const CountSheetPrintOptions& options) {
    BuildSheet(header, WorkingRows(items), options);
    preview(QStringLiteral("lapok_leltar_keszites.htm"), true, false);
}

} // namespace cv
