// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/TMainForm.h"

#include "common/TNetworkRoutines.h"
#include "common/Translation.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/gatekeeper.h"
#include "platform/AppPaths.h"
#include "platform/MessageService.h"
#include "platform/Registry.h"
#include "tools/dbmaint/DbmaintMessages.h"
#include "tools/dbmaint/DbmaintTexts.h"
#include "tools/dbmaint/RepairRun.h"
#include "tools/dbmaint/ServerNameCheck.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>
#include <cstring>

namespace cv::dbmaint {

namespace {

// Indexes into Panels, in the order the constructor adds its pages: a page inserted there needs
// its entry at the same place here. They are not the page numbers of m_page. Pages 0, 1 and 2 show
// the first three panels, pages 4 and 6 share ResultPanel, page 5 shows ServerPanel, and page 3
// has no panel because it starts the repair.
enum Panel { WelcomePanel, ProgramPanel, CompanyPanel, ResultPanel, ServerPanel };

const char* const kAdministrator = "Rendszergazda";

// A text the wizard's code sets, in the wizard's language.
QString T(const char* key, const QString& hungarian) {
    return WizardText(key, hungarian);
}

// PageRefresh puts this text into the edit field and CheckNewServerName compares the field with it
// to see that nothing was entered. Both must get it from here, in one language, or the untouched
// prompt would pass as a server name.
QString ServerPrompt() {
    return T("KiszolgaloPrompt", QStringLiteral("<Kiszolgáló neve vagy IP száma>"));
}

// The object name is more than a label for debugging: FormCreate looks components up by it with
// findChild, so a renamed label has to be renamed there too.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text = {}, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// A fixed-size, zero-filled text field of the login library's size, for calls that read and write
// plain char arrays.
struct TextBuffer {
    char bytes[GK_TEXT_BUFFER_SIZE] = {};
    explicit TextBuffer(const QString& text = {}) {
        // The cut counts UTF-8 bytes, not characters, and leaves one byte free. As the array
        // starts out zeroed, that last byte ends the text even when the input fills the rest.
        const QByteArray utf8 = text.toUtf8().left(GK_TEXT_BUFFER_SIZE - 1);
        std::memcpy(bytes, utf8.constData(), size_t(utf8.size()));
    }
    ~TextBuffer() { std::memset(bytes, 0, sizeof bytes); }
    QString text() const { return QString::fromUtf8(bytes); }
};

// The login library's window for the installation's prefix, in the wizard's language.
bool LibraryLogin(const InstalledProgram& program, QString& user, QString& password) {
    // The user name goes in as a suggestion and the password field starts empty. The temporaries
    // made by toUtf8() live until the call below returns, so their pointers hold for its whole
    // duration.
    TextBuffer name(user);
    TextBuffer secret;
    GkGuid id{};
    // In the wizard's language, as the rest of the wizard.
    if (!BejelentkezesAblakLan(program.server.toUtf8().constData(), program.prefix().toUtf8().constData(),
                               program.programId.toUtf8().constData(), name.bytes, secret.bytes, &id,
                               DbmaintTexts().language().toUtf8().constData()))
        return false;
    // The caller's strings change after a successful login only; when the library returns false
    // they keep what they held.
    user = name.text();
    password = secret.text();
    return true;
}

// The session folder belongs to the data folder of the program under repair, not of this wizard:
// "Adatok" below the program's folder. A program without a recorded folder falls back to the
// wizard's own data folder.
QString DataSessionFolder(const InstalledProgram& program) {
    const QString data = program.programFolder.isEmpty()
                             ? AppPaths::dataFolder()
                             : QDir::fromNativeSeparators(program.programFolder) + QStringLiteral("/Adatok");
    return TNetworkRoutines::SessionFolder(data);
}

} // namespace

// Builds the whole window with its Hungarian texts; the language is not known until FormCreate.
// Members are initialised in the order the class declares them, not in the order of this list, and
// m_log is built from the member m_scriptsFolder because the parameter has been moved from by
// then. So m_scriptsFolder has to be declared before m_log.
TMainForm::TMainForm(QString scriptsFolder, QWidget* parent)
    : QDialog(parent)
    , RendszerConnection(QStringLiteral("RendszerConnection"))
    , bit32ADOConnection1(QStringLiteral("bit32ADOConnection1"))
    , Bit32ForrasConnection(QStringLiteral("Bit32ForrasConnection"))
    , m_scriptsFolder(std::move(scriptsFolder))
    , m_log(m_scriptsFolder) {
    setObjectName(QStringLiteral("MainForm"));
    // Login and SessionFolderOf are replaceable functions and these are their defaults. Both are
    // tested before use: without Login the company page ends the wizard, without SessionFolderOf
    // the repair gets an empty session folder.
    Login = LibraryLogin;
    SessionFolderOf = DataSessionFolder;
    for (DbConnection* c : {&RendszerConnection, &bit32ADOConnection1, &Bit32ForrasConnection})
        c->setCommandTimeout(60);
    bit32ADOConnection1.setConnectionTimeout(180);

    auto* layout = new QVBoxLayout(this);
    HeaderPanel = new QFrame(this);
    HeaderPanel->setObjectName(QStringLiteral("HeaderPanel"));
    HeaderPanel->setAutoFillBackground(true);
    QPalette white = HeaderPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    HeaderPanel->setPalette(white);
    auto* header = new QVBoxLayout(HeaderPanel);
    Label11 = MakeLabel(HeaderPanel, "Label11", {}, true);
    Label12 = MakeLabel(HeaderPanel, "Label12");
    header->addWidget(Label11);
    header->addWidget(Label12);
    layout->addWidget(HeaderPanel);

    // The pages are added below in the order of the Panel enum, since PageRefresh and the two
    // result pages select them by that index.
    Panels = new QStackedWidget(this);
    Panels->setObjectName(QStringLiteral("Panels"));
    layout->addWidget(Panels, 1);

    // Welcome.
    auto* welcome = new QWidget(Panels);
    auto* wl = new QVBoxLayout(welcome);
    WelcomeHeading = MakeLabel(welcome, "WelcomeHeading", {}, true);
    QFont big = WelcomeHeading->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    WelcomeHeading->setFont(big);
    WelcomeText = MakeLabel(welcome, "WelcomeText");
    WelcomeText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    wl->addWidget(WelcomeHeading);
    wl->addSpacing(12);
    wl->addWidget(WelcomeText, 1);
    Panels->addWidget(welcome);

    // Program list.
    auto* programs = new QWidget(Panels);
    auto* pl = new QVBoxLayout(programs);
    pl->addWidget(
        MakeLabel(programs, "ProgramLabel",
                  QStringLiteral("Válassza ki azt a programot, amelynek adatait kezelni szeretné:")));
    ProgramokLista = new QTreeWidget(programs);
    ProgramokLista->setObjectName(QStringLiteral("ProgramokLista"));
    ProgramokLista->setRootIsDecorated(false);
    ProgramokLista->setColumnCount(3);
    ProgramokLista->setHeaderLabels({T("OszlopProgram", QStringLiteral("Program neve")),
                                     T("OszlopVerzio", QStringLiteral("Verzió")), QString()});
    ProgramokLista->setColumnWidth(0, 220);
    ProgramokLista->setColumnWidth(1, 100);
    // The hidden third column carries the program's identifier. The link from a row to its entry
    // in m_programs is the index in the first column's user data, not this column.
    ProgramokLista->setColumnHidden(2, true);
    pl->addWidget(ProgramokLista, 1);
    Panels->addWidget(programs);

    // Company, year and repair.
    auto* company = new QWidget(Panels);
    auto* cl = new QVBoxLayout(company);
    auto* choice = new QGroupBox(QStringLiteral("Adja meg a céget és az évet:"), company);
    choice->setObjectName(QStringLiteral("GroupCeg"));
    auto* grid = new QGridLayout(choice);
    grid->addWidget(MakeLabel(choice, "CegnevLabel", QStringLiteral("Cégnév:")), 0, 0);
    CegnevCOmbo = new QComboBox(choice);
    CegnevCOmbo->setObjectName(QStringLiteral("CegnevCOmbo"));
    grid->addWidget(CegnevCOmbo, 0, 1);
    EvLabel = MakeLabel(choice, "EvLabel", QStringLiteral("Év:"));
    grid->addWidget(EvLabel, 0, 2);
    EvekCOmbo = new QComboBox(choice);
    EvekCOmbo->setObjectName(QStringLiteral("EvekCOmbo"));
    grid->addWidget(EvekCOmbo, 0, 3);
    grid->addWidget(
        MakeLabel(choice, "MentesLabel",
                  QStringLiteral("A javítás megkezdése előtt ajánlatos mentést készíteni a választott "
                                 "cégről!")),
        1, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    cl->addWidget(choice);
    auto* repairs = new QGroupBox(QStringLiteral("Válassza ki a szükséges műveletet:"), company);
    repairs->setObjectName(QStringLiteral("GroupMuvelet"));
    auto* rl = new QVBoxLayout(repairs);
    LbJavitasok = new QListWidget(repairs);
    LbJavitasok->setObjectName(QStringLiteral("LbJavitasok"));
    LbJavitasok->setMouseTracking(true);
    rl->addWidget(LbJavitasok);
    cl->addWidget(repairs, 1);
    Panels->addWidget(company);

    // Result.
    auto* result = new QWidget(Panels);
    auto* resl = new QVBoxLayout(result);
    AllapotLabel = MakeLabel(result, "AllapotLabel", QStringLiteral("Állapot:"));
    EredmenyLabel = MakeLabel(result, "EredmenyLabel", {}, true);
    LabelKimenet = MakeLabel(result, "LabelKimenet");
    LabelKimenet->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    LabelKimenet->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the label is made a link by watching its events in
    // eventFilter.
    LabelKimenet->installEventFilter(this);
    ProgressPanel = new QFrame(result);
    ProgressPanel->setObjectName(QStringLiteral("ProgressPanel"));
    auto* prl = new QGridLayout(ProgressPanel);
    prl->addWidget(MakeLabel(ProgressPanel, "FolyamatLabel", QStringLiteral("A javítás folyamatban van...")),
                   0, 0, 1, 3);
    PBar = new QProgressBar(ProgressPanel);
    PBar->setObjectName(QStringLiteral("PBar"));
    // A provisional range: StepProgress replaces the maximum with the repair's own number of
    // steps.
    PBar->setRange(0, 1000);
    PBar->setTextVisible(false);
    prl->addWidget(PBar, 1, 0, 1, 3);
    prl->addWidget(MakeLabel(ProgressPanel, "ElorehaladasLabel", QStringLiteral("Előrehaladás:")), 2, 0);
    SzazalekLabel = MakeLabel(ProgressPanel, "SzazalekLabel", QStringLiteral("0 %"));
    prl->addWidget(SzazalekLabel, 2, 1);
    resl->addWidget(AllapotLabel);
    resl->addWidget(EredmenyLabel);
    resl->addWidget(ProgressPanel);
    resl->addStretch(1);
    resl->addWidget(LabelKimenet);
    Panels->addWidget(result);

    // New server.
    auto* server = new QWidget(Panels);
    auto* sl = new QGridLayout(server);
    sl->addWidget(MakeLabel(server, "JelenlegiLabel", QStringLiteral("A jelenleg beállított kiszolgáló: ")),
                  0, 0);
    lblJelenlegiBeallitasErtek = MakeLabel(server, "lblJelenlegiBeallitasErtek", {}, true);
    sl->addWidget(lblJelenlegiBeallitasErtek, 0, 1);
    sl->addWidget(MakeLabel(server, "UjKiszolgaloLabel", QStringLiteral("Új Kiszolgáló:")), 1, 0);
    edtUjSzerverNev = new QLineEdit(server);
    edtUjSzerverNev->setObjectName(QStringLiteral("edtUjSzerverNev"));
    // The same limit as in ServerNameCheck::Refusal; the two should change together, or the field
    // would cut names the check accepts.
    edtUjSzerverNev->setMaxLength(100);
    sl->addWidget(edtUjSzerverNev, 1, 1);
    sl->setRowStretch(2, 1);
    sl->setColumnStretch(1, 1);
    Panels->addWidget(server);

    auto* buttons = new QHBoxLayout;
    btnElozo = new QPushButton(QStringLiteral("< &Előző"), this);
    btnElozo->setObjectName(QStringLiteral("btnElozo"));
    btnKovetkezo = new QPushButton(QStringLiteral("Kö&vetkező >"), this);
    btnKovetkezo->setObjectName(QStringLiteral("btnKovetkezo"));
    btnKovetkezo->setDefault(true);
    btnMegse = new QPushButton(QStringLiteral("Mégse"), this);
    btnMegse->setObjectName(QStringLiteral("btnMegse"));
    buttons->addStretch();
    buttons->addWidget(btnElozo);
    buttons->addWidget(btnKovetkezo);
    buttons->addSpacing(12);
    buttons->addWidget(btnMegse);
    layout->addLayout(buttons);

    connect(btnKovetkezo, &QPushButton::clicked, this, &TMainForm::NextClick);
    connect(btnElozo, &QPushButton::clicked, this, &TMainForm::BackClick);
    connect(btnMegse, &QPushButton::clicked, this, &TMainForm::CancelClick);
    // This signal also fires when code changes the index, not just the user. EnterCompanyPage
    // relies on that to fill the years of the first company, and blocks the signal while it fills
    // the list.
    connect(CegnevCOmbo, &QComboBox::currentIndexChanged, this, [this] { CegnevCOmboChange(); });
    connect(LbJavitasok, &QListWidget::itemEntered, this,
            [this](QListWidgetItem* item) { LbJavitasok->setToolTip(item ? item->text() : QString()); });
    connect(ProgramokLista, &QTreeWidget::itemDoubleClicked, this, [this] { NextClick(); });
    setMinimumSize(489, 268);
    resize(560, 380);
}

TMainForm::~TMainForm() = default;

// To be called once after construction and before FormShow. The language has to be set before the
// first text is fetched, so the translation, the column headings and the title come after it. The
// switch -J (or -j) selects the server pages 0, 1, 5, 6; without it the wizard goes through the
// database pages 0, 1, 2 and 4.
void TMainForm::FormCreate(const QStringList& arguments) {
    for (const QString& a : arguments)
        if (a == QLatin1String("-J") || a == QLatin1String("-j"))
            m_serverMode = true;
    // The wizard's language comes with its command line, as the service window starts it.
    SetDbmaintLanguage(arguments);
    // These names must match the object names given in the constructor; one that is not found is
    // passed over silently. The declaration has to come before translate() below.
    for (const char* name : {"ProgramLabel", "GroupCeg", "CegnevLabel", "EvLabel", "MentesLabel",
                             "GroupMuvelet", "AllapotLabel", "FolyamatLabel", "ElorehaladasLabel",
                             "JelenlegiLabel", "UjKiszolgaloLabel", "btnElozo", "btnKovetkezo"})
        if (QObject* component = findChild<QObject*>(QString::fromLatin1(name)))
            DeclareTextKind(component, TextKind::Caption);
    DbmaintTexts().translate(this, QStringLiteral("DbmaintMainForm"));
    // The constructor already set these headings, but before the language was chosen, so they are
    // set once more.
    ProgramokLista->setHeaderLabels({T("OszlopProgram", QStringLiteral("Program neve")),
                                     T("OszlopVerzio", QStringLiteral("Verzió")), QString()});
    const QString title = m_serverMode
                              ? T("CimKiszolgalo", QStringLiteral("Kiszolgáló karbantartó segédprogram"))
                              : T("CimAdatbazis", QStringLiteral("Adatbázis-karbantartó segédprogram"));
    QCoreApplication::setApplicationName(title);
    setWindowTitle(title);
    m_repairs = RepairList::IniBeolvas(m_scriptsFolder);
    PBar->setValue(0);
}

// A log that cannot be opened is reported and the wizard goes on to its first page all the same.
// The problems of the repair list were collected in FormCreate and are shown here, once the window
// is there.
void TMainForm::FormShow() {
    try {
        m_log.OpenRepairLog();
    } catch (const ECorvantis& e) {
        showMessage(e.messageText(), T("Hiba", QStringLiteral("Hiba")), int(DialogKind::Error));
    }
    // A faulty list still offers what it could read; the administrator learns what is wrong.
    if (!m_repairs.problems.isEmpty())
        showMessage(MessageText(m_repairs.problems.join(QStringLiteral("\n"))),
                    T("Figyelmeztetes", QStringLiteral("Figyelmeztetés")), int(DialogKind::Warning));
    btnKovetkezo->setFocus();
    m_page = 0;
    PageRefresh();
}

void TMainForm::showMessage(const MessageText& text, const QString& caption, int kind) {
    MessageRequest r;
    r.message = DbmaintTexts().message(text);
    r.caption = caption;
    r.kind = DialogKind(kind);
    messagePresenter().present(r);
}

// Returns null when no row is current or its index does not fit. The pointer leads into
// m_programs, so it is valid until ProgramSelectEnterPage rebuilds that list, which happens on
// each entry to page 1. Fetch it anew after a PageRefresh instead of keeping it.
const InstalledProgram* TMainForm::chosenProgram() const {
    QTreeWidgetItem* item = ProgramokLista->currentItem();
    if (!item)
        return nullptr;
    const int index = item->data(0, Qt::UserRole).toInt();
    return index >= 0 && index < m_programs.size() ? &m_programs[index] : nullptr;
}

// Closing RendszerConnection also ends the login: EnterCompanyPage asks for a name and password
// again when it finds that connection closed.
void TMainForm::closeConnections() {
    Bit32ForrasConnection.close();
    bit32ADOConnection1.close();
    RendszerConnection.close();
}

// Opens the connection on the chosen program's server with the login EnterCompanyPage stored, so
// that page must have been passed first. An already open connection is closed before its
// parameters change. A failure to open reaches the caller as an exception, which the callers here
// turn into a message or a false result.
void TMainForm::openConnection(DbConnection& c, const QString& schema) {
    const InstalledProgram* program = chosenProgram();
    c.close();
    c.setParams(
        {program ? program->server : QString(), schema, m_login, m_password, QStringLiteral("dbmaint")});
    c.open();
}

// The page goes back to 0 before the callback runs. Without a callback the wizard stays open, with
// the current panel still showing.
void TMainForm::endProgram() {
    m_page = 0;
    if (EndProgram)
        EndProgram();
}

// Moves m_page on and lets PageRefresh do the work of the new page. The server pages run 0, 1, 5,
// 6, and the name is checked before page 6 because entering that page already writes the registry.
void TMainForm::NextClick() {
    if (m_serverMode) {
        if (m_page == 0)
            m_page = 1;
        else if (m_page == 1)
            m_page = chosenProgram() ? 5 : 1;
        else if (m_page == 5) {
            if (!CheckNewServerName())
                return;
            m_page = 6;
        }
        // With programs listed but none chosen, the user is told and the page stays as it is. With
        // an empty list the code falls through to PageRefresh, which reads the installed programs
        // again.
        if (m_page == 1 && !chosenProgram() && ProgramokLista->topLevelItemCount() > 0) {
            showMessage(Msg::MSG_DBM_NEM_VALASZTOTT_PROGRAMOT, T("Figyelem", QStringLiteral("Figyelem")),
                        int(DialogKind::Warning));
            return;
        }
    } else {
        // From page 2 this gives 3, which starts the repair. RunChosenRepair then sets 4 when the
        // run begins, or 2 when something is missing, so the wizard does not rest on 3.
        m_page = std::min(m_page + 1, 4);
    }
    PageRefresh();
}

// Clicks can arrive during a repair, since StepProgress processes events; stepping back then would
// change the page under the running work.
void TMainForm::BackClick() {
    if (m_running)
        return;
    // From the result the way back leads to page 2, not 3, because entering 3 would start the
    // repair again. The system connection is still open at that point, so no new login is asked
    // for.
    if (!m_serverMode && m_page == 4)
        m_page = 2;
    else if (m_serverMode && m_page == 5)
        m_page = 1;
    else if (m_serverMode && m_page == 6)
        m_page = 5;
    else
        m_page = std::max(m_page - 1, 0);
    PageRefresh();
}

// During a repair the click just leaves a request; the question is put by MegseEllenor when the
// repair next asks for it. At any other time the button closes the window.
void TMainForm::CancelClick() {
    if (m_page == 4 && m_running) {
        m_cancelRequest = true;
        return;
    }
    close();
}

// The repair calls this through context.cancelCheck, so it stops at points it picks itself. The
// user is asked once per request. A "No" clears the request and the work goes on; a "Yes" stays in
// m_cancelled, so later calls return true without asking again.
bool TMainForm::MegseEllenor() {
    if (m_cancelRequest) {
        MessageRequest r;
        r.message = DbmaintTexts().message(Msg::MSG_DBM_MEGSZAKITAS_KERDES);
        r.caption = T("Figyelem", QStringLiteral("Figyelem"));
        r.kind = DialogKind::Warning;
        r.buttons = MsgButton::Yes | MsgButton::No;
        r.defaultButton = 2; // No
        if (messagePresenter().present(r) == mrYes)
            m_cancelled = true;
        m_cancelRequest = false;
    }
    return m_cancelled;
}

// Brings the window in line with m_page. This is not mere drawing: entering page 1 reads the
// installed programs, page 2 may ask for the login, pages 3 and 4 run the repair and page 6 writes
// the registry. A page that cannot be entered sets m_page back and calls this method again, so the
// outer call must return right after it.
void TMainForm::PageRefresh() {
    const auto header = [this](const QString& title, const QString& subtitle) {
        HeaderPanel->setVisible(true);
        Label11->setText(title);
        Label12->setText(subtitle);
        Label12->setVisible(true);
    };
    // The result pages rename this button to "Kilépés", so its usual text is restored on each
    // change of page.
    btnMegse->setText(T("Megse", QStringLiteral("Mégse")));
    LabelKimenet->setVisible(false);
    switch (m_page) {
    case 0: {
        HeaderPanel->setVisible(false);
        Panels->setCurrentIndex(WelcomePanel);
        btnElozo->setEnabled(false);
        btnKovetkezo->setEnabled(true);
        const QString next =
            T("Folytatas", QStringLiteral("A folytatáshoz kattintson a \"következő\" feliratú gombra."));
        if (m_serverMode) {
            WelcomeHeading->setText(
                T("UdvozlesKiszolgalo",
                  QStringLiteral("Üdvözöljük a kiszolgáló karbantartó segédprogramban!")));
            WelcomeText->setText(T("SzovegKiszolgalo",
                                   QStringLiteral("Mielőtt megkezdené a javítást, győződjön meg róla, hogy a "
                                                  "javítandó program nincs használatban. \n\n\n\n\n\n")) +
                                 next);
        } else {
            WelcomeHeading->setText(T(
                "UdvozlesAdatbazis", QStringLiteral("Üdvözöljük az adatbázis-karbantartó segédprogramban!")));
            WelcomeText->setText(
                T("SzovegAdatbazis",
                  QStringLiteral("Mielőtt megkezdené a javítást, győződjön meg róla, hogy a javítandó "
                                 "adatbázis nincs használat alatt. Az adatbázist kezelő programot az "
                                 "összes munkaállomáson le kell állítani. \nHálózatos működés esetén "
                                 "a javítóprogram a szerveren futtatandó.\n\n\n")) +
                next);
        }
        return;
    }
    case 1:
        header(T("ProgramCim", QStringLiteral("Válassza ki a kezelni kívánt programot!")),
               m_serverMode ? T("ProgramAlcimKiszolgalo",
                                QStringLiteral("Megadhatja, hogy melyik Windows-os alapú Corvantis program "
                                               "kiszolgálóját szeretné javítani."))
                            : T("ProgramAlcimAdatbazis",
                                QStringLiteral("Megadhatja, hogy melyik Windows-os alapú Corvantis program "
                                               "adatbázisát szeretné javítani.")));
        Panels->setCurrentIndex(ProgramPanel);
        btnElozo->setEnabled(true);
        btnKovetkezo->setEnabled(true);
        // Another program may be chosen here, with another server and login, so nothing of the
        // previous one may stay open.
        closeConnections();
        ProgramSelectEnterPage();
        return;
    case 2:
        // m_page is set back before the message so that the refresh after it shows the program
        // list, not this page again.
        if (ProgramokLista->topLevelItemCount() == 0 || !chosenProgram()) {
            m_page = 1;
            showMessage(ProgramokLista->topLevelItemCount() == 0 ? Msg::MSG_DBM_NINCS_PROGRAM
                                                                 : Msg::MSG_DBM_NEM_VALASZTOTT_PROGRAMOT,
                        T("Figyelem", QStringLiteral("Figyelem")), int(DialogKind::Warning));
            PageRefresh();
            return;
        }
        Panels->setCurrentIndex(CompanyPanel);
        btnElozo->setEnabled(true);
        // On false, EnterCompanyPage has already moved the wizard to another page or ended it;
        // going on would overwrite that page's header and buttons.
        if (!EnterCompanyPage())
            return;
        header(T("CegCim", QStringLiteral("Adja meg a cégnevet és évet!")),
               T("CegAlcim",
                 QStringLiteral("Meg kell adnia a javítani kívánt céget és évet, valamint a javítási "
                                "műveletet.")));
        btnKovetkezo->setEnabled(true);
        // The offer depends on m_programId, which EnterCompanyPage sets at the login, so the list
        // can only be filled after it.
        LbJavitasok->clear();
        // Each line shows the repair's name in the wizard's language and keeps the list's own name,
        // by which the run finds the repair again.
        for (const TPatch& patch : m_repairs.patches)
            if (patch.offeredFor(m_programId))
                (new QListWidgetItem(RepairName(patch), LbJavitasok))->setData(Qt::UserRole, patch.text);
        CegnevCOmbo->setFocus();
        return;
    case 3:
    case 4:
        RunChosenRepair();
        return;
    case 5: {
        header(T("KiszolgaloCim", QStringLiteral("Adja meg a kiszolgálót!")),
               T("KiszolgaloAlcim", QStringLiteral("Megadhatja, hogy melyik adatbázis-kiszolgálót haszálja a "
                                                   "kiválasztott Corvantis program.")));
        Panels->setCurrentIndex(ServerPanel);
        closeConnections();
        btnElozo->setEnabled(true);
        btnKovetkezo->setEnabled(true);
        edtUjSzerverNev->setText(ServerPrompt());
        const QString current = chosenProgram() ? chosenProgram()->server : QString();
        // A machine without a host name is shown as ".".
        const QString computer =
            QHostInfo::localHostName().isEmpty() ? QStringLiteral(".") : QHostInfo::localHostName();
        // A leading dot stands for this machine and is shown as its name. On a computer named
        // "iroda", an empty entry or "." gives "iroda", and ".\adat" gives "iroda\adat", as mid(1)
        // drops just the dot. Other names are shown as they are stored.
        lblJelenlegiBeallitasErtek->setText(current.isEmpty() || current == QLatin1String(".") ? computer
                                            : current.startsWith(QLatin1Char('.')) ? computer + current.mid(1)
                                                                                   : current);
        return;
    }
    case 6:
        DoRegJavitas();
        return;
    default:
        return;
    }
}

// Rebuilds the visible list and m_programs together; they have to stay in step, because each row
// finds its program by index.
void TMainForm::ProgramSelectEnterPage() {
    ProgramokLista->clear();
    m_programs.clear();
    QList<InstalledProgram> installed;
    try {
        installed = InstalledPrograms::Read(InstalledPrograms::MakerRoot());
    } catch (const ECorvantis&) {
        // No settings: no program is listed, and page 2 says so.
    }
    for (const InstalledProgram& p : installed) {
        // Left out are incomplete entries and programs that the repair list does not name. They
        // get no place in m_programs either.
        if (!p.isComplete() || !RepairList::IsProgramInRepairList(m_repairs.patches, p.programId))
            continue;
        auto* item = new QTreeWidgetItem(ProgramokLista, {p.programName, p.version, p.programId});
        // The size before the append below is the index the program is about to get: 0 for the
        // first row, 1 for the second. Swapping the two steps would shift each row to its
        // neighbour.
        item->setData(0, Qt::UserRole, int(m_programs.size()));
        m_programs << p;
    }
    if (ProgramokLista->topLevelItemCount() > 0)
        ProgramokLista->setCurrentItem(ProgramokLista->topLevelItem(0));
    ProgramokLista->setFocus();
}

// Needs a chosen program, which PageRefresh checks first. The login and the reading of companies
// run only while the system connection is closed, so coming back from a finished repair keeps the
// login and the selection. After a false result the caller must leave the page alone. The
// reference taken below dies when PageRefresh enters page 1 and rebuilds the list, hence the
// immediate returns.
bool TMainForm::EnterCompanyPage() {
    const InstalledProgram& program = *chosenProgram();
    if (!RendszerConnection.isOpen()) {
        const QString prefix = program.prefix();
        // The prefix names the installation to the login window and yields the database role, so
        // without one there is nothing to log in to.
        if (prefix.isEmpty()) {
            m_page = 1;
            showMessage(Msg::MSG_DBM_ISMERETLEN_TERMEK.arg(program.programName, program.systemDatabase),
                        T("Figyelem", QStringLiteral("Figyelem")), int(DialogKind::Warning));
            PageRefresh();
            return false;
        }
        QString user = QString::fromLatin1(kAdministrator);
        QString password;
        // A login that is given up or fails ends the wizard, whereas the later refusals lead back
        // to the program list.
        if (!Login || !Login(program, user, password)) {
            endProgram();
            return false;
        }
        // The login window takes the administrator's name in any case, and so does the check.
        if (!gatekeeper::IsAdministratorName(user)) {
            m_page = 1;
            showMessage(Msg::MSG_DBM_CSAK_RENDSZERGAZDA, T("FigyelemFelkialto", QStringLiteral("Figyelem!")),
                        int(DialogKind::Warning));
            PageRefresh();
            return false;
        }
        // The database is entered under the administrator role derived from the prefix, not under
        // the typed user name; of the two entries just the password is used. Both values are kept,
        // as the company and source connections are opened with them later.
        m_login = gatekeeper::AdminRole(prefix);
        m_password = password;
        m_programId = program.programId;
        try {
            openConnection(RendszerConnection, program.systemDatabase);
        } catch (const ECorvantis& e) {
            m_page = 1;
            showMessage(Msg::MSG_DBM_KAPCSOLAT_HIBA.arg(e.message()), T("Hiba", QStringLiteral("Hiba")),
                        int(DialogKind::Error));
            PageRefresh();
            return false;
        }
        // The visible companies with their years.
        m_companies.clear();
        // Adding the first item to an empty combo box already changes its index. With the signal
        // blocked, CegnevCOmboChange does not run on a half-filled list.
        CegnevCOmbo->blockSignals(true);
        CegnevCOmbo->clear();
        QSqlQuery q = RendszerConnection.exec(QStringLiteral(
            "SELECT c.cegnev, e.ev, e.adatbazis FROM cegek c LEFT JOIN evek e ON e.cegnev = c.cegnev "
            "WHERE c.lathato = 1 ORDER BY c.cegnev, e.ev"));
        // Relies on the order of the query: the rows of one company follow each other, so a
        // changed name starts a new entry. The left join gives a company without years one row
        // with a null year. Rows A 2022, A 2023 and B null become A with two years and B with
        // none.
        while (q.next()) {
            const QString name = q.value(0).toString();
            if (m_companies.isEmpty() || m_companies.last().first != name)
                m_companies.append({name, {}});
            if (!q.value(1).isNull())
                m_companies.last().second.append({q.value(1).toInt(), q.value(2).toString()});
        }
        for (const auto& c : m_companies)
            CegnevCOmbo->addItem(c.first);
        // Back to no selection, so that choosing index 0 after the signal is released is a real
        // change and fills the years. If 0 were already current, no signal would come and the year
        // list would stay empty.
        CegnevCOmbo->setCurrentIndex(-1);
        CegnevCOmbo->blockSignals(false);
        EvekCOmbo->clear();
        if (!m_companies.isEmpty())
            CegnevCOmbo->setCurrentIndex(0);
    }
    return true;
}

// The combo box index is also the index in m_companies, since both are filled in the same order.
// The year is what the user sees; the schema to open travels as the item's data. With no company
// or no years the list stays empty and disabled, and RunChosenRepair refuses on that.
void TMainForm::CegnevCOmboChange() {
    EvekCOmbo->clear();
    const int index = CegnevCOmbo->currentIndex();
    const bool years = index >= 0 && index < m_companies.size() && !m_companies[index].second.isEmpty();
    EvekCOmbo->setEnabled(years);
    if (!years)
        return;
    for (const Year& y : m_companies[index].second)
        EvekCOmbo->addItem(QString::number(y.year), y.schema);
    EvekCOmbo->setCurrentIndex(0);
}

// Checks the choices, opens the company's schema, runs the repair on this thread and shows the
// result. It returns once the repair has ended.
void TMainForm::RunChosenRepair() {
    // Sets the page back without a PageRefresh: the company panel is still showing, and a refresh
    // would clear the repair list and with it the user's choice.
    const auto back = [this](const MessageConstant& text, QWidget* focus) {
        m_page = 2;
        showMessage(text, T("FigyelemPontok", QStringLiteral("Figyelem...")), int(DialogKind::Warning));
        focus->setFocus();
    };
    if (CegnevCOmbo->currentIndex() < 0) {
        back(Msg::MSG_DBM_NEM_ADTA_MEG_CEGET, CegnevCOmbo);
        return;
    }
    if (!LbJavitasok->currentItem()) {
        back(Msg::MSG_DBM_NEM_ADTA_MEG_MUVELETET, LbJavitasok);
        return;
    }
    // The run needs a company-year schema.
    const QString schema = EvekCOmbo->currentData().toString();
    // An empty year list gives index -1 and an empty schema. The name is checked before a
    // connection is opened with it.
    if (EvekCOmbo->currentIndex() < 0 || !DbConnection::IsValidSchemaName(schema)) {
        back(Msg::MSG_DBM_NINCS_EV, CegnevCOmbo);
        return;
    }
    try {
        openConnection(bit32ADOConnection1, schema);
    } catch (const ECorvantis& e) {
        m_page = 2;
        showMessage(Msg::MSG_DBM_KAPCSOLAT_HIBA.arg(e.message()), T("Hiba", QStringLiteral("Hiba")),
                    int(DialogKind::Error));
        return;
    }
    // The event processing during the run would otherwise deliver clicks on these two buttons.
    // "Mégse" stays usable, as it is the way to ask for a stop.
    btnElozo->setEnabled(false);
    btnKovetkezo->setEnabled(false);
    m_page = 4;
    HeaderPanel->setVisible(true);
    Label11->setText(T("JavitasFolyamatban", QStringLiteral("A javítás folyamatban van...")));
    Label12->setText(T("NeSzakitsaMeg", QStringLiteral("Kérem, ne szakítsa meg. Megszakítás esetén csak az "
                                                       "adatok egy része kerül javításra.")));
    Label12->setVisible(true);
    EredmenyLabel->clear();
    AllapotLabel->setVisible(false);
    // A "Yes" from an earlier run would otherwise still be in m_cancelled and stop this one at its
    // first check.
    m_cancelRequest = false;
    m_cancelled = false;
    PBar->setValue(0);
    SzazalekLabel->setText(QStringLiteral("0 %"));
    Panels->setCurrentIndex(ResultPanel);
    // Lets the result panel be painted before the work takes over the thread.
    QCoreApplication::processEvents();

    RepairContext context{bit32ADOConnection1, &Bit32ForrasConnection, m_log, {}, {}, {}, {}, false};
    // Through these two callbacks the repair moves the progress bar and asks whether to stop,
    // without knowing the window.
    context.step = [this](int total) { StepProgress(total); };
    context.cancelCheck = [this] { return MegseEllenor(); };
    RepairRequest request;
    request.patches = m_repairs.patches;
    // The name from the repair list, not the displayed text: what the user sees may be translated
    // and would then not be found among the patches.
    request.chosenText = LbJavitasok->currentItem()->data(Qt::UserRole).toString();
    request.programId = m_programId;
    request.scriptsFolder = m_scriptsFolder;
    request.sessionFolder = SessionFolderOf ? SessionFolderOf(*chosenProgram()) : QString();
    request.system = &RendszerConnection;
    request.companyName = CegnevCOmbo->currentText();
    request.year = EvekCOmbo->currentText().toInt();
    // Opens the second database when the repair asks for it. A failure is returned as false, not
    // thrown, and its text is not passed on.
    request.openSource = [this](const QString& source) {
        try {
            openConnection(Bit32ForrasConnection, source);
            return true;
        } catch (const ECorvantis&) {
            return false;
        }
    };
    request.showProgress = [this](bool shown) { ProgressPanel->setVisible(shown); };
    // The transfer file: whatever name the user types or picks, without a filter.
    request.chooseFile = [this](bool save) {
        return save ? QFileDialog::getSaveFileName(this, T("MentesMaskent", QStringLiteral("Mentés másként")))
                    : QFileDialog::getOpenFileName(this, T("Megnyitas", QStringLiteral("Megnyitás")));
    };
    // BackClick, CancelClick and closeEvent go by this flag while events are processed during the
    // run. It is cleared after the catch, so a failed repair does not leave the window unable to
    // close.
    m_running = true;
    try {
        RepairRun::DoDbJavitas(context, request);
    } catch (const ECorvantis& e) {
        // What the repair did not handle itself: its sentence is the result, the log says it failed.
        context.result = e.message();
        // The log may be the very thing that fails; the second exception is swallowed so that the
        // repair's own message still reaches the result page.
        try {
            m_log.WriteRepairLog(Msg::MSG_DBM_NAPLO_SIKERTELEN.format(e.message()));
        } catch (const ECorvantis&) {
        }
    }
    m_running = false;
    // What counts in the end is whether the run reports itself cancelled, not what the user
    // answered. closeEvent passes this value on to the log.
    m_cancelled = context.cancelled;
    // The system connection stays open, so that "Előző" leads back to the company page without a
    // new login.
    Bit32ForrasConnection.close();
    bit32ADOConnection1.close();
    AllapotLabel->setVisible(true);
    ProgressPanel->setVisible(false);
    EredmenyLabel->setText(DbmaintTexts().message(context.result).text());
    LabelKimenet->setText(
        T("NaploMegtekintheto", QStringLiteral("A folyamat naplóállománya megtekinthető: \n")) +
        QDir::toNativeSeparators(m_log.path()));
    LabelKimenet->setVisible(true);
    Label11->setText(context.refused ? DbmaintTexts().message(Msg::MSG_DBM_NEM_INDULT).text()
                                     : T("JavitasBefejezodott", QStringLiteral("A javítás befejeződött")));
    Label12->setVisible(false);
    btnMegse->setText(T("Kilepes", QStringLiteral("Kilépés")));
    btnElozo->setEnabled(true);
    btnKovetkezo->setEnabled(false);
}

// Called once per finished step with the total number of steps. A total of zero or less is
// ignored; it would be the divisor below.
void TMainForm::StepProgress(int total) {
    if (total <= 0)
        return;
    PBar->setMaximum(total);
    // Capped, so a repair reporting more steps than it announced stays at 100 %. With a total of 4
    // the third call gives 75 %; with a total of 3 the first gives 33.3, shown as 33.
    PBar->setValue(std::min(PBar->value() + 1, total));
    SzazalekLabel->setText(QString::number(std::nearbyint(100.0 * PBar->value() / total)) +
                           QStringLiteral(" %"));
    // The repair occupies the window's thread, so this is where the bar is repainted and a click
    // on "Mégse" or the close button arrives.
    QCoreApplication::processEvents();
}

// Refuses the untouched prompt and names that Refusal rejects, and puts the focus back into the
// field. An empty name passes: it stands for this machine, as in ServerNameCheck::IsLocal.
bool TMainForm::CheckNewServerName() {
    const QString name = edtUjSzerverNev->text();
    if (name == ServerPrompt()) {
        showMessage(Msg::MSG_DBM_ALLITSA_BE_SZERVERT, T("Figyelmeztetes", QStringLiteral("Figyelmeztetés")),
                    int(DialogKind::Warning));
        edtUjSzerverNev->setFocus();
        return false;
    }
    if (const QString refusal = ServerNameCheck::Refusal(name); !refusal.isEmpty()) {
        showMessage(MessageText(refusal), T("Figyelmeztetes", QStringLiteral("Figyelmeztetés")),
                    int(DialogKind::Warning));
        edtUjSzerverNev->setFocus();
        return false;
    }
    return true;
}

// Writes the new server name into the chosen program's key and shows the outcome on the result
// panel. A log write that fails before the registry is reached also ends in the catch below, with
// nothing written and the error result shown.
void TMainForm::DoRegJavitas() {
    const InstalledProgram* program = chosenProgram();
    HeaderPanel->setVisible(true);
    Panels->setCurrentIndex(ResultPanel);
    ProgressPanel->setVisible(false);
    AllapotLabel->setVisible(true);
    QString result;
    try {
        m_log.WriteRepairLog(
            Msg::MSG_DBM_NAPLO_KISZOLGALO.format(program ? program->programName : QString()));
        m_log.WriteRepairLog(Msg::MSG_DBM_NAPLO_IDOPONT.format(RepairLog::Timestamp()));
        const QString key = program ? program->key() : QString();
        // A missing key is reported and not created.
        if (!program || !Registry::keyExists(Hive::LocalMachine, key)) {
            result = Msg::MSG_DBM_REG_NEM_LETEZIK.format();
            m_log.WriteRepairLog(Msg::MSG_DBM_NAPLO_REG_NINCS_KULCS.format(key));
        } else {
            // Trimmed here, after the check on the raw text; trimming can only shorten the name,
            // so what the check accepted stays acceptable. The two values belong together:
            // "localhost" is written with "1", the name of another machine with "2".
            const QString name = edtUjSzerverNev->text().trimmed();
            Registry::writeValues(
                Hive::LocalMachine, key,
                {{QStringLiteral("Hálózat"), QString::number(ServerNameCheck::NetworkValue(name))},
                 {InstalledPrograms::ServerValue(), name}});
            // The list in memory follows once the write has succeeded, so going back to page 5
            // shows the new server without reading the registry again. If the write throws, the
            // old name stays.
            m_programs[ProgramokLista->currentItem()->data(0, Qt::UserRole).toInt()].server = name;
            result = Msg::MSG_DBM_HIBATLAN.format();
        }
    } catch (const ECorvantis& e) {
        // The result page gets a general sentence; the cause goes to the log, if the log can still
        // be written.
        result = Msg::MSG_DBM_REG_HIBA.format();
        try {
            m_log.WriteRepairLog(Msg::MSG_DBM_NAPLO_REG_HIBA.format(e.message()));
        } catch (const ECorvantis&) {
        }
    }
    EredmenyLabel->setText(result);
    LabelKimenet->setText(
        T("NaploMegtekintheto", QStringLiteral("A folyamat naplóállománya megtekinthető: \n")) +
        QDir::toNativeSeparators(m_log.path()));
    LabelKimenet->setVisible(true);
    Label11->setText(T("JavitasBefejezodott", QStringLiteral("A javítás befejeződött")));
    Label12->setVisible(false);
    btnMegse->setText(T("Kilepes", QStringLiteral("Kilépés")));
    btnElozo->setEnabled(true);
    btnKovetkezo->setEnabled(false);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // The log link opens the log with the desktop's handler.
    if (watched == LabelKimenet && event->type() == QEvent::MouseButtonRelease) {
        // Runs on release of any mouse button over the label. The event counts as handled and does
        // not reach the label itself.
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_log.path()));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // The close is refused, not postponed: after a confirmed stop the result page appears and the
    // user has to close the window again.
    if (m_running) {
        // A running repair stops at its next step, after the user confirms.
        m_cancelRequest = true;
        event->ignore();
        return;
    }
    // Reached when no repair is running, so the log gets the final state of the last run, and the
    // connections are closed after it.
    m_log.CloseRepairLog(m_cancelled);
    closeConnections();
    QDialog::closeEvent(event);
}

} // namespace cv::dbmaint
