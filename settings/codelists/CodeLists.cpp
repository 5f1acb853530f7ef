// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/codelists/CodeLists.h"

#include "common/Messages.h"
#include "platform/DbConnection.h"
#include "settings/frame/SettingsTexts.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace cv {

namespace {

// Describes the small code lists of the settings window as data and turns a description into SQL.
// buildDefs fills one CodeListDef per page, mostly starting from the defaults of groupList and
// then overriding what differs, and CodeListDefs builds that table once and shares it.
// FindCodeList maps a page key to its entry, GroupOfPageKey takes the group number out of the same
// key, and CodeListSql and RereadCodeListRow compose the listing query and the query for a single
// row from the entry. Definitions hold table and column names in upper case; the SQL uses them in
// lower case, and rows read back get upper-case keys again.
const QString kGroupUsed = QStringLiteral("MSG_NEM_LEHET_TOROLNI");

// Gives the starting values shared by nearly all lists: key KOD, name MEGNEVEZES, order by code
// and the common captions and messages. Fields not set here keep the defaults of CodeListDef, such
// as a key length of 4, a name length of 20 and names in several languages. The caller overrides
// what differs and adds the delete rule, which is left empty here.
CodeListDef groupList(const QString& pageKey, const QString& table, bool grouped, int eventNew,
                      int eventModified, const QString& helpTopic) {
    CodeListDef d;
    d.pageKey = pageKey;
    d.table = table;
    d.keyColumn = QStringLiteral("KOD");
    d.nameBase = QStringLiteral("MEGNEVEZES");
    d.grouped = grouped;
    // A list that is not grouped starts with group 1, which only the two invoice group lists,
    // KSZCSOP and BSZCSOP, keep. Every other ungrouped list built from here must set fixedGroup
    // back to 0, so a new list needs that line too.
    d.fixedGroup = grouped ? 0 : 1;
    d.order = QStringLiteral("kod");
    // The :csoport placeholder ends up in the text made by CodeListSql, so whoever runs the query
    // of a grouped list has to bind the group number. Ungrouped lists have no such placeholder.
    d.where = grouped ? QStringLiteral("csoport = :csoport") : QString();
    d.eventNew = eventNew;
    d.eventModified = eventModified;
    d.captionNew = QStringLiteral("msgUjCsopTetel");
    d.captionModify = QStringLiteral("msgCsopTetelModositasa");
    d.nameLabel = QStringLiteral("msgMegnevezesNagyKBetuvel");
    d.helpTopic = helpTopic;
    d.msgNoKey = QStringLiteral("msgKodHianyzik");
    d.msgZeroKey = QStringLiteral("MSG_HIBAS_KOD");
    d.msgNoName = QStringLiteral("MSG_HIANYZIK_A_MEGNEVEZES");
    d.msgDuplicate = QStringLiteral("MSG_LETEZO_KOD");
    return d;
}

// The entries are independent of each other, and each is copied into the list when it is complete;
// changing a local definition after its << line has no effect on the table.
QList<CodeListDef> buildDefs() {
    QList<CodeListDef> defs;

    // Filled field by field instead of through groupList, because key, name, captions and messages
    // all differ. What is not set stays at the struct's default, so this list has group 0 and no
    // messages for a zero key or an empty name.
    CodeListDef irszam;
    irszam.pageKey = QStringLiteral("IRSZAMHELY");
    irszam.table = QStringLiteral("IRSZAM");
    irszam.keyColumn = QStringLiteral("IRSZAM");
    irszam.nameBase = QStringLiteral("HELYSEG");
    irszam.multilingual = false;
    irszam.order = QStringLiteral("irszam");
    irszam.keyLength = 16;
    // The key is text, not a number, which is also why its length of 16 goes well beyond the usual
    // 4.
    irszam.keyDigits = false;
    irszam.nameLength = 30;
    irszam.eventNew = 12009;
    irszam.eventModified = 12023;
    irszam.captionNew = QStringLiteral("msgUjIrsz");
    irszam.captionModify = QStringLiteral("msgIrszModositasa");
    irszam.nameLabel = QStringLiteral("msgHelyseg");
    irszam.helpTopic = QStringLiteral("lapok_iranyitoszamok.htm");
    irszam.msgNoKey = QStringLiteral("MSG_NEM_LEHET_URES_IRSZAM");
    irszam.msgDuplicate = QStringLiteral("MSG_MAR_LETEZO_IRSZAM");
    irszam.del.event = 12037;
    irszam.del.failure = QStringLiteral("msgHibaNemTorolhetoIrsz");
    defs << irszam;

    CodeListDef raktar = groupList(QStringLiteral("RAKTARHELY"), QStringLiteral("RAKTAR"), false, 12087,
                                   12088, QStringLiteral("lapok_raktarakkarbantartasa.htm"));
    raktar.fixedGroup = 0;
    raktar.nameLength = 30;
    raktar.captionNew = QStringLiteral("msgUjRaktar");
    raktar.captionModify = QStringLiteral("msgRaktarModositasa");
    raktar.msgNoKey = QStringLiteral("msgRaktarkodHianyzik");
    raktar.msgZeroKey = QStringLiteral("msgHibasRaktarkod");
    raktar.msgNoName = QStringLiteral("msgRaktarnevHianyzik");
    raktar.msgDuplicate = QStringLiteral("msgLetezoRaktarkod");
    // The use of a warehouse is tested by the warehouse rules this flag switches on, so the entry
    // has no checks of its own.
    raktar.del.warehouse = true;
    raktar.del.event = 12089;
    raktar.del.failure = QStringLiteral("msgHibaNemTorolhetoRaktar");
    defs << raktar;

    CodeListDef szamla = groupList(QStringLiteral("SZAMLAHELY"), QStringLiteral("KSZCSOP"), false, 12006,
                                   12020, QStringLiteral("lapok_szamlacsoportok.htm"));
    // Only two of the three UseCheck fields are given; argument stays empty because this warning
    // has no text to fill in. The query binds :kod, the key of the row to be deleted.
    szamla.del.checks = {
        {QStringLiteral("SELECT EXISTS (SELECT 1 FROM kimeno WHERE csopkod = :kod)"), kGroupUsed}};
    szamla.del.event = 12034;
    szamla.del.failure = QStringLiteral("msgHibaNemTorolhetoCsopMegnev");
    defs << szamla;

    CodeListDef bszamla = groupList(QStringLiteral("BSZAMLAHELY"), QStringLiteral("BSZCSOP"), false, 12007,
                                    12021, QStringLiteral("lapok_szamlacsoportok.htm"));
    bszamla.del.checks = {
        {QStringLiteral("SELECT EXISTS (SELECT 1 FROM bejovo WHERE csopkod = :kod)"), kGroupUsed}};
    bszamla.del.event = 12035;
    bszamla.del.failure = QStringLiteral("msgHibaNemTorolhetoCsopMegnev");
    defs << bszamla;

    // One entry serves several tree nodes: UCSOPHELY1 and UCSOPHELY2 both resolve to it in
    // FindCodeList, and their last digit becomes the :csoport value that picks the rows.
    CodeListDef ucsop = groupList(QStringLiteral("UCSOPHELY"), QStringLiteral("UCSOP"), true, 12004, 12018,
                                  QStringLiteral("lapok_ugyfelcsoportok.htm"));
    ucsop.del.event = 12032;
    ucsop.del.failure = QStringLiteral("MSG_NEM_TOROLHETO_TETEL");
    defs << ucsop;

    CodeListDef acsop = groupList(QStringLiteral("ACSOPHELY"), QStringLiteral("ARUCSOP"), true, 12005, 12019,
                                  QStringLiteral("lapok_arucsoportok.htm"));
    acsop.del.event = 12033;
    acsop.del.failure = QStringLiteral("MSG_NEM_TOROLHETO_TETEL");
    // The products of the group in the same group number; they keep the code.
    acsop.del.countSql =
        QStringLiteral("SELECT count(*) FROM aru2 WHERE CASE CAST(:csoport AS integer) WHEN 1 THEN "
                       "acsop1 WHEN 2 THEN acsop2 ELSE acsop3 END = CAST(:kod AS integer)");
    // Products do not block the delete through a check; their number goes into this question. For
    // group 2 and code 7 the CASE above compares acsop2 with 7, and any group other than 1 or 2
    // falls through to acsop3. The casts make it an integer comparison whatever type the bound
    // values arrive with.
    acsop.del.countQuestion = QStringLiteral("msgArucsoporttermekhezRendeles");
    defs << acsop;

    CodeListDef reszleg = groupList(QStringLiteral("RESZLEGSZAMHELY"), QStringLiteral("RESZLEG"), false,
                                    12013, 12027, QStringLiteral("lapok_reszlegmunkaszam.htm"));
    reszleg.fixedGroup = 0;
    // The order is a separate SQL text and does not follow the key column, so both have to be
    // changed together. Leaving the order at the default would sort by a kod column instead of
    // reszkod.
    reszleg.keyColumn = QStringLiteral("RESZKOD");
    reszleg.nameBase = QStringLiteral("RESZNEV");
    reszleg.order = QStringLiteral("reszkod");
    reszleg.del.checks = {{QStringLiteral("SELECT EXISTS (SELECT 1 FROM konyv2 WHERE reszlegszam = :kod)"),
                           QStringLiteral("MSG_RESZLEGSZAM_KONYVELVE")}};
    reszleg.del.event = 12041;
    reszleg.del.failure = QStringLiteral("MSG_NEM_LEHET_TOROLNI");
    defs << reszleg;

    CodeListDef munka = groupList(QStringLiteral("MUNKASZAMHELY"), QStringLiteral("MUNKASZAM"), false, 12014,
                                  12028, QStringLiteral("lapok_reszlegmunkaszam.htm"));
    munka.fixedGroup = 0;
    munka.keyColumn = QStringLiteral("MUNKOD");
    munka.nameBase = QStringLiteral("MUNMEGNEV");
    munka.order = QStringLiteral("munkod");
    munka.del.checks = {{QStringLiteral("SELECT EXISTS (SELECT 1 FROM konyv2 WHERE munkaszam = :kod)"),
                         QStringLiteral("MSG_MUNKASZAM_KONYVELVE")}};
    munka.del.event = 12042;
    munka.del.failure = QStringLiteral("MSG_NEM_LEHET_TOROLNI");
    defs << munka;

    CodeListDef arlista = groupList(QStringLiteral("ARLISTAHELY"), QStringLiteral("ARLISTA"), false, 0, 0,
                                    QStringLiteral("lapok_arlista.htm"));
    arlista.fixedGroup = 0;
    arlista.nameBase = QStringLiteral("NEV");
    // Price lists are sorted by name, unlike the lists that keep the default order by code.
    arlista.order = QStringLiteral("nev");
    arlista.captionNew = QStringLiteral("msgUjArlista");
    arlista.captionModify = QStringLiteral("msgArlistaModositasa");
    // A customer's price to use names price list k as k + 10: the question tells it; the prices of the
    // list go with it, so that a later list of the same code does not inherit them.
    arlista.del.countSql =
        QStringLiteral("SELECT count(*) FROM ugyfel2 WHERE hasznalandoar = CAST(:kod AS integer) + 10 OR "
                       "hasznalandoar2 = CAST(:kod AS integer) + 10");
    // For price list 3 the query above looks for customers with 13 in either price column. The two
    // conditions are joined by OR in one count, so a customer with 13 in both columns is counted
    // once.
    arlista.del.countQuestion = QStringLiteral("msgArlistaUgyfelhezRendelve");
    arlista.del.alsoDelete = {QStringLiteral("DELETE FROM aruarlista WHERE arlistakod = :kod")};
    arlista.del.failure = QStringLiteral("MSG_NEM_LEHET_TOROLNI");
    defs << arlista;

    CodeListDef szallalap = groupList(QStringLiteral("SZALLALAPHELY"), QStringLiteral("SZALLITOALAP"), false,
                                      12057, 12061, QStringLiteral("lapok_szallitoalapszovegei.htm"));
    szallalap.fixedGroup = 0;
    szallalap.nameLength = 30;
    szallalap.captionNew = QStringLiteral("msgUjAlapszoveg");
    szallalap.captionModify = QStringLiteral("msgAlapszovegModositasa");
    szallalap.del.event = 12065;
    szallalap.del.failure = QStringLiteral("MSG_NEM_LEHET_TOROLNI");
    defs << szallalap;

    // The price levels: one row per level in the table's order, no key of their own; rows are neither
    // added nor deleted, the first level's percentage is fixed.
    CodeListDef arszorzo = groupList(QStringLiteral("ARSZORZOHELY"), QStringLiteral("ARSZORZO"), false, 0,
                                     12043, QStringLiteral("lapok_arszorzobeallit.htm"));
    arszorzo.fixedGroup = 0;
    // With no key column, RereadCodeListRow looks the row up by nameBase instead, here by NEV. The
    // value passed to it as key must then be the name as it was stored before the edit.
    arszorzo.keyColumn.clear();
    arszorzo.nameBase = QStringLiteral("NEV");
    arszorzo.order = QStringLiteral("ctid");
    arszorzo.nameLength = 30;
    // Matches the missing event for new rows, which is 0 in the call above. The delete rule is
    // left empty as well.
    arszorzo.canAdd = false;
    arszorzo.captionModify = QStringLiteral("msgArszorzoModositasa");
    defs << arszorzo;

    CodeListDef fizmod = groupList(QStringLiteral("FIZMODHELY"), QStringLiteral("FIZMOD"), false, 12010,
                                   12024, QStringLiteral("lapok_fizetesimodok.htm"));
    fizmod.fixedGroup = 0;
    fizmod.nameBase = QStringLiteral("SZOVEG1");
    // Names in several languages are read from columns made by adding 2 to 6 to nameBase. From
    // SZOVEG1 that would give SZOVEG12 to SZOVEG16, so this list has to stay with the single
    // column.
    fizmod.multilingual = false;
    fizmod.nameLength = 15;
    fizmod.captionNew = QStringLiteral("msgUjFizMod");
    fizmod.captionModify = QStringLiteral("msgFizModModositasa");
    fizmod.nameLabel = QStringLiteral("msgMagyarMegnevezes");
    fizmod.del.lastRowKept = true;
    fizmod.del.lastRowMessage = QStringLiteral("MSG_EGY_FIZMOD_KELL");
    // Outgoing and incoming invoices are tested in one query with the same bound :kod, so a
    // payment mode used on either side gives the same warning.
    fizmod.del.checks = {{QStringLiteral("SELECT EXISTS (SELECT 1 FROM kimeno WHERE fizetesimod = :kod) OR "
                                         "EXISTS (SELECT 1 FROM bejovo WHERE fizetesimod = :kod)"),
                          QStringLiteral("msgHibaNemTorolhetoFizModSzamla")}};
    fizmod.del.event = 12038;
    fizmod.del.failure = QStringLiteral("msgHibaNemTorolhetoFizMod");
    defs << fizmod;

    // The document groups of offers, order confirmations and supplier orders share one table.
    struct DocumentGroup {
        // The texts are plain literals, wrapped in QLatin1String where they are used, so they must
        // stay within Latin-1.
        const char* pageKey;
        int type;
        const char* documents;
        int event;
        const char* help;
    };
    // The three entries differ only in page key, type number, document table, delete event and
    // help topic. The type number is stored in the TIPUS column of the rows, so an existing number
    // cannot be changed without changing the data as well.
    for (const DocumentGroup& g :
         {DocumentGroup{"ARAJANLATCSOPHELY", 0, "arajanlat", 12053, "lapok_arajanlatcsoportok.htm"},
          DocumentGroup{"VMEGRENDCSOPHELY", 1, "vmegrendeles", 12055, "lapok_visszaigcsoportok.htm"},
          DocumentGroup{"SZMEGRENDCSOPHELY", 2, "szmegrendeles", 12054, "lapok_megrendelescsoportok.htm"}}) {
        CodeListDef d = groupList(QLatin1String(g.pageKey), QStringLiteral("AAMRCSOP"), false, 0, 0,
                                  QLatin1String(g.help));
        d.captionNew = QStringLiteral("msgCsoportAdatSzerkesztese");
        d.captionModify = QStringLiteral("msgCsoportAdatSzerkesztese");
        d.fixedGroup = 0;
        // Splits the shared table: the list with type 1 gets "tipus = 1" in its listing query and
        // the same condition when one row is read again. Without it each page would show the
        // groups of all three kinds, and a code present in several kinds could bring back the
        // wrong row.
        d.typeColumn = QStringLiteral("TIPUS");
        d.typeValue = g.type;
        d.nameLength = 30;
        d.msgNoKey = QStringLiteral("MSG_HIANYZIK_A_KOD");
        // Clears the default from groupList, so these lists have no separate message for key 0.
        d.msgZeroKey.clear();
        // A table name cannot be a bound value, so it is put into the text from the literals
        // above, while the key stays bound. For type 0 the query asks whether a row of arajanlat
        // has this csopkod.
        d.del.checks = {{QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE csopkod = :kod)")
                             .arg(QLatin1String(g.documents)),
                         QStringLiteral("msgHibaNemTorolhetoCsopHasznalatban")}};
        d.del.event = g.event;
        d.del.failure = QStringLiteral("msgHibaNemTorolhetoCsopMegnev");
        defs << d;
    }
    // Set up like the document groups above, but in a table of its own, so no type column is
    // needed. Neither the edit events nor the delete event is set, which means that no change of
    // this list is recorded.
    CodeListDef gyartas = groupList(QStringLiteral("GYARTASCSOP"), QStringLiteral("GYARTASCSOP"), false, 0, 0,
                                    QStringLiteral("lapok_gyartas_bizcsop.htm"));
    gyartas.captionNew = QStringLiteral("msgCsoportAdatSzerkesztese");
    gyartas.captionModify = QStringLiteral("msgCsoportAdatSzerkesztese");
    gyartas.fixedGroup = 0;
    gyartas.nameLength = 30;
    gyartas.msgNoKey = QStringLiteral("MSG_HIANYZIK_A_KOD");
    gyartas.msgZeroKey.clear();
    gyartas.del.checks = {
        {QStringLiteral("SELECT EXISTS (SELECT 1 FROM gyartas_fejlec WHERE csoportkod = :kod)"),
         QStringLiteral("msgHibaNemTorolhetoCsopHasznalatban")}};
    gyartas.del.failure = QStringLiteral("msgHibaNemTorolhetoCsopMegnev");
    defs << gyartas;

