// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/sheetload/ImportModes.h"

namespace cv::sheetload {

// Holds, as constant data, what each import mode reads and writes. Small functions build the table
// descriptions, with server name, key prefix and typed columns, and ImportModes puts them together
// into one list. A mode is found by its enum value or its list text; from there tableOfKey takes
// the part of a mapping key before the point to a table, and column takes a bare name to its
// description. A name that is not found gives null, which callers have to test. The pointers lead
// into the object that was asked, so they hold no longer than it does.
const ColumnSpec* TableSpec::column(const QString& name) const {
    for (const ColumnSpec& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const TableSpec* ModeSpec::tableOfKey(const QString& key) const {
    const qsizetype point = key.indexOf(QLatin1Char('.'));
    // A key without a point names no table, even when the mode has a single one.
    if (point < 0)
        return nullptr;
    // "Ugyfel1.NEV" has its point at 7, which leaves "Ugyfel1". Blanks before the point are
    // dropped, so "Ugyfel1 .NEV" finds the same table.
    const QString prefix = key.left(point).trimmed();
    for (const TableSpec& t : tables)
        if (t.prefix.compare(prefix, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

namespace {

using K = ColumnKind;

// Keeps the order of the list, and that order matters: ReadServerColumns returns the server's
// columns in the same one, and TableWrite addresses columns by their position in it.
QList<ColumnSpec> columns(std::initializer_list<std::pair<const char*, ColumnKind>> list) {
    QList<ColumnSpec> out;
    // Upper case is needed because ReadServerColumns looks the names up, with regard to case,
    // among names the server has turned to upper case.
    for (const auto& [name, kind] : list)
        out << ColumnSpec{QString::fromLatin1(name).toUpper(), kind};
    return out;
}

// The customers' main table. Being first in its mode, it is where the identifier key is looked up,
// and its columns may take a combined source "A+B". KOD is the identity: ImportMapping::Parse
// refuses "Ugyfel1.KOD" as a target in section MEZOK but accepts KOD as the identifier.
TableSpec customerMain() {
    return {QStringLiteral("ugyfel1"), QStringLiteral("Ugyfel1"),
            columns({{"KOD", K::Identity},
                     {"NEV", K::Text},
                     {"IRSZAM", K::Text},
                     {"VAROS", K::Text},
                     {"UTCA", K::Text},
                     {"TOROLT", K::Flag},
                     {"BUILDNO", K::Integer},
                     {"UGYFELTERMEKKOD", K::Text}})};
}

// Its place as the second table matters: takesCombined looks at index 1 and lets a combined source
// feed the columns that are neither Text nor Memo. So FIZETESIMOD, an Integer, may take "A+B",
// while EMAIL and MEGJEGYZES may not. KOD is a plain Integer here, so the mapping check lets a
// sheet column feed it.
TableSpec customerTrade() {
    return {QStringLiteral("ugyfel2"), QStringLiteral("Ugyfel2"),
            columns({{"KOD", K::Integer},
                     {"UGYINTEZO", K::Text},
                     {"ORSZAG", K::Text},
                     {"TELEFON", K::Text},
                     {"FAX", K::Text},
                     {"WEB", K::Text},
                     {"EMAIL", K::Text},
                     {"BANKSZAMLA", K::Text},
                     {"ADOSZAM", K::Text},
                     {"ARSZAZALEK", K::Decimal},
                     {"FIZETESIMOD", K::Integer},
                     {"FIZETESESEDEKESSEG", K::Integer},
                     {"FELVITELDATUMA", K::DateTime},
                     {"UCSOP1", K::Integer},
                     {"UCSOP2", K::Integer},
                     {"UCSOP3", K::Integer},
                     {"MEGJEGYZES", K::Memo},
                     {"HASZNALANDOAR", K::Integer},
                     {"KFIZETESIMOD", K::Flag},
                     {"EUADOSZAM", K::Text},
                     {"ISOKOD", K::Text},
                     {"EUNYOMTATHAT", K::Flag},
                     {"HASZNALANDOAR2", K::Integer},
                     {"FOKSZAMVEVO", K::Text},
                     {"FOKSZAMSZALLITO", K::Text}})};
}

// The third table of the customers' mode. takesCombined knows the first two, so a source with "+"
// is refused for each column here, numbers and dates included. The telephone and fax parts are
// Text, which can keep leading zeros.
TableSpec customerCrm() {
    return {QStringLiteral("crm_ugyfel"), QStringLiteral("CRM_UGYFEL"),
            columns({{"KOD", K::Integer},
                     {"FORRAS", K::Integer},
                     {"LETSZAM", K::Integer},
                     {"EVES_BEVETEL", K::Float},
                     {"ALAPITAS_EVE", K::Integer},
                     {"ELEGEDETTSEG", K::Integer},
                     {"STATUSZ", K::Integer},
                     {"UTOLSOMODOSITAS", K::DateTime},
                     {"TEVEKENYSEGIKOR", K::Integer},
                     {"CEGFORMA", K::Integer},
                     {"HIRLEVEL", K::Flag},
                     {"ALAP_KAPCSOLATTARTO", K::Integer},
                     {"UTOLSOVASARLAS", K::DateTime},
                     {"TELEFON_ORSZAG", K::Text},
                     {"TELEFON_KORZET", K::Text},
                     {"TELEFON_SZAM", K::Text},
                     {"TELEFON_MELLEK", K::Text},
                     {"FAX_ORSZAG", K::Text},
                     {"FAX_KORZET", K::Text},
                     {"FAX_SZAM", K::Text},
                     {"FAX_MELLEK", K::Text}})};
}

// The caller gives the prefix, while the server's table is fixed. The prefix has to equal the part
// of the mapping keys before the point, apart from case: "CRM_UGYFEL_STRUKTURA.NEV" is cut at its
// point, at 20.
TableSpec contacts(const char* prefix) {
    return {QStringLiteral("crm_ugyfel_struktura"), QString::fromLatin1(prefix),
            columns({{"KOD", K::Identity},
                     {"UGYFELKOD", K::Integer},
                     {"NEV", K::Text},
                     {"TELEFON", K::Text},
                     {"MOBILTELEFON", K::Text},
                     {"FAX", K::Text},
                     {"CIMKOD", K::Integer},
                     {"ALAPERTELMEZETT", K::Flag},
                     {"STATUSZKOD", K::Integer},
                     {"EMAIL", K::Text},
                     {"SZULETESNAP", K::DateTime}})};
}

// The products' main table, so an identifier key must name one of these columns; one from Aru2 or
// Aru3, such as CIKKSZAM, is refused. ARUKOD is Text here, but an Integer in the price lists and
// the inquiries.
TableSpec productMain() {
    return {QStringLiteral("aru1"), QStringLiteral("Aru1"),
            columns({{"KOD", K::Identity},
                     {"HELY", K::Text},
                     {"ARUKOD", K::Text},
                     {"BUILDNO", K::Integer},
                     {"KNKOD", K::Text}})};
}

// Shares the names KOD and MEGJEGYZES with other tables, which is why mapping keys carry a prefix.
// There is no identity column, so the mapping check accepts each column as a target. Amounts and
// quantities are Float, whereas the customers' ARSZAZALEK is a Decimal.
TableSpec productPrices() {
    return {QStringLiteral("aru2"), QStringLiteral("Aru2"),
            columns({{"KOD", K::Integer},
                     {"MEE", K::Text},
                     {"MENNYISEG", K::Float},
                     {"VTSZ", K::Text},
                     {"AFAKOD", K::Text},
                     {"BESZERZESIAR", K::Float},
                     {"NETTO1", K::Float},
                     {"BRUTTO1", K::Float},
                     {"NETTO2", K::Float},
                     {"BRUTTO2", K::Float},
                     {"NETTO3", K::Float},
                     {"BRUTTO3", K::Float},
                     {"NETTO4", K::Float},
                     {"BRUTTO4", K::Float},
                     {"MEGJEGYZES", K::Memo},
                     {"ACSOP1", K::Integer},
                     {"ACSOP2", K::Integer},
                     {"ACSOP3", K::Integer},
                     {"SZOLGALTATAS", K::Flag},
                     {"MERLEGDB", K::Float},
                     {"MINMENNYISEG", K::Float},
                     {"MERLEGAR", K::Float},
                     {"ELSZAMOLOAR", K::Float},
                     {"VALUTAKOD1", K::Integer},
                     {"VNETTO1", K::Float},
                     {"VALUTAKOD2", K::Integer},
                     {"VNETTO2", K::Float},
                     {"VALUTAKOD3", K::Integer},
                     {"VNETTO3", K::Float},
                     {"VALUTAKOD4", K::Integer},
                     {"VNETTO4", K::Float},
                     {"KESZTERMEK", K::Flag},
                     {"SULY", K::Float},
                     {"PGEPGYUJTO", K::Integer},
                     {"FOKSZAMKIBELFOLD", K::Text},
                     {"FOKSZAMKIKULFOLD", K::Text},
                     {"FOKSZAMBE", K::Text}})};
}

// MEGNEVEZES is mandatory in the products' mode, but MEGNEVEZES1 to MEGNEVEZES5 are not:
// isMandatory compares whole names, so the shared beginning does not count.
TableSpec productNames() {
    return {QStringLiteral("aru3"), QStringLiteral("Aru3"),
            columns({{"KOD", K::Integer},
                     {"CIKKSZAM", K::Text},
                     {"MEGNEVEZES", K::Text},
                     {"MEGNEVEZES1", K::Text},
                     {"MEGNEVEZES2", K::Text},
                     {"MEGNEVEZES3", K::Text},
                     {"MEGNEVEZES4", K::Text},
                     {"MEGNEVEZES5", K::Text}})};
}

// The identity is SORSZAM, not KOD. KOD is an ordinary Integer that the sheet may feed, and the
// mode lists it as mandatory together with CIMKOD and NEV1.
TableSpec addresses() {
    return {QStringLiteral("ugyfel3"), QStringLiteral("Ugyfel3"),
            columns({{"SORSZAM", K::Identity},
                     {"KOD", K::Integer},
                     {"CIMKOD", K::Integer},
                     {"NEV1", K::Text},
                     {"NEV2", K::Text},
                     {"IRSZAM", K::Text},
                     {"VAROS", K::Text},
                     {"UTCA", K::Text},
                     {"ORSZAG", K::Text},
                     {"UGYINTEZO", K::Text}})};
}

// Each of the three columns is mandatory and none is an identity. The mapping file still needs an
// identifier key, and it has to name one of these three.
TableSpec prices() {
    return {QStringLiteral("aruarlista"), QStringLiteral("ARUARLISTA"),
            columns({{"ARUKOD", K::Integer}, {"ARLISTAKOD", K::Integer}, {"EGYSEGAR", K::Float}})};
}

// The one table here with a Uuid column, UID. UGYINTEZO is an Integer, though the customers'
// tables Ugyfel2 and Ugyfel3 have a Text column of that name, so a kind has to be looked up
// through the table and not by the bare name.
TableSpec inquiries() {
    return {QStringLiteral("crm_megkereses"), QStringLiteral("CRM_MEGKERESES"),
            columns({{"KOD", K::Identity},
                     {"UGYFELKOD", K::Integer},
                     {"KEZDOIDOPONT", K::DateTime},
                     {"ZAROIDOPONT", K::DateTime},
                     {"TIPUS", K::Integer},
                     {"KOZEG", K::Integer},
                     {"IRANY", K::Integer},
                     {"PROJEKT", K::Integer},
                     {"BIZONYLATSZAM", K::Text},
                     {"BIZONYLATTIPUS", K::Text},
                     {"EREDMENY", K::Integer},
                     {"MEGJEGYZES", K::Memo},
                     {"STATUSZ", K::Integer},
                     {"UGYINTEZO", K::Integer},
                     {"IDOTARTAM", K::Integer},
                     {"HIVASSZAM", K::Integer},
                     {"VARHATOBEVETEL", K::Float},
                     {"ARUKOD", K::Integer},
                     {"ACSOP1", K::Integer},
                     {"ACSOP2", K::Integer},
                     {"ACSOP3", K::Integer},
                     {"ROGZITES_IDOPONTJA", K::DateTime},
                     {"ROGZITO", K::Text},
                     {"CIMKOD", K::Integer},
                     {"EGYEDICIM", K::Memo},
                     {"UID", K::Uuid},
                     {"BUILDNO", K::Integer},
                     {"RIASZTAS", K::DateTime},
                     {"SABLONKOD", K::Integer},
                     {"TARGYKOD", K::Integer},
                     {"TARGY", K::Text},
                     {"TOROLT", K::Flag},
                     {"KAPCSTARTO", K::Integer}})};
}

} // namespace

// The list is built at the first call and lives until the program ends, so references and pointers
// into it may be kept. Callers should hold the reference rather than a copy, because ImportMapping
// compares tables by address.
const QList<ModeSpec>& ImportModes() {
    // The values are matched to ModeSpec's members by position: mode, text, mapping file,
    // mandatory names, tables, combined sources, right. Customers is the one mode that allows
    // combined sources. Contacts and Inquiries give an empty right, which means that none is
    // needed. The main table has to stay first in each table list.
    static const QList<ModeSpec> modes{
        {ImportMode::Customers,
         QStringLiteral("Ügyfélimportálás"),
         QStringLiteral("ugyfellista.ini"),
         QStringLiteral("NEV"),
         {customerMain(), customerTrade(), customerCrm()},
         true,
         QStringLiteral("UGYFEL_FELVITEL")},
        {ImportMode::Products,
         QStringLiteral("Termékimportálás"),
         QStringLiteral("arulista.ini"),
         QStringLiteral("MEGNEVEZES;MEE;AFAKULCS"),
         {productMain(), productPrices(), productNames()},
         false,
         QStringLiteral("ARU_FELVITEL")},
        {ImportMode::Addresses,
         QStringLiteral("Ügyfelek címeinek importálása"),
         QStringLiteral("tovabbicimlista.ini"),
         QStringLiteral("KOD;CIMKOD;NEV1"),
         {addresses()},
         false,
         QStringLiteral("UGYFEL_FELVITEL")},
        {ImportMode::Contacts,
         QStringLiteral("Ügyfelek ügyintézőinek importálása (CRM modul)"),
         QStringLiteral("ugyintezolista.ini"),
         QStringLiteral("NEV;UGYFELKOD"),
         {contacts("CRM_UGYFEL_STRUKTURA")},
         false,
         QString()},
        {ImportMode::PriceLists,
         QStringLiteral("Árlisták importálása"),
         QStringLiteral("arlista.ini"),
         QStringLiteral("ARUKOD;ARLISTAKOD;EGYSEGAR"),
         {prices()},
         false,
         QStringLiteral("ARU_FELVITEL")},
        {ImportMode::Inquiries,
         QStringLiteral("Megkeresések importálása (CRM modul)"),
         QStringLiteral("megkereseslista.ini"),
         QStringLiteral("IRANY;UGYINTEZO;KOZEG;STATUSZ;UGYFELKOD"),
         {inquiries()},
         false,
         QString()},
    };
    return modes;
}

const ModeSpec& ModeOf(ImportMode mode) {
    for (const ModeSpec& m : ImportModes())
        if (m.mode == mode)
            return m;
    // Each value of ImportMode has its entry above, so this is reached just for a number cast to
    // the enum from outside its range. A new mode without an entry would quietly be treated as
    // Customers.
    return ImportModes().front();
}

// Compares exactly, case and accents included, so the caller has to pass the text as the list
// holds it. The pointer leads into the static list and stays valid.
const ModeSpec* ModeOfText(const QString& text) {
    for (const ModeSpec& m : ImportModes())
        if (m.text == text)
            return &m;
    return nullptr;
}

} // namespace cv::sheetload
