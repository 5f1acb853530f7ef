// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/deliverynote/TDMSzallitoLevelNyomt.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/InvoiceDictionary.h"
#include "common/Language.h"
#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TextLines.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/BuildConstants.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "printing/PdfExport.h"
#include "printing/PrintHelpers.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportOutput.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSqlQuery>

namespace cv {

namespace {

// The key is decoded as UTF-8 but the fallback as Latin-1, so a fallback passed here has to stay
// plain ASCII such as "0" or "1".
bool flag(const char* key, const char* fallback) {
    return ReadCompanySettingBool(QString::fromUtf8(key), QString::fromLatin1(fallback));
}

// A width or size setting in millimetres; one that is not a positive number takes its default.
double number(const char* key, double fallback) {
    bool ok = false;
    const double v =
        ReadCompanySetting(QString::fromUtf8(key), QString::number(fallback)).trimmed().toDouble(&ok);
    return ok && v > 0 ? v : fallback;
}

// Gives the message in the base language whatever language the note is in; the print event's text
// is built from it.
QString baseLanguage(const MessageConstant& constant) {
    const QString text = GetBaseLanguageMessageText(constant.key());
    return text.isEmpty() ? constant.defaultText() : text;
}

// Trims the parts and drops the blank ones, so a missing street or second name leaves no empty
// line in the buyer block.
QStringList nonEmpty(const QStringList& parts) {
    QStringList out;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty())
            out << p.trimmed();
    return out;
}

} // namespace

TDMSzallitoLevelNyomt::TDMSzallitoLevelNyomt(QObject* parent)
    : QObject(parent) {
    // The object name doubles as the lookup key of the module's texts in printText and
    // readContext. With another name those lookups would find nothing and the Hungarian fallbacks
    // would be printed.
    setObjectName(QStringLiteral("DMSzallitoLevelNyomt"));
}

TDMSzallitoLevelNyomt::~TDMSzallitoLevelNyomt() = default;

TDMSzallitoLevelNyomt& TDMSzallitoLevelNyomt::Instance() {
    // The application object owns the module and deletes it with its other children; QPointer then
    // turns null by itself instead of dangling.
    static QPointer<TDMSzallitoLevelNyomt> module;
    if (!module)
        module = new TDMSzallitoLevelNyomt(QCoreApplication::instance());
    return *module;
}

QString TDMSzallitoLevelNyomt::text(const QString& key, const QString& hungarian) const {
    return GetComponentFormTextOr(key, this, hungarian);
}

// Looks the text up in the language held in m_language, unlike text(), which serves the error
// messages. PrintDeliveryNote therefore sets m_language before the context and the layout are
// made.
QString TDMSzallitoLevelNyomt::printText(const QString& key, const QString& hungarian) const {
    const QString found = GetFormTextInColumn(objectName(), key, m_language);
    return found.isEmpty() ? hungarian : found;
}

QString TDMSzallitoLevelNyomt::printerName() const {
    return SchemePrinterName(m_scheme);
}

// The source of the count depends on the mode: an editor print takes what is typed there, a print
// with an invoice takes the invoice's text, and the rest take a company setting. A preview from
// the editor falls to the setting too, because the first branch also asks for print.
int TDMSzallitoLevelNyomt::readCopies(bool print) {
    QString typed;
    if (FromEditor && print)
        typed = Source ? Source->copiesText() : QString();
    else if (FromInvoice)
        typed = InvoiceCopiesText;
    else if (FromEditor)
        typed = ReadCompanySetting(QStringLiteral("Szallito peldany"), QStringLiteral("1"));
    else
        typed = ReadCompanySetting(QStringLiteral("Utolagos szallito peldany"), QStringLiteral("1"));
    bool ok = false;
    const int copies = typed.trimmed().toInt(&ok);
    // An empty text fails the parse as well, so a missing Source while printing from the editor
    // ends here with the exception. The range is left to CheckCopies.
    if (!ok)
        throw ECorvantis(Msg::MSG_NEM_EGESZ_SZAM.arg(typed));
    CheckCopies(copies, typed);
    return copies;
}

