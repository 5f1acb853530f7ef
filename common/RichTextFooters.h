// SPDX-License-Identifier: LicenseRef-Corvantis
// Rich texts built from plain lines with a format per line, and the two default invoice footers of a
// new company, which the company set-up writes into its settings. Rich text is Qt rich text
// (QTextDocument HTML).
#pragma once

#include <QList>
#include <QString>

namespace cv {

// One formatting instruction: the line (from 0), font, size and style flags "bold italic underline
// strike-out" as four characters "1"/"0".
struct TLineFormat {
    int line = 0;
    QString fontName;
    int fontSize = 0;
    QString style = QStringLiteral("0000");
};

QString BuildFormattedRichText(const QString& plainText, const QList<TLineFormat>& formats);

// "Köszönjük a vásárlást!" in bold Arial 12.
QString BuildThanksFooter();
// The thanks line, an empty line and the late-payment sentence, in Times New Roman 11 (the first line bold).
QString BuildThanksAndLatePaymentFooter();

} // namespace cv
