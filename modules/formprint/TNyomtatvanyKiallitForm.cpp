// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/formprint/TNyomtatvanyKiallitForm.h"

#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/LanguageFormats.h"
#include "common/ModuleListGrids.h"
#include "common/TGyorskeresesForm.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "modules/formprint/FormprintTexts.h"
#include "modules/formprint/TKonfig.h"
#include "modules/formprint/TNyomtatvanySzamlakForm.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"
#include "platform/Registry.h"
#include "printing/PrintHelpers.h"
#include "printing/preview/TSPreviewForm1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace formprint {

namespace {

// Runs the form-issue window: the user picks printer, paper and entries on one page and leaves
// customers out on the other, then prints through a preview. The constructor builds the fixed
// widgets, Prepare() adds the entry fields the definition file asks for, and the first show event
// loads customers, printers and paper sizes. m_section names the definition section in use, either
// the form's own or its landscape variant, and paper, help and printing follow it. Skip marks live
// in the database table, so the customer list is read again after each change.
const QString kWindow = QStringLiteral("TNyomtatvanyKiallitForm");
const QString kPrinterValue = QStringLiteral("Nyomtatvány modul");
// Compared with the caller's module name in buildEntries(), where it switches the refund option
// off.
const QString kCaller_Incoming = QStringLiteral("CVZ/Bejövő számlalista");
// The smallest window size, and in buildEntries() also the base from which the opening size is
// worked out.
constexpr int kMinHeight = 246;
constexpr int kMinWidth = 480;

// A function and not a constant, because the host sets ProgramAzonosito at run time; each host
// program thus keeps its own printer choice.
QString printerKey() {
    return QStringLiteral("Software\\Corvantis\\%1\\Beállítások\\Nyomtatás").arg(Konfig().ProgramAzonosito);
}

QAction* action(QWidget* owner, const QString& name, const QString& caption) {
    auto* a = new QAction(owner);
    SetupCaption(a, name, caption);
    // A shortcut works only for an action that has been added to a widget; being the action's
    // parent is not enough.
    owner->addAction(a);
    return a;
}

// The box holds text, not a number, and PageSetup() hands it on unchanged. "12,5", ".5" and an
// empty box are accepted, "-3" and "1.2.3" are not.
QLineEdit* sizeBox(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Digits and one decimal separator, a point or a comma alike.
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d*([.,]\\d*)?$")), e));
    e->setMaximumWidth(80);
    return e;
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption) {
    auto* l = new QLabel(parent);
    SetupCaption(l, name, caption);
    return l;
}

// A sheet of paper with lines of text, upright or lying, beside its orientation button.
QPixmap orientationPicture(bool landscape) {
    const QSize sheet = landscape ? QSize(34, 24) : QSize(24, 34);
    QPixmap picture(36, 36);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    // Centres the sheet in the 36 x 36 picture: the upright 24 x 34 sheet starts at (6, 1), the
    // lying 34 x 24 one at (1, 6).
    const QRect page(QPoint((36 - sheet.width()) / 2, (36 - sheet.height()) / 2), sheet);
    p.setPen(QColor(96, 96, 96));
    p.setBrush(Qt::white);
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height,
    // so the rectangle is shrunk by one to keep the outline within the sheet.
    p.drawRect(page.adjusted(0, 0, -1, -1));
    p.setPen(QColor(64, 64, 160));
    // The upright sheet runs from y = 1 to 34 and gets seven lines (6, 10 ... 30); the lying one
    // runs from 6 to 29 and gets four (11, 15, 19, 23).
    for (int y = page.top() + 5; y < page.bottom() - 3; y += 4)
        p.drawLine(page.left() + 4, y, page.right() - 4, y);
    return picture;
}

// Maps a definition section to the middle part of its help page's name. The keys are upper case
// and carry no FEKVO, because HelpPage() brings the section name to that form before it looks
// here. Both envelope sizes share one page.
const QHash<QString, QString>& helpTopics() {
    static const QHash<QString, QString> topics = {
        {QStringLiteral("AJANLOTT"), QStringLiteral("KonyveltKuld")},
        {QStringLiteral("UTALAS"), QStringLiteral("AtutMegb")},
        {QStringLiteral("CSEKK"), QStringLiteral("Keszpenz_atutalasi_megbizas")},
        {QStringLiteral("KONYVELT_KULD_ES_TAVM"), QStringLiteral("KonyveltKuldTavm")},
        {QStringLiteral("UTANVETEL"), QStringLiteral("Utanveteli_lap")},
        {QStringLiteral("BORITEK2211"), QStringLiteral("Boritek")},
        {QStringLiteral("BORITEK2316"), QStringLiteral("Boritek")},
    };
    return topics;
}

} // namespace

