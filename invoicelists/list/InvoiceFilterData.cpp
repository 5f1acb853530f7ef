// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/list/InvoiceFilterData.h"

namespace cv {

namespace {

void untick(TSzuresCsoportList& list) {
    for (TSzuresCsoport& item : list)
        item.Kijelolt = false;
}

} // namespace

// `BejovoSzamlak` and `BejovoCsoportok` keep their values. A criterion added to the record has to
// be reset here too, or it goes on narrowing the list after a reset.
void TSzamlaSzuroAdatok::Reset() {
    Nyomtatott = NemNyomtatott = true;
    Megjegyzes.clear();
    Reszlegszam = Munkaszam = 0;
    ReszlegNev.clear();
    MunkaszamNev.clear();
    SzamlaszamTol.clear();
    SzamlaszamIg.clear();
    SzamlaEvTol.clear();
    SzamlaEvIg.clear();
    KeltTol = KeltIg = EsedekessegTol = EsedekessegIg = TeljesitesTol = TeljesitesIg = QDate();
    IktatasTol = IktatasIg = KifizetesTol = KifizetesIg = QDate();
    Normal = Rontott = Storno = Stornirozott = true;
    Vevo.clear();
    VevoKod = 0;
    VevoValasztott = false;
    Kiegyenlites = SettlementAll;
    Gyariszam.clear();
    untick(Valutanemek);
    untick(FizetesiModok);
    untick(SzamlaCsoportok);
    for (TSzuresCsoportList& level : VevoCsoportok)
        untick(level);
    for (TSzuresCsoportList& level : TermekCsoportok)
        untick(level);
    Gepi = Kezi = Eloleg = true;
    NemFeladott = Feladott = true;
    ElolegUres = ElolegNemUres = ElolegTeli = true;
    // Runs after the currencies are unticked, so it leaves `ValutaDb` at 0 and `Valutanem` empty.
    CountCurrencies();
}

// `Valutanem` is filled only when exactly one currency is ticked. With two ticked `ValutaDb` is 2
// and the name, which the loop left at the last one, is cleared again.
void TSzamlaSzuroAdatok::CountCurrencies() {
    ValutaDb = 0;
    Valutanem.clear();
    for (const TSzuresCsoport& item : Valutanemek)
        if (item.Kijelolt) {
            ++ValutaDb;
            Valutanem = item.Megnevezes;
        }
    if (ValutaDb != 1)
        Valutanem.clear();
}

} // namespace cv
