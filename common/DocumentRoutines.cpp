// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/DocumentRoutines.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/LanguageFormats.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Stock.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace cv {

namespace {

// Product codes of the zero-quantity lines the latest merge deleted, joined with ", ".
// MergeIdenticalItemLines clears it at its start, even when it only checks, so a caller has to
// read it before the next run.
QString g_removedCodes;

DbConnection& company() {
    return DataModule().CompanyConnection();
}

// Restores the window's flag and the dataset's controls however the merge ends.
struct MergeGuard {
    DataSet& items;
    bool& flag;
    bool saved;
    // The flag's old value is kept rather than assumed false, so a merge started while events are
    // already suppressed leaves them suppressed afterwards.
    MergeGuard(DataSet& d, bool& f)
        : items(d)
        , flag(f)
        , saved(f) {
        items.disableControls();
        flag = true;
    }
    // The flag goes back last: ending a pending edit and enabling the controls still happen with
    // the window's events suppressed.
    ~MergeGuard() {
        items.checkBrowseMode();
        items.enableControls();
        flag = saved;
    }
};

// Rows count from 0 here, while setRecNo counts from 1; that is why the merge passes row + 1 to
// it. The read goes through a const dataset, so the loops can look at other rows while one is
// current.
QVariant valueAt(const DataSet& d, int row, const QString& field) {
    return d.valueAt(row, d.fieldByName(field));
}

// The line break between the parts keeps neighbouring values apart: "1" and "23" give another key
// than "12" and "3". Values are compared as text.
QString recordKey(const DataSet& items, int row, const QStringList& keyFields) {
    QStringList parts;
    for (const QString& field : keyFields)
        parts << valueAt(items, row, field).toString();
    return parts.join(QLatin1Char('\n'));
}

// Sets a data field of the row being edited when the dataset has it.
void setIfPresent(DataSet& d, const QString& field, const QVariant& value) {
    // The source rows carry more columns than the editor's datasets may have, so an unknown field
    // is passed over silently, and a calculated one is never written.
    Field* f = d.findField(field);
    if (f && !f->isCalculated())
        f->setValue(value);
}

// A field the dataset lacks counts as 0, so the arithmetic on item lines works for datasets with
// different field sets.
double numberOf(const DataSet& d, const QString& field) {
    const Field* f = d.findField(field);
    return f ? f->asFloat() : 0;
}

// The column name is put into the SQL text itself and must be a constant of this code; only the
// invoice number is bound as a parameter.
QVariant invoiceColumn(const char* column, const QString& invoiceNumber) {
    return company().scalar(
        QStringLiteral("SELECT %1 FROM kimeno WHERE szamlaszam = ?").arg(QLatin1String(column)),
        {invoiceNumber});
}

// An invalid value, a null and 0 are false; every other integer is true.
bool flagOf(const QVariant& v) {
    return v.isValid() && !v.isNull() && v.toInt() != 0;
}

// Two values differ only when they are unequal both as variants and as text, so an integer 5 and
// the text "5" count as the same. A field missing from a record reads as an invalid value with
// empty text and therefore matches an empty text on the other side.
bool sameValues(const QSqlRecord& listRow, const QSqlRecord& stored, const QStringList& fields) {
    for (const QString& field : fields)
        if (listRow.value(field) != stored.value(field) &&
            listRow.value(field).toString() != stored.value(field).toString())
            return false;
    return true;
}

// Gives the first row found, or a record without fields when there is none; callers test isEmpty()
// or loop over count(), which then does nothing.
QSqlRecord storedRow(const QString& sql, const QVariant& key) {
    QSqlQuery q = company().exec(sql, {key});
    return q.next() ? q.record() : QSqlRecord();
}

void copyInvoiceHeader(bool incoming, const QSqlRecord& s, IInvoiceEditor& editor) {
    DataSet& h = editor.header();
    // The editor works with one header row: it is created when missing and overwritten otherwise,
    // so values of fields the source lacks stay as they were.
    if (h.isEmpty())
        h.append();
    else
        h.edit();
    for (int i = 0; i < s.count(); ++i) {
        // Both correction fields are left to the code below the loop, because they depend on what
        // the editor is creating and not on the source invoice.
        const QString name = s.fieldName(i).toUpper();
        if (name == QLatin1String("HELYESBITOSZAM") || name == QLatin1String("HELYESBITO"))
            continue;
        // Null, zero and negative codes are not copied, so the header keeps the value it already
        // has in these two fields.
        if ((name == QLatin1String("IS_SZALLMOD") || name == QLatin1String("IS_UGYLETKOD")) &&
            s.value(i).toInt() <= 0)
            continue;
        setIfPresent(h, name, s.value(i));
    }
    // A source without a language column gets language 0 instead of what the header held before.
    if (s.indexOf(QStringLiteral("nyelv")) < 0)
        setIfPresent(h, QStringLiteral("NYELV"), 0);
    // From here on the values override what the loop has just copied: the copy is dated today,
    // unpaid, not voided and without a storno number. Moving these lines above the loop would
    // bring the source's dates and payment back.
    const QDate today = QDate::currentDate();
    setIfPresent(h, QStringLiteral("RONTOTT"), false);
    setIfPresent(h, QStringLiteral("KELT"), today);
    setIfPresent(h, QStringLiteral("ESEDEKESSEG"), today);
    setIfPresent(h, QStringLiteral("TELJESITES"), today);
    setIfPresent(h, QStringLiteral("STORNO"), false);
    setIfPresent(h, QStringLiteral("STORNOSZAM"), QString());
    setIfPresent(h, QStringLiteral("KIEGYENLITVE"), 0.0);
    setIfPresent(h, QStringLiteral("KIFIZETES"), QVariant());
    setIfPresent(h, QStringLiteral("HELYESBITO"), editor.isCorrective());
    // A corrective invoice records the number of the invoice it was copied from; for other
    // invoices the field is not touched.
    if (editor.isCorrective())
        setIfPresent(h, QStringLiteral("HELYESBITOSZAM"), s.value(QStringLiteral("SZAMLASZAM")));
    setIfPresent(h, QStringLiteral("PELDANYSZAM"),
                 ReadCompanySettingInt(incoming ? QStringLiteral("Bizonylat peldany")
                                                : QStringLiteral("Szamla peldany"),
                                       QStringLiteral("1")));
    h.post();
}

// The item rows of the source invoice, lines with a discount of 100 percent left out.
QList<QSqlRecord> sourceItems(bool incoming, const QSqlRecord& s) {
    // The trimmed invoice type chooses the movement code under which the lines were booked:
    // incoming type "1" reads "Q", other incoming ones "D"; outgoing type "3" reads "E", other
    // outgoing ones "S". Incoming lines are found by the KOD as text, outgoing ones by the invoice
    // number.
    const QString type = s.value(QStringLiteral("TIPUS")).toString().trimmed();
    QVariant document;
    QString code;
    if (incoming) {
        document = s.value(QStringLiteral("KOD")).toString();
        code = type == QLatin1String("1") ? QStringLiteral("Q") : QStringLiteral("D");
    } else {
        document = s.value(QStringLiteral("SZAMLASZAM"));
        code = type == QLatin1String("3") ? QStringLiteral("E") : QStringLiteral("S");
    }
    QList<QSqlRecord> rows;
    // The column order matters. Where konyv2 and konyv share a name, the copying loop in
    // copyInvoiceLine writes konyv's value last, while a lookup by name in the record finds
    // konyv2's first. A null discount counts as 0, so such lines are kept.
    QSqlQuery q = company().exec(
        QStringLiteral("SELECT k2.*, k.* FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam "
                       "WHERE k.bizonylatszam = ? AND k.mozgaskod = ? "
                       "AND coalesce(k2.engedmenyszazalek, 0) <> 100 ORDER BY k.sorszam"),
        {document, code});
    while (q.next())
        rows << q.record();
    return rows;
}

// Appends one line: the source columns are copied as they are, then quantity, price, amounts and
// weight are worked out again over them, the editor recalculates the line, and it is posted. The
// steps read each other's results, so their order is part of the calculation.
void copyInvoiceLine(bool incoming, const QSqlRecord& src, IInvoiceEditor& editor) {
    DataSet& t = editor.items();
    const SessionState& s = Session();
    const bool corrective = editor.isCorrective();
    t.append();
    for (int i = 0; i < src.count(); ++i)
        setIfPresent(t, src.fieldName(i), src.value(i));
    // num reads the new line as it stands at that moment, including values set a step earlier;
    // srcNum reads the untouched source. Swapping one for the other changes the sign or the
    // currency of the result.
    auto num = [&](const char* field) { return numberOf(t, QLatin1String(field)); };
    auto srcNum = [&](const char* field) { return src.value(QLatin1String(field)).toDouble(); };
    auto set = [&](const char* field, const QVariant& v) { setIfPresent(t, QLatin1String(field), v); };
    const int product = src.value(QStringLiteral("ARUKOD")).toInt();
    // The warehouse is the movement's destination for an incoming invoice and its source for an
    // outgoing one.
    const int warehouse = src.value(incoming ? QStringLiteral("CEL") : QStringLiteral("FORRAS")).toInt();
    editor.checkComponentStock(warehouse, product);
    set("RAKTAR", warehouse);
    const double quantity = srcNum("MENNYISEG");
    // The other cost is stored for the whole line and needed per unit. A line with zero quantity
    // has no unit share, which also avoids dividing by zero.
    const double otherCost = quantity == 0 ? 0 : srcNum("EGYEBKOLTSEG") / quantity;
    // A corrective line reverses the source line and remembers its row number. The weight is
    // negated together with the quantity so that the division further down gives a positive unit
    // weight again.
    if (corrective) {
        set("MENNYISEG", -num("MENNYISEG"));
        set("EGYSEGSULY", -num("EGYSEGSULY"));
        set("SABLONSZAM", src.value(QStringLiteral("SORSZAM")));
    }
    // A missing or zero exchange rate counts as 1, since the amounts below are divided by it.
    const double rate = srcNum("ARFOLYAM") == 0 ? 1 : srcNum("ARFOLYAM");
    const bool baseCurrency = src.value(QStringLiteral("VALUTAKOD")).toInt() == s.BaseCurrencyCode;
    // Only an incoming line in the base currency without other cost keeps its copied price and
    // amounts here. For the rest the unit cost is taken off and the price converted: a price of
    // 4100 with 100 other cost at rate 400 becomes (4100 - 100) / 400 = 10.
    if (!(incoming && otherCost == 0 && baseCurrency)) {
        set("EGYSEGAR", RoundOnServer(s.UnitPriceDecimals, (num("EGYSEGAR") - otherCost) / rate));
        // An incoming line converts its stored net; an outgoing one multiplies the price just
        // rounded by the signed quantity, so the price has to be set first.
        const double net =
            incoming ? srcNum("NETTO") / rate : CalcNetValue(num("EGYSEGAR"), num("MENNYISEG"));
        set("NETTO", net);
        // Where the dataset calculates the VAT amount itself it cannot be written, and the
        // outgoing gross comes from net and VAT rate. Otherwise VAT is set here and added to the
        // net.
        const Field* vatField = t.findField(QStringLiteral("AFAERTEK"));
        if (vatField && vatField->isCalculated()) {
            set("BRUTTO", incoming ? srcNum("BRUTTO") / rate : CalcGrossFromNet(net, num("AFAKULCS")));
        } else {
            // The stored VAT is converted and turned negative on a corrective line. At rate 1 a
            // source VAT of 2700 becomes -2700, and with a net of -10000 an outgoing line gets a
            // gross of -12700.
            const double vat =
                editor.isWithoutVat()
                    ? 0
                    : RoundOnServer(s.VatDecimals, (corrective ? -1 : 1) * srcNum("AFAERTEK") / rate);
            set("AFAERTEK", vat);
            set("BRUTTO", incoming ? srcNum("BRUTTO") / rate : RoundOnServer(s.GrossDecimals, vat + net));
        }
        // An advance invoice takes the source's converted gross itself, replacing the value either
        // branch above has set, so rounding of price and VAT cannot shift it.
        if (editor.isAdvanceInvoice() && !corrective)
            set("BRUTTO", RoundOnServer(s.GrossDecimals, srcNum("BRUTTO") / rate));
    }
    set("ARUARUKOD", GetProductCode(product));
    set("SZOLGALTATAS", IsServiceProduct(product));
    if (t.findField(QStringLiteral("EGYSEGSULY"))) {
        // The copied EGYSEGSULY is taken as the weight of the whole line: it goes to NETTOSULY,
        // then is divided by the quantity. A weight of 10 for 5 pieces gives 2; on a corrective
        // line -10 / -5 gives 2 as well. With zero quantity it stays undivided.
        const double weight = num("EGYSEGSULY");
        set("NETTOSULY", RoundOnServer(s.WeightDecimals, weight));
        if (num("MENNYISEG") != 0)
            set("EGYSEGSULY", RoundOnServer(s.WeightDecimals, weight / num("MENNYISEG")));
    }
    set("TETELSORSZAM", t.recNo()); // the line's place in the items
    // The reference to an advance invoice is carried over only when positive and not on a
    // corrective line; otherwise 0 is stored.
    const int advance = src.value(QStringLiteral("ELOLEGSZAM")).toInt();
    set("ELOLEGSZAM", advance > 0 && !corrective ? advance : 0);
    set("EREDETIKONYVSORSZAM", src.value(QStringLiteral("SORSZAM")));
    editor.recalculateItemLine();
    // Read after the recalculation and before the post, while the new line is surely the current
    // row.
    const double lineQuantity = num("MENNYISEG");
    t.post();
    // The quantity leaving the warehouse is passed as a negative change. Corrective and advance
    // invoices skip the check.
    if (!corrective && !editor.isAdvanceInvoice())
        editor.checkStockAvailable(warehouse, product, -lineQuantity);
}

// Pairs of placeholder and column alias in the query of ReplaceStaffPlaceholders; an alias renamed
// there must be renamed here. The null column marks the placeholder filled with the login name.
const char* const kPlaceholders[][2] = {{"[KT_KOD]", "kod"},
                                        {"[KT_NEV]", "nev"},
                                        {"[KT_TEL]", "telefon"},
                                        {"[KT_MTEL]", "mobiltelefon"},
                                        {"[KT_BEOSZTAS]", "beosztas"},
                                        {"[KT_EMAIL]", "email"},
                                        {"[KT_LOGIN]", nullptr},
                                        {"[KT_MONOGRAM]", "monogram"},
                                        {"[KT_RESZLEG]", "reszlegszam"},
                                        {"[KT_MUNKASZAM]", "munkaszam"},
                                        {"[KT_MEGKERTIPUS]", "megkeresestipus"},
                                        {"[KT_PROJEKT]", "projekt"}};

// Every occurrence replaced in place: the inserted text takes the format of what it replaces.
void replaceInEditor(QTextEdit* editor, const QString& placeholder, const QString& value) {
    if (!editor)
        return;
    QTextDocument* document = editor->document();
    QTextCursor edit(document);
    // The edit block covers every change to the document, whichever cursor makes it, so the user
    // undoes all replacements in one step.
    edit.beginEditBlock();
    QTextCursor found = document->find(placeholder, 0, QTextDocument::FindCaseSensitively);
    while (!found.isNull()) {
        found.insertText(value);
        // The search goes on behind the inserted text. A value that contains its own placeholder
        // is therefore not found again, and the loop ends.
        found = document->find(placeholder, found, QTextDocument::FindCaseSensitively);
    }
    edit.endEditBlock();
}

} // namespace

