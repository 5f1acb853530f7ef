// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/MainActionTable.h"

namespace cv {

// Holds the main window's commands as constant data: one table of actions, the ribbon pages with
// their toolbars, and the list of actions that create something new. The three lists are joined
// only by strings: an action row names its page and toolbar, the page list repeats those
// identifiers, and the menu list repeats action names, which FindMainAction turns back into rows.
// The compiler checks none of these links, so a renamed identifier must change everywhere at once.
// Each list is built on the first call of its function and is constant afterwards, so callers can
// share the references.
const QList<ActionSpec>& MainActionTable() {
    // clang-format off
    static const QList<ActionSpec> table = {
        {QStringLiteral("ActUjUgyfel"), QStringLiteral("Új ügyfél felvitele"), QStringLiteral("UGYFEL_FELVITEL"), ActionKind::Modal, QStringLiteral("advPageUgyfel"), QStringLiteral("advtbVevoSzallito"), QStringLiteral("Új"), ActionFlag::Document, QStringLiteral("TUgyfelSzerkesztesForm")},
        {QStringLiteral("UgyfelMeghiv"), QStringLiteral("Ügyfelek listája"), QStringLiteral("UGYFEL_BELEPES"), ActionKind::Tab, QStringLiteral("advPageUgyfel"), QStringLiteral("advtbVevoSzallito"), QStringLiteral("Lista"), 0, QStringLiteral("TUgyfelForm")},
        {QStringLiteral("VevoForgLekerdMeghiv"), QStringLiteral("Vevő-forgalom szerinti lista"), QStringLiteral("VEVOFORGALOM_BELEPES"), ActionKind::Tab, QStringLiteral("advPageUgyfel"), QStringLiteral("advtbVevoSzallito"), QStringLiteral("Eladások"), ActionFlag::DualMode, QStringLiteral("TVevoForgLekerdForm")},
        {QStringLiteral("SzallitoForgLekerdMeghiv"), QStringLiteral("Szállító-forgalom szerinti lista"), QStringLiteral("BVEVOFORGALOM_BELEPES"), ActionKind::Tab, QStringLiteral("advPageUgyfel"), QStringLiteral("advtbVevoSzallito"), QStringLiteral("Beszerzések"), ActionFlag::DualMode, QStringLiteral("TVevoForgLekerdForm")},
        {QStringLiteral("actUjMegker"), QStringLiteral("Megkeresés felvitele"), QStringLiteral("MEGKER_KIALLITAS"), ActionKind::Modal, QStringLiteral("advPageUgyfel"), QStringLiteral("advtbMegkereses"), QStringLiteral("Új"), ActionFlag::NoBusyTest, QStringLiteral("Tcrm_megkeresesszerk")},
        {QStringLiteral("ActCRM_MegkereseslekerdMEghiv"), QStringLiteral("CRM - Megkeresések lekérdezése"), QStringLiteral("MEGKER_LISTABELEPES"), ActionKind::Tab, QStringLiteral("advPageUgyfel"), QStringLiteral("advtbMegkereses"), QStringLiteral("Lista"), 0, QStringLiteral("Tcrm_megkereseslekerd")},
        {QStringLiteral("actMegkerEredmLista"), QStringLiteral("Kapcsolattartónkénti megkeresések"), QStringLiteral("KAPCSOLATTARTONKENTIMEGKER_LISTABELEPES"), ActionKind::Tab, QStringLiteral("advPageUgyfel"), QStringLiteral("advtbMegkereses"), QStringLiteral("Hívónként"), ActionFlag::DualMode, QStringLiteral("TfrmCRMMegkerEredmLista")},
        {QStringLiteral("actMegkerEredmListaUgyf"), QStringLiteral("Ügyfelenkénti megkeresések"), QStringLiteral("UGYFELENKENTIMEGKER_LISTABELEPES"), ActionKind::Tab, QStringLiteral("advPageUgyfel"), QStringLiteral("advtbMegkereses"), QStringLiteral("Ügyfelenként"), ActionFlag::DualMode, QStringLiteral("TfrmCRMMegkerEredmLista")},
        {QStringLiteral("actUjSzerzodes"), QStringLiteral("Új szerződés"), QStringLiteral("SZERZODES_KIALLITAS"), ActionKind::Modal, QStringLiteral("advPageUgyfel"), QStringLiteral("advtbSzerzodes"), QStringLiteral("Új"), 0, QStringLiteral("TCRM_Szerzodesrogzites")},
        {QStringLiteral("ActCRM_SzerzodeslekerdMeghiv"), QStringLiteral("CRM - Szerződések lekérdezése"), QStringLiteral("SZERZODES_LISTABELEPES"), ActionKind::Tab, QStringLiteral("advPageUgyfel"), QStringLiteral("advtbSzerzodes"), QStringLiteral("Lista"), 0, QStringLiteral("Tcrm_szerzodeslekerd")},
        {QStringLiteral("ActUjtermek"), QStringLiteral("Új termék felvitele"), QStringLiteral("ARU_FELVITEL"), ActionKind::Modal, QStringLiteral("advPageTermek"), QStringLiteral("advtbTermek"), QStringLiteral("Új"), ActionFlag::Document, QStringLiteral("TAruSzerkesztesForm")},
        {QStringLiteral("AruMeghiv"), QStringLiteral("Termékek listája"), QStringLiteral("ARU_BELEPES"), ActionKind::Tab, QStringLiteral("advPageTermek"), QStringLiteral("advtbTermek"), QStringLiteral("Lista"), 0, QStringLiteral("TAruForm")},
        {QStringLiteral("TermekenkentiEladasok"), QStringLiteral("Termékenkénti eladások"), QStringLiteral("TERMEKENKENTIE_BELEPES"), ActionKind::Tab, QStringLiteral("advPageTermek"), QStringLiteral("advtbTermek"), QStringLiteral("Eladások"), ActionFlag::DualMode, QStringLiteral("Ttermekenkentlekerdform")},
        {QStringLiteral("BejovoTermekenkentiEladasok"), QStringLiteral("Termékenkénti vásárlások"), QStringLiteral("BTERMEKENKENTIE_BELEPES"), ActionKind::Tab, QStringLiteral("advPageTermek"), QStringLiteral("advtbTermek"), QStringLiteral("Beszerzések"), ActionFlag::DualMode, QStringLiteral("Ttermekenkentlekerdform")},
        {QStringLiteral("TermekenkentRendelLEkerd"), QStringLiteral("Termékenkénti megrendelések és visszaigazolások"), QStringLiteral("TERMEKENKENTRENDELESEK_LISTABELEPES"), ActionKind::Tab, QStringLiteral("advPageTermek"), QStringLiteral("advtbTermek"), QStringLiteral("Rendelések"), ActionFlag::NoCount, QStringLiteral("TTermekenkentRendelForm")},
        {QStringLiteral("actAfakulcsValtozas"), QStringLiteral("Áfakulcs változás"), QString(), ActionKind::Modal, QStringLiteral("advPageTermek"), QStringLiteral("advtbTermek"), QStringLiteral("Áfakulcs változás"), ActionFlag::NoCount | ActionFlag::NoBusyTest, QStringLiteral("TAruAfaValtForm")},
        {QStringLiteral("actUjGyartas"), QStringLiteral("Gyártás"), QStringLiteral("GYARTAS_KIALLITAS"), ActionKind::Modal, QStringLiteral("advPageTermek"), QStringLiteral("advtbGyartas"), QStringLiteral("Gyártás"), ActionFlag::NoBusyTest, QStringLiteral("TGyartasiBizoForm")},
        {QStringLiteral("actUjSzetszereles"), QStringLiteral("Szétszerelés"), QStringLiteral("GYARTAS_KIALLITAS"), ActionKind::Modal, QStringLiteral("advPageTermek"), QStringLiteral("advtbGyartas"), QStringLiteral("Szétszerelés"), ActionFlag::NoBusyTest, QStringLiteral("TGyartasiBizoForm")},
        {QStringLiteral("actGyartasibizonylatok"), QStringLiteral("Gyártási bizonylatok"), QStringLiteral("GYARTAS_LISTABELEPES"), ActionKind::Tab, QStringLiteral("advPageTermek"), QStringLiteral("advtbGyartas"), QStringLiteral("Lista"), ActionFlag::NoBusyTest, QStringLiteral("TGyartasiBizonylatLekerdForm")},
        {QStringLiteral("BevetMeghiv"), QStringLiteral("Bevét"), QStringLiteral("KONYVELES_BEVET"), ActionKind::Window, QStringLiteral("advPageTermek"), QStringLiteral("advtbKeszletmozgas"), QStringLiteral("Bevét"), 0, QStringLiteral("Tkeszletkonyvelesform")},
        {QStringLiteral("KivetMeghiv"), QStringLiteral("Kivét"), QStringLiteral("KONYVELES_KIVET"), ActionKind::Window, QStringLiteral("advPageTermek"), QStringLiteral("advtbKeszletmozgas"), QStringLiteral("Kivét"), 0, QStringLiteral("Tkeszletkonyvelesform")},
        {QStringLiteral("AtadasMeghiv"), QStringLiteral("Átadás"), QStringLiteral("KONYVELES_ATADAS"), ActionKind::Window, QStringLiteral("advPageTermek"), QStringLiteral("advtbKeszletmozgas"), QStringLiteral("Átadás"), 0, QStringLiteral("Tkeszletkonyvelesform")},
        {QStringLiteral("BizonylatUtoMeghiv"), QStringLiteral("Raktárbizonylatok listája"), QStringLiteral("BIZONYLAT_BELEPES"), ActionKind::Tab, QStringLiteral("advPageTermek"), QStringLiteral("advtbKeszletmozgas"), QStringLiteral("Lista"), 0, QStringLiteral("TBizonylatLekerdForm")},
        {QStringLiteral("ActUjLeltar"), QStringLiteral("Új leltár"), QStringLiteral("LELTAR_KIALLITAS"), ActionKind::Modal, QStringLiteral("advPageTermek"), QStringLiteral("advtbLeltar"), QStringLiteral("Új leltár"), ActionFlag::NoCount | ActionFlag::NoBusyTest, QStringLiteral("TLeltarModulClass")},
        {QStringLiteral("ActOsszesitoIvek"), QStringLiteral("Leltári összesítő ívek"), QStringLiteral("LELTAR_LISTABELEPES"), ActionKind::Command, QStringLiteral("advPageTermek"), QStringLiteral("advtbLeltar"), QStringLiteral("Összesítő ívek"), ActionFlag::NoCount | ActionFlag::NoBusyTest, QStringLiteral("TLeltarModulClass")},
        {QStringLiteral("ActKitoltoIvek"), QStringLiteral("Leltári kitöltő ívek"), QStringLiteral("LELTAR_LISTABELEPES"), ActionKind::Command, QStringLiteral("advPageTermek"), QStringLiteral("advtbLeltar"), QStringLiteral("Kitöltő ívek"), ActionFlag::NoCount | ActionFlag::NoBusyTest, QStringLiteral("TLeltarModulClass")},
        {QStringLiteral("Actkeszletertek"), QStringLiteral("Készletérték számítás"), QStringLiteral("KESZLETERTEK_BELEPES"), ActionKind::Tab, QStringLiteral("Termekpopup"), QString(), QString(), 0, QStringLiteral("Tkeszletertekszamitasform")},
        {QStringLiteral("ActMinkeszlet"), QStringLiteral("Minimális készlet"), QStringLiteral("MINIMALIS_BELEPES"), ActionKind::Tab, QStringLiteral("Termekpopup"), QString(), QString(), 0, QStringLiteral("Tminkeszletform")},
        {QStringLiteral("ActRaktariGyariszamok"), QStringLiteral("Raktári gyári számok"), QStringLiteral("ARU_BELEPES"), ActionKind::Tab, QStringLiteral("Termekpopup"), QString(), QString(), 0, QStringLiteral("TfrmGyariszamLekerd")},
        {QStringLiteral("ActArlistaKeszitese"), QStringLiteral("Árlista készítése"), QStringLiteral("ARU_BELEPES"), ActionKind::Tab, QStringLiteral("Termekpopup"), QString(), QString(), 0, QStringLiteral("TArlistaNyomtForm")},
        {QStringLiteral("ActRaktarkeszlet"), QStringLiteral("Raktárkészlet"), QStringLiteral("RAKTARKESZLET_BELEPES"), ActionKind::Tab, QStringLiteral("Termekpopup"), QString(), QString(), 0, QStringLiteral("TRaktarKeszletForm")},
        {QStringLiteral("AjanlatMeghiv"), QStringLiteral("Új árajánlat"), QStringLiteral("ARAJANLAT_KIALLITAS"), ActionKind::Modal, QStringLiteral("advPageEladas"), QStringLiteral("advtbArajanlat"), QStringLiteral("Új"), ActionFlag::Document, QStringLiteral("TAjanlatKeszitesForm")},
        {QStringLiteral("AjanlatLekerd"), QStringLiteral("Árajánlatok lekérdezése"), QStringLiteral("ARAJANLAT_LISTABELEPES"), ActionKind::Tab, QStringLiteral("advPageEladas"), QStringLiteral("advtbArajanlat"), QStringLiteral("Lista"), 0, QStringLiteral("TAjanlatLekerdForm")},
        {QStringLiteral("VevoiMegrendelesMeghiv"), QStringLiteral("Új visszaigazolás"), QStringLiteral("VISSZAIGAZOLAS_KIALLITAS"), ActionKind::Modal, QStringLiteral("advPageEladas"), QStringLiteral("advtbVevoiMegrendeles"), QStringLiteral("Új"), ActionFlag::Document, QStringLiteral("TAjanlatKeszitesForm")},
        {QStringLiteral("VisszaigazolasLekerd"), QStringLiteral("Visszaigazolások lekérdezése"), QStringLiteral("VISSZAIGAZOLAS_LISTABELEPES"), ActionKind::Tab, QStringLiteral("advPageEladas"), QStringLiteral("advtbVevoiMegrendeles"), QStringLiteral("Lista"), ActionFlag::DualMode, QStringLiteral("TMegrendeleslekerdform")},
        {QStringLiteral("SzallitolevelMeghiv"), QStringLiteral("Szállítólevél"), QStringLiteral("SZALLITO_KIALLITAS"), ActionKind::Window, QStringLiteral("advPageEladas"), QStringLiteral("advtbSzallitolevel"), QStringLiteral("Új"), 0, QStringLiteral("TSzallitolevelKeszitesForm")},
        {QStringLiteral("SzallitolevellekerdMeghiv"), QStringLiteral("Szállítólevelek listája"), QStringLiteral("SZALLITO_LISTABELEPES"), ActionKind::Tab, QStringLiteral("advPageEladas"), QStringLiteral("advtbSzallitolevel"), QStringLiteral("Lista"), 0, QStringLiteral("TSzallitolevellekerdform")},
        {QStringLiteral("Szamlameghiv"), QStringLiteral("Számla"), QStringLiteral("SZAMLA_KIALLITAS"), ActionKind::Window, QStringLiteral("advPageEladas"), QStringLiteral("advtbSzamla"), QStringLiteral("Gépi"), 0, QStringLiteral("TSzamlaKeszitesForm")},
        {QStringLiteral("ElolegSzamlaMeghiv"), QStringLiteral("Előlegszámla"), QStringLiteral("ELOLEGSZAMLA_KIALLITAS"), ActionKind::Window, QStringLiteral("advPageEladas"), QStringLiteral("advtbSzamla"), QStringLiteral("Előleg"), 0, QStringLiteral("TSzamlaKeszitesForm")},
        {QStringLiteral("KeziSzamlaMeghiv"), QStringLiteral("Kézi számla"), QStringLiteral("KSZAMLA_KIALLITAS"), ActionKind::Window, QStringLiteral("advPageEladas"), QStringLiteral("advtbSzamla"), QStringLiteral("Kézi"), 0, QStringLiteral("TSzamlaKeszitesForm")},
        {QStringLiteral("SzamlalekerdMeghiv"), QStringLiteral("Számlák listája"), QStringLiteral("SZAMLA_LISTABELEPES"), ActionKind::Tab, QStringLiteral("advPageEladas"), QStringLiteral("advtbSzamla"), QStringLiteral("Lista"), ActionFlag::DualMode, QStringLiteral("TSzamlalekerdform")},
        {QStringLiteral("PenztargepMeghiv"), QStringLiteral("Pénztárgépes nyugta"), QStringLiteral("PBLOKK_BLOKKKIALLIT"), ActionKind::Window, QStringLiteral("advPageEladas"), QStringLiteral("advtbPenztargep"), QStringLiteral("Nyugta"), ActionFlag::RightBeforeBusy, QStringLiteral("Tpblokkkeszitesform")},
        {QStringLiteral("PenztargepLekerd"), QStringLiteral("Pénztárgépes nyugták listája"), QStringLiteral("PBLOKK_LISTABELEPES"), ActionKind::Window, QStringLiteral("advPageEladas"), QStringLiteral("advtbPenztargep"), QStringLiteral("Lista"), ActionFlag::NoCount, QStringLiteral("TpblokklekerdezForm")},
        {QStringLiteral("PenztargepBeallitMeghiv"), QStringLiteral("Pénztárgép beállítása"), QString(), ActionKind::Modal, QStringLiteral("advPageEladas"), QStringLiteral("advtbPenztargep"), QStringLiteral("Beállítás"), 0, QStringLiteral("TPgepER420MForm")},
        {QStringLiteral("SzallitoiMegrendelesMeghiv"), QStringLiteral("Új szállítói megrendelés"), QStringLiteral("MEGRENDELES_KIALLITAS"), ActionKind::Modal, QStringLiteral("advPageBeszerzes"), QStringLiteral("advtbSzallitoiMegrendeles"), QStringLiteral("Új"), ActionFlag::Document, QStringLiteral("TAjanlatKeszitesForm")},
        {QStringLiteral("MegrendelesLekerd"), QStringLiteral("Szállítói megrendelések lekérdezése"), QStringLiteral("MEGRENDELES_LISTABELEPES"), ActionKind::Tab, QStringLiteral("advPageBeszerzes"), QStringLiteral("advtbSzallitoiMegrendeles"), QStringLiteral("Lista"), ActionFlag::DualMode, QStringLiteral("TMegrendeleslekerdform")},
        {QStringLiteral("BejovoSzamlaMeghiv"), QStringLiteral("Bejövő számla"), QStringLiteral("BSZAMLA_KIALLITAS"), ActionKind::Window, QStringLiteral("advPageBeszerzes"), QStringLiteral("advtbBejovoSzamla"), QStringLiteral("Új"), 0, QStringLiteral("TSzamlaKeszitesForm")},
        {QStringLiteral("BejovoSzamlaLekerdMeghiv"), QStringLiteral("Bejövő számlák listája"), QStringLiteral("BSZAMLA_LISTABELEPES"), ActionKind::Tab, QStringLiteral("advPageBeszerzes"), QStringLiteral("advtbBejovoSzamla"), QStringLiteral("Lista"), ActionFlag::DualMode, QStringLiteral("TSzamlalekerdform")},
        {QStringLiteral("IntrastatLekerdEladas"), QStringLiteral("Intrastat lekérdezés - eladások"), QStringLiteral("TERMEKENKENTIE_BELEPES"), ActionKind::Tab, QStringLiteral("advPageStatisztikak"), QStringLiteral("advtbIntrastat"), QStringLiteral("Eladások"), ActionFlag::DualMode | ActionFlag::HungarianOnly, QStringLiteral("TIStermekenkentlekerdform")},
        {QStringLiteral("Intrastatlekerdvetel"), QStringLiteral("Intrastat lekérdezés - vásárlások"), QStringLiteral("BTERMEKENKENTIE_BELEPES"), ActionKind::Tab, QStringLiteral("advPageStatisztikak"), QStringLiteral("advtbIntrastat"), QStringLiteral("Vásárlások"), ActionFlag::DualMode | ActionFlag::HungarianOnly, QStringLiteral("TIStermekenkentlekerdform")},
        {QStringLiteral("AfaEgyenlegMeghiv"), QStringLiteral("&Áfa-egyenleg"), QStringLiteral("AFA_EGYENLEG"), ActionKind::Window, QStringLiteral("advPageStatisztikak"), QStringLiteral("advtbAfalistak"), QStringLiteral("Áfa-egyenleg"), 0, QStringLiteral("TAfaEgyenlegForm")},
        {QStringLiteral("KbontMegHiv"), QStringLiteral("Számlák kulcsonkénti bontása"), QStringLiteral("SZAMLA_KULCSONKENT_BELEP"), ActionKind::Tab, QStringLiteral("advPageStatisztikak"), QStringLiteral("advtbAfalistak"), QStringLiteral("Kulcsonkénti bontás"), 0, QStringLiteral("TKbontform")},
        {QStringLiteral("KeszletkonyvelesLekerdMeghiv"), QStringLiteral("Készletkönyvelés lekérdezése"), QStringLiteral("KONYVELES_BELEPES"), ActionKind::Tab, QStringLiteral("advPageStatisztikak"), QStringLiteral("advtbKeszletkonyveles"), QStringLiteral("Készletkönyvelés"), 0, QStringLiteral("TKeszletLekerdForm")},
        {QStringLiteral("ActTermekenkentiOsszesito"), QStringLiteral("Termékenkénti összesítő"), QStringLiteral("TERMEKENKENTOSSZESITO_LISTABELEPES"), ActionKind::Tab, QStringLiteral("advPageStatisztikak"), QStringLiteral("advtbKeszletkonyveles"), QStringLiteral("Termékenkénti összesítő"), ActionFlag::NoBusyTest | ActionFlag::AlwaysHidden, QStringLiteral("TTermekenkentiOsszesitoLekerdForm")},
        {QStringLiteral("actDunningLista"), QStringLiteral("Fizetési felszólítások"), QStringLiteral("FIZETESI_FELSZ_LISTAZASA"), ActionKind::Command, QStringLiteral("advPageStatisztikak"), QStringLiteral("advtbFizetesiFelszolitas"), QStringLiteral("Fizetési felszólítások"), 0, QStringLiteral("IDunningClass")},
        {QStringLiteral("actKTKimutatas"), QStringLiteral("Környezetvédelmi termékdíj lekérdezés"), QString(), ActionKind::Tab, QStringLiteral("advPageStatisztikak"), QStringLiteral("advtbKornyezetvedelmi"), QStringLiteral("Termékdíj"), 0, QStringLiteral("TfrmKTKimutatas")},
        {QStringLiteral("ActBeallitFo"), QStringLiteral("Programműködés"), QString(), ActionKind::Group, QStringLiteral("AdvPreviewMenu1"), QStringLiteral("ActBeallitFo"), QString(), ActionFlag::NoCount, QString()},
        {QStringLiteral("ActBeallitasok"), QStringLiteral("Beállítások"), QString(), ActionKind::Modal, QStringLiteral("AdvPreviewMenu1"), QStringLiteral("ActBeallitFo"), QString(), ActionFlag::NoCount | ActionFlag::NoBusyTest, QStringLiteral("TBeallitform")},
        {QStringLiteral("ActCrmBeallit"), QStringLiteral("CRM beállításai"), QString(), ActionKind::Modal, QStringLiteral("AdvPreviewMenu1"), QStringLiteral("ActBeallitFo"), QString(), ActionFlag::NoCount | ActionFlag::NoBusyTest, QStringLiteral("Tcrm_beallit")},
        {QStringLiteral("actDunningBeallitAblak"), QStringLiteral("Fizetési felszólítás beállítása"), QStringLiteral("BEALLITAS_CEGFUGGO"), ActionKind::Command, QStringLiteral("AdvPreviewMenu1"), QStringLiteral("ActBeallitFo"), QString(), ActionFlag::NoCount, QStringLiteral("IDunningClass")},
        {QStringLiteral("Actinduloadatok"), QStringLiteral("Induló adatok megadása"), QString(), ActionKind::Modal, QStringLiteral("AdvPreviewMenu1"), QStringLiteral("ActBeallitFo"), QString(), ActionFlag::NoCount, QStringLiteral("TAlapadatok")},
        {QStringLiteral("ActCegek"), QStringLiteral("Adatállományok"), QString(), ActionKind::Group, QStringLiteral("AdvPreviewMenu1"), QStringLiteral("ActCegek"), QString(), ActionFlag::NoCount, QString()},
        {QStringLiteral("ActCegekkezelese"), QStringLiteral("Cégek kezelése"), QString(), ActionKind::Window, QStringLiteral("AdvPreviewMenu1"), QStringLiteral("ActCegek"), QString(), ActionFlag::AdminOnly, QStringLiteral("TCegekForm")},
        {QStringLiteral("actCegvaltas"), QStringLiteral("Cégváltás"), QString(), ActionKind::Command, QStringLiteral("AdvPreviewMenu1"), QStringLiteral("ActCegek"), QString(), ActionFlag::NoCount, QStringLiteral("TCegvalasztasAblak")},
        {QStringLiteral("actOsszesDBFrissitese"), QStringLiteral("Összes adatbázis frissítése"), QString(), ActionKind::Command, QStringLiteral("AdvPreviewMenu1"), QStringLiteral("ActCegek"), QString(), ActionFlag::NoCount | ActionFlag::AdminOnly, QString()},
        {QStringLiteral("ActKapcsolat"), QStringLiteral("Kapcsolat más rendszerekkel"), QString(), ActionKind::Group, QStringLiteral("AdvPreviewMenu1"), QStringLiteral("ActKapcsolat"), QString(), ActionFlag::NoCount, QString()},
        {QStringLiteral("actIntegraciosModulFuttat"), QStringLiteral("Adatátadó rendszer futtatása"), QString(), ActionKind::Command, QStringLiteral("AdvPreviewMenu1"), QStringLiteral("ActKapcsolat"), QString(), ActionFlag::NoCount, QString()},
        {QStringLiteral("ActSheetload"), QStringLiteral("Sheetload futtatása"), QString(), ActionKind::Command, QStringLiteral("AdvPreviewMenu1"), QStringLiteral("ActKapcsolat"), QString(), ActionFlag::NoCount | ActionFlag::HungarianOnly, QString()},
        {QStringLiteral("actFokonyviSzamok"), QStringLiteral("Főkönyvi számok"), QStringLiteral("FOKONYV_SZAMOK_LISTABELEPES"), ActionKind::Modal, QStringLiteral("AdvPreviewMenu1"), QStringLiteral("ActKapcsolat"), QString(), ActionFlag::NoCount, QStringLiteral("TTorzsForm")},
        {QStringLiteral("ActPandorOszlopok"), QStringLiteral("Oszlopok átvétele a Brenvik-Pandorből"), QStringLiteral("FOKONYV_SZAMOK_LISTABELEPES"), ActionKind::Modal, QStringLiteral("AdvPreviewMenu1"), QStringLiteral("ActKapcsolat"), QString(), ActionFlag::NoCount | ActionFlag::HungarianOnly, QStringLiteral("TOszlopAtvetPandorbolForm")},
        {QStringLiteral("ActAdatbiztonsagFo"), QStringLiteral("Adatbiztonság"), QString(), ActionKind::Group, QStringLiteral("AdvPreviewMenu1"), QStringLiteral("ActAdatbiztonsagFo"), QString(), ActionFlag::NoCount, QString()},
        {QStringLiteral("ActAdatbiztonsagibeallitasok"), QStringLiteral("Adatbizontsági beállítások"), QString(), ActionKind::Command, QStringLiteral("AdvPreviewMenu1"), QStringLiteral("ActAdatbiztonsagFo"), QString(), ActionFlag::NoCount | ActionFlag::AdminOnly, QString()},
        {QStringLiteral("actCrmAdatbizt"), QStringLiteral("CRM adatbiztonság"), QString(), ActionKind::Modal, QStringLiteral("AdvPreviewMenu1"), QStringLiteral("ActAdatbiztonsagFo"), QString(), ActionFlag::NoCount, QStringLiteral("TfrmCrmRights")},
        {QStringLiteral("NaplozasAblakAction"), QStringLiteral("Eseménynapló megtekintése"), QString(), ActionKind::Command, QStringLiteral("AdvPreviewMenu1"), QStringLiteral("ActAdatbiztonsagFo"), QString(), ActionFlag::NoCount, QStringLiteral("INaplozas")},
        {QStringLiteral("actJelszomegvaltoztatasa"), QStringLiteral("Jelszó megváltoztatása"), QString(), ActionKind::Command, QStringLiteral("AdvPreviewMenu1"), QStringLiteral("ActAdatbiztonsagFo"), QString(), ActionFlag::NoCount, QString()},
        {QStringLiteral("ActKotegeltSzamlaKiallitas"), QStringLiteral("Kötegelt számla kiállítás"), QStringLiteral("SZAMLA_KIALLITAS"), ActionKind::Window, QString(), QString(), QString(), 0, QStringLiteral("TSzamlaKeszitesForm")},
        {QStringLiteral("EtikettAction"), QStringLiteral("Etikett nyomtatása"), QStringLiteral("UGYFEL_LISTAETIKETT"), ActionKind::Modal, QString(), QString(), QString(), 0, QStringLiteral("TEtikettForm")},
        {QStringLiteral("ActNaptar"), QStringLiteral("Naptár"), QStringLiteral("MEGKER_LISTABELEPES"), ActionKind::Modal, QString(), QString(), QString(), ActionFlag::ProcessPending | ActionFlag::NeedsLogin | ActionFlag::NoBusyTest, QStringLiteral("Tcrm_naptar")},
        {QStringLiteral("actNapiRiasztasok"), QStringLiteral("Napi riasztások"), QStringLiteral("MEGKER_LISTABELEPES"), ActionKind::Command, QString(), QString(), QString(), ActionFlag::ProcessPending | ActionFlag::NoCount | ActionFlag::NoBusyTest, QStringLiteral("Tcrm_megkereseslekerd")},
        {QStringLiteral("ActNevtelenUgyfel"), QStringLiteral("Megkeresés rögzítése"), QString(), ActionKind::Modal, QString(), QString(), QString(), ActionFlag::AlwaysHidden, QStringLiteral("Tcrm_megkeresesszerk")},
        {QStringLiteral("actSzerzTetelesLista"), QStringLiteral("Szerződés tételes lista"), QString(), ActionKind::Modal, QString(), QString(), QString(), ActionFlag::AlwaysHidden | ActionFlag::NoBusyTest, QStringLiteral("TfrmCRMSzerzTetelesLekerd")},
        {QStringLiteral("actTetelesBizLekerd"), QStringLiteral("Tételes bizonylat lekérdezés"), QString(), ActionKind::Modal, QString(), QString(), QString(), ActionFlag::AlwaysHidden, QStringLiteral("TfrmTetelesBizLekerd")},
        {QStringLiteral("actSzupportElhatarolas"), QStringLiteral("Szupport elhatárolás"), QString(), ActionKind::Modal, QString(), QString(), QString(), ActionFlag::AlwaysHidden, QStringLiteral("TfrmSzupportElhatLekerd")},
        {QStringLiteral("Actlicenszlekerd"), QStringLiteral("Licenszek lekérdezése"), QString(), ActionKind::Modal, QString(), QString(), QString(), ActionFlag::AlwaysHidden | ActionFlag::Document, QStringLiteral("TLicenszlekerdform")},
        {QStringLiteral("actEgyszerusitettUgyfellista"), QStringLiteral("Egyszerűsített ügyféllista"), QString(), ActionKind::Modal, QString(), QString(), QString(), ActionFlag::AlwaysHidden, QStringLiteral("TfrmEgyszerusitettUgyfelLista")},
        {QStringLiteral("ActBCsopEngedely"), QStringLiteral("Bejövő számlacsoport engedélyek"), QString(), ActionKind::Modal, QString(), QString(), QString(), ActionFlag::AlwaysHidden, QStringLiteral("TBCsopEngedelyForm")},
        {QStringLiteral("ActModulHasznalat"), QStringLiteral("Modulhasználat"), QString(), ActionKind::Group, QString(), QString(), QString(), ActionFlag::AlwaysHidden | ActionFlag::NoCount, QString()},
        {QStringLiteral("ActMatrix"), QStringLiteral("Mátrix"), QString(), ActionKind::Group, QString(), QString(), QString(), ActionFlag::NoCount, QString()},
    };
    // clang-format on
    return table;
}

// Looks an action up by the first field of its row, the one field that identifies it. Permission
// codes and form classes repeat: actUjGyartas and actUjSzetszereles share both GYARTAS_KIALLITAS
// and TGyartasiBizoForm, and TSzamlaKeszitesForm serves the ordinary, advance, manual, batch and
// incoming invoice. The result points into the static table, so the caller must not delete it and
// may keep it while the program runs. The scan is linear, which costs little for fewer than a
// hundred rows, and were a name entered twice, the earlier row would win and the later one could
// not be reached by name.
const ActionSpec* FindMainAction(const QString& name) {
    // The element is bound by reference on purpose: the address returned below must be that of the
    // table's own element, and with a loop copy it would dangle as soon as the function returned.
    // As the list is const, iterating does not detach it either, so the addresses stay the same
    // from call to call. The comparison is exact and case-sensitive, which matters because the
    // names mix their prefixes: "actCegvaltas" finds its row, "ActCegvaltas" finds none, while the
    // neighbouring "ActCegek" is written with a capital.
    for (const ActionSpec& a : MainActionTable())
        if (a.name == name)
            return &a;
    // An unmatched name is an ordinary result here, with no log entry or exception, so the caller
    // has to test the pointer before using it. An empty name ends up here as well, since every row
    // has a name, and so do page and toolbar identifiers: "advtbTermek" occurs in many rows, but
    // as the toolbar and not as the name. The headings of the application menu do resolve, because
    // "ActCegek" is both a row of kind Group and the toolbar value that its child rows carry.
    return nullptr;
}

// Lists the ribbon pages and, inside each, its toolbars, in the same order in which the action
// table first mentions them. Five pages hold 3, 4, 5, 2 and 5 toolbars, 19 in all, and each of
// them has at least one action. Not every page value of the action table is found here: rows with
// "Termekpopup" or "AdvPreviewMenu1" belong to a popup and to the application menu, and some rows
// have no page. Code that goes from an action to its page must therefore expect to find nothing.
const QList<RibbonPageSpec>& MainRibbonPages() {
    // Each entry gives the page identifier, its caption, a short string that the last two pages
    // leave empty, and a nested list of toolbar identifier and caption pairs. The identifiers are
    // the join keys and must match the action rows letter for letter, whereas the captions are
    // display text and can change freely. To add a toolbar, put its pair under the right page here
    // and use the same page and toolbar identifiers in the action rows. The captions hold accented
    // letters, so the file must keep the encoding the compiler expects, or they come out garbled.
    static const QList<RibbonPageSpec> pages = {
        {QStringLiteral("advPageUgyfel"), QStringLiteral("Ügyfél"), QStringLiteral("G"),
         {{QStringLiteral("advtbVevoSzallito"), QStringLiteral("Vevő/Szállító")},
          {QStringLiteral("advtbMegkereses"), QStringLiteral("Megkeresés")},
          {QStringLiteral("advtbSzerzodes"), QStringLiteral("Szerződés")}}},
        {QStringLiteral("advPageTermek"), QStringLiteral("Termék"), QStringLiteral("K"),
         {{QStringLiteral("advtbTermek"), QStringLiteral("Termék")},
          {QStringLiteral("advtbGyartas"), QStringLiteral("Gyártás")},
          {QStringLiteral("advtbKeszletmozgas"), QStringLiteral("Készletmozgás")},
          {QStringLiteral("advtbLeltar"), QStringLiteral("Leltár")}}},
        {QStringLiteral("advPageEladas"), QStringLiteral("Eladás"), QStringLiteral("E"),
         {{QStringLiteral("advtbArajanlat"), QStringLiteral("Árajánlat")},
          {QStringLiteral("advtbVevoiMegrendeles"), QStringLiteral("Vevői megrendelés")},
          {QStringLiteral("advtbSzallitolevel"), QStringLiteral("Szállítólevél")},
          {QStringLiteral("advtbSzamla"), QStringLiteral("Számla")},
          {QStringLiteral("advtbPenztargep"), QStringLiteral("Pénztárgép")}}},
        {QStringLiteral("advPageBeszerzes"), QStringLiteral("Beszerzés"), QString(),
         {{QStringLiteral("advtbSzallitoiMegrendeles"), QStringLiteral("Szállítói megrendelés")},
          {QStringLiteral("advtbBejovoSzamla"), QStringLiteral("Bejövő számla")}}},
        {QStringLiteral("advPageStatisztikak"), QStringLiteral("Statisztikák"), QString(),
         {{QStringLiteral("advtbIntrastat"), QStringLiteral("Intrastat")},
          {QStringLiteral("advtbAfalistak"), QStringLiteral("Áfalisták")},
          {QStringLiteral("advtbKeszletkonyveles"), QStringLiteral("Készletkönyvelés")},
          {QStringLiteral("advtbFizetesiFelszolitas"), QStringLiteral("Fizetési felszólítás")},
          {QStringLiteral("advtbKornyezetvedelmi"), QStringLiteral("Környezetvédelmi termékdíj")}}},
    };
    // Hands out the static list itself, so the reference stays valid after the return and repeated
    // calls cost no rebuilding. The actions of a toolbar are not stored here; they are found by
    // filtering the action table on both identifiers. For advPageBeszerzes and advtbBejovoSzamla
    // that gives two rows in table order, BejovoSzamlaMeghiv with the short caption "Új" and then
    // BejovoSzamlaLekerdMeghiv with "Lista". Moving rows within the action table therefore changes
    // the order such a filter yields, even though nothing changes in this list.
    return pages;
}

// Names the actions that create a new record or document, as keys for FindMainAction and not as
// texts to show. All 18 names exist in the action table, and their rows are of kind Modal or
// Window, so no list tab is among them. The display text has to come from the row found, and the
// long caption is the one that tells entries apart: nine of the 18 rows have the same short
// caption "Új", which is clear on a toolbar with its own title but not in one common list.
const QStringList& QuickNewMenuActions() {
    // The order is chosen here and does not follow the action table throughout: KeziSzamlaMeghiv
    // stands before ElolegSzamlaMeghiv, while the table has them the other way round. An empty
    // entry marks each place where the actions change from one ribbon page to the next, giving
    // runs of 3, 7, 6 and 2 actions for customers, products, sales and purchasing. A new entry
    // belongs in the run of its page, spelled exactly as in the table; note "Szamlameghiv" with a
    // small m beside "KeziSzamlaMeghiv" with a capital one.
    static const QStringList items = {
        QStringLiteral("ActUjUgyfel"), QStringLiteral("actUjMegker"), QStringLiteral("actUjSzerzodes"), QString(),
        QStringLiteral("ActUjtermek"), QStringLiteral("actUjGyartas"), QStringLiteral("actUjSzetszereles"),
        QStringLiteral("BevetMeghiv"), QStringLiteral("KivetMeghiv"), QStringLiteral("AtadasMeghiv"),
        QStringLiteral("ActUjLeltar"), QString(), QStringLiteral("AjanlatMeghiv"),
        QStringLiteral("VevoiMegrendelesMeghiv"), QStringLiteral("SzallitolevelMeghiv"), QStringLiteral("Szamlameghiv"),
        QStringLiteral("KeziSzamlaMeghiv"), QStringLiteral("ElolegSzamlaMeghiv"), QString(),
        QStringLiteral("SzallitoiMegrendelesMeghiv"), QStringLiteral("BejovoSzamlaMeghiv"),
    };
    // The list has 21 entries, 18 names and 3 empty ones, so its size is not the number of actions
    // and a position in it is not a position in the action table. Whoever walks it must deal with
    // the empty entries before the lookup result is used: index 2 is "actUjSzerzodes" and resolves
    // to a row, index 3 is empty and makes FindMainAction return nullptr, and index 4 is
    // "ActUjtermek", which starts the next run. The other empty entries are at 11 and 18, and
    // neither the first nor the last entry is empty.
    return items;
}

} // namespace cv
