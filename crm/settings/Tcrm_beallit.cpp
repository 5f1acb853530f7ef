// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/settings/Tcrm_beallit.h"

#include "common/CrmRoutines.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/ListWindowHelpers.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "crm/settings/ClerkImport.h"
#include "crm/settings/CrmCodeLists.h"
#include "crm/settings/CrmLookupSources.h"
#include "crm/settings/TfrmAvailableStatus.h"
#include "customers/CustomerWidgets.h"
#include "platform/BuildConstants.h"
#include "platform/DbConnection.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"
#include "products/codelists/TTorzsSzerkForm.h"
#include "settings/basetexts/TSzamlaalapSzovegForm.h"
#include "settings/languages/TfrmBeallitTorzsNyelv.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cv {

namespace {

// Qt::UserRole holds a node's own key and this role its parent's key. Both are needed, because
// CRM_STATUSZ occurs twice in the tree and only the parent tells the status list from the role
// page.
constexpr int kParentRole = Qt::UserRole + 1;

DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The window's own texts by key, with %s as the place of the argument. The failureKey of a code
// list is looked up through the same m_texts, so a key named there has to exist here.
const QList<CrmFormText> kTexts{
    {"msgXHozzaadasa", "%s hozzáadása"},
    {"msgXModositasa", "%s módosítása"},
    {"msgNemLehetTorolni", "Nem lehet törölni ezt a tételt!"},
    {"msgNemLehetTorolniAzIrszt", "Nem lehet törölni ezt az irányítószámot!"},
    {"msgNemLehetTorolniAStrukturat", "Nem lehet törölni ezt a struktúrát!"},
    {"msgImportaljaAFelhasznalokat",
     "Biztosan importálni szeretné a felhasználókat az adatbiztonsági modulból?"},
    {"msgBeolvasottRekordok", "A beolvasott rekordok száma: %s"},
    {"msgHibaAlapszovegTorlesekor", "Hiba történt az alapszöveg törlése közben! Eredeti hibaüzenet:\r\n%s"},
    {"msgHibaTargyTorlesekor", "Hiba történt a megkeresés tárgy törlése közben! Eredeti hibaüzenet:\r\n%s"},
    {"msgHibaUgyfelkapcsTorlesekor",
     "Hiba történt az ügyfél kapcsolat típus törlése közben! Eredeti hibaüzenet:\r\n%s"},
    {"msgHivatkozasok", "Hivatkozások száma: %s"},
    {"msgAlapertelmezesVissza", "Biztosan visszaállítja az alapértelmezett beállítást?"},
    {"msgCegFuggo", "Cégfüggő beállítások"},
    {"msgFelhFuggo", "Felhasználófüggő beállítások"},
    {"msgHibaMentes", "A beállítások mentése nem sikerült. Eredeti hibaüzenet:\r\n%s"},
};

// One node of the static tree. A parent of nullptr is replaced by the enclosing node's key in
// buildTree, while an empty text is kept as it is, and LoadTable takes an empty parent as a sign
// that there is no table to list.
struct Node {
    const char* text;
    const char* key;
    const char* parent; // nullptr: the enclosing group's key
    QList<Node> children;
};

// The tree as the window defines it; the nodes never offered are not part of it.
const QList<Node>& treeNodes() {
    static const QList<Node> nodes{
        {"Cégfüggő beállítások",
         "CEGFUGGOBEALLIT",
         "",
         {
             {"Ügyfelek",
              "UGYFELTORZSADAT",
              nullptr,
              {{"Ügyfél csoportok",
                "UGYFELCSOP",
                nullptr,
                {{"1.csoport", "UCSOPHELY1", nullptr, {}},
                 {"2.csoport", "UCSOPHELY2", nullptr, {}},
                 {"3.csoport", "UCSOPHELY3", nullptr, {}}}},
               {"Tevékenységi körök", "CRM_TEVEKENYSEGIKOROK", nullptr, {}},
               {"Irányítószámok", "IRSZAM", nullptr, {}},
               {"Ügyintéző típusok", "CRM_UGYFELSTRUKTURA_STATUSZ", nullptr, {}},
               {"Elégedettség", "CRM_ELEGEDETTSEG", nullptr, {}},
               {"Kapcsolat forrása", "CRM_FORRAS", nullptr, {}},
               {"Cégformák", "CRM_CEGFORMA", nullptr, {}},
               {"Kötelező adatok", "KOTELEZO", nullptr, {}},
               {"Kapcsolat típusok", "CRM_UGYFEL_KAPCSTIPUS", nullptr, {}}}},
             {"Megkeresések",
              "MEGKERESTORZSADAT",
              nullptr,
              {{"Alapszövegek", "CRM_MEGKERESESALAP", nullptr, {}},
               {"Közegek", "CRM_KOZEG", nullptr, {}},
               {"Csoportok", "CRM_MEGKERESESTIPUS", nullptr, {}},
               {"Eredményesség", "CRM_MEGKERESES_EREDMENY", nullptr, {}},
               {"Projektek",
                "PROJEKT",
                "",
                {{"Projekcsoportok", "CRM_PROJEKTCSOPORT", nullptr, {}},
                 {"Projektsablonok", "CRM_PROJEKT", nullptr, {}}}},
               {"Státuszok", "CRM_STATUSZ", nullptr, {}},
               {"Tárgyak", "CRM_MEGKERESES_TARGY", nullptr, {}}}},
             {"Szerződések",
              "SZERZODESTORZSADAT",
              nullptr,
              {{"Alapszövegek", "CRM_SZERZODESALAP", nullptr, {}},
               {"Csoportok", "CRM_SZERZODESTIPUS", nullptr, {}}}},
             {"Bizonylat-csoportosító adatok",
              "BIZCSOPADAT",
              "BIZCSOPADAT",
              {{"Számlacsoportok", "KSZCSOP", nullptr, {}},
               {"Részlegszámok", "RESZLEG", nullptr, {}},
               {"Munkaszámok", "MUNKASZAM", nullptr, {}}}},
             {"Saját törzsadatok",
              "EGYEBTORZSADAT",
              nullptr,
              {{"Beosztások", "CRM_BEOSZTAS", nullptr, {}},
               {"Kapcsolattartók", "CRM_UGYINTEZO", nullptr, {}},
               {"Státuszbeállítások", "CRM_STATUSZ", nullptr, {}}}},
         }},
        {"Felhasználófüggő beállítások",
         "FELHFUGGOBEALLIT",
         "",
         {{"Modulok beállításai", "FELHFUGGOMODULOK", nullptr, {}}}},
    };
    return nodes;
}

// The keys of the group nodes, which show the text page; the explanatory label of each.
const QList<std::pair<const char*, const char*>>& groupInfos() {
    // This list does two jobs: isGroupNode recognises the group nodes by its keys, and buildPages
    // makes one label of each text. A group node added to the tree needs an entry here, or it
    // would be treated as a code list.
    static const QList<std::pair<const char*, const char*>> infos{
        {"CEGFUGGOBEALLIT",
         "A cég minden felhasználójára érvényes CRM-beállítások: az ügyfelek, a megkeresések "
         "és a szerződések kódlistái, a bizonylat-csoportosító adatok és a saját törzsadatok."},
        {"UGYFELTORZSADAT",
         "Az ügyfelek adatlapjának kódlistái, az ügyfélcsoportok neve és az ügyfél kötelezően "
         "kitöltendő adatai."},
        {"UGYFELCSOP",
         "A három ügyfélcsoport neve. A név minden nyelven megadható; az üresen hagyott név helyére "
         "az alapértelmezett kerül."},
        {"MEGKERESTORZSADAT",
         "A megkeresések kódlistái: alapszövegek, közegek, csoportok, eredmények, projektek, "
         "státuszok és tárgyak."},
        {"PROJEKT", "A projektcsoportok és a projektsablonok, amelyeket a megkeresések felkínálnak."},
        {"SZERZODESTORZSADAT", "A szerződések alapszövegei és csoportjai."},
        {"BIZCSOPADAT",
         "A bizonylatok csoportosítására szolgáló számlacsoportok, részlegszámok és munkaszámok."},
        {"EGYEBTORZSADAT",
         "A cég saját beosztásai, kapcsolattartói és a beosztások által kezelhető státuszok."},
        {"FELHFUGGOBEALLIT", "A bejelentkezett felhasználó saját beállításai a CRM ablakaiban."},
    };
    return infos;
}

// UGYFELCSOP counts as a group only below UGYFELTORZSADAT; the other keys count wherever they
// stand. A key that is not in groupInfos, such as CRM_KOZEG, is no group.
bool isGroupNode(const QString& key, const QString& parent) {
    for (const auto& [k, text] : groupInfos())
        if (key == QLatin1String(k))
            return key != QLatin1String("UGYFELCSOP") || parent == QLatin1String("UGYFELTORZSADAT");
    return false;
}

// The data of the customer data sheet that can be mandatory, by code.
const std::array<std::pair<const char*, const char*>, kMandatoryFieldCount> kMandatory{{
    {"chkUgyfelKod", "Ügyfélkód"},
    {"chkUgyfelNev", "Név"},
    {"chkUgyfelIrSzam", "Irányítószám"},
    {"chkUgyfelVaros", "Város"},
    {"chkUgyfelUtca", "Utca"},
    {"chkUgyfelOrszag", "Ország"},
    {"chkUgyfelISO", "Ország ISO kód"},
    {"chkUgyfelWeb", "Webhely"},
    {"chkUgyfelKozpontiTel", "Központi telefon"},
    {"chkUgyfelKozpontiFax", "Központi fax"},
    {"chkUgyfelKozpontiEmail", "Központi e-mail"},
    {"chkUgyfelTevKor", "Tevékenységi kör"},
    {"chkUgyfelCegforma", "Cégforma"},
    {"chkUgyfelLetszam", "Létszám"},
    {"chkUgyfelEvesBevetel", "Éves bevétel"},
    {"chkUgyfelAlapitasEve", "Alapítás éve"},
    {"chkUgyfelAlapKapcsolattarto", "Alapértelmezett kapcsolattartó"},
    {"chkUgyfelElegedettseg", "Elégedettség"},
    {"chkUgyfelKapcsolatForras", "Kapcsolat forrása"},
    {"chkUgyfelCsop1", "1. csoport"},
    {"chkUgyfelCsop2", "2. csoport"},
    {"chkUgyfelCsop3", "3. csoport"},
}};

// Captions by index for the entries of CrmUserOptions, so both lists must keep the same order and
// length.
const std::array<const char*, 7> kOptionCaptions{
    "Riasztások megjelenítése",
    "Megerősítés kérése a riasztás megjelenítésekor",
    "Figyelmeztetés csak olvasható megkeresések megjelenítésekor",
    "Figyelmeztetés hiányzó kapcsolattartó esetén",
    "Megerősítés kérése megkeresés-ablak bezárásakor",
    "Megerősítés kérése szerződés-ablak bezárásakor",
    "Megerősítés kérése az ügyfél adatainak megváltozása esetén az automatikus mentés előtt",
};

// Reference columns: the table, its key and its name column of language 1.
struct Reference {
    // The column as it is called in the listed table; referenceOf compares it without regard to
    // case.
    const char* column;
    const char* table;
    const char* key;
    const char* name;
};
// GetReferenceText puts table, key and name into its statement as text, so these entries must be
// constants that name real columns. The document kinds are the one entry keyed by sorszam instead
// of a code column.
const Reference kReferences[] = {
    {"RESZLEGSZAM", "reszleg", "reszkod", "resznev"},
    {"MUNKASZAM", "munkaszam", "munkod", "munmegnev"},
    {"CSOPORT", "crm_projektcsoport", "kod", "megnevezes"},
    {"KOZEG", "crm_kozeg", "kod", "megnevezes"},
    {"IRANY", "crm_irany", "kod", "megnevezes"},
    {"STATUSZ", "crm_statusz", "kod", "megnevezes"},
    {"BEOSZTAS", "crm_beosztas", "kod", "megnevezes"},
    {"ALAP_MEGKERTIPUS", "crm_megkeresestipus", "kod", "megnevezes"},
    {"ALAP_PROJEKT", "crm_projekt", "kod", "megnevezes"},
    {"ALAP_BIZONYLATTIPUS", "crm_bizonylattipus", "sorszam", "megnevezes"},
    {"ARUKOD", "aru3", "kod", "megnevezes"},
};

// Returns a pointer into the static array, or nullptr for a column that refers to no other table.
const Reference* referenceOf(const QString& column) {
    for (const Reference& r : kReferences)
        if (column.compare(QLatin1String(r.column), Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

// Matches on a part of the name, so language variants such as RESZNEV2 count too. The result
// decides the column's width and whether it stands in front in the grid.
bool isNameColumn(const QString& column) {
    const QString c = column.toUpper();
    for (const char* part : {"MEGNEVEZES", "NEV", "MUNMEGNEV", "RESZNEV", "HELYSEG"})
        if (c.contains(QLatin1String(part)))
            return true;
    return false;
}

// Narrower than isNameColumn: a person's NEV or a town's HELYSEG has no language variants, so it
// must not be filtered by language.
bool isLanguageColumn(const QString& column) {
    const QString c = column.toUpper();
    return c.contains(QLatin1String("MEGNEVEZES")) || c.contains(QLatin1String("MUNMEGNEV")) ||
           c.contains(QLatin1String("RESZNEV"));
}

// The last digit is the language: MEGNEVEZES3 gives 3, and MEGNEVEZES without a digit gives 1. The
// answer has a meaning only for columns that isLanguageColumn accepts.
int languageOfColumn(const QString& column) {
    return !column.isEmpty() && column.back().isDigit() ? column.back().digitValue() : 1;
}

bool isFlagColumn(const QString& column) {
    const QString c = column.toUpper();
    return c == QLatin1String("AKTIV") || c == QLatin1String("ATVET") ||
           c == QLatin1String("ALAPERTELMEZETT");
}

// The three customer group nodes share one table: UCSOPHELY1 to UCSOPHELY3 all give UCSOP, and the
// group number then selects the rows. For the other nodes the key is the table's name.
QString tableOfNode(const QString& key) {
    return key.startsWith(QLatin1String("UCSOPHELY")) ? QStringLiteral("UCSOP") : key;
}

} // namespace

Tcrm_beallit::Tcrm_beallit(QWidget* parent)
    : QDialog(parent)
    , m_texts(this, kTexts) {
    setObjectName(QStringLiteral("crm_beallit"));
    setWindowTitle(QStringLiteral("CRM beállításai"));
    DeclareTextKind(this, TextKind::Caption);
    // Held as a function and asked when it is needed, so the answer is the current one. Without
    // main window services the user counts as no administrator.
    IsAdministrator = [] {
        IMainWindowServices* services = MainWindowServices();
        return services && services->IsAdministrator();
    };
    TreeView = new QTreeWidget(this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    TreeView->setMinimumWidth(250);
    FuggoFelirat = new QLabel(this);
    FuggoFelirat->setObjectName(QStringLiteral("FuggoFelirat"));
    QFont title = FuggoFelirat->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    FuggoFelirat->setFont(title);
    PageCtrl = new QStackedWidget(this);
    PageCtrl->setObjectName(QStringLiteral("PageCtrl"));
    // The tree and the stack of pages must exist before these two calls, which fill them.
    buildTree();
    buildPages();
    OkBtn = NewButton(QStringLiteral("OkBtn"), QStringLiteral("&OK"), this);
    CancelBtn = NewButton(QStringLiteral("CancelBtn"), QStringLiteral("Mé&gsem"), this);
    // Qt makes dialog buttons auto-default, so Enter could press one of them. TreeViewChange alone
    // decides when OK answers Enter.
    for (QPushButton* b : {OkBtn, CancelBtn})
        b->setAutoDefault(false);

    auto* right = new QVBoxLayout;
    right->addWidget(FuggoFelirat);
    right->addWidget(PageCtrl, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(TreeView);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(ButtonRow({}, {OkBtn, CancelBtn}));
    resize(1000, 640);

    // FormShow sets the current item while the window is half loaded; m_loading holds the page
    // change back until it calls TreeViewChange itself.
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_loading)
            TreeViewChange();
    });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
}

Tcrm_beallit::~Tcrm_beallit() = default;

void Tcrm_beallit::buildTree() {
    // A std::function and not a plain lambda, because the function calls itself for the children.
    // The third argument carries the key of the node around it.
    std::function<void(QTreeWidgetItem*, const Node&, const QString&)> add =
        [&](QTreeWidgetItem* parent, const Node& n, const QString& enclosing) {
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView);
            item->setText(0, QString::fromUtf8(n.text));
            item->setData(0, Qt::UserRole, QLatin1String(n.key));
            // "1.csoport" has nullptr and gets UGYFELCSOP from the enclosing node, whereas PROJEKT
            // has an empty text and stays without a parent key although it stands below another
            // node.
            const QString parentKey = n.parent ? QString::fromUtf8(n.parent) : enclosing;
            item->setData(0, kParentRole, parentKey);
            for (const Node& child : n.children)
                add(item, child, QLatin1String(n.key));
        };
    for (const Node& n : treeNodes())
        add(nullptr, n, QString());
}

void Tcrm_beallit::buildPages() {
    // The code list.
    TSTorzsAdatok = new QWidget(PageCtrl);
    TSTorzsAdatok->setObjectName(QStringLiteral("TSTorzsAdatok"));
    torzstabla = new SqlDataSet(QStringLiteral("torzstabla"), &company(), this);
    TorzsDS = new DataSource(QStringLiteral("TorzsDS"), this);
    TorzsDS->setDataSet(torzstabla);
    dbgTorzs = new DataGrid(QStringLiteral("dbgTorzs"), TSTorzsAdatok);
    dbgTorzs->setDataSource(TorzsDS);
    dbgTorzs->setGridReadOnly(true);
    // Returns true for a key that was dealt with. On a node keyed CRM_STATUSZ, Enter, Insert and
    // Delete start nothing and return false. Keys not named here are offered to the quick search.
    dbgTorzs->onKeyPress = [this](QKeyEvent* event) {
        const bool statuses = NodeKey() == QLatin1String("CRM_STATUSZ");
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!statuses)
                UpdateTorzsItemButtonClick();
            return !statuses;
        case Qt::Key_Insert:
            if (!statuses)
                NewTorzsItemButtonClick();
            return !statuses;
        case Qt::Key_Delete:
            if (!statuses)
                DelTorzsItemButtonClick();
            return !statuses;
        case Qt::Key_F5:
            FrissitBtnClick();
            return true;
        default:
            return quickSearch(event);
        }
    };
    connect(dbgTorzs, &QAbstractItemView::doubleClicked, this, [this] { UpdateTorzsItemButtonClick(); });
    // Only the postal codes can be sorted by a click on the title. The clicked field merely
    // chooses between two fixed column names and is not put into the statement itself.
    connect(dbgTorzs, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        if (NodeKey() == QLatin1String("IRSZAM")) {
            torzstabla->close();
            torzstabla->setSql(QStringLiteral("SELECT * FROM irszam\nORDER BY %1")
                                   .arg(field.compare(QLatin1String("HELYSEG"), Qt::CaseInsensitive) == 0
                                            ? QStringLiteral("helyseg")
                                            : QStringLiteral("irszam")));
            torzstabla->open();
            // The captions, visibility and text functions are set on the fields of the opened data
            // set, so the columns are prepared after each open.
            prepareColumns(nullptr, QStringLiteral("IRSZAM"));
        }
    });
    NewTorzsItemButton =
        NewButton(QStringLiteral("NewTorzsItemButton"), QStringLiteral("Ú&j"), TSTorzsAdatok);
    UpdateTorzsItemButton =
        NewButton(QStringLiteral("UpdateTorzsItemButton"), QStringLiteral("&Módosít"), TSTorzsAdatok);
    DelTorzsItemButton =
        NewButton(QStringLiteral("DelTorzsItemButton"), QStringLiteral("&Törlés"), TSTorzsAdatok);
    ImportButton = NewButton(QStringLiteral("ImportButton"), QStringLiteral("Imp&ortálás..."), TSTorzsAdatok);
    FrissitBtn = NewButton(QStringLiteral("FrissitBtn"), QStringLiteral("Frissítés"), TSTorzsAdatok);
    FrissitBtn->setToolTip(QStringLiteral("Frissítés (F5)"));
    auto* listLayout = new QVBoxLayout(TSTorzsAdatok);
    listLayout->addWidget(dbgTorzs, 1);
    auto* listButtons = new QHBoxLayout;
    for (QPushButton* b :
         {NewTorzsItemButton, UpdateTorzsItemButton, DelTorzsItemButton, ImportButton, FrissitBtn}) {
        b->setAutoDefault(false);
        listButtons->addStretch(1);
        listButtons->addWidget(b);
    }
    listButtons->addStretch(1);
    listLayout->addLayout(listButtons);
    connect(NewTorzsItemButton, &QPushButton::clicked, this, [this] { NewTorzsItemButtonClick(); });
    connect(UpdateTorzsItemButton, &QPushButton::clicked, this, [this] { UpdateTorzsItemButtonClick(); });
    connect(DelTorzsItemButton, &QPushButton::clicked, this, [this] { DelTorzsItemButtonClick(); });
    connect(ImportButton, &QPushButton::clicked, this, [this] { ImportButtonClick(); });
    connect(FrissitBtn, &QPushButton::clicked, this, [this] { FrissitBtnClick(); });
    PageCtrl->addWidget(TSTorzsAdatok);

    // The text page of the group nodes.
    TSPanelSzoveg = new QWidget(PageCtrl);
    TSPanelSzoveg->setObjectName(QStringLiteral("TSPanelSzoveg"));
    auto* textLayout = new QVBoxLayout(TSPanelSzoveg);
    lblPanelCim = new QLabel(TSPanelSzoveg);
    lblPanelCim->setObjectName(QStringLiteral("lblPanelCim"));
    QFont heading = lblPanelCim->font();
    heading.setBold(true);
    lblPanelCim->setFont(heading);
    textLayout->addWidget(lblPanelCim);
    // One label is made for each group node and tagged with the node's key, by which
    // TreeViewChange later shows the one that belongs to the selected node.
    for (const auto& [key, text] : groupInfos()) {
        auto* info = new QLabel(QString::fromUtf8(text), TSPanelSzoveg);
        info->setObjectName(QStringLiteral("lblInfo") + QLatin1String(key));
        DeclareTextKind(info, TextKind::Caption);
        info->setWordWrap(true);
        info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        info->setProperty("nodeKey", QLatin1String(key));
        InfoLabels << info;
        textLayout->addWidget(info);
    }
    pnlUcsopNev = new QWidget(TSPanelSzoveg);
    pnlUcsopNev->setObjectName(QStringLiteral("pnlUcsopNev"));
    auto* names = new QGridLayout(pnlUcsopNev);
    // g runs from 0 as an array index, while the object names, captions and handlers use the group
    // number g + 1.
    for (int g = 0; g < 3; ++g) {
        UcsopNev[size_t(g)] = NewEdit(QStringLiteral("UcsopNev%1").arg(g + 1), 15, pnlUcsopNev);
        lblUcsopNev[size_t(g)] =
            NewFieldLabel(QStringLiteral("lblUcsopNev%1").arg(g + 1),
                          QStringLiteral("%1. csoport neve:").arg(g + 1), UcsopNev[size_t(g)]);
        btnUcsopNev[size_t(g)] =
            NewButton(QStringLiteral("btnUcsopNev%1").arg(g + 1), QStringLiteral("..."), pnlUcsopNev);
        DeclareTextKind(btnUcsopNev[size_t(g)], TextKind::None);
        btnUcsopNev[size_t(g)]->setToolTip(QStringLiteral("A csoport neve a többi nyelven"));
        btnUcsopNev[size_t(g)]->setAutoDefault(false);
        btnUcsopNev[size_t(g)]->setFixedWidth(30);
        names->addWidget(lblUcsopNev[size_t(g)], g, 0);
        names->addWidget(UcsopNev[size_t(g)], g, 1);
        names->addWidget(btnUcsopNev[size_t(g)], g, 2);
        // textEdited fires for the user's typing and not for setText, so filling the box from code
        // does not come back here. While the user types, the tree node and the mandatory data box
        // follow.
        connect(UcsopNev[size_t(g)], &QLineEdit::textEdited, this,
                [this, g](const QString& text) { showGroupName(g + 1, text); });
        // An emptied name gets its default when the box is left, not while typing, so the user can
        // clear the text and enter a new one.
        connect(UcsopNev[size_t(g)], &QLineEdit::editingFinished, this, [this, g] { groupNameExit(g + 1); });
        connect(btnUcsopNev[size_t(g)], &QPushButton::clicked, this, [this, g] { btnUcsopNevClick(g + 1); });
    }
    names->setColumnStretch(3, 1);
    textLayout->addWidget(pnlUcsopNev);
    textLayout->addStretch(1);
    PageCtrl->addWidget(TSPanelSzoveg);

    // The roles.
    tsCrmJogok = new QWidget(PageCtrl);
    tsCrmJogok->setObjectName(QStringLiteral("tsCrmJogok"));
    qryBeosztas = new SqlDataSet(QStringLiteral("qryBeosztas"), &company(), this);
    dsBeosztas = new DataSource(QStringLiteral("dsBeosztas"), this);
    dsBeosztas->setDataSet(qryBeosztas);
    dbgClassifications = new DataGrid(QStringLiteral("dbgClassifications"), tsCrmJogok);
    dbgClassifications->setDataSource(dsBeosztas);
    dbgClassifications->setGridReadOnly(true);
    // Enter opens the statuses of the selected role and F5 reloads the roles; other keys are left
    // to the grid by returning false.
    dbgClassifications->onKeyPress = [this](QKeyEvent* event) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            btnModifyStatusClick();
            return true;
        }
        if (event->key() == Qt::Key_F5) {
            btnRefreshClick();
            return true;
        }
        return false;
    };
    connect(dbgClassifications, &QAbstractItemView::doubleClicked, this, [this] { btnModifyStatusClick(); });
    btnModifyStatus = NewButton(QStringLiteral("btnModifyStatus"), QStringLiteral("&Módosít"), tsCrmJogok);
    btnRefresh = NewButton(QStringLiteral("btnRefresh"), QStringLiteral("Frissítés"), tsCrmJogok);
    btnRefresh->setToolTip(QStringLiteral("Frissítés (F5)"));
    for (QPushButton* b : {btnModifyStatus, btnRefresh})
        b->setAutoDefault(false);
    auto* roles = new QVBoxLayout(tsCrmJogok);
    roles->addWidget(dbgClassifications, 1);
    roles->addLayout(ButtonRow({btnModifyStatus, btnRefresh}));
    connect(btnModifyStatus, &QPushButton::clicked, this, [this] { btnModifyStatusClick(); });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { btnRefreshClick(); });
    PageCtrl->addWidget(tsCrmJogok);

    // The mandatory data.
    tsUgyfelKotelezoAdatok = new QWidget(PageCtrl);
    tsUgyfelKotelezoAdatok->setObjectName(QStringLiteral("tsUgyfelKotelezoAdatok"));
    gbKotelezo =
        NewGroupBox(QStringLiteral("gbKotelezo"), QStringLiteral("Kötelező adatok"), tsUgyfelKotelezoAdatok);
    auto* boxes = new QGridLayout(gbKotelezo);
    // The boxes are appended in code order, so MandatoryBoxes[i] is the datum with code i + 1.
    // Loading, saving and the reset to defaults all rely on this.
    for (int i = 0; i < kMandatoryFieldCount; ++i) {
        QCheckBox* box = NewCheckBox(QLatin1String(kMandatory[size_t(i)].first),
                                     QString::fromUtf8(kMandatory[size_t(i)].second), gbKotelezo);
        // The Tag property is 101 for code 1 and 122 for code 22.
        box->setProperty("Tag", 101 + i);
        // The group boxes take the groups' names.
        if (i >= 19)
            DeclareTextKind(box, TextKind::None);
        MandatoryBoxes << box;
        // Eleven boxes to a column: index 13 goes to row 2 of the second column.
        boxes->addWidget(box, i % 11, i / 11);
    }
    // The name is mandatory in any case, so its box shows a state the user cannot change.
    MandatoryBoxes[kMandatoryNameCode - 1]->setEnabled(false);
    gbCimkek = NewGroupBox(QStringLiteral("gbCimkek"),
                           QStringLiteral("Kötelező adatok címkéinek megjelenítése"), tsUgyfelKotelezoAdatok);
    cbxBetutipus = new QFontComboBox(gbCimkek);
    cbxBetutipus->setObjectName(QStringLiteral("cbxBetutipus"));
    cbxBetutipus->setEditable(true);
    lblBetutipus = NewFieldLabel(QStringLiteral("lblBetutipus"), QStringLiteral("Betűtípus"), cbxBetutipus);
    panUgyfelBetuszin = NewButton(QStringLiteral("panUgyfelBetuszin"), QString(), gbCimkek);
    DeclareTextKind(panUgyfelBetuszin, TextKind::None);
    panUgyfelBetuszin->setAutoDefault(false);
    panUgyfelBetuszin->setFixedSize(60, 22);
    lblBetuszin = NewFieldLabel(QStringLiteral("lblBetuszin"), QStringLiteral("Betűszín"), panUgyfelBetuszin);
    chkFelkover = NewCheckBox(QStringLiteral("chkFelkover"), QStringLiteral("Félkövér"), gbCimkek);
    chkDolt = NewCheckBox(QStringLiteral("chkDolt"), QStringLiteral("Dőlt"), gbCimkek);
    chkAlahuzott = NewCheckBox(QStringLiteral("chkAlahuzott"), QStringLiteral("Aláhúzott"), gbCimkek);
    chkAthuzott = NewCheckBox(QStringLiteral("chkAthuzott"), QStringLiteral("Áthúzott"), gbCimkek);
    auto* labelsLayout = new QGridLayout(gbCimkek);
    labelsLayout->addWidget(lblBetutipus, 0, 0);
    labelsLayout->addWidget(cbxBetutipus, 0, 1, 1, 3);
    labelsLayout->addWidget(lblBetuszin, 1, 0);
    labelsLayout->addWidget(panUgyfelBetuszin, 1, 1);
    labelsLayout->addWidget(chkFelkover, 2, 0);
    labelsLayout->addWidget(chkDolt, 2, 1);
    labelsLayout->addWidget(chkAlahuzott, 2, 2);
    labelsLayout->addWidget(chkAthuzott, 2, 3);
    chkHianyosMentes =
        NewCheckBox(QStringLiteral("chkHianyosMentes"),
                    QStringLiteral("Hiányos adatok esetén a mentés engedélyezett"), tsUgyfelKotelezoAdatok);
    btnKotelezoAlapert = NewButton(QStringLiteral("btnKotelezoAlapert"), QStringLiteral("&Alapértelmezett"),
                                   tsUgyfelKotelezoAdatok);
    btnKotelezoAlapert->setAutoDefault(false);
    auto* mandatory = new QVBoxLayout(tsUgyfelKotelezoAdatok);
    mandatory->addWidget(gbKotelezo);
    mandatory->addWidget(gbCimkek);
    mandatory->addWidget(chkHianyosMentes);
    mandatory->addLayout(ButtonRow({btnKotelezoAlapert}));
    mandatory->addStretch(1);
    connect(btnKotelezoAlapert, &QPushButton::clicked, this, [this] { btnKotelezoAlapertClick(); });
    connect(panUgyfelBetuszin, &QPushButton::clicked, this, [this] { panUgyfelBetuszinClick(); });
    PageCtrl->addWidget(tsUgyfelKotelezoAdatok);

    // The user's options.
    tsFelhFuggoBeallitasok = new QWidget(PageCtrl);
    tsFelhFuggoBeallitasok->setObjectName(QStringLiteral("tsFelhFuggoBeallitasok"));
    auto* options = new QVBoxLayout(tsFelhFuggoBeallitasok);
    // The boxes follow the order of CrmUserOptions, by which they are read in FormShow and written
    // in OkBtnClick.
    for (int i = 0; i < CrmUserOptions().size(); ++i) {
        QCheckBox* box = NewCheckBox(QLatin1String(CrmUserOptions().at(i).control),
                                     QString::fromUtf8(kOptionCaptions[size_t(i)]), tsFelhFuggoBeallitasok);
        OptionBoxes << box;
        options->addWidget(box);
    }
    options->addStretch(1);
    // The confirmation of an alert makes sense only while alerts are shown. Switching the alerts
    // off clears and disables the second box; switching them on enables it only for a user with
    // the right.
    connect(OptionBoxes[0], &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            OptionBoxes[1]->setChecked(false);
        OptionBoxes[1]->setEnabled(on && UserRight);
    });
    PageCtrl->addWidget(tsFelhFuggoBeallitasok);
}