// The connection is borrowed and must outlive the form, since m_dm keeps a reference to it. The
// window is not ready for use after construction: Prepare() has to follow before it is shown.
TNyomtatvanyKiallitForm::TNyomtatvanyKiallitForm(cv::DbConnection& connection, const QString& table,
                                                 const QString& formId, const QString& callerModule,
                                                 QWidget* parent)
    : QDialog(parent)
    , m_connection(connection)
    , m_dm(connection)
    , m_formId(formId)
    , m_caller(callerModule)
    , m_section(formId)
    , m_print(std::make_unique<TNyomtatvanyNyomtatasForm>()) {
    SetupCaption(this, kWindow, QStringLiteral("Nyomtatvány"));
    // Raises on a table name that is not a plain identifier, so such a name ends the construction
    // before any widget is made.
    m_dm.SetTable(table);
    // The dialog works on the same m_dm and so sees the same table and skip marks. It has two
    // owners, this member and the Qt parent, but members are destroyed before the QDialog base,
    // and a deleted child leaves its parent's list, so it is freed once.
    m_documents = std::make_unique<TNyomtatvanySzamlakForm>(m_dm, m_caller, this);

    actKiveti = action(this, QStringLiteral("actKiveti"), QStringLiteral("Kivetít"));
    actFejlecKihagy = action(this, QStringLiteral("actFejlecKihagy"), QStringLiteral("Kihagy"));
    actFejlecKihagy->setShortcut(QKeySequence(Qt::Key_Delete));
    // The action belongs to the whole dialog, so Delete would reach it from the settings page too;
    // PageControl1Change() disables it there.
    actFejlecKihagy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    actBezar = action(this, QStringLiteral("actBezar"), QStringLiteral("Mégse"));
    actBezar->setToolTip(QStringLiteral("Bezár"));
    actFrissit = action(this, QStringLiteral("actFrissit"), QStringLiteral("Frissítés"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    tsBeallitasok = new QWidget;
    SetupCaption(tsBeallitasok, QStringLiteral("tsBeallitasok"), QStringLiteral("Beállítások"));
    auto* printerGroup = new QGroupBox(tsBeallitasok);
    SetupCaption(printerGroup, QStringLiteral("gbNyomtato"), QStringLiteral("Nyomtató"));
    cbNyomtato = new QComboBox(printerGroup);
    cbNyomtato->setObjectName(QStringLiteral("cbNyomtato"));
    (new QVBoxLayout(printerGroup))->addWidget(cbNyomtato);

    auto* orientationGroup = new QGroupBox(tsBeallitasok);
    SetupCaption(orientationGroup, QStringLiteral("gbIrasirany"), QStringLiteral("Írásirány"));
    TajolasAllo = new QRadioButton(orientationGroup);
    SetupCaption(TajolasAllo, QStringLiteral("TajolasAllo"), QStringLiteral("Álló"));
    Tajolasfekvo = new QRadioButton(orientationGroup);
    SetupCaption(Tajolasfekvo, QStringLiteral("Tajolasfekvo"), QStringLiteral("Fekvő"));
    imgAllo = new QLabel(orientationGroup);
    imgAllo->setObjectName(QStringLiteral("imgAllo"));
    imgAllo->setPixmap(orientationPicture(false));
    imgFekvo = new QLabel(orientationGroup);
    imgFekvo->setObjectName(QStringLiteral("imgFekvo"));
    imgFekvo->setPixmap(orientationPicture(true));
    auto* orientationLayout = new QGridLayout(orientationGroup);
    orientationLayout->addWidget(imgAllo, 0, 0, Qt::AlignHCenter);
    orientationLayout->addWidget(imgFekvo, 0, 1, Qt::AlignHCenter);
    orientationLayout->addWidget(TajolasAllo, 1, 0);
    orientationLayout->addWidget(Tajolasfekvo, 1, 1);

    auto* paperGroup = new QGroupBox(tsBeallitasok);
    SetupCaption(paperGroup, QStringLiteral("gbPapirMeret"), QStringLiteral("Papír méret (mm)"));
    edPWidth = sizeBox(paperGroup, QStringLiteral("edPWidth"));
    edPHeight = sizeBox(paperGroup, QStringLiteral("edPHeight"));
    auto* paperLayout = new QGridLayout(paperGroup);
    paperLayout->addWidget(label(paperGroup, QStringLiteral("lblSzelesseg"), QStringLiteral("Szélesség:")), 0,
                           0);
    paperLayout->addWidget(edPWidth, 0, 1);
    paperLayout->addWidget(label(paperGroup, QStringLiteral("lblMagassag"), QStringLiteral("Magasság:")), 1,
                           0);
    paperLayout->addWidget(edPHeight, 1, 1);

    auto* marginGroup = new QGroupBox(tsBeallitasok);
    SetupCaption(marginGroup, QStringLiteral("gbMargo"), QStringLiteral("Margó beállítások (mm)"));
    edMFelso = sizeBox(marginGroup, QStringLiteral("edMFelso"));
    edMAlso = sizeBox(marginGroup, QStringLiteral("edMAlso"));
    edMBal = sizeBox(marginGroup, QStringLiteral("edMBal"));
    edMJobb = sizeBox(marginGroup, QStringLiteral("edMJobb"));
    auto* marginLayout = new QGridLayout(marginGroup);
    marginLayout->addWidget(label(marginGroup, QStringLiteral("lblFelso"), QStringLiteral("Felső:")), 0, 0);
    marginLayout->addWidget(edMFelso, 0, 1);
    marginLayout->addWidget(label(marginGroup, QStringLiteral("lblAlso"), QStringLiteral("Alsó:")), 0, 2);
    marginLayout->addWidget(edMAlso, 0, 3);
    marginLayout->addWidget(label(marginGroup, QStringLiteral("lblBal"), QStringLiteral("Bal:")), 1, 0);
    marginLayout->addWidget(edMBal, 1, 1);
    marginLayout->addWidget(label(marginGroup, QStringLiteral("lblJobb"), QStringLiteral("Jobb:")), 1, 2);
    marginLayout->addWidget(edMJobb, 1, 3);

    pnlOpciok = new QWidget(tsBeallitasok);
    pnlOpciok->setObjectName(QStringLiteral("pnlOpciok"));
    cbOsszegAlt = new QCheckBox(pnlOpciok);
    SetupCaption(cbOsszegAlt, QStringLiteral("cbOsszegAlt"), QStringLiteral("Fennmaradó összeg nyomtatása"));
    cbOsszegAlt->setToolTip(QStringLiteral(
        "Csak a ki nem egyenlített összegrészek figyelembevétele a teljes bruttó összegek helyett"));
    cbOsszegVissza = new QCheckBox(pnlOpciok);
    SetupCaption(cbOsszegVissza, QStringLiteral("cbOsszegVissza"),
                 QStringLiteral("Nyomtatás visszautaláshoz"));
    cbOsszegVissza->setToolTip(QStringLiteral("Negatív végösszegek abszolút értékének göngyölése"));
    auto* optionLayout = new QVBoxLayout(pnlOpciok);
    optionLayout->setContentsMargins(0, 0, 0, 0);
    optionLayout->addWidget(cbOsszegAlt);
    optionLayout->addWidget(cbOsszegVissza);

    sbTerulet = new QScrollArea(tsBeallitasok);
    sbTerulet->setObjectName(QStringLiteral("sbTerulet"));
    // The panel keeps the size buildEntries() gives it, and the area shows scroll bars when that
    // is larger than the room left. With a resizable widget the area would set the size itself.
    sbTerulet->setWidgetResizable(false);
    sbPanel = new QWidget;
    sbPanel->setObjectName(QStringLiteral("sbPanel"));
    // The scroll area takes ownership of the panel here, which is why it was made without a
    // parent.
    sbTerulet->setWidget(sbPanel);

    auto* settingsLayout = new QGridLayout(tsBeallitasok);
    settingsLayout->addWidget(printerGroup, 0, 0, 1, 2);
    settingsLayout->addWidget(orientationGroup, 1, 0);
    settingsLayout->addWidget(paperGroup, 1, 1);
    settingsLayout->addWidget(marginGroup, 2, 0, 1, 2);
    settingsLayout->addWidget(pnlOpciok, 3, 0, 1, 2);
    settingsLayout->addWidget(sbTerulet, 4, 0, 1, 2);
    // Extra height goes to the row of the entry area; the groups above keep their height.
    settingsLayout->setRowStretch(4, 1);
    PageControl1->addTab(tsBeallitasok, QStringLiteral("Beállítások"));

    tsUgyfelek = new QWidget;
    SetupCaption(tsUgyfelek, QStringLiteral("tsUgyfelek"), QStringLiteral("Ügyfelek"));
    auto* toolBar = new QToolBar(tsUgyfelek);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addAction(actKiveti);
    toolBar->addAction(actFejlecKihagy);
    // An in-memory copy of the customer list that feeds the grid. fillCustomers() refills it from
    // the database, and nothing is written back through it.
    addGroupSzamlak = new cv::MemDataSet(QStringLiteral("addGroupSzamlak"), this);
    addGroupSzamlak->addField(QStringLiteral("UGYFEL_KOD"), cv::FieldType::Integer).displayWidth = 10;
    addGroupSzamlak->addField(QStringLiteral("UGYFEL_NEV"), cv::FieldType::String, 50).displayWidth = 40;
    cv::Field& count = addGroupSzamlak->addField(QStringLiteral("darab"), cv::FieldType::Integer);
    count.displayWidth = 12;
    // Changes the display only: a count of 3 is shown as "3 " and the translated unit, while the
    // field keeps the number that currentCustomer() reads.
    count.onGetText = [](const cv::Field&, const QVariant& v) {
        return QLocale().toString(v.toInt()) + QLatin1Char(' ') + Text(QStringLiteral("rsdarabroviden"));
    };
    // Hidden from the user but needed: the row style compares it with darab, and
    // updateSkipCaption() reads it through currentCustomer().
    addGroupSzamlak->addField(QStringLiteral("kihagyva"), cv::FieldType::Integer).visible = false;
    dsGroupSzamlak = new cv::DataSource(QStringLiteral("dsGroupSzamlak"), this);
    dsGroupSzamlak->setDataSet(addGroupSzamlak);
    wwDBGrid1 = new cv::DataGrid(QStringLiteral("wwDBGrid1"), tsUgyfelek);
    wwDBGrid1->setDataSource(dsGroupSzamlak);
    wwDBGrid1->setGridReadOnly(true);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->horizontalHeader()->setStretchLastSection(true);
    wwDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    wwDBGrid1->gridModel()->setRowStyle(
        cv::SkippedCustomerRowStyle(QStringLiteral("darab"), QStringLiteral("kihagyva")));
    GyorskeresesForm = new cv::TGyorskeresesForm(this);
    cv::InstallGridQuickSearchKeys(
        wwDBGrid1, GyorskeresesForm, [this] { actKivetiExecute(); },
        [this](const QString& field) {
            m_sortField = field;
            m_ascending = true;
            fillCustomers();
        },
        [](QWidget* w) { TranslateModuleForm(w); });
    MenuRendezettseg = new QMenu(this);
    SetupCaption(MenuRendezettseg->menuAction(), QStringLiteral("MenuRendezettseg"),
                 QStringLiteral("Sorrend"));
    auto* customerLayout = new QVBoxLayout(tsUgyfelek);
    customerLayout->addWidget(toolBar);
    customerLayout->addWidget(wwDBGrid1);
    PageControl1->addTab(tsUgyfelek, QStringLiteral("Ügyfelek"));

    btnOK = new QPushButton(this);
    SetupCaption(btnOK, QStringLiteral("btnOK"), QStringLiteral("&Nyomtat"));
    btnOK->setDefault(true);
    btnMegse = new QPushButton(this);
    SetupCaption(btnMegse, QStringLiteral("btnMegse"), QStringLiteral("Mégse"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnMegse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
    setMinimumSize(kMinWidth, kMinHeight);

    connect(actKiveti, &QAction::triggered, this, [this] { actKivetiExecute(); });
    // A double click calls the method directly and so bypasses the action's enabled state;
    // actKivetiExecute() therefore checks that state itself.
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { actKivetiExecute(); });
    connect(actFejlecKihagy, &QAction::triggered, this, [this] { actFejlecKihagyExecute(); });
    connect(actFrissit, &QAction::triggered, this, [this] { actFrissitExecute(); });
    connect(actBezar, &QAction::triggered, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnMegse, &QPushButton::clicked, this, &QDialog::reject);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    // The orientation buttons are connected by clicked, not toggled, so that setChecked() in code,
    // as in FormShow(), does not swap the paper sizes.
    connect(TajolasAllo, &QRadioButton::clicked, this, [this] { TajolasAlloClick(); });
    connect(Tajolasfekvo, &QRadioButton::clicked, this, [this] { TajolasfekvoClick(); });
    // The skip action's caption depends on the current customer, so it has to follow each move in
    // the grid.
    connect(addGroupSzamlak, &cv::DataSet::afterScroll, this, [this] { updateSkipCaption(); });
    connect(wwDBGrid1, &cv::DataGrid::titleButtonClick, this,
            [this](const QString& field) { wwDBGrid1TitleButtonClick(field); });
    connect(wwDBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu lives for this one click. The actions and the sort submenu belong to the dialog
        // and survive it.
        QMenu menu(this);
        menu.addAction(actKiveti);
        menu.addAction(actFejlecKihagy);
        menu.setDefaultAction(actKiveti);
        menu.addMenu(MenuRendezettseg);
        // The position arrives in the coordinates of the grid's viewport, not of the grid with its
        // header, so it is mapped from the viewport.
        menu.exec(wwDBGrid1->viewport()->mapToGlobal(at));
    });
}

// Defined here, where the classes held by smart pointers are complete types, as their deletion
// requires.
TNyomtatvanyKiallitForm::~TNyomtatvanyKiallitForm() = default;

// Loads the definition file anew at each call; the form keeps no copy, so a method that needs
// several values loads it once into a local.
FormDefinition TNyomtatvanyKiallitForm::definition() const {
    return FormDefinition::Load(DefinitionFilePath());
}

// Sets up the form's own section, looks up its landscape variant (empty when it has none) and
// builds the entry area. It needs the data folder setting, from which the definition file's path
// is made.
void TNyomtatvanyKiallitForm::Prepare() {
    m_section = m_formId;
    const FormDefinition d = definition();
    m_variant = d.LandscapeVariant(m_formId);
    buildEntries();
}

// Builds one entry widget for each field the user must fill in, stacked from the top of sbPanel.
// The object name is a four-letter prefix for the kind (sbcb, sbed, sbdt, or sblb for a label)
// followed by the field's name, and Entries() finds the values by it; changing a prefix here means
// changing it there.
void TNyomtatvanyKiallitForm::buildEntries() {
    // The list is a copy, so widgets can be deleted while it is walked. It holds direct children
    // only: a grandchild in it would be deleted with its parent and then a second time.
    const QList<QWidget*> old = sbPanel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : old)
        if (w->objectName().startsWith(QLatin1String("sb")))
            delete w;
    const FormDefinition d = definition();
    m_fields = d.Fields(m_formId);

    const bool alt = d.Flag(m_formId, QStringLiteral("ÖsszegAlt"), false);
    // Refund printing needs the form's flag and is not offered when the window was opened from the
    // incoming invoice list.
    const bool refund =
        d.Flag(m_formId, QStringLiteral("ÖsszegVissza"), false) && m_caller != kCaller_Incoming;
    cbOsszegAlt->setEnabled(alt);
    cbOsszegVissza->setEnabled(refund);
    // A tick left from an earlier build must not stay visible on an option the form does not
    // offer.
    if (!alt)
        cbOsszegAlt->setChecked(false);
    if (!refund)
        cbOsszegVissza->setChecked(false);

    int top = 6;
    int right = 0;
    for (const QString& name : std::as_const(m_fields)) {
        FormField f = d.Field(m_formId, name);
        // The translation is looked up under "section.field", with the caption from the definition
        // file passed along as the text to start from.
        f.caption = DefinitionText(m_formId + QLatin1Char('.') + name, f.caption);
        const QString type = f.type.toLower();
        // A field with a column gets its value from the working table, and the sp_ types are not
        // typed in either, so neither needs a widget. A type that matches no branch below gets
        // none as well.
        if (!f.column.isEmpty() || type.startsWith(QLatin1String("sp_")))
            continue;
        if (type == QLatin1String("checkbox")) {
            auto* box = new QCheckBox(f.caption, sbPanel);
            box->setObjectName(QStringLiteral("sbcb") + name);
            box->setChecked(f.initial);
            box->setGeometry(8, top, std::max(160, box->sizeHint().width()), box->sizeHint().height());
            right = std::max(right, box->geometry().right());
            // A row is at least 18 pixels high and grows with the box: a height of 16 moves top by
            // 18, a height of 21 by 21.
            top += 18 + std::max(0, box->sizeHint().height() - 18);
        } else if (type == QLatin1String("string") || type == QLatin1String("date")) {
            auto* l = new QLabel(f.caption + QLatin1Char(':'), sbPanel);
            l->setObjectName(QStringLiteral("sblb") + name);
            l->adjustSize();
            l->move(8, top + 2);
            // Edits line up at x = 120 unless the label is too long. A label 90 wide ends at 97,
            // so the edit stays at 120; one 150 wide ends at 157 and pushes it to 167.
            const int left = std::max(120, l->geometry().right() + 10);
            QWidget* edit = nullptr;
            if (type == QLatin1String("string")) {
                auto* e = new QLineEdit(sbPanel);
                e->setObjectName(QStringLiteral("sbed") + name);
                e->setGeometry(left, top, 160, e->sizeHint().height());
                edit = e;
            } else {
                // Starts with the workstation's date; the print date itself comes from the
                // database server in btnOKClick().
                auto* e = new QDateEdit(QDate::currentDate(), sbPanel);
                e->setObjectName(QStringLiteral("sbdt") + name);
                e->setCalendarPopup(true);
                // The date as the form prints it.
                e->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
                e->setGeometry(left, top, std::max(97, e->sizeHint().width()), e->sizeHint().height());
                edit = e;
            }
            right = std::max(right, edit->geometry().right());
            // Rows are at least 26 pixels apart, or the edit's height plus 4: an edit 20 high
            // gives 26, one 24 high gives 28.
            top += std::max(26, edit->sizeHint().height() + 4);
        }
    }
    sbPanel->resize(std::max(right + 8, 300), top);
    // top starts at 6 and grows with each entry, so a value still at 6 means that the form has no
    // entries and the area is hidden.
    sbTerulet->setVisible(top > 6);
    pnlOpciok->setVisible(alt || refund);

    // The window stays 10 pixels below the usable screen height, whatever the number of entries;
    // the rest is reached by scrolling. 768 is assumed when the widget has no screen.
    const int screenHeight = screen() ? screen()->availableGeometry().height() : 768;
    const int height =
        std::min(kMinHeight + 300 + top + (pnlOpciok->isVisible() ? 44 : 0) + 14, screenHeight - 10);
    resize(std::max(kMinWidth, 520), height);
}

void TNyomtatvanyKiallitForm::showEvent(QShowEvent* event) {
    // Show events come again when the window is hidden and shown or restored, and a second
    // FormShow() would throw away the sizes and the printer the user has set.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

// Fills the window once, just before it first appears. Prepare() must have run, because the paper
// sizes are read from m_section.
void TNyomtatvanyKiallitForm::FormShow() {
    TranslateModuleForm(this);
    PageControl1->setCurrentWidget(tsBeallitasok);
    m_sortField = QStringLiteral("UGYFEL_NEV");
    m_ascending = true;
    fillCustomers();
    // Called directly, because choosing a page that is already current emits no currentChanged and
    // the actions would keep their initial enabled state.
    PageControl1Change();

    // The printers without the screen; the default one under its translated name.
    const QSignalBlocker block(cbNyomtato);
    cbNyomtato->clear();
    for (const QString& name : cv::ReportPrinterNames()) {
        if (name.compare(QLatin1String("Screen"), Qt::CaseInsensitive) == 0)
            continue;
        // The shown text may be translated, so the raw printer name goes into the item's data. The
        // saved choice, PageSetup() and the registry all use that raw name.
        cbNyomtato->addItem(
            name == QLatin1String("Default") ? Text(QStringLiteral("rsAlapertelmezett")) : name, name);
    }
    const QString saved = cv::Registry::read(cv::Hive::CurrentUser, printerKey(), kPrinterValue)
                              .value_or(QStringLiteral("Default"));
    const int index = cbNyomtato->findData(saved);
    // A saved printer that is no longer installed gives -1 and falls back to the first entry. With
    // an empty list the index stays -1, which PageSetup() turns into "Default".
    cbNyomtato->setCurrentIndex(index >= 0 ? index : 0);

    loadPaper();
    PageControl1->setTabVisible(PageControl1->indexOf(tsUgyfelek), Konfig().UgyfelekFulLatszik);

    // The starting orientation swaps nothing and keeps the main section.
    const FormDefinition d = definition();
    // Any value other than "Álló" counts as landscape; a missing one counts as portrait.
    m_landscape =
        d.Text(m_formId, QStringLiteral("Tájolás"), QStringLiteral("Álló")) != QStringLiteral("Álló");
    TajolasAllo->setChecked(!m_landscape);
    Tajolasfekvo->setChecked(m_landscape);
}

// Overwrites the title, the paper size and the four margins with those of m_section, including
// what the user typed. Missing values become 254 x 128 mm with margins of 10 mm.
void TNyomtatvanyKiallitForm::loadPaper() {
    const FormDefinition d = definition();
    setWindowTitle(
        DefinitionText(m_section, d.Text(m_section, QStringLiteral("Név"), QStringLiteral("Nyomtatvány"))));
    edPWidth->setText(d.Text(m_section, QStringLiteral("Szélesség"), QStringLiteral("254")));
    edPHeight->setText(d.Text(m_section, QStringLiteral("Magasság"), QStringLiteral("128")));
    edMFelso->setText(d.Text(m_section, QStringLiteral("Margó-Felső"), QStringLiteral("10")));
    edMAlso->setText(d.Text(m_section, QStringLiteral("Margó-Alsó"), QStringLiteral("10")));
    edMBal->setText(d.Text(m_section, QStringLiteral("Margó-Bal"), QStringLiteral("10")));
    edMJobb->setText(d.Text(m_section, QStringLiteral("Margó-Jobb"), QStringLiteral("10")));
}

void TNyomtatvanyKiallitForm::TajolasAlloClick() {
    TajolasAllo->setChecked(true);
    // A click on the orientation already in force must not swap the sizes a second time.
    if (!m_landscape)
        return;
    m_landscape = false;
    const QString w = edPWidth->text();
    edPWidth->setText(edPHeight->text());
    edPHeight->setText(w);
    // Without a landscape variant the swap is the whole change: 254 x 128 becomes 128 x 254 and
    // the margins stay. With a variant, the form's own section comes back and loadPaper() replaces
    // the swapped sizes with its values.
    if (!m_variant.isEmpty()) {
        m_section = m_formId;
        loadPaper();
    }
}

void TNyomtatvanyKiallitForm::TajolasfekvoClick() {
    Tajolasfekvo->setChecked(true);
    if (m_landscape)
        return;
    m_landscape = true;
    const QString w = edPWidth->text();
    edPWidth->setText(edPHeight->text());
    edPHeight->setText(w);
    // The counterpart of the portrait case: m_section moves to the variant, so paper, help page
    // and field columns are taken from there from now on. Without a variant it stays on the form's
    // own section and just the sizes are swapped.
    if (!m_variant.isEmpty()) {
        m_section = m_variant;
        loadPaper();
    }
}

// The two customer actions work on the grid's current row, so they are enabled only while the
// customers page is in front and the host lets it be shown.
void TNyomtatvanyKiallitForm::PageControl1Change() {
    const bool customers = PageControl1->currentWidget() == tsUgyfelek && Konfig().UgyfelekFulLatszik;
    actKiveti->setEnabled(customers);
    actFejlecKihagy->setEnabled(customers);
}

// Returns nothing while the list is closed, as before the first fill, or empty; callers must
// handle that case.
std::optional<FormCustomer> TNyomtatvanyKiallitForm::currentCustomer() const {
    if (!addGroupSzamlak->isActive() || addGroupSzamlak->isEmpty())
        return std::nullopt;
    FormCustomer c;
    c.code = addGroupSzamlak->fieldValue(QStringLiteral("UGYFEL_KOD")).toInt();
    c.name = addGroupSzamlak->fieldValue(QStringLiteral("UGYFEL_NEV")).toString();
    c.documents = addGroupSzamlak->fieldValue(QStringLiteral("darab")).toInt();
    c.skipped = addGroupSzamlak->fieldValue(QStringLiteral("kihagyva")).toInt();
    return c;
}

// Reads the customers again in the chosen order (on the server), on the customer that was current.
void TNyomtatvanyKiallitForm::fillCustomers() {
    // Must be read before close(), which drops the rows and with them the current position.
    const std::optional<FormCustomer> before = currentCustomer();
    m_customers = m_dm.Customers(m_sortField, m_ascending);
    // Keeps the grid from following each append and move while the rows are replaced;
    // enableControls() below has to match it.
    addGroupSzamlak->disableControls();
    addGroupSzamlak->close();
    addGroupSzamlak->open();
    for (const FormCustomer& c : std::as_const(m_customers)) {
        addGroupSzamlak->append();
        addGroupSzamlak->fieldByName(QStringLiteral("UGYFEL_KOD")).setValue(c.code);
        addGroupSzamlak->fieldByName(QStringLiteral("UGYFEL_NEV")).setValue(c.name);
        addGroupSzamlak->fieldByName(QStringLiteral("darab")).setValue(c.documents);
        addGroupSzamlak->fieldByName(QStringLiteral("kihagyva")).setValue(c.skipped);
        addGroupSzamlak->post();
    }
    addGroupSzamlak->first();
    // Code and name together identify a customer here, as in the calls to m_dm, so both are needed
    // to find the row again.
    if (before)
        addGroupSzamlak->locate(QStringLiteral("UGYFEL_KOD;UGYFEL_NEV"), {before->code, before->name});
    addGroupSzamlak->enableControls();
    cv::ShowSortedGridColumns(
        wwDBGrid1,
        {{QStringLiteral("UGYFEL_KOD"), 10, Text(QStringLiteral("rvSorszam"))},
         {QStringLiteral("UGYFEL_NEV"), 40, FormText(kWindow, QStringLiteral("msgGDLUgyfelNev"))},
         {QStringLiteral("darab"), 12, FormText(kWindow, QStringLiteral("msgGDLBizonylatok"))}},
        m_sortField, m_ascending);
    fillSortMenu();
    // The row may be the same as before while its skipped count has changed, so the caption is
    // worked out again here.
    updateSkipCaption();
}

void TNyomtatvanyKiallitForm::fillSortMenu() {
    MenuRendezettseg->clear();
    const QStringList titles = {Text(QStringLiteral("rvSorszam")),
                                FormText(kWindow, QStringLiteral("msgGDLUgyfelNev")),
                                FormText(kWindow, QStringLiteral("msgGDLBizonylatok"))};
    // Gives an ascending and a descending entry for each of the three columns. The index c goes to
    // MenuRendezettsegClick(), whose field list must keep the same order as titles.
    for (int c = 0; c < titles.size(); ++c)
        for (const bool ascending : {true, false}) {
            QAction* a = MenuRendezettseg->addAction(
                titles[c] + QLatin1Char(' ') +
                Text(ascending ? QStringLiteral("rsNovekvo") : QStringLiteral("rsCsokkeno")));
            connect(a, &QAction::triggered, this,
                    [this, c, ascending] { MenuRendezettsegClick(c, ascending); });
        }
}

void TNyomtatvanyKiallitForm::wwDBGrid1TitleButtonClick(const QString& field) {
    if (!addGroupSzamlak->findField(field))
        return;
    // A click on the column already sorted turns the direction round; another column starts
    // ascending. From UGYFEL_NEV ascending, a click on darab gives darab ascending, and a second
    // click darab descending.
    m_ascending = m_sortField == field ? !m_ascending : true;
    m_sortField = field;
    fillCustomers();
}

void TNyomtatvanyKiallitForm::MenuRendezettsegClick(int column, bool ascending) {
    // In the order of the titles in fillSortMenu(): 0 is the code, 1 the name, 2 the document
    // count.
    static const QStringList fields = {QStringLiteral("UGYFEL_KOD"), QStringLiteral("UGYFEL_NEV"),
                                       QStringLiteral("darab")};
    if (column < 0 || column >= fields.size())
        return;
    m_sortField = fields[column];
    m_ascending = ascending;
    fillCustomers();
}

void TNyomtatvanyKiallitForm::updateSkipCaption() {
    const std::optional<FormCustomer> c = currentCustomer();
    // Mirrors the rule of ToggleCustomer(), so the caption tells what the next click does: with 2
    // of 3 documents skipped it still offers to skip, with 3 of 3 it offers to put them back.
    // Without a customer it offers to skip.
    const bool allSkipped = c && c->skipped >= c->documents;
    actFejlecKihagy->setText(Text(allSkipped ? QStringLiteral("rsVisszatesz") : QStringLiteral("rsKihagy")));
}

void TNyomtatvanyKiallitForm::actFrissitExecute() {
    fillCustomers();
}

void TNyomtatvanyKiallitForm::actFejlecKihagyExecute() {
    if (!actFejlecKihagy->isEnabled())
        return;
    if (const std::optional<FormCustomer> c = currentCustomer()) {
        m_dm.ToggleCustomer(c->code, c->name);
        // The marks were changed in the database, so the counts are read again; the same customer
        // stays current.
        fillCustomers();
    }
}

void TNyomtatvanyKiallitForm::actKivetiExecute() {
    if (!actKiveti->isEnabled())
        return;
    const std::optional<FormCustomer> c = currentCustomer();
    if (!c)
        return;
    // One dialog object serves all customers, so it must be set to the current one before each
    // run.
    m_documents->Setup(c->code, c->name);
    cv::modalRunner().runModal(*m_documents);
    // Documents may have been skipped or put back in the dialog, which changes this list's counts
    // and row styles.
    fillCustomers();
}

void TNyomtatvanyKiallitForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        FormHelp();
        return;
    }
    // Other keys must still reach QDialog, which closes the window on Esc and presses the default
    // button on Enter.
    QDialog::keyPressEvent(event);
}

