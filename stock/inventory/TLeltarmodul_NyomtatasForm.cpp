// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/TLeltarmodul_NyomtatasForm.h"

#include "stock/StockReportHelpers.h"

#include "printing/preview/TSPreviewForm1.h"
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

ReportElement* label(Report& r, ReportBand* band, const QString& name, double left, double top, double width,
                     const QString& caption = {}, ReportAlign align = ReportAlign::Left, bool bold = false,
                     double points = 8) {
    ReportElement* e = AddReportElement(r, band, ReportElementKind::Label, name, left, top, width,
                                        points * 0.5, caption, align);
    e->font.bold = bold;
    e->font.pointSize = points;
    return e;
}

// A column of the prints: its data field, the title's key and Hungarian text, its width in mm (0 takes
// what the others leave), the alignment.
struct PrintColumn {
    const char* field;
    const MessageConstant* title;
    double width;
    bool right;
};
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

const QStringList kSheetFields{QStringLiteral("ARUKOD"),          QStringLiteral("CIKKSZAM"),
                               QStringLiteral("GYARISZAM"),       QStringLiteral("MEGNEVEZES"),
                               QStringLiteral("EGYSEGAR"),        QStringLiteral("MENNYISEGRAKTAR"),
                               QStringLiteral("MENNYISEGTALALT"), QStringLiteral("MEGJEGYZES")};
const QStringList kSheetDefaults{QStringLiteral("ARUKOD"),          QStringLiteral("CIKKSZAM"),
                                 QStringLiteral("GYARISZAM"),       QStringLiteral("MEGNEVEZES"),
                                 QStringLiteral("MENNYISEGRAKTAR"), QStringLiteral("MENNYISEGTALALT")};
const QStringList kDifferenceDefaults{QStringLiteral("ARUKOD"), QStringLiteral("MEGNEVEZES"),
                                      QStringLiteral("MENNYISEGRAKTAR"),
                                      QStringLiteral("MENNYISEGKULONBSEG")};

QString dateText(const QDate& d) {
    return d.isValid() ? QLocale().toString(d, QStringLiteral("yyyy.MM.dd.")) : QString();
}

} // namespace

TLeltarmodul_NyomtatasForm::TLeltarmodul_NyomtatasForm(QObject* parent)
    : QObject(parent) {
    setObjectName(QStringLiteral("Leltarmodul_NyomtatasForm"));
}

TLeltarmodul_NyomtatasForm::~TLeltarmodul_NyomtatasForm() = default;

QString TLeltarmodul_NyomtatasForm::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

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
        if (q.next()) {
            r.unitPriceDecimals = q.value(0).toInt();
            r.quantityDecimals = q.value(1).toInt();
        }
        rows << r;
    }
    return rows;
}

QList<CountSheetPrintRow> TLeltarmodul_NyomtatasForm::DifferenceRows(const QList<CountSheetPrintRow>& rows,
                                                                     Differences kind) {
    QList<CountSheetPrintRow> kept;
    for (const CountSheetPrintRow& r : rows) {
        const double d = r.item.difference();
        if ((kind == Differences::Both && d != 0) || (kind == Differences::Shortages && d < 0) ||
            (kind == Differences::Surpluses && d > 0))
            kept << r;
    }
    return kept;
}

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