int Tcrm_beallit::Run() {
    return modalRunner().runModal(*this);
}

// The text is kept as well as shown, because FormShow translates the window, caption included, and
// then has to put this one back.
void Tcrm_beallit::SetCaptionText(const QString& text) {
    m_captionOverride = text;
    if (!text.isEmpty())
        setWindowTitle(text);
}

// Loading is tied to the show event, so a window object that is shown again starts from the stored
// values and drops what a cancelled showing left in the controls.
void Tcrm_beallit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

QString Tcrm_beallit::NodeKey() const {
    const QTreeWidgetItem* item = TreeView->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

// Returns the key stored by buildTree, which can differ from the key of the item's actual parent,
// as it does for PROJEKT.
QString Tcrm_beallit::ParentKey() const {
    const QTreeWidgetItem* item = TreeView->currentItem();
    return item ? item->data(0, kParentRole).toString() : QString();
}

// The first match in tree order wins when no parent key is given, so CRM_STATUSZ alone selects the
// status list below the inquiries. The role page needs EGYEBTORZSADAT as the parent. Returns false
// and keeps the selection when nothing matches.
bool Tcrm_beallit::SelectNode(const QString& key, const QString& parentKey) {
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key &&
            (parentKey.isEmpty() || (*it)->data(0, kParentRole).toString() == parentKey)) {
            TreeView->setCurrentItem(*it);
            return true;
        }
    return false;
}

