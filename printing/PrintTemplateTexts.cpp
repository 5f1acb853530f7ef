// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/PrintTemplateTexts.h"

#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/Messages.h"

#include <initializer_list>

namespace cv {

namespace {

// A caption of a list: the constant, followed by ":|" when `colon`, else by "|".
struct Caption {
    // Held by reference, so the text is looked up when join() runs and follows whatever language
    // the constants hold at that moment. A Caption is meant to live no longer than the join() call
    // it is written in.
    const MessageConstant& text;
    bool colon = false;
};

// Joins the captions in the order given. Two captions A and B, the second with `colon`, give
// "A|B:" without the trailing bar and "A|B:|" with it; an empty list gives an empty string either
// way.
QString join(std::initializer_list<Caption> captions, bool trailingBar) {
    QString out;
    const int count = int(captions.size());
    int i = 0;
    for (const Caption& c : captions) {
        out += c.text.text();
        if (c.colon)
            out += QLatin1Char(':');
        // `i` counts the captions already written, so each one but the last gets its bar here, and
        // the last gets one just when `trailingBar` asks for it.
        if (++i < count || trailingBar)
            out += QLatin1Char('|');
    }
    return out;
}

// The joined strings are kept together so that a language change replaces them all in one
// assignment and no list stays behind in the previous language.
struct Lists {
    QString item, offer, confirmation, supplierOrder, inquiryItem, inquirySheet;
};

// Reads the constants as they stand at the call and keeps nothing itself. The order of the
// captions in each call below is their order in the finished string.
Lists build() {
    using namespace Msg;
    Lists l;
    // Of the lists here this one alone ends in a bar: split at "|" with empty parts kept, its 15
    // captions give 16 parts, the last of them empty.
    l.item = join({{rsNyS_Sor},
                   {rsNyS_TermekKod},
                   {rsNyS_TermekNev},
                   {rsNyS_Cikkszam},
                   {rsNyS_VTSZ},
                   {rsNyS_Mennyiseg},
                   {rsNyS_Mee},
                   {rsNyS_Egysegar},
                   {rsNyS_Netto},
                   {rsNyS_AfaSzazalek},
                   {rsNyS_AfaErtek},
                   {rsNyS_Brutto},
                   {rsNyS_GyariSzam},
                   {rsNyS_TetelesMegj},
                   {rsNyS_Kedvezmeny}},
                  true);
    l.offer = join({{rsNyS_Arajanlat},
                    {rsNyS_Iktatoszam},
                    {rsNyS_Azonosito},
                    {rsNyS_Ajanlatado},
                    {rsNyS_Ugyfel},
                    {rsNyS_Kelte},
                    {rsNyS_ErvHatIdo},
                    {rsNyS_Osszesen},
                    {rsNyS_Netto},
                    {rsNyS_Afa},
                    {rsNyS_Brutto},
                    {rsNyS_Kerekites}},
                   false);
    l.confirmation = join({{rsNyS_Visszaigazolas},
                           {rsNyS_Iktatoszam},
                           {rsNyS_Azonosito},
                           {rsNyS_Szallito},
                           {rsNyS_Ugyfel},
                           {rsNyS_KiadasKelte},
                           {rsNyS_MegrendBeerk},
                           {rsNyS_SzallHatIdo},
                           {rsNyS_Osszesen},
                           {rsNyS_Netto},
                           {rsNyS_Afa},
                           {rsNyS_Brutto},
                           {rsNyS_Kerekites}},
                          false);
    l.supplierOrder = join({{rsNyS_Megrendeles},
                            {rsNyS_Iktatoszam},
                            {rsNyS_Azonosito},
                            {rsNyS_Megrendelo},
                            {rsNyS_Szallito},
                            {rsNyS_Kelte},
                            {rsNyS_SzallHatIdo},
                            {rsNyS_Osszesen},
                            {rsNyS_Netto},
                            {rsNyS_Afa},
                            {rsNyS_Brutto},
                            {rsNyS_Kerekites}},
                           false);
    // The item captions in the same order, less the article number, the VAT rate and value, the
    // gross and the serial number, and without the closing bar.
    l.inquiryItem = join({{rsNyS_Sor},
                          {rsNyS_TermekKod},
                          {rsNyS_TermekNev},
                          {rsNyS_VTSZ},
                          {rsNyS_Mennyiseg},
                          {rsNyS_Mee},
                          {rsNyS_Egysegar},
                          {rsNyS_Netto},
                          {rsNyS_TetelesMegj},
                          {rsNyS_Kedvezmeny}},
                         false);
    // The colon belongs to the list and not to the constant: rsNyS_Ugyfel carries one here but
    // stands without it in the offer and confirmation lists.
    l.inquirySheet = join({{rsNyS_MegkerFelviteliLap},
                           {rsNyS_Sorszam},
                           {rsNyS_Kapcsolattarto, true},
                           {rsNyS_Rogzito, true},
                           {rsNyS_Ugyfel, true},
                           {rsNyS_Ugyfelcim, true},
                           {rsNyS_Ugyintezo, true},
                           {rsNyS_Projekt},
                           {rsNyS_Csoport},
                           {rsNyS_Irany},
                           {rsNyS_Kozeg},
                           {rsNyS_Statusz},
                           {rsNyS_Targy},
                           {rsNyS_Termek},
                           {rsNyS_Idoponttol},
                           {rsNyS_Idopontig}},
                          false);
    return l;
}

// Built on the first call, whichever function makes it. The reference is writable because
// LoadPrintTemplateTexts() assigns a fresh set through it.
Lists& lists() {
    static Lists l = build();
    return l;
}

} // namespace

// Like the other getters, hands out a copy: a caller that keeps the string goes on seeing the old
// captions after a language change and has to ask again.
QString TemplateItemCaptions() {
    return lists().item;
}
QString OfferHeaderCaptions() {
    return lists().offer;
}
QString ConfirmationHeaderCaptions() {
    return lists().confirmation;
}
QString SupplierOrderHeaderCaptions() {
    return lists().supplierOrder;
}
QString InquiryItemCaptions() {
    return lists().inquiryItem;
}
QString InquirySheetCaptions() {
    return lists().inquirySheet;
}

void LoadPrintTemplateTexts(const QString& languageCode) {
    LoadPrintTemplateTextsInColumn(languageCode);
    // Must follow the load above, since build() copies the texts out of the constants; the other
    // way round the lists would keep the previous language.
    lists() = build();
}

// The language is read at the call, so a later change of the current language needs another call
// to reach the lists.
void LoadPrintTemplateTextsForCurrentLanguage() {
    LoadPrintTemplateTexts(CurrentLanguage());
}

void BuildContractTemplateFieldList(QStringList& list) {
    using namespace Msg;
    list.clear();
    // Joined afresh on each call and not kept in Lists. The supplier and buyer constants come
    // twice, first with a colon and at the end without, so the sheet offers both forms.
    const QString joined = join({{rsNyS_Szerzodes},
                                 {rsNyS_Iktatoszam},
                                 {rsNyS_Azonosito},
                                 {rsNyS_SzerzEgyreszrol},
                                 {rsNyS_SzerzMasreszrol},
                                 {rsNyS_Szallito, true},
                                 {rsNyS_SzerzVevo, true},
                                 {rsNyS_SzerzMintSzallito},
                                 {rsNyS_SzerzMintVevo},
                                 {rsNyS_SzerzAlulirottNaponHelyen},
                                 {rsNyS_SzerzKelte},
                                 {rsNyS_SzerzErvHatIdo},
                                 {rsNyS_SzerzOsszesen},
                                 {rsNyS_SzerzNetto},
                                 {rsNyS_SzerzKerekites},
                                 {rsNyS_SzerzHely},
                                 {rsNyS_SzerzDatum},
                                 {rsNyS_Szallito},
                                 {rsNyS_SzerzVevo}},
                                false);
    // Splitting keeps empty parts, so a caption with an empty text still holds its place among the
    // 19 entries. A "|" inside a caption would break it into two entries and move the ones after
    // it.
    list = joined.split(QLatin1Char('|'));
}

} // namespace cv
