// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/inquiries/Tcrm_megkeresesszures.h"

#include "common/DataModule.h"
#include "common/DocumentEditorParts.h"
#include "common/ListWindowHelpers.h"
#include "common/MultilingualFields.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "crm/shared/CrmGridParts.h"
#include "crm/shared/CrmWidgets.h"
#include "platform/MessageService.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>

namespace cv {

namespace {

// The connection is fetched from DataModule at each call and not kept, so every query here uses
// whatever company connection is current at that moment.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// Makes only the empty, named list; showItems fills it later with tickable rows.
QListWidget* checkList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    return list;
}

// One item list from a code table: code and name in the current language, in the table's order.
TSzuresCsoportList readItems(const QString& sql) {
    // Column 0 must be the integer key and column 1 the name. Each item starts unticked, and a
    // query without rows gives an empty list.
    TSzuresCsoportList items;
    for (QSqlQuery q = company().exec(sql); q.next();)
        items.append({q.value(0).toInt(), q.value(1).toString(), false});
    return items;
}

// Rebuilds the widget so that row i shows items[i]. The rows carry no code of their own: position
// is the only link back to the item, which is what readTicks relies on, so the widget must not be
// sorted or filtered.
void showItems(QListWidget* list, const TSzuresCsoportList& items) {
    list->clear();
    for (const TSzuresCsoport& t : items) {
        auto* item = new QListWidgetItem(t.Megnevezes, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The check state has to be set even for unticked items, because a QListWidget row draws
        // no tick box until it has one.
        item->setCheckState(t.Kijelolt ? Qt::Checked : Qt::Unchecked);
    }
}

// Copies the ticks back by position and leaves codes and names alone. The loop stops at the
// shorter side: with 5 items and a widget still empty it runs zero times, and the 5 items keep the
// ticks they had.
void readTicks(const QListWidget* list, TSzuresCsoportList& items) {
    for (int i = 0; i < items.size() && i < list->count(); ++i)
        items[i].Kijelolt = list->item(i)->checkState() == Qt::Checked;
}

} // namespace

// Builds the widgets, the layout and the connections only. Date boxes, texts and lists get their
// contents from SzuroAdatok at each showing, through RestoreSnapShot.
Tcrm_megkeresesszures::Tcrm_megkeresesszures(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("crm_megkeresesszures"));
    setWindowTitle(QStringLiteral("Megkeresések lekérdezése - szűrés"));
    KezdoTol = ListDateEdit(this, "KezdoTol");
    KezdoIg = ListDateEdit(this, "KezdoIg");
    ZaroTol = ListDateEdit(this, "ZaroTol");
    ZaroIg = ListDateEdit(this, "ZaroIg");
    RiasztasTol = ListDateEdit(this, "RiasztasTol");
    RiasztasIg = ListDateEdit(this, "RiasztasIg");
    RogzitesTol = ListDateEdit(this, "RogzitesTol");
    RogzitesIg = ListDateEdit(this, "RogzitesIg");
    auto line = [this](const char* name, int length) { return FilterLineEdit(this, name, length); };
    UgyfelEdit = line("UgyfelEdit", 50);
    TermekKodEdit = line("TermekKodEdit", 14);
    TermekNevEdit = line("TermekNevEdit", 50);
    TargyEdit = line("TargyEdit", 50);
    BizonylatszamEdit = line("BizonylatszamEdit", 50);
    ReszlegList = checkList(this, "ReszlegList");
    UgyintezoList = checkList(this, "UgyintezoList");
    CsoportList = checkList(this, "CsoportList");
    ProjektList = checkList(this, "ProjektList");
    StatuszList = checkList(this, "StatuszList");
    IranyList = checkList(this, "IranyList");
    KozegList = checkList(this, "KozegList");
    EredmenyList = checkList(this, "EredmenyList");
    BizonylatTipusList = checkList(this, "BizonylatTipusList");
    OKBtn = ListButton(this, "OKBtn", QStringLiteral("O&K"));
    OKBtn->setDefault(true);
    TeljesListaBtn = ListButton(this, "TeljesListaBtn", QStringLiteral("&Teljes lista"));
    CancelBtn = ListButton(this, "CancelBtn", QStringLiteral("Mégse"));

