// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoiceprint/InvoiceTextPrint.h"

#include "common/AmountWords.h"
#include "common/Amounts.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/DateFormat.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "common/TextLines.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/BuildConstants.h"
#include "invoiceprint/InvoiceReportBands.h"
#include "invoiceprint/TDMSzamlaNyomt.h"
#include "printing/textmode/TLinePrinterCV.h"
#include "printing/textmode/TTextPrintCV.h"

#include <QTextDocument>
#include <cmath>

namespace cv {

namespace {

// Both crlf() and rule() end their lines with these bytes, so every line break sent through them
// is carriage return plus line feed.
const QByteArray kCrLf("\r\n");
// Sent as a raw byte through PrintBytes rather than as a QString character.
constexpr char kRuleChar = char(196);

// The paragraphs of a text as lines of at most `width` characters, broken between words; a word
// longer than a line is cut.
QStringList wordLines(const QString& text, int width) {
    // Each paragraph is cut from its front until the rest fits. An empty paragraph still adds an
    // empty line, so blank lines inside a text survive.
    QStringList lines;
    for (QString paragraph : SplitLines(text)) {
        while (paragraph.size() > width) {
            // The search starts at index width, so a blank just after a full line counts. With
            // width 5, "abcde fgh" breaks at index 5 into "abcde" and "fgh".
            qsizetype cut = paragraph.lastIndexOf(QLatin1Char(' '), width);
            // Without a blank the result is -1, and a blank only at the start gives 0. Cutting at
            // the full width avoids an empty line and makes each round shorten the paragraph, so
            // the loop ends.
            if (cut <= 0)
                cut = width;
            lines << paragraph.left(cut);
            // Trimming drops the blank at the break, so the next line doesn't begin with it.
            paragraph = paragraph.mid(cut).trimmed();
        }
        lines << paragraph;
    }
    return lines;
}

// A remark prints in lines of 64 characters.
constexpr int kRemarkWidth = 64;

// A stored rich text as plain lines of at most 80 characters, broken between words.
QStringList plainLines(const QString& stored) {
    QString text = stored;
    // Only a text that looks like markup goes through QTextDocument. A plain text keeps its own
    // line breaks, which HTML parsing would fold into blanks.
    if (Qt::mightBeRichText(stored)) {
        QTextDocument document;
        document.setHtml(stored);
        text = document.toPlainText();
    }
    // A text of blanks only, or markup without content, gives an empty list, and
    // PrintInvoiceTextBlock then prints neither its rule nor an empty line.
    if (text.trimmed().isEmpty())
        return {};
    return wordLines(text, 80);
}

// A number outside the text gives an empty string, so printTextParties can run two addresses of
// different length side by side in one loop.
QString lineOf(const QString& text, int n) {
    // Line n (from 1) of a stored text, whatever its line ends.
    const QStringList lines = SplitLines(text);
    return n >= 1 && n <= lines.size() ? lines[n - 1] : QString();
}

int lineCount(const QString& text) {
    return int(SplitLines(text).size());
}

} // namespace

// The handlers capture this object and the text printer keeps the address of the line printer, so
// both have to stay alive, and this object must not move, while a report can run. The settings
// here hold for each run; what depends on the printer scheme is set in beforeGenerate.
InvoiceTextPrint::InvoiceTextPrint(TDMSzamlaNyomt& module, TTextPrintCV& textPrint,
                                   TLinePrinterCV& linePrinter)
    : m(module)
    , tp(textPrint)
    , lp(linePrinter)
    , m_rows(std::make_unique<MemDataSet>(QStringLiteral("TextItems")))
    , m_source(std::make_unique<DataSource>(QStringLiteral("TextItemsSource"))) {
    // N holds the item's index in Items, counted from 0. It is the only link between the current
    // row of the data set and the item.
    m_rows->addField(QStringLiteral("N"), FieldType::Integer);
    m_source->setDataSet(m_rows.get());
    // Millimetres; beforeGenerate divides the height by 25.4 to give the printer its page length
    // in inches.
    tp.Page.PageWidth = 210;
    tp.Page.PageHeight = 297;
    tp.UseExtraPrinterCodes = true;
    tp.UseDataSet = true;
    tp.DataSetMoving = true;
    tp.SpaceRequests.RequestAtFormFeedHeight = 16;
    tp.PrintHeaderIFLastPageRequested = true;
    tp.AddMarginAuto = true;
    tp.ExtraSummary = TExtraSummary::None;
    tp.PrintingType = 1;
    tp.FormFeedType = TFormFeed::NoChanged;
    tp.Copies = 1;
    tp.LinePrinter = &lp;
    lp.SetPrintertype(TPrinterType::FX_1050);
    lp.SetConvert(TCodepage::cpCWI);
    lp.DocTitle = QStringLiteral("Számla");
    lp.EndEject = false;
    // beforeGenerate has to run ahead of the other four: it sets the quality, the column widths,
    // the currency and the VAT lines that they read.
    tp.OnBeforeGenerate = [this] { beforeGenerate(); };
    tp.OnHeaderGenerate = [this] { HeaderGenerate(); };
    tp.OnDetailGenerate = [this] { DetailGenerate(); };
    tp.OnFooterGenerate = [this] { FooterGenerate(); };
    tp.OnSummaryGenerate = [this] { SummaryGenerate(); };
}

InvoiceTextPrint::~InvoiceTextPrint() = default;

// Builds the row set, resets the columns and hands control to DoGenerateReport, whose result is
// returned. The item list must not change during the run, because the rows hold only indexes into
// it.
bool InvoiceTextPrint::Run(bool toPrinter) {
    tp.DeviceType = toPrinter ? TTPDeviceType::toPrinter : TTPDeviceType::toScreen;
    // One row per item; the handlers read the item by its number.
    m_rows->close();
    m_rows->open();
    for (int i = 0; i < m.Items.size(); ++i) {
        m_rows->append();
        m_rows->fieldByName(QStringLiteral("N")).setValue(i);
        m_rows->post();
    }
    tp.DataSource = m_source.get();
    // Goes before the generation because AnalyzeTextItems widens these columns to fit the items
    // and reads which of them are visible.
    SetupColumns();
    // The codes of the scheme's printer model.
    lp.SetPrinterTypeByIndex(m.PrinterScheme.Kompatibilis);
    tp.InitTextPrinter();
    // Empties the printed VAT lines when Run is left, by return or by exception. The entries and
    // sums stay until the next AnalyzeTextItems resets them.
    struct ClearLines {
        std::array<VatGroup, 2>& vat;
        ~ClearLines() {
            for (VatGroup& g : vat)
                for (QStringList& l : g.lines)
                    l.clear();
        }
    } clearLines{m_vat};
    return tp.DoGenerateReport();
}

// ---- small helpers ---------------------------------------------------------------------------------

int InvoiceTextPrint::itemIndex() const {
    // Follows the current row of m_rows, so the result changes as the report moves through the
    // data set.
    return m_rows->fieldValue(QStringLiteral("N")).toInt();
}

// The index isn't checked, so a caller has to rule out the end of the rows first, as
// DetailGenerate does with atEnd(). The reference points into the module's item list.
const InvoiceItem& InvoiceTextPrint::item() const {
    return m.Items[itemIndex()];
}

bool InvoiceTextPrint::atEnd() const {
    return m_rows->eof() || m_rows->isEmpty();
}

// Decides between the wide layout of 134 characters a line and the 80 character one. It reads the
// quality, so its answer is valid only after beforeGenerate has taken that from the scheme.
bool InvoiceTextPrint::condensed() const {
    return tp.Quality != TPrintQuality::AlwaysDraft;
}

QString InvoiceTextPrint::pad(const QString& text, int width, int alignment) const {
    return tp.PrintSpaceFilledString(text, width, alignment);
}

QString InvoiceTextPrint::c(int code) const {
    // A bilingual invoice's first language is Hungarian; an invoice of one language speaks its own.
    return m.Dictionary.text(code, m.Bilingual ? 0 : m.InvoiceLanguage);
}

// The second language of a bilingual invoice. On an invoice of one language it returns the same
// text as c().
QString InvoiceTextPrint::cn(int code) const {
    return m.Dictionary.text(code, m.InvoiceLanguage);
}

// Gives "first/second" with a slash as separator on a bilingual invoice, and the one text without
// the separator otherwise.
QString InvoiceTextPrint::both(int code, const QString& separator) const {
    return m.Bilingual ? c(code) + separator + cn(code) : c(code);
}

void InvoiceTextPrint::bytes(const QByteArray& codes) {
    tp.PrintBytes(codes);
}

void InvoiceTextPrint::text(const QString& value) {
    tp.PrintString(value);
}

void InvoiceTextPrint::crlf() {
    tp.PrintBytes(kCrLf);
}

// With rule lines switched off the line is still sent, filled with blanks, so the layout takes the
// same number of lines either way.
void InvoiceTextPrint::rule(int width) {
    tp.PrintBytes(QByteArray(width, m.TextRuleLines ? kRuleChar : ' ') + kCrLf);
}

// ---- the run ---------------------------------------------------------------------------------------

void InvoiceTextPrint::SetupColumns() {
    // Sets each column from the fixed table, then decides which ones show from the settings and
    // the kind of invoice. The widths here are minimums that AnalyzeTextItems may raise.
    const InvoicePrintSettings& s = m.Settings;
    struct Spec {
        int code;
        int width;
        int align;
        bool text;
        bool firstLine;
    };
    // The position in this table is the column number used by columnValue, by the visible array
    // and by the checks on fixed numbers such as 7 or 12. Moving an entry means changing all of
    // them. The last flag puts a column on the upper row when an item takes two rows.
    static constexpr Spec specs[kColumns] = {
        {48, 3, 0, false, true},  {14, 10, 0, true, false},  {15, 30, 0, true, true},
        {47, 10, 0, true, true},  {16, 20, 0, true, true},   {17, 10, 2, false, false},
        {18, 5, 0, true, false},  {19, 11, 2, false, false}, {9, 13, 2, false, false},
        {10, 5, 2, false, false}, {21, 13, 2, false, false}, {11, 13, 2, false, false},
        {45, 10, 2, true, true},  {0, 10, 0, true, true},
    };
    for (int i = 0; i < kColumns; ++i) {
        Column& col = m_columns[size_t(i)];
        // Starts from a fresh column, because the widths of an earlier run have been raised to fit
        // that run's items.
        col = Column();
        col.width = specs[i].width;
        col.align = specs[i].align;
        col.text = specs[i].text;
        col.firstLine = specs[i].firstLine;
        // Code 0 marks the weight unit column, which keeps empty captions.
        if (specs[i].code != 0) {
            col.caption1 = c(specs[i].code);
            col.caption2 = QLatin1Char('(') + cn(specs[i].code) + QLatin1Char(')');
        }
    }
    const bool advance = m.AdvanceInvoice;
    const bool weightsEnabled = s.flag(QStringLiteral("Suly"), QStringLiteral("0"));
    const bool serials = s.flag(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0"));
    const bool serialsForWeights =
        s.flag(QStringLiteral("Gyari szam nyomtatasa a suly helyett"), QStringLiteral("0"));
    // Serial numbers can take the place of the weights, and then the weight columns and the total
    // weight both disappear.
    m_weights = weightsEnabled && !(serials && serialsForWeights);
    // Serial number and weight don't appear together. With weights on, serials show only when they
    // replace the weight; with weights off, the serial setting alone decides. Weights on, serials
    // on and no replacement gives the weight only.
    const bool serialShown = !advance && (weightsEnabled ? serials && serialsForWeights : serials);
    // Net, rate and VAT go together: a simplified or VAT-free invoice shows just the gross column
    // of the amounts at the end.
    const bool vatColumns = !m.SimplifiedInvoice && !m.VatFreeInvoice;
    // In the order of the specs table. The name and the last amount are always visible, so at
    // least two columns remain. An advance invoice loses columns 3 to 7.
    const bool visible[kColumns] = {s.flag(QStringLiteral("Szamlan sorszamozas"), QStringLiteral("0")),
                                    s.flag(QStringLiteral("Szamla arukod nyomtatasa"), QStringLiteral("0")),
                                    true,
                                    !advance,
                                    serialShown,
                                    !advance,
                                    !advance,
                                    !advance,
                                    vatColumns,
                                    vatColumns,
                                    vatColumns,
                                    true,
                                    m_weights,
                                    m_weights};
    for (int i = 0; i < kColumns; ++i)
        m_columns[size_t(i)].visible = visible[i];
    if (m.VatFreeInvoice)
        m_columns[11].caption1 = m.Texts.ar;
}

// Moves the printer scheme into the two printer objects, sends the reset codes and then measures
// the items. The order matters: AnalyzeTextItems depends on the quality, the weight unit and the
// currency set above it.
void InvoiceTextPrint::beforeGenerate() {
    const TNyomtatoSema& scheme = m.PrinterScheme;
    m_upperTextPrinting = false;
    lp.PrinterName = scheme.PrinterName;
    // Replaces the code page given in the constructor; a scheme value of 0 selects code page 852.
    lp.SetConvert(scheme.Kodlap != 0 ? TCodepage::cpCWI : TCodepage::cp852);
    lp.SetPrinterTypeByIndex(scheme.Kompatibilis);
    tp.Page.SetLaptipus(scheme.Laptipus == 0 ? TLaptipus::A4 : TLaptipus::Leporello);
    // A stored value outside 0 to 3 is pulled to the nearer end, so 7 becomes 3. It has to be set
    // before AnalyzeTextItems, which picks the line width through condensed().
    tp.Quality = TPrintQuality(std::clamp(scheme.Minoseg, 0, 3));
    tp.Page.MarginTop = scheme.FelsoMargo;
    tp.Page.MarginBottom = scheme.AlsoMargo;
    tp.Page.MarginLeft = scheme.BalMargo;
    tp.Page.MarginRight = scheme.JobbMargo;
    const TTextPrinterCodes& k = tp.PrinterCodes();
    // Switches off each emphasis and pitch the layout may turn on, so settings left in the printer
    // by an earlier job don't carry over.
    bytes(k.BoldOff + k.DoubleStrikeOff + k.NormalPitch + k.CondensedOff);
    bytes(k.DoubleWidthOff + k.DoubleHeightOff + k.DraftMode);
    // The page length goes out in whole inches: 297 / 25.4 is 11.69, which rounds to 12.
    bytes(TTextPrintCV::SetPrinterPageHeight(uchar(RoundHalfAwayFromZero(tp.Page.PageHeight / 25.4L))));
    // The length of the unit enters the width of column 13, so it must be known before the items
    // are measured.
    m_weightUnit = m.Settings.text(QStringLiteral("SulyMee"), QStringLiteral("kg"));
    // vatLine writes the currency into the stored VAT lines during AnalyzeTextItems, so it has to
    // be read first.
    m_currency = m.Currency();
    // A print from the editor prefers the address in the header being edited; when that is empty,
    // the value from TextValue is used after all.
    m_sellerAddress = m.PrintFromEditor ? m.HeaderText(QStringLiteral("SZALLITOCIM"))
                                        : m.TextValue(QStringLiteral("SZALLITOCIM")).toString();
    if (m_sellerAddress.isEmpty())
        m_sellerAddress = m.TextValue(QStringLiteral("SZALLITOCIM")).toString();
    AnalyzeTextItems();
    RefreshPayableGrossDecimals();
}

// Returns the unpadded text of one cell. secondLine is true only for the lower row of a two-row
// item, where an invoice in the base currency shows the item's own VAT and gross, rounded, in
// place of recomputed ones. A column number outside 0 to 13 gives an empty text.
QString InvoiceTextPrint::columnValue(int column, const InvoiceItem& it, bool secondLine) const {
    const InvoicePrintDecimals& d = m.Dec;
    const InvoiceRounding rounding = m.Rounding();
    const bool base = it.currencyCode == Session().BaseCurrencyCode;
    switch (column) {
    case 0:
        // The row index counts from 0 and the printed number from 1.
        return QString::number(itemIndex() + 1) + QLatin1Char('.');
    case 1:
        return it.productCode;
    case 2:
        return it.name;
    case 3:
        return it.vtsz;
    case 4:
        return it.serial;
    case 5:
        return FormatAmountPlain(d.quantity, it.quantity);
    case 6:
        return it.unit;
    case 7:
        // A simplified invoice shows the gross price of one unit: 2540 for 2 pieces prints 1270. A
        // quantity of zero would divide by zero, so the stored unit price is used then.
        return FormatAmountPlain(d.unitPrice,
                                 m.SimplifiedInvoice && it.quantity != 0
                                     ? rounding.round(d.unitPrice, it.discountedGross / it.quantity)
                                     : it.unitPrice);
    case 8:
        return FormatAmountPlain(d.net, it.net);
    case 9:
        if (it.vatCode == 4)
            return QStringLiteral("ÁM.");
        // Code 16 shows its rate without the percent sign, and the VAT column below prints a dash
        // for it.
        return FormatAmountPlain(d.vat, it.vatRate) + (it.vatCode == 16 ? QString() : QStringLiteral("%"));
    case 10: {
        if (it.vatCode == 16)
            return QStringLiteral("-");
        if (secondLine && base)
            return FormatAmountPlain(d.vat, rounding.round(d.vat, it.vat));
        // VAT is derived from the rounded net, so it agrees with the net printed beside it: 1000
        // at 27 percent gives 1270 - 1000 = 270.
        const double x = rounding.round(d.net, it.net);
        return FormatAmountPlain(d.vat, rounding.round(d.vat, rounding.grossFromNet(it.vatRate, x) - x));
    }
    case 11:
        return FormatAmountPlain(d.gross,
                                 secondLine && base ? rounding.round(d.gross, it.gross) : it.net + it.vat);
    case 12:
        // Exactly "0", without decimals, because DetailGenerate compares with this text to decide
        // whether the item has a weight to print.
        return it.weight == 0 ? QStringLiteral("0") : FormatAmountPlain(d.weight, it.weight);
    case 13:
        return m_weightUnit;
    default:
        return {};
    }
}

// One pass over the items collects column widths, VAT entries and totals. From these come the
// stored VAT lines, the choice of one or two rows per item and the heights requested for detail,
// footer and summary. It expects the columns as SetupColumns left them.
void InvoiceTextPrint::AnalyzeTextItems() {
    m_twoLines = false;
    m_elite = false;
    m_totalGross = 0;
    m_totalWeight = 0;
    // -1 means that no line of the corrected invoice has been printed yet.
    m_groupCounter = -1;
    for (VatGroup& g : m_vat)
        g = VatGroup();
    const InvoiceRounding rounding = m.Rounding();
    const InvoicePrintDecimals& d = m.Dec;
    const int baseCurrency = Session().BaseCurrencyCode;
    // Adds an item to the entry of its VAT code, or opens one with the item's rate, and to the
    // sums of the list. Two items of one code with net 100 and 50 give one entry of 150. Entries
    // keep the order in which their codes first occur.
    const auto add = [&](VatGroup& g, VatList list, const InvoiceItem& it, double net, double vat,
                         double gross) {
        QList<VatEntry>& entries = g.entries[size_t(list)];
        auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const VatEntry& e) { return e.code == it.vatCode; });
        if (found == entries.end())
            entries.append({it.vatCode, it.vatRate, net, vat, gross});
        else {
            found->net += net;
            found->vat += vat;
            found->gross += gross;
        }
        // The sums are held as net, VAT, gross at positions 0, 1 and 2; printVatBlock reads them
        // by these positions.
        g.sums[size_t(list)][0] += net;
        g.sums[size_t(list)][1] += vat;
        g.sums[size_t(list)][2] += gross;
    };
    for (int i = 0; i < m.Items.size(); ++i) {
        const InvoiceItem& it = m.Items[i];
        // Column 0, the item number, keeps its fixed width and isn't measured.
        for (int col = 1; col < kColumns; ++col) {
            Column& column = m_columns[size_t(col)];
            if (!column.visible)
                continue;
            // The widths follow the longest value; the values of the first row stand in for the row.
            const int length = col == 13                  ? int(m_weightUnit.size())
                               : column.text || col == 12 ? int(columnValue(col, it, false).size())
                                                          : int(FormatAmountPlain(col == 5   ? d.quantity
                                                                                  : col == 7 ? d.unitPrice
                                                                                             : d.net,
                                                                                  col == 5    ? it.quantity
                                                                                  : col == 7  ? it.unitPrice
                                                                                  : col == 8  ? it.net
                                                                                  : col == 9  ? it.vatRate
                                                                                  : col == 10 ? it.vat
                                                                                              : it.gross)
                                                                    .size());
            // The width from the specs table is the lower bound; a longer value widens the column
            // for the whole report.
            column.width = std::max(column.width, length);
        }
        m_totalWeight += it.weight;
        // The totals are built from the discounted amounts, while the item rows show the amounts
        // before discount and the discount line the ones after it.
        const double net = it.discountedNet;
        double vat = it.discountedVat;
        double gross = it.discountedGross;
        // For an item in another currency the stored VAT and gross are set aside and computed from
        // the discounted net: net 100 at 27 percent gives VAT 27 and gross 127.
        if (it.currencyCode != baseCurrency) {
            vat = rounding.grossFromNet(it.vatRate, net) - net;
            gross = net + vat;
        }
        // The mask keeps the index within the two groups: 1 holds the lines of the corrected
        // invoice, 0 the others.
        VatGroup& g = m_vat[size_t(it.group & 1)];
        // An item with an advance number counts as a deducted advance, except on an advance
        // invoice, where each item goes to Other.
        if (!m.AdvanceInvoice && it.advanceNumber > 0)
            add(g, Advances, it, net, vat, gross);
        else
            add(g, Other, it, net, vat, gross);
        // All repeats what went to Advances and Other, so it must not be added to them again.
        if (!m.AdvanceInvoice)
            add(g, All, it, net, vat, gross);
    }
    // Sums both groups but leaves out All, which would count each item twice. Items of 10000 with
    // a deducted advance of -3000 give 7000; corrected lines of -1000 with correct ones of 1200
    // give 200.
    for (const VatGroup& g : m_vat)
        m_totalGross += g.sums[Other][2] + g.sums[Advances][2];
    // The lines of the VAT summaries; the total only where advances were deducted.
    for (VatGroup& g : m_vat)
        for (VatList list : {Other, Advances, All})
            if (list != All || !g.entries[Advances].isEmpty())
                for (const VatEntry& e : g.entries[size_t(list)])
                    g.lines[size_t(list)] << vatLine(e);
    int sum = 0;
    int visibleColumns = 0;
    for (Column& column : m_columns) {
        // One blank separates the columns. Hidden columns get it too, but only visible ones enter
        // the sum.
        column.width += 1;
        if (column.visible) {
            sum += column.width;
            ++visibleColumns;
        }
    }
    if (condensed()) {
        // 134 characters fit a condensed line; a wider set of columns is split over two rows.
        m_twoLines = sum > 134;
        // Two rows hold 268 characters. What exceeds that is taken from the product code column,
        // down to 16 at the least: a sum of 280 cuts a width of 31 to 19.
        if (sum > 268)
            m_columns[1].width = std::max(16, m_columns[1].width - (sum - 268));
    } else {
        // Above 80 characters an item takes two rows, and above 96 the items also switch to elite
        // pitch. A sum of 90 gives two rows in normal pitch.
        m_twoLines = sum > 80;
        m_elite = sum > 96;
    }
    if (!m_twoLines && visibleColumns > 0) {
        // The free space is shared equally and the remainder of the division stays unused: a sum
        // of 100 on a condensed line with 8 columns gives 34 / 8 = 4 more for each, 132 in all.
        const int share = ((condensed() ? 134 : 80) - sum) / visibleColumns;
        for (Column& column : m_columns)
            if (column.visible)
                column.width += share;
    }
    const double line = TTextPrintCV::LineHeight;
    // Asks for the rows of an item and one line more.
    tp.SpaceRequests.RequestDetailHeight = line * (m_twoLines ? 2 : 1) + line;
    tp.SpaceRequests.RequestFooterHeight = (condensed() ? 18 : 26) + (m.Bilingual ? 8 : 0);
    int lines = 0;
    const double discountValue = m.TextValue(QStringLiteral("ENGEDMENYAR")).toDouble();
    const QVariant discountPercent = m.TextValue(QStringLiteral("ENGEDMENYSZAZALEK"));
    // A percentage of 100 counts as no discount, and so does a missing or null one. Otherwise two
    // lines are reserved, three on a bilingual invoice.
    if (discountValue != 0 ||
        (discountPercent.isValid() && !discountPercent.isNull() && discountPercent.toDouble() != 100))
        lines += 2 + (m.Bilingual ? 1 : 0);
    // One line for each VAT code of both groups' Other lists and seven fixed ones: three codes in
    // all reserve ten lines.
    if (!m.VatFreeInvoice)
        lines += int(m_vat[0].entries[Other].size() + m_vat[1].entries[Other].size()) + 7;
    // Keeps two lines when rounding to the gross decimals changes the total.
    if (rounding.round(d.gross, m_totalGross) != m_totalGross)
        lines += 2;
    tp.SpaceRequests.RequestSummaryHeight = (lines + 2) * line;
}

