// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/companies/TCegvalasztasAblak.h"

#include "common/DataGrid.h"
#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SqlDataSet.h"
#include "common/SqlHelpers.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cv {

namespace {

// The colour of the company list while it has the focus (a light green).
constexpr qint64 kFocusedListColor = 12582847;
// The colour without the focus. paintListColor picks one of the two and passes it through
// WindowsColor before use.
constexpr qint64 kListColor = 16777215;

// Points the data module's three translation queries at another connection for a while and back at
// the system connection afterwards, also when the translation fails.
class TranslationQueriesOn {
public:
    // Does nothing when there is no data module or its system connection is already open. m_dm
    // then stays null, which tells the destructor that there is nothing to restore.
    explicit TranslationQueriesOn(DbConnection* connection) {
        if (!TCegesDM::Exists() || TCegesDM::Instance().RendszerConnection.isOpen())
            return;
        m_dm = &TCegesDM::Instance();
        // The queries are closed before their connection changes, here and again in the
        // destructor, so that none is carried open from one connection to the other.
        CloseLanguageQueries();
        m_dm->DynamicLanguageQuery.setConnection(connection);
        m_dm->MessageLanguageQuery.setConnection(connection);
        m_dm->EmptyRendszerQuery.setConnection(connection);
    }
    ~TranslationQueriesOn() {
        if (!m_dm)
            return;
        CloseLanguageQueries();
        m_dm->DynamicLanguageQuery.setConnection(&m_dm->RendszerConnection);
        m_dm->MessageLanguageQuery.setConnection(&m_dm->RendszerConnection);
        m_dm->EmptyRendszerQuery.setConnection(&m_dm->RendszerConnection);
    }
    // A copy would point the queries back a second time, and possibly while the first object still
    // needs them redirected.
    TranslationQueriesOn(const TranslationQueriesOn&) = delete;
    TranslationQueriesOn& operator=(const TranslationQueriesOn&) = delete;

private:
    TCegesDM* m_dm = nullptr;
};

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    DeclareTextKind(b, TextKind::Caption);
    return b;
}

} // namespace

