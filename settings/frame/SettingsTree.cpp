// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/frame/SettingsTree.h"

#include <QTreeWidget>
#include <functional>

namespace cv {

// Defines the page tree of the settings window as a flat list and gives the functions that build,
// walk and look up by it. Order and depth alone describe the hierarchy: a node belongs to the
// nearest earlier node that is one level shallower, so moving a row can move a whole branch.
// BuildSettingsTree turns the list into tree items and stores the page key in each, and PageKeyOf
// reads it back. HelpTopicOf maps such a key to a help page through its own rule table, so a new
// or renamed key has to be considered there too.
const QList<SettingsNode>& SettingsNodes() {
    // clang-format off
    static const QList<SettingsNode> nodes = {
        {0, "CEGFUGGOBEALL", "Cégfüggő beállítások"},
        {1, "LISTABEALL", "Listák beállításai"},
        {1, "SZALLEVHELY", "Szállítólevelek, bizonylatok"},
        {1, "SZAMLAKHELY", "Számlák"},
        {2, "LOGOHELY", "Logo"},
        {2, "EDIHELY", "EDI"},
        {1, "LOGOHELY_EGYEB", "Logo"},
        {1, "EGYEBHELY", "Egyéb"},
        {1, "AFAKULCSOKHELY", "Áfakulcsok"},
        {1, "TORZSEKHELY", "Törzsek"},
        {2, "RAKTARHELY", "Raktárak"},
        {2, "CSOPHELY", "Csoportok"},
        {3, "UCSOPHELY", "Ügyfél"},
        {4, "UCSOPHELY1", "1.csoport"},
        {4, "UCSOPHELY2", "2.csoport"},
        {4, "UCSOPHELY3", "3.csoport"},
        {3, "ACSOPHELY", "Termék"},
        {4, "ACSOPHELY1", "1.csoport"},
        {4, "ACSOPHELY2", "2.csoport"},
        {4, "ACSOPHELY3", "3.csoport"},
        {3, "SZAMLAHELY", "Számla"},
        {3, "BSZAMLAHELY", "Bejövő számla"},
        {3, "ARAJANLATCSOPHELY", "Árajánlat"},
        {3, "VMEGRENDCSOPHELY", "Visszaigazolás"},
        {3, "SZMEGRENDCSOPHELY", "Szállítói megrendelések"},
        {3, "GYARTASCSOP", "Gyártási/szétszerelési bizonylat"},
        {2, "ALAPSZOVEGHELY", "Alapszövegek"},
        {3, "SZOALAPHELY", "Számla alapszövegei"},
        {3, "SZALLALAPHELY", "Szállítólevél alapszövegei"},
        {3, "ARAJANLATALAPHELY", "Árajánlat alapszövegek"},
        {3, "VEVOIMEGRALAPHELY", "Visszaigazolás alapszövegek"},
        {3, "SZALLITOIMEGRALAPHELY", "Szállítói megrendelés alapszövegek"},
        {3, "BIZONYLATALAPHELY", "Raktárbizonylatok alapszövegei"},
        {2, "IRSZAMHELY", "Irányítószámok"},
        {2, "ARSZORZOHELY", "Árszorzók"},
        {2, "ARLISTAHELY", "Árlisták"},
        {2, "FIZMODHELY", "Fizetési módok"},
        {2, "RESZLEGSZAMHELY", "Részlegszámok"},
        {2, "MUNKASZAMHELY", "Munkaszámok"},
        {2, "PROGRAMOKHELY", "Programok"},
        {1, "VALUTAHELY", "Valuta"},
        {2, "VALUTABEALLHELY", "Beállítások"},
        {3, "NYELVBEALLHELY", "Nyelvi beállítások"},
        {4, "SZAMLASZOTARHELY", "Számla szövegei"},
        {2, "VALUTAKARBHELY", "Valutakarbantartás"},
        {2, "ARFOLYAMHELY", "Napi árfolyam-vezetés"},
        {1, "ARAJANLATHELY", "Árajánlatok"},
        {1, "MEGRENDELESHELY", "Rendelések"},
        {2, "VEVOIMHELY", "Visszaigazolások"},
        {2, "SZALLITOIMHELY", "Szállítói megrendelések"},
        {1, "INTRASTAT", "Intrastat törzsek"},
        {2, "INTRASTATSZALLMOD", "Szállítási mód"},
        {2, "INTRASTATSZALLFELT", "Szállítási feltétel"},
        {2, "INTRASTATUGYLETKOD", "Ügyletkód"},
        {2, "NOMENKLATURA", "Kombinált Nómenklatúra"},
        {1, "CEGINTMHELY", "Adatátadó rendszer"},
        {1, "HAZIKAPCSOLATHELY", "Házipénztár kapcsolat"},
        {1, "KORNYEZETVEDELEM", "Környezetvédelem"},
        {2, "KT_OSSZETEVOK", "Termékdíj-köteles termékek (összetevők) törzse"},
        {0, "GEPFUGGOHELY", "Gépfüggő beállítások"},
        {1, "SEMAHELY", "Nyomtatási sémák"},
        {1, "PENZTARGEPHELY", "Pénztárgép"},
        {0, "FELHFUGGOHELY", "Felhasználófüggő beállítások"},
        {1, "HATTERHELY", "Háttérkép és színek"},
        {1, "KEZELESHELY", "Kezelés"},
        {1, "MEGEROSITESHELY", "Megerősítések"},
        {1, "NYOMTATASHELY", "Nyomtatás"},
        {1, "MODULFELHFUGGOHELY", "Modulok beállításai"},
    };
    // clang-format on
    return nodes;
}

// Clearing deletes the old items, so item pointers kept from before this call must not be used
// afterwards. The captions set here are the Hungarian ones from the list; a caller that wants
// another language has to replace them after the build.
void BuildSettingsTree(QTreeWidget* tree) {
    tree->clear();
    QList<QTreeWidgetItem*> parents;
    for (const SettingsNode& node : SettingsNodes()) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, QString::fromUtf8(node.text));
        // The key, not the caption, identifies a page: "1.csoport" and "Logo" each occur more than
        // once in the list. Column 0 and Qt::UserRole must match what PageKeyOf reads.
        item->setData(0, Qt::UserRole, QString::fromLatin1(node.key));
        // The tooltip is a separate copy of the caption, so code that changes the text later has
        // to set the tooltip again.
        item->setToolTip(0, item->text(0));
        // The list holds the chain from a top-level item down to the one added last. Cutting it to
        // the node's depth leaves the parent at its end. After EDIHELY (depth 2) the chain has
        // three items; LOGOHELY_EGYEB (depth 1) removes EDIHELY and SZAMLAKHELY and lands under
        // CEGFUGGOBEALL. A depth of 0 empties the chain, which starts a new top-level branch.
        while (parents.size() > node.depth)
            parents.removeLast();
        if (parents.isEmpty())
            tree->addTopLevelItem(item);
        else
            parents.last()->addChild(item);
        // Added even when it is a leaf, since whether children follow is known only from the next
        // row.
        parents.append(item);
    }
}

