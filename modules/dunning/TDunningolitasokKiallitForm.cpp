// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/TDunningolitasokKiallitForm.h"

#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/ListSorting.h"
#include "common/ModuleListGrids.h"
#include "common/TGyorskeresesForm.h"
#include "common/TRichEditPanel.h"
#include "common/WaitCursor.h"
#include "modules/dunning/DunningRoutines.h"
#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/DunningWindowTexts.h"
#include "modules/dunning/ModuleGridKeys.h"
#include "modules/dunning/TDunningKiallitasMegerosiForm.h"
#include "modules/dunning/TDunningNyomtatasForm.h"
#include "modules/dunning/TFizetesiFelszolitasSzamlakForm.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace dunning {

namespace {

// Lists the customers of an input table with their invoice counts, lets the user leave customers
// out, and previews or issues reminder letters to the rest from a chosen template. The engine
// holds the invoices and their skipped state; the grid is a copy in memory that fillCustomers
// rebuilds after each change. Prepare loads the templates and customers, so it has to succeed
// before the window is shown. Preview and OK both take the letter from the edit fields through
// Letter(), so edits made on the second tab go into the reminders, not back into the templates.
const QString kWindow = QStringLiteral("TDunningolitasokKiallitForm");

// The customer list's columns: field, title key and width in characters.
const ModuleGridColumn kCustomerColumns[] = {
    {"UGYFEL_KOD", "colUgyfelkod", 10}, {"UGYFEL_NEV", "colUgyfelnev", 50}, {"SZAMLAK", "colSzamlak", 10}};

// A shortcut set on the returned action works in the window because the action is added to the
// owner, not just parented to it.
QAction* action(QWidget* owner, const QString& name, const QString& caption) {
    auto* a = new QAction(owner);
    SetupCaption(a, name, caption);
    owner->addAction(a);
    return a;
}

} // namespace

