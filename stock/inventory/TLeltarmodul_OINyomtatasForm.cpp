// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/TLeltarmodul_OINyomtatasForm.h"

#include "printing/report/Report.h"
#include "printing/schemes/PrinterSchemes.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"

#include <QCollator>
#include <QSqlQuery>

#include <algorithm>

namespace cv {

namespace {

// Used by the constructor and by text(), so the column titles and the print's other texts are
// looked up under one form name.
const char kFormName[] = "Leltarmodul_OINyomtatasForm";

// A text of the print's own, for the column lists read without a print at hand.
QString text(const char* key, const char* hungarian) {
    // An empty lookup result counts as not translated. The Hungarian fallback is decoded as UTF-8
    // because it holds accented letters, while keys and form name are plain ASCII.
    const QString own = GetFormText(QString::fromLatin1(kFormName), QString::fromLatin1(key));
    return own.isEmpty() ? QString::fromUtf8(hungarian) : own;
}

// A column of the prints: its data field, its title (a shared caption or one of the print's own),
// its width in mm (0: the name), right-aligned, printed on the summary, on the differences.
struct PrintColumn {
    const char* field;
    // May be null only if ownKey is set: Columns dereferences it whenever it doesn't use the
    // print's own text.
    const MessageConstant* title;
    // With no shared title, this text serves wherever the column appears. Next to a shared title
    // it replaces that title on the summary only.
    const char* ownKey;
    const char* ownHungarian;
    double width;
    bool right;
    // This flag and the next decide alone where a column is offered; a column with both unset
    // would never appear.
    bool summary;
    bool differences;
};
// The order here is the order of the offered columns. Stock value belongs to the summary only, the
// three difference columns to the differences only. The fixed widths add up to 196 mm on the
// summary and 244 mm on the differences, before the name gets any room, so a full choice may not
// fit the page.
const PrintColumn kColumns[] = {
    {"ARUKOD", &Msg::rvArukod, nullptr, nullptr, 24, false, true, true},
    {"CIKKSZAM", &Msg::rvCikkszam, nullptr, nullptr, 22, false, true, true},
    {"GYARISZAM", &Msg::rvGyariszam, nullptr, nullptr, 22, false, true, true},
    {"MEGNEVEZES", &Msg::rvMegnevezes, nullptr, nullptr, 0, false, true, true},
    {"EGYSEGAR", &Msg::rvEgysegAr, nullptr, nullptr, 24, true, true, true},
    {"MENNYISEGRAKTAR", &Msg::rvRaktariMenny, "msgRogzitettMenny", "Rögzített menny.", 24, true, true, true},
    {"MENNYISEGTALALT", &Msg::rvFelleltMenny, nullptr, nullptr, 24, true, true, true},
    {"KESZLETERTEK", &Msg::rvKeszletertek, nullptr, nullptr, 26, true, true, false},
    {"MENNYISEGKULONBSEG", &Msg::rvKulombseg, nullptr, nullptr, 22, true, false, true},
    {"KULNETTOERTEK", nullptr, "msgKulonbNetto", "Különb. (Nettó)", 26, true, false, true},
    {"KULKESZLETERTEK", nullptr, "msgKulonbKeszletert", "Kül. (Készletért.)", 26, true, false, true},
    {"MEGJEGYZES", &Msg::rvMegjegyzes, nullptr, nullptr, 30, false, true, true}};

// Fixed widths of this set: 24 + 24 + 26 = 74 mm, the rest going to the name.
const QStringList kSummaryDefaults{QStringLiteral("ARUKOD"), QStringLiteral("MEGNEVEZES"),
                                   QStringLiteral("MENNYISEGTALALT"), QStringLiteral("KESZLETERTEK")};
// Names only fields whose differences flag is set in kColumns; a default outside the offered
// columns would have no width or title.
const QStringList kDifferenceDefaults{QStringLiteral("ARUKOD"), QStringLiteral("MEGNEVEZES"),
                                      QStringLiteral("MENNYISEGRAKTAR"),
                                      QStringLiteral("MENNYISEGKULONBSEG")};

} // namespace

TLeltarmodul_OINyomtatasForm::TLeltarmodul_OINyomtatasForm(QObject* parent)
    : InventoryPrint(QString::fromLatin1(kFormName), parent) {}

TLeltarmodul_OINyomtatasForm::~TLeltarmodul_OINyomtatasForm() = default;

// Works in three steps whose order matters: load the items, attach the decimals by position, then
// sort by name. Sorting before the decimals are attached would give lines the decimals of other
// items.
QList<SummaryPrintRow> TLeltarmodul_OINyomtatasForm::StoredRows(DbConnection& c, int number, int year) {
    const QList<CountSheetSummaryItem> items = CountSheetSummary::LoadItems(c, number, year);
    // Ordered by sorszam to run in step with LoadItems, on whose order the pairing relies.
    QSqlQuery q = c.exec(QStringLiteral("SELECT kegysegar, kmennyiseg, knetto FROM leltarosszesito_tetel "
                                        "WHERE fejlec_sorszam = ? AND fejlec_evszam = ? ORDER BY sorszam"),
                         {number, year});
    QList<SummaryPrintRow> rows;
    for (const CountSheetSummaryItem& i : items) {
        SummaryPrintRow r;
        r.item = i;
        // A line without a matching row keeps 0 for all three decimals, the struct's defaults.
        if (q.next()) {
            r.unitPriceDecimals = q.value(0).toInt();
            r.quantityDecimals = q.value(1).toInt();
            r.netDecimals = q.value(2).toInt();
        }
        rows << r;
    }
    // Compares by the rules of the locale; by plain character codes a name starting with "Á" would
    // come after those starting with "Z".
    QCollator collator;
    // The stable sort leaves lines with equal names in the order in which they were loaded, so
    // repeated prints of the same data list them alike.
    std::stable_sort(rows.begin(), rows.end(),
                     [&collator](const SummaryPrintRow& a, const SummaryPrintRow& b) {
                         return collator.compare(a.item.megnevezes, b.item.megnevezes) < 0;
                     });
    return rows;
}

// Keeps the order of the editor's list, without the sort by name that StoredRows applies, and
// gives each line the session's decimals.
QList<SummaryPrintRow> TLeltarmodul_OINyomtatasForm::WorkingRows(const QList<CountSheetSummaryItem>& items) {
    QList<SummaryPrintRow> rows;
    for (const CountSheetSummaryItem& i : items)
        rows.append({i, Session().UnitPriceDecimals, Session().QuantityDecimals, Session().NetDecimals});
    return rows;
}

// Filters kColumns by the flag of the requested print and settles each title on the way.
QList<InventoryReportColumn> TLeltarmodul_OINyomtatasForm::Columns(bool differences) {
    QList<InventoryReportColumn> columns;
    for (const PrintColumn& c : kColumns) {
        if (!(differences ? c.differences : c.summary))
            continue;
        // The book quantity is the "recorded" quantity on the summary.
        const bool own = c.ownKey && (!c.title || !differences);
        // MENNYISEGRAKTAR has both titles: the summary shows its own "Rögzített menny.", the
        // differences the shared rvRaktariMenny. KULNETTOERTEK has no shared title and so takes
        // its own text.
        const QString title = own ? text(c.ownKey, c.ownHungarian) : c.title->text();
        // The last value keeps a column out of the workbook when false, which here holds for the
        // serial number alone.
        columns.append({QString::fromLatin1(c.field), title, c.width, c.right,
                        QLatin1String(c.field) != QLatin1String("GYARISZAM")});
    }
    return columns;
}

QStringList TLeltarmodul_OINyomtatasForm::ShownColumns(bool differences, const CountSheetPrintOptions& o) {
    return shownColumns(differences ? kDifferenceDefaults : kSummaryDefaults, o);
}

// Has to pick the same scheme kinds as build, so that the widths are measured against the page the
// print will really use.
bool TLeltarmodul_OINyomtatasForm::ColumnsFit(bool differences, const CountSheetPrintOptions& o) {
    return columnsFit(differences ? SchemeKind::LeltarOsszesitoKulonbsegNyomtatas
                                  : SchemeKind::LeltarOsszesitoNyomtatas,
                      o.landscape, Columns(differences), ShownColumns(differences, o));
}

Report& TLeltarmodul_OINyomtatasForm::BuildSummary(const CountSheetSummaryHeader& header,
                                                   const QList<SummaryPrintRow>& rows,
                                                   const CountSheetPrintOptions& options) {
    return build(header, rows, options, false);
}

Report& TLeltarmodul_OINyomtatasForm::BuildDifferences(const CountSheetSummaryHeader& header,
                                                       const QList<SummaryPrintRow>& rows,
                                                       const CountSheetPrintOptions& options) {
    return build(header, rows, options, true);
}

// Does the whole job for both prints: fills the spec, stores the rows and hands the spec to the
// report. The differences flag selects scheme, names, columns and header layout together, so they
// can't get out of step.
Report& TLeltarmodul_OINyomtatasForm::build(const CountSheetSummaryHeader& header,
                                            const QList<SummaryPrintRow>& rows,
                                            const CountSheetPrintOptions& o, bool differences) {
    InventoryReportSpec spec = newSpec(header.key(),
                                       differences ? SchemeKind::LeltarOsszesitoKulonbsegNyomtatas
                                                   : SchemeKind::LeltarOsszesitoNyomtatas,
                                       o);
    spec.documentName =
        differences ? formText("msgDokumentumOsszKulonbseg", QStringLiteral("Összesített különbségek"))
                    : formText("msgDokumentumOsszesito", QStringLiteral("Összesítő ív"));
    spec.columns = Columns(differences);
    spec.shown = ShownColumns(differences, o);
    // The voided titles are complete texts with keys of their own, not a suffix added to the
    // normal title, so each one is translated separately.
    spec.title =
        differences
            ? (header.rontott
                   ? formText("msgLeltarOsszKulonbRontott",
                              QStringLiteral("LELTÁR ÖSSZESÍTETT KÜLÖNBSÉGEK - RONTOTT"))
                   : formText("msgLeltarOsszKulonb", QStringLiteral("LELTÁR ÖSSZESÍTETT KÜLÖNBSÉGEK")))
            : (header.rontott
                   ? formText("msgLeltarOsszesitoRontott", QStringLiteral("LELTÁRI ÖSSZESÍTŐ ÍV - RONTOTT"))
                   : formText("msgLeltarOsszesito", QStringLiteral("LELTÁRI ÖSSZESÍTŐ ÍV")));
    // In the workbook the cut-off day stands right of the number, as on the page.
    const int cutOffLabel = differences ? 7 : 4;
    // Number and cut-off day share workbook row 1: the number uses columns 0 and 2, the day 4 and
    // 6 on the summary, or 7 and 9 on the differences. The issue date follows in row 2.
    spec.header = headerCells({
        {"lblIvSorszama", "Ív sorszáma:", header.key(), 0, 10, true, 1, 0, 2},
        {"lblFordulonap", "Forduló nap:", dateText(header.fordulonap), 60, 10, false, 1, cutOffLabel,
         cutOffLabel + 2},
        {"lblKelt", "Kelt:", dateText(header.kelt), 0, 15, false, 2, 0, 2},
    });
    spec.remark = header.megjegyzes;
    // Must be set before the report is built, as the cell callback indexes this member. A later
    // build with the same object overwrites it.
    m_rows = rows;
    spec.rowCount = int(rows.size());
    const QString currency = Session().BaseCurrencyName;
    // Holds this and a copy of the currency name, nothing from the parameters, so it stays usable
    // after build returns as long as the print object lives.
    spec.cell = [this, currency](int n, const QString& f) {
        const SummaryPrintRow& row = m_rows[n];
        const CountSheetSummaryItem& i = row.item;
        InventoryReportCell c;
        // The three amounts are taken from the item as they are, not recalculated from price and
        // quantity, and shown with the line's net decimals. Other fields go to itemCell, which
        // gets only the price and quantity decimals.
        if (f == QLatin1String("KESZLETERTEK"))
            setNumber(c, i.keszletertek, row.netDecimals, currency);
        else if (f == QLatin1String("KULNETTOERTEK"))
            setNumber(c, i.kulNettoertek, row.netDecimals, currency);
        else if (f == QLatin1String("KULKESZLETERTEK"))
            setNumber(c, i.kulKeszletertek, row.netDecimals, currency);
        else
            itemCell(i, f, row.unitPriceDecimals, row.quantityDecimals, currency, c);
        return c;
    };
    return m_report.Build(spec);
}

// Reads the saved summary from the company database, builds it, logs the event if a hook is set,
// and opens the preview last.
void TLeltarmodul_OINyomtatasForm::PreviewSummary(int number, int year,
                                                  const CountSheetPrintOptions& options) {
    DbConnection& c = DataModule().CompanyConnection();
    BuildSummary(CountSheetSummary::LoadHeader(c, number, year), StoredRows(c, number, year), options);
    if (Session().LogEvent)
        Session().LogEvent(22106, 0, QString(), QString());
    preview(QStringLiteral("lapok_leltar_lekerdezes.htm"), true, true);
}

bool TLeltarmodul_OINyomtatasForm::PreviewDifferences(int number, int year, Differences kind,
                                                      const CountSheetPrintOptions& options) {
    DbConnection& c = DataModule().CompanyConnection();
    // The full list is loaded, given its decimals and sorted before the filter, so the kept lines
    // are still in name order if the filter keeps their sequence.
    const QList<SummaryPrintRow> rows = DifferenceRows(StoredRows(c, number, year), kind);
    // An empty result ends with a warning and false, before the header is read or an event logged.
    if (rows.isEmpty()) {
        ShowWarning(Msg::MSG_NINCS_TETEL);
        return false;
    }
    BuildDifferences(CountSheetSummary::LoadHeader(c, number, year), rows, options);
    if (Session().LogEvent)
        Session().LogEvent(22107, 0, QString(), QString());
    preview(QStringLiteral("lapok_leltar_lekerdezes.htm"), true, true);
    return true;
}

// Takes header and lines from the caller, reads no stored summary and logs no event.
void TLeltarmodul_OINyomtatasForm::PreviewWorkingCopy(const CountSheetSummaryHeader& header,
                                                      const QList<CountSheetSummaryItem>& items,
                                                      const CountSheetPrintOptions& options) {
    BuildSummary(header, WorkingRows(items), options);
    // Both flags are false here, whereas the previews of stored summaries pass true for both: an
    // unsaved working copy is for viewing only.
    preview(QStringLiteral("lapok_leltar_lekerdezes.htm"), false, false);
}

} // namespace cv
