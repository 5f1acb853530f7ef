// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/PrintHelpers.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/WindowHelpers.h"
#include "platform/DbConnection.h"
#include "printing/report/Report.h"
#include "printing/setup/TSPrinterSetupForm.h"

namespace cv {

// Supplies small rules and texts for printing: translated printer and target names, the printer
// choice, the product-code decision, the logo, the "printed by" line, the print log, report fonts
// and date patterns. The functions keep no state of their own; they read company settings, the
// session, the main window's services or the database connection they are given. Several work
// without a main window or a login, falling back to another source or an empty result.
QString TranslatePrinterDefaultName(const QString& name) {
    const QString word = Msg::rsAlapertelmezett.text();
    if (name == QLatin1String("Default"))
        return word;
    if (name == word)
        return QStringLiteral("Default");
    return name;
}

// A target that is neither word comes back unchanged, in its own case.
QString TranslatePrintTarget(const QString& target) {
    const QString upper = target.toUpper();
    if (upper == QLatin1String("SCREEN"))
        return Msg::rsNyomtHelyeKepernyo.text();
    if (upper == QLatin1String("PRINTER"))
        return Msg::rsNyomtHelyeNyomtato.text();
    return target;
}

// Compares with the words of the current language, so a word shown before a language change may no
// longer be recognised and is then returned as it is.
QString UntranslatePrintTarget(const QString& word) {
    const QString upper = word.toUpper();
    if (upper == Msg::rsNyomtHelyeKepernyo.text().toUpper())
        return QStringLiteral("Screen");
    if (upper == Msg::rsNyomtHelyeNyomtato.text().toUpper())
        return QStringLiteral("Printer");
    return word;
}

QStringList ReportPrinterNames() {
    return TPrinterSetupData::FromWorkstation().PrinterNames;
}

int ShowListPrinterChoice(IListPrinterChoice& window) {
    const QStringList names = ReportPrinterNames();
    window.setPrinterNames(names);
    // The names include entries that are not devices, such as "Default" and "Screen", so a list
    // that is not empty does not yet prove there is a printer.
    if (names.isEmpty() || !HasRealPrinter(names)) {
        ShowError(Msg::MSG_NINCS_NYOMTATO);
        return 0;
    }
    return window.showModal();
}

// The order of the steps decides. Either of the first two settings turns the codes on for every
// kind, else the setting for invoices or, for any other kind, the one for delivery notes. The
// document's own flags are applied last and can overrule that.
bool IsProductCodePrinted(const QString& kind, const ProductCodeContext& context) {
    bool printed = ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0")) ||
                   ReadCompanySettingBool(QStringLiteral("Suly"), QStringLiteral("0"));
    const bool invoice = kind == QStringLiteral("SZÁMLA");
    if (!printed)
        printed = ReadCompanySettingBool(invoice ? QStringLiteral("Szamla arukod nyomtatasa")
                                                 : QStringLiteral("Szallitolevel arukod nyomtatasa"),
                                         QStringLiteral("0"));
    if (invoice && printed && context.invoiceWithoutVat)
        printed = false;
    if (kind == QStringLiteral("SZÁLLÍTÓ")) {
        // Coming from orders is tested after the price rule and wins over it: an unpriced delivery
        // note made from orders first drops to false and ends up true.
        if (printed && !context.deliveryNotePriced)
            printed = false;
        if (!printed && context.deliveryNoteFromOrders)
            printed = true;
    }
    return printed;
}

QByteArray ReadCompanyLogo(DbConnection& company) {
    return company.scalar(QStringLiteral("SELECT logo FROM logo ORDER BY sorszam LIMIT 1")).toByteArray();
}

QString PrintedByLine(DbConnection& system, const QString& caption,
                      const std::function<bool()>& isAdministrator) {
    const QString user = HasDataModule() ? DataModule().LoginUserName() : QString();
    // A callback that is given decides alone; without one, a missing main window counts as not
    // being an administrator.
    const bool administrator = isAdministrator
                                   ? isAdministrator()
                                   : (MainWindowServices() && MainWindowServices()->IsAdministrator());
    if (user.isEmpty() || administrator)
        return {};
    QString fullName;
    try {
        fullName =
            system.scalar(QStringLiteral("SELECT FullName FROM FELHASZNALOK WHERE username = ?"), {user})
                .toString()
                .trimmed();
    } catch (const std::exception&) {
        fullName.clear();
    }
    return caption + QLatin1Char(' ') + (fullName.isEmpty() ? user : fullName);
}

void RecordPrintEvent(int eventId, const QString& documentNumber, const QString& remark) {
    // The two logs take the same values in a different order. With neither present the event is
    // not recorded.
    if (IMainWindowServices* main = MainWindowServices())
        main->LogEvent(0, eventId, documentNumber, remark, 0);
    else if (Session().LogEvent)
        Session().LogEvent(eventId, 0, remark, documentNumber);
}

void SetReportFontName(bool apply, Report& report, const QString& fontName) {
    if (!apply)
        return;
    // Only the family changes; size and style of each text element stay.
    for (ReportElement* e : report.allElements())
        if (e->isText())
            e->font.family = fontName;
}

QString BuildDateDisplayFormat(int pattern, int separator) {
    static const char* const patterns[13] = {
        "yyyy# mm# dd#", "yyyy#mm#dd", "dd#mm#yyyy", "mm#dd#yyyy", "yyyy#m#dd", "dd#m#yyyy", "m#dd#yyyy",
        "yyyy#mm#d",     "d#mm#yyyy",  "mm#d#yyyy",  "yyyy#m#d",   "d#m#yyyy",  "m#d#yyyy"};
    static const char separators[4] = {'.', '-', '/', ':'};
    // With pattern 2 and separator 2, "dd#mm#yyyy" becomes "dd/mm/yyyy"; pattern 99 falls back to
    // 0 and, with separator 0, gives "yyyy. mm. dd.".
    const int p = pattern >= 0 && pattern < 13 ? pattern : 0;
    const int s = separator >= 0 && separator < 4 ? separator : 0;
    return QString::fromLatin1(patterns[p]).replace(QLatin1Char('#'), QLatin1Char(separators[s]));
}

} // namespace cv