    // The Intrastat code lists and the combined nomenclature: a key of their own, descriptions in every
    // language, no events; a code in use by invoices or products stays.
    struct IntrastatList {
        const char* pageKey;
        const char* table;
        // Decides two things: whether the key is limited to digits, and whether the use check
        // compares it as an integer or as text.
        bool digits;
        int keyLength;
        const char* invoiceColumn; // the invoices' column of the code; empty for the nomenclature
    };
    // The first three lists are tied to a column of the invoices and the last one to the products;
    // the empty column name is what tells them apart below.
    for (const IntrastatList& l :
         {IntrastatList{"INTRASTATSZALLMOD", "INTRASTAT_SZALLMOD", true, 9, "is_szallmod"},
          IntrastatList{"INTRASTATSZALLFELT", "INTRASTAT_SZALLFELT", false, 10, "is_szallfelt"},
          IntrastatList{"INTRASTATUGYLETKOD", "INTRASTAT_UGYLETKOD", true, 9, "is_ugyletkod"},
          IntrastatList{"NOMENKLATURA", "NOMENKLATURA", true, 15, ""}}) {
        CodeListDef d = groupList(QLatin1String(l.pageKey), QLatin1String(l.table), false, 0, 0,
                                  QStringLiteral("lapok_intratorzsek.htm"));
        d.fixedGroup = 0;
        d.keyDigits = l.digits;
        d.keyLength = l.keyLength;
        d.captionNew = QStringLiteral("msgCsoportAdatSzerkesztese");
        d.captionModify = QStringLiteral("msgCsoportAdatSzerkesztese");
        d.msgNoKey = QStringLiteral("MSG_HIANYZIK_A_KOD");
        d.msgZeroKey.clear();
        const QString column = QLatin1String(l.invoiceColumn);
        // The nomenclature keeps the name column MEGNEVEZES from groupList, and its use is looked
        // up in the products. The third value of the check is a window text that fills the %s of
        // the warning and says where the code is used.
        if (column.isEmpty()) {
            d.nameLength = 200;
            d.del.checks = {{QStringLiteral("SELECT EXISTS (SELECT 1 FROM aru1 WHERE knkod = :kod)"),
                             QStringLiteral("MSG_NEM_LEHET_TOROLNI_HIVATKOZAS"),
                             QStringLiteral("msgArutorzs")}};
        } else {
            d.nameBase = QStringLiteral("LEIRAS");
            d.nameLabel = QStringLiteral("msgLeiras");
            d.nameLength = 150;
            // A code of digits is compared as an integer, a code with letters as text. The cast
            // cannot overflow for a code within the key length of 9, since 999999999 is below the
            // integer limit of 2147483647. The nomenclature, with up to 15 digits, is compared
            // without a cast in its own branch.
            const QString cast = l.digits ? QStringLiteral("CAST(:kod AS integer)") : QStringLiteral(":kod");
            // Column and cast each stand twice in the text, and arg replaces every occurrence. For
            // the transport modes both halves read "is_szallmod = CAST(:kod AS integer)", once on
            // kimeno and once on bejovo.
            d.del.checks = {
                {QStringLiteral("SELECT EXISTS (SELECT 1 FROM kimeno WHERE %1 = %2) OR EXISTS (SELECT 1 "
                                "FROM bejovo WHERE %1 = %2)")
                     .arg(column, cast),
                 QStringLiteral("MSG_NEM_LEHET_TOROLNI_HIVATKOZAS"), QStringLiteral("msgSzamlak")}};
        }
        d.del.failure = QStringLiteral("msgHibaNemTorolhetoAlapszoveg");
        defs << d;
    }

