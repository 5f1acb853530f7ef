// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/reports/TfrmCRMMegkerEredmSzures.h"

#include "common/DataModule.h"
#include "common/DocumentEditorParts.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "crm/shared/CrmGridParts.h"
#include "crm/shared/CrmWidgets.h"
#include "platform/MessageService.h"

#include <QCheckBox>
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
#include <QVBoxLayout>

namespace cv {

namespace {

// Builds the criteria dialog of the inquiry-result report and moves values between its controls
// and SzuroAdatok, the criteria object that outlives each showing. Code lists are read from the
// database into SzuroAdatok first; showing the dialog copies the criteria into the controls, and
// only "O&K" copies them back. The lists() table ties each list box to its criteria list, so
// loading names, filling boxes and reading ticks work over the same pairs. m_chosen holds the code
// of a customer picked in the browser, with 0 meaning that the text was typed.
QString named(const QString& table, const QString& key, const QString& base, const QString& condition = {}) {
    const QString column = CurrentLanguageColumn(base).toLower();
    return QStringLiteral("SELECT %1, coalesce(nullif(%2, ''), %3) FROM %4%5 ORDER BY %1")
        .arg(key, column, base, table,
             condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition);
}

} // namespace

// Creates and wires the controls but reads no data: the list boxes stay empty until LoadCodeLists
// has filled the criteria and ShowCriteria has copied them over.
TfrmCRMMegkerEredmSzures::TfrmCRMMegkerEredmSzures(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmCRMMegkerEredmSzures"));
    setWindowTitle(QStringLiteral("Kapcsolattartónkénti megkeresések - szűrés"));
    static const char* const dateNames[] = {"dtpNyitoDatumTol", "dtpNyitoDatumIg",     "dtpZaroDatumTol",
                                            "dtpZaroDatumIg",   "dtpRogzitesDatumTol", "dtpRogzitesDatumIg"};
    // The order matters: from and until stand side by side, so period r uses Dates[2r] and
    // Dates[2r + 1], and ShowCriteria and ReadCriteria list the criteria's dates in the same
    // sequence.
    for (int i = 0; i < 6; ++i)
        Dates[size_t(i)] = ListDateEdit(this, dateNames[i]);
    edtUgyfel = new QLineEdit(this);
    edtUgyfel->setObjectName(QStringLiteral("edtUgyfel"));
    edtUgyfel->setMaxLength(50);
    edtUgyfel->setToolTip(QStringLiteral("Írja be a vevő nevének kezdetét, vagy válassza ki a listából!"));
    auto* browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("btnUgyfel"));
    browse->setText(QStringLiteral("..."));
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto page = [this](const char* name, const QString& caption) {
        auto* w = new QWidget(PageControl);
        w->setObjectName(QLatin1String(name));
        DeclareTextKind(w, TextKind::Caption);
        PageControl->addTab(w, caption);
        return new QGridLayout(w);
    };
    // A box starts as a child of the dialog; adding it to a page's grid hands it over to that
    // page, which then owns it.
    auto list = [this](const char* name) {
        auto* l = new QListWidget(this);
        l->setObjectName(QLatin1String(name));
        l->setToolTip(QStringLiteral("Válassza ki a szűrésben szerepeltetni kívánt csoportokat!"));
        return l;
    };
    auto labelled = [this](QGridLayout* g, int column, const char* name, const QString& caption,
                           QListWidget* box) {
        g->addWidget(ListLabel(this, name, caption), 0, column);
        g->addWidget(box, 1, column);
    };
    QGridLayout* groups = page("tsUgyfelcsoportok", QStringLiteral("Ügyfélcsoportok"));
    for (int i = 0; i < 3; ++i) {
        // The temporary byte array lives until the end of this statement, long enough for list()
        // to copy the name out of the raw pointer.
        lbxUgyfelCsop[size_t(i)] = list(QStringLiteral("lbxUgyfelCsop%1").arg(i + 1).toLatin1().constData());
        auto* caption = new QLabel(this);
        caption->setObjectName(QStringLiteral("lblUgyfelCsop%1").arg(i + 1));
        // The number 1 to 3 marks the label as a customer group caption; its text is set in
        // showEvent, which finds the labels by this property.
        caption->setProperty("group", i + 1);
        groups->addWidget(caption, 0, i);
        groups->addWidget(lbxUgyfelCsop[size_t(i)], 1, i);
    }
    QGridLayout* clerks = page("tsKapcsolattarto", QStringLiteral("Kapcsolattartó"));
    // The member is assigned inside the argument, so the new box is stored and placed in one step;
    // lists() relies on these members being set.
    labelled(clerks, 0, "lblReszleg", QStringLiteral("Részleg"), lbxReszleg = list("lbxReszleg"));
    labelled(clerks, 1, "lblNev", QStringLiteral("Név"), lbxNev = list("lbxNev"));
    QGridLayout* types = page("tsCsoport", QStringLiteral("Csoport"));
    labelled(types, 0, "lblCsoport", QStringLiteral("Csoport"), lbxCsoport = list("lbxCsoport"));
    labelled(types, 1, "lblProjekt", QStringLiteral("Projekt"), lbxProjekt = list("lbxProjekt"));
    labelled(types, 2, "lblStatusz", QStringLiteral("Státusz"), lbxStatusz = list("lbxStatusz"));
    QGridLayout* ways = page("tsIranyKozeg", QStringLiteral("Irány és közeg"));
    labelled(ways, 0, "lblKozeg", QStringLiteral("Közeg"), lbxKozeg = list("lbxKozeg"));
    labelled(ways, 1, "lblIrany", QStringLiteral("Irány"), lbxIrany = list("lbxIrany"));
    QGridLayout* results = page("tsEredmenyesseg", QStringLiteral("Eredményesség"));
    labelled(results, 0, "lblEredmeny", QStringLiteral("Eredmény"), lbxEredmeny = list("lbxEredmeny"));
    chkEredmenyNelkulIs = ListCheckBox(this, "chkEredmenyNelkulIs", QStringLiteral("Eredmény nélkül is"));
    results->addWidget(chkEredmenyNelkulIs, 2, 0);
    btnOK = ListButton(this, "btnOK", QStringLiteral("O&K"));
    btnOK->setDefault(true);
    btnCancel = ListButton(this, "btnCancel", QStringLiteral("Mégse"));
    btnTeljesLista = ListButton(this, "btnTeljesLista", QStringLiteral("&Teljes lista"));

