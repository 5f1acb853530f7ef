// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/TDunningNyomtatasForm.h"

#include "common/Amounts.h"
#include "common/LanguageFormats.h"
#include "common/ModuleSettings.h"
#include "common/SettingsStore.h"
#include "modules/dunning/DunningMail.h"
#include "modules/dunning/DunningRoutines.h"
#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/ModuleTransaction.h"
#include "modules/dunning/TKonfig.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/Registry.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportBuilders.h"
#include "printing/report/ReportOutput.h"
#include "printing/schemes/PrinterSchemes.h"

#include <QFont>
#include <QSqlQuery>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace dunning {

namespace {

// The name under which FormTextIn and FormText look up this module's printed words.
const QString kWindow = QStringLiteral("TDunningNyomtatasForm");
const QString kPrintKey = QStringLiteral("Beállítások\\Nyomtatás\\Fizetési felszólítás");
// The column codes in printing order. The same codes serve as registry subkeys in
// ReadLetterColumns, as field names in value() and as parts of the report's element names, so
// renaming one means changing all of these places.
const QStringList kOrder = {
    QStringLiteral("SZAMLASZAM"),  QStringLiteral("KELT"),   QStringLiteral("TELJESITES"),
    QStringLiteral("ESEDEKESSEG"), QStringLiteral("FIZMOD"), QStringLiteral("OSSZEG"),
    QStringLiteral("FENNMARADO"),  QStringLiteral("KAMAT"),  QStringLiteral("FIZETENDO")};
// The columns LayoutLetterColumns may narrow. Dates and payment mode keep their design width.
const QStringList kFlexible = {QStringLiteral("SZAMLASZAM"), QStringLiteral("OSSZEG"),
                               QStringLiteral("FENNMARADO"), QStringLiteral("KAMAT"),
                               QStringLiteral("FIZETENDO")};
// The order must match Reminder::sums as Load fills it: 0 amount, 1 unpaid, 2 interest, 3 payable.
// value() uses the position in this list as the index into those sums.
const QStringList kSums = {QStringLiteral("OSSZEG"), QStringLiteral("FENNMARADO"), QStringLiteral("KAMAT"),
                           QStringLiteral("FIZETENDO")};

// Starting widths in the unit of the printable width, before any narrowing. An unknown code gives
// 0.
double designWidth(const QString& field) {
    static const QHash<QString, double> widths = {
        {QStringLiteral("SZAMLASZAM"), 21.431}, {QStringLiteral("KELT"), 17.198},
        {QStringLiteral("TELJESITES"), 16.933}, {QStringLiteral("ESEDEKESSEG"), 20.638},
        {QStringLiteral("FIZMOD"), 19},         {QStringLiteral("OSSZEG"), 25},
        {QStringLiteral("FENNMARADO"), 25},     {QStringLiteral("KAMAT"), 21},
        {QStringLiteral("FIZETENDO"), 25}};
    return widths.value(field);
}

// Table names are pasted into the SQL text, because an identifier cannot be a bound parameter. A
// name that fails the check throws before a query is built.
QString checkedTable(const QString& name) {
    if (!cv::DbConnection::IsValidSchemaName(name))
        throw cv::ECorvantis(Message(QStringLiteral("MSG_DUNNING_ERVENYTELEN_NEV"), {name}));
    return name.toLower();
}

// Builds the inside of an SQL IN list, for example "3,7,12". An empty list would give "IN ()",
// which PostgreSQL rejects, so callers must test for emptiness first.
QString numberList(const QList<int>& numbers) {
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return parts.join(QLatin1Char(','));
}

// An amount in the notation of the letter's language ("LAN2": "1,250.00 EUR").
QString amountText(int decimals, double value, const QString& currency, const QString& language) {
    // Must stay a named local: it has to live until FormatAmount has returned, and an unnamed
    // temporary would be destroyed at the end of its own statement.
    const cv::DocumentLanguageNotation notation(language);
    return cv::FormatAmount(decimals, value) + QLatin1Char(' ') + currency;
}

// The recipient block: the customer's name in 16 points bold and italic, the address lines in 14
// points, and the tax number when there is one. An address whose first line is already the name (as
// the invoice list hands it over) gives it once; one without it (an address typed on its own) gets
// the name in front.
QString recipientText(const QString& name, const QString& address, const QString& taxLabel,
                      const QString& taxNumber) {
    QString plain = address;
    // The pair goes first. Replacing the single \r before it would turn one \r\n into two line
    // breaks and put an empty line between the address lines.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = plain.split(QLatin1Char('\n'));
    // Blank lines at the end are dropped so that the tax number follows the last address line
    // directly.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // The stored name is cut at 50 characters; an address line that long starting with it is the name.
    const QString trimmedName = name.trimmed();
    const QString first = lines.isEmpty() ? QString() : lines.first().trimmed();
    // Case is ignored in both tests. The prefix test applies only from 50 characters on; with a
    // shorter name, an address line that merely begins with the same letters is not taken for the
    // name, and the name is put in front.
    const bool named = first.compare(trimmedName, Qt::CaseInsensitive) == 0 ||
                       (name.size() >= 50 && first.startsWith(trimmedName, Qt::CaseInsensitive));
    if (!trimmedName.isEmpty() && !named)
        lines.prepend(trimmedName);
    if (!taxNumber.trimmed().isEmpty())
        lines << taxLabel + QLatin1Char(' ') + taxNumber.trimmed();
    QTextDocument document;
    QTextCursor cursor(&document);
    for (int i = 0; i < lines.size(); ++i) {
        // A new QTextDocument already holds one empty block, so the first line goes into it; a
        // block inserted there would leave a blank line on top.
        if (i > 0)
            cursor.insertBlock();
        QTextCharFormat format;
        format.setFontFamilies({QStringLiteral("Tahoma")});
        // The first line gets the name's format by its position alone. If the name is empty, the
        // first address line is printed large and bold.
        format.setFontPointSize(i == 0 ? 16 : 14);
        format.setFontWeight(i == 0 ? QFont::Bold : QFont::Normal);
        format.setFontItalic(i == 0);
        cursor.insertText(lines[i], format);
    }
    return document.toHtml();
}

} // namespace

