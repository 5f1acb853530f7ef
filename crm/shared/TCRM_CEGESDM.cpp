// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/shared/TCRM_CEGESDM.h"

#include "common/Language.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NotificationHub.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "crm/shared/CrmFieldRules.h"
#include "customers/editor/CustomerDiscounts.h"
#include "platform/BuildConstants.h"

namespace cv {

namespace {

// Holds the CRM's shared queries, code lists and memory tables in one module, reached through
// Instance. The constructor gives every query its parent and connection, then the define methods
// set the statements, fields, lookups and calculated values, and only then is the module published
// in g_instance. Prepare applies what depends on the language and runs again whenever a language
// is applied. Queries with parameters are only defined here: their users bind the values and open
// them. AllQueries ties the set together, as both the constructor and CloseAll walk it.
TCRM_CEGESDM* g_instance = nullptr;

// The rows of a code list whose codes no CRM right row of the user or of the position excludes.
QString rightsFiltered(const char* table, const char* exclusions, const char* column) {
    // %1 is the list's table, %2 the table of exclusions and %3 the exclusion's column with the
    // excluded code. With crm_kozeg, crm_e_kozeg and kozeg_kod, a medium disappears as soon as one
    // right of the user or of the position names it. A code without exclusions stays visible. The
    // exclusion column must hold no null, since NOT IN would then let no row through.
    return QStringLiteral(
               "SELECT * FROM %1 WHERE kod NOT IN (SELECT e.%3 FROM %2 e JOIN crm_engedelyek g ON "
               "g.kod = e.engedely_kod WHERE g.felh_kod = :Felhasznalo OR g.csoport_kod = :Csoport)\n"
               "ORDER BY kod")
        .arg(QLatin1String(table), QLatin1String(exclusions), QLatin1String(column));
}

// Deliberately open-ended: whoever uses it appends the parameter's name and the closing
// parenthesis, so that one statement can contain it twice under different parameter names.
const char* const kForbidden = "SELECT statusz_kod FROM crm_tiltott_statusz WHERE beosztas_kod = ";

} // namespace

// Only sets things up: no query is opened here. The texts given to m_texts are the Hungarian
// originals of the document remarks, and %s in them stands for a document number.
TCRM_CEGESDM::TCRM_CEGESDM(TCegesDM& dm, QObject* parent)
    : QObject(parent)
    , m_texts(this,
              {{"msgRontottArajanlat", "Rontott árajánlat"},
               {"msgLezartArajanlat", "Lezárt árajánlat, visszaigazolás száma: %s"},
               {"msgLezartVisszaigSzamlaKisKBetuvel", "lezárt visszaigazolás, számla száma: %s"},
               {"msgLezartVisszaigSzamlaNagyKBetuvel", "Lezárt visszaigazolás, számla száma: %s"},
               {"msgLezartVisszaigSzallevKisKBetuvel", "lezárt visszaigazolás, szállítólevél száma: %s"},
               {"msgLezartVisszaigSzallevNagyKBetuvel", "Lezárt visszaigazolás, szállítólevél száma: %s"}}) {
    setObjectName(QStringLiteral("CRM_CEGESDM"));
    // The data sets are members, and members are destroyed before the QObject base, so they have
    // left the child list by the time the base deletes its remaining children.
    for (SqlDataSet* q : AllQueries()) {
        q->setParent(this);
        q->setConnection(&dm.ADOConnection1);
    }
    // FELHASZNALOK is also in AllQueries and has just received the company connection, so this has
    // to come after the loop to replace it with the system one.
    FELHASZNALOK.setConnection(&dm.RendszerConnection);
    for (MemDataSet* m : {&MemoKapcsolattarto, &MemoUgyfel3, &MemoEgyediEngedmenyek, &MemoEsemenyek,
                          &MemoMegkeresesTmp, &MemoSzerzodesFejlecTmp, &MemoSzerzodesTetelekTmp})
        m->setParent(this);
    // Pairs each data source with the data set it shows. The first seven serve queries, the last
    // four memory tables.
    const std::pair<DataSource*, DataSet*> sources[] = {
        {&DSCRM_UGYINTEZO, &CRM_UGYINTEZO},
        {&DSCRM_FORRAS, &CRM_FORRAS},
        {&DSCRM_CEGFORMA, &CRM_CEGFORMA},
        {&DSCRM_TEVEKENYSEGIKOROK, &CRM_TEVEKENYSEGIKOROK},
        {&dsCRM_ELEGEDETTSEG, &CRM_ELEGEDETTSEG},
        {&DSCRM_UGYFELSTRUKTURA_STATUSZ, &CRM_UGYFELSTRUKTURA_STATUSZ},
        {&DStblKapcsTipus, &tblKapcsTipus},
        {&DSMemoKapcsolattarto, &MemoKapcsolattarto},
        {&DSMemoUgyfel3, &MemoUgyfel3},
        {&DSMemoEgyediEngedmenyek, &MemoEgyediEngedmenyek},
        {&DSMemoEsemenyek, &MemoEsemenyek}};
    for (const auto& [source, data] : sources) {
        source->setParent(this);
        source->setDataSet(data);
    }
    // The define methods store the addresses of other data sets for lookups and do not read them,
    // so the code lists need not be open at this point.
    defineCodeTables();
    defineKeyQueries();
    defineRightsLists();
    defineMemoryTables();
    defineDocumentTable();
    m_texts.Load();
    // Set after the definitions, so that Instance gives out a fully defined module. A module built
    // later would take the place of an earlier one.
    g_instance = this;
    // The handler captures this module, which is why the destructor has to unsubscribe.
    Notifications().subscribe<note::LanguageApplied>(this,
                                                     [this](const note::LanguageApplied&) { Prepare(); });
}

TCRM_CEGESDM::~TCRM_CEGESDM() {
    // Done first, so that no language change can reach Prepare while the members are being
    // destroyed.
    Notifications().unsubscribe(this);
    // The pointer is cleared only when it still means this object; if a later module has replaced
    // it, that one stays reachable.
    if (g_instance == this)
        g_instance = nullptr;
}

TCRM_CEGESDM& TCRM_CEGESDM::Instance() {
    // Throws instead of returning a null reference. Code that may run without the module asks
    // Exists first.
    if (!g_instance)
        throw ECorvantis(MessageText(QStringLiteral("TCRM_CEGESDM")));
    return *g_instance;
}

bool TCRM_CEGESDM::Exists() {
    return g_instance != nullptr;
}

// The one list of the module's queries. A new query has to be added here too, otherwise it gets
// neither parent nor connection from the constructor and CloseAll leaves it open. The order
// carries no meaning for either of them.
QList<SqlDataSet*> TCRM_CEGESDM::AllQueries() {
    return {&CRM_IRANY,
            &CRM_KOZEG,
            &CRM_STATUSZ,
            &CRM_PROJEKT,
            &CRM_MEGKERESESTIPUS,
            &CRM_MEGKERESES_EREDMENY,
            &CRM_UGYINTEZO,
            &CRM_BEOSZTAS,
            &CRM_PROJECTCSOPORT,
            &CRM_FORRAS,
            &CRM_CEGFORMA,
            &CRM_ELEGEDETTSEG,
            &CRM_TEVEKENYSEGIKOROK,
            &CRM_SZERZODESTIPUS,
            &CRM_BIZONYLATTIPUS,
            &CRM_DOKUMENTUMTIPUS,
            &CRM_UGYFELSTRUKTURA_STATUSZ,
            &tblKapcsTipus,
            &RESZLEG,
            &MUNKASZAM,
            &UCSOP,
            &FELHASZNALOK,
            &Ugyfel1,
            &Ugyfel2,
            &CRM_ugyfelq,
            &CRM_Ugyfel,
            &Ugyfel3Q,
            &CimQuery,
            &CRM_KapcsolattartoQ,
            &MegkeresesQuery,
            &MegkeresesQ,
            &SzerzodesQ,
            &SzerzodesTetelekQ,
            &EgyediEngedmenyekQ,
            &qryUgyfelKapcsolatok,
            &qryUgyfelSzurt,
            &UgyintezoAlapQuery_ID,
            &UgyintezoDefaultQuery,
            &GetUgyintezo,
            &ProjektAlapQuery,
            &Aru3Query,
            &ArucsopQuery,
            &MozgaskodQuery,
            &qryTargy,
            &qrySzerzodesTetelStatusz,
            &Megkereses_EredmenyTipusQ,
            &qryNyomtSablonAjanlat,
            &qryNyomtSablonVisszaig,
            &qryNyomtSablon,
            &CRM_KozegJogok,
            &CRM_IranyJogok,
            &CRM_MegkertipusJogok,
            &CRM_ProjektJogok,
            &CRM_StatuszJogok,
            &qryStatusz,
            &EsemenyekQ,
            &EmptyQuery,
            &qryRight,
            &KonyvQ};
}

void TCRM_CEGESDM::CloseAll() {
    // The memory tables are not in this list, so their rows survive the call.
    for (SqlDataSet* q : AllQueries())
        q->close();
}

void TCRM_CEGESDM::defineCodeTables() {
    // Most members are named like their table, but not all: CRM_PROJECTCSOPORT reads
    // CRM_PROJEKTCSOPORT, and tblKapcsTipus reads CRM_UGYFEL_KAPCSTIPUS. The text on the right is
    // what reaches the database.
    const std::pair<SqlDataSet*, const char*> tables[] = {
        {&CRM_IRANY, "CRM_IRANY"},
        {&CRM_KOZEG, "CRM_KOZEG"},
        {&CRM_STATUSZ, "CRM_STATUSZ"},
        {&CRM_PROJEKT, "CRM_PROJEKT"},
        {&CRM_MEGKERESESTIPUS, "CRM_MEGKERESESTIPUS"},
        {&CRM_MEGKERESES_EREDMENY, "CRM_MEGKERESES_EREDMENY"},
        {&CRM_UGYINTEZO, "CRM_UGYINTEZO"},
        {&CRM_BEOSZTAS, "CRM_BEOSZTAS"},
        {&CRM_PROJECTCSOPORT, "CRM_PROJEKTCSOPORT"},
        {&CRM_FORRAS, "CRM_FORRAS"},
        {&CRM_CEGFORMA, "CRM_CEGFORMA"},
        {&CRM_ELEGEDETTSEG, "CRM_ELEGEDETTSEG"},
        {&CRM_TEVEKENYSEGIKOROK, "CRM_TEVEKENYSEGIKOROK"},
        {&CRM_SZERZODESTIPUS, "CRM_SZERZODESTIPUS"},
        {&CRM_BIZONYLATTIPUS, "CRM_BIZONYLATTIPUS"},
        {&CRM_DOKUMENTUMTIPUS, "CRM_DOKUMENTUMTIPUS"},
        {&CRM_UGYFELSTRUKTURA_STATUSZ, "CRM_UGYFELSTRUKTURA_STATUSZ"},
        {&tblKapcsTipus, "CRM_UGYFEL_KAPCSTIPUS"},
        {&UCSOP, "UCSOP"}};
    for (const auto& [ds, table] : tables) {
        const QString name = QString::fromLatin1(table);
        ds->setSql(QStringLiteral("SELECT * FROM ") + name);
        // The second argument names the key columns. KOD is the rule, with two exceptions:
        // CRM_BIZONYLATTIPUS goes by SORSZAM, and UCSOP needs CSOPORT and KOD together, separated
        // by a semicolon, because KOD alone does not tell its rows apart.
        ds->setUpdateTable(name, name == QLatin1String("CRM_BIZONYLATTIPUS") ? QStringLiteral("SORSZAM")
                                 : name == QLatin1String("UCSOP")            ? QStringLiteral("CSOPORT;KOD")
                                                                             : QStringLiteral("KOD"));
    }
    // These two stay outside the table above because their keys have names of their own, RESZKOD
    // and MUNKOD. The document table's lookups use the same two keys.
    RESZLEG.setSql(QStringLiteral("SELECT * FROM RESZLEG"));
    RESZLEG.setUpdateTable(QStringLiteral("RESZLEG"), QStringLiteral("RESZKOD"));
    MUNKASZAM.setSql(QStringLiteral("SELECT * FROM MUNKASZAM"));
    MUNKASZAM.setUpdateTable(QStringLiteral("MUNKASZAM"), QStringLiteral("MUNKOD"));
    // Active clerks first, then by name, whenever the list opens.
    connect(&CRM_UGYINTEZO, &DataSet::afterOpen, this,
            [this] { CRM_UGYINTEZO.setSort(QStringLiteral("AKTIV DESC, NEV ASC")); });
    // The ordinary users' login may not read the password digests, so the columns are named.
    FELHASZNALOK.setSql(
        QStringLiteral("SELECT id, username, fullname, creator, createdate, canlogin, expires, "
                       "failcount, lastlogindate, lastloginhost, kod FROM felhasznalok"));
}

// Most of these statements take a customer's or a record's code as a parameter, which has to be
// set before opening. The parameter names differ from query to query (paramkod, paramugyfelkod,
// kod), so the name must be taken from the statement.
void TCRM_CEGESDM::defineKeyQueries() {
    Ugyfel1.setSql(QStringLiteral("select * from ugyfel1 where kod=:paramkod"));
    Ugyfel2.setSql(QStringLiteral("select * from ugyfel2 where kod=:paramkod"));
    CRM_ugyfelq.setSql(QStringLiteral("select * from ugyfelview\nwhere kod=:paramkod"));
    CRM_ugyfelq.setKeepAllColumns(true);
    // NEV is declared by hand so that it can be required and carry its own label.
    Field& name = CRM_ugyfelq.addField(QStringLiteral("NEV"), FieldType::String, 45);
    name.required = true;
    name.displayLabel = QStringLiteral("Cégnév");
    CRM_Ugyfel.setSql(QStringLiteral("select * from crm_ugyfel where kod=:paramkod"));
    Ugyfel3Q.setSql(QStringLiteral("Select * from ugyfel3 where kod=:paramugyfelkod order by sorszam"));
    CimQuery.setSql(QStringLiteral("select * from ugyfel3\nwhere kod=:kod"));
    CimQuery.setKeepAllColumns(true);
    // CIMKOD is declared because the calculated CIMTIPUS below reads it by name.
    CimQuery.addField(QStringLiteral("CIMKOD"), FieldType::Integer);
    CimQuery.addCalcField(QStringLiteral("CIMTIPUS"), FieldType::String, 30);
    // Turns the address kind's code into its name for each row. MemoUgyfel3 does the same for its
    // own rows, so both show the same names.
    CimQuery.onCalcFields = [](DataSet& ds) {
        ds.fieldByName(QStringLiteral("CIMTIPUS"))
            .setValue(AddressKindName(ds.fieldByName(QStringLiteral("CIMKOD")).asInteger()));
    };
    // The outer join keeps contacts whose status code has no matching row; their tipus is then
    // null. The alias matches the TIPUS field of MemoKapcsolattarto.
    CRM_KapcsolattartoQ.setSql(
        QStringLiteral("SELECT s.*, t.megnevezes AS tipus FROM crm_ugyfel_struktura s\n"
                       "LEFT OUTER JOIN crm_ugyfelstruktura_statusz t ON t.kod = s.statuszkod\n"
                       "WHERE s.ugyfelkod = :paramugyfelkod\nORDER BY s.kod"));
    MegkeresesQuery.setSql(QStringLiteral("Select * from crm_megkereses where kod=:paramkod"));
    MegkeresesQ.setSql(QStringLiteral("Select * from crm_megkereses where ugyfelkod=:paramugyfelkod"));
    SzerzodesQ.setSql(QStringLiteral("Select * from crm_szerzodes where ugyfelkod=:paramugyfelkod"));
    // The contracts' codes as an array text ("{1,2}").
    SzerzodesTetelekQ.setSql(QStringLiteral("select * from crm_szerzodestetel\n"
                                            "where szerzodeskod = ANY(CAST(:szerzodeskodok AS integer[]))\n"
                                            "order by szerzodeskod, kod"));
    EgyediEngedmenyekQ.setSql(
        QStringLiteral("SELECT * FROM EGYEDI_ENGEDMENYEK WHERE UGYFELKOD = :ParamUgyfelKod ORDER BY ID"));
    // The customers other than :paramid, each with the colours of its two customer groups. The
    // inner join leaves out a customer without an ugyfel2 row, while the outer joins keep one
    // without a group. ucsop is joined twice because csoport 1 and csoport 2 are separate number
    // ranges in the same table.
    qryUgyfelSzurt.setSql(QStringLiteral(
        "SELECT ugyfel1.*, u2.ucsop1, u2.ucsop2, u2.hasznalandoar, c1.szin AS szin1, c2.szin AS szin2\n"
        "FROM ugyfel1 JOIN ugyfel2 u2 ON u2.kod = ugyfel1.kod\n"
        "LEFT OUTER JOIN ucsop c1 ON c1.csoport = 1 AND c1.kod = u2.ucsop1\n"
        "LEFT OUTER JOIN ucsop c2 ON c2.csoport = 2 AND c2.kod = u2.ucsop2\n"
        "WHERE ugyfel1.kod <> :paramid\nORDER BY ugyfel1.nev"));
    // The key is qualified because ugyfel2 and both ucsop joins have a kod column as well, and a
    // bare kod would be ambiguous.
    qryUgyfelSzurt.setPaged(200, QStringLiteral("ugyfel1.kod"));
    UgyintezoAlapQuery_ID.setSql(QStringLiteral("Select * from crm_ugyintezo\nwhere kod=:paramkod"));
    // Upper-casing both sides makes the login name's case irrelevant: "kovacs" finds "KOVACS".
    UgyintezoDefaultQuery.setSql(
        QStringLiteral("Select * from crm_ugyintezo\nwhere upper(loginname_id)=upper(:paramfelhasznalonev)"));
    // The same search as UgyintezoDefaultQuery under another parameter name, paramloginname; a
    // change in how clerks are matched has to be made in both.
    GetUgyintezo.setSql(
        QStringLiteral("Select * from CRM_Ugyintezo where upper(loginname_id)=upper(:paramloginname)"));
    ProjektAlapQuery.setSql(QStringLiteral("Select * from crm_projekt\nwhere kod=:paramkod"));

    Aru3Query.setSql(QStringLiteral("SELECT KOD, MEGNEVEZES FROM ARU3"));
    ArucsopQuery.setSql(QStringLiteral("select * from arucsop where csoport=1"));
    MozgaskodQuery.setSql(QStringLiteral("Select * from mozgaskod"));
    qryTargy.setSql(QStringLiteral("SELECT * \nFROM crm_megkereses_targy"));
    qrySzerzodesTetelStatusz.setSql(QStringLiteral("SELECT * \nFROM CRM_SZERZODES_TETEL_STATUSZ"));
    // Reads the same table as CRM_BIZONYLATTIPUS but without the hidden types. The lookup in
    // MemoMegkeresesTmp uses the unfiltered list, so an old inquiry with a hidden type still shows
    // its name.
    Megkereses_EredmenyTipusQ.setSql(QStringLiteral("SELECT * FROM CRM_BIZONYLATTIPUS WHERE REJTETT = 0"));
    // Templates of type J only, as the next query takes type R only; qryNyomtSablon has no such
    // condition and lists both kinds among the rest.
    qryNyomtSablonAjanlat.setSql(
        QStringLiteral("SELECT * FROM nyomtatasisablonok WHERE tipus = 'J'\nORDER BY megnevezes"));
    qryNyomtSablonVisszaig.setSql(
        QStringLiteral("SELECT * FROM nyomtatasisablonok WHERE tipus = 'R'\nORDER BY megnevezes"));
    qryNyomtSablon.setSql(QStringLiteral("SELECT * FROM nyomtatasisablonok\nORDER BY megnevezes"));
}

void TCRM_CEGESDM::defineRightsLists() {
    // The four lists built by rightsFiltered all expect :Felhasznalo and :Csoport to be bound
    // before they are opened.
    CRM_KozegJogok.setSql(rightsFiltered("crm_kozeg", "crm_e_kozeg", "kozeg_kod"));
    CRM_IranyJogok.setSql(rightsFiltered("crm_irany", "crm_e_irany", "irany_kod"));
    CRM_MegkertipusJogok.setSql(rightsFiltered("crm_megkeresestipus", "crm_e_csoport", "csoport_kod"));
    CRM_ProjektJogok.setSql(rightsFiltered("crm_projekt", "crm_e_projekt", "projekt_kod"));
    // Statuses are restricted by the position alone, so this list takes :Beosztas and no user.
    CRM_StatuszJogok.setSql(QStringLiteral("SELECT * FROM crm_statusz WHERE kod NOT IN (") +
                            QLatin1String(kForbidden) + QStringLiteral(":Beosztas)\nORDER BY kod"));
    // Lists all statuses for a position: the allowed ones first, unchanged and with engedelyezett
    // 1, then the forbidden ones with 0 and their names in parentheses, such as "(Lezárt)". The
    // second half names its columns one by one and has to match s.* in number and order, so a
    // column added to crm_statusz must be added here too. A null name stays null, because || with
    // a null gives null. Both :beosztas and :beosztas2 need the same position, or a status could
    // appear twice or not at all.
    qryStatusz.setSql(
        QStringLiteral("SELECT s.*, 1 AS engedelyezett FROM crm_statusz s WHERE s.kod NOT IN (") +
        QLatin1String(kForbidden) +
        QStringLiteral(":beosztas)\nUNION ALL\n"
                       "SELECT s.kod, '(' || s.megnevezes || ')', '(' || s.megnevezes2 || ')', "
                       "'(' || s.megnevezes3 || ')', '(' || s.megnevezes4 || ')', "
                       "'(' || s.megnevezes5 || ')', '(' || s.megnevezes6 || ')', s.atvet, 0 "
                       "FROM crm_statusz s WHERE s.kod IN (") +
        QLatin1String(kForbidden) + QStringLiteral(":beosztas2)\nORDER BY engedelyezett DESC, kod ASC"));
}

void TCRM_CEGESDM::defineMemoryTables() {
    // The contacts of a customer. The labelled fields are meant to be seen; the codes are carried
    // along hidden so that a row can be traced to its record, address and status.
    MemDataSet& c = MemoKapcsolattarto;
    c.addField(QStringLiteral("ALAPERTELMEZETT"), FieldType::Boolean).displayLabel =
        QStringLiteral("Alapért.");
    c.addField(QStringLiteral("TIPUS"), FieldType::String, 100).displayLabel = QStringLiteral("Típus");
    c.addField(QStringLiteral("NEV"), FieldType::String, 50).displayLabel = QStringLiteral("Név");
    c.addField(QStringLiteral("TELEFON"), FieldType::String, 50).displayLabel = QStringLiteral("Telefon");
    c.addField(QStringLiteral("FAX"), FieldType::String, 50).displayLabel = QStringLiteral("Telefax");
    c.addField(QStringLiteral("MOBILTELEFON"), FieldType::String, 50).displayLabel =
        QStringLiteral("Mobiltelefon");
    c.addField(QStringLiteral("EMAIL"), FieldType::String, 100).displayLabel = QStringLiteral("Email");
    c.addField(QStringLiteral("SZULETESNAP"), FieldType::Date).displayLabel = QStringLiteral("Születésnap");
    for (const char* f : {"KOD", "UGYFELKOD", "CIMKOD", "STATUSZKOD"})
        c.addField(QString::fromLatin1(f), FieldType::Integer).visible = false;
    c.addField(QStringLiteral("TOROLT"), FieldType::Boolean).visible = false;
    // CIMKOD holds an address row's Memoid (true) or, as loaded, the stored SORSZAM (false).
    c.addField(QStringLiteral("CIMKODMEMO"), FieldType::Boolean).visible = false;

    MemDataSet& a = MemoUgyfel3;
    // SORSZAM is the stored number of the address. The hidden Memoid identifies a row within this
    // table, so a contact can point to an address that has no stored number yet.
    a.addField(QStringLiteral("SORSZAM"), FieldType::Integer).displayLabel = QStringLiteral("Sorszám");
    a.addCalcField(QStringLiteral("Cimtipus"), FieldType::String, 30).displayLabel =
        QStringLiteral("Címtípus");
    a.addField(QStringLiteral("NEV1"), FieldType::String, 50).displayLabel = QStringLiteral("Név 1.");
    a.addField(QStringLiteral("NEV2"), FieldType::String, 50).displayLabel = QStringLiteral("Név 2.");
    a.addField(QStringLiteral("UGYINTEZO"), FieldType::String, 50).displayLabel = QStringLiteral("Ügyintéző");
    a.addField(QStringLiteral("IRSZAM"), FieldType::String, 16).displayLabel = QStringLiteral("Irányítószám");
    a.addField(QStringLiteral("VAROS"), FieldType::String, 50).displayLabel = QStringLiteral("Város");
    a.addField(QStringLiteral("UTCA"), FieldType::String, 50).displayLabel = QStringLiteral("Utca");
    a.addField(QStringLiteral("ORSZAG"), FieldType::String, 50).displayLabel = QStringLiteral("Ország");
    a.addField(QStringLiteral("CIMKOD"), FieldType::Integer).visible = false;
    a.addField(QStringLiteral("KOD"), FieldType::Integer).visible = false;
    a.addField(QStringLiteral("TOROLT"), FieldType::Boolean).visible = false;
    a.addField(QStringLiteral("Memoid"), FieldType::Integer).visible = false;
    // Runs for each new row, so every address has a Memoid before a contact refers to it. A
    // contact with CIMKOD 5 and CIMKODMEMO true means the row with Memoid 5, not the one with
    // SORSZAM 5.
    a.onNewRecord = [this](DataSet& ds) { ds.fieldByName(QStringLiteral("Memoid")).setValue(NextMemoid()); };
    // Cimtipus is worked out from the hidden CIMKOD and never stored, so changing the kind of
    // address means setting CIMKOD.
    a.onCalcFields = [](DataSet& ds) {
        ds.fieldByName(QStringLiteral("Cimtipus"))
            .setValue(AddressKindName(ds.fieldByName(QStringLiteral("CIMKOD")).asInteger()));
    };

    MemDataSet& d = MemoEgyediEngedmenyek;
    // The visible discount fields come from this shared routine; only the two working fields after
    // it belong to this table.
    DefineDiscountListFields(d);
    d.addField(QStringLiteral("TOROLT"), FieldType::Boolean).visible = false;
    d.addField(QStringLiteral("VIZSGID"), FieldType::Integer).visible = false;
    // The counter is raised before use: if it stands at 3, the new row gets 4. It belongs to the
    // module, so emptying the table does not start it again.
    d.onNewRecord = [this](DataSet& ds) { ds.fieldByName(QStringLiteral("VIZSGID")).setValue(++m_vizsgid); };

    MemDataSet& m = MemoMegkeresesTmp;
    // Inquiries held in memory. The fields follow the columns of crm_megkereses under the same
    // names, and MEMOSORSZAM is added for use in memory.
    for (const char* f :
         {"KOD",     "UGYFELKOD", "TIPUS",     "KOZEG",     "IRANY",    "PROJEKT",    "EREDMENY",
          "STATUSZ", "UGYINTEZO", "IDOTARTAM", "HIVASSZAM", "ARUKOD",   "ACSOP1",     "ACSOP2",
          "ACSOP3",  "CIMKOD",    "BUILDNO",   "SABLONKOD", "TARGYKOD", "KAPCSTARTO", "MEMOSORSZAM"})
        m.addField(QString::fromLatin1(f), FieldType::Integer);
    for (const char* f : {"KEZDOIDOPONT", "ZAROIDOPONT", "ROGZITES_IDOPONTJA", "RIASZTAS"})
        m.addField(QString::fromLatin1(f), FieldType::DateTime);
    m.addField(QStringLiteral("BIZONYLATSZAM"), FieldType::String, 20);
    m.addField(QStringLiteral("BIZONYLATTIPUS"), FieldType::String, 1);
    m.addField(QStringLiteral("MEGJEGYZES"), FieldType::Memo);
    m.addField(QStringLiteral("EGYEDICIM"), FieldType::Memo);
    m.addField(QStringLiteral("VARHATOBEVETEL"), FieldType::Float);
    m.addField(QStringLiteral("ROGZITO"), FieldType::String, 50);
    // 38 characters hold a UUID in braces: 32 digits, 4 hyphens and 2 braces.
    m.addField(QStringLiteral("UID"), FieldType::String, 38);
    m.addField(QStringLiteral("TARGY"), FieldType::String, 200);
    // Booleans here, while CreateQuickInquiry writes the number 0 into both columns of
    // crm_megkereses, so copying rows between the two has to convert them.
    for (const char* f : {"EMLEKEZTET", "TOROLT"})
        m.addField(QString::fromLatin1(f), FieldType::Boolean);
    // Each entry reads as: show in `field` the `result` of the row in `list` whose KOD equals
    // `key`. A STATUSZ of 3 thus shows in CalcStatusz the MEGNEVEZES of the CRM_STATUSZ row with
    // KOD 3. Clerks differ from the rest in having their name in NEV.
    const struct {
        const char* field;
        const char* key;
        SqlDataSet* list;
        const char* result;
    } lookups[] = {{"CalcStatusz", "STATUSZ", &CRM_STATUSZ, "MEGNEVEZES"},
                   {"CalcIrany", "IRANY", &CRM_IRANY, "MEGNEVEZES"},
                   {"CalcUgyintezo", "UGYINTEZO", &CRM_UGYINTEZO, "NEV"},
                   {"CalcKozeg", "KOZEG", &CRM_KOZEG, "MEGNEVEZES"},
                   {"CalcEredmeny", "EREDMENY", &CRM_MEGKERESES_EREDMENY, "MEGNEVEZES"},
                   {"CalcProjekt", "PROJEKT", &CRM_PROJEKT, "MEGNEVEZES"},
                   {"CalcTipus", "TIPUS", &CRM_MEGKERESESTIPUS, "MEGNEVEZES"}};
    for (const auto& l : lookups)
        m.addLookupField(QString::fromLatin1(l.field), FieldType::String, 100, l.list,
                         QString::fromLatin1(l.key), QStringLiteral("KOD"), QString::fromLatin1(l.result));
    // Kept out of the loop because the type is a one-letter text matched against MOZGAS, not a
    // number matched against KOD.
    m.addLookupField(QStringLiteral("CalcBizonylatTipus"), FieldType::String, 50, &CRM_BIZONYLATTIPUS,
                     QStringLiteral("BIZONYLATTIPUS"), QStringLiteral("MOZGAS"),
                     QStringLiteral("MEGNEVEZES"));

    MemDataSet& h = MemoSzerzodesFejlecTmp;
    // Contract headers in memory. Amount and rate are floating-point fields, while the codes and
    // the year are integers.
    for (const char* f :
         {"KOD", "UGYFELKOD", "TIPUS", "EVSZAM", "DOKUMENTUM", "UGYFELCIMKOD", "VALUTAKOD", "MEMOSORSZAM"})
        h.addField(QString::fromLatin1(f), FieldType::Integer);
    h.addField(QStringLiteral("AZONOSITO"), FieldType::String, 50);
    h.addField(QStringLiteral("ERTEK"), FieldType::Float);
    h.addField(QStringLiteral("ARFOLYAM"), FieldType::Float);
    h.addField(QStringLiteral("KELT"), FieldType::DateTime);
    h.addField(QStringLiteral("LEJARAT"), FieldType::DateTime);
    h.addField(QStringLiteral("EGYEDICIM"), FieldType::Memo);
    h.addField(QStringLiteral("VALUTANEM"), FieldType::String, 4);
    h.addField(QStringLiteral("ARUMEGNEVEZES"), FieldType::String, 140);
    h.addField(QStringLiteral("STATUSZMEGNEVEZES"), FieldType::String, 50);
    h.addField(QStringLiteral("TOROLT"), FieldType::Boolean);
    // Despite its name, CalcCsoport shows the name of the contract type found by TIPUS.
    h.addLookupField(QStringLiteral("CalcCsoport"), FieldType::String, 50, &CRM_SZERZODESTIPUS,
                     QStringLiteral("TIPUS"), QStringLiteral("KOD"), QStringLiteral("MEGNEVEZES"));

    MemDataSet& t = MemoSzerzodesTetelekTmp;
    // The items of the contracts. SZERZODESKOD is the code of the contract the item belongs to,
    // the same column by which SzerzodesTetelekQ selects and sorts them.
    for (const char* f : {"KOD", "SZERZODESKOD", "ARUKOD", "AFAKOD", "KEGYSEGAR", "KNETTO", "KMENNYISEG",
                          "STATUSZKOD", "MEMOSORSZAM"})
        t.addField(QString::fromLatin1(f), FieldType::Integer);
    t.addField(QStringLiteral("ARUMEGNEVEZES"), FieldType::String, 140);
    t.addField(QStringLiteral("MEE"), FieldType::String, 5);
    for (const char* f : {"MENNYISEG", "EGYSEGAR", "NETTO", "ENGEDMENYSZAZALEK"})
        t.addField(QString::fromLatin1(f), FieldType::Float);
    t.addField(QStringLiteral("VTSZ"), FieldType::String, 50);
    t.addField(QStringLiteral("MEGJEGYZES"), FieldType::String, 100);
    t.addField(QStringLiteral("HOSSZUMEGJEGYZES"), FieldType::Memo);
}

void TCRM_CEGESDM::defineDocumentTable() {
    EsemenyekQ.setKeepAllColumns(true);
    KonyvQ.setKeepAllColumns(true);
    MemDataSet& e = MemoEsemenyek;
    e.addField(QStringLiteral("BIZONYLATTIPUS"), FieldType::String, 21).displayLabel =
        QStringLiteral("Bizonylattípus");
    e.addField(QStringLiteral("AZONOSITO"), FieldType::String, 45).displayLabel = QStringLiteral("Azonosító");
    e.addField(QStringLiteral("KELT"), FieldType::Date).displayLabel = QStringLiteral("Dátum");
    // All amounts are created in one loop, so their labels can only be set afterwards through
    // fieldByName.
    for (const char* f :
         {"NETTO", "BRUTTO", "AFAERTEK", "ARFOLYAM", "VALUTANETTO", "VALUTABRUTTO", "VALUTAAFAERTEK"})
        e.addField(QString::fromLatin1(f), FieldType::Float);
    e.fieldByName(QStringLiteral("NETTO")).displayLabel = QStringLiteral("Nettó");
    e.fieldByName(QStringLiteral("BRUTTO")).displayLabel = QStringLiteral("Bruttó");
    e.fieldByName(QStringLiteral("AFAERTEK")).displayLabel = QStringLiteral("Áfaérték");
    e.fieldByName(QStringLiteral("ARFOLYAM")).displayLabel = QStringLiteral("Árfolyam");
    e.fieldByName(QStringLiteral("VALUTANETTO")).displayLabel = QStringLiteral("Valutás nettó");
    e.fieldByName(QStringLiteral("VALUTABRUTTO")).displayLabel = QStringLiteral("Valutás bruttó");
    e.fieldByName(QStringLiteral("VALUTAAFAERTEK")).displayLabel = QStringLiteral("Valutás áfaérték");
    // Hidden, but needed for display: KINDCODE selects the remark and marks settlements, KNETTO
    // and KBRUTTO give the decimals of the currency amounts, and RESZLEGSZAM and MUNKASZAM are the
    // keys of the two lookups below.
    for (const char* f :
         {"KOD", "EV", "UGYFELKOD", "UGYFELCIMKOD", "VALUTAKOD", "RESZLEGSZAM", "MUNKASZAM", "KNETTO",
          "KBRUTTO", "MEGRENDELES", "BIZSZAM", "ATVEZETVE", "ESEMENYSORSZAM", "KINDCODE"})
        e.addField(QString::fromLatin1(f), FieldType::Integer).visible = false;
    // Not shown as a column of its own, because currencyText appends it to each currency amount.
    e.addField(QStringLiteral("VALUTANEM"), FieldType::String, 4).visible = false;
    for (const char* f : {"RONTOTT", "HELYESBITO", "STORNO", "EGYSZERUSITETT"})
        e.addField(QString::fromLatin1(f), FieldType::Boolean).visible = false;
    for (const char* f : {"HELYESBITOSZAM", "STORNOSZAM", "SZLA"})
        e.addField(QString::fromLatin1(f), FieldType::String, 14).visible = false;
    e.addField(QStringLiteral("TIPUS"), FieldType::String, 1).visible = false;
    for (const char* f : {"KIFIZETES", "AKTIVALAS"})
        e.addField(QString::fromLatin1(f), FieldType::DateTime).visible = false;
    e.addCalcField(QStringLiteral("CalcMegjegyzes"), FieldType::String, 60).displayLabel =
        QStringLiteral("Megjegyzés");
    // Shows the name for the code in RESZLEGSZAM. RESZNEV is only the starting value: Prepare
    // replaces the result field with the current language's column, and does the same for
    // MUNKASZAMLU.
    e.addLookupField(QStringLiteral("RESZLEGSZAMLU"), FieldType::String, 30, &RESZLEG,
                     QStringLiteral("RESZLEGSZAM"), QStringLiteral("RESZKOD"), QStringLiteral("RESZNEV"))
        .displayLabel = QStringLiteral("Részlegszám");
    e.addLookupField(QStringLiteral("MUNKASZAMLU"), FieldType::String, 30, &MUNKASZAM,
                     QStringLiteral("MUNKASZAM"), QStringLiteral("MUNKOD"), QStringLiteral("MUNMEGNEV"))
        .displayLabel = QStringLiteral("Munkaszám");
    e.onCalcFields = [this](DataSet& ds) {
        // Collects the row's stored values for CalcMegjegyzes under upper-case names. Calculated
        // and lookup fields are left out, so the remark cannot depend on itself or on another
        // derived field.
        QVariantMap row;
        for (Field* f : ds.fields())
            if (f->kind() == FieldKind::Data)
                row.insert(f->fieldName().toUpper(), f->value());
        const QString remark = CalcMegjegyzes(
            DocumentKind(ds.fieldByName(QStringLiteral("KINDCODE")).asInteger()), row, m_texts);
        // A null string means no remark and is stored as a null value, whereas an empty but
        // non-null text would be kept as text.
        ds.fieldByName(QStringLiteral("CalcMegjegyzes"))
            .setValue(remark.isNull() ? QVariant() : QVariant(remark));
    };
    // The currency amounts come rounded from the statement; they show with the document's decimals and
    // its currency (a settlement's gross with its net decimals).
    auto currencyText = [](const char* decimals) {
        // Gives back a formatter that remembers which field holds its decimals. It keeps only the
        // pointer, which is enough for the string literals passed below; a temporary text would be
        // gone by the time the field is shown.
        return [decimals](const Field& field, const QVariant& value) -> QString {
            // An empty amount shows nothing at all, not even the currency.
            if (value.isNull())
                return {};
            const DataSet& ds = field.dataSet();
            const bool settlement =
                ds.fieldByName(QStringLiteral("KINDCODE")).asInteger() == int(DocumentKind::Settlement);
            const int places =
                ds.fieldByName(QString::fromLatin1(settlement ? "KNETTO" : decimals)).asInteger();
            // The decimals are held between 0 and 10, so a stored -1 counts as 0. With 2 decimals
            // and EUR, 12.5 shows as "12,50 EUR" under a Hungarian locale.
            return QLocale().toString(value.toDouble(), 'f', qBound(0, places, 10)) + QLatin1Char(' ') +
                   ds.fieldByName(QStringLiteral("VALUTANEM")).asString();
        };
    };
    // VAT takes the decimals of the net amount; only the gross has its own, and even that falls
    // back to KNETTO for a settlement.
    e.fieldByName(QStringLiteral("VALUTANETTO")).onGetText = currencyText("KNETTO");
    e.fieldByName(QStringLiteral("VALUTAAFAERTEK")).onGetText = currencyText("KNETTO");
    e.fieldByName(QStringLiteral("VALUTABRUTTO")).onGetText = currencyText("KBRUTTO");
}

// Has to run before qryUgyfelKapcsolatok is opened, because that query gets its statement only
// here.
void TCRM_CEGESDM::Prepare() {
    TranslateComponent(this);
    // Loaded again so that the remarks of MemoEsemenyek are built from the new language's texts
    // the next time they are calculated.
    m_texts.Load();
    // The names of the current language.
    const QString kind = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
    // Closed before its statement changes and not opened again here, so whoever was showing the
    // relations has to reopen it after a language change.
    qryUgyfelKapcsolatok.close();
    // %1 is the name column of the current language. If that name is null or empty, nullif and
    // coalesce fall back to megnevezes, so a relation type without a translation still has a name.
    // The customer's own code is :paramugyfelkod; kapcsugyfel is the name of the other customer.
    qryUgyfelKapcsolatok.setSql(
        QStringLiteral("SELECT k.kod, k.ugyfelkod, k.kapcsugyfelkod, u.nev AS kapcsugyfel, k.kapcstipuskod,\n"
                       "  coalesce(nullif(t.%1, ''), t.megnevezes) AS kapcstipus, k.megjegyzes\n"
                       "FROM crm_ugyfel_kapcsolatok k\n"
                       "JOIN crm_ugyfel_kapcstipus t ON t.kod = k.kapcstipuskod\n"
                       "JOIN ugyfel1 u ON u.kod = k.kapcsugyfelkod\n"
                       "WHERE k.ugyfelkod = :paramugyfelkod\nORDER BY k.kod")
            .arg(kind));
    // Only the column shown changes with the language; the lookups still find their rows by
    // RESZKOD and MUNKOD.
    MemoEsemenyek.fieldByName(QStringLiteral("RESZLEGSZAMLU")).lookupResultField =
        CurrentLanguageColumn(QStringLiteral("RESZNEV"));
    MemoEsemenyek.fieldByName(QStringLiteral("MUNKASZAMLU")).lookupResultField =
        CurrentLanguageColumn(QStringLiteral("MUNMEGNEV"));
}

} // namespace cv