void InvoiceTextPrint::RefreshPayableGrossDecimals() {
    // Runs after the general setting is known and replaces it only when the header comes from the
    // list query and carries its own value, so a reprint rounds the payable total as the issued
    // invoice did.
    m_payableDecimals = m.Dec.payableGross;
    // A print from the invoice list takes the decimals the invoice was issued with.
    if (m.Header() == &m.DM().SzamlaLekQuery && m.HeaderValue(QStringLiteral("KVBRUTTO")).isValid())
        m_payableDecimals = m.HeaderValue(QStringLiteral("KVBRUTTO")).toInt();
}

// ---- the page header -------------------------------------------------------------------------------

QString InvoiceTextPrint::copyNumberText() const {
    // The number and the dictionary text are joined without a blank. A bilingual invoice repeats
    // the number before the second text, after a slash.
    const QString n = QString::number(m.CurrentCopy);
    return n + c(32) + (m.Bilingual ? QLatin1Char('/') + n + cn(32) : QString());
}

// Finishes the line that HeaderGenerate began with the copy number or the copy mark, and ends it
// with the line break, so it has to come after them.
void InvoiceTextPrint::printTextInvoiceNumber() {
    const TTextPrinterCodes& k = tp.PrinterCodes();
    bytes(k.BoldOff);
    tp.PrintFilledString((m.Bilingual ? c(36) + QLatin1Char('/') + cn(36) : c(36)) + QLatin1Char(':'), 2,
                         160);
    // Only the two better qualities print the number bold.
    if (tp.Quality == TPrintQuality::Good || tp.Quality == TPrintQuality::Best)
        bytes(k.BoldOn);
    text(QLatin1Char(' ') + pad(m.InvoiceNumber(), 14, 2));
    bytes(k.BoldOff);
    crlf();
}

