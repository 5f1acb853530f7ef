// SPDX-License-Identifier: LicenseRef-Corvantis
// The calculated and display fields of the shared list datasets: remaining amounts, remarks, delays
// and late-payment interest of invoices, the remarks of delivery notes, offers and orders, the texts of
// the stock ledger, the stock valuation, period-end quantities, product kinds, free quantities and
// customer turnover, and the texts the grids and prints show for amount columns.
#include "common/Amounts.h"
#include "common/DisplayFormat.h"
#include "common/DocumentRoutines.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/Stock.h"
#include "core/datamodule/KerekitRounding.h"
#include "core/datamodule/TCegesDMDataSets.h"

#include <QDateTime>
#include <QSqlQuery>

#include <cmath>

namespace cv {

namespace {

using GetText = std::function<QString(const Field&, const QVariant&)>;

// The value of a column of the row being calculated or shown; invalid when the list has no such column.
QVariant col(const DataSet& ds, const char* name) {
    // A missing column is tolerated here because a list's SQL may be replaced. The invalid value
    // then turns into 0, 0, an empty text and false in num, whole, text and flag, exactly as a
    // NULL does, so code that must tell NULL from zero has to test col() itself.
    const Field* f = ds.findField(QString::fromLatin1(name));
    return f ? f->value() : QVariant();
}
double num(const DataSet& ds, const char* name) {
    return col(ds, name).toDouble();
}
int whole(const DataSet& ds, const char* name) {
    return col(ds, name).toInt();
}
// Trimmed at both ends, so a value padded with blanks still compares equal to a short constant
// such as "4" and a blank-only value counts as empty.
QString text(const DataSet& ds, const char* name) {
    return col(ds, name).toString().trimmed();
}
bool flag(const DataSet& ds, const char* name) {
    const QVariant v = col(ds, name);
    // A flag can arrive as a real boolean or as a number. Any non-zero number is true; NULL and a
    // missing column are false.
    return v.typeId() == QMetaType::Bool ? v.toBool() : v.toInt() != 0;
}
void setCalc(DataSet& ds, const char* name, const QVariant& value) {
    // Unlike col(), this uses fieldByName, so a name passed here must be one that defineListFields
    // has declared on the dataset.
    ds.fieldByName(QString::fromLatin1(name)).setValue(value);
}

// Written with k decimals: thousands separators and exactly k decimals.
QString written(int decimals, double value) {
    // A negative decimal count is raised to 0. No Kerekit rounding happens here: callers that need
    // that rule apply RoundLikeKerekit before they pass the value.
    return FormatFloat(DecimalDisplayFormat(std::max(decimals, 0)), value);
}

// The row is in a foreign currency when its currency name differs from the base currency's.
bool foreignCurrency(const DataSet& ds) {
    // The comparison is exact and case-sensitive. A row without a currency name counts as foreign
    // unless the base name is empty too, and remainingAmount then calculates from the exchange
    // rate.
    return text(ds, "valutanem") != Session().BaseCurrencyName.trimmed();
}

// Whole days from one moment to another, truncated toward zero; calendar days are counted as dates, so
// a change of clock time in between does not cost a day.
int wholeDays(const QDateTime& from, const QDateTime& to) {
    // The clock times add a fraction between -1 and 1 to the date difference: from the 1st at
    // 18:00 to the 3rd at 06:00 is 2 - 0.5 = 1.5, which gives 1 day.
    const double days = from.date().daysTo(to.date()) +
                        (to.time().msecsSinceStartOfDay() - from.time().msecsSinceStartOfDay()) / 86400000.0;
    // Truncation works toward zero in both directions, so half a day early is 0 and not -1. An
    // invalid moment makes daysTo return 0, and the result is then 0 as well.
    return int(std::trunc(days));
}

// Adds a part of a remark: alone when the text is still empty, else after ", " in its lower-case form.
void addPart(QString& remark, const QString& capitalised, const QString& lowerCase) {
    // The order of the calls is the order of the text, and the first part added decides where the
    // capital stands. Both forms must be passed each time because the caller does not know whether
    // a part will come first.
    remark = remark.isEmpty() ? capitalised : remark + QStringLiteral(", ") + lowerCase;
}

QString postedPart(bool capital, bool toLedger) {
    if (toLedger)
        return capital ? Msg::msgFeladvaFKnekNagyKBetuvel.text() : Msg::msgFeladvaFKnekKisKBetuvel.text();
    return capital ? Msg::msgFeladvaPandornekNagyKBetuvel.text() : Msg::msgFeladvaPandornekKisKBetuvel.text();
}

// Rule 2.9: the invoice has been posted when the list carries the posting's id and it is set.
void addPostedPart(QString& remark, const DataSet& ds, bool toLedger) {
    // The test is for NULL and not for zero, so a posting id of 0 still counts as posted. A list
    // without the column gets no such part.
    const Field* posted = ds.findField(QStringLiteral("feladid"));
    if (posted && !posted->isNull())
        addPart(remark, postedPart(true, toLedger), postedPart(false, toLedger));
}

// The remaining amount of an invoice in the base currency.
double remainingAmount(const DataSet& ds, bool cashRounding) {
    // The gross decimals of the row set the precision for all three branches; a list without
    // kbrutto is rounded to whole units.
    const int decimals = whole(ds, "kbrutto");
    // A foreign invoice is converted from its own remaining amount: 12.50 at a rate of 400 gives
    // 5000. This branch comes first, so the rounding to five below does not touch foreign
    // invoices.
    if (foreignCurrency(ds))
        return RoundLikeKerekit(decimals, num(ds, "arfolyam") * num(ds, "valutasfennmarado"));
    // Rounding to five needs both the caller's consent and the row's own flag. Outgoing invoices
    // pass true, incoming ones false.
    if (cashRounding && flag(ds, "kerekit05"))
        return RoundLikeKerekit(decimals, RoundToFive(num(ds, "fennmarado")));
    return RoundLikeKerekit(decimals, num(ds, "fennmarado"));
}

// A currency text: the amount rounded to and written with the decimals of the row's own column, a
// blank and the row's currency name.
GetText currencyText(const char* decimalsColumn) {
    // The lambda keeps the pointer and not a copy of the name, so the argument must outlive the
    // field. String literals, as passed in this file, do.
    return [decimalsColumn](const Field& f, const QVariant& v) {
        // NULL is shown as blank, while a real zero is written out with its decimals and currency.
        if (v.isNull())
            return QString();
        // The decimals are read from the row being shown, so rows of different currencies in one
        // column can have different precision.
        const int decimals = whole(f.dataSet(), decimalsColumn);
        return written(decimals, RoundLikeKerekit(decimals, v.toDouble())) + QLatin1Char(' ') +
               text(f.dataSet(), "valutanem");
    };
}

GetText roundedText(const char* decimalsColumn) {
    // Same rule as currencyText without the currency name, for amounts in the base currency. The
    // pointer to the column name has to stay valid here too.
    return [decimalsColumn](const Field& f, const QVariant& v) {
        if (v.isNull())
            return QString();
        const int decimals = whole(f.dataSet(), decimalsColumn);
        return written(decimals, RoundLikeKerekit(decimals, v.toDouble()));
    };
}

Field& dataField(SqlDataSet& ds, const char* name, FieldType type, int size = 0) {
    // Reusing an existing field lets a rule be attached to a column that was declared earlier,
    // calculated ones included. In that case the type and size arguments are ignored.
    Field* existing = ds.findField(QString::fromLatin1(name));
    return existing ? *existing : ds.addField(QString::fromLatin1(name), type, size);
}

Field& calcField(SqlDataSet& ds, const char* name, FieldType type, int size, const char* caption) {
    // There is no check for an existing field as in dataField, so a calculated field has to be
    // declared once and before any dataField call that names it.
    Field& f = ds.addCalcField(QString::fromLatin1(name), type, size);
    // The caption decides visibility: with one the column is shown under it, with nullptr the
    // field is hidden but can still be read by name.
    if (caption)
        f.displayLabel = QString::fromUtf8(caption);
    else
        f.visible = false;
    return f;
}

// The invoice and offer list columns whose shown text follows a rule.
void currencyColumns(SqlDataSet& ds, std::initializer_list<std::pair<const char*, const char*>> columns) {
    // Assigning onGetText replaces a handler set earlier on the same column. The handler changes
    // the shown text; the field's value stays as it is for calculations.
    for (const auto& [name, decimals] : columns)
        dataField(ds, name, FieldType::Float).onGetText = currencyText(decimals);
}

} // namespace

void TCegesDMDataSets::addDepartmentLookups(SqlDataSet& list) {
    // The key columns are declared first because the look-up fields below refer to them by name.
    dataField(list, "reszlegszam", FieldType::Integer);
    dataField(list, "munkaszam", FieldType::Integer);
    // The look-ups turn the codes into names through ReszlegszamLekQ and MunkaszamLekQ, which have
    // to be open for that; KeszletLekQuery opens them itself before it opens.
    list.addLookupField(QStringLiteral("ReszlegszamLU"), FieldType::String, 30, &ReszlegszamLekQ,
                        QStringLiteral("reszlegszam"), QStringLiteral("RESZKOD"), QStringLiteral("RESZNEV"));
    list.addLookupField(QStringLiteral("MunkaszamLU"), FieldType::String, 30, &MunkaszamLekQ,
                        QStringLiteral("munkaszam"), QStringLiteral("MUNKOD"), QStringLiteral("MUNMEGNEV"));
}

void TCegesDMDataSets::addVatLookups(SqlDataSet& list) {
    // One key column feeds two look-ups into the same code list, the description and the numeric
    // rate, so both come from the same Afakulcs row.
    dataField(list, "afakod", FieldType::String, 3);
    list.addLookupField(QStringLiteral("AfaSzoveg"), FieldType::String, 20, &Afakulcs,
                        QStringLiteral("afakod"), QStringLiteral("KOD"), QStringLiteral("MEGNEVEZES"));
    list.addLookupField(QStringLiteral("AfaKulcsErtek"), FieldType::Float, 0, &Afakulcs,
                        QStringLiteral("afakod"), QStringLiteral("KOD"), QStringLiteral("KULCS"));
}

void TCegesDMDataSets::defineListFields() {
    // Outgoing invoices.
    calcField(SzamlaLekQuery, "CalcFennmarado", FieldType::Float, 0, "Fennmaradó");
    // The width of 60 matches the remark.left(60) in SzamlaLekQueryCalcFields; change the two
    // together.
    calcField(SzamlaLekQuery, "CalcMegjegyzes", FieldType::String, 60, "Megjegyzés");
    // Hidden, and separate from the KESEDELEM column: this one holds the number of days from which
    // the interest is calculated, while KESEDELEM gets a display text further down.
    calcField(SzamlaLekQuery, "KESEDELEMCALC", FieldType::Integer, 0, nullptr);
    calcField(SzamlaLekQuery, "KAMAT", FieldType::Float, 0, "Késedelmi kamat");
    SzamlaLekQuery.onCalcFields = [this](DataSet& ds) { SzamlaLekQueryCalcFields(ds); };
    // Incoming invoices; the columns of the outgoing list let one list window serve both directions.
    calcField(BejovoSzamlaLekQuery, "CalcFennmarado", FieldType::Float, 0, "Fennmaradó");
    // The missing caption would hide the field, so it is made visible again here and no label is
    // assigned to it.
    calcField(BejovoSzamlaLekQuery, "CalcSzAfaertek", FieldType::Float, 0, nullptr).visible = true;
    calcField(BejovoSzamlaLekQuery, "CalcMegjegyzes", FieldType::String, 50, "Megjegyzés");
    // This field and the next three get the same constant values on each row in
    // BejovoSzamlaLekQueryCalcFields, so code that reads them by name works on either list.
    calcField(BejovoSzamlaLekQuery, "peldanyszam", FieldType::Integer, 0, nullptr);
    calcField(BejovoSzamlaLekQuery, "stornomode", FieldType::Integer, 0, nullptr);
    calcField(BejovoSzamlaLekQuery, "storno", FieldType::Boolean, 0, nullptr);
    calcField(BejovoSzamlaLekQuery, "stornoszam", FieldType::String, 14, nullptr);
    BejovoSzamlaLekQuery.onCalcFields = [this](DataSet& ds) { BejovoSzamlaLekQueryCalcFields(ds); };
    // The rules common to both directions are set in one loop; what differs between them is the
    // group list, chosen by comparing the pointer.
    for (SqlDataSet* q : {&SzamlaLekQuery, &BejovoSzamlaLekQuery}) {
        q->setKeepAllColumns(true);
        dataField(*q, "csopkod", FieldType::Integer);
        q->addLookupField(QStringLiteral("Csoport"), FieldType::String, 20,
                          q == &SzamlaLekQuery ? &VudCsop : &BszCsop, QStringLiteral("csopkod"),
                          QStringLiteral("KOD"), QStringLiteral("MEGNEVEZES"));
        addDepartmentLookups(*q);
        // Net and VAT use the net decimals, the gross-type amounts the gross decimals. With knetto
        // 2 and kbrutto 0, a net of 10.5 shows two decimals and its gross none.
        currencyColumns(*q, {{"valutanetto", "knetto"},
                             {"CalcValutaafaertek", "knetto"},
                             {"valutabrutto", "kbrutto"},
                             {"joteljesites", "kbrutto"},
                             {"garancialis", "kbrutto"}});
        // The VAT in the base currency, written as the net and gross beside it (the list window
        // gives the three the base currency's format).
        dataField(*q, "CalcAfaertek", FieldType::Float);
        // The remaining foreign amount, or the remaining amount of a base-currency invoice.
        dataField(*q, "valutasfennmarado", FieldType::Float).onGetText = [](const Field& f,
                                                                            const QVariant& v) {
            // There is no NULL test here, unlike in currencyText, because on a base-currency row
            // the passed value is not used: the amount comes from CalcFennmarado, which the
            // calculated fields have to fill first.
            const DataSet& ds = f.dataSet();
            const double amount = foreignCurrency(ds) ? v.toDouble() : num(ds, "CalcFennmarado");
            const int decimals = whole(ds, "knetto");
            return written(decimals, RoundLikeKerekit(decimals, amount)) + QLatin1Char(' ') +
                   text(ds, "valutanem");
        };
    }
    // Declared outside the loop, so this rule applies to the outgoing list and not to the incoming
    // one.
    dataField(SzamlaLekQuery, "elolegfennmarado", FieldType::Float).onGetText = currencyText("kbrutto");
    dataField(SzamlaLekQuery, "KESEDELEM", FieldType::Integer).onGetText = [](const Field& f,
                                                                              const QVariant& v) {
        // A paid invoice counts the days from due date to payment, an open one takes the number
        // the SQL delivered. Due on the 10th and paid on the 13th shows 3 days.
        const DataSet& ds = f.dataSet();
        const QDateTime paid = col(ds, "kifizetes").toDateTime();
        const int days = paid.isValid() ? wholeDays(col(ds, "esedekesseg").toDateTime(), paid) : v.toInt();
        // Payment ahead of the due date gives a negative number, which is shown as 0; the field's
        // value is not changed.
        return days < 0 ? QStringLiteral("0 ") + Msg::msgNap.text()
                        : QString::number(days) + QLatin1Char(' ') + Msg::msgNap.text();
    };

    // Delivery notes, offers and orders.
    for (SqlDataSet* q : {&SzallitoLekQuery, &AjanlatLekerd, &MEgrendelesLekerd})
        q->setKeepAllColumns(true);
    // The remark columns here and on the offer list hold 50 characters; AjanlatLekerdCalcFields
    // cuts its text to that length.
    calcField(SzallitoLekQuery, "CalcMegjegyzes", FieldType::String, 50, "Megjegyzés");
    SzallitoLekQuery.onCalcFields = [this](DataSet& ds) { SzallitoLekQueryCalcFields(ds); };
    calcField(AjanlatLekerd, "CalcMegjegyzes", FieldType::String, 50, "Megjegyzés");
    AjanlatLekerd.onCalcFields = [this](DataSet& ds) { AjanlatLekerdCalcFields(ds); };
    // Long enough for the carry-over remark with its new number.
    calcField(MEgrendelesLekerd, "CalcMegjegyzes", FieldType::String, 100, "Megjegyzés");
    MEgrendelesLekerd.onCalcFields = [this](DataSet& ds) { MEgrendelesLekerdCalcFields(ds); };
    MEgrendelesLekerd.beforePost = [this](DataSet& ds) { MEgrendelesLekerdBeforePost(ds); };
    for (SqlDataSet* q : {&AjanlatLekerd, &MEgrendelesLekerd}) {
        // VAT has its own decimal column, kafa, on offers and orders, whereas the invoice lists
        // write it with knetto.
        currencyColumns(*q,
                        {{"VALUTANETTO", "knetto"}, {"VALUTAAFAERTEK", "kafa"}, {"VALUTABRUTTO", "kbrutto"}});
        dataField(*q, "AFAERTEK", FieldType::Float).onGetText = roundedText("kafa");
        dataField(*q, "AZONOSITO", FieldType::String, 14).onGetText = [](const Field& f, const QVariant& v) {
            // Without this test an empty list would show a lone slash. With a row, identifier 123
            // of year 2024 reads 123/2024.
            if (f.dataSet().isEmpty())
                return QString();
            return v.toString().trimmed() + QLatin1Char('/') + text(f.dataSet(), "EVSZAM");
        };
    }
    dataField(MEgrendelesLekerd, "BIZONYLATSZAM", FieldType::Integer).onGetText = [](const Field&,
                                                                                     const QVariant& v) {
        // Zero means that there is no delivery note yet and is shown as blank, like NULL.
        // MEgrendelesLekerdCalcFields reads the same column and treats a non-zero number as
        // closed.
        return v.isNull() || v.toInt() == 0 ? QString() : v.toString();
    };
    // fieldByName finds the field because the statement above has just declared it; keep this
    // order.
    MEgrendelesLekerd.fieldByName(QStringLiteral("BIZONYLATSZAM")).displayLabel =
        QStringLiteral("Szállítólevél száma");

    // Stock ledger.
    KeszletLekQuery.setKeepAllColumns(true);
    calcField(KeszletLekQuery, "CalcMozgas", FieldType::String, 11, "Mozgásnem");
    calcField(KeszletLekQuery, "CalcSpeciMegjegyzes", FieldType::String, 100, "Típus");
    calcField(KeszletLekQuery, "RontottSzoveg", FieldType::String, 10, "Rontott?");
    calcField(KeszletLekQuery, "reszlegszamszoveg", FieldType::String, 40, "Részlegszám");
    calcField(KeszletLekQuery, "munkaszamszoveg", FieldType::String, 40, "Munkaszám");
    // The look-up fields are declared after the calculated texts that read them. That works
    // because the calculation runs when rows are read and not while the fields are being declared.
    addDepartmentLookups(KeszletLekQuery);
    addVatLookups(KeszletLekQuery);
    KeszletLekQuery.onCalcFields = [this](DataSet& ds) { KeszletLekQueryCalcFields(ds); };
    // The three code lists start out closed. They are opened before the first row is calculated,
    // because KeszletLekQueryCalcFields builds its department and job texts from the look-up names
    // and leaves them empty when no name is found.
    KeszletLekQuery.beforeOpen = [this](DataSet&) {
        for (SqlDataSet* lookup : {&ReszlegszamLekQ, &MunkaszamLekQ, &Afakulcs})
            lookup->open();
    };
    Field& current = dataField(KeszletLekQuery, "aktmennyiseg", FieldType::Float);
    current.displayLabel = QStringLiteral("Aktuális mennyiség");
    current.onGetText = [](const Field& f, const QVariant& v) {
        const DataSet& ds = f.dataSet();
        // The list's own flag of the product, else the product's row.
        const Field* service = ds.findField(QStringLiteral("szolgaltatas"));
        // A service has no stock, so its quantity stays blank. When the list lacks the flag
        // column, IsServiceProduct is called for each cell shown, so a SQL that brings
        // szolgaltatas spares that call.
        if (service ? service->value().toInt() != 0 : IsServiceProduct(whole(ds, "arukod")))
            return QString();
        return v.isNull() ? QString() : written(Session().QuantityDecimals, v.toDouble());
    };

    // Stock valuation, stock by warehouse.
    KeszletErtekQuery.setKeepAllColumns(true);
    // All five fields are filled together by KeszletErtekQueryCalcFields, which leaves them empty
    // while no stock-valuation list is registered in ListWindows.
    calcField(KeszletErtekQuery, "CalcMennyiseg", FieldType::Float, 0, "Mennyiség");
    calcField(KeszletErtekQuery, "CalcBeszar", FieldType::Float, 0, "Átlag nettó");
    calcField(KeszletErtekQuery, "CalcBruttoBeszar", FieldType::Float, 0, "Átlag bruttó");
    calcField(KeszletErtekQuery, "CalcNetto", FieldType::Float, 0, "Készletérték nettó");
    calcField(KeszletErtekQuery, "CalcBrutto", FieldType::Float, 0, "Készletérték bruttó");
    KeszletErtekQuery.onCalcFields = [this](DataSet& ds) { KeszletErtekQueryCalcFields(ds); };
    RaktarkeszletLekQuery.setKeepAllColumns(true);
    // Stays empty unless the warehouse-stock list has asked for period-end quantities, since
    // RaktarkeszletLekQueryCalcFields then returns early.
    calcField(RaktarkeszletLekQuery, "AnnoMennyiseg", FieldType::Float, 0, "Időszakvégi mennyiség ");
    dataField(RaktarkeszletLekQuery, "rakkod", FieldType::Integer);
    RaktarkeszletLekQuery.addLookupField(QStringLiteral("RaktarNev"), FieldType::String, 30, &RaktarT,
                                         QStringLiteral("rakkod"), QStringLiteral("KOD"),
                                         QStringLiteral("MEGNEVEZES"));
    RaktarkeszletLekQuery.onCalcFields = [this](DataSet& ds) { RaktarkeszletLekQueryCalcFields(ds); };
    // The warehouse names come from RaktarT, so it is opened ahead of the list.
    RaktarkeszletLekQuery.beforeOpen = [this](DataSet&) { RaktarT.open(); };

    // Products.
    AruLekQuery.setKeepAllColumns(true);
    calcField(AruLekQuery, "SzolgaltatasCalc", FieldType::String, 12, "Áru típusa");
    AruLekQuery.onCalcFields = [this](DataSet& ds) { AruLekQueryCalcFields(ds); };
    // The number n is captured by value, so vnetto1 reads valutakod1, vnetto2 reads valutakod2 and
    // so on up to 4. The temporary name strings may end with their statement because dataField
    // converts them to a QString at once.
    for (int n = 1; n <= 4; ++n)
        dataField(AruLekQuery, QStringLiteral("vnetto%1").arg(n).toLatin1().constData(), FieldType::Float)
            .onGetText = [this, n](const Field& f, const QVariant& v) {
            // The decimals are the largest of all currencies, so a price column has one precision
            // whatever its currencies are. The member is read when the cell is shown, so a later
            // change of it takes effect.
            QString shown = written(MaxCurrencyPriceDecimals, v.toDouble());
            const int code = whole(f.dataSet(), QStringLiteral("valutakod%1").arg(n).toLatin1().constData());
            // Code 0 means that no currency is given and the price stands alone. A code unknown to
            // CurrencyNameByCode adds just the blank, as the name is then empty.
            if (code != 0)
                shown += QLatin1Char(' ') + CurrencyNameByCode(code);
            return shown;
        };
    dataField(AruLekQuery, "suly", FieldType::Float).onGetText = [this](const Field&, const QVariant& v) {
        // The unit is read through this at display time and not when the field is declared,
        // because WeightUnit gets its value when the product list opens.
        return FormatAmount(Session().WeightDecimals, v.toDouble()) + QStringLiteral("  ") + WeightUnit;
    };
    const SqlDataSet* groups[3] = {&AruCsop1Q, &AruCsop2Q, &AruCsop3Q};
    for (int n = 1; n <= 3; ++n) {
        dataField(AruLekQuery, QStringLiteral("acsop%1").arg(n).toLatin1().constData(), FieldType::Integer);
        // The constant in groups is cast away because the look-up needs a non-const dataset; the
        // three datasets themselves are ordinary non-const members, so this is allowed.
        AruLekQuery.addLookupField(QStringLiteral("Csoport%1").arg(n), FieldType::String, 50,
                                   const_cast<SqlDataSet*>(groups[n - 1]), QStringLiteral("acsop%1").arg(n),
                                   QStringLiteral("KOD"), QStringLiteral("MEGNEVEZES"));
    }
    addVatLookups(AruLekQuery);

    // Ordered quantities per product, product pairs, customer turnover.
    TermekenkentRendelLekerd.setKeepAllColumns(true);
    calcField(TermekenkentRendelLekerd, "SZABAD", FieldType::Float, 0, "Összes szabad");
    TermekenkentRendelLekerd.onCalcFields = [this](DataSet& ds) { TermekenkentRendelLekerdCalcFields(ds); };
    // SZABAD is already a calculated field at this point, so dataField returns it and merely the
    // text rule is added. Its calcField call above has to stay ahead of this loop.
    for (const char* name : {"KONYVMENNYISEG", "foglalt", "SZABAD", "BEERKEZO", "MEGRENDELT"}) {
        Field& f = dataField(TermekenkentRendelLekerd, name, FieldType::Float);
        f.onGetText = [](const Field& field, const QVariant& v) {
            const DataSet& ds = field.dataSet();
            // A service shows a free quantity of 0 whatever was calculated: with quantity 0 and 3
            // reserved the value is -3, the text 0. The other four columns show their own values
            // for services too.
            const bool freeOfService =
                field.fieldName().compare(QLatin1String("SZABAD"), Qt::CaseInsensitive) == 0 &&
                flag(ds, "szolgaltatas");
            return FormatAmount(Session().QuantityDecimals, freeOfService ? 0.0 : v.toDouble()) +
                   QLatin1Char(' ') + text(ds, "MEE");
        };
    }
    TermekParQuery.setKeepAllColumns(true);
    dataField(TermekParQuery, "Kapcsolatok_szama", FieldType::Float).onGetText = [](const Field& f,
                                                                                    const QVariant& v) {
        // A product paired with itself has no meaningful count, so a dash is shown. The percentage
        // column below follows the same rule.
        if (whole(f.dataSet(), "arukod1") == whole(f.dataSet(), "arukod2"))
            return QStringLiteral("-");
        return written(Session().QuantityDecimals, v.toDouble());
    };
    dataField(TermekParQuery, "Relativ_gyakorisag", FieldType::Float).onGetText = [](const Field& f,
                                                                                     const QVariant& v) {
        if (whole(f.dataSet(), "arukod1") == whole(f.dataSet(), "arukod2"))
            return QStringLiteral("-");
        return written(2, v.toDouble()) + QStringLiteral(" %");
    };
    VevoForgLekQuery.setKeepAllColumns(true);
    calcField(VevoForgLekQuery, "Fennmarado", FieldType::Float, 0, "Kintlévőség");
    VevoForgLekQuery.onCalcFields = [this](DataSet& ds) { VevoForgLekQueryCalcFields(ds); };
    for (const char* name : {"VALUTANETTO", "VALUTAAFAERTEK", "VALUTABRUTTO", "VALUTAFENNMARADO"})
        dataField(VevoForgLekQuery, name, FieldType::Float).onGetText = [](const Field&, const QVariant&) {
            // These four columns are blank on each row, though their values can still be read from
            // the fields.
            return QString();
        };
}

// ---------------------------------------------------------------------------------------------
// Invoices

void TCegesDMDataSets::SzamlaLekQueryCalcFields(DataSet& ds) {
    // 1.
    const double remaining = remainingAmount(ds, true);
    // Stored first, because the text of valutasfennmarado reads this field and the interest below
    // uses the same amount for unpaid invoices.
    setCalc(ds, "CalcFennmarado", remaining);
    // 2.
    const bool voided = flag(ds, "rontott");
    // The column stornoszam holds the number of the other invoice on both sides of a cancellation,
    // and the storno flag tells the sides apart: flag set means this row cancels that invoice,
    // flag clear with a number means this row was cancelled by it.
    const bool cancelling = flag(ds, "storno");
    const QString stornoNumber = text(ds, "stornoszam");
    const bool cancelled = !stornoNumber.isEmpty() && !cancelling;
    // Corrections follow the same pattern as cancellations: the flag marks the correcting invoice,
    // a number without the flag the corrected one.
    const bool correcting = flag(ds, "HELYESBITO");
    const QString correctionNumber = text(ds, "HELYESBITOSZAM");
    const bool corrected = !correctionNumber.isEmpty() && !correcting;
    const bool paid = !col(ds, "Kifizetes").isNull();
    QString remark;
    // The capitalised message serves for both forms, since this part is the first one added and
    // its lower-case form is not used.
    if (voided)
        addPart(remark, Msg::rsRontott.text(), Msg::rsRontott.text());
    if (cancelling)
        addPart(remark, Msg::rsStornoNagyKBetuvel.format(stornoNumber),
                Msg::rsStornoKisKBetuvel.format(stornoNumber));
    if (cancelled)
        addPart(remark, Msg::rsStornirozottNagyKBetuvel.format(stornoNumber),
                Msg::rsStornirozottKisKBetuvel.format(stornoNumber));
    if (correcting)
        addPart(remark, Msg::rsHelyesbitoNagyKBetuvel.format(correctionNumber),
                Msg::rsHelyesbitoKisKBetuvel.format(correctionNumber));
    if (corrected)
        addPart(remark, Msg::rsHelyesbitettNagyKBetuvel.format(correctionNumber),
                Msg::rsHelyesbitettKisKBetuvel.format(correctionNumber));
    // The type is compared as text, so the column may deliver it as a number or as a padded
    // string.
    if (text(ds, "TIPUS") == QLatin1String("4"))
        addPart(remark, Msg::rsElolegszlaNagyKBetuvel.text(), Msg::rsElolegszlaKisKBetuvel.text());
    // The closing word is added once behind all the status parts so far, not after each of them.
    // The type 4 part alone does not trigger it, and it has to come before the outstanding and
    // posted parts, which stand after it.
    if (voided || cancelling || cancelled || correcting || corrected)
        remark += QLatin1Char(' ') + Msg::rsSzamla.text();
    // A voided invoice is not reported as outstanding even though it has no payment date.
    if (!paid && !voided)
        addPart(remark, Msg::rsKintlevosegNagyKBetuvel.text(), Msg::rsKintlevosegKisKBetuvel.text());
    addPostedPart(remark, ds, PostsToLedger);
    // Cut to the field's declared width of 60; with many parts the last ones, such as the posted
    // part, are lost first.
    setCalc(ds, "CalcMegjegyzes", remark.left(60));
    // 3.
    const QDateTime due = col(ds, "esedekesseg").toDateTime();
    const QDateTime payment = col(ds, "kifizetes").toDateTime();
    int delay = 0;
    // Three cases: paid by the due date gives 0, unpaid counts from the due date to midnight
    // today, paid late counts from due date to payment. An unpaid invoice due in 5 days therefore
    // gets -5, a negative delay.
    if (!payment.isValid() || due >= payment)
        delay = payment.isValid() ? 0 : wholeDays(due, QDateTime(QDate::currentDate(), QTime(0, 0)));
    else
        delay = wholeDays(due, payment);
    // Without a due date no delay can be measured, so whatever was calculated above is replaced by
    // 0 and no interest follows.
    if (!due.isValid())
        delay = 0;
    setCalc(ds, "KESEDELEMCALC", delay);
    double interest = 0;
    // Interest starts with the first full day; zero and negative delays leave it at 0.
    if (delay >= 1) {
        // A paid invoice has nothing remaining, so its interest is based on the full gross amount,
        // an unpaid one on what is still open.
        const double base = payment.isValid() ? num(ds, "brutto") : remaining;
        // The rate is a percentage per day, without compounding: 10 days at 0.05 on 100000 is 10 *
        // 0.05 / 100 * 100000 = 500, then rounded to the net decimals of the session.
        interest = RoundLikeKerekit(Session().NetDecimals, delay * DailyInterestRate / 100 * base);
    }
    setCalc(ds, "KAMAT", interest);
}

void TCegesDMDataSets::BejovoSzamlaLekQueryCalcFields(DataSet& ds) {
    // No rounding to five here, in contrast to outgoing invoices, even if the row carries the
    // kerekit05 flag.
    setCalc(ds, "CalcFennmarado", remainingAmount(ds, false));
    // The VAT is converted with its own rate, AFAARFOLYAM, and not with arfolyam, which
    // remainingAmount uses. A missing rate gives 0.
    setCalc(ds, "CalcSzAfaertek", num(ds, "CalcValutaafaertek") * num(ds, "AFAARFOLYAM"));
    setCalc(ds, "peldanyszam", 0);
    setCalc(ds, "stornomode", 0);
    setCalc(ds, "storno", false);
    setCalc(ds, "stornoszam", QString());
    // The remark has fewer parts than on the outgoing list: voided, else unpaid, and then posted.
    // Cancellation and correction play no part because stornoszam is set empty above.
    const bool voided = flag(ds, "rontott");
    QString remark;
    if (voided)
        addPart(remark, Msg::rsRontott.text(), Msg::rsRontott.text());
    if (col(ds, "Kifizetes").isNull() && !voided)
        addPart(remark, Msg::msgTartozasNagyKBetuvel.text(), Msg::msgTartozasKisKBetuvel.text());
    addPostedPart(remark, ds, PostsToLedger);
    // The field is 50 wide here, ten less than on the outgoing list, so the two cuts differ.
    setCalc(ds, "CalcMegjegyzes", remark.left(50));
}

// ---------------------------------------------------------------------------------------------
// Delivery notes, offers, orders

void TCegesDMDataSets::SzallitoLekQueryCalcFields(DataSet& ds) {
    setCalc(ds, "CalcMegjegyzes", flag(ds, "rontott") ? Msg::msgRontottSzallitolevel.text() : QString());
}

void TCegesDMDataSets::AjanlatLekerdCalcFields(DataSet& ds) {
    QString remark = flag(ds, "rontott") ? Msg::msgRontottArajanlat.text() : QString();
    // An order number wins over the voided mark: the text set above is replaced, not extended.
    // Zero or NULL means that no order was made from the offer.
    const int order = whole(ds, "MEGRENDELES");
    if (order != 0)
        remark = Msg::msgLezartArajanlatVisszaigSzama.text() + QLatin1Char(' ') + QString::number(order);
    setCalc(ds, "CalcMegjegyzes", remark.left(50));
}

void TCegesDMDataSets::MEgrendelesLekerdCalcFields(DataSet& ds) {
    // The wording depends on which kind of order is listed, so without a registered order list the
    // remark is left empty.
    if (!ListWindows.orderList)
        return;
    const bool supplier = ListWindows.supplierOrders;
    const int carried = whole(ds, "ATVEZETVE");
    QString remark;
    // The first matching case wins: carried over, voided, closed, inactive, active. A voided order
    // that was carried over thus shows the carry-over text. Any one of a delivery note number, the
    // LEZART flag or an invoice number is enough for closed.
    if (carried != 0)
        remark = (supplier ? Msg::MSG_ATVEZETETT_MEGRENDELES : Msg::MSG_ATVEZETETT_VISSZAIG).format(carried);
    else if (flag(ds, "RONTOTT"))
        remark = supplier ? Msg::msgRontottMegrend.text() : Msg::rsVisszaigazolasRontott.text();
    else if (whole(ds, "BIZONYLATSZAM") != 0 || flag(ds, "LEZART") || !text(ds, "SZAMLASZAM").isEmpty())
        remark = supplier ? Msg::msgLezartMegrend.text() : Msg::msgLezartVisszaig.text();
    else if (supplier && !col(ds, "AKTIVALAS").toDateTime().isValid())
        // A confirmation has no activation: an open one is active.
        remark = Msg::msgInaktivMegrend.text();
    else
        remark = supplier ? Msg::msgAktivMegrend.text() : Msg::msgAktivVisszaig.text();
    setCalc(ds, "CalcMegjegyzes", remark.left(100));
}

void TCegesDMDataSets::MEgrendelesLekerdBeforePost(DataSet&) {}

// ---------------------------------------------------------------------------------------------
// Stock

QString StockLedgerDocumentText(const QString& movementCode, const QString& number,
                                const QString& ownNumber) {
    // Trimmed and put in upper case so that the table can hold capitals alone; of a longer code
    // the first character decides.
    const QString code = movementCode.trimmed().toUpper();
    // The kind of document of a movement code, with the document's number (and, for incoming invoices,
    // the supplier's own number when the list carries it).
    static const struct {
        char code;
        const MessageConstant* text;
        // Null for the kinds that know no second number; for those the own number is ignored even
        // when it is passed.
        const MessageConstant* withOwnNumber;
    } kinds[] = {{'S', &Msg::msgKimSzlaKeszlMozg, nullptr},
                 {'E', &Msg::msgKimSzlaKeszlMozgNelk, nullptr},
                 {'Q', &Msg::msgBejSzlaKeszlMozg_1p, &Msg::msgBejSzlaKeszlMozg_2p},
                 {'D', &Msg::msgBejSzlaKeszlMozgNelk_1p, &Msg::msgBejSzlaKeszlMozgNelk_2p},
                 {'Z', &Msg::msgKimSzallLev, nullptr},
                 {'Y', &Msg::msgKimSzlaMelleSzallLevKeszlMozgNelk, nullptr},
                 {'P', &Msg::msgPGepNyugta, nullptr},
                 {'R', &Msg::msgKimVisszaig, nullptr},
                 {'J', &Msg::msgKimArajanlat, nullptr},
                 {'M', &Msg::msgSzMegrendeles, nullptr},
                 {'V', &Msg::msgSzallevVisszavet, nullptr},
                 {'I', &Msg::msgPGepNyugatVisszavet, nullptr},
                 {'A', &Msg::msgBizonylat, nullptr},
                 {'B', &Msg::msgBizonylat, nullptr},
                 {'K', &Msg::msgBizonylat, nullptr}};
    // A number of blanks counts as not given, so the incoming-invoice kinds then fall back to
    // their one-number text.
    const QString own = ownNumber.trimmed();
    for (const auto& k : kinds)
        if (!code.isEmpty() && code.at(0) == QLatin1Char(k.code))
            return k.withOwnNumber && !own.isEmpty() ? k.withOwnNumber->format(number, own)
                                                     : k.text->format(number);
    // An empty or unknown movement code gives an empty text, so the type column stays blank.
    return {};
}

void TCegesDMDataSets::KeszletLekQueryCalcFields(DataSet& ds) {
    const QString code = text(ds, "Mozgaskod").toUpper();
    setCalc(ds, "CalcMozgas", GetMovementKindCaption(code));
    // The supplier's number is optional in the list's SQL, so its absence is turned into an empty
    // text here.
    const Field* ownNumber = ds.findField(QStringLiteral("BejovoSzamlaszam"));
    const QString kind = StockLedgerDocumentText(code, text(ds, "bizonylatszam"),
                                                 ownNumber ? ownNumber->asString() : QString());
    setCalc(ds, "CalcSpeciMegjegyzes", kind);
    setCalc(ds, "RontottSzoveg", flag(ds, "rontott") ? Msg::rsRontott.text() : QString());
    // Gives the name with its code in brackets, for example "A (3)". Without a name the result is
    // empty, so a code that is not in its list is not shown at all.
    auto withCode = [&ds](const char* lookup, const char* codeColumn) {
        const QString name = text(ds, lookup);
        return name.isEmpty() ? QString()
                              : name + QStringLiteral(" (") + text(ds, codeColumn) + QLatin1Char(')');
    };
    setCalc(ds, "reszlegszamszoveg", withCode("ReszlegszamLU", "reszlegszam"));
    setCalc(ds, "munkaszamszoveg", withCode("MunkaszamLU", "munkaszam"));
}

void TCegesDMDataSets::KeszletErtekQueryCalcFields(DataSet& ds) {
    // The method and the warehouse filter come from the list window, so without one the row is not
    // valued and its fields stay empty.
    if (!ListWindows.stockValuationList)
        return;
    const QString method = ListWindows.valuationMethod;
    // The method is recognised by its exact Hungarian text. With any other text all three flags
    // are false and the cost is left as a new TCostOfSale holds it.
    const bool fifo = method == QLatin1String("FIFO");
    const bool average = method == QString::fromUtf8("Mérlegelt átlagár");
    const bool settlement = method == QString::fromUtf8("Elszámoló ár");
    const int product = whole(ds, "kod");
    const double onHand = num(ds, "Mennyiseg");
    // 1.
    double quantity = onHand;
    // With no ticked warehouse the row's own quantity stands. Otherwise it is replaced by the
    // stock of the ticked ones, at the price of one extra query for each row calculated.
    if (ListWindows.productFilter && !ListWindows.tickedWarehouses.isEmpty()) {
        QStringList codes;
        // The list goes into the SQL as text because one placeholder cannot hold several values.
        // It consists of integers turned into digits; the product code is bound as a parameter.
        for (int w : ListWindows.tickedWarehouses)
            codes << QString::number(w);
        quantity = m_company
                       ->scalar(QStringLiteral(
                                    "SELECT COALESCE(sum(mennyiseg), 0) FROM rakkesz WHERE arukod = ? AND "
                                    "rakkod IN (%1)")
                                    .arg(codes.join(QLatin1Char(','))),
                                {product})
                       .toDouble();
    }
    // 2. and 3.
    auto cost = [&](double q) {
        // Just the FIFO branch depends on the quantity passed. The weighted average and the
        // settlement price come from the row, so for them the two calls below give the same unit
        // cost.
        TCostOfSale c;
        if (fifo)
            CalcFifoCost(QStringLiteral("K"), product, c, q, 0, q);
        else if (average)
            CalcAverageCost(QStringLiteral("K"), c, num(ds, "Merlegar"), num(ds, "Merlegdb"), 0);
        else if (settlement)
            c.UnitCost = num(ds, "Elszamoloar");
        return c;
    };
    // The cost is calculated twice on purpose: the unit price shown is that of the whole stock,
    // the stock value that of the filtered quantity. With 10 on hand and 4 in the ticked
    // warehouses, FIFO prices 10 for CalcBeszar and 4 for CalcNetto.
    const TCostOfSale first = cost(onHand);
    const TCostOfSale second = cost(quantity);
    // 4. and 5.
    const double rate = 1 + num(ds, "Kulcs") / 100;
    setCalc(ds, "CalcMennyiseg", quantity);
    setCalc(ds, "CalcBeszar", first.UnitCost);
    setCalc(ds, "CalcBruttoBeszar", first.UnitCost * rate);
    // FIFO layers can have different prices, so their total is taken as it is and not rebuilt from
    // a unit cost. A negative quantity, and the other methods, use quantity times unit cost: 4 at
    // 250 is 1000, and at 20 percent 1200 gross.
    const double value = fifo && quantity >= 0 ? second.TotalCost : quantity * second.UnitCost;
    setCalc(ds, "CalcNetto", value);
    setCalc(ds, "CalcBrutto", value * rate);
}

void TCegesDMDataSets::RaktarkeszletLekQueryCalcFields(DataSet& ds) {
    // Both conditions are needed because the calculation below runs a stored query for each row;
    // the normal stock list avoids that cost.
    if (!ListWindows.warehouseStockList || !ListWindows.periodEndQuantities)
        return;
    const QDate end = ListWindows.filterEndDate.isValid() ? ListWindows.filterEndDate : QDate::currentDate();
    // The query object is shared and reused for each row, so it is closed before its parameters
    // change and closed again once the value has been read.
    SpKartonRakkesz.close();
    SpKartonRakkesz.setParam(QStringLiteral("arukod"), whole(ds, "SORSZAM"));
    SpKartonRakkesz.setParam(QStringLiteral("datum"), end.toString(Qt::ISODate));
    SpKartonRakkesz.setParam(QStringLiteral("rakkod"), whole(ds, "Rakkod"));
    SpKartonRakkesz.open();
    const double quantity = SpKartonRakkesz.value(QStringLiteral("xrakkesz")).toDouble();
    SpKartonRakkesz.close();
    setCalc(ds, "AnnoMennyiseg", quantity);
}

// ---------------------------------------------------------------------------------------------
// Products, orders per product, turnover

void TCegesDMDataSets::AruLekQueryCalcFields(DataSet& ds) {
    // The order of the tests matters: a row that is not a service is a plain product whatever its
    // other flags say, and of the services Kesztermek is tested before Autogyart.
    QString kind;
    if (!flag(ds, "Szolgaltatas"))
        kind = Msg::rsTermek.text();
    else if (flag(ds, "Kesztermek"))
        kind = Msg::msgKesztermek.text();
    else if (flag(ds, "Autogyart"))
        kind = Msg::msgGyartas.text();
    else
        kind = Msg::rsSzolgaltatas.text();
    setCalc(ds, "SzolgaltatasCalc", kind);
}

void TCegesDMDataSets::TermekenkentRendelLekerdCalcFields(DataSet& ds) {
    // The result may be negative when more is reserved than in stock: 2 - 5 = -3. For services the
    // display rule in defineListFields writes 0 instead.
    setCalc(ds, "SZABAD", num(ds, "MENNYISEG") - num(ds, "foglalt"));
}

void TCegesDMDataSets::VevoForgLekQueryCalcFields(DataSet& ds) {
    // The two discount columns are added back to what is still open: 1000 gross, 900 settled and
    // discounts of 50 and 0 give 150. A column missing from the SQL counts as 0.
    setCalc(ds, "Fennmarado",
            num(ds, "brutto") - num(ds, "Kiegyenlitett") + num(ds, "JOTELJESITES_KEDVEZMENY") +
                num(ds, "GARANCIALIS_KEDVEZMENY"));
}

} // namespace cv