    auto* grid = new QGridLayout;
    const char* labels[] = {"lblNyito", "lblZaro", "lblRogzites"};
    const QString captions[] = {QStringLiteral("Megkeresés kezdő időpontja:"),
                                QStringLiteral("Megkeresés záró időpontja:"),
                                QStringLiteral("Megkeresés rögzítés időpontja:")};
    // The period buttons: Alt+1 the start, Alt+2 the closing; the focus moves on to the next group.
    const char* periods[] = {"btnNyitoHonap", "btnZaroHonap", "btnRogzitesHonap"};
    const QString shortcuts[] = {QStringLiteral("Alt+1"), QStringLiteral("Alt+2"), QString()};
    // Where the focus goes after each period button: from the start period to the first closing
    // date, from the closing period to the customer, and nowhere particular after the recording
    // period.
    QWidget* next[] = {Dates[2], edtUgyfel, nullptr};
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(ListLabel(this, labels[r], captions[r]), r, 0);
        grid->addWidget(Dates[size_t(2 * r)], r, 1);
        grid->addWidget(Dates[size_t(2 * r + 1)], r, 2);
        // For r = 1 this pairs the closing period's button with Dates[2] and Dates[3].
        grid->addWidget(CrmPeriodButton(this, periods[r], Dates[size_t(2 * r)], Dates[size_t(2 * r + 1)],
                                        shortcuts[r], next[r]),
                        r, 3);
    }
    grid->addWidget(ListLabel(this, "lblUgyfel", QStringLiteral("Ügyfél:")), 3, 0);
    auto* customer = new QHBoxLayout;
    customer->addWidget(edtUgyfel, 1);
    customer->addWidget(browse);
    grid->addLayout(customer, 3, 1, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(PageControl, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnTeljesLista);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    resize(560, 560);
    connect(browse, &QToolButton::clicked, this, [this] { ChooseCustomer(); });
    // textEdited comes only from the user's typing, not from setText. Typing therefore drops the
    // picked customer, while ChooseCustomer and ShowCriteria can set the name without losing the
    // code.
    connect(edtUgyfel, &QLineEdit::textEdited, this, [this] { m_chosen = 0; });
    // The criteria are read before the dialog closes, so they are complete once the modal run
    // returns.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        ReadCriteria();
        accept();
    });
    // Closes with a code of its own, different from accepted (1) and rejected (0), and without
    // reading the controls, so SzuroAdatok stays as it was.
    connect(btnTeljesLista, &QPushButton::clicked, this, [this] { done(kFullListResult); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Each mode keeps its bounds.
    KeepDialogBounds(this, [this] {
        // The key is worked out when asked for, not at construction, because Mode is a public
        // member that can change after the dialog is built.
        return Mode == InquiryResultMode::PerCustomer ? QStringLiteral("ÜgyfélMegkeresésEredmSzűrés")
                                                      : QStringLiteral("MegkeresésEredmSzűrés");
    });
}

int TfrmCRMMegkerEredmSzures::Run() {
    return modalRunner().runModal(*this);
}

// The pointers lead into SzuroAdatok itself, so writing through them changes the criteria.
// RenameCodeLists matches two calls by position, so the order must be the same on every call. A
// new list needs an entry here and a query in readCodeLists.
QList<std::pair<QListWidget*, TSzuresCsoportList*>> TfrmCRMMegkerEredmSzures::lists() {
    InquiryResultFilter& f = SzuroAdatok;
    return {{lbxReszleg, &f.reszlegek},
            {lbxNev, &f.ugyintezok},
            {lbxCsoport, &f.csoportok},
            {lbxProjekt, &f.projektek},
            {lbxStatusz, &f.statuszok},
            {lbxKozeg, &f.kozegek},
            {lbxIrany, &f.iranyok},
            {lbxEredmeny, &f.eredmenyek},
            {lbxUgyfelCsop[0], &f.ugyfelCsoportok[0]},
            {lbxUgyfelCsop[1], &f.ugyfelCsoportok[1]},
            {lbxUgyfelCsop[2], &f.ugyfelCsoportok[2]}};
}

// Changes the criteria only; the boxes follow at the next ShowCriteria. Inactive entries are
// switched off here, and no control of this dialog switches them on.
void TfrmCRMMegkerEredmSzures::LoadCodeLists() {
    InquiryResultFilter& f = SzuroAdatok;
    readCodeLists();
    f.eredmenyNelkulIs = true;
    f.inaktivakIs = false;
    PageControl->setCurrentIndex(0);
}

void TfrmCRMMegkerEredmSzures::RenameCodeLists() {
    QList<TSzuresCsoportList> ticked;
    // The lists are copied by value, because readCodeLists replaces the originals along with their
    // ticks.
    for (const auto& [box, items] : lists())
        ticked.append(*items);
    readCodeLists();
    qsizetype i = 0;
    for (const auto& [box, items] : lists()) {
        // Ticks are carried over by code, since names and row positions may differ after the new
        // read. With 2 and 5 ticked before and 5 gone from the table, only 2 is ticked afterwards;
        // a code that is new keeps the state it was read with.
        for (TSzuresCsoport& g : *items)
            for (const TSzuresCsoport& before : ticked.at(i))
                if (before.Kod == g.Kod)
                    g.Kijelolt = before.Kijelolt;
        ++i;
    }
}

// Replaces every list in the criteria, so ticks are lost unless the caller saves them first, as
// RenameCodeLists does.
void TfrmCRMMegkerEredmSzures::readCodeLists() {
    InquiryResultFilter& f = SzuroAdatok;
    f.reszlegek = ReadChoiceList(
        named(QStringLiteral("reszleg"), QStringLiteral("reszkod"), QStringLiteral("resznev")));
    // Clerk names have no column per language, so this query does not go through named().
    f.ugyintezok = ReadChoiceList(QStringLiteral("SELECT kod, nev FROM crm_ugyintezo ORDER BY kod"));
    f.csoportok = ReadChoiceList(
        named(QStringLiteral("crm_megkeresestipus"), QStringLiteral("kod"), QStringLiteral("megnevezes")));
    f.projektek = ReadChoiceList(
        named(QStringLiteral("crm_projekt"), QStringLiteral("kod"), QStringLiteral("megnevezes")));
    f.statuszok = ReadChoiceList(
        named(QStringLiteral("crm_statusz"), QStringLiteral("kod"), QStringLiteral("megnevezes")));
    f.iranyok = ReadChoiceList(
        named(QStringLiteral("crm_irany"), QStringLiteral("kod"), QStringLiteral("megnevezes")));
    f.kozegek = ReadChoiceList(
        named(QStringLiteral("crm_kozeg"), QStringLiteral("kod"), QStringLiteral("megnevezes")));
    f.eredmenyek = ReadChoiceList(named(QStringLiteral("crm_megkereses_eredmeny"), QStringLiteral("kod"),
                                        QStringLiteral("megnevezes")));
    // Group n of the table goes to index n - 1: the rows with csoport = 2 fill ugyfelCsoportok[1],
    // shown in the second box.
    for (int n = 1; n <= 3; ++n)
        f.ugyfelCsoportok[size_t(n - 1)] =
            ReadChoiceList(named(QStringLiteral("ucsop"), QStringLiteral("kod"), QStringLiteral("megnevezes"),
                                 QStringLiteral("csoport = %1").arg(n)));
}

void TfrmCRMMegkerEredmSzures::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    // Set after the general translation, so that the title for the current mode has the last word;
    // the group captions below follow for the same reason.
    setWindowTitle(GetComponentFormTextOr(
        Mode == InquiryResultMode::PerCustomer ? QStringLiteral("msgCapUgyfelenkentiMegker")
                                               : QStringLiteral("msgCapKapcsolattartonkentiMegker"),
        this,
        Mode == InquiryResultMode::PerCustomer
            ? QStringLiteral("Ügyfelenkénti megkeresések - szűrés")
            : QStringLiteral("Kapcsolattartónkénti megkeresések - szűrés")));
    const QString defaults[] = {Msg::rsCsoport1.text(), Msg::rsCsoport2.text(), Msg::rsCsoport3.text()};
    // The search reaches labels inside the tab pages too. A label without the property yields 0
    // and is skipped; for g = 2 the setting is "Ugyfel 2.csoport", with defaults[1] as the
    // fallback.
    for (QLabel* label : findChildren<QLabel*>())
        if (const int g = label->property("group").toInt(); g > 0)
            label->setText(
                ReadCompanyLanguageSetting(QStringLiteral("Ugyfel %1.csoport").arg(g), defaults[g - 1]));
    // Refills the controls from the criteria, so edits left behind by "Mégse" do not reappear.
    ShowCriteria();
}

