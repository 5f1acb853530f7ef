// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/sheet/CustomerDocuments.h"

#include "common/DataModule.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "crm/shared/CrmFormTexts.h"
#include "crm/shared/TCRM_CEGESDM.h"

#include <QPalette>

namespace cv {

namespace {

// Gathers a customer's documents of several kinds into one list and decides the colours, the menu
// state and the required right for a document in it. A Part maps one table onto the common
// columns, select turns it into SQL, and Refresh joins the parts that the rights and the chosen
// kind allow and loads the result into the data module's MemoEsemenyek. KINDCODE, the number of
// the DocumentKind, travels with each row; RowColorsOf and CurrentRow read it back, and MenuFor
// chooses its rules by the kind CurrentRow took from it. Totals and the two Listed lists describe
// the last Refresh.
const DocumentKind kOrder[] = {DocumentKind::OutgoingInvoice, DocumentKind::Settlement,
                               DocumentKind::DeliveryNote,    DocumentKind::SupplierOrder,
                               DocumentKind::Offer,           DocumentKind::Confirmation,
                               DocumentKind::PaymentReminder};

bool hasRight(const char* right) {
    // An unset HasRight callable counts as no right, so without it no kind is offered or listed.
    return Session().HasRight && Session().HasRight(QString::fromLatin1(right));
}

// The currency amount rounded by the server to the document's decimals.
QString rounded(const QString& expression, const QString& decimals) {
    // Both arguments are SQL expressions, so each row is rounded with its own decimals: 12.344
    // with 2 decimals gives 12.34. The amount is cast to numeric for the Kerekit call and the
    // result back to double precision, because select adds no cast to the currency amounts.
    return QStringLiteral("CAST(Kerekit(CAST(%1 AS numeric), %2) AS double precision)")
        .arg(expression, decimals);
}

const QString kNull = QStringLiteral("NULL");
const QString kZero = QStringLiteral("0");
const QString kEmpty = QStringLiteral("''");

// The 34 columns every part gives, in order. A kind without a column gives 0, an empty text or no date.
struct Part {
    // kod, azonosito, kelt and the three currency amounts have no default here. A part that leaves
    // out kod, for example, yields "CAST( AS integer)", which the server rejects, so each new part
    // has to name all six.
    const char* kod = nullptr;
    QString azonosito;
    QString ev = kZero;
    QString ugyfelkod = kZero;
    QString cimkod = kZero;
    QString kelt;
    QString netto = QStringLiteral("0.0");
    QString brutto = QStringLiteral("0.0");
    QString afa = QStringLiteral("0.0");
    QString arfolyam = QStringLiteral("0.0");
    QString valutakod = kZero;
    QString valutanem = kEmpty;
    // The currency amounts stand uncast in the list, so every part names its own.
    QString vnetto;
    QString vbrutto;
    QString vafa;
    QString reszleg = kZero;
    QString munka = kZero;
    QString rontott = kZero;
    QString helyesbito = kZero;
    QString helyesbitoszam = kEmpty;
    QString storno = kZero;
    QString stornoszam = kEmpty;
    QString knetto = kZero;
    QString kbrutto = kZero;
    QString kifizetes = kNull;
    QString megrendeles = kZero;
    QString szla = kEmpty;
    QString bizszam = kZero;
    QString aktivalas = kNull;
    QString atvezetve = kZero;
    QString tipus = kEmpty;
    QString egyszerusitett = kZero;
};

QString select(const Part& p, DocumentKind kind) {
    // UNION ALL matches columns by position and not by name, so this order holds for every part,
    // and a new column must be added here once for all of them. The casts give a NULL or 0 default
    // the same type as a real column in another part. The first placeholder takes the kind's name,
    // which the cast cuts to 21 characters; the caller must bind it before the part's other
    // values.
    const QStringList columns = {
        QStringLiteral("CAST(? AS varchar(21)) AS bizonylattipus"),
        QStringLiteral("CAST(%1 AS integer) AS kod").arg(QLatin1String(p.kod)),
        QStringLiteral("CAST(%1 AS varchar(45)) AS azonosito").arg(p.azonosito),
        QStringLiteral("CAST(%1 AS integer) AS ev").arg(p.ev),
        QStringLiteral("CAST(%1 AS integer) AS ugyfelkod").arg(p.ugyfelkod),
        QStringLiteral("CAST(%1 AS integer) AS ugyfelcimkod").arg(p.cimkod),
        QStringLiteral("CAST(%1 AS timestamp) AS kelt").arg(p.kelt),
        QStringLiteral("CAST(%1 AS double precision) AS netto").arg(p.netto),
        QStringLiteral("CAST(%1 AS double precision) AS brutto").arg(p.brutto),
        QStringLiteral("CAST(%1 AS double precision) AS afaertek").arg(p.afa),
        QStringLiteral("CAST(%1 AS double precision) AS arfolyam").arg(p.arfolyam),
        QStringLiteral("CAST(%1 AS integer) AS valutakod").arg(p.valutakod),
        QStringLiteral("CAST(%1 AS varchar(50)) AS valutanem").arg(p.valutanem),
        QStringLiteral("%1 AS valutanetto").arg(p.vnetto),
        QStringLiteral("%1 AS valutabrutto").arg(p.vbrutto),
        QStringLiteral("%1 AS valutaafaertek").arg(p.vafa),
        QStringLiteral("CAST(%1 AS integer) AS reszlegszam").arg(p.reszleg),
        QStringLiteral("CAST(%1 AS integer) AS munkaszam").arg(p.munka),
        QStringLiteral("CAST(%1 AS smallint) AS rontott").arg(p.rontott),
        QStringLiteral("CAST(%1 AS smallint) AS helyesbito").arg(p.helyesbito),
        QStringLiteral("CAST(%1 AS varchar(14)) AS helyesbitoszam").arg(p.helyesbitoszam),
        QStringLiteral("CAST(%1 AS smallint) AS storno").arg(p.storno),
        QStringLiteral("CAST(%1 AS varchar(14)) AS stornoszam").arg(p.stornoszam),
        QStringLiteral("CAST(%1 AS integer) AS knetto").arg(p.knetto),
        QStringLiteral("CAST(%1 AS integer) AS kbrutto").arg(p.kbrutto),
        QStringLiteral("CAST(%1 AS timestamp) AS kifizetes").arg(p.kifizetes),
        QStringLiteral("CAST(%1 AS integer) AS megrendeles").arg(p.megrendeles),
        QStringLiteral("CAST(%1 AS varchar(14)) AS szla").arg(p.szla),
        QStringLiteral("CAST(%1 AS integer) AS bizszam").arg(p.bizszam),
        QStringLiteral("CAST(%1 AS timestamp) AS aktivalas").arg(p.aktivalas),
        QStringLiteral("CAST(%1 AS integer) AS atvezetve").arg(p.atvezetve),
        QStringLiteral("CAST(%1 AS varchar(1)) AS tipus").arg(p.tipus),
        QStringLiteral("CAST(%1 AS smallint) AS egyszerusitett").arg(p.egyszerusitett),
        QStringLiteral("%1 AS kindcode").arg(int(kind))};
    // The list ends without a FROM clause; the caller appends the table, the conditions and their
    // placeholders.
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "));
}

Part invoicePart() {
    // The names are columns of kimeno. STORNO, HELYESBITO, their two number columns, KIFIZETES,
    // TIPUS and EGYSZERUSITETT get real values only from this part; RowColorsOf and MenuFor depend
    // on them for invoices. The tax amount is rounded with the net amount's decimals, knetto.
    return {.kod = "szamlasorszam",
            .azonosito = QStringLiteral("szamlaszam"),
            .ev = QStringLiteral("szamlaev"),
            .ugyfelkod = QStringLiteral("ugyfelkod"),
            .cimkod = QStringLiteral("ugyfelcimkod"),
            .kelt = QStringLiteral("kelt"),
            .netto = QStringLiteral("netto"),
            .brutto = QStringLiteral("brutto"),
            .afa = QStringLiteral("afaertek"),
            .arfolyam = QStringLiteral("arfolyam"),
            .valutakod = QStringLiteral("valutakod"),
            .valutanem = QStringLiteral("valutanem"),
            .vnetto = rounded(QStringLiteral("valutanetto"), QStringLiteral("knetto")),
            .vbrutto = rounded(QStringLiteral("valutabrutto"), QStringLiteral("kbrutto")),
            .vafa = rounded(QStringLiteral("valutaafaertek"), QStringLiteral("knetto")),
            .reszleg = QStringLiteral("reszlegszam"),
            .munka = QStringLiteral("munkaszam"),
            .rontott = QStringLiteral("rontott"),
            .helyesbito = QStringLiteral("helyesbito"),
            .helyesbitoszam = QStringLiteral("helyesbitoszam"),
            .storno = QStringLiteral("storno"),
            .stornoszam = QStringLiteral("stornoszam"),
            .knetto = QStringLiteral("knetto"),
            .kbrutto = QStringLiteral("kbrutto"),
            .kifizetes = QStringLiteral("kifizetes"),
            .tipus = QStringLiteral("tipus"),
            .egyszerusitett = QStringLiteral("egyszerusitett")};
}

Part deliveryPart() {
    // The customer is celkod in this table. The tax is the difference of the two amounts, so
    // brutto 1270 and netto 1000 give 270. The currency amounts are 0 and the rate 1.0, so
    // delivery notes add nothing to the currency totals. SZLA is the column that decides the row's
    // colour and whether an invoice can be made from it.
    return {.kod = "sorszam",
            .azonosito = QStringLiteral("azonosito"),
            .ev = QStringLiteral("evszam"),
            .ugyfelkod = QStringLiteral("celkod"),
            .cimkod = QStringLiteral("ugyfelcimkod"),
            .kelt = QStringLiteral("datum"),
            .netto = QStringLiteral("netto"),
            .brutto = QStringLiteral("brutto"),
            .afa = QStringLiteral("brutto - netto"),
            .arfolyam = QStringLiteral("1.0"),
            .valutanem = QStringLiteral("valutanem"),
            .vnetto = kZero,
            .vbrutto = kZero,
            .vafa = kZero,
            .reszleg = QStringLiteral("reszlegszam"),
            .munka = QStringLiteral("munkaszam"),
            .knetto = QStringLiteral("knetto"),
            .kbrutto = QStringLiteral("knetto"),
            .megrendeles = kNull,
            .szla = QStringLiteral("szamla"),
            .bizszam = kNull,
            .atvezetve = QStringLiteral("atvezetve")};
}

// Offers, order confirmations and supplier orders share their shape.
Part orderPart(const char* date, const QString& megrendeles, const QString& szla, const QString& bizszam,
               const QString& aktivalas) {
    // The date column is an argument because confirmations use bkelt and the other two kelt. The
    // last four arguments carry the links to follow-up documents, which differ by kind: offers
    // fill MEGRENDELES, the other two SZLA, BIZSZAM and AKTIVALAS. The shown number joins number
    // and year, so azonosito 15 with evszam 2024 reads "15/2024"; a null in either makes the whole
    // number null.
    return {.kod = "kod",
            .azonosito = QStringLiteral("azonosito || '/' || CAST(evszam AS varchar)"),
            .ev = QStringLiteral("evszam"),
            .ugyfelkod = QStringLiteral("ugyfelkod"),
            .cimkod = QStringLiteral("ugyfelcimkod"),
            .kelt = QLatin1String(date),
            .netto = QStringLiteral("netto"),
            .brutto = QStringLiteral("brutto"),
            .afa = QStringLiteral("brutto - netto"),
            .arfolyam = QStringLiteral("arfolyam"),
            .valutakod = QStringLiteral("valutakod"),
            .valutanem = QStringLiteral("valutanem"),
            .vnetto = rounded(QStringLiteral("valutanetto"), QStringLiteral("knetto")),
            .vbrutto = rounded(QStringLiteral("valutabrutto"), QStringLiteral("kbrutto")),
            .vafa = rounded(QStringLiteral("valutabrutto - valutanetto"), QStringLiteral("knetto")),
            .reszleg = QStringLiteral("reszlegszam"),
            .munka = QStringLiteral("munkaszam"),
            .rontott = QStringLiteral("rontott"),
            .knetto = QStringLiteral("knetto"),
            .kbrutto = QStringLiteral("kbrutto"),
            .megrendeles = megrendeles,
            .szla = szla,
            .bizszam = bizszam,
            .aktivalas = aktivalas,
            .atvezetve = QStringLiteral("atvezetve")};
}

Part reminderPart() {
    // EV and UGYFELCIMKOD keep their default 0 and so do all the amounts, so a reminder never
    // changes the totals. The number is the sorszam as text.
    return {.kod = "sorszam",
            .azonosito = QStringLiteral("CAST(sorszam AS varchar)"),
            .ugyfelkod = QStringLiteral("cimzett_kod"),
            .kelt = QStringLiteral("datum"),
            .vnetto = QStringLiteral("0.0"),
            .vbrutto = QStringLiteral("0.0"),
            .vafa = QStringLiteral("0.0"),
            .rontott = QStringLiteral("rontott")};
}

Part settlementPart() {
    // The columns carry the aliases k and v because this part joins kkiegy with valuta. The number
    // holds a second placeholder for a caption, so "caption + space + szamlaszam" is shown, and
    // its value must be bound right after the kind's name. Net and gross are both the paid amount
    // times the rate: 100 at a rate of 400 gives 40000 in each. UGYFELKOD stays 0, so
    // DocumentRow::customer is 0 for a settlement.
    return {.kod = "k.kkiegyid",
            .azonosito = QStringLiteral("CAST(? AS varchar) || ' ' || k.szamlaszam"),
            .kelt = QStringLiteral("k.datum"),
            .netto = QStringLiteral("k.brutto * k.arfolyam"),
            .brutto = QStringLiteral("k.brutto * k.arfolyam"),
            .afa = kZero,
            .arfolyam = QStringLiteral("k.arfolyam"),
            .valutakod = QStringLiteral("k.valutakod"),
            .valutanem = QStringLiteral("v.valutanem"),
            .vnetto = rounded(QStringLiteral("k.brutto"), QStringLiteral("k.knetto")),
            .vbrutto = rounded(QStringLiteral("k.brutto"), QStringLiteral("k.knetto")),
            .vafa = QStringLiteral("0.0"),
            .knetto = QStringLiteral("k.knetto")};
}

bool textEmpty(const QVariant& v) {
    // A text of blanks alone counts as empty, as null does.
    return v.isNull() || v.toString().trimmed().isEmpty();
}

bool zeroOrNull(const QVariant& v) {
    // A column the row does not have arrives as an invalid value and counts as null here.
    return v.isNull() || v.toDouble() == 0;
}

bool flagOn(const QVariant& v) {
    // A flag may arrive as a boolean or as a number; null is off and any number other than 0 is
    // on.
    return !v.isNull() && (v.typeId() == QMetaType::Bool ? v.toBool() : v.toDouble() != 0);
}

} // namespace

DocumentColors DocumentColors::Read() {
    const QString key = QStringLiteral("Beállítások\\");
    // The default is handed over as text and is also the result when the stored text is not a
    // plain decimal number, so a damaged setting cannot turn into colour 0. The value names hold
    // accented letters and are therefore read as UTF-8, not Latin-1.
    auto color = [&](const char* name, qint64 fallback) {
        bool ok = false;
        const qint64 v =
            ReadRegistryString(key, QString::fromUtf8(name), QString::number(fallback)).toLongLong(&ok);
        return ok ? v : fallback;
    };
    DocumentColors c;
    // Each default is the member's own initial value, passed in before the member is overwritten.
    c.outstandingFont = color("KintlevoFontColor", c.outstandingFont);
    c.outstandingBack = color("KintlevoHáttérColor", c.outstandingBack);
    c.cancelledFont = color("StornoFontColor", c.cancelledFont);
    c.cancelledBack = color("StornoHáttérColor", c.cancelledBack);
    c.openFont = color("ÁruSzolgFontColor", c.openFont);
    c.openBack = color("ÁruSzolgColor", c.openBack);
    c.footerFont = color("GridFooterFontColor", c.footerFont);
    c.footerBack = color("GridFooterColor", c.footerBack);
    return c;
}

CustomerDocuments::CustomerDocuments(TCRM_CEGESDM& dm, const CrmFormTexts& texts)
    : m_dm(dm)
    , m_texts(texts) {}

QString CustomerDocuments::KindName(DocumentKind kind) const {
    // The name is more than a caption: Refresh stores it in BIZONYLATTIPUS and uses it to find the
    // remembered row again. After a language change the old name no longer matches and the list
    // starts on its first row.
    switch (kind) {
    case DocumentKind::OutgoingInvoice:
        return m_texts.text("msgBizKimeno");
    case DocumentKind::DeliveryNote:
        return m_texts.text("msgBizSzallitolevel");
    case DocumentKind::Offer:
        return m_texts.text("msgBizArajanlat");
    case DocumentKind::Confirmation:
        return m_texts.text("msgBizVisszaig");
    case DocumentKind::SupplierOrder:
        return m_texts.text("msgBizMegrendeles");
    case DocumentKind::PaymentReminder:
        return m_texts.text("msgBizDunning");
    case DocumentKind::Settlement:
        return m_texts.text("msgBizKiegy");
    }
    return {};
}

const char* CustomerDocuments::ListRight(DocumentKind kind) {
    // Settlements share the invoices' right, because they are reached through the invoices. The
    // result is a string literal, so the pointer stays valid.
    switch (kind) {
    case DocumentKind::OutgoingInvoice:
    case DocumentKind::Settlement:
        return "SZAMLA_LISTABELEPES";
    case DocumentKind::DeliveryNote:
        return "SZALLITO_LISTABELEPES";
    case DocumentKind::Offer:
        return "ARAJANLAT_LISTABELEPES";
    case DocumentKind::Confirmation:
        return "VISSZAIGAZOLAS_LISTABELEPES";
    case DocumentKind::SupplierOrder:
        return "MEGRENDELES_LISTABELEPES";
    case DocumentKind::PaymentReminder:
        return "FIZETESI_FELSZ_LISTAZASA";
    }
    return "";
}

QList<DocumentKindChoice> CustomerDocuments::OfferedKinds(bool remindersAvailable) const {
    QList<DocumentKindChoice> kinds;
    // The choices keep the order of kOrder. A user who has only the offers' right gets one entry,
    // while the invoices' right alone gives two, invoices and settlements, and so also the entry
    // for all kinds in front. That entry has no kind, which Refresh reads as no restriction.
    for (DocumentKind k : kOrder) {
        if (k == DocumentKind::PaymentReminder && !remindersAvailable)
            continue;
        if (hasRight(ListRight(k)))
            kinds << DocumentKindChoice{KindName(k), k};
    }
    if (kinds.size() > 1)
        kinds.prepend(DocumentKindChoice{m_texts.text("msgBizMinden"), std::nullopt});
    return kinds;
}

void CustomerDocuments::Refresh(int customerCode, const DocumentKindChoice& chosen, bool single,
                                const QDate& from, const QDate& to, bool remindersAvailable) {
    MemDataSet& rows = m_dm.MemoEsemenyek;
    // The results of the previous run are cleared before the early return, so a new customer never
    // shows totals or numbers of the customer before.
    Totals.fill(0);
    ListedInvoiceNumbers.clear();
    ListedConfirmationCodes.clear();
    if (customerCode == 0) {
        rows.close();
        rows.open();
        return;
    }
    QString rememberedKind, rememberedNumber;
    // The current row is remembered by kind and number before the table is closed. The number
    // alone would not do, since documents of different kinds can carry the same one.
    if (rows.isActive() && !rows.isEmpty()) {
        rememberedKind = rows.fieldByName(QStringLiteral("BIZONYLATTIPUS")).asString();
        rememberedNumber = rows.fieldByName(QStringLiteral("AZONOSITO")).asString();
    }
    WaitCursor wait;
    m_dm.RESZLEG.close();
    m_dm.RESZLEG.open();
    m_dm.MUNKASZAM.close();
    m_dm.MUNKASZAM.open();

    auto wanted = [&](DocumentKind k) {
        // Reminders are ruled out first, whatever the chosen kind or the rights are. A choice
        // without a kind accepts every kind the user may list.
        if (k == DocumentKind::PaymentReminder && !remindersAvailable)
            return false;
        return (!chosen.kind || *chosen.kind == k) && hasRight(ListRight(k));
    };
    // Settlements are found through the invoices, so choosing settlements alone still needs the
    // invoice query. With all kinds chosen, both flags follow from the invoices' right; with
    // invoices chosen, only the first one is set.
    const bool settlementsChosen = chosen.kind == DocumentKind::Settlement;
    const bool invoices = (wanted(DocumentKind::OutgoingInvoice) || settlementsChosen) &&
                          hasRight(ListRight(DocumentKind::OutgoingInvoice));
    const bool settlements =
        (!chosen.kind || settlementsChosen) && hasRight(ListRight(DocumentKind::OutgoingInvoice));
    // The day after the last one: documents of that whole day are listed.
    const QDate until = to.isValid() ? to.addDays(1) : QDate();
    QVariantList params;
    // Besides returning the condition, this appends the dates to params, so it must be called
    // exactly where its text joins the statement. An invalid date leaves that side open. For 1 to
    // 31 March the condition is >= 1 March and < 1 April, which keeps a document dated 31 March at
    // 15:00.
    auto bounds = [&](const QString& column) {
        QString sql;
        if (from.isValid()) {
            sql += QStringLiteral(" AND %1 >= ?").arg(column);
            params << from;
        }
        if (until.isValid()) {
            sql += QStringLiteral(" AND %1 < ?").arg(column);
            params << until;
        }
        return sql;
    };
    // Values are appended in the order in which their placeholders stand in the text: the kind's
    // name from select, the customer, then the dates. Changing the order of the text without that
    // of params would bind values to the wrong places. Voided documents, those with rontott other
    // than 0, are left out; null counts as not voided.
    auto part = [&](DocumentKind k, const Part& p, const char* table, const char* customer, const char* date,
                    const QString& extra = {}) {
        params << KindName(k);
        QString sql = select(p, k) + QStringLiteral("\nFROM %1 WHERE coalesce(rontott, 0) = 0 AND %2 = ?")
                                         .arg(QLatin1String(table), QLatin1String(customer));
        params << customerCode;
        sql += bounds(QLatin1String(date)) + extra;
        return sql;
    };
    QString with;
    QStringList parts;
    if (invoices) {
        // The invoices once, for their own rows and for their settlements.
        with = QStringLiteral("WITH szamlak AS (\n") +
               part(DocumentKind::OutgoingInvoice, invoicePart(), "kimeno", "ugyfelkod", "kelt") +
               QStringLiteral("\n)\n");
        // When settlements alone are chosen, the invoices stay in the WITH clause and serve only
        // as the source of invoice numbers; they are not listed.
        if (!settlementsChosen)
            parts << QStringLiteral("SELECT * FROM szamlak");
    }
    if (wanted(DocumentKind::DeliveryNote))
        parts << part(DocumentKind::DeliveryNote, deliveryPart(), "kszallito", "celkod", "datum");
    if (wanted(DocumentKind::Offer))
        parts << part(DocumentKind::Offer,
                      orderPart("kelt", QStringLiteral("megrendeles"), kEmpty, kZero, kNull), "arajanlat",
                      "ugyfelkod", "kelt");
    if (wanted(DocumentKind::Confirmation))
        parts << part(DocumentKind::Confirmation,
                      orderPart("bkelt", kZero, QStringLiteral("szamlaszam"), QStringLiteral("bizonylatszam"),
                                QStringLiteral("aktivalas")),
                      "vmegrendeles", "ugyfelkod", "bkelt");
    if (wanted(DocumentKind::SupplierOrder))
        parts << part(DocumentKind::SupplierOrder,
                      orderPart("kelt", kNull, QStringLiteral("szamlaszam"), QStringLiteral("bizonylatszam"),
                                QStringLiteral("aktivalas")),
                      "szmegrendeles", "ugyfelkod", "kelt");
    // The table is looked up first because a company database may lack it, and a missing table
    // would fail the whole joined statement, not just this part. to_regclass gives null instead of
    // an error for an unknown name. The look-up runs only when reminders are wanted at all.
    if (wanted(DocumentKind::PaymentReminder) &&
        DataModule()
            .CompanyConnection()
            .scalar(QStringLiteral("SELECT to_regclass('dunning_fejlec') IS NOT NULL"))
            .toBool())
        parts << part(DocumentKind::PaymentReminder, reminderPart(), "dunning_fejlec", "cimzett_kod",
                      "datum");
    // The subquery reads szamlak, which exists only when invoices is set. It already carries the
    // customer and the period, so a settlement needs its own date and that of its invoice within
    // the range. The two values pushed first belong to the two placeholders in the column list,
    // ahead of the dates.
    if (invoices && settlements) {
        params << KindName(DocumentKind::Settlement) << m_texts.text("msgSzamlaszam");
        parts << select(settlementPart(), DocumentKind::Settlement) +
                     QStringLiteral("\nFROM kkiegy k LEFT OUTER JOIN valuta v ON v.valutakod = k.valutakod\n"
                                    "WHERE k.szamlaszam IN (SELECT azonosito FROM szamlak)") +
                     bounds(QStringLiteral("k.datum"));
    }
    if (parts.isEmpty()) {
        // No kind allowed: no row, but every column.
        params << KindName(DocumentKind::SupplierOrder) << customerCode;
        parts << select(orderPart("kelt", kNull, kEmpty, kZero, kNull), DocumentKind::SupplierOrder) +
                     QStringLiteral("\nFROM szmegrendeles WHERE ugyfelkod = ? AND 1 <> 1");
    }
    // The data module's documents query: the placeholders become named parameters in their order.
    QString sql = with + QStringLiteral("SELECT * FROM (\n") + parts.join(QStringLiteral("\nUNION ALL\n")) +
                  QStringLiteral("\n) ESEMENYEK");
    SqlDataSet& q = m_dm.EsemenyekQ;
    q.close();
    QVariantMap named;
    // The n-th question mark takes the n-th entry of params. With both dates given, the invoices
    // use cv0 to cv3 and the next part starts at cv4. Every question mark in the text is taken for
    // a placeholder, so none may stand in an SQL literal or operator of a part.
    for (int i = 0, at = 0; (at = int(sql.indexOf(QLatin1Char('?'), at))) >= 0; ++i) {
        const QString name = QStringLiteral("cv%1").arg(i);
        sql.replace(at, 1, QLatin1Char(':') + name);
        named.insert(name, params.value(i));
    }
    // A new statement forgets the parameters of the old one: they are set after it.
    q.setSql(sql);
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        q.setParam(it.key(), it.value());
    // Bound controls are held off while the rows are replaced, totalled and sorted. Both ways out
    // of the block switch them on again.
    rows.disableControls();
    try {
        rows.close();
        rows.open();
        q.open();
        rows.loadFrom(q);
        q.close();
        // The lists and the totals are taken from the loaded rows, so they cover exactly what is
        // shown. With settlements alone chosen, no invoice number is collected, although the
        // invoices were queried.
        const Field& kindField = rows.fieldByName(QStringLiteral("KINDCODE"));
        for (int r = 0; r < rows.recordCount(); ++r) {
            const auto kind = DocumentKind(rows.valueAt(r, kindField).toInt());
            if (kind == DocumentKind::OutgoingInvoice)
                ListedInvoiceNumbers
                    << rows.valueAt(r, rows.fieldByName(QStringLiteral("AZONOSITO"))).toString();
            if (kind == DocumentKind::Confirmation)
                ListedConfirmationCodes << rows.valueAt(r, rows.fieldByName(QStringLiteral("KOD"))).toInt();
            // Totals stay 0 unless single is set. The positions in Totals follow this array: 0 to
            // 2 net, gross and tax, 3 to 5 the same in the document's currency. A null amount adds
            // 0.
            if (single) {
                const char* fields[] = {"NETTO",       "BRUTTO",       "AFAERTEK",
                                        "VALUTANETTO", "VALUTABRUTTO", "VALUTAAFAERTEK"};
                for (size_t i = 0; i < 6; ++i)
                    Totals[i] += rows.valueAt(r, rows.fieldByName(QString::fromLatin1(fields[i]))).toDouble();
            }
        }
        // The sort is set before the search for the remembered row. If that row is gone, for
        // instance after another kind was chosen, the list stands on its first row.
        rows.setSort(QStringLiteral("KELT"));
        if (rememberedKind.isEmpty() ||
            !rows.locate(QStringLiteral("BIZONYLATTIPUS;AZONOSITO"), {rememberedKind, rememberedNumber}))
            rows.first();
    } catch (...) {
        // The error is passed on to the caller once the query is closed and the controls work
        // again. The old rows have been closed by then and do not come back.
        q.close();
        rows.enableControls();
        throw;
    }
    rows.enableControls();
}

RowColors CustomerDocuments::RowColorsOf(const DataSet& ds, int row, const DocumentColors& c) {
    RowColors colors;
    // Values are read for the given row and not for the current one, so painting does not move the
    // list.
    auto v = [&](const char* f) { return ds.valueAt(row, ds.fieldByName(QString::fromLatin1(f))); };
    auto use = [&](qint64 font, qint64 back) {
        colors.foreground = WindowsColor(font);
        colors.background = WindowsColor(back);
    };
    switch (DocumentKind(v("KINDCODE").toInt())) {
    case DocumentKind::OutgoingInvoice:
        // An invoice without a number keeps the default colours.
        if (textEmpty(v("AZONOSITO")))
            break;
        if (v("KIFIZETES").isNull())
            use(c.outstandingFont, c.outstandingBack);
        // This test comes after the one for payment on purpose: an unpaid invoice that also has a
        // STORNOSZAM first gets the outstanding colours and then the cancelled ones, which win.
        if (flagOn(v("STORNO")) || !textEmpty(v("STORNOSZAM")) || flagOn(v("HELYESBITO")) ||
            !textEmpty(v("HELYESBITOSZAM")))
            use(c.cancelledFont, c.cancelledBack);
        break;
    case DocumentKind::Offer:
    case DocumentKind::Confirmation:
    case DocumentKind::SupplierOrder: {
        const DocumentKind kind = DocumentKind(v("KINDCODE").toInt());
        // The offer is open while MEGRENDELES is null or 0. A confirmation or supplier order needs
        // both SZLA and BIZSZAM empty to be coloured; then a null AKTIVALAS gives the outstanding
        // colours and a set one the open colours.
        if (kind == DocumentKind::Offer && zeroOrNull(v("MEGRENDELES")))
            use(c.openFont, c.openBack);
        if (kind != DocumentKind::Offer && textEmpty(v("SZLA")) && zeroOrNull(v("BIZSZAM"))) {
            if (v("AKTIVALAS").isNull())
                use(c.outstandingFont, c.outstandingBack);
            else
                use(c.openFont, c.openBack);
        }
        // A carried-over document shows grey, on the background it has.
        if (!zeroOrNull(v("ATVEZETVE")))
            colors.foreground = QColor(Qt::gray);
        break;
    }
    case DocumentKind::DeliveryNote:
        if (textEmpty(v("SZLA")))
            use(c.openFont, c.openBack);
        break;
    // Settlements and reminders keep the default colours.
    default:
        break;
    }
    return colors;
}

std::optional<DocumentRow> CustomerDocuments::CurrentRow() const {
    const MemDataSet& rows = m_dm.MemoEsemenyek;
    if (!rows.isActive() || rows.isEmpty())
        return std::nullopt;
    DocumentRow r;
    r.kind = DocumentKind(rows.fieldByName(QStringLiteral("KINDCODE")).asInteger());
    r.code = rows.fieldByName(QStringLiteral("KOD")).asInteger();
    r.number = rows.fieldByName(QStringLiteral("AZONOSITO")).asString();
    r.year = rows.fieldByName(QStringLiteral("EV")).asInteger();
    r.customer = rows.fieldByName(QStringLiteral("UGYFELKOD")).asInteger();
    // The names are stored in upper case because MenuFor looks them up that way; a name not found
    // reads there as null, not as an error. Only data fields are copied, so calculated and look-up
    // fields are left out.
    for (Field* f : rows.fields())
        if (f->kind() == FieldKind::Data)
            r.values.insert(f->fieldName().toUpper(), f->value());
    return r;
}

bool CustomerDocuments::IsCorrectiveOrStornoInvoice(const QString& invoiceNumber) {
    const QString type =
        DataModule()
            .CompanyConnection()
            .scalar(QStringLiteral("SELECT tipus FROM kimeno WHERE szamlaszam = ?"), {invoiceNumber})
            .toString()
            .trimmed();
    // The type is compared as text after trimming. An invoice number that is not found gives an
    // empty text and thus false.
    return type == QLatin1String("2") || type == QLatin1String("3");
}

DocumentMenuState CustomerDocuments::MenuFor(const std::optional<DocumentRow>& row,
                                             bool invoicesVoidable) const {
    DocumentMenuState m;
    using A = DocumentAction;
    // Without a row the kind is only a filler, and settlement stays false. View and print are then
    // visible but disabled.
    const DocumentKind kind = row ? row->kind : DocumentKind::Settlement;
    auto value = [&](const char* f) { return row ? row->values.value(QString::fromLatin1(f)) : QVariant(); };
    const bool settlement = row && kind == DocumentKind::Settlement;
    // 1. View and print.
    m[A::View].visible = m[A::Print].visible = !settlement;
    bool view = row.has_value() && !settlement;
    // This reads the invoice's type from the database each time the menu state is computed for an
    // invoice. Types "2" and "3" switch off view and print and, through view, also the storno
    // action below.
    if (row && kind == DocumentKind::OutgoingInvoice)
        view = !IsCorrectiveOrStornoInvoice(row->number);
    m[A::View].enabled = m[A::Print].enabled = view;
    // 2. Void.
    m[A::Void].visible = row && !settlement && kind != DocumentKind::PaymentReminder;
    m[A::Void].enabled = m[A::Void].visible && !flagOn(value("RONTOTT")) && view;
    // The value is kept apart because section 5 sets the void action anew for invoices. The
    // follow-up actions must go by this first value, not by the later one.
    const bool voidEnabled = m[A::Void].enabled;
    // 3.
    m.separator = !settlement;
    m[A::NewFromData].visible = row && kind == DocumentKind::OutgoingInvoice;
    m.closeConfirmation.visible = m.closeConfirmation.enabled = row && kind == DocumentKind::Confirmation;
    // 4. Offers, confirmations and supplier orders.
    if (row && (kind == DocumentKind::Offer || kind == DocumentKind::Confirmation ||
                kind == DocumentKind::SupplierOrder)) {
        // The pairs are visible and enabled. An action that is not set here keeps its initial
        // state.
        m[A::Modify] = {true, voidEnabled};
        // An offer can be confirmed once: as soon as MEGRENDELES holds a number other than 0, the
        // action stays visible but disabled. The confirmation and the supplier order use SZLA in
        // the same way.
        if (kind == DocumentKind::Offer)
            m[A::ConfirmationFromOffer] = {true, zeroOrNull(value("MEGRENDELES")) && voidEnabled && view};
        if (kind == DocumentKind::Confirmation)
            m[A::InvoiceFromConfirmation] = {true, textEmpty(value("SZLA")) && voidEnabled && view};
        if (kind == DocumentKind::SupplierOrder)
            m[A::IncomingInvoiceFromOrder] = {true, textEmpty(value("SZLA")) && value("BIZSZAM").isNull() &&
                                                        voidEnabled && view};
    }
    // 5. Outgoing invoices.
    if (row && kind == DocumentKind::OutgoingInvoice) {
        const QString type = value("TIPUS").toString().trimmed();
        // For these invoices the corrective action is visible but disabled and new-from-data is
        // disabled as well. Otherwise a corrective one needs an invoice that is neither storno nor
        // corrective itself and has no HELYESBITOSZAM yet.
        if (flagOn(value("EGYSZERUSITETT"))) {
            m[A::Corrective] = {true, false};
            m[A::NewFromData].enabled = false;
        } else {
            m[A::NewFromData].enabled = true;
            m[A::Corrective] = {true, !flagOn(value("STORNO")) && !flagOn(value("HELYESBITO")) &&
                                          textEmpty(value("HELYESBITOSZAM"))};
        }
        m[A::Storno].visible = true;
        // Type "4" without the HELYESBITO flag cannot be reversed. Any other invoice can if it is
        // not a storno, has no STORNOSZAM and passed the first void check.
        if (type == QLatin1String("4") && !flagOn(value("HELYESBITO")))
            m[A::Storno].enabled = false;
        else
            m[A::Storno].enabled =
                !flagOn(value("STORNO")) && textEmpty(value("STORNOSZAM")) && voidEnabled && view;
        // This replaces the value set in section 2. An invoice of type "2" or "3" can be voided
        // even with invoicesVoidable off, and although its view is disabled.
        m[A::Void].enabled = invoicesVoidable || type == QLatin1String("2") || type == QLatin1String("3");
    }
    // 6. Delivery notes.
    if (row && kind == DocumentKind::DeliveryNote)
        m[A::InvoiceFromDeliveryNote] = {true, textEmpty(value("SZLA")) && voidEnabled && view};
    // Only what the kind's owner carries out can be started.
    for (size_t i = 0; i < m.actions.size(); ++i)
        if (!row || !DocumentActions().Offers(kind, DocumentAction(i)))
            m.actions[i].enabled = false;
    return m;
}

QString CustomerDocuments::RightFor(DocumentAction action, DocumentKind kind) {
    using A = DocumentAction;
    using K = DocumentKind;
    struct Entry {
        A action;
        K kind;
        const char* right;
    };
    // The right depends on the pair of action and kind, as the same action needs another right for
    // another kind. A new action or kind needs its own entries here.
    static const Entry rights[] = {
        {A::View, K::Offer, "ARAJANLAT_KIVETIT"},
        {A::View, K::Confirmation, "VISSZAIGAZOLAS_KIVETIT"},
        {A::View, K::SupplierOrder, "MEGRENDELES_KIVETIT"},
        {A::View, K::OutgoingInvoice, "SZAMLA_KIVETIT"},
        {A::View, K::DeliveryNote, "SZALLITO_KIVETIT"},
        {A::Print, K::Offer, "ARAJANLAT_NYOMTATAS"},
        {A::Print, K::Confirmation, "VISSZAIGAZOLAS_NYOMTATAS"},
        {A::Print, K::SupplierOrder, "VISSZAIGAZOLAS_NYOMTATAS"},
        {A::Print, K::OutgoingInvoice, "SZAMLA_NYOMTATAS"},
        {A::Print, K::DeliveryNote, "SZALLITO_NYOMTATAS"},
        {A::Void, K::Offer, "ARAJANLAT_RONTAS"},
        {A::Void, K::Confirmation, "VISSZAIGAZOLAS_RONTAS"},
        {A::Void, K::SupplierOrder, "MEGRENDELES_RONTAS"},
        {A::Void, K::OutgoingInvoice, "SZAMLA_RONTAS"},
        {A::Void, K::DeliveryNote, "SZALLITO_RONTAS"},
        {A::Modify, K::Offer, "ARAJANLAT_KIALLITAS"},
        {A::Modify, K::Confirmation, "VISSZAIGAZOLAS_KIALLITAS"},
        {A::Modify, K::SupplierOrder, "MEGRENDELES_KIALLITAS"},
        {A::ConfirmationFromOffer, K::Offer, "ARAJANLAT_VISSZAIGAZOLAS"},
        {A::InvoiceFromConfirmation, K::Confirmation, "VISSZAIGAZOLAS_SZAMLA_KIALLITAS"},
        {A::IncomingInvoiceFromOrder, K::SupplierOrder, "MEGRENDELES_BEJOVOSZAMLA_KIALLITAS"},
        {A::NewFromData, K::OutgoingInvoice, "SZAMLA_KIALLITAS"},
        {A::InvoiceFromDeliveryNote, K::DeliveryNote, "SZALLITO_SZAMLAZAS"},
        {A::Storno, K::OutgoingInvoice, "SZAMLA_STORNO"},
        {A::Corrective, K::OutgoingInvoice, "ELOLEGSZAMLA_STORNO"},
    };
    for (const Entry& e : rights)
        if (e.action == action && e.kind == kind)
            return QString::fromLatin1(e.right);
    // An empty result means that the table has no entry for the pair, as for viewing a payment
    // reminder; it is not the name of a right.
    return {};
}

} // namespace cv
