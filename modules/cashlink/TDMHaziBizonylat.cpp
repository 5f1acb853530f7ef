// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/cashlink/TDMHaziBizonylat.h"

#include "common/Amounts.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/ModuleSettings.h"
#include "common/PettyCashLogin.h"
#include "common/WindowHelpers.h"
#include "modules/cashlink/CashlinkRoutines.h"
#include "modules/cashlink/CashlinkTexts.h"
#include "modules/cashlink/TKapcsolatForm.h"
#include "modules/cashlink/TKonfig.h"
#include "platform/Errors.h"
#include "platform/ExceptionLog.h"
#include "platform/PrinterCatalog.h"
#include "platform/Registry.h"
#include "printing/report/Report.h"
#include "printing/report/ReportBuilders.h"
#include "printing/report/ReportOutput.h"
#include "printing/report/ReportTypes.h"
#include "printing/textmode/TLinePrinterCV.h"
#include "printing/textmode/TTextPrintCV.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace cashlink {

namespace {

const QString kForm = QStringLiteral("DMHaziBizonylat");
const QByteArray kCrLf("\r\n");
// In code page 852 this byte is the horizontal box-drawing line. rule() repeats it as a raw byte,
// so rules go out through PrintBytes, while readable text goes through PrintString.
constexpr char kRuleChar = char(196);

// Cuts first and fills afterwards, because leftJustified leaves a longer text as it is. The result
// has exactly width characters: "abc" in 5 becomes "abc" and two spaces, "abcdef" becomes "abcde".
// The columns of the text voucher line up only because of this.
QString pad(const QString& text, int width) {
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

// The padding goes on the left, so the text ends at the right edge of its column: "123" in 5
// becomes two spaces and "123". A text that is too long is still cut at its end, not at its start.
QString padRight(const QString& text, int width) {
    return text.left(width).rightJustified(width, QLatin1Char(' '));
}

QByteArray rule(int width, char c = kRuleChar) {
    return QByteArray(width, c);
}

// An invalid date gives an empty text, so the text voucher then prints 14 blanks in its place
// rather than a wrong day.
QString dateText(const QDate& date) {
    return date.toString(QStringLiteral("yyyy.MM.dd."));
}

// How wide a text prints in a label's font, in millimetres.
double textWidth(const cv::ReportElement& e, const QString& text) {
    // The font is measured in the pixels of the measuring device and converted through its
    // resolution: 96 pixels at 96 dots per inch are 25.4 mm. Element positions and widths are in
    // millimetres too, so the results can be compared with them directly.
    QPaintDevice* device = cv::ReportMeasureDevice();
    return QFontMetricsF(e.font.toQFont(), device).horizontalAdvance(text) * 25.4 / device->logicalDpiX();
}

// Measures the caption the element holds at this moment, so the caption has to be set before the
// call.
double textWidth(const cv::ReportElement& e) {
    return textWidth(e, e.caption());
}

// Sets a label in its own size, or smaller where its caption would run past the label's width
// (for a wrapped label: its widest word, which cannot break): a long heading in another language or
// in a wider substitute of the voucher's font stays inside its box instead of running into the next.
void fitToWidth(cv::ReportElement& e, double points) {
    // The lower limit of the shrinking: a caption still too wide at 5 points is left at that size
    // and runs over. From 13 points this takes at most 16 steps of half a point.
    constexpr double kSmallest = 5.0;
    // Starts from the full size at each call. The title element is used again for each voucher,
    // and without this a long heading would leave the shorter one after it in the reduced size.
    e.font.pointSize = points;
    const QStringList parts =
        e.wordWrap ? e.caption().split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList{e.caption()};
    // Measures again at each call, because the font size changes between the rounds of the loop
    // below. An empty wrapped caption has no parts and gives 0, so it is never shrunk.
    const auto widest = [&] {
        double width = 0;
        for (const QString& part : parts)
            width = std::max(width, textWidth(e, part));
        return width;
    };
    while (e.font.pointSize > kSmallest && widest() > e.width)
        e.font.pointSize -= 0.5;
}

// The voucher report owns the list its detail band walks.
class VoucherReport : public cv::Report {
public:
    VoucherReport()
        : cv::Report(QStringLiteral("ppBizonylatReport")) {}
    // BuildReport registers the address of this member with the report, so it has to live exactly
    // as long as the report does. A local list would be gone by the time the report is printed.
    cv::FunctionPipeline vouchers;
};

} // namespace

// One object for the whole process, created at the first call.
TDMHaziBizonylat& DMHaziBizonylat() {
    static TDMHaziBizonylat dm;
    return dm;
}

// Takes the language as an argument, because a voucher may be printed in another language than the
// one the program runs in. Texts that follow the program's language go through TextIn instead.
QString TDMHaziBizonylat::PrintText(const QString& key, const QString& language, const QStringList& args) {
    return FormTextIn(kForm, key, language, args);
}

// Gives the currency name the form it needs after an amount in words. In LAN1 it takes an object
// ending: "Forint" becomes "forintot", while another name such as "Euro" becomes "euro -t". In
// other languages it is just the name in lower case.
QString TDMHaziBizonylat::CurrencyLabel(const QString& language, const QString& currencyName) {
    const QString name = currencyName.toLower();
    if (language.compare(QLatin1String("LAN1"), Qt::CaseInsensitive) != 0)
        return name;
    if (name.trimmed() == QLatin1String("forint"))
        return name.trimmed() + QStringLiteral("ot");
    return name + QStringLiteral(" -t");
}

// Reads the voucher row and the settings from the petty-cash schema, makes one record per copy and
// sends them to the graphic report or to the text printer, as the printer scheme says. The journal
// entry is written only after the printing step has been passed; the earlier returns leave none.
bool TDMHaziBizonylat::PrintCashDocument(int kod, const QString& valutaAzon, bool bevetel,
                                         const QString& nyelv) {
    TKonfig& k = Konfig();
    TKapcsolatForm& form = KapcsolatForm();
    const QString language = nyelv.isEmpty() ? QStringLiteral("LAN1") : nyelv.toUpper();
    k.HaziDatabaseError.clear();
    const cv::TNyomtatoSema scheme =
        cv::ReadDocumentPrinterScheme(cv::PettyCashLogin::ProgramIdentifier, cv::SchemeKind::HaziBizonylat);
    // With immediate printing switched off the answer is true before any connection is opened, so
    // the caller does not take it for a failure. A missing setting counts as switched off.
    if (!cv::ModuleFlagTextToBool(form.ReadHostSetting(
            QStringLiteral("HáziKapcsolat(Azonnali bizonylatnyomtatás)"), QStringLiteral("0"))))
        return true;

    // The voucher reads the petty-cash schema the link settings name, over a connection of its own.
    form.ReadLinkSettings();
    // Closes the petty-cash connection on every way out, exceptions included. It is set up before
    // the login, so a failed login is covered as well, and it runs after the journal entry at the
    // end, which still needs the connection.
    struct Disconnect {
        cv::DbConnection& c;
        ~Disconnect() { c.close(); }
    } disconnect{form.HaziConnection};
    if (form.ConnectPettyCashDatabase(form.AdatbazisNev) != 1) {
        k.HaziDatabaseError = Text(QStringLiteral("MSG_HAZIKAPCSOLAT_KONYVCONNECT_ERROR"));
        return false;
    }
    cv::DbConnection& c = form.HaziConnection;
    const int desk = form.Penztarkod.trimmed().toInt();

    VoucherContext context;
    context.language = language;
    bool currencyFound = false;
    {
        // The caller's own code is tried first, then its normalized forms with two different
        // default codes. The first one found at this cash desk ends the search, so the order
        // decides when several would match.
        const QString wanted[] = {valutaAzon.trimmed().toUpper(),
                                  NormalizeCurrencyCode(valutaAzon, QStringLiteral("Ft")),
                                  NormalizeCurrencyCode(valutaAzon, QStringLiteral("HUF"))};
        for (const QString& code : wanted) {
            QSqlQuery q = c.exec(
                QStringLiteral("SELECT azonosito, megnevezes, valtopenz FROM valuta WHERE penztarkod = ? "
                               "AND upper(trim(azonosito)) = ? ORDER BY kod LIMIT 1"),
                {desk, code});
            if (q.next()) {
                context.currencyCode = q.value(0).toString().trimmed();
                context.currencyName = q.value(1).toString().trimmed();
                // valtopenz is read as a yes/no flag: any value other than 0 gives two decimals,
                // and 0 or null gives none. This number of decimals is used for the voucher's
                // amounts in its own currency.
                context.decimals = q.value(2).toInt() != 0 ? 2 : 0;
                currencyFound = true;
                break;
            }
        }
    }
    if (!currencyFound)
        return false;

    const bool rateTable = form.TableExists(QStringLiteral("arfolyam"));
    CashVoucher row;
    try {
        // A schema without the table arfolyam gets four constant zeros in place of the converted
        // amounts. The number of columns stays the same, so the positions 26 to 29 read below hold
        // in both cases.
        const QString converted =
            rateTable ? QStringLiteral("valutaosszeg, valutaosszeg1, valutaosszeg2, valutaosszeg3")
                      : QStringLiteral("0.0, 0.0, 0.0, 0.0");
        QSqlQuery q = c.exec(
            QStringLiteral(
                "SELECT penztarbizonylat, CAST(datum AS date), coalesce(bevetel, 0) + coalesce(kiadas, 0), "
                "nev, melleklet, rontott, coalesce(bevetel, 0), coalesce(kiadas, 0), bizonylatszam1, "
                "szoveg1, jogcim1, osszeg1, bizonylatszam2, szoveg2, jogcim2, osszeg2, bizonylatszam3, "
                "szoveg3, jogcim3, osszeg3, ellenszla1, afaellenszla1, ellenszla2, afaellenszla2, "
                "ellenszla3, afaellenszla3, %1 FROM penztar WHERE kod = ? ORDER BY bizonylatno")
                .arg(converted),
            {kod});
        if (!q.next()) {
            k.HaziDatabaseError = Text(QStringLiteral("MSG_HAZIKAPCSOLAT_KONYVELES_ERROR"));
            return false;
        }
        row.serialNumber = q.value(0).toString();
        row.date = q.value(1).toDate();
        row.total = q.value(2).toDouble();
        row.name = q.value(3).toString();
        row.attachments = q.value(4).toInt();
        row.voided = q.value(5).toInt() != 0;
        const double in = q.value(6).toDouble();
        const double out = q.value(7).toDouble();
        // The amounts in the row decide the direction: 5000 in bevetel makes a receipt even if the
        // caller said payment. The argument bevetel counts only when both amounts are exactly 0.
        row.receipt = in > 0 || (in == 0 && out == 0 && bevetel);
        row.paid = in > 0 ? in : out > 0 ? out : 0;
        // The columns are read by position, so the SELECT list and these formulas must change
        // together. Each item has four neighbouring columns from 8 on and two contra accounts from
        // 20 on: for n = 1 these are 12 to 15, then 22 and 23, and the converted amount is 28.
        for (int n = 0; n < 3; ++n) {
            row.items[n].documentNumber = q.value(8 + 4 * n).toString();
            row.items[n].text = q.value(9 + 4 * n).toString();
            row.items[n].title = q.value(10 + 4 * n).toString();
            row.items[n].amount = q.value(11 + 4 * n).toDouble();
            row.items[n].contra = q.value(20 + 2 * n).toString();
            row.items[n].vatContra = q.value(21 + 2 * n).toString();
            row.items[n].converted = q.value(27 + n).toDouble();
        }
        row.convertedTotal = q.value(26).toDouble();
    } catch (const cv::EDbError& e) {
        // The database message can repeat connection details, so it is masked before the host can
        // read it through HaziDatabaseError.
        k.HaziDatabaseError = cv::MaskSecrets(e.message());
        return false;
    }

    // Looks a setting up under its converted key first and, if that is missing and differs, under
    // the key as written here. The control character serves as a default that no real setting
    // would hold, so a value stored as empty is returned as empty and not replaced by the
    // fallback.
    auto setting = [&](const QString& key, const QString& fallback) {
        const QString stored = SettingKey(key);
        QString value = form.ReadPettyCashSetting(stored, QStringLiteral("\x01"));
        if (value == QLatin1String("\x01") && stored != key)
            value = form.ReadPettyCashSetting(key, QStringLiteral("\x01"));
        return value == QLatin1String("\x01") ? fallback : value;
    };
    // A value that is no number reads as 0 and is raised to 1. The list of vouchers is therefore
    // never empty, which BuildReport relies on when it limits the record number to the last index.
    const int receiptCopies =
        std::max(1, setting(QStringLiteral("Bevételi bizonylat példányszáma"), QStringLiteral("1")).toInt());
    const int paymentCopies =
        std::max(1, setting(QStringLiteral("Kiadási bizonylat példányszáma"), QStringLiteral("1")).toInt());
    // A missing setting counts as "1", so the company block is printed unless the setting holds
    // something else.
    context.companyBlock = setting(QStringLiteral("Cég nevének nyomtatása a bizonylaton"),
                                   QStringLiteral("1")) == QLatin1String("1");
    context.companyName = setting(QStringLiteral("Cég neve"), QString());
    context.companyPhone = setting(QStringLiteral("Cég telefonszáma"), QString());
    context.companyTaxNumber = setting(QStringLiteral("Cég adószáma"), QString());
    context.ledgerAccount = setting(QStringLiteral("Pénztárhoz rendelt főkönyvi szám"), QString());
    context.perPage =
        std::max(1, setting(QStringLiteral("Egy lapon lévő bizonylatok száma"), QStringLiteral("1")).toInt());
    context.cashDeskName = form.ReadHostSetting(QStringLiteral("HáziKapcsolat(Cég pénztára)Neve"), QString());
    const QString registryKey =
        QStringLiteral("Software\\Brenvik-Soft\\%1\\%2")
            .arg(k.GetPettyCashProgramId().isEmpty() ? cv::PettyCashLogin::ProgramIdentifier
                                                     : k.GetPettyCashProgramId(),
                 SettingKey(QStringLiteral("Beállítások")));
    // The table is checked first: without it the converted amounts are constant zeros, and the
    // registry value is not even read.
    context.showConverted =
        rateTable &&
        cv::ModuleFlagTextToBool(cv::Registry::read(cv::Hive::CurrentUser, registryKey,
                                                    QStringLiteral("Árfolyam átszámítás a bizonylatokon"))
                                     .value_or(QStringLiteral("0")));
    {
        // Finds the base currency, in which the converted amounts are shown. kosszeg is taken as
        // the number of decimals itself, unlike valtopenz above, which is only a flag. When no row
        // is found, the context keeps its initial values.
        QSqlQuery q = c.exec(
            QStringLiteral("SELECT azonosito, kosszeg FROM valuta WHERE penztarkod = ? AND alapvaluta = 1 "
                           "ORDER BY kod LIMIT 1"),
            {desk});
        if (q.next()) {
            context.baseCode = q.value(0).toString().trimmed();
            context.baseDecimals = q.value(1).toInt();
        }
    }
    // Directs the journal to the petty-cash connections opened for this print, so the event logged
    // at the end depends on them still being open.
    k.PointJournalAtPettyCash(&form.HaziConnection, &form.HaziRendszerConnection, form.SzerverNev);

    const int copies = row.receipt ? receiptCopies : paymentCopies;
    QList<CashVoucher> vouchers;
    // Copies are separate vouchers in one print job, not repeats made by the printer, because the
    // title depends on the copy number: odd copies carry the receipt or payment title, even ones
    // the text msgNyugta. Hence the text printer and the report are both set to a single pass.
    for (int copy = 1; copy <= copies; ++copy) {
        CashVoucher v = row;
        v.copy = copy;
        vouchers << v;
    }

    if (scheme.Grafikus) {
        QStringList printers = cv::PrinterCatalog::PrinterNames();
        if (!cv::HasRealPrinter(printers)) {
            k.HaziDatabaseError = Text(QStringLiteral("MSG_NINCS_NYOMTATO"));
            return false;
        }
        std::unique_ptr<cv::Report> report = BuildReport(vouchers, context, scheme);
        cv::ReportPrinterSetup setup;
        setup.printerName = cv::SchemePrinterName(scheme);
        cv::PrintReport(*report, setup);
    } else {
        cv::TLinePrinterCV probe;
        probe.PrinterName = scheme.PrinterName;
        if (!probe.HasPrinter()) {
            k.HaziDatabaseError = Text(QStringLiteral("MSG_NINCS_NYOMTATO"));
            return false;
        }
        if (!PrintTextVouchers(vouchers, context, scheme, copies))
            return false;
    }
    k.LogEvent(100020, QString::number(kod), QString(), 0);
    return true;
}

// Sets up the text printer and hands it the handlers that write the voucher line by line. The
// handlers refer to local variables of this method, which is sound because DoGenerateReport runs
// them before the method returns.
bool TDMHaziBizonylat::PrintTextVouchers(const QList<CashVoucher>& vouchers, const VoucherContext& x,
                                         const cv::TNyomtatoSema& scheme, int) {
    cv::TTextPrintCV tp;
    cv::TLinePrinterCV lp;
    tp.LinePrinter = &lp;
    tp.UseExtraPrinterCodes = true;
    tp.AddMarginAuto = true;
    tp.PrintingType = 1;
    tp.Copies = 1;
    tp.DeviceType = cv::TTPDeviceType::toPrinter;
    lp.SetPrinterTypeByIndex(scheme.Kompatibilis);
    lp.SetConvert(scheme.Kodlap != 0 ? cv::TCodepage::cpCWI : cv::TCodepage::cp852);
    lp.PrinterName = scheme.PrinterName;
    lp.DocTitle = QStringLiteral("Pénztárbizonylat");
    lp.EndEject = false;
    // Page heights in millimetres. A paper type not listed keeps the height the text printer
    // starts with.
    switch (scheme.Laptipus) {
    case 0:
        tp.Page.PageHeight = 297;
        break;
    case 1:
        tp.Page.PageHeight = 149;
        break;
    case 2:
        tp.Page.PageHeight = 305;
        break;
    case 4:
        tp.Page.PageHeight = 102;
        break;
    default:
        break;
    }
    // The limits keep the cast inside 0 to 3, whatever number the scheme holds.
    tp.Quality = cv::TPrintQuality(std::clamp(scheme.Minoseg, 0, 3));
    tp.Page.MarginTop = scheme.FelsoMargo;
    tp.Page.MarginBottom = scheme.AlsoMargo;
    tp.Page.MarginLeft = scheme.BalMargo;
    tp.Page.MarginRight = scheme.JobbMargo;

    // The data set holds only the index of each voucher. It exists so that the text printer has
    // records to step through; the detail handler uses N to fetch the voucher itself from the
    // list.
    cv::MemDataSet rows(QStringLiteral("Vouchers"));
    rows.addField(QStringLiteral("N"), cv::FieldType::Integer);
    rows.open();
    for (int i = 0; i < vouchers.size(); ++i) {
        rows.append();
        rows.fieldByName(QStringLiteral("N")).setValue(i);
        rows.post();
    }
    cv::DataSource source(QStringLiteral("VoucherSource"));
    source.setDataSet(&rows);
    tp.DataSource = &source;
    tp.UseDataSet = true;
    tp.DataSetMoving = true;
    tp.InitTextPrinter();

    const QString lang = x.language;
    // Two languages meet on one voucher. The form's printed texts follow the language asked for,
    // while the amount in words, the currency name and the texts fetched with TextIn follow the
    // program's language. BuildReport divides them in the same way.
    const QString module = Konfig().ProgramLanguage;
    auto t = [&](const char* key, const QStringList& args = {}) {
        return PrintText(QString::fromLatin1(key), lang, args);
    };
    int onPage = 0;
    auto nl = [&] { tp.PrintBytes(kCrLf); };
    // Switches off the styles an earlier job may have left on, since a text printer keeps them
    // between jobs, and then sets the page length.
    tp.OnBeforeGenerate = [&] {
        const auto& codes = tp.PrinterCodes();
        tp.PrintBytes(codes.BoldOff + codes.DoubleStrikeOff + codes.NormalPitch + codes.CondensedOff);
        tp.PrintBytes(lp.GetCode(21) + codes.DoubleHeightOff + codes.DraftMode);
        // The page length command takes whole inches: 297 mm is 11.7 and becomes 12, 149 mm
        // becomes 6, 102 mm becomes 4.
        const long inches = std::lround(tp.Page.PageHeight / 25.4);
        // The length 3 is given because the command contains a zero byte, at which a plain string
        // would end.
        tp.PrintBytes(QByteArray("\x1B\x43\x00", 3) + char(inches));
        onPage = 0;
    };
    tp.OnHeaderGenerate = [&] { onPage = 0; };
    tp.OnDetailGenerate = [&] {
        const CashVoucher& v = vouchers.at(rows.fieldValue(QStringLiteral("N")).toInt());
        const auto& codes = tp.PrinterCodes();
        // 1. The title.
        QString title = v.copy % 2 == 1
                            ? (v.receipt ? t("msgBeveteliPenztarbizonylat") : t("msgKiadasiPenztarbizonylat"))
                            : t("msgNyugta");
        // Text mode has no large mark across the voucher as the graphic form has, so the word for
        // a voided voucher goes in front of the title.
        if (v.voided)
            title = TextIn(QStringLiteral("rsRontott"), module) + QLatin1Char(' ') + title.toLower();
        tp.PrintBytes(QByteArray("\n") + codes.BoldOn + codes.DoubleHeightOn);
        tp.PrintFilledString(title, 1, 105);
        // 2. The company block and the serial number.
        tp.PrintBytes(codes.BoldOff + codes.DoubleHeightOff);
        nl();
        // The block is split over two lines, the name beside the serial number and the phone
        // beside the date. The tax number appears only on the graphic voucher.
        if (x.companyBlock) {
            tp.PrintBytes(codes.CondensedOn);
            tp.PrintString(TextIn(QStringLiteral("rsNevNagyKBetuvel"), module) + QStringLiteral(": ") +
                           pad(x.companyName, 45));
            tp.PrintBytes(codes.CondensedOff);
        }
        tp.PrintFilledString(TextIn(QStringLiteral("rsSorszam2"), module), 0, 150);
        tp.PrintBytes(codes.BoldOn);
        tp.PrintString(padRight(v.serialNumber, 12));
        tp.PrintBytes(codes.BoldOff);
        nl();
        if (x.companyBlock) {
            tp.PrintBytes(codes.CondensedOn);
            tp.PrintString(TextIn(QStringLiteral("rsTel"), module) + QLatin1Char(' ') +
                           pad(x.companyPhone, 24));
            tp.PrintBytes(codes.CondensedOff);
        }
        // 3. The date and a rule.
        tp.PrintFilledString(t("msgDatum"), 0, 150);
        tp.PrintBytes(codes.BoldOn);
        tp.PrintString(padRight(dateText(v.date), 14));
        tp.PrintBytes(codes.BoldOff);
        nl();
        tp.PrintBytes(rule(80));
        nl();
        // 4. Who paid or is paid.
        tp.PrintString(QStringLiteral("    ") +
                       (v.receipt ? t("msgXAltalFizetett", {v.name})
                                  : t("msgPenztarFizessenazAlabbiakSzerintXReszere", {v.name})));
        nl();
        // 5. The amount in figures and in words.
        const QString words =
            CashAmountToWords(module, v.total) + QLatin1Char(' ') + CurrencyLabel(module, x.currencyName);
        tp.PrintString(QStringLiteral("  ") + cv::FormatAmountPlain(x.decimals, v.total) +
                       QStringLiteral(", ") + t("msgAzaz") + QLatin1Char(' '));
        // The figures and the word before the amount already take up part of the line, so words of
        // 65 characters or more are printed condensed; 64 still go out in normal width.
        if (words.size() >= 65) {
            tp.PrintBytes(codes.CondensedOn);
            tp.PrintString(words);
            tp.PrintBytes(codes.CondensedOff);
        } else {
            tp.PrintString(words);
        }
        nl();
        // 6.
        if (v.receipt) {
            tp.PrintBytes(codes.CondensedOn);
            tp.PrintString(t("msgMelyetAzAlabbaiakSzerint"));
            tp.PrintBytes(codes.CondensedOff);
        } else {
            // A payment has no such sentence but still uses up the line, so everything below
            // stands at the same height on both kinds of voucher.
            tp.PrintString(QStringLiteral(" "));
        }
        nl();
        // 7. The cash desk.
        tp.PrintBytes(codes.CondensedOn);
        QString desk = t("msgPenztar") + QLatin1Char(' ') + x.cashDeskName;
        if (!x.ledgerAccount.isEmpty())
            desk += QStringLiteral(" / ") + t("msgPenztarFokSzam") + x.ledgerAccount;
        tp.PrintString(desk);
        tp.PrintBytes(codes.CondensedOff);
        nl();
        tp.PrintBytes(rule(80));
        nl();
        // 8. The headings.
        tp.PrintString(pad(t("msgJogcim"), 14) + pad(t("msgBizonylatszam"), 18) + pad(t("msgSzoveg"), 26) +
                       padRight(t("msgOsszeg"), 17));
        nl();
        tp.PrintBytes(rule(80));
        nl();
        // 9. The items.
        for (const CashVoucher::Item& item : v.items) {
            // All three item lines are printed, empty or not, so the total keeps its place. Above
            // draft quality the texts are condensed and take more characters, 102 in all, and the
            // head is then moved to a fixed position so the amounts still line up. In draft the
            // texts fill 60 normal characters and no positioning is needed.
            if (tp.Quality != cv::TPrintQuality::AlwaysDraft) {
                tp.PrintBytes(codes.CondensedOn);
                tp.PrintString(pad(item.title, 25) + pad(item.documentNumber, 24) + QStringLiteral("  ") +
                               pad(item.text, 51));
                tp.PrintBytes(tp.SetAbsoluteHeadXPos(152));
                tp.PrintBytes(codes.CondensedOff);
            } else {
                tp.PrintString(pad(item.title, 13) + QLatin1Char(' ') + pad(item.documentNumber, 20) +
                               QLatin1Char(' ') + pad(item.text, 25));
            }
            tp.PrintString(padRight(cv::FormatAmountPlain(x.decimals, item.amount), 16) + QLatin1Char(' ') +
                           x.currencyCode);
            nl();
        }
        // 10. The total.
        nl();
        // 63 and 16 characters make 79. A draft item line with a two-letter currency code also
        // ends there (60 + 16 + 1 + 2), so the total stands under the amounts.
        tp.PrintString(padRight(t("msgOsszesen"), 63));
        tp.PrintBytes(codes.BoldOn);
        tp.PrintString(
            padRight(cv::FormatAmountPlain(x.decimals, v.total) + QLatin1Char(' ') + x.currencyCode, 16));
        tp.PrintBytes(codes.BoldOff);
        nl();
        // 11. Attachments; 12. the maker line.
        tp.PrintString(t("msgMellekletek", {QString::number(v.attachments)}));
        nl();
        tp.PrintString(tp.PrintSpaceFilledString(
            QLatin1Char('(') + t("msgKeszult", {Konfig().GetHostDisplayName()}) + QLatin1Char(')'), 60, 1));
        tp.PrintBytes(QByteArray("\n\n"));
        // 13. The signatures.
        tp.PrintBytes(QByteArray("   ") + rule(8) + "  " + rule(9) + "  " + rule(11) + "  " + rule(8) + "  " +
                      rule(7) + "  " + rule(8) + "  " + rule(11));
        nl();
        // Seven captions for the seven rules above, in the same order: five fixed ones, then the
        // payer or the receiver, then the last one. A caption added here needs a rule of its own
        // above.
        QString captions;
        for (const char* key : {"msgKiallito", "msgPenztaros", "msgUtalvanyozo", "msgKonyvelo", "msgEllenor"})
            captions += QStringLiteral("  ") + t(key);
        captions += QStringLiteral("  ") + (v.receipt ? t("msgBefizeto") : t("msgAtvevo"));
        captions += QStringLiteral("  ") + t("msgErvenyesito");
        tp.PrintString(captions);
        nl();
        tp.PrintBytes(rule(80, '.'));
        nl();
        // A new page once the page holds its vouchers.
        ++onPage;
        // The last voucher must not ask for more room, or an empty page would follow it.
        const bool more = rows.recNo() < rows.recordCount();
        // Asking for twice the page height can never fit on the current page, which forces a new
        // one. With three or more vouchers per page nothing is requested and the page breaks where
        // it is full.
        tp.SpaceRequests.RequestDetailHeight =
            x.perPage < 3 && onPage >= x.perPage && more ? tp.Page.PageHeight * 2 : 0;
    };
    return tp.DoGenerateReport();
}

// Lays out one voucher as a detail band, with the fixed captions set here. All that differs
// between vouchers is filled in by beforePrint, which runs for each record during printing, after
// this method has returned.
std::unique_ptr<cv::Report> TDMHaziBizonylat::BuildReport(const QList<CashVoucher>& vouchers,
                                                          const VoucherContext& x,
                                                          const cv::TNyomtatoSema& scheme) {
    auto report = std::make_unique<VoucherReport>();
    VoucherReport& r = *report;
    r.documentName = QStringLiteral("Pénztárbizonylat");
    r.passes = 1;
    r.pageWidth = 210;
    r.pageHeight = 297;
    // Paper sizes in millimetres; types not listed keep 210 by 297.
    switch (scheme.Laptipus) {
    case 1:
        r.pageWidth = 210;
        r.pageHeight = 148;
        break;
    case 2:
    case 4:
        r.pageHeight = 305;
        break;
    default:
        break;
    }
    r.marginTop = scheme.FelsoMargo;
    r.marginBottom = scheme.AlsoMargo;
    r.marginLeft = scheme.BalMargo;
    r.marginRight = scheme.JobbMargo;
    // The count is stored by value, because the report is printed after this method has returned
    // and must not depend on the caller's list.
    r.vouchers.count = [n = int(vouchers.size())] { return n; };
    // No field is read through the pipeline: it only makes the band repeat, and beforePrint takes
    // the data from its own copy of the vouchers.
    r.vouchers.read = [](int, const QString&) { return QVariant(); };
    r.setPipeline(QStringLiteral("Vouchers"), &r.vouchers);
    r.pipelineName = QStringLiteral("Vouchers");
    r.detailBand = new cv::ReportBand(cv::ReportBandKind::Detail, QStringLiteral("Detail"), &r);
    cv::ReportBand* d = r.detailBand;
    // Three bands of 91.8 mm are 275.4 mm, so three vouchers fit on a 297 mm page if the top and
    // bottom margins together stay within 21.6 mm.
    d->height = 91.8;

    const QString lang = x.language;
    const QString module = Konfig().ProgramLanguage;
    // Holds its own copy of the language, because beforePrint keeps a copy of this function and
    // calls it later. The helpers label and line refer to local variables and may be used only
    // while the layout is being built.
    auto t = [lang](const char* key, const QStringList& args = {}) {
        return PrintText(QString::fromLatin1(key), lang, args);
    };
    auto label = [&](const QString& name, double left, double top, double width, double points,
                     bool bold = false, cv::ReportAlign align = cv::ReportAlign::Left) {
        cv::ReportElement* e = cv::AddReportLabel(r, d, name, QString(), left, top, width, points, bold);
        e->align = align;
        return e;
    };
    auto line = [&](const QString& name, double left, double top, double width, double height) {
        cv::ReportElement* e =
            cv::AddReportElement(r, d, cv::ReportElementKind::Line, name, left, top, width, height);
        // The direction follows from the measures: a line given with height 0 is horizontal.
        e->vertical = height > width;
        e->lineWeight = 0.5;
        return e;
    };
    auto* frame = cv::AddReportElement(r, d, cv::ReportElementKind::Shape, QStringLiteral("shFrame"), 3.4,
                                       11.4, 182.8, 72.0);
    frame->lineWeight = 0.75;
    cv::ReportElement* company[3] = {label(QStringLiteral("lblCegNeve"), 4.2, 2.9, 55, 7),
                                     label(QStringLiteral("lblCegTelefon"), 4.2, 5.6, 55, 7),
                                     label(QStringLiteral("lblCegAdoszam"), 4.2, 8.2, 55, 7)};
    cv::ReportElement* title =
        label(QStringLiteral("lblCim"), 61.6, 3.2, 70, 13, true, cv::ReportAlign::Center);
    // The serial's label ends where the serial begins, clear of the centred title; the serial runs
    // to the right, so a long one never reaches its label.
    label(QStringLiteral("lblSorszam"), 132.6, 5.6, 25.4, 12, true, cv::ReportAlign::Right)
        ->setCaption(t("msgSorszam"));
    cv::ReportElement* serial = label(QStringLiteral("dbSorszam"), 158.5, 5.0, 27.7, 12, true);
    label(QStringLiteral("lblKelt"), 140.0, 13.0, 9.5, 8, false, cv::ReportAlign::Right)
        ->setCaption(t("msgKelt"));
    cv::ReportElement* date =
        label(QStringLiteral("dbDatum"), 150.0, 13.0, 32, 8, false, cv::ReportAlign::Right);
    cv::ReportElement* deskName = label(QStringLiteral("lblPenztarNeve"), 4.5, 11.9, 90, 8);
    deskName->font.italic = true;
    cv::ReportElement* ledger = label(QStringLiteral("lblFokszam"), 4.5, 15.3, 90, 8);
    ledger->font.italic = true;
    cv::ReportElement* before = label(QStringLiteral("lblPenztarFizessen"), 8.731, 19.1, 68, 8);
    cv::ReportElement* name = label(QStringLiteral("dbNev"), 8.731, 19.1, 90, 10);
    cv::ReportElement* after = label(QStringLiteral("lblAltalFizetett"), 110, 19.1, 70, 8);
    cv::ReportElement* nameLine = line(QStringLiteral("lnNev"), 8.202, 23.4, 100, 0);
    cv::ReportElement* total =
        label(QStringLiteral("dbOsszeg"), 10.3, 24.9, 27.3, 10, true, cv::ReportAlign::Right);
    cv::ReportElement* namely = label(QStringLiteral("lblAzaz"), 38.0, 24.9, 10, 8);
    namely->setCaption(t("msgAzazVesszo"));
    // The amount in words starts after ", azaz" however long the language writes it, and keeps its
    // right end.
    const double wordsLeft = std::max(48.2, namely->left + textWidth(*namely) + 1.0);
    namely->width = wordsLeft - namely->left;
    cv::ReportElement* words =
        label(QStringLiteral("lblBetuvel"), wordsLeft, 24.9, 164.1 - wordsLeft, 8, true);
    words->wordWrap = true;
    // Five thin lines, each 0.01 mm below the last, print as one stroke. It keeps its place from
    // 48.2 to 164.1 even when the words start further right.
    for (int i = 0; i < 5; ++i)
        line(QStringLiteral("lnBetuvel%1").arg(i + 1), 48.2, 28.4 + i * 0.01, 115.9, 0);
    cv::ReportElement* currency = label(QStringLiteral("lblValuta"), 165.1, 24.9, 20, 8);
    cv::ReportElement* inward = label(QStringLiteral("lblMelyet"), 6.3, 29.9, 100, 8);
    cv::ReportElement* convertedTotal = label(QStringLiteral("lblValutaOsszeg"), 120.9, 29.6, 60, 8);
    const double rowsTop[] = {43.4, 51.3, 59.3};
    // The narrow columns of the item grid break their headings and values into lines rather than
    // run into the next column.
    const auto wrapped = [](cv::ReportElement* e) {
        e->wordWrap = true;
        return e;
    };
    const auto columnHeading = [&](const QString& elementName, double left, double width, const char* key) {
        cv::ReportElement* e = wrapped(label(elementName, left, 33.9, width, 7));
        e->setCaption(t(key));
        fitToWidth(*e, 7);
    };
    columnHeading(QStringLiteral("lblKpJogcim"), 4.5, 17.5, "msgKpForgalmiJogcim");
    columnHeading(QStringLiteral("lblKonyvSzla"), 22.5, 16.5, "msgKonyvelesiSzamlaszam");
    columnHeading(QStringLiteral("lblBizszam"), 39.4, 21.7, "msgBizonylatszam");
    label(QStringLiteral("lblSzoveg"), 61.6, 33.9, 90, 7)->setCaption(t("msgSzoveg"));
    label(QStringLiteral("lblOsszeg"), 153.2, 33.9, 30, 7, false, cv::ReportAlign::Right)
        ->setCaption(t("msgOsszeg"));
    struct ItemElements {
        cv::ReportElement *title, *contra, *vatContra, *document, *text, *converted, *amount;
    } items[3];
    for (int n = 0; n < 3; ++n) {
        // A row's texts start just below its rule, so that two lines of a title or document number
        // stay above the next rule; the document number is set in 7 points to keep to two lines.
        const double top = rowsTop[n];
        // In the first row the rule is at 41.9, the texts start at 42.6, the VAT contra account at
        // 46.0, and the next rule follows at 49.8.
        const double cell = top - 0.8;
        const QString no = QString::number(n + 1);
        items[n] = {
            wrapped(label(QStringLiteral("dbJogcim") + no, 4.5, cell, 17.5, 7)),
            label(QStringLiteral("dbEllenszla") + no, 22.5, cell, 16.5, 7),
            label(QStringLiteral("dbAfaEllenszla") + no, 22.5, cell + 3.4, 16.5, 7),
            wrapped(label(QStringLiteral("dbBizszam") + no, 39.4, cell, 21.7, 7, true)),
            label(QStringLiteral("dbSzoveg") + no, 61.6, cell, 80, 8),
            label(QStringLiteral("dbValutaOsszeg") + no, 120.9, top + 3, 60, 8),
            label(QStringLiteral("dbOsszeg") + no, 153.2, cell, 30, 10, false, cv::ReportAlign::Right)};
        line(QStringLiteral("lnTetel") + no, 3.4, top - 1.5, 182.8, 0);
    }
    // Four signatures on the first row, three on the second; the attachments after the first row's.
    const char* signatures[] = {"msgKiallito", "msgEllenor",   "msgUtalvanyozo", "msgEllenjegyzo",
                                "msgKonyvelo", "msgPenztaros", "msgErvenyesito"};
    // Columns are 22 mm apart and 21 mm wide. The first four stand at 4.5, 26.5, 48.5 and 70.5;
    // the next three begin again at 4.5, which leaves 70.5 on the second row free for the
    // signature of the payer or receiver.
    for (int i = 0; i < 7; ++i)
        label(QStringLiteral("lblAlairas%1").arg(i + 1), 4.5 + (i < 4 ? i : i - 4) * 22, i < 4 ? 67.2 : 75.1,
              21, 7)
            ->setCaption(t(signatures[i]) + QLatin1Char(':'));
    cv::ReportElement* attachments = label(QStringLiteral("lblMelleklet"), 92.5, 67.2, 30, 7);
    cv::ReportElement* signature = label(QStringLiteral("lblAlairasa"), 70.5, 75.1, 60, 7);
    label(QStringLiteral("lblSzemelyi"), 70.5, 79.0, 60, 7)->setCaption(t("msgSzemelyiAzonosito"));
    label(QStringLiteral("lblOsszesen"), 130.0, 67.2, 22, 8, true)->setCaption(t("msgOsszesenGrafikus"));
    cv::ReportElement* sumTotal =
        label(QStringLiteral("dbOsszesen"), 153.2, 70.908, 30, 10, true, cv::ReportAlign::Right);
    cv::ReportElement* differenceLabel = label(QStringLiteral("lblKulonbozet"), 130.0, 70.908, 22, 8);
    differenceLabel->setCaption(t("msgKulonbozet"));
    cv::ReportElement* difference =
        label(QStringLiteral("dbKulonbozet"), 153.2, 74.5, 30, 10, false, cv::ReportAlign::Right);
    // The cutting line lies between the bottom of the frame, at 83.4, and the end of the band at
    // 91.8.
    line(QStringLiteral("lnVagas"), 0, 86.5, 200, 0)->lineStyle = cv::ReportLineStyle::Dash;
    cv::ReportElement* voided =
        label(QStringLiteral("lblRontott"), 40, 30, 120, 60, true, cv::ReportAlign::Center);
    voided->setCaption(TextIn(QStringLiteral("rsRontott"), module));
    voided->font.color = QColor(160, 160, 160);

    auto money = [](double value, int decimals, const QString& code) {
        return cv::FormatAmount(decimals, value) + QLatin1Char(' ') + code;
    };
    int onPage = 0;
    // The vouchers, the context and the counter are captured by value, as the locals are gone when
    // this runs. The report is captured by reference, which holds because the band is printed only
    // as part of it. The lambda is mutable so that its own onPage can count from one voucher to
    // the next.
    d->beforePrint = [&r, vouchers, x, t, module, money, company, title, serial, date, deskName, ledger,
                      before, name, nameLine, after, total, words, currency, inward, convertedTotal, items,
                      attachments, signature, sumTotal, differenceLabel, difference, voided, d,
                      onPage]() mutable {
        const CashVoucher& v = vouchers.at(std::clamp(r.recordNumber(), 0, int(vouchers.size()) - 1));
        const QString texts[3] = {x.companyName, x.companyPhone, x.companyTaxNumber};
        for (int i = 0; i < 3; ++i)
            company[i]->setCaption(x.companyBlock ? texts[i] : QString());
        // Only the payment heading gets the colon. The title is fitted again after each change, as
        // the headings differ in length.
        QString heading = v.copy % 2 == 1 ? (v.receipt ? t("msgBeveteliPenztarbizonylat")
                                                       : t("msgKiadasiPenztarbizonylat") + QLatin1Char(':'))
                                          : t("msgNyugta");
        title->setCaption(heading.toUpper());
        fitToWidth(*title, 13);
        serial->setCaption(v.serialNumber);
        date->setCaption(dateText(v.date));
        deskName->setCaption(x.cashDeskName);
        ledger->setCaption(x.ledgerAccount.isEmpty() ? QString() : t("msgPenztarFokSzam") + x.ledgerAccount);
        name->setCaption(v.name);
        // The same elements serve each voucher, so both branches set position and visibility in
        // full; whatever one left out would carry over from the voucher printed before.
        if (v.receipt) {
            before->visible = false;
            name->left = 8.731;
            nameLine->left = 8.202;
            nameLine->width = 100;
            after->left = 110;
            after->visible = true;
            after->setCaption(t("msgAltalFizetett"));
            inward->setCaption(t("msgMelyetKell"));
        } else {
            before->visible = true;
            before->setCaption(t("msgPenztarFizessen"));
            // The name line runs from the payee's name to "-nak" near the right edge, so that a
            // long name keeps clear of it.
            name->left = 77.971;
            nameLine->left = 77.442;
            nameLine->width = 90;
            after->left = 169.4;
            // The ending after the name belongs to LAN1 grammar and is hidden in other languages.
            after->visible = x.language.compare(QLatin1String("LAN1"), Qt::CaseInsensitive) == 0;
            after->setCaption(t("msgNak"));
            inward->setCaption(QString());
        }
        total->setCaption(money(v.total, x.decimals, x.currencyCode));
        words->setCaption(CashAmountToWords(module, v.total).toLower());
        currency->setCaption(CurrencyLabel(module, x.currencyName));
        // Converted amounts appear only when switched on, present and different from the amount
        // paid: 100 paid against 39500 converted shows them, while equal amounts, as on a voucher
        // in the base currency, do not.
        const bool converted = x.showConverted && v.convertedTotal > 0 && v.paid != v.convertedTotal;
        auto convertedText = [&](double value) {
            return converted && value != 0
                       ? QStringLiteral("(%1)").arg(money(value, x.baseDecimals, x.baseCode))
                       : QString();
        };
        convertedTotal->setCaption(convertedText(v.convertedTotal));
        for (int n = 0; n < 3; ++n) {
            const CashVoucher::Item& item = v.items[n];
            items[n].title->setCaption(item.title);
            items[n].contra->setCaption(item.contra);
            items[n].vatContra->setCaption(item.vatContra);
            items[n].document->setCaption(item.documentNumber);
            items[n].text->setCaption(item.text);
            items[n].converted->setCaption(convertedText(item.converted));
            // The first item shows its amount even when it is 0; an empty second or third row
            // stays blank.
            items[n].amount->setCaption(
                item.amount != 0 || n == 0 ? money(item.amount, x.decimals, x.currencyCode) : QString());
        }
        attachments->setCaption(t("msgMelleklet") + QLatin1Char(' ') + QString::number(v.attachments));
        signature->setCaption(v.receipt ? t("msgBefizetoAlairasa") : t("msgAtvavoAlairasa"));
        // What the items leave unexplained of the amount paid: 1000 paid with items of 600 and 300
        // gives 100. The limit of 0.004 hides rounding noise of the floating-point sum but still
        // shows a difference of 0.01.
        const double gap = v.paid - (v.items[0].amount + v.items[1].amount + v.items[2].amount);
        const bool showGap = std::fabs(gap) > 0.004;
        differenceLabel->visible = showGap;
        difference->visible = showGap;
        difference->setCaption(money(gap, x.decimals, x.currencyCode));
        difference->top = 70.908;
        // With a difference to show, the total moves up to 67.469 and the difference takes its
        // place at 70.908; otherwise the total stands there alone.
        sumTotal->top = showGap ? 67.469 : 70.908;
        sumTotal->setCaption(money(v.total, x.decimals, x.currencyCode));
        voided->visible = v.voided;
        // The spacer below the voucher: a new page once the page holds its vouchers.
        ++onPage;
        // A taller last band leaves too little room for another voucher. With one per page the
        // band is 180 mm. With two, the second is 120 mm and both take 211.8, so a third of 91.8
        // would end at 303.6, beyond a 297 mm page. From three per page on the height stays 91.8.
        d->height = x.perPage < 3 && onPage >= x.perPage ? std::max(91.8, 180.0 - 60.0 * (onPage - 1)) : 91.8;
        if (onPage >= x.perPage)
            onPage = 0;
    };
    return report;
}

} // namespace cashlink