    // Four columns: caption, start, end, period button. Row 0 holds the headings, rows 1 to 4 the
    // date ranges, 5 to 8 the customer, product and subject boxes, 9 the tab pages and 10 the
    // buttons.
    auto* grid = new QGridLayout(this);
    // Each range with its period button (Alt+1 the start, Alt+2 the end); after the period list the
    // focus moves to the next group.
    const auto dates = [&](int row, const char* label, const QString& caption, QDateEdit* from, QDateEdit* to,
                           const char* period, const QString& shortcut, QWidget* next) {
        grid->addWidget(ListLabel(this, label, caption), row, 0);
        grid->addWidget(from, row, 1);
        grid->addWidget(to, row, 2);
        grid->addWidget(CrmPeriodButton(this, period, from, to, shortcut, next), row, 3);
    };
    grid->addWidget(ListLabel(this, "lblTol", QStringLiteral("-tól")), 0, 1);
    grid->addWidget(ListLabel(this, "lblIg", QStringLiteral("-ig")), 0, 2);
    dates(1, "lblKezdo", QStringLiteral("Megkeresés kezdő időpontja"), KezdoTol, KezdoIg, "KezdoIdoszak",
          QStringLiteral("Alt+1"), ZaroTol);
    dates(2, "lblZaro", QStringLiteral("Megkeresés záró időpontja"), ZaroTol, ZaroIg, "ZaroIdoszak",
          QStringLiteral("Alt+2"), RiasztasTol);
    // This range and the next pass an empty shortcut, so their period buttons are given no key of
    // their own.
    dates(3, "lblRiasztas", QStringLiteral("Riasztás időpontja"), RiasztasTol, RiasztasIg, "RiasztasIdoszak",
          QString(), RogzitesTol);
    dates(4, "lblRogzites", QStringLiteral("Rögzítés időpontja"), RogzitesTol, RogzitesIg, "RogzitesIdoszak",
          QString(), UgyfelEdit);
    grid->addWidget(ListLabel(this, "lblUgyfel", QStringLiteral("Ügyfél")), 5, 0);
    // The box and its browse button share one cell area starting at column 1 and three columns
    // wide, which lines them up with the two dates and the period button above.
    grid->addLayout(EditWithBrowseButton(this, UgyfelEdit, "UgyfelButton", [this] { ChooseCustomer(); }), 5,
                    1, 1, 3);
    grid->addWidget(ListLabel(this, "lblTermekKod", QStringLiteral("Termékkód")), 6, 0);
    grid->addLayout(EditWithBrowseButton(this, TermekKodEdit, "TermekKodButton", [this] { ChooseProduct(); }),
                    6, 1, 1, 3);
    QLabel* termek = ListLabel(this, "lblTermek", QStringLiteral("&Termék"));
    termek->setBuddy(TermekNevEdit);
    grid->addWidget(termek, 7, 0);
    grid->addLayout(EditWithBrowseButton(this, TermekNevEdit, "TermekNevButton", [this] { ChooseProduct(); }),
                    7, 1, 1, 3);
    grid->addWidget(ListLabel(this, "lblTargy", QStringLiteral("Tárgy")), 8, 0);
    grid->addLayout(EditWithBrowseButton(this, TargyEdit, "TargyButton", [this] { ChooseSubject(); }), 8, 1,
                    1, 3);

