// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/schema/CompanySettingKeys.h"

#include "common/SettingsStore.h"
#include "core/schema/SchemaScripts.h"

namespace cv {

namespace {

// Renames the setting keys in a company's BEALLIT table to the unaccented spellings listed here,
// keeping their values. KeyMap() turns the constant table into a list once, and
// MoveToCurrentKeys() passes its entries in order to RenameSettingKey(), which replaces the rows
// matching a pattern with a single row. A guard setting, written through WriteSetting() in the
// same transaction as the renames, makes later calls return early. The SQL names BEALLIT without a
// schema, so the connection's search_path has to lead to the company's table.
struct KeyPair {
    // An ILIKE pattern in which each underscore stands for exactly one character of whatever kind.
    // "Aktmennyis_g" thus matches the key with an accented or a plain letter in that place, and in
    // either case. An underscore that belongs to the key itself is a wildcard too: "Sz_mla_K_d"
    // matches "Szamla_Kod" and also "Szamla Kod". The pattern has to cover the whole key, so
    // "Sz_mla__fa" (10 characters) does not touch "Szamla_Afaertek" (15). A percent sign or
    // backslash in a new entry would have its special LIKE meaning.
    const char* pattern;
    // The exact text the row gets as its new CIM; underscores in it are literal. It usually fits
    // its own pattern, so a row already stored under this key is found by the rename as well. The
    // unnumbered "Valut_s elad_si _r" is different: its target ends in " 1" and is two characters
    // too long for the pattern.
    const char* currentKey;
};

// pattern -> current key, in order. "Valut_s elad_si _r" without a number maps to the key of price 1,
// as does the numbered pattern after it.
const KeyPair kKeyMap[] = {
    {"Aktmennyis_g", "Aktmennyiseg"},
    {"Alap_rtelmezett _raj_nlat sablon", "Alapertelmezett arajanlat sablon"},
    {"Alap_rtelmezett megkeres_s sablon", "Alapertelmezett megkereses sablon"},
    {"Alap_rtelmezett megrendel_s sablon", "Alapertelmezett megrendeles sablon"},
    {"Alap_rtelmezett szerz_d_s sablon", "Alapertelmezett szerzodes sablon"},
    {"Alap_rtelmezett visszaigazol_s sablon", "Alapertelmezett visszaigazolas sablon"},
    {"Alap_rtelmezett valuta", "Alapertelmezett valuta"},
    {"_r felaj_nl_s", "Ar felajanlas"},
    {"_raj_nlat el_tag", "Arajanlat elotag"},
    {"_raj_nlat _rv_nyess_gi nap", "Arajanlat ervenyessegi nap"},
    {"_raj_nlat p_ld_ny", "Arajanlat peldany"},
    {"_raj_nlaton fels_ megjegyz_s megjelen_t_se", "Arajanlaton felso megjegyzes megjelenitese"},
    {"_raj_nlaton sortagol_ vonal", "Arajanlaton sortagolo vonal"},
    {"_rfolyam megjelen_t_se sz_ml_n", "Arfolyam megjelenitese szamlan"},
    {"_rfolyam pontoss_g", "Arfolyam pontossag"},
    {"_rfolyamR_gz_t_s", "ArfolyamRogzites"},
    {"_ru 1.csoport", "Aru 1.csoport"},
    {"_ru 1.csoport LAN2", "Aru 1.csoport LAN2"},
    {"_ru 1.csoport LAN3", "Aru 1.csoport LAN3"},
    {"_ru 1.csoport LAN4", "Aru 1.csoport LAN4"},
    {"_ru 1.csoport LAN5", "Aru 1.csoport LAN5"},
    {"_ru 1.csoport LAN6", "Aru 1.csoport LAN6"},
    {"_ru 2.csoport", "Aru 2.csoport"},
    {"_ru 2.csoport LAN2", "Aru 2.csoport LAN2"},
    {"_ru 2.csoport LAN3", "Aru 2.csoport LAN3"},
    {"_ru 2.csoport LAN4", "Aru 2.csoport LAN4"},
    {"_ru 2.csoport LAN5", "Aru 2.csoport LAN5"},
    {"_ru 2.csoport LAN6", "Aru 2.csoport LAN6"},
    {"_ru 3.csoport", "Aru 3.csoport"},
    {"_ru 3.csoport LAN2", "Aru 3.csoport LAN2"},
    {"_ru 3.csoport LAN3", "Aru 3.csoport LAN3"},
    {"_ru 3.csoport LAN4", "Aru 3.csoport LAN4"},
    {"_ru 3.csoport LAN5", "Aru 3.csoport LAN5"},
    {"_ru 3.csoport LAN6", "Aru 3.csoport LAN6"},
    {"_ru beszerz_s f_k_nyvi sz_m", "Aru beszerzes fokonyvi szam"},
    {"_ru tall_z felaj_nl_s", "Aru talloz felajanlas"},
    {"_ru tall_z felaj_nl_s bej_v_", "Aru talloz felajanlas bejovo"},
    {"Automata aktiv_l_s", "Automata aktivalas"},
    {"Automata _tsz_m_t_s az _rszorz_ban", "Automata atszamitas az arszorzoban"},
    {"Azonnali bizonylat nyomtat_s", "Azonnali bizonylat nyomtatas"},
    {"Bej_v_ D_tum felaj_nl_s", "Bejovo Datum felajanlas"},
    {"Bej_v_ egys_g_rn_l tizedesek", "Bejovo egysegarnal tizedesek"},
    {"Bej_v_ mennyis_gn_l tizedesek", "Bejovo mennyisegnel tizedesek"},
    {"Bej_v_ nett_ _rt_kn_l tizedesek", "Bejovo netto erteknel tizedesek"},
    {"Belf_ldi _ru f_k_nyvi sz_m", "Belfoldi aru fokonyvi szam"},
    {"Belf_ldi sz_ll_t_ f_k_nyvi sz_m", "Belfoldi szallito fokonyvi szam"},
    {"Belf_ldi szolg_ltat_s f_k_nyvi sz_m", "Belfoldi szolgaltatas fokonyvi szam"},
    {"Belf_ldi vev_ f_k_nyvi sz_m", "Belfoldi vevo fokonyvi szam"},
    {"Bev_ten gy_risz_m", "Beveten gyariszam"},
    {"Bizonylat p_ld_ny", "Bizonylat peldany"},
    {"C_gn_v nyomtat_sa", "Cegnev nyomtatasa"},
    {"D_tum felaj_nl_s", "Datum felajanlas"},
    {"Egyenlegk_zl_ sz_ll_t_c_m", "Egyenlegkozlo szallitocim"},
    {"Egys_g_rn_l tizedesek", "Egysegarnal tizedesek"},
    {"Esed_kess_g sz_m_t_sa", "Esedekesseg szamitasa"},
    {"Felad_s pandornek", "Feladas pandornek"},
    {"Felad_s f_k_nyvnek", "Feladas fokonyvnek"},
    {"Fix_ras", "Fixaras"},
    {"Fix_rSz_m_t_s", "FixarSzamitas"},
    {"Fizet_si felsz_l_t_s kamatsz_m_t_s", "Fizetesi felszolitas kamatszamitas"},
    {"f_k_nyvi sz_m", "fokonyvi szam"},
    {"F_k_nyvnek felad_s rakt_ras", "Fokonyvnek feladas raktaras"},
    {"Garanci_lis visszatart_s", "Garancialis visszatartas"},
    {"GLN sz_m", "GLN szam"},
    {"G_ngy_l_s _raj_nlat", "Gongyoles arajanlat"},
    {"G_ngy_l_s megrendel_s", "Gongyoles megrendeles"},
    {"G_ngy_l_s megrendel_s bej_v_", "Gongyoles megrendeles bejovo"},
    {"G_ngy_l_s sz_ll_t_lev_l", "Gongyoles szallitolevel"},
    {"G_ngy_l_s visszaigazol_s megrendel_s", "Gongyoles visszaigazolas megrendeles"},
    {"G_ngy_l_s visszaigazol_s sz_ll_t_", "Gongyoles visszaigazolas szallito"},
    {"G_ngy_l_s visszaigazol_s sz_mla", "Gongyoles visszaigazolas szamla"},
    {"Gy_ri sz_m egyn_l nagyobb mennyis_ggel is", "Gyari szam egynel nagyobb mennyiseggel is"},
    {"Gy_ri sz_m figyelmeztet_s", "Gyari szam figyelmeztetes"},
    {"Gy_ri sz_m kezel_se", "Gyari szam kezelese"},
    {"Gy_ri sz_m nyomtat_sa a s_ly helyett", "Gyari szam nyomtatasa a suly helyett"},
    {"H_ziKapcsolat(K_zi kapcsolat)", "HaziKapcsolat(Kezi kapcsolat)"},
    {"H_ziKapcsolat(Van kapcsolat)", "HaziKapcsolat(Van kapcsolat)"},
    {"Intrastat megad_sa", "Intrastat megadasa"},
    {"K_sleltetett sz_r_s", "Kesleltetett szures"},
    {"K_szlet_rt_k sz_m_t_sa", "Keszletertek szamitasa"},
    {"K_szletk_nyvel_s _rn_lk_l", "Keszletkonyveles arnelkul"},
    {"K_rnyV_delmiTerm_kd_j nyomtat_s", "KornyVedelmiTermekdij nyomtatas"},
    {"KT t_teles", "KT teteles"},
    {"K_lf_ldi _ru f_k_nyvi sz_m", "Kulfoldi aru fokonyvi szam"},
    {"K_lf_ldi sz_ll_t_ f_k_nyvi sz_m", "Kulfoldi szallito fokonyvi szam"},
    {"K_lf_ldi szolg_ltat_s f_k_nyvi sz_m", "Kulfoldi szolgaltatas fokonyvi szam"},
    {"K_lf_ldi vev_ f_k_nyvi sz_m", "Kulfoldi vevo fokonyvi szam"},
    {"K_l_nb_zeti megrendel_s k_sz_t_se", "Kulonbozeti megrendeles keszitese"},
    {"K_l_nb_zeti sz_ll_t_lev_l", "Kulonbozeti szallitolevel"},
    {"K_l_nb_zeti visszaigazol_s k_sz_t_se", "Kulonbozeti visszaigazolas keszitese"},
    {"Lista d_tum_nak nyomtat_sa", "Lista datumanak nyomtatasa"},
    {"List_ra _rand_ els_ sor", "Listara irando elso sor"},
    {"List_ra _rand_ m_sodik sor", "Listara irando masodik sor"},
    {"Magyar illet_s_g", "Magyar illetoseg"},
    {"Rozorereza _tvonal", "Rozorereza utvonal"},
    {"Megrendel_sen fels_ megjegyz_s megjelen_t_se", "Megrendelesen felso megjegyzes megjelenitese"},
    {"Megrendel_sen k_l_nb_zeti ism_rv az engedm_ny", "Megrendelesen kulonbozeti ismerv az engedmeny"},
    {"Megrendel_sen sortagol_ vonal", "Megrendelesen sortagolo vonal"},
    {"Mennyis_gn_l tizedesek", "Mennyisegnel tizedesek"},
    {"Minim_lis k_szletek figyel_se", "Minimalis keszletek figyelese"},
    {"Napi kamatl_b", "Napi kamatlab"},
    {"Nett_ _rt_kn_l tizedesek", "Netto erteknel tizedesek"},
    {"Nyit_ _raj_nlat iktat_", "Nyito arajanlat iktato"},
    {"Nyit_ sz_ll_t_i megrendel_s iktat_", "Nyito szallitoi megrendeles iktato"},
    {"Nyit_ sz_ll_t_lev_l", "Nyito szallitolevel"},
    {"Nyit_ sz_mlasz_m", "Nyito szamlaszam"},
    {"Nyit_ vev_i megrendel_s iktat_", "Nyito vevoi megrendeles iktato"},
    {"Rakt_r felaj_nl_s", "Raktar felajanlas"},
    {"Rakt_rk_szlet mehet m_nuszba", "Raktarkeszlet mehet minuszba"},
    {"S_ly", "Suly"},
    {"S_lyMee", "SulyMee"},
    {"S_lyn_l tizedesek", "Sulynal tizedesek"},
    {"Szabad k_szlet megjelen_t_se", "Szabad keszlet megjelenitese"},
    {"Sz_llevFix_rSz_m_t_s", "SzallevFixarSzamitas"},
    {"Sz_ll_t_ p_ld_ny", "Szallito peldany"},
    {"Sz_ll_t_i megrendel_s el_tag", "Szallitoi megrendeles elotag"},
    {"Sz_ll_t_i megrendel_s p_ld_ny", "Szallitoi megrendeles peldany"},
    {"Sz_ll_t_lev_l _rn_lk_l", "Szallitolevel arnelkul"},
    {"Sz_ll_t_lev_l _ruk_d nyomtat_sa", "Szallitolevel arukod nyomtatasa"},
    {"Sz_ll_t_lev_l azonos_t_ el_tag", "Szallitolevel azonosito elotag"},
    {"Sz_ll_t_lev_l b_v_tett lista nyomtat_sa", "Szallitolevel bovitett lista nyomtatasa"},
    {"Sz_ll_t_lev_l egys_g_r", "Szallitolevel egysegar"},
    {"Sz_ll_t_lev_l t_teles megjegyz_s", "Szallitolevel teteles megjegyzes"},
    {"Sz_ll_t_lev_l t_teles megjegyz_s nyomtat_s", "Szallitolevel teteles megjegyzes nyomtatas"},
    {"Sz_ll_t_lev_len sorsz_moz_s", "Szallitolevelen sorszamozas"},
    {"Sz_ll_t_lev_len sortagol_ vonal", "Szallitolevelen sortagolo vonal"},
    {"Sz_ll_t_n k_l_nb_zeti ism_rv az engedm_ny", "Szalliton kulonbozeti ismerv az engedmeny"},
    {"Sz_llmegrend akt_v_l_sa korl_tozott d_tum", "Szallmegrend aktivalasa korlatozott datum"},
    {"Sz_mla _ruk_d nyomtat_sa", "Szamla arukod nyomtatasa"},
    {"Sz_mla bet_t_pus", "Szamla betutipus"},
    {"Sz_mla logo", "Szamla logo"},
    {"Sz_mla logo elhelyez_s", "Szamla logo elhelyezes"},
    {"Sz_mla logor_szben sz_veg", "Szamla logoreszben szoveg"},
    {"Sz_mla mell_ sz_ll_t_lev_l", "Szamla melle szallitolevel"},
    {"Sz_mla p_ld_ny", "Szamla peldany"},
    {"Sz_mla/sz_ll_t_lev_l foglalt k_szlet korl_toz_s", "Szamla/szallitolevel foglalt keszlet korlatozas"},
    {"Sz_mlamegjegyz_s", "Szamlamegjegyzes"},
    {"Sz_mlamegjegyz_s nyomtat_s", "Szamlamegjegyzes nyomtatas"},
    {"Sz_ml_n _s szalleven telefonsz_m", "Szamlan es szalleven telefonszam"},
    {"Sz_ml_n fels_ megjegyz_s megjelen_t_se", "Szamlan felso megjegyzes megjelenitese"},
    {"Sz_ml_n sorsz_moz_s", "Szamlan sorszamozas"},
    {"Sz_ml_n sortagol_ vonal", "Szamlan sortagolo vonal"},
    {"Sz_mlasz_m ut_tag", "Szamlaszam utotag"},
    {"Szolg_ltat_s beszerz_s f_k_nyvi sz_m", "Szolgaltatas beszerzes fokonyvi szam"},
    {"Term_k alapvaluta", "Termek alapvaluta"},
    {"Ut_lagos _raj_nlat p_ld_ny", "Utolagos arajanlat peldany"},
    {"Ut_lagos bizonylat p_ld_ny", "Utolagos bizonylat peldany"},
    {"Ut_lagos sz_ll_t_ p_ld_ny", "Utolagos szallito peldany"},
    {"Ut_lagos sz_ll_t_i megrendel_s p_ld_ny", "Utolagos szallitoi megrendeles peldany"},
    {"Ut_lagos sz_mla p_ld_ny", "Utolagos szamla peldany"},
    {"Ut_lagos vev_i megrendel_s p_ld_ny", "Utolagos vevoi megrendeles peldany"},
    {"_j _v", "Uj ev"},
    {"_gyf_l 1.csoport", "Ugyfel 1.csoport"},
    {"_gyf_l 1.csoport LAN2", "Ugyfel 1.csoport LAN2"},
    {"_gyf_l 1.csoport LAN3", "Ugyfel 1.csoport LAN3"},
    {"_gyf_l 1.csoport LAN4", "Ugyfel 1.csoport LAN4"},
    {"_gyf_l 1.csoport LAN5", "Ugyfel 1.csoport LAN5"},
    {"_gyf_l 1.csoport LAN6", "Ugyfel 1.csoport LAN6"},
    {"_gyf_l 2.csoport", "Ugyfel 2.csoport"},
    {"_gyf_l 2.csoport LAN2", "Ugyfel 2.csoport LAN2"},
    {"_gyf_l 2.csoport LAN3", "Ugyfel 2.csoport LAN3"},
    {"_gyf_l 2.csoport LAN4", "Ugyfel 2.csoport LAN4"},
    {"_gyf_l 2.csoport LAN5", "Ugyfel 2.csoport LAN5"},
    {"_gyf_l 2.csoport LAN6", "Ugyfel 2.csoport LAN6"},
    {"_gyf_l 3.csoport", "Ugyfel 3.csoport"},
    {"_gyf_l 3.csoport LAN2", "Ugyfel 3.csoport LAN2"},
    {"_gyf_l 3.csoport LAN3", "Ugyfel 3.csoport LAN3"},
    {"_gyf_l 3.csoport LAN4", "Ugyfel 3.csoport LAN4"},
    {"_gyf_l 3.csoport LAN5", "Ugyfel 3.csoport LAN5"},
    {"_gyf_l 3.csoport LAN6", "Ugyfel 3.csoport LAN6"},
    {"_gyf_l k_telez_ adatok hi_nya eset_n ment_s", "Ugyfel kotelezo adatok hianya eseten mentes"},
    {"_gyf_lk_d megjelen_t_se a sz_ml_n", "Ugyfelkod megjelenitese a szamlan"},
    {"_res _gyf_l k_dja", "Ures ugyfel kodja"},
    {"Valut_s elad_si _r", "Valutas eladasi ar 1"},
    {"Valut_s elad_si _r 1", "Valutas eladasi ar 1"},
    {"Valut_s elad_si _r 2", "Valutas eladasi ar 2"},
    {"Valut_s elad_si _r 3", "Valutas eladasi ar 3"},
    {"Valut_s elad_si _r 4", "Valutas eladasi ar 4"},
    {"Var_zsl_", "Varazslo"},
    {"Vev_i megrendel_s el_tag", "Vevoi megrendeles elotag"},
    {"Vev_i megrendel_s p_ld_ny", "Vevoi megrendeles peldany"},
    {"Visszaigazol_s sz_mla rangsor", "Visszaigazolas szamla rangsor"},
    {"Visszaigazol_son fels_ megjegyz_s megjelen_t_se", "Visszaigazolason felso megjegyzes megjelenitese"},
    {"Visszaigazol_son sortagol_ vonal", "Visszaigazolason sortagolo vonal"},
    {"Visszaigazol_sra _raj_nlat megjegyz_s m_sol_sa", "Visszaigazolasra arajanlat megjegyzes masolasa"},
    {"Visszaigen k_l_nb_zeti ism_rv az engedm_ny", "Visszaigen kulonbozeti ismerv az engedmeny"},
    {"VTSZ fejl_c", "VTSZ fejlec"},
    {"Foly_sz_mlanapl_ra felad_s", "Folyoszamlanaplora feladas"},
    {"P_nzt_rnapl_ba felad_s", "Penztarnaploba feladas"},
    {"Felad_s - Bej_v_", "Feladas - Bejovo"},
    {"Felad_s - Kimen_", "Feladas - Kimeno"},
    {"Felad_s - Sz_ll_t_i", "Feladas - Szallitoi"},
    {"Felad_s - Vev_i", "Feladas - Vevoi"},
    {"Felad_s F_k_nyv fel_", "Feladas Fokonyv fele"},
    {"H_ziKapcsolat(Azonnali bizonylatnyomtat_s)", "HaziKapcsolat(Azonnali bizonylatnyomtatas)"},
    {"H_ziKapcsolat(Nyomtat_)", "HaziKapcsolat(Nyomtato)"},
    {"H_ziKapcsolat(C_g neve)", "HaziKapcsolat(Ceg neve)"},
    {"H_ziKapcsolat(C_g DB neve)", "HaziKapcsolat(Ceg DB neve)"},
    {"H_ziKapcsolat(C_g _ve)", "HaziKapcsolat(Ceg eve)"},
    {"H_ziKapcsolat(C_g p_nzt_ra)", "HaziKapcsolat(Ceg penztara)"},
    {"H_ziKapcsolat(Nyomtat_ neve)", "HaziKapcsolat(Nyomtato neve)"},
    {"Sz_ml_z_ - Felad_s F_k_nyv fel_", "Szamlazo - Feladas Fokonyv fele"},
    {"Sz_ml_z_ - P_nzt_rnapl_ba felad_s", "Szamlazo - Penztarnaploba feladas"},
    {"Sz_ml_z_ - Foly_sz_mlanapl_ra felad_s", "Szamlazo - Folyoszamlanaplora feladas"},
    {"Sz_ml_z_ - Felad_s - Bej_v_", "Szamlazo - Feladas - Bejovo"},
    {"Sz_ml_z_ - Felad_s - Kimen_", "Szamlazo - Feladas - Kimeno"},
    {"Sz_ml_z_ - Felad_s - Sz_ll_t_i", "Szamlazo - Feladas - Szallitoi"},
    {"Sz_ml_z_ - Felad_s - Vev_i", "Szamlazo - Feladas - Vevoi"},
    {"Sz_mla ronthat_", "Szamla ronthato"},
    {"Nyomtatv_ny postak_lts_g term_kk_d", "Nyomtatvany postakoltseg termekkod"},
    {"Sz_mla 1.sor", "Szamla 1.sor"},
    {"Sz_mla 2.sor", "Szamla 2.sor"},
    {"Sz_mla 3.sor", "Szamla 3.sor"},
    {"Sz_mla 4.sor", "Szamla 4.sor"},
    {"Sz_mla 5.sor", "Szamla 5.sor"},
    {"Sz_mla 6.sor", "Szamla 6.sor"},
    {"Sz_mla 7.sor", "Szamla 7.sor"},
    {"Sz_mla_K_d", "Szamla_Kod"},
    {"Sz_mla_Gy_risz_m", "Szamla_Gyariszam"},
    {"Sz_mla_VTSZ", "Szamla_VTSZ"},
    {"Sz_mla_Mennyis_g", "Szamla_Mennyiseg"},
    {"Sz_mla_Mee", "Szamla_Mee"},
    {"Sz_mla_Egys_g_r", "Szamla_Egysegar"},
    {"Sz_mla_Nett_", "Szamla_Netto"},
    {"Sz_mla__fa", "Szamla_Afa"},
    {"Sz_mla__fa_rt_k", "Szamla_Afaertek"},
    {"Sz_mla_Brutt_", "Szamla_Brutto"},
    {"Szerz_d_s sortagol_ vonal", "Szerzodes sortagolo vonal"}};

// Sets one value, creating the row when the key is missing. The key is compared with lower()
// equality, not ILIKE, so underscores in it are ordinary characters and only letter case is
// ignored. An existing row keeps the spelling of its CIM, and if several rows differ only in case,
// all of them get the value.
void WriteSetting(DbConnection& company, const QString& key, const QString& value) {
    const QSqlQuery q = company.exec(
        QStringLiteral("UPDATE BEALLIT SET ERTEK = ? WHERE lower(CIM) = lower(?)"), {value, key});
    // PostgreSQL counts the rows matched by the WHERE clause even when the new value equals the
    // old one, so 0 means that the key is absent and not that the value was unchanged.
    if (q.numRowsAffected() == 0)
        company.exec(QStringLiteral("INSERT INTO BEALLIT (CIM, ERTEK) VALUES (?, ?)"), {key, value});
}

} // namespace

// Returns the list in table order, which MoveToCurrentKeys() relies on. The list is a
// function-local static: it is built on the first call and the reference stays valid until the
// program's static objects are destroyed.
const QList<CompanySettingKeys::Rename>& CompanySettingKeys::KeyMap() {
    static const QList<Rename> map = [] {
        QList<Rename> list;
        // The table literals are plain ASCII, for which Latin-1 decoding gives the same
        // characters. An accented letter added there in a UTF-8 source would be decoded byte by
        // byte into two wrong characters.
        for (const KeyPair& pair : kKeyMap)
            list.append({QString::fromLatin1(pair.pattern), QString::fromLatin1(pair.currentKey)});
        return list;
    }();
    return map;
}

// Collapses all rows matching `pattern` into one row named `currentKey`. The steps are read,
// delete, insert, and they depend on the caller's transaction: a failure after the delete would
// otherwise lose the value. Only ERTEK is carried over. With "S_ly" -> "Suly" and the rows "Súly"
// = 1 and "suly" = 0, the value 0 is chosen, both rows go, and "Suly" = 0 remains.
void CompanySettingKeys::RenameSettingKey(DbConnection& company, const QString& pattern,
                                          const QString& currentKey) {
    // Several spellings of a key can exist side by side, so the order decides whose value
    // survives. The comparison yields a boolean, and DESC puts true first: a row already under the
    // current key, in whatever letter case, wins over the other spellings. Among the rest the
    // first CIM in the database's sort order is taken, which keeps the choice repeatable.
    QSqlQuery q = company.exec(QStringLiteral("SELECT ERTEK FROM BEALLIT WHERE CIM ILIKE ? "
                                              "ORDER BY lower(CIM) = lower(?) DESC, CIM LIMIT 1"),
                               {pattern, currentKey});
    // A setting the company never stored stays absent; no empty row is made for it, so readers
    // still see it as missing.
    if (!q.next())
        return;
    const QVariant value = q.value(0);
    // Has to come before the insert. Most patterns also match their own current key, so a delete
    // run afterwards would remove the new row too. It uses the same condition as the select, so
    // the spellings that lost the choice above disappear as well.
    company.exec(QStringLiteral("DELETE FROM BEALLIT WHERE CIM ILIKE ?"), {pattern});
    company.exec(QStringLiteral("INSERT INTO BEALLIT (CIM, ERTEK) VALUES (?, ?)"), {currentKey, value});
}

// Runs the renames unless the guard setting says they were done. True means that the pass ran, not
// that a row changed: a BEALLIT table without a matching key also gives true and receives the
// guard.
bool CompanySettingKeys::MoveToCurrentKeys(DbConnection& company) {
    // A company without the guard row gives an invalid QVariant, which is read as the text "0",
    // the opposite of the "1" stored after the renames.
    const QVariant guard =
        company.scalar(QStringLiteral("SELECT ERTEK FROM BEALLIT WHERE lower(CIM) = lower(?)"), {GuardKey()});
    if (FlagTextToBool(guard.isValid() ? guard.toString() : QStringLiteral("0")))
        return false;
    RunInOneTransaction(company, [&] {
        // Order matters where two patterns share a target. Take "Valutás eladási ár" = 350 and
        // "Valutás eladási ár 1" = 360. The unnumbered pattern first turns the former into
        // "Valutas eladasi ar 1" = 350. The numbered pattern then matches that row and the
        // accented one, prefers the current key, and leaves 350. With the two entries swapped, the
        // numbered row would be renamed first and the unnumbered one would then insert a second
        // row under the same key.
        for (const Rename& rename : KeyMap())
            RenameSettingKey(company, rename.pattern, rename.currentKey);
        RenameSettingKey(company, QStringLiteral("Gy_ng_l_s megrendel_s bej_v_"),
                         QStringLiteral("Göngyölés megrendelés bejövő"));
        // Written inside the same transaction as the renames, so the guard is committed together
        // with them. Set in a transaction of its own beforehand, it would make later calls skip
        // renames that had failed.
        WriteSetting(company, GuardKey(), QStringLiteral("1"));
    });
    return true;
}

} // namespace cv
