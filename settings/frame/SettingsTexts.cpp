// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/frame/SettingsTexts.h"

#include "common/Translation.h"

#include <QHash>

namespace cv {

namespace {

// Supplies the settings window's code-set texts from two sources: the language table, and a
// built-in Hungarian table that steps in when the first gives nothing. A key passes unchanged
// through both lookups; the window name is added for the language table, while the built-in table
// is searched by the bare key. One path reads the current language, for what the user sees, and a
// parallel one reads the base language, for what is recorded. Messages are built on the first
// path. The built-in table is the sole shared state here, and it stays constant once built.
const QHash<QString, QString>& defaults() {
    // Built on the first call and kept for the rest of the run; the language makes that first
    // build safe even when two threads arrive together. Keys must be unique, because a later entry
    // with the same key would silently replace an earlier one. The number, order and type of the
    // placeholders are part of an entry's contract with the code that fills it: msgHibaLogoMeret
    // has two %s, msgMegnevEredetiUj has four, and msgKTSzuksegesHossz has one %d. Changing them
    // in a text means changing the caller too. The accented letters need the compiler to read this
    // source as UTF-8.
    static const QHash<QString, QString> texts = {
        // Section titles and the captions the window gives two check boxes.
        {QStringLiteral("msgCegFuggo"), QStringLiteral("Cégfüggő beállítások")},
        {QStringLiteral("msgGepFuggo"), QStringLiteral("Gépfüggő beállítások")},
        {QStringLiteral("msgFelhFuggo"), QStringLiteral("Felhasználófüggő beállítások")},
        {QStringLiteral("msgFixArSzamitSzamlaEsMegrend"),
         QStringLiteral("Alapértelmezett valutás számlán és megr. modulban devizás árak átszámítása")},
        {QStringLiteral("msgTobbNyelvuTermekmegn"),
         QStringLiteral("Többnyelvű termékmegnevezések nyomtatása megrendelés modulos bizonylatokon és "
                        "többnyelvű számlán")},
        {QStringLiteral("msgSzallLevDevizasArCRM"),
         QStringLiteral("Szállítólevélen és szerződésen devizás árak átszámítása")},
        {QStringLiteral("msgKeszlMozgBeKiKeziSzamla"),
         QStringLiteral("Készletmozgás felajánlása bejövő illetve kimenő kézi számla rögzítésekor")},
        // The cash-register link of the workstation.
        {QStringLiteral("msgPenztargepNincs"), QStringLiteral("Nincs pénztárgép")},
        {QStringLiteral("msgPenztargepSzimulalt"), QStringLiteral("Szimulált pénztárgép")},
        {QStringLiteral("msgPenztargepSoros"), QStringLiteral("Pénztárgép soros porton")},
        // The event log.
        {QStringLiteral("msgListaAMegvaltBeallitasokrol"),
         QStringLiteral("Az alábbi lista tartalmazza a megváltozott beállításokat:\r\n"
                        "(Beállítás: régi érték -> új érték)")},
        {QStringLiteral("msgBevetKivetFelajanlasa"),
         QStringLiteral("Készletmozgás felajánlása kézi számla rögzítésekor: ")},
        {QStringLiteral("msgLogoTorolve"), QStringLiteral("Logo törölve")},
        {QStringLiteral("msgForrasFajl"), QStringLiteral("Forrás fájlnév:")},
        {QStringLiteral("msgKepMeret"), QStringLiteral("Képméret:")},
        // Warnings and questions.
        {QStringLiteral("msgHibaLogoMeret"),
         QStringLiteral("A logo mérete nem haladhatja meg a 322*265-ös pixel méretet!\r\n"
                        "A logo jelenlegi mérete %s*%s pixel.\r\n"
                        "Válasszon kisebb képet, vagy kicsinyítse le a képet egy képszerkesztő programmal!")},
        {QStringLiteral("msgLogoHatterbenFigyelmeztetes"),
         QStringLiteral("A logo háttérben való nyomtatását nem minden nyomtató támogatja!")},
        {QStringLiteral("msgLogoKepValasztas"), QStringLiteral("Logo")},
        {QStringLiteral("msgLogoFajlSzuro"), QStringLiteral("Bitkép (*.bmp)")},
        {QStringLiteral("msgPenztargepMinuszRaktarkeszlet"),
         QStringLiteral("A munkaállomáson pénztárgép működik, de a raktárkészlet nem mehet mínuszba. A "
                        "pénztárgépen eladott, raktáron nem lévő termékek nyugtái így nem könyvelhetők le; "
                        "pénztárgép használata esetén kapcsolja be a \"Raktárkészlet mehet mínuszba\" "
                        "beállítást!")},
        {QStringLiteral("msgFifoMinusz"),
         QStringLiteral("A raktárkészlet mínuszba vitele engedélyezve van, miközben a készletérték "
                        "számítása FIFO módszer szerintire van állítva. Kérem, vegye figyelembe, hogy egy "
                        "termék raktárkészletének nulla alá csökkentése nem kompatibilis a FIFO szerinti "
                        "készletérték számítással.")},
        {QStringLiteral("msgSzalllevElotagAzonosASzamlaeval"),
         QStringLiteral("A szállítólevél előtagja nem egyezhet meg a számla előtagjával!")},
        {QStringLiteral("msgSzallevElotagLegalabbEgyKarakter"),
         QStringLiteral("A szállítólevél előtagjának legalább egy karakternek kell lennie!")},
        {QStringLiteral("msgAlapertSzinekVissza"),
         QStringLiteral("Biztosan visszaállítja az alapértelmezett színeket?")},
        {QStringLiteral("msgGongyolesEsetenNincsKulonbozeti"),
         QStringLiteral("Göngyölés esetén nem fog készülni különbözeti bizonylat!")},
        {QStringLiteral("msgMentesHiba"),
         QStringLiteral("A beállítások mentése nem sikerült, egyetlen beállítás sem változott meg.\r\n%s")},
        // The code lists: the editors' captions and labels, their refusals and the delete rules.
        {QStringLiteral("msgUjIrsz"), QStringLiteral("Új irányítószám")},
        {QStringLiteral("msgIrszModositasa"), QStringLiteral("Irányítószám módosítása")},
        {QStringLiteral("msgUjRaktar"), QStringLiteral("Új raktár")},
        {QStringLiteral("msgRaktarModositasa"), QStringLiteral("Raktár módosítása")},
        {QStringLiteral("msgUjAlapszoveg"), QStringLiteral("Új alapszöveg")},
        {QStringLiteral("msgAlapszovegModositasa"), QStringLiteral("Alapszöveg módosítása")},
        {QStringLiteral("msgUjFizMod"), QStringLiteral("Új fizetési mód")},
        {QStringLiteral("msgFizModModositasa"), QStringLiteral("Fizetési mód módosítása")},
        {QStringLiteral("msgUjCsopTetel"), QStringLiteral("Új csoport tétel")},
        {QStringLiteral("msgCsopTetelModositasa"), QStringLiteral("Csoport tétel módosítása")},
        {QStringLiteral("msgUjArlista"), QStringLiteral("Új árlista")},
        {QStringLiteral("msgArlistaModositasa"), QStringLiteral("Árlista módosítása")},
        {QStringLiteral("msgHelyseg"), QStringLiteral("Helység:")},
        {QStringLiteral("msgMagyarMegnevezes"), QStringLiteral("Magyar megnevezés:")},
        {QStringLiteral("msgMegnevezesNagyKBetuvel"), QStringLiteral("Megnevezés:")},
        {QStringLiteral("msgMegnevezesKisKBetuvel"), QStringLiteral("megnevezés")},
        {QStringLiteral("msgEsedekesseg"), QStringLiteral("Esedékesség:")},
        {QStringLiteral("msgRejtettRaktar"), QStringLiteral("Rejtett")},
        {QStringLiteral("msgLeirasCimke"), QStringLiteral("Leírás:")},
        {QStringLiteral("msgValutanemCimke"), QStringLiteral("Valutanem:")},
        {QStringLiteral("msgFelhasznaloiFelulet"), QStringLiteral("Felhasználói felület")},
        {QStringLiteral("msgKodOszlop"), QStringLiteral("Kód")},
        {QStringLiteral("msgBetukodOszlop"), QStringLiteral("Betűkód")},
        {QStringLiteral("msgFelvitelDatuma"), QStringLiteral("Felvitel dátuma")},
        {QStringLiteral("msgEgysegarTizedesekOszlop"), QStringLiteral("Egységárnál tizedesek")},
        {QStringLiteral("msgNettoTizedesekOszlop"), QStringLiteral("Nettó értéknél tizedesek")},
        {QStringLiteral("msgAfaTizedesekOszlop"), QStringLiteral("Áfaértéknél tizedesek")},
        {QStringLiteral("msgBruttoTizedesekOszlop"), QStringLiteral("Bruttó értéknél tizedesek")},
        {QStringLiteral("msgVegosszegTizedesekOszlop"), QStringLiteral("Bruttó végösszegnél tizedesek")},
        {QStringLiteral("msgAfaNelkulOszlop"), QStringLiteral("Számlázás áfa nélkül")},
        {QStringLiteral("msgSzamlanyelvOszlop"), QStringLiteral("Számlanyelv")},
        {QStringLiteral("msgValutanemOszlop"), QStringLiteral("Valutanem")},
        {QStringLiteral("msgFizetesiModOszlop"), QStringLiteral("Fizetési mód (%s)")},
        {QStringLiteral("msgMagyarKisKBetuvel"), QStringLiteral("magyar")},
        {QStringLiteral("msgMagyarNagyKBetuvel"), QStringLiteral("Magyar")},
        {QStringLiteral("msgAlapertelmezesVisszaallitasa"), QStringLiteral("Alapértelmezés &visszaállítása")},
        {QStringLiteral("msgVisszaallitjaAMagyarSzamlaszovegeket"),
         QStringLiteral("Biztosan visszaállítja a magyar nyelvű számlaszövegeket?")},
        {QStringLiteral("msgRaktarkodHianyzik"), QStringLiteral("Nem adott meg raktárkódot!")},
        {QStringLiteral("msgHibasRaktarkod"), QStringLiteral("Nem adhat meg 0-ás raktárkódot!")},
        {QStringLiteral("msgRaktarnevHianyzik"), QStringLiteral("Nem adott meg raktárnevet!")},
        {QStringLiteral("msgRaktarNemInaktivalhato"),
         QStringLiteral("Az adott raktárban még van termékkészlet, ezért nem inaktiválható.")},
        {QStringLiteral("msgLetezoRaktarkod"), QStringLiteral("Már létező raktárkódot adott meg!")},
        {QStringLiteral("msgKodHianyzik"), QStringLiteral("Nem adott meg kódot!")},
        {QStringLiteral("msgEsedekessegNegativ"), QStringLiteral("Az esedékesség nem lehet negatív szám!")},
        {QStringLiteral("msgEsedekessegHianyzik"), QStringLiteral("Nem adott meg esedékességet!")},
        {QStringLiteral("msgAzonnaliKiegyenlites"), QStringLiteral("Azonnali kiegyenlítés")},
        {QStringLiteral("msg5ForintraKerekites"), QStringLiteral("5 forintra kerekítés")},
        {QStringLiteral("msgLetezoMegnevezes"), QStringLiteral("Már létező megnevezést adott meg!")},
        {QStringLiteral("msgArlistaHasznalatban"),
         QStringLiteral("A megadott árlista már használatban van, így valutaneme nem módosítható!")},
        {QStringLiteral("msgGDLKTOsszetevoHozzaadasa"),
         QStringLiteral("Termékdíj-köteles termék (összetevő) hozzáadása")},
        {QStringLiteral("msgGDLKTOsszetevoModositasa"),
         QStringLiteral("Termékdíj-köteles termék (összetevő) módosítása")},
        {QStringLiteral("msgGDLKTKod"), QStringLiteral("KT-kód")},
        {QStringLiteral("msgGDLKTTipus"), QStringLiteral("Termékdíj típusa")},
        {QStringLiteral("msgGDLKTBeszamoloOldal"), QStringLiteral("Beszámoló oldal")},
        {QStringLiteral("msgGDLKTSzervezet"), QStringLiteral("Szervezet")},
        {QStringLiteral("msgKTHulladek"), QStringLiteral("Hulladék")},
        {QStringLiteral("msgKTAnyagazonosito"), QStringLiteral("Anyagazonosító")},
        {QStringLiteral("msgKTUgyletkod"), QStringLiteral("Ügyletkód")},
        {QStringLiteral("msgKTSzarmazaskod"), QStringLiteral("Származáskód")},
        {QStringLiteral("msgKTMegnevezes"), QStringLiteral("Megnevezés")},
        {QStringLiteral("msgKTDijtetelTipusa"), QStringLiteral("Díjtétel típusa")},
        {QStringLiteral("msgKTMezoKotelezo"), QStringLiteral("A %s mező kitöltése kötelező!")},
        {QStringLiteral("msgKTMezoHossz"), QStringLiteral("A %s mező kitöltése nem megfelelő %s!")},
        {QStringLiteral("msgKTSzuksegesHossz"), QStringLiteral("Szükséges hossz %d karakter")},
        {QStringLiteral("msgKTKodLetezik"), QStringLiteral("A termékdíj-köteles termék KT-kód már létezik!")},
        {QStringLiteral("msgKTAtvezetes"),
         QStringLiteral(
             "Az összetevő adatai megváltoztak. Szeretné, a változásokat átvezetni a terméktörzsbe?")},
        {QStringLiteral("msgKTMentesHiba"),
         QStringLiteral(
             "Hiba történt a termékdíj-köteles termék (összetevő) mentése közben! Eredeti Hibaüzenet: %s")},
        {QStringLiteral("msgKTDijtetelHasznalatban"),
         QStringLiteral("Az összetevő díjtételeit termékek vagy számlatételek használják, ezért a díjtételek "
                        "fajtája nem változtatható!")},
        {QStringLiteral("msgCapSzallProfilUj"), QStringLiteral("Új szállítói profil felvitele")},
        {QStringLiteral("msgCapSzallProfilMod"), QStringLiteral("Szállítói profil módosítása")},
        {QStringLiteral("msgMegnevLeiras"), QStringLiteral("Megnevezés: %s\r\nLeírás: \r\n%s")},
        {QStringLiteral("msgMegnevEredetiUj"),
         QStringLiteral(
             "Megnevezés: \"%s\" -> \"%s\"\r\n\r\nEredeti leírás: \r\n%s\r\n\r\nÚj leírás: \r\n%s")},
        {QStringLiteral("msgHianyzoSorszam"), QStringLiteral("Nem adott meg sorszámot!")},
        {QStringLiteral("msgHibaAzonosSorszam"), QStringLiteral("Nem adhat meg két azonos sorszámot")},
        {QStringLiteral("msgHibaNullaSorszam"), QStringLiteral("Nem adhat meg 0-ás sorszámot")},
        {QStringLiteral("msgHianyzoMegnevezes"), QStringLiteral("Nem adhat meg üres megnevezést!")},
        {QStringLiteral("msgHibaAzonosSzallProfil"),
         QStringLiteral("Nem lehet két azonos nevű szállítói profil!")},
        {QStringLiteral("msgLegalabbEgySzallProfnakLennieKell"),
         QStringLiteral("Egy szállítói profilnak lennie kell!")},
        {QStringLiteral("msgHibaNemTorolhetoSzallProfilHasznalatban"),
         QStringLiteral("Ezt a szállítói profilt nem lehet törölni, mivel már történt vele könyvelés!")},
        {QStringLiteral("msgHibaNemTorolhetoSzallProfil"),
         QStringLiteral("Ezt a szállítói profilt nem lehet törölni!")},
        {QStringLiteral("msgTermekModositasa"), QStringLiteral("Termék módosítása")},
        {QStringLiteral("msgUjTermekFelvitele"), QStringLiteral("Új termék felvitele")},
        {QStringLiteral("msgNincsKitoltveMindenMezo"), QStringLiteral("Nincs kitöltve minden mező")},
        {QStringLiteral("msgArfolyamListaNyomt"), QStringLiteral("Árfolyamlista nyomtatása")},
        {QStringLiteral("msgCsoportAdatSzerkesztese"), QStringLiteral("Csoport adat szerkesztése")},
        {QStringLiteral("msgLeiras"), QStringLiteral("Leírás:")},
        {QStringLiteral("msgMennyisegiEgys"), QStringLiteral("Mennyiségi egység:")},
        {QStringLiteral("msgSzamlak"), QStringLiteral("Számlák")},
        {QStringLiteral("msgArutorzs"), QStringLiteral("Árutörzs")},
        {QStringLiteral("msgBiztosanMegvaltAMeet"),
         QStringLiteral(
             "Erre a nómenklatúra kódra már történt számlázás!\n\rBiztosan meg akarja változtatni a "
             "mennyiségi egységét?")},
        {QStringLiteral("msgArszorzoModositasa"), QStringLiteral("Árszorzó módosítása")},
        {QStringLiteral("msgSzazalek"), QStringLiteral("Százalék:")},
        {QStringLiteral("msgSzazalekHianyzik"), QStringLiteral("Nem adott meg százalékot!")},
        {QStringLiteral("msgFizmodMegnevezesNemModosithato"),
         QStringLiteral("A kiválasztott fizetési mód megnevezése nem módosítható!")},
        {QStringLiteral("msgHibaNemTorolhetoAlapszoveg"),
         QStringLiteral("Nem lehet törölni ezt az alapszöveget!")},
        {QStringLiteral("msgHibaNemTorolhetoIrsz"),
         QStringLiteral("Nem lehet törölni ezt az irányítószámot!")},
        {QStringLiteral("msgHibaNemTorolhetoRaktar"), QStringLiteral("Nem lehet törölni ezt a raktárat!")},
        {QStringLiteral("msgHibaNemTorolhetoRaktarKonyveles"),
         QStringLiteral("A raktár nem törölhető, mert történt rá könyvelés!")},
        {QStringLiteral("msgAzAlapertRaktarNemTorolheto"),
         QStringLiteral("Az alapértelmezett raktárat nem törölheti")},
        {QStringLiteral("msgLegalabbEgyRaktar"), QStringLiteral("Legalább egy raktárnak kell lennie!")},
        {QStringLiteral("msgArucsoporttermekhezRendeles"),
         QStringLiteral("Ezt az árucsoportot %s termék besorolásához használja.")},
        {QStringLiteral("msgArlistaUgyfelhezRendelve"),
         QStringLiteral("Ez az árlista már ügyfélhez lett rendelve!")},
        {QStringLiteral("msgHibaNemTorolhetoCsopHasznalatban"),
         QStringLiteral("Ez a csoport nem törölhető, mert már használatban van!")},
        {QStringLiteral("msgHibaNemTorolhetoCsopMegnev"),
         QStringLiteral("Nem lehet törölni ezt a csoport megnevezést!")},
        {QStringLiteral("msgHibaNemTorolhetoFizMod"),
         QStringLiteral("Nem lehet törölni ezt a fizetési módot!")},
        {QStringLiteral("msgHibaNemTorolhetoFizModSzamla"),
         QStringLiteral("Evvel a fizetési móddal már állítottak ki számlát, ezért nem törölhető!")},
        {QStringLiteral("msgHibaARogzitesSoran"), QStringLiteral("Hiba történt a rögzítés során!")},
        {QStringLiteral("msgAfaKulcsraMarTortentKonyveles"),
         QStringLiteral("Az áfakulcsot nem lehet rejtetté tenni, mert már történt rá könyvelés!")},
        {QStringLiteral("msgLegalabbEgyAfakulcsLathatoLegyen"),
         QStringLiteral("Az utolsó látható áfakulcsot nem teheti rejtetté!")},
        {QStringLiteral("msgEgyNapEgyArfolyam"),
         QStringLiteral("Naponta valutánként egy árfolyam rögzíthető!")},
        {QStringLiteral("msgArfolyamDatumJovobeni"),
         QStringLiteral("Az árfolyam dátuma nem lehet későbbi a mai napnál!")},
        {QStringLiteral("msgCapBSzlaTizedesAlapvalutaFt"), QStringLiteral("Bejövő számla egységárnál:")},
        {QStringLiteral("msgCapBSzlaTizedesAlapvalutaNemFt"),
         QStringLiteral("Bejövő számla összegeinél\n(egységár, nettó, bruttó):")},
        {QStringLiteral("msgAlapcim"), QStringLiteral("Alapcím")},
        {QStringLiteral("msgSzamlazasiCim"), QStringLiteral("Számlázási cím")},
        {QStringLiteral("msgBesorolasAru"), QStringLiteral("Áru")},
        {QStringLiteral("msgBesorolasSzolgaltatas"), QStringLiteral("Szolgáltatás")},
        {QStringLiteral("msgOszlopSorszam"), QStringLiteral("Sorszám")},
        {QStringLiteral("msgOszlopNev"), QStringLiteral("Név")},
        {QStringLiteral("msgOszlopUgyfelkod"), QStringLiteral("Ügyfélkód")},
        {QStringLiteral("msgOszlopTermekkod"), QStringLiteral("Termékkód")},
        {QStringLiteral("msgOszlopMegnevezes"), QStringLiteral("Megnevezés")},
        {QStringLiteral("msgOszlopCikkszam"), QStringLiteral("Cikkszám")},
        {QStringLiteral("msgFixaras0"), QStringLiteral("Átszámítás az alapértelmezett valutából")},
        {QStringLiteral("msgFixaras1"), QStringLiteral("Letárolt valutás egységárak felajánlása")},
        {QStringLiteral("msgArfolyamNormal"), QStringLiteral("Normál")},
        {QStringLiteral("msgArfolyamNagyPontossagu"), QStringLiteral("Nagy pontosságú")},
        {QStringLiteral("msgDatumEv"), QStringLiteral("éééé")},
        {QStringLiteral("msgDatumHo2"), QStringLiteral("hh")},
        {QStringLiteral("msgDatumHo1"), QStringLiteral("h")},
        {QStringLiteral("msgDatumNap2"), QStringLiteral("nn")},
        {QStringLiteral("msgDatumNap1"), QStringLiteral("n")},
        {QStringLiteral("msgNyelvGomb"), QStringLiteral("A név megadása a program többi nyelvén")},
        // The texts of the description page.
        {QStringLiteral("msgLeirasCegFuggo"),
         QStringLiteral("A cégfüggő beállítások a megnyitott cég adatai között tárolódnak, így a cég "
                        "minden munkaállomásán és minden felhasználójánál érvényesek. Módosításukhoz "
                        "cégfüggő beállítási jogosultság szükséges.")},
        {QStringLiteral("msgLeirasTorzsek"),
         QStringLiteral("A törzsadatok (raktárak, csoportok, alapszövegek, irányítószámok, árszorzók, "
                        "árlisták, fizetési módok, részleg- és munkaszámok) a bizonylatok kitöltését "
                        "segítik. A törzsekben végzett módosítások azonnal rögzítésre kerülnek.")},
        {QStringLiteral("msgLeirasCsoportok"),
         QStringLiteral("A csoportok segítségével az ügyfelek, a termékek és a bizonylatok csoportosíthatók, "
                        "a listák a csoportok szerint szűrhetők.")},
        {QStringLiteral("msgLeirasUgyfelCsoportok"),
         QStringLiteral("Az ügyfelek három csoportosítási szempont szerint sorolhatók be. Itt adhatja meg "
                        "a három szempont nevét; a csoportokat az alattuk lévő pontokban veheti fel.")},
        {QStringLiteral("msgLeirasTermekCsoportok"),
         QStringLiteral("A termékek három csoportosítási szempont szerint sorolhatók be. Itt adhatja meg "
                        "a három szempont nevét; a csoportokat az alattuk lévő pontokban veheti fel.")},
        {QStringLiteral("msgLeirasIntrastat"),
         QStringLiteral("Az Intrastat törzsek a közösségen belüli kereskedelem statisztikai jelentéséhez "
                        "szükséges kódokat tartalmazzák.")},
        {QStringLiteral("msgLeirasAlapszovegek"),
         QStringLiteral("Az alapszövegek a bizonylatokra gyakran felkerülő megjegyzések, amelyeket a "
                        "bizonylat kitöltésekor egy mozdulattal beilleszthet.")},
        {QStringLiteral("msgLeirasValuta"),
         QStringLiteral("Itt állíthatja be az alapértelmezett valutát, a valutás árak kezelését, a "
                        "bizonylatok nyelveit, és itt tarthatja karban a valutákat és a napi árfolyamokat.")},
        {QStringLiteral("msgLeirasRendelesek"),
         QStringLiteral("A visszaigazolások és a szállítói megrendelések sorszámozásának, nyomtatásának és "
                        "feldolgozásának beállításai.")},
        {QStringLiteral("msgLeirasKornyezetvedelem"),
         QStringLiteral("A környezetvédelmi termékdíj számlán való feltüntetésének beállításai.")},
        {QStringLiteral("msgLeirasGepFuggo"),
         QStringLiteral("A gépfüggő beállítások ezen a munkaállomáson érvényesek, a munkaállomás minden "
                        "felhasználójára. Módosításukhoz gépfüggő beállítási jogosultság szükséges.")},
        {QStringLiteral("msgLeirasFelhFuggo"),
         QStringLiteral("A felhasználófüggő beállítások csak az Ön számára, ezen a munkaállomáson "
                        "érvényesek. Módosításukhoz felhasználói beállítási jogosultság szükséges.")},
        {QStringLiteral("msgLeirasKesobb"),
         QStringLiteral("Ez a törzs a program egy későbbi változatában lesz itt szerkeszthető.")},
        {QStringLiteral("msgNyomtatasLeiras"),
         QStringLiteral("Ha egy bizonylatfajtához nem választ nyomtatási sémát, a program a bizonylatot "
                        "grafikusan, A4-es lapra nyomtatja.")},
        {QStringLiteral("msgKotegeltLeiras"),
         QStringLiteral("Számlakészítés elfogadásakor megjelenő, ügyfelenkénti beállítások "
                        "alapértelmezései:")},
        {QStringLiteral("msgHaziKapcsolatLeiras"),
         QStringLiteral("A számlák kiegyenlítése közvetlenül a házipénztár programba is rögzíthető. Itt "
                        "kapcsolhatja be a kapcsolatot, és választhatja ki a házipénztár cégét, évét és "
                        "pénztárát.")},
        {QStringLiteral("msgHaziKapcsolatBe"),
         QStringLiteral("A kapcsolat a házipénztárral be van kapcsolva.")},
        {QStringLiteral("msgHaziKapcsolatKi"), QStringLiteral("Nincs kapcsolat a házipénztárral.")},
    };
    // Handing out a reference avoids copying the whole table at each lookup, and it stays valid
    // because the static outlives the call. The const keeps callers from adding or changing
    // entries, so lookups can run side by side without a lock. The table is destroyed at program
    // exit, so a destructor of another static object must not rely on it.
    return texts;
}

} // namespace

// The last step of the fallback, and the one place where the built-in table is read. It does not
// ask the language table, so the result is the same whatever language the program runs in. Keys
// match exactly, case included: "msgLogoTorolve" gives "Logo törölve", while "msglogotorolve"
// gives an empty text. The "TREE_" keys of the tree nodes have no entry in the table either, so
// they come back empty here; the Hungarian captions of the nodes are held by SettingsNodes.
QString SettingsDefaultText(const QString& key) {
    // value() returns a default-constructed QString for an absent key and inserts nothing, so an
    // unknown key neither raises nor grows the table. That null string also passes isEmpty(),
    // which is how a caller can tell a missing default. The string is returned by value and shares
    // its data until somebody changes it, so a caller may fill placeholders in its own copy
    // without touching the table.
    return defaults().value(key);
}

// Use this for anything the user reads on the screen. When the language table has nothing for the
// key, the user gets the Hungarian default even if the window is in another language, so one
// window may show both. The result is empty just when both sources are empty, and no error is
// raised, so a mistyped key shows up as a blank caption. Placeholders such as %s come back
// unfilled: fill them after this call, because a key with values already put into it would match
// no entry.
QString SettingsText(const QString& key) {
    // The window name is part of the lookup, so a text stored under another window's name is not
    // what is asked for here, even if its key is the same. The result is kept in a local so that
    // the test and the return below work on one and the same answer and the table is asked once
    // per call. Nothing is remembered between calls: a caption set earlier keeps its old wording
    // until the caller asks again and sets it anew.
    const QString text = GetFormText(kSettingsWindowName, key);
    // isEmpty() treats a null and a zero-length string alike, so a missing row and a row with an
    // empty text both lead to the default. A caption therefore cannot be blanked by storing an
    // empty text; a single space counts as a text and is returned as it is. For "msgLogoTorolve",
    // a found "Logo deleted" is returned unchanged, while an empty answer gives "Logo törölve". A
    // found row replaces the default as a whole, so it has to carry the same placeholders in the
    // same order.
    return text.isEmpty() ? SettingsDefaultText(key) : text;
}

// Use this for texts that are stored, such as the header and captions of the change log, and
// SettingsText for those that are shown. With SettingsText, the wording of an event would depend
// on the language of whoever pressed OK, and the same change would be recorded differently from
// one user to the next. The two functions take the same keys and differ just in the lookup they
// call, so a change to the fallback rule in one belongs in the other as well.
QString SettingsBaseText(const QString& key) {
    // The stored row comes first here too, so rewording an entry of the built-in table has no
    // effect on the log wherever the base language already has a text for that key; the row has to
    // be changed as well. The window name must stay the same as in SettingsText, otherwise the
    // screen and the log would draw the same key from different sets of rows.
    const QString text = GetBaseLanguageFormText(kSettingsWindowName, key);
    // Falling back does not mix languages here, since the built-in texts are in the base language
    // themselves. A missing row for "msgForrasFajl" still yields "Forrás fájlnév:", so the
    // recorded line keeps its label. A key unknown to both sources gives an empty text, and the
    // caller would then record its values without a caption, so a new log text needs its entry in
    // the built-in table.
    return text.isEmpty() ? SettingsDefaultText(key) : text;
}

// The wording is fixed when this is called, not when the message is shown: SettingsText is asked
// here, in the language current at that moment. This matters for messages that are held for a
// while, such as the notices collected by SettingsModel, which Commit returns later. Placeholders
// are not filled here, so the message for "msgHibaLogoMeret" starts out with its two %s still in
// the text, and the caller has to supply the sizes.
MessageText SettingsMessage(const QString& key) {
    // The key goes along with the resolved text because the text alone does not tell which message
    // it is: it varies with the language, and it may come from a row or from the default. The key
    // is passed bare, without the window name. If neither source knows the key, the message is
    // still created, with its key and an empty text.
    return MessageText::keyedText(key, SettingsText(key));
}

} // namespace cv
