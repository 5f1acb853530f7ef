// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/report/StockDocumentReport.h"

#include "stock/documents/StatementQueue.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "core/datamodule/KerekitRounding.h"
#include "platform/Cp1250.h"
#include "platform/DbConnection.h"

#include <QFile>
#include <QHash>

namespace cv {

namespace {

// The values of one section of an INI file (keys compared without regard to case).
QHash<QString, QString> iniSection(const QString& path, const QString& section) {
    // A missing or unreadable file or an empty path gives an empty map, so iniNumber then returns
    // its fallbacks. A section that occurs twice is merged, and a key given twice keeps its last
    // value, because insert replaces.
    QHash<QString, QString> values;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return values;
    bool inside = false;
    for (QString line : DecodeUtf8OrCp1250(file.readAll()).split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return of Windows line ends, which would otherwise
        // make the closing bracket test fail.
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inside = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        // Only the first = splits the line, so a value may contain more of them; a line with
        // nothing before the = is dropped. Keys are case-folded here, so iniNumber has to fold the
        // key it looks up in the same way.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (inside && eq > 0)
            values.insert(line.left(eq).trimmed().toCaseFolded(), line.mid(eq + 1).trimmed());
    }
    return values;
}

double iniNumber(const QHash<QString, QString>& values, const QString& key, double fallback) {
    bool ok = false;
    const double v = values.value(key.toCaseFolded()).toDouble(&ok);
    return ok && v >= 0 ? v : fallback;
}

QString flag(const QString& key, const char* fallback) {
    return ReadCompanySetting(key, QString::fromLatin1(fallback));
}

// Languages above 1 have a numbered name column, so language 2 reads megnevezes2; an empty or NULL
// name there falls back to megnevezes. The column name is put into the SQL text because a column
// name can't be bound as a parameter.
QString warehouseName(DbConnection& c, int code) {
    const int language = CurrentLanguageNumber();
    const QString column =
        language <= 1 ? QStringLiteral("megnevezes") : QStringLiteral("megnevezes%1").arg(language);
    return c
        .scalar(QStringLiteral("SELECT coalesce(nullif(%1, ''), megnevezes) FROM raktar WHERE kod = ?")
                    .arg(column),
                {code})
        .toString();
}

// Blank parts are left out so that the address box has no gaps. Code 0 means no partner, since
// Build reads a NULL code as 0, and a code that isn't found gives no lines either.
QStringList partnerLines(DbConnection& c, int code) {
    if (code == 0)
        return {};
    const QStringList row =
        QueryRows(c, QStringLiteral("SELECT nev, varos, utca, irszam FROM ugyfel1 WHERE kod = ?"), {code})
            .value(0);
    QStringList lines;
    for (const QString& part : row)
        if (!part.trimmed().isEmpty())
            lines << part;
    return lines;
}

} // namespace

// The pointer leads into columns, so it is valid only while that list is unchanged and the report
// lives. An unknown key gives nullptr; a hidden column is still found, with visible false.
const StockReportColumn* StockDocumentReport::column(const QString& key) const {
    for (const StockReportColumn& c : columns)
        if (c.key == key)
            return &c;
    return nullptr;
}

QString StockDocumentReport::PdfTitle() const {
    return title + QStringLiteral(" - ") +
           QString::number(number).replace(QLatin1Char('/'), QLatin1Char('-'));
}

int StockDocumentReport::PrintedEvent() const {
    if (movement == QLatin1String("B"))
        return 15005;
    if (movement == QLatin1String("K"))
        return 15006;
    return 15007;
}

// The order of the steps matters: the switches decide which columns are visible, the widths must
// be final before the places are worked out, and the summary takes its digits and currency from
// the first item line.
StockDocumentReport StockDocumentReportBuilder::Build(int documentNumber) const {
    StockDocumentReport r;
    DbConnection& c = DataModule().CompanyConnection();
    const QStringList header =
        QueryRows(
            c,
            QStringLiteral("SELECT sorszam, mozgasnem, CAST(datum AS date), coalesce(megjegyzes, ''), "
                           "coalesce(reszlegszam, 0), coalesce(munkaszam, 0), coalesce(arnelkul, 0), "
                           "coalesce(rontott, 0), coalesce(forras, 0), coalesce(cel, 0) FROM bizonylat WHERE "
                           "sorszam = ?"),
            {documentNumber})
            .value(0);
    // value(0) gives an empty row when the number isn't found; returning here keeps the header
    // indexes below from reading past its end.
    if (header.isEmpty())
        return r;
    r.number = header[0].toInt();
    r.movement = header[1];
    r.date = QDate::fromString(header[2], Qt::ISODate);
    r.remark = header[3];
    // The header says whether the document is voided (not one of its items).
    r.voided = header[7].toInt() != 0;
    // The column has the opposite sense: a non-zero arnelkul leaves the prices out.
    r.pricesShown = header[6].toInt() == 0;
    r.title = r.movement == QLatin1String("B")   ? receiptTitle
              : r.movement == QLatin1String("K") ? issueTitle
                                                 : transferTitle;
    // What the two codes point to depends on the movement: a receipt goes from a partner to a
    // warehouse, an issue from a warehouse to a partner, and any other movement from warehouse to
    // warehouse.
    const int source = header[8].toInt(), target = header[9].toInt();
    if (r.movement == QLatin1String("B")) {
        r.leftCaption = Msg::rsSzallito.text();
        r.leftBox = partnerLines(c, source);
        r.rightCaption = Msg::rsRaktar.text();
        r.rightBox = {warehouseName(c, target)};
    } else if (r.movement == QLatin1String("K")) {
        r.leftCaption = Msg::rsRaktar.text();
        r.leftBox = {warehouseName(c, source)};
        r.rightCaption = Msg::rsVevo.text();
        r.rightBox = partnerLines(c, target);
    } else {
        r.leftCaption = Msg::rsForras.text();
        r.leftBox = {warehouseName(c, source)};
        r.rightCaption = Msg::rsCel.text();
        r.rightBox = {warehouseName(c, target)};
    }
    r.department =
        c.scalar(QStringLiteral("SELECT resznev FROM reszleg WHERE reszkod = ?"), {header[4].toInt()})
            .toString();
    r.job = c.scalar(QStringLiteral("SELECT munmegnev FROM munkaszam WHERE munkod = ?"), {header[5].toInt()})
                .toString();

    // Switches and the columns.
    r.extendedList = FlagTextToBool(flag(QStringLiteral("Szallitolevel bovitett lista nyomtatasa"), "1"));
    r.dividingLines = FlagTextToBool(flag(QStringLiteral("Szallitolevelen sortagolo vonal"), "0"));
    const bool serials = FlagTextToBool(flag(QStringLiteral("Gyari szam kezelese"), "0"));
    const bool codeColumn = FlagTextToBool(flag(QStringLiteral("Szallitolevel arukod nyomtatasa"), "0"));
    // Any one of the three switches moves the columns after the name to a second row, so a visible
    // serial number or product code never occurs in the one-row layout.
    r.twoRowLayout = serials || FlagTextToBool(flag(QStringLiteral("Suly"), "0")) || codeColumn;
    r.pageWidth = pageWidth;
    r.pageHeight = pageHeight;
    r.marginLeft = marginLeft;
    r.marginTop = marginTop;
    r.marginRight = marginRight;
    r.marginBottom = marginBottom;
    // With the default page this is 210 - 10 - 10 = 190 mm, the width that the column places below
    // share out.
    r.printableWidth = pageWidth - marginLeft - marginRight;
    const QHash<QString, QString> ini = iniSection(iniFile, QStringLiteral("Bizonylat"));
    r.fontSize = iniNumber(ini, QStringLiteral("KisBetűMéret"), 8);
    struct Spec {
        const char* key;
        const char* caption;
        const char* iniKey;
        double width;
        bool visible;
        bool right;
    };
    const bool prices = r.pricesShown;
    const bool extended = prices && r.extendedList;
    // This order is the order of r.columns, and the keys must match those used for the places
    // below and in line.texts. The widths are defaults in millimetres that the INI section can
    // replace; the name has no INI key, since it gets the room the others leave.
    const QList<Spec> specs = {
        {"sor", "Sor.", "TételSorszám", 6,
         FlagTextToBool(flag(QStringLiteral("Szallitolevelen sorszamozas"), "0")), false},
        {"kod", "Termékkód", "Kód", 25, codeColumn, false},
        {"nev", "Megnevezés", "", 0, true, false},
        {"vtsz", "VTSZ", "VTSZ", 24, true, false},
        {"gyariszam", "Gyári szám", "Gyári szám", 30, serials, !r.twoRowLayout},
        {"mennyiseg", "Mennyiség", "Mennyiség", 17, true, true},
        {"mee", "Mee", "Mee", 9, true, false},
        {"egysegar", "Egységár", "Egységár", 24, prices, true},
        {"netto", "Nettó", "Nettó", 24, prices, true},
        {"afakulcs", "ÁFA%", "Áfa", 13, extended, true},
        {"afaertek", "ÁFA érték", "Áfaérték", 24, extended, true},
        {"brutto", "Bruttó", "Bruttó", 24, extended, true},
    };
    for (const Spec& s : specs) {
        StockReportColumn col;
        col.key = QString::fromLatin1(s.key);
        col.caption = QString::fromUtf8(s.caption);
        col.visible = s.visible;
        col.width = s.iniKey[0] ? iniNumber(ini, QString::fromUtf8(s.iniKey), s.width) : 0;
        col.alignRight = s.right;
        r.columns << col;
    }
    // The reference leads into r.columns, so no column may be added while one is held. An unknown
    // key falls to the first column, so a mistyped key would change "sor" without any error.
    auto col = [&r](const char* key) -> StockReportColumn& {
        for (StockReportColumn& c2 : r.columns)
            if (c2.key == QLatin1String(key))
                return c2;
        return r.columns.first();
    };
    // Hidden VAT columns give their room to the net and quantity columns.
    if (prices && !r.extendedList) {
        // With the default widths net becomes 24 + 13 = 37 mm and quantity 17 + 24 = 41 mm. This
        // has to happen before restWidth is summed, or the wider columns would not be counted.
        col("netto").width += col("afakulcs").width;
        col("mennyiseg").width += col("afaertek").width;
    }
    if (!prices)
        col("mennyiseg").width += col("afaertek").width;
    double x = 0;
    // With both shown at their default widths, sor is at 0, kod at 6 and the name starts at 31 mm.
    for (const char* key : {"sor", "kod"})
        if (col(key).visible) {
            col(key).left = x;
            x += col(key).width;
        }
    const QStringList rest{
        QStringLiteral("vtsz"),     QStringLiteral("gyariszam"), QStringLiteral("mennyiseg"),
        QStringLiteral("mee"),      QStringLiteral("egysegar"),  QStringLiteral("netto"),
        QStringLiteral("afakulcs"), QStringLiteral("afaertek"),  QStringLiteral("brutto")};
    double restWidth = 0;
    for (const QString& key : rest)
        if (col(key.toLatin1().constData()).visible)
            restWidth += col(key.toLatin1().constData()).width;
    col("nev").left = x;
    if (!r.twoRowLayout) {
        // The name takes the room left over, at least 10 mm, with a gap of 4 mm after it. With the
        // default page and widths, all price columns and no sor, restWidth is 159, so the name
        // gets 190 - 159 - 4 = 27 mm and vtsz starts at 31.
        col("nev").width = qMax(10.0, r.printableWidth - x - restWidth - 4);
        x += col("nev").width + 4;
    } else {
        col("nev").width = r.printableWidth - x;
        // The second row starts under the name, or further left if it would not fit there. With
        // sor, kod, serials and all price columns at default widths, the name starts at 31 and
        // restWidth is 189, so the row starts at 190 - 189 = 1 mm.
        x = qMin(col("nev").left, r.printableWidth - restWidth);
    }
    for (const QString& key : rest) {
        StockReportColumn& c2 = col(key.toLatin1().constData());
        // A hidden column gets its row too, but takes no room and keeps left at 0.
        c2.row = r.twoRowLayout ? 1 : 0;
        if (!c2.visible)
            continue;
        c2.left = x;
        x += c2.width;
    }

    // The lines and the VAT summary.
    const QString currency = Session().BaseCurrencyName;
    // The indexes used below follow this column list, so a column added in the middle shifts those
    // after it; 14 to 18 hold the digits for quantity, unit price, net, VAT and gross. The LEFT
    // JOIN keeps an item whose product isn't in aru1, while an item without a konyv2 row drops
    // out.
    const QList<QStringList> items = QueryRows(
        c,
        QStringLiteral(
            "SELECT a1.arukod, k2.arumegnevezes, k2.vtsz, k2.gyariszam, coalesce(k.mennyiseg, 0), k.mee, "
            "coalesce(k.egysegar, 0), coalesce(k.netto, 0), k.afakod, coalesce(k.afakulcs, 0), "
            "k.valutanem, coalesce(k.afaertek, 0), coalesce(k.brutto, 0), k2.megjegyzes, "
            "coalesce(k.kmennyiseg, 0), coalesce(k.kegysegar, 0), coalesce(k.knetto, 0), "
            "coalesce(k.kafa, 0), coalesce(k.kbrutto, 0), (SELECT betukod FROM afakulcs WHERE kod = "
            "k.afakod) FROM konyv k LEFT JOIN aru1 a1 ON a1.kod = k.arukod JOIN konyv2 k2 ON k2.sorszam = "
            "k.sorszam WHERE k.bizonylatszam = CAST(? AS varchar(20)) AND k.mozgaskod IN ('B', 'K', 'A') "
            "ORDER BY k.sorszam"),
        {QString::number(documentNumber)});
    struct Vat {
        QString rate;
        double net = 0, vat = 0, gross = 0;
    };
    QList<QString> codes;
    QHash<QString, Vat> sums;
    QString lineCurrency;
    int nd = 0, vd = 0, gd = 0;
    for (int i = 0; i < items.size(); ++i) {
        const QStringList& it = items[i];
        const int qd = it[14].toInt(), upd = it[15].toInt();
        const double net = it[7].toDouble(), vat = it[11].toDouble();
        // The first item sets the digits and the currency of the whole summary; if it has no
        // currency, the base currency is used.
        if (i == 0) {
            nd = it[16].toInt();
            vd = it[17].toInt();
            gd = it[18].toInt();
            lineCurrency = it[10].isEmpty() ? currency : it[10];
        }
        const bool noVat = it[8] == QLatin1String("16");
        StockReportLine line;
        line.texts.insert(QStringLiteral("sor"), QString::number(i + 1) + QLatin1Char('.'));
        line.texts.insert(QStringLiteral("kod"), it[0]);
        line.texts.insert(QStringLiteral("nev"), it[1]);
        line.texts.insert(QStringLiteral("vtsz"), it[2]);
        line.texts.insert(QStringLiteral("gyariszam"), it[3]);
        line.texts.insert(QStringLiteral("mennyiseg"), FormatAmount(qd, it[4].toDouble()));
        line.texts.insert(QStringLiteral("mee"), it[5]);
        line.texts.insert(QStringLiteral("egysegar"),
                          FormatAmount(upd, it[6].toDouble()) + QLatin1Char(' ') + currency);
        line.texts.insert(QStringLiteral("netto"),
                          FormatAmount(it[16].toInt(), net) + QLatin1Char(' ') + currency);
        line.texts.insert(QStringLiteral("afakulcs"), it[19]);
        line.texts.insert(QStringLiteral("afaertek"),
                          noVat ? QStringLiteral("- ") + currency
                                : FormatAmount(it[17].toInt(), vat) + QLatin1Char(' ') + currency);
        line.texts.insert(QStringLiteral("brutto"),
                          FormatAmount(it[18].toInt(), it[12].toDouble()) + QLatin1Char(' ') + currency);
        line.remark = it[13];
        r.lines << line;
        const QString code = it[8];
        // codes keeps the order in which the VAT codes first occur, because a QHash has no order
        // of its own. The rate is the betukod text if there is one, otherwise the number, so 27
        // prints as 27%.
        if (!sums.contains(code)) {
            codes << code;
            sums[code].rate =
                it[19].isEmpty() ? QString::number(it[9].toDouble()) + QLatin1Char('%') : it[19];
        }
        Vat& v = sums[code];
        // Each item is rounded before it is added, so the summary is a sum of rounded amounts, not
        // a rounded sum.
        v.net += RoundLikeKerekit(nd, net);
        v.vat += RoundLikeKerekit(vd, vat);
        // The gross of the summary is net and VAT, not the items' stored gross.
        v.gross += RoundLikeKerekit(gd, net) + RoundLikeKerekit(vd, vat);
    }
    double totalNet = 0, totalVat = 0, totalGross = 0;
    // The totals add up the VAT groups, so they come from the same sums as the summary lines.
    for (const QString& code : codes) {
        const Vat& v = sums[code];
        r.vat.append({v.rate, FormatAmount(nd, v.net) + QLatin1Char(' ') + lineCurrency,
                      code == QLatin1String("16") ? QStringLiteral("- ") + lineCurrency
                                                  : FormatAmount(vd, v.vat) + QLatin1Char(' ') + lineCurrency,
                      FormatAmount(gd, v.gross) + QLatin1Char(' ') + lineCurrency});
        totalNet += v.net;
        totalVat += v.vat;
        totalGross += v.gross;
    }
    r.totalNet = FormatAmount(nd, totalNet) + QLatin1Char(' ') + lineCurrency;
    r.totalVat = FormatAmount(vd, totalVat) + QLatin1Char(' ') + lineCurrency;
    r.totalGross = FormatAmount(gd, totalGross) + QLatin1Char(' ') + lineCurrency;
    return r;
}

} // namespace cv