// Creates the connection, datasets and widgets but opens no data; OpenDataSets does that. Two
// paths are wired here. A move in the company list runs CegekAfterScroll, which reloads the years.
// A pick in the year box stores the year through SetShownYear and then moves Evek to it through
// EvszamComboPropertiesChange.
TCegvalasztasAblak::TCegvalasztasAblak(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("CegvalasztasAblak"));
    setWindowTitle(QStringLiteral("Cégek"));
    setWindowFlags((windowFlags() | Qt::Dialog) &
                   ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));

    // Created without a parent, unlike the datasets, so the destructor deletes it by hand.
    ADOConnection1 = new DbConnection(QStringLiteral("ADOConnection1"));
    // Its lists are read as it opens.
    ADOConnection1->setMarkWithFirstStatement(true);
    // Runs after each connection attempt; a null error means that it succeeded.
    ADOConnection1->onConnectComplete = [](DbConnection& c, const EConnectError* error) {
        if (error)
            ShowError(
                ConnectFailureMessage(*error, c.params().server, c.params().userName, c.params().database));
    };

    Cegek = new SqlDataSet(QStringLiteral("Cegek"), ADOConnection1, this);
    Cegek->setSql(QStringLiteral("SELECT * FROM CEGEK\nWHERE LATHATO = 1\nORDER BY CEGNEV"));
    Cegek->addField(QStringLiteral("CEGNEV"), FieldType::String, 50);
    // The years of the current company, in the order of the table's key.
    Evek = new SqlDataSet(QStringLiteral("Evek"), ADOConnection1, this);
    // The CEGNEV parameter must be set before each opening. The ascending order is what lets
    // CegekAfterScroll take the last row as the latest year.
    Evek->setSql(
        QStringLiteral("SELECT EV, ADATBAZIS FROM EVEK WHERE LATHATO=1 AND CEGNEV=:CEGNEV\nORDER BY EV"));
    Evek->addField(QStringLiteral("EV"), FieldType::Integer);
    Evek->addField(QStringLiteral("ADATBAZIS"), FieldType::String, 250);
    // Holds a single row with the shown year as text, apart from the integer EV of Evek.
    Segedmemory = new MemDataSet(QStringLiteral("Segedmemory"), this);
    Segedmemory->addField(QStringLiteral("EV"), FieldType::String, 20);
    connect(Cegek, &DataSet::afterScroll, this, [this] { CegekAfterScroll(); });

    dsCegek = new DataSource(QStringLiteral("dsCegek"), this);
    dsCegek->setDataSet(Cegek);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(64, 64));
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Label1 = NewCaptionLabel(
        QStringLiteral("Label1"),
        QStringLiteral("Válassza ki az alábbi listából a cég nevét, melyet használni kíván:"), this);
    Label1->setWordWrap(true);

    Panel = new QTabWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    // With the tab bar hidden, the one page serves as a plain coloured frame around the list.
    Panel->tabBar()->hide();
    tspanel = new QWidget(Panel);
    tspanel->setObjectName(QStringLiteral("tspanel"));
    tspanel->setAutoFillBackground(true);
    Panel->addTab(tspanel, QString());
    RxDBLookupList1 = new DataGrid(QStringLiteral("RxDBLookupList1"), tspanel);
    RxDBLookupList1->setDataSource(dsCegek);
    RxDBLookupList1->setUseFields(false);
    RxDBLookupList1->setColumns({{QStringLiteral("CEGNEV"), 50, QString(), true}});
    RxDBLookupList1->setGridReadOnly(true);
    RxDBLookupList1->horizontalHeader()->hide();
    RxDBLookupList1->horizontalHeader()->setStretchLastSection(true);
    RxDBLookupList1->verticalHeader()->hide();
    RxDBLookupList1->setShowGrid(false);
    RxDBLookupList1->setSelectionBehavior(QAbstractItemView::SelectRows);
    RxDBLookupList1->setAutoFillBackground(true);
    // The filter lets the window see the grid's focus changes without a grid subclass.
    RxDBLookupList1->installEventFilter(this);
    connect(RxDBLookupList1, &QAbstractItemView::doubleClicked, this, [this] { RxDBLookupList1DblClick(); });
    auto* sheetLayout = new QVBoxLayout(tspanel);
    sheetLayout->setContentsMargins(2, 2, 2, 2);
    sheetLayout->addWidget(RxDBLookupList1);

    Label2 = NewCaptionLabel(QStringLiteral("Label2"), QStringLiteral("É&v:"), this);
    EvszamCombo = new QComboBox(this);
    EvszamCombo->setObjectName(QStringLiteral("EvszamCombo"));
    EvszamCombo->setMaxVisibleItems(3);
    Label2->setBuddy(EvszamCombo);
    // This signal also fires when code changes the index, so m_refreshingYears marks the changes
    // that must not be taken for a choice by the user.
    connect(EvszamCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (m_refreshingYears)
            return;
        SetShownYear(EvszamCombo->currentText());
        EvszamComboPropertiesChange();
    });

    OKBtn = makeButton(QStringLiteral("OKBtn"), QStringLiteral("O&K"), this);
    OKBtn->setDefault(true);
    CancelBtn = makeButton(QStringLiteral("CancelBtn"), QStringLiteral("Mégse"), this);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* right = new QVBoxLayout;
    right->addWidget(Label1);
    right->addWidget(Panel, 1);
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(Label2);
    yearRow->addWidget(EvszamCombo, 1);
    right->addLayout(yearRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    right->addLayout(buttons);
    auto* main = new QHBoxLayout(this);
    main->addWidget(Image1);
    main->addLayout(right, 1);
    resize(420, 300);
    paintListColor(false);
}

// The datasets are children of the window and outlive this body, so they are closed before the
// connection they use is deleted.
TCegvalasztasAblak::~TCegvalasztasAblak() {
    CloseDataSets();
    delete ADOConnection1;
}

// Companies open before years because the year query needs the current company's name. If opening
// Cegek signals a scroll, CegekAfterScroll finds Evek still closed and returns, so the years are
// not read too early.
void TCegvalasztasAblak::OpenDataSets(const QString& systemConnectionString) {
    ADOConnection1->close();
    ADOConnection1->setConnectionString(systemConnectionString);
    ADOConnection1->open();
    Cegek->open();
    Evek->setParam(QStringLiteral("CEGNEV"), Cegek->fieldValue(QStringLiteral("CEGNEV")));
    Evek->open();
    refreshYearBox();
}

// The years close first, so that a scroll signalled while Cegek closes finds Evek inactive and
// does not reopen it.
void TCegvalasztasAblak::CloseDataSets() {
    Evek->close();
    Cegek->close();
    ADOConnection1->close();
}

