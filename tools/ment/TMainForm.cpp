// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/TMainForm.h"

#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/gatekeeper.h"
#include "platform/MessageService.h"
#include "tools/ment/MentRoutines.h"
#include "tools/ment/MentTexts.h"
#include "tools/ment/TCegValasztForm.h"
#include "tools/ment/TDataModule1.h"
#include "tools/ment/TKillWait.h"
#include "tools/ment/TProgressForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace cv::ment {

namespace {

// The object name repeats the name of the member the label is stored in. A title is bold and two
// points larger than the default font.
QLabel* label(QWidget* parent, const char* name, bool title = false) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    if (title) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        l->setFont(f);
    }
    return l;
}

QPushButton* button(QWidget* parent, const char* name) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Makes a flat table out of a tree widget. The last column does not stretch by itself, so the page
// builders can give the spare width to column 0.
QTreeWidget* list(QWidget* parent, const char* name, int columns) {
    auto* t = new QTreeWidget(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setColumnCount(columns);
    t->setRootIsDecorated(false);
    t->setUniformRowHeights(true);
    t->setAllColumnsShowFocus(true);
    t->header()->setStretchLastSection(false);
    return t;
}

// The installation's company of a backed-up company's name, compared as the restore compares them;
// empty when there is none.
QString installationCompany(DbConnection& system, const QString& name) {
    try {
        QSqlQuery q = system.exec(QStringLiteral("SELECT cegnev FROM cegek"));
        // Both names go through CompanyKey, so spellings with the same key match. The name
        // returned is the installation's own spelling, which is the one the session count needs.
        while (q.next())
            if (CompanyKey(q.value(0).toString()) == CompanyKey(name))
                return q.value(0).toString();
    } catch (const std::exception&) {
    }
    return {};
}

// A text buffer of the login library's exports.
struct TextBuffer {
    // Filled with zeros, so whatever shorter text is copied in ends with a zero byte.
    char bytes[GK_TEXT_BUFFER_SIZE] = {};
    explicit TextBuffer(const QString& text = {}) {
        // The limit counts UTF-8 bytes, not characters, and keeps the last byte free for the
        // closing zero. Longer text is cut.
        const QByteArray utf8 = text.toUtf8().left(GK_TEXT_BUFFER_SIZE - 1);
        std::memcpy(bytes, utf8.constData(), size_t(utf8.size()));
    }
    ~TextBuffer() { std::memset(bytes, 0, sizeof bytes); }
    // Reads up to the first zero byte, so it also gives the text that the login window wrote into
    // the buffer.
    QString text() const { return QString::fromUtf8(bytes); }
};

} // namespace

// Builds the pages and connects the buttons, but reads no settings and sets no captions:
// FormCreate and then FormShow must follow before the wizard can be used. The data module and the
// progress window are kept as references and must outlive the form.
TMainForm::TMainForm(TDataModule1& dm, TProgressForm& progress, QWidget* parent)
    : QWidget(parent)
    , m_dm(dm)
    , m_progress(progress) {
    setObjectName(QStringLiteral("MainForm"));
    auto* layout = new QVBoxLayout(this);
    Notebook = new QStackedWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    layout->addWidget(Notebook, 1);
    auto* buttons = new QHBoxLayout;
    PriorBtn = button(this, "PriorBtn");
    NextBtn = button(this, "NextBtn");
    CancelBtn = button(this, "CancelBtn");
    buttons->addStretch();
    buttons->addWidget(PriorBtn);
    buttons->addWidget(NextBtn);
    buttons->addSpacing(12);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    NextBtn->setDefault(true);

    // The order of these calls does not set the order of the wizard, since GoToPage finds a page
    // by its number. They must come before the connections below, which need the widgets they
    // create.
    buildWelcome();
    buildProgramSelect();
    buildCegSelect();
    buildCelSelect();
    buildMentBefejezes();
    buildForrasSelect();
    buildVisszaCegselect();
    buildVisszaBefejezes();
    buildHiba();

    connect(NextBtn, &QPushButton::clicked, this, &TMainForm::NextBtnClick);
    connect(PriorBtn, &QPushButton::clicked, this, &TMainForm::PriorBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TMainForm::CancelBtnClick);
    connect(SelAllBtn, &QPushButton::clicked, this, &TMainForm::SelAllBtnClick);
    connect(ListaRefresh, &QPushButton::clicked, this, &TMainForm::ListaRefreshClick);
    connect(Button1, &QPushButton::clicked, this, &TMainForm::Button1Click);
    // A double click on a program counts as choosing it and pressing Next.
    connect(ProgramokLista, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (ProgramokLista->currentItem())
            NextBtnClick();
    });
    // On both company lists a double click anywhere in the row turns its tick over, not only a
    // click on the box.
    for (QTreeWidget* companies : {CegLista, CegListaVissza})
        connect(companies, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* item) {
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        });
    connect(VisszaSelAllBtn, &QPushButton::clicked, this, &TMainForm::VisszaSelAllBtnClick);
    // A radio button has no signal for a double click, so eventFilter watches the two of them.
    MentRb->installEventFilter(this);
    VisszatoltRb->installEventFilter(this);
    resize(640, 460);
}

TMainForm::~TMainForm() = default;

// Stores the page number as a property of the widget, because its index in the stack depends only
// on when it was added. GoToPage looks for this property.
QWidget* TMainForm::makePage(int page, const char* name) {
    auto* w = new QWidget(Notebook);
    w->setObjectName(QString::fromLatin1(name));
    w->setProperty("cv_page", page);
    Notebook->addWidget(w);
    return w;
}

void TMainForm::buildWelcome() {
    QWidget* p = makePage(Welcome, "Welcome");
    auto* l = new QVBoxLayout(p);
    Label1 = label(p, "Label1", true);
    Label2 = label(p, "Label2");
    MentRb = new QRadioButton(p);
    MentRb->setObjectName(QStringLiteral("MentRb"));
    // One of the two must be chosen from the start, since Next reads only MentRb and takes
    // anything else for a restore.
    MentRb->setChecked(true);
    VisszatoltRb = new QRadioButton(p);
    VisszatoltRb->setObjectName(QStringLiteral("VisszatoltRb"));
    Label40 = label(p, "Label40");
    Label3 = label(p, "Label3");
    l->addWidget(Label1);
    l->addSpacing(8);
    l->addWidget(Label2);
    l->addWidget(MentRb);
    l->addWidget(VisszatoltRb);
    l->addSpacing(8);
    l->addWidget(Label40);
    l->addWidget(Label3);
    l->addStretch();
}