    // The product-fee components, listed by their joined fee code; a component that products or invoice
    // items use stays, its rates go with it otherwise.
    CodeListDef fee = groupList(QStringLiteral("KT_OSSZETEVOK"), QStringLiteral("KT_OSSZETEVO"), false, 0, 0,
                                QStringLiteral("lapok_termekdij.htm"));
    fee.fixedGroup = 0;
    fee.multilingual = false;
    fee.editor = CodeListEditorKind::FeeComponent;
    // The joined code is computed, so the plain SELECT * of CodeListSql would not do. In SQL,
    // joining a NULL gives NULL, so without coalesce one missing part would empty the whole code;
    // with it, parts A, B, NULL, NULL give AB. CodeListSql returns this text as it stands, so the
    // entry's where, type and order fields have no effect, and any sorting must be written here.
    fee.listSql = QStringLiteral(
        "SELECT kod, kt1, kt2, kt3, kt4, coalesce(kt1, '') || coalesce(kt2, '') || coalesce(kt3, '') || "
        "coalesce(kt4, '') AS ktkod, megnevezes, tipus, beszamolooldal, szervezet FROM kt_osszetevo\nORDER "
        "BY ktkod, "
        "kod");
    // The first half finds products by the component's own code. The booked items hold the joined
    // code instead, so the second half builds it from the component's row, with the same parts in
    // the same order as in the listing query. Two components with the same joined code therefore
    // both count as used when one item carries it.
    fee.del.checks = {
        {QStringLiteral("SELECT EXISTS (SELECT 1 FROM aru2_kt_osszetevo WHERE kt_osszetevokod = :kod) "
                        "OR EXISTS (SELECT 1 FROM konyv_ktkod k JOIN kt_osszetevo o ON o.kod = :kod "
                        "WHERE k.ktkod = coalesce(o.kt1, '') || coalesce(o.kt2, '') || "
                        "coalesce(o.kt3, '') || coalesce(o.kt4, ''))"),
         QStringLiteral("MSG_NEM_LEHET_TOROLNI")}};
    // Runs in the same transaction as the delete of the component, so the rates and their
    // component disappear together or not at all.
    fee.del.alsoDelete = {QStringLiteral("DELETE FROM kt_osszetevo_dijtetel WHERE kt_osszetevokod = :kod")};
    fee.del.failure = QStringLiteral("MSG_NEM_LEHET_TOROLNI");
    defs << fee;