// Lists each parent before its children, collapsed branches included. On a tree just built by
// BuildSettingsTree this is the order of SettingsNodes, so equal indexes mean the same page. The
// tree keeps ownership of the items.
QList<QTreeWidgetItem*> TreeItemsInOrder(const QTreeWidget* tree) {
    QList<QTreeWidgetItem*> items;
    // A std::function is used because the lambda calls itself by name; it captures by reference
    // and so must not outlive this call.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        items.append(item);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i));
    return items;
}

// Accepts null, which QTreeWidget::currentItem() returns when there is no current item, and gives
// an empty key for it.
QString PageKeyOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

// The rules are tried from the top and the first match wins, so a broad Contains rule placed early
// would hide later ones. Contains serves key families: UCSOPHELY1 to UCSOPHELY3 share the topic of
// UCSOPHELY.
QString HelpTopicOf(const QString& key) {
    enum Match { Exact, Contains };
    struct Rule {
        Match match;
        const char* keys; // exact keys separated by ","
        const char* topic;
    };
    // clang-format off
    static const Rule rules[] = {
        {Exact, "CEGFUGGOBEALL", "lapok_cegfuggobeallitasok.htm"},
        {Exact, "LISTABEALL", "lapok_listakbeallitasai.htm"},
        {Exact, "SZALLEVHELY", "lapok_szallitokbeallitasai.htm"},
        {Exact, "SZAMLAKHELY", "lapok_szamlakbeallitasai.htm"},
        {Exact, "LOGOHELY,LOGOHELY_EGYEB", "lapok_szamlaszallitobeallitas.htm"},
        {Exact, "EGYEBHELY", "lapok_egyebbeallitasok.htm"},
        {Exact, "TORZSEKHELY", "lapok_torzsekbeallitasai.htm"},
        {Exact, "RAKTARHELY", "lapok_raktarakkarbantartasa.htm"},
        {Exact, "CSOPHELY", "lapok_csoportokkarbantartasa.htm"},
        {Contains, "UCSOPHELY", "lapok_ugyfelcsoportok.htm"},
        {Contains, "ACSOPHELY", "lapok_arucsoportok.htm"},
        {Exact, "SZAMLAHELY,BSZAMLAHELY", "lapok_szamlacsoportok.htm"},
        {Exact, "IRSZAMHELY", "lapok_iranyitoszamok.htm"},
        {Exact, "SZOALAPHELY", "lapok_szamlakalapszovegei.htm"},
        {Exact, "ARSZORZOHELY", "lapok_arszorzobeallit.htm"},
        {Exact, "FIZMODHELY", "lapok_fizetesimodok.htm"},
        {Exact, "RESZLEGSZAMHELY,MUNKASZAMHELY", "lapok_reszlegmunkaszam.htm"},
        {Exact, "AFAKULCSOKHELY", "lapok_afakulcsok.htm"},
        {Exact, "MEGRENDELESHELY", "lapok_beallitrendelesek.htm"},
        {Exact, "NYOMTATASHELY", "lapok_nyomtatas.htm"},
        {Exact, "GEPFUGGOHELY", "lapok_gepfuggobeallitasok.htm"},
        {Exact, "SEMAHELY", "lapok_nyomtatasisemak.htm"},
        {Exact, "PENZTARGEPHELY", "lapok_gepfuggobeallitasok.htm"},
        {Exact, "SZALLALAPHELY,BIZONYLATALAPHELY", "lapok_szallitoalapszovegei.htm"},
        {Exact, "VALUTAHELY", "lapok_valuta.htm"},
        {Exact, "NYELVBEALLHELY", "lapok_nyelvibeallitasok.htm"},
        {Exact, "SZAMLASZOTARHELY", "lapok_szamlaszovegei.htm"},
        {Exact, "VALUTABEALLHELY", "lapok_beallitasok.htm"},
        {Exact, "VALUTAKARBHELY", "lapok_valutakarb.htm"},
        {Exact, "ARFOLYAMHELY", "lapok_napiarfvezetes.htm"},
        {Contains, "INTRASTAT", "lapok_intratorzsek.htm"},
        {Exact, "NOMENKLATURA", "lapok_intratorzsek.htm"},
        {Exact, "CEGINTMHELY", "lapok_integracios.htm"},
        {Exact, "HAZIKAPCSOLATHELY", "lapok_hazi.htm"},
        {Exact, "FELHFUGGOHELY", "lapok_felhasznaloibeallitasok.htm"},
        {Exact, "HATTERHELY", "lapok_hatterkepbeallitasa.htm"},
        {Exact, "KEZELESHELY,MEGEROSITESHELY", "lapok_kezelesibeallitasok.htm"},
        {Exact, "GYARTASCSOP", "lapok_gyartas_bizcsop.htm"},
        {Exact, "ARAJANLATCSOPHELY", "lapok_arajanlatcsoportok.htm"},
        {Exact, "VMEGRENDCSOPHELY", "lapok_visszaigcsoportok.htm"},
        {Exact, "SZMEGRENDCSOPHELY", "lapok_megrendelescsoportok.htm"},
        {Exact, "ARAJANLATALAPHELY", "lapok_arajanlatalapszov.htm"},
        {Exact, "VEVOIMEGRALAPHELY", "lapok_visszaigazolalapszov.htm"},
        {Exact, "SZALLITOIMEGRALAPHELY", "lapok_megrendelalapszov.htm"},
        {Exact, "ARAJANLATHELY", "lapok_arajanlat.htm"},
        {Exact, "VEVOIMHELY", "lapok_visszaigazol.htm"},
        {Exact, "SZALLITOIMHELY", "lapok_megrendel.htm"},
        {Exact, "MODULFELHFUGGOHELY", "lapok_modulbeall.htm"},
        {Exact, "ALAPSZOVEGHELY", "lapok_alapszovegek.htm"},
        {Exact, "ARLISTAHELY", "lapok_arlista.htm"},
    };
    // clang-format on
    for (const Rule& rule : rules) {
        const QString keys = QString::fromLatin1(rule.keys);
        // An Exact rule compares whole list elements, so LOGOHELY_EGYEB needs its own place beside
        // LOGOHELY, and CSOPHELY does not catch UCSOPHELY. The comparison is case-sensitive, and a
        // space after a comma would become part of the key.
        const bool matches =
            rule.match == Contains ? key.contains(keys) : keys.split(QLatin1Char(',')).contains(key);
        if (matches)
            return QString::fromLatin1(rule.topic);
    }
    // Keys without a rule end here, for example EDIHELY and PROGRAMOKHELY, and so does the empty
    // key from PageKeyOf; the caller gets a topic name in every case.
    return QStringLiteral("lapok_ures.htm");
}

} // namespace cv