QString RemovedProductCodes() {
    return g_removedCodes;
}

// With `merge` false nothing is changed, and the result tells whether two lines share a key. With
// `merge` true, lines with equal keys are added into the first of them, lines left with zero
// quantity are deleted, and the result is true even when no line was merged.
bool MergeIdenticalItemLines(DataSet& items, const QStringList& keyFields, const QStringList& valueFields,
                             IDocumentWindow& window, bool merge) {
    g_removedCodes.clear();
    IProgressWindow* progress = window.batchProgress();
    const bool showProgress = progress && progress->isVisible();
    bool result = false;
    {
        // The inner block ends the guard before the closing message, so the user sees it with
        // controls enabled and the window's flag restored.
        MergeGuard guard(items, window.eventsSuppressed());
        items.checkBrowseMode();
        const int n = items.recordCount();
        if (showProgress) {
            progress->setCaption(merge ? Msg::MSG_AZONOS_TETELEK_OSSZEVONASA.text()
                                       : Msg::MSG_TETELOSSZEVONAS_LEHETOSEGEINEK_VIZSG.text());
            progress->setMax(n);
            progress->setPosition(0);
        }
        // Keys are taken once, before any sum is written, and no row is deleted until the
        // comparison is over. Row numbers, `keys` and `merged` therefore stay aligned throughout
        // the loops.
        QStringList keys;
        for (int row = 0; row < n; ++row) {
            keys << recordKey(items, row, keyFields);
            if (showProgress)
                QCoreApplication::processEvents();
        }
        QList<bool> merged(n, false);
        DataSet* links = merge ? window.linksFollowingMergedLines() : nullptr;
        // A check without merging stops at the first pair found.
        for (int i = 0; i < n - 1 && !(result && !merge); ++i) {
            if (showProgress)
                progress->stepIt();
            // An absorbed line needs no test as row i: its duplicates were already marked by the
            // first line of the group. With keys A, B, A, A, row 0 absorbs rows 2 and 3, and row 2
            // then finds nothing left.
            for (int j = i + 1; j < n; ++j) {
                if (merged[j] || keys[j] != keys[i])
                    continue;
                merged[j] = true;
                result = true;
                if (!merge)
                    break;
                // The document link of the absorbed line follows the line that absorbs it.
                if (links && links->locate(QStringLiteral("D_SORSZAM"),
                                           {valueAt(items, j, QStringLiteral("TetelSorszam"))})) {
                    links->edit();
                    links->fieldByName(QStringLiteral("D_SORSZAM"))
                        .setValue(valueAt(items, i, QStringLiteral("TetelSorszam")));
                    links->post();
                }
                // Reading row j does not depend on the current row, so the cursor stands on the
                // absorbing line while its sums are built. Quantities 2, 3 and 5 are posted as 5,
                // then as 10.
                items.setRecNo(i + 1);
                items.edit();
                for (const QString& field : valueFields) {
                    const double add = valueAt(items, j, field).toDouble();
                    // Adding zero is skipped, so an empty field is not turned into 0 for nothing.
                    if (add != 0) {
                        Field& f = items.fieldByName(field);
                        f.setValue(f.asFloat() + add);
                    }
                }
                items.post();
            }
        }
        if (merge) {
            // Deleting from the end keeps the numbers of the rows still to be deleted unchanged.
            for (int row = n - 1; row >= 0; --row)
                if (merged[row] && items.setRecNo(row + 1))
                    items.deleteRecord();
            QStringList removed;
            // Removes every line whose quantity is zero after the merge, such as 5 and -5 added
            // up, but also one that was zero from the start. The walk goes backwards, so codes are
            // prepended to list them in their order in the document.
            for (int row = items.recordCount() - 1; row >= 0; --row) {
                if (valueAt(items, row, QStringLiteral("MEnnyiseg")).toDouble() != 0)
                    continue;
                removed.prepend(valueAt(items, row, QStringLiteral("Arukod")).toString());
                items.setRecNo(row + 1);
                items.deleteRecord();
            }
            g_removedCodes = removed.join(QStringLiteral(", "));
            result = true;
        }
        if (showProgress)
            progress->setPosition(n);
    }
    if (!g_removedCodes.isEmpty())
        ShowInformation(Msg::MSG_KOTEGELES_0_MENNYISEG.arg(g_removedCodes));
    return result;
}