// Loads everything the pages show. The texts come first, then the rights, then the values, and the
// page of the first node last, since choosing a page applies the rights and uses the loaded texts.
void Tcrm_beallit::FormShow() {
    m_loading = true;
    TranslateTreeNodes(TreeView, this);
    // The role page shares its node key with the status list: its text has a key of its own.
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String("CRM_STATUSZ") &&
            (*it)->data(0, kParentRole).toString() == QLatin1String("EGYEBTORZSADAT"))
            (*it)->setText(0, GetComponentFormTextOr(QStringLiteral("TREE_STATUSZBEALLITAS"), this,
                                                     QStringLiteral("Státuszbeállítások")));
    TranslateComponent(this);
    m_texts.Load();
    // Has to follow TranslateComponent, which would otherwise replace the caller's caption.
    if (!m_captionOverride.isEmpty())
        setWindowTitle(m_captionOverride);
    // HasRight is a function that may not be set; without it both rights are false and the window
    // can only be looked at.
    UserRight = Session().HasRight && Session().HasRight(QStringLiteral("BEALLITAS_FELHASZNALOI"));
    CompanyRight = Session().HasRight && Session().HasRight(QStringLiteral("BEALLITAS_CEGFUGGO"));
    GroupNames = LoadCustomerGroupNames();
    // The language number is limited to 1 to 6 because it indexes the six names of a group.
    const int current = std::clamp(CurrentLanguageNumber(), 1, 6);
    for (int g = 1; g <= 3; ++g) {
        UcsopNev[size_t(g - 1)]->setText(GroupNames[size_t(g - 1)][size_t(current - 1)]);
        // setText does not fire textEdited, so the tree node and the mandatory data box are
        // updated by hand.
        showGroupName(g, UcsopNev[size_t(g - 1)]->text());
        btnUcsopNev[size_t(g - 1)]->setVisible(build::IsHungarianBuild());
    }
    TreeView->expandAll();
    TreeView->setCurrentItem(TreeView->topLevelItem(0));
    // The guard is lifted only after the first node is selected. The page is then built once, by
    // the explicit call further down, when the options and the mandatory data are in place.
    m_loading = false;
    for (int i = 0; i < OptionBoxes.size(); ++i)
        OptionBoxes[i]->setChecked(ReadCrmUserOption(CrmUserOptions().at(i)));
    loadMandatoryPage();
    TreeViewChange();
    TreeView->setFocus();
    CenterOnScreen(this);
}

