// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/MainWindowTexts.h"

#include "common/Translation.h"

namespace cv {

namespace {
#define T(key, text)                                                                                         \
    { QStringLiteral(key), QStringLiteral(text) }
} // namespace

const QList<QPair<QString, QString>>& MainWindowTexts::Defaults() {
    // clang-format off
    static const QList<QPair<QString, QString>> table = {
        T("msgHibaEsemenynaploModul", "Eseménynaplózás modul"),
        T("msgHibaDunningModul", "Fizetési felszólítás modul"),
        T("msgHibaHaziKapcsModul", "Házipénztár-kapcsolat modul"),
        T("msgHibaNyomtatvanyModul", "Nyomtatvány modul"),
        T("msgMiBevet", "Bevét"),
        T("msgMiAtadas", "Átadás"),
        T("msgMiBejovoSzamla", "Bejövő számla"),
        T("msgMiKivet", "Kivét"),
        T("msgMiSzamla", "Számla"),
        T("msgMiSzallev", "Szállítólevél"),
        T("msgMiKeziSzamla", "Kézi számla"),
        T("msgMiElolegSzamla", "Előlegszámla"),
        T("msgMiSzamlak", "Számlák"),
        T("msgMiSzallevek", "Szállítólevelek"),
        T("msgMiRakBizonylatok", "Raktárbizonylatok"),
        T("msgMiBejovoSzamlak", "Bejövő számlák"),
        T("msgMiKeszletKonyvLekerd", "Készletkönyvelés lekérdezése"),
        T("msgMiTermekenkentiEladasok", "Termékenkénti eladások"),
        T("msgMiVevoForg", "Vevőforgalom"),
        T("msgMiTermekenkentiVasarlasok", "Termékenkénti vásárlások"),
        T("msgMiSzallitoForg", "Szállítóforgalom"),
        T("msgMiSzamlakKulcsonkentBontva", "Számlák kulcsonként bontva"),
        T("msgMiAfaEgyenleg", "Áfa-egyenleg"),
        T("msgMiUjSzMegrend", "Új szállítói megrendelés"),
        T("msgMiSzMegrendLekerd", "Szállítói megrendelések lekérdezése"),
        T("msgMiTermekenkentiMegrendEsVisszaig", "Termékenkénti megrendelések és visszaigazolások"),
        T("msgMiSzamlakListaja", "Számlák listája"),
        T("msgMiVevoForgLista", "Vevőforgalmi lista"),
        T("msgKivCeg", "Kiválasztott cég:"),
        T("msgKivEv", "Kiválasztott év:"),
        T("msgElozoCeg", "Előző cég:"),
        T("msgelozoEv", "Előző év:"),
        T("msgHibaMappaletrehozas", "A következő mappát nem lehet létrehozni:"),
        T("msgHibaANaplozasKozben", "A következő hiba történt a hiba fájlba naplózása közben:"),
        T("msgMiTermekenkentiVisszaig", "Termékenkénti visszaigazolások"),
        T("msgUgyfel", "Ügyfél"),
        T("msgU_gyfel", "Ü&gyfél"),
        T("msgMiAdatbiztBeall", "Adatbiztonsági beállítások"),
        T("msgMiAlapBeall", "Alapbeállítások"),
        T("msgMiUgyfeltorzsBeall", "Ügyféltörzs beállításai"),
        T("msgMiMegkerAdatbiztBeall", "Megkeresések adatbiztonsági beállításai"),
        T("msgMiArajanlat", "Árajánlat"),
        T("msgMiUjArajanlat", "Új árajánlat"),
        T("msgMiArajanlatokLekerd", "Árajánlatok lekérdezése"),
        T("msgMiMegrendeles", "Megrendelés"),
        T("msgMiUjVisszaig", "Új visszaigazolás"),
        T("msgMiVisszaigLekerd", "Visszaigazolások lekérdezése"),
        T("msgMiMegkereses", "Megkeresés"),
        T("msgMiUjMegkereses", "Új megkeresés"),
        T("msgMiMegkeresesekLekerd", "Megkeresések lekérdezése"),
        T("msgMiKapcs_TartonkentiMegkeresesek", "Kapcsolattartónkénti megkeresések"),
        T("msgMiKapcsTartonkentiMegkeresesek", "Kapcsolattartónkénti megkeresések"),
        T("msgMiSzerzodes", "Szerződés"),
        T("msgMiUjSzerzodes", "Új szerződés"),
        T("msgMiSzerzodesekLekerd", "Szerződések lekérdezése"),
        T("msgUgyfelEtikettSzamlaListaAlapjan", "Ügyfél etikett számlalista alapján"),
        T("msgUgyfelEtikettVevoForgListaAlapjan", "Ügyfél etikett vevőforgalmi lista alapján"),
        T("msgUgyfelEtikettArajanlatListaAlapjan", "Ügyfél etikett árajánlat lista alapján"),
        T("msgNincsPenztaros", "Nincs megjeleníthető pénztáros!"),
        T("msgOsszesKasszaZarva", "Az összes kassza le van zárva!"),
        T("msgMegkeresesekRogz", "Megkeresés rögzítése"),
        T("msgMuvelethezSzuksAzEmail", "A művelethez szükséges az email cím megadása:"),
        T("msgHibaEmailCim", "A megadott email-cím nem megfelelő."),
        T("msgRiasztasosMegkeresesekMegjelenitese", "Meg akarja tekinteni a riasztási állapotban lévő megkereséseket?"),
        T("msgSzerzodesRogz", "Szerződés rögzítése"),
        T("msgMiUgyfelTermek", "Ügyfél és Termék"),
        T("msgMiKiadas", "Kiadás"),
        T("msgMiBizListak", "Bizonylatlisták"),
        T("msgMiLekerdezesek", "Lekérdezések"),
        T("msgMiTermek", "Termék"),
        T("msgMiUgyfel", "Ügyfél"),
        T("msgMiUgyfelenkentiMegker", "Ügyfelenkénti megkeresések"),
        T("msgMiNapiRiasztasok", "Napi riasztások"),
        T("msgRegHiba", "Registry hiba"),
        T("msgPGEPAktivBezarKerdes", "Pénztárgépes bizonylatkiállítás van folyamatban. Adatvesztést okozhat ha kilép a programból.\r\nBiztosan kilép?"),
        T("msgKotegeltSzamlaInaktivUgyfel", "A lista inaktív ügyfelet tartalmaz, ezért a kötegelt számla nem állítható ki"),
        T("msgKeresesATudasbazisban", "<Keresés a Tudásbázisban>"),
        T("msgMainNevjegy", "Névjegy"),
        T("msgMainKilepes", "Kilépés"),
        T("msgMainBeallit", "Programműködés"),
        T("msgMainCegek", "Adatállományok"),
        T("msgMainAdatbizonsag", "Adatbizonság"),
        T("msgMainKapcsolatok", "Kapcsolat más rendszerekkel"),
    };
    // clang-format on
    return table;
}

QString MainWindowTexts::text(const QString& key) const {
    if (auto it = m_texts.constFind(key); it != m_texts.cend())
        return it.value();
    for (const auto& [k, v] : Defaults())
        if (k == key)
            return v;
    return QString();
}

void MainWindowTexts::Load(const QString& windowName) {
    for (const auto& [key, hungarian] : Defaults()) {
        QString t = key == QLatin1String("msgRegHiba") ? GetMessageText(key) : GetFormText(windowName, key);
        m_texts.insert(key, t.isEmpty() ? hungarian : t);
    }
}

void MainWindowTexts::SetBuiltInTexts(const QString& languageCode) {
    static const QStringList keys = {
        QStringLiteral("msgHibaEsemenynaploModul"),
        QStringLiteral("msgHibaDunningModul"),
        QStringLiteral("msgHibaHaziKapcsModul"),
        QStringLiteral("msgHibaNyomtatvanyModul"),
        QStringLiteral("msgKivCeg"),
        QStringLiteral("msgKivEv"),
        QStringLiteral("msgElozoCeg"),
        QStringLiteral("msgelozoEv"),
    };
    static const QStringList hungarian = {
        QStringLiteral("Eseménynaplózás modul"),
        QStringLiteral("Fizetési felszólítás modul"),
        QStringLiteral("Házipénztár-kapcsolat modul"),
        QStringLiteral("Nyomtatvány modul"),
        QStringLiteral("Kiválasztott cég"),
        QStringLiteral("Kiválasztott év"),
        QStringLiteral("Előző cég"),
        QStringLiteral("Előző év"),
    };
    static const QStringList english = {
        QStringLiteral("Event logging module"),
        QStringLiteral("Payment reminder module"),
        QStringLiteral("Internal cash-desk connection module"),
        QStringLiteral("Printed from module"),
        QStringLiteral("Selected company"),
        QStringLiteral("Selected year"),
        QStringLiteral("Previous company"),
        QStringLiteral("Prev. year"),
    };
    static const QStringList german = {
        QStringLiteral("Modul Ereignisprotokollierung"),
        QStringLiteral("Zahlungsaufforderung Modul"),
        QStringLiteral("Hauskasse-Beziehung Modul"),
        QStringLiteral("Formularmodul"),
        QStringLiteral("Ausgewählte Firma"),
        QStringLiteral("Ausgewähltes Jahr"),
        QStringLiteral("Vorangehende Firma"),
        QStringLiteral("Vorangehendes Jahr"),
    };
    const QStringList* texts = nullptr;
    if (languageCode == QLatin1String("LAN2"))
        texts = &english;
    else if (languageCode == QLatin1String("LAN3"))
        texts = &german;
    else if (languageCode == QLatin1String("LAN1") || languageCode == QLatin1String("LAN4") ||
             languageCode == QLatin1String("LAN5") || languageCode == QLatin1String("LAN6"))
        texts = &hungarian;
    if (!texts)
        return;
    for (int i = 0; i < keys.size(); ++i)
        m_texts.insert(keys[i], texts->at(i));
}

} // namespace cv
