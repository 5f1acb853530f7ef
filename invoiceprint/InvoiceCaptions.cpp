// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoiceprint/InvoiceCaptions.h"

#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/Translation.h"

namespace cv {

// Supplies the wording printed on an invoice. A dictionary object copies coded captions out of a
// dataset into memory, so later lookups need no open dataset. The other texts are looked up by key
// in the stored translations, in the column the caller names where one is taken, and fall back to
// a built-in Hungarian default when nothing is stored. The legal compliance sentences form a group
// of their own that can be loaded again under a date-dependent key suffix. The title code is
// worked out separately, from the invoice's flags alone.
void InvoiceDictionary::load(DataSet& dictionary) {
    m_rows.clear();
    // The dataset is handed back as it was found: one that was already open stays open, one opened
    // here is closed again below, also after a caught failure.
    const bool wasOpen = dictionary.isActive();
    try {
        if (!wasOpen)
            dictionary.open();
        const Field* kod = dictionary.findField(QStringLiteral("KOD"));
        QList<const Field*> columns;
        for (int i = 0; i < 6; ++i)
            columns << dictionary.findField(QStringLiteral("NYELV%1").arg(i));
        // Without a KOD field the loop doesn't run and the dictionary stays empty.
        for (int row = 0; kod && row < dictionary.recordCount(); ++row) {
            QStringList texts;
            // A missing language field still adds an empty string, so that position n in the list
            // keeps meaning NYELVn.
            for (const Field* f : std::as_const(columns))
                texts << (f ? dictionary.valueAt(row, *f).toString() : QString());
            m_rows.insert(dictionary.valueAt(row, *kod).toInt(), texts);
        }
    } catch (const std::exception&) {
        // A dictionary that cannot be read leaves the designed captions.
        m_rows.clear();
    }
    if (!wasOpen)
        dictionary.close();
}

// An out-of-range column is clamped, so -1 reads column 0 and 7 reads column 5. An unknown code
// gives an empty string.
QString InvoiceDictionary::text(int code, int column) const {
    return m_rows.value(code).value(qBound(0, column, 5));
}

namespace {

struct TextDefault {
    const char* key;
    const char* hungarian;
};

// Hungarian fallbacks, whatever column was asked for. The keys must match the literals used in the
// loaders below character by character, "msgStrono..." included, or the fallback comes back empty.
// The %s marks are left in the text here.
const TextDefault kDefaults[] = {
    {"msgAzonnaliNyomtatas", "Azonnali nyomtatás"},
    {"msgBejovoSzamla", "Bejövő számla"},
    {"msgNincsLejartTartozasSkontovalUtalhato",
     "Amennyiben nincs lejárt tartozása %s % skontóval utalható összeg:"},
    {"msgAzaz", "azaz"},
    {"msgBizonylatotNyomtatta", "A bizonylatot nyomtatta:"},
    {"msgElektroSzamla", "Elektronikus formában kiállított számla"},
    {"msgElektroSzamlaMasolat", "Elektronikus számla másolata"},
    {"msgEredetiBizMasolata", "Az eredeti bizonylat másolata, csak tájékoztatásra!"},
    {"msgKeszletrevetel", "(készletrevétellel)"},
    {"msgKeszletrevetelNelkul", "(készletrevétel nélkül)"},
    {"msgBejovoSzamlaNyomtatvany", "Bejövő számla nyomtatvány"},
    {"msgAr", "Ár"},
    {"msgMinta", "(Minta)"},
    {"msgGarancialisHataridoIg", "%s-ig"},
    {"msgNyomtatvanyByCorvantis", "Ez a nyomtatvány a Corvantis Kft. rendszerével készült."},
    {"msgSzamlaByCorvantis", "Ez a számla a Corvantis Kft. rendszerével készült."},
    {"msgHelyesbitoSzamlaByCorvantis", "Ez a helyesbítő számla a Corvantis Kft. rendszerével készült."},
    {"msgStronoSzamlaByCorvantis", "Ez a stornó számla a Corvantis Kft. rendszerével készült."},
    {"msgElolegSzamlaByCorvantis", "Ez az előlegszámla a Corvantis Kft. rendszerével készült."},
    {"msgOldal", "#\".oldal\""},
    {"msgSzamlaMegfelel",
     "A számla a 34/1999 (XII.26) PM rendelettel módosított 24/1995 (XI.22) PM rendeletnek megfelel."},
    {"msgHelyesbitoSzamlaMegfelel", "A helyesbítő számla a 34/1999 (XII.26) PM rendelettel módosított "
                                    "24/1995 (XI.22) PM rendeletnek megfelel."},
    {"msgStronoSzamlaMegfelel",
     "A stornó számla a 34/1999 (XII.26) PM rendelettel módosított 24/1995 (XI.22) PM rendeletnek megfelel."},
    {"msgElolegSzamlaMegfelel",
     "A előlegszámla a 34/1999 (XII.26) PM rendelettel módosított 24/1995 (XI.22) PM rendeletnek megfelel."},
};

// The text is sought under the module's object name, or under an empty name when there is no
// module. An empty result counts as not stored.
QString formText(const QObject* module, const QString& key, const QString& column) {
    const QString text = GetFormTextInColumn(module ? module->objectName() : QString(), key, column);
    return ChooseString(!text.isEmpty(), text, InvoicePrintTextDefault(key));
}

// Takes no column, unlike formText, so the caller's choice of print language has no effect on
// these texts.
QString programText(const QObject* module, const QString& key) {
    const QString text = GetComponentFormText(key, module);
    return ChooseString(!text.isEmpty(), text, InvoicePrintTextDefault(key));
}

} // namespace

// An unknown key gives an empty string, not an error.
QString InvoicePrintTextDefault(const QString& key) {
    for (const TextDefault& d : kDefaults)
        if (key == QLatin1String(d.key))
            return QString::fromUtf8(d.hungarian);
    return {};
}

// Two columns are used: makerColumn for the "ByCorvantis" lines and the page mark, column for the
// other texts that take one.
InvoicePrintTexts LoadInvoicePrintTexts(const QObject* module, const QString& column,
                                        const QString& makerColumn) {
    InvoicePrintTexts t;
    t.azonnaliNyomtatas = programText(module, QStringLiteral("msgAzonnaliNyomtatas"));
    t.bejovoSzamla = programText(module, QStringLiteral("msgBejovoSzamla"));
    t.garancialisHataridoIg = programText(module, QStringLiteral("msgGarancialisHataridoIg"));
    t.skonto = formText(module, QStringLiteral("msgNincsLejartTartozasSkontovalUtalhato"), column);
    // This word is read from the general messages, not from the module's form texts, so it needs
    // its own fallback.
    const QString azaz = GetMessageTextInColumn(QStringLiteral("msgAzaz"), column);
    t.azaz = ChooseString(!azaz.isEmpty(), azaz, InvoicePrintTextDefault(QStringLiteral("msgAzaz")));
    t.bizonylatotNyomtatta = formText(module, QStringLiteral("msgBizonylatotNyomtatta"), column);
    t.elektroSzamla = formText(module, QStringLiteral("msgElektroSzamla"), column);
    t.elektroSzamlaMasolat = formText(module, QStringLiteral("msgElektroSzamlaMasolat"), column);
    t.eredetiBizMasolata = formText(module, QStringLiteral("msgEredetiBizMasolata"), column);
    t.keszletrevetel = formText(module, QStringLiteral("msgKeszletrevetel"), column);
    t.keszletrevetelNelkul = formText(module, QStringLiteral("msgKeszletrevetelNelkul"), column);
    t.bejovoSzamlaNyomtatvany = formText(module, QStringLiteral("msgBejovoSzamlaNyomtatvany"), column);
    t.ar = formText(module, QStringLiteral("msgAr"), column);
    t.minta = formText(module, QStringLiteral("msgMinta"), column);
    t.nyomtatvanyByCorvantis = formText(module, QStringLiteral("msgNyomtatvanyByCorvantis"), makerColumn);
    t.szamlaByCorvantis = formText(module, QStringLiteral("msgSzamlaByCorvantis"), makerColumn);
    t.helyesbitoSzamlaByCorvantis =
        formText(module, QStringLiteral("msgHelyesbitoSzamlaByCorvantis"), makerColumn);
    t.stornoSzamlaByCorvantis = formText(module, QStringLiteral("msgStronoSzamlaByCorvantis"), makerColumn);
    t.elolegSzamlaByCorvantis = formText(module, QStringLiteral("msgElolegSzamlaByCorvantis"), makerColumn);
    t.oldal = formText(module, QStringLiteral("msgOldal"), makerColumn);
    // The empty suffix loads the undated wording. A later LoadComplianceTexts call with a suffix
    // replaces just these four fields.
    LoadComplianceTexts(t, module, column, QString());
    return t;
}

// Picks the key suffix for the wording in force on d. With limits of 1 January 2008, 1 October
// 2008 and 1 January 2010, 15 March 2008 gives "2008", 5 May 2009 gives "20081001", and both 2007
// and 2010 give an empty suffix.
QString LegalTextSuffix(const QDate& d, const QDate& date2008, const QDate& date20081001,
                        const QDate& date2010) {
    QString suffix;
    // The later limit is tested first, since a date past it also passes the 2008 test.
    if (d >= date20081001)
        suffix = QStringLiteral("20081001");
    else if (d >= date2008)
        suffix = QStringLiteral("2008");
    // From this date on the undated key applies again, so this must come after the choice above.
    if (d >= date2010)
        suffix.clear();
    return suffix;
}

void LoadComplianceTexts(InvoicePrintTexts& t, const QObject* module, const QString& column,
                         const QString& suffix) {
    // The suffix is part of the stored key only; the default is sought under the bare key. With
    // "2008", msgSzamlaMegfelel2008 is looked up, and if it is empty the built-in
    // msgSzamlaMegfelel text is used, not the stored undated one.
    const auto text = [&](const char* key) {
        const QString k = QLatin1String(key) + suffix;
        const QString found = GetFormTextInColumn(module ? module->objectName() : QString(), k, column);
        return ChooseString(!found.isEmpty(), found, InvoicePrintTextDefault(QLatin1String(key)));
    };
    t.szamlaMegfelel = text("msgSzamlaMegfelel");
    t.helyesbitoSzamlaMegfelel = text("msgHelyesbitoSzamlaMegfelel");
    t.stornoSzamlaMegfelel = text("msgStronoSzamlaMegfelel");
    t.elolegSzamlaMegfelel = text("msgElolegSzamlaMegfelel");
}

// The order of the tests decides when several flags are set: storno comes before corrective, and a
// corrective invoice gets 2 even if it is simplified or an advance.
int InvoiceTitleCode(const InvoiceTitleKind& k) {
    if (k.storno)
        return k.simplified ? 57 : 39;
    if (k.corrective)
        return 2;
    // With a related storno or corrective number, simplified outranks advance; without one,
    // advance is tested first. An invoice that is both gets 55 here but 42 below.
    if (k.hasStornoNumber || k.hasCorrectiveNumber)
        return k.simplified ? 55 : k.advance ? 42 : 1;
    if (k.advance)
        return 42;
    if (k.simplified)
        return 55;
    return 1;
}

} // namespace cv