    // The base texts of documents, one row per code and document language; their editors are their
    // own windows.
    CodeListDef szoalap = groupList(QStringLiteral("SZOALAPHELY"), QStringLiteral("SZOALAP"), false, 0, 0,
                                    QStringLiteral("lapok_szamlakalapszovegei.htm"));
    szoalap.fixedGroup = 0;
    szoalap.multilingual = false;
    // The same code occurs once for each language, so the code alone does not identify a row.
    // RereadCodeListRow adds this column to its condition and needs the language as secondKey.
    szoalap.secondKeyColumn = QStringLiteral("NYELVKOD");
    // Keeps the row with code 0 out of the list. The condition applies to the listing only;
    // RereadCodeListRow does not look at it.
    szoalap.where = QStringLiteral("kod <> 0");
    szoalap.order = QStringLiteral("kod, nyelvkod");
    szoalap.editor = CodeListEditorKind::BaseText;
    szoalap.baseTextMode = QStringLiteral("BeallitForm");
    szoalap.del.event = 12036;
    szoalap.del.failure = QStringLiteral("msgHibaNemTorolhetoAlapszoveg");
    defs << szoalap;
    struct OrderText {
        const char* pageKey;
        int type;
        int event;
        const char* help;
    };
    // The three lists share the table AJANLATALAP and are told apart by TIPUS, in the same way as
    // the document groups. A row is identified by type, code and language together.
    for (const OrderText& t : {OrderText{"ARAJANLATALAPHELY", 0, 12066, "lapok_arajanlatalapszov.htm"},
                               OrderText{"VEVOIMEGRALAPHELY", 1, 12067, "lapok_visszaigazolalapszov.htm"},
                               OrderText{"SZALLITOIMEGRALAPHELY", 2, 12068, "lapok_megrendelalapszov.htm"}}) {
        CodeListDef d = groupList(QLatin1String(t.pageKey), QStringLiteral("AJANLATALAP"), false, 0, 0,
                                  QLatin1String(t.help));
        d.fixedGroup = 0;
        d.multilingual = false;
        d.typeColumn = QStringLiteral("TIPUS");
        d.typeValue = t.type;
        d.secondKeyColumn = QStringLiteral("NYELVKOD");
        d.order = QStringLiteral("kod, nyelvkod");
        d.editor = CodeListEditorKind::BaseText;
        // The type number is part of the mode name, so type 2 opens the editor with
        // "AjanlatSzoveg2". The editor has to know these names, and a new type needs a new mode.
        d.baseTextMode = QStringLiteral("AjanlatSzoveg%1").arg(t.type);
        d.del.event = t.event;
        d.del.failure = QStringLiteral("msgHibaNemTorolhetoAlapszoveg");
        defs << d;
    }
    // Unlike the base texts above, this list stays multilingual and has no second key: the
    // languages are columns of one row, not rows of their own.
    CodeListDef bizalap = groupList(QStringLiteral("BIZONYLATALAPHELY"), QStringLiteral("BIZONYLATALAP"),
                                    false, 0, 0, QStringLiteral("lapok_alapszovegek.htm"));
    bizalap.fixedGroup = 0;
    bizalap.editor = CodeListEditorKind::DocumentText;
    bizalap.del.event = 12086;
    bizalap.del.failure = QStringLiteral("msgHibaNemTorolhetoAlapszoveg");
    defs << bizalap;
    return defs;
}

} // namespace