void TMainForm::buildProgramSelect() {
    QWidget* p = makePage(ProgramSelect, "ProgramSelect");
    auto* l = new QVBoxLayout(p);
    Label4 = label(p, "Label4", true);
    Label5 = label(p, "Label5");
    Label6 = label(p, "Label6");
    ProgramokLista = list(p, "ProgramokLista", 2);
    ProgramokLista->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ProgramokLista->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    l->addWidget(Label4);
    l->addWidget(Label5);
    l->addWidget(ProgramokLista, 1);
    l->addWidget(Label6);
}

void TMainForm::buildCegSelect() {
    QWidget* p = makePage(CegSelect, "CegSelect");
    auto* l = new QVBoxLayout(p);
    Label7 = label(p, "Label7", true);
    Label8 = label(p, "Label8");
    CegvalLabel = label(p, "CegvalLabel");
    CegLista = list(p, "CegLista", 5);
    CegLista->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c)
        CegLista->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // The fifth column carries the company's marker along with its row without showing it to the
    // user.
    CegLista->setColumnHidden(4, true);
    ListaRefresh = button(p, "ListaRefresh");
    SelAllBtn = button(p, "SelAllBtn");
    auto* row = new QHBoxLayout;
    row->addWidget(SelAllBtn);
    row->addWidget(ListaRefresh);
    row->addStretch();
    l->addWidget(Label7);
    l->addWidget(Label8);
    l->addWidget(CegLista, 1);
    l->addLayout(row);
    l->addWidget(CegvalLabel);
}

void TMainForm::buildCelSelect() {
    QWidget* p = makePage(CelSelect, "CelSelect");
    auto* l = new QVBoxLayout(p);
    Label17 = label(p, "Label17", true);
    Label18 = label(p, "Label18");
    CelEdit = new QLineEdit(p);
    CelEdit->setObjectName(QStringLiteral("CelEdit"));
    CelBtn = button(p, "CelBtn");
    CelBtn->setText(QStringLiteral("..."));
    Label21 = label(p, "Label21");
    auto* row = new QHBoxLayout;
    row->addWidget(CelEdit, 1);
    row->addWidget(CelBtn);
    l->addWidget(Label17);
    l->addWidget(Label18);
    l->addLayout(row);
    l->addWidget(Label21);
    l->addStretch();
    connect(CelBtn, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, Label18->text(), CelEdit->text());
        // A cancelled dialog returns an empty string; the folder typed before then stays.
        if (!folder.isEmpty())
            CelEdit->setText(QDir::toNativeSeparators(folder));
    });
}

void TMainForm::buildMentBefejezes() {
    QWidget* p = makePage(MentBefejezes, "MentBefejezes");
    auto* l = new QVBoxLayout(p);
    Label13 = label(p, "Label13", true);
    Label24 = label(p, "Label24");
    RejtettLabel = label(p, "RejtettLabel");
    RejtettEdit = new QLineEdit(p);
    RejtettEdit->setObjectName(QStringLiteral("RejtettEdit"));
    // The comment can be at most 50 characters long when typed here.
    RejtettEdit->setMaxLength(50);
    Label38 = label(p, "Label38");
    Button1 = button(p, "Button1");
    Label14 = label(p, "Label14");
    auto* row = new QHBoxLayout;
    row->addWidget(Button1);
    row->addStretch();
    l->addWidget(Label13);
    l->addWidget(Label24);
    l->addSpacing(8);
    l->addWidget(RejtettLabel);
    l->addWidget(RejtettEdit);
    l->addSpacing(8);
    l->addWidget(Label38);
    l->addLayout(row);
    l->addStretch();
    l->addWidget(Label14);
}

void TMainForm::buildForrasSelect() {
    QWidget* p = makePage(ForrasSelect, "ForrasSelect");
    auto* l = new QVBoxLayout(p);
    Label23 = label(p, "Label23", true);
    Label25 = label(p, "Label25");
    ForrasEdit = new QLineEdit(p);
    ForrasEdit->setObjectName(QStringLiteral("ForrasEdit"));
    ForrasBtn = button(p, "ForrasBtn");
    ForrasBtn->setText(QStringLiteral("..."));
    Label22 = label(p, "Label22");
    Label34 = label(p, "Label34");
    Label35 = label(p, "Label35");
    Label36 = label(p, "Label36");
    MentesLista = list(p, "MentesLista", 5);
    MentesLista->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The name column takes the spare width and the other four fit their contents. Unlike in the
    // company lists, no column is hidden here.
    for (int c = 1; c < 5; ++c)
        MentesLista->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    auto* row = new QHBoxLayout;
    row->addWidget(ForrasEdit, 1);
    row->addWidget(ForrasBtn);
    l->addWidget(Label23);
    l->addWidget(Label25);
    l->addLayout(row);
    l->addWidget(Label22);
    l->addSpacing(8);
    l->addWidget(Label34);
    l->addWidget(Label35);
    l->addWidget(Label36);
    l->addWidget(MentesLista, 1);
    connect(ForrasBtn, &QPushButton::clicked, this, [this] {
        // Opens at the path already in the field, and a cancelled dialog leaves that path as it
        // was.
        const QString file = QFileDialog::getOpenFileName(this, Label25->text(), ForrasEdit->text(),
                                                          Text(QStringLiteral("rsMentesSzuro")));
        if (!file.isEmpty())
            ForrasEdit->setText(QDir::toNativeSeparators(file));
    });
}

void TMainForm::buildVisszaCegselect() {
    QWidget* p = makePage(VisszaCegselect, "VisszaCegselect");
    auto* l = new QVBoxLayout(p);
    Label30 = label(p, "Label30", true);
    Label31 = label(p, "Label31");
    Label39 = label(p, "Label39");
    ProgramLabel = label(p, "ProgramLabel");
    // The program name and the comment come out of the backup, so both are shown literally and
    // cannot act as markup.
    ProgramLabel->setTextFormat(Qt::PlainText);
    Label37 = label(p, "Label37");
    MegjegyzesLabel = label(p, "MegjegyzesLabel");
    MegjegyzesLabel->setTextFormat(Qt::PlainText);
    Label29 = label(p, "Label29");
    CegListaVissza = list(p, "CegListaVissza", 5);
    CegListaVissza->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c)
        CegListaVissza->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // ReadBackupCompanies puts a fixed "0" into this column; it is there so that both company
    // lists have the same columns.
    CegListaVissza->setColumnHidden(4, true);
    VisszaSelAllBtn = button(p, "VisszaSelAllBtn");
    RendszerDBCheckBox = new QCheckBox(p);
    RendszerDBCheckBox->setObjectName(QStringLiteral("RendszerDBCheckBox"));
    INIVisszatoltesCb = new QCheckBox(p);
    INIVisszatoltesCb->setObjectName(QStringLiteral("INIVisszatoltesCb"));
    INIVisszatoltesCb->hide();
    auto* grid = new QGridLayout;
    grid->addWidget(Label39, 0, 0);
    grid->addWidget(ProgramLabel, 0, 1);
    grid->addWidget(Label37, 1, 0);
    grid->addWidget(MegjegyzesLabel, 1, 1);
    grid->setColumnStretch(1, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(VisszaSelAllBtn);
    row->addStretch();
    l->addWidget(Label30);
    l->addWidget(Label31);
    l->addLayout(grid);
    l->addWidget(Label29);
    l->addWidget(CegListaVissza, 1);
    l->addLayout(row);
    l->addWidget(RendszerDBCheckBox);
    l->addWidget(INIVisszatoltesCb);
}