// Builds the top of each page in fixed order: title, copy line and number, parties, dates, terms,
// references, upper text, column captions, voided banner. It can be entered again while the upper
// text is printing, when that text runs over the page end.
void InvoiceTextPrint::HeaderGenerate() {
    const TTextPrinterCodes& k = tp.PrinterCodes();
    // The top of a page needs no separating line, so a blank still owed to the previous item is
    // dropped.
    m_pendingBlank = false;
    bytes(k.NormalPitch + k.CondensedOff + k.BoldOff);
    // 2: the title.
    int width = 80;
    if (tp.Quality == TPrintQuality::Best) {
        bytes(k.DoubleHeightOn + k.BoldOn + k.DoubleWidthOn);
        // Double width halves the characters on a line, so the title is centred in 40 instead of
        // 80.
        width = 40;
    } else if (tp.Quality == TPrintQuality::Good) {
        bytes(k.BoldOn);
    }
    const int titleCode = InvoiceTitleCode(m.Kind());
    bytes("\r");
    text(pad(both(titleCode), width, 1));
    bytes(k.DoubleHeightOff + k.DoubleWidthOff);
    crlf();
    crlf();
    // 3: the copy line and the number.
    if (m.PrintFromEditor || m.Bands().PrintedBefore() == 0) {
        // With bound sheets the copy number is left out and only the invoice number stands on the
        // line.
        if (m.BoundSheets == 0)
            text(copyNumberText());
        printTextInvoiceNumber();
        const QString bound = ReadRegistryString(QStringLiteral("Beállítások"),
                                                 QStringLiteral("Befűzött lapok száma"), QStringLiteral("0"));
        // The stored count of bound sheets wins when it is above zero. An empty or non-numeric
        // setting converts to 0 and the number of copies to print is used.
        const QString n = bound.trimmed().toInt() > 0 ? bound.trimmed() : QString::number(m.CopiesToPrint);
        text(c(34) + QLatin1Char(' ') + n + QLatin1Char(' ') + c(35));
        if (m.Bilingual) {
            crlf();
            text(cn(34) + QLatin1Char(' ') + n + QLatin1Char(' ') + cn(35));
        }
        crlf();
    } else {
        // An invoice printed before, when not printed from the editor, carries this mark in place
        // of the copy number, and the sentence with the count of copies is left out.
        text(both(33));
        printTextInvoiceNumber();
    }
    // 4 to 7.
    printTextParties();
    rule();
    printTextDates();
    if (!m.HeaderText(QStringLiteral("IS_SZALLFELT")).trimmed().isEmpty()) {
        rule();
        printTextDeliveryTerms();
    }
    printTextReferenceLines();
    PrintInvoiceTextBlock(1);
    // 8: the column captions, unless the upper text broke the page.
    rule();
    // After a page break inside the upper text, the header of the new page skips the captions
    // because the text still continues there. The header that began the text prints them once it
    // has ended.
    if (!m_upperTextPrinting)
        OszlopFejlec();
    // 9: the voided banner.
    if (m.HeaderFlag(QStringLiteral("RONTOTT")))
        printTextBanner(both(31));
}