// Returns a pointer into the layout's own list, valid only while that list is neither changed nor
// destroyed; nullptr for an unknown code.
const LetterColumn* LetterColumnLayout::column(const QString& field) const {
    for (const LetterColumn& c : columns)
        if (c.field == field)
            return &c;
    return nullptr;
}

// Collects the columns switched on in the user's registry settings, in kOrder. A missing value
// counts as off, so settings that were never saved give an empty list, which LayoutLetterColumns
// replaces by its standard set.
QStringList ReadLetterColumns() {
    const QString key = cv::RegistrySettingsPath(kPrintKey + QStringLiteral("\\Oszlopok"));
    QStringList visible;
    for (const QString& field : kOrder) {
        const auto shown = cv::Registry::read(cv::Hive::CurrentUser, key + QLatin1Char('\\') + field,
                                              QStringLiteral("Látható"));
        if (shown && cv::FlagTextToBool(*shown))
            visible << field;
    }
    return visible;
}

// Works in three steps: narrow the flexible columns until the visible ones fit, place them once
// from a provisional start to measure the total, then place them again inside the centred frame.
// Hidden columns stay in the result with left 0, so column() still finds them.
LetterColumnLayout LayoutLetterColumns(double printableWidth, const QStringList& visibleFields) {
    const QStringList visible = visibleFields.isEmpty()
                                    ? QStringList{QStringLiteral("SZAMLASZAM"),  QStringLiteral("KELT"),
                                                  QStringLiteral("ESEDEKESSEG"), QStringLiteral("OSSZEG"),
                                                  QStringLiteral("FENNMARADO"),  QStringLiteral("KAMAT"),
                                                  QStringLiteral("FIZETENDO")}
                                    : visibleFields;
    LetterColumnLayout layout;
    for (const QString& field : kOrder)
        layout.columns.append({field, designWidth(field), 0, visible.contains(field)});
    // Returns a reference so that the loop below can narrow the stored width. The fallback is only
    // there to return something; the codes passed in are all in kOrder.
    auto width = [&](const QString& field) -> double& {
        for (LetterColumn& c : layout.columns)
            if (c.field == field)
                return c.width;
        return layout.columns.first().width;
    };
    // On a width of 190 the seven standard columns add up to 155.267, which leaves 34.733, so
    // nothing shrinks. All nine add up to 191.2 and lose 5 a pass; after eight passes 151.2
    // remains and the loop stops.
    for (;;) {
        double sum = 0;
        for (const LetterColumn& c : layout.columns)
            if (c.visible)
                sum += c.width;
        // With nine columns the eight gaps of 3 and the frame's 5 on each side take 24 + 10 = 34,
        // so the whole frame fits. The second test ends the loop on a narrow page: 21.431 falls to
        // 4.431 after 17 passes, when KAMAT is down to 4, so no width reaches zero.
        if (printableWidth - sum >= 34 || width(QStringLiteral("SZAMLASZAM")) <= 5)
            break;
        // Hidden flexible columns shrink too. They do not change the sum, but SZAMLASZAM has to go
        // on falling even when hidden, since the loop's limit depends on it.
        for (const QString& field : kFlexible)
            width(field) -= 1;
    }
    // Sets left for each visible column, with a gap of 3 between neighbours, and returns the right
    // edge of the last one, or the start if none is visible.
    auto place = [&](double start) {
        double at = start;
        double last = start;
        bool first = true;
        for (LetterColumn& c : layout.columns) {
            if (!c.visible)
                continue;
            if (!first)
                at += 3;
            c.left = at;
            at += c.width;
            last = at;
            first = false;
        }
        return last;
    };
    // This first placing only serves to measure; its positions are overwritten by the second call.
    // For the standard seven at 190 it returns 10 + 155.267 + 18 = 183.267.
    const double right = place(10);
    double firstLeft = 10;
    layout.frameWidth = (right + 5) - (firstLeft - 5);
    // Centres the frame: for 183.267 on 190 it starts at 95 - 91.6335 = 3.3665, and the first
    // column 5 further in, at 8.3665.
    layout.frameLeft = printableWidth / 2 - layout.frameWidth / 2;
    place(layout.frameLeft + 5);
    return layout;
}