QString TCegvalasztasAblak::ShownYear() const {
    return Segedmemory->isActive() && !Segedmemory->isEmpty()
               ? Segedmemory->fieldByName(QStringLiteral("EV")).asString()
               : QString();
}

// Stores the year and brings the box in line, but does not move Evek; a caller that needs the
// matching row must locate it as well. An empty year is stored as null.
void TCegvalasztasAblak::SetShownYear(const QString& year) {
    if (!Segedmemory->isActive())
        Segedmemory->open();
    if (Segedmemory->isEmpty())
        Segedmemory->append();
    else
        Segedmemory->edit();
    Segedmemory->fieldByName(QStringLiteral("EV")).setValue(year.isEmpty() ? QVariant() : QVariant(year));
    Segedmemory->post();
    // The flag keeps the box's handler from calling back into this method. A year missing from the
    // list gives index -1, which leaves the box blank.
    if (EvszamCombo->currentText() != year) {
        m_refreshingYears = true;
        EvszamCombo->setCurrentIndex(EvszamCombo->findText(year));
        m_refreshingYears = false;
    }
}

// Clearing the box and adding the first item both change its current index, so the flag covers the
// whole refill. Without it the handler would overwrite the stored year with whatever the box
// showed in between.
void TCegvalasztasAblak::refreshYearBox() {
    m_refreshingYears = true;
    EvszamCombo->clear();
    if (Evek->isActive()) {
        const Field& ev = Evek->fieldByName(QStringLiteral("EV"));
        for (int row = 0; row < Evek->recordCount(); ++row)
            EvszamCombo->addItem(Evek->valueAt(row, ev).toString());
    }
    EvszamCombo->setCurrentIndex(EvszamCombo->findText(ShownYear()));
    m_refreshingYears = false;
}

void TCegvalasztasAblak::CegekAfterScroll() {
    // Evek is inactive while OpenDataSets and CloseDataSets work on Cegek; they handle the years
    // themselves.
    if (!Evek->isActive())
        return;
    // The years follow the company; a newly chosen company starts at its last year.
    Evek->close();
    Evek->setParam(QStringLiteral("CEGNEV"), Cegek->fieldValue(QStringLiteral("CEGNEV")));
    Evek->open();
    Evek->last();
    // The box must hold the new company's years before SetShownYear can find one in it. Until then
    // the stored year is still the old one: coming from a company at 2021 to one with 2021 to
    // 2023, the refill selects 2021 and the next line moves it to 2023.
    refreshYearBox();
    SetShownYear(Evek->fieldByName(QStringLiteral("EV")).asString());
}

// Makes the current row of Evek follow the shown year. SelectCompanyYear reads its results from
// that row and not from the box, so without this step a pick in the box would have no effect.
void TCegvalasztasAblak::EvszamComboPropertiesChange() {
    if (!Evek->isActive() || !Segedmemory->isActive())
        return;
    const QString year = ShownYear();
    if (year.isEmpty())
        return;
    Evek->locate(QStringLiteral("EV"), {year.toInt()});
}

void TCegvalasztasAblak::RxDBLookupList1DblClick() {
    done(mrOk);
}

// Both roles are set because an item view fills its area with Base, while plain widgets such as
// the page use Window.
void TCegvalasztasAblak::paintListColor(bool focused) {
    const QColor color = WindowsColor(focused ? kFocusedListColor : kListColor);
    for (QWidget* w : {static_cast<QWidget*>(RxDBLookupList1), static_cast<QWidget*>(Panel), tspanel}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, color);
        p.setColor(QPalette::Window, color);
        w->setPalette(p);
    }
}

void TCegvalasztasAblak::RxDBLookupList1Enter() {
    paintListColor(true);
}

void TCegvalasztasAblak::RxDBLookupList1Exit() {
    paintListColor(false);
}

bool TCegvalasztasAblak::eventFilter(QObject* watched, QEvent* event) {
    if (watched == RxDBLookupList1) {
        if (event->type() == QEvent::FocusIn)
            RxDBLookupList1Enter();
        else if (event->type() == QEvent::FocusOut)
            RxDBLookupList1Exit();
    }
    // The focus events are only observed; they go on to the base class, and the grid still reacts
    // to them.
    return QDialog::eventFilter(watched, event);
}

void TCegvalasztasAblak::FormHelp() {
    ShowHelpPage(QStringLiteral("lapok_cegvaltas.htm"));
}