// Fills the editor in a fixed order: header, the editor's headerCopied reaction, item lines with
// events suppressed, then the texts. There is no rollback: an exception halfway leaves the parts
// copied so far in the editor.
void CopyInvoiceToEditor(bool incoming, const QSqlRecord& source, IInvoiceEditor& editor) {
    copyInvoiceHeader(incoming, source, editor);
    editor.headerCopied();
    // The source lines are in memory before the editor's items are emptied, so a failing query
    // leaves the existing lines in place.
    const QList<QSqlRecord> lines = sourceItems(incoming, source);
    bool& flag = editor.eventsSuppressed();
    // The previous value is put back on both ways out, the normal one and the rethrow; otherwise
    // the editor would go on ignoring its events.
    const bool saved = flag;
    flag = true;
    try {
        DataSet& items = editor.items();
        items.checkBrowseMode();
        while (!items.isEmpty() && items.first())
            items.deleteRecord();
        // Lines marked REJTETT in the source are not copied.
        for (const QSqlRecord& line : lines)
            if (!flagOf(line.value(QStringLiteral("REJTETT"))))
                copyInvoiceLine(incoming, line, editor);
    } catch (...) {
        flag = saved;
        throw;
    }
    flag = saved;
    DataSet& h = editor.header();
    // The texts are read from the stored invoice rather than from `source`. An incoming invoice
    // has its note selected under the name felsoszoveg, so the same loop puts it in the upper text
    // field. An invoice no longer stored writes nothing.
    const QSqlRecord texts =
        incoming
            ? storedRow(
                  QStringLiteral("SELECT egyedicim, megjegyzes AS felsoszoveg FROM bejovo WHERE kod = ?"),
                  source.value(QStringLiteral("KOD")))
            : storedRow(QStringLiteral(
                            "SELECT egyedicim, felsoszoveg, alsoszoveg FROM kimeno WHERE szamlaszam = ?"),
                        source.value(QStringLiteral("SZAMLASZAM")));
    h.first();
    h.edit();
    for (int i = 0; i < texts.count(); ++i)
        setIfPresent(h, texts.fieldName(i).toUpper(), texts.value(i));
    h.post();
    editor.showCustomerNameFromAddress();
}