// The confirmation and invoice windows have this dialog as Qt parent but belong to unique_ptr
// members. Those are destroyed before the QWidget base deletes its children, and a deleted child
// leaves its parent's list, so neither window is deleted twice.
TDunningolitasokKiallitForm::TDunningolitasokKiallitForm(cv::DbConnection& connection,
                                                         const QString& inputTable, QWidget* parent)
    : QDialog(parent)
    , m_connection(connection)
    , m_engine(connection)
    , m_confirmation(std::make_unique<TDunningKiallitasMegerosiForm>(this))
    , m_invoices(std::make_unique<TFizetesiFelszolitasSzamlakForm>(m_engine, this)) {
    SetupCaption(this, kWindow, QStringLiteral("Fizetési felszólítás"));
    InstallHelpTopic(this, QStringLiteral("lapok_dunningkeszites.htm"));
    setMinimumSize(610, 440);
    // The engine needs its input table before Prepare, since fillCustomers asks it for the
    // customers there.
    m_engine.SetInputTable(inputTable);

    actKiveti = action(this, QStringLiteral("actKiveti"), QStringLiteral("Kivetít"));
    actFejlecKihagy = action(this, QStringLiteral("actFejlecKihagy"), QStringLiteral("Kihagy"));
    actFejlecKihagy->setShortcut(QKeySequence(Qt::Key_Delete));
    actPreview = action(this, QStringLiteral("actPreview"), QStringLiteral("Nyomtatási előkép"));
    actPreview->setShortcut(QKeySequence(Qt::Key_F9));
    actFrissit = action(this, QStringLiteral("actFrissit"), QStringLiteral("Frissítés"));
    actBezar = action(this, QStringLiteral("actBezar"), QStringLiteral("Bezár"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* customers = new QWidget;
    SetupCaption(customers, QStringLiteral("tsUgyfelek"), QStringLiteral("Ügyfelek"));
    auto* toolBar = new QToolBar(customers);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addAction(actKiveti);
    toolBar->addAction(actFejlecKihagy);
    toolBar->addAction(actPreview);
    mnuSorrend = new QMenu(toolBar);
    mnuSorrend->setObjectName(QStringLiteral("mnuSorrend"));
    auto* sortButton = new QToolButton(toolBar);
    SetupCaption(sortButton, QStringLiteral("tbSorrend"), QStringLiteral("Sorrend"));
    sortButton->setMenu(mnuSorrend);
    sortButton->setPopupMode(QToolButton::InstantPopup);
    toolBar->addWidget(sortButton);
    addGroupSzamlak = new cv::MemDataSet(QStringLiteral("addGroupSzamlak"), this);
    addGroupSzamlak->addField(QStringLiteral("UGYFEL_KOD"), cv::FieldType::Integer);
    addGroupSzamlak->addField(QStringLiteral("UGYFEL_NEV"), cv::FieldType::String, 100);
    // The unit is added only to the displayed text: 3 shows as "3 " followed by the rsdarabroviden
    // text. The field itself keeps the bare integer, which currentCustomer reads back with toInt.
    addGroupSzamlak->addField(QStringLiteral("SZAMLAK"), cv::FieldType::Integer).onGetText =
        [](const cv::Field&, const QVariant& v) {
            return QLocale().toString(v.toInt()) + QLatin1Char(' ') + Text(QStringLiteral("rsdarabroviden"));
        };
    // The number of skipped invoices stays hidden as a column, but the row style and
    // updateSkipCaption depend on it.
    addGroupSzamlak->addField(QStringLiteral("KIHAGYVA"), cv::FieldType::Integer).visible = false;
    for (const ModuleGridColumn& c : kCustomerColumns)
        addGroupSzamlak->fieldByName(QString::fromLatin1(c.field)).displayWidth = c.width;
    dsGroupSzamlak = new cv::DataSource(QStringLiteral("dsGroupSzamlak"), this);
    dsGroupSzamlak->setDataSet(addGroupSzamlak);
    grdUgyfelek = new cv::DataGrid(QStringLiteral("grdUgyfelek"), customers);
    grdUgyfelek->setDataSource(dsGroupSzamlak);
    grdUgyfelek->setGridReadOnly(true);
    grdUgyfelek->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdUgyfelek->gridModel()->setAlternateColor(QColor(246, 246, 246));
    grdUgyfelek->gridModel()->setRowStyle(
        cv::SkippedCustomerRowStyle(QStringLiteral("SZAMLAK"), QStringLiteral("KIHAGYVA")));
    GyorskeresesForm = new cv::TGyorskeresesForm(this);
    grdUgyfelek->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* popup = new QMenu(grdUgyfelek);
    popup->setObjectName(QStringLiteral("pmUgyfelek"));
    popup->addAction(actKiveti);
    popup->setDefaultAction(actKiveti);
    popup->addAction(actFejlecKihagy);
    popup->addSeparator();
    pmSorrend = popup->addMenu(QString());
    SetupCaption(pmSorrend, QStringLiteral("pmSorrend"), QStringLiteral("Sorrend"));
    // The requested position is in viewport coordinates for a scroll area, so it is mapped through
    // the viewport; mapping through the grid itself would shift the menu by the header's size.
    connect(grdUgyfelek, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(grdUgyfelek->viewport()->mapToGlobal(at)); });
    // A click on the sorted column's title reverses the order, a click on another title starts
    // ascending. Sorted by SZAMLAK ascending, a click on SZAMLAK gives descending, and a click on
    // UGYFEL_KOD after that gives ascending.
    connect(grdUgyfelek, &cv::DataGrid::titleButtonClick, this, [this](const QString& field) {
        SortCustomers(field, field == m_sortField ? !m_ascending : true);
    });
    InstallModuleGridKeys(
        grdUgyfelek, GyorskeresesForm, [this] { actKivetiExecute(); },
        [this](const QString& field) { SortCustomers(field, true); });
    grdUgyfelek->horizontalHeader()->setStretchLastSection(true);
    auto* customerLayout = new QVBoxLayout(customers);
    customerLayout->addWidget(toolBar);
    customerLayout->addWidget(grdUgyfelek);
    PageControl1->addTab(customers, QStringLiteral("Ügyfelek"));

    auto* letter = new QWidget;
    SetupCaption(letter, QStringLiteral("tsSablonok"), QStringLiteral("Sablonok"));
    auto* templateLabel = new QLabel(letter);
    SetupCaption(templateLabel, QStringLiteral("lblSablon"), QStringLiteral("Sablon:"));
    AlapSzovegCombo = new QComboBox(letter);
    AlapSzovegCombo->setObjectName(QStringLiteral("AlapSzovegCombo"));
    auto* titleLabel = new QLabel(letter);
    SetupCaption(titleLabel, QStringLiteral("lblCim"), QStringLiteral("Cím:"));
    edCim = new QLineEdit(letter);
    edCim->setObjectName(QStringLiteral("edCim"));
    // The line edit cuts longer text at 50 characters, and this applies to a template's title set
    // by ChooseTemplate as well as to typing.
    edCim->setMaxLength(50);
    // Editor 0 is the upper text and editor 1 the lower one; ChooseTemplate and Letter rely on the
    // same indexes.
    RichEditPanel = new cv::TRichEditPanel(2, letter);
    RichEditPanel->setObjectName(QStringLiteral("RichEditPanel"));
    RichEditPanel->SetEditorCaption(0, FormText(kWindow, QStringLiteral("msgFelsoSzoveg")));
    RichEditPanel->SetEditorCaption(1, FormText(kWindow, QStringLiteral("msgAlsoSzoveg")));
    auto* head = new QHBoxLayout;
    head->addWidget(templateLabel);
    head->addWidget(AlapSzovegCombo, 1);
    head->addWidget(titleLabel);
    head->addWidget(edCim, 2);
    auto* letterLayout = new QVBoxLayout(letter);
    letterLayout->addLayout(head);
    letterLayout->addWidget(RichEditPanel, 1);
    PageControl1->addTab(letter, QStringLiteral("Sablonok"));

    // The list stays empty here; Prepare fills it after the translation.
    cbAutoKihagy = new QComboBox(this);
    cbAutoKihagy->setObjectName(QStringLiteral("cbAutoKihagy"));
    cbAutoKihagy->setToolTip(FormText(kWindow, QStringLiteral("msgAutomataKihagyas")));
    btnOK = new QPushButton(this);
    SetupCaption(btnOK, QStringLiteral("btnOK"), QStringLiteral("OK"));
    btnOK->setDefault(true);
    btnMegse = new QPushButton(this);
    SetupCaption(btnMegse, QStringLiteral("btnMegse"), QStringLiteral("Mégse"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cbAutoKihagy);
    bottom->addStretch();
    bottom->addWidget(btnOK);
    bottom->addWidget(btnMegse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(bottom);
    resize(760, 520);

    connect(actKiveti, &QAction::triggered, this, [this] { actKivetiExecute(); });
    connect(grdUgyfelek, &QAbstractItemView::doubleClicked, this, [this] { actKivetiExecute(); });
    connect(actFejlecKihagy, &QAction::triggered, this, [this] { actFejlecKihagyExecute(); });
    connect(actPreview, &QAction::triggered, this, [this] { actPreviewExecute(); });
    connect(actFrissit, &QAction::triggered, this, [this] { actFrissitExecute(); });
    connect(actBezar, &QAction::triggered, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnMegse, &QPushButton::clicked, this, &QDialog::reject);
    // The skip action's caption depends on the current customer, so it follows each move in the
    // list.
    connect(addGroupSzamlak, &cv::DataSet::afterScroll, this, [this] { updateSkipCaption(); });
    // activated is emitted only for a user's choice, so the setCurrentIndex inside ChooseTemplate
    // does not call it again.
    connect(AlapSzovegCombo, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { ChooseTemplate(i); });
    connect(cbAutoKihagy, qOverload<int>(&QComboBox::activated), this, [this](int i) { AutoSkipChanged(i); });
    // Connected after both tabs were added, so building the pages does not trigger it. The skip
    // action's Delete shortcut belongs to the whole dialog; disabling the action off the customer
    // tab keeps it from acting while the letter is being edited.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int tab) {
        cbAutoKihagy->setVisible(tab == 0);
        actKiveti->setEnabled(tab == 0);
        actFejlecKihagy->setEnabled(tab == 0);
    });
}

TDunningolitasokKiallitForm::~TDunningolitasokKiallitForm() = default;

// Returns false, with nothing filled, when there is no template to write a letter from. The
// translation runs first because the combo entries, the sort menus and the warning take their
// texts afterwards.
bool TDunningolitasokKiallitForm::Prepare() {
    TranslateModuleForm(this);
    if (!m_engine.TemplatesExist()) {
        cv::ShowWarning(cv::MessageText::keyedText(QStringLiteral("msgNincsFizSablon"),
                                                   FormText(kWindow, QStringLiteral("msgNincsFizSablon"))));
        return false;
    }
    const QSignalBlocker block(cbAutoKihagy);
    cbAutoKihagy->clear();
    // The order is fixed by AutoSkipChanged, which reads index 1 as OnlyNew, 2 as OnlyEarlier and
    // anything else as All.
    cbAutoKihagy->addItems({Text(QStringLiteral("rsOsszestetel")), Text(QStringLiteral("rscsakuj")),
                            Text(QStringLiteral("rscsakkorabbiak"))});
    m_templates = m_engine.Templates();
    AlapSzovegCombo->clear();
    // The combo's entries are in the order of m_templates, so a combo index is also an index into
    // that list. ChooseTemplate and Letter use it that way.
    for (const ReminderTemplate& t : std::as_const(m_templates))
        AlapSzovegCombo->addItem(t.name, t.number);
    ChooseTemplate(0);
    fillCustomers();
    PageControl1->setCurrentIndex(0);
    // This only resets what the combo shows. AutoSkipChanged does not run, so no skip rule is
    // applied to the engine here.
    cbAutoKihagy->setCurrentIndex(0);
    return true;
}

void TDunningolitasokKiallitForm::showEvent(QShowEvent* event) {
    // Only the first show moves the focus to the customer list; showing the window again leaves
    // the focus where it was.
    if (!m_shown) {
        m_shown = true;
        grdUgyfelek->setFocus();
    }
    QDialog::showEvent(event);
}

// Overwrites the title and both texts, so changes typed for the previous template are lost. An
// index outside the list, such as -1 from an empty combo, leaves the fields as they are.
void TDunningolitasokKiallitForm::ChooseTemplate(int index) {
    if (index < 0 || index >= m_templates.size())
        return;
    const ReminderTemplate& t = m_templates[index];
    AlapSzovegCombo->setCurrentIndex(index);
    edCim->setText(t.title);
    RichEditPanel->SetText(0, t.upperText);
    RichEditPanel->SetText(1, t.lowerText);
}

// Builds the letter from the fields as edited, taking only the number and the language from the
// template. Without a valid choice the number is 0 and the language 1. It queries the database and
// so may throw, which is why both callers call it inside their try block.
ReminderLetter TDunningolitasokKiallitForm::Letter() const {
    ReminderLetter letter;
    const int index = AlapSzovegCombo->currentIndex();
    letter.templateNumber = index >= 0 && index < m_templates.size() ? m_templates[index].number : 0;
    letter.title = edCim->text();
    letter.upperText = RichEditPanel->Text(0);
    // The date is written as a letter of the chosen template's language writes it.
    const int language = index >= 0 && index < m_templates.size() ? m_templates[index].language : 1;
    // The day comes from the database server, so a workstation with a wrong clock does not misdate
    // the letter.
    const QDate today = m_connection.scalar(QStringLiteral("SELECT current_date")).toDate();
    // Date placeholders are replaced in the lower text only; the upper text goes into the letter
    // as it stands.
    letter.lowerText = ReplaceLetterDatePlaceholders(RichEditPanel->Text(1), today, language);
    return letter;
}

// Returns a copy of the current row, or nothing when the list is closed or empty. Being a copy, it
// stays valid after fillCustomers closes and refills the dataset.
std::optional<InputCustomer> TDunningolitasokKiallitForm::currentCustomer() const {
    if (!addGroupSzamlak->isActive() || addGroupSzamlak->isEmpty())
        return std::nullopt;
    InputCustomer c;
    c.code = addGroupSzamlak->fieldValue(QStringLiteral("UGYFEL_KOD"));
    c.name = addGroupSzamlak->fieldValue(QStringLiteral("UGYFEL_NEV")).toString();
    c.invoices = addGroupSzamlak->fieldValue(QStringLiteral("SZAMLAK")).toInt();
    c.skipped = addGroupSzamlak->fieldValue(QStringLiteral("KIHAGYVA")).toInt();
    return c;
}

void TDunningolitasokKiallitForm::SortCustomers(const QString& field, bool ascending) {
    m_sortField = field;
    m_ascending = ascending;
    fillCustomers();
}

// The entries are made once, with the window's texts; afterwards only the sort's entry is ticked (an
// entry that was just chosen must not be deleted under its own signal).
void TDunningolitasokKiallitForm::buildSortMenus() {
    // Both menus are filled in the same pass, so testing one is enough. Choosing the entry that is
    // already ticked makes Qt untick it, and this loop ticks it again. setChecked does not emit
    // triggered, so no new sort starts.
    if (!mnuSorrend->isEmpty()) {
        for (QMenu* menu : {mnuSorrend, pmSorrend})
            for (QAction* a : menu->actions())
                a->setChecked(a->property("sortField").toString() == m_sortField &&
                              a->property("sortAscending").toBool() == m_ascending);
        return;
    }
    // Each of the three columns gets an ascending and a descending entry, six in each menu. The
    // field and direction are stored as properties so that later calls can find the entry to tick.
    for (QMenu* menu : {mnuSorrend, pmSorrend}) {
        for (const ModuleGridColumn& c : kCustomerColumns)
            for (const bool ascending : {true, false}) {
                const QString name = QString::fromLatin1(c.field);
                QAction* a = menu->addAction(
                    cv::SortCaption(FormText(kWindow, QString::fromLatin1(c.key)), ascending));
                a->setCheckable(true);
                a->setChecked(name == m_sortField && ascending == m_ascending);
                a->setProperty("sortField", name);
                a->setProperty("sortAscending", ascending);
                connect(a, &QAction::triggered, this,
                        [this, name, ascending] { SortCustomers(name, ascending); });
            }
    }
}

// Reads the customers again, sorted as chosen (names in Hungarian order), on the customer that was
// current, else on the same row.
void TDunningolitasokKiallitForm::fillCustomers() {
    // The row number and the customer must be read before the dataset is closed below. Row 1
    // stands in when the list is not open yet or has no current record.
    const int row = std::max(1, addGroupSzamlak->isActive() ? addGroupSzamlak->recNo() : 1);
    const std::optional<InputCustomer> was = currentCustomer();
    // Fetched before the dataset is touched, so an error in the query leaves the old list on
    // screen.
    const QList<InputCustomer> customers = m_engine.Customers();
    addGroupSzamlak->disableControls();
    addGroupSzamlak->close();
    // The sort is off while the rows are appended and is set once after the last one.
    addGroupSzamlak->setSort(QString());
    addGroupSzamlak->open();
    for (const InputCustomer& c : customers) {
        addGroupSzamlak->append();
        addGroupSzamlak->fieldByName(QStringLiteral("UGYFEL_KOD")).setValue(c.code);
        addGroupSzamlak->fieldByName(QStringLiteral("UGYFEL_NEV")).setValue(c.name);
        addGroupSzamlak->fieldByName(QStringLiteral("SZAMLAK")).setValue(c.invoices);
        addGroupSzamlak->fieldByName(QStringLiteral("KIHAGYVA")).setValue(c.skipped);
        addGroupSzamlak->post();
    }
    // Gives for example "SZAMLAK DESC". It has to come before the search below, since the fallback
    // row number counts in the sorted order.
    addGroupSzamlak->setSort(m_sortField + (m_ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
    bool found = false;
    if (was) {
        addGroupSzamlak->first();
        while (!found && !addGroupSzamlak->eof()) {
            // Code and name must both match, the same pair that identifies a customer to the
            // engine in ToggleCustomer and Setup.
            found = addGroupSzamlak->fieldValue(QStringLiteral("UGYFEL_KOD")) == was->code &&
                    addGroupSzamlak->fieldValue(QStringLiteral("UGYFEL_NEV")).toString() == was->name;
            if (!found)
                addGroupSzamlak->next();
        }
    }
    // The customer may be gone after a refresh. If row 5 was current and 4 rows remain, row 4
    // becomes current.
    if (!found && !addGroupSzamlak->isEmpty())
        addGroupSzamlak->setRecNo(std::min(row, addGroupSzamlak->recordCount()));
    addGroupSzamlak->enableControls();
    ShowModuleGridColumns(grdUgyfelek, kWindow, kCustomerColumns, m_sortField, m_ascending);
    buildSortMenus();
    updateSkipCaption();
}

void TDunningolitasokKiallitForm::updateSkipCaption() {
    const std::optional<InputCustomer> c = currentCustomer();
    // The action offers to put a customer back only when all of its invoices are skipped: 3 of 3
    // gives rsVisszatesz, 2 of 3 still gives rsKihagy. An empty list also gives rsKihagy.
    const bool allSkipped = c && c->skipped >= c->invoices;
    actFejlecKihagy->setText(Text(allSkipped ? QStringLiteral("rsVisszatesz") : QStringLiteral("rsKihagy")));
}

void TDunningolitasokKiallitForm::actFrissitExecute() {
    fillCustomers();
}

void TDunningolitasokKiallitForm::actFejlecKihagyExecute() {
    if (const std::optional<InputCustomer> c = currentCustomer()) {
        m_engine.ToggleCustomer(c->code, c->name);
        fillCustomers();
    }
}

void TDunningolitasokKiallitForm::actKivetiExecute() {
    const std::optional<InputCustomer> c = currentCustomer();
    if (!c)
        return;
    m_invoices->Setup(c->code, c->name);
    cv::modalRunner().runModal(*m_invoices);
    // The list is read again however the invoice window was closed, so the skipped counts match
    // the engine.
    fillCustomers();
}

void TDunningolitasokKiallitForm::AutoSkipChanged(int index) {
    m_engine.ApplyAutoSkip(index == 1   ? AutoSkip::OnlyNew
                           : index == 2 ? AutoSkip::OnlyEarlier
                                        : AutoSkip::All);
    fillCustomers();
}

void TDunningolitasokKiallitForm::actPreviewExecute() {
    if (m_engine.CountIncluded() == 0) {
        cv::ShowWarning(Message(QStringLiteral("MSG_OSSZES_SZAMLA_KIHAGYVA")));
        return;
    }
    // Stays -1 until the engine has returned a preview number, so the error path knows whether
    // there is a preview to drop.
    int n = -1;
    try {
        // Declared outside the inner block so that it outlives the wait cursor, which must end
        // before the preview opens. It is still inside the try, so it is destroyed before
        // DropPreview runs on either path.
        std::unique_ptr<TDunningNyomtatasForm> print;
        {
            cv::WaitCursor wait;
            n = m_engine.IssuePreview(Letter(), m_confirmation->isVisible() &&
                                                    m_confirmation->cbSablonValtas->isChecked());
            print = std::make_unique<TDunningNyomtatasForm>(m_connection);
            // Number 3 reads tmp_fejlec3 and tmp_tetel3. The empty list takes every row, since
            // these tables belong to this preview alone, and false keeps the letters from being
            // stamped as printed.
            print->Load(QStringLiteral("tmp_fejlec%1").arg(n), QStringLiteral("tmp_tetel%1").arg(n), {},
                        false);
        }
        // Printing is not allowed from here, because these reminders have not been issued.
        print->ShowPreview(this, false);
    } catch (const std::exception& e) {
        if (n >= 0)
            m_engine.DropPreview(n);
        cv::ShowError(cv::UserMessage(e));
        return;
    }
    m_engine.DropPreview(n);
}

void TDunningolitasokKiallitForm::btnOKClick() {
    if (m_engine.CountIncluded() == 0) {
        cv::ShowWarning(Message(QStringLiteral("MSG_OSSZES_SZAMLA_KIHAGYVA")));
        return;
    }
    // Cancelling the confirmation returns to this window with nothing issued. The confirmation
    // object lives as long as the dialog, so its check boxes and copy count can still be read
    // after it closes.
    if (cv::modalRunner().runModal(*m_confirmation) != QDialog::Accepted)
        return;
    try {
        cv::WaitCursor wait;
        // Keeps the numbers of the reminders just issued, which limit the printing below to this
        // run.
        m_issued = m_engine.IssueReminders(Letter(), m_confirmation->cbSablonValtas->isChecked());
    } catch (const std::exception& e) {
        // Nothing of the run is left in the database; the user's letter stays in the window.
        cv::ShowError(Message(QStringLiteral("MSG_DUNNING_KIALLITAS_HIBA"), {cv::UserMessage(e).text()}));
        return;
    }
    // Printing has its own try because the reminders are already issued by now. A printing error
    // is reported, but the dialog still closes as accepted; staying open would invite a second OK
    // for the same invoices.
    if (m_confirmation->cbAzonnaliNyomtatas->isChecked()) {
        try {
            TDunningNyomtatasForm print(m_connection);
            // The numbers are needed here because Load takes an empty list to mean every row of
            // the table. With true, PrintIssued also stamps the letters after printing them.
            print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), m_issued, true);
            print.PrintIssued(m_confirmation->sePeldanyszam->value());
        } catch (const std::exception& e) {
            cv::ShowError(Message(QStringLiteral("MSG_DUNNING_NYOMTATAS_HIBA"), {cv::UserMessage(e).text()}));
        }
    }
    accept();
}

} // namespace dunning
