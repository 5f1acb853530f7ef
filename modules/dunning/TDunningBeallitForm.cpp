// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/TDunningBeallitForm.h"

#include "common/Dialogs.h"
#include "common/LanguageFormats.h"
#include "common/SqlDataSet.h"
#include "common/TTallozSzallitoForm.h"
#include "modules/dunning/DunningMail.h"
#include "modules/dunning/DunningRoutines.h"
#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/DunningWindowTexts.h"
#include "modules/dunning/TBeallitKamatSzerkesztForm.h"
#include "modules/dunning/TBeallitSablonSzerkesztForm.h"
#include "modules/dunning/TFormFFSablonNev.h"
#include "modules/dunning/TKonfig.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "printing/schemes/PrinterSchemes.h"
#include "printing/schemes/TPrinterSemaDialogForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <type_traits>

namespace dunning {

namespace {

// Shows the module's settings as a tree on the left and one page at a time on the right. Choosing
// a tree item leads to SelectPage, which keeps the key in m_page, switches the stack and loads
// that page. Templates and rates are saved at once by their own editors or by the delete action,
// so Mégse here doesn't undo them; the other settings wait in the widgets until btnOKClick writes
// them. The print and mail pages load on their first visit, and flags remember the visits so that
// OK knows which widgets hold real values.
const QString kWindow = QStringLiteral("TDunningBeallitForm");
const QColor kAlternateBackground(246, 246, 246);
// The values are indexes into the page stack, so they must follow the order in which the
// constructor adds the pages. A page inserted in between needs its entry at the same place here.
enum Page { IntroPage, ListPage, PrintPage, BalanceIntroPage, BalancePrintPage, MailPage };

// A list starts from no columns, so that nothing of the list shown before (its widths, its stretched
// last column) stays with the new one.
void resetColumns(QTableWidget* grid, const QStringList& titles) {
    grid->clear();
    grid->setRowCount(0);
    grid->setColumnCount(0);
    grid->setColumnCount(int(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
}

// Each column as wide as its widest text and a little room, so that no text touches its edge; the
// last one takes what is left of the grid's width.
void fitColumns(QTableWidget* grid) {
    QHeaderView* header = grid->horizontalHeader();
    // A stretched section ignores a set width, so all columns are made adjustable before they are
    // measured. A column measured at 84 pixels ends up at 100.
    for (int c = 0; c < grid->columnCount(); ++c)
        header->setSectionResizeMode(c, QHeaderView::Interactive);
    grid->resizeColumnsToContents();
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setColumnWidth(c, grid->columnWidth(c) + 16);
    // Without the check an empty grid would ask for column -1.
    if (grid->columnCount() > 0)
        header->setSectionResizeMode(grid->columnCount() - 1, QHeaderView::Stretch);
}

QLabel* wrappedLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(parent);
    SetupCaption(l, name, text);
    l->setWordWrap(true);
    return l;
}

} // namespace

TDunningBeallitForm::TDunningBeallitForm(cv::DbConnection& connection, QWidget* parent)
    : QDialog(parent)
    , m_connection(connection)
    , m_dm(connection) {
    SetupCaption(this, kWindow, QStringLiteral("Beállítás"));
    InstallHelpTopic(this, QStringLiteral("lapok_dunningbeallitas.htm"));
    resize(720, 480);
    fcTreeView1 = new QTreeWidget(this);
    fcTreeView1->setObjectName(QStringLiteral("fcTreeView1"));
    fcTreeView1->setHeaderHidden(true);
    fcTreeView1->setMaximumWidth(220);
    // The balance notices are a general-ledger host's; the main program is offered the reminders only.
    m_balanceBranch = IsLedgerHost(Konfig().ProgramAzonosito);
    // Each item keeps its key in UserRole. Pages are found by that key and not by the visible
    // text, which depends on the language. The key also forms the name of the text, so FF_KAMAT is
    // captioned by TREE_FF_KAMAT.
    auto branch = [this](const char* rootKey, std::initializer_list<const char*> children) {
        auto* root = new QTreeWidgetItem(
            fcTreeView1, {FormText(kWindow, QStringLiteral("TREE_") + QString::fromLatin1(rootKey))});
        root->setData(0, Qt::UserRole, QString::fromLatin1(rootKey));
        for (const char* key : children) {
            auto* child = new QTreeWidgetItem(
                root, {FormText(kWindow, QStringLiteral("TREE_") + QString::fromLatin1(key))});
            child->setData(0, Qt::UserRole, QString::fromLatin1(key));
        }
        return root;
    };
    // When the balance branch is offered it comes first, and the dialog then opens on its intro.
    if (m_balanceBranch)
        branch("EK", {"EK_SABLON", "EK_NYOMTATAS"});
    branch("FF", {"FF_SABLON", "FF_KAMAT", "FF_NYOMTATAS", "FF_EMAIL"});
    fcTreeView1->expandAll();

    lbFoFelirat = new QLabel(this);
    lbFoFelirat->setObjectName(QStringLiteral("lbFoFelirat"));
    QFont bold = lbFoFelirat->font();
    bold.setBold(true);
    lbFoFelirat->setFont(bold);
    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));