// Compares only the state columns listed below; a change to any other column goes unnoticed. An
// invoice that no longer exists counts as changed.
bool IsInvoiceUnchanged(const QSqlRecord& listRow, const QString& invoiceNumber) {
    const QSqlRecord stored =
        storedRow(QStringLiteral("SELECT * FROM kimeno WHERE szamlaszam = ?"), invoiceNumber);
    return !stored.isEmpty() &&
           sameValues(listRow, stored,
                      {QStringLiteral("SZAMLASZAM"), QStringLiteral("RONTOTT"), QStringLiteral("STORNO"),
                       QStringLiteral("KIEGYENLITVE"), QStringLiteral("STORNOSZAM")});
}

// Works like IsInvoiceUnchanged, with the incoming invoice's key and without the storno columns.
bool IsIncomingInvoiceUnchanged(const QSqlRecord& listRow, int invoiceId) {
    const QSqlRecord stored = storedRow(QStringLiteral("SELECT * FROM bejovo WHERE kod = ?"), invoiceId);
    return !stored.isEmpty() &&
           sameValues(listRow, stored,
                      {QStringLiteral("KOD"), QStringLiteral("RONTOTT"), QStringLiteral("KIEGYENLITVE")});
}

// Looks only at the invoice's own helyesbitoszam; blanks alone count as no number.
bool HasCorrectingInvoice(const QString& invoiceNumber) {
    return !invoiceColumn("helyesbitoszam", invoiceNumber).toString().trimmed().isEmpty();
}