// Turns the section into a help page name, so both orientations of a form share one page.
// "UtalasFekvo" becomes "UTALASFEKVO", then "UTALAS", and gives "lapok_AtutMegb.htm"; FEKVO is cut
// from the front in the same way. An unknown section gives an empty name, and FormHelp() then does
// nothing.
QString TNyomtatvanyKiallitForm::HelpPage() const {
    QString id = m_section.toUpper();
    if (id.endsWith(QLatin1String("FEKVO")))
        id.chop(5);
    else if (id.startsWith(QLatin1String("FEKVO")))
        id.remove(0, 5);
    const QString topic = helpTopics().value(id);
    return topic.isEmpty() ? QString() : QStringLiteral("lapok_%1.htm").arg(topic);
}

void TNyomtatvanyKiallitForm::FormHelp() {
    const QString page = HelpPage();
    if (!page.isEmpty())
        cv::ShowHelpPage(page);
}

// Collects what the user entered, keyed by field name, which is the object name without its
// four-letter prefix. The search goes through all levels of the panel, and a QDateEdit has a line
// edit of its own inside, so the prefix test is needed to leave such inner widgets out.
FormEntries TNyomtatvanyKiallitForm::Entries() const {
    FormEntries e;
    for (const QCheckBox* b : sbPanel->findChildren<QCheckBox*>())
        if (b->objectName().startsWith(QLatin1String("sbcb")))
            e.ticks.insert(b->objectName().mid(4), b->isChecked());
    for (const QLineEdit* t : sbPanel->findChildren<QLineEdit*>())
        if (t->objectName().startsWith(QLatin1String("sbed")))
            e.texts.insert(t->objectName().mid(4), t->text());
    for (const QDateEdit* d : sbPanel->findChildren<QDateEdit*>())
        if (d->objectName().startsWith(QLatin1String("sbdt")))
            e.dates.insert(d->objectName().mid(4), d->date());
    // A disabled option counts as not ticked, the same rule as in RunOptions().
    e.remainder = cbOsszegAlt->isEnabled() && cbOsszegAlt->isChecked();
    return e;
}

