// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/inquiries/Tcrm_megkeresesszerk.h"

#include "common/CrmRoutines.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/DocumentEditorParts.h"
#include "common/LanguageFormats.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NotificationHub.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TUzenetForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "crm/contracts/CrmPrintTemplateStore.h"
#include "crm/inquiries/InquiryDocuments.h"
#include "crm/inquiries/InquiryHistoryRows.h"
#include "crm/inquiries/TfrmCRMMegkeresesNyomt.h"
#include "crm/inquiries/TfrmMegkeresesConfirm.h"
#include "crm/shared/CrmLinkList.h"
#include "crm/shared/CrmPermissions.h"
#include "crm/shared/TCRM_CEGESDM.h"
#include "customers/CustomerTargets.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// The connection is asked for on every call and not kept, so this editor holds no database handle
// between operations.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

QString login() {
    return DataModule().LoginUserName();
}

const QString kCrLf = QStringLiteral("\r\n");

// Line ends as the stored texts have them (CR LF), whatever the widget or the row had.
QString withCrLf(QString text) {
    // CR LF pairs are folded to LF before lone CRs are, and CR LF is put back at the end.
    // "a\r\nb\rc\n" becomes "a\nb\nc\n" and then "a\r\nb\r\nc\r\n". Replacing LF directly would
    // turn an existing "\r\n" into "\r\r\n".
    text.replace(kCrLf, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.replace(QLatin1Char('\n'), kCrLf);
}

// The form the text widgets work with. The pair has to be replaced first, or each CR LF would
// count as two line ends.
QString withLf(QString text) {
    return text.replace(kCrLf, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// A code list in the current language's names, the empty choice first.
void fillCodeList(QComboBox* combo, const QString& table) {
    // The names come from the column of the current language. The query falls back to megnevezes
    // where that column is null or empty, so an untranslated entry still has a caption.
    const QString name = CurrentLanguageColumn(QStringLiteral("megnevezes")).toLower();
    // Clearing and refilling moves the current index. The signals are held back so that this is
    // not taken for a change made by the user.
    const QSignalBlocker quiet(combo);
    combo->clear();
    // The empty choice sits at index 0 with the code 0. selectCombo relies on this: index 0 is
    // where it goes for a code the list does not have.
    combo->addItem(QString(), 0);
    // Table and column names cannot be bound as parameters, so they are put into the text. The
    // callers in this editor pass fixed table names.
    for (QSqlQuery q = company().exec(
             QStringLiteral("SELECT kod, coalesce(nullif(%1, ''), megnevezes) FROM %2 ORDER BY kod")
                 .arg(name, table));
         q.next();)
        combo->addItem(q.value(1).toString(), q.value(0).toInt());
}

// Gives the customer's address as "irszam, varos, utca", for example "1011, Budapest, Fő utca 1.",
// and the customer's name through the optional pointer. An empty result means that there is no
// such customer, since a row with empty fields still yields ", , ". In that case the name is left
// untouched.
QString mainAddress(int customer, QString* name = nullptr) {
    QSqlQuery q = company().exec(
        QStringLiteral("SELECT nev, irszam, varos, utca FROM ugyfelview WHERE kod = ?"), {customer});
    if (!q.next())
        return {};
    if (name)
        *name = q.value(0).toString();
    return QStringLiteral("%1, %2, %3")
        .arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
}

// True both for a column the row does not contain (an invalid variant) and for an SQL null.
bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

} // namespace

// The texts of InquirySave come first and the editor's own follow, because m_save is built on the
// same m_texts object and looks up its messages there. The keys are the names passed to message()
// and text() in this class, so a key renamed here must be renamed at its uses as well.
QList<CrmFormText> Tcrm_megkeresesszerk::EditorTexts() {
    QList<CrmFormText> texts = InquirySave::FormTexts();
    texts << CrmFormText{"msgValogatAVisszaigKozul", "Válogat az ügyfél nyitott visszaigazolásai közül?"}
          << CrmFormText{"msgHianyzoUgyfel", "Nincs ügyfél kiválasztva!"}
          << CrmFormText{"msgValogatAzArajanlatokKozul", "Válogat az ügyfél nyitott árajánlatai közül?"}
          << CrmFormText{"msgNincsJogaModositani", "Nincs megfelelő jogosultsága a megkeresés módosításához!"}
          << CrmFormText{"msgFelhNincsKapcsTartoRendelve", "A felhasználóhoz nincs kapcsolattartó rendelve!"}
          << CrmFormText{"msgHiperLinkHianyzik", "A hiperlink nem nyitható meg, mert a fájlt törölték!"}
          << CrmFormText{"msgRogzito", "Rögzítő/Módosító:"}
          << CrmFormText{"msgMuveletIdopontja", "Művelet időpontja:"}
          << CrmFormText{"msgMegjegyzes", "Megjegyzés"} << CrmFormText{"msgHiperlinkek", "Hiperlinkek"}
          << CrmFormText{"msgKapcsolattarto", "Kapcsolattartó"} << CrmFormText{"msgProjekt", "Projekt"}
          << CrmFormText{"msgCsoport", "Csoport"} << CrmFormText{"msgIrany", "Irány"}
          << CrmFormText{"msgKozeg", "Közeg"} << CrmFormText{"msgStatusz", "Státusz"}
          << CrmFormText{"msgIdopont", "Időpont"} << CrmFormText{"msgUgyfel", "Ügyfél"}
          << CrmFormText{"msgUgyintezo", "Ügyintéző"} << CrmFormText{"msgTermek", "Termék"}
          << CrmFormText{"msgEredmeny", "Eredmény"} << CrmFormText{"msgBizTipusa", "Biz. típusa"}
          << CrmFormText{"msgBizSzama", "Biz. száma"};
    return texts;
}

// The window is created on first use and then reused for every inquiry. State therefore survives
// from one run to the next unless LoadInquiry, showEvent or clearOnClose resets it, which has to
// be thought of whenever a new member is added.
Tcrm_megkeresesszerk& InquiryEditorWindow() {
    static Tcrm_megkeresesszerk* editor = nullptr;
    if (!editor)
        editor = new Tcrm_megkeresesszerk(nullptr);
    return *editor;
}

// Builds the widgets and connects them, but reads no lists: LoadInquiry fills the code lists and
// showEvent the subjects. The state behind the screen is m_inquiry. Code lists write to it as the
// user chooses, subjectLeft writes the subject, and readFieldsToRecord writes the dates, the
// document number, the remark and the alarm flag. A new input field must join one of these ways,
// or its value is not saved.
Tcrm_megkeresesszerk::Tcrm_megkeresesszerk(QWidget* parent)
    : QDialog(parent)
    , ChooseFile(ChooseLinkFile)
    , m_texts(this, EditorTexts())
    , m_save(m_texts) {
    setObjectName(QStringLiteral("crm_megkeresesszerk"));
    setWindowTitle(QStringLiteral("Megkeresés"));
    setMinimumSize(781, 501);
    setStyleSheet(QStringLiteral("QLineEdit:focus, QComboBox:focus, QDateTimeEdit:focus, "
                                 "QPlainTextEdit:focus { background: rgb(191, 255, 191); }"));
    auto label = [this](const char* name, const QString& text) {
        return NewCaptionLabel(QLatin1String(name), text, this);
    };
    auto combo = [this](const char* name, const QString& hint = QString()) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        if (!hint.isEmpty())
            c->setToolTip(hint);
        // The event filter gives the lists their Backspace handling and, for the status, notes the
        // value on entry.
        c->installEventFilter(this);
        return c;
    };
    auto dateTime = [this](const char* name, const QString& hint) {
        auto* d = new QDateTimeEdit(this);
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        // The lower limit has a second use: eventFilter treats a picker standing on its minimum as
        // emptied and puts back the date it had when it was entered.
        d->setDateTimeRange(QDate(1900, 1, 1).startOfDay(), QDate(2079, 1, 1).startOfDay());
        SetDateEditFormat(d);
        d->setToolTip(hint);
        d->installEventFilter(this);
        return d;
    };
    // Makes a line edit with a "..." button beside it and hands both back through the reference
    // parameters. The returned row has no parent yet, so the caller must add it to a layout. The
    // fields made here are plain line edits although their names end in Combo.
    auto browseField = [this](const char* name, const char* buttonName, QLineEdit*& edit,
                              QToolButton*& button, const QString& hint) {
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setToolTip(hint);
        edit->installEventFilter(this);
        button = new QToolButton(this);
        button->setObjectName(QLatin1String(buttonName));
        button->setText(QStringLiteral("..."));
        DeclareTextKind(button, TextKind::Caption);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        row->addWidget(edit, 1);
        row->addWidget(button);
        return row;
    };

    KodLabel = new QLabel(this);
    KodLabel->setObjectName(QStringLiteral("KodLabel"));
    QFont big(QStringLiteral("Tahoma"));
    big.setPixelSize(21);
    KodLabel->setFont(big);
    KodLabel->setStyleSheet(QStringLiteral("color: green;"));
    KodLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* lblUgyintezo = label("lblUgyintezo", QStringLiteral("Kapcsola&ttartó:"));
    UgyintezoCombo = combo("UgyintezoCombo", QStringLiteral("Válassza ki az ügyintézőt!"));
    auto* lblProjekt = label("lblProjekt", QStringLiteral("&Projekt:"));
    ProjektCombo = combo("ProjektCombo", QStringLiteral("Válassza ki a projektet!"));
    auto* lblTipus = label("lblTipus", QStringLiteral("Cs&oport:"));
    TipusCombo = combo("TipusCombo", QStringLiteral("Válassza ki a csoportot!"));
    auto* lblIrany = label("lblIrany", QStringLiteral("&Irány:"));
    IranyCombo = combo("IranyCombo", QStringLiteral("Válassza ki a megkeresés irányát!"));
    auto* lblKozeg = label("lblKozeg", QStringLiteral("K&özeg:"));
    KozegCombo = combo("KozegCombo", QStringLiteral("Válassza ki a közeget!"));
    auto* lblStatusz = label("lblStatusz", QStringLiteral("&Státusz:"));
    StatuszCombo = combo("StatuszCombo", QStringLiteral("Válassza ki a státuszt!"));
    auto* lblKezdo = label("lblKezdo", QStringLiteral("Id&őponttól:"));
    KezdoDTPicker = dateTime("KezdoDTPicker", QStringLiteral("Válassza ki a kezdetének dátumát!"));
    auto* lblZaro = label("lblZaro", QStringLiteral("Időponti&g:"));
    ZaroDTPicker = dateTime("ZaroDTPicker", QStringLiteral("Válassza ki a lejáratának dátumát!"));
    chkRiasztas = new QCheckBox(QStringLiteral("Riaszt&ás:"), this);
    chkRiasztas->setObjectName(QStringLiteral("chkRiasztas"));
    DeclareTextKind(chkRiasztas, TextKind::Caption);
    RiasztasDTPicker = dateTime("RiasztasDTPicker", QStringLiteral("Válassza ki a riasztás dátumát!"));
    auto* lblVevo = label("lblVevo", QStringLiteral("Ügy&fél:"));
    QHBoxLayout* customer = browseField("VevoCombo", "VevoComboButton", VevoCombo, VevoComboButton,
                                        QStringLiteral("Válassza ki az ügyfelet!"));
    lblVevo->setBuddy(VevoCombo);
    auto* lblCim = label("lblCim", QStringLiteral("Cí&m:"));
    QHBoxLayout* address = browseField("CimCombo", "CimComboButton", CimCombo, CimComboButton,
                                       QStringLiteral("Válassza ki az ügyfél címét!"));
    lblCim->setBuddy(CimCombo);
    auto* lblKapcstarto = label("lblKapcstarto", QStringLiteral("Ügyintéző:"));
    KapcstartoCombo = combo("KapcstartoCombo");
    auto* lblTermek = label("lblTermek", QStringLiteral("Term&ék:"));
    QHBoxLayout* product = browseField("TermekCombo", "TermekComboButton", TermekCombo, TermekComboButton,
                                       QStringLiteral("Válassza ki a terméket!"));
    // The product can be set by browsing or from the defaults, not by typing. Erasing it with
    // Backspace or Delete is handled in eventFilter, since a read-only field does not do that
    // itself.
    TermekCombo->setReadOnly(true);
    lblTermek->setBuddy(TermekCombo);
    auto* lblTargy = label("lblTargy", QStringLiteral("Tárgy:"));
    cbxTargy = combo("cbxTargy");
    // The subject may be one from the list or free text. subjectLeft decides which of the two it
    // is and sets targykod accordingly.
    cbxTargy->setEditable(true);
    cbxTargy->lineEdit()->setMaxLength(200);
    // Without this, pressing Enter in the field would add the typed text to the list as an entry
    // with no code behind it.
    cbxTargy->setInsertPolicy(QComboBox::NoInsert);
    cbxTargy->lineEdit()->installEventFilter(this);
    auto* lblSablon = label("lblSablon", QStringLiteral("Sabl&on:"));
    cbxNyomtatasiSablon = combo("cbxNyomtatasiSablon");
    lblSablon->setBuddy(cbxNyomtatasiSablon);
    auto* lblRogzitve = label("lblRogzitve", QStringLiteral("Rögzítve:"));
    RogzitveLabel = new QLabel(this);
    RogzitveLabel->setObjectName(QStringLiteral("RogzitveLabel"));
    RogzitveLabel->setToolTip(QStringLiteral("A megkeresés rögzítésének időpontja"));
    auto* lblRogzito = label("lblRogzito", QStringLiteral("Rögzítő:"));
    RogzitoLabel = new QLabel(this);
    RogzitoLabel->setObjectName(QStringLiteral("RogzitoLabel"));
    RogzitoLabel->setToolTip(QStringLiteral("A megkeresés rögzítője"));
    auto* lblMegjegyzes = label("lblMegjegyzes", QStringLiteral("Esemén&y megjegyzései:"));
    MegjegyzesMemo = new QPlainTextEdit(this);
    MegjegyzesMemo->setObjectName(QStringLiteral("MegjegyzesMemo"));
    MegjegyzesMemo->setToolTip(QStringLiteral("Írjon megjegyzést!"));
    MegjegyzesMemo->installEventFilter(this);
    lblMegjegyzes->setBuddy(MegjegyzesMemo);
    auto* lblEredmeny = label("lblEredmeny", QStringLiteral("E&redményesség:"));
    EredmenyCombo = combo("EredmenyCombo", QStringLiteral("Válassza ki az eredményt!"));
    auto* lblBizonylatszam = label("lblBizonylatszam", QStringLiteral("&Bizonylat száma:"));
    BizonylatszamEdit = new QLineEdit(this);
    BizonylatszamEdit->setObjectName(QStringLiteral("BizonylatszamEdit"));
    BizonylatszamEdit->setMaxLength(20);
    BizonylatszamEdit->setToolTip(QStringLiteral("Adja meg a bizonylat számát!"));
    lblBizonylatszam->setBuddy(BizonylatszamEdit);
    auto* lblBizonylattipus = label("lblBizonylattipus", QStringLiteral("Bi&zonylat típusa:"));
    BizonylattipusCombo = combo("BizonylattipusCombo", QStringLiteral("Válassza ki a bizonylat típusát!"));
    // The buddies make the Alt+letter marked in a caption move the focus to the field beside it.
    for (auto [l, c] : {std::pair{lblUgyintezo, UgyintezoCombo},
                        {lblProjekt, ProjektCombo},
                        {lblTipus, TipusCombo},
                        {lblIrany, IranyCombo},
                        {lblKozeg, KozegCombo},
                        {lblStatusz, StatuszCombo},
                        {lblKapcstarto, KapcstartoCombo},
                        {lblTargy, cbxTargy},
                        {lblEredmeny, EredmenyCombo},
                        {lblBizonylattipus, BizonylattipusCombo}})
        l->setBuddy(c);
    lblKezdo->setBuddy(KezdoDTPicker);
    lblZaro->setBuddy(ZaroDTPicker);
    ArajanlatBtn = NewCaptionButton(QStringLiteral("ArajanlatBtn"), QStringLiteral("Árajá&nlat"), this);
    VisszaigazolasBtn =
        NewCaptionButton(QStringLiteral("VisszaigazolasBtn"), QStringLiteral("&Visszaigazolás"), this);
    SzamlaBtn = NewCaptionButton(QStringLiteral("SzamlaBtn"), QStringLiteral("Szám&la"), this);

    // The basic-data page.
    pgcMain = new QTabWidget(this);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    AlapadatokAction = new QWidget(pgcMain);
    AlapadatokAction->setObjectName(QStringLiteral("AlapadatokAction"));
    auto* grid = new QGridLayout(AlapadatokAction);
    int row = 0;
    grid->addWidget(lblUgyintezo, row, 0);
    grid->addWidget(UgyintezoCombo, row, 1);
    grid->addWidget(lblKezdo, row, 2);
    grid->addWidget(KezdoDTPicker, row++, 3);
    grid->addWidget(lblProjekt, row, 0);
    grid->addWidget(ProjektCombo, row, 1);
    grid->addWidget(lblZaro, row, 2);
    grid->addWidget(ZaroDTPicker, row++, 3);
    grid->addWidget(lblTipus, row, 0);
    grid->addWidget(TipusCombo, row, 1);
    grid->addWidget(chkRiasztas, row, 2);
    grid->addWidget(RiasztasDTPicker, row++, 3);
    grid->addWidget(lblIrany, row, 0);
    grid->addWidget(IranyCombo, row, 1);
    grid->addWidget(lblRogzitve, row, 2);
    grid->addWidget(RogzitveLabel, row++, 3);
    grid->addWidget(lblKozeg, row, 0);
    grid->addWidget(KozegCombo, row, 1);
    grid->addWidget(lblRogzito, row, 2);
    grid->addWidget(RogzitoLabel, row++, 3);
    grid->addWidget(lblStatusz, row, 0);
    grid->addWidget(StatuszCombo, row, 1);
    grid->addWidget(lblSablon, row, 2);
    grid->addWidget(cbxNyomtatasiSablon, row++, 3);
    grid->addWidget(lblVevo, row, 0);
    grid->addLayout(customer, row++, 1, 1, 3);
    grid->addWidget(lblCim, row, 0);
    grid->addLayout(address, row++, 1, 1, 3);
    grid->addWidget(lblKapcstarto, row, 0);
    grid->addWidget(KapcstartoCombo, row, 1);
    grid->addWidget(lblTermek, row, 2);
    grid->addLayout(product, row++, 3);
    grid->addWidget(lblTargy, row, 0);
    grid->addWidget(cbxTargy, row++, 1, 1, 3);
    grid->addWidget(lblMegjegyzes, row++, 0, 1, 4);
    grid->addWidget(MegjegyzesMemo, row++, 0, 1, 4);
    // The row counter has already moved past the remark, so row - 1 is the memo's own row: 12 - 1
    // = 11 with the rows above. It takes all the spare height when the window grows. A row
    // inserted between the memo and this line would get the stretch instead.
    grid->setRowStretch(row - 1, 1);
    auto* result = new QHBoxLayout;
    result->addWidget(lblEredmeny);
    result->addWidget(EredmenyCombo, 1);
    result->addWidget(lblBizonylatszam);
    result->addWidget(BizonylatszamEdit);
    result->addWidget(lblBizonylattipus);
    result->addWidget(BizonylattipusCombo, 1);
    grid->addLayout(result, row++, 0, 1, 4);
    auto* documents = new QHBoxLayout;
    documents->addStretch();
    documents->addWidget(ArajanlatBtn);
    documents->addWidget(VisszaigazolasBtn);
    documents->addWidget(SzamlaBtn);
    grid->addLayout(documents, row++, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    pgcMain->addTab(AlapadatokAction, QStringLiteral("Alapadatok"));

    // The history page: newest first, the details while "Részletes adatok" is on.
    TortenetAction = new QWidget(pgcMain);
    TortenetAction->setObjectName(QStringLiteral("TortenetAction"));
    auto* history = new QVBoxLayout(TortenetAction);
    LogGrid = new QTextBrowser(TortenetAction);
    LogGrid->setObjectName(QStringLiteral("LogGrid"));
    // A click in the history text must not make the browser load another page in place of the
    // history.
    LogGrid->setOpenLinks(false);
    history->addWidget(LogGrid);
    pgcMain->addTab(TortenetAction, QStringLiteral("Történet"));

    // The links page.
    HiperlinkekAction = new QWidget(pgcMain);
    HiperlinkekAction->setObjectName(QStringLiteral("HiperlinkekAction"));
    auto* links = new QVBoxLayout(HiperlinkekAction);
    HiperlinkekDBGrid = new QListWidget(HiperlinkekAction);
    HiperlinkekDBGrid->setObjectName(QStringLiteral("HiperlinkekDBGrid"));
    HiperlinkekDBGrid->setAlternatingRowColors(true);
    HiperlinkekDBGrid->setStyleSheet(QStringLiteral("alternate-background-color: rgb(239, 239, 239);"));
    links->addWidget(HiperlinkekDBGrid, 1);
    auto* linkButtons = new QHBoxLayout;
    btnUj = NewCaptionButton(QStringLiteral("btnUj"), QStringLiteral("Új"), this);
    btnModosit = NewCaptionButton(QStringLiteral("btnModosit"), QStringLiteral("Módosít"), this);
    btnTorol = NewCaptionButton(QStringLiteral("btnTorol"), QStringLiteral("Töröl"), this);
    btnMegnyit = NewCaptionButton(QStringLiteral("btnMegnyit"), QStringLiteral("Megnyit"), this);
    for (QPushButton* b : {btnUj, btnModosit, btnTorol, btnMegnyit})
        linkButtons->addWidget(b);
    linkButtons->addStretch();
    links->addLayout(linkButtons);
    pgcMain->addTab(HiperlinkekAction, QStringLiteral("Hiperlinkek"));
    for (int i = 0; i < pgcMain->count(); ++i)
        DeclareTextKind(pgcMain->widget(i), TextKind::Caption);

    // The tool column.
    auto* tools = new QWidget(this);
    tools->setObjectName(QStringLiteral("pnlEszkozok"));
    tools->setAutoFillBackground(true);
    tools->setStyleSheet(QStringLiteral("#pnlEszkozok { background: white; }"));
    auto* toolColumn = new QVBoxLayout(tools);
    toolColumn->addWidget(label("lblEszkozok", QStringLiteral("Eszközök:")));
    btnUjUgyfel = NewCaptionButton(QStringLiteral("btnUjUgyfel"), QStringLiteral("Új ügyfél"), tools);
    btnPrintPreview =
        NewCaptionButton(QStringLiteral("btnPrintPreview"), QStringLiteral("Nyomtatási előkép"), tools);
    for (QPushButton* b : {btnUjUgyfel, btnPrintPreview}) {
        b->setFlat(true);
        b->setStyleSheet(
            QStringLiteral("text-align: left; color: rgb(0, 0, 160); text-decoration: underline;"));
        toolColumn->addWidget(b);
    }
    toolColumn->addStretch();
    actPrintPreview = new QAction(QStringLiteral("Nyomtatási előkép"), this);
    actPrintPreview->setObjectName(QStringLiteral("actPrintPreview"));
    actPrintPreview->setShortcut(QKeySequence(Qt::Key_F9));
    actPrintPreview->setShortcutContext(Qt::WindowShortcut);
    DeclareTextKind(actPrintPreview, TextKind::Caption);
    // The action is in no menu or toolbar, so its F9 shortcut works only because it is added to
    // the window here.
    addAction(actPrintPreview);

    btnReszletesTortenet =
        NewCaptionButton(QStringLiteral("btnReszletesTortenet"), QStringLiteral("R&észletes adatok"), this);
    btnReszletesTortenet->setCheckable(true);
    Okbtn = NewCaptionButton(QStringLiteral("Okbtn"), QStringLiteral("O&K"), this);
    MegseBtn = NewCaptionButton(QStringLiteral("MegseBtn"), QStringLiteral("Mégse"), this);
    PriorBtn = NewCaptionButton(QStringLiteral("PriorBtn"), QStringLiteral("< &Előző"), this);
    PriorBtn->setToolTip(QStringLiteral("Előző megkeresés megtekintése"));
    NextBtn = NewCaptionButton(QStringLiteral("NextBtn"), QStringLiteral("Kö&vetkező >"), this);
    NextBtn->setToolTip(QStringLiteral("Következő megkeresés megtekintése"));
    // Push buttons in a dialog are auto-default, and a focused one would take the Enter key. With
    // that switched off, Enter goes to OK whichever of these buttons has the focus. A new push
    // button on this window needs the same.
    for (QPushButton* b : {btnReszletesTortenet, MegseBtn, PriorBtn, NextBtn, ArajanlatBtn, VisszaigazolasBtn,
                           SzamlaBtn, btnUj, btnModosit, btnTorol, btnMegnyit, btnUjUgyfel, btnPrintPreview})
        b->setAutoDefault(false);
    Okbtn->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(KodLabel);
    auto* middle = new QHBoxLayout;
    middle->addWidget(pgcMain, 1);
    middle->addWidget(tools);
    layout->addLayout(middle, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnReszletesTortenet);
    buttons->addWidget(PriorBtn);
    buttons->addWidget(NextBtn);
    buttons->addStretch();
    buttons->addWidget(Okbtn);
    buttons->addWidget(MegseBtn);
    layout->addLayout(buttons);

    // The activated signal comes from a user's choice and not from setting the index in code, so
    // selectCombo does not set off the handlers below. The code goes into the record first,
    // because applyClerkDefaults reads the staff member from there.
    connect(UgyintezoCombo, &QComboBox::activated, this, [this] {
        m_inquiry.set(QStringLiteral("ugyintezo"), UgyintezoCombo->currentData().toInt());
        applyClerkDefaults(true);
    });
    connect(ProjektCombo, &QComboBox::activated, this, [this] {
        m_inquiry.set(QStringLiteral("projekt"), ProjektCombo->currentData().toInt());
        applyProjectDefaults();
    });
    // The status has its own handler and is not in the table below, because a choice may be
    // refused and taken back.
    connect(StatuszCombo, &QComboBox::activated, this, [this] { statusChanged(); });
    // The other lists write their choice as it is made, so a code the list does not hold (a deleted
    // entry) stays in the inquiry until the user chooses another.
    for (auto [column, list] : {std::pair{"tipus", TipusCombo},
                                {"irany", IranyCombo},
                                {"kozeg", KozegCombo},
                                {"eredmeny", EredmenyCombo},
                                {"sablonkod", cbxNyomtatasiSablon},
                                {"kapcstarto", KapcstartoCombo}}) {
        const QString name = QLatin1String(column);
        connect(list, &QComboBox::activated, this, [this, name, list] { takeChoice(name, list); });
    }
    // Unlike activated, toggled also fires when the box is set from code. That is why showInquiry
    // blocks the signals around setChecked.
    connect(chkRiasztas, &QCheckBox::toggled, this, [this](bool on) {
        RiasztasDTPicker->setEnabled(on);
        m_inquiry.set(QStringLiteral("emlekeztet"), on ? 1 : 0);
    });
    connect(VevoComboButton, &QToolButton::clicked, this, [this] {
        TCegesDM& dm = TCegesDM::Instance();
        // A new inquiry not opened from the customer sheet browses TallozUgyfel, and every other
        // case browses TallozTUgyfel. A result of 0 from the browse leaves the customer as it is.
        SqlDataSet& list = FromCustomerSheet || !m_inquiry.isNew ? dm.TallozTUgyfel : dm.TallozUgyfel;
        if (const int chosen = BrowseCustomer(list, false)) {
            ChooseCustomer(chosen);
            CimCombo->setFocus();
        }
    });
    connect(CimComboButton, &QToolButton::clicked, this, [this] {
        const int customerCode = m_inquiry.number(QStringLiteral("ugyfelkod"));
        // The addresses belong to a customer, so without one there is nothing to browse.
        if (customerCode <= 0)
            return;
        SqlDataSet& list = TCRM_CEGESDM::Instance().CimQuery;
        // The list may still be open with the previous customer's addresses. It is closed, given
        // the new code and opened again so that its rows are this customer's.
        list.close();
        list.setParam(QStringLiteral("kod"), customerCode);
        list.open();
        if (!RunBrowse(list, QStringLiteral("CímkódTallóz"), false))
            return;
        m_inquiry.set(QStringLiteral("cimkod"), list.fieldValue(QStringLiteral("SORSZAM")).toInt());
        // Passing false makes showAddress read the chosen address from the customer's data, even
        // when a stored inquiry already has an address text of its own.
        showAddress(false);
        TermekCombo->setFocus();
    });
    connect(TermekComboButton, &QToolButton::clicked, this, [this] {
        TCegesDM& dm = TCegesDM::Instance();
        dm.SetProductServiceBrowseSql(false);
        SqlDataSet& list = dm.TallozAruSzolg;
        list.close();
        list.open();
        // The browse can be accepted on an empty list, where there is no current row to take a
        // code from. The second condition covers that.
        if (RunBrowse(list, QStringLiteral("ÁruTallózSzolg"), false) && !list.isEmpty()) {
            ChooseProduct(list.fieldValue(QStringLiteral("KOD")).toInt());
            MegjegyzesMemo->setFocus();
        }
    });
    connect(BizonylattipusCombo, &QComboBox::activated, this, [this] {
        const QString type = BizonylattipusCombo->currentData().toString();
        // No type is stored as null and not as an empty text, so clearing the list brings the
        // column back to the state of an inquiry without a document.
        m_inquiry.set(QStringLiteral("bizonylattipus"), type.isEmpty() ? QVariant() : QVariant(type));
        selectCombo(EredmenyCombo, InquirySave::FindResultForDocumentType(company(), type));
    });
    // Connected once for the window's whole life while the inquiries change. m_inquiry stays the
    // same object and LoadInquiry assigns over its contents, the links included.
    ConnectCrmLinks(this, {HiperlinkekDBGrid, btnUj, btnModosit, btnTorol, btnMegnyit}, m_inquiry.links,
                    &ChooseFile, [this] { return m_texts.message("msgHiperLinkHianyzik"); });
    connect(ArajanlatBtn, &QPushButton::clicked, this, [this] { ArajanlatBtnClick(ArajanlatBtn); });
    connect(VisszaigazolasBtn, &QPushButton::clicked, this, [this] { ArajanlatBtnClick(VisszaigazolasBtn); });
    connect(SzamlaBtn, &QPushButton::clicked, this, [this] { SzamlaBtnClick(); });
    // The history is read when its page comes up, not with each inquiry, so loading and stepping
    // cost no history query while another page is shown.
    connect(pgcMain, &QTabWidget::currentChanged, this, [this] {
        const bool historyShown = pgcMain->currentWidget() == TortenetAction;
        btnReszletesTortenet->setVisible(historyShown);
        if (historyShown)
            loadHistory();
    });
    // Switching the details only draws m_history again. No new query is run, so the rows stay
    // those read when the page was opened.
    connect(btnReszletesTortenet, &QPushButton::toggled, this, [this](bool on) {
        m_details = on;
        showHistoryColumns();
    });
    connect(btnUjUgyfel, &QPushButton::clicked, this, [this] { newCustomer(); });
    // Shows the inquiry as it stands on the screen, saved or not. The print works from the record,
    // so the fields are read into it first.
    const auto preview = [this] {
        // Moving the focus away and back makes the current field handle leaving, for example a
        // date picker emptied by the user gets its old value back before it is read.
        if (isVisible() && focusWidget()) {
            QWidget* was = focusWidget();
            Okbtn->setFocus();
            was->setFocus();
        }
        readFieldsToRecord();
        PrintInquiry(false, true, 0, false);
    };
    connect(actPrintPreview, &QAction::triggered, this, preview);
    connect(btnPrintPreview, &QPushButton::clicked, this, preview);
    connect(Okbtn, &QPushButton::clicked, this, [this] { OkbtnClick(Okbtn); });
    connect(MegseBtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(PriorBtn, &QPushButton::clicked, this, [this] { stepTo(-1); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { stepTo(1); });
    resize(808, 561);
}

Tcrm_megkeresesszerk::~Tcrm_megkeresesszerk() = default;

// Shows what LoadInquiry has put into the window and loads nothing itself, so LoadInquiry has to
// be called first.
int Tcrm_megkeresesszerk::Run() {
    return modalRunner().runModal(*this);
}

// Called on each show and not once at construction, because the same window serves later runs, in
// which the language may be another.
void Tcrm_megkeresesszerk::loadTexts() {
    TranslateComponent(this);
    m_texts.Load();
}

void Tcrm_megkeresesszerk::showEvent(QShowEvent* event) {
    loadTexts();
    // From the customer sheet the customer is fixed, so there is no use for a new one.
    btnUjUgyfel->setVisible(!FromCustomerSheet);
    {
        // The subjects, in name order; the typed text stays.
        const QString typed = cbxTargy->currentText();
        // The typed text was saved above because clearing an editable list empties its edit field
        // too.
        const QSignalBlocker quiet(cbxTargy);
        cbxTargy->clear();
        for (QSqlQuery q = company().exec(QStringLiteral(
                 "SELECT kod, megnevezes FROM crm_megkereses_targy ORDER BY upper(megnevezes)"));
             q.next();)
            cbxTargy->addItem(q.value(1).toString(), q.value(0).toInt());
        // The first entry added becomes the current one and fills the edit field. Taking the
        // selection away also clears that text, so the typed text has to be put back after it, not
        // before.
        cbxTargy->setCurrentIndex(-1);
        cbxTargy->setEditText(typed);
    }
    // Hidden here explicitly: when the basic-data page is already the current one, setting it
    // again sends no currentChanged, and the handler that hides the button does not run.
    btnReszletesTortenet->setVisible(false);
    // The window is reused, so the result of the previous run must not remain.
    setResult(0);
    pgcMain->setCurrentWidget(AlapadatokAction);
    checkModifyRight();
    updateNavigationButtons();
    QDialog::showEvent(event);
    // The focus is set last, when the window is being shown, so that each run starts in the first
    // field and not where the previous one ended.
    UgyintezoCombo->setFocus();
}

// Shows a code in a list without touching the record. A code that is not in the list gives
// findData -1, and qMax turns that into index 0, the empty choice. A deleted entry with the code 7
// is thus shown as empty while m_inquiry still holds 7.
void Tcrm_megkeresesszerk::selectCombo(QComboBox* combo, int code) {
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(qMax(0, combo->findData(code)));
}

// Fills the lists that depend on the inquiry being loaded. m_inquiry decides which staff are
// listed and m_statuses supplies the statuses, so both must be set before the call, and
// showInquiry can select codes only after it.
void Tcrm_megkeresesszerk::fillLookups() {
    {
        // Active staff only for a new inquiry; a stored one may name a staff member who left.
        const QSignalBlocker quiet(UgyintezoCombo);
        UgyintezoCombo->clear();
        UgyintezoCombo->addItem(QString(), 0);
        // One query serves both cases through its parameter. A new inquiry binds 1, the first
        // condition is false and only active staff remain. A stored one binds 0, which lets
        // everyone through, with the active staff sorted to the top.
        for (QSqlQuery q = company().exec(
                 QStringLiteral("SELECT kod, nev FROM crm_ugyintezo WHERE ? = 0 OR coalesce(aktiv, 0) = 1 "
                                "ORDER BY coalesce(aktiv, 0) DESC, nev"),
                 {m_inquiry.isNew ? 1 : 0});
             q.next();)
            UgyintezoCombo->addItem(q.value(1).toString(), q.value(0).toInt());
    }
    fillCodeList(ProjektCombo, QStringLiteral("crm_projekt"));
    fillCodeList(TipusCombo, QStringLiteral("crm_megkeresestipus"));
    fillCodeList(IranyCombo, QStringLiteral("crm_irany"));
    fillCodeList(KozegCombo, QStringLiteral("crm_kozeg"));
    fillCodeList(EredmenyCombo, QStringLiteral("crm_megkereses_eredmeny"));
    {
        const QSignalBlocker quiet(StatuszCombo);
        StatuszCombo->clear();
        StatuszCombo->addItem(QString(), 0);
        int allowed = 0;
        for (const InquiryStatusChoice& s : m_statuses) {
            StatuszCombo->addItem(s.name, s.code);
            allowed += s.allowed ? 1 : 0;
        }
        // The opened list is as high as the permitted statuses and the empty entry together: with
        // 3 permitted out of 5 it shows 4 rows. The forbidden ones are still in the list, because
        // a stored inquiry may have such a status, and statusChanged refuses them when chosen.
        StatuszCombo->setMaxVisibleItems(qMax(1, allowed + 1));
    }
    {
        const QString name = CurrentLanguageColumn(QStringLiteral("megnevezes")).toLower();
        const QSignalBlocker quiet(BizonylattipusCombo);
        BizonylattipusCombo->clear();
        // This list is keyed by text and not by number, so its empty choice carries an empty
        // string. The codes are trimmed on filling, and showInquiry trims the stored value as
        // well, so that padded values still match.
        BizonylattipusCombo->addItem(QString(), QString());
        for (QSqlQuery q = company().exec(
                 QStringLiteral("SELECT mozgas, coalesce(nullif(%1, ''), megnevezes) FROM crm_bizonylattipus "
                                "WHERE coalesce(rejtett, 0) = 0 ORDER BY sorszam")
                     .arg(name));
             q.next();)
            BizonylattipusCombo->addItem(q.value(1).toString(), q.value(0).toString().trimmed());
    }
    {
        // Each template with its language: "name \ language".
        const QSignalBlocker quiet(cbxNyomtatasiSablon);
        cbxNyomtatasiSablon->clear();
        cbxNyomtatasiSablon->addItem(QString(), 0);
        for (const CrmTemplateChoice& t :
             CrmPrintTemplateStore(company()).Choices(*CrmPrintTemplateStore::Kind(0)))
            cbxNyomtatasiSablon->addItem(t.caption, t.number);
    }
}

// Loads an inquiry into the window, or starts a new one for the code 0 and also for a code that is
// not found. The From... flags, CustomerCode and the calendar times are read here, so the caller
// sets them first. The order inside matters: the record, then the lists, then the fields, then the
// customer, and last the rights. While m_loading is set, the default values and the status handler
// stay out of it.
void Tcrm_megkeresesszerk::LoadInquiry(int code) {
    m_loading = true;
    m_saved = false;
    m_saving = false;
    m_statuses = InquirySave::Statuses(company(), login());
    std::optional<InquiryData> stored = code != 0 ? InquirySave::Load(company(), code) : std::nullopt;
    if (stored) {
        m_inquiry = *stored;
    } else {
        InquiryStart start;
        // The calendar's times are used only as a pair. If either is invalid, the new inquiry gets
        // the start and end that NewInquiry chooses.
        if (FromCalendar && CalendarStart.isValid() && CalendarEnd.isValid()) {
            start.calendarStart = CalendarStart;
            start.calendarEnd = CalendarEnd;
        }
        m_inquiry = m_save.NewInquiry(company(), login(), start);
        // The address code 0 stands for the customer's main address, as showAddress reads it.
        m_inquiry.set(QStringLiteral("cimkod"), 0);
    }
    // History rows waiting to be saved belong to the inquiry they were made in and must not be
    // stored with this one.
    m_inquiry.pending.clear();
    fillLookups();
    const bool customerFixed = FromCustomerSheet || FromContract;
    VevoCombo->setEnabled(!customerFixed);
    VevoComboButton->setEnabled(!customerFixed);
    // showInquiry does not touch the customer and address fields. Without clearing, an inquiry
    // with no customer would show the previous one's.
    VevoCombo->clear();
    CimCombo->clear();
    CimCombo->setToolTip(QString());
    // Takes the customer the opener handed over. This must come before CustomerCode is overwritten
    // below, and it applies to new inquiries only, as a stored one has its own customer.
    if (m_inquiry.isNew && customerFixed && CustomerCode > 0)
        m_inquiry.set(QStringLiteral("ugyfelkod"), CustomerCode);
    showInquiry();
    const int customerCode = m_inquiry.number(QStringLiteral("ugyfelkod"));
    CustomerCode = customerCode;
    if (customerCode > 0) {
        QString name;
        mainAddress(customerCode, &name);
        // Today's name is shown first. showAddress replaces it when the stored inquiry has a name
        // and address of its own, or when another of the customer's addresses is chosen.
        VevoCombo->setText(name);
        showAddress(true);
    }
    // The handed-over code is used up. The next new inquiry takes a customer from here only if its
    // opener sets one again.
    CustomerCode = -1;
    reloadContactPersons();
    // A stored status forbidden for the user's position stays as it is: the field is read-only.
    const int status = m_inquiry.number(QStringLiteral("statusz"));
    m_statusReadOnly = false;
    // The status becomes read-only when it is in the list but not permitted to this user. With
    // status 4 stored and 4 not permitted, the field is locked and the rest stays editable. A new
    // inquiry is not locked this way.
    if (!m_inquiry.isNew)
        for (const InquiryStatusChoice& s : m_statuses)
            m_statusReadOnly = m_statusReadOnly || (s.code == status && !s.allowed);
    StatuszCombo->setEnabled(!m_statusReadOnly);
    // The value to go back to when a forbidden status is chosen.
    m_lastStatus = status;
    KodLabel->setVisible(m_inquiry.code() != 0);
    m_loading = false;
    // Loading into a window already on the screen brings no showEvent, so the rights, the step
    // buttons and an open history page are brought up to date here.
    if (isVisible()) {
        checkModifyRight();
        updateNavigationButtons();
        if (pgcMain->currentWidget() == TortenetAction)
            loadHistory();
    }
}

// Copies the record to the screen. It must not change the record on the way, so the lists and the
// check box are set with their signals blocked. The customer, the address and the contact persons
// are not shown here; LoadInquiry does that afterwards.
void Tcrm_megkeresesszerk::showInquiry() {
    const InquiryData& d = m_inquiry;
    KodLabel->setText(QString::number(d.code()));
    selectCombo(UgyintezoCombo, d.number(QStringLiteral("ugyintezo")));
    selectCombo(ProjektCombo, d.number(QStringLiteral("projekt")));
    selectCombo(TipusCombo, d.number(QStringLiteral("tipus")));
    selectCombo(IranyCombo, d.number(QStringLiteral("irany")));
    selectCombo(KozegCombo, d.number(QStringLiteral("kozeg")));
    selectCombo(StatuszCombo, d.number(QStringLiteral("statusz")));
    selectCombo(EredmenyCombo, d.number(QStringLiteral("eredmeny")));
    selectCombo(cbxNyomtatasiSablon, d.number(QStringLiteral("sablonkod")));
    {
        const QSignalBlocker quiet(BizonylattipusCombo);
        BizonylattipusCombo->setCurrentIndex(
            qMax(0, BizonylattipusCombo->findData(d.text(QStringLiteral("bizonylattipus")).trimmed())));
    }
    BizonylatszamEdit->setText(d.text(QStringLiteral("bizonylatszam")));
    KezdoDTPicker->setDateTime(d.time(QStringLiteral("kezdoidopont")));
    ZaroDTPicker->setDateTime(d.time(QStringLiteral("zaroidopont")));
    const QDateTime alarm = d.time(QStringLiteral("riasztas"));
    // An inquiry without an alarm time shows its start in the disabled picker, since the picker
    // cannot be empty. syncDatesToRecord later writes whatever is shown here to the record.
    RiasztasDTPicker->setDateTime(alarm.isValid() ? alarm : d.time(QStringLiteral("kezdoidopont")));
    {
        const QSignalBlocker quiet(chkRiasztas);
        chkRiasztas->setChecked(d.number(QStringLiteral("emlekeztet")) != 0);
    }
    // Set directly, because the handler that normally does it was blocked above.
    RiasztasDTPicker->setEnabled(chkRiasztas->isChecked());
    RogzitveLabel->setText(DateTimeText(d.time(QStringLiteral("rogzites_idopontja"))));
    RogzitoLabel->setText(d.text(QStringLiteral("rogzito")));
    MegjegyzesMemo->setPlainText(withLf(d.text(QStringLiteral("megjegyzes"))));
    cbxTargy->setCurrentIndex(-1);
    cbxTargy->setEditText(d.text(QStringLiteral("targy")));
    showProductName();
    HiperlinkekDBGrid->clear();
    for (const InquiryLink& l : d.links)
        HiperlinkekDBGrid->addItem(l.hiperlink);
    // The rows shown belong to the previous inquiry. They are read again when the history page
    // needs them.
    m_history.clear();
    LogGrid->clear();
}

// Shows the customer's name and address from one of three sources: the text stored with the
// inquiry, the address numbered cimkod, or the main address when cimkod is 0. In the last two
// cases the text is also written to the record as egyedicim, the name on the first line and the
// address on the second. The customer and cimkod must be in the record before the call.
void Tcrm_megkeresesszerk::showAddress(bool loading) {
    const int customerCode = m_inquiry.number(QStringLiteral("ugyfelkod"));
    const int cimkod = m_inquiry.number(QStringLiteral("cimkod"));
    const QString stored = m_inquiry.text(QStringLiteral("egyedicim"));
    if (loading && !m_inquiry.isNew && !stored.isEmpty()) {
        // A stored inquiry shows its address as it was written, whatever the customer has now.
        const QString lf = withLf(stored);
        VevoCombo->setText(lf.section(QLatin1Char('\n'), 0, 0));
        CimCombo->setText(lf.section(QLatin1Char('\n'), 1).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        CimCombo->setToolTip(stored);
        return;
    }
    QString text;
    if (cimkod != 0) {
        QSqlQuery q = company().exec(
            QStringLiteral(
                "SELECT nev1, nev2, irszam, varos, utca FROM ugyfel3 WHERE kod = ? AND sorszam = ?"),
            {customerCode, cimkod});
        // A separate address has a name of its own, which replaces the customer's in the field. If
        // the row is gone, the name stays and the address is shown empty.
        if (q.next()) {
            VevoCombo->setText(q.value(0).toString());
            text = QStringLiteral("%1, %2, %3")
                       .arg(q.value(2).toString(), q.value(3).toString(), q.value(4).toString());
            CimCombo->setToolTip(q.value(0).toString() + kCrLf + q.value(1).toString() + kCrLf + text);
        }
    } else {
        // The tooltip and the stored text use the name already in the field, so callers set
        // VevoCombo before they call this function.
        text = mainAddress(customerCode);
        CimCombo->setToolTip(VevoCombo->text() + kCrLf + text);
    }
    CimCombo->setText(text);
    // Written from what is on the screen, so the inquiry keeps this wording even if the customer's
    // data change later.
    m_inquiry.set(QStringLiteral("egyedicim"), VevoCombo->text() + kCrLf + text);
}

// Makes a customer the inquiry's own, together with all that hangs on it: the name, the address
// and the list of contact persons. The browse button and the new-customer tool both end here.
void Tcrm_megkeresesszerk::ChooseCustomer(int customerCode) {
    QString name;
    const QString address = mainAddress(customerCode, &name);
    // Both are empty only when the customer was not found, and then the inquiry keeps the one it
    // had.
    if (name.isEmpty() && address.isEmpty())
        return;
    m_inquiry.set(QStringLiteral("ugyfelkod"), customerCode);
    VevoCombo->setText(name);
    // The contact person and the address number belong to the former customer and would point to
    // someone else's rows. The address goes back to 0, the main address, before showAddress reads
    // it.
    if (!m_loading) {
        m_inquiry.set(QStringLiteral("kapcstarto"), QVariant());
        m_inquiry.set(QStringLiteral("cimkod"), 0);
    }
    showAddress(false);
    CustomerCode = -1;
    reloadContactPersons();
}

// Lists the contact persons of the customer in the record and shows the one the record names. It
// does not write to the record, so a change of customer has to clear kapcstarto first, as
// ChooseCustomer does. Without a customer the query asks for the code -1.
void Tcrm_megkeresesszerk::reloadContactPersons() {
    const int customerCode = m_inquiry.number(QStringLiteral("ugyfelkod"));
    const QSignalBlocker quiet(KapcstartoCombo);
    KapcstartoCombo->clear();
    KapcstartoCombo->addItem(QString(), 0);
    for (QSqlQuery q =
             company().exec(QStringLiteral("SELECT kod, nev FROM crm_ugyfel_struktura WHERE ugyfelkod = ? "
                                           "ORDER BY upper(nev)"),
                            {customerCode > 0 ? customerCode : -1});
         q.next();)
        KapcstartoCombo->addItem(q.value(1).toString().left(200), q.value(0).toInt());
    KapcstartoCombo->setCurrentIndex(
        qMax(0, KapcstartoCombo->findData(m_inquiry.number(QStringLiteral("kapcstarto")))));
}

// Stores the product and copies its three group codes from aru2 into acsop1, acsop2 and acsop3, so
// that the inquiry carries the groups the product has at this moment.
void Tcrm_megkeresesszerk::ChooseProduct(int productCode) {
    m_inquiry.set(QStringLiteral("arukod"), productCode);
    QSqlQuery q = company().exec(QStringLiteral("SELECT acsop1, acsop2, acsop3 FROM aru2 WHERE kod = ?"),
                                 {productCode});
    if (q.next())
        for (int i = 0; i < 3; ++i)
            m_inquiry.set(QStringLiteral("acsop%1").arg(i + 1), q.value(i).toInt());
    showProductName();
}

// Looks the name up by the code in the record, so it must be called after arukod is set. The code
// 0 empties the field without a query.
void Tcrm_megkeresesszerk::showProductName() {
    const int product = m_inquiry.number(QStringLiteral("arukod"));
    TermekCombo->setText(
        product == 0 ? QString()
                     : company()
                           .scalar(QStringLiteral("SELECT megnevezes FROM aru3 WHERE kod = ?"), {product})
                           .toString());
}

// Does from code what a choice in the list does. selectCombo sends no signal, so the record and
// the defaults have to be seen to here.
void Tcrm_megkeresesszerk::ChooseClerk(int clerkCode) {
    selectCombo(UgyintezoCombo, clerkCode);
    m_inquiry.set(QStringLiteral("ugyintezo"), clerkCode);
    applyClerkDefaults(true);
}

// The same for the project: the list, the record and the project's defaults, in this order,
// because the defaults are looked up by the code in the record.
void Tcrm_megkeresesszerk::ChooseProject(int projectCode) {
    selectCombo(ProjektCombo, projectCode);
    m_inquiry.set(QStringLiteral("projekt"), projectCode);
    applyProjectDefaults();
}

// Replaces the direction, medium, product, group and status with the staff member's own defaults,
// whatever was chosen before. The project is replaced only when setProject is true: after the user
// has emptied the project, putting the default one back would undo that. Nothing happens during
// loading or saving, when the record's values must stand.
void Tcrm_megkeresesszerk::applyClerkDefaults(bool setProject) {
    if (m_loading || m_saving)
        return;
    const ClerkDefaults d = ReadClerkDefaults(m_inquiry.number(QStringLiteral("ugyintezo")));
    if (setProject)
        m_inquiry.set(QStringLiteral("projekt"), d.project);
    m_inquiry.set(QStringLiteral("irany"), d.direction);
    m_inquiry.set(QStringLiteral("kozeg"), d.medium);
    m_inquiry.set(QStringLiteral("arukod"), d.product);
    m_inquiry.set(QStringLiteral("tipus"), d.inquiryType);
    m_inquiry.set(QStringLiteral("statusz"), d.status);
    // The project is shown from the record and not from the defaults, since it may have been left
    // alone above.
    selectCombo(ProjektCombo, m_inquiry.number(QStringLiteral("projekt")));
    selectCombo(IranyCombo, d.direction);
    selectCombo(KozegCombo, d.medium);
    selectCombo(TipusCombo, d.inquiryType);
    selectCombo(StatuszCombo, d.status);
    showProductName();
}

// Works like applyClerkDefaults, but touches neither the staff member nor the status. When both
// are chosen, the later choice decides the fields they share.
void Tcrm_megkeresesszerk::applyProjectDefaults() {
    if (m_loading || m_saving)
        return;
    const int project = m_inquiry.number(QStringLiteral("projekt"));
    // Without a project there are no defaults to read, and the present values stay.
    if (project == 0)
        return;
    const ProjectDefaults d = ReadProjectGroupAndDirection(project);
    m_inquiry.set(QStringLiteral("irany"), d.direction);
    m_inquiry.set(QStringLiteral("kozeg"), d.medium);
    m_inquiry.set(QStringLiteral("arukod"), d.product);
    m_inquiry.set(QStringLiteral("tipus"), d.group);
    selectCombo(IranyCombo, d.direction);
    selectCombo(KozegCombo, d.medium);
    selectCombo(TipusCombo, d.group);
    showProductName();
}

// Accepts a chosen status or puts the previous one back. With m_lastStatus 2, choosing a forbidden
// 5 gives a warning, and both the list and the record return to 2. Choosing a permitted 3 writes 3
// and makes it the value to return to next time.
void Tcrm_megkeresesszerk::statusChanged() {
    if (m_loading || m_saving || m_statusReadOnly)
        return;
    const int status = StatuszCombo->currentData().toInt();
    for (const InquiryStatusChoice& s : m_statuses)
        if (s.code == status && !s.allowed) {
            ShowWarning(Msg::MSG_NINCS_JOGA_MEGKERT_ROGZITENI);
            selectCombo(StatuszCombo, m_lastStatus);
            m_inquiry.set(QStringLiteral("statusz"), m_lastStatus);
            StatuszCombo->setFocus();
            return;
        }
    m_inquiry.set(QStringLiteral("statusz"), status);
    m_lastStatus = status;
}

// Writes a chosen code to the record. The empty choice becomes null for the result, the template
// and the contact person, but 0 for the others: an emptied tipus is stored as 0 and an emptied
// eredmeny as null.
void Tcrm_megkeresesszerk::takeChoice(const QString& column, QComboBox* combo) {
    const int code = combo->currentData().toInt();
    // An optional code chosen empty is stored as none.
    const bool optional = column == QLatin1String("eredmeny") || column == QLatin1String("sablonkod") ||
                          column == QLatin1String("kapcstarto");
    m_inquiry.set(column, code == 0 && optional ? QVariant() : QVariant(code));
}

// The pickers have no change handler, so their values are collected here. A column is written only
// when it differs from what is shown, which leaves the others exactly as they were loaded.
void Tcrm_megkeresesszerk::syncDatesToRecord() {
    for (auto [column, picker] : {std::pair{"kezdoidopont", KezdoDTPicker},
                                  {"zaroidopont", ZaroDTPicker},
                                  {"riasztas", RiasztasDTPicker}}) {
        const QDateTime shown = picker->dateTime();
        if (m_inquiry.time(QLatin1String(column)) != shown)
            m_inquiry.set(QLatin1String(column), shown);
    }
}

// Brings the record up to date with the fields that do not write to it themselves. It has to run
// before anything that uses the record as a whole: validation, the comparison for changes and the
// preview. The subject is not covered, so OkbtnClick and IsModified call subjectLeft as well.
void Tcrm_megkeresesszerk::readFieldsToRecord() {
    syncDatesToRecord();
    // An empty field over a null column is left null. Writing an empty text there would make an
    // untouched inquiry look changed.
    const auto text = [this](const char* column, const QString& now) {
        const QVariant was = m_inquiry.row.value(QLatin1String(column));
        if (!(now.isEmpty() && isNull(was)))
            m_inquiry.set(QLatin1String(column), now);
    };
    text("bizonylatszam", BizonylatszamEdit->text().trimmed());
    // The remark is compared with its line ends read alike: only a changed text is written.
    const QString memo = MegjegyzesMemo->toPlainText();
    if (withLf(m_inquiry.text(QStringLiteral("megjegyzes"))) != memo)
        text("megjegyzes", withCrLf(memo));
    // The box writes this on each toggle too. Repeating it here makes the record agree with the
    // screen however the box was set.
    m_inquiry.set(QStringLiteral("emlekeztet"), chkRiasztas->isChecked() ? 1 : 0);
}

// Settles whether the typed subject is one from the list or free text, and sets targy and targykod
// together so that they cannot disagree. An empty field clears both.
void Tcrm_megkeresesszerk::subjectLeft() {
    const QString typed = cbxTargy->currentText().trimmed();
    if (typed.isEmpty()) {
        m_inquiry.set(QStringLiteral("targy"), QVariant());
        m_inquiry.set(QStringLiteral("targykod"), QVariant());
        return;
    }
    // Two rows are enough to tell a single match from an ambiguous one. The comparison ignores
    // case, so "ajánlat" finds "Ajánlat".
    QSqlQuery q = company().exec(
        QStringLiteral(
            "SELECT kod, megnevezes FROM crm_megkereses_targy WHERE upper(megnevezes) = upper(?) LIMIT 2"),
        {typed});
    int found = 0;
    int kod = 0;
    QString name;
    while (q.next()) {
        ++found;
        kod = q.value(0).toInt();
        name = q.value(1).toString();
    }
    // A single match stores the code and the spelling of the list. With none or with several there
    // is no telling which code is meant, so the typed text is stored without one.
    if (found == 1) {
        m_inquiry.set(QStringLiteral("targykod"), kod);
        m_inquiry.set(QStringLiteral("targy"), name);
    } else {
        m_inquiry.set(QStringLiteral("targykod"), QVariant());
        m_inquiry.set(QStringLiteral("targy"), typed);
    }
}

// Reads the screen into the record, lets m_save check it, and shows the refusal, if there is one,
// with the focus on the field concerned. True means that the record may be saved. It also runs
// from closeAllowed, so it must not assume that the OK button was pressed.
bool Tcrm_megkeresesszerk::ValidateInquiry() {
    readFieldsToRecord();
    const std::optional<InquirySave::Refusal> refusal =
        m_save.Validate(m_inquiry, m_statuses, FromCustomerSheet, m_statusReadOnly || m_loading || m_saving);
    if (!refusal)
        return true;
    ShowWarning(refusal->message);
    // The window stays open after a refusal, so no result may be left standing.
    setResult(0);
    switch (refusal->field) {
    case InquirySave::Field::End:
        ZaroDTPicker->setFocus();
        break;
    case InquirySave::Field::Status:
        // The refused status is taken back both on the screen and in the record, the same way as
        // in statusChanged.
        selectCombo(StatuszCombo, m_lastStatus);
        m_inquiry.set(QStringLiteral("statusz"), m_lastStatus);
        StatuszCombo->setFocus();
        break;
    default:
        break;
    }
    return false;
}

// Writes the record and reports the outcome. It checks nothing itself: both callers run
// ValidateInquiry first and keep m_saving set around the call.
bool Tcrm_megkeresesszerk::SaveInquiry() {
    const InquirySave::Result r =
        m_save.Save(company(), m_inquiry, cbxTargy->currentText(), VevoCombo->text(), CimCombo->text());
    InquirySave::Show(r);
    // Kept for closeAllowed, which must tell a change made elsewhere from other failures.
    m_lastOutcome = r.outcome;
    if (r.outcome != InquirySave::Outcome::Saved)
        return false;
    // A new inquiry has its number only from the save on, and its label was hidden until now.
    KodLabel->setText(QString::number(m_inquiry.code()));
    KodLabel->setVisible(true);
    // Published after a successful save, so that a list reading the data again on this notice
    // finds the new values.
    Notifications().publish(note::InquiriesChanged{});
    return true;
}

// Checks and saves the inquiry. The sender decides the rest: OK asks for confirmation with the
// print options and closes the window, while any other sender, such as the step buttons, saves
// without asking and leaves it open. True means that the inquiry was saved.
bool Tcrm_megkeresesszerk::OkbtnClick(QObject* sender) {
    // Takes the focus out of the field being edited so that its handling on leaving runs before
    // the values are read.
    if (isVisible())
        Okbtn->setFocus();
    // Called directly, so the subject is settled even when the window is not visible and no focus
    // moved.
    subjectLeft();
    if (!ValidateInquiry())
        return false;
    // The last look at the database before the user is asked anything. Here the Saved outcome only
    // means that nothing stands in the way; the writing comes later, in SaveInquiry.
    const InquirySave::Result pre = m_save.Precheck(company(), m_inquiry, login());
    switch (pre.outcome) {
    case InquirySave::Outcome::Saved:
        break;
    case InquirySave::Outcome::ChangedElsewhere:
        InquirySave::Show(pre);
        ClosedAsStale = true;
        // Someone else's version stands, so the window closes without offering to save. Calling
        // the base class directly goes round closeAllowed, and ClosedAsStale tells the opener why
        // the window closed.
        m_saving = true;
        QDialog::reject();
        return false;
    case InquirySave::Outcome::CustomerDeleted:
        InquirySave::Show(pre);
        // The window stays open here, and the flag lets the caller see what stopped the save.
        CustomerDeleted = true;
        return false;
    default:
        InquirySave::Show(pre);
        setResult(0);
        return false;
    }
    bool print = false;
    bool pdf = false;
    int copies = 1;
    if (sender == Okbtn) {
        TfrmMegkeresesConfirm confirm(this);
        // The preview in the confirmation shows the record as it was just checked, before anything
        // is saved.
        confirm.Preview = [this](bool makePdf, int n) { PrintInquiry(false, true, n, makePdf); };
        const int answer = modalRunner().runModal(confirm);
        setEnabled(true);
        // Cancelling the confirmation leads back to the editor with nothing written.
        if (answer != QDialog::Accepted)
            return false;
        print = confirm.PrintInquiry();
        pdf = confirm.MakePdf();
        copies = confirm.Copies();
    }
    // While this is set, the defaults and the status handler do not touch the record being
    // written.
    m_saving = true;
    const bool saved = SaveInquiry();
    m_saving = false;
    if (!saved)
        return false;
    // From here on IsModified answers false and the window may close without a question.
    // LoadInquiry clears it for the next inquiry.
    m_saved = true;
    // Printing follows the save, so that a new inquiry's sheet is made from the saved record, and
    // a failed save prints nothing.
    if (print || pdf)
        PrintInquiry(print, false, copies, pdf);
    if (sender != Okbtn)
        return true;
    // Set again for the closing, so that closeEvent would let it pass. accept() ends in done(),
    // where clearOnClose resets it.
    m_saving = true;
    QDialog::accept();
    return true;
}

// The sheet is given a pointer to the record and not the fields on the screen, so callers bring
// the record up to date first. The number of copies is raised to at least 1: the preview's 0
// becomes 1.
void Tcrm_megkeresesszerk::PrintInquiry(bool print, bool preview, int copies, bool pdf) {
    TfrmCRMMegkeresesNyomt sheet(company(), this);
    sheet.SetSource(&m_inquiry);
    sheet.PrintEntrySheet(print, preview, pdf, qMax(1, copies));
}

void Tcrm_megkeresesszerk::PrintHistory() {
    PrintInquiry(m_inquiry.code() != 0, true, 1, false);
}

QString Tcrm_megkeresesszerk::GetClerkCode() const {
    return m_inquiry.text(QStringLiteral("ugyintezo"));
}

QString Tcrm_megkeresesszerk::GetCheckedProducts() const {
    return QStringLiteral("-1");
}

void Tcrm_megkeresesszerk::SetBusy(bool busy) {
    setEnabled(!busy);
}

int Tcrm_megkeresesszerk::InquiryCustomerCode() const {
    return m_inquiry.number(QStringLiteral("ugyfelkod"));
}

int Tcrm_megkeresesszerk::InquiryProductCode() const {
    return m_inquiry.number(QStringLiteral("arukod"));
}

// Remembers the document made from the inquiry and shows it in the number and type fields. An
// empty number means that no document was made: it clears what was remembered but leaves the
// inquiry's own number and type alone.
void Tcrm_megkeresesszerk::SetCreatedDocument(const QString& number, const QString& type) {
    CreatedDocumentNumber = number;
    CreatedDocumentType = type;
    if (number.isEmpty())
        return;
    m_inquiry.set(QStringLiteral("bizonylatszam"), number);
    m_inquiry.set(QStringLiteral("bizonylattipus"), type);
    BizonylatszamEdit->setText(number);
    const QSignalBlocker quiet(BizonylattipusCombo);
    BizonylattipusCombo->setCurrentIndex(qMax(0, BizonylattipusCombo->findData(type)));
}

// Sets the result that belongs to the type of the created document, for example the one found for
// an offer. It reads CreatedDocumentType, so SetCreatedDocument has to run before it.
void Tcrm_megkeresesszerk::StoreResult() {
    const int result = InquirySave::FindResultForDocumentType(company(), CreatedDocumentType);
    m_inquiry.set(QStringLiteral("eredmeny"), result);
    selectCombo(EredmenyCombo, result);
}

// The row is only queued here, with the present time. It waits in pending for the inquiry's own
// save, which is why closeAllowed does not let a stored inquiry go while such rows are waiting.
void Tcrm_megkeresesszerk::AddLogEntry(const QString& number, const QString& type) {
    m_inquiry.pending.append({number, type, QDateTime::currentDateTime()});
}

// The three steps after a document has been made from the inquiry, in the order they need:
// StoreResult uses the type that SetCreatedDocument remembers. An empty number changes nothing at
// all, so an abandoned document leaves no trace in the inquiry.
void Tcrm_megkeresesszerk::DocumentCreated(const QString& number, const QString& type) {
    if (number.isEmpty())
        return;
    SetCreatedDocument(number, type);
    StoreResult();
    AddLogEntry(number, type);
}

// Both buttons come here: the confirmation button makes a confirmation and any other sender an
// offer.
void Tcrm_megkeresesszerk::ArajanlatBtnClick(QObject* sender) {
    InquiryDocuments(*this).MakeOfferOrConfirmation(sender == VisszaigazolasBtn);
}

void Tcrm_megkeresesszerk::SzamlaBtnClick() {
    InquiryDocuments(*this).MakeInvoice();
}

// Compares the inquiry with what is stored. This is more than a query: it first reads the screen
// into the record, so the record may change by asking. After a save the answer is false without a
// look at the database.
bool Tcrm_megkeresesszerk::IsModified() {
    if (m_saved)
        return false;
    readFieldsToRecord();
    subjectLeft();
    return InquirySave::IsModified(company(), m_inquiry);
}

// Decides whether OK can be used. Besides saving, this governs closing and stepping: with OK
// disabled, closeAllowed and stepTo neither compare nor offer to save.
void Tcrm_megkeresesszerk::checkModifyRight() {
    // Switched on first, because the inquiry shown before may have switched it off.
    Okbtn->setEnabled(true);
    const QString user = ReadSystemUserCode(login());
    if (user.isEmpty()) {
        UzenetForm().ShowMessageBox(
            m_texts.message("msgFelhNincsKapcsTartoRendelve"), Msg::MSG_FIGYELMEZTETES.text(),
            Msg::rsUzenetNeJelenjenMegFigyelmeztetes.text(),
            QStringLiteral("CRM Megkeresés hiányzó kapcsolattartó"), 0, true, int(DialogKind::Warning));
        return;
    }
    if (m_inquiry.isNew)
        return;
    // Whether the user recorded the inquiry is part of the permission check. Login names are
    // compared without regard to case.
    const bool own = login().compare(m_inquiry.text(QStringLiteral("rogzito")), Qt::CaseInsensitive) == 0;
    if (!CheckCrmModifyPermission(user, ReadCrmClerkPosition(login()), m_inquiry.code(), own)) {
        UzenetForm().ShowMessageBox(m_texts.message("msgNincsJogaModositani"), Msg::MSG_FIGYELMEZTETES.text(),
                                    Msg::rsUzenetNeJelenjenMegFigyelmeztetes.text(),
                                    QStringLiteral("CRM Megkeresés csak olvasható"), 0, true,
                                    int(DialogKind::Warning));
        Okbtn->setEnabled(false);
    }
}

// The step buttons need an opener that supplied both callbacks, and a stored inquiry not opened
// from the calendar or a contract. SourcePosition tells whether there is a row before and a row
// after, so at the first row only the next button is enabled.
void Tcrm_megkeresesszerk::updateNavigationButtons() {
    const bool shown = StepSource && SourcePosition && !m_inquiry.isNew && !FromCalendar && !FromContract;
    PriorBtn->setVisible(shown);
    NextBtn->setVisible(shown);
    PriorBtn->setEnabled(false);
    NextBtn->setEnabled(false);
    if (!shown)
        return;
    const auto [before, after] = SourcePosition();
    PriorBtn->setEnabled(before);
    NextBtn->setEnabled(after);
}

// Goes to the previous (-1) or next (1) inquiry of the opener. Changes are offered for saving
// first: Yes saves and steps, and any other answer steps without saving.
void Tcrm_megkeresesszerk::stepTo(int step) {
    if (!StepSource)
        return;
    // A failed save stops the step. That matters beyond keeping the user's input: when the inquiry
    // was changed elsewhere, OkbtnClick has closed the window, and StepSource has been cleared
    // with it. The step button is passed as the sender so that no confirmation window comes up.
    if (Okbtn->isEnabled() && IsModified() &&
        AskQuestionWithCaption(Msg::MSG_MENTI_A_VALTOZASOKAT, Msg::MSG_KERDES.text()) == mrYes &&
        !OkbtnClick(step < 0 ? PriorBtn : NextBtn))
        return;
    StepSource(step);
    checkModifyRight();
    updateNavigationButtons();
    if (pgcMain->currentWidget() == TortenetAction)
        loadHistory();
}

// An inquiry not saved yet has no code and no history, so its list is empty and no query is run.
void Tcrm_megkeresesszerk::loadHistory() {
    m_history = m_inquiry.code() != 0 ? ReadInquiryHistoryRows(company(), m_inquiry.code())
                                      : QList<InquiryHistoryRow>();
    showHistoryColumns();
}

void Tcrm_megkeresesszerk::showHistoryColumns() {
    // One panel a history row, newest first: who and when, the remark and the links, and with
    // "Részletes adatok" the names behind the row's codes. The texts are the rows' own, escaped.
    const QString format = ShortDateTimePattern();
    // One row of the table. The value is escaped before its line ends become <br>; the other way
    // round the tags themselves would be escaped and shown as text.
    const auto line = [](const QString& caption, const QString& value) {
        return QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
            .arg(caption.toHtmlEscaped(),
                 value.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    };
    // Some captions come with a colon and some without: "Rögzítő/Módosító:" stays as it is and
    // "Projekt" becomes "Projekt:". This also holds for translated texts.
    const auto plain = [this](const char* key) {
        QString text = m_texts.text(key);
        return text.endsWith(QLatin1Char(':')) ? text : text + QLatin1Char(':');
    };
    QString html;
    for (const InquiryHistoryRow& h : m_history) {
        html += QStringLiteral("<table width=\"100%\" cellpadding=\"2\" style=\"border: 1px solid #b0b0b0; "
                               "margin-bottom: 6px;\">");
        html +=
            line(plain("msgRogzito"), h.recorder) + line(plain("msgMuveletIdopontja"), h.at.toString(format));
        // The line helper turns only LF into a break, so the stored CR LF texts are converted
        // first.
        html +=
            line(plain("msgMegjegyzes"), withLf(h.remark)) + line(plain("msgHiperlinkek"), withLf(h.links));
        if (m_details)
            html += line(plain("msgKapcsolattarto"), h.clerk) + line(plain("msgProjekt"), h.project) +
                    line(plain("msgCsoport"), h.group) + line(plain("msgIrany"), h.direction) +
                    line(plain("msgKozeg"), h.medium) + line(plain("msgStatusz"), h.status) +
                    line(plain("msgIdopont"),
                         h.start.toString(format) + QStringLiteral(" - ") + h.end.toString(format)) +
                    line(plain("msgUgyfel"), h.customer) + line(plain("msgUgyintezo"), h.contact) +
                    line(plain("msgTermek"), h.product) + line(plain("msgEredmeny"), h.result) +
                    line(plain("msgBizTipusa"), h.documentType) +
                    line(plain("msgBizSzama"), h.documentNumber);
        html += QStringLiteral("</table><br>");
    }
    LogGrid->setHtml(html);
}

// Records a new customer and puts it into this inquiry. Nothing is taken over when the recording
// is cancelled, gives no code, or the inquiry belongs to the customer sheet, where the customer is
// fixed.
void Tcrm_megkeresesszerk::newCustomer() {
    int code = 0;
    QString name;
    if (!NewCustomerForDocument(code, name) || code == 0 || FromCustomerSheet)
        return;
    VevoCombo->setFocus();
    CustomerCode = code;
    ChooseCustomer(code);
}

// Decides whether the window may close, and may save on the way. It passes at once during a save,
// after one, when the inquiry is read-only, or when nothing has changed. Otherwise the user is
// asked, and documents already made from a stored inquiry are saved with it.
bool Tcrm_megkeresesszerk::closeAllowed() {
    if (m_saving || m_saved || !Okbtn->isEnabled())
        return true;
    if (!IsModified())
        return true;
    // The question can be switched off in the settings. Without a setting the default "1" applies
    // and the user is asked.
    const bool ask = FlagTextToBool(
        ReadRegistryString(QStringLiteral("Beállítások"),
                           QStringLiteral("CRM Megerősítés megkeresés kilépéskor"), QStringLiteral("1")));
    if (ask && AskQuestion(Msg::MSG_MEGKERESES_ABLAK_BEZARAS) != mrYes)
        return false;
    // Documents made from a stored inquiry are not lost: the inquiry is saved with them.
    if (!m_inquiry.isNew && !m_inquiry.pending.isEmpty()) {
        // Held during the save, as in OkbtnClick, so that the defaults and the status handler
        // leave the record alone.
        m_saving = true;
        const bool saved = ValidateInquiry() && SaveInquiry();
        m_saving = false;
        // Changed elsewhere meanwhile: that version stands, the window may go.
        if (!saved)
            return m_lastOutcome == InquirySave::Outcome::ChangedElsewhere;
        m_saved = true;
        // The user chose to leave without saving, so the save is announced.
        ShowInformation(m_texts.message("msgValtozasMiattMentes"));
    }
    return true;
}

// Returns the shared window to its neutral state. The opener's flags and callbacks must not reach
// the next run, where the list behind StepSource may no longer exist. Values an opener reads
// afterwards, such as ClosedAsStale and the created document, are left in place.
void Tcrm_megkeresesszerk::clearOnClose() {
    m_inquiry.pending.clear();
    FromList = FromCalendar = FromCustomerSheet = FromInquiryView = FromContract = false;
    StepSource = nullptr;
    SourcePosition = nullptr;
    m_saving = false;
}

// The cancel button and the Escape key both come here, so neither can go round the question about
// changes.
void Tcrm_megkeresesszerk::reject() {
    if (!closeAllowed())
        return;
    // Marks the closing as decided. clearOnClose takes the mark away again when QDialog::reject()
    // reaches done().
    m_saving = true;
    QDialog::reject();
}

// accept() and reject() both end here, which makes it the one place for the clean-up. The base
// class goes first, so that whoever listens to the dialog's finished signal still finds the flags
// as they were during the run.
void Tcrm_megkeresesszerk::done(int result) {
    QDialog::done(result);
    clearOnClose();
}

// Closing by the window frame has to pass the same check as cancelling. Ignoring the event keeps
// the window open.
void Tcrm_megkeresesszerk::closeEvent(QCloseEvent* event) {
    if (!m_saving && !closeAllowed()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Handles the fields' shared keyboard and focus behaviour. Returning true swallows an event and
// false passes it on to the field, so a branch that has dealt with a key must return true.
bool Tcrm_megkeresesszerk::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Taken from the record on entry and not only on load, because the staff member's defaults can
    // change the status without going through statusChanged.
    if (type == QEvent::FocusIn && watched == StatuszCombo)
        m_lastStatus = m_inquiry.number(QStringLiteral("statusz"));
    // One remembered value serves all three pickers, since only one field has the focus at a time
    // and entering another overwrites it.
    if (auto* picker = qobject_cast<QDateTimeEdit*>(watched)) {
        if (type == QEvent::FocusIn)
            m_dateOnEntry = picker->dateTime();
        // A date emptied or brought to the lowest value takes back the one it had on entry.
        if (type == QEvent::FocusOut &&
            (picker->text().trimmed().isEmpty() || picker->dateTime() == picker->minimumDateTime()))
            picker->setDateTime(m_dateOnEntry);
    }
    if (type == QEvent::FocusOut && watched == cbxTargy->lineEdit())
        subjectLeft();
    if (type != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool erase = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
    if (watched == TermekCombo) {
        if (erase) {
            // The group codes came from the product and are cleared together with it.
            m_inquiry.set(QStringLiteral("arukod"), 0);
            for (const char* g : {"acsop1", "acsop2", "acsop3"})
                m_inquiry.set(QLatin1String(g), 0);
            TermekCombo->clear();
            return true;
        }
        // Alt+Down opens the browse, as it opens the list of an ordinary combo box. The same goes
        // for the customer and address fields below.
        if (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier) {
            TermekComboButton->click();
            return true;
        }
        return false;
    }
    if (watched == VevoCombo && key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier) {
        VevoComboButton->click();
        return true;
    }
    if (watched == CimCombo && key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier) {
        CimComboButton->click();
        return true;
    }
    // Escape in the remark is turned into a cancel here and does not depend on the memo passing
    // the key on.
    if (watched == MegjegyzesMemo && key->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // Backspace empties a code list; in the project it takes the staff member's defaults again.
    if (auto* combo = qobject_cast<QComboBox*>(watched);
        combo && combo != cbxTargy && key->key() == Qt::Key_Backspace) {
        // The key is swallowed, so a locked status cannot be emptied from the keyboard.
        if (combo == StatuszCombo && m_statusReadOnly)
            return true;
        // This only changes what is shown, as selectCombo sends no signal. The record is brought
        // into line below, by takeChoice, statusChanged or a direct write, depending on the list.
        selectCombo(combo, 0);
        if (combo == BizonylattipusCombo)
            m_inquiry.set(QStringLiteral("bizonylattipus"), QVariant());
        else if (combo != StatuszCombo && combo != ProjektCombo && combo != UgyintezoCombo)
            takeChoice(combo == TipusCombo        ? QStringLiteral("tipus")
                       : combo == IranyCombo      ? QStringLiteral("irany")
                       : combo == KozegCombo      ? QStringLiteral("kozeg")
                       : combo == EredmenyCombo   ? QStringLiteral("eredmeny")
                       : combo == KapcstartoCombo ? QStringLiteral("kapcstarto")
                                                  : QStringLiteral("sablonkod"),
                       combo);
        else if (combo == StatuszCombo)
            statusChanged();
        // The record is set to 0 before the defaults are applied, and they are asked to leave the
        // project out. The direction, medium, product, group and status go back to the staff
        // member's while the project stays empty.
        if (combo == ProjektCombo) {
            m_inquiry.set(QStringLiteral("projekt"), 0);
            applyClerkDefaults(false);
        } else if (combo == UgyintezoCombo) {
            // Emptying the staff member applies no defaults, so the other fields keep what they
            // have.
            m_inquiry.set(QStringLiteral("ugyintezo"), 0);
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv
