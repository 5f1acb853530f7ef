// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/labels/ZplLabels.h"

#include "common/Amounts.h"
#include "common/DataSet.h"
#include "common/Field.h"
#include "common/Language.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/Prices.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TIniLayoutFile.h"
#include "platform/Cp1250.h"
#include "platform/DbConnection.h"
#include "platform/RawPrintJob.h"
#include "printing/labels/EanBarcode.h"
#include "products/ProductCommon.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace cv {

namespace {

const QString kSchemes = QStringLiteral("Sémák");

int positionOf(const QString& text, int def) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : def;
}

// A stored list position outside the list selects its first entry.
int listPosition(const QString& text, int size) {
    const int v = positionOf(text, 0);
    return v >= 0 && v < size ? v : 0;
}

QString flags(const std::array<ZplRow, kZplRowCount>& rows, bool ZplRow::*member) {
    QString out;
    for (const ZplRow& r : rows)
        out += (r.*member) ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

// A value holding a character of the command language goes through a hexadecimal field (^FH), so
// that a product's text can never add commands of its own.
QString fieldData(const QString& value) {
    if (!value.contains(QLatin1Char('^')) && !value.contains(QLatin1Char('~')) &&
        !value.contains(QLatin1Char('_')))
        return QStringLiteral("^FD") + value;
    QString escaped;
    for (QChar c : value) {
        if (c == QLatin1Char('_'))
            escaped += QStringLiteral("_5F");
        else if (c == QLatin1Char('^'))
            escaped += QStringLiteral("_5E");
        else if (c == QLatin1Char('~'))
            escaped += QStringLiteral("_7E");
        else
            escaped += c;
    }
    return QStringLiteral("^FH^FD") + escaped;
}

QString amountText(double value, int decimals, const QString& currency) {
    return FormatAmount(decimals, value) + QLatin1Char(' ') + currency;
}

// The product's VAT rate in percent.
double vatRateOf(int productId) {
    return products::CompanyDb()
        .scalar(QStringLiteral("SELECT COALESCE(ak.kulcs, 0) FROM aru2 a2 LEFT JOIN afakulcs ak ON ak.kod = "
                               "a2.afakod WHERE a2.kod = ?"),
                {productId})
        .toDouble();
}

QString priceText(int productId, int option, bool gross, bool foreign, const QString& optionText) {
    DbConnection& db = products::CompanyDb();
    double value = 0;
    int decimals = Session().UnitPriceDecimals;
    QString currency = Session().BaseCurrencyName;
    if (option >= 0 && option <= 3) {
        const int k = option + 1;
        if (foreign) {
            QSqlQuery q =
                db.exec(QStringLiteral("SELECT a2.vnetto%1, a2.valutakod%1, COALESCE(v.kegysegar, 0) "
                                       "FROM aru2 a2 LEFT JOIN valuta v ON v.valutakod = "
                                       "a2.valutakod%1 WHERE a2.kod = ?")
                            .arg(k),
                        {productId});
            if (q.next()) {
                value = q.value(0).toDouble();
                currency = GetCurrencyName(q.value(1).toInt());
                decimals = q.value(2).toInt();
            }
        } else {
            value = db.scalar(QStringLiteral("SELECT netto%1 FROM aru2 WHERE kod = ?").arg(k), {productId})
                        .toDouble();
        }
    } else {
        QSqlQuery q =
            db.exec(QStringLiteral("SELECT aa.egysegar, l.valutakod, COALESCE(v.kegysegar, 0) FROM "
                                   "aruarlista aa JOIN arlista l ON l.kod = aa.arlistakod LEFT JOIN "
                                   "valuta v ON v.valutakod = l.valutakod WHERE aa.arukod = ? AND "
                                   "l.nev = ?"),
                    {productId, optionText});
        if (q.next()) {
            value = q.value(0).toDouble();
            currency = GetCurrencyName(q.value(1).toInt());
            decimals = q.value(2).toInt();
        }
    }
    if (gross)
        value = CalcGrossFromNet(value, vatRateOf(productId));
    return amountText(value, decimals, currency);
}

QStringList priceListNames(bool baseCurrency) {
    QStringList names;
    QSqlQuery q = products::CompanyDb().exec(
        QStringLiteral("SELECT nev FROM arlista WHERE (COALESCE(valutakod, 0) IN (0, ?)) = ? ORDER BY nev"),
        {Session().BaseCurrencyCode, baseCurrency});
    while (q.next())
        names << q.value(0).toString();
    return names;
}

} // namespace

QStringList ZplFontWidths() {
    QStringList out;
    for (int i = 1; i <= 10; ++i)
        out << QString::number(i * 10);
    return out;
}

QStringList ZplFontHeights() {
    QStringList out;
    for (int i = 1; i <= 10; ++i)
        out << QString::number(i * 18);
    return out;
}

QList<ZplScheme> LoadZplSchemes(const QString& iniFile) {
    QList<ZplScheme> schemes;
    if (!QFileInfo::exists(iniFile))
        return schemes;
    const TIniLayoutFile ini = TIniLayoutFile::Load(iniFile);
    const QStringList keys = ini.Keys(kSchemes);
    const QStringList names = ini.Values(kSchemes);
    for (int i = 0; i < keys.size(); ++i) {
        const QString section = QStringLiteral("Séma%1").arg(i + 1);
        auto value = [&](const QString& suffix, const QString& def = {}) {
            return ini.Value(section, section + suffix, def);
        };
        ZplScheme s;
        s.name = names.value(i);
        s.port = value(QStringLiteral("Port"));
        s.characterSet = value(QStringLiteral("Karakterkészletkód"));
        s.homeX = value(QStringLiteral("KezdőpozícióX"));
        s.homeY = value(QStringLiteral("KezdőpozícióY"));
        s.darkness = value(QStringLiteral("Színmélység"));
        s.copiesMultiplier = positionOf(value(QStringLiteral("PéldányszámSzorzó"), QStringLiteral("1")), 1);
        s.spareCopies = positionOf(value(QStringLiteral("Tartalék"), QStringLiteral("0")), 0);
        const QString checked = value(QStringLiteral("OszlopokChecked"));
        const QString rotated = value(QStringLiteral("OszlopokForgatas"));
        for (int n = 0; n < kZplRowCount; ++n) {
            ZplRow& r = s.rows[size_t(n)];
            const QString no = QString::number(n + 1);
            r.checked = FlagTextToBool(checked.mid(n, 1));
            r.rotated = FlagTextToBool(rotated.mid(n, 1));
            r.field = listPosition(value(QStringLiteral("Oszlopoksorok") + no), 12);
            r.option = positionOf(value(QStringLiteral("OszlopokOptcbx") + no), 0);
            r.widthIndex =
                listPosition(value(QStringLiteral("OszlopokFontWidth") + no, QStringLiteral("18")), 10);
            r.heightIndex =
                listPosition(value(QStringLiteral("OszlopokFontHeight") + no, QStringLiteral("10")), 10);
            r.fixedText = value(QStringLiteral("OszlopokOptedt") + no);
            r.x = value(QStringLiteral("OszlopokX") + no, QStringLiteral("0"));
            r.y = value(QStringLiteral("OszlopokY") + no, QStringLiteral("0"));
        }
        schemes << s;
    }
    return schemes;
}

bool SaveZplScheme(const QString& iniFile, const ZplScheme& s) {
    TIniLayoutFile ini = QFileInfo::exists(iniFile) ? TIniLayoutFile::Load(iniFile) : TIniLayoutFile();
    const QStringList keys = ini.Keys(kSchemes);
    const QStringList names = ini.Values(kSchemes);
    const qsizetype at = names.lastIndexOf(s.name);
    if (at < 0)
        return false;
    const QString section = keys[at];
    auto put = [&](const QString& suffix, const QString& value) {
        ini.Write(section, section + suffix, value);
    };
    put(QStringLiteral("Port"), s.port);
    put(QStringLiteral("Karakterkészletkód"), s.characterSet);
    put(QStringLiteral("KezdőpozícióX"), s.homeX);
    put(QStringLiteral("KezdőpozícióY"), s.homeY);
    put(QStringLiteral("Színmélység"), s.darkness);
    put(QStringLiteral("PéldányszámSzorzó"), QString::number(s.copiesMultiplier));
    put(QStringLiteral("Tartalék"), QString::number(s.spareCopies));
    put(QStringLiteral("OszlopokChecked"), flags(s.rows, &ZplRow::checked));
    put(QStringLiteral("OszlopokForgatas"), flags(s.rows, &ZplRow::rotated));
    for (int n = 0; n < kZplRowCount; ++n) {
        const ZplRow& r = s.rows[size_t(n)];
        const QString no = QString::number(n + 1);
        put(QStringLiteral("Oszlopoksorok") + no, QString::number(r.field));
        put(QStringLiteral("OszlopokOptcbx") + no, QString::number(r.option));
        put(QStringLiteral("OszlopokFontWidth") + no, QString::number(r.widthIndex));
        put(QStringLiteral("OszlopokFontHeight") + no, QString::number(r.heightIndex));
        put(QStringLiteral("OszlopokOptedt") + no, r.fixedText);
        put(QStringLiteral("OszlopokX") + no, r.x);
        put(QStringLiteral("OszlopokY") + no, r.y);
    }
    ini.Save(iniFile);
    return true;
}

QStringList ZplOptions(int field) {
    QStringList out;
    switch (ZplField(field)) {
    case ZplField::ProductName:
        out << QString();
        for (int i = 1; i <= 5; ++i)
            out << ReadCompanySetting(QStringLiteral("Nyelv%1").arg(i),
                                      Msg::rsNyelvekNyelv.text() + QString::number(i))
                       .toLower();
        break;
    case ZplField::NetPrice:
    case ZplField::GrossPrice:
        for (const products::PriceLevel& level : products::PriceLevels())
            out << level.name;
        out << priceListNames(true);
        break;
    case ZplField::ForeignNetPrice:
    case ZplField::ForeignGrossPrice: {
        for (int i = 1; i <= 4; ++i)
            out << CurrencyPriceName(i);
        out << priceListNames(false);
        break;
    }
    default:
        break;
    }
    return out;
}

QString ZplValue(int productId, const ZplRow& row, const QStringList& options, QString* error) {
    auto barcode = [&](const QString& code) {
        const EanCode ean = CompleteEanCode(code, EanKind::Ean13);
        if (!ean.ok() && error)
            *error = ean.error;
        return ean.digits;
    };
    switch (ZplField(row.field)) {
    case ZplField::FixedText:
        return row.fixedText;
    case ZplField::ProductName:
        return row.option >= 1 && row.option <= 5 ? GetProductNameInLanguage(productId, row.option)
                                                  : GetProductName(productId);
    case ZplField::ProductCodeText:
        return GetProductCode(productId).trimmed();
    case ZplField::ProductCodeBarcode:
        return barcode(GetProductCode(productId));
    case ZplField::ArticleNumberText:
        return GetProductArticleNumber(productId).trimmed();
    case ZplField::ArticleNumberBarcode:
        return barcode(GetProductArticleNumber(productId));
    case ZplField::NetPrice:
    case ZplField::GrossPrice:
    case ZplField::ForeignNetPrice:
    case ZplField::ForeignGrossPrice: {
        const ZplField f = ZplField(row.field);
        return priceText(productId, row.option, f == ZplField::GrossPrice || f == ZplField::ForeignGrossPrice,
                         f == ZplField::ForeignNetPrice || f == ZplField::ForeignGrossPrice,
                         options.value(row.option));
    }
    case ZplField::Origin:
        return GetProductOrigin(productId);
    case ZplField::Empty:
        break;
    }
    return {};
}