void Tcrm_beallit::loadMandatoryPage() {
    // Every box from the stored rows, so that what a cancelled showing ticked is gone.
    const std::array<bool, kMandatoryFieldCount> flags = LoadMandatoryFlags(company());
    for (int i = 0; i < kMandatoryFieldCount; ++i)
        MandatoryBoxes[i]->setChecked(flags[size_t(i)]);
    const MandatoryLabelFormat f = LoadMandatoryLabelFormat();
    // Sets the text and not an index, so a stored font that this workstation does not have still
    // shows and is kept on saving.
    cbxBetutipus->setEditText(f.font);
    setColour(f.colour);
    chkFelkover->setChecked(f.bold);
    chkDolt->setChecked(f.italic);
    chkAlahuzott->setChecked(f.underline);
    chkAthuzott->setChecked(f.strikeOut);
    chkHianyosMentes->setChecked(f.saveIncomplete);
}

// LabelColour holds the number that is stored; the button merely displays it. Changing the colour
// through this method keeps the two together.
void Tcrm_beallit::setColour(int colour) {
    LabelColour = colour;
    panUgyfelBetuszin->setStyleSheet(
        QStringLiteral("background-color: %1;").arg(WindowsColor(colour).name()));
}

// Shows a group's name in both places that carry it. An empty name is displayed as the default
// without touching the edit box, so the user can go on typing.
void Tcrm_beallit::showGroupName(int group, const QString& name) {
    const QString shown = name.isEmpty() ? DefaultCustomerGroupName(group) : name;
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == QStringLiteral("UCSOPHELY%1").arg(group))
            (*it)->setText(0, shown);
    // The groups are the data with codes 20 to 22: group 1 is index 19, group 3 is index 21.
    // OkBtnClick stores the text of these boxes as the caption of the datum.
    MandatoryBoxes[19 + group - 1]->setText(shown);
}