    // The intro of the branch.
    auto* tsFF = new QWidget(pages);
    tsFF->setObjectName(QStringLiteral("tsFF"));
    auto* introLayout = new QVBoxLayout(tsFF);
    introLayout->addWidget(
        wrappedLabel(QStringLiteral("lblFF"),
                     QStringLiteral("Fizetési felszólítás modullal kapcsolatos beállítások."), tsFF));
    introLayout->addStretch();
    pages->addWidget(tsFF);

    // The list page of the templates and the rates.
    auto* tsTorzs = new QWidget(pages);
    tsTorzs->setObjectName(QStringLiteral("tsTorzs"));
    wwgTorzs = new QTableWidget(tsTorzs);
    wwgTorzs->setObjectName(QStringLiteral("wwgTorzs"));
    wwgTorzs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wwgTorzs->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwgTorzs->setSelectionMode(QAbstractItemView::SingleSelection);
    wwgTorzs->verticalHeader()->hide();
    wwgTorzs->setWordWrap(true);
    // The actions are attached to the grid and work only while it has the focus. Otherwise Delete
    // would reach for a list row while an address is being edited, and Enter would open an editor
    // when it should press the default OK button.
    auto action = [this](QAction*& a, const char* name, const char* caption, const QKeySequence& key) {
        a = new QAction(this);
        SetupCaption(a, QString::fromLatin1(name), QString::fromUtf8(caption));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        wwgTorzs->addAction(a);
    };
    action(actTorzsuj, "actTorzsuj", "Ú&j", QKeySequence(Qt::Key_Insert));
    action(actTorzsmod, "actTorzsmod", "&Módosít", QKeySequence(Qt::Key_Return));
    action(actTorzsTorol, "actTorzsTorol", "&Töröl", QKeySequence(Qt::Key_Delete));
    auto button = [tsTorzs](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(tsTorzs);
        SetupCaption(b, QString::fromLatin1(name), QString::fromUtf8(caption));
    };
    button(btnTorzsuj, "btnTorzsuj", "Ú&j");
    button(btnTorzsmod, "btnTorzsmod", "&Módosít");
    button(btnTorzsTorol, "btnTorzsTorol", "&Töröl");
    cbKamat = new QCheckBox(tsTorzs);
    SetupCaption(cbKamat, QStringLiteral("cbKamat"), QStringLiteral("Késedelmi kamat számítása"));
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(cbKamat);
    listButtons->addStretch();
    listButtons->addWidget(btnTorzsuj);
    listButtons->addWidget(btnTorzsmod);
    listButtons->addWidget(btnTorzsTorol);
    auto* listLayout = new QVBoxLayout(tsTorzs);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(wwgTorzs, 1);
    listLayout->addLayout(listButtons);
    pages->addWidget(tsTorzs);