void InvoiceTextPrint::printTextParties() {
    const TTextPrinterCodes& k = tp.PrinterCodes();
    const int P = tp.PageNumber;
    // From the second page on, a bilingual invoice gives the note about the previous page a line
    // of its own above the parties; with one language it shares the caption line further down.
    if (P > 1 && m.Bilingual) {
        if (condensed())
            bytes(k.CondensedOn);
        const QString from = QString::number(P - 1);
        text(pad(c(25) + QLatin1Char(' ') + from + QStringLiteral(". ") + c(26) + QLatin1Char('/') + cn(25) +
                     QLatin1Char(' ') + from + cn(26),
                 condensed() ? 134 : 80, 2));
        crlf();
        bytes(k.CondensedOff);
    }
    rule();
    int labelWidth = 40;
    if (condensed()) {
        bytes(k.CondensedOn);
        // Half of the 134 characters of a condensed line, so the buyer's caption starts in the
        // middle of the page, as 40 does on a line of 80.
        labelWidth = 67;
    }
    text(pad(both(3) + QLatin1Char(':'), labelWidth, 0));
    text(both(4) + QLatin1Char(':'));
    if (P > 1 && !m.Bilingual) {
        // Returns to the start of the line without feeding paper, so the note is laid over the
        // caption line already printed.
        bytes("\r");
        tp.PrintFilledString(c(25) + QLatin1Char(' ') + QString::number(P - 1) + QLatin1Char(' ') + c(26), 2,
                             200);
    }
    bytes(k.CondensedOff);
    crlf();
    bytes(k.BoldOn);
    const QString buyer = m.TextValue(QStringLiteral("EGYEDICIM")).toString();
    // The longer address sets the number of rows; lineOf returns empty text for the shorter one.
    const int rows = std::max(lineCount(m_sellerAddress), lineCount(buyer));
    for (int row = 1; row <= rows; ++row) {
        // Two blanks and 37 characters for each party make 39, so both fit a line of 80 and the
        // buyer's text starts at the same place even where the seller's line is empty.
        text(QStringLiteral("  ") + pad(GetSellerAddressLine(row), 37, 0));
        const QString buyerLine = lineOf(buyer, row);
        if (!buyerLine.isEmpty())
            text(QStringLiteral("  ") + pad(buyerLine, 37, 0));
        // Only the names print emphasized.
        bytes(k.BoldOff);
        crlf();
    }
}