FormPageSetup TNyomtatvanyKiallitForm::PageSetup() const {
    FormPageSetup s;
    s.portrait = TajolasAllo->isChecked();
    s.width = edPWidth->text();
    s.height = edPHeight->text();
    s.top = edMFelso->text();
    s.bottom = edMAlso->text();
    s.left = edMBal->text();
    s.right = edMJobb->text();
    // Takes the raw name from the item's data, not the shown text, which may be translated.
    s.printer =
        cbNyomtato->currentIndex() >= 0 ? cbNyomtato->currentData().toString() : QStringLiteral("Default");
    return s;
}

PrintRunOptions TNyomtatvanyKiallitForm::RunOptions() const {
    PrintRunOptions o;
    const FormDefinition d = definition();
    // Decided by the section in use, so it follows the chosen orientation.
    o.envelope = TNyomtatvanyDm::IsEnvelope(m_section);
    o.refund = cbOsszegVissza->isEnabled() && cbOsszegVissza->isChecked();
    o.remainder = cbOsszegAlt->isEnabled() && cbOsszegAlt->isChecked();
    // The field names were read from the form's own section, but their columns and conditions come
    // from m_section, so a landscape variant can name other columns for the same fields.
    for (const QString& name : m_fields) {
        const FormField f = d.Field(m_section, name);
        o.fields.append({f.column, f.altColumn, f.condition});
    }
    o.ticks = Entries().ticks;
    return o;
}