// The table is built on the first call and never changed afterwards. That is what lets
// FindCodeList hand out pointers into it that callers may keep.
const QList<CodeListDef>& CodeListDefs() {
    static const QList<CodeListDef> defs = buildDefs();
    return defs;
}

// Returns a pointer into the shared table, which the caller does not own, or null for a page that
// is not a code list. Callers have to test for null, as GroupOfPageKey does.
const CodeListDef* FindCodeList(const QString& pageKey) {
    for (const CodeListDef& d : CodeListDefs()) {
        if (d.pageKey == pageKey)
            return &d;
        // Exactly one digit may follow the key of a grouped list: UCSOPHELY2 is found, UCSOPHELY12
        // is not. Lists without groups match by their full key only.
        if (d.grouped && pageKey.size() == d.pageKey.size() + 1 && pageKey.startsWith(d.pageKey) &&
            pageKey.back().isDigit())
            return &d;
    }
    return nullptr;
}

int GroupOfPageKey(const QString& pageKey) {
    const CodeListDef* d = FindCodeList(pageKey);
    if (!d || !d->grouped)
        return 0;
    return pageKey.back().digitValue();
}

// Puts the query together from the type condition, the fixed condition and the order, each of them
// optional. The first offer text list gives "SELECT * FROM ajanlatalap WHERE tipus = 0" and then
// "ORDER BY kod, nyelvkod" on a new line.
QString CodeListSql(const CodeListDef& def) {
    if (!def.listSql.isEmpty())
        return def.listSql;
    QString sql = QStringLiteral("SELECT * FROM %1").arg(def.table.toLower());
    QString where = def.where;
    // The type condition goes first, and AND is added only when the list has a fixed condition
    // too, so neither a dangling AND nor an empty WHERE can arise. The type value is a number from
    // the table and is written straight into the text.
    if (!def.typeColumn.isEmpty())
        where = QStringLiteral("%1 = %2").arg(def.typeColumn.toLower()).arg(def.typeValue) +
                (where.isEmpty() ? QString() : QStringLiteral(" AND ") + where);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!def.order.isEmpty())
        sql += QStringLiteral("\nORDER BY ") + def.order;
    return sql;
}

