// SPDX-License-Identifier: LicenseRef-Corvantis
// How the invoice window shows its number: the window caption and the number label, and whether the
// label offers the switch to the previous year's series (an invoice fulfilled last year, edited in
// the new year). The two numbers of that switch.
#pragma once

#include "invoicing/editor/InvoiceNumbering.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace cv {

struct NumberDisplay {
    QString caption;            // the format filled with the number (leading blanks removed)
    QString label;              // prefix, serial "/" year, suffix
    bool switchOffered = false; // the fulfilment year is the year before today's
};
// `parts` carries the suffix only for a foreign currency; `fulfilment` is invalid when not set.
NumberDisplay ComputeNumberDisplay(const QString& format, const InvoiceNumberParts& parts,
                                   const QString& serialYear, bool hasHeader, const QDate& fulfilment,
                                   const QDate& today);

// The choice between the previous year's and this year's next number.
struct YearSwitchChoice {
    int previousYear = 0;
    int previousSerial = 0;
    int currentSerial = 0;
    QStringList entries; // previous year's number, then the current year's
    int preselected = 0; // the entry the label shows, else the first
};
YearSwitchChoice BuildYearSwitchChoice(const InvoiceNumberParts& parts, int currentYear,
                                       const QString& label);
// Whether the company-year holds an outgoing invoice of the year.
bool HasInvoicesOfYear(int year);

} // namespace cv