void TMainForm::buildVisszaBefejezes() {
    QWidget* p = makePage(VisszaBefejezes, "VisszaBefejezes");
    auto* l = new QVBoxLayout(p);
    Label26 = label(p, "Label26", true);
    Label27 = label(p, "Label27");
    RendszerLabel = label(p, "RendszerLabel");
    QFont bold = RendszerLabel->font();
    bold.setBold(true);
    RendszerLabel->setFont(bold);
    Label28 = label(p, "Label28");
    l->addWidget(Label26);
    l->addWidget(Label27);
    l->addSpacing(8);
    // EnterPage shows this warning only when the system set was ticked on the page before.
    l->addWidget(RendszerLabel);
    l->addStretch();
    l->addWidget(Label28);
}

void TMainForm::buildHiba() {
    QWidget* p = makePage(Hiba, "Hiba");
    auto* l = new QVBoxLayout(p);
    Label10 = label(p, "Label10", true);
    Label11 = label(p, "Label11");
    Label9 = label(p, "Label9");
    HibaLabel = label(p, "HibaLabel");
    HibaLabel->setTextFormat(Qt::PlainText);
    // Lets the user select the error text and copy it.
    HibaLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label12 = label(p, "Label12");
    l->addWidget(Label10);
    l->addWidget(Label11);
    l->addSpacing(8);
    l->addWidget(Label9);
    l->addWidget(HibaLabel);
    l->addStretch();
    l->addWidget(Label12);
}

// Sets the texts from the chosen language, so it can run only after SetLanguage. The constructor
// leaves the widgets empty for that reason. A new label or button needs its row in this table, or
// it stays blank.
void TMainForm::applyCaptions() {
    const struct {
        QWidget* widget;
        const char* key;
    } captions[] = {
        {Label1, "rsUdvozoljuk"},
        {Label2, "rsValasszonAdatmentoVisszatolto"},
        {MentRb, "rsValasztoRadio1"},
        {VisszatoltRb, "rsValasztoRadio2"},
        {Label40, "rsMagyarazat1"},
        {Label3, "rsMagyarazat2"},
        {PriorBtn, "rsPriorBtn"},
        {NextBtn, "rsNextBtn"},
        {CancelBtn, "rsCancelBtn"},
        {Label10, "rsHibasAdatok"},
        {Label11, "rsNemMegfelelo"},
        {Label9, "rsNemMegfelelo1"},
        {Label12, "rsKeremHasznalja"},
        {Label4, "rsKezelniKivantProgram"},
        {Label5, "rsKezelniKivantProgram1"},
        {Label6, "rsKezelniKivantProgram2"},
        {Label7, "rsCegekKivalasztasa1"},
        {Label8, "rsCegekKivalasztasa2"},
        {CegvalLabel, "rsCegekKivalasztasa3"},
        {ListaRefresh, "rsListaRefresh"},
        {SelAllBtn, "rsOsszesKijelol"},
        {Label13, "rsSikeresenBefAdatmento"},
        {Label24, "rsAdatmentoOsszegyujtott"},
        {RejtettLabel, "rsSajatInformacio"},
        {Label38, "rsAutomatizaltMentes"},
        {Button1, "rsScript"},
        {Label14, "rsMentesInditasa"},
        {Label17, "rsCelmegadasa"},
        {Label18, "rsMeghajtoMegadasa"},
        {Label21, "rsFolderLeiras"},
        {Label23, "rsForrasMegadasa"},
        {Label25, "rsHovaToltVissza"},
        {Label22, "rsFolderRol1"},
        {Label34, "rsValasszaKi"},
        {Label35, "rsTobbMentesKozul"},
        {Label36, "rsTobbMentesmegadottUtvonalon"},
        {Label30, "rsCegekKivalasztasa1"},
        {Label31, "rsCegmentesMagyarazat"},
        {Label39, "rsKovProgram"},
        {Label37, "rsVisszamegjegyzes"},
        {Label29, "rsJeloljeBeNegyzetet"},
        {VisszaSelAllBtn, "rsVisszaSelAllBtn"},
        {RendszerDBCheckBox, "rsCbUjratepeitesUtani"},
        {INIVisszatoltesCb, "rsCbNyomtatasiListak"},
        {Label26, "rsBefejezteVisszatoltes"},
        {Label27, "rsKeszenAllVisszatoltes"},
        {RendszerLabel, "rsFigyelemVisszatoltes"},
        {Label28, "rsVisszatoltesMegkezdes"},
    };
    for (const auto& c : captions) {
        const QString text = Text(QString::fromLatin1(c.key));
        // QLabel and QAbstractButton have no common base with setText, so the type is found at run
        // time. A widget of neither kind would be passed over without a message.
        if (auto* l = qobject_cast<QLabel*>(c.widget))
            l->setText(text);
        else if (auto* b = qobject_cast<QAbstractButton*>(c.widget))
            b->setText(text);
    }
    ProgramokLista->setHeaderLabels(
        {Text(QStringLiteral("rsProgramListaCol1")), Text(QStringLiteral("rsProgramListaCol2"))});
    // The empty fifth title belongs to the hidden marker column.
    CegLista->setHeaderLabels({Text(QStringLiteral("rsCegListaCol1")), Text(QStringLiteral("rsCegListaCol2")),
                               Text(QStringLiteral("rsCegListaCol3")), Text(QStringLiteral("rsCegListaCol4")),
                               QString()});
    MentesLista->setHeaderLabels(
        {Text(QStringLiteral("rsMentesListaCol1")), Text(QStringLiteral("rsMentesListaCol2")),
         Text(QStringLiteral("rsMentesListaCol3")), Text(QStringLiteral("rsMentesListaCol4")),
         Text(QStringLiteral("rsMentesListaCol5"))});
    CegListaVissza->setHeaderLabels({Text(QStringLiteral("rsCegListaVisszCol1")),
                                     Text(QStringLiteral("rsCegListaVisszCol2")),
                                     Text(QStringLiteral("rsCegListaVisszCol3")),
                                     Text(QStringLiteral("rsCegListaVisszCol4")), QString()});
}