void Tcrm_beallit::groupNameExit(int group) {
    QLineEdit* edit = UcsopNev[size_t(group - 1)];
    if (edit->text().isEmpty()) {
        edit->setText(DefaultCustomerGroupName(group));
        showGroupName(group, edit->text());
    }
}

void Tcrm_beallit::btnUcsopNevClick(int group) {
    const int current = std::clamp(CurrentLanguageNumber(), 1, 6);
    std::array<QString, 6> texts = GroupNames[size_t(group - 1)];
    // The edit box may hold a newer text than GroupNames, which gets the current language's name
    // only on OK, so the editor is opened with what is on the screen.
    texts[size_t(current - 1)] = UcsopNev[size_t(group - 1)]->text();
    TfrmBeallitTorzsNyelv editor(this);
    editor.Open(CustomerGroupNameKey(group, 1), texts);
    // The editor worked on a copy, so leaving it without OK changes nothing.
    if (editor.Run() != mrOk)
        return;
    // Takes back the languages that have a name in the system settings, where language n is
    // Nyelv(n - 1). The current language is left out because its text belongs to the edit box. The
    // names stay in memory until the window's OK.
    for (int n = 1; n <= 6; ++n)
        if (n != current && !ReadSystemSetting(QStringLiteral("Nyelv%1").arg(n - 1), QString()).isEmpty())
            GroupNames[size_t(group - 1)][size_t(n - 1)] = editor.FindLanguageControls(n);
}

// Brings the right side in line with the selected node: page, labels, title, list, default button
// and rights. It is called for each change of selection and once at the end of loading.
void Tcrm_beallit::TreeViewChange() {
    const QString key = NodeKey();
    const QString parent = ParentKey();
    const QTreeWidgetItem* item = TreeView->currentItem();
    // Without a current item there is no node to show and the page stays as it is.
    if (!item)
        return;
    lblPanelCim->setText(item->text(0));
    for (QLabel* info : InfoLabels)
        info->setVisible(info->property("nodeKey").toString() == key && isGroupNode(key, parent));
    // A node that none of the tests below recognises is taken as a code list, so a new list needs
    // no branch here.
    QWidget* page = TSTorzsAdatok;
    if (isGroupNode(key, parent))
        page = TSPanelSzoveg;
    else if (key == QLatin1String("CRM_STATUSZ") && parent == QLatin1String("EGYEBTORZSADAT"))
        page = tsCrmJogok;
    else if (key == QLatin1String("KOTELEZO"))
        page = tsUgyfelKotelezoAdatok;
    else if (key == QLatin1String("FELHFUGGOMODULOK"))
        page = tsFelhFuggoBeallitasok;
    pnlUcsopNev->setVisible(page == TSPanelSzoveg && key == QLatin1String("UGYFELCSOP"));
    ImportButton->setVisible(key == QLatin1String("CRM_UGYINTEZO"));
    PageCtrl->setCurrentWidget(page);
    // The title names the part of the tree the node belongs to.
    bool userPart = false;
    // Walks up to the root and keeps the result of the last step, so it is the top node's key that
    // decides. For "Modulok beállításai" the first step gives false and the second, at
    // FELHFUGGOBEALLIT, true.
    for (const QTreeWidgetItem* i = item; i; i = i->parent())
        userPart = i->data(0, Qt::UserRole).toString() == QLatin1String("FELHFUGGOBEALLIT");
    FuggoFelirat->setText(m_texts.text(userPart ? "msgFelhFuggo" : "msgCegFuggo"));
    // Only the two list pages read rows from the database; the other pages were filled by
    // FormShow, and reloading them here would discard the user's unsaved changes.
    if (page == TSTorzsAdatok || page == tsCrmJogok)
        LoadTable();
    // On the list pages Enter opens the selected row, so OK is the default button only on the
    // pages without a grid.
    const bool okDefault =
        page == TSPanelSzoveg || page == tsUgyfelKotelezoAdatok || page == tsFelhFuggoBeallitasok;
    OkBtn->setDefault(okDefault);
    applyRights();
}

// Enables the controls by the two rights. It runs at every page change, after the page is chosen,
// and does not replace the checks in the click handlers, which can also be reached by key or
// double click.
void Tcrm_beallit::applyRights() {
    for (QCheckBox* box : OptionBoxes)
        box->setEnabled(UserRight);
    // Corrects what the loop above has just enabled: the confirmation box also needs the alerts to
    // be switched on.
    OptionBoxes[1]->setEnabled(UserRight && OptionBoxes[0]->isChecked());
    for (int g = 0; g < 3; ++g) {
        UcsopNev[size_t(g)]->setEnabled(CompanyRight);
        btnUcsopNev[size_t(g)]->setEnabled(CompanyRight);
        lblUcsopNev[size_t(g)]->setEnabled(CompanyRight);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{gbKotelezo, gbCimkek, chkHianyosMentes,
                                                      btnKotelezoAlapert, lblBetutipus, lblBetuszin})
        w->setEnabled(CompanyRight);
    // Repeated after the group box is enabled, so that the name's box stays locked whatever the
    // rights are.
    MandatoryBoxes[kMandatoryNameCode - 1]->setEnabled(false);
    btnModifyStatus->setEnabled(CompanyRight);
    for (QPushButton* b : {NewTorzsItemButton, UpdateTorzsItemButton, DelTorzsItemButton})
        b->setEnabled(CompanyRight);
    // The import needs both the company right and an administrator; the handler tests the two
    // again.
    ImportButton->setEnabled(CompanyRight && IsAdministrator && IsAdministrator());
}

// These two lists hold their texts by code and language. They have an editor of their own and show
// the language as a column instead of filtering columns by it.
bool Tcrm_beallit::baseTextList() const {
    const QString key = NodeKey();
    return key == QLatin1String("CRM_MEGKERESESALAP") || key == QLatin1String("CRM_SZERZODESALAP");
}

