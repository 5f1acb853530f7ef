// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/orderlist/OrderEditing.h"

#include "common/DataSet.h"
#include "common/Messages.h"

namespace cv {

// Decides from an order's state, or from rows of the list, whether an action may go on, and
// returns the sentences to show without opening any dialog itself. The modify check looks at a
// single state, while the supplier order check walks one row or the whole list. That walk yields
// either a refusal or, failing that, a question about confirmations already settled.
QString OrderEditing::ModifyRefusal(const OrderState& order) {
    if (order.voided)
        return Msg::MSG_RONTOTTAT_NEM.text();
    if (order.carriedOver != 0)
        return Msg::MSG_LEZARTAT_NEM.text();
    return {};
}

QString OrderEditing::LinkedSupplierOrderQuestion() {
    return OrderListText("msgVisszaigTarsitottMegrend",
                         QStringLiteral("A visszaigazoláshoz már társított szállítói megrendelést. Biztosan "
                                        "folytatja?"));
}

SupplierOrderSources OrderEditing::CheckSupplierOrderSources(const DataSet& list, bool wholeList) {
    SupplierOrderSources result;
    // An inactive or empty list comes back with neither refusal nor question.
    if (!list.isActive() || list.isEmpty())
        return result;
    const auto field = [&](const char* name) { return list.findField(QString::fromLatin1(name)); };
    const Field* currency = field("VALUTAKOD");
    const Field* invoice = field("SZAMLASZAM");
    const Field* document = field("BIZONYLATSZAM");
    const Field* ordered = field("MEGRENDELES");
    const Field* voided = field("RONTOTT");
    const Field* identifier = field("AZONOSITO");
    const Field* year = field("EVSZAM");
    // A column the list lacks reads as null, and so counts as 0 or as empty text below.
    const auto value = [&](int row, const Field* f) { return f ? list.valueAt(row, *f) : QVariant(); };
    const int first = wholeList ? 0 : list.currentRow();
    // For the current row both bounds are the same, so its currency is compared with itself and
    // never counts as mixed.
    const int last = wholeList ? list.recordCount() - 1 : list.currentRow();
    bool mixed = false, anyOrdered = false, anyVoided = false;
    for (int row = first; row <= last; ++row) {
        if (value(row, currency) != value(first, currency))
            mixed = true;
        // Either an invoice number or a nonzero document number settles a confirmation; it is
        // noted as identifier/year, such as "15/2024".
        if (!value(row, invoice).toString().trimmed().isEmpty() || value(row, document).toInt() != 0)
            result.settled << QStringLiteral("%1/%2").arg(value(row, identifier).toString().trimmed(),
                                                          value(row, year).toString());
        if (value(row, ordered).toInt() != 0)
            anyOrdered = true;
        if (value(row, voided).toInt() != 0)
            anyVoided = true;
        // Both findings already mean a refusal, so later rows cannot change the outcome. A voided
        // row does not stop the walk, because a later row may still bring one of these two, which
        // take precedence.
        if (mixed || anyOrdered)
            break;
    }
    if (anyOrdered)
        result.refusal = OrderListText(
            "msgListaVisszaigMegrendelt",
            QStringLiteral(
                "A lista tartalmaz olyan visszaigazolásokat, melyekből készült szállítói rendelés!"));
    else if (mixed)
        result.refusal = Msg::MSG_SZURNI_VALUTA_SZERINT.text();
    else if (wholeList && anyVoided)
        result.refusal = OrderListText("msgListabanNemLehetRontott",
                                       QStringLiteral("A lista nem tartalmazhat rontott tételt!"));
    // The question is built only without a refusal, when the walk has seen all its rows and the
    // settled list is complete.
    if (result.refusal.isEmpty() && !result.settled.isEmpty())
        result.settledQuestion =
            OrderListText(
                "msgVisszaigSzamlazott",
                QStringLiteral("A %s visszaigazolás(ok)ból már készült számla/szállítólevél. Biztosan "
                               "folytatja?"))
                .replace(QStringLiteral("%s"), result.settled.join(QStringLiteral(", ")));
    return result;
}

} // namespace cv