// Must run before FormShow, since it sets the language and the administrator's name. Switches are
// recognised in either case and unknown ones are ignored. For example "-l3" chooses language 3,
// "-L9" leaves language 1, and "-d2" gives the definition code "LAN2".
void TMainForm::FormCreate(const QStringList& arguments) {
    SettingsRoot = InstalledPrograms::MakerRoot();
    DefinitionCode = QStringLiteral("LAN1");
    int language = 1;
    for (const QString& argument : arguments) {
        const QString arg = argument.toUpper();
        if (arg.startsWith(QLatin1String("-L"))) {
            // Only the digits 1 to 6 are taken; a missing or other character keeps the language
            // set so far. When the switch is repeated, the last valid one counts.
            if (arg.size() >= 3 && arg.at(2) >= QLatin1Char('1') && arg.at(2) <= QLatin1Char('6'))
                language = arg.at(2).digitValue();
        } else if (arg.startsWith(QLatin1String("-R"))) {
            // As given: the settings store tells the case of key names apart.
            SettingsRoot = argument.mid(2);
            // A root given without its closing backslash gets one, so that "Abc" and "Abc\" name
            // the same root.
            if (!SettingsRoot.endsWith(QLatin1Char('\\')))
                SettingsRoot += QLatin1Char('\\');
        } else if (arg.startsWith(QLatin1String("-D")) && arg.size() >= 3) {
            // Takes one character only, from the upper-cased copy of the argument; anything after
            // it is ignored.
            DefinitionCode = QStringLiteral("LAN") + arg.at(2);
        }
    }
    SetLanguage(language);
    ApplyDialogCaptions();
    // Depends on the definition code read above. Kept in lower case: Login compares without regard
    // to case, and RunRestore raises the first letter for the restore.
    AdminLoginName =
        QString::fromUtf8(GetRendszergazdaLoginNev(DefinitionCode.toUtf8().constData())).toLower();
    ApplicationHandle(this);
    PriorBtn->setEnabled(false);
}

// m_current is set by hand first because GoToPage begins by leaving the current page, and at the
// start there is none. The captions are set before any page is entered.
void TMainForm::FormShow() {
    applyCaptions();
    setWindowTitle(Text(QStringLiteral("rsMainFormCaption")));
    m_current = Welcome;
    GoToPage(Welcome);
}

// A negative page keeps the return page that was set earlier. The text only waits here:
// EnterPage(Hiba) puts it on the error page.
void TMainForm::setErrorText(const QString& text, int returnPage) {
    m_errorText = text;
    if (returnPage >= 0)
        m_returnPage = returnPage;
}

void TMainForm::setError(const QString& key, const QVariantList& args, int returnPage) {
    setErrorText(Format(key, args), returnPage);
}

// The one way to change pages. LeavePage does the work of the old page and may refuse; the error
// page then replaces the target. For example, when going from ProgramSelect to CegSelect fails to
// connect, LeavePage stores the error with ProgramSelect as return page, Hiba is shown, and Back
// leads to ProgramSelect again.
void TMainForm::GoToPage(int target) {
    m_target = target;
    const bool left = LeavePage(m_current, target);
    // An error page asked for directly is shown whatever LeavePage answers.
    const int page = left && target != Hiba ? target : Hiba;
    m_previous = m_current;
    m_current = page;
    for (int i = 0; i < Notebook->count(); ++i)
        if (Notebook->widget(i)->property("cv_page").toInt() == page)
            Notebook->setCurrentIndex(i);
    // Must stay last. EnterPage may call GoToPage again, and the state set here has to be complete
    // by then, as nothing afterwards would repair it.
    EnterPage(page);
}

// Returns false only after the error text and return page are set, because GoToPage then shows the
// error page. The checks run only on the way forward, so Back is never held up by a wrong entry.
bool TMainForm::LeavePage(int page, int target) {
    switch (page) {
    case Welcome:
        setWindowTitle(Text(MentRb->isChecked() ? QStringLiteral("rsAdatmentoVarazslo")
                                                : QStringLiteral("rsVisszatoltoVarazslo")));
        return true;
    case ProgramSelect:
        // The login was taken in NextBtnClick; here the connection is opened with it, so that the
        // company list finds it open on entering CegSelect. A target of Hiba skips this, as the
        // error page needs no connection.
        if (m_forward && target != Hiba && !ConnectSystemDatabase()) {
            setError(QStringLiteral("MSG_NEM_LEHET_KAPCSOLODNI"), {}, ProgramSelect);
            return false;
        }
        return true;
    case CelSelect:
        if (m_forward && target != Hiba) {
            // Stored before it is checked, in the form with forward slashes that Qt uses and
            // without a closing separator.
            TargetFolder = QDir::fromNativeSeparators(RemoveTrailingBackslash(CelEdit->text().trimmed()));
            const QFileInfo folder(TargetFolder);
            // The empty text is tested on its own, and the folder must already exist and be
            // writable; it is not created here.
            if (TargetFolder.isEmpty() || !folder.isDir() || !folder.isWritable()) {
                setError(QStringLiteral("MSG_HELYTELEN_CEL_UTVONAL"), {}, CelSelect);
                return false;
            }
        }
        return true;
    case MentBefejezes:
    case VisszaBefejezes:
        // Entering these two pages turned the Next button's caption into the one that starts the
        // run, so going back has to restore it.
        if (!m_forward)
            NextBtn->setText(Text(QStringLiteral("rsNextBtn")));
        return true;
    case ForrasSelect:
        // The list of the next page is filled here and not on entering it. A backup without
        // companies is thus refused before that page is ever shown, and returning to the page from
        // later steps keeps the ticks.
        if (m_forward && target == VisszaCegselect && !ReadBackupCompanies())
            return false;
        return true;
    case Hiba:
        // Undoes the lock that EnterPage set for the error page.
        NextBtn->setEnabled(true);
        return true;
    default:
        return true;
    }
}