bool IsCorrectiveInvoice(const QString& invoiceNumber) {
    return flagOf(invoiceColumn("helyesbito", invoiceNumber));
}

bool IsInvoiceOfType4(const QString& invoiceNumber) {
    return invoiceColumn("tipus", invoiceNumber).toString().trimmed() == QLatin1String("4");
}

// The currency code is compared with the constant 1; when no valid value comes back the answer is
// false.
bool IsForeignCurrencyInvoice(const QString& invoiceNumber) {
    const QVariant currency = invoiceColumn("valutakod", invoiceNumber);
    return currency.isValid() && currency.toInt() != 1;
}

bool IsElectronicInvoice(const QString& invoiceNumber) {
    return flagOf(invoiceColumn("elektronikus", invoiceNumber));
}

// A missing date gives an empty text instead of a formatted one.
QString GetInvoiceFulfilmentDate(const QString& invoiceNumber) {
    const QVariant date = invoiceColumn("teljesites", invoiceNumber);
    return date.isNull() ? QString() : DateText(date.toDate());
}

// Doubt is settled in favour of domestic: an unknown invoice and an empty country both give true.
bool IsInvoiceCustomerDomestic(const QString& invoiceNumber) {
    QSqlQuery q = company().exec(
        QStringLiteral("SELECT ugyfelkod, ugyfelcimkod FROM kimeno WHERE szamlaszam = ?"), {invoiceNumber});
    if (!q.next())
        return true;
    const int customer = q.value(0).toInt(), address = q.value(1).toInt();
    // A non-zero address code means the invoice went to one of the customer's separate addresses,
    // whose country then decides; otherwise the customer's own record does.
    const QVariant country =
        address != 0
            ? company().scalar(QStringLiteral("SELECT orszag FROM ugyfel3 WHERE kod = ? AND cimkod = ?"),
                               {customer, address})
            : company().scalar(QStringLiteral("SELECT orszag FROM ugyfel2 WHERE kod = ?"), {customer});
    const QString name = country.toString().trimmed();
    // The home country's name only has to occur in the stored text, in any letter case, so
    // additions around the name do no harm.
    return !country.isValid() || name.isEmpty() ||
           name.contains(Session().HomeCountryName, Qt::CaseInsensitive);
}