void Tcrm_beallit::LoadTable() {
    const QString key = NodeKey();
    const QString parent = ParentKey();
    // Closed whichever node is loaded, so the roles are open only while their page is shown.
    // btnModifyStatusClick and btnRefreshClick test for that.
    qryBeosztas->close();
    if (key == QLatin1String("CRM_STATUSZ") && parent == QLatin1String("EGYEBTORZSADAT")) {
        qryBeosztas->setSql(QStringLiteral("SELECT * FROM crm_beosztas ORDER BY kod"));
        qryBeosztas->open();
        QList<GridColumn> columns;
        for (Field* f : qryBeosztas->fields()) {
            const QString name = f->fieldName().toUpper();
            // Department, job and the names in other languages are left out of the role list. In
            // language 2, MEGNEVEZES2 stays and MEGNEVEZES goes.
            if (name == QLatin1String("RESZLEGSZAM") || name == QLatin1String("MUNKASZAM") ||
                (isLanguageColumn(name) && languageOfColumn(name) != CurrentLanguageNumber()))
                continue;
            columns.append({f->fieldName(), isLanguageColumn(name) ? 20 : 10, GetCrmFieldCaption(name)});
        }
        dbgClassifications->setColumns(columns);
        return;
    }
    // Nodes without a table of their own: PROJEKT and the two top nodes have an empty parent key.
    if (parent.isEmpty() || key == QLatin1String("UGYFELCSOP"))
        return;
    // May be nullptr. The general branch below then falls back to the column kod, so a table
    // without an entry can still be listed.
    const CrmCodeList* list = FindCrmCodeList(key);
    torzstabla->close();
    // The same data set serves all lists, so the parameters of the previous statement, such as
    // csoport or ny0 to ny5, must go before the next one is set.
    torzstabla->clearParams();
    const QString table = tableOfNode(key).toLower();
    if (key == QLatin1String("IRSZAM")) {
        torzstabla->setSql(QStringLiteral("SELECT * FROM irszam\nORDER BY irszam"));
        // The second argument names the key by which a changed row is written back. The customer
        // groups need CSOPORT and KOD together, because their rows are told apart by both.
        torzstabla->setUpdateTable(QStringLiteral("irszam"), QStringLiteral("IRSZAM"));
    } else if (baseTextList()) {
        // The document language by the company's name of it.
        QString languages = QStringLiteral("CASE nyelvkod");
        for (int n = 0; n < 6; ++n)
            languages += QStringLiteral(" WHEN %1 THEN CAST(:ny%1 AS varchar)").arg(n);
        torzstabla->setSql(
            QStringLiteral("SELECT *, %1 END AS calcnyelv FROM %2\nORDER BY kod").arg(languages, table));
        // The stored language codes run from 0 to 5, one less than the language number. Code 1 is
        // shown by the setting Nyelv1, to which the current language's suffix is added outside
        // language 1. When the setting is missing its key is shown instead.
        for (int n = 0; n < 6; ++n) {
            QString settingKey = QStringLiteral("Nyelv%1").arg(n);
            if (CurrentLanguageNumber() != 1)
                settingKey += CurrentLanguageSuffix();
            torzstabla->setParam(QStringLiteral("ny%1").arg(n), ReadCompanySetting(settingKey, settingKey));
        }
    } else if (list && list->group) {
        // The group number comes from the code list's entry, so the node UCSOPHELY2 lists the rows
        // of its own group although the table is shared.
        torzstabla->setSql(QStringLiteral("SELECT * FROM ucsop WHERE csoport = :csoport\nORDER BY kod"));
        torzstabla->setParam(QStringLiteral("csoport"), list->group);
        torzstabla->setUpdateTable(QStringLiteral("ucsop"), QStringLiteral("CSOPORT;KOD"));
    } else {
        // The table and the column are put into the text because they cannot be bound; they come
        // from the node's key and the code list's entry, not from input.
        const QString keyColumn = list ? list->keyColumn : QStringLiteral("kod");
        torzstabla->setSql(QStringLiteral("SELECT * FROM %1\nORDER BY %2").arg(table, keyColumn));
        torzstabla->setUpdateTable(table, keyColumn.toUpper());
        // The clerks and positions decide the CRM rights: the server writes them after checking the
        // right of the session's user.
        if (table == QLatin1String("crm_ugyintezo") || table == QLatin1String("crm_beosztas"))
            torzstabla->setWriteRoutine(QStringLiteral("CrmTorzsIras"));
    }
    // The statement, its parameters and the update table must be complete before the open; the
    // columns come after it, since they are built from the opened fields.
    torzstabla->open();
    prepareColumns(list, key);
}

// Sorts the fields into three kinds: hidden, hidden but offered to the record editor, and shown.
// The settings stay on the fields, so the editor that works on the same data set finds them too.
void Tcrm_beallit::prepareColumns(const CrmCodeList* list, const QString& key) {
    Q_UNUSED(list);
    const int current = CurrentLanguageNumber();
    QList<GridColumn> names;
    QList<GridColumn> others;
    for (Field* f : torzstabla->fields()) {
        const QString name = f->fieldName().toUpper();
        // Each field is set back first, because the branches below only ever hide or mark.
        f->tag = 0;
        f->visible = true;
        f->displayLabel = GetCrmFieldCaption(name);
        // Fields that say nothing in this list: the group number is the same in all rows of a
        // customer group node, and the base texts' long parts and raw language code do not belong
        // in a grid. They keep tag 0, unlike the other languages' names below.
        if ((name == QLatin1String("CSOPORT") &&
             (key.startsWith(QLatin1String("UCSOPHELY")) || key == QLatin1String("KSZCSOP"))) ||
            (name == QLatin1String("SZIN") && key.startsWith(QLatin1String("UCSOPHELY"))) ||
            (key == QLatin1String("CRM_UGYINTEZO") && (name == QLatin1String("NYOMT_SABLON_AJANLAT") ||
                                                       name == QLatin1String("NYOMT_SABLON_VISSZAIG") ||
                                                       name == QLatin1String("SZERZODES_TETEL_STATUSZ"))) ||
            (baseTextList() && (name == QLatin1String("FELSO") || name == QLatin1String("ALSO") ||
                                name == QLatin1String("NYELVKOD") ||
                                (name == QLatin1String("CALCNYELV") && !build::IsHungarianBuild())))) {
            f->visible = false;
            continue;
        }
        if (!baseTextList() && isLanguageColumn(name) && languageOfColumn(name) != current) {
            // Hidden, but the record editor offers it, so that every language's name stays editable.
            f->visible = false;
            f->tag = 1;
            continue;
        }
        if (baseTextList() && name == QLatin1String("CALCNYELV"))
            f->displayLabel = Msg::rsNyelvekNyelv.text();
        // Ten characters by default, twenty for a text column that holds a name; references get
        // fifteen below.
        int width = f->dataType() == FieldType::String ? (isNameColumn(name) ? 20 : 10) : 10;
        // CSOPORT refers to a project group in most tables, but in KSZCSOP and the customer groups
        // it is a plain number, so those lists look up no references.
        if (const Reference* r = referenceOf(name);
            r && !(key == QLatin1String("KSZCSOP") || key.startsWith(QLatin1String("UCSOPHELY")))) {
            width = 15;
            // The name is copied into the function, because the function is called when a cell is
            // drawn, long after this loop has ended.
            f->onGetText = [column = name](const Field&, const QVariant& value) {
                return GetReferenceText(column, value);
            };
        } else if (isFlagColumn(name)) {
            f->onGetText = [](const Field&, const QVariant& value) {
                // Accepts a flag stored as a number as well as one stored as a boolean.
                return value.toInt() != 0 || value.toBool() ? Msg::rsIgen.text() : Msg::rsNem.text();
            };
        }
        const GridColumn column{f->fieldName(), width, f->displayLabel};
        (isNameColumn(name) ? names : others).append(column);
    }
    // Name columns come first whatever their place in the table. FrissitBtnClick uses the first
    // column to find the row again.
    dbgTorzs->setColumns(names + others);
}

// Turns a stored code into the text the grid shows. A column without a reference, an empty value
// and a code whose row is gone all give an empty text.
QString Tcrm_beallit::GetReferenceText(const QString& column, const QVariant& value) {
    const Reference* r = referenceOf(column);
    if (!r || value.isNull())
        return {};
    // The entry holds the column of language 1; the column of the current language is derived from
    // it.
    const QString name = CurrentLanguageColumn(QLatin1String(r->name)).toLower();
    // Articles show code and name together, such as "12, Name", and take the name column as it
    // stands, without a language variant.
    if (column.compare(QLatin1String("ARUKOD"), Qt::CaseInsensitive) == 0) {
        QSqlQuery q =
            company().exec(QStringLiteral("SELECT kod, megnevezes FROM aru3 WHERE kod = ?"), {value});
        return q.next() ? q.value(0).toString() + QStringLiteral(", ") + q.value(1).toString() : QString();
    }
    QSqlQuery q = company().exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                     .arg(name, QLatin1String(r->table), QLatin1String(r->key)),
                                 {value});
    return q.next() ? q.value(0).toString() : QString();
}