void TNyomtatvanyKiallitForm::btnOKClick() {
    setEnabled(false);
    // Enables the window again on each way out, the early returns and exceptions included. On
    // success that happens after ShowDocument() has returned.
    struct Enable {
        QWidget* w;
        ~Enable() { w->setEnabled(true); }
    } enable{this};
    QList<QVariantMap> pages;
    const FormDefinition d = definition();
    try {
        // Ends with the try block, so the error and warning messages appear under the normal
        // cursor.
        cv::WaitCursor wait;
        // Comes first, so that a definition it rejects stops the run before CollectPages() makes
        // its working table.
        TNyomtatvanyNyomtatasForm::Validate(d, m_formId, m_section, m_fields, Entries().remainder);
        pages = m_dm.CollectPages(RunOptions());
        if (!pages.isEmpty()) {
            // The date of the database server, so the printed date does not depend on the
            // workstation's clock.
            const QDate today = m_connection.scalar(QStringLiteral("SELECT current_date")).toDate();
            m_print->Layout(d, m_section, m_fields, PageSetup(), Entries(), pages, today);
        }
    } catch (const std::exception& e) {
        cv::ShowErrorWithCaption(cv::UserMessage(e), Text(QStringLiteral("MSG_HIBA")));
        return;
    }
    // No pages means that all documents of the table are marked as skipped; there is nothing to
    // lay out, so a warning replaces the preview.
    if (pages.isEmpty()) {
        cv::ShowWarningWithCaption(FormMessage(kWindow, QStringLiteral("msgOsszesSzamlaKihagyva")),
                                   Text(QStringLiteral("MSG_FIGYELMEZTETES")));
        return;
    }
    // The printer is remembered only after a layout that succeeded. It is written by its raw name,
    // which FormShow() looks for at the next opening.
    cv::Registry::write(cv::Hive::CurrentUser, printerKey(), kPrinterValue, PageSetup().printer);
    cv::PreviewDocument document;
    // The preview gets a pointer to a report that belongs to m_print, a member of this form, so it
    // stays valid while this method runs.
    document.report = &m_print->report();
    document.printEnabled = true;
    document.pdfExport = false;
    document.pageIndicator = true;
    document.useReportPrinter = true;
    document.helpPage = HelpPage();
    cv::SPreviewForm1().ShowDocument(document);
}

} // namespace formprint
