// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/products/ProductSalesFilter.h"

namespace cv {

namespace {

// Brings a filter record back to its defaults in place: the choice lists are copied into a fresh
// record, unticked there at each level, and the whole record is then assigned over the old one.
void untick(TSzuresCsoportList& list) {
    for (TSzuresCsoport& item : list)
        item.Kijelolt = false;
}

} // namespace

void TSzallitoSzuroAdatok::Reset(bool byCode) {
    const int partner = VevoKod;
    const bool withoutCode = KodNelkul;
    const bool recycled = Lomtarazott;
    // A field not copied below falls back to its default in the struct, so a new field that must
    // survive a reset has to be carried over here.
    TSzallitoSzuroAdatok fresh;
    fresh.Fizmodok = Fizmodok;
    fresh.SzamlaTipusok = SzamlaTipusok;
    fresh.Reszlegek = Reszlegek;
    fresh.Reszlegszamok = Reszlegszamok;
    fresh.Munkaszamok = Munkaszamok;
    fresh.AruCsoportok = AruCsoportok;
    fresh.UgyfelCsoportok = UgyfelCsoportok;
    for (TSzuresCsoportSingleArray* a :
         {&fresh.Fizmodok, &fresh.SzamlaTipusok, &fresh.Reszlegek, &fresh.Reszlegszamok, &fresh.Munkaszamok})
        untick((*a)[0]);
    for (TSzuresCsoportArray* a : {&fresh.AruCsoportok, &fresh.UgyfelCsoportok})
        for (TSzuresCsoportList& level : *a)
            untick(level);
    fresh.VevoKod = partner;
    fresh.KodNelkul = withoutCode;
    fresh.Lomtarazott = recycled;
    fresh.KodSzerint = byCode;
    *this = fresh;
}

} // namespace cv