QString InvoiceTextPrint::GetSellerAddressLine(int n) const {
    return lineOf(m_sellerAddress, n);
}

void InvoiceTextPrint::printTextDates() {
    const TTextPrinterCodes& k = tp.PrinterCodes();
    const auto captions = [&](const std::function<QString(int)>& caption) {
        // The widths 22, 20, 18 and 18 are repeated for the values below. Changing one here
        // without the other would move the dates away from their captions.
        text(pad(caption(5), 22, 1) + pad(caption(6), 20, 1) + pad(caption(7), 18, 1) +
             pad(caption(8), 18, 1));
        crlf();
    };
    captions([this](int code) { return c(code); });
    if (m.Bilingual)
        captions([this](int code) { return cn(code); });
    // The pattern belongs to the print context of InvoiceReportBands, so ReadPrintContext has to
    // have run for this invoice.
    const QString format = m.Bands().DateFormat();
    const auto date = [&](const char* field) {
        const QDate d = m.HeaderDate(QLatin1String(field));
        // A missing date becomes an empty text, which is still padded and keeps the following
        // columns in place.
        return d.isValid() ? FormatDateText(format, d) : QString();
    };
    const InvoiceReportBands::PaymentMode mode = m.Bands().PaymentModeTexts();
    bytes(k.BoldOn);
    // Hungarian wording is used on a bilingual or Hungarian invoice and for Hungarian residence;
    // otherwise the invoice language is used.
    text(pad(m.Bilingual || m.InvoiceLanguage == 0 || m.HungarianResidence() ? mode.hungarian : mode.foreign,
             22, 1));
    bytes(k.BoldOff);
    text(pad(date("TELJESITES"), 20, 1));
    bytes(k.BoldOn);
    text(pad(date("KELT"), 18, 1));
    bytes(k.BoldOff);
    text(pad(date("ESEDEKESSEG"), 18, 1));
    crlf();
    // Only the payment mode needs a second row for the other language, as the dates read the same
    // in both.
    if (m.Bilingual) {
        bytes(k.BoldOn);
        text(pad(mode.foreign, 22, 1));
        bytes(k.BoldOff);
        crlf();
    }
}

void InvoiceTextPrint::printTextDeliveryTerms() {
    const TTextPrinterCodes& k = tp.PrinterCodes();
    const QString terms = m.HeaderText(QStringLiteral("IS_SZALLFELT"));
    const auto line = [&](const QString& caption) {
        text(caption + QStringLiteral(": "));
        bytes(k.BoldOn);
        text(pad(terms, 10, 1));
        bytes(k.BoldOff);
        crlf();
    };
    line(c(50));
    if (m.Bilingual)
        line(cn(50));
}

// A header flagged STORNO or HELYESBITO names the invoice number it refers to. Without a flag, a
// filled STORNOSZAM still gives a notice. The foreign line is prepared in each case but printed
// only on a bilingual invoice.
void InvoiceTextPrint::printTextReferenceLines() {
    const TTextPrinterCodes& k = tp.PrinterCodes();
    const QString storno = m.HeaderText(QStringLiteral("STORNOSZAM")).trimmed();
    const QString corrected = m.HeaderText(QStringLiteral("HELYESBITOSZAM")).trimmed();
    QString first, second;
    if (m.HeaderFlag(QStringLiteral("STORNO")) || m.HeaderFlag(QStringLiteral("HELYESBITO"))) {
        // When both flags are set, HELYESBITO decides the wording and the number.
        const bool corrective = m.HeaderFlag(QStringLiteral("HELYESBITO"));
        const QString number = corrective ? corrected : storno;
        first = (corrective ? c(24) : c(40)) + QLatin1Char(' ') + number;
        second = (corrected.isEmpty() ? cn(40) : cn(24)) + QLatin1Char(' ') + number;
    } else if (!storno.isEmpty()) {
        // Both numbers filled means the notice names the corrective one.
        if (!corrected.isEmpty()) {
            first = c(37) + corrected + QStringLiteral(". ");
            second = cn(37) + corrected + QStringLiteral(". ");
        } else {
            first = storno + QStringLiteral(". ") + c(41);
            second = storno + QStringLiteral(". ") + cn(41);
        }
    } else {
        // Leaves before the rule is printed, so an ordinary invoice gets no empty block here.
        return;
    }
    bytes(k.BoldOff + k.CondensedOff);
    rule();
    text(pad(first, 80, 1));
    crlf();
    if (m.Bilingual) {
        bytes(k.BoldOff + k.CondensedOff);
        crlf();
        text(pad(second, 80, 1));
        crlf();
    }
}

void InvoiceTextPrint::printTextBanner(const QString& banner) {
    const TTextPrinterCodes& k = tp.PrinterCodes();
    const bool best = tp.Quality == TPrintQuality::Best;
    crlf();
    if (best || tp.Quality == TPrintQuality::Good)
        bytes(k.BoldOn);
    if (best)
        bytes(k.DoubleHeightOn + k.DoubleWidthOn);
    bytes("\r");
    // The banner is centred in 40 characters when double width is on, and in 80 otherwise.
    text(pad(banner, best ? 40 : 80, 1));
    if (best)
        bytes(k.DoubleHeightOff + k.DoubleWidthOff);
    bytes(k.BoldOff);
    crlf();
    rule();
}

// 1 prints the upper text, called from the page header, and 0 the lower text, called from the
// summary.
void InvoiceTextPrint::PrintInvoiceTextBlock(int which) {
    // The header runs on each page but the upper text belongs to the first. This return also comes
    // before the flag is touched, so a header entered from within the text leaves the running
    // block's mark set.
    if (which == 1 && tp.PageNumber != 1)
        return;
    const QStringList lines = plainLines(
        m.TextValue(which == 1 ? QStringLiteral("FELSOSZOVEG") : QStringLiteral("ALSOSZOVEG")).toString());
    if (lines.isEmpty())
        return;
    // Clears the flag however the block is left. HeaderGenerate tests it right after this call,
    // and a flag left set would suppress the column captions.
    struct Mark {
        bool& flag;
        ~Mark() { flag = false; }
    } mark{m_upperTextPrinting};
    m_upperTextPrinting = which == 1;
    if (which == 1)
        rule();
    for (const QString& line : lines)
        tp.PrintMemoString(line + QStringLiteral("\r\n"));
}

// Cuts pieces from the front until nothing is left. An empty text prints no line at all, which
// lets FooterGenerate pass a translation that may be missing.
void InvoiceTextPrint::PrintWrappedLines(const QString& value) {
    QString rest = value;
    while (!rest.isEmpty()) {
        QString piece = rest;
        // A text without any blank can't be broken and is printed whole, even when longer than 78
        // characters.
        if (rest.size() > 78 && rest.contains(QLatin1Char(' '))) {
            const qsizetype blank = rest.left(78).lastIndexOf(QLatin1Char(' '));
            // A text whose first 78 characters hold no blank breaks at its first blank.
            const qsizetype at = blank >= 0 ? blank : rest.indexOf(QLatin1Char(' '));
            // The blank stays at the end of the piece: with the last blank at index 70 the piece
            // has 71 characters. It holds at least one character, so the loop always advances.
            piece = rest.left(at + 1);
        }
        // A piece that already ends in a line break doesn't get a second one.
        text(piece.endsWith(QStringLiteral("\r\n")) ? piece : piece + QStringLiteral("\r\n"));
        rest.remove(0, piece.size());
    }
}

