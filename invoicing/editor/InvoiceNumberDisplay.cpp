// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceNumberDisplay.h"

#include "common/DataModule.h"
#include "common/DocumentNumbering.h"
#include "platform/TextFormat.h"

namespace cv {

// Builds the texts and choices for showing an invoice number, without touching the window.
// ComputeNumberDisplay decides the caption, the label and whether a switch to last year's series
// is offered; BuildYearSwitchChoice then prepares the two candidate numbers, and HasInvoicesOfYear
// tells whether a year has any rows in kimeno.
NumberDisplay ComputeNumberDisplay(const QString& format, const InvoiceNumberParts& parts,
                                   const QString& serialYear, bool hasHeader, const QDate& fulfilment,
                                   const QDate& today) {
    NumberDisplay d;
    QString trimmed = serialYear;
    while (trimmed.startsWith(QLatin1Char(' ')))
        trimmed.remove(0, 1);
    d.caption = FormatText(format, {parts.prefix + trimmed + parts.suffix});
    d.label = parts.prefix + serialYear + parts.suffix;
    // Only the year directly before today's qualifies: in 2025 a fulfilment in 2024 offers the
    // switch, one in 2023 does not.
    d.switchOffered = hasHeader && fulfilment.isValid() && today.year() == fulfilment.year() + 1;
    return d;
}

YearSwitchChoice BuildYearSwitchChoice(const InvoiceNumberParts& parts, int currentYear,
                                       const QString& label) {
    YearSwitchChoice c;
    c.previousYear = currentYear - 1;
    const std::pair<int, int> next = GetNextInvoiceSerials(c.previousYear, currentYear);
    c.previousSerial = next.first;
    c.currentSerial = next.second;
    // The order is relied on by the caller, which reads answer 0 as the previous year and 1 as the
    // current one.
    c.entries << parts.number(c.previousSerial, c.previousYear) << parts.number(c.currentSerial, currentYear);
    // The match is on the whole text, so the label has to be built with the same prefix and suffix
    // as the entries.
    const qsizetype at = c.entries.indexOf(label);
    c.preselected = at < 0 ? 0 : int(at);
    return c;
}

bool HasInvoicesOfYear(int year) {
    return DataModule()
               .CompanyConnection()
               .scalar(QStringLiteral("SELECT count(*) FROM kimeno WHERE szamlaev = ?"), {year})
               .toInt() > 0;
}

} // namespace cv