// Puts the data set into edit or append state, fills the defaults of a new row and hands the row
// to the shared record editor. The editor works on torzstabla through TorzsDS, so the state has to
// be set first.
void Tcrm_beallit::openRecordEditor(bool modify) {
    const QString key = NodeKey();
    const QTreeWidgetItem* item = TreeView->currentItem();
    // When the row cannot be put into the wanted state, nothing is opened.
    if (modify ? !torzstabla->edit() : !torzstabla->append())
        return;
    if (!modify) {
        const QString table = tableOfNode(key);
        // A field the table does not have is skipped, so a default may name a column that is
        // missing from a given database.
        auto set = [this](const char* field, const QVariant& value) {
            if (Field* f = torzstabla->findField(QLatin1String(field)))
                f->setValue(value);
        };
        // Starting values by table. For a customer group the number is the last character of the
        // node's key, so a row added at UCSOPHELY3 gets CSOPORT 3 and appears in the list it was
        // added from.
        if (table == QLatin1String("CRM_UGYINTEZO")) {
            for (const char* f : {"NEV", "MOBILTELEFON", "TELEFON", "EMAIL", "MONOGRAM"})
                set(f, QString());
            set("BEOSZTAS", 0);
            set("ALAP_MEGKERTIPUS", 0);
            set("AKTIV", 1);
            set("SZIN", 16777215);
        } else if (table == QLatin1String("CRM_BEOSZTAS")) {
            set("MUNKASZAM", 0);
            set("RESZLEGSZAM", 0);
        } else if (table == QLatin1String("CRM_STATUSZ")) {
            set("ATVET", 0);
        } else if (table == QLatin1String("CRM_FORRAS")) {
            set("KOZEG", 0);
        } else if (table == QLatin1String("UCSOP")) {
            set("CSOPORT", key.right(1).toInt());
        } else if (table == QLatin1String("KSZCSOP")) {
            set("CSOPORT", 1);
        }
    }
    // Registered before the editor loads, because its lookup boxes take their lists from there.
    RegisterCrmLookupSources();
    products::TTorzsSzerkForm& editor = products::MasterDataEditor();
    // The editor is one shared object, so what the previous caller set must be cleared before the
    // inputs of this call are given.
    editor.ResetInputs();
    editor.Source = TorzsDS;
    editor.TableName = tableOfNode(key);
    editor.ModifyFlag = modify;
    editor.CallingWindow = this;
    editor.CrmSettings = true;
    editor.FirstTabCaption = item ? item->text(0) : QString();
    // Lets the editor refresh this window's list with the columns and captions prepared again,
    // which a bare reopening of the data set would not do.
    editor.ReloadCallerList = [this] { LoadTable(); };
    editor.setWindowTitle(
        m_texts.format(modify ? "msgXModositasa" : "msgXHozzaadasa", {item ? item->text(0) : QString()}));
    // Comes after the inputs, which it reads, and before the window is run.
    editor.LoadEditor();
    editor.Run();
}

void Tcrm_beallit::openBaseTextEditor(bool isNew) {
    const BaseTextMode* mode = FindBaseTextMode(NodeKey());
    if (!mode)
        return;
    // The editor counts languages from 0: language 3 is passed as 2. A new text starts in the
    // current language, an existing one in the language of its row.
    const int language = isNew || torzstabla->isEmpty()
                             ? std::clamp(CurrentLanguageNumber(), 1, 6) - 1
                             : torzstabla->fieldValue(QStringLiteral("NYELVKOD")).toInt();
    // An empty code tells the editor to start a new text.
    const QVariant code = isNew ? QVariant() : torzstabla->fieldValue(QStringLiteral("KOD"));
    TSzamlaalapSzovegForm editor(
        company(), *mode, language, code, [this](int id, const QString& document) { logEvent(id, document); },
        this);
    // The row could not be opened, for instance because it has gone since the list was read, so
    // the user is told and the list is brought up to date.
    if (!editor.IsOpen()) {
        ShowWarning(Msg::MSG_ADATOK_MAS2);
        LoadTable();
        return;
    }
    if (editor.Run() == mrOk) {
        // Taken from the editor before the reload, since a new text's code is known only there;
        // the list is then placed on that code.
        const QVariant saved = editor.Editing().Current().code;
        LoadTable();
        torzstabla->locate(QStringLiteral("KOD"), {saved});
    }
}

void Tcrm_beallit::NewTorzsItemButtonClick() {
    // The right is tested here too, because Insert and the double click get here without the
    // button. The page test keeps the handler from acting while another page is in front.
    if (!CompanyRight || PageCtrl->currentWidget() != TSTorzsAdatok)
        return;
    if (baseTextList())
        openBaseTextEditor(true);
    else
        openRecordEditor(false);
}

void Tcrm_beallit::UpdateTorzsItemButtonClick() {
    if (!CompanyRight || PageCtrl->currentWidget() != TSTorzsAdatok)
        return;
    // With nothing to modify, Enter or a double click on an empty list starts a new row instead.
    if (!torzstabla->isActive() || torzstabla->isEmpty()) {
        NewTorzsItemButtonClick();
        return;
    }
    if (baseTextList())
        openBaseTextEditor(false);
    else
        openRecordEditor(true);
}

// Deletes in two stages: a first count refuses at once, before the user is asked, and
// DeleteCrmCodeRow counts again inside its transaction. The second count matters because a use can
// be recorded while the question is open.
void Tcrm_beallit::DelTorzsItemButtonClick() {
    if (!CompanyRight || PageCtrl->currentWidget() != TSTorzsAdatok || !torzstabla->isActive() ||
        torzstabla->isEmpty())
        return;
    const CrmCodeList* list = FindCrmCodeList(NodeKey());
    if (!list)
        return;
    // Read before the question and the delete, while the data set still stands on the row; the
    // event is logged with this value as well.
    const QVariant key = torzstabla->fieldValue(list->keyColumn.toUpper());
    // Shared by both refusals, so the user gets the same message whether the use was found before
    // or after the question. The count is told only for the ReferenceCount kind.
    auto refuse = [&](int references) {
        switch (list->warning) {
        case CrmUseWarning::Department:
            ShowWarning(Msg::MSG_RESZLEGSZAM_KONYVELVE);
            break;
        case CrmUseWarning::WorkNumber:
            ShowWarning(Msg::MSG_MUNKASZAM_KONYVELVE);
            break;
        case CrmUseWarning::ReferenceCount:
            ShowWarning(
                Msg::MSG_NEM_LEHET_TOROLNI_HIVATKOZAS.arg(m_texts.format("msgHivatkozasok", {references})));
            break;
        default:
            ShowWarning(Msg::MSG_NEM_LEHET_TOROLNI);
        }
    };
    if (const int uses = CountCrmCodeUses(company(), *list, key); uses > 0) {
        refuse(uses);
        return;
    }
    if (AskQuestion(Msg::KERDES_CONFIRMDELETE) != mrYes)
        return;
    QString clerkUser;
    // The clerk's access rows are stored under the system user's code and not the clerk's own, so
    // the login is resolved while the row can still be read.
    if (list->rights == CrmDependentRights::Clerk)
        clerkUser = SystemUserCodeOfLogin(DataModule().SystemConnection(),
                                          torzstabla->fieldValue(QStringLiteral("LOGINNAME_ID")).toString());
    // A base text exists once per language, so the language is part of its key; the other lists
    // pass an empty value.
    const QVariant language =
        list->baseText ? torzstabla->fieldValue(QStringLiteral("NYELVKOD")) : QVariant();
    const CrmDeleteResult r = DeleteCrmCodeRow(company(), *list, key, language, clerkUser);
    switch (r.outcome) {
    // An event is logged only after a successful delete, and only for a list that has one.
    case CrmDeleteOutcome::Deleted:
        if (list->event)
            logEvent(list->event, key.toString());
        break;
    case CrmDeleteOutcome::InUse:
        refuse(r.references);
        break;
    // Another workstation removed the row in the meantime; the message says so and the reload
    // below takes it out of the list.
    case CrmDeleteOutcome::Missing:
        ShowWarning(Msg::MSG_ADATOK_MAS2);
        break;
    case CrmDeleteOutcome::Failed:
        // The two settings of the list are independent: the first decides between an error box
        // with the server's words and a plain warning, the second between the window's own text
        // and the general one.
        if (list->errorWithServerText && list->failureKey)
            ShowError(m_texts.message(list->failureKey, {r.serverText}));
        else if (list->errorWithServerText)
            ShowError(Msg::ERR_DeleteData.arg(r.serverText));
        else if (list->failureKey)
            ShowWarning(m_texts.message(list->failureKey));
        else
            ShowWarning(Msg::MSG_NEM_LEHET_TOROLNI);
        break;
    }
    // The list is reloaded after every outcome, a refusal included, since the data may have
    // changed elsewhere. After deleting row 5 of 5 the cursor goes to row 4, and otherwise it
    // stays at the same number.
    const int row = torzstabla->recNo();
    LoadTable();
    if (!torzstabla->isEmpty())
        torzstabla->setRecNo(std::min(row, torzstabla->recordCount()));
}