// Writes straight to the stored invoice. The copy count is not among the columns
// IsInvoiceUnchanged compares, so this alone does not make a listed invoice look changed.
void SetInvoiceCopyCount(const QString& invoiceNumber, int count) {
    company().exec(QStringLiteral("UPDATE kimeno SET peldanyszam = ? WHERE szamlaszam = ?"),
                   {count, invoiceNumber});
}

bool CustomerWantsXmlInvoice(int customerId) {
    return flagOf(
        company().scalar(QStringLiteral("SELECT xmlkeszit FROM ugyfel2 WHERE kod = ?"), {customerId}));
}

// Takes back the payment date of invoices whose guarantee deadline is before today and whose
// settled amount does not match; a deadline of today is left alone. Both sides are rounded to
// kbrutto decimals, null meaning none: with 0 decimals, 1000.4 settled against 1000 due counts as
// paid. Voided invoices are skipped.
void ClearOverdueGuaranteePayments() {
    // The settled amount is compared with the gross and the performance guarantee as the invoice's
    // decimals show them, so that a float's last digits never make a paid invoice unpaid again.
    for (const char* table : {"kimeno", "bejovo"})
        company().exec(
            QStringLiteral("UPDATE %1 SET kifizetes = NULL WHERE (garancialis_hatarido IS NOT NULL) "
                           "AND (CAST(garancialis_hatarido AS date) < current_date) "
                           "AND (kifizetes IS NOT NULL AND kifizetes > '1900-01-01') "
                           "AND (round(CAST(kiegyenlitve AS numeric), coalesce(kbrutto, 0)) <> "
                           "round(CAST(brutto + coalesce(joteljesites, 0.0) * arfolyam AS numeric), "
                           "coalesce(kbrutto, 0))) "
                           "AND (rontott = 0)")
                .arg(QLatin1String(table)));
}