    Lapok = new QTabWidget(this);
    Lapok->setObjectName(QStringLiteral("Lapok"));
    // Makes one tab page from (label name, (caption, widget)) entries placed side by side, the
    // caption in row 0 and the widget below it in row 1. The widgets were created as children of
    // the dialog; adding them to the page's layout makes the page their parent.
    const auto page = [this](const char* name, const QString& caption,
                             const QList<std::pair<const char*, std::pair<QString, QWidget*>>>& parts) {
        auto* w = new QWidget(Lapok);
        w->setObjectName(QLatin1String(name));
        auto* g = new QGridLayout(w);
        int column = 0;
        for (const auto& [label, part] : parts) {
            g->addWidget(ListLabel(w, label, part.first), 0, column);
            // The column moves on only here, after both cells are placed, so three entries take
            // columns 0, 1 and 2.
            g->addWidget(part.second, 1, column++);
        }
        Lapok->addTab(w, caption);
        DeclareTextKind(w, TextKind::Caption);
    };
    page("tsKapcsolattarto", QStringLiteral("Kapcsolattartó"),
         {{"lblReszleg", {QStringLiteral("Részleg"), ReszlegList}},
          {"lblNev", {QStringLiteral("Név"), UgyintezoList}}});
    page("tsCsoport", QStringLiteral("Csoport"),
         {{"lblCsoport", {QStringLiteral("Csoport"), CsoportList}},
          {"lblProjekt", {QStringLiteral("Projekt"), ProjektList}},
          {"lblStatusz", {QStringLiteral("Státusz"), StatuszList}}});
    page("tsIranyKozeg", QStringLiteral("Irány és közeg"),
         {{"lblIrany", {QStringLiteral("Irány"), IranyList}},
          {"lblKozeg", {QStringLiteral("Közeg"), KozegList}}});
    page("tsEredmeny", QStringLiteral("Eredményesség"),
         {{"lblEredmeny", {QStringLiteral("Eredmény"), EredmenyList}},
          {"lblBizonylatTipus", {QStringLiteral("Bizonylattípus"), BizonylatTipusList}},
          {"lblBizonylatszam", {QStringLiteral("Bizonylatszám"), BizonylatszamEdit}}});
    grid->addWidget(Lapok, 9, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TeljesListaBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    grid->addLayout(buttons, 10, 0, 1, 4);

    // Typing turns a chosen customer or product back into a typed criterion.
    connect(UgyfelEdit, &QLineEdit::textEdited, this, [this] { m_chosenCustomer = 0; });
    // The code and name boxes describe one product, so typing in one empties the other. clear()
    // does not emit textEdited, hence the two handlers cannot set each other off.
    connect(TermekKodEdit, &QLineEdit::textEdited, this, [this] {
        m_chosenProduct = 0;
        TermekNevEdit->clear();
    });
    connect(TermekNevEdit, &QLineEdit::textEdited, this, [this] {
        m_chosenProduct = 0;
        TermekKodEdit->clear();
    });
    // The boxes are copied into SzuroAdatok before the dialog closes, so the record is already
    // complete when Run returns to the caller.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        SaveSnapShot();
        LastFullList = false;
        accept();
    });
    // SaveSnapShot is not called here: the criteria in SzuroAdatok stay as they were, and whatever
    // was typed or ticked since the opening is not kept.
    connect(TeljesListaBtn, &QPushButton::clicked, this, [this] {
        LastFullList = true;
        done(kFullListResult);
    });
    // Cancelling changes neither SzuroAdatok nor LastFullList; both keep the values from before
    // the opening.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    KeepDialogBounds(this, [] { return QStringLiteral("MegkeresésSzűrés"); });
}

int Tcrm_megkeresesszures::Run() {
    return modalRunner().runModal(*this);
}

// Reloading the boxes from SzuroAdatok at the showing is what discards edits abandoned by an
// earlier cancel.
void Tcrm_megkeresesszures::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    RestoreSnapShot();
    KezdoTol->setFocus();
}