// Sums rounded items instead of rounding the sums, so the breakdown agrees with item amounts
// rounded one by one. With 0 decimals two items of 10.4 give 10 + 10 = 20, not 20.8 rounded to 21.
// The labels stay empty; readContext fills them in.
QList<DeliveryNoteVatLine> TDMSzallitoLevelNyomt::vatBreakdown(const DeliveryNoteDocument& note) {
    const DeliveryNoteHeader& h = note.header;
    // Every item's net and VAT rounded on the server, in one round trip.
    QList<RoundingRequest> requests;
    for (const DeliveryNoteItem& it : note.items) {
        // Two requests per item, net first and VAT second: item i finds its results at 2i and 2i +
        // 1 below. Adding a third request per item would shift both indexes.
        requests << RoundingRequest{h.netDecimals, it.discountedNet};
        requests << RoundingRequest{h.vatDecimals, it.discountedVat};
    }
    const QList<double> rounded = RoundEachOnServer(DataModule().CompanyConnection(), requests);
    QList<DeliveryNoteVatLine> lines;
    // Returns a pointer into the list, good only until the next append; that is why a new line's
    // pointer is taken again from lines.last().
    auto find = [&lines](const QString& code) -> DeliveryNoteVatLine* {
        for (DeliveryNoteVatLine& l : lines)
            if (l.code == code)
                return &l;
        return nullptr;
    };
    for (int i = 0; i < note.items.size(); ++i) {
        const DeliveryNoteItem& it = note.items[i];
        DeliveryNoteVatLine* line = find(it.vatCode);
        if (!line) {
            lines << DeliveryNoteVatLine{it.vatCode, {}, 0, 0, 0};
            line = &lines.last();
        }
        const double n = rounded.value(2 * i), v = rounded.value(2 * i + 1);
        line->net += n;
        line->vat += v;
        // Gross is built from the two rounded parts, so net plus VAT equals gross on every line.
        line->gross += n + v;
    }
    return lines;
}

