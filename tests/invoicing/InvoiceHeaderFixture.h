// SPDX-License-Identifier: LicenseRef-Corvantis
// The header of an ordinary forint invoice as the editor hands it to the save, for the save tests that
// build their documents themselves.
#pragma once

#include <QDateTime>
#include <QVariantMap>

namespace cv::test {

inline QVariantMap OrdinaryInvoiceHeader(int customer, const QDate& issued, const QDateTime& performance,
                                         int paymentMode) {
    const QDateTime day(issued, QTime(0, 0));
    return {{"UGYFELKOD", customer},
            {"KELT", day},
            {"TELJESITES", performance},
            {"ESEDEKESSEG", day.addDays(8)},
            {"FIZETESIMOD", paymentMode},
            {"TIPUS", "1"},
            {"SZAMLAEV", issued.year()},
            {"SZAMLASZAM", QStringLiteral("1/%1").arg(issued.year())},
            {"VALUTANEM", "Ft"},
            {"AFAVALUTANEM", "Ft"},
            {"EGYEDICIM", "Vevő Kft.\r\n"},
            {"PELDANYSZAM", 1},
            {"SZALLITOKOD", 1},
            {"ENGEDMENYSZAZALEK", 100}};
}

} // namespace cv::test
