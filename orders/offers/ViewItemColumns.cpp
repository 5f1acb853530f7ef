// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/offers/ViewItemColumns.h"

#include "common/DataSet.h"
#include "common/DataSetTableModel.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"

#include <QHash>

namespace cv {

namespace {

// Prepares the item grid in two steps over one dataset: it first sets display formats on the
// fields, then lists the columns in display order. The base amounts take their decimals and
// currency name from the session, while the quantity and the document-currency amounts take theirs
// from the first item row. That row's currency code, compared with the session's base code,
// decides whether the twin columns join the list.
QString pattern(int decimals) {
    // A count of 2 gives "###,###0.00"; 0 or a negative count gives "###,###0." with nothing after
    // the point.
    return QStringLiteral("###,###0.") + QString(qMax(0, decimals), QLatin1Char('0'));
}

void format(DataSet& items, const char* field, const QString& text) {
    // A field the dataset does not have is passed over.
    if (Field* f = items.findField(QString::fromLatin1(field)))
        f->displayFormat = text;
}

} // namespace

QList<GridColumn> ViewItemColumns(DataSet& items, const QList<GridColumn>& shown,
                                  const ViewCurrencyTitles& twins, bool* foreignOut) {
    const bool rows = items.isActive() && !items.isEmpty();
    // The cursor is left on the first row, so a caller that needs its old position has to restore
    // it.
    if (rows)
        items.first();
    // Without rows or without the field this gives a null value, which toInt() turns into 0
    // decimals.
    const auto first = [&](const char* name) {
        const Field* f = rows ? items.findField(QString::fromLatin1(name)) : nullptr;
        return f ? f->value() : QVariant();
    };
    const SessionState& s = Session();
    const QString currencyName = first("VALUTANEM").toString().trimmed();
    // An empty item list counts as a base-currency document and gets no twins.
    const bool foreign = rows && first("VALUTAKOD").toInt() != s.BaseCurrencyCode;
    if (foreignOut)
        *foreignOut = foreign;
    const QString base = QLatin1Char(' ') + s.BaseCurrencyName;
    const QString own = QLatin1Char(' ') + (currencyName.isEmpty() ? s.BaseCurrencyName : currencyName);
    format(items, "MENNYISEG", pattern(first("KMENNYISEG").toInt()));
    format(items, "FTEGYSEGAR", pattern(s.BaseUnitPriceDecimals) + base);
    format(items, "FTNETTO", pattern(s.BaseNetDecimals) + base);
    format(items, "FTAFAERTEK", pattern(s.BaseVatDecimals) + base);
    format(items, "FTBRUTTO", pattern(s.BaseGrossDecimals) + base);
    format(items, "EGYSEGAR", pattern(first("KEGYSEGAR").toInt()) + own);
    format(items, "NETTO", pattern(first("KNETTO").toInt()) + own);
    format(items, "AFAERTEK", pattern(first("KAFA").toInt()) + own);
    format(items, "BRUTTO", pattern(first("KBRUTTO").toInt()) + own);

    // Names are keyed in upper case, so a shown column is found whatever its case. Widths alone
    // are carried over; titles and order are built anew.
    QHash<QString, int> widths;
    for (const GridColumn& c : shown)
        widths.insert(c.fieldName.toUpper(), c.width);
    QList<GridColumn> columns;
    const auto add = [&](const char* field, int width, const QString& title) {
        const QString name = QString::fromLatin1(field);
        // A TERMEKKOD column the user widened to 20 stays at 20; if it was not shown, it gets the
        // 12 passed in.
        columns.append({name, widths.value(name.toUpper(), width), title});
    };
    add("TERMEKKOD", 12, Msg::rvTermekkod.text());
    add("CIKKSZAM", 14, Msg::rvCikkszam.text());
    add("ARUMEGNEVEZES", 30, Msg::rvAruMegnevezes.text());
    add("VTSZ", 15, ReadCompanySetting(QStringLiteral("VTSZ fejlec"), Msg::rsVTSZ_SZJ.text()));
    add("GYARISZAM", 20, Msg::rvGyariszam.text());
    add("MENNYISEG", 10, Msg::rvMennyiseg.text());
    add("MEE", 6, Msg::rvMee.text());
    add("FTEGYSEGAR", 12, Msg::rvEgysegAr.text());
    if (foreign)
        add("EGYSEGAR", 12, twins.unitPrice);
    add("FTNETTO", 12, Msg::rvNetto.text());
    if (foreign)
        add("NETTO", 12, twins.net);
    add("AFANEV", 12, Msg::rvAfafelirat.text());
    add("FTAFAERTEK", 12, Msg::rvAfa.text());
    if (foreign)
        add("AFAERTEK", 12, twins.vat);
    add("FTBRUTTO", 12, Msg::rvBrutto.text());
    if (foreign)
        add("BRUTTO", 12, twins.gross);
    add("MEGJEGYZES", 30, Msg::rvMegjegyzes.text());
    return columns;
}

} // namespace cv