// Collects the settings, company tables and texts the layout needs. It relies on m_scheme and
// m_language being set already, and on the note for its currency, parties and items.
DeliveryNotePrintContext TDMSzallitoLevelNyomt::readContext(const DeliveryNoteDocument& note) {
    DbConnection& c = DataModule().CompanyConnection();
    const DeliveryNoteHeader& h = note.header;
    DeliveryNotePrintContext x;
    // The callback captures the module and reads m_language at each call, not at the moment the
    // context is made.
    x.text = [this](const QString& key, const QString& hungarian) { return printText(key, hungarian); };
    x.language = m_language;

    // The title: the user's, the machine's, or the module's own; the maker's line only under the latter.
    const QString own = printText(QStringLiteral("msgSzallitoLevel"), QStringLiteral("Szállítólevél"));
    QString title =
        ReadRegistryString(QStringLiteral("Nyomtatás\\Szállítólevél"), QStringLiteral("SZLCÍM"), {});
    // The machine's title is consulted only when the user has none; if both are empty, the
    // module's own text stands.
    if (title.isEmpty())
        title = ReadRegistryString(QString(), QStringLiteral("SZLCÍM"), {}, Hive::LocalMachine);
    x.title = title.isEmpty() ? own : title;
    const QString ownInProgram = GetFormText(objectName(), QStringLiteral("msgSzallitoLevel"));
    // A custom title also names the file. Without one, the file takes the title in the program's
    // language, so a note printed in a foreign language still gets a file name its user can read.
    x.fileTitle = !title.isEmpty()         ? title
                  : ownInProgram.isEmpty() ? QStringLiteral("Szállítólevél")
                                           : ownInProgram;
    // Compares the texts, not where they came from: a custom title that spells the standard one
    // exactly keeps the maker's line.
    x.creditLine = x.title == own;
    x.fontName = ReadRegistryString(QStringLiteral("Nyomtatás"), QStringLiteral("Betűtípus"), {});
    x.currency = h.currency.isEmpty() ? Session().BaseCurrencyName : h.currency;

    x.printedBy = PrintedByLine(
        DataModule().SystemConnection(),
        printText(QStringLiteral("msgBizonylatotNyomtatta"), QStringLiteral("A bizonylatot nyomtatta:")),
        IsAdministrator);

    // Seller: the note's delivery profile (the first one when it is gone).
    QVariant profile =
        c.scalar(QStringLiteral("SELECT leiras FROM szallitotorzs WHERE sorszam = ?"), {h.sellerProfile});
    if (!profile.isValid())
        profile = c.scalar(QStringLiteral("SELECT leiras FROM szallitotorzs ORDER BY sorszam LIMIT 1"));
    const QString seller = profile.toString();
    x.sellerLines = seller.isEmpty() ? QStringList() : SplitLines(seller);
    x.sellerShown = flag("Szamla logoreszben szoveg", "1");
    if (flag("Szamla logo", "0"))
        x.logo = QImage::fromData(ReadCompanyLogo(c));
    x.logoPlacement =
        ReadCompanySetting(QStringLiteral("Szamla logo elhelyezes"), QStringLiteral("Háttérben"));

    // Buyer: the delivery address, or the customer's own; the phone when the setting asks for it.
    QString phone;
    // The phone is kept aside and appended after the address lines, so it follows either form of
    // address and never falls among the emphasised names.
    if (flag("Szamlan es szalleven telefonszam", "0"))
        phone = c.scalar(QStringLiteral("SELECT telefon FROM ugyfel2 WHERE kod = ?"), {h.customer})
                    .toString()
                    .trimmed();
    if (h.deliveryAddress != 0) {
        QSqlQuery q = c.exec(QStringLiteral("SELECT nev1, nev2, varos, utca, irszam, orszag FROM ugyfel3 "
                                            "WHERE kod = ? AND sorszam = ?"),
                             {h.customer, h.deliveryAddress});
        if (q.next()) {
            const QStringList names = nonEmpty({q.value(0).toString(), q.value(1).toString()});
            x.buyerLines = names + nonEmpty({q.value(2).toString(), q.value(3).toString(),
                                             q.value(4).toString(), q.value(5).toString()});
            // Counts the names left after blanks are dropped: two names give 2, one gives 1, and
            // none gives 0, so the town is not set in large letters.
            x.buyerEmphasised = int(names.size());
        }
    } else {
        QSqlQuery q = c.exec(QStringLiteral("SELECT nev, varos, utca, irszam FROM ugyfel1 WHERE kod = ?"),
                             {h.customer});
        if (q.next()) {
            x.buyerLines = nonEmpty(
                {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
            x.buyerEmphasised = 1;
        }
    }
    if (!phone.isEmpty())
        x.buyerLines << MessageTextInColumn(Msg::rsTel, m_language) + QLatin1Char(' ') + phone;

    // Page from the scheme.
    if (m_scheme.Laptipus != 0) {
        // Any non-zero paper type switches to this size; for 0 the context's default of 210 by 297
        // mm stays.
        x.pageWidth = 216;
        x.pageHeight = 305;
    }
    x.marginLeft = m_scheme.BalMargo;
    x.marginTop = m_scheme.FelsoMargo;
    x.marginRight = m_scheme.JobbMargo;
    x.marginBottom = m_scheme.AlsoMargo;

    // Switches and columns.
    bool anyOrder = false;
    for (const DeliveryNoteItem& it : note.items)
        anyOrder = anyOrder || it.orderItemId != 0;
    x.rowNumbers = flag("Szallitolevelen sorszamozas", "0");
    x.productCode = flag("Szallitolevel arukod nyomtatasa", "0");
    x.extendedList = flag("Szallitolevel bovitett lista nyomtatasa", "1");
    x.rowSeparatorLine = flag("Szallitolevelen sortagolo vonal", "0");
    x.serials = flag("Gyari szam kezelese", "0");
    x.itemRemarks = flag("Szallitolevel teteles megjegyzes", "0") &&
                    flag("Szallitolevel teteles megjegyzes nyomtatas", "0");
    // Only the exact net caption means net; any other stored value turns the gross unit price on.
    x.grossUnitPrice =
        ReadCompanySetting(QStringLiteral("Szallitolevel egysegar"), QStringLiteral("Nettó egységár")) !=
        QStringLiteral("Nettó egységár");
    ProductCodeContext pc;
    pc.deliveryNotePriced = h.withPrices;
    pc.deliveryNoteFromOrders = anyOrder;
    // A single item that refers to an order is enough for two rows, whatever the product code rule
    // answers.
    x.twoRowLayout = IsProductCodePrinted(QStringLiteral("SZÁLLÍTÓ"), pc) || anyOrder;
    x.fontSize = number("Szállítólevél_Kisbetűméret", 8);
    // The customs tariff column's caption from the invoice dictionary in the note's language.
    x.vtszCaption = GetInvoiceDictionaryText(47, GetLanguageIndex(m_language),
                                             MessageTextInColumn(Msg::rsVTSZ_SZJ, m_language));
    // Each entry holds the column key, the setting's name and the default width in millimetres.
    // The keys must match those the layout looks up. The setting names carry accented letters,
    // which number() decodes as UTF-8.
    const QList<std::pair<const char*, std::pair<const char*, double>>> widths = {
        {"sor", {"Szállítólevél_TételSorszám", 6}},
        {"kod", {"Szállítólevél_Kód", 25}},
        {"vtsz", {"Szállítólevél_VTSZ", 24}},
        {"gyariszam", {"Szállítólevél_Gyáriszám", 31}},
        {"mennyiseg", {"Szállítólevél_Mennyiség", 17}},
        {"mee", {"Szállítólevél_Mee", 9}},
        {"egysegar", {"Szállítólevél_Egységár", 24}},
        {"netto", {"Szállítólevél_Nettó", 24}},
        {"afa", {"Szállítólevél_Áfa", 13}},
        {"afaertek", {"Szállítólevél_Áfaérték", 24}},
        {"brutto", {"Szállítólevél_Bruttó", 24}},
        {"rendeles", {"Szállítólevél_Rendelés", 27}}};
    for (const auto& w : widths)
        x.widths.insert(QString::fromLatin1(w.first), number(w.second.first, w.second.second));

    // VAT letters, order identifiers and the breakdown.
    QSqlQuery letters = c.exec(QStringLiteral("SELECT kod, coalesce(betukod, '') FROM afakulcs"));
    while (letters.next())
        x.vatLetters.insert(letters.value(0).toString().trimmed(), letters.value(1).toString());
    QVariantList orderKeys;
    for (const DeliveryNoteItem& it : note.items)
        if (it.orderItemId != 0)
            orderKeys << it.orderItemId;
    // Skipped without order references, since "IN ()" is not valid SQL. Otherwise there is one
    // placeholder per collected key: three items give "IN (?, ?, ?)". A key repeated by several
    // items does no harm, as the results go into a hash.
    if (!orderKeys.isEmpty()) {
        QStringList marks;
        for (int i = 0; i < orderKeys.size(); ++i)
            marks << QStringLiteral("?");
        QSqlQuery q =
            c.exec(QStringLiteral("SELECT kod, azonosito || '/' || CAST(evszam AS varchar) FROM vmegrendeles "
                                  "WHERE kod IN (%1)")
                       .arg(marks.join(QStringLiteral(", "))),
                   orderKeys);
        while (q.next())
            x.orderIdentifiers.insert(q.value(0).toInt(), q.value(1).toString());
    }
    x.vatBreakdown = vatBreakdown(note);
    // Taken by reference so the label lands in the context's own list. Code "27" with letter "C"
    // is labelled "C"; with an empty or unlisted letter it becomes "27%".
    for (DeliveryNoteVatLine& l : x.vatBreakdown)
        l.label = x.vatLetters.contains(l.code) && !x.vatLetters.value(l.code).isEmpty()
                      ? x.vatLetters.value(l.code)
                      : l.code + QLatin1Char('%');
    return x;
}

// Sends the note to the preview, a PDF file or the printer. Print false means preview even when
// ToPdf is set. False is returned only when a real printer is needed and none exists; other
// failures leave as exceptions, so callers must handle both.
bool TDMSzallitoLevelNyomt::PrintDeliveryNote(bool Print) {
    Busy = true;
    // Clears Busy on every way out, the early returns and the exceptions included.
    struct Done {
        bool& busy;
        ~Done() { busy = false; }
    } done{Busy};
    SPreviewForm1().SetTextMode(false);
    // Read first because the printer name and the page margins both come from it.
    m_scheme = ReadDocumentPrinterScheme(build::ProgramIdentifier(), SchemeKind::Szallito);
    // The editor takes precedence: the module is one shared instance, and FromInvoice may still be
    // set from an earlier print with an invoice.
    if (FromEditor)
        FromInvoice = false;
    // Only the printer needs a real one; the preview and the PDF file are made without.
    const bool toPrinter = Print && !ToPdf;
    if (toPrinter && !HasRealPrinter(ReportPrinterNames()))
        return false;
    // Read before the note, so a bad copy count stops the job before the note is fetched or laid
    // out.
    const int copies = readCopies(Print);

    DeliveryNoteDocument note;
    if (FromEditor) {
        if (!Source)
            throw ECorvantis(Msg::MSG_NYOMTATASI_KEP_HIBA.arg(QStringLiteral("IDeliveryNotePrintSource")));
        note = Source->deliveryNote();
    } else {
        const std::optional<DeliveryNoteDocument> stored =
            ReadStoredDeliveryNote(DataModule().CompanyConnection(), NoteNumber);
        if (!stored)
            throw ECorvantis(text(QStringLiteral("msgHibaSzallitoNyomt"),
                                  QStringLiteral("Hiba a szállítólevél nyomtatása közben")));
        note = *stored;
    }
    // The note speaks its own language: the module's texts, the dates and the amounts; a note stored
    // before notes had a language speaks the program's, as it always did.
    m_language =
        note.header.language < 0 ? CurrentLanguage() : MakeLanguageCode(qBound(0, note.header.language, 5));
    TranslateComponentByName(this, m_language);
    // A local, so it lives through the layout and the output below, until the method returns.
    const DocumentLanguageNotation notation(m_language);
    // The print keeps a reference to the note, not a copy, so the note has to be declared before
    // it and outlive it. readContext needs the language set above.
    DeliveryNotePrint print(note, readContext(note));
    Report& report = print.report();
    // Set before the three outputs part, so they hold the count and title for the preview, the PDF
    // and the printer alike.
    LastCopies = copies;
    LastPdfTitle = print.pdfTitle();
    const QString number = QString::number(note.header.sorszam);
    if (!Print) {
        PreviewDocument doc;
        // Points into the local print, which is destroyed when this method returns.
        doc.report = &report;
        // The note being issued is printed by the editor's save, not from its preview.
        doc.printEnabled = !FromEditor;
        doc.helpPage = QStringLiteral("lapok_szallitolevelkeszites.htm");
        doc.printEvent = 15004;
        doc.documentNumber = number;
        doc.pdfTitle = print.pdfTitle();
        report.printerSetup.printerName = printerName();
        report.printerSetup.copies = copies;
        SPreviewForm1().ShowDocument(doc);
        return true;
    }
    if (ToPdf) {
        // Leaves before the event is recorded below; the copy count plays no part in the file.
        SaveReportAsPdf(report, print.pdfTitle());
        return true;
    }
    ReportPrinterSetup setup;
    setup.printerName = printerName();
    setup.copies = copies;
    report.device = ReportDevice::Printer;
    PrintReport(report, setup);
    // Comes after PrintReport, so an exception there leaves no event behind. The copies text is in
    // the base language, not the note's.
    RecordPrintEvent(15004, number,
                     baseLanguage(Msg::rsPeldanyszam) + QLatin1Char(' ') + QString::number(copies));
    return true;
}

// Prints a stored note alongside an invoice and reports its own failures: the user sees a message
// and the caller gets false.
bool TDMSzallitoLevelNyomt::PrintWithInvoice(int noteSorszam, const QString& copiesText) {
    const bool exists =
        DataModule()
            .CompanyConnection()
            .scalar(QStringLiteral("SELECT 1 FROM kszallito WHERE sorszam = ?"), {noteSorszam})
            .isValid();
    if (!exists) {
        ShowError(text(QStringLiteral("msgHibaSzallitoNyomt"),
                       QStringLiteral("Hiba a szállítólevél nyomtatása közben")));
        return false;
    }
    // PrintDeliveryNote takes its input from these fields, so all are set before the call.
    // FromEditor must be false, or the count and the note would come from the editor's Source;
    // ToPdf must be false for the job to reach the printer.
    FromEditor = false;
    FromInvoice = true;
    ToPdf = false;
    NoteNumber = noteSorszam;
    InvoiceCopiesText = copiesText;
    try {
        // False here can only mean that no real printer was found, hence the specific warning.
        if (!PrintDeliveryNote(true)) {
            ShowWarning(Msg::MSG_NINCS_NYOMTATO);
            return false;
        }
    } catch (const ECorvantis& e) {
        ShowError(e.message());
        return false;
    }
    return true;
}

} // namespace cv
