// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/xml/InvoiceXmlWriter.h"

#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/ProgramRoutines.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "printing/textmode/CodePages.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextDocument>

namespace cv {

namespace {

// Builds the XML of one invoice in memory and returns it as ISO-8859-2 bytes; it also forms the
// names of the XML and PDF files. BuildInvoiceXml reads the header first, and that one record
// feeds the seller, both buyer blocks, the notes and the total. The item and tax queries follow,
// sharing their FROM and WHERE so that both cover the same lines. One flag for a foreign currency
// selects the amount columns in the queries and the total. XmlLines collects the text, and stored
// texts pass through XmlEscapeText on their way in.
const QString kCrLf = QStringLiteral("\r\n");

// The header with everything the file takes once: payment mode, customer, the chosen address and
// the seller profile. The inner join on the payment mode is the export's condition of a header.
const char* const kHeaderSql = R"(
SELECT ki.szamlaszam, ki.peldanyszam, ki.kelt, ki.teljesites, ki.esedekesseg, fizmod.szoveg2 AS fizmod,
       ki.valutanem, ki.felsoszoveg, ki.alsoszoveg, ki.brutto, ki.valutabrutto, ki.valutakod,
       ki.helyesbito, ki.tipus,
       u2.adoszam, u2.bankszamla, u2.telefon, u2.fax, u2.email, u2.web,
       CASE WHEN coalesce(ki.ugyfelcimkod, 0) <> 0 THEN u3.nev1 ELSE u1.nev END AS nev,
       CASE WHEN coalesce(ki.ugyfelcimkod, 0) <> 0 THEN u3.utca ELSE u1.utca END AS utca,
       CASE WHEN coalesce(ki.ugyfelcimkod, 0) <> 0 THEN u3.irszam ELSE u1.irszam END AS irszam,
       CASE WHEN coalesce(ki.ugyfelcimkod, 0) <> 0 THEN u3.varos ELSE u1.varos END AS varos,
       CASE WHEN coalesce(ki.ugyfelcimkod, 0) <> 0 THEN u3.orszag ELSE u2.orszag END AS orszag,
       CASE WHEN coalesce(ki.ugyfelcimkod, 0) <> 0 THEN u3.ugyintezo ELSE u2.ugyintezo END AS ugyintezo,
       st.leiras
  FROM kimeno ki INNER JOIN fizmod ON ki.fizetesimod = fizmod.kod
  LEFT JOIN ugyfel1 u1 ON u1.kod = ki.ugyfelkod
  LEFT JOIN ugyfel2 u2 ON u2.kod = ki.ugyfelkod
  LEFT JOIN ugyfel3 u3 ON u3.sorszam = ki.ugyfelcimkod
  LEFT JOIN szallitotorzs st ON st.sorszam = ki.szallitokod
 WHERE ki.szamlaszam = ?)";

// The rows of the invoice as printed: the visible goods and services lines. Hidden kit components
// and the rows of other documents under the same number (delivery notes, reversals) stay out.
const char* const kItemFrom = "\n  FROM konyv k INNER JOIN konyv2 k2 ON k2.sorszam = k.sorszam";
// Holds the single placeholder of both queries, the invoice number. A null rejtett fails the
// comparison too, so such a row stays out.
const char* const kItemWhere =
    "\n WHERE k.bizonylatszam = ? AND k.mozgaskod IN ('S', 'E') AND k2.rejtett = 0";

// Both variants give their columns the same names, so the writing loop need not know the currency.
// In a foreign currency VAT and gross are calculated from the rate: a net of 200 at 25 percent
// gives 50 and 250. In the base currency the stored net and VAT are used.
QString itemsSql(bool foreign) {
    const QString amounts =
        foreign ? QStringLiteral("k.valutaegysegar AS egysegar, k.valutaertek AS netto, "
                                 "k.valutaertek * k.afakulcs / 100 AS afaertek, "
                                 "k.valutaertek + (k.valutaertek * k.afakulcs / 100) AS brutto")
                : QStringLiteral("k.egysegar, k.netto, k.afaertek, k.netto + k.afaertek AS brutto");
    // The test for 'S' belongs to the join, not to the WHERE: an 'E' line stays in the result with
    // a null azonosito. The order's kod is cast because the document number is text.
    return QStringLiteral("SELECT k.arukod, k2.arumegnevezes, k.mennyiseg, k.mee, %1, k.afakulcs, "
                          "vm.azonosito, k2.orderitemid, k2.megjegyzes%2"
                          "\n  LEFT OUTER JOIN vmegrendeles vm ON k.bizonylatszam = CAST(vm.kod AS varchar) "
                          "AND k.mozgaskod = 'S'%3"
                          "\n ORDER BY k.sorszam")
        .arg(amounts, QString::fromLatin1(kItemFrom), QString::fromLatin1(kItemWhere));
}

// Gives one row per VAT rate. Foreign lines of 100 and 200 at 25 percent and 50 at 5 percent give
// two rows: 300, 75, 375 and 50, 2.5, 52.5.
QString taxSql(bool foreign) {
    const QString sums =
        foreign ? QStringLiteral("sum(k.valutaertek) AS netto, "
                                 "sum(k.valutaertek * k.afakulcs / 100) AS afaertek, "
                                 "sum(k.valutaertek + (k.valutaertek * k.afakulcs / 100)) AS brutto")
                : QStringLiteral("sum(k.netto) AS netto, sum(k.afaertek) AS afaertek, "
                                 "sum(k.netto + k.afaertek) AS brutto");
    return QStringLiteral("SELECT k.afakulcs, %1%2%3\n GROUP BY k.afakulcs ORDER BY k.afakulcs")
        .arg(sums, QString::fromLatin1(kItemFrom), QString::fromLatin1(kItemWhere));
}

// Appends elements to one growing text. It keeps no record of open tags, so callers must pair open
// and close themselves and in the right order. The value given to element() is written as it
// stands and has to be escaped already.
class XmlLines {
public:
    void line(const QString& text) { m_text += text + kCrLf; }
    void open(const char* name) { line(QLatin1Char('<') + QLatin1String(name) + QLatin1Char('>')); }
    void close(const char* name) { line(QStringLiteral("</") + QLatin1String(name) + QLatin1Char('>')); }
    // An element with its value on one line; a missing value gives the empty element.
    void element(const char* name, const QString& value) {
        const QString tag = QLatin1String(name);
        line(QLatin1Char('<') + tag + QLatin1Char('>') + value + QStringLiteral("</") + tag +
             QLatin1Char('>'));
    }
    // The cut comes before the escaping, so the width counts characters of the stored value and
    // cannot split an entity: "A&B" at width 2 becomes "A&amp;". A negative width means no cut.
    void text(const char* name, const QVariant& value, int width = -1) {
        element(name, value.isNull()
                          ? QString()
                          : XmlEscapeText(width < 0 ? value.toString() : value.toString().left(width)));
    }
    // Null stays distinct from zero: null gives an empty element, 0 gives the digit.
    void number(const char* name, const QVariant& value) {
        element(name, value.isNull() ? QString() : XmlNumberText(value.toDouble()));
    }
    void whole(const char* name, const QVariant& value) {
        element(name, value.isNull() ? QString() : QString::number(value.toLongLong()));
    }
    void date(const char* name, const QVariant& value) {
        element(name, value.isNull() ? QString() : value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    }
    // A multi-line note: each plain line followed by CR LF, so the end tag starts a line of its own.
    void note(const char* name, const QVariant& value) {
        QString body;
        if (!value.isNull())
            for (const QString& l : PlainNoteLines(value.toString()))
                body += XmlEscapeText(l) + kCrLf;
        // The body was escaped line by line above, so it goes to element() and not to text(),
        // which would escape it a second time.
        element(name, body);
    }
    const QString& result() const { return m_text; }

private:
    QString m_text;
};

// An unknown column name gives an invalid variant, which counts as null, so a mistyped name shows
// up as an empty element and not as an error.
QVariant column(const QSqlRecord& r, const char* name) {
    return r.value(QLatin1String(name));
}

// The party block of the buyer, written twice (buyer and the party billed).
void writeBuyer(XmlLines& x, const char* party, const QSqlRecord& h) {
    x.open(party);
    x.text("TAX_NUMBER", column(h, "adoszam"));
    x.open("BANK_ACCOUNT_INFO");
    x.element("BANK_NAME", QStringLiteral("na."));
    x.element("BANK_NUMBER", QStringLiteral("na."));
    x.text("ACCOUNT_NUMBER", column(h, "bankszamla"));
    x.close("BANK_ACCOUNT_INFO");
    x.open("ADDRESS");
    x.text("NAME", column(h, "nev"));
    x.text("STREET", column(h, "utca"));
    x.element("HOUSE_NUMBER", QStringLiteral("na."));
    x.text("ZIP_CODE", column(h, "irszam"));
    x.text("CITY", column(h, "varos"));
    x.text("CONTACT", column(h, "ugyintezo"));
    x.text("PHONE", column(h, "telefon"));
    x.text("FAX", column(h, "fax"));
    x.text("EMAIL", column(h, "email"));
    x.text("URL", column(h, "web"));
    // The element carries a fixed text, trailing blank included; the customer's country itself
    // goes into the next element.
    x.element("COUNTRY", QStringLiteral("other "));
    x.text("COUNTRY_CODED_OTHER", column(h, "orszag"));
    x.close("ADDRESS");
    x.close(party);
}

// The seller's data are the lines of the free text leiras, told apart only by position: name,
// city, street, postcode, country, bank, account, tax number. PlainNoteLines keeps empty lines, so
// a blank line holds its place, while a line added or left out shifts all that follow into the
// wrong elements.
void writeSeller(XmlLines& x, const QSqlRecord& h) {
    const QStringList lines =
        column(h, "leiras").isNull() ? QStringList() : PlainNoteLines(column(h, "leiras").toString());
    // A profile with fewer lines gives empty elements for the rest.
    auto seller = [&lines](int n) { return n < lines.size() ? lines.at(n) : QString(); };
    x.open("SELLER_PARTY");
    // Only the last 14 characters count, so text in front of the number falls away: a line of 20
    // characters loses its first 6.
    x.text("TAX_NUMBER", seller(7).right(14));
    x.open("BANK_ACCOUNT_INFO");
    x.text("BANK_NAME", seller(5));
    x.element("BANK_NUMBER", QStringLiteral("na."));
    x.text("ACCOUNT_NUMBER", seller(6));
    x.close("BANK_ACCOUNT_INFO");
    x.open("ADDRESS");
    x.text("NAME", seller(0));
    x.text("STREET", seller(2));
    x.element("HOUSE_NUMBER", QStringLiteral("na."));
    x.text("ZIP_CODE", seller(3));
    x.text("CITY", seller(1));
    for (const char* unknown : {"CONTACT", "PHONE", "FAX", "EMAIL", "URL"})
        x.element(unknown, QStringLiteral("na."));
    x.text("COUNTRY", seller(4));
    x.close("ADDRESS");
    x.close("SELLER_PARTY");
}

// The correction flag is tested first, so a correcting invoice of type 4 is still a creditinvoice.
QString invoiceType(const QSqlRecord& h) {
    if (column(h, "helyesbito").toInt() != 0)
        return QStringLiteral("creditinvoice");
    if (column(h, "tipus").toString().trimmed() == QLatin1String("4"))
        return QStringLiteral("advanceaccount");
    return QStringLiteral("invoice");
}

} // namespace

// Both names share the stem and the date, and differ in the middle part and the extension: serial
// 57 with the Hungarian date form gives 57_dat_20040512.xml and 57_pic_20040512.pdf.
InvoiceXmlFiles InvoiceXmlFileNames(const QVariant& serial, const QDate& issued) {
    // The short date form keeps only its digits: the separators of some forms ("/", blanks) cannot
    // stand in a file name, and the Hungarian form gives 20040512.
    QString date;
    for (const QChar c : DateText(issued))
        if (c.isDigit())
            date += c;
    const QString stem = serial.toString().trimmed();
    InvoiceXmlFiles files;
    files.xmlFileName = stem + QStringLiteral("_dat_") + date + QStringLiteral(".xml");
    files.pdfFileName = stem + QStringLiteral("_pic_") + date + QStringLiteral(".pdf");
    return files;
}

QString XmlNumberText(double value) {
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 is written as 0.3,
    // not 0.30000000000000004.
    QString text = QString::number(value, 'g', 15);
    // A negative zero would otherwise be printed with its sign.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    // QString::number writes a point whatever the locale, so the separator is exchanged here:
    // 1234.5 becomes 1234,5 under a Hungarian default locale. No thousands separators appear.
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// Meant for element content: quotation marks are left as they are, so the result does not suit an
// attribute value. It must run once per text, since a second pass would turn "&amp;" into
// "&amp;amp;".
QString XmlEscapeText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Characters XML 1.0 does not allow (control characters but tab and line ends, U+FFFE,
        // U+FFFF, a surrogate without its pair) are dropped: the file stays well-formed.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // A valid pair is copied whole and its second half skipped, so a surrogate that
            // reaches the test below is known to stand alone.
            out += c;
            out += text.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF ||
            c.isSurrogate())
            continue;
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

// Gives the lines of a stored note, whether it was kept as plain text or as HTML, with empty lines
// in the middle preserved.
QStringList PlainNoteLines(const QString& stored) {
    QString plain = stored;
    // Plain text must not go through setHtml, which would fold its line breaks into blanks.
    if (Qt::mightBeRichText(stored)) {
        QTextDocument document;
        document.setHtml(stored);
        plain = document.toPlainText();
    }
    // CR LF has to be replaced before the single CR, otherwise each pair would count as two breaks
    // and "a", CR LF, "b" would give three lines.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    plain.replace(QChar::LineSeparator, QLatin1Char('\n'));
    plain.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // Splitting an empty text would give one empty line, so no lines are returned instead.
    if (plain.isEmpty())
        return {};
    // Only one closing break is dropped: a text ending in two of them still gives an empty last
    // line.
    if (plain.endsWith(QLatin1Char('\n')))
        plain.chop(1);
    return plain.split(QLatin1Char('\n'));
}

QByteArray BuildInvoiceXml(DbConnection& connection, const QString& invoiceNumber) {
    QSqlQuery header = connection.exec(QString::fromLatin1(kHeaderSql), {invoiceNumber});
    // An invoice whose payment mode has no row in fizmod ends here as well, just like an unknown
    // number, and no XML is begun.
    if (!header.next())
        throw ECorvantis(Msg::MSG_XML_NINCS_SZAMLA.arg(invoiceNumber));
    const QSqlRecord h = header.record();
    // Currency 1 is the base currency. The same flag serves the items, the tax list and the total,
    // so that they stay in one currency.
    const bool foreign = column(h, "valutakod").toInt() != 1;

    XmlLines x;
    // The encoding named here has to match the conversion on the last line of this function.
    x.line(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>"));
    x.line(QStringLiteral("<!--  -->"));
    x.line(QStringLiteral("<!--"));
    x.line(QStringLiteral("-->"));
    const QString ns = QString::fromLatin1(kInvoiceXmlNamespace);
    // The one argument fills both %1 marks, the default namespace and the schema location.
    x.line(QStringLiteral("<INVOICE xmlns=\"%1\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                          "xsi:schemaLocation=\"%1 INVOICE_1_0.xsd\" version=\"1.0\">")
               .arg(ns));
    x.open("INVOICE_HEADER");
    // The last argument is the longest text the element may carry; anything beyond it is cut
    // without a message.
    x.text("INVOICE_ID", column(h, "szamlaszam"), 14);
    x.element("INVOICE_TYPE", invoiceType(h));
    x.whole("NUMBER_OF_COPIES", column(h, "peldanyszam"));
    x.date("INVOICE_ISSUE_DATE", column(h, "kelt"));
    x.date("INVOICE_PERIOD_TO", column(h, "teljesites"));
    x.date("PAYMENT_DUE_DATE", column(h, "esedekesseg"));
    x.text("PAYMENT_METHOD", column(h, "fizmod"), 15);
    writeSeller(x, h);
    writeBuyer(x, "BUYER_PARTY", h);
    writeBuyer(x, "BILL_TO_PARTY", h);
    x.element("PRICE_CURRENCY", QStringLiteral("Other"));
    x.text("PRICE_CURRENCY_CODED_OTHER", column(h, "valutanem"), 4);
    x.element("AGREEMENT_ID", QStringLiteral(" na."));
    x.open("STRUCTURED_NOTE");
    // The two notes of the header have the same structure and differ only by this identifier, for
    // the upper and then the lower text.
    x.element("NOTE_ID", QStringLiteral(" felsőszöveg "));
    x.note("NOTE", column(h, "felsoszoveg"));
    x.close("STRUCTURED_NOTE");
    x.open("STRUCTURED_NOTE");
    x.element("NOTE_ID", QStringLiteral(" alsószöveg  "));
    x.note("NOTE", column(h, "alsoszoveg"));
    x.close("STRUCTURED_NOTE");
    x.close("INVOICE_HEADER");

    x.open("INVOICE_ITEM_LIST");
    QSqlQuery items = connection.exec(itemsSql(foreign), {invoiceNumber});
    int position = 0;
    while (items.next()) {
        const QSqlRecord r = items.record();
        x.open("INVOICE_ITEM");
        x.whole("ITEM_ID", column(r, "arukod"));
        // Counts the rows from 1 in ledger order, independent of the ledger's own row numbers; the
        // final count is reused as TOTAL_ITEM_NUMBER.
        x.element("POSITION", QString::number(++position));
        x.text("ITEM_DESCRIPTION", column(r, "arumegnevezes"), 70);
        x.number("QUANTITY", column(r, "mennyiseg"));
        x.open("ORDER_UNIT");
        x.text("UNIT_CODED", column(r, "mee"), 5);
        x.close("ORDER_UNIT");
        x.number("UNIT_PRICE", column(r, "egysegar"));
        x.number("PRICE_NET", column(r, "netto"));
        x.number("TAX_PERCENTAGE", column(r, "afakulcs"));
        x.number("TAX_AMOUNT", column(r, "afaertek"));
        x.number("PRICE_GROSS", column(r, "brutto"));
        x.open("ORDER_REFERENCE");
        x.text("PO_NUMBER", column(r, "azonosito"), 14);
        // Unlike the POSITION above, this is the line's stored orderitemid, and it stays empty
        // when there is none.
        x.whole("POSITION", column(r, "orderitemid"));
        x.close("ORDER_REFERENCE");
        x.open("STRUCTURED_NOTE");
        x.element("NOTE_ID", QStringLiteral("1"));
        x.text("NOTE", column(r, "megjegyzes"), 30);
        x.close("STRUCTURED_NOTE");
        x.open("NAME_VALUE_SET");
        x.element("NAME", QString());
        x.element("VALUE", QString());
        x.close("NAME_VALUE_SET");
        x.close("INVOICE_ITEM");
    }
    x.close("INVOICE_ITEM_LIST");

    x.open("INVOICE_SUMMARY");
    x.element("TOTAL_ITEM_NUMBER", QString::number(position));
    // The sums come from the database and not from the item loop, so the amounts are added before
    // they are turned into text.
    QSqlQuery taxes = connection.exec(taxSql(foreign), {invoiceNumber});
    while (taxes.next()) {
        const QSqlRecord r = taxes.record();
        x.open("TAX_LIST");
        x.number("PRICE_NET", column(r, "netto"));
        x.number("TAX_PERCENTAGE", column(r, "afakulcs"));
        x.number("TAX_AMOUNT", column(r, "afaertek"));
        x.number("PRICE_GROSS", column(r, "brutto"));
        x.close("TAX_LIST");
    }
    // The header's stored gross is written, not the sum of the tax list, so the two can differ
    // where the stored total was rounded.
    x.number("TOTAL_AMOUNT", foreign ? column(h, "valutabrutto") : column(h, "brutto"));
    x.close("INVOICE_SUMMARY");
    x.close("INVOICE");
    // The conversion comes last, on the finished text: character references begin with an
    // ampersand, which XmlEscapeText would escape if it ran afterwards.
    return ToLatin2WithCharacterReferences(x.result());
}

} // namespace cv
