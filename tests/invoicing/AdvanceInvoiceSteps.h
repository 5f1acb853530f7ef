// SPDX-License-Identifier: LicenseRef-Corvantis
// The documents the advance tests save as the editor saves them: an outgoing invoice of the
// customer in the base currency (ordinary or advance) and an advance invoice of one gross.
#pragma once

#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/save/OutgoingInvoiceSave.h"

#include <QDateTime>

namespace cv::test {

inline InvoiceDocument outgoingDocument(int customer, const QList<InvoiceLine>& lines, bool advanceInvoice) {
    InvoiceDocument doc;
    const QDateTime issued(QDate::currentDate(), QTime(0, 0));
    doc.header = {{"UGYFELKOD", customer},
                  {"KELT", issued},
                  {"TELJESITES", issued},
                  {"ESEDEKESSEG", issued},
                  {"FIZETESIMOD", 1},
                  {"TIPUS", advanceInvoice ? "4" : "1"},
                  {"SZAMLAEV", issued.date().year()},
                  {"VALUTANEM", "Ft"},
                  {"AFAVALUTANEM", "Ft"},
                  {"EGYEDICIM", "Vevő Kft.\r\n"},
                  {"SZALLITOKOD", 1},
                  {"ENGEDMENYSZAZALEK", 100}};
    doc.lines = lines;
    doc.kind.AdvanceInvoice = advanceInvoice;
    doc.baseCurrencyName = QStringLiteral("Ft");
    doc.decimals = InvoiceDecimals::FromSession();
    doc.settings = InvoiceSaveSettings::Read();
    doc.numberParts = InvoiceNumberParts::Read(false);
    OutgoingInvoiceSave::PrepareHeaderTotals(doc);
    return doc;
}

// An advance invoice of the gross at 27 % for the advance product; the number it was stored under.
inline QString saveAdvanceInvoice(int customer, int advanceProduct, double gross) {
    InvoiceLine l;
    l.Arukod = advanceProduct;
    l.Raktar = 1;
    l.Mennyiseg = 1;
    l.Afakod = QStringLiteral("27");
    l.Afakulcs = 27;
    l.Brutto = gross;
    l.AruMegnevezes = QStringLiteral("Előleg");
    LineEntryContext ctx;
    ctx.advance = true;
    InvoiceLineMath::GrossLeft(l, ctx, true);
    InvoiceLineMath::RecalculateItemLine(l, ctx, {});
    return OutgoingInvoiceSave::Save(outgoingDocument(customer, {l}, true)).number;
}

} // namespace cv::test
