// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/frame/SettingsChoices.h"

#include "common/SettingsStore.h"

namespace cv::choices {

namespace {

// Pairs each list of stored texts with the two converters that translate it to and from the
// current language. Each function builds a fresh set through this helper; a page hands it to
// CompanyChoice or UserChoice, and the binding code fills the combo through display and saves
// through toStored. The texts are the stored values themselves, so rewording one cuts it off from
// settings already saved.
ChoiceSet set(std::initializer_list<const char*> stored, QString (*display)(const QString&),
              QString (*toStored)(const QString&)) {
    ChoiceSet c;
    // The literals carry accented letters, so they are decoded as UTF-8 explicitly.
    for (const char* s : stored)
        c.stored << QString::fromUtf8(s);
    c.display = display;
    c.toStored = toStored;
    return c;
}

} // namespace

ChoiceSet Valuation() {
    // The position sets only the combo's order: choosing the second item stores the text "FIFO",
    // not the index 1.
    return set({"Nem számol", "FIFO", "Mérlegelt átlagár", "Elszámoló ár"}, GetValuationMethodDisplayText,
               GetValuationMethodStoredText);
}

ChoiceSet CostBasis() {
    return set({"Mindig nulla", "Elszámoló ár", "Utolsó beszerzési ár", "Számolt beszerzési ár"},
               GetCostBasisDisplayText, GetCostBasisStoredText);
}

ChoiceSet DateBasis() {
    return set({"Számla kelte", "Teljesítés kelte"}, GetDateBasisDisplayText, GetDateBasisStoredText);
}

ChoiceSet StockScope() {
    return set({"Raktári mennyiség", "Összes áru"}, GetStockScopeDisplayText, GetStockScopeStoredText);
}

ChoiceSet UnitPriceKind() {
    return set({"Nettó egységár", "Bruttó egységár"}, GetUnitPriceKindDisplayText,
               GetUnitPriceKindStoredText);
}

ChoiceSet PagePrintMode() {
    return set({"Minden oldalon", "Csak az első oldalon"}, GetPagePrintModeDisplayText,
               GetPagePrintModeStoredText);
}

ChoiceSet DueDateBasis() {
    return set({"Keltéhez", "Teljesítéshez"}, GetDueDateBasisDisplayText, GetDueDateBasisStoredText);
}

ChoiceSet Merging() {
    // The converters are the general pair for yes, no and ask, so the texts must stay the ones
    // that pair knows.
    return set({"Nem", "Rákérdez", "Igen"}, GetYesNoAskDisplayText, GetYesNoAskStoredText);
}

ChoiceSet LogoPosition() {
    return set({"Bal oldalt", "Jobb oldalt", "Fent", "Háttérben"}, GetPicturePositionDisplayText,
               GetPicturePositionStoredText);
}

ChoiceSet OrderDateBasis() {
    return set(
        {"Visszaigazolás kiadásának dátuma", "Megrendelés beérkezésének dátuma", "Szállítási határidő"},
        GetOrderDateBasisDisplayText, GetOrderDateBasisStoredText);
}

ChoiceSet ListOpenMode() {
    return set({"Teljes lista", "Szűrőablak"}, GetListOpenModeDisplayText, GetListOpenModeStoredText);
}

ChoiceSet InvoiceFieldOffer() {
    return set({"Termékkód", "Termékmegnevezés", "Fizetési mód"}, GetItemOrderDisplayText,
               GetItemOrderStoredText);
}

ChoiceSet PeriodOffer() {
    return set({"Rendszerdátum szerint", "Cégválasztás szerint"}, GetWorkDateSourceDisplayText,
               GetWorkDateSourceStoredText);
}

} // namespace cv::choices