// Prints the captions in the same row split and widths as the items, and records for each column
// whether it stands on the last caption row. DetailGenerate uses that record to place the discount
// values.
void InvoiceTextPrint::OszlopFejlec() {
    const TTextPrinterCodes& k = tp.PrinterCodes();
    for (Column& column : m_columns)
        column.lastHeaderLine = true;
    // On a page without further items, such as one with only the summary, no captions are printed.
    if (atEnd())
        return;
    if (condensed())
        bytes(k.CondensedOn);
    else if (m_elite)
        bytes(k.ElitePitch);
    const auto captions = [&](const std::function<bool(int)>& onLine, bool second) {
        QString line;
        for (int i = 0; i < kColumns; ++i) {
            const Column& column = m_columns[size_t(i)];
            if (!column.visible || !onLine(i))
                continue;
            // A left-aligned column after a right-aligned one would touch the number before it, so
            // a blank goes between. DetailGenerate inserts the same blank; changing only one of
            // them would shift the items against their captions.
            if (column.align == 0 && i > 0 && m_columns[size_t(i - 1)].align == 2)
                line += QLatin1Char(' ');
            line += pad(second ? column.caption2 : column.caption1, column.width, column.align);
        }
        text(line);
    };
    const auto printLine = [&](const std::function<bool(int)>& onLine) {
        captions(onLine, false);
        // The captions of the second language follow directly below the same row, in brackets.
        if (m.Bilingual) {
            crlf();
            captions(onLine, true);
        }
    };
    if (m_twoLines) {
        const auto first = [this](int i) { return m_columns[size_t(i)].firstLine; };
        printLine(first);
        // Columns of the upper row no longer belong to the last caption row; a one-row layout
        // leaves the mark set on all of them.
        for (Column& column : m_columns)
            if (column.firstLine)
                column.lastHeaderLine = false;
        crlf();
        printLine([this](int i) { return !m_columns[size_t(i)].firstLine; });
    } else {
        printLine([](int) { return true; });
    }
    // Returns to normal pitch before the rule, whose width is counted in normal characters.
    bytes(k.CondensedOff + k.NormalPitch);
    crlf();
    rule();
}

// ---- the items -------------------------------------------------------------------------------------

void InvoiceTextPrint::DetailGenerate() {
    // item() needs a current row, so this check has to come first.
    if (atEnd())
        return;
    const TTextPrinterCodes& k = tp.PrinterCodes();
    const InvoiceItem& it = item();
    // 1: the corrected invoice's lines come first and close with their own summary.
    if (it.group != 0) {
        // The first corrected line moves the counter from -1 to 0. From then on, a value of 0 or
        // more means that the corrected group is still open.
        ++m_groupCounter;
    } else if (m_groupCounter >= 0) {
        // The first ordinary line after the corrected ones closes their group. Resetting the
        // counter makes this happen once and lets SummaryGenerate print the VAT tables of group 0
        // at the end.
        m_groupCounter = -1;
        PrintOsszesito(1);
        crlf();
        OszlopFejlec();
    }
    // 2: the pitch.
    if (condensed()) {
        bytes(k.CondensedOn);
    } else {
        if (m_elite)
            bytes(k.ElitePitch);
        // A discount line or remark of the previous item asked for a blank line; it is printed
        // only now, when another item follows. The condensed layout does without it.
        if (m_pendingBlank) {
            crlf();
            m_pendingBlank = false;
        }
    }
    // 3, 4: the columns.
    const bool advanceRow = it.advanceNumber > 0 || m.AdvanceInvoice;
    const bool weightShown =
        !columnValue(12, it, false).isEmpty() && columnValue(12, it, false) != QLatin1String("0");
    const auto value = [&](int column, bool secondLine, bool wrap) -> QString {
        const Column& col = m_columns[size_t(column)];
        // An advance has no tariff number, serial, quantity, unit or unit price to show, but
        // blanks of full width keep the amounts in their columns.
        if (advanceRow && column >= 3 && column <= 7)
            return QString(col.width, QLatin1Char(' '));
        QString v = columnValue(column, it, secondLine);
        // Texts are wrapped only on the upper row of the two-row layout.
        if (wrap && col.text)
            v = WrapLongText(v);
        return pad(v, col.width, col.align);
    };
    const auto printLine = [&](const std::function<bool(int)>& onLine, bool secondLine, bool twoLines) {
        QString line;
        for (int i = 0; i < kColumns; ++i) {
            const Column& col = m_columns[size_t(i)];
            if (!col.visible || !onLine(i))
                continue;
            if (col.align == 0 && i > 0 && m_columns[size_t(i - 1)].align == 2)
                line += QLatin1Char(' ');
            if ((i == 12 || i == 13) && !weightShown) {
                // Two lines: no weight, not even blanks; one line: the weight as it is, no unit.
                if (twoLines)
                    continue;
                if (i == 13) {
                    line += QString(col.width, QLatin1Char(' '));
                    continue;
                }
            }
            line += value(i, secondLine, twoLines && !secondLine);
        }
        text(line);
    };
    if (m_twoLines) {
        printLine([this](int i) { return m_columns[size_t(i)].firstLine; }, false, true);
        crlf();
        // The lower row passes true to columnValue, so a base currency item shows its stored VAT
        // and gross here.
        printLine([this](int i) { return !m_columns[size_t(i)].firstLine; }, true, true);
    } else {
        printLine([](int) { return true; }, false, false);
    }
    // 5: the discount line, its values under the columns of the last caption line.
    if (it.discountPercent != 0) {
        // The percentage prints without its sign, which the wording expresses instead: 5 uses text
        // 29, and -5 shows 5 with text 30.
        const QString s =
            QLatin1Char(' ') + FormatAmountPlain(2, std::abs(it.discountPercent)) + QStringLiteral(" % ");
        const bool discount = it.discountPercent > 0;
        QString caption = c(28) + s + c(discount ? 29 : 30);
        if (m.Bilingual)
            caption += QLatin1Char('/') + cn(28) + s + cn(discount ? 29 : 30);
        crlf();
        if (!condensed())
            m_pendingBlank = true;
        text(QStringLiteral("   ") + caption + QLatin1Char(':'));
        crlf();
        text(QStringLiteral(" "));
        const InvoicePrintDecimals& d = m.Dec;
        const InvoiceRounding rounding = m.Rounding();
        const bool base = it.currencyCode == Session().BaseCurrencyCode;
        const double u = rounding.round(d.net, it.discountedNet);
        QString line;
        for (int i = 0; i < kColumns; ++i) {
            const Column& col = m_columns[size_t(i)];
            if (!col.visible)
                continue;
            // A column of the last caption row gets a blank, which is padded to its width as a
            // placeholder. One of the upper row stays empty and is skipped, so the discounted
            // amounts land under the captions of the lower row.
            QString v = col.lastHeaderLine ? QStringLiteral(" ") : QString();
            // Columns 7, 8, 10 and 11 repeat the rules of columnValue with the discounted amounts;
            // a change to the price or VAT calculation there belongs here too.
            if (i == 7)
                v = FormatAmountPlain(d.unitPrice,
                                      m.SimplifiedInvoice && it.quantity != 0
                                          ? rounding.round(d.unitPrice, it.discountedGross / it.quantity)
                                          : it.discountedUnitPrice);
            else if (i == 8)
                v = FormatAmountPlain(d.net, it.discountedNet);
            else if (i == 9)
                v = QStringLiteral(" ");
            else if (i == 10)
                v = it.vatCode == 16 ? QStringLiteral("-")
                    : base           ? FormatAmountPlain(d.vat, rounding.round(d.vat, it.discountedVat))
                                     : FormatAmountPlain(
                                           d.vat, rounding.round(d.vat, rounding.grossFromNet(it.vatRate, u) - u));
            else if (i == 11)
                v = FormatAmountPlain(d.gross,
                                      base ? it.discountedGross : rounding.grossFromNet(it.vatRate, u));
            if (!v.isEmpty())
                line += pad(v, col.width, col.align);
        }
        text(line);
    }
    // 6: the long remark.
    if ((!it.remark.isEmpty() && m.IsItemRemarkPrinted()) || (it.advanceNumber > 0 && !m.AdvanceInvoice) ||
        TDMSzamlaNyomt::IsItemRemarkForced(it.vatCode, 0)) {
        crlf();
        // An advance or a forced VAT code can arrive here without a remark; then only the line
        // break above is printed.
        const QStringList lines = it.remark.isEmpty() ? QStringList() : wordLines(it.remark, kRemarkWidth);
        for (int i = 0; i < lines.size(); ++i) {
            // Breaks go between the lines only, because the end of the handler closes the last
            // one.
            if (i > 0)
                crlf();
            tp.PrintMemoString(QStringLiteral("  ") + lines[i]);
        }
        if (!condensed())
            m_pendingBlank = true;
    }
    // 7.
    bytes(k.CondensedOff + k.NormalPitch);
    crlf();
}

