// SPDX-License-Identifier: LicenseRef-Corvantis
// The date formats a document language can print with: thirteen entries built from the language's
// separator and the parts "éééé" (year), "hh"/"h" (month with and without a leading zero) and
// "nn"/"n" (day). The setting stores the entry's index, so it survives a change of the separator.
#pragma once

#include <QStringList>

namespace cv {

// The separators in the order of the separator combo.
const QStringList& DateSeparators();
// The letters of the parts: year, month with and without a leading zero, day with and without.
struct DateFormatParts {
    QString year = QStringLiteral("éééé");
    QString month2 = QStringLiteral("hh");
    QString month1 = QStringLiteral("h");
    QString day2 = QStringLiteral("nn");
    QString day1 = QStringLiteral("n");
};

// The thirteen entries for a separator.
QStringList DateFormatEntries(const QString& separator, const DateFormatParts& parts = {});

} // namespace cv