// Replaces all nine item lists of SzuroAdatok, which also drops every tick in them. It has to run
// before the window is shown, since RestoreSnapShot only displays what the record holds. Run while
// the window is open, it would leave the old rows on screen, and SaveSnapShot would then pair
// their ticks with the new items by position.
void Tcrm_megkeresesszures::LoadCodeLists() {
    const QString name = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES")).toLower();
    // The column and table names are put into the SQL text because identifiers cannot be bound as
    // parameters. When the language column is empty or null, nullif gives null and coalesce falls
    // back to megnevezes, so an untranslated entry still has a name.
    const auto codes = [&name](const char* table) {
        return readItems(
            QStringLiteral("SELECT kod, coalesce(nullif(%1, ''), megnevezes) FROM %2 ORDER BY kod")
                .arg(name, QLatin1String(table)));
    };
    InquiryFilter& f = SzuroAdatok;
    // Staff names have no language column. Active staff come first, and the code settles the order
    // of equal names.
    f.ugyintezok =
        readItems(QStringLiteral("SELECT kod, nev FROM crm_ugyintezo ORDER BY aktiv DESC, nev, kod"));
    f.reszlegek = readItems(
        QStringLiteral("SELECT reszkod, coalesce(nullif(%1, ''), resznev) FROM reszleg ORDER BY reszkod")
            .arg(CurrentLanguageColumn(QStringLiteral("RESZNEV")).toLower()));
    f.csoportok = codes("crm_megkeresestipus");
    f.projektek = codes("crm_projekt");
    f.statuszok = codes("crm_statusz");
    f.iranyok = codes("crm_irany");
    f.kozegek = codes("crm_kozeg");
    f.eredmenyek = codes("crm_megkereses_eredmeny");
    // The key kept for a document type is sorszam, not kod as in the other crm tables, and hidden
    // types are left out.
    f.bizonylatTipusok = readItems(QStringLiteral("SELECT sorszam, coalesce(nullif(%1, ''), megnevezes) FROM "
                                                  "crm_bizonylattipus WHERE rejtett = 0 ORDER BY sorszam")
                                       .arg(name));
}

// The counterpart of SaveSnapShot: a field added to one has to be added to the other, or it is
// lost between two openings. The texts are set with setText, which does not emit textEdited, so
// the chosen customer and product survive the filling of their boxes.
void Tcrm_megkeresesszures::RestoreSnapShot() {
    const InquiryFilter& f = SzuroAdatok;
    SetListDate(KezdoTol, f.kezdoTol);
    SetListDate(KezdoIg, f.kezdoIg);
    SetListDate(ZaroTol, f.zaroTol);
    SetListDate(ZaroIg, f.zaroIg);
    SetListDate(RiasztasTol, f.riasztasTol);
    SetListDate(RiasztasIg, f.riasztasIg);
    SetListDate(RogzitesTol, f.rogzitesTol);
    SetListDate(RogzitesIg, f.rogzitesIg);
    showItems(ReszlegList, f.reszlegek);
    showItems(UgyintezoList, f.ugyintezok);
    showItems(CsoportList, f.csoportok);
    showItems(ProjektList, f.projektek);
    showItems(StatuszList, f.statuszok);
    showItems(IranyList, f.iranyok);
    showItems(KozegList, f.kozegek);
    showItems(EredmenyList, f.eredmenyek);
    showItems(BizonylatTipusList, f.bizonylatTipusok);
    m_chosenCustomer = f.ugyfelValasztva ? f.ugyfelKod : 0;
    UgyfelEdit->setText(f.ugyfelNev);
    // A code that matched no product was stored as -1 and comes back as -1. That is not 0, so
    // pressing OK without editing keeps it and makes no new lookup; typing in either product box
    // resets it to 0.
    m_chosenProduct = f.termekKodSzerint ? f.termekSorszam : 0;
    TermekKodEdit->setText(f.termekKod);
    TermekNevEdit->setText(f.termekNev);
    TargyEdit->setText(f.targy);
    BizonylatszamEdit->setText(f.bizonylatszam);
}