TDunningNyomtatasForm::TDunningNyomtatasForm(cv::DbConnection& connection, QObject* parent)
    : QObject(parent)
    , m_connection(connection) {}

TDunningNyomtatasForm::~TDunningNyomtatasForm() = default;

// Adds the status words in brackets when the label is switched on and the reminder is spoiled, not
// valid, or both; with both they are joined by a comma. The words come in the letter's language,
// not the program's.
QString TDunningNyomtatasForm::PrintedTitle(const Reminder& r, bool statusLabel) {
    QString title = r.title;
    if (!statusLabel || (!r.spoiled && r.valid))
        return title;
    const QString language = QStringLiteral("LAN%1").arg(r.language);
    QStringList words;
    if (r.spoiled)
        words << FormTextIn(kWindow, QStringLiteral("rsRontott"), language);
    if (!r.valid)
        words << FormTextIn(kWindow, QStringLiteral("rsErvenytelen"), language);
    return title + QStringLiteral(" (") + words.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString TDunningNyomtatasForm::formText(const Reminder& r, const QString& key) const {
    return FormTextIn(kWindow, key, QStringLiteral("LAN%1").arg(r.language));
}

// Reads the reminders and their items into memory, then the settings, and builds the report last.
// It must run before ShowPreview, which uses m_report. An empty numbers list means all rows of the
// header table.
void TDunningNyomtatasForm::Load(const QString& headerTable, const QString& itemTable,
                                 const QList<int>& numbers, bool issued) {
    m_issued = issued;
    m_reminders.clear();
    m_items.clear();
    const QString header = checkedTable(headerTable);
    const QString item = checkedTable(itemTable);
    const QString only =
        numbers.isEmpty() ? QString() : QStringLiteral(" WHERE f.sorszam IN (%1)").arg(numberList(numbers));
    // to_regclass gives NULL for a missing table instead of an error. Without ugyfel2 the query
    // selects a plain NULL, so the tax number stays at column 14 either way.
    const bool customers =
        m_connection.scalar(QStringLiteral("SELECT to_regclass('ugyfel2') IS NOT NULL")).toBool();
    // The LEFT JOIN keeps a reminder whose template no longer exists; its language then falls back
    // to 1.
    QSqlQuery h = m_connection.exec(
        QStringLiteral(
            "SELECT f.sorszam, f.cimzett_kod, f.cimzett_nev, f.cimzett_cim, f.cimzett_ugyintezo, "
            "f.cimzett_email, f.rontott, f.ervenyben, f.sablon, f.felsoszoveg, f.alsoszoveg, f.sabloncim, "
            "coalesce(s.nyelv, 1), s.megnevezes, %1 FROM %2 f LEFT JOIN dunning_sablon s ON s.sorszam = "
            "f.sablon%3 ORDER BY f.sorszam")
            .arg(customers ? QStringLiteral("(SELECT u.adoszam FROM ugyfel2 u WHERE u.kod = f.cimzett_kod)")
                           : QStringLiteral("NULL"),
                 header, only));
    QHash<int, int> index;
    while (h.next()) {
        Reminder r;
        r.number = h.value(0).toInt();
        r.customerCode = h.value(1);
        r.name = h.value(2).toString();
        r.address = h.value(3).toString();
        r.contact = h.value(4).toString();
        r.email = h.value(5).toString();
        r.spoiled = h.value(6).toInt() != 0;
        r.valid = h.value(7).toInt() != 0;
        r.templateNumber = h.value(8).toInt();
        r.upperText = h.value(9).toString();
        r.lowerText = h.value(10).toString();
        r.title = h.value(11).toString();
        // The number becomes part of a language name, so only LAN1 to LAN3 can result.
        r.language = std::clamp(h.value(12).toInt(), 1, 3);
        r.templateTitle = h.value(13).toString();
        r.taxNumber = h.value(14).toString();
        // Both spellings of the placeholder are replaced, in the upper and in the lower text. It
        // is done here once, so value() can hand the texts out as they are.
        const QStringList contactTokens = {QStringLiteral("[UGYINTEZO]"), QStringLiteral("[ÜGYINTÉZŐ]")};
        r.upperText = ReplaceLetterPlaceholders(r.upperText, contactTokens, r.contact);
        r.lowerText = ReplaceLetterPlaceholders(r.lowerText, contactTokens, r.contact);
        // Must precede the append: the size before it is the position the reminder is about to
        // take.
        index.insert(r.number, int(m_reminders.size()));
        m_reminders.append(r);
    }
    if (!m_reminders.isEmpty()) {
        QList<int> loaded;
        for (const Reminder& r : std::as_const(m_reminders))
            loaded << r.number;
        // The order by reminder number comes first because the report starts a new letter whenever
        // FEJLEC_SORSZAM changes; mixed rows would split a letter into several.
        QSqlQuery i = m_connection.exec(
            QStringLiteral(
                "SELECT fejlec_sorszam, szamlaszam, kelt::date, teljesites::date, esedekesseg::date, osszeg, "
                "fennmarado, kamat, valutanem, kerekites, fizmod, fennmarado + coalesce(kamat, 0) FROM %1 "
                "WHERE fejlec_sorszam IN (%2) ORDER BY fejlec_sorszam, kelt, szamlaev, szamlasorszam, "
                "szamlaszam")
                .arg(item, numberList(loaded)));
        while (i.next()) {
            Item it;
            it.reminder = index.value(i.value(0).toInt());
            it.invoice = i.value(1).toString();
            it.issued = i.value(2).toDate();
            it.performed = i.value(3).toDate();
            it.due = i.value(4).toDate();
            it.amount = i.value(5).toDouble();
            it.unpaid = i.value(6).toDouble();
            // Kept as a QVariant so that a NULL interest prints as an empty cell, unlike a 0. In
            // the sums it counts as 0, and the query does the same for the payable amount: 100
            // unpaid with NULL interest gives 100.
            it.interest = i.value(7);
            it.currency = i.value(8).toString();
            it.decimals = i.value(9).toInt();
            it.paymentMode = i.value(10).toString();
            it.payable = i.value(11).toDouble();
            Reminder& r = m_reminders[it.reminder];
            // The letter's currency is taken from the first row, while both sums are still 0. If
            // that row has an amount of 100 but no currency and the next has EUR, the currency
            // stays empty, the two differ, and uniform becomes false.
            if (r.currency.isEmpty() && r.sums[0] == 0 && r.sums[1] == 0)
                r.currency = it.currency;
            if (it.currency != r.currency)
                r.uniform = false;
            r.decimals = it.decimals;
            // Added up even when currencies are mixed; value() then leaves the sums out because
            // uniform is false.
            r.sums[0] += it.amount;
            r.sums[1] += it.unpaid;
            r.sums[2] += it.interest.toDouble();
            r.sums[3] += it.payable;
            m_items.append(it);
        }
    }
    const QString schema = Konfig().DBID;
    bool ok = false;
    m_fontSize =
        cv::ReadModuleSetting(&m_connection, schema, QStringLiteral("Lista betűméret"), QStringLiteral("8"))
            .toDouble(&ok);
    // A setting that is not a number, is zero or is negative would give unusable text, so size 8
    // is used.
    if (!ok || m_fontSize <= 0)
        m_fontSize = 8;
    m_sender = cv::ReadModuleSetting(&m_connection, schema,
                                     QStringLiteral("Fizetési felszólítás szállítócím"), QString());
    m_statusLabel = cv::FlagTextToBool(
        cv::ReadRegistryString(kPrintKey, QStringLiteral("ÁllapotCímke"), QStringLiteral("0")));
    // Has to come after the settings, since the font size is copied into the elements while they
    // are built. The sender and the status label are read later, when value() is asked for them.
    buildReport();
}

// Supplies the report with its data. A record is one invoice item, and the letter's own fields
// come from the reminder that item points to, so they repeat for each of its items. A record out
// of range or an unknown field gives an invalid QVariant.
QVariant TDunningNyomtatasForm::value(int record, const QString& field) const {
    if (record < 0 || record >= m_items.size())
        return {};
    const Item& it = m_items[record];
    const Reminder& r = m_reminders[it.reminder];
    // Dates and amounts print in the notation of the letter's language, as its words do.
    const QString language = QStringLiteral("LAN%1").arg(r.language);
    // Returned as a number for the group break; SORSZAM below gives the same number as text for
    // printing.
    if (field == QLatin1String("FEJLEC_SORSZAM"))
        return r.number;
    if (field == QLatin1String("SENDER")) {
        QString sender = m_sender;
        sender.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // Brings the sender to at least two lines: a one-line address gets a line break at its
        // end, and an empty one becomes two empty lines.
        while (sender.count(QLatin1Char('\n')) < 1)
            sender += QLatin1Char('\n');
        return sender;
    }
    if (field == QLatin1String("REFLABEL"))
        return formText(r, QStringLiteral("ppLabelHivatkozas"));
    if (field == QLatin1String("SORSZAM"))
        return QString::number(r.number);
    if (field == QLatin1String("RECIPIENT"))
        return recipientText(r.name, r.address, formText(r, QStringLiteral("ppLabelAdoszam")), r.taxNumber);
    if (field == QLatin1String("TITLE"))
        return PrintedTitle(r, m_statusLabel);
    if (field == QLatin1String("FELSOSZOVEG"))
        return r.upperText;
    if (field == QLatin1String("ALSOSZOVEG"))
        return r.lowerText;
    // The part after the six characters of "TITLE_" is the column code, which is also the key of
    // the column's caption.
    if (field.startsWith(QLatin1String("TITLE_")))
        return formText(r, field.mid(6));
    if (field.startsWith(QLatin1String("SUM_"))) {
        // Amounts in different currencies have no common total, so the sum cells stay empty for
        // such a letter.
        if (!r.uniform)
            return QString();
        const int n = int(kSums.indexOf(field.mid(4)));
        return n < 0 ? QString() : amountText(r.decimals, r.sums[n], r.currency, language);
    }
    if (field == QLatin1String("SZAMLASZAM"))
        return it.invoice;
    if (field == QLatin1String("KELT"))
        return cv::DateText(it.issued, language);
    if (field == QLatin1String("TELJESITES"))
        return cv::DateText(it.performed, language);
    if (field == QLatin1String("ESEDEKESSEG"))
        return cv::DateText(it.due, language);
    if (field == QLatin1String("FIZMOD"))
        return it.paymentMode;
    if (field == QLatin1String("OSSZEG"))
        return amountText(it.decimals, it.amount, it.currency, language);
    if (field == QLatin1String("FENNMARADO"))
        return amountText(it.decimals, it.unpaid, it.currency, language);
    if (field == QLatin1String("KAMAT"))
        return it.interest.isNull() ? QString()
                                    : amountText(it.decimals, it.interest.toDouble(), it.currency, language);
    if (field == QLatin1String("FIZETENDO"))
        return amountText(it.decimals, it.payable, it.currency, language);
    return {};
}

void TDunningNyomtatasForm::buildReport() {
    m_report = std::make_unique<cv::Report>(QStringLiteral("ppFizetesiFelszolitas"));
    // r refers to the object owned by m_report, so callbacks that capture it remain usable after
    // this method returns, until the next Load replaces the report.
    cv::Report& r = *m_report;
    r.documentName = DefaultText(QStringLiteral("rsfizetesifelszolitas"));
    const cv::TNyomtatoSema scheme = cv::ReadDocumentPrinterScheme(
        Konfig().ProgramAzonosito, QStringLiteral("FizetésiFelszólításNyomtatásSéma"));
    // Paper type 0 uses the fixed size 210 by 297; for other types the scheme's own width and
    // height apply.
    if (scheme.Laptipus == 0) {
        r.pageWidth = 210;
        r.pageHeight = 297;
    } else {
        r.pageWidth = scheme.LapSzelesseg;
        r.pageHeight = scheme.LapMagassag;
    }
    r.marginLeft = scheme.BalMargo;
    r.marginTop = scheme.FelsoMargo;
    r.marginRight = scheme.JobbMargo;
    r.marginBottom = scheme.AlsoMargo;
    r.printerSetup.printerName = cv::SchemePrinterName(scheme);
    r.printerSetup.copies = 1;

    m_pipeline = std::make_unique<cv::FunctionPipeline>();
    m_pipeline->count = [this] { return int(m_items.size()); };
    m_pipeline->read = [this](int record, const QString& field) { return value(record, field); };
    r.pipelineName = QStringLiteral("addTetel");
    // The report gets a bare pointer, so m_pipeline has to stay alive as long as the report may
    // ask for data.
    r.setPipeline(r.pipelineName, m_pipeline.get());

    // Read after the page size and margins are set, because the column layout and the element
    // widths below are derived from it.
    const double w = r.printableWidth();
    m_layout = LayoutLetterColumns(w, ReadLetterColumns());
    // Creates an element bound to a field of the pipeline. Its text is asked from value() at
    // printing time, not fixed here.
    auto data = [&](cv::ReportBand* band, cv::ReportElementKind kind, const QString& name,
                    const QString& field, double left, double top, double width, double height) {
        cv::ReportElement* e = cv::AddReportElement(r, band, kind, name, left, top, width, height);
        e->pipelineName = r.pipelineName;
        e->dataField = field;
        return e;
    };

    // The letter's head: on the first page of each reminder.
    auto* group = new cv::ReportGroup(QStringLiteral("grpFejlec"), &r);
    group->breakField = QStringLiteral("FEJLEC_SORSZAM");
    group->startOnNewPage = true;
    // Each letter counts its pages from 1. The page header depends on this: it tells a letter's
    // first page by the page number.
    group->restartPageNumbers = true;
    group->header =
        new cv::ReportBand(cv::ReportBandKind::GroupHeader, QStringLiteral("ppGroupHeaderBand1"), &r);
    group->header->autoHeight = true;
    group->header->group = group;
    group->footer =
        new cv::ReportBand(cv::ReportBandKind::GroupFooter, QStringLiteral("ppGroupFooterBand1"), &r);
    group->footer->autoHeight = true;
    group->footer->group = group;
    r.groups << group;
    // The head of the letter: the sender, the reference number and a line, the recipient and a second
    // line, the title and the upper text. Later pages of a letter repeat the sender, the reference and
    // the title (page header below); the recipient and the upper text stand on its first page only.
    struct Head {
        cv::ReportElement* sender;
        cv::ReportElement* refLabel;
        cv::ReportElement* refNumber;
        cv::ReportElement* line;
        cv::ReportElement* title;
    };
    // Builds the same head for two bands. The suffix keeps the element names apart, which matters
    // because shiftRelativeTo refers to elements by name.
    auto addHead = [&](cv::ReportBand* band, const QString& suffix) {
        Head h{};
        h.sender = data(band, cv::ReportElementKind::DBMemo, QStringLiteral("ppMemoSzallito") + suffix,
                        QStringLiteral("SENDER"), w - 95, 0, 90, 8);
        h.sender->align = cv::ReportAlign::Right;
        h.sender->stretch = true;
        h.refLabel = data(band, cv::ReportElementKind::DBText, QStringLiteral("ppLabelHivatkozas") + suffix,
                          QStringLiteral("REFLABEL"), 5, 10, 32, 5);
        h.refLabel->font.pointSize = 10;
        h.refLabel->font.italic = true;
        // First link of a chain: a sender that grows pushes the reference down, the reference
        // pushes the line, and in the letter's head the recipient, the second line, the title and
        // the upper text follow. An element left out of the chain would be overprinted.
        h.refLabel->shiftRelativeTo = h.sender->name();
        h.refNumber = data(band, cv::ReportElementKind::DBText, QStringLiteral("ppDBTextSorszam") + suffix,
                           QStringLiteral("SORSZAM"), 38, 10.5, 30, 4.5);
        h.refNumber->font.bold = true;
        h.refNumber->shiftRelativeTo = h.sender->name();
        h.line = cv::AddReportElement(r, band, cv::ReportElementKind::Line,
                                      QStringLiteral("ppLine1") + suffix, 5, 16, w - 10, 0.5);
        h.line->shiftRelativeTo = h.refLabel->name();
        h.title = data(band, cv::ReportElementKind::DBText, QStringLiteral("ppDBTextCim") + suffix,
                       QStringLiteral("TITLE"), 5, 42, w - 10, 8);
        h.title->font.pointSize = 16;
        h.title->font.bold = true;
        h.title->align = cv::ReportAlign::Center;
        return h;
    };
    const Head head = addHead(group->header, QString());
    cv::ReportElement* recipient =
        data(group->header, cv::ReportElementKind::DBRichText, QStringLiteral("ppriCimzett"),
             QStringLiteral("RECIPIENT"), 20, 22, w - 40, 10);
    recipient->stretch = true;
    recipient->shiftRelativeTo = head.line->name();
    cv::ReportElement* line2 = cv::AddReportElement(r, group->header, cv::ReportElementKind::Line,
                                                    QStringLiteral("ppLine2"), 5, 36, w - 10, 0.5);
    line2->shiftRelativeTo = recipient->name();
    head.title->shiftRelativeTo = line2->name();
    cv::ReportElement* upper =
        data(group->header, cv::ReportElementKind::DBRichText, QStringLiteral("ppriFelso"),
             QStringLiteral("FELSOSZOVEG"), 5, 54, w - 10, 5);
    upper->stretch = true;
    upper->shiftRelativeTo = head.title->name();

    // The page header: empty on the first page of a letter (its head stands in the group header),
    // the short head on every later one. The title keeps its distance from the line.
    r.headerBand = new cv::ReportBand(cv::ReportBandKind::PageHeader, QStringLiteral("ppHeaderBand1"), &r);
    r.headerBand->autoHeight = true;
    const Head later = addHead(r.headerBand, QStringLiteral("Lap"));
    // Moves the title up from 42, since no recipient stands between: the line's top 16, its height
    // 0.5 and the distance 4 give 20.5.
    later.title->top = later.line->bottom() + 4;
    later.title->shiftRelativeTo = later.line->name();
    const QList<cv::ReportElement*> laterElements = {later.sender, later.refLabel, later.refNumber,
                                                     later.line, later.title};
    // The element list is captured by value because the local one is gone when the report runs;
    // the visibility is decided anew each time the band is generated.
    r.headerBand->beforeGenerate = [&r, laterElements] {
        for (cv::ReportElement* e : laterElements)
            e->visible = r.pageNumber() > 1;
    };

    // The column titles: under the upper text and again at the top of every later page of the
    // letter that still lists invoices.
    auto* columns = new cv::ReportGroup(QStringLiteral("grpOszlopok"), &r);
    // Breaks on the same field as the letter's group and is added after it, so the column titles
    // stand below the letter's head.
    columns->breakField = group->breakField;
    columns->reprintHeader = true;
    columns->header =
        new cv::ReportBand(cv::ReportBandKind::GroupHeader, QStringLiteral("ppGroupHeaderBand2"), &r);
    columns->header->height = 8;
    columns->header->group = columns;
    r.groups << columns;
    for (const LetterColumn& c : m_layout.columns) {
        if (!c.visible)
            continue;
        cv::ReportElement* t =
            data(columns->header, cv::ReportElementKind::DBText, QStringLiteral("ppLabel") + c.field,
                 QStringLiteral("TITLE_") + c.field, c.left, 2, c.width, 4.5);
        t->font.bold = true;
        // Dates and payment mode are centred, the others right-aligned. The detail rows use the
        // same test, so a change belongs in both places.
        const bool centred = c.field == QLatin1String("KELT") || c.field == QLatin1String("TELJESITES") ||
                             c.field == QLatin1String("ESEDEKESSEG") || c.field == QLatin1String("FIZMOD");
        t->align = centred ? cv::ReportAlign::Center : cv::ReportAlign::Right;
    }
    cv::AddReportElement(r, columns->header, cv::ReportElementKind::Line, QStringLiteral("ppLine3"),
                         m_layout.frameLeft, 7, m_layout.frameWidth, 0.5);

    // One row per invoice.
    r.detailBand = new cv::ReportBand(cv::ReportBandKind::Detail, QStringLiteral("ppDetailBand1"), &r);
    r.detailBand->height = 5;
    for (const LetterColumn& c : m_layout.columns) {
        if (!c.visible)
            continue;
        double left = c.left;
        double width = c.width;
        // Gives long invoice numbers more room by starting left of the frame and ending 1 past the
        // column. With the frame at 3.3665 and the column at 8.3665 the cell starts at 2.3665 and
        // is 28.431 wide instead of 21.431. Nothing is overlapped on the left, as this column is
        // first in kOrder.
        if (c.field == QLatin1String("SZAMLASZAM")) {
            left = m_layout.frameLeft - 1;
            width = c.left + c.width + 1 - left;
        }
        cv::ReportElement* e = data(r.detailBand, cv::ReportElementKind::DBText,
                                    QStringLiteral("ppDB") + c.field, c.field, left, 0.5, width, 4.5);
        e->font.pointSize = m_fontSize;
        const bool centred = c.field == QLatin1String("KELT") || c.field == QLatin1String("TELJESITES") ||
                             c.field == QLatin1String("ESEDEKESSEG") || c.field == QLatin1String("FIZMOD");
        e->align = centred ? cv::ReportAlign::Center : cv::ReportAlign::Right;
        if (c.field == QLatin1String("SZAMLASZAM"))
            e->font.color = QColor(128, 0, 0);
    }

    // The sums, a line and the lower text.
    cv::ReportBand* foot = group->footer;
    cv::ReportElement* sumLine =
        cv::AddReportElement(r, foot, cv::ReportElementKind::Line, QStringLiteral("ppLine4"),
                             m_layout.frameLeft, 0.5, m_layout.frameWidth, 0.5);
    Q_UNUSED(sumLine);
    // Each sum takes the position and width of its own column, so it stands under the amounts it
    // adds up; a hidden column gets no sum.
    for (const QString& field : kSums) {
        const LetterColumn* c = m_layout.column(field);
        if (!c || !c->visible)
            continue;
        cv::ReportElement* e = data(foot, cv::ReportElementKind::DBText, QStringLiteral("ppSum") + field,
                                    QStringLiteral("SUM_") + field, c->left, 1.5, c->width, 4.5);
        e->font.pointSize = m_fontSize;
        e->font.bold = true;
        e->align = cv::ReportAlign::Right;
    }
    cv::ReportElement* lower = data(foot, cv::ReportElementKind::DBRichText, QStringLiteral("ppriAlso"),
                                    QStringLiteral("ALSOSZOVEG"), 5, 9, w - 10, 5);
    lower->stretch = true;

    // The page number of the letter.
    r.footerBand = new cv::ReportBand(cv::ReportBandKind::PageFooter, QStringLiteral("ppFooterBand1"), &r);
    r.footerBand->height = 6;
    cv::ReportElement* page =
        cv::AddReportElement(r, r.footerBand, cv::ReportElementKind::Variable,
                             QStringLiteral("ppSystemVariable1"), w / 2 - 20, 1, 40, 4.5);
    page->variable = cv::ReportVariable::PageNumber;
    page->align = cv::ReportAlign::Center;
    page->onGetText = [this, &r](cv::ReportElement&, QString& text) {
        // The record number may be negative, so it is raised to 0. With no items at all, the word
        // comes from FormText without a letter's language.
        const int record = std::max(0, r.recordNumber());
        const QString word = record < m_items.size()
                                 ? formText(m_reminders[m_items[record].reminder], QStringLiteral("rsoldal"))
                                 : FormText(kWindow, QStringLiteral("rsoldal"));
        text = QStringLiteral("%1. %2").arg(r.pageNumber()).arg(word);
    };

    // A PDF file counts as printed; the printer paths stamp after their print.
    r.afterPrint = [this, &r] {
        if (r.device == cv::ReportDevice::PdfFile)
            StampPrinted(1);
    };
}

// Sets today's printing date on the loaded reminders and logs one event for each, with the number
// of copies as the remark.
void TDunningNyomtatasForm::StampPrinted(int copies) {
    // The update below names dunning_fejlec itself, not the table given to Load. Numbers loaded
    // from another table could hit unrelated reminders there, so nothing is stamped unless Load
    // was told they are issued.
    if (!m_issued || m_reminders.isEmpty())
        return;
    QList<int> numbers;
    for (const Reminder& r : std::as_const(m_reminders))
        numbers << r.number;
    const QString remark =
        DefaultText(QStringLiteral("rsPeldanyszam")) + QLatin1Char(' ') + QString::number(copies);
    InModuleTransaction(m_connection, [&] {
        m_connection.exec(
            QStringLiteral("UPDATE dunning_fejlec SET nyomtatva = current_date WHERE sorszam IN (%1)")
                .arg(numberList(numbers)));
        for (int n : numbers)
            LogModuleEvent(15011, QString::number(n), remark);
    });
}

// Prints without a preview. The empty test also covers a call before Load, when there is no report
// yet.
void TDunningNyomtatasForm::PrintIssued(int copies) {
    if (m_reminders.isEmpty())
        return;
    // Works on a copy, so the report's own setup keeps its single copy for later use.
    cv::ReportPrinterSetup setup = m_report->printerSetup;
    setup.copies = copies;
    cv::PrintReport(*m_report, setup);
    // Comes after the print, so an exception thrown by PrintReport leaves the reminders unstamped.
    StampPrinted(copies);
}

// Hands the report to the preview window with callbacks for printing and mailing. They capture
// this object, and the document holds a bare pointer to the report, so this object must live as
// long as the preview may use them.
void TDunningNyomtatasForm::ShowPreview(QWidget* owner, bool printAllowed) {
    cv::PreviewDocument document;
    document.report = m_report.get();
    document.printEnabled = printAllowed;
    document.helpPage = QStringLiteral("lapok_dunningkeszites.htm");
    document.useReportPrinter = true;
    document.print = [this](const cv::ReportPrinterSetup& setup) {
        cv::PrintReport(*m_report, setup);
        // Takes the copies from the setup passed to the callback, so the log shows the number used
        // for this print.
        StampPrinted(setup.copies);
    };
    // One issued reminder can go by e-mail from the preview.
    if (m_issued && m_reminders.size() == 1)
        document.mail = [this] { MailReminder(*this); };
    cv::TSPreviewForm1& preview = cv::SPreviewForm1();
    if (owner && preview.parentWidget() != owner)
        Q_UNUSED(owner);
    preview.ShowDocument(document);
}

} // namespace dunning
