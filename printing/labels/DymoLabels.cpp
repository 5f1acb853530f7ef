// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/labels/DymoLabels.h"

#include "printing/labels/EanBarcode.h"

#include "common/Amounts.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/TIniLayoutFile.h"
#include "platform/DbConnection.h"

#include <QFileInfo>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace cv {

namespace {

// Reads and writes label settings, collects label data from the database and lays it out as a
// report with one label per page. CustomerDymoLabels fills the numbered lines of a label, while
// the two product queries share productLabels, which fills code, name and prices and repeats
// labels by copies or quantity. DymoLabelReport then builds one detail band whose elements fetch
// their content from the label list as each record prints. The key order of FieldKeys ties the
// customer query, the settings and the layout together.
const QString kSection = QStringLiteral("Alap");

// The fallback covers text that is not a whole number, including empty text: "12" gives 12, while
// "12.5" gives the fallback.
int intOf(const TIniLayoutFile& ini, const char* key, int fallback) {
    bool ok = false;
    const int v = ini.Value(kSection, QString::fromLatin1(key)).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// A line's height in mm for a font size in points (the line spacing of the engine's labels).
double lineHeight(double points) {
    // The height is proportional to the size, 4.2 mm for 10 points, so dividing a height by
    // lineHeight(1) gives the point size that fills it. The report constructor relies on this.
    return points * 0.42;
}

QString price(double value) {
    return FormatAmount(Session().UnitPriceDecimals, value) + QLatin1Char(' ') + Session().BaseCurrencyName;
}

// Expects the columns in the order code, quantity, name, net price, gross price; both product
// queries must keep to it.
QList<DymoLabel> productLabels(QSqlQuery& q, int copies, bool byQuantity) {
    QList<DymoLabel> labels;
    while (q.next()) {
        DymoLabel l;
        l.code = q.value(0).toString();
        l.name = q.value(2).toString();
        l.net = price(q.value(3).toDouble());
        l.gross = price(q.value(4).toDouble());
        // The sign is dropped and fractions are cut off, so -3 gives 3, 2.7 gives 2 and 0.5 gives
        // no label. The tiny addition keeps a value like 2.9999999999, meant as 3, from falling to
        // 2.
        const int each = byQuantity ? int(std::floor(std::abs(q.value(1).toDouble()) + 1e-9)) : 1;
        // Copies multiply the quantity: 2 copies of a line with quantity 3 give 6 labels in a row.
        // A copies value below 1 counts as 1.
        for (int n = 0; n < std::max(1, copies) * each; ++n)
            labels << l;
    }
    return labels;
}

} // namespace

// The order matters as well as the names. The window's field texts and the report's element names
// are matched by position, and for a customer the position is also the index into
// DymoLabel::lines.
QStringList DymoLabelSettings::FieldKeys(DymoLabelKind kind) {
    if (kind == DymoLabelKind::Customer)
        return {QStringLiteral("Nev"),   QStringLiteral("Ugyintezo"), QStringLiteral("Irszam"),
                QStringLiteral("Varos"), QStringLiteral("Utca"),      QStringLiteral("Telefonszam")};
    return {QStringLiteral("Nev"), QStringLiteral("Vonalkod"), QStringLiteral("NettoEgysegar"),
            QStringLiteral("BruttoEgysegar")};
}

DymoLabelSettings DymoLabelSettings::Read(const QString& iniFile, DymoLabelKind kind) {
    DymoLabelSettings s;
    // All fields start switched on, so a missing file still gives a complete label.
    for (const QString& key : FieldKeys(kind))
        s.fields.insert(key, true);
    if (iniFile.isEmpty() || !QFileInfo::exists(iniFile))
        return s;
    const TIniLayoutFile ini = TIniLayoutFile::Load(iniFile);
    s.deviceType = ini.Value(kSection, QStringLiteral("DeviceType"), s.deviceType);
    // Zero or a negative number in the file becomes 1.
    s.copies = std::max(1, intOf(ini, "Copies", 1));
    s.printerName = ini.Value(kSection, QStringLiteral("PrinterName"), s.printerName);
    if (s.printerName.trimmed().isEmpty())
        s.printerName = QStringLiteral("Default");
    // Any value other than 1 counts as 0, so the rest of the code has just two cases to handle.
    s.orientation = intOf(ini, "Orientation", 0) == 1 ? 1 : 0;
    s.marginBottom = std::max(0, intOf(ini, "MarginBottom", 10));
    s.marginTop = std::max(0, intOf(ini, "MarginTop", 10));
    s.marginLeft = std::max(0, intOf(ini, "MarginLeft", 10));
    s.marginRight = std::max(0, intOf(ini, "MarginRight", 10));
    s.fontName = ini.Value(kSection, QStringLiteral("DetailFontName"), s.fontName);
    s.fontSize = std::clamp(intOf(ini, "DetailFontSize", 10), 6, 16);
    // Out-of-range sizes are pulled to the nearest limit: 500 becomes 406. Zero passes here, and
    // the report raises it to 10 mm.
    s.paperWidth = std::clamp(intOf(ini, "PaperWidth", 89), 0, 406);
    s.paperHeight = std::clamp(intOf(ini, "PaperHeight", 27), 0, 1066);
    // Only "0" switches a field off; a missing entry or any other text leaves it on.
    for (const QString& key : FieldKeys(kind))
        s.fields.insert(key, ini.Value(kSection, key, QStringLiteral("1")).trimmed() != QLatin1String("0"));
    return s;
}

void DymoLabelSettings::Write(const QString& iniFile) const {
    // An existing file is loaded first so that entries not put below, such as DeviceType, are
    // saved along with the changed ones.
    TIniLayoutFile ini = QFileInfo::exists(iniFile) ? TIniLayoutFile::Load(iniFile) : TIniLayoutFile();
    const auto put = [&](const char* key, const QString& value) {
        ini.Write(kSection, QString::fromLatin1(key), value);
    };
    put("Copies", QString::number(copies));
    put("PrinterName", printerName);
    put("Orientation", QString::number(orientation));
    put("MarginBottom", QString::number(marginBottom));
    put("MarginTop", QString::number(marginTop));
    put("MarginLeft", QString::number(marginLeft));
    put("MarginRight", QString::number(marginRight));
    put("DetailFontName", fontName);
    put("DetailFontSize", QString::number(fontSize));
    put("PaperWidth", QString::number(paperWidth));
    put("PaperHeight", QString::number(paperHeight));
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        ini.Write(kSection, it.key(), it.value() ? QStringLiteral("1") : QStringLiteral("0"));
    ini.Save(iniFile);
}

// Runs one query per customer, so labels follow the order of the list and a repeated customer gets
// a repeated label. The ugyfel3 row with the lowest sorszam, if there is one, supplies contact and
// address as a whole, with its nulls turned into empty text; the telephone comes from ugyfel2 in
// either case.
QList<DymoLabel> CustomerDymoLabels(DbConnection& c, const QList<int>& customers) {
    QList<DymoLabel> labels;
    for (const int customer : customers) {
        QSqlQuery q =
            c.exec(QStringLiteral(
                       "SELECT u3.kod IS NOT NULL, coalesce(u3.nev1, ''), coalesce(u3.nev2, ''), "
                       "coalesce(u1.nev, ''), "
                       "coalesce(CASE WHEN u3.kod IS NOT NULL THEN u3.ugyintezo ELSE u2.ugyintezo END, ''), "
                       "coalesce(CASE WHEN u3.kod IS NOT NULL THEN u3.irszam ELSE u1.irszam END, ''), "
                       "coalesce(CASE WHEN u3.kod IS NOT NULL THEN u3.varos ELSE u1.varos END, ''), "
                       "coalesce(CASE WHEN u3.kod IS NOT NULL THEN u3.utca ELSE u1.utca END, ''), "
                       "coalesce(u2.telefon, '') FROM ugyfel1 u1 LEFT JOIN ugyfel2 u2 ON u2.kod = u1.kod "
                       "LEFT JOIN LATERAL (SELECT * FROM ugyfel3 x WHERE x.kod = u1.kod ORDER BY x.sorszam "
                       "LIMIT 1) u3 "
                       "ON true WHERE u1.kod = ?"),
                   {customer});
        // A customer that is not found is skipped without a message.
        if (!q.next())
            continue;
        DymoLabel l;
        // The ugyfel3 name is used only if nev1 is filled. With nev1 empty the label shows the
        // name from ugyfel1 above the ugyfel3 address.
        const bool further = q.value(0).toBool() && !q.value(1).toString().isEmpty();
        l.lines << (further ? (q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString()).trimmed()
                            : q.value(3).toString());
        for (int i = 4; i <= 8; ++i)
            l.lines << q.value(i).toString();
        labels << l;
    }
    return labels;
}

// The constant 1 fills the quantity column that productLabels expects, and the number of labels
// comes from copies alone. A product without an aru2 row gives no label, while one without an aru3
// row gives a label with an empty name.
QList<DymoLabel> ProductDymoLabels(DbConnection& c, int product, int copies) {
    QSqlQuery q = c.exec(
        QStringLiteral("SELECT a1.arukod, 1, a3.megnevezes, coalesce(a2.netto1, 0), coalesce(a2.brutto1, 0) "
                       "FROM aru1 a1 JOIN aru2 a2 ON a2.kod = a1.kod LEFT JOIN aru3 a3 ON a3.kod = a1.kod "
                       "WHERE a1.kod = ?"),
        {product});
    return productLabels(q, copies, false);
}

// Takes the name from the document's own line rather than from the product, and prints as many
// labels per line as its quantity says, in line order. Lines with a mozgaskod other than A, K or B
// are left out.
QList<DymoLabel> StockDocumentDymoLabels(DbConnection& c, const QString& documentNumber, int copies) {
    QSqlQuery q = c.exec(
        QStringLiteral("SELECT a1.arukod, k.mennyiseg, k2.arumegnevezes, coalesce(a2.netto1, 0), "
                       "coalesce(a2.brutto1, 0) FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam "
                       "JOIN aru1 a1 ON a1.kod = k.arukod JOIN aru2 a2 ON a2.kod = k.arukod "
                       "WHERE k.bizonylatszam = CAST(? AS varchar(20)) AND k.mozgaskod IN ('A', 'K', 'B') "
                       "ORDER BY k.sorszam"),
        {documentNumber});
    return productLabels(q, copies, true);
}

// Lays out a single band and leaves the texts and pictures to onPrint callbacks. These capture
// this and the report, so the object must stay alive and in place while the report is in use.
DymoLabelReport::DymoLabelReport(DymoLabelKind kind, const DymoLabelSettings& s,
                                 const QList<DymoLabel>& labels)
    : m_report(std::make_unique<Report>(QStringLiteral("DymoReport")))
    , m_labels(labels) {
    Report& r = *m_report;
    r.documentName = QStringLiteral("Dymo");
    r.pageWidth = std::max(10, s.paperWidth);
    r.pageHeight = std::max(10, s.paperHeight);
    // Only the paper sides change places, 89 x 27 becoming 27 x 89; the margins keep their sides.
    if (s.orientation == 1)
        std::swap(r.pageWidth, r.pageHeight);
    r.marginLeft = s.marginLeft;
    r.marginRight = s.marginRight;
    r.marginTop = s.marginTop;
    r.marginBottom = s.marginBottom;
    // Margins that leave no room for a label give way.
    if (r.printableWidth() < 5)
        r.marginLeft = r.marginRight = 1;
    // A 20 mm high page with margins of 10 and 10 has no room left, so both become 1 and the label
    // gets 18 mm.
    if (r.pageHeight - r.marginTop - r.marginBottom < 5)
        r.marginTop = r.marginBottom = 1;
    r.printerSetup.printerName = s.printerName;
    // Stays at 1 because productLabels has already repeated the labels; a printer count would
    // multiply them again.
    r.printerSetup.copies = 1;
    const double width = r.printableWidth();
    const double height = r.pageHeight - r.marginTop - r.marginBottom;

    m_rows.count = [this] { return int(m_labels.size()); };
    // The pipeline supplies just the number of records. Field values are not needed, since the
    // elements look up m_labels by record number.
    m_rows.read = [](int, const QString&) { return QVariant(); };
    r.setPipeline(QStringLiteral("Labels"), &m_rows);
    r.pipelineName = QStringLiteral("Labels");
    // A label fills its page, so each label prints on a page of its own.
    auto* band = r.detailBand = new ReportBand(ReportBandKind::Detail, QStringLiteral("ppDetailBand1"), &r);
    band->height = height - 0.01;

    struct Line {
        QString name;
        bool bold;
        std::function<QString(const DymoLabel&)> text;
    };
    QList<Line> lines;
    bool barcode = false;
    if (kind == DymoLabelKind::Customer) {
        const QStringList keys = DymoLabelSettings::FieldKeys(kind);
        // Runs parallel to the customer keys, so an entry added there needs a name here.
        static const char* const names[] = {"Nevlabel",   "Ugyintezolabel", "Irszamlabel",
                                            "VarosLabel", "Utcalabel",      "TelefonLAbel"};
        // A switched-off field adds no line, so the lines below it move up. The index is captured
        // by value, and a label with fewer lines gives empty text.
        for (int i = 0; i < keys.size(); ++i)
            if (s.field(keys[i]))
                lines.append({QString::fromLatin1(names[i]), i == 0,
                              [i](const DymoLabel& l) { return l.lines.value(i); }});
    } else {
        if (s.field(QStringLiteral("Nev")))
            lines.append({QStringLiteral("NevLabel"), false, [](const DymoLabel& l) { return l.name; }});
        barcode = s.field(QStringLiteral("Vonalkod"));
        if (s.field(QStringLiteral("NettoEgysegar")))
            lines.append({QStringLiteral("NettoLabel"), false, [](const DymoLabel& l) {
                              return Msg::msgEtikettNetto.text() + QLatin1Char(' ') + l.net;
                          }});
        if (s.field(QStringLiteral("BruttoEgysegar")))
            lines.append({QStringLiteral("BruttoLabel"), false, [](const DymoLabel& l) {
                              return Msg::msgEtikettBrutto.text() + QLatin1Char(' ') + l.gross;
                          }});
        if (barcode)
            for (const DymoLabel& l : m_labels) {
                // A code that occurs on many labels is encoded once. Codes that fail go to
                // m_refused, with equal messages listed once, for the caller to check before
                // printing.
                if (m_modules.contains(l.code))
                    continue;
                const EanCode code = CompleteEanCode(l.code, EanKind::Ean13);
                if (!code.ok()) {
                    if (!m_refused.contains(code.error))
                        m_refused << code.error;
                    continue;
                }
                m_modules.insert(l.code, EanModules(code.digits, EanKind::Ean13));
            }
    }
    // The font gives way when the lines (and a barcode of at least a third of the label) do not fit.
    const double room = barcode ? height * 2 / 3 : height;
    double points = s.fontSize;
    // The size never exceeds the setting or drops below 4 points. With 15 mm of height, a barcode
    // and three lines, room is 10 mm, so 10 points shrink to about 7.9. The check for empty lines
    // avoids a division by zero.
    if (!lines.isEmpty())
        points = std::max(4.0, std::min(points, room / lines.size() / lineHeight(1)));
    const double h = lineHeight(points);
    double top = 0;
    const auto addLine = [&](const Line& line) {
        auto* e = new ReportElement(ReportElementKind::Label, line.name, band);
        e->band = band;
        e->setBounds(0, top, width, h);
        e->font.family = s.fontName;
        e->font.pointSize = points;
        e->font.bold = line.bold;
        // The function is copied into the callback because the list of lines is gone by the time
        // the report prints.
        e->onPrint = [this, &r, text = line.text](ReportElement& el) {
            const int n = r.recordNumber();
            if (n >= 0 && n < m_labels.size())
                el.setCaption(text(m_labels[n]));
        };
        band->elements << e;
        r.registerElement(e);
        top += h;
    };
    int next = 0;
    // The product name goes above the barcode when it is switched on; next then points at the
    // first price line, which is placed below the bars.
    if (kind == DymoLabelKind::Product && !lines.isEmpty() && lines.first().name == QLatin1String("NevLabel"))
        addLine(lines[next++]);
    if (barcode) {
        // The digits under the bars.
        const double digits = lineHeight(6);
        // The bars take what is left after the lines above, the lines still to come and the
        // digits. With a height of 30, three lines of 4.2 mm and digits of 2.52 mm, that is 14.88
        // mm.
        const double barHeight = height - top - (lines.size() - next) * h - digits;
        // With 2 mm or less left, both bars and digits are omitted and the remaining lines move
        // up.
        if (barHeight > 2) {
            auto* bar = new ReportElement(ReportElementKind::Image, QStringLiteral("Vonalkod"), band);
            bar->band = band;
            bar->setBounds(0, top, std::min(width, 40.0), barHeight);
            bar->keepAspect = false;
            bar->onPrint = [this, &r, bar](ReportElement& el) {
                const int n = r.recordNumber();
                const QString code = n >= 0 && n < m_labels.size() ? m_labels[n].code : QString();
                // The same element serves all labels, so its visibility is set anew for each
                // record; a code without modules hides the bars.
                el.visible = m_modules.contains(code);
                if (el.visible)
                    el.picture = EanImage(m_modules.value(code), bar->width, bar->height);
            };
            band->elements << bar;
            r.registerElement(bar);
            top += barHeight;
            auto* text = new ReportElement(ReportElementKind::Label, QStringLiteral("VonalkodSzam"), band);
            text->band = band;
            text->setBounds(0, top, std::min(width, 40.0), digits);
            text->font.family = s.fontName;
            text->font.pointSize = 6;
            text->align = ReportAlign::Center;
            text->onPrint = [this, &r](ReportElement& el) {
                const int n = r.recordNumber();
                const QString code = n >= 0 && n < m_labels.size() ? m_labels[n].code : QString();
                el.visible = m_modules.contains(code);
                if (el.visible)
                    el.setCaption(CompleteEanCode(code, EanKind::Ean13).digits);
            };
            band->elements << text;
            r.registerElement(text);
            top += digits;
        }
    }
    // Places what is left: the price lines of a product, or all lines of a customer label, where
    // next is still 0.
    for (; next < lines.size(); ++next)
        addLine(lines[next]);
}

} // namespace cv