// ---- the VAT summary -------------------------------------------------------------------------------

QString InvoiceTextPrint::vatLine(const VatEntry& e) const {
    // Called from AnalyzeTextItems, and the result is stored until the tables print. The cells are
    // 10, 18, 16, an optional 16 and 18 characters wide, the same as the captions and totals in
    // printVatBlock, and have to be changed together.
    const InvoicePrintDecimals& d = m.Dec;
    const QString rate = ReplaceNbsp(m.Bands().RateText(e.code, e.rate, e.vat, e.gross));
    const QString gross = pad(FormatAmountPlain(d.gross, e.gross) + QLatin1Char(' ') + m_currency, 18, 2);
    if (m.SimplifiedInvoice)
        return pad(rate, 26, 0) + QString(20, QLatin1Char(' ')) + gross;
    // In the Hungarian build a rate text containing FAD prints a dash instead of the VAT amount,
    // in both currencies.
    const bool reverseCharge = build::IsHungarianBuild() && rate.contains(QLatin1String("FAD"));
    const QString vatCurrency = m.HeaderText(QStringLiteral("AFAVALUTANEM"));
    QString line =
        pad(rate, 10, 0) + pad(FormatAmountPlain(d.net, e.net) + QLatin1Char(' ') + m_currency, 18, 2);
    line += pad(reverseCharge ? QStringLiteral("- ") + m_currency
                              : FormatAmountPlain(d.vat, e.vat) + QLatin1Char(' ') + m_currency,
                16, 2);
    // The VAT is converted at the invoice's rate and shown without decimals: 27 at a rate of 400
    // gives 10800.
    if (m.Bands().VatCurrencyShown())
        line +=
            pad(reverseCharge ? QStringLiteral("- ") + vatCurrency
                              : FormatAmountPlain(0, m.HeaderNumber(QStringLiteral("AFAARFOLYAM")) * e.vat) +
                                    QLatin1Char(' ') + vatCurrency,
                16, 2);
    return line + gross;
}

// Prints the tables of one group. DetailGenerate calls it with 1 when the corrected lines end, and
// SummaryGenerate for the group still open.
void InvoiceTextPrint::PrintOsszesito(int group) {
    const TTextPrinterCodes& k = tp.PrinterCodes();
    bytes(k.CondensedOff + k.BoldOff);
    rule();
    crlf();
    // A VAT-free invoice gets only the rule and the blank line.
    if (m.VatFreeInvoice)
        return;
    // Deducted advances come first, then the other items, then the total of both. AnalyzeTextItems
    // fills the lines of All only when there are advances, so an invoice without them prints a
    // single table.
    for (VatList list : {Advances, Other, All})
        if (!m_vat[size_t(group & 1)].lines[size_t(list)].isEmpty())
            printVatBlock(group & 1, list);
}

void InvoiceTextPrint::printVatBlock(int group, VatList list) {
    const TTextPrinterCodes& k = tp.PrinterCodes();
    const InvoicePrintDecimals& d = m.Dec;
    const VatGroup& g = m_vat[size_t(group)];
    const bool vatCurrencyShown = m.Bands().VatCurrencyShown();
    const QString vatCurrency = m.HeaderText(QStringLiteral("AFAVALUTANEM"));
    // The width of the rules follows the cells of a line: 10 + 18 + 16 + 18 = 62, and another 16
    // for the VAT currency makes 78.
    const int W = vatCurrencyShown ? 78 : m.SimplifiedInvoice ? 66 : 62;
    // 2, 3: the opening and the caption.
    if (list == All)
        crlf();
    bytes(k.CondensedOff + k.NormalPitch);
    if (list == Advances) {
        bytes(k.BoldOn);
        crlf();
        text(both(43));
        bytes(k.BoldOff);
        crlf();
        crlf();
    } else if (list == Other) {
        // The caption for the remaining items is needed only to tell them from an advances table
        // above; alone, the table has none.
        if (!g.lines[Advances].isEmpty()) {
            bytes(k.BoldOn);
            text(both(44));
            bytes(k.BoldOff + k.BoldOff);
            crlf();
            crlf();
        }
    } else {
        bytes(k.BoldOn);
        crlf();
        text(both(22));
        bytes(k.BoldOff);
        crlf();
        crlf();
    }
    // 4: the weight of the whole invoice.
    if (m_weights && m_totalWeight != 0) {
        const QString s = both(46) + QStringLiteral(": ");
        bytes(k.BoldOn);
        text(pad(s, int(s.size()) + 1, 0));
        bytes(k.BoldOff);
        text(pad(FormatAmountPlain(d.quantity, m_totalWeight) + QLatin1Char(' ') + m_weightUnit, 12, 0));
        bytes(k.BoldOff);
        crlf();
        crlf();
    }
    // 5: the column captions.
    const auto header = [&](const std::function<QString(int)>& caption, const QString& slash, bool foreign) {
        // Prints one row of captions in the cell widths of vatLine; a bilingual invoice calls it
        // twice, with a slash closing each caption of the first row.
        bytes(k.BoldOn);
        if (m.SimplifiedInvoice) {
            const int gap = m.Bilingual ? 12 : 8;
            text(pad(caption(56) + slash, 40, 0) + QString(gap, QLatin1Char(' ')) +
                 pad(caption(11) + slash, 18, 2));
        } else {
            QString line = pad(caption(20) + slash, 10, 0) + pad(caption(9) + slash, 18, 2) +
                           pad(caption(10) + slash, 16, 2);
            // The currency in brackets stands on the last caption row only: the second one of a
            // bilingual invoice, or the single one.
            if (vatCurrencyShown)
                line += pad(foreign || !m.Bilingual
                                ? caption(10) + QStringLiteral(" (") + vatCurrency + QLatin1Char(')')
                                : caption(10) + slash,
                            16, 2);
            text(line + pad(caption(11) + slash, 18, 2));
        }
        bytes(k.BoldOff);
        crlf();
    };
    if (m.Bilingual) {
        header([this](int code) { return c(code); }, QStringLiteral("/"), false);
        header([this](int code) { return cn(code); }, QString(), true);
    } else {
        header([this](int code) { return c(code); }, QString(), false);
    }
    // 6: the lines between rules.
    rule(W);
    for (const QString& line : g.lines[size_t(list)]) {
        text(line);
        crlf();
    }
    rule(W);
    // 7: the totals.
    if (m.SimplifiedInvoice)
        return;
    // A simplified invoice has left by now, so its table ends with the closing rule and no totals.
    const std::array<double, 3>& sums = g.sums[size_t(list)];
    bytes(k.BoldOn);
    // The first language takes a row of its own; the second opens the row of the amounts. Either
    // way 10 characters come before the net total, which keeps it under its column.
    if (m.Bilingual) {
        text(pad(c(22) + QLatin1Char('/'), 10, 0));
        bytes(k.BoldOff);
        crlf();
        bytes(k.BoldOn);
        text(pad(cn(22) + QLatin1Char(':'), 10, 0));
    } else {
        text(pad(c(22) + QLatin1Char(':'), 10, 0));
    }
    bytes(k.BoldOff);
    QString line = pad(FormatAmountPlain(d.net, sums[0]) + QLatin1Char(' ') + m_currency, 18, 2) +
                   pad(FormatAmountPlain(d.vat, sums[1]) + QLatin1Char(' ') + m_currency, 16, 2);
    // Converted from the summed VAT, not added up from the rounded lines above, so the two can
    // differ by rounding.
    if (vatCurrencyShown)
        line += pad(FormatAmountPlain(0, m.HeaderNumber(QStringLiteral("AFAARFOLYAM")) * sums[1]) +
                        QLatin1Char(' ') + vatCurrency,
                    16, 2);
    text(line);
    bytes(k.BoldOn);
    text(pad(FormatAmountPlain(d.gross, sums[2]) + QLatin1Char(' ') + m_currency, 18, 2));
    bytes(k.BoldOff);
    crlf();
    // Separates the advances from the table of the other items that follows.
    if (list == Advances)
        crlf();
}

