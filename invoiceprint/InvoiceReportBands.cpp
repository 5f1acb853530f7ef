// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoiceprint/InvoiceReportBands.h"

#include "common/AmountWords.h"
#include "common/Amounts.h"
#include "common/DataSet.h"
#include "common/DateFormat.h"
#include "common/Dialogs.h"
#include "common/DocumentRoutines.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TextLines.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "invoiceprint/TDMSzamlaNyomt.h"
#include "platform/BuildConstants.h"
#include "platform/TextFormat.h"
#include "printing/PrintHelpers.h"
#include "printing/RichTextHelpers.h"
#include "printing/report/ReportEngine.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextDocument>
#include <cmath>

namespace cv {

namespace {

// Joined to the maker line and to its translation in StartFirstPass and returned by WebAddress, so
// a change here reaches the printed footer and the callers of WebAddress together.
const QString kWebAddress = QStringLiteral("www.corvantis.hu");

// A width or size setting in millimetres or points; one that is not a number takes its default.
double numberSetting(const InvoicePrintSettings& settings, const QString& key, double defaultValue) {
    bool ok = false;
    const double v = settings.text(key, QString::number(defaultValue))
                         .trimmed()
                         .replace(QLatin1Char(','), QLatin1Char('.'))
                         .toDouble(&ok);
    // Zero and negative numbers take the default too, so a width setting of 0 does not hide a
    // column; columns are switched off by their visible flag in layoutColumns.
    return ok && v > 0 ? v : defaultValue;
}

// Brings a stored text, HTML or plain, to plain text so that htmlLines can escape it without
// printing tags. A text that does not look like rich text is returned untouched, because setHtml
// would fold its line breaks into spaces and the party block would lose its lines.
QString plainText(const QString& stored) {
    if (!Qt::mightBeRichText(stored))
        return stored;
    QTextDocument d;
    d.setHtml(stored);
    return d.toPlainText();
}

QString htmlLines(const QStringList& lines, bool firstBig, bool allBig) {
    QString html;
    for (int i = 0; i < lines.size(); ++i) {
        const bool big = allBig || (firstBig && i == 0);
        const QString style =
            big ? QStringLiteral("font-family:Tahoma; font-size:16pt; font-weight:bold; font-style:italic")
                : QStringLiteral("font-family:Tahoma; font-size:12pt");
        // The line is escaped so that "&" or "<" in a name prints as itself. The two-argument form
        // of arg fills both places in one pass, so a "%1" inside the party's text is not taken for
        // a place marker.
        html += QStringLiteral("<p style=\"margin:0; %1\">%2</p>").arg(style, lines[i].toHtmlEscaped());
    }
    return html;
}

} // namespace

// The module's report is dereferenced here, so ppReport1 must exist before this object is built,
// and the module and its report must outlive it.
InvoiceReportBands::InvoiceReportBands(TDMSzamlaNyomt& module)
    : m(module)
    , r(*module.ppReport1) {}

// Gives the report element of a literal name through m_elementCache. The first request for a name
// creates a null entry, which is then filled through the reference found. The cache keeps
// addresses, so the elements must not be replaced while this object is in use. Names put together
// at run time, such as "NettoMemo" with "2", go to r.element directly.
ReportElement& InvoiceReportBands::e(const char* name) const {
    // The handlers name their elements by literals; each is looked up once.
    ReportElement*& found = m_elementCache[name];
    if (!found)
        found = &r.element(QLatin1String(name));
    return *found;
}

// Writes a number with the given decimals, a space and the invoice currency. m_currency is set at
// the start of ReportBeforePrint, so calls belong after that point. Amounts in the VAT currency
// are put together separately in fillTable.
QString InvoiceReportBands::amount(int decimals, double value) const {
    return FormatAmount(decimals, value) + QLatin1Char(' ') + m_currency;
}

// Dictionary text by code and language column; column 0 is the Hungarian text, n is usually
// m.InvoiceLanguage.
QString InvoiceReportBands::caption(int code, int n) const {
    return m.Dictionary.text(code, n);
}

// The report's record number is a zero-based index into m.Items. Outside that range the result is
// null, so callers have to test it. The pointer refers to the element inside m.Items and stays
// good only while that container is not changed.
const InvoiceItem* InvoiceReportBands::currentItem() const {
    const int i = r.recordNumber();
    return i >= 0 && i < m.Items.size() ? &m.Items[i] : nullptr;
}

// Connects the report's events to the methods of this class. The handlers hold this object's
// address, so it must live as long as the report can run. ReportBeforePrint fixes the layout of
// the run; the band handlers then fill in records, pages and groups. The element handlers below
// make the last decision on visibility, row by row or group by group.
void InvoiceReportBands::Install() {
    r.beforePrint = [this] { ReportBeforePrint(); };
    r.startFirstPass = [this] { StartFirstPass(); };
    r.band(QStringLiteral("ppHeaderBand1")).beforePrint = [this] { HeaderBeforePrint(); };
    r.band(QStringLiteral("ppHeaderBand1")).beforeGenerate = [this] { HeaderBeforeGenerate(); };
    ReportBand& detail = r.band(QStringLiteral("ppDetailBand1"));
    detail.beforeGenerate = [this] { DetailBeforeGenerate(); };
    detail.beforePrint = [this] { DetailBeforePrint(); };
    r.band(QStringLiteral("ppGroupHeaderBand1")).afterPrint = [this] { GroupHeaderAfterPrint(); };
    r.band(QStringLiteral("ppGroupFooterBand1")).beforeGenerate = [this] { GroupFooterBeforeGenerate(); };
    r.band(QStringLiteral("ppFooterBand1")).beforeGenerate = [this] { FooterBeforeGenerate(); };
    r.band(QStringLiteral("ppSummaryBand1")).beforeGenerate = [this] { SummaryBeforeGenerate(); };

    // The separator line over each item but the first under a column header.
    e("ppDotline").onPrint = [this](ReportElement& line) {
        // m_afterHeader is raised by ReportBeforePrint and after the group header prints. The flag
        // is lowered on the next line whether or not the separators are switched on, so the first
        // item under a header has no line and the second has one.
        line.visible = m.ItemSeparatorLine && !m_afterHeader;
        m_afterHeader = false;
    };
    // Advance-deduction rows show no tariff number, unit, quantity, unit price or serial number.
    for (const char* name :
         {"DetailVtsz", "DetailMee", "DetailMennyiseg", "DetailEgysegAr", "DetailGyariszam"})
        e(name).onPrint = [this](ReportElement& el) {
            // Visibility is worked out anew for each row, because an advance row hides these
            // fields and the next ordinary row must show them again. m_columnShown, filled in
            // layoutColumns, remembers whether the column prints at all: a column switched off
            // there stays off here, and a field not registered there counts as shown.
            const InvoiceItem* item = currentItem();
            el.visible =
                m_columnShown.value(&el, true) && !m.AdvanceInvoice && !(item && item->advanceNumber != 0);
        };
    // The upper text prints on every page or on the first only (unless it runs on from page 1).
    e("ppRichFelsoSzoveg").onPrint = [this](ReportElement& text) {
        text.visible = r.pageNumber() <= 1 || r.headerOverflow() || m_upperTextOnEveryPage;
    };
    // The tables of the deducted advances and of the grand total show only with advance rows.
    const auto advanceTables = [this](ReportElement& el) {
        // This test can switch an element off but not on: el.visible is part of the condition.
        // GroupFooterBeforeGenerate has to set the elements visible first for the group, otherwise
        // one hidden for a group without advance rows would stay hidden for the next.
        const InvoiceItem* item = currentItem();
        el.visible = el.visible && item && m.Breakdown.hasAdvanceRows(item->group) && !m.VatFreeInvoice;
    };
    for (const char* name : {"SumSatir2", "Sumsatir2Line", "SumSatir3", "Sumsatir3line", "GElolegLabel1",
                             "GElolegLabel2", "GElolegLabel3"})
        e(name).onPrint = advanceTables;
    const auto vatCurrency = [this](ReportElement& el) {
        // With a VAT currency the width is the 31.75 mm that placeTables also reserves for this
        // column; keep the two equal. Without one the element is hidden and narrowed to zero. The
        // shown branch leaves visibility alone, so an earlier decision to hide the column stands.
        if (VatCurrencyShown()) {
            el.width = 31.75;
        } else {
            el.width = 0;
            el.visible = false;
        }
    };
    for (const char* name : {"ppLabel24", "AfaMemoAlapvaluta", "OsszAfaAlapvaluta"})
        e(name).onPrint = vatCurrency;
    for (const char* name : {"ppLabel22", "AfaMemoAlapvaluta2", "OsszAfaAlapvaluta2", "ppLabel25",
                             "AfaMemoAlapvaluta3", "OsszAfaAlapvaluta3"})
        e(name).onPrint = [advanceTables, vatCurrency](ReportElement& el) {
            // Both tests can only switch off, so these elements print when the group has advance
            // rows and a VAT currency is shown.
            advanceTables(el);
            vatCurrency(el);
        };
    e("DetailGyariszam").onGetText = [this](ReportElement&, QString& text) {
        // DetailBeforePrint gives an item without weight a zero with the unit. The text is emptied
        // here so that the column stays blank. When the column carries serial numbers the text is
        // left as it is.
        const InvoiceItem* item = currentItem();
        if (m_weightsPrinted && item && item->weight == 0)
            text.clear();
    };
}

// ---- before the report runs ------------------------------------------------------------------------

void InvoiceReportBands::ApplyInvoiceFont() {
    // Puts the chosen font on the labels outside the detail band. With "Tahoma" the method returns
    // before touching an element. Elements of other kinds, such as memos and rich texts, are
    // passed over, and so are the payment mode and the three totals of table 1.
    const QString font = m.Settings.text(QStringLiteral("Szamla betutipus"), QStringLiteral("Tahoma"));
    if (font == QLatin1String("Tahoma"))
        return;
    ReportBand* detail = r.detailBand;
    for (ReportElement* el : r.allElements()) {
        if (el->kind != ReportElementKind::Label || el->band == detail)
            continue;
        const QString name = el->objectName();
        if (name == QLatin1String("DetailFizmod") || name == QLatin1String("OsszNetto") ||
            name == QLatin1String("OsszAfa") || name == QLatin1String("OsszBrutto"))
            continue;
        el->font.family = font;
    }
    // Sorszam is set by name, so it gets the font whatever the loop's tests on kind, band and name
    // decide about it.
    e("Sorszam").font.family = font;
}

void InvoiceReportBands::SetupDeliveryTerms() {
    // Delivery terms print on outgoing invoices that are neither storno nor corrective and whose
    // IS_SZALLFELT is not blank. HeaderBeforePrint reads the visibility of Paritaslabel to place
    // the reference memo beside the terms, so this must have run before the first header.
    const bool shown = !m.StornoOrCorrective && !m.IncomingInvoice &&
                       !m.HeaderText(QStringLiteral("IS_SZALLFELT")).trimmed().isEmpty();
    e("Paritaslabel").visible = shown;
    e("DetailPAritas").visible = shown;
}

void InvoiceReportBands::SetupVatFreeLayout() {
    // Exchanges table 1 of the VAT summary for the four plain total captions. This is a starting
    // state: GroupFooterBeforeGenerate sets the parts of table 1 again for its group, and
    // HideSummaryTotalLabels then hides the four captions.
    const bool vat = !m.VatFreeInvoice;
    for (const char* name :
         {"ppLabel9", "ppLabel12", "ppLabel13", "ppLabel24", "ppLabel14", "Afakulcsmemo", "NettoMemo",
          "Afamemo", "AfaMemoAlapvaluta", "BruttoMemo", "Osszesen2", "ppLine2", "SumSatir1", "Sumsatir1Line",
          "OsszNetto", "OsszAfa", "OsszAfaAlapvaluta", "OsszBrutto"})
        e(name).visible = vat;
    for (const char* name : {"Osszesen1", "NettoLabel", "AfaLabel", "BruttoLabel"})
        e(name).visible = !vat;
}

void InvoiceReportBands::BuildBuyerBlock() {
    // The address is brought to plain text first and split afterwards, so HTML paragraphs and
    // plain line breaks both end up as lines. ppRichVevo2 receives the plain text, ppRichVevo the
    // formatted one, whose height layoutHeader measures. This method therefore has to run before
    // the report starts.
    const QString text = plainText(m.TextValue(QStringLiteral("EGYEDICIM")).toString());
    const QStringList lines = SplitLines(text);
    // Only the part before the first line break is the name in large letters.
    const bool hasBreak = lines.size() > 1;
    e("ppRichVevo2").setCaption(text);
    // A text of "Name", "Town", "Street" prints its first line at 16 pt and the others at 12 pt;
    // the single line "Name" stays at 12 pt. An empty text gives an empty caption without any
    // paragraph.
    e("ppRichVevo").setCaption(text.isEmpty() ? QString() : htmlLines(lines, hasBreak, false));
}

void InvoiceReportBands::BuildSellerBlock() {
    QString text;
    // The seller text has three sources. From the editor it is the header's SZALLITOCIM; for a
    // stored outgoing invoice it is the text kept with that invoice in kimeno; for an incoming
    // invoice it is the own company profile, since this box then holds the party that received the
    // goods.
    if (m.PrintFromEditor) {
        text = m.HeaderText(QStringLiteral("SZALLITOCIM"));
    } else if (!m.IncomingInvoice) {
        text = m.DM()
                   .ADOConnection1
                   .scalar(QStringLiteral("SELECT szallitocim FROM kimeno WHERE szamlaszam = ?"),
                           {m.InvoiceNumber()})
                   .toString();
    } else {
        // The profile is looked up by its name, which is a message text in the base language; when
        // that language has no such text, the constant's default is searched for instead.
        QString profile = GetBaseLanguageMessageText(Msg::rsAlapbeallitas.key());
        if (profile.isEmpty())
            profile = Msg::rsAlapbeallitas.defaultText();
        // Several profiles may carry the same name. Ordering by sorszam with a limit of one makes
        // the choice repeatable: the lowest number wins. Without a valid result text stays empty,
        // and so does the block.
        const QVariant own = m.DM().ADOConnection1.scalar(
            QStringLiteral("SELECT leiras FROM szallitotorzs WHERE megnevezes = ? ORDER BY sorszam LIMIT 1"),
            {profile});
        if (own.isValid())
            text = own.toString();
    }
    // The company data is stored with CR LF, LF or CR line ends: each ends one line of the block.
    text = plainText(text);
    const QStringList lines = SplitLines(text);
    // Here the first line is large even when it is the only one, unlike in the buyer block.
    e("ppRichSzallito").setCaption(text.isEmpty() ? QString() : htmlLines(lines, true, false));
}

void InvoiceReportBands::ReadPrintContext() {
    // Dates of a foreign or bilingual invoice take the language's own pattern and separator; the
    // program's own formats are left alone.
    if (m.Bilingual || m.InvoiceLanguage > 0) {
        // The language number is joined to the setting names: language 2 reads "Datumelvalaszt2"
        // and "Datumformatum2". A value that is not a whole number counts as 0, for the separator
        // and the pattern separately. The resulting m_dateFormat serves the three header dates,
        // the reference date and the guarantee deadline, so ReadPrintContext must run before the
        // report does.
        const QString n = QString::number(m.InvoiceLanguage);
        bool ok = false;
        int separator = m.Settings.text(QStringLiteral("Datumelvalaszt") + n, QStringLiteral("0")).toInt(&ok);
        if (!ok)
            separator = 0;
        int pattern = m.Settings.text(QStringLiteral("Datumformatum") + n, QStringLiteral("0")).toInt(&ok);
        if (!ok)
            pattern = 0;
        m_dateFormat = BuildDateDisplayFormat(pattern, separator);
    } else {
        m_dateFormat = QStringLiteral("yyyy.mm.dd.");
    }
    // The number of copies printed so far is read once for the run. HeaderBeforePrint compares it
    // with 0 to choose between the marks of a first print and those of a repeated one.
    m_printedBefore = m.GetPrintedCopies(m.InvoiceNumber());
    // First date from which the VAT currency may print. One closing period is removed before
    // parsing, so "2008.01.04." and "2008.01.04" both give 4 January 2008. A text that is no date
    // in this pattern falls back to that same day, which keeps the comparison in VatCurrencyShown
    // against a valid date.
    m_optionalVatDate = [this] {
        QString t = m.Settings
                        .text(QStringLiteral("Opcionalis AFA feltuntetese szamlan datumtol"),
                              QStringLiteral("2008.01.04."))
                        .trimmed();
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
        const QDate d = QDate::fromString(t, QStringLiteral("yyyy.MM.dd"));
        return d.isValid() ? d : QDate(2008, 1, 4);
    }();
    // An incoming invoice is never treated as electronic here; its number is not even looked up.
    m_electronic = !m.IncomingInvoice && IsElectronicInvoice(m.InvoiceNumber());
    const InvoiceTitleKind kind = m.Kind();
    // Cleared first, so that the date of a previously printed invoice cannot remain. It is then
    // read for storno and corrective invoices alone, the two cases in which HeaderBeforePrint
    // prints a date with the reference.
    m_referenceDate.clear();
    if (!m.IncomingInvoice && (kind.storno || kind.corrective)) {
        // When an invoice is both storno and corrective, the storno number decides, in the same
        // order as the reference lines in HeaderBeforePrint.
        const QString other = kind.storno ? m.HeaderText(QStringLiteral("STORNOSZAM"))
                                          : m.HeaderText(QStringLiteral("HELYESBITOSZAM"));
        const QVariant d = m.DM().ADOConnection1.scalar(
            QStringLiteral("SELECT teljesites FROM kimeno WHERE szamlaszam = ?"), {other.trimmed()});
        // The performance date of the invoice referred to, in the format chosen above. A missing
        // or null date becomes an empty string rather than a formatted invalid date.
        m_referenceDate =
            d.isValid() && !d.isNull()
                ? FormatDateText(m_dateFormat.isEmpty() ? QStringLiteral("yyyy.mm.dd.") : m_dateFormat,
                                 d.toDateTime().date())
                : QString();
    }
    // The VAT rates are copied into a map by code, so the item lines and tables need no data set
    // while printing. A later row with the same code replaces the earlier one.
    m_vatRates.clear();
    DataSet& rates = m.DM().Afakulcs;
    // The data set is shared with the rest of the program: it is opened only if it was closed, and
    // closed again only in that case, so other users find it as they left it.
    const bool wasOpen = rates.isActive();
    if (!wasOpen)
        rates.open();
    const Field* kod = rates.findField(QStringLiteral("KOD"));
    const Field* letter = rates.findField(QStringLiteral("BETUKOD"));
    const Field* percent = rates.findField(QStringLiteral("KULCS"));
    // Without a KOD column the loop does not start and the map stays empty; RateText then prints
    // the rate in numbers. A missing letter or percent column gives an empty letter or 0 while the
    // row is still kept.
    for (int row = 0; kod && row < rates.recordCount(); ++row)
        m_vatRates.insert(rates.valueAt(row, *kod).toString().trimmed().toInt(),
                          {letter ? rates.valueAt(row, *letter).toString() : QString(),
                           percent ? rates.valueAt(row, *percent).toDouble() : 0});
    if (!wasOpen)
        rates.close();
}

// The extra VAT column prints when the VAT currency is named, differs from the invoice currency,
// and the invoice is dated on or after the optional date. With the default of 4 January 2008 an
// invoice of the 3rd has no such column and one of the 4th has. An invalid KELT compares as
// earlier than every valid date, so it shows none.
bool InvoiceReportBands::VatCurrencyShown() const {
    const QString currency = m.Currency();
    const QString vatCurrency = m.HeaderText(QStringLiteral("AFAVALUTANEM"));
    return !vatCurrency.isEmpty() && currency != vatCurrency &&
           m.HeaderDate(QStringLiteral("KELT")) >= m_optionalVatDate;
}

// ---- captions (the dictionary) ---------------------------------------------------------------------

int InvoiceReportBands::SetDictionaryCaption(ReportElement& label, int n) {
    // Sets a label's caption from the dictionary entry of its tag. The result is 0 when there is
    // no entry, and the caption is then left alone. Otherwise it is the Hungarian length plus one,
    // the place where the foreign part begins in a one-line bilingual caption: "oldal/page" gives
    // 6, and mid(6) is "page". In one language the result just tells that a caption was set.
    if (!m.Dictionary.contains(label.tag))
        return 0;
    const QString name = label.objectName();
    // Headings of the VAT-currency column in the three tables carry the currency in brackets after
    // the text. In a bilingual caption it stands once, after the foreign part.
    const bool vatCurrencyHeader = name == QLatin1String("ppLabel22") || name == QLatin1String("ppLabel24") ||
                                   name == QLatin1String("ppLabel25");
    const QString suffix =
        vatCurrencyHeader
            ? QStringLiteral(" (") + m.HeaderText(QStringLiteral("AFAVALUTANEM")) + QLatin1Char(')')
            : QString();
    // Labels inside ppRegion2 are the column headings. They and the four captions of the dates row
    // take two lines on a bilingual invoice: 9 mm with word wrap instead of 4.5 mm. layoutHeader
    // builds on these heights, so captions must be set before the layout.
    const bool inHeading =
        label.parentElement && label.parentElement->objectName() == QLatin1String("ppRegion2");
    const bool dateCaption = name == QLatin1String("LabelFizMod") ||
                             name == QLatin1String("LabelTeljesites") ||
                             name == QLatin1String("LabelKelte") || name == QLatin1String("LabelEsedek");
    const QString hungarian = caption(label.tag, 0);
    const QString foreign = caption(label.tag, n);
    if (!m.Bilingual) {
        label.setCaption(foreign + suffix);
        // One line again, the due-date caption too: a bilingual print before left them two lines high.
        if (inHeading || dateCaption) {
            label.height = 4.5;
            label.wordWrap = false;
        }
        return int(label.caption().size()) + 1;
    }
    // autoSize is switched off so that the fixed height of two lines is kept. The foreign text
    // starts after a slash and a line break here, one character later than the returned position
    // says; the one caller that uses the position passes a label outside this branch.
    if (inHeading || dateCaption) {
        label.setCaption(hungarian + QStringLiteral("/\n") + foreign + suffix);
        label.wordWrap = true;
        label.autoSize = false;
        label.height = 9;
    } else {
        label.setCaption(hungarian + QLatin1Char('/') + foreign + suffix);
    }
    return int(hungarian.size()) + 1;
}

InvoiceReportBands::PaymentMode InvoiceReportBands::PaymentModeTexts() const {
    // Looks up the payment mode's names. The header's own text stands in for the Hungarian one
    // when the buyer is not resident in Hungary. Without a matching fizmod row both parts stay
    // empty.
    const int mode = m.HeaderValue(QStringLiteral("FizetesiMod")).toInt();
    QSqlQuery q = m.DM().ADOConnection1.exec(
        QStringLiteral(
            "SELECT szoveg1, szoveg2, szoveg3, szoveg4, szoveg5, szoveg6 FROM fizmod WHERE kod = ?"),
        {mode});
    PaymentMode p;
    if (q.next()) {
        p.hungarian = m.HungarianResidence() ? q.value(0).toString()
                                             : m.HeaderText(QStringLiteral("FizetesiModSzoveg"));
        // Language 0 takes szoveg1 and language 5 takes szoveg6. Numbers outside 0 to 5 are
        // brought to the nearer end, so that the column index stays within the query.
        p.foreign = q.value(qBound(0, m.InvoiceLanguage, 5)).toString();
    }
    return p;
}

void InvoiceReportBands::SetPaymentModeText() {
    // A bilingual invoice prints both names. Otherwise the Hungarian field is used for language 0
    // or a Hungarian buyer, whatever the language of the invoice, and the foreign one in the
    // remaining case.
    const PaymentMode p = PaymentModeTexts();
    QString text;
    if (m.Bilingual)
        text = p.hungarian + QLatin1Char('/') + p.foreign;
    else if (m.InvoiceLanguage == 0 || m.HungarianResidence())
        text = p.hungarian;
    else
        text = p.foreign;
    e("DetailFizmod").setCaption(text);
}

// These four elements share the footer line's size. StartFirstPass derives the height of the
// footer band from the font of memLablec, so a change made later than that would no longer fit the
// band.
void InvoiceReportBands::SetFooterFontSize(double size) {
    for (const char* name : {"memLablec", "OldalSzam", "IdegenOldalszam", "FolytatasLabel"})
        e(name).font.pointSize = size;
}

void InvoiceReportBands::SetupOutgoingLayout() {
    // ReportBeforePrint runs this for incoming invoices too, as the common base, and
    // SetupIncomingLayout then changes what differs. Visibilities are set in both directions
    // because the same report may have printed an incoming invoice before.
    e("BejovoCaption").visible = false;
    e("LabelVegosszeg").visible = true;
    e("Peldanyszam").visible = true;
    e("Sorszam").visible = true;
    // One setting hides both the amount in words and the footer memo. The amount in words also
    // needs the Hungarian build. SummaryBeforeGenerate gives the words no room when they are
    // hidden.
    const bool hideWords = m.Settings.flag(QStringLiteral("LABELAZAZLETAKAR"), QStringLiteral("0"));
    e("LabelAzaz").visible = build::IsHungarianBuild() && !hideWords;
    e("memLablec").visible = !hideWords;
    e("Labelosszespeldany").visible = build::IsHungarianBuild();
    const int n = m.InvoiceLanguage;
    // The foreign page number: "/ " and the page number and the foreign page word.
    {
        // The probe is a label outside the report, used to get the foreign page word through
        // SetDictionaryCaption. Having no parent and a name of its own, it takes the one-line
        // form, for which the returned position is right. In a bilingual caption mid cuts off the
        // Hungarian word and the slash; in one language the whole caption is taken. Without an
        // entry the word is empty.
        ReportElement probe(ReportElementKind::Label, QStringLiteral("probe"));
        probe.tag = 38;
        const int at = SetDictionaryCaption(probe, n);
        const QString word = at > 0 ? probe.caption().mid(m.Bilingual ? at : 0) : QString();
        e("IdegenOldalszam").displayFormat = QStringLiteral("\"/ \"0\"%1\"").arg(word);
    }
    // A tag is the label's dictionary code, and 0 marks a label without one. Changes of tag, such
    // as that of FejlecGyariszam, must therefore come before this loop.
    for (ReportElement* el : r.allElements())
        if (el->tag != 0 && el->kind == ReportElementKind::Label)
            SetDictionaryCaption(*el, n);
    // The colons are added after the loop, which would overwrite them. Because the loop sets the
    // captions of labels with a dictionary entry afresh at each run, the colons do not pile up
    // when the report is printed again.
    e("Paritaslabel").setCaption(e("Paritaslabel").caption() + QStringLiteral(": "));
    e("LabelGarancia").setCaption(e("LabelGarancia").caption() + QLatin1Char(':'));
    e("LabelJoteljesites").setCaption(e("LabelJoteljesites").caption() + QLatin1Char(':'));
    // The shading follows the caption height just set: with dictionary captions 9 + 1 = 10 mm when
    // bilingual, 4.5 + 1 = 5.5 mm otherwise. layoutHeader later moves the shading and places the
    // line under it again.
    e("Satir3").height = e("LabelFizMod").height + 1;
    e("ppHeaderline2").top = e("Satir3").bottom();
    e("LabelRontott").font.pointSize = m.Bilingual ? 34 : 50;
    SetFooterFontSize(m.Bilingual ? 7 : 8);
    e("ppRegion2").height = m.Bilingual ? 14.288 : 7.144;
    // The foreign page number has no width and is hidden on an invoice in one language; OldalSzam
    // is wider then. FooterBeforeGenerate places the two from these widths.
    e("IdegenOldalszam").width = m.Bilingual ? 20 : 0;
    e("IdegenOldalszam").visible = m.Bilingual;
    e("OldalSzam").width = m.Bilingual ? 43.088 : 65.088;
    e("ppSorszamLabel").width = m.Bilingual ? 50 : 19;
    e("Labelosszespeldany").font.pointSize = m.Bilingual ? 7 : 9;
    e("lblSulyOsszesen").setCaption(e("lblSulyOsszesen").caption() + QLatin1Char(':'));
}

void InvoiceReportBands::SetupIncomingLayout() {
    // Both numbers come from the open window when printing from the editor, and from the stored
    // header otherwise or when there is no window. The caption reads, for example, "A-17 (B-3)":
    // the supplier's number, then the registration number.
    const QString supplier = m.PrintFromEditor && m.Source ? m.Source->supplierInvoiceNumber()
                                                           : m.HeaderText(QStringLiteral("szamlaszam"));
    const QString registration =
        m.PrintFromEditor && m.Source ? m.Source->registrationNumber() : m.HeaderText(QStringLiteral("kod"));
    e("BejovoCaption").setCaption(supplier + QStringLiteral(" (") + registration + QLatin1Char(')'));
    e("BejovoCaption").visible = true;
    for (const char* name : {"Sorszam", "LabelAzaz", "Peldanyszam", "Labelosszespeldany"})
        e(name).visible = false;
    // The captions of the two boxes change places: BuildSellerBlock fills the left box with the
    // own company on an incoming invoice, and there that company is the buyer.
    e("ppSzallitoLabel").setCaption(Msg::rsVevo.text());
    e("ppVevoLabel").setCaption(Msg::rsSzallito.text());
    // The title is set directly from the texts. HeaderBeforePrint leaves the caption of an
    // incoming invoice's title alone, so this one stays for the whole run.
    e("ppLabel1")
        .setCaption(m.Texts.bejovoSzamlaNyomtatvany + QLatin1Char(' ') +
                    (m.WithStockReceipt ? m.Texts.keszletrevetel : m.Texts.keszletrevetelNelkul));
}

// ---- ppReport1BeforePrint --------------------------------------------------------------------------

void InvoiceReportBands::ReportBeforePrint() {
    // Prepares the run in a fixed order: settings, captions, page, then layout. The later steps
    // read what the earlier ones set, such as caption heights, visibilities and the two-row flag.
    const bool serials = m.Settings.flag(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0"));
    const bool weights = m.Settings.flag(QStringLiteral("Suly"), QStringLiteral("0"));
    const bool serialInsteadOfWeight =
        m.Settings.flag(QStringLiteral("Gyari szam nyomtatasa a suly helyett"), QStringLiteral("0"));
    // 1, 2: the weight total and the serial-number column.
    r.band(QStringLiteral("ppGroupFooterBand1")).visible = true;
    // Weight and serial number share one column. With both settings on, the weight prints unless
    // the serial number is to replace it; with weights alone the weight prints either way.
    // m_serialsPrinted is derived from this flag below, so the two are not true together.
    m_weightsPrinted = weights && !(serials && serialInsteadOfWeight);
    m_weightUnit = m.Settings.text(QStringLiteral("SulyMee"), QStringLiteral("kg"));
    m_currency = m.Currency();
    m_remarksPrinted = m.IsItemRemarkPrinted();
    m_upperTextOnEveryPage =
        m.Settings.text(QStringLiteral("Szamlan felso megjegyzes megjelenitese"),
                        QStringLiteral("Minden oldalon")) == QLatin1String("Minden oldalon");
    m_serialsPrinted = serials && !m_weightsPrinted;
    // The tag picks the heading of the shared column. It has to be set before SetupOutgoingLayout,
    // whose loop turns tags into captions.
    e("FejlecGyariszam").tag = m_weightsPrinted ? 45 : 16;
    // 3: the dictionary captions and the page.
    m_runningItem = 0;
    // Together with the item counter this brings the run-time state back to its start, so a second
    // run does not go on counting and draws no separator over its first item.
    m_afterHeader = true;
    // The common set-up comes first because it fills the captions, the title among them, that
    // SetupIncomingLayout then replaces.
    SetupOutgoingLayout();
    if (m.IncomingInvoice)
        SetupIncomingLayout();
    // layoutHeader and layoutColumns calculate from m.PrintableWidth, so the page is set up before
    // them.
    m.SetupPageAndSeller();
    // 4: two-row items.
    ProductCodeContext context;
    context.invoiceWithoutVat = m.VatFreeInvoice;
    // Two-row items keep the name on the first row and the figures on a second one, as
    // layoutColumns arranges. An advance invoice stays on one row, whatever the product code rule
    // says.
    m.TwoRowItems = !m.AdvanceInvoice && IsProductCodePrinted(QStringLiteral("SZÁMLA"), context);
    SetPaymentModeText();
    layoutHeader();
    layoutColumns();
    // 14: the voided banner.
    e("LabelRontott").visible = m.HeaderFlag(QStringLiteral("RONTOTT"));
    for (const auto& [label, field] :
         {std::pair{"DetailTeljesites", "TELJESITES"}, std::pair{"DetailKelte", "KELT"},
          std::pair{"DetailEsedek", "ESEDEKESSEG"}}) {
        // An invalid date leaves the field empty rather than sending an invalid value to the
        // formatter.
        const QDate d = m.HeaderDate(QLatin1String(field));
        e(label).setCaption(d.isValid() ? FormatDateText(m_dateFormat, d) : QString());
    }
    e("OldalSzam").displayFormat = m.Texts.oldal;
    e("DetailPAritas").setCaption(m.HeaderText(QStringLiteral("IS_SZALLFELT")));
}

void InvoiceReportBands::layoutHeader() {
    const double W = m.PrintableWidth;
    e("ppSzallitoVsVevoLine1").left = W / 2;
    e("LabelRontott").left = W / 2 - e("LabelRontott").width / 2;
    for (const char* name :
         {"ppTitleLine1", "ppTitleLine2", "ppTitleLine3", "ppHeaderline2", "Satir3", "FooterLine1",
          "ppDotline", "ppColoumnHeaderTopLine", "ppDetailHeaderline1", "Satir2", "StornoVonal"})
        e(name).width = W;
    e("ppRegion1").width = W;
    e("ppRegion2").width = W;
    e("ppRichFelsoSzoveg").width = W;
    e("StornosMemo").width = W;
    e("Sorszam").left = W - 3 - e("Sorszam").width;
    e("BejovoCaption").left = W - 3 - e("BejovoCaption").width;
    e("ppVevoLabel").left = W / 2 + 3;
    e("ppRichVevo").left = W / 2 + 3;
    e("ppRichVevo").width = W / 2 - 5;
    // The right edge of the number's caption ends 6 mm before the number actually shown, the own
    // one or the supplier's. The visibilities must therefore be final by now.
    e("ppSorszamLabel").left =
        (e("Sorszam").visible ? e("Sorszam").left : e("BejovoCaption").left) - 6 - e("ppSorszamLabel").width;

    // 6: the logo and the seller block.
    ReportElement& seller = e("ppRichSzallito");
    ReportElement& logo = e("Logo");
    ReportElement& caption = e("ppSzallitoLabel");
    const double top = caption.top + 2 * caption.height - 3;
    seller.left = caption.left;
    seller.top = top;
    seller.width = W / 2 - 5;
    seller.height = 31;
    seller.visible = m.Settings.text(QStringLiteral("Szamla logoreszben szoveg"), QStringLiteral("1")) ==
                     QLatin1String("1");
    const bool logoShown =
        m.Settings.text(QStringLiteral("Szamla logo"), QStringLiteral("0")) == QLatin1String("1");
    QImage image;
    // The picture is read only when the logo is switched on. Data that cannot be decoded leaves
    // the image null, and the logo is then hidden, so the width and ratio below are taken from a
    // real picture.
    if (logoShown)
        image.loadFromData(ReadCompanyLogo(m.DM().ADOConnection1));
    logo.visible = logoShown && !image.isNull();
    // The buyer keeps this top even when a logo above the seller text pushes the seller down.
    double buyerTop = top;
    if (logo.visible) {
        logo.picture = image;
        const double ratio = double(image.width()) / std::max(1, image.height());
        const QString place =
            m.Settings.text(QStringLiteral("Szamla logo elhelyezes"), QStringLiteral("Háttérben"));
        // With W = 190 the room is 90 mm. A picture 300 pixels wide takes 300 / 96 * 25.4 = 79.4
        // mm; one of 960 pixels would need 254 mm and is cut to 90. The height follows from the
        // ratio, so the picture is not distorted. With no placement below matching, the logo stays
        // at the seller's place, behind or under the text.
        const double room = W / 2 - 5;
        logo.left = seller.left;
        logo.top = top;
        // The logo at its natural size (96 dots per inch), no wider than its room.
        double width = std::min(room, image.width() / 96.0 * 25.4);
        if (place == QLatin1String("Bal oldalt") && seller.visible) {
            // Logo on the left: it gets at most half of the room and the text starts 3 mm after
            // it. With W = 190 and the caption at 2 mm, a large logo is (90 - 2) / 2 = 44 mm wide,
            // the text starts at 49 mm and is 41 mm wide, which ends it at the same 90 mm as
            // without a logo.
            width = std::min(width, (room - seller.left) / 2);
            seller.left = logo.left + width + 3;
            seller.width = W / 2 - 5 - seller.left;
        } else if (place == QLatin1String("Jobb oldalt") && seller.visible) {
            // Logo on the right: the text keeps a quarter of the page and the logo takes what is
            // left. With W = 190 and the caption at 2 mm, the text is 47.5 mm wide, the logo
            // starts at 52.5 mm and may be 37.5 mm wide.
            seller.width = W / 4;
            logo.left = seller.left + seller.width + 3;
            width = std::min(width, W / 2 - 5 - logo.left);
        } else if (place == QLatin1String("Fent") && seller.visible) {
            // Logo on top: it moves up under the caption, and the seller text starts 2 mm below
            // its lower edge. The tops of the two then differ, which the height calculation below
            // relies on.
            logo.top = caption.bottom() + 1;
            seller.top = logo.top + width / ratio + 2;
        }
        logo.width = width;
        logo.height = width / ratio;
    }
    // 7: the party blocks as high as their lines, both the higher of the two (and the logo).
    ReportElement& buyer = e("ppRichVevo");
    // The heights are measured after the widths are settled, since the width decides where lines
    // wrap. A hidden seller text counts as zero, and the block is at least 10 mm high.
    const double sellerHeight = seller.visible ? RichTextHeightMm(seller.caption(), seller.width) : 0;
    const double buyerHeight = RichTextHeightMm(buyer.caption(), buyer.width);
    double height = std::max({sellerHeight, buyerHeight, 10.0});
    // The logo's height counts when it stands beside or behind the text. Above the text it has its
    // own room already, and adding it here would leave a gap under the seller.
    if (logo.visible && logo.height > height && seller.top == logo.top)
        height = logo.height;
    seller.height = height;
    buyer.height = height;
    buyer.top = buyerTop;
    e("ppVevoLabel").top = caption.top;
    // The dates row has to clear the lower of the seller text and the logo; a hidden logo
    // contributes 0.
    const double blockBottom = std::max(seller.bottom(), logo.visible ? logo.bottom() : 0.0);
    ReportElement& middle = e("ppSzallitoVsVevoLine1");
    middle.top = e("ppTitleLine1").top;
    // The dividing line runs from the first title line to 1 mm under the blocks, so its height can
    // be set only once their bottom is known.
    middle.height = blockBottom + 1 - middle.top;
    // 8: the dates row under the blocks.
    const double rowTop = blockBottom + 2;
    e("ppTitleLine2").top = rowTop;
    e("Satir3").top = rowTop;
    const char* captions[4] = {"LabelFizMod", "LabelTeljesites", "LabelKelte", "LabelEsedek"};
    const char* values[4] = {"DetailFizmod", "DetailTeljesites", "DetailKelte", "DetailEsedek"};
    double valueBottom = 0;
    for (int i = 0; i < 4; ++i) {
        ReportElement& c = e(captions[i]);
        ReportElement& v = e(values[i]);
        // The row is cut into four equal parts and each pair is centred in its own: with W = 190
        // the centres are 23.75, 71.25, 118.75 and 166.25 mm and the fields 45.5 mm wide.
        const double centre = W * (2 * i + 1) / 8;
        c.width = v.width = W / 4 - 2;
        c.left = v.left = centre - c.width / 2;
        c.top = rowTop + 0.5;
        // The value hangs on its caption's lower edge, so two-line bilingual captions push it
        // down. The lowest of the four values then decides where the closing line and ppRegion1
        // go.
        v.top = c.bottom() + 2;
        valueBottom = std::max(valueBottom, v.bottom());
    }
    e("ppHeaderline2").top = e("Satir3").top + e("Satir3").height;
    e("ppTitleLine3").top = valueBottom + 2;
    e("ppRegion1").top = e("ppTitleLine3").top + 3;
}

void InvoiceReportBands::layoutColumns() {
    const double W = m.PrintableWidth;
    // 9: which columns print.
    const bool rowNumbers = m.Settings.flag(QStringLiteral("Szamlan sorszamozas"), QStringLiteral("0"));
    // A VAT-free invoice has no VAT to show, and a simplified one shows the gross alone, so
    // neither has the rate and VAT amount columns.
    const bool vatColumns = !m.VatFreeInvoice && !m.SimplifiedInvoice;
    // One column of figures: its heading, its item field, the setting that may change its width,
    // the default width in millimetres and whether it prints.
    struct Column {
        const char* heading;
        const char* field;
        const char* setting;
        double width;
        bool visible;
    };
    // The order here is the order on paper from left to right. The weight total below takes the
    // width of entry 1, so a column inserted before the serial number column means changing that
    // index as well. With the default widths the nine columns add up to 189 mm, or 158 mm without
    // the serial number.
    Column numeric[] = {
        {"FejlecVTSZ", "DetailVtsz", "Szamla_VTSZ", 24, !m.AdvanceInvoice},
        {"FejlecGyariszam", "DetailGyariszam", "Szamla_Gyariszam", 31,
         !m.AdvanceInvoice && (m_serialsPrinted || m_weightsPrinted)},
        {"FejlecMennyiseg", "DetailMennyiseg", "Szamla_Mennyiseg", 17, !m.AdvanceInvoice},
        {"FejlecMee", "DetailMee", "Szamla_Mee", 9, !m.AdvanceInvoice},
        {"FejlecEgysegAr", "DetailEgysegAr", "Szamla_Egysegar", 24, !m.AdvanceInvoice},
        {"FejlecNetto", "DetailNetto", "Szamla_Netto", 24, !m.SimplifiedInvoice},
        {"FejlecAfa", "DetailAfa", "Szamla_Afa", 11, vatColumns},
        {"FejlecAfaertek", "DetailAfaertek", "Szamla_Afaertek", 24, vatColumns},
        {"FejlecBrutto", "DetailBrutto", "Szamla_Brutto", 25, !m.VatFreeInvoice},
    };
    double S = 0;
    for (Column& c : numeric) {
        // The width from the settings replaces the default in the array, so the sum S and the
        // placing loop further down work with the same figure.
        c.width = numberSetting(m.Settings, QLatin1String(c.setting), c.width);
        e(c.heading).visible = e(c.field).visible = c.visible;
        // Kept for the onPrint handler in Install, which changes visibility row by row and needs
        // the column's own state to return to.
        m_columnShown.insert(&e(c.field), c.visible);
        if (c.visible)
            S += c.width;
    }
    e("OsszSuly").width = numeric[1].width;
    // 10: the item fields' font.
    m_itemFontSize = numberSetting(m.Settings, QStringLiteral("Számla_Kisbetűméret"), 8);
    for (ReportElement* el : r.allElements())
        if (el->band == r.detailBand && el->isText() &&
            el->objectName() != QLatin1String("memTermekdijSzovegesen"))
            el->font.pointSize = m_itemFontSize;
    // 12, 13: heading height and row layout.
    const bool two = m.TwoRowItems;
    // One text line is taken as about 4.5 mm. Two-row items and bilingual captions each double the
    // heading: 4.498, 9, 9 or 18 mm.
    const double headingHeight = two ? (m.Bilingual ? 18 : 9) : (m.Bilingual ? 9 : 4.498);
    e("Satir2").height = headingHeight;
    e("ppDetailHeaderline1").top = headingHeight;
    // The region is raised only when the headings need more than SetupOutgoingLayout gave it: 18.5
    // mm for two rows and two languages, 9.5 mm for two rows in one language. With one row the
    // earlier 14.288 or 7.144 mm is enough.
    e("ppRegion2").height = std::max(e("ppRegion2").height, headingHeight + 0.5);
    ReportElement& number = e("DetailSorszamLabel");
    ReportElement& code = e("DetailArukod");
    ReportElement& name = e("DetailAruMegnevezes");
    number.visible = e("FejlecSorszamLabel").visible = rowNumbers;
    code.visible = e("FejlecKod").visible = m.PrintProductCode;
    number.left = 1;
    number.width = 7;
    // Row number, product code and name stand one after the other, and a part that does not print
    // gives its place to the next. With row numbers the code starts at 1 + 7 + 0.5 = 8.5 mm,
    // without them at 1 mm.
    code.left = rowNumbers ? number.right() + 0.5 : 1;
    code.width = numberSetting(m.Settings, QStringLiteral("Szamla_Kod"), 25);
    name.left = m.PrintProductCode ? code.right() + 0.5 : rowNumbers ? number.right() + 0.5 : 1;
    // On two rows the name may fill the line. On one row it gets what the columns leave, with 4 mm
    // for gaps and margins, but at least 10 mm. With W = 190, S = 158 and neither row number nor
    // code, it is 190 - 158 - 4 = 28 mm wide.
    name.width = two ? W - name.left - 1
                     : std::max(10.0, W - (rowNumbers ? number.width : 0) -
                                          (m.PrintProductCode ? code.width : 0) - S - 4);
    ReportElement& region = e("regKetsoros");
    region.width = W;
    // On two rows the figures hang on the name, so a name that wraps pushes them down. On one row
    // they stand beside it, and the link is cleared because an earlier run may have set it.
    if (two) {
        region.top = name.bottom();
        region.shiftRelativeTo = name.objectName();
    } else {
        region.top = name.top;
        region.shiftRelativeTo.clear();
    }
    // On the second row the figures start under the name if they fit from there, otherwise far
    // enough left to end at the right margin: with W = 190, S = 158 and the name at 34 mm they
    // start at 32 mm.
    double x = two ? std::min(name.left, W - S) : name.right();
    for (Column& c : numeric) {
        if (!c.visible)
            continue;
        // Columns that do not print were skipped, so the visible ones close up without gaps. The
        // unit is moved on by a further half millimetre to stand clear of the quantity.
        ReportElement& field = e(c.field);
        ReportElement& heading = e(c.heading);
        if (QLatin1String(c.field) == QLatin1String("DetailMee"))
            x += 0.5;
        field.left = x;
        field.width = c.width;
        // The unit and the VAT rate follow a figure right-aligned to its column's edge: their
        // headings start a little in, so that "Mennyiség" and "Mee", "Nettó" and "Áfa %" stand apart.
        const bool afterFigure = QLatin1String(c.field) == QLatin1String("DetailMee") ||
                                 QLatin1String(c.field) == QLatin1String("DetailAfa");
        heading.left = afterFigure ? x + 1.5 : x;
        heading.width = afterFigure ? c.width - 1.5 : c.width;
        // With two-row items the figures' headings go to the lower half of the heading, under
        // those of the number, code and name, in the same arrangement as the items.
        heading.top = two ? headingHeight / 2 : 0.3;
        x += c.width;
    }
    e("FejlecBrutto").left -= 1;
    e("DetailGyariszam").align = two ? ReportAlign::Left : ReportAlign::Right;
    e("FejlecGyariszam").align = e("DetailGyariszam").align;
    for (const auto& [heading, field] :
         {std::pair{"FejlecSorszamLabel", "DetailSorszamLabel"}, std::pair{"FejlecKod", "DetailArukod"},
          std::pair{"FejlecMegnevezes", "DetailAruMegnevezes"}}) {
        ReportElement& h = e(heading);
        h.left = e(field).left + 0.5;
        h.width = e(field).width;
        h.top = 0.3;
        h.height = two ? 10 : 3.44;
        h.wordWrap = two || m.Bilingual;
    }
    // The discount values share the columns of their plain values.
    const auto share = [this](const char* discounted, const char* plain) {
        e(discounted).left = e(plain).left;
        e(discounted).width = e(plain).width;
    };
    // These copies have to follow the placing loop, since they take the final positions of the
    // plain fields. A discounted value then prints exactly under the value it replaces.
    share("DetailKedvezmenyesEgysegar", "DetailEgysegAr");
    share("DetailKedvezmenyesNetto", "DetailNetto");
    share("DetailKedvezmenyesAfaertek", "DetailAfaertek");
    share("DetailKedvezmenyesBrutto", "DetailBrutto");
    ReportElement& discountCaption = e("DetailsorEngedmeny");
    discountCaption.left = 1;
    // The caption runs up to 2 mm before the discounted unit price, with a minimum of 10 mm for
    // the case that the price column stands near the left edge.
    discountCaption.width = std::max(10.0, e("DetailKedvezmenyesEgysegar").left - 2);
    // The remark region follows the numbers on a second line, else the name.
    ReportElement& remarks = e("regTetelMegjegyzes");
    // The element above is the one that ends the item's figures: the second row when there is one,
    // the name otherwise. Linked to it, the remarks move down when a long name wraps.
    ReportElement& above = two ? region : name;
    remarks.width = W;
    remarks.shiftRelativeTo = above.objectName();
    remarks.top = above.bottom();
    e("DetailMegjegyzes").width = W - e("DetailMegjegyzes").left - 1;
}

// ---- the page header -----------------------------------------------------------------------------

void InvoiceReportBands::HeaderBeforePrint() {
    const int n = m.InvoiceLanguage;
    const bool bilingual = m.Bilingual;
    ReportElement& title = e("ppLabel1");
    ReportElement& mark = e("Peldanyszam");
    ReportElement& copiesLine = e("Labelosszespeldany");
    // Cleared at the start of each header, because not every branch below sets it and the text of
    // the copy before would stay.
    copiesLine.setCaption(QString());
    QStringList references;
    // 2: the title and the reference lines.
    const InvoiceTitleKind kind = m.Kind();
    title.tag = InvoiceTitleCode(kind);
    // The caption is written again from the dictionary at each header, which also undoes the
    // addition made for a PDF copy at the end of this method. An incoming invoice keeps the title
    // given by SetupIncomingLayout.
    if (!m.IncomingInvoice && m.Dictionary.contains(title.tag))
        SetDictionaryCaption(title, n);
    // A long title (a bilingual one) takes a smaller size rather than running into the number's
    // caption, which is right-aligned in its box.
    const auto textWidth = [](const ReportElement& el) {
        return DotsToMm(
            QFontMetricsF(el.font.toQFont(), ReportMeasureDevice()).horizontalAdvance(el.caption()));
    };
    const ReportElement& numberCaption = e("ppSorszamLabel");
    // The number's caption is right-aligned, so the free room ends where its text begins, not at
    // the left edge of its box. A margin of 2 mm is kept, and the title's own box is the upper
    // limit.
    const double room =
        std::min(title.width, numberCaption.right() - textWidth(numberCaption) - 2 - title.left);
    // The size starts from 20 pt again each time, then goes down by one point until the title fits
    // or 8 pt is reached. Without the reset a long title would leave its small size to the next
    // one.
    title.font.pointSize = 20;
    while (title.font.pointSize > 8 && textWidth(title) > room)
        title.font.pointSize -= 1;
    // Adds a reference in one line, or in two on a bilingual invoice with the Hungarian one first.
    // With a date, the number is followed by the date's caption and m_referenceDate in brackets.
    const auto reference = [&](int code, const QString& number, bool withDate) {
        const QString date = m_referenceDate;
        const auto line = [&](int column) {
            QString text = caption(code, column) + QLatin1Char(' ') + number;
            if (withDate)
                text += QStringLiteral(" (") + caption(6, column) + QStringLiteral(": ") + date +
                        QLatin1Char(')');
            return text;
        };
        references << line(bilingual ? 0 : n);
        if (bilingual)
            references << line(n);
    };
    const QString stornoNumber = m.HeaderText(QStringLiteral("STORNOSZAM")).trimmed();
    const QString correctedNumber = m.HeaderText(QStringLiteral("HELYESBITOSZAM")).trimmed();
    // At most one reference prints. A storno or corrective invoice names the invoice it refers to,
    // with the date; an ordinary invoice that carries one of the two numbers names it without a
    // date, as ReadPrintContext reads none for it. The storno number goes before the corrective
    // one in both cases.
    if (!m.IncomingInvoice) {
        if (kind.storno)
            reference(40, stornoNumber, true);
        else if (kind.corrective)
            reference(24, correctedNumber, true);
        else if (!stornoNumber.isEmpty())
            reference(41, stornoNumber, false);
        else if (!correctedNumber.isEmpty())
            reference(37, correctedNumber, false);
    }
    // With the delivery terms alone the memo keeps one empty line, so that its rule runs under them.
    e("StornosMemo").setLines(references.isEmpty() ? QStringList{QString()} : references);
    // 3: the copy marks.
    const auto both = [&](int code, const QString& before, const QString& after = QString()) {
        // Builds a mark in one language or in both around a slash. The number is repeated in front
        // of each language: with before "2" the bilingual mark is 2, Hungarian word, slash, 2,
        // foreign word.
        if (!bilingual)
            return before + caption(code, n) + after;
        return before + caption(code, 0) + after + QLatin1Char('/') + before + caption(code, n) + after;
    };
    // With bound sheets their number is the number of copies stated in the sentence; otherwise it
    // is the number asked for.
    const int copies = m.BoundSheets >= 1 ? m.BoundSheets : m.CopiesToPrint;
    const QString copiesSentence = bilingual ? caption(34, 0) + QString::number(copies) + caption(35, 0) +
                                                   QLatin1Char('/') + caption(34, n) +
                                                   QString::number(copies) + caption(35, n)
                                             : caption(34, n) + QString::number(copies) + caption(35, n);
    const bool electronicInvoice = m_electronic;
    const ReportDevice device = r.device;
    // Decides between the marks of a first print and those of a repeated one. A print from the
    // editor counts as first whatever the stored count is.
    const bool firstOrEditor = m.PrintFromEditor || m_printedBefore == 0;
    mark.font.bold = false;
    // Later assignments win in this chain: the numbered mark is set first, an electronic copy
    // replaces it, and the mark for a copy of an electronic invoice replaces both. Code 61 belongs
    // to the first copy, code 32 to the following ones.
    if (m.ElectronicCopy || m.PdfCopy || (device == ReportDevice::Screen && firstOrEditor)) {
        mark.setCaption(m.CurrentCopy == 1 ? both(61, QStringLiteral("1")) : both(32, QStringLiteral("1")));
        copiesLine.setCaption(copiesSentence);
        if (m.ElectronicCopy) {
            mark.setCaption(m.Texts.elektroSzamla);
            copiesLine.setCaption(QString());
        }
        if (electronicInvoice) {
            mark.setCaption(m.Texts.elektroSzamlaMasolat);
            copiesLine.setCaption(QString());
        }
    } else if (device == ReportDevice::Printer && firstOrEditor) {
        const QString copy = QString::number(m.CurrentCopy);
        mark.setCaption(m.CurrentCopy == 1 ? both(61, copy) : both(32, copy));
        copiesLine.setCaption(copiesSentence);
        if (electronicInvoice)
            mark.setCaption(m.Texts.elektroSzamlaMasolat);
    }
    // A repeated print from the list overrides the numbered marks set above and drops the sentence
    // on the number of copies. The invoice number moves down so that its lower edge lies at 16.7
    // mm.
    if (!m.PrintFromEditor && m_printedBefore != 0) {
        mark.setCaption(electronicInvoice ? m.Texts.elektroSzamlaMasolat : both(33, QString()));
        copiesLine.setCaption(QString());
        e("Sorszam").top = 18 - 1.3 - e("Sorszam").height;
    } else {
        // The position is set back explicitly, since a repeated print in an earlier run may have
        // moved the number down. With bound sheets the sentence on the copies takes the place of
        // the mark, bold when in one language.
        e("Sorszam").top = 0;
        if (m.BoundSheets != 0 && !m.ElectronicCopy) {
            mark.setCaption(copiesSentence);
            copiesLine.setCaption(QString());
            mark.font.bold = !bilingual;
        }
    }
    // 4: the number caption beside the number.
    e("ppSorszamLabel").top = e("Sorszam").top + 3;
    // 7: the reference lines and the delivery terms above the upper text.
    const bool terms = e("Paritaslabel").visible;
    ReportElement& memo = e("StornosMemo");
    // The memo also shows without references when delivery terms print, so that the rule under it
    // is drawn for them. It then starts 2 mm right of the terms; alone, it has the full width.
    memo.visible = !references.isEmpty() || terms;
    e("StornoVonal").visible = memo.visible;
    if (terms) {
        memo.left = e("DetailPAritas").right() + 2;
        memo.width = m.PrintableWidth - memo.left;
    } else {
        memo.left = 0;
        memo.width = m.PrintableWidth;
    }
    // 8: a PDF copy of an outgoing invoice is marked as a copy for information only.
    if (device == ReportDevice::PdfFile && !m.ElectronicCopy && !m.IncomingInvoice) {
        // This stands last so that it replaces whatever mark was chosen above. The addition to the
        // title relies on the caption having been rewritten earlier in this method, or it would be
        // added again on each page.
        mark.setCaption(m.Texts.eredetiBizMasolata);
        copiesLine.setCaption(QString());
        title.setCaption(title.caption() + QLatin1Char(' ') + m.Texts.minta);
    }
}

// The note that leads to the next page (onward) or back to the previous one; page is the page
// named in the note. A bilingual note is put together from dictionary parts around the number, the
// other kind from a message with a place for it.
QString InvoiceReportBands::continuation(int page, bool onward) const {
    const int n = m.InvoiceLanguage;
    const int wordCode = onward ? 27 : 26;
    if (m.Bilingual)
        return caption(25, 0) + QString::number(page) + caption(wordCode, 0) + QLatin1Char('/') +
               caption(25, n) + QString::number(page) + caption(wordCode, n);
    const MessageConstant& constant = onward ? Msg::rsFolytatasAzXOldalon : Msg::rsFolytatasAzXOldalrol;
    // A buyer resident in Hungary gets the Hungarian column, others the program's language. If
    // that column is empty the constant's own text is used, so the note does not disappear for
    // want of a translation.
    QString text = GetMessageTextInColumn(constant.key(), m.HungarianResidence() ? QStringLiteral("LAN1")
                                                                                 : CurrentLanguage());
    if (text.isEmpty())
        text = constant.text();
    return FormatText(text, {page});
}

void InvoiceReportBands::HeaderBeforeGenerate() {
    const int p = r.pageNumber();
    ReportElement& note = e("FolytatasLabel2");
    // The right edge of the note lies 3 mm inside that of the due-date caption, which layoutHeader
    // has placed by now.
    note.left = e("LabelEsedek").right() - 3 - note.width;
    // Page 1 continues nothing and has no note; page 3 refers back to page 2.
    note.setCaption(p <= 1 ? QString() : continuation(p - 1, false));
    const double size = m.Bilingual ? 9 : 10;
    for (const char* name : {"LabelFizMod", "LabelTeljesites", "LabelKelte", "LabelEsedek", "ppSorszamLabel"})
        e(name).font.pointSize = size;
}

// ---- the item lines ------------------------------------------------------------------------------

void InvoiceReportBands::GroupHeaderAfterPrint() {
    m_afterHeader = true;
}

void InvoiceReportBands::DetailBeforeGenerate() {
    // Record numbers start at 0, so the first item prints "1.". The number comes from the record,
    // not from a counter, and repeating the event for the same item does not change it.
    e("DetailSorszamLabel").setCaption(QString::number(r.recordNumber() + 1) + QLatin1Char('.'));
}

void InvoiceReportBands::DetailBeforePrint() {
    const InvoiceItem* item = currentItem();
    if (!item)
        return;
    const InvoicePrintDecimals& d = m.Dec;
    // D is the discount in percent; a negative value is a surcharge and zero means that there is
    // no discount line.
    const double D = item->discountPercent;
    // This counter goes up each time the method runs for an item and is set back in
    // ReportBeforePrint, unlike DetailSorszamLabel, which follows the record number.
    e("ppGroupDetailLabel").setCaption(QString::number(++m_runningItem));
    // 2: the discount line.
    ReportElement& discountedPrice = e("DetailKedvezmenyesEgysegar");
    ReportElement& discountedNet = e("DetailKedvezmenyesNetto");
    ReportElement& discountedVat = e("DetailKedvezmenyesAfaertek");
    ReportElement& discountedGross = e("DetailKedvezmenyesBrutto");
    ReportElement& discountCaption = e("DetailsorEngedmeny");
    if (m.IncomingInvoice) {
        // An incoming invoice already prints discounted figures in its ordinary columns, as the
        // unit price and net below show, so a second line of values would repeat them. The caption
        // with the percent still prints.
        discountedPrice.visible = discountedNet.visible = discountedVat.visible = discountedGross.visible =
            false;
        discountCaption.visible = D != 0;
    } else {
        // A discounted value prints only where its plain column does, because it borrows that
        // column's place. VAT and gross also depend on the discounted net being shown.
        discountedPrice.visible = D != 0 && e("DetailEgysegAr").visible;
        discountedNet.visible = D != 0 && e("DetailNetto").visible;
        discountedVat.visible = discountedNet.visible && e("DetailAfaertek").visible;
        discountedGross.visible = discountedNet.visible && e("DetailBrutto").visible;
        discountCaption.visible = D != 0;
    }
    // 3: the remark and the remark region.
    const bool forcedRemark = TDMSzamlaNyomt::IsItemRemarkForced(item->vatCode, item->advanceNumber);
    ReportElement& remark = e("DetailMegjegyzes");
    // The remark prints when the setting allows it or when the item's VAT code or advance number
    // makes it compulsory; an empty remark does not print in either case.
    remark.visible = !item->remark.isEmpty() && (m_remarksPrinted || forcedRemark);
    remark.setCaption(item->remark);
    // The region opens for a remark, a discount or a product fee, since it holds the caption of
    // the discount too. The remark goes under that caption, or to the top of the region when there
    // is none.
    e("regTetelMegjegyzes").visible = remark.visible || D != 0 || item->productFee != 0;
    remark.top = discountCaption.visible ? discountCaption.bottom() + 0.3 : 0;
    e("DetailsorCskt").visible = false;
    // 4 to 11: the values.
    const QString code = item->productCode;
    // The code "0" stands for an item without a product code and prints as blank.
    e("DetailArukod").setCaption(code == QLatin1String("0") ? QString() : code);
    e("DetailAruMegnevezes").setCaption(item->name);
    e("DetailVtsz").setCaption(item->vtsz);
    e("DetailGyariszam")
        .setCaption(m_weightsPrinted ? FormatAmount(d.weight, item->weight) + QLatin1Char(' ') + m_weightUnit
                                     : item->serial);
    e("DetailMennyiseg").setCaption(FormatAmount(d.quantity, item->quantity));
    e("DetailMee").setCaption(item->unit);
    // The price depends on the kind of invoice: the plain one as a rule, the discounted one when
    // incoming, and on a simplified invoice the gross per unit. There a discounted gross of 1270
    // for 10 pieces prints 127.
    double unitPrice = item->unitPrice;
    if (m.IncomingInvoice)
        unitPrice = item->discountedUnitPrice;
    else if (m.SimplifiedInvoice)
        // The gross unit price; a zero quantity has none and prints zero.
        unitPrice =
            item->quantity != 0 ? m.Rounding().round(d.unitPrice, item->discountedGross / item->quantity) : 0;
    e("DetailEgysegAr").setCaption(amount(d.unitPrice, unitPrice));
    discountedPrice.setCaption(amount(d.unitPrice, item->discountedUnitPrice));
    const int n = m.InvoiceLanguage;
    // The percent prints without a sign; the word chosen by code 29 or 30 tells its direction. A D
    // of -5 gives "5" with the text of code 30.
    const QString percent = FormatAmount(2, std::abs(D));
    const int kindCode = D >= 0 ? 29 : 30;
    if (m.Bilingual)
        discountCaption.setCaption(caption(28, 0) + QLatin1Char(' ') + percent + QStringLiteral(" % ") +
                                   caption(kindCode, 0) + QLatin1Char('/') + caption(28, n) +
                                   QLatin1Char(' ') + percent + QStringLiteral(" % ") + caption(kindCode, n));
    else
        discountCaption.setCaption(percent + QStringLiteral(" % ") + caption(kindCode, n) +
                                   (m.IncomingInvoice ? QString() : QStringLiteral(":")));
    // In the base currency the stored discounted amounts print as they are. In another currency
    // the gross is worked out from the net and the rate, and the VAT is taken as the difference,
    // so that net and VAT on the line add up to the gross: with a net of 100 and a rate of 27
    // percent, 127 and 27.
    if (item->currencyCode == Session().BaseCurrencyCode) {
        discountedNet.setCaption(amount(d.net, item->discountedNet));
        discountedVat.setCaption(amount(d.vat, item->discountedVat));
        discountedGross.setCaption(amount(d.gross, item->discountedGross));
    } else {
        const double gross = m.Rounding().grossFromNet(item->vatRate, item->discountedNet);
        discountedNet.setCaption(amount(d.net, item->discountedNet));
        discountedGross.setCaption(amount(d.gross, gross));
        discountedVat.setCaption(amount(d.vat, gross - item->discountedNet));
    }
    e("DetailNetto").setCaption(amount(d.net, m.IncomingInvoice ? item->discountedNet : item->net));
    // A VAT code missing from the map yields an empty letter, so the field stays blank.
    e("DetailAfa").setCaption(m_vatRates.value(item->vatCode).letter);
    const double vat =
        m.IncomingInvoice ? (m.PrintFromEditor ? item->storedVat : item->discountedCurrencyVat) : item->vat;
    e("DetailAfaertek").setCaption(amount(d.vat, vat));
    e("DetailBrutto").setCaption(amount(d.gross, item->gross));
    // 12: reverse charge prints no VAT amount.
    if (item->vatCode == 16) {
        e("DetailAfaertek").setCaption(QStringLiteral("- ") + m_currency);
        discountedVat.setCaption(QStringLiteral("- ") + m_currency);
    }
    e("memTermekdijSzovegesen").visible = m_feeTextShown && !item->feeText.isEmpty();
    e("memTermekdijSzovegesen").setCaption(item->feeText);
}

// ---- the VAT tables --------------------------------------------------------------------------------

QString InvoiceReportBands::RateText(int code, double rate, double vat, double gross) const {
    // The text of a rate in the VAT tables. An ordinary invoice prints the letter of the code, or
    // the rate itself as in "27%" when the code is unknown. A simplified invoice prints the share
    // of VAT contained in the gross.
    const auto found = m_vatRates.constFind(code);
    if (!m.SimplifiedInvoice)
        return found != m_vatRates.constEnd() ? found->letter : FormatAmount(0, rate) + QLatin1Char('%');
    if (found != m_vatRates.constEnd()) {
        // The rate applies to the net, the printed share to the gross: 27 percent on top of the
        // net is 27 / 127 * 100 = 21.26 percent of the gross.
        const double k = found->percent;
        return FormatAmount(2, k / (k + 100) * 100) + QStringLiteral(" % (") + found->letter +
               QLatin1Char(')');
    }
    // A line whose gross is zero has no VAT content to show: 0,00 %.
    const double fraction = gross != 0 ? vat / gross * 100 : 0;
    // For an unknown code the share comes from the amounts themselves: a VAT of 270 in a gross of
    // 1270 gives 21.26, followed by the nominal rate in brackets.
    return FormatAmount(2, fraction) + QStringLiteral(" % (") + FormatAmount(0, rate) + QStringLiteral("%)");
}

// Fills one table of a group: 1 with the ordinary rows, 2 with the deducted advances, 3 with both
// together. Tables 2 and 3 use the same element names with the number at the end. Positions are
// left to placeTables, which needs the heights set here.
void InvoiceReportBands::fillTable(int table, int group) {
    const InvoicePrintDecimals& d = m.Dec;
    const QString suffix = table == 1 ? QString() : QString::number(table);
    const QString vatCurrency = m.HeaderText(QStringLiteral("AFAVALUTANEM"));
    const bool reverseCharge = build::IsHungarianBuild();
    QStringList rates, nets, vats, vatCurrencies, grosses;
    double totals[5] = {0, 0, 0, 0, 0};
    const InvoiceVatBreakdown& b = m.Breakdown;
    // The five lists grow together, so line i of each memo belongs to the same VAT code. A code
    // that is skipped must be skipped in all of them, or the amounts would slide beside the wrong
    // rate.
    for (int code = 0; code < InvoiceVatBreakdown::kCodes; ++code) {
        const auto& n1 = b.normal(group).entries[size_t(code)];
        const auto& a1 = b.advance(group).entries[size_t(code)];
        InvoiceVatBreakdown::Slot s;
        if (table == 1 && n1.used)
            s = n1;
        else if (table == 2 && a1.used)
            s = a1;
        else if (table == 3 && (n1.used || a1.used)) {
            // The grand total adds the two rows of a code. The rate is taken from the ordinary row
            // if that was used, otherwise from the advance row, since an unused row's rate says
            // nothing.
            s.net = n1.net + a1.net;
            s.vat = n1.vat + a1.vat;
            s.vatInVatCurrency = n1.vatInVatCurrency + a1.vatInVatCurrency;
            s.gross = n1.gross + a1.gross;
            s.rate = n1.used ? n1.rate : a1.rate;
            s.used = true;
        }
        if (!s.used)
            continue;
        rates << RateText(code, s.rate, s.vat, s.gross);
        nets << amount(d.net, s.net);
        // Reverse charge prints a dash in place of the VAT, in both currencies, on the Hungarian
        // build.
        const bool fad = reverseCharge && code == 16;
        vats << (fad ? QStringLiteral("- ") + m_currency : amount(d.vat, s.vat));
        vatCurrencies << (fad ? QStringLiteral("- ") + vatCurrency
                              : FormatAmount(0, s.vatInVatCurrency) + QLatin1Char(' ') + vatCurrency);
        grosses << amount(d.gross, s.gross);
    }
    using K = InvoiceVatBreakdown;
    // The totals come from the breakdown and not from the printed lines, so they do not depend on
    // how the lines were formatted. Table 3 adds the sums of the other two.
    const auto total = [&](K::Kind kind) {
        if (table == 1)
            return b.sumNormalRows(group, kind);
        if (table == 2)
            return b.sumAdvanceRows(group, kind);
        return b.sumNormalRows(group, kind) + b.sumAdvanceRows(group, kind);
    };
    totals[0] = total(K::Net);
    totals[1] = total(K::Vat);
    totals[2] = total(K::VatInVatCurrency);
    totals[3] = total(K::Gross);
    r.element(QStringLiteral("Afakulcsmemo") + suffix).setLines(rates);
    r.element(QStringLiteral("NettoMemo") + suffix).setLines(nets);
    r.element(QStringLiteral("Afamemo") + suffix).setLines(vats);
    r.element(QStringLiteral("AfaMemoAlapvaluta") + suffix).setLines(vatCurrencies);
    r.element(QStringLiteral("BruttoMemo") + suffix).setLines(grosses);
    r.element(QStringLiteral("OsszNetto") + suffix).setCaption(amount(d.net, totals[0]));
    r.element(QStringLiteral("OsszAfa") + suffix).setCaption(amount(d.vat, totals[1]));
    r.element(QStringLiteral("OsszAfaAlapvaluta") + suffix)
        .setCaption(FormatAmount(0, totals[2]) + QLatin1Char(' ') + vatCurrency);
    r.element(QStringLiteral("OsszBrutto") + suffix).setCaption(amount(d.gross, totals[3]));
    // Each value column is as tall as its lines.
    const double height = std::max(1, int(rates.size())) * 5.1595;
    for (const char* memo : {"Afakulcsmemo", "NettoMemo", "Afamemo", "AfaMemoAlapvaluta", "BruttoMemo"})
        r.element(QLatin1String(memo) + suffix).height = height;
}

void InvoiceReportBands::placeTables(int group) {
    // Places the tables that print, then the parts of the summary and of the product-fee block
    // that align with them. fillTable must have set the memo heights before. Visibility is only
    // taken away here, so the caller sets it first.
    const bool vatCurrency = VatCurrencyShown();
    const double tableWidth = vatCurrency ? 163.777 : 132.557;
    ReportElement& sumLine = e("ppSumLine1");
    sumLine.left = e("ppColoumnHeaderTopLine").left;
    sumLine.width = m.PrintableWidth;
    const double R = sumLine.right();
    const bool advances = m.Breakdown.hasAdvanceRows(group) && !m.VatFreeInvoice;
    // Places one table with its shading at shadingTop and returns the top of its closing rule,
    // from which the next table is hung. Columns are found by row in the name lists: rate, net,
    // VAT, VAT in the VAT currency, gross.
    const auto place = [&](int table, double shadingTop) {
        const QString s = table == 1 ? QString() : QString::number(table);
        const char* headers[5][3] = {{"ppLabel9", "ppLabel4", "ppLabel2"},
                                     {"ppLabel12", "ppLabel5", "ppLabel18"},
                                     {"ppLabel13", "ppLabel6", "ppLabel19"},
                                     {"ppLabel24", "ppLabel22", "ppLabel25"},
                                     {"ppLabel14", "ppLabel7", "ppLabel20"}};
        const char* memos[5] = {"Afakulcsmemo", "NettoMemo", "Afamemo", "AfaMemoAlapvaluta", "BruttoMemo"};
        // The rate column has no total, hence the null pointer; the loops that use these names
        // start from column 1 and must go on doing so.
        const char* totals[5] = {nullptr, "OsszNetto", "OsszAfa", "OsszAfaAlapvaluta", "OsszBrutto"};
        const double widths[5] = {table == 3 ? 26.194 : 25, 34, 31.75, vatCurrency ? 31.75 : 0, 34};
        const double headerOffset = table == 1 ? 0.53 : table == 2 ? 0.73 : 0.93;
        const int column = table - 1;
        const QString shadingName =
            table == 1 ? QStringLiteral("SumSatir1") : QStringLiteral("SumSatir%1").arg(table);
        // The names of the shading lines are not uniform: the third is written with a small
        // "line". They have to match the names in the report exactly.
        const QString lineName = table == 1   ? QStringLiteral("Sumsatir1Line")
                                 : table == 2 ? QStringLiteral("Sumsatir2Line")
                                              : QStringLiteral("Sumsatir3line");
        ReportElement& shading = r.element(shadingName);
        shading.top = shadingTop;
        shading.width = tableWidth;
        shading.left = R - tableWidth;
        ReportElement& shadingLine = r.element(lineName);
        shadingLine.top = shadingTop + shading.height;
        shadingLine.left = shading.left;
        shadingLine.width = tableWidth;
        double right = R - 2;
        double valueBottom = shadingTop;
        double lefts[5] = {0, 0, 0, 0, 0};
        // Columns are laid from the right edge inwards, each ending where the one after it begins.
        // With R = 190 and a VAT currency they start at 154, 122.25, 90.5, 56.5 and 31.5 mm.
        // Without it that column has zero width, and the ones to its left move 31.75 mm to the
        // right.
        for (int c = 4; c >= 0; --c) {
            ReportElement& header = e(headers[c][column]);
            header.width = widths[c];
            header.left = right - widths[c];
            header.top = shadingTop + headerOffset;
            lefts[c] = header.left;
            right = header.left;
            ReportElement& memo = r.element(QLatin1String(memos[c]) + s);
            memo.left = header.left;
            // The rate memo is at least 40 mm wide, more than its column, which gives room to the
            // longer texts of a simplified invoice such as a share with the letter in brackets.
            memo.width = c == 0 ? std::max(widths[c], 40.0) : widths[c];
            memo.top = shadingTop + 6.6;
            valueBottom = std::max(valueBottom, memo.bottom());
        }
        // Widened after the loop, so the positions of the other columns, which were counted from
        // this heading's normal width, do not change.
        if (m.SimplifiedInvoice)
            e(headers[0][column]).width = 50;
        const QString ruleName = table == 1   ? QStringLiteral("ppLine2")
                                 : table == 2 ? QStringLiteral("ppLine1")
                                              : QStringLiteral("ppLine3");
        ReportElement& rule = r.element(ruleName);
        rule.left = R - tableWidth;
        rule.width = tableWidth;
        // The rule goes 1.1 mm under the lowest memo and the totals 3.5 mm under the rule, so the
        // table grows with the number of its rates.
        rule.top = valueBottom + 1.1;
        for (int c = 1; c < 5; ++c) {
            ReportElement& t = r.element(QLatin1String(totals[c]) + s);
            t.left = lefts[c];
            t.width = widths[c];
            t.top = rule.top + 3.5;
        }
        ReportElement& totalsCaption = r.element(table == 1   ? QStringLiteral("Osszesen2")
                                                 : table == 2 ? QStringLiteral("Osszesen4")
                                                              : QStringLiteral("Osszesen3"));
        totalsCaption.left = rule.left;
        totalsCaption.top = rule.top + 3.5;
        const QString groupCaption = table == 2   ? QStringLiteral("GElolegLabel1")
                                     : table == 1 ? QStringLiteral("GElolegLabel2")
                                                  : QStringLiteral("GElolegLabel3");
        ReportElement& gc = r.element(groupCaption);
        gc.left = R - tableWidth;
        gc.top = shadingTop - 2 - gc.height;
        // On a simplified invoice the rate and the gross alone print.
        for (int c = 1; c <= 3; ++c) {
            // Column 3, the VAT currency, needs both an ordinary invoice and a VAT currency. The
            // condition is joined to the present visibility, so an element hidden for this group
            // by the caller is not brought back.
            const bool shown = !m.SimplifiedInvoice && (c != 3 || vatCurrency);
            e(headers[c][column]).visible = e(headers[c][column]).visible && shown;
            r.element(QLatin1String(memos[c]) + s).visible =
                r.element(QLatin1String(memos[c]) + s).visible && shown;
            r.element(QLatin1String(totals[c]) + s).visible =
                r.element(QLatin1String(totals[c]) + s).visible && shown;
        }
        return rule.top;
    };
    const double first = sumLine.top + 11;
    // With advances the order on paper is table 2, table 1, table 3: the deductions, the ordinary
    // rows, the grand total. Each starts 19 mm under the closing rule of the one before, which
    // leaves room for the totals and the next table's caption. Without advances table 1 takes the
    // first place.
    if (advances) {
        const double rule2 = place(2, first);
        const double rule1 = place(1, rule2 + 19);
        place(3, rule1 + 19);
    } else {
        place(1, first);
    }
    e("GElolegLabel2").visible = advances && !m.VatFreeInvoice;
    // The rounding caption and value of the summary band take table 1's gross column.
    ReportElement& roundingCaption = e("KerekitesCIm");
    ReportElement& roundingValue = e("KerekitesErtek");
    // The summary captions are aligned to table 1, so this part has to follow its placing. A
    // VAT-free invoice has no such table, and fixed positions and the plain total captions serve
    // there.
    const ReportElement& gross = e("OsszBrutto");
    if (m.VatFreeInvoice) {
        roundingCaption.left = e("BruttoLabel").left;
        roundingCaption.width = e("BruttoLabel").width;
        e("JoteljesitesErtekLabel").width = e("GaranciaErtekLabel").width = e("ppLabel17").width = 70;
        e("JoteljesitesErtekLabel").left = e("GaranciaErtekLabel").left = e("ppLabel17").left = 189 - 70;
    } else {
        roundingCaption.left = e("Osszesen2").left;
        roundingCaption.width = gross.width;
        roundingCaption.font = e("Osszesen2").font;
        e("LabelJoteljesites").left = e("LabelGarancia").left = e("ppLine2").left;
        // The guarantee amounts span the VAT and the gross columns and end at the right edge of
        // the gross.
        const double valueWidth = e("OsszAfa").width + gross.width;
        for (const char* name : {"JoteljesitesErtekLabel", "GaranciaErtekLabel", "ppLabel17"}) {
            e(name).width = valueWidth;
            e(name).left = gross.right() - valueWidth;
        }
    }
    roundingValue.left = gross.left - 1;
    roundingValue.width = gross.width + 1;
    // The product-fee group block takes the column-header shading's place.
    ReportElement& shading = e("shpKTGroupSzovegesen");
    shading.left = e("Satir2").left;
    shading.width = e("Satir2").width;
    ReportElement& codeCaption = e("lblKTG_KTKOD");
    codeCaption.left = shading.left + 3;
    ReportElement& quantityCaption = e("lblKTG_Mennyiseg");
    quantityCaption.left = codeCaption.right() + 1;
    quantityCaption.width = codeCaption.width;
    ReportElement& textCaption = e("lblKTG_Leiras");
    textCaption.left = quantityCaption.right() + 1;
    // The text column gets the rest of the width. The 6 mm are the 3 mm before the code, the two
    // gaps of 1 mm between the columns and 1 mm at the right edge.
    textCaption.width = shading.width - codeCaption.width - quantityCaption.width - 6;
    e("txtKTG_KTKOD").left = codeCaption.left;
    e("txtKTG_KTKOD").width = codeCaption.width;
    e("txtKTG_Mennyiseg").left = quantityCaption.left;
    e("txtKTG_Mennyiseg").width = quantityCaption.width - 1;
    e("txtKTG_Leiras").left = textCaption.left;
    e("txtKTG_Leiras").width = textCaption.width;
}

void InvoiceReportBands::HideSummaryTotalLabels() {
    // Runs last in the group footer and hides these captions for both kinds of invoice, also where
    // SetupVatFreeLayout had shown them. The shading of table 1 is set again according to the
    // invoice.
    for (const char* name : {"Osszesen1", "NettoLabel", "AfaLabel", "BruttoLabel"})
        e(name).visible = false;
    e("SumSatir1").visible = !m.VatFreeInvoice;
}

void InvoiceReportBands::GroupFooterBeforeGenerate() {
    const InvoiceItem* item = currentItem();
    // Without a current item the footer works with group 0. On a corrective invoice there are two
    // groups: SummaryBeforeGenerate reads group 1 as the corrected figures and group 0 as the
    // correct ones.
    const int group = item ? item->group : 0;
    // 1: the weight row.
    const double weight = m.Breakdown.weight(group);
    e("OsszSuly").setCaption(FormatAmount(m.Dec.weight, weight) + QLatin1Char(' ') + m_weightUnit);
    // The weight row needs a weight other than zero and a printed weight column; an advance
    // invoice has none.
    const bool weightRow = weight != 0 && !m.AdvanceInvoice && m_weightsPrinted;
    e("OsszSuly").visible = e("lblSulyOsszesen").visible = weightRow;
    // 2 to 5: the three tables.
    const bool vat = !m.VatFreeInvoice;
    const bool advances = m.Breakdown.hasAdvanceRows(group) && vat;
    // Visibility is set in both directions for every table, because the group before, or the
    // handlers in Install, may have hidden the parts. Only tables that print are filled. The
    // element handlers can then narrow this further when the band prints.
    for (int t = 1; t <= 3; ++t) {
        const bool shown = t == 1 ? vat : advances;
        const QString s = t == 1 ? QString() : QString::number(t);
        const char* headers[3][5] = {{"ppLabel9", "ppLabel12", "ppLabel13", "ppLabel24", "ppLabel14"},
                                     {"ppLabel4", "ppLabel5", "ppLabel6", "ppLabel22", "ppLabel7"},
                                     {"ppLabel2", "ppLabel18", "ppLabel19", "ppLabel25", "ppLabel20"}};
        for (const char* h : headers[t - 1])
            e(h).visible = shown;
        for (const char* memo : {"Afakulcsmemo", "NettoMemo", "Afamemo", "AfaMemoAlapvaluta", "BruttoMemo",
                                 "OsszNetto", "OsszAfa", "OsszAfaAlapvaluta", "OsszBrutto"})
            r.element(QLatin1String(memo) + s).visible = shown;
        r.element(t == 1   ? QStringLiteral("Osszesen2")
                  : t == 2 ? QStringLiteral("Osszesen4")
                           : QStringLiteral("Osszesen3"))
            .visible = shown;
        r.element(t == 1   ? QStringLiteral("ppLine2")
                  : t == 2 ? QStringLiteral("ppLine1")
                           : QStringLiteral("ppLine3"))
            .visible = shown;
        if (shown)
            fillTable(t, group);
    }
    // The shadings and captions of tables 2 and 3 exist only for a group with advance rows; the
    // line of table 1 depends on VAT alone.
    e("SumSatir2").visible = e("SumSatir3").visible = e("Sumsatir2Line").visible =
        e("Sumsatir3line").visible = advances;
    e("GElolegLabel1").visible = e("GElolegLabel3").visible = advances;
    e("Sumsatir1Line").visible = vat;
    // 6, 7: the geometry, then the summary captions.
    placeTables(group);
    HideSummaryTotalLabels();
}

// ---- the page footer -------------------------------------------------------------------------------

void InvoiceReportBands::FooterBeforeGenerate() {
    // T serves as the number of pages below: it decides whether page numbers print at all and
    // which page is the last.
    const int T =
        TDMSzamlaNyomt::SplitAtLastSpace(QStringLiteral("%1 / %2").arg(r.pageNumber()).arg(r.pageCount()));
    const int p = r.pageNumber();
    ReportElement& page = e("OldalSzam");
    ReportElement& foreign = e("IdegenOldalszam");
    ReportElement& note = e("FolytatasLabel");
    // An invoice of one page has neither page number nor note. The note's caption is emptied as
    // well as hidden, so no text of an earlier run is left in it.
    if (T <= 1) {
        page.visible = false;
        foreign.visible = false;
        note.visible = false;
        note.setCaption(QString());
        return;
    }
    // With three pages, page 1 points to 2, page 2 to 3, and page 3 has an empty note.
    note.setCaption(p >= T ? QString() : continuation(p + 1, true));
    page.visible = true;
    note.visible = true;
    foreign.visible = m.Bilingual;
    const double W = m.PrintableWidth;
    foreign.left = W - 2 - foreign.width;
    // The page number ends where the foreign one begins, or 2 mm before the right margin when
    // there is no foreign one.
    page.left = W - 2 - (m.Bilingual ? foreign.width : 0) - page.width;
    note.left = W - 3 - note.width;
}

// Chooses the maker line and the compliance line by the kind of invoice, each with a translation
// where one is to print. An empty member means that StartFirstPass leaves out the line.
InvoiceReportBands::FooterTexts InvoiceReportBands::Footer() const {
    FooterTexts f;
    const QString messageColumn = m.Bilingual ? MakeLanguageCode(m.InvoiceLanguage) : QStringLiteral("LAN1");
    // A translation is looked for when the wanted column differs from the program's language,
    // since the module's texts are in that language already. A bilingual invoice wants its foreign
    // language, any other the Hungarian column. Builds other than the Hungarian one print no
    // translations.
    const bool translated = build::IsHungarianBuild() && messageColumn != CurrentLanguage();
    const auto translation = [&](const QString& key, const QString& untranslated) {
        const QString text = GetFormTextInColumn(m.objectName(), key, messageColumn);
        // A missing translation returns the untranslated text, which the comparisons below then
        // recognise and clear, so the line prints once.
        return ChooseString(!text.isEmpty(), text, untranslated);
    };
    // The order of the tests matters: incoming goes first, and storno and corrective go before
    // advance, so a storno of an advance invoice gets the storno texts.
    const InvoiceTitleKind kind = m.Kind();
    QString makerKey, complianceKey;
    if (m.IncomingInvoice) {
        makerKey = QStringLiteral("msgNyomtatvanyByCorvantis");
        f.maker = m.Texts.nyomtatvanyByCorvantis;
    } else if (kind.storno) {
        // The keys are looked up exactly as written, "Strono" included; a changed spelling would
        // ask for a different text.
        makerKey = QStringLiteral("msgStronoSzamlaByCorvantis");
        f.maker = m.Texts.stornoSzamlaByCorvantis;
        complianceKey = QStringLiteral("msgStronoSzamlaMegfelel");
        f.compliance = m.Texts.stornoSzamlaMegfelel;
    } else if (kind.corrective) {
        makerKey = QStringLiteral("msgHelyesbitoSzamlaByCorvantis");
        f.maker = m.Texts.helyesbitoSzamlaByCorvantis;
        complianceKey = QStringLiteral("msgHelyesbitoSzamlaMegfelel");
        f.compliance = m.Texts.helyesbitoSzamlaMegfelel;
    } else if (m.AdvanceInvoice) {
        makerKey = QStringLiteral("msgElolegSzamlaByCorvantis");
        f.maker = m.Texts.elolegSzamlaByCorvantis;
        complianceKey = QStringLiteral("msgElolegSzamlaMegfelel");
        f.compliance = m.Texts.elolegSzamlaMegfelel;
    } else {
        makerKey = QStringLiteral("msgSzamlaByCorvantis");
        f.maker = m.Texts.szamlaByCorvantis;
        complianceKey = QStringLiteral("msgSzamlaMegfelel");
        f.compliance = m.Texts.szamlaMegfelel;
    }
    // A translation that reads as the line itself (a Hungarian invoice printed from a program in
    // another language) is not printed a second time.
    if (translated)
        f.makerTranslated = translation(makerKey, f.maker);
    if (f.makerTranslated == f.maker)
        f.makerTranslated.clear();
    // The compliance line belongs to outgoing invoices on the Hungarian build. Its translation key
    // takes the suffix m.LegalTextSuffix, which the maker's key does not.
    if (m.IncomingInvoice || !build::IsHungarianBuild())
        f.compliance.clear();
    else if (translated)
        f.complianceTranslated = translation(complianceKey + m.LegalTextSuffix, f.compliance);
    if (f.complianceTranslated == f.compliance)
        f.complianceTranslated.clear();
    return f;
}

QString InvoiceReportBands::WebAddress() {
    return kWebAddress;
}

void InvoiceReportBands::StartFirstPass() {
    // The footer is built at the start of the first pass because the height of its band depends on
    // the number of lines, and that height takes room from the items on the pages.
    QStringList lines;
    const FooterTexts f = Footer();
    lines << f.maker + QLatin1Char(' ') + kWebAddress;
    if (!f.makerTranslated.isEmpty())
        lines << (m.IncomingInvoice ? QStringLiteral(" ") : QString()) + f.makerTranslated +
                     QLatin1Char(' ') + kWebAddress;
    // The translated compliance line prints only under the line it translates, so it is tested
    // inside this branch.
    if (!f.compliance.isEmpty()) {
        lines << f.compliance;
        if (!f.complianceTranslated.isEmpty())
            lines << f.complianceTranslated;
    }
    if (const QString printedBy =
            PrintedByLine(m.DM().RendszerConnection, m.Texts.bizonylatotNyomtatta, m.IsAdministrator);
        !printedBy.isEmpty())
        lines << printedBy;
    ReportElement& memo = e("memLablec");
    memo.setLines(lines);
    memo.left = 1.058;
    memo.top = 1;
    // The memo's height is the number of lines times the font's line height, less one and
    // converted by 2.54. The font size must be final here, which is why SetupOutgoingLayout sets
    // it for the run. The band is at least 6 high, so that the page number has room when there are
    // few lines.
    const int h = GetFontHeight(memo.font.family, memo.font.pointSize);
    memo.height = lines.size() * (h - 1) / 2.54;
    r.band(QStringLiteral("ppFooterBand1")).height = std::max(memo.top + memo.height, 6.0);
}

QStringList InvoiceReportBands::FooterLines() const {
    // The lines are read back from the memo, so they are those of the latest StartFirstPass.
    return e("memLablec").lines();
}

// ---- the summary -----------------------------------------------------------------------------------

void InvoiceReportBands::SummaryBeforeGenerate() {
    const QString currency = m.Currency();
    InvoicePrintDecimals& d = m.Dec;
    // 1, 2: the exchange-rate line.
    bool ok = false;
    // A setting that is not a whole number gives 4 decimals. The result is kept in m.Dec, which
    // the whole module shares.
    d.exchangeRate = m.Settings.text(QStringLiteral("Arfolyam pontossag"), QStringLiteral("4")).toInt(&ok);
    if (!ok)
        d.exchangeRate = 4;
    ReportElement& rateCaption = e("lblArfolyamFelirat");
    ReportElement& rateValue = e("lblArfolyamErtek");
    // The currency is that of the first item; an invoice without items counts as one in the base
    // currency.
    const int itemCurrency = m.Items.isEmpty() ? Session().BaseCurrencyCode : m.Items.first().currencyCode;
    const QString itemCurrencyName =
        m.DM()
            .ADOConnection1
            .scalar(QStringLiteral("SELECT valutanem FROM valuta WHERE valutakod = ?"), {itemCurrency})
            .toString();
    // The rate prints if the setting asks for it and the items' currency has a name other than the
    // base currency's. A currency code without a name shows no rate.
    const bool rateShown =
        m.Settings.flag(QStringLiteral("Arfolyam megjelenitese szamlan"), QStringLiteral("0")) &&
        !itemCurrencyName.isEmpty() && itemCurrencyName != m.BaseCurrencyName();
    rateCaption.visible = rateValue.visible = rateShown;
    if (rateShown) {
        const QString font = m.Settings.text(QStringLiteral("Szamla betutipus"), QStringLiteral("Tahoma"));
        const double size = numberSetting(m.Settings, QStringLiteral("Számla_Kisbetűméret"), 8);
        for (ReportElement* el : {&rateCaption, &rateValue}) {
            el->font.family = font;
            el->font.pointSize = size;
        }
        // The bracket opened here is closed at the end of the value, so caption and value read as
        // one: "(Rate:" and then "400 A/B)". Bracket and colon are added only where the dictionary
        // text lacks them. A bilingual invoice takes the Hungarian caption.
        QString c = caption(53, m.Bilingual ? 0 : m.InvoiceLanguage);
        if (!c.startsWith(QLatin1Char('(')))
            c.prepend(QLatin1Char('('));
        if (!c.endsWith(QLatin1Char(':')))
            c += QLatin1Char(':');
        rateCaption.setCaption(c);
        // When printing from the window the rate comes from there, as it may differ from the
        // stored header; printing from the list, or without a window, takes the header's.
        const double rate = m.PrintFromList || !m.Source ? m.HeaderNumber(QStringLiteral("ARFOLYAM"))
                                                         : m.Source->invoiceExchangeRate();
        rateValue.setCaption(FormatAmount(d.exchangeRate, rate) + QLatin1Char(' ') + m.BaseCurrencyName() +
                             QLatin1Char('/') + m.HeaderText(QStringLiteral("VALUTANEM")) + QLatin1Char(')'));
    }
    // 6: the decimals of the payable total.
    if (!m.PrintFromEditor) {
        if (m.IncomingInvoice)
            d.payableGross = m.DM()
                                 .ADOConnection1
                                 .scalar(QStringLiteral("SELECT kvbrutto FROM valuta WHERE valutakod = ?"),
                                         {m.HeaderValue(QStringLiteral("VALUTAKOD")).toInt()})
                                 .toInt();
        else if (m.HeaderValue(QStringLiteral("KVBRUTTO")).isValid())
            d.payableGross = m.HeaderValue(QStringLiteral("KVBRUTTO")).toInt();
    }
    // 3, 4: the guarantee lines.
    const double guarantee = m.HeaderNumber(QStringLiteral("joteljesites"));
    const double retention = m.HeaderNumber(QStringLiteral("garancialis"));
    e("LabelJoteljesites").visible = e("JoteljesitesErtekLabel").visible = guarantee != 0;
    e("JoteljesitesErtekLabel").setCaption(amount(d.payableGross, guarantee));
    const bool retentionShown = !m.AdvanceInvoice && retention != 0;
    e("LabelGarancia").visible = e("GaranciaErtekLabel").visible = retentionShown;
    e("GaranciaErtekLabel").setCaption(amount(d.payableGross, retention));
    const QDate deadline = m.HeaderDate(QStringLiteral("Garancialis_hatarido"));
    // The deadline needs both a printed retention line and a valid date. The caption is set in
    // either case and is simply not shown when one is missing.
    e("ppLabel17").visible = retentionShown && deadline.isValid();
    e("ppLabel17")
        .setCaption(QStringLiteral("(") +
                    FormatText(m.Texts.garancialisHataridoIg, {FormatDateText(m_dateFormat, deadline)}) +
                    QLatin1Char(')'));
    // 5: the corrective region.
    const bool corrective = m.HeaderFlag(QStringLiteral("HELYESBITO")) &&
                            !m.HeaderText(QStringLiteral("HELYESBITOSZAM")).trimmed().isEmpty();
    e("HelyesbRegion").visible = corrective;
    // 7 to 9: the payable total.
    const InvoiceRounding rounding = m.Rounding();
    // Both guarantee amounts are rounded to the decimals of the total before they are added, so
    // the sum is made of amounts as they print. S is the gross before rounding, T the amount
    // payable.
    const double G = rounding.round(d.payableGross, guarantee);
    const double R = rounding.round(d.payableGross, retention);
    const double S = m.Breakdown.sumNormalRows(0, InvoiceVatBreakdown::AllGross) + G + R;
    double T = rounding.round(d.payableGross, S);
    // Rounding to five comes after the rounding to the currency's decimals and affects the payable
    // amount alone; S keeps the exact sum, so the rounding line can show the difference.
    if (m.HeaderFlag(QStringLiteral("KEREKIT05")))
        T = RoundToFive(T);
    // The two amounts are compared as text with two decimals, not as numbers, so a tiny binary
    // remainder does not bring up a rounding line of 0.00. With S = 1233.40 and T = 1233 the line
    // shows -0.40.
    const bool roundingLine = FormatAmount(2, T) != FormatAmount(2, S);
    e("KerekitesCIm").visible = e("KerekitesErtek").visible = roundingLine;
    e("KerekitesErtek").setCaption(amount(d.gross, T - S));
    ReportElement& payable = e("LabelVegosszeg");
    // Zero counts as payable; a negative total takes the other caption. On an invoice in language
    // 0 the amount ends with a comma, since the amount in words follows it.
    const int payableCode = T >= 0 ? 12 : 13;
    const QString payableCaption =
        m.Bilingual ? caption(payableCode, 0) + QLatin1Char('/') + caption(payableCode, m.InvoiceLanguage)
                    : caption(payableCode, m.InvoiceLanguage);
    payable.setCaption(payableCaption + QStringLiteral(": ") + amount(d.payableGross, T) +
                       (m.InvoiceLanguage != 0 ? QString() : QStringLiteral(",")));
    // Placed from the right: the label ends 1 mm inside the printable width.
    payable.left = m.PrintableWidth - 1 - payable.width;
    // 10: early payment; the percent is the one the factor gives.
    ReportElement& early = e("LGLabel");
    early.visible = m.Settings.text(QStringLiteral("LGTREND"), QStringLiteral("0")) == QLatin1String("1");
    if (early.visible) {
        bool factorOk = false;
        // The setting is a factor, not a percent: 0.98 means paying 98 percent of the total. A
        // comma is accepted as the decimal sign, and a text that is no number gives 0.98.
        double L = m.Settings.text(QStringLiteral("LGSzazalek"), QStringLiteral("0.98"))
                       .trimmed()
                       .replace(QLatin1Char(','), QLatin1Char('.'))
                       .toDouble(&factorOk);
        if (!factorOk)
            L = 0.98;
        // Six significant digits hide the binary remainder of 1 - 0.98, so the text reads 2. A
        // factor of 0.97 gives 3, and a total of 10000 prints 9700.
        const QString percent = QLocale().toString((1 - L) * 100, 'g', 6);
        // A text with "%s" takes the percent there; one with a fixed "2 %" has that part replaced,
        // so the printed percent agrees with the factor in either form.
        QString text = m.Texts.skonto;
        if (text.contains(QStringLiteral("%s")))
            text = FormatText(text, {percent});
        else
            text.replace(QStringLiteral("2 %"), percent + QStringLiteral(" %"));
        early.setCaption(text + QLatin1Char(' ') + amount(d.payableGross, T * L));
        early.font.family = m.Settings.text(QStringLiteral("LGFontName"), QStringLiteral("Tahoma"));
        early.font.pointSize = numberSetting(m.Settings, QStringLiteral("LGFontSize"), 11);
    }
    // 11: the amount in words.
    const int currencyCode = m.Items.isEmpty() ? Session().BaseCurrencyCode : m.Items.first().currencyCode;
    const QString description = m.ReadCurrencyDescription(currencyCode);
    const QString stored = m.TextValue(QStringLiteral("SZOVEGESEN")).toString().trimmed();
    QString words;
    // A stored text has precedence and prints without the introductory word. Otherwise the words
    // are made from T: in Hungarian for a bilingual invoice or a Hungarian buyer, in the invoice
    // language for the rest, where T is rounded to the payable decimals first.
    if (!stored.isEmpty())
        words = stored + QLatin1Char(' ') + description + QLatin1Char('.');
    else if (m.Bilingual || m.HungarianResidence())
        words = m.Texts.azaz + QLatin1Char(' ') + AmountToWords(0, T) + QLatin1Char(' ') + description +
                QLatin1Char('.');
    else
        words = m.Texts.azaz + QLatin1Char(' ') +
                AmountToWords(m.InvoiceLanguage, rounding.round(d.payableGross, T)) + QLatin1Char(' ') +
                description + QLatin1Char('.');
    ReportElement& azaz = e("LabelAzaz");
    azaz.setCaption(ReplaceNbsp(words));
    // From 120 characters on the text is set one point smaller to fit its place.
    azaz.font.pointSize = words.size() < 120 ? 11 : 10;
    // 12: the lines one under the other.
    double y = 5;
    // Puts a group of elements at the current height and moves on only if the group prints, so
    // hidden lines leave no gap. With no guarantee, a retention and no rounding, the retention
    // stands at 5, the payable total at 10 and the amount in words at 16.
    const auto put = [&](std::initializer_list<const char*> names, bool shown, double gap) {
        for (const char* name : names)
            e(name).top = y;
        if (shown)
            y += gap;
    };
    put({"LabelJoteljesites", "JoteljesitesErtekLabel"}, guarantee != 0, 5);
    put({"LabelGarancia", "GaranciaErtekLabel", "ppLabel17"}, retentionShown, 5);
    put({"KerekitesCIm", "KerekitesErtek", "Osszesen1", "NettoLabel", "AfaLabel", "BruttoLabel"},
        roundingLine, 5);
    put({"LabelVegosszeg"}, true, 6);
    azaz.top = y;
    // Hidden words take no room, and the exchange rate moves up into their place.
    if (azaz.visible)
        y = azaz.top + 6;
    rateCaption.top = rateValue.top = y;
    // The value starts 2.5 mm after the measured text of its caption, so caption and font must be
    // set before this line.
    rateValue.left = rateCaption.left +
                     DotsToMm(QFontMetricsF(rateCaption.font.toQFont(), ReportMeasureDevice())
                                  .horizontalAdvance(rateCaption.caption())) +
                     2.5;
    e("ppSumLine1").width = m.PrintableWidth;
    // 13: the corrective figures.
    if (corrective) {
        using K = InvoiceVatBreakdown;
        const K& b = m.Breakdown;
        const int decimals[3] = {d.net, d.vat, d.gross};
        const K::Kind kinds[3] = {K::Net, K::Vat, K::Gross};
        const char* rows[3] = {"HNetto", "HAfa", "HBrutto"};
        for (int k = 0; k < 3; ++k) {
            // The corrected invoice's figures are held with the opposite sign, so they are turned
            // for printing and added for the difference. A group 1 total of -1000 and a group 0
            // total of 1200 print as 1000, 1200 and 200.
            const double corrected = b.groupTotal(1, kinds[k]);
            const double correct = b.groupTotal(0, kinds[k]);
            r.element(QLatin1String(rows[k]) + QStringLiteral("1"))
                .setCaption(amount(decimals[k], -corrected));
            r.element(QLatin1String(rows[k]) + QStringLiteral("2")).setCaption(amount(decimals[k], correct));
            r.element(QLatin1String(rows[k]) + QStringLiteral("3"))
                .setCaption(amount(decimals[k], correct + corrected));
        }
    }
}

} // namespace cv