// Prepares the page that has just become current. Lists are read again only when coming forward;
// going back finds them as they were left, with their selection and ticks.
void TMainForm::EnterPage(int page) {
    switch (page) {
    case Welcome:
        setWindowTitle(Text(QStringLiteral("rsAlapCaption")));
        PriorBtn->setEnabled(false);
        MentRb->setFocus();
        break;
    case ProgramSelect:
        // With nothing to choose from, the error page follows at once, and its Back button leads
        // to Welcome because ProgramSelect would only fail again.
        if (m_forward && FillProgramList() == 0) {
            setError(QStringLiteral("MSG_NINCS_PROGRAM_TELEPITVE"), {}, Welcome);
            GoToPage(Hiba);
            // The inner GoToPage has already entered the error page, so setting the focus below
            // would take it away from there.
            return;
        }
        ProgramokLista->setFocus();
        break;
    case CegSelect:
        // The focus is set before the list is filled, since FillCompanyList may move on to the
        // error page, which takes the focus for itself.
        CegLista->setFocus();
        if (m_forward)
            FillCompanyList();
        break;
    case CelSelect:
        CelEdit->setFocus();
        break;
    case ForrasSelect:
        ForrasEdit->setFocus();
        break;
    case VisszaCegselect:
        CegListaVissza->setFocus();
        break;
    case VisszaBefejezes:
        NextBtn->setText(Text(QStringLiteral("rsInditas")));
        // Read at each entry, since the user can go back and change the tick.
        RendszerLabel->setVisible(RendszerDBCheckBox->isChecked());
        break;
    case MentBefejezes:
        NextBtn->setText(Text(QStringLiteral("rsInditas")));
        RejtettEdit->setFocus();
        break;
    case Hiba:
        HibaLabel->setText(m_errorText);
        // Back is the only way on from an error, and it leads to the stored return page. Next
        // stays locked until LeavePage(Hiba).
        PriorBtn->setEnabled(true);
        PriorBtn->setFocus();
        NextBtn->setEnabled(false);
        break;
    default:
        break;
    }
}

// Checks what the current page needs, stores the choices in the members the run will use, then
// asks GoToPage for the next page. The two finish pages start their run instead of moving on.
void TMainForm::NextBtnClick() {
    // Double clicks on a program or a radio button also call this directly, and a disabled button
    // does not stop such a call.
    if (!NextBtn->isEnabled())
        return;
    // Cleared at each step, so that a text found later in the same step can only have come from
    // that step.
    m_errorText.clear();
    m_forward = true;
    PriorBtn->setEnabled(true);
    switch (m_current) {
    case Welcome:
        GoToPage(MentRb->isChecked() ? ProgramSelect : ForrasSelect);
        return;
    case ProgramSelect: {
        if (Programs.isEmpty()) {
            setError(QStringLiteral("MSG_NINCS_HASZNALHATO_PROGRAM"), {}, ProgramSelect);
            GoToPage(Hiba);
            return;
        }
        // The rows were added in the order of Programs, so the row number is also the index there.
        // No current row gives -1, which the range check below refuses.
        const int row = ProgramokLista->currentItem()
                            ? ProgramokLista->indexOfTopLevelItem(ProgramokLista->currentItem())
                            : -1;
        if (row < 0 || row >= Programs.size()) {
            setError(QStringLiteral("MSG_NEM_VALASZTOTT_KI_PROGRAMOT"), {}, ProgramSelect);
            GoToPage(Hiba);
            return;
        }
        ChosenProgram = row;
        ProgramId = Programs[row].programId;
        ProgramKey = ToPlainLowerCase(ProgramId);
        // A cancelled login, or one that is not the administrator's, leaves the user on the list
        // of programs without an error page.
        if (!BackupLogin())
            return;
        GoToPage(m_errorText.isEmpty() ? CegSelect : Hiba);
        return;
    }
    case CegSelect:
        // The ticks are copied into Companies first, because the backup request takes that list
        // and never looks at the widget.
        MarkCompanies(CegLista);
        if (!CheckTickedCompanies(CegLista)) {
            GoToPage(Hiba);
            return;
        }
        GoToPage(CelSelect);
        return;
    case CelSelect:
        GoToPage(MentBefejezes);
        return;
    case MentBefejezes:
        Comment = RejtettEdit->text().trimmed();
        RunBackup();
        return;
    case ForrasSelect: {
        // The steps run from the inside out: blanks, a closing backslash, quotation marks, then
        // separators. A path pasted in quotes is therefore accepted.
        const QString archive =
            QDir::fromNativeSeparators(StripQuotes(RemoveTrailingBackslash(ForrasEdit->text().trimmed())));
        if (archive.isEmpty()) {
            setError(QStringLiteral("MSG_NEM_ADOTT_MEG_UTVONALAT"), {Text(QStringLiteral("rsForrasFile"))},
                     ForrasSelect);
            GoToPage(Hiba);
            return;
        }
        // The order matters: the first call reads the archive into Source, and the second finds
        // the installation by it, logs in and connects. Each has already told its own failure, by
        // a box or the error page.
        if (!CheckRestoreSource(archive) || !ContinueWithBackupFile())
            return;
        GoToPage(VisszaCegselect);
        return;
    }
    case VisszaCegselect: {
        // Built anew from the ticks at each press, so a company unticked after going back is
        // dropped.
        RestoreCompanies.clear();
        for (int i = 0; i < CegListaVissza->topLevelItemCount(); ++i)
            if (CegListaVissza->topLevelItem(i)->checkState(0) == Qt::Checked)
                RestoreCompanies << CegListaVissza->topLevelItem(i)->text(0);
        if (!CheckTickedCompanies(CegListaVissza)) {
            GoToPage(Hiba);
            return;
        }
        // The tick asks for the system set, so an archive whose manifest has none is refused here,
        // before the restore can start.
        if (RendszerDBCheckBox->isChecked() && !Source.manifest.SystemSet()) {
            setError(QStringLiteral("MSG_NINCS_RENDSZER_HALMAZ"), {}, VisszaCegselect);
            GoToPage(Hiba);
            return;
        }
        GoToPage(VisszaBefejezes);
        return;
    }
    case VisszaBefejezes:
        // The last question before data is replaced; any answer but OK leaves the wizard on this
        // page.
        if (ShowWarningButtons(Message(QStringLiteral("MSG_BIZTOS_VISSZATOLTES")), {},
                               MsgButton::OK | MsgButton::Cancel) == mrOk)
            RunRestore();
        return;
    default:
        // The remaining pages go on by number, so the page constants must be numbered in the order
        // of the steps.
        GoToPage(m_current + 1);
        return;
    }
}

// Going back sets m_forward to false, which turns off the checks of LeavePage and the refilling of
// lists in EnterPage.
void TMainForm::PriorBtnClick() {
    if (!PriorBtn->isEnabled())
        return;
    m_forward = false;
    switch (m_current) {
    case Welcome:
        return;
    // The restore branches off from Welcome, so the page before this one in number belongs to the
    // backup and must be jumped over.
    case ForrasSelect:
        GoToPage(Welcome);
        return;
    case VisszaCegselect:
    case ServerSelect:
        GoToPage(ForrasSelect);
        return;
    // Goes to the page that the error named, which need not be the one shown before it.
    case Hiba:
        GoToPage(m_returnPage);
        return;
    default:
        GoToPage(m_current - 1);
        return;
    }
}