void InvoiceTextPrint::PrintHelyesbitoOsszesito() {
    const TTextPrinterCodes& k = tp.PrinterCodes();
    const InvoicePrintDecimals& d = m.Dec;
    bytes(k.CondensedOff + k.BoldOff);
    crlf();
    bytes(k.CondensedOff + k.NormalPitch);
    bytes(k.BoldOn);
    // 9 characters for the row caption and three columns of 18 make 63, the width of the rule
    // below.
    text(QString(9, QLatin1Char(' ')) + pad(QStringLiteral("Eredeti összeg"), 18, 2) +
         pad(QStringLiteral("Helyes összeg"), 18, 2) + pad(QStringLiteral("Különbség"), 18, 2));
    bytes(k.BoldOff);
    crlf();
    rule(63);
    using K = InvoiceVatBreakdown;
    const K& b = m.Breakdown;
    const MessageConstant* captions[3] = {&Msg::rvNetto, &Msg::rvAfafelirat, &Msg::rvBrutto};
    const int decimals[3] = {d.net, d.vat, d.gross};
    const K::Kind kinds[3] = {K::Net, K::Vat, K::Gross};
    for (int row = 0; row < 3; ++row) {
        const double corrected = b.groupTotal(1, kinds[row]);
        const double correct = b.groupTotal(0, kinds[row]);
        bytes(k.BoldOn);
        text(pad(captions[row]->text() + QLatin1Char(':'), 9, 0));
        bytes(k.BoldOff);
        // The corrected invoice's amounts are held with the opposite sign, so they are negated for
        // display and added for the difference. Stored -1000 with a correct 1200 prints 1000, 1200
        // and 200.
        for (double value : {-corrected, correct, correct + corrected})
            text(pad(FormatAmountPlain(decimals[row], value) + QLatin1Char(' ') + m_currency, 18, 2));
        crlf();
    }
}

// ---- the page footer and the summary ----------------------------------------------------------------

void InvoiceTextPrint::FooterGenerate() {
    const TTextPrinterCodes& k = tp.PrinterCodes();
    const int P = tp.PageNumber;
    // True while another page is expected: items remain, the summary hasn't been printed, or a
    // condensed print is still inside it. It selects between the continuation note and the closing
    // form of the footer.
    const bool more = !atEnd() || !tp.SummaryPrinted || (condensed() && tp.InSummary);
    const InvoiceReportBands::FooterTexts f = m.Bands().Footer();
    const QString web = InvoiceReportBands::WebAddress();
    const QString page = QString::number(P);
    const QString next = QString::number(P + 1);
    if (condensed()) {
        bytes(k.BoldOff + k.CondensedOff);
        if (more) {
            if (m.Bilingual) {
                text(
                    pad(page + cn(38) + QLatin1Char(' ') + cn(25) + QLatin1Char(' ') + next + cn(27), 78, 2));
                crlf();
            }
        } else {
            crlf();
        }
        rule();
        bytes(k.CondensedOn);
        const int makerWidth = more ? 96 : 98;
        text(pad(f.maker + QLatin1Char(' ') + web, makerWidth, 0));
        if (!f.makerTranslated.isEmpty()) {
            crlf();
            text(pad(f.makerTranslated + QLatin1Char(' ') + web, makerWidth, 0));
        }
        // An invoice that fits on one page carries no page number; the draft layout below follows
        // the same rule.
        if (more || P > 1) {
            bytes(k.CondensedOff);
            text(pad(page + c(38), more ? 20 : 23, 2));
            bytes(k.CondensedOn);
        }
        crlf();
        text(pad(f.compliance, 98, 0));
        if (!f.complianceTranslated.isEmpty()) {
            crlf();
            text(pad(f.complianceTranslated, 98, 0));
        }
        if (more) {
            text(pad(c(25) + QLatin1Char(' ') + next + c(27), 36, 2));
        } else if (m.Bilingual && P > 1) {
            // On the last page the second language's page number goes at the end of the compliance
            // line, where other pages have the continuation note.
            bytes(k.CondensedOff);
            text(pad(page + cn(38), 23, 2));
            bytes(k.CondensedOn);
        }
        bytes(k.CondensedOff);
    } else {
        bytes(k.NormalPitch + k.CondensedOff + k.BoldOff);
        if (more) {
            crlf();
            text(pad(page + c(38) + QLatin1Char(' ') + c(25) + QLatin1Char(' ') + next + QLatin1Char('.') +
                         c(27),
                     78, 2));
            crlf();
            if (m.Bilingual) {
                text(
                    pad(page + cn(38) + QLatin1Char(' ') + cn(25) + QLatin1Char(' ') + next + cn(27), 78, 2));
                crlf();
            }
        } else if (P > 1) {
            crlf();
            text(pad(page + c(38), 78, 2));
            crlf();
            if (m.Bilingual) {
                text(pad(page + cn(38), 78, 2));
                crlf();
            }
        }
        rule();
        text(f.maker);
        crlf();
        if (!f.makerTranslated.isEmpty()) {
            text(f.makerTranslated);
            crlf();
        }
        text(web);
        crlf();
        PrintWrappedLines(f.compliance);
        // Empty when there is nothing to translate, and then no line is printed.
        PrintWrappedLines(f.complianceTranslated);
    }
    crlf();
}

// Rounds the total gathered by AnalyzeTextItems, prints the difference when there is one, then the
// payable amount and, on an invoice of one language, the amount in words.
void InvoiceTextPrint::printTextGrandTotal() {
    const TTextPrinterCodes& k = tp.PrinterCodes();
    double R = m.Rounding().round(m_payableDecimals, m_totalGross);
    // The second step works on the amount already rounded: 1273.40 without decimals becomes 1273
    // and then 1275, and the difference shown is 1.60.
    if (m.HeaderFlag(QStringLiteral("KEREKIT05")))
        R = RoundToFive(R);
    if (R != m_totalGross) {
        const QString difference = FormatAmountPlain(2, R - m_totalGross);
        bytes("\r");
        text(pad(both(23) + QStringLiteral(": ") + difference + QLatin1Char(' ') + m_currency, 80, 1));
        crlf();
    }
    if (condensed())
        bytes(k.BoldOn);
    crlf();
    const QString A =
        QStringLiteral(": ") + FormatAmountPlain(m_payableDecimals, R) + QLatin1Char(' ') + m_currency;
    // The wording depends on the sign of the total before rounding: text 12 from zero upwards,
    // text 13 below zero.
    const int x = m_totalGross >= 0 ? 12 : 13;
    text(pad(m.Bilingual ? c(x) + QLatin1Char('/') + cn(x) + A : c(x) + A + QLatin1Char(','), 74, 2));
    bytes(k.BoldOff);
    crlf();
    if (!m.Bilingual) {
        // The name of the currency comes from the first item; an invoice without items falls back
        // to the base currency.
        const int currencyCode =
            m.Items.isEmpty() ? Session().BaseCurrencyCode : m.Items.first().currencyCode;
        text(m.Texts.azaz + QLatin1Char(' ') + ReplaceNbsp(AmountToWords(m.InvoiceLanguage, R)) +
             QLatin1Char(' ') + m.ReadCurrencyDescription(currencyCode).toLower() + QLatin1Char('.'));
        crlf();
    }
}

// Closes the report in fixed order: VAT tables, payable total, the comparison for a corrective
// invoice, then the lower text.
void InvoiceTextPrint::SummaryGenerate() {
    m_currency = m.Currency();
    // A counter still at 0 or more means that the last printed lines belonged to the corrected
    // invoice and their tables haven't been printed yet.
    PrintOsszesito(m_groupCounter < 0 ? 0 : 1);
    printTextGrandTotal();
    crlf();
    if (m.HeaderFlag(QStringLiteral("HELYESBITO"))) {
        PrintHelyesbitoOsszesito();
        crlf();
    }
    PrintInvoiceTextBlock(0);
}

} // namespace cv