    // The print page.
    auto* tsPrint = new QWidget(pages);
    tsPrint->setObjectName(QStringLiteral("tsFF_NYOMTATAS"));
    auto* lblCim = new QLabel(tsPrint);
    SetupCaption(lblCim, QStringLiteral("lblSzallitoCim"), QStringLiteral("Fejlécen megjelenő címadatok:"));
    edSzallitoCim = new QPlainTextEdit(tsPrint);
    edSzallitoCim->setObjectName(QStringLiteral("edSzallitoCim"));
    lblCim->setBuddy(edSzallitoCim);
    btnSablonInsert = new QPushButton(tsPrint);
    SetupCaption(btnSablonInsert, QStringLiteral("btnSablonInsert"),
                 QStringLiteral("Szállítói profil beillesztése"));
    auto* gbOszlopok = new QGroupBox(tsPrint);
    SetupCaption(gbOszlopok, QStringLiteral("gbOszlopok"), QStringLiteral("Nyomtatandó oszlopok"));
    clbTetelOszlop = new QListWidget(gbOszlopok);
    clbTetelOszlop->setObjectName(QStringLiteral("clbTetelOszlop"));
    auto* columnsLayout = new QVBoxLayout(gbOszlopok);
    columnsLayout->addWidget(clbTetelOszlop);
    cbAllapotCimke = new QCheckBox(tsPrint);
    SetupCaption(cbAllapotCimke, QStringLiteral("cbAllapotCimke"),
                 QStringLiteral("Rontott / Érvénytelen állapotcímke nyomtatása"));
    auto* lblSema = new QLabel(tsPrint);
    SetupCaption(lblSema, QStringLiteral("lblSema"), QStringLiteral("Nyomtatási séma:"));
    cbSema = new QComboBox(tsPrint);
    cbSema->setObjectName(QStringLiteral("cbSema"));
    cbSema->setMinimumContentsLength(24);
    // The filter gives the combo its Backspace key, which clears the chosen scheme.
    cbSema->installEventFilter(this);
    lblSema->setBuddy(cbSema);
    btnSema = new QPushButton(tsPrint);
    SetupCaption(btnSema, QStringLiteral("btnSema"), QStringLiteral("..."));
    btnSema->setFixedWidth(btnSema->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    auto* schemeRow = new QHBoxLayout;
    schemeRow->addWidget(lblSema);
    schemeRow->addWidget(cbSema, 1);
    schemeRow->addWidget(btnSema);
    auto* printLayout = new QVBoxLayout(tsPrint);
    printLayout->setContentsMargins(0, 0, 0, 0);
    printLayout->addWidget(lblCim);
    printLayout->addWidget(edSzallitoCim, 1);
    printLayout->addWidget(btnSablonInsert, 0, Qt::AlignRight);
    printLayout->addWidget(gbOszlopok, 2);
    printLayout->addWidget(cbAllapotCimke);
    printLayout->addLayout(schemeRow);
    pages->addWidget(tsPrint);

    // The balance notices' intro and print page.
    auto* tsEK = new QWidget(pages);
    tsEK->setObjectName(QStringLiteral("tsEK"));
    auto* balanceIntro = new QVBoxLayout(tsEK);
    balanceIntro->addWidget(wrappedLabel(QStringLiteral("lblEK"),
                                         QStringLiteral("Egyenlegközlővel kapcsolatos beállítások."), tsEK));
    balanceIntro->addStretch();
    pages->addWidget(tsEK);
    auto* tsEKPrint = new QWidget(pages);
    tsEKPrint->setObjectName(QStringLiteral("tsEK_NYOMTATAS"));
    auto* lblEKCim = new QLabel(tsEKPrint);
    SetupCaption(lblEKCim, QStringLiteral("lblEKSzallitoCim"),
                 QStringLiteral("Fejlécen megjelenő címadatok:"));
    edEKSzallitoCim = new QPlainTextEdit(tsEKPrint);
    edEKSzallitoCim->setObjectName(QStringLiteral("edEKSzallitoCim"));
    lblEKCim->setBuddy(edEKSzallitoCim);
    auto* balancePrint = new QVBoxLayout(tsEKPrint);
    balancePrint->setContentsMargins(0, 0, 0, 0);
    balancePrint->addWidget(lblEKCim);
    balancePrint->addWidget(edEKSzallitoCim, 1);
    pages->addWidget(tsEKPrint);

    // The e-mail page: the company's SMTP account and this workstation's sender.
    auto* tsMail = new QWidget(pages);
    tsMail->setObjectName(QStringLiteral("tsFF_EMAIL"));
    auto* mailLayout = new QFormLayout(tsMail);
    mailLayout->setContentsMargins(0, 0, 0, 0);
    // The type of the new widget is taken from the member passed in, so the same lambda creates
    // line edits and the port's number field.
    auto mailRow = [tsMail, mailLayout](auto*& field, const char* name, const char* label,
                                        const char* caption) {
        using Field = std::remove_pointer_t<std::remove_reference_t<decltype(field)>>;
        field = new Field(tsMail);
        field->setObjectName(QString::fromLatin1(name));
        auto* l = new QLabel(tsMail);
        SetupCaption(l, QString::fromLatin1(label), QString::fromUtf8(caption));
        l->setBuddy(field);
        mailLayout->addRow(l, field);
    };
    mailRow(edSmtpKiszolgalo, "edSmtpKiszolgalo", "lblSmtpKiszolgalo", "SMTP-kiszolgáló:");
    mailRow(edSmtpPort, "edSmtpPort", "lblSmtpPort", "Port:");
    // The range must be set before a port is loaded: a spin box starts with 0 to 99 and would cut
    // 587 down to 99.
    edSmtpPort->setRange(1, 65535);
    mailRow(edSmtpFelhasznalo, "edSmtpFelhasznalo", "lblSmtpFelhasznalo", "Felhasználónév (hitelesítéshez):");
    mailRow(edSmtpJelszo, "edSmtpJelszo", "lblSmtpJelszo", "Jelszó:");
    edSmtpJelszo->setEchoMode(QLineEdit::Password);
    mailRow(edFeladoNev, "edFeladoNev", "lblFeladoNev", "Feladó neve:");
    mailRow(edFeladoCim, "edFeladoCim", "lblFeladoCim", "Feladó e-mail címe:");
    pages->addWidget(tsMail);

    btnOK = new QPushButton(this);
    SetupCaption(btnOK, QStringLiteral("btnOK"), QStringLiteral("O&K"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(this);
    SetupCaption(btnCancel, QStringLiteral("btnCancel"), QStringLiteral("Mégse"));
    auto* right = new QVBoxLayout;
    right->addWidget(lbFoFelirat);
    right->addWidget(pages, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(fcTreeView1);
    top->addLayout(right, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    // One rate editor serves all calls, so EditInterestRate runs its Setup each time before
    // showing it.
    KamatForm = new TBeallitKamatSzerkesztForm(m_dm, this);

    // The signal can come without an item, for example when the tree has no current item, hence
    // the check.
    connect(fcTreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            SelectPage(item->data(0, Qt::UserRole).toString());
    });
    connect(actTorzsuj, &QAction::triggered, this, [this] { actTorzsujExecute(); });
    connect(actTorzsmod, &QAction::triggered, this, [this] { actTorzsmodExecute(); });
    connect(actTorzsTorol, &QAction::triggered, this, [this] { actTorzsTorolExecute(); });
    // The buttons trigger the actions, so a click and a shortcut take the same path.
    connect(btnTorzsuj, &QPushButton::clicked, actTorzsuj, &QAction::trigger);
    connect(btnTorzsmod, &QPushButton::clicked, actTorzsmod, &QAction::trigger);
    connect(btnTorzsTorol, &QPushButton::clicked, actTorzsTorol, &QAction::trigger);
    connect(wwgTorzs, &QTableWidget::cellDoubleClicked, this, [this] { actTorzsmodExecute(); });
    connect(btnSema, &QPushButton::clicked, this, [this] { btnSemaClick(); });
    connect(btnSablonInsert, &QPushButton::clicked, this, [this] { btnSablonInsertClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The settings are read before a page is selected, because loading a page takes its values
    // from m_settings. The balance address has no load step of its own and is filled here, so OK
    // can read it even if its page was never opened.
    m_settings = ReadReminderSettings(m_connection);
    edEKSzallitoCim->setPlainText(m_settings.balanceSenderAddress);
    // to_regclass gives null for an unknown table. A company without szallitotorzs has no profiles
    // to pick from, and the button stays hidden.
    btnSablonInsert->setVisible(
        m_connection.scalar(QStringLiteral("SELECT to_regclass('szallitotorzs') IS NOT NULL")).toBool());
    // This comes last: it fires the signal connected above and so runs SelectPage, which needs the
    // pages, the settings and the actions in place.
    fcTreeView1->setCurrentItem(fcTreeView1->topLevelItem(0));
}

TDunningBeallitForm::~TDunningBeallitForm() = default;

// Walks the branches and their children alike. Gives null for a key that isn't in the tree, such
// as EK_SABLON when the balance branch isn't offered.
QTreeWidgetItem* TDunningBeallitForm::node(const QString& key) const {
    for (QTreeWidgetItemIterator it(fcTreeView1); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    return nullptr;
}

// Opens the page of a key, from the tree or from a direct call; an unknown key leaves the current
// page as it is. Calling it for the page already shown reads a list page again.
void TDunningBeallitForm::SelectPage(const QString& key) {
    QTreeWidgetItem* item = node(key);
    if (!item)
        return;
    // For another item only the tree selection is changed here. The tree's signal calls this
    // method again, now with the item current, and that second run does the work, so the page
    // isn't loaded twice.
    if (fcTreeView1->currentItem() != item) {
        fcTreeView1->setCurrentItem(item);
        return;
    }
    m_page = key;
    lbFoFelirat->setText(item->text(0));
    if (key == QLatin1String("FF_SABLON") || key == QLatin1String("FF_KAMAT") ||
        key == QLatin1String("EK_SABLON")) {
        pages->setCurrentIndex(ListPage);
        OpenSettingsList();
    } else if (key == QLatin1String("FF_NYOMTATAS")) {
        pages->setCurrentIndex(PrintPage);
        LoadReminderPrintSettings();
    } else if (key == QLatin1String("FF_EMAIL")) {
        pages->setCurrentIndex(MailPage);
        LoadMailSettings();
    } else if (key == QLatin1String("EK_NYOMTATAS")) {
        pages->setCurrentIndex(BalancePrintPage);
    } else {
        // What remains are the two branch roots, each with its own intro.
        pages->setCurrentIndex(key == QLatin1String("EK") ? BalanceIntroPage : IntroPage);
    }
}

bool TDunningBeallitForm::templateList() const {
    return m_page == QLatin1String("FF_SABLON") || m_page == QLatin1String("EK_SABLON");
}

// Any page other than the balance templates gives the reminder table, so callers ask templateList
// first where it matters.
TemplateTable TDunningBeallitForm::listedTable() const {
    return m_page == QLatin1String("EK_SABLON") ? TemplateTable::Balance : TemplateTable::Reminder;
}

// Templates and rates share one grid, and m_page decides which of them fills it. The interest box
// is shown with the rates only.
void TDunningBeallitForm::OpenSettingsList() {
    // The box takes the saved value on the first visit only. Setting it again on a later visit or
    // after a list refresh would lose a change not yet saved.
    if (!m_listVisited)
        cbKamat->setChecked(m_settings.interest);
    m_listVisited = true;
    const bool rates = m_page == QLatin1String("FF_KAMAT");
    cbKamat->setVisible(rates);
    rates ? fillRates() : fillTemplates(listedTable());
}

// Reads the templates again and rebuilds the grid. Row r of the grid belongs to m_templates[r],
// from which CurrentTemplate gets the number, so rows must not be sorted or removed in the grid
// alone.
void TDunningBeallitForm::fillTemplates(TemplateTable table) {
    m_templates.clear();
    resetColumns(wwgTorzs, {FormText(kWindow, QStringLiteral("colMegnevezes")),
                            FormText(kWindow, QStringLiteral("colCim")),
                            FormText(kWindow, QStringLiteral("colAlapertelmezett")),
                            FormText(kWindow, QStringLiteral("colNyelv"))});
    // The name in the current language, the Hungarian one where that is empty.
    const QString code = Konfig().ProgramLanguage;
    // The language code ends in its number: LAN3 gives 3 and the column megnevezes3. A code
    // without a usable number, or one outside 2 to 6, gives the plain megnevezes, as does the
    // setting for single-language templates.
    const int n = code.startsWith(QLatin1String("LAN")) ? code.mid(3).toInt() : 1;
    const QString nameColumn = n >= 2 && n <= 6 && !Konfig().EgynyelvuSablonok
                                   ? QStringLiteral("megnevezes%1").arg(n)
                                   : QStringLiteral("megnevezes");
    // The rows are ordered by the first language's name even when another language is displayed,
    // so their order stays the same in each language. A missing letter language counts as 1.
    QSqlQuery q = m_connection.exec(
        QStringLiteral("SELECT sorszam, coalesce(nullif(%1, ''), megnevezes), cim, "
                       "alapertelmezett, coalesce(nyelv, 1) FROM %2 ORDER BY megnevezes")
            .arg(nameColumn, table == TemplateTable::Reminder ? QStringLiteral("dunning_sablon")
                                                              : QStringLiteral("egyenleg_sablon")));
    while (q.next()) {
        const int row = wwgTorzs->rowCount();
        wwgTorzs->insertRow(row);
        m_templates << q.value(0).toInt();
        // Only the captions rslan1 to rslan3 are used, so a stored 0 is shown as language 1 and a
        // 5 as language 3. The stored value isn't changed.
        const int language = std::clamp(q.value(4).toInt(), 1, 3);
        const QStringList cells = {
            q.value(1).toString(), q.value(2).toString(),
            Text(q.value(3).toInt() != 0 ? QStringLiteral("rsIgen") : QStringLiteral("rsNem")),
            Text(QStringLiteral("rslan%1").arg(language))};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (row % 2 == 1)
                item->setBackground(kAlternateBackground);
            wwgTorzs->setItem(row, c, item);
        }
    }
    fitColumns(wwgTorzs);
    const bool rows = !m_templates.isEmpty();
    // Buttons and actions are enabled separately, as a button only triggers its action and doesn't
    // take over its state. An empty list leaves just the new command.
    for (QAction* a : {actTorzsmod, actTorzsTorol})
        a->setEnabled(rows);
    btnTorzsmod->setEnabled(rows);
    btnTorzsTorol->setEnabled(rows);
}

// Keeps the rates in m_rates in the order of the grid rows. CurrentRateDate and EditInterestRate
// index into it by the current row, so both must be refilled together.
void TDunningBeallitForm::fillRates() {
    m_rates = m_dm.InterestRates();
    resetColumns(wwgTorzs, {FormText(kWindow, QStringLiteral("colDatum")),
                            FormText(kWindow, QStringLiteral("colSzazalek"))});
    wwgTorzs->setRowCount(int(m_rates.size()));
    for (int r = 0; r < m_rates.size(); ++r) {
        const QStringList cells = {cv::DateText(m_rates[r].date), cv::NumberText(m_rates[r].percent, 4)};
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (r % 2 == 1)
                item->setBackground(kAlternateBackground);
            wwgTorzs->setItem(r, c, item);
        }
    }
    fitColumns(wwgTorzs);
    const bool rows = !m_rates.isEmpty();
    for (QAction* a : {actTorzsmod, actTorzsTorol})
        a->setEnabled(rows);
    btnTorzsmod->setEnabled(rows);
    btnTorzsTorol->setEnabled(rows);
}

// Runs its body once per dialog, so a return to the page keeps what was typed there. The flag also
// tells btnOKClick that these widgets hold real values.
void TDunningBeallitForm::LoadReminderPrintSettings() {
    if (m_printLoaded)
        return;
    m_printLoaded = true;
    edSzallitoCim->setPlainText(m_settings.senderAddress);
    cbAllapotCimke->setChecked(m_settings.statusLabel);
    fillSchemes();
    clbTetelOszlop->clear();
    // The items are added in the order of m_settings.columns, and btnOKClick copies the ticks back
    // by position.
    for (const LetterColumnChoice& c : m_settings.columns) {
        auto* item = new QListWidgetItem(Text(c.captionKey), clbTetelOszlop);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(c.shown ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, c.code);
    }
}

// The account is read only when its page is first opened. Without that visit OK doesn't write the
// account at all, so the empty fields can't replace it.
void TDunningBeallitForm::LoadMailSettings() {
    if (m_mailLoaded)
        return;
    m_mailLoaded = true;
    const MailAccount account = ReadMailAccount();
    edSmtpKiszolgalo->setText(account.server);
    edSmtpPort->setValue(account.port);
    edSmtpFelhasznalo->setText(account.user);
    edSmtpJelszo->setText(account.password);
    edFeladoNev->setText(account.senderName);
    edFeladoCim->setText(account.senderAddress);
}

// The graphic schemes of A4 paper; the one saved for the letter is selected.
void TDunningBeallitForm::fillSchemes() {
    cv::FillPrinterSchemeCombo(Konfig().ProgramAzonosito, cbSema, QString::fromUtf8(kReminderSchemeKind),
                               cv::TLapmeretOptions{cv::TLapmeretOption::lmA4}, false);
}

// Lets the user pick a supplier profile and puts its LEIRAS text into the address field. The text
// there is replaced as a whole, and like other edits on this page it is saved only with OK.
void TDunningBeallitForm::btnSablonInsertClick() {
    cv::SqlDataSet profiles(QStringLiteral("Tallozszallito"), &m_connection);
    profiles.setKeepAllColumns(true);
    profiles.setSql(QStringLiteral("SELECT * FROM szallitotorzs ORDER BY sorszam"));
    cv::TTallozSzallitoForm picker(this);
    picker.SetProfiles(&profiles);
    picker.Choose(0);
    // A picker closed without a choice or a query without rows leaves the address untouched.
    if (picker.result() == cv::mrOk && profiles.isActive() && !profiles.isEmpty())
        edSzallitoCim->setPlainText(profiles.fieldByName(QStringLiteral("LEIRAS")).asString());
    // The picker holds a pointer to the data set, so it is detached before the data set is closed.
    picker.SetProfiles(nullptr);
    profiles.close();
}

void TDunningBeallitForm::btnSemaClick() {
    // Refilling the combo selects the scheme saved for the letter, which would drop a choice not
    // yet saved. The name is therefore remembered and looked up again; an index wouldn't do, since
    // the dialog may have added or removed schemes.
    const QString chosen = cbSema->currentText();
    cv::ShowPrinterSchemeDialog();
    fillSchemes();
    const int at = cbSema->findText(chosen);
    // A scheme that was renamed or deleted in the dialog isn't found, and the selection made by
    // the refill stays.
    if (at >= 0)
        cbSema->setCurrentIndex(at);
}

// Backspace on the scheme combo selects nothing, index -1, which btnOKClick turns into an empty
// scheme name. The key is consumed here.
bool TDunningBeallitForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbSema && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        cbSema->setCurrentIndex(-1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Gives 0 when no row is current or the row lies outside the list. Callers treat 0 as no template.
int TDunningBeallitForm::CurrentTemplate() const {
    const int row = wwgTorzs->currentRow();
    return row >= 0 && row < m_templates.size() ? m_templates[row] : 0;
}

// An invalid date plays the part that 0 has for templates: no rate is selected.
QDate TDunningBeallitForm::CurrentRateDate() const {
    const int row = wwgTorzs->currentRow();
    return row >= 0 && row < m_rates.size() ? m_rates[row].date : QDate();
}

void TDunningBeallitForm::SelectRow(int row) {
    wwgTorzs->setCurrentCell(row, 0);
}

// The page decides what a new entry is. On pages without a list the command does nothing.
void TDunningBeallitForm::actTorzsujExecute() {
    if (templateList())
        editTemplate(listedTable(), true);
    else if (m_page == QLatin1String("FF_KAMAT"))
        EditInterestRate(true);
}

// Also reached by a double click, which doesn't pass through the action, so the check for a
// selected entry is made here and doesn't rest on the action being disabled.
void TDunningBeallitForm::actTorzsmodExecute() {
    if (templateList() && CurrentTemplate() != 0)
        editTemplate(listedTable(), false);
    else if (m_page == QLatin1String("FF_KAMAT") && CurrentRateDate().isValid())
        EditInterestRate(false);
}

void TDunningBeallitForm::actTorzsTorolExecute() {
    const bool templates = templateList();
    // On the rates page a valid date must be selected, elsewhere a template on a template page. On
    // the mail page, for instance, templates is false and the method ends before asking anything.
    if (m_page == QLatin1String("FF_KAMAT") ? !CurrentRateDate().isValid()
                                            : !templates || CurrentTemplate() == 0)
        return;
    if (cv::AskQuestion(Message(QStringLiteral("KERDES_CONFIRMDELETE"))) != cv::mrYes)
        return;
    try {
        if (templates)
            m_dm.DeleteTemplate(listedTable(), CurrentTemplate());
        else
            m_dm.DeleteInterestRate(CurrentRateDate());
    } catch (const std::exception& e) {
        cv::ShowError(cv::UserMessage(e));
    }
    // The list is read again after a failure too, so that it shows what the database really holds,
    // for example when someone else has already deleted the entry.
    OpenSettingsList();
}

void TDunningBeallitForm::EditReminderTemplate(bool isNew) {
    editTemplate(TemplateTable::Reminder, isNew);
}

void TDunningBeallitForm::EditBalanceTemplate(bool isNew) {
    editTemplate(TemplateTable::Balance, isNew);
}

// A change takes the number from the current row, so the grid must be showing the list of the same
// table. A new template first asks for its names, because its row can't be created without them;
// cancelling at that point leaves nothing behind.
void TDunningBeallitForm::editTemplate(TemplateTable table, bool isNew) {
    TemplateRecord record;
    if (isNew) {
        TFormFFSablonNev names(this);
        names.Setup(true, {}, 1);
        if (cv::modalRunner().runModal(names) != QDialog::Accepted)
            return;
        try {
            record.number = m_dm.CreateTemplate(table, names.Names(), names.Language());
        } catch (const std::exception& e) {
            cv::ShowError(cv::UserMessage(e));
            return;
        }
    } else {
        record.number = CurrentTemplate();
    }
    // New and existing templates both start from the stored row, so the editor gets the names and
    // the language as the database has them.
    record = m_dm.LoadTemplate(table, record.number);
    TBeallitSablonSzerkesztForm editor(m_dm, table, this);
    editor.Setup(record, isNew);
    // The row of a new template already exists while the editor is open, so a cancel has to remove
    // it. A cancelled change needs nothing, as the editor writes only on OK.
    if (cv::modalRunner().runModal(editor) != QDialog::Accepted && isNew)
        m_dm.DropNewTemplate(table, record.number);
    fillTemplates(table);
    // The position is looked up again by number, since a rename can move the row. After a
    // cancelled new template the number isn't in the list, indexOf gives -1 and no row is
    // selected.
    const int row = int(m_templates.indexOf(record.number));
    if (row >= 0)
        SelectRow(row);
}

// A change without a usable row falls back to a new rate: the editor gets an invalid date and
// opens with today and an empty percent.
void TDunningBeallitForm::EditInterestRate(bool isNew) {
    const int row = wwgTorzs->currentRow();
    if (isNew || row < 0 || row >= m_rates.size())
        KamatForm->Setup(QDate(), 0);
    else
        KamatForm->Setup(m_rates[row].date, m_rates[row].percent);
    if (cv::modalRunner().runModal(*KamatForm) != QDialog::Accepted)
        return;
    // The editor outlives its showing, so the saved date can still be read from it. It may differ
    // from the date the row had before.
    const QDate saved = KamatForm->edDatum->date();
    fillRates();
    // The row is found by date because a changed date can move the rate to another place in the
    // list.
    for (int r = 0; r < m_rates.size(); ++r)
        if (m_rates[r].date == saved)
            SelectRow(r);
}

void TDunningBeallitForm::btnOKClick() {
    // Working on a copy of what was read keeps the saved values of pages that weren't opened, and
    // leaves m_settings unchanged if the write fails.
    ReminderSettings s = m_settings;
    s.interest = cbKamat->isChecked();
    s.balanceBranch = m_balanceBranch;
    s.balanceSenderAddress = edEKSzallitoCim->toPlainText();
    // Before the first visit these widgets are empty. Reading them anyway would wipe the address
    // and the scheme, so the values from m_settings stay in the copy.
    if (m_printLoaded) {
        s.senderAddress = edSzallitoCim->toPlainText();
        s.statusLabel = cbAllapotCimke->isChecked();
        s.printerScheme = cbSema->currentIndex() >= 0 ? cbSema->currentText() : QString();
        // Only the ticks are taken from the list; code and caption stay as they were read. The
        // double limit keeps the index inside both the widget and the settings.
        for (int i = 0; i < clbTetelOszlop->count() && i < s.columns.size(); ++i)
            s.columns[i].shown = clbTetelOszlop->item(i)->checkState() == Qt::Checked;
    }
    try {
        // The visit flags go along, so the writer can tell settings that were on screen from those
        // that weren't.
        WriteReminderSettings(m_connection, s, m_listVisited, m_printLoaded);
        if (m_mailLoaded) {
            MailAccount account;
            account.server = edSmtpKiszolgalo->text().trimmed();
            account.port = edSmtpPort->value();
            account.user = edSmtpFelhasznalo->text().trimmed();
            // The password is the one text that isn't trimmed, because a space at either end may
            // belong to it.
            account.password = edSmtpJelszo->text();
            account.senderName = edFeladoNev->text().trimmed();
            account.senderAddress = edFeladoCim->text().trimmed();
            WriteMailAccount(m_connection, account);
        }
    } catch (const std::exception& e) {
        cv::ShowError(cv::UserMessage(e));
        // The dialog stays open with the entries after an error, so OK can be repeated.
        return;
    }
    accept();
}

// The captions are translated each time the dialog is shown. The page heading is a copy of the
// selected tree item's text, so it is taken over again after the translation.
void TDunningBeallitForm::showEvent(QShowEvent* event) {
    TranslateModuleForm(this);
    if (QTreeWidgetItem* item = fcTreeView1->currentItem())
        lbFoFelirat->setText(item->text(0));
    fcTreeView1->setFocus();
    QDialog::showEvent(event);
}

} // namespace dunning