MessageText CodeListMessage(const QString& key, const QVariantList& args) {
    // The default text only decides which catalogue the key belongs to; the text shown comes from
    // SettingsText. This is why definitions can mix keys of both catalogues.
    if (!SettingsDefaultText(key).isEmpty()) {
        // Each argument replaces the first %s still left, so arguments fill the markers from left
        // to right. The finished text travels with its key, whereas a catalogue message gets the
        // arguments passed on.
        QString text = SettingsText(key);
        for (const QVariant& a : args)
            text = text.replace(text.indexOf(QLatin1String("%s")), 2, a.toString());
        return MessageText::keyedText(key, text);
    }
    return MessageText::keyed(key, args);
}

// Joins two catalogue texts into one warning, which goes under the key of the first.
MessageText StaleRowMessage() {
    return MessageText::keyedText(Msg::MSG_ADATOK_MAS2.key(), Msg::MSG_ADATOK_MAS2.text() +
                                                                  QStringLiteral("\n\r") +
                                                                  Msg::MSG_ADATOK_MAS3.text());
}

std::optional<QVariantMap> RereadCodeListRow(const CodeListDef& def, CodeListContext& c, const QVariant& key,
                                             const QVariant& secondKey) {
    // A list without a key of its own is told by its name.
    const QString keyColumn = def.keyColumn.isEmpty() ? def.nameBase : def.keyColumn;
    QString sql =
        QStringLiteral("SELECT * FROM %1 WHERE %2 = :kod").arg(def.table.toLower(), keyColumn.toLower());
    QVariantMap params{{QStringLiteral("kod"), key}};
    // The condition grows with the parts that identify a row in this list. For ACSOPHELY3 and code
    // 12 it is "kod = :kod AND csoport = :csoport" with 12 and 3, so c.group must be set before
    // the call. Without the group, code 12 of another product group could be returned.
    if (def.grouped) {
        sql += QStringLiteral(" AND csoport = :csoport");
        params.insert(QStringLiteral("csoport"), c.group);
    }
    if (!def.typeColumn.isEmpty()) {
        sql += QStringLiteral(" AND %1 = :tipus").arg(def.typeColumn.toLower());
        params.insert(QStringLiteral("tipus"), def.typeValue);
    }
    if (!def.secondKeyColumn.isEmpty()) {
        sql += QStringLiteral(" AND %1 = :kod2").arg(def.secondKeyColumn.toLower());
        params.insert(QStringLiteral("kod2"), secondKey);
    }
    // Column names come from the definitions and all values are bound. Only the first row found is
    // used.
    QSqlQuery q = c.db.execNamed(sql, params);
    if (!q.next())
        return std::nullopt;
    QVariantMap row;
    const QSqlRecord r = q.record();
    // The database reports unquoted names in lower case, while the definitions and editors ask for
    // names such as MEGNEVEZES. Without the change to upper case, lookups in the returned map
    // would find nothing.
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i).toUpper(), q.value(i));
    return row;
}

// All three texts are filled in by one arg call, so a name that itself contains something like %2
// is left as it is. Chained calls would replace it.
QString ChangeRemark(const QString& label, const QString& oldValue, const QString& newValue) {
    return QStringLiteral("%1 \"%2\" -> \"%3\"").arg(label, oldValue, newValue);
}

} // namespace cv