// Goes through closeEvent, which asks for confirmation and ends the program.
void TMainForm::CancelBtnClick() {
    close();
}

void TMainForm::VisszaSelAllBtnClick() {
    for (int i = 0; i < CegListaVissza->topLevelItemCount(); ++i)
        CegListaVissza->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void TMainForm::SelAllBtnClick() {
    for (int i = 0; i < CegLista->topLevelItemCount(); ++i)
        CegLista->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void TMainForm::ListaRefreshClick() {
    FillCompanyList();
}

void TMainForm::Button1Click() {
    // Taken from the edit before the window opens, because the usual place that stores it, Next on
    // this page, has not been pressed yet.
    Comment = RejtettEdit->text().trimmed();
    if (OpenScriptWindow)
        OpenScriptWindow(*this);
}

// Fills Programs and the visible list in the same order and returns their number; callers treat 0
// as no usable program. Entries that are not complete are left out, and a failure to read the
// settings gives an empty list.
int TMainForm::FillProgramList() {
    ProgramokLista->clear();
    Programs.clear();
    try {
        for (const InstalledProgram& p : InstalledPrograms::Read(SettingsRoot))
            if (p.isComplete())
                Programs << p;
    } catch (const std::exception&) {
    }
    for (const InstalledProgram& p : Programs)
        new QTreeWidgetItem(ProgramokLista, {ProgramDisplayName(p.programName), p.version});
    // The first program is selected from the start, so Next works without a click.
    if (ProgramokLista->topLevelItemCount() > 0)
        ProgramokLista->setCurrentItem(ProgramokLista->topLevelItem(0));
    return int(Programs.size());
}

// Needs a valid ChosenProgram, which NextBtnClick has set after its range check.
bool TMainForm::BackupLogin() {
    return Login(Programs[ChosenProgram]);
}

// Shows the login window of the login library and, on success, keeps the credentials for the
// connections of the wizard and of the runs. False means that nothing was stored and the earlier
// values still stand.
bool TMainForm::Login(const InstalledProgram& program) {
    const QString prefix = program.prefix();
    // Passed in with the administrator's name filled in and read again after the call, since the
    // window may write another name into the same buffer.
    TextBuffer user(AdminLoginName);
    TextBuffer password;
    GkGuid id{};
    // The converted texts are temporaries that live until the end of this whole call, so the
    // pointers are valid for the library only that long.
    if (!BejelentkezesAblakLanDefLan(program.server.toUtf8().constData(), prefix.toUtf8().constData(),
                                     program.programId.toUtf8().constData(), user.bytes, password.bytes, &id,
                                     LanguageCode().toUtf8().constData(),
                                     DefinitionCode.toUtf8().constData()))
        return false;
    // Only the administrator backs up and restores.
    if (user.text().compare(AdminLoginName, Qt::CaseInsensitive) != 0)
        return false;
    // The database is entered under the installation's administrator role, derived from the
    // prefix, not under the name typed in the window.
    LoginName = gatekeeper::AdminRole(prefix);
    Password = password.text();
    return true;
}

// Turns every failure into false, including a program index out of range. LeavePage gives the
// message for it.
bool TMainForm::ConnectSystemDatabase() {
    if (ChosenProgram < 0 || ChosenProgram >= Programs.size())
        return false;
    try {
        m_dm.ConnectSystemDatabase(Programs[ChosenProgram], LoginName, Password);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Reads the companies over the open system connection and shows them all unticked. Pressing the
// refresh button runs this too, so the ticks are lost then. Each failure leads to the error page
// with ProgramSelect as return page, from where the connection is made anew.
void TMainForm::FillCompanyList() {
    CegLista->clear();
    Companies.clear();
    try {
        Companies = BackupCompanies::Read(m_dm.RendszerConnection);
    } catch (const std::exception&) {
        setError(QStringLiteral("MSG_RENDSZER_OLVASAS_HIBA"), {}, ProgramSelect);
        GoToPage(Hiba);
        return;
    }
    if (Companies.isEmpty()) {
        setError(QStringLiteral("MSG_NINCS_TELEPITETT_CEG"), {}, ProgramSelect);
        GoToPage(Hiba);
        return;
    }
    for (const CompanyRecord& c : Companies) {
        // A company without a single year is taken as a failed reading of the system data, and the
        // whole list is refused, not just that row.
        if (c.yearCount == 0) {
            setError(QStringLiteral("MSG_RENDSZER_OLVASAS_HIBA"), {}, ProgramSelect);
            GoToPage(Hiba);
            return;
        }
        auto* item =
            new QTreeWidgetItem(CegLista, {c.companyName, c.lastBackup, QString::number(c.sessionCount),
                                           QString::number(c.yearCount), c.marker});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The box is drawn only once the item has a check state, so it is set even though unticked
        // is the starting value.
        item->setCheckState(0, Qt::Unchecked);
    }
    // There is a first row for certain, as an empty list has been turned away above.
    CegLista->setCurrentItem(CegLista->topLevelItem(0));
}

void TMainForm::MarkCompanies(QTreeWidget* companies) {
    // All marks are cleared first, or a company ticked earlier and unticked since would still be
    // backed up.
    for (CompanyRecord& c : Companies)
        c.selected = false;
    for (int i = 0; i < companies->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = companies->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked)
            continue;
        for (CompanyRecord& c : Companies)
            if (c.companyName == item->text(0))
                c.selected = true;
    }
}

// Serves both company lists. It stops at the first ticked company that is in use and also refuses
// a list without a tick. In either case the error is already set when it returns false; the caller
// has to show the page.
bool TMainForm::CheckTickedCompanies(QTreeWidget* companies) {
    bool any = false;
    for (int i = 0; i < companies->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = companies->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked)
            continue;
        any = true;
        // Counted again now: the list may have been filled a while ago. A backed-up company counts as
        // the installation's company of that name.
        QString name = item->text(0);
        // Only names of the restore list need translating into the installation's spelling; the
        // backup list was read from the installation itself.
        if (companies == CegListaVissza)
            name = installationCompany(m_dm.RendszerConnection, name);
        // An empty name means that the installation has no such company, so there is nothing to
        // count and the restore is not held up by it.
        const int sessions =
            name.isEmpty() ? 0 : BackupCompanies::CountDatabaseSessions(m_dm.RendszerConnection, name);
        // The fresh count is shown in the row even when the check then fails, so the user sees the
        // number the message speaks of.
        item->setText(2, QString::number(sessions));
        for (CompanyRecord& c : Companies)
            if (c.companyName == item->text(0))
                c.sessionCount = sessions;
        if (sessions != 0) {
            // m_current is still the list's own page, since this runs before GoToPage; Back on the
            // error page therefore returns to the list.
            setError(QStringLiteral("MSG_CEGET_TOBBEN_HASZNALJAK"),
                     {item->text(0), QString::number(sessions)}, m_current);
            return false;
        }
    }
    if (!any) {
        setError(QStringLiteral("MSG_NEM_VALASZTOTT_KI_CEGET"), {}, m_current);
        return false;
    }
    return true;
}

// With a script log set, the text goes there and no box opens, so a run without a user does not
// stand waiting for a click.
void TMainForm::ReportResult(const MessageText& text) {
    if (ScriptLog)
        ScriptLog(text.text());
    else
        ShowInformation(text);
}

void TMainForm::ReportMessage(const MessageText& text) {
    if (ScriptLog)
        ScriptLog(text.text());
    else
        ShowWarning(text);
}

// Collects what the pages have stored into one request and runs it to its end before returning.
// The wizard is hidden meanwhile, and the program ends afterwards whether the backup succeeded or
// not.
void TMainForm::RunBackup() {
    // Set before anything else, because closeEvent asks no question while a run is going on.
    m_running = true;
    hide();
    m_progress.Start(Text(QStringLiteral("rsMentesFolyamatban")));
    BackupRequest request;
    // Without a valid choice the request keeps its default program and no element outside the list
    // is read.
    if (ChosenProgram >= 0 && ChosenProgram < Programs.size())
        request.program = Programs[ChosenProgram];
    request.login = LoginName;
    request.password = Password;
    // The whole list goes along; MarkCompanies has set the selected flag on the ones to be backed
    // up.
    request.companies = Companies;
    request.targetFolder = TargetFolder;
    request.comment = Comment;
    BackupRun run(request);
    // These callbacks hold pointers to this form and its progress window. That works because Run()
    // returns before either can go away.
    run.ReportMessage = [this](const MessageText& text) { ReportMessage(text); };
    run.Status = [this](const QString& text) { m_progress.SetStatus(text); };
    run.Progress = [this](int position, int maximum) { m_progress.SetProgress(position, maximum); };
    run.Cancelled = [this] { return m_progress.CancelRequested(); };
    // Zero or less leaves the run's own limit in force.
    if (PartLimit > 0)
        run.PartLimit = PartLimit;
    const BackupOutcome outcome = run.Run();
    m_progress.hide();
    m_lastResult = outcome.result;
    ReportResult(Message(outcome.resultKey()));
    m_dm.Close();
    m_running = false;
    endProgram();
}

// Reads the archive into Source and shows what it holds as one row of the list. False means that
// the failure has already been told.
bool TMainForm::CheckRestoreSource(const QString& archive) {
    MentesLista->clear();
    // The restore path never passes ProgramSelect, so the installed programs are read here;
    // without one there is nothing to restore into.
    if (FillProgramList() == 0) {
        setError(QStringLiteral("MSG_NINCS_PROGRAM_TELEPITVE"), {}, ForrasSelect);
        GoToPage(Hiba);
        return false;
    }
    // Starts from an empty source, so that nothing of an archive chosen earlier stays mixed with
    // the new one.
    Source = RestoreSource();
    MessageText error;
    if (!Source.Read(archive, error)) {
        // A damaged information file is told in a box; the wizard stays on the page.
        if (error.key() == QLatin1String("MSG_INFOFILE_HIBA")) {
            ShowWarning(error);
            return false;
        }
        // Any other failure already comes as finished text and goes to the error page, from which
        // Back returns to the source.
        setErrorText(error.text(), ForrasSelect);
        GoToPage(Hiba);
        return false;
    }
    const BackupInfo& info = Source.info;
    new QTreeWidgetItem(MentesLista, {ProgramDisplayName(info.programName), info.programVersion,
                                      BackupInfo::ShownBackupDate(info.backupDate, LanguageCode()),
                                      QString::number(info.declaredCompanies), info.comment});
    return true;
}

// Finds the installation that belongs to the archive, logs in and connects to it, in this order,
// as each step needs the one before. The restore then runs against Installation, not against a
// program chosen from a list.
bool TMainForm::ContinueWithBackupFile() {
    ProgramId = Source.info.programId;
    ProgramKey = ToPlainLowerCase(ProgramId);
    std::optional<InstalledProgram> installed = InstalledPrograms::Find(SettingsRoot, ProgramId);
    // The identifier from the information file is tried first, then the one that the source itself
    // carries. Only when neither is installed is the archive refused.
    if (!installed)
        installed = InstalledPrograms::Find(SettingsRoot, Source.programId);
    if (!installed) {
        setError(QStringLiteral("MSG_NINCS_PROGRAM_TELEPITVE"), {}, ForrasSelect);
        GoToPage(Hiba);
        return false;
    }
    Installation = *installed;
    // Leaving the login window without success keeps the user on the source page without an error.
    if (!Login(Installation))
        return false;
    try {
        m_dm.ConnectSystemDatabase(Installation, LoginName, Password);
    } catch (const std::exception&) {
        setError(QStringLiteral("MSG_NEM_LEHET_KAPCSOLODNI"), {}, ForrasSelect);
        GoToPage(Hiba);
        return false;
    }
    MessageText error;
    // Comes last because it asks the server over the connection opened just above.
    if (!Source.CheckServer(m_dm.RendszerConnection, error)) {
        setErrorText(error.text(), ForrasSelect);
        GoToPage(Hiba);
        return false;
    }
    return true;
}

// Called from LeavePage, so it only sets an error and returns false; going to the error page is
// left to GoToPage.
bool TMainForm::ReadBackupCompanies() {
    CegListaVissza->clear();
    ProgramLabel->setText(ProgramDisplayName(Source.info.programName));
    // A comment of nothing but blanks counts as none, and a standing text is shown in its place.
    MegjegyzesLabel->setText(Source.info.comment.trimmed().isEmpty() ? Text(QStringLiteral("rsNincsSzoveg"))
                                                                     : Source.info.comment);
    if (Source.info.companies.isEmpty()) {
        setError(QStringLiteral("MSG_VISSZATOLT_CEGINI_HIBA"), {}, ForrasSelect);
        return false;
    }
    for (const BackupInfo::Company& c : Source.info.companies) {
        // The sessions shown are those of the installation's company with the same name; a company
        // it does not have shows 0. CheckTickedCompanies counts again when Next is pressed.
        const QString installed = installationCompany(m_dm.RendszerConnection, c.name);
        const int sessions = installed.isEmpty()
                                 ? 0
                                 : BackupCompanies::CountDatabaseSessions(m_dm.RendszerConnection, installed);
        auto* item = new QTreeWidgetItem(
            CegListaVissza, {c.name, BackupInfo::ShownBackupDate(Source.info.backupDate, LanguageCode()),
                             QString::number(sessions), QString::number(c.years), QStringLiteral("0")});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Nothing is ticked beforehand: each company to be restored must be chosen by the user.
        item->setCheckState(0, Qt::Unchecked);
    }
    CegListaVissza->setCurrentItem(CegListaVissza->topLevelItem(0));
    return true;
}

// Gives an index into the list passed in, or -1 when the window is left without OK.
int TMainForm::ChooseTargetCompany(const QString& company, int year, const QStringList& companies) {
    TCegValasztForm window(company, year, companies, this);
    return modalRunner().runModal(window) == mrOk ? window.Chosen() : -1;
}

// Names the session for the user and turns the window's result into the answer for the restore. A
// session with host "PC1" and login "anna" is shown as "PC1 (anna)"; without a host, the
// application's name takes its place.
BlockingAnswer TMainForm::AskBlockingSession(const QString& display,
                                             const CompanyLifecycle::SchemaSession& session) {
    QString who = session.host;
    if (who.isEmpty())
        who = session.application;
    if (!session.login.isEmpty())
        who += QStringLiteral(" (") + session.login + QLatin1Char(')');
    // Placed over the progress window, since the wizard itself is hidden during a restore.
    TKillWait window(display, who, &m_progress);
    switch (modalRunner().runModal(window)) {
    case mrAbort:
        return BlockingAnswer::Terminate;
    case mrNo:
        return BlockingAnswer::Exit;
    // After the minute's wait and after an immediate retry alike, the sessions are looked at
    // again.
    case mrIgnore:
    case mrRetry:
        return BlockingAnswer::Retry;
    // Every other result, the skip button's among them, passes over this database only; the
    // restore goes on with the rest.
    default:
        return BlockingAnswer::Skip;
    }
}

// Builds the request from the restore branch's choices, runs it to its end and tells the result.
// Questions that come up on the way are answered through the callbacks, each of which opens a
// window and waits for it.
void TMainForm::RunRestore() {
    bool reinstall = RendszerDBCheckBox->isChecked();
    // Answering No drops only the system set; the ticked companies are still restored.
    if (reinstall && AskQuestionButtons(Message(QStringLiteral("MSG_RENDSZERDB_VISSZATOLTESE")), {},
                                        MsgButton::Yes | MsgButton::No) != mrYes)
        reinstall = false;
    m_running = true;
    hide();
    // The wizard's own connection would stand in the way of the system schema's swap.
    m_dm.Close();
    m_progress.Start(Text(QStringLiteral("rsVisszatoltesFolyamatban")));
    RestoreRequest request;
    request.program = Installation;
    request.login = LoginName;
    request.password = Password;
    // Source was filled by CheckRestoreSource and checked against the server, so the archive is
    // not chosen or asked for again here.
    request.source = Source;
    request.companies = RestoreCompanies;
    request.reinstall = reinstall;
    request.restoreDataFiles = INIVisszatoltesCb->isChecked();
    // Raises the first letter of the stored lower-case name: "admin" becomes "Admin". An empty
    // name stays empty.
    request.administratorName = AdminLoginName.left(1).toUpper() + AdminLoginName.mid(1);
    RestoreRun run(request);
    run.Status = [this](const QString& text) { m_progress.SetStatus(text); };
    run.Progress = [this](int position, int maximum) { m_progress.SetProgress(position, maximum); };
    run.Cancelled = [this] { return m_progress.CancelRequested(); };
    run.ReportMessage = [](const MessageText& text) { ShowInformation(text); };
    run.ShowError = [](const MessageText& text) { ShowError(text); };
    run.ChooseTarget = [this](const QString& company, int year, const QStringList& companies) {
        return ChooseTargetCompany(company, year, companies);
    };
    run.AskBlocking = [this](const QString& display, const CompanyLifecycle::SchemaSession& session) {
        return AskBlockingSession(display, session);
    };
    // Skipping has to be confirmed, with a text of its own for the system schema. Any answer but
    // OK means the database is not skipped.
    run.ConfirmSkip = [](bool systemSchema) {
        return ShowWarningButtons(Message(systemSchema
                                              ? QStringLiteral("MSG_VALOBAN_KIHAGYJA_RENDSZERADATBAZIS")
                                              : QStringLiteral("MSG_KIHAGYJA_ADATBAZIS_VISSZATOLTES")),
                                  {}, MsgButton::OK | MsgButton::Cancel) == mrOk;
    };
    const RestoreOutcome outcome = run.Run();
    m_progress.hide();
    m_lastRestore = outcome.result;
    // A failure with a keyed message is shown as it is; one without a key gets the general text
    // that the restore failed.
    if (outcome.result == RestoreResult::Succeeded)
        ShowInformation(Message(QStringLiteral("MSG_SIKERES_VISSZATOLTES")));
    else
        ShowInformation(outcome.error.isKeyed() ? outcome.error
                                                : Message(QStringLiteral("MSG_SIKERTELEN_VISSZATOLTES")));
    m_running = false;
    endProgram();
}

// Used after a run. With m_closing set first, closeEvent accepts at once and does not call
// EndProgram itself, so the call below is the only one.
void TMainForm::endProgram() {
    m_closing = true;
    close();
    if (EndProgram)
        EndProgram();
}

// Handles the closing by the user: asks, closes the system connection and ends the program.
// Closings that come from endProgram or during a run pass straight through.
void TMainForm::closeEvent(QCloseEvent* event) {
    if (m_closing || m_running) {
        event->accept();
        return;
    }
    // The question belongs to the Cancel button: while that is disabled, the window closes without
    // asking.
    if (CancelBtn->isEnabled() && AskQuestionButtons(Message(QStringLiteral("MSG_BEZARJA_AZ_ABLAKOT")), {},
                                                     MsgButton::Yes | MsgButton::No) != mrYes) {
        event->ignore();
        return;
    }
    // Set before EndProgram is called, so that a further close event arriving from there neither
    // asks again nor ends the program twice.
    m_closing = true;
    m_dm.Close();
    event->accept();
    if (EndProgram)
        EndProgram();
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
    // Backspace outside the edits goes one page back.
    if (event->key() == Qt::Key_Backspace && !qobject_cast<QLineEdit*>(focusWidget())) {
        // Checks for itself whether Back is enabled, so on the Welcome page the key does nothing.
        PriorBtnClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Makes a double click on either choice of the Welcome page work as choosing it and pressing Next.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && (watched == MentRb || watched == VisszatoltRb)) {
        // Set explicitly, because NextBtnClick reads the state of the radio buttons at once to
        // choose the branch.
        static_cast<QRadioButton*>(watched)->setChecked(true);
        NextBtnClick();
        // The event ends here: by now the page has changed, and the button should not handle the
        // click any further.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cv::ment