// Writes every box into SzuroAdatok, with texts trimmed. It may query the database, to turn a
// typed customer number or product code into a key.
void Tcrm_megkeresesszures::SaveSnapShot() {
    InquiryFilter& f = SzuroAdatok;
    f.kezdoTol = ListDateOf(KezdoTol);
    f.kezdoIg = ListDateOf(KezdoIg);
    f.zaroTol = ListDateOf(ZaroTol);
    f.zaroIg = ListDateOf(ZaroIg);
    f.riasztasTol = ListDateOf(RiasztasTol);
    f.riasztasIg = ListDateOf(RiasztasIg);
    f.rogzitesTol = ListDateOf(RogzitesTol);
    f.rogzitesIg = ListDateOf(RogzitesIg);
    readTicks(ReszlegList, f.reszlegek);
    readTicks(UgyintezoList, f.ugyintezok);
    readTicks(CsoportList, f.csoportok);
    readTicks(ProjektList, f.projektek);
    readTicks(StatuszList, f.statuszok);
    readTicks(IranyList, f.iranyok);
    readTicks(KozegList, f.kozegek);
    readTicks(EredmenyList, f.eredmenyek);
    readTicks(BizonylatTipusList, f.bizonylatTipusok);
    f.ugyfelNev = UgyfelEdit->text().trimmed();
    // A number typed into the customer box that is a customer's code selects that customer.
    int customer = m_chosenCustomer;
    bool number = false;
    const int typedCode = f.ugyfelNev.toInt(&number);
    // The database is asked only when no customer was chosen and the whole text is a positive
    // number. With a customer 1250 on file, typing 1250 stores ugyfelKod 1250; "1250 Kft" is no
    // number and stays a typed name with ugyfelKod 0, as does 1250 when no such customer exists.
    if (customer == 0 && number && typedCode > 0 &&
        company().scalar(QStringLiteral("SELECT kod FROM ugyfel1 WHERE kod = ?"), {typedCode}).isValid())
        customer = typedCode;
    // The text must be non-empty too, so a chosen customer with a blank name does not become an
    // invisible criterion.
    f.ugyfelValasztva = customer != 0 && !f.ugyfelNev.isEmpty();
    f.ugyfelKod = f.ugyfelValasztva ? customer : 0;
    f.termekKod = TermekKodEdit->text().trimmed();
    f.termekNev = TermekNevEdit->text().trimmed();
    int product = m_chosenProduct;
    // Only the code box is looked up, by exact match on arukod; a name typed alone stays a text
    // criterion. No match gives 0.
    if (product == 0 && !f.termekKod.isEmpty())
        product =
            company().scalar(QStringLiteral("SELECT kod FROM aru1 WHERE arukod = ?"), {f.termekKod}).toInt();
    // A product code that no product has lists nothing rather than everything.
    f.termekKodSzerint = product != 0 || !f.termekKod.isEmpty();
    // For example, a product with key 77 gives 77, a typed code without a product gives -1, and no
    // code and no chosen product gives 0, where termekKodSzerint is false as well.
    f.termekSorszam = f.termekKodSzerint ? (product != 0 ? product : -1) : 0;
    f.targy = TargyEdit->text().trimmed();
    f.bizonylatszam = BizonylatszamEdit->text().trimmed();
}

// A result of 0 leaves the earlier customer and text in place. The choice reaches SzuroAdatok only
// with OK.
void Tcrm_megkeresesszures::ChooseCustomer() {
    QString name;
    if (const int chosen = BrowseFilterCustomer(name)) {
        m_chosenCustomer = chosen;
        UgyfelEdit->setText(name);
    }
}

// Serves the browse buttons of both product boxes. The data set belongs to the shared TCegesDM
// instance, so its SQL is set first and it is closed and reopened to run with that SQL, whatever
// state its last user left it in.
void Tcrm_megkeresesszures::ChooseProduct() {
    TCegesDM& dm = TCegesDM::Instance();
    dm.SetProductServiceBrowseSql(false);
    SqlDataSet& list = dm.TallozAruSzolg;
    list.close();
    list.open();
    if (!RunBrowse(list, QStringLiteral("ÁruTallózSzolg"), false))
        return;
    // Key, code and name are taken from the same row, which keeps the two boxes in step. With the
    // key already set, SaveSnapShot skips its lookup by code.
    m_chosenProduct = list.fieldValue(QStringLiteral("KOD")).toInt();
    TermekKodEdit->setText(list.fieldValue(QStringLiteral("arukod")).toString());
    TermekNevEdit->setText(list.fieldValue(QStringLiteral("megnevezes")).toString());
}

// Only the subject's text is taken over, not its code, so a browsed subject and a typed one are
// stored alike in targy. The data set is local and ends with the call.
void Tcrm_megkeresesszures::ChooseSubject() {
    SqlDataSet subjects(QStringLiteral("qryTargy"), &company());
    subjects.setSql(QStringLiteral("SELECT kod, megnevezes FROM crm_megkereses_targy ORDER BY megnevezes"));
    subjects.open();
    // Without the isEmpty check, accepting an empty list would overwrite the typed subject with an
    // empty text.
    if (RunBrowse(subjects, QStringLiteral("TárgyTallóz"), false) && !subjects.isEmpty())
        TargyEdit->setText(subjects.fieldValue(QStringLiteral("megnevezes")).toString());
}

} // namespace cv