void TCegvalasztasAblak::keyPressEvent(QKeyEvent* event) {
    // Only F1 without modifiers opens the help page. Other keys go to QDialog, which handles Enter
    // and Escape.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        FormHelp();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The code is compared in upper case, so "lan2" selects English too. A code outside both groups
// leaves the present texts unchanged.
void TCegvalasztasAblak::SetBuiltInTexts(const QString& languageCode) {
    const QString code = languageCode.toUpper();
    static const QStringList hungarianCodes{QStringLiteral("LAN1"), QStringLiteral("LAN3"),
                                            QStringLiteral("LAN4"), QStringLiteral("LAN5"),
                                            QStringLiteral("LAN6")};
    if (code == QLatin1String("LAN2")) {
        CancelBtn->setText(QStringLiteral("Cancel"));
        setWindowTitle(QStringLiteral("Companies"));
        Label1->setText(
            QStringLiteral("Select from the list below the name oof the company you want to use:"));
        Label2->setText(QStringLiteral("&Year:"));
        OKBtn->setText(QStringLiteral("O&K"));
    } else if (hungarianCodes.contains(code)) {
        CancelBtn->setText(QStringLiteral("Mégse"));
        setWindowTitle(QStringLiteral("Cégek"));
        Label1->setText(
            QStringLiteral("Válassza ki az alábbi listából a cég nevét, melyet használni kíván:"));
        Label2->setText(QStringLiteral("É&v:"));
        OKBtn->setText(QStringLiteral("O&K"));
    }
}

void TCegvalasztasAblak::FormShow() {
    {
        // Before the data module is connected the window translates itself from its own connection.
        TranslationQueriesOn queries(ADOConnection1);
        if (ADOConnection1->isOpen() &&
            DatabaseObjectExists(QStringLiteral("LANGUAGE"), QStringLiteral("U"), *ADOConnection1))
            TranslateComponent(this);
        else
            SetBuiltInTexts(CurrentLanguage());
    }
    // The block above has ended, so the translation queries are already back on the system
    // connection.
    CenterOnScreen(this);
    // Comes through the event filter as a focus change, which gives the list its focused colour.
    RxDBLookupList1->setFocus();
}

void TCegvalasztasAblak::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The window object is created even when it is never shown, since its datasets do the lookup. The
// in-out values are written only in step 7, so they keep their old contents if opening the
// connection raises.
bool SelectCompanyYear(const QString& systemConnectionString, QString& companyName, QString& databaseName,
                       int& year, bool alwaysShow, bool withoutDialog) {
    TCegvalasztasAblak window;
    // 1.
    window.Segedmemory->open();
    window.Segedmemory->emptyTable();
    window.Segedmemory->append();
    window.Segedmemory->post();
    // 2.
    window.OpenDataSets(systemConnectionString);
    // 3. and 4.
    if (!companyName.isEmpty())
        window.Cegek->locate(QStringLiteral("CEGNEV"), {companyName}, {true, false});
    // A year of 0 means that none is remembered. This search has to follow the one for the
    // company, because moving to another company reloads Evek and places it on the last year.
    if (year != 0)
        window.Evek->locate(QStringLiteral("EV"), {year});
    // 5.
    window.SetShownYear(window.Evek->isEmpty() ? QString()
                                               : window.Evek->fieldByName(QStringLiteral("EV")).asString());
    // 6.
    const bool needsWindow = window.Cegek->recordCount() != 1 || alwaysShow;
    // Stays true when exactly one company is visible and alwaysShow is off. With three companies,
    // or none, needsWindow is true: the window then decides, or, if withoutDialog forbids it, the
    // database name does at the end.
    bool result = true;
    if (needsWindow && !withoutDialog)
        result = modalRunner().runModal(window) == mrOk;
    // 7.
    const bool onCompany = !window.Cegek->isEmpty();
    // Checked apart from the company, because a company can have no visible years. The name is
    // then still returned, with an empty database name and year 0.
    const bool onYear = !window.Evek->isEmpty();
    companyName = onCompany ? window.Cegek->fieldByName(QStringLiteral("CEGNEV")).asString() : QString();
    databaseName = onYear ? window.Evek->fieldByName(QStringLiteral("ADATBAZIS")).asString() : QString();
    year = onYear ? window.Evek->fieldByName(QStringLiteral("EV")).asInteger() : 0;
    // 8.
    window.CloseDataSets();
    // Without the window a choice stands only when it names a year.
    if (needsWindow && withoutDialog)
        return !databaseName.isEmpty();
    return result;
}

} // namespace cv