// Returns the stored atvezetve number itself, not just a yes or no. An unknown kind gives 0
// without a query, and only the table and column names fixed here enter the SQL text. Delivery
// notes ("Z") are looked up by sorszam, the others by kod.
int IsDocumentTransferred(const QString& kind, int id) {
    const char* table = kind == QLatin1String("J")   ? "arajanlat"
                        : kind == QLatin1String("R") ? "vmegrendeles"
                        : kind == QLatin1String("M") ? "szmegrendeles"
                        : kind == QLatin1String("Z") ? "kszallito"
                                                     : nullptr;
    if (!table)
        return 0;
    const char* key = kind == QLatin1String("Z") ? "sorszam" : "kod";
    return company()
        .scalar(QStringLiteral("SELECT atvezetve FROM %1 WHERE %2 = ?")
                    .arg(QLatin1String(table), QLatin1String(key)),
                {id})
        .toInt();
}

QString GetMovementKindCaption(const QString& code) {
    if (code.isEmpty())
        return QStringLiteral("n/a");
    // Only the first character of the code is classified; longer codes share the caption of their
    // first letter.
    switch (ClassifyMovementCode(code.left(1)).toLatin1()) {
    case 'A':
        return Msg::rsAtadasKisKBetuvel.text();
    case 'B':
    case 'D':
    case 'V':
        return Msg::rsBevetKisKBetuvel.text();
    case 'J':
    case 'R':
        return Msg::rsFuggoKivetKisKBetuvel.text();
    case 'M':
        return Msg::rsFuggoBevetKisKBetuvel.text();
    default: // E, K, Y and every goods-out code
        return Msg::rsKivetKisKBetuvel.text();
    }
}

QDate GetDefaultDocumentDate() {
    return GetDefaultDocumentDateOn(QDate::currentDate());
}

// Takes the date as a parameter, so the result depends on the setting and the company year but not
// on the clock.
QDate GetDefaultDocumentDateOn(const QDate& today) {
    if (ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("Időszakfelajánlás"),
                           QStringLiteral("Rendszerdátum szerint")) != QStringLiteral("Cégválasztás szerint"))
        return today;
    const int year = Session().CompanyYear;
    int day = today.day();
    // Keeps the date valid when the company year differs from today's: 29 February 2024 with
    // company year 2023 becomes 28 February 2023.
    if (today.month() == 2 && day == 29 && !QDate::isLeapYear(year))
        day = 28;
    return QDate(year, today.month(), day);
}

