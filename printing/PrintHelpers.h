// SPDX-License-Identifier: LicenseRef-Corvantis
// Routines the report modules and print windows share: the words shown for print targets and for the
// default printer, the printers a report can go to, the printer choice before a list is printed,
// whether a document prints its product codes, the company logo and the "printed by" line of printed
// documents, the font of a whole report and the date display patterns of printed documents.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace cv {

class DbConnection;
class Report;

// "Default" gives the current word for the default printer, that word gives "Default"; any other name
// is returned unchanged (so the translation applied twice gives the name back).
QString TranslatePrinterDefaultName(const QString& name);
// "SCREEN" and "PRINTER" in any case give the current words for the screen and the printer.
QString TranslatePrintTarget(const QString& target);
// The current words (in any case) give "Screen" and "Printer".
QString UntranslatePrintTarget(const QString& word);

// The printers a report can be sent to, as the printer-setup dialog lists them: "Default", "Screen"
// and the workstation's printers (PrinterCatalog).
QStringList ReportPrinterNames();

// What the list printer window offers the choice helper; the list printer implements it.
class IListPrinterChoice {
public:
    virtual ~IListPrinterChoice() = default;
    virtual void setPrinterNames(const QStringList& names) = 0;
    virtual int showModal() = 0;
};
// Fills the window's printer choice and shows it when a real printer is installed; otherwise shows
// the error "Nincs nyomtató telepítve!" and returns 0.
int ShowListPrinterChoice(IListPrinterChoice& window);

// Whether a document prints its product-code column. Kinds: "SZÁMLA" (invoice), "SZÁLLÍTÓ" (delivery
// note) and any other (stock documents pass "BIZONYLAT").
struct ProductCodeContext {
    bool invoiceWithoutVat = false;      // the invoice being printed is flagged "Afanelkul"
    bool deliveryNotePriced = true;      // the delivery note prints its prices ("Arral")
    bool deliveryNoteFromOrders = false; // the delivery note's items come from order items
};
bool IsProductCodePrinted(const QString& documentKind, const ProductCodeContext& context = {});

// The company's document logo: the picture of the first row of LOGO; empty without one.
QByteArray ReadCompanyLogo(DbConnection& company);
// The "printed by" line of a document's footer: the caption, a blank and the printing user's full
// name (read by its column of FELHASZNALOK, the only one an ordinary role may read), or the login
// name without one. Empty for an administrator and before the login. Without isAdministrator the
// main window tells whether the user is one.
QString PrintedByLine(DbConnection& system, const QString& caption,
                      const std::function<bool()>& isAdministrator);

// Records a print in the event log (type 0): through the main window's log while it exists, else
// through the session's.
void RecordPrintEvent(int eventId, const QString& documentNumber, const QString& remark);

// Gives every text element of the report the font family when apply is set.
void SetReportFontName(bool apply, Report& report, const QString& fontName);

// The date display pattern `pattern` (0 to 12) with its "#" replaced by separator `separator` (0 ".",
// 1 "-", 2 "/", 3 ":"); out-of-range numbers take 0.
QString BuildDateDisplayFormat(int pattern, int separator);

} // namespace cv