QString ZplFieldCommand(const ZplRow& row, const QString& value) {
    const QString height = ZplFontHeights().value(row.heightIndex);
    const QString width = ZplFontWidths().value(row.widthIndex);
    const bool bars =
        row.field == int(ZplField::ProductCodeBarcode) || row.field == int(ZplField::ArticleNumberBarcode);
    QString prefix;
    if (bars)
        prefix =
            (row.rotated ? QStringLiteral("^BEN,90,Y,N,Y^ADN,^FWR,") : QStringLiteral("^BEN,90,Y,N,Y^ADN,")) +
            height + QLatin1Char(',') + width + QStringLiteral(",^FO");
    else
        prefix = QStringLiteral("^ADN,") + height + QLatin1Char(',') + width +
                 (row.rotated ? QStringLiteral(",^FWR^FO") : QStringLiteral(",^FO"));
    return prefix + row.x + QLatin1Char(',') + row.y + QLatin1Char(',') + fieldData(value) +
           QStringLiteral("^FS");
}

QString ZplLabel(const ZplScheme& s, const QStringList& fieldCommands, int copies) {
    QStringList lines;
    lines << QStringLiteral("^XA")
          << QStringLiteral("^CI") + s.characterSet + QStringLiteral(",^LH") + s.homeX + QLatin1Char(',') +
                 s.homeY + QStringLiteral("^MD") + s.darkness;
    lines << fieldCommands;
    lines << QStringLiteral("^PQ") + QString::number(copies) << QStringLiteral("^XZ");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QByteArray EncodeZplJob(const QString& commands, const QString& characterSet) {
    bool known = false;
    const int set = characterSet.trimmed().toInt(&known);
    if (known && set == 28)
        return commands.toUtf8();
    // The single-byte sets of the printers by their ^CI number: 0 to 12 are the national variants of
    // seven-bit ASCII.
    const char* codePage = !known                  ? nullptr
                           : set >= 0 && set <= 12 ? "ASCII"
                           : set == 13             ? "CP850"
                           : set == 27             ? "CP1252"
                           : set == 31             ? "CP1250"
                           : set == 33             ? "CP1251"
                           : set == 34             ? "CP1253"
                           : set == 35             ? "CP1254"
                           : set == 36             ? "CP1255"
                                                   : nullptr;
    if (codePage)
        if (const std::optional<QByteArray> bytes = EncodeCodePageNearest(commands, codePage))
            return *bytes;
    // A set without a single-byte code page (the multi-byte Asian and the UTF-16 ones) keeps the bytes
    // the labels always carried.
    return EncodeCp1250(commands);
}

QByteArray BuildZplJob(const ZplScheme& s, DataSet& source, QStringList* errors) {
    QByteArray job;
    if (!source.isActive() || source.isEmpty())
        return job;
    QList<QStringList> options;
    for (const ZplRow& r : s.rows)
        options << (r.checked ? ZplOptions(r.field) : QStringList());
    Field* counts = source.findField(QStringLiteral("Etikettpeldanyszam"));
    const Bookmark mark = source.bookmark();
    source.disableControls();
    for (source.first(); !source.eof(); source.next()) {
        const int product = source.fieldValue(QStringLiteral("KOD")).toInt();
        QStringList commands;
        for (int n = 0; n < kZplRowCount; ++n) {
            const ZplRow& r = s.rows[size_t(n)];
            if (!r.checked)
                continue;
            QString error;
            const QString value = ZplValue(product, r, options[n], &error);
            if (!error.isEmpty() && errors)
                *errors << error;
            commands << ZplFieldCommand(r, value);
        }
        const int copies = counts ? std::max(1, counts->value().toInt()) * s.copiesMultiplier + s.spareCopies
                                  : s.copiesMultiplier + s.spareCopies;
        job += EncodeZplJob(ZplLabel(s, commands, copies), s.characterSet);
    }
    source.gotoBookmark(mark);
    source.enableControls();
    if (errors)
        errors->removeDuplicates();
    return job;
}

QString SendZplJob(const ZplScheme& s, const QByteArray& job) {
    if (s.port.trimmed().isEmpty())
        return Msg::msgZplNincsPort.format(s.name);
    RawPrintJob print;
    if (!print.open(s.port.trimmed(), Msg::msgAruEtikett.text()) || !print.write(job) || !print.finish())
        return Msg::msgZplNyomtatasHiba.format(s.port.trimmed(), print.errorString());
    return {};
}

} // namespace cv