void ReplaceStaffPlaceholders(QTextEdit* first, QTextEdit* second) {
    const QString login = DataModule().LoginUserName();
    // The outer joins keep the staff member's row when a department, project or other lookup is
    // missing; that placeholder is then replaced with empty text.
    QSqlQuery q = company().exec(
        QStringLiteral(
            "SELECT u.kod AS kod, u.nev AS nev, u.mobiltelefon AS mobiltelefon, u.telefon AS telefon, "
            "b.megnevezes AS beosztas, u.email AS email, u.monogram AS monogram, m.munmegnev AS munkaszam, "
            "r.resznev AS reszlegszam, mt.megnevezes AS megkeresestipus, p.megnevezes AS projekt "
            "FROM crm_ugyintezo u LEFT OUTER JOIN crm_beosztas b ON u.beosztas = b.kod "
            "LEFT OUTER JOIN munkaszam m ON u.munkaszam = m.munkod "
            "LEFT OUTER JOIN reszleg r ON u.reszlegszam = r.reszkod "
            "LEFT OUTER JOIN crm_projekt p ON u.alap_projekt = p.kod "
            "LEFT OUTER JOIN crm_megkeresestipus mt ON u.alap_megkertipus = mt.kod "
            "WHERE u.loginname_id = ?"),
        {login});
    // Without a staff record for the login both texts stay as they are, the login placeholder
    // included.
    if (!q.next())
        return;
    // Placeholders are handled one after the other over the whole text, so an inserted value that
    // contains a later placeholder of the list has that one replaced too.
    for (const auto& [placeholder, column] : kPlaceholders) {
        const QString value = column ? q.value(QLatin1String(column)).toString() : login;
        replaceInEditor(first, QLatin1String(placeholder), value);
        replaceInEditor(second, QLatin1String(placeholder), value);
    }
}

bool IsInvoiceGroupAllowed(const QString& userName, int invoiceGroup) {
    // The coalesce makes a stored row with an empty permission count as allowed. It acts only on a
    // row that exists and supplies nothing when the user has none for this group.
    const QVariant allowed = company().scalar(
        QStringLiteral(
            "SELECT coalesce(engedelyezett, 1) AS engedelyezett FROM bszcsopengedelyek WHERE kod = ? "
            "AND username = ?"),
        {invoiceGroup, userName});
    return flagOf(allowed);
}

bool IsCashRegisterSimulated() {
    const QString key = QStringLiteral("Beállítások\\Pénztárgép");
    // Simulation is the default: unless this machine-wide value is exactly "1", the second setting
    // is not even read.
    if (ReadRegistryString(key, QStringLiteral("All_Cash_Registers"), QStringLiteral("0"),
                           Hive::LocalMachine) != QLatin1String("1"))
        return true;
    const QString simulated =
        ReadRegistryString(key, QStringLiteral("Pénztárgép szimulál"), QString(), Hive::LocalMachine);
    // The word "true" is accepted in any letter case beside the texts FlagTextToBool recognises.
    return FlagTextToBool(simulated) || simulated.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Maps numeric folder identifiers to Qt's standard locations; an identifier not listed gives an
// empty string, which callers have to expect.
QString GetSpecialFolderPath(QWidget*, int folderId) {
    QStandardPaths::StandardLocation location;
    switch (folderId) {
    case 0x0000: // desktop
    case 0x0010: // desktop folder
        location = QStandardPaths::DesktopLocation;
        break;
    case 0x0005: // documents
        location = QStandardPaths::DocumentsLocation;
        break;
    case 0x000D: // music
        location = QStandardPaths::MusicLocation;
        break;
    case 0x000E: // videos
        location = QStandardPaths::MoviesLocation;
        break;
    case 0x0027: // pictures
        location = QStandardPaths::PicturesLocation;
        break;
    case 0x001A: // roaming application data
        location = QStandardPaths::GenericConfigLocation;
        break;
    case 0x001C: // local application data
        location = QStandardPaths::GenericDataLocation;
        break;
    case 0x0020: // internet cache
        location = QStandardPaths::CacheLocation;
        break;
    case 0x0028: // the user's profile
        location = QStandardPaths::HomeLocation;
        break;
    default:
        return {};
    }
    QString path = QStandardPaths::writableLocation(location);
    // Trailing slashes are cut so that callers can append their own; the length test keeps a bare
    // "/" from becoming empty.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

bool AlwaysTrue() {
    return true;
}

} // namespace cv
