// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/Amounts.h"

#include "common/DataModule.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"

#include <QLocale>
#include <cmath>

namespace cv {

namespace {

// Rounds, compares and formats amounts, and loads the numbers of decimals used for it. Rounding to
// decimals is done by the database server, so each RoundOnServer call is a round trip; the list
// versions handle many amounts in one. CalcNetValue, CalcGrossFromNet and their relatives read the
// decimals from Session(), so LoadDecimalPlaces or LoadRoundingPrecisions must have set them for
// the right currency and direction first. Rounding to five exists both as C++ and as SQL text for
// use inside larger statements.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// Numbers composed into SQL by the program: every digit of a double, a point as separator.
QString sqlNumber(double value) {
    // Seventeen significant digits identify a double exactly, so 0.1 is sent as
    // 0.10000000000000001.
    return QString::number(value, 'g', 17);
}

// A decimals setting is converted as a whole number and kept in a byte.
quint8 decimalsSetting(const QString& key, const QString& defaultValue) {
    return quint8(ReadCompanySettingInt(key, defaultValue));
}

struct CurrencyDecimals {
    quint8 unitPrice = 0, net = 0, vat = 0, gross = 0, grandTotal = 0;
};

CurrencyDecimals readCurrencyDecimals(int currencyCode) {
    CurrencyDecimals d;
    QSqlQuery q = company().exec(
        QStringLiteral("SELECT kegysegar, knetto, kafa, kbrutto, kvbrutto FROM valuta WHERE valutakod = ?"),
        {currencyCode});
    // A currency without a row keeps 0 for every field, and a null column also reads as 0.
    if (q.next()) {
        d.unitPrice = quint8(q.value(0).toInt());
        d.net = quint8(q.value(1).toInt());
        d.vat = quint8(q.value(2).toInt());
        d.gross = quint8(q.value(3).toInt());
        d.grandTotal = quint8(q.value(4).toInt());
    }
    return d;
}

// "Sulynal tizedesek" defaults to the quantity decimals just loaded.
quint8 weightDecimals(quint8 quantityDecimals) {
    return decimalsSetting(QStringLiteral("Sulynal tizedesek"), QString::number(quantityDecimals));
}

} // namespace

double RoundOnServer(int decimals, double amount) {
    // Bound, so that the statement is prepared once per session.
    return company()
        .scalar(QStringLiteral("SELECT kerekit(CAST(? AS numeric), CAST(? AS integer))"),
                {sqlNumber(amount), decimals})
        .toDouble();
}

QList<double> RoundAllOnServer(int decimals, const QList<double>& amounts) {
    return RoundAllOnServer(company(), decimals, amounts);
}

QList<double> RoundAllOnServer(DbConnection& connection, int decimals, const QList<double>& amounts) {
    QList<double> rounded;
    // An empty list is answered without asking the server.
    if (amounts.isEmpty())
        return rounded;
    QStringList numbers;
    // Makes an array text such as {1.5,2.25}; digits, points and signs need no quoting there.
    for (double amount : amounts)
        numbers << sqlNumber(amount);
    // The amounts go as one array of decimal texts, read by the server as the literals RoundOnServer sends.
    QSqlQuery q =
        connection.exec(QStringLiteral("SELECT kerekit(a.x, ?) FROM unnest(CAST(? AS numeric[])) "
                                       "WITH ORDINALITY AS a(x, n) ORDER BY a.n"),
                        {decimals, QLatin1Char('{') + numbers.join(QLatin1Char(',')) + QLatin1Char('}')});
    // The query sorts by the ordinality column, so result i belongs to amount i.
    while (q.next())
        rounded << q.value(0).toDouble();
    return rounded;
}

// Like RoundAllOnServer, but each amount has its own number of decimals, sent as a second array
// paired by position. The inner cast to six decimals comes before the real rounding and removes
// the binary noise of a double: 1.005 is sent as 1.0049999999999999, becomes 1.005000 and at two
// decimals gives 1.01.
QList<double> RoundEachOnServer(DbConnection& connection, const QList<RoundingRequest>& requests) {
    QList<double> rounded;
    if (requests.isEmpty())
        return rounded;
    QStringList numbers, decimals;
    for (const RoundingRequest& r : requests) {
        numbers << sqlNumber(r.amount);
        decimals << QString::number(r.decimals);
    }
    // Kerekit's own expression written out: the server plans it once for all the amounts instead of
    // calling the function (and setting its search_path) for each.
    QSqlQuery q = connection.exec(
        QStringLiteral("SELECT CAST(round(CAST(a.x AS numeric(28, 6)), a.d) AS numeric(28, 6)) "
                       "FROM unnest(CAST(? AS numeric[]), CAST(? AS integer[])) "
                       "WITH ORDINALITY AS a(x, d, n) ORDER BY a.n"),
        {QLatin1Char('{') + numbers.join(QLatin1Char(',')) + QLatin1Char('}'),
         QLatin1Char('{') + decimals.join(QLatin1Char(',')) + QLatin1Char('}')});
    while (q.next())
        rounded << q.value(0).toDouble();
    return rounded;
}

// The factors are rounded before they are multiplied, so the value agrees with the rounded price
// and quantity. With two decimals for price and result, 1.236 times 100 gives 1.24 * 100 = 124,
// not 123.6.
double CalcNetValueWithDecimals(int dp, int dq, int dr, double p, double q) {
    const double price = RoundOnServer(dp, p);
    const double quantity = RoundOnServer(dq, q);
    return RoundOnServer(dr, price * quantity);
}

double CalcNetValue(double p, double q) {
    const SessionState& s = Session();
    return CalcNetValueWithDecimals(s.UnitPriceDecimals, s.QuantityDecimals, s.NetDecimals, p, q);
}

double CalcGrossFromNet(double n, double r) {
    const SessionState& s = Session();
    const double net = RoundOnServer(s.NetDecimals, n);
    // The VAT comes from n as passed, not from the rounded net. Without decimals and at 27
    // percent, 101.6 gives net 102 and VAT 27 (from 27.432), so 129; the rounded net would have
    // given VAT 28.
    const double vat = RoundOnServer(s.VatDecimals, (r / 100) * n);
    return RoundOnServer(s.GrossDecimals, net + vat);
}

// As CalcGrossFromNet, with the VAT amount given instead of a rate.
double SumNetAndVat(double n, double v) {
    const SessionState& s = Session();
    const double net = RoundOnServer(s.NetDecimals, n);
    const double vat = RoundOnServer(s.VatDecimals, v);
    return RoundOnServer(s.GrossDecimals, net + vat);
}

// Price, VAT and sum all use the unit-price decimals, not the net, VAT and gross ones.
double CalcGrossUnitPrice(double p, double r) {
    const int d = Session().UnitPriceDecimals;
    const double price = RoundOnServer(d, p);
    const double vat = RoundOnServer(d, (r / 100) * p);
    return RoundOnServer(d, price + vat);
}

// The VAT is worked out twice, because rounding the net can move it. For a gross of 1000 at 27
// percent with two VAT decimals and none for the net, vat1 is 212.60, net1 is 787 and vat2 becomes
// 213, so the result is 787.
double CalcNetFromGrossWithDecimals(int dv, int dn, double g, double r) {
    const double vat1 = RoundOnServer(dv, g - g / (r / 100 + 1));
    const double net1 = RoundOnServer(dn, g - vat1);
    const double vat2 = RoundOnServer(dv, g - net1);
    // Not rounded again, so that the net plus the rounded VAT gives the gross exactly.
    return g - vat2;
}

double CalcNetFromGross(double g, double r) {
    const SessionState& s = Session();
    return CalcNetFromGrossWithDecimals(s.VatDecimals, s.NetDecimals, g, r);
}

double CalcNetFromGrossExact(double g, double r) {
    const double n = CalcNetFromGross(g, r);
    const double back = CalcGrossFromNet(n, r);
    if (back == g)
        return n;
    return g > back ? n - 1 : n + 1;
}

double CalcUnitPrice(double v, double q) {
    // A zero quantity gives price 0 instead of a division by zero.
    if (q == 0)
        return 0;
    return RoundOnServer(Session().UnitPriceDecimals, v / q);
}

qint32 RoundToFive(double x) {
    // 12.5 becomes 12 here and then 10.
    const qint32 k = qint32(std::nearbyint(x)); // the default rounding mode takes halves to even
    // The remainder has the sign of k in C++, hence the negative cases: 13 has rest 3 and goes to
    // 15, -13 has rest -3 and goes to -15.
    switch (k % 5) {
    case 1:
    case -4:
        return k - 1;
    case 2:
        return k - 2;
    case 3:
        return k + 2;
    case 4:
    case -1:
        return k + 1;
    case -2:
        return k + 2;
    case -3:
        return k - 2;
    default:
        return k;
    }
}

bool PaymentModeRoundsToFive(int code) {
    const QVariant flag =
        company().scalar(QStringLiteral("SELECT kerekit05 FROM fizmod WHERE kod = ?"), {code});
    // An unknown payment mode or a null flag means no rounding.
    return flag.isValid() && flag.toInt() != 0;
}

bool NeedsCashRounding(const QString& currencyName, int code, const QDate& date) {
    if (!PaymentModeRoundsToFive(code))
        return false;
    // The first of March 2008 itself is included; a missing date means no rounding.
    if (!date.isValid() || date < QDate(2008, 3, 1))
        return false;
    // Lower case first, so "Ft" and "HUF" match too.
    const QString name = currencyName.toLower();
    return name == QLatin1String("ft") || name == QLatin1String("huf");
}

// Puts e as text into the condition and every branch, so it must be a numeric SQL expression that
// may be evaluated more than once. An e of 13.4 rounds to 13, has rest 3 and gets +2, giving 15;
// 12.5 rounds to 13 and also gives 15.
QString BuildRoundToFiveSql(const QString& e) {
    // The server's round() takes a numeric with a number of decimals (halves away from zero).
    const QString r = QStringLiteral("round(CAST(") + e + QStringLiteral(" AS numeric),0)");
    const QChar cr(13);
    QString s = QStringLiteral("case (cast(") + r + QStringLiteral(" as int) % 5)") + cr;
    // PostgreSQL's % keeps the sign of the dividend, so negative amounts need rests of their own.
    // The change is text, appended directly to the rounded expression.
    const struct {
        int rest;
        const char* change;
    } cases[] = {{1, "-1"}, {2, "-2"}, {3, "+2"}, {4, "+1"}, {-1, "+1"}, {-2, "+2"}, {-3, "-2"}, {-4, "-1"}};
    for (const auto& c : cases)
        s += QStringLiteral("  WHEN %1 THEN ").arg(c.rest) + r + QLatin1String(c.change) + cr;
    s += QStringLiteral("  ELSE ") + r + cr;
    s += QStringLiteral("END") + cr;
    return s;
}

// Only a flag equal to 1 rounds; with 0 or null the ELSE branch returns e as it is, without
// rounding to whole units.
QString BuildCashRoundingSql(const QString& f, const QString& e) {
    const QChar cr(13);
    return QStringLiteral("CASE ") + cr + QStringLiteral("WHEN ") + f + QStringLiteral("=1 THEN ") +
           BuildRoundToFiveSql(e) + cr + QStringLiteral("ELSE ") + e + cr + QStringLiteral("END") + cr;
}

qint64 RoundHalfAwayFromZero(long double x) {
    // A NaN is not below zero and so counts as positive.
    const int s = x < 0 ? -1 : 1;
    const long double whole = std::trunc(x);
    // Tested before the conversion below, which is undefined for values outside qint64. Such
    // values and non-finite ones give a fixed number carrying the sign of x.
    if (!std::isfinite(x) || std::fabs(whole) >= 9.2233720368547758e18L)
        return qint64(s) * 900000000001LL;
    const long double fraction = std::fabs(x) - std::fabs(whole);
    // The step goes in the direction of the sign: -2.5 has whole part -2 and fraction 0.5, so it
    // becomes -3, while 2.4 stays 2.
    return qint64(whole) + (fraction * 10 >= 5 ? s : 0);
}

// Both sides go through the same server rounding, so the exact comparisons below are meaningful:
// at two decimals 1.004 and 1 are equal. An operator that is not listed gives false.
bool CompareRoundedValues(const QString& op, int d, double a, double b) {
    const double x = RoundOnServer(d, a);
    const double y = RoundOnServer(d, b);
    if (op == QLatin1String("="))
        return x == y;
    if (op == QLatin1String(">"))
        return x > y;
    if (op == QLatin1String("<"))
        return x < y;
    if (op == QLatin1String("<="))
        return x <= y;
    if (op == QLatin1String(">="))
        return x >= y;
    if (op == QLatin1String("<>"))
        return x != y;
    return false;
}

bool SameFloatValue(double a, double b, double eps) {
    // An eps of 0 asks for a tolerance relative to the smaller magnitude, but at least 1e-12:
    // around 1000000 it is 0.000001, and against zero it is 1e-12.
    if (eps == 0)
        eps = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    return (a > b ? a - b : b - a) <= eps;
}

int SignOf(double x) {
    // A NaN fails both tests and gives 0.
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

QString FormatAmount(int decimals, double value) {
    const QLocale locale;
    // A negative number of decimals counts as 0.
    QString text = locale.toString(value, 'f', qMax(0, decimals));
    // A value that rounds to zero is shown without a sign.
    if (text.startsWith(locale.negativeSign()) && locale.toDouble(text) == 0)
        text.remove(0, locale.negativeSign().size());
    return text;
}

QString ReplaceNbsp(const QString& text) {
    QString out = text;
    // Some locales separate thousands with this no-break space, which plain-text users of the
    // number may not accept.
    out.replace(QChar(0x00A0), QLatin1Char(' '));
    return out;
}

QString FormatAmountPlain(int decimals, double value) {
    return ReplaceNbsp(FormatAmount(decimals, value));
}

void LoadDecimalPlaces(bool incoming, int c) {
    SessionState& s = Session();
    // The incoming settings apply only in the base currency; an incoming document in another
    // currency takes the other branch and its ordinary quantity setting.
    if (incoming && c == s.BaseCurrencyCode) {
        s.QuantityDecimals =
            decimalsSetting(QStringLiteral("Bejovo mennyisegnel tizedesek"), QStringLiteral("0"));
        // Must follow the quantity decimals, which are the default for the weight.
        s.WeightDecimals = weightDecimals(s.QuantityDecimals);
        s.UnitPriceDecimals =
            decimalsSetting(QStringLiteral("Bejovo egysegarnal tizedesek"), QStringLiteral("0"));
        // With base currency code 1 the amounts have no decimals; with another base currency they
        // follow the unit price.
        const quint8 d = s.BaseCurrencyCode == 1 ? 0 : s.UnitPriceDecimals;
        s.NetDecimals = s.VatDecimals = s.GrossDecimals = d;
    } else {
        s.QuantityDecimals = decimalsSetting(QStringLiteral("Mennyisegnel tizedesek"), QStringLiteral("0"));
        s.WeightDecimals = weightDecimals(s.QuantityDecimals);
        if (c == s.BaseCurrencyCode) {
            s.UnitPriceDecimals =
                decimalsSetting(QStringLiteral("Egysegarnal tizedesek"), QStringLiteral("0"));
            s.NetDecimals = decimalsSetting(QStringLiteral("Netto erteknel tizedesek"), QStringLiteral("0"));
        }
        // Read for the base currency too: its unit-price and net decimals come from the settings,
        // but VAT and gross come from the currency's row.
        const CurrencyDecimals v = readCurrencyDecimals(c);
        if (c != s.BaseCurrencyCode) {
            s.UnitPriceDecimals = v.unitPrice;
            s.NetDecimals = v.net;
        }
        s.VatDecimals = v.vat;
        s.GrossDecimals = v.gross;
    }
    s.DefaultUnitOfMeasure = Msg::rsDb.text();
}

// Fills two sets: the plain fields for the document's currency and the Base fields for the base
// currency. The settings fill the Base set first, and the currency decides afterwards what is
// copied or replaced, so the order of the steps matters.
void LoadRoundingPrecisions(bool incoming, int c) {
    SessionState& s = Session();
    if (!incoming) {
        s.QuantityDecimals = decimalsSetting(QStringLiteral("Mennyisegnel tizedesek"), QStringLiteral("0"));
        s.BaseUnitPriceDecimals =
            decimalsSetting(QStringLiteral("Egysegarnal tizedesek"), QStringLiteral("0"));
        s.BaseNetDecimals = decimalsSetting(QStringLiteral("Netto erteknel tizedesek"), QStringLiteral("0"));
        s.BaseVatDecimals = s.BaseGrossDecimals = s.BaseGrandTotalDecimals = s.BaseNetDecimals;
    } else {
        s.QuantityDecimals =
            decimalsSetting(QStringLiteral("Bejovo mennyisegnel tizedesek"), QStringLiteral("0"));
        s.BaseUnitPriceDecimals =
            decimalsSetting(QStringLiteral("Bejovo egysegarnal tizedesek"), QStringLiteral("0"));
        s.BaseNetDecimals = s.BaseVatDecimals = s.BaseGrossDecimals = s.BaseGrandTotalDecimals =
            s.BaseUnitPriceDecimals;
    }
    s.WeightDecimals = weightDecimals(s.QuantityDecimals);
    // Leaves out the unit price, because the paths that use it treat that field differently.
    auto setAmounts = [&s](const CurrencyDecimals& v) {
        s.NetDecimals = v.net;
        s.VatDecimals = v.vat;
        s.GrossDecimals = v.gross;
        s.GrandTotalDecimals = v.grandTotal;
    };
    // For a foreign currency the plain set comes from its row in valuta, while the Base set keeps
    // the settings.
    if (c != s.BaseCurrencyCode) {
        const CurrencyDecimals v = readCurrencyDecimals(c);
        s.UnitPriceDecimals = v.unitPrice;
        setAmounts(v);
        return;
    }
    // Copied before the Base value may be replaced below: with 2 in the settings and 4 in the
    // currency's row, the plain field stays 2 and the Base field becomes 4.
    s.UnitPriceDecimals = s.BaseUnitPriceDecimals;
    if (s.BaseCurrencyCode == 1) {
        // Whole forints; the second set keeps the settings values.
        s.NetDecimals = s.VatDecimals = s.GrossDecimals = s.GrandTotalDecimals = 0;
        return;
    }
    const CurrencyDecimals v = readCurrencyDecimals(c);
    s.BaseUnitPriceDecimals = v.unitPrice;
    s.BaseNetDecimals = v.net;
    s.BaseVatDecimals = v.vat;
    s.BaseGrossDecimals = v.gross;
    s.BaseGrandTotalDecimals = v.grandTotal;
    setAmounts(v); // the unit-price decimals keep the settings value
}

} // namespace cv
