// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceDataSets.h"

#include "common/DataSet.h"

namespace cv {

namespace {

// One row of the field tables below. They are plain data, so a field is added to a data set by
// adding a row, with no other code to change here.
struct FieldDef {
    const char* name;
    FieldType type;
    // The length of a String field; the tables give 0 for the other types, Memo included.
    int size;
};

// Adds the fields in the order of the table and does not remove those already there, so it is
// meant for a data set that has not been defined yet. The row {"RAKKOD", I, 0} becomes
// addField("RAKKOD", FieldType::Integer, 0). Names go through QLatin1String, so they must stay
// free of accented letters outside Latin-1.
void define(MemDataSet& ds, std::initializer_list<FieldDef> fields) {
    for (const FieldDef& f : fields)
        ds.addField(QLatin1String(f.name), f.type, f.size);
}

// Short names that keep each table row on one line. They live in the unnamed namespace and so do
// not reach other source files.
constexpr FieldType S = FieldType::String, I = FieldType::Integer, F = FieldType::Float,
                    B = FieldType::Boolean, D = FieldType::Date, T = FieldType::DateTime, M = FieldType::Memo;

} // namespace

// The header of the invoice in memory. Its fields are reached by name at run time, as in
// fieldByName("UGYFELKOD") or writeHeaderField("ESEDEKESSEG", ...), so the compiler does not
// notice a renamed or missing one; every place that uses the text has to be changed with it.
void DefineInvoiceHeaderFields(MemDataSet& fejlec) {
    // The types follow how the fields are used. ESEDEKESSEG and KIFIZETES are DateTime and are
    // written with midnight as their time. EGYEDICIM and SZALLITOCIM are Memo, as they hold
    // address blocks of several lines. NYELV is a String although the customer block's settings
    // read it with asInteger, so it has to hold a number written as text. HELYESBITOSZAM is a
    // String too, and the advance checks take it with asString.
    define(fejlec, {{"SZAMLASZAM", S, 50},
                    {"TELJESITES", T, 0},
                    {"KELT", T, 0},
                    {"ESEDEKESSEG", T, 0},
                    {"KEZHEZVETEL", D, 0},
                    {"KIFIZETES", T, 0},
                    {"FIZETESIMOD", I, 0},
                    {"CSOPKOD", I, 0},
                    {"RONTOTT", B, 0},
                    {"STORNO", B, 0},
                    {"UGYFELKOD", I, 0},
                    {"UGYFELCIMKOD", I, 0},
                    {"VALUTANEM", S, 50},
                    {"HAZIKOD", I, 0},
                    {"FOKONYV", B, 0},
                    {"NAPLOFOKONYV", B, 0},
                    {"NETTO", F, 0},
                    {"BRUTTO", F, 0},
                    {"AFA", F, 0},
                    {"KIEGYENLITVE", F, 0},
                    {"ENGEDMENYAR", F, 0},
                    {"ENGEDMENYSZAZALEK", F, 0},
                    {"ARRES", F, 0},
                    {"TIPUS", S, 50},
                    {"STORNOSZAM", S, 50},
                    {"NYELV", S, 50},
                    {"AFANELKUL", B, 0},
                    {"PELDANYSZAM", I, 0},
                    {"FELSOSZOVEG", M, 0},
                    {"ALSOSZOVEG", M, 0},
                    {"EGYEDICIM", M, 0},
                    {"SZAMLAEV", I, 0},
                    {"SZAMLASORSZAM", I, 0},
                    {"KEGYSEGAR", I, 0},
                    {"KMENNYISEG", I, 0},
                    {"KNETTO", I, 0},
                    {"FIZETESIMODSZOVEG", S, 15},
                    {"ARFOLYAM", F, 0},
                    {"VALUTANETTO", F, 0},
                    {"VALUTAAFA", F, 0},
                    {"VALUTABRUTTO", F, 0},
                    {"FENNMARADOVALUTA", F, 0},
                    {"SZALLITOKOD", I, 0},
                    {"CSOPKOD2", I, 0},
                    {"UGYFELTERMEKKOD", S, 30},
                    {"SZALLITOCIM", M, 0},
                    {"IS_SZALLMOD", I, 0},
                    {"IS_SZALLFELT", S, 15},
                    {"IS_UGYLETKOD", I, 0},
                    {"IS_ORSZAG", S, 3},
                    {"IS_NEUORSZAG", S, 3},
                    {"RESZLEGSZAM", I, 0},
                    {"MUNKASZAM", I, 0},
                    {"JOTELJESITES", F, 0},
                    {"GARANCIALIS", F, 0},
                    {"GARANCIALIS_HATARIDO", T, 0},
                    {"SZOVEGESEN", S, 200},
                    {"HELYESBITO", B, 0},
                    {"HELYESBITOSZAM", S, 14},
                    {"KT_INFO", B, 0},
                    {"KT_INFO_TETELES", B, 0},
                    {"AFAARFOLYAM", F, 0},
                    {"AFAVALUTANEM", S, 4},
                    {"KEREKIT05", B, 0},
                    {"ALAPSZOVEGKOD", I, 0}});
}

// The lines of the invoice in memory, one record for each. Other code walks the records and works
// on the current one, and ReadInvoiceLine and WriteInvoiceLine carry a whole record to and from an
// InvoiceLine, so a new field may have to be taken up there as well.
void DefineInvoiceItemFields(MemDataSet& tetelek) {
    // Elolegszam above 0 names the advance item the line settles; releasing it writes 0 and
    // empties Megjegyzes. HasznalandoAr holds the position in the price level box. Amounts, prices
    // and quantities are Float, so two of them should be rounded alike before they are compared,
    // as the advance deduction does with its gross. Sablonszam and ssablonszam are two separate
    // fields whose names differ by one letter.
    define(tetelek, {{"Arukod", I, 0},
                     {"Raktar", I, 0},
                     {"Mennyiseg", F, 0},
                     {"Mee", S, 11},
                     {"Netto", F, 0},
                     {"Brutto", F, 0},
                     {"Afakod", S, 3},
                     {"Valutaertek", F, 0},
                     {"EgysegAr", F, 0},
                     {"AruMegnevezes", S, 283},
                     {"Gyariszam", S, 20},
                     {"AruArukod", S, 15},
                     {"Vtsz", S, 15},
                     {"Szolgaltatas", B, 0},
                     {"Afakulcs", F, 0},
                     {"LRaktar", S, 30},
                     {"Afanev", S, 50},
                     {"Afaertek", F, 0},
                     {"ValutaKod", I, 0},
                     {"EgyebKoltseg", F, 0},
                     {"KedvezmenyNelkuliEgysegar", F, 0},
                     {"KedvezmenyNelkuliNetto", F, 0},
                     {"Megjegyzes", S, 30},
                     {"KedvezmenyesEgysegar", F, 0},
                     {"EngedmenySzazalek", F, 0},
                     {"KedvezmenyesNetto", F, 0},
                     {"KedvezmenyesAfaErtek", F, 0},
                     {"KedvezmenyesBrutto", F, 0},
                     {"OrderItemID", I, 0},
                     {"EgysegSuly", F, 0},
                     {"NettoSuly", F, 0},
                     {"Elolegszam", I, 0},
                     {"Tetelsorszam", I, 0},
                     {"Sablonszam", I, 0},
                     {"ssablonszam", I, 0},
                     {"Megnevezes2", S, 140},
                     {"HosszuMegjegyzes", M, 0},
                     {"KedvezmenyesValBrutto", F, 0},
                     {"KonyvSorszam", I, 0},
                     {"InduloEgysegar", F, 0},
                     {"EredetiEgysegar", F, 0},
                     {"BIZTETELAZON", S, 40},
                     {"Joteljesites", F, 0},
                     {"TERMEKDIJSZOVEGESEN", M, 0},
                     {"TERMEKDIJ", F, 0},
                     {"H_DIJTETEL", B, 0},
                     {"U_DIJTETEL", B, 0},
                     {"K_DIJTETEL", B, 0},
                     {"SULY_ALAPU_DIJTETEL", B, 0},
                     {"TermekdijSzovegTipus", I, 0},
                     {"EredetiMennyiseg", F, 0},
                     {"Datumtol", D, 0},
                     {"Datumig", D, 0},
                     {"MEE2", S, 5},
                     {"ARFOLYAM", F, 0},
                     {"AFAARFOLYAM", F, 0},
                     {"KTID", I, 0},
                     {"KSORSZAM", I, 0},
                     {"CSKTERTEK", F, 0},
                     {"CSKTEgysegnyiERTEK", F, 0},
                     {"KedvEsCSKBrutto", F, 0},
                     {"KedvEsCSKAfaErtek", F, 0},
                     {"KedvEsCSKNetto", F, 0},
                     {"EredetiKonyvSorszam", I, 0},
                     {"EBEVET", S, 10},
                     {"EKIVET", S, 10},
                     {"HasznalandoAr", I, 0},
                     {"ElolegAdatBazis", S, 50}});
    // The grid's columns and their titles; the window sets the titles from the translated texts.
    const char* const labels[][2] = {{"Tetelsorszam", "Sorszám"},
                                     {"AruMegnevezes", "Megnevezés"},
                                     {"Mennyiseg", "Mennyiség"},
                                     {"Mee", "Mee"},
                                     {"LRaktar", "Raktár"},
                                     {"EgysegAr", "Egységár"},
                                     {"Netto", "Nettó"},
                                     {"Afaertek", "Áfaérték"},
                                     {"Brutto", "Bruttó"},
                                     {"Afanev", "ÁFA kulcs"},
                                     {"AruArukod", "Termékkód"},
                                     {"Gyariszam", "Gyári szám"},
                                     {"OrderItemID", "Visszaigazolás száma"}};
    // Runs after define, because fieldByName needs the fields to exist; a column added to the
    // labels must also be in the table above. Names are plain Latin-1 while the titles hold
    // accented letters, hence fromUtf8 for the label alone. A field without an entry here gets no
    // title from this loop.
    for (const auto& [name, label] : labels)
        tetelek.fieldByName(QLatin1String(name)).displayLabel = QString::fromUtf8(label);
}

// A small working table of stock, with the warehouse and product codes as whole numbers and the
// two quantities as Float, so that fractions of a unit can be kept. Nothing here makes the pair of
// RAKKOD and ARUKOD unique; code that fills the table has to look for an existing record itself if
// it wants one for each pair.
void DefineWorkingStockFields(MemDataSet& segedRakkesz) {
    define(segedRakkesz, {{"RAKKOD", I, 0}, {"ARUKOD", I, 0}, {"MENNYISEG", F, 0}, {"SZABAD", F, 0}});
}

} // namespace cv