Report& TLeltarmodul_NyomtatasForm::build(const CountSheetHeader& header,
                                          const QList<CountSheetPrintRow>& rows,
                                          const CountSheetPrintOptions& o, bool differences) {
    m_rows = rows;
    m_report = std::make_unique<Report>(QStringLiteral("ppReport1"));
    Report& r = *m_report;
    r.documentName = differences ? formText("msgDokumentumKulonbseg", QStringLiteral("Leltár hiány/többlet"))
                                 : formText("msgDokumentumLeltariv", QStringLiteral("Leltárív"));
    const TNyomtatoSema scheme = ReadDocumentPrinterScheme(build::ProgramIdentifier(),
                                                           differences ? SchemeKind::LeltarKulonbsegNyomtatas
                                                                       : SchemeKind::LeltarivNyomtatas);
    if (o.landscape)
        std::swap(r.pageWidth, r.pageHeight);
    r.marginLeft = scheme.BalMargo;
    r.marginTop = scheme.FelsoMargo;
    r.marginRight = scheme.JobbMargo;
    r.marginBottom = scheme.AlsoMargo;
    r.printerSetup.printerName =
        scheme.PrinterName.isEmpty() ? QStringLiteral("Default") : scheme.PrinterName;
    r.printerSetup.copies = std::max(1, o.copies);
    r.passes = 2;
    const double w = r.printableWidth();

    m_pipeline = std::make_unique<FunctionPipeline>();
    m_pipeline->count = [this] { return int(m_rows.size()); };
    m_pipeline->read = [](int, const QString&) { return QVariant(); };
    r.setPipeline(QStringLiteral("Tetelek"), m_pipeline.get());
    r.pipelineName = QStringLiteral("Tetelek");

    // The columns shown, placed left to right; the name takes the width the others leave.
    QStringList shown =
        o.columns.isEmpty() ? (differences ? kDifferenceDefaults : kSheetDefaults) : o.columns;
    if (!o.serialNumbers)
        shown.removeAll(QStringLiteral("GYARISZAM"));
    struct Placed {
        const PrintColumn* column;
        double left;
        double width;
    };
    QList<Placed> placed;
    double fixed = 0;
    for (const PrintColumn& c : kColumns) {
        const QString f = QString::fromLatin1(c.field);
        if (!shown.contains(f) || (!differences && !kSheetFields.contains(f)))
            continue;
        placed.append({&c, 0, c.width});
        fixed += c.width + 2;
    }
    double x = 0;
    for (Placed& p : placed) {
        if (p.width == 0)
            p.width = std::max(20.0, w - fixed - 2);
        p.left = x;
        x += p.width + 2;
    }

    const QString titleText =
        differences
            ? (header.rontott
                   ? formText("msgLeltariKulonbsegekRontott", QStringLiteral("LELTÁR KÜLÖNBSÉGEK - RONTOTT"))
                   : formText("msgLeltariKulonbsegek", QStringLiteral("LELTÁR KÜLÖNBSÉGEK")))
            : (header.rontott
                   ? formText("msgLeltariKitoltoIvRontott", QStringLiteral("LELTÁRI KITÖLTŐ ÍV - RONTOTT"))
                   : formText("msgLeltariKitoltoIv", QStringLiteral("LELTÁRI KITÖLTŐ ÍV")));
    ReportBand* h = r.headerBand =
        new ReportBand(ReportBandKind::PageHeader, QStringLiteral("ppHeaderBand1"), &r);
    h->height = 34;
    label(r, h, QStringLiteral("ppLabelCim"), 0, 0, w, titleText, ReportAlign::Center, true, 16);
    const struct {
        const char* name;
        const char* caption;
        QString value;
        double left, top;
        bool bold;
    } cells[] = {
        {"lblIvSorszama", "Ív sorszáma:", header.key(), 0, 10, true},
        {"lblKelt", "Kelt:", dateText(header.kelt), 0, 15, false},
        {"lblFordulonap", "Forduló nap:", dateText(header.fordulonap), 60, 15, false},
        {"lblLezarva", "Lezárva:", dateText(header.lezarva), 120, 15, false},
        {"lblRaktar", "Raktár:", header.raktarnev, 0, 20, true},
    };
    for (const auto& c : cells) {
        label(r, h, QString::fromLatin1(c.name), c.left, c.top, 24,
              formText(c.name, QString::fromUtf8(c.caption)));
        label(r, h, QString::fromLatin1(c.name) + QStringLiteral("Adat"), c.left + 24, c.top, 34, c.value,
              ReportAlign::Left, c.bold);
    }
    for (const Placed& p : placed) {
        const QString title = p.column->title
                                  ? p.column->title->text()
                                  : formText("msgNettoKulonbseg", QStringLiteral("Nettó különbség"));
        label(r, h, QStringLiteral("Cim") + QLatin1String(p.column->field), p.left, 27, p.width, title,
              p.column->right ? ReportAlign::Right : ReportAlign::Left, true);
    }
    ReportElement* thick =
        AddReportElement(r, h, ReportElementKind::Line, QStringLiteral("ppLineCim"), 0, 32, x - 2, 0);
    thick->lineWeight = 1.5;

    // One line per item.
    ReportBand* d = r.detailBand =
        new ReportBand(ReportBandKind::Detail, QStringLiteral("ppDetailBand1"), &r);
    d->height = 5.5;
    d->autoHeight = true;
    QList<ReportElement*> cellsOut;
    for (const Placed& p : placed) {
        ReportElement* e =
            label(r, d, QStringLiteral("Adat") + QLatin1String(p.column->field), p.left, 0.5, p.width, {},
                  p.column->right ? ReportAlign::Right : ReportAlign::Left, false, differences ? 10 : 8);
        e->font.family = QStringLiteral("Arial");
        e->wordWrap = e->stretch = QLatin1String(p.column->field) == QLatin1String("MEGNEVEZES");
        cellsOut << e;
    }
    ReportElement* dots =
        AddReportElement(r, d, ReportElementKind::Line, QStringLiteral("ppLineSor"), 0, 5, x - 2, 0);
    dots->lineWeight = 0.75;
    dots->lineStyle = ReportLineStyle::Dot;
    dots->visible = o.dotLine;
    const QString currency = Session().BaseCurrencyName;
    d->beforePrint = [this, &r, placed, cellsOut, o, differences, currency] {
        const int n = r.recordNumber();
        if (n < 0 || n >= m_rows.size())
            return;
        const CountSheetPrintRow& row = m_rows[n];
        const CountSheetItem& i = row.item;
        const auto quantity = [&](double v) {
            return FormatAmount(row.quantityDecimals, v) + QLatin1Char(' ') + i.mee;
        };
        const auto money = [&](double v) {
            return FormatAmount(row.unitPriceDecimals, v) + QLatin1Char(' ') + currency;
        };
        for (int c = 0; c < placed.size(); ++c) {
            const QLatin1String f(placed[c].column->field);
            QString v;
            if (f == QLatin1String("ARUKOD"))
                v = i.arukod;
            else if (f == QLatin1String("CIKKSZAM"))
                v = i.cikkszam;
            else if (f == QLatin1String("GYARISZAM"))
                v = i.gyariszam;
            else if (f == QLatin1String("MEGNEVEZES"))
                v = i.megnevezes;
            else if (f == QLatin1String("EGYSEGAR"))
                v = money(i.egysegar);
            else if (f == QLatin1String("MENNYISEGRAKTAR"))
                v = quantity(i.mennyisegRaktar);
            else if (f == QLatin1String("MENNYISEGTALALT"))
                v = !differences && o.manualCount ? (o.dotLine ? QString() : QString(21, QLatin1Char('.')))
                                                  : quantity(i.mennyisegTalalt);
            else if (f == QLatin1String("MENNYISEGKULONBSEG"))
                v = quantity(i.difference());
            else if (f == QLatin1String("MEGJEGYZES"))
                v = i.megjegyzes;
            else if (f == QLatin1String("NETTOKULONBSEG"))
                v = money(i.egysegar * (i.mennyisegRaktar - i.mennyisegTalalt));
            cellsOut[c]->setCaption(v);
        }
    };

    // The sheet's remark after the items.
    ReportBand* s = r.summaryBand =
        new ReportBand(ReportBandKind::Summary, QStringLiteral("ppSummaryBand1"), &r);
    s->height = 8;
    ReportElement* remark =
        label(r, s, QStringLiteral("ppMegjegyzes"), 0, 2, w, header.megjegyzes, ReportAlign::Left, false, 10);
    remark->wordWrap = remark->stretch = true;

    ReportBand* f = r.footerBand =
        new ReportBand(ReportBandKind::PageFooter, QStringLiteral("ppFooterBand1"), &r);
    f->height = differences ? 6 : 14;
    if (!differences) {
        AddReportElement(r, f, ReportElementKind::Line, QStringLiteral("ppLineAlairas"), 0, 6, 60, 0)
            ->lineWeight = 0.75;
        label(r, f, QStringLiteral("lblRogzitette"), 0, 7, 60,
              formText("lblRogzitette", QStringLiteral("Rögzítette")), ReportAlign::Center);
    }
    ReportElement* page =
        label(r, f, QStringLiteral("ppOldalszam"), w - 40, differences ? 1 : 7, 40, {}, ReportAlign::Right);
    f->beforePrint = [&r, page] {
        page->setCaption(QString::number(r.pageNumber()) + QStringLiteral(". ") + Msg::rsOldal.text());
    };
    return r;
}

