// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/intrastat/IntrastatStatementReport.h"

#include "common/DataSet.h"
#include "common/DisplayFormat.h"
#include "platform/Errors.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/Report.h"
#include "printing/report/ReportBuilders.h"
#include "reports/ReportMessages.h"

namespace cv {

namespace {

// Serves as both the size and the pitch of a box, so neighbouring frames share an edge and a row
// of n boxes is n * 5 mm wide: the eight boxes of the commodity code run from 28 to 68, just
// before the label at 72.
constexpr double kBox = 5; // a digit box, millimetres

// Labels, wrapped texts and box characters are all created through here, so the font family of the
// statement is set in one place.
ReportElement* text(Report& r, ReportBand* band, const QString& name, const QString& caption, double left,
                    double top, double width, double points = 7, bool bold = false) {
    ReportElement* e = AddReportLabel(r, band, name, caption, left, top, width, points, bold);
    e->font.family = QStringLiteral("DejaVu Sans");
    return e;
}

// A wrapped text of several lines.
ReportElement* memo(Report& r, ReportBand* band, const QString& name, const QString& caption, double left,
                    double top, double width, double height, double points = 7) {
    ReportElement* e = text(r, band, name, caption, left, top, width, points);
    e->wordWrap = true;
    // Replaces the height the label was created with; a caller must leave this much room below
    // `top`, since the elements around it have fixed positions.
    e->height = height;
    return e;
}

ReportElement* frame(Report& r, ReportBand* band, const QString& name, double left, double top, double width,
                     double height) {
    ReportElement* e = AddReportElement(r, band, ReportElementKind::Shape, name, left, top, width, height);
    e->lineWeight = 0.5;
    return e;
}

// A row of digit boxes, one character each, named name1, name2, ...; `fill` gives the characters
// when the band prints.
void boxes(Report& r, ReportBand* band, const QString& name, double left, double top, int count,
           std::function<QString()> fill) {
    // The character sits 0.8 mm below the top of its frame and is as wide as the box, so centring
    // puts it in the middle. Only the character has a print callback; the frame prints even when
    // there is nothing to put in it.
    for (int i = 0; i < count; ++i) {
        frame(r, band, name + QStringLiteral("Keret%1").arg(i + 1), left + i * kBox, top, kBox, kBox);
        ReportElement* c =
            text(r, band, name + QString::number(i + 1), {}, left + i * kBox, top + 0.8, kBox, 9);
        c->align = ReportAlign::Center;
        // `fill` and `i` are captured by value because the callback runs long after this loop has
        // ended. The whole text is asked for once per box, and mid() yields an empty string past
        // its end, so a short text leaves the boxes on the right blank.
        c->onPrint = [fill, i](ReportElement& e) { e.setCaption(fill().mid(i, 1)); };
    }
}

// The width is a minimum: padded(7, 3) gives "007", but a number with more digits comes out in
// full. Callers that fill a fixed row of boxes therefore cut the text themselves.
QString padded(int value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares Report, and
// the unique_ptr needs the complete type to delete it.
IntrastatStatementReport::IntrastatStatementReport() = default;
IntrastatStatementReport::~IntrastatStatementReport() = default;

int IntrastatStatementReport::PageCount(int items) {
    // Integer division rounded up: 5 items give 9 / 5 = 1 page, 11 give 15 / 5 = 3. An empty list
    // gives 4 / 5 = 0, which is raised to 1, so the form still prints one sheet of blank items.
    return std::max(1, (items + ItemsPerPage - 1) / ItemsPerPage);
}

void IntrastatStatementReport::CheckSize(int items) {
    // At five items a page the page limit is reached first: 495 items fill 99 pages, and 496 need
    // 100 and are refused.
    if (items > MaxItems || PageCount(items) > MaxPages)
        throw ECorvantis(Msg::MSG_INTRASTAT_TUL_SOK_TETEL.arg(items, PageCount(items)));
}

// Copies the rows in the order of the list. That order decides the item number and the page of
// each item, as both are derived from the record's position.
QList<IntrastatStatementItem> IntrastatStatementReport::ItemsOf(const DataSet& list) {
    QList<IntrastatStatementItem> items;
    // A column the data set lacks reads as an invalid QVariant, which behaves like a null: empty
    // text, zero as a number. A misspelt field name therefore shows up as a blank on the form, not
    // as an error.
    const auto value = [&list](int row, const char* field) {
        const Field* f = list.findField(QString::fromLatin1(field));
        return f ? list.valueAt(row, *f) : QVariant();
    };
    for (int row = 0; row < list.recordCount(); ++row) {
        IntrastatStatementItem i;
        i.commodityCode = value(row, "knkod").toString().trimmed();
        i.description = value(row, "megnevezes").toString().trimmed();
        i.memberState = value(row, "orszag").toString().trimmed();
        // The non-EU country prints only when the invoice names one.
        i.nonEuCountry = value(row, "is_neuorszag_str").toString().trimmed();
        i.deliveryTerms = value(row, "is_szallfelt").toString().trimmed();
        const QVariant transaction = value(row, "is_ugyletkod"), transport = value(row, "is_szallmod");
        // Null has to be tested before the conversion, because toInt() turns it into 0. A null
        // code stays blank on the form, while a stored 0 is printed as "0".
        i.transactionCode = transaction.isNull() ? QString() : QString::number(transaction.toInt());
        i.transportMode = transport.isNull() ? QString() : QString::number(transport.toInt());
        // The list query returns 0 as the quantity when there is no supplementary unit, so the
        // number alone can't tell "no unit" from a real zero; this flag does.
        i.hasUnit = !value(row, "mee").toString().trimmed().isEmpty();
        // Mass and quantity come already rounded by the list query; the amount is a plain sum and
        // gets its whole-number form only when printed.
        i.mass = value(row, "szummasuly").toDouble();
        i.quantity = value(row, "szummamennyiseg").toDouble();
        i.amount = value(row, "szummanetto").toDouble();
        items << i;
    }
    return items;
}

// Null marks a filler record. With 7 items on two pages the records run from 0 to 9, and 7, 8 and
// 9 have no item. The pointer refers into m_data, so it holds only until the next Build.
const IntrastatStatementItem* IntrastatStatementReport::item(int record) const {
    return record >= 0 && record < m_data.items.size() ? &m_data.items[record] : nullptr;
}

Report& IntrastatStatementReport::Build(const IntrastatStatementData& data) {
    // Checked before any member changes: when this throws, the previously built report and its
    // data are still intact.
    CheckSize(int(data.items.size()));
    // The print callbacks read the items through item(), after Build has returned, so the object
    // keeps its own copy and doesn't depend on the caller's data.
    m_data = data;
    // Deletes the report of an earlier Build, so references and pointers obtained from it become
    // invalid. The callbacks below capture `this` and the report, so this object must neither move
    // nor go away while the report is in use.
    m_report = std::make_unique<Report>(QStringLiteral("ppReport1"));
    Report& r = *m_report;
    const bool arrivals = data.arrivals;
    r.documentName = arrivals ? QStringLiteral("Intrastat vásárlások") : QStringLiteral("Intrastat eladások");
    r.marginTop = 5;
    r.marginBottom = 1;
    r.marginLeft = 9;
    r.marginRight = 1.2;
    r.passes = 2;
    // Read after the margins are set, because full-width and right-hand elements below are sized
    // from it.
    const double w = r.printableWidth();
    const int pages = PageCount(int(data.items.size()));
    // The record count is rounded up to whole pages, which is what fills the last sheet: 7 items
    // give 2 * 5 = 10 records. The pipeline supplies only this count; the values come from m_data
    // by record number.
    m_rows.count = [pages] { return pages * ItemsPerPage; };
    r.pipelineName = QStringLiteral("ppDBPipeline1");
    // The report is given the address of m_rows, which is why the pipeline is a member and not a
    // local of Build.
    r.setPipeline(r.pipelineName, &m_rows);

    // ---- header: the office, the kind, the sheet and the period
    ReportBand* h = r.headerBand =
        new ReportBand(ReportBandKind::PageHeader, QStringLiteral("ppHeaderBand1"), &r);
    h->height = 79.904;
    text(r, h, QStringLiteral("ppLabelKSH"), QStringLiteral("KÖZPONTI STATISZTIKAI HIVATAL"), 0, 0, 110, 10,
         true);
    text(r, h, QStringLiteral("ppLabelElerhetoseg"),
         QStringLiteral("Telefon: (1) 345-6000, e-mail: info@ksh.hu, honlap: www.ksh.hu"), 0, 5, 110);
    ReportElement* registration = text(r, h, QStringLiteral("ppLabelNyilvSzam"),
                                       arrivals ? QStringLiteral("Nyilvántartási szám: 2013/05")
                                                : QStringLiteral("Nyilvántartási szám: 2011/05"),
                                       120, 0, w - 120, 8, true);
    registration->align = ReportAlign::Right;
    ReportElement* law =
        memo(r, h, QStringLiteral("ppLabelKotelezo"),
             QStringLiteral("Az adatszolgáltatás a 247/2005 (XI. 14.) Korm. rendelet alapján kötelező."), 120,
             5, w - 120, 7);
    law->align = ReportAlign::Right;
    memo(r, h, QStringLiteral("ppRichTextKotelezettek"),
         QStringLiteral("Adatszolgáltatásra kötelezettek: az Európai Unió tagállamaival termékforgalmat "
                        "lebonyolító, a felvételbe bevont gazdasági szervezetek."),
         0, 13, w, 7);
    ReportElement* kind =
        text(r, h, QStringLiteral("ppLabelFajta"),
             arrivals ? QStringLiteral("INTRASTAT BEÉRKEZÉS") : QStringLiteral("INTRASTAT KISZÁLLÍTÁS"), 40,
             22, w - 80, 14, true);
    kind->align = ReportAlign::Center;
    ReportElement* simplified = text(r, h, QStringLiteral("ppLabelEgyszerusitett"),
                                     QStringLiteral("/egyszerűsített/"), 40, 29, w - 80, 9);
    simplified->align = ReportAlign::Center;
    // The callback asks for the page number when the band prints. Both this frame and the one
    // below appear on every sheet; only the cross moves from one to the other.
    boxes(r, h, QStringLiteral("ppElsoLap"), 0, 22, 1,
          [&r] { return r.pageNumber() == 1 ? QStringLiteral("x") : QString(); });
    text(r, h, QStringLiteral("ppLabelElsoLap"), QStringLiteral("Első lap"), 7, 23, 25, 8);
    boxes(r, h, QStringLiteral("ppPotlap"), 0, 29, 1,
          [&r] { return r.pageNumber() > 1 ? QStringLiteral("x") : QString(); });
    text(r, h, QStringLiteral("ppLabelPotlap"), QStringLiteral("Pótlap"), 7, 30, 25, 8);

    // For the two registration number rows: the frames print, the digits stay blank, as the
    // statement data carries no such numbers.
    const auto empty = [] { return QString(); };
    text(r, h, QStringLiteral("ppLabel1"), QStringLiteral("1. Adatszolgáltató törzsszáma:"), 0, 39, 48, 8,
         true);
    boxes(r, h, QStringLiteral("ppTorzsszam1_"), 50, 38, 8, empty);
    text(r, h, QStringLiteral("ppLabel1Nev"), QStringLiteral("neve:"), 0, 45, 90, 8);
    text(r, h, QStringLiteral("ppLabel1Cim"), QStringLiteral("címe:"), 0, 51, 90, 8);
    text(r, h, QStringLiteral("ppLabel2"), QStringLiteral("2. A jelentést készítő törzsszáma:"), 100, 39, 52,
         8, true);
    boxes(r, h, QStringLiteral("ppTorzsszam2_"), 154, 38, 8, empty);
    text(r, h, QStringLiteral("ppLabel2Nev"), QStringLiteral("neve:"), 100, 45, 90, 8);
    text(r, h, QStringLiteral("ppLabel2Cim"), QStringLiteral("címe:"), 100, 51, 90, 8);

    // A local copy that the month callback can capture by value. Only the start of the filter
    // range names the period: 2026.03.05 prints "2026." and the boxes 0 and 3, whatever the end
    // date is.
    const QDate from = data.from;
    text(r, h, QStringLiteral("ppLabel3"), QStringLiteral("3. Időszak (év, hó):"), 0, 61, 30, 8, true);
    text(r, h, QStringLiteral("ppEv"),
         from.isValid() ? QString::number(from.year()) + QLatin1Char('.') : QString(), 31, 60.8, 12, 9);
    boxes(r, h, QStringLiteral("ppHo"), 43, 60, 2,
          [from] { return from.isValid() ? padded(from.month(), 2) : QString(); });
    text(r, h, QStringLiteral("ppLabel4"), QStringLiteral("4. Lapszám:"), 58, 61, 18, 8, true);
    // Padded to one digit more than there are boxes, then the first is dropped: 7 becomes "007"
    // and prints 07. A hundredth page would print 00, which the page limit in CheckSize prevents.
    boxes(r, h, QStringLiteral("ppLapszam"), 76, 60, 2, [&r] { return padded(r.pageNumber(), 3).mid(1); });
    // The labels of 5 and 6 take the room their bold words need (about 34 mm) before their boxes.
    text(r, h, QStringLiteral("ppLabel5"), QStringLiteral("5. Lapszám összesen:"), 88, 61, 35, 8, true);
    // Uses the count worked out from the items, the same one that sizes the pipeline, so the total
    // agrees with the sheets the records fill.
    boxes(r, h, QStringLiteral("ppLapOsszesen"), 124, 60, 2, [pages] { return padded(pages, 3).mid(1); });
    const int count = int(data.items.size());
    text(r, h, QStringLiteral("ppLabel6"), QStringLiteral("6. Tételszám összesen:"), 136, 61, 35, 8, true);
    // Counts the real items, not the fillers. Same cut as for the pages, with three boxes: 45
    // becomes "0045" and prints 045.
    boxes(r, h, QStringLiteral("ppTetelszam"), 172, 60, 3, [count] { return padded(count, 4).mid(1); });
    ReportElement* rule =
        AddReportElement(r, h, ReportElementKind::Line, QStringLiteral("ppLineFejlec"), 0, 77, w, 0);
    rule->lineWeight = 1.5;

    // ---- one item a detail band; the blank fillers print their labels only
    ReportBand* d = r.detailBand =
        new ReportBand(ReportBandKind::Detail, QStringLiteral("ppDetailBand1"), &r);
    // No page break is set here, so five items a sheet rests on the heights. Header 79.904, five
    // bands of 34, footer 35.19 and the vertical margins 6 make 291.094 mm; on a 297 mm A4 sheet
    // the remaining 5.906 has no room for a sixth band. Changing any of these heights or
    // ItemsPerPage means doing this sum again.
    d->height = 34;
    frame(r, d, QStringLiteral("ppShapeTetel"), 0, 0.5, w, 32.5);
    // Evaluated at print time, so one set of elements serves every record; recordNumber() is used
    // as a zero-based index into the items.
    const auto current = [this, &r] { return item(r.recordNumber()); };
    // Makes the `fill` function for a row of boxes from a pointer to one of the item's text
    // members. The inner lambda copies `current`, which is a local of Build and is gone when the
    // band prints. Fillers give an empty text, longer values are cut to the number of boxes.
    const auto field = [current](QString IntrastatStatementItem::*member, int length) {
        return [current, member, length] {
            const IntrastatStatementItem* i = current();
            return i ? (i->*member).left(length) : QString();
        };
    };
    // For values printed as plain text instead of boxes. `of` is called only with an existing
    // item, so the formatting lambdas need no null check. The element is returned so that a caller
    // can restyle it.
    const auto value = [&r, d, current](const QString& name, double left, double top, double width,
                                        std::function<QString(const IntrastatStatementItem&)> of) {
        ReportElement* e = text(r, d, name, {}, left, top, width, 9, true);
        e->onPrint = [current, of](ReportElement& el) {
            const IntrastatStatementItem* i = current();
            el.setCaption(i ? of(*i) : QString());
        };
        return e;
    };
    text(r, d, QStringLiteral("ppLabel7"), QStringLiteral("7. Tételsorszám"), 1, 1.5, 25);
    ReportElement* number = text(r, d, QStringLiteral("ppTetelSorszam"), {}, 1, 6, 20, 9, true);
    // Numbering runs on across the sheets: the first item of page 2 is record 5 and prints "6.".
    // Fillers get no number, although they do have a record number.
    number->onPrint = [current, &r](ReportElement& e) {
        e.setCaption(current() ? QString::number(r.recordNumber() + 1) + QLatin1Char('.') : QString());
    };
    text(r, d, QStringLiteral("ppLabel8"), QStringLiteral("8. Termék kódja"), 28, 1.5, 40);
    boxes(r, d, QStringLiteral("ppTermekKod"), 28, 5.5, 8, field(&IntrastatStatementItem::commodityCode, 8));
    text(r, d, QStringLiteral("ppLabel9"), QStringLiteral("9. Termék megnevezése"), 72, 1.5, 60);
    ReportElement* name = value(QStringLiteral("ppMegnevezes"), 72, 5.5, w - 74,
                                [](const IntrastatStatementItem& i) { return i.description; });
    // The description can be long, so it wraps within 7.5 mm in a smaller regular font, replacing
    // the bold 9 points set by `value`. Its bottom edge at 13 stays above the next row of labels
    // at 13.5.
    name->wordWrap = true;
    name->height = 7.5;
    name->font.pointSize = 8;
    name->font.bold = false;

    text(r, d, QStringLiteral("ppLabel10"), QStringLiteral("10. Ügyletkód"), 1, 13.5, 25);
    // Codes are filled from the left without padding: "11" takes both boxes, a one-digit code
    // leaves the second one blank.
    boxes(r, d, QStringLiteral("ppUgyletkod"), 1, 17.5, 2,
          field(&IntrastatStatementItem::transactionCode, 2));
    text(r, d, QStringLiteral("ppLabel11"), QStringLiteral("11. Szállítási feltétel"), 28, 13.5, 32);
    boxes(r, d, QStringLiteral("ppSzallFelt"), 28, 17.5, 3, field(&IntrastatStatementItem::deliveryTerms, 3));
    text(r, d, QStringLiteral("ppLabel12"), QStringLiteral("12. Fuvarozási mód"), 62, 13.5, 28);
    boxes(r, d, QStringLiteral("ppSzallMod"), 62, 17.5, 1, field(&IntrastatStatementItem::transportMode, 1));
    // The direction changes only the caption; the member state comes from the same field either
    // way.
    text(r, d, QStringLiteral("ppLabel13"),
         arrivals ? QStringLiteral("13. Feladó tagállam") : QStringLiteral("13. Rendeltetési tagállam"), 92,
         13.5, 45);
    boxes(r, d, QStringLiteral("ppTagallam"), 92, 17.5, 2, field(&IntrastatStatementItem::memberState, 2));
    text(r, d, QStringLiteral("ppLabel14"),
         arrivals ? QStringLiteral("14. Származási ország") : QStringLiteral("14. EU-n kívüli rend. ország"),
         140, 13.5, w - 141);
    boxes(r, d, QStringLiteral("ppNeuOrszag"), 140, 17.5, 2, field(&IntrastatStatementItem::nonEuCountry, 2));

    text(r, d, QStringLiteral("ppLabel15"), QStringLiteral("15. Nettó tömeg (kg)"), 1, 24.5, 36);
    // Up to three decimals, to match the list query, which keeps three below 1 kg and rounds
    // larger masses to whole kilograms.
    value(QStringLiteral("ppNettoTomeg"), 1, 28.5, 36,
          [](const IntrastatStatementItem& i) { return FormatFloat(QStringLiteral("0.###"), i.mass); });
    text(r, d, QStringLiteral("ppLabel16"), QStringLiteral("16. Mennyiség (kiegészítő  mértékegységben)"), 40,
         24.5, 58);
    // Blank when the commodity code has no supplementary unit, so that the query's 0 isn't
    // reported as a quantity.
    value(QStringLiteral("ppMennyiseg"), 40, 28.5, 55, [](const IntrastatStatementItem& i) {
        return i.hasUnit ? FormatFloat(QStringLiteral("#0"), i.quantity) : QString();
    });
    text(r, d, QStringLiteral("ppLabel17"), QStringLiteral("17. Számlázott összeg (Ft)"), 100, 24.5, 45);
    value(QStringLiteral("ppSzamlazottOsszeg"), 100, 28.5, 45,
          [](const IntrastatStatementItem& i) { return FormatFloat(QStringLiteral("#0"), i.amount); });
    text(r, d, QStringLiteral("ppLabel18"), QStringLiteral("18. Statisztikai érték (Ft)"), 150, 24.5,
         w - 151);

    // ---- footer: where to send it, who filled it in, the office's notes
    ReportBand* f = r.footerBand =
        new ReportBand(ReportBandKind::PageFooter, QStringLiteral("ppFooterBand1"), &r);
    // The footer holds fixed texts only and has no print callbacks. Its height is part of the sum
    // that keeps five items on a sheet.
    f->height = 35.19;
    memo(r, f, QStringLiteral("ppLabelKuldendo"),
         QStringLiteral("Küldendő: 1 példányban a KSH, Intrastat 1428 Budapest, Pf. 12. címre. Beérkezési "
                        "határidő: a tárgyhót követő hónap 15. napja"),
         0, 1, w, 7);
    text(r, f, QStringLiteral("ppLabel19"), QStringLiteral("19. A kitöltő személy adatai"), 0, 9, 80, 8,
         true);
    text(r, f, QStringLiteral("ppLabelNev"), QStringLiteral("Név:"), 0, 13.5, 55);
    text(r, f, QStringLiteral("ppLabelTelefon"), QStringLiteral("Telefon:"), 58, 13.5, 55);
    text(r, f, QStringLiteral("ppLabelEmail"), QStringLiteral("E-mail:"), 0, 18, 55);
    text(r, f, QStringLiteral("ppLabelFax"), QStringLiteral("Fax:"), 58, 18, 55);
    text(r, f, QStringLiteral("ppLabel20"), QStringLiteral("20. Hely és dátum"), 120, 9, 60, 8, true);
    text(r, f, QStringLiteral("ppLabelAlairas"), QStringLiteral("A kitöltő személy aláírása"), 120, 18, 55);
    text(r, f, QStringLiteral("ppLabelPH"), QStringLiteral("PH"), 185, 18, 10);
    memo(r, f, QStringLiteral("ppLabelFigyelmeztetes"),
         QStringLiteral("Az adatszolgáltatás statisztikai célra történik. Valótlan adatok közlése, "
                        "adatszolgáltatás megtagadása, késedelmes adatszolgáltatás büntető-, illetve "
                        "szabálysértési eljárást vonhat maga után."),
         0, 23, w, 7);
    text(r, f, QStringLiteral("ppLabelBizalmas"), QStringLiteral("A közölt adatokat bizalmasan kezeljük."), 0,
         30.5, w, 7, true);
    // The report stays owned by this object; the reference is good until the next Build or the
    // object's destruction.
    return r;
}

// Does nothing until a Build has succeeded.
void IntrastatStatementReport::Preview() {
    if (!m_report)
        return;
    PreviewDocument doc;
    // A plain pointer without ownership: this object has to outlive the preview's use of the
    // report.
    doc.report = m_report.get();
    doc.helpPage = QStringLiteral("lapok_intrastat.htm");
    doc.pdfTitle =
        m_data.arrivals ? QStringLiteral("Intrastat_beerkezes") : QStringLiteral("Intrastat_kiszallitas");
    SPreviewForm1().SetTextMode(false);
    SPreviewForm1().ShowDocument(doc);
}

} // namespace cv