void Tcrm_beallit::ImportButtonClick() {
    if (!CompanyRight || NodeKey() != QLatin1String("CRM_UGYINTEZO"))
        return;
    // Asked again at the moment of the click, with a message, because the state of the button
    // dates from the last page change.
    if (!IsAdministrator || !IsAdministrator()) {
        ShowNoRightMessage();
        return;
    }
    if (AskQuestion(m_texts.message("msgImportaljaAFelhasznalokat")) != mrYes)
        return;
    int imported = 0;
    try {
        // Limited to the try block, so the wait cursor is gone before an error box or the result
        // is shown.
        WaitCursor wait;
        // The users are read over the system connection and written as clerks over the company
        // connection, which are two different databases.
        imported = ImportClerks(company(), ReadSystemUsers(DataModule().SystemConnection()));
    } catch (const std::exception& e) {
        ShowError(Msg::ERR_DeleteData.arg(ExceptionMessage(e)));
        return;
    }
    LoadTable();
    ShowInformation(m_texts.message("msgBeolvasottRekordok", {imported}));
}

// Reloads and returns to the row the user was on, found by the value of the first shown column.
// The value is read before the reload, which moves the cursor.
void Tcrm_beallit::FrissitBtnClick() {
    if (!torzstabla->isActive())
        return;
    const QList<GridColumn> columns = dbgTorzs->columns();
    const QString first = columns.isEmpty() ? QString() : columns.first().fieldName;
    const QVariant value =
        torzstabla->isEmpty() || first.isEmpty() ? QVariant() : torzstabla->fieldValue(first);
    LoadTable();
    // The value is invalid when the list was empty or had no columns, and then there is no row to
    // look for.
    if (value.isValid())
        torzstabla->locate(first, {value});
}

// Reached from the button, Enter and the double click, so right, open data and a selected row are
// tested here. The window for the statuses gets nothing but the role's code and the parent.
void Tcrm_beallit::btnModifyStatusClick() {
    if (!CompanyRight || !qryBeosztas->isActive() || qryBeosztas->isEmpty())
        return;
    TfrmAvailableStatus window(this);
    window.RoleCode = qryBeosztas->fieldValue(QStringLiteral("KOD")).toString();
    window.Run();
}

// LoadTable closes the roles first, so the selected code must be remembered before the call.
void Tcrm_beallit::btnRefreshClick() {
    const QVariant value = qryBeosztas->isActive() && !qryBeosztas->isEmpty()
                               ? qryBeosztas->fieldValue(QStringLiteral("KOD"))
                               : QVariant();
    LoadTable();
    if (value.isValid())
        qryBeosztas->locate(QStringLiteral("KOD"), {value});
}

// Puts the defaults into the controls only. Nothing is stored until OK, so Cancel still brings the
// old settings back.
void Tcrm_beallit::btnKotelezoAlapertClick() {
    if (!CompanyRight || AskQuestion(m_texts.message("msgAlapertelmezesVissza")) != mrYes)
        return;
    // Index i stands for code i + 1, so the name's box alone stays ticked.
    for (int i = 0; i < kMandatoryFieldCount; ++i)
        MandatoryBoxes[i]->setChecked(i + 1 == kMandatoryNameCode);
    const MandatoryLabelFormat defaults;
    cbxBetutipus->setEditText(defaults.font);
    setColour(defaults.colour);
    chkFelkover->setChecked(defaults.bold);
    chkDolt->setChecked(defaults.italic);
    chkAlahuzott->setChecked(defaults.underline);
    chkAthuzott->setChecked(defaults.strikeOut);
    chkHianyosMentes->setChecked(false);
}

void Tcrm_beallit::panUgyfelBetuszinClick() {
    const QColor chosen = QColorDialog::getColor(WindowsColor(LabelColour), this);
    // Cancelling the colour dialog returns an invalid colour, and the present one is kept.
    if (chosen.isValid())
        setColour(int(ToWindowsColor(chosen)));
}

bool Tcrm_beallit::quickSearch(QKeyEvent* event) {
    const QString key = NodeKey();
    // Offered in the two lists named here; a key that does not start a search is given back to the
    // grid.
    if ((key != QLatin1String("IRSZAM") && key != QLatin1String("CRM_UGYINTEZO")) || !IsQuickSearchKey(event))
        return false;
    // The search runs in the selected column, so without one there is nothing to search.
    QString field = dbgTorzs->selectedField();
    if (field.isEmpty())
        return false;
    // The list is sorted by the searched column first.
    if (SqlDataSet::OrderByOf(torzstabla->sql).compare(field, Qt::CaseInsensitive) != 0) {
        // Replaces the last line of the statement when it holds the ORDER BY, which is why
        // LoadTable puts that clause on a line of its own. Searching the clerks by NEV turns
        // "ORDER BY kod" into "ORDER BY nev".
        QStringList lines = torzstabla->sql;
        if (!lines.isEmpty() && lines.last().contains(QLatin1String("ORDER BY"), Qt::CaseInsensitive))
            lines.removeLast();
        lines << QStringLiteral("ORDER BY ") + field.toLower();
        torzstabla->close();
        torzstabla->sql = lines;
        torzstabla->open();
        prepareColumns(FindCrmCodeList(key), key);
        // Preparing the columns sets up the grid anew, so the searched column is selected again
        // before the search starts.
        dbgTorzs->setSelectedField(field);
    }
    // The typed character is passed on, so that it becomes the beginning of the searched text and
    // is not lost.
    RunQuickSearch(this, TorzsDS, field, event->text());
    return true;
}

// Without a logging function in the session the event is dropped silently.
void Tcrm_beallit::logEvent(int id, const QString& document) {
    if (Session().LogEvent)
        Session().LogEvent(id, 0, QString(), document);
}

// Stores the company part first and the user's options after it. A failure of the first part keeps
// the window open with the options unwritten, so the user can try again or cancel.
void Tcrm_beallit::OkBtnClick() {
    const int current = std::clamp(CurrentLanguageNumber(), 1, 6);
    CrmCompanySettings s;
    if (CompanyRight) {
        for (int g = 0; g < 3; ++g) {
            // The current language's name lives in the edit box until now; with it GroupNames is
            // complete for all six languages.
            GroupNames[size_t(g)][size_t(current - 1)] = UcsopNev[size_t(g)]->text();
            // The groups' data are stored under the names as they stand.
            showGroupName(g + 1, UcsopNev[size_t(g)]->text());
        }
        s.groupNames = GroupNames;
        s.format.font = cbxBetutipus->currentText();
        s.format.colour = LabelColour;
        s.format.bold = chkFelkover->isChecked();
        s.format.italic = chkDolt->isChecked();
        s.format.underline = chkAlahuzott->isChecked();
        s.format.strikeOut = chkAthuzott->isChecked();
        s.format.saveIncomplete = chkHianyosMentes->isChecked();
        // The code is the index plus one. Ampersands are removed from the caption because in a
        // check box they mark the shortcut key and are not part of the name.
        for (int i = 0; i < kMandatoryFieldCount; ++i)
            s.mandatory.append(
                {i + 1, MandatoryBoxes[i]->text().remove(QLatin1Char('&')), MandatoryBoxes[i]->isChecked()});
        // Only the company settings are written inside this block. On an exception the message
        // shows its text and the return skips accept().
        try {
            SaveCrmCompanySettings(company(), s);
        } catch (const std::exception& e) {
            ShowError(m_texts.message("msgHibaMentes", {ExceptionMessage(e)}));
            return;
        }
    }
    // Independent of the company right: a user without that right can still save the personal
    // options. The call writes just the options whose state has changed.
    if (UserRight)
        for (int i = 0; i < OptionBoxes.size(); ++i)
            WriteCrmUserOption(CrmUserOptions().at(i), OptionBoxes[i]->isChecked());
    accept();
}

void Tcrm_beallit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        // The page of the part of the company settings the node belongs to.
        static const QHash<QString, QString> pages{
            {QStringLiteral("UGYFELTORZSADAT"), QStringLiteral("lapok_ugyfelszegmentalasbeall.htm")},
            {QStringLiteral("MEGKERESTORZSADAT"), QStringLiteral("lapok_megkeresbeall.htm")},
            {QStringLiteral("SZERZODESTORZSADAT"), QStringLiteral("lapok_szerzodesbeall.htm")},
            {QStringLiteral("BIZCSOPADAT"), QStringLiteral("lapok_bizonylatbeall.htm")},
            {QStringLiteral("EGYEBTORZSADAT"), QStringLiteral("lapok_sajattorzsadatbeall.htm")}};
        // Climbs to the node directly below a top node. From "1.csoport" it passes "Ügyfél
        // csoportok" and stops at "Ügyfelek", whose key UGYFELTORZSADAT has a page. On a top node
        // itself, or below the user's part, no page is found and nothing opens.
        for (const QTreeWidgetItem* i = TreeView->currentItem(); i; i = i->parent())
            if (i->parent() && !i->parent()->parent()) {
                if (const QString page = pages.value(i->data(0, Qt::UserRole).toString()); !page.isEmpty())
                    ShowHelpPage(page);
                break;
            }
        // F1 is taken even when no page was shown, so it does not travel on to a parent window.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace cv
