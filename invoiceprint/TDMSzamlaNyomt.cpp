// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoiceprint/TDMSzamlaNyomt.h"

#include "common/Amounts.h"
#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/LanguageFormats.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TextHelpers.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "invoiceprint/InvoiceItems.h"
#include "invoiceprint/InvoiceReportBands.h"
#include "invoiceprint/InvoiceTextPrint.h"
#include "platform/BuildConstants.h"
#include "platform/Errors.h"
#include "platform/RunInTransaction.h"
#include "printing/PdfExport.h"
#include "printing/PrintHelpers.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportLayout.h"
#include "printing/report/ReportOutput.h"
#include "printing/textmode/TLinePrinterCV.h"
#include "printing/textmode/TTextPrintCV.h"
#include "printing/textmode/TTextViewCV.h"

#include <QPointer>

namespace cv {

namespace {

// Prepares one invoice and sends it to the printer, a PDF file, the electronic copy or the
// preview. PrintInvoice drives the run in a fixed order: settings, language, printer scheme,
// decimals, header flags and texts, copies, items with their VAT breakdown, product fees, then
// output. The steps hand their results on through members, which the report pipelines and later
// steps read, so a step moved ahead of its input would work on stale values. The data comes from
// the editor's Source or from the stored invoice, as PrintFromEditor says.
const QString kModuleName = QStringLiteral("DMSzamlaNyomt");

// The footer-change dates of the settings, written yyyy.mm.dd with or without the closing dot.
QDate settingDate(const InvoicePrintSettings& settings, const QString& key, const QString& defaultValue) {
    QString text = settings.text(key, defaultValue).trimmed();
    // The closing dot would make the exact format fail, so "2008.03.01." is cut to "2008.03.01"
    // before it is read.
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    QDate d = QDate::fromString(text, QStringLiteral("yyyy.MM.dd"));
    // Text that is not a date falls back to the default, which may carry the closing dot as well.
    if (!d.isValid()) {
        QString fallback = defaultValue;
        if (fallback.endsWith(QLatin1Char('.')))
            fallback.chop(1);
        d = QDate::fromString(fallback, QStringLiteral("yyyy.MM.dd"));
    }
    return d;
}

// An empty lookup falls back to the constant's default text, so the remark of a print event does
// not lose its wording where the base language lacks the message.
QString baseLanguageMessage(const MessageConstant& constant) {
    const QString text = GetBaseLanguageMessageText(constant.key());
    return text.isEmpty() ? constant.defaultText() : text;
}

} // namespace

// Builds the report once and ties it to the module by callbacks. The pipelines read the members at
// the moment the report asks, so a later change of Items, the logo or the header needs no new
// binding. The bands are installed after the layout is loaded and the pipelines are set, and the
// text printer is made last because it takes TextPrint1 and LinePrinter1 by reference.
TDMSzamlaNyomt::TDMSzamlaNyomt(TCegesDM& dm, QObject* parent)
    : QObject(parent)
    , m_dm(dm) {
    setObjectName(kModuleName);
    ppReport1 = new Report(QStringLiteral("ppReport1"), this);
    LoadReportLayout(*ppReport1, QStringLiteral(":/layouts/szamla.layout"));
    wwKonyvQuery = new SqlDataSet(QStringLiteral("wwKonyvQuery"), &dm.ADOConnection1, this);
    SzamlaKimenoQuery = new SqlDataSet(QStringLiteral("SzamlaKimenoQuery"), &dm.ADOConnection1, this);

    // The header and the texts are one record; the items are the print's own list.
    m_headerPipeline.count = [this] { return Header() ? 1 : 0; };
    m_headerPipeline.read = [this](int, const QString& f) { return HeaderValue(f); };
    m_textsPipeline.count = [] { return 1; };
    m_textsPipeline.read = [this](int, const QString& f) { return TextValue(f); };
    m_itemsPipeline.count = [this] { return int(Items.size()); };
    // Just the group and the ktid of an item are offered here, under names matched in any letter
    // case. Another name, or an index out of range, gives an empty value.
    m_itemsPipeline.read = [this](int i, const QString& f) -> QVariant {
        if (i < 0 || i >= Items.size())
            return {};
        if (f.compare(QLatin1String("ssablonszam"), Qt::CaseInsensitive) == 0)
            return Items[i].group;
        if (f.compare(QLatin1String("KTID"), Qt::CaseInsensitive) == 0)
            return Items[i].ktid;
        return {};
    };
    m_logoPipeline.count = [] { return 1; };
    m_logoPipeline.read = [this](int, const QString&) { return m_logo; };
    ppReport1->setPipeline(QStringLiteral("PipelineKimeno"), &m_headerPipeline);
    ppReport1->setPipeline(QStringLiteral("SzamlaKiPipeLine"), &m_textsPipeline);
    ppReport1->setPipeline(QStringLiteral("PipeLineKonyv"), &m_itemsPipeline);
    ppReport1->setPipeline(QStringLiteral("LogoPipe"), &m_logoPipeline);
    ppReport1->setPipeline(QStringLiteral("PipeLineKTTetel"), Fees.itemPipeline());
    ppReport1->setPipeline(QStringLiteral("PipeLineKTGroupSzoveges"), Fees.groupPipeline());
    m_bands = std::make_unique<InvoiceReportBands>(*this);
    m_bands->Install();
    TextPrint1 = new TTextPrintCV(this);
    TextPrint1->setObjectName(QStringLiteral("TextPrint1"));
    LinePrinter1 = new TLinePrinterCV(this);
    LinePrinter1->setObjectName(QStringLiteral("LinePrinter1"));
    m_text = std::make_unique<InvoiceTextPrint>(*this, *TextPrint1, *LinePrinter1);
}

// Defaulted here, where InvoiceReportBands and InvoiceTextPrint are complete types, as deleting
// them through their unique pointers requires.
TDMSzamlaNyomt::~TDMSzamlaNyomt() = default;

// The module is a child of the data module and is deleted with it. The QPointer then turns null,
// so the next call builds a new module instead of returning a dangling one.
TDMSzamlaNyomt& TDMSzamlaNyomt::Instance() {
    static QPointer<TDMSzamlaNyomt> module;
    if (!module)
        module = new TDMSzamlaNyomt(TCegesDM::Instance(), &TCegesDM::Instance());
    return *module;
}

// ---- the invoice being printed ---------------------------------------------------------------------

DataSet* TDMSzamlaNyomt::Header() const {
    if (PrintFromEditor)
        return Source ? &Source->header() : nullptr;
    return m_dm.SzamlaLekQueryds.dataSet();
}

// A closed data set, no current row and an unknown field all give an invalid value, which converts
// to 0, false or an empty text. A mistyped field name therefore raises no error here.
QVariant TDMSzamlaNyomt::HeaderValue(const QString& field) const {
    DataSet* ds = Header();
    if (!ds || !ds->isActive() || ds->currentRow() < 0)
        return {};
    const Field* f = ds->findField(field);
    return f ? ds->valueAt(ds->currentRow(), *f) : QVariant();
}

// A flag may arrive as a boolean or as a number. A missing field converts to 0 and so reads as
// false.
bool TDMSzamlaNyomt::HeaderFlag(const QString& field) const {
    const QVariant v = HeaderValue(field);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return v.toInt() != 0;
}

QDate TDMSzamlaNyomt::HeaderDate(const QString& field) const {
    const QVariant v = HeaderValue(field);
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

// In an editor run the texts sit in the same record as the header. For a stored invoice they come
// from the first row of SzamlaKimenoQuery, which PrepareInvoiceData opens; while that query is
// closed every text is empty.
QVariant TDMSzamlaNyomt::TextValue(const QString& field) const {
    if (PrintFromEditor)
        return HeaderValue(field);
    if (!SzamlaKimenoQuery->isActive() || SzamlaKimenoQuery->isEmpty())
        return {};
    const Field* f = SzamlaKimenoQuery->findField(field);
    return f ? SzamlaKimenoQuery->valueAt(0, *f) : QVariant();
}

QString TDMSzamlaNyomt::InvoiceNumber() const {
    return HeaderText(QStringLiteral("SZAMLASZAM"));
}

// The storno and corrective marks come from the header, but advance and simplified come from
// members that openDataSources and readSimplified settle for the run, so a title asked for earlier
// can differ from the printed one.
InvoiceTitleKind TDMSzamlaNyomt::Kind() const {
    InvoiceTitleKind k;
    k.storno = HeaderFlag(QStringLiteral("STORNO"));
    k.corrective = HeaderFlag(QStringLiteral("HELYESBITO"));
    k.advance = AdvanceInvoice;
    k.simplified = SimplifiedInvoice;
    k.hasStornoNumber = !HeaderText(QStringLiteral("STORNOSZAM")).trimmed().isEmpty();
    k.hasCorrectiveNumber = !HeaderText(QStringLiteral("HELYESBITOSZAM")).trimmed().isEmpty();
    return k;
}

// A bilingual invoice uses language 0 for its column, and the foreign wording is added beside it,
// as GetInvoiceTitle does. Any other invoice uses the column of its own language.
QString TDMSzamlaNyomt::LanguageColumn() const {
    return MakeLanguageCode(Bilingual ? 0 : InvoiceLanguage);
}

// The main window's answer goes first; the session's name stands in when there is no window.
QString TDMSzamlaNyomt::BaseCurrencyName() const {
    if (IMainWindowServices* main = MainWindowServices())
        return main->BaseCurrency();
    return Session().BaseCurrencyName;
}

// ---- small operations ------------------------------------------------------------------------------

QString TDMSzamlaNyomt::ReadCurrencyDescription(int currencyCode) {
    return m_dm.ADOConnection1
        .scalar(QStringLiteral("SELECT leiras FROM valuta WHERE valutakod = ?"), {currencyCode})
        .toString();
}

// Reads the number after the last blank, so "AB 12" gives 12. Without a blank, with a trailing
// blank, or with a last word that is not a number, the result is 0.
int TDMSzamlaNyomt::SplitAtLastSpace(const QString& text) {
    const int blank = int(text.lastIndexOf(QLatin1Char(' ')));
    if (blank < 0)
        return 0;
    return text.mid(blank + 1).trimmed().toInt();
}

// Of equal entries the last one wins. 255 stands for not found and lies beyond the codes 0 to 100
// that the breakdown accepts.
int TDMSzamlaNyomt::AfakodKeres(const QString& text, const QStringList& list) {
    const int i = int(list.lastIndexOf(text));
    return i < 0 ? 255 : i;
}

// The order of the checks decides the source. An incoming invoice has two settings of its own, a
// stored invoice printed before uses the setting for later copies, and the editor uses the
// invoice's own count. The last setting is left for the first print of a stored invoice.
int TDMSzamlaNyomt::GetCopyCount(bool fromEditor, bool printedBefore, bool incoming) {
    if (incoming)
        return Settings.number(fromEditor ? QStringLiteral("Bizonylat peldany")
                                          : QStringLiteral("Utolagos bizonylat peldany"),
                               QStringLiteral("1"));
    if (printedBefore && !fromEditor)
        return Settings.number(QStringLiteral("Utolagos szamla peldany"), QStringLiteral("1"));
    if (fromEditor)
        return PrintFromList ? GetPrintedCopies(InvoiceNumber())
                             : HeaderValue(QStringLiteral("PELDANYSZAM")).toInt();
    return Settings.number(QStringLiteral("Szamla peldany"), QStringLiteral("1"));
}

// The count of an outgoing invoice stands when exactly one row has the number; no row or several
// give 0.
int TDMSzamlaNyomt::GetPrintedCopies(const QString& invoiceNumber) {
    if (IncomingInvoice)
        return HeaderValue(QStringLiteral("Peldanyszam")).toInt();
    QSqlQuery q = m_dm.ADOConnection1.exec(
        QStringLiteral("SELECT peldanyszam FROM kimeno WHERE szamlaszam = ?"), {invoiceNumber});
    int rows = 0;
    int copies = 0;
    while (q.next()) {
        ++rows;
        copies = q.value(0).toInt();
    }
    return rows == 1 ? copies : 0;
}

// The report object lives on between runs, and printCopies gives it 216 by 305 for other values of
// Laptipus. This puts the normal size back before the next layout.
void TDMSzamlaNyomt::ResetPaperSize() {
    if (PrinterScheme.Grafikus && PrinterScheme.Laptipus == 0) {
        ppReport1->pageWidth = 210;
        ppReport1->pageHeight = 297;
    }
}

// Both settings have to be on; either one alone does not print the remarks.
bool TDMSzamlaNyomt::IsItemRemarkPrinted() const {
    return Settings.flag(QStringLiteral("Szamlamegjegyzes nyomtatas"), QStringLiteral("0")) &&
           Settings.flag(QStringLiteral("Szamlamegjegyzes"), QStringLiteral("0"));
}

bool TDMSzamlaNyomt::IsItemRemarkForced(int vatCode, int advanceNumber) {
    return advanceNumber >= 1 || QList<int>{12, 14, 16, 17, 18}.contains(vatCode);
}

// A title code missing from the dictionary falls back to the caption of ppLabel1, which incoming
// invoices use as well. A bilingual title joins the two languages with a slash, Hungarian first.
QString TDMSzamlaNyomt::GetInvoiceTitle() const {
    if (IncomingInvoice)
        return ppReport1->element(QStringLiteral("ppLabel1")).caption();
    const int code = InvoiceTitleCode(Kind());
    const QString hungarian = Dictionary.text(code, 0);
    const QString foreign = Dictionary.text(code, InvoiceLanguage);
    if (!Dictionary.contains(code))
        return ppReport1->element(QStringLiteral("ppLabel1")).caption();
    return Bilingual ? hungarian + QLatin1Char('/') + foreign : foreign;
}

double TDMSzamlaNyomt::SumNormalRows(int group, int kind) const {
    return Breakdown.sumNormalRows(group, InvoiceVatBreakdown::Kind(kind));
}

double TDMSzamlaNyomt::SumAdvanceRows(int group, int kind) const {
    return Breakdown.sumAdvanceRows(group, InvoiceVatBreakdown::Kind(kind));
}

// PrintInvoice has already raised Printing when it comes here, so the former value is put back
// rather than false, which would end the outer run's state too early. The guard does this when Run
// throws as well.
bool TDMSzamlaNyomt::PrintTextMode(bool ToPrinter) {
    const bool wasPrinting = Printing;
    Printing = true;
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{Printing, wasPrinting};
    return m_text->Run(ToPrinter);
}

QString TDMSzamlaNyomt::schemePrinter() const {
    return SchemePrinterName(PrinterScheme);
}

// ---- the entry ---------------------------------------------------------------------------------------

InvoicePrintDecimals TDMSzamlaNyomt::readDecimals() {
    if (PrintFromEditor && Source)
        return Source->decimals();
    if (Decimals)
        return *Decimals;
    // The decimals of the invoice's currency as the loaders compute them, without leaving them in the
    // session (the main window's decimals stay as they were).
    SessionState& s = Session();
    const SessionState saved = s;
    InvoicePrintDecimals d;
    try {
        // A currency code of 0 or less, which is also what a missing field gives, means the base
        // currency.
        LoadDecimalPlaces(IncomingInvoice, HeaderValue(QStringLiteral("VALUTAKOD")).toInt() > 0
                                               ? HeaderValue(QStringLiteral("VALUTAKOD")).toInt()
                                               : s.BaseCurrencyCode);
        d = SessionPrintDecimals();
    } catch (...) {
        // The loader may have changed the session before it failed, so the copy goes back before
        // the exception travels on.
        s = saved;
        throw;
    }
    s = saved;
    return d;
}

// Much of the run rests on this step: LanguageColumn needs InvoiceLanguage and Bilingual, the
// remark of an editor print needs Texts, and the titles need Dictionary. It has to come before
// each of them.
void TDMSzamlaNyomt::loadLanguage() {
    m_hungarianResidence = Settings.flag(QStringLiteral("Magyar illetoseg"), QStringLiteral("1"));
    if (IncomingInvoice) {
        InvoiceLanguage = GetCurrentLanguageIndex();
        Bilingual = false;
    } else {
        InvoiceLanguage = PrintFromEditor && Source
                              ? Source->invoiceLanguage()
                              : HeaderValue(QStringLiteral("nyelv")).toString().trimmed().toInt();
        // The language index is held within 0 to 5, so a stored 7 becomes 5, and text that is not
        // a number has already become 0.
        InvoiceLanguage = qBound(0, InvoiceLanguage, 5);
        // With the residence setting off, a foreign-language invoice is printed in that language
        // alone.
        Bilingual = InvoiceLanguage != 0 && m_hungarianResidence;
    }
    MultiLanguageNames = Settings.flag(QStringLiteral("Tobbnyelvtermeknev"), QStringLiteral("0"));
    const QString column = LanguageColumn();
    TranslateComponentByName(this, column);
    Texts = LoadInvoicePrintTexts(this, column, m_hungarianResidence ? QStringLiteral("LAN1") : column);
    Dictionary.load(m_dm.Szamlaszotar);
}

// A scheme that already has an identifier is kept, which lets a caller choose one beforehand.
// PrintInvoice clears the identifier at the end of a completed run, so the next run reads the
// scheme again.
void TDMSzamlaNyomt::readScheme() {
    const QString program = build::ProgramIdentifier();
    if (PrinterScheme.Azonosito.isEmpty())
        PrinterScheme = ReadDocumentPrinterScheme(program, SchemeKind::Szamla);
    // An incoming invoice never prints in text mode: the basic scheme instead.
    if (IncomingInvoice && !PrinterScheme.Grafikus) {
        PrinterScheme = ReadPrinterScheme(program, QString());
        QStringList printers;
        ListPrinterNames(printers);
        // The basic scheme may name a printer that is not in the list; the default printer then
        // takes its place.
        if (!printers.contains(PrinterScheme.PrinterName, Qt::CaseInsensitive))
            PrinterScheme.PrinterName = QStringLiteral("Default");
    }
    ppReport1->printerSetup.printerName = schemePrinter();
    ResetPaperSize();
}

void TDMSzamlaNyomt::openDataSources() {
    if (PrintFromEditor) {
        // An invoice made from a receipt does not count as an advance invoice, whatever Source
        // would answer.
        AdvanceInvoice = PrintFromReceiptInvoice || !Source ? false : Source->isAdvanceInvoice();
        // The remark starts here with the reason and a line break; the number of copies is
        // appended after the output.
        PrintEventRemark = Texts.azonnaliNyomtatas + QStringLiteral("\r\n");
    } else {
        PrintEventRemark = baseLanguageMessage(Msg::rsUtolagosNyomtatas) + QStringLiteral("\r\n");
        AdvanceInvoice =
            !IncomingInvoice && HeaderText(QStringLiteral("TIPUS")).trimmed() == QLatin1String("4");
    }
}

// The wording follows the invoice date KELT measured against three change dates, so an old invoice
// reprinted today gets the texts that belong to its date. The result is written into Texts, so
// this has to run after loadLanguage, which replaces Texts as a whole.
void TDMSzamlaNyomt::readComplianceTexts() {
    const QDate d2008 = settingDate(Settings, QStringLiteral("Szamla lablec frissitesenek datuma (2008)"),
                                    QStringLiteral("2008.03.01"));
    const QDate d20081001 =
        settingDate(Settings, QStringLiteral("Szamla lablec frissitesenek datuma (20081001)"),
                    QStringLiteral("2008.10.01"));
    const QDate d2010 = settingDate(Settings, QStringLiteral("Szamla lablec frissitesenek datuma (2010)"),
                                    QStringLiteral("2010.04.01"));
    LegalTextSuffix = cv::LegalTextSuffix(HeaderDate(QStringLiteral("KELT")), d2008, d20081001, d2010);
    LoadComplianceTexts(Texts, this, LanguageColumn(), LegalTextSuffix);
}

// Settles how many copies go out. With bound sheets the count is not checked here, because
// PrintInvoice then replaces it with 1.
void TDMSzamlaNyomt::readCopies(bool toPrinter) {
    CurrentCopy = 1;
    QString typed;
    if (PrintFromEditor && toPrinter && Source) {
        // What was typed is kept beside the number: text that is not a number counts as 0 copies,
        // and CheckCopies receives both.
        typed = Source->copiesText();
        bool ok = false;
        CopiesToPrint = typed.trimmed().toInt(&ok);
        if (!ok)
            CopiesToPrint = 0;
    } else {
        CopiesToPrint = GetCopyCount(PrintFromEditor, HeaderValue(QStringLiteral("Peldanyszam")).toInt() != 0,
                                     IncomingInvoice);
    }
    const QString bound = ReadRegistryString(QStringLiteral("Beállítások"),
                                             QStringLiteral("Befűzött lapok száma"), QStringLiteral("0"));
    bool ok = false;
    BoundSheets = bound.trimmed().toInt(&ok);
    // A malformed setting stops the run instead of passing as 0, which would mean that no sheets
    // are bound.
    if (!ok)
        throw ECorvantis(Msg::MSG_NEM_EGESZ_SZAM.arg(bound));
    // The copies of a printer output are checked before anything goes out.
    if (toPrinter && !ElectronicCopy && !PdfCopy && BoundSheets <= 0)
        CheckCopies(CopiesToPrint, typed);
}

// In an editor run the flag set before the run is handed back unchanged. For a stored outgoing
// invoice the kimeno row decides, and no row or several count as not simplified.
bool TDMSzamlaNyomt::readSimplified() {
    if (IncomingInvoice)
        return false;
    if (PrintFromEditor)
        return SimplifiedInvoice;
    QSqlQuery q = m_dm.ADOConnection1.exec(
        QStringLiteral("SELECT egyszerusitett FROM kimeno WHERE szamlaszam = ?"), {InvoiceNumber()});
    int rows = 0;
    bool simplified = false;
    while (q.next()) {
        ++rows;
        simplified = q.value(0).toInt() != 0;
    }
    return rows == 1 && simplified;
}

// Runs after PrepareInvoiceData, because for a stored invoice TextValue reads the query that is
// opened there.
void TDMSzamlaNyomt::prepareProductFees() {
    if (PrintFromEditor) {
        KtInfo = Settings.flag(QStringLiteral("KornyVedelmiTermekdij nyomtatas"), QStringLiteral("0"));
        KtItemised = Settings.flag(QStringLiteral("KT teteles"), QStringLiteral("0"));
    } else {
        KtInfo = TextValue(QStringLiteral("kt_info")).toInt() != 0;
        // A stored invoice can list its fees item by item just when the fee information itself is
        // on, while the editor's two settings are read independently.
        KtItemised = KtInfo && TextValue(QStringLiteral("kt_info_teteles")).toInt() != 0;
    }
    Fees.clear();
    // An invoice made from a receipt keeps the fee list empty, though the visibility below still
    // follows the flags.
    if (!PrintFromReceiptInvoice) {
        if (PrintFromEditor) {
            if (DataSet* lines = Source ? Source->productFeeLines() : nullptr)
                Fees.loadFromWindow(*lines, m_dm.ADOConnection1, KtItemised, KtInfo, BaseCurrencyName());
        } else {
            const QString number = IncomingInvoice ? HeaderText(QStringLiteral("kod")) : InvoiceNumber();
            Fees.loadStored(m_dm.ADOConnection1, IncomingInvoice, number, KtItemised, KtInfo,
                            BaseCurrencyName());
        }
    }
    ppReport1->element(QStringLiteral("repKTTetel")).visible = KtItemised;
    ppReport1->element(QStringLiteral("repKTGrouPSzoveges")).visible = KtInfo;
}

void TDMSzamlaNyomt::OpenOutgoingItems() {
    wwKonyvQuery->close();
    // Multilingual item names are asked for when the setting is on and the invoice is bilingual;
    // one of the two is not enough.
    wwKonyvQuery->setSql(InvoiceItemsSql(false, MultiLanguageNames && Bilingual));
    wwKonyvQuery->setParam(QStringLiteral("bizonylatszam"), InvoiceNumber());
    wwKonyvQuery->open();
    wwKonyvQuery->first();
}

// Incoming invoices are looked up by their registration number kod, not by the supplier's invoice
// number.
void TDMSzamlaNyomt::OpenIncomingItems() {
    wwKonyvQuery->close();
    wwKonyvQuery->setSql(InvoiceItemsSql(true, false));
    wwKonyvQuery->setParam(QStringLiteral("bizonylatszam"), HeaderText(QStringLiteral("kod")));
    wwKonyvQuery->open();
    wwKonyvQuery->first();
}

// Loads the texts, then the items, then the VAT breakdown built from those items. AdvanceInvoice
// and the decimals have to be settled before, since the item figures and the split between goods
// and deducted advances depend on them.
void TDMSzamlaNyomt::PrepareInvoiceData() {
    if (!PrintFromEditor) {
        SzamlaKimenoQuery->close();
        if (IncomingInvoice) {
            // The constant columns give an incoming invoice the same field names as an outgoing
            // one, so TextValue and its callers need no case of their own. The upper text is taken
            // from megjegyzes.
            SzamlaKimenoQuery->setSql(
                QStringLiteral("SELECT CAST('' AS text) AS alsoszoveg, megjegyzes AS felsoszoveg, CAST('' AS "
                               "text) AS szallitocim, "
                               "'' AS szovegesen, 0.0 AS engedmenyar, 0.0 AS engedmenyszazalek, egyedicim, "
                               "CAST('' AS varchar(14)) AS helyesbitoszam, kt_info, kt_info_teteles "
                               "FROM bejovo WHERE kod = CAST(:ParamSzamlaszam AS integer)"));
            SzamlaKimenoQuery->setParam(QStringLiteral("ParamSzamlaszam"),
                                        HeaderValue(QStringLiteral("kod")).toInt());
        } else {
            SzamlaKimenoQuery->setSql(QStringLiteral(
                "SELECT alsoszoveg, felsoszoveg, egyedicim, engedmenyar, engedmenyszazalek, szallitocim, "
                "szovegesen, "
                "helyesbitoszam, kt_info, kt_info_teteles FROM kimeno WHERE szamlaszam = :ParamSzamlaszam"));
            SzamlaKimenoQuery->setParam(QStringLiteral("ParamSzamlaszam"), InvoiceNumber());
        }
        SzamlaKimenoQuery->open();
        IncomingInvoice ? OpenIncomingItems() : OpenOutgoingItems();
        ItemCalcContext c;
        c.baseCurrencyCode = Session().BaseCurrencyCode;
        c.advanceInvoice = AdvanceInvoice;
        c.corrective = !HeaderText(QStringLiteral("HELYESBITOSZAM")).trimmed().isEmpty();
        c.exchangeRate = HeaderNumber(QStringLiteral("ARFOLYAM"));
        c.rounding = Rounding();
        Items = ReadStoredItems(*wwKonyvQuery, c);
    } else {
        // The editor's rows are read from Source, so neither query is opened in such a run.
        Items = Source ? ReadWindowItems(Source->items(PrintImage)) : QVector<InvoiceItem>();
    }
    m_bands->BuildBuyerBlock();
    InvoiceVatBreakdown::Context v;
    v.advanceInvoice = AdvanceInvoice;
    v.incoming = IncomingInvoice;
    v.fromEditor = PrintFromEditor;
    v.baseCurrencyCode = Session().BaseCurrencyCode;
    v.exchangeRate = HeaderNumber(QStringLiteral("ARFOLYAM"));
    // Without a VAT exchange rate in the header the factor is 1, so the VAT in the VAT currency
    // equals the invoice's VAT. A factor of 0 would wipe out that column.
    v.vatExchangeRate = HeaderValue(QStringLiteral("AFAARFOLYAM")).isValid()
                            ? HeaderNumber(QStringLiteral("AFAARFOLYAM"))
                            : 1;
    v.rounding = Rounding();
    Breakdown.accumulate(Items, v);
}

// The margins and VatFreeInvoice have to be set before the bands arrange their layout and the
// seller block from them.
void TDMSzamlaNyomt::SetupPageAndSeller() {
    ppReport1->marginLeft = PrinterScheme.BalMargo;
    ppReport1->marginTop = PrinterScheme.FelsoMargo;
    ppReport1->marginRight = PrinterScheme.JobbMargo;
    ppReport1->marginBottom = PrinterScheme.AlsoMargo;
    PrintProductCode = Settings.flag(QStringLiteral("Szamla arukod nyomtatasa"), QStringLiteral("0"));
    VatFreeInvoice = HeaderFlag(QStringLiteral("AFANELKUL"));
    m_bands->SetupVatFreeLayout();
    m_bands->BuildSellerBlock();
    // Depends on the page width and the margins above: a width of 210 with side margins of 10 and
    // 10 leaves 190.
    PrintableWidth = ppReport1->pageWidth - ppReport1->marginLeft - ppReport1->marginRight;
}

// Slashes in the numbers become hyphens, so 2024/15 turns into 2024-15, because the title also
// serves as a proposed file name. If the dictionary has no title in the program's language, the
// invoice's own title is used.
QString TDMSzamlaNyomt::pdfTitle(bool programLanguage) const {
    auto number = [](QString text) { return text.replace(QLatin1Char('/'), QLatin1Char('-')); };
    if (IncomingInvoice) {
        const QString supplier = PrintFromEditor && Source ? Source->supplierInvoiceNumber()
                                                           : HeaderText(QStringLiteral("szamlaszam"));
        const QString registration =
            PrintFromEditor && Source ? Source->registrationNumber() : HeaderText(QStringLiteral("kod"));
        return Texts.bejovoSzamla + QStringLiteral(" - ") + number(supplier) + QStringLiteral(" (") +
               number(registration) + QLatin1Char(')');
    }
    // One title function for the header, the text mode and the PDF copy's name; the name a saved copy
    // is proposed under speaks the program's language, whatever language the invoice is in.
    const QString inProgramLanguage =
        programLanguage ? Dictionary.text(InvoiceTitleCode(Kind()), GetCurrentLanguageIndex()) : QString();
    return (inProgramLanguage.isEmpty() ? GetInvoiceTitle() : inProgramLanguage) + QStringLiteral(" - ") +
           number(InvoiceNumber());
}

// Writes the print event and, when count is set, raises the invoice's copy counter. Both go into
// one transaction, so an event cannot stay behind without its count.
void TDMSzamlaNyomt::recordPrint(int eventId, const QString& remark, int copies, bool count) {
    DbConnection& c = m_dm.ADOConnection1;
    // Inside the caller's transaction the record goes with it.
    const auto record = [&] {
        RecordPrintEvent(eventId, InvoiceNumber(), remark);
        // The counter is raised by the database itself instead of being written from a value read
        // earlier, so copies printed at two workstations add up.
        if (count)
            c.exec(QStringLiteral("UPDATE kimeno SET peldanyszam = peldanyszam + ? WHERE szamlaszam = ?"),
                   {copies, InvoiceNumber()});
    };
    if (c.inTransaction())
        record();
    else
        RunInTransaction(c, record);
}

// Whether the invoice was printed before is read at the start, before anything is recorded, and it
// chooses between event 15001 for a first print and 15002 for a later one.
void TDMSzamlaNyomt::printCopies() {
    const int printedBefore = m_bands->PrintedBefore();
    bool printed = false;
    int copies = CopiesToPrint;
    if (ElectronicCopy) {
        // The device is switched to PDF while the pages are generated and goes back to the screen
        // afterwards, since later runs share the same report.
        ppReport1->device = ReportDevice::PdfFile;
        ReportDocument document = GenerateReport(*ppReport1);
        document.title = pdfTitle(false);
        WriteReportPdf(document, ElectronicFileName);
        ppReport1->device = ReportDevice::Screen;
        printed = true;
        copies = 1;
    } else if (PdfCopy) {
        // When no file was saved, printed stays false and no event is recorded.
        printed = SaveReportAsPdf(*ppReport1, pdfTitle(true));
        copies = 1;
    } else {
        ReportPrinterSetup setup;
        setup.printerName = schemePrinter();
        setup.copies = 1;
        // The size is set for both kinds of paper, because the report keeps whatever an earlier
        // run gave it.
        if (PrinterScheme.Laptipus != 0) {
            ppReport1->pageWidth = 216;
            ppReport1->pageHeight = 305;
        } else {
            ppReport1->pageWidth = 210;
            ppReport1->pageHeight = 297;
        }
        // One job per copy; the copies that went out before a failure are recorded and counted.
        int done = 0;
        try {
            for (CurrentCopy = 1; CurrentCopy <= CopiesToPrint; ++CurrentCopy) {
                if (PrinterScheme.Grafikus)
                    PrintReport(*ppReport1, setup);
                else if (!PrintTextMode(true))
                    break;
                // Counted after the copy has gone out: if the third of three copies fails, done is
                // 2 and two copies are recorded.
                ++done;
            }
        } catch (...) {
            if (done > 0)
                recordCopies(printedBefore, done);
            throw;
        }
        if (done > 0)
            recordCopies(printedBefore, done);
        return;
    }
    if (!printed)
        return;
    PrintEventRemark +=
        baseLanguageMessage(Msg::rsPeldanyszam) + QLatin1Char(' ') + QString::number(CopiesToPrint);
    // The last argument leaves the copy counter alone, so a PDF or electronic copy is logged as an
    // event but does not count as a printed copy.
    recordPrint(printedBefore != 0 ? 15002 : 15001, PrintEventRemark, copies, false);
}

// Incoming invoices get the event without the counter, because the counter update goes to kimeno,
// the table of the outgoing invoices.
void TDMSzamlaNyomt::recordCopies(int printedBefore, int copies) {
    PrintEventRemark += baseLanguageMessage(Msg::rsPeldanyszam) + QLatin1Char(' ') + QString::number(copies);
    recordPrint(printedBefore != 0 ? 15002 : 15001, PrintEventRemark, copies, !IncomingInvoice);
}

// Called by the preview with the printer the user chose. It prints again from the prepared data,
// then records the print and refreshes the list.
void TDMSzamlaNyomt::reprintFromPreview(const ReportPrinterSetup& chosen) {
    const QString bound = ReadRegistryString(QStringLiteral("Beállítások"),
                                             QStringLiteral("Befűzött lapok száma"), QStringLiteral("0"));
    if (bound.trimmed().toInt() > 0)
        CopiesToPrint = 1;
    CheckCopies(CopiesToPrint);
    ReportPrinterSetup setup = chosen;
    // The preview's screen entry is not a printer, so the default printer replaces it.
    if (setup.printerName.compare(QLatin1String("SCREEN"), Qt::CaseInsensitive) == 0)
        setup.printerName = QStringLiteral("Default");
    // Taken before the counter is raised, so that a first print is still recognised as one when
    // the event is chosen.
    const int rowCopies = HeaderValue(QStringLiteral("peldanyszam")).toInt();
    // The text copies go to the printer chosen in the preview as well.
    if (!PrinterScheme.Grafikus)
        PrinterScheme.PrinterName = setup.printerName;
    int printed = 0;
    for (CurrentCopy = 1; CurrentCopy <= CopiesToPrint; ++CurrentCopy) {
        if (PrinterScheme.Grafikus) {
            PrintReport(*ppReport1, setup);
        } else if (!PrintTextMode(true)) {
            break;
        }
        // A graphic pass counts as setup.copies copies and a text pass as one: two graphic passes
        // with setup.copies at 3 add up to 6.
        printed += PrinterScheme.Grafikus ? setup.copies : 1;
    }
    if (printed == 0)
        return;
    if (IncomingInvoice)
        return;
    const QString remark = baseLanguageMessage(Msg::rsUtolagosNyomtatas) + QStringLiteral("\r\n") +
                           baseLanguageMessage(Msg::rsPeldanyszam) + QLatin1Char(' ') +
                           QString::number(CopiesToPrint);
    recordPrint(rowCopies != 0 ? 15002 : 15001, remark, printed, true);
    // Refreshed after the record is written, so the list shows the raised counter.
    if (DataSet* list = Header())
        list->refresh();
}

// Fills in the preview's document and opens it. From the editor the preview is for viewing, with
// printing disabled.
void TDMSzamlaNyomt::showPreview() {
    PreviewDocument document;
    document.report = ppReport1;
    document.printEnabled = !PrintFromEditor;
    document.textMode = !PrinterScheme.Grafikus;
    document.helpPage = QStringLiteral("lapok_szamlakiallitas.htm");
    document.pdfTitle = pdfTitle(true);
    document.lockPageRange = true;
    // The copies of an invoice printed as an original are the module's; a copy may be printed in any number.
    document.showCopies = !PrintFromEditor && m_bands->PrintedBefore() != 0;
    ppReport1->printerSetup.copies = 1;
    ppReport1->printerSetup.printerName = schemePrinter();
    if (document.textMode) {
        // The text pages go into the preview's text view before it opens.
        TSPreviewForm1& preview = SPreviewForm1();
        TextPrint1->TextViewer = preview.TextView1;
        preview.TextView1->Clear();
        PrintTextMode(false);
    }
    // The print callback is given just to a stored outgoing invoice shown from the module's own
    // list, since reprintFromPreview counts copies in kimeno and refreshes that list.
    if (!PrintFromEditor && !IncomingInvoice && Header() == &m_dm.SzamlaLekQuery)
        document.print = [this](const ReportPrinterSetup& setup) { reprintFromPreview(setup); };
    SPreviewForm1().ShowDocument(document);
}

void TDMSzamlaNyomt::closeDataSources() {
    // In an editor run the items came from Source, so there is no item query to close.
    if (!PrintFromEditor)
        wwKonyvQuery->close();
    SzamlaKimenoQuery->close();
}

// Returns false when a printer is needed and none is present; other failures leave as exceptions.
// A true result means the run reached its end, and does not tell whether a PDF was saved or each
// text copy went out.
bool TDMSzamlaNyomt::PrintInvoice(bool ToPrinter) {
    // Resets the flags of this run on every way out, including the early return and exceptions.
    // Otherwise a flag set for one invoice would carry over to the next.
    struct Finish {
        TDMSzamlaNyomt& m;
        ~Finish() {
            m.Printing = false;
            m.SimplifiedInvoice = false;
            m.PrintFromReceiptInvoice = false;
        }
    } finish{*this};
    m_toPrinter = ToPrinter;
    Settings.load(m_dm.ADOConnection1);
    if (PrintFromEditor && !Source)
        throw ECorvantis(Msg::MSG_NYOMTATASI_KEP_HIBA.arg(QStringLiteral("IInvoicePrintSource")));
    m_bands->SetFeeTextShown(
        (Settings.flag(QStringLiteral("KornyVedelmiTermekdij nyomtatas"), QStringLiteral("0")) ||
         PrintFromList) &&
        (!IncomingInvoice || StornoOrCorrective));
    loadLanguage();
    // The amounts of the invoice are written as its language writes them (a bilingual one as
    // Hungarian does), whichever language the program shows.
    const DocumentLanguageNotation notation(LanguageColumn());
    TextRuleLines = ReadRegistryString(QStringLiteral("Nyomtatás"), QStringLiteral("SzövegesVonal"),
                                       QStringLiteral("1")) != QLatin1String("0");
    m_bands->ApplyInvoiceFont();
    ItemSeparatorLine = Settings.flag(QStringLiteral("Szamlan sortagolo vonal"), QStringLiteral("1"));
    readScheme();
    PrintEventRemark.clear();
    Printing = true;
    // Only the printer needs a printer: the preview, the PDF copy and the electronic copy do not.
    if (ToPrinter && !ElectronicCopy && !PdfCopy && !HasRealPrinter(ReportPrinterNames()))
        return false;
    Dec = readDecimals();
    // Settles AdvanceInvoice, which the items, the breakdown and the title depend on, so it has to
    // stay ahead of PrepareInvoiceData.
    openDataSources();
    readComplianceTexts();
    readCopies(ToPrinter);
    StornoOrCorrective = !IncomingInvoice &&
                         (HeaderFlag(QStringLiteral("STORNO")) || HeaderFlag(QStringLiteral("HELYESBITO")));
    // PDF and electronic copies start out on the screen device, because they need no printer;
    // printCopies switches the device itself where it has to.
    ppReport1->device =
        ToPrinter && !ElectronicCopy && !PdfCopy ? ReportDevice::Printer : ReportDevice::Screen;
    // The logo pipeline hands out this member, so it has to be filled before the first page is
    // generated.
    m_logo = ReadCompanyLogo(m_dm.ADOConnection1);
    PrepareInvoiceData();
    prepareProductFees();
    m_bands->SetupDeliveryTerms();
    SimplifiedInvoice = readSimplified();
    // Both outputs read it before their first page (the report again with its page setup).
    VatFreeInvoice = HeaderFlag(QStringLiteral("AFANELKUL"));
    ppReport1->element(QStringLiteral("ppLabel4")).tag = SimplifiedInvoice ? 56 : 20;
    ppReport1->element(QStringLiteral("ppLabel9")).tag = SimplifiedInvoice ? 56 : 20;
    m_bands->ReadPrintContext();
    // Bound sheets take one copy per run, whatever count was typed or configured.
    if (BoundSheets > 0)
        CopiesToPrint = 1;
    if (ToPrinter)
        printCopies();
    else
        showPreview();
    closeDataSources();
    // An empty identifier makes the next run read its printer scheme anew, which also drops a
    // printer that was chosen in the preview.
    PrinterScheme.Azonosito.clear();
    return true;
}

} // namespace cv