void TLeltarmodul_NyomtatasForm::preview(const QString& helpPage) {
    TSPreviewForm1& form = SPreviewForm1();
    form.SetTextMode(false);
    PreviewDocument doc;
    doc.report = m_report.get();
    doc.helpPage = helpPage;
    form.ShowDocument(doc);
}

void TLeltarmodul_NyomtatasForm::PreviewSheet(int number, int year, const CountSheetPrintOptions& options) {
    DbConnection& c = DataModule().CompanyConnection();
    BuildSheet(CountSheet::LoadHeader(c, number, year), StoredRows(c, number, year), options);
    if (Session().LogEvent)
        Session().LogEvent(22007, 0, QString(), QString());
    preview(QStringLiteral("lapok_leltar_lekerdezes.htm"));
}

bool TLeltarmodul_NyomtatasForm::PreviewDifferences(int number, int year, Differences kind,
                                                    const CountSheetPrintOptions& options) {
    DbConnection& c = DataModule().CompanyConnection();
    const QList<CountSheetPrintRow> rows = DifferenceRows(StoredRows(c, number, year), kind);
    if (rows.isEmpty()) {
        ShowWarning(Msg::MSG_NINCS_TETEL);
        return false;
    }
    BuildDifferences(CountSheet::LoadHeader(c, number, year), rows, options);
    if (Session().LogEvent)
        Session().LogEvent(22008, 0, QString(), QString());
    preview(QStringLiteral("lapok_leltar_lekerdezes.htm"));
    return true;
}

void TLeltarmodul_NyomtatasForm::PreviewWorkingCopy(const CountSheetHeader& header,
                                                    const QList<CountSheetItem>& items,
                                                    const CountSheetPrintOptions& options) {
    BuildSheet(header, WorkingRows(items), options);
    preview(QStringLiteral("lapok_leltar_keszites.htm"));
}

} // namespace cv