void TfrmCRMMegkerEredmSzures::ShowCriteria() {
    const InquiryResultFilter& f = SzuroAdatok;
    const QDate dates[] = {f.nyitoTol, f.nyitoIg, f.zaroTol, f.zaroIg, f.rogzitesTol, f.rogzitesIg};
    for (int i = 0; i < 6; ++i)
        SetListDate(Dates[size_t(i)], dates[i]);
    edtUgyfel->setText(f.ugyfelNev);
    // A code counts only together with its flag; otherwise the name is treated as typed text.
    m_chosen = f.ugyfelValasztva ? f.ugyfelKod : 0;
    for (const auto& [box, items] : lists())
        FillCheckList(box, *items);
    chkEredmenyNelkulIs->setChecked(f.eredmenyNelkulIs);
}

// Overwrites the criteria with whatever the controls hold, so ShowCriteria must have run before;
// otherwise the blank controls would replace the stored dates and customer.
void TfrmCRMMegkerEredmSzures::ReadCriteria() {
    InquiryResultFilter& f = SzuroAdatok;
    QDate* dates[] = {&f.nyitoTol, &f.nyitoIg, &f.zaroTol, &f.zaroIg, &f.rogzitesTol, &f.rogzitesIg};
    for (int i = 0; i < 6; ++i)
        *dates[i] = ListDateOf(Dates[size_t(i)]);
    f.ugyfelNev = edtUgyfel->text().trimmed();
    // A picked customer needs both a code and a name. With m_chosen 17 and a name in the field the
    // code 17 is stored; after one typed letter m_chosen is 0, the code becomes 0 and only the
    // name remains as a criterion.
    f.ugyfelValasztva = m_chosen != 0 && !f.ugyfelNev.isEmpty();
    f.ugyfelKod = f.ugyfelValasztva ? m_chosen : 0;
    for (const auto& [box, items] : lists())
        ReadCheckListStates(*items, box);
    f.eredmenyNelkulIs = chkEredmenyNelkulIs->isChecked();
}

// A result of 0 from the browser leaves the name and the earlier choice alone. The pick stays in
// the dialog until ReadCriteria takes it over.
void TfrmCRMMegkerEredmSzures::ChooseCustomer() {
    QString name;
    if (const int chosen = BrowseFilterCustomer(name)) {
        m_chosen = chosen;
        edtUgyfel->setText(name);
    }
}

} // namespace cv
