// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/journal/TNaplozasForm.h"

#include "common/DataGrid.h"
#include "common/LanguageFormats.h"
#include "common/ModuleLanguage.h"
#include "common/MultilingualFields.h"
#include "common/SqlDataSet.h"
#include "common/SqlHelpers.h"
#include "common/TGyorskeresesForm.h"
#include "modules/journal/JournalTexts.h"
#include "modules/journal/TJournalProgressForm.h"
#include "modules/journal/TNaploBeallForm.h"
#include "modules/journal/TNaploKeresesForm.h"
#include "modules/journal/TNaploKivetitForm.h"
#include "modules/journal/TNaploSzuresForm.h"
#include "platform/MessageService.h"
#include "platform/MsgDlg.h"
#include "platform/TextFormat.h"
#include "printing/list/TUgyfelListaNyomtForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace journal {

namespace {

const QString kWindow = QStringLiteral("TNaplozasForm");
constexpr int kSystemLog = 0;
constexpr int kAllCompanies = 1;
constexpr int kPageSize = 200;

TNaplozasForm::ListPrinter& listPrinter() {
    static TNaplozasForm::ListPrinter printer = &TNaplozasForm::PrintWithProgramListPrinter;
    return printer;
}

struct ColumnDef {
    const char* field;
    cv::FieldType type;
    int size;
    int width;
    bool shown;
};
// The list's fields in the order of the list: the first six shown, the others hidden unless the
// gathering shows them.
const ColumnDef kColumns[] = {
    {"TIPUS", cv::FieldType::Integer, 0, 11, true},
    {"DATUM", cv::FieldType::DateTime, 0, 19, true},
    {"MEGNEVEZES", cv::FieldType::String, 300, 40, true},
    {"XFELHASZNALONEV", cv::FieldType::String, 50, 20, true},
    {"BIZONYLATSZAM", cv::FieldType::String, 50, 14, true},
    {"SZAMITOGEP", cv::FieldType::String, 60, 17, true},
    {"CEG", cv::FieldType::String, 50, 30, false},
    {"EV", cv::FieldType::String, 4, 5, false},
    {"MEGJEGYZES", cv::FieldType::Memo, 0, 10, false},
    {"ID", cv::FieldType::Integer, 0, 7, false},
    {"KOD", cv::FieldType::Integer, 0, 7, false},
    {"FELHASZNALOID", cv::FieldType::String, 38, 38, false},
    {"FELHASZNALOUSERNAME", cv::FieldType::String, 50, 20, false},
    {"USERNAME", cv::FieldType::String, 50, 20, false},
    {"FULLNAME", cv::FieldType::String, 60, 20, false},
    {"SORSZ", cv::FieldType::Integer, 0, 7, false},
};
constexpr int kTitledColumns = 6;

// A failed row: red background, black text.
const QColor kFailedBackground(255, 128, 128);
const QColor kAlternateBackground(0xF6, 0xF6, 0xF6);

// The characters that start the quick search of the list.
bool startsQuickSearch(const QString& text) {
    if (text.size() != 1)
        return false;
    const QChar c = text[0].toUpper();
    if (c.unicode() >= 33 && c.unicode() <= 96)
        return true;
    return QStringLiteral("{|}ÁÉÍÓŐÖÚŰÜ").contains(c);
}

} // namespace

TNaplozasForm::TNaplozasForm(const TKonfig& konfig, cv::ModuleLanguage* language, QWidget* parent)
    : QDialog(parent)
    , MainMenu(new QMenuBar(this))
    , ToolBar1(new QToolBar(this))
    , cbRendezes(new QComboBox(this))
    , lblCeg(new QLabel(this))
    , cbCeg(new QComboBox(this))
    , lblEv(new QLabel(this))
    , cbEv(new QComboBox(this))
    , grdEnaplo(new cv::DataGrid(QStringLiteral("grdEnaplo"), this))
    , adsEnaplo(new cv::SqlDataSet(QStringLiteral("adsEnaplo"), nullptr, this))
    , dsEnaplo(new cv::DataSource(QStringLiteral("dsEnaplo"), this))
    , ProgressForm(std::make_unique<TJournalProgressForm>())
    , SzuresForm(new TNaploSzuresForm(this))
    , BeallForm(new TNaploBeallForm(this))
    , KivetitForm(new TNaploKivetitForm(this))
    , KeresesForm(new TNaploKeresesForm(this))
    , m_session(konfig)
    , m_language(language) {
    SetupCaption(this, kWindow, kWindow);
    InstallHelpTopic(this, QStringLiteral("Lapok\\Esemenynaplo.htm"));
    setSizeGripEnabled(true);
    resize(900, 560);
    m_session.FormText = [this](const QString& key) { return formText(key); };

    auto action = [this](QAction*& a, const char* name, const QKeySequence& shortcut,
                         void (TNaplozasForm::*slot)()) {
        a = new QAction(this);
        SetupCaption(a, kWindow, QString::fromLatin1(name));
        a->setShortcut(shortcut);
        connect(a, &QAction::triggered, this, slot);
    };
    action(actTeljesLista, "actTeljesLista", QKeySequence(Qt::CTRL | Qt::Key_T),
           &TNaplozasForm::actTeljesListaExecute);
    action(actSzures, "actSzures", QKeySequence(Qt::Key_F4), &TNaplozasForm::actSzuresExecute);
    action(actKereses, "actKereses", QKeySequence(Qt::Key_F3), &TNaplozasForm::actKeresesExecute);
    action(actFrissites, "actFrissites", QKeySequence(Qt::Key_F5), &TNaplozasForm::actFrissitesExecute);
    action(actNaploTorles, "actNaploTorles", QKeySequence(Qt::CTRL | Qt::Key_Delete),
           &TNaplozasForm::actNaploTorlesExecute);
    action(actNyomtatas, "actNyomtatas", QKeySequence(Qt::CTRL | Qt::Key_P),
           &TNaplozasForm::actNyomtatasExecute);
    action(actBeallitasok, "actBeallitasok", QKeySequence(Qt::CTRL | Qt::Key_B),
           &TNaplozasForm::actBeallitasokExecute);
    action(actTetelMegtekintes, "actTetelMegtekintes", QKeySequence(),
           &TNaplozasForm::actTetelMegtekintesExecute);
    actBezaras = new QAction(this);
    SetupCaption(actBezaras, kWindow, QStringLiteral("actBezaras"));
    actBezaras->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(actBezaras, &QAction::triggered, this, &QDialog::reject);
    for (QAction* a : {actTeljesLista, actSzures, actKereses, actFrissites, actNaploTorles, actNyomtatas,
                       actBeallitasok, actBezaras})
        addAction(a);

    mnuLista = MainMenu->addMenu(QString());
    SetupCaption(mnuLista, kWindow, QStringLiteral("mnuLista"));
    mnuLista->addActions({actTeljesLista, actSzures, actKereses, actFrissites});
    mnuSorrend = mnuLista->addMenu(QString());
    SetupCaption(mnuSorrend, kWindow, QStringLiteral("mnuSorrend"));
    mnuLista->addAction(actNyomtatas);
    mnuLista->addSeparator();
    mnuLista->addAction(actBezaras);
    mnuEgyeb = MainMenu->addMenu(QString());
    SetupCaption(mnuEgyeb, kWindow, QStringLiteral("mnuEgyeb"));
    mnuEgyeb->addActions({actNaploTorles, actBeallitasok});
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->addActions(
        {actTeljesLista, actSzures, actKereses, actFrissites, actNaploTorles, actNyomtatas, actBeallitasok});
    pmEnaplo = new QMenu(this);
    pmEnaplo->setObjectName(QStringLiteral("pmEnaplo"));
    pmEnaplo->addAction(actTetelMegtekintes);
    pmEnaplo->setDefaultAction(actTetelMegtekintes);
    pmEnaplo->addSeparator();
    pmEnaplo->addActions({actTeljesLista, actSzures, actKereses, actFrissites, actNaploTorles, actNyomtatas});
    pmnuSorrend = pmEnaplo->addMenu(QString());
    SetupCaption(pmnuSorrend, kWindow, QStringLiteral("pmnuSorrend"));

    cbRendezes->setObjectName(QStringLiteral("cbRendezes"));
    cbRendezes->setToolTip(Caption(kWindow, QStringLiteral("cbRendezes")));
    cbRendezes->setMinimumContentsLength(28);
    SetupCaption(lblCeg, kWindow, QStringLiteral("lblCeg"));
    cbCeg->setObjectName(QStringLiteral("cbCeg"));
    cbCeg->setMinimumContentsLength(24);
    lblCeg->setBuddy(cbCeg);
    SetupCaption(lblEv, kWindow, QStringLiteral("lblEv"));
    cbEv->setObjectName(QStringLiteral("cbEv"));
    cbEv->setMinimumContentsLength(8);
    lblEv->setBuddy(cbEv);

    defineFields();
    dsEnaplo->setDataSet(adsEnaplo);
    grdEnaplo->setDataSource(dsEnaplo);
    grdEnaplo->setGridReadOnly(true);
    grdEnaplo->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEnaplo->setContextMenuPolicy(Qt::CustomContextMenu);
    grdEnaplo->gridModel()->setAlternateColor(kAlternateBackground);
    grdEnaplo->gridModel()->setRowStyle([](const cv::DataSet& ds, int row) {
        cv::RowColors colors;
        const cv::Field* tipus = ds.findField(QStringLiteral("TIPUS"));
        if (tipus && ds.valueAt(row, *tipus).toInt() == 1) {
            colors.background = kFailedBackground;
            colors.foreground = Qt::black;
        }
        return colors;
    });
    connect(grdEnaplo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmEnaplo->popup(grdEnaplo->viewport()->mapToGlobal(at)); });
    connect(grdEnaplo, &QAbstractItemView::doubleClicked, this, [this] { actTetelMegtekintesExecute(); });
    connect(grdEnaplo, &cv::DataGrid::titleButtonClick, this, &TNaplozasForm::grdEnaploTitleButtonClick);
    grdEnaplo->onKeyPress = [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            actTetelMegtekintesExecute();
            return true;
        }
        if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (startsQuickSearch(e->text())) {
            quickSearch(e->text());
            return true;
        }
        return false;
    };
    connect(cbCeg, &QComboBox::currentIndexChanged, this, [this] { cbCegChange(); });
    connect(cbEv, &QComboBox::currentIndexChanged, this, [this] { cbEvChange(); });
    connect(cbRendezes, &QComboBox::activated, this,
            [this](int index) { SetSortByChoice(cbRendezes->itemText(index)); });

    auto* selectors = new QHBoxLayout;
    selectors->setSpacing(2);
    selectors->addWidget(cbRendezes);
    selectors->addSpacing(12);
    selectors->addWidget(lblCeg);
    selectors->addWidget(cbCeg);
    selectors->addSpacing(2);
    selectors->addWidget(lblEv);
    selectors->addWidget(cbEv);
    selectors->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu);
    layout->addWidget(ToolBar1);
    layout->addLayout(selectors);
    layout->addWidget(grdEnaplo, 1);
    actBeallitasok->setEnabled(false);
    actNaploTorles->setEnabled(false);
}

TNaplozasForm::~TNaplozasForm() {
    adsEnaplo->close();
}

void TNaplozasForm::SetListPrinter(ListPrinter printer) {
    listPrinter() = std::move(printer);
}

QString TNaplozasForm::formText(const QString& key) {
    return FormText(language(), kWindow, key);
}

QString TNaplozasForm::columnTitle(const QString& field) {
    if (field == QLatin1String("TIPUS"))
        return Text(QStringLiteral("rvTip"));
    if (field == QLatin1String("DATUM"))
        return Text(QStringLiteral("rsIdopont"));
    if (field == QLatin1String("MEGNEVEZES"))
        return formText(QStringLiteral("msgGDLEsemeny"));
    if (field == QLatin1String("XFELHASZNALONEV"))
        return formText(QStringLiteral("msgGDLFelhaszanlo"));
    if (field == QLatin1String("BIZONYLATSZAM"))
        return formText(QStringLiteral("msgGDLHivSzam"));
    if (field == QLatin1String("SZAMITOGEP"))
        return formText(QStringLiteral("msgGDLMunkaallomas"));
    return Caption(kWindow, QStringLiteral("adsEnaplo") + field);
}

void TNaplozasForm::defineFields() {
    connect(adsEnaplo, &cv::DataSet::recordCountChanged, this, [this] { showListCaption(); });
    for (const ColumnDef& c : kColumns) {
        cv::Field& f = adsEnaplo->addField(QString::fromLatin1(c.field), c.type, c.size);
        f.displayWidth = c.width;
        f.visible = c.shown;
        f.displayLabel = Caption(kWindow, QStringLiteral("adsEnaplo") + f.fieldName());
    }
    adsEnaplo->fieldByName(QStringLiteral("DATUM")).displayFormat = cv::DateDisplayFormat(true, true);
    adsEnaplo->fieldByName(QStringLiteral("TIPUS")).onGetText = [this](const cv::Field&, const QVariant& v) {
        if (!v.isValid() || v.isNull())
            return QString();
        return v.toInt() == 1 ? formText(QStringLiteral("msgSikertelen"))
                              : formText(QStringLiteral("msgSikeres"));
    };
    adsEnaplo->setSql(QStringLiteral("SELECT * FROM naplolek\nORDER BY DATUM DESC"));
    adsEnaplo->setPaged(kPageSize, QStringLiteral("SORSZ"));
}

void TNaplozasForm::Execute(const TKonfig& konfig, QWidget* owner, const QString& cegnev, const QString& ev,
                            cv::ModuleLanguage& language) {
    SetHelpFile(konfig.ProgramHelp);
    TNaplozasForm form(konfig, &language, owner);
    form.OpenSession(cegnev, ev);
    form.language()->TranslateForm(form.SzuresForm, CurrentLanguage());
    const int answer = cv::modalRunner().runModal(*form.SzuresForm);
    if (answer == cv::mrAll)
        form.Session().Szuro.Reset();
    if (answer == cv::mrOk || answer == cv::mrAll)
        cv::modalRunner().runModal(form);
    form.Session().Close();
}

cv::ModuleLanguage* TNaplozasForm::language() {
    if (m_language && m_language->connected())
        return m_language;
    if (!m_ownLanguage && m_session.IsOpen())
        m_ownLanguage = std::make_unique<cv::ModuleLanguage>(&m_session.Connection());
    return m_ownLanguage ? m_ownLanguage.get() : m_language;
}

void TNaplozasForm::OpenSession(const QString& cegnev, const QString& ev) {
    m_session.Open();
    adsEnaplo->setConnection(&m_session.Connection());
    const bool admin = m_session.Administrator();
    actNaploTorles->setEnabled(admin);
    actBeallitasok->setEnabled(admin);
    FillCompanies(cegnev);
    FillYears(ev);
    m_session.Szuro.Reset();
    m_sortField = QStringLiteral("DATUM");
    m_sortDirection = QStringLiteral("DESC");
    SzuresForm->Setup(&m_session, &m_session.Szuro);
    BeallForm->Setup(&m_session);
}

void TNaplozasForm::FillCompanies(const QString& cegnev) {
    const QSignalBlocker block(cbCeg);
    cbCeg->clear();
    cbCeg->addItem(formText(QStringLiteral("msgRendszerNaplo")));
    cbCeg->addItem(formText(QStringLiteral("msgOsszesCeg")));
    for (const QString& name : m_session.Companies())
        cbCeg->addItem(name, name);
    const int at = cegnev.isEmpty() ? -1 : cbCeg->findData(cegnev);
    cbCeg->setCurrentIndex(at >= 2 ? at : kSystemLog);
}

void TNaplozasForm::FillYears(const QString& ev) {
    const QSignalBlocker block(cbEv);
    cbEv->clear();
    cbEv->addItem(formText(QStringLiteral("msgMindenEv")));
    m_years.clear();
    const bool company = cbCeg->currentIndex() >= 2;
    cbEv->setEnabled(company);
    if (company) {
        m_years = m_session.Years(cbCeg->currentData().toString());
        for (const NaploEv& y : m_years)
            cbEv->addItem(QString::number(y.ev), y.ev);
    }
    cbEv->setCurrentIndex(cbEv->count() - 1);
    if (company && !ev.isEmpty()) {
        const int at = cbEv->findText(ev);
        if (at >= 0)
            cbEv->setCurrentIndex(at);
    }
}

void TNaplozasForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_shown)
        FormShow();
}

void TNaplozasForm::FormShow() {
    m_shown = true;
    language()->TranslateForm(this, CurrentLanguage());
    for (cv::Field* f : adsEnaplo->fields())
        f->displayLabel = columnTitle(f->fieldName());
    grdEnaplo->setFocus();
    GatherRows();
}

void TNaplozasForm::cbCegChange() {
    FillYears(QString());
    cbEvChange();
}

void TNaplozasForm::cbEvChange() {
    if (m_shown && !m_inGather)
        GatherRows();
}

bool TNaplozasForm::gathering() const {
    return ProgressForm->isVisible();
}

int TNaplozasForm::showMessage(const QString& key, const QVariantList& args, const QString& captionKey,
                               int kind, quint16 buttons) {
    return cv::ShowMsgDlgCaption(Message(key, args), Text(captionKey), cv::DialogKind(kind), buttons);
}

void TNaplozasForm::setColumnShown(const QString& field, bool shown) {
    if (cv::Field* f = adsEnaplo->findField(field))
        f->visible = shown;
}

void TNaplozasForm::showColumns() {
    setColumnShown(QStringLiteral("CEG"), m_showCompany);
    setColumnShown(QStringLiteral("EV"), m_showYear);
}

void TNaplozasForm::GatherRows() {
    if (m_inGather)
        return;
    m_inGather = true;
    m_cancelled = false;
    ProgressForm->ShowProgress(formText(QStringLiteral("msgNaploadatokGyujtese")), this);
    setWindowTitle(formText(QStringLiteral("msgCapEsemenynaplo")));
    try {
        // The list is read again when the gathering is over; meanwhile the connection runs it.
        adsEnaplo->close();
        m_session.ClearRows();
        m_showCompany = m_showYear = false;
        m_skipped = 0;
        actSzures->setEnabled(true);
        const int company = cbCeg->currentIndex();
        if (company == kSystemLog) {
            if (m_session.Administrator()) {
                m_lastDatabase.clear();
                BuildGatherInsert(QString(), QString());
                ApplyFilterAndRun();
            } else {
                actSzures->setEnabled(false);
                showMessage(QStringLiteral("MSG_RENDSZERNAPLO_NINCSENGEDELY"), {},
                            QStringLiteral("rsHozzaferesMegtagadva"), int(cv::DialogKind::Warning),
                            cv::MsgButton::OK);
            }
        } else if (company == kAllCompanies) {
            m_showCompany = m_showYear = true;
            for (const QString& name : m_session.Companies()) {
                if (!gathering())
                    break;
                GatherYears(name, m_session.Years(name));
            }
        } else if (cbEv->currentIndex() <= 0) {
            m_showYear = true;
            GatherYears(QString(), m_years);
        } else {
            const NaploEv& year = m_years.at(cbEv->currentIndex() - 1);
            m_lastDatabase = year.adatbazis;
            if (m_session.MaySee(year.adatbazis)) {
                BuildGatherInsert(QString(), QString());
                ApplyFilterAndRun();
            } else {
                showMessage(QStringLiteral("MSG_CEGNAPLO_NINCSENGEDELY"), {},
                            QStringLiteral("rsHozzaferesMegtagadva"), int(cv::DialogKind::Warning),
                            cv::MsgButton::OK);
            }
        }
    } catch (const cv::ECorvantis& e) {
        // The rows gathered so far stay listed.
        cv::ShowMsgDlgCaption(e.messageText(), Text(QStringLiteral("MSG_HIBA")), cv::DialogKind::Error,
                              cv::MsgButton::OK);
    }
    m_cancelled = !gathering();
    try {
        showColumns();
        BuildSortChoices();
        applySort();
    } catch (const cv::ECorvantis& e) {
        cv::ShowMsgDlgCaption(e.messageText(), Text(QStringLiteral("MSG_HIBA")), cv::DialogKind::Error,
                              cv::MsgButton::OK);
    }
    showListCaption();
    UpdateActions();
    if (m_skipped > 0)
        showMessage(QStringLiteral("MSG_KOTEGELT_NINCSENGEDELY"), {m_skipped},
                    QStringLiteral("rsHozzaferesMegtagadva"), int(cv::DialogKind::Warning),
                    cv::MsgButton::OK);
    ProgressForm->hide();
    setEnabled(true);
    m_inGather = false;
}

void TNaplozasForm::GatherYears(const QString& company, const QList<NaploEv>& years) {
    for (const NaploEv& year : years) {
        if (!gathering())
            return;
        m_lastDatabase = year.adatbazis;
        if (m_session.MaySee(year.adatbazis)) {
            BuildGatherInsert(company, QString::number(year.ev));
            ApplyFilterAndRun();
        } else {
            ++m_skipped;
        }
    }
}

void TNaplozasForm::BuildGatherInsert(const QString& company, const QString& year) {
    m_session.BuildGather(m_lastDatabase, company, year);
}

void TNaplozasForm::ApplyFilterAndRun() {
    m_session.RunGather([this] { return gathering(); });
}

QStringList TNaplozasForm::SortChoices() const {
    QStringList texts;
    for (int i = 0; i < cbRendezes->count(); ++i)
        texts << cbRendezes->itemText(i);
    return texts;
}

void TNaplozasForm::BuildSortChoices() {
    cbRendezes->clear();
    mnuSorrend->clear();
    pmnuSorrend->clear();
    int selected = -1;
    for (const cv::Field* f : adsEnaplo->fields()) {
        if (!f->visible || f->isCalculated())
            continue;
        for (const char* direction : {"ASC", "DESC"}) {
            const bool ascending = qstrcmp(direction, "ASC") == 0;
            const QString text = columnTitle(f->fieldName()) + QLatin1Char(' ') +
                                 Text(ascending ? QStringLiteral("rsNovekvoZarojeles")
                                                : QStringLiteral("rsCsokkenoZarojeles"));
            const QString choice = f->fieldName() + QLatin1Char(' ') + QString::fromLatin1(direction);
            cbRendezes->addItem(text, choice);
            const bool current = f->fieldName() == m_sortField && m_sortDirection == QLatin1String(direction);
            if (current)
                selected = cbRendezes->count() - 1;
            for (QMenu* menu : {mnuSorrend, pmnuSorrend}) {
                QAction* a = menu->addAction(text);
                a->setCheckable(true);
                a->setChecked(current);
                connect(a, &QAction::triggered, this, [this, text] { SetSortByChoice(text); });
            }
        }
    }
    if (selected < 0) {
        m_sortField = QStringLiteral("DATUM");
        m_sortDirection = QStringLiteral("DESC");
        selected = cbRendezes->findData(QStringLiteral("DATUM DESC"));
        for (QMenu* menu : {mnuSorrend, pmnuSorrend})
            if (selected >= 0 && selected < menu->actions().size())
                menu->actions()[selected]->setChecked(true);
    }
    cbRendezes->setCurrentIndex(selected);
}

void TNaplozasForm::SetSortByChoice(QString text) {
    text.remove(QLatin1Char('&'));
    const int at = cbRendezes->findText(text);
    if (at < 0)
        return;
    const QStringList choice = cbRendezes->itemData(at).toString().split(QLatin1Char(' '));
    m_sortField = choice.value(0);
    m_sortDirection = choice.value(1);
    applySort();
    cbRendezes->setCurrentIndex(at);
    for (QMenu* menu : {mnuSorrend, pmnuSorrend})
        for (QAction* a : menu->actions())
            a->setChecked(QString(a->text()).remove(QLatin1Char('&')) == text);
    UpdateActions();
}

void TNaplozasForm::grdEnaploTitleButtonClick(const QString& field) {
    if (field == m_sortField)
        m_sortDirection =
            m_sortDirection == QLatin1String("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    SortByColumn(field);
}

void TNaplozasForm::SortByColumn(const QString& field) {
    if (!adsEnaplo->findField(field))
        return;
    m_sortField = field;
    const int at = cbRendezes->findData(m_sortField + QLatin1Char(' ') + m_sortDirection);
    if (at >= 0)
        SetSortByChoice(cbRendezes->itemText(at));
    else
        applySort();
}

// The caption names the rows listed; the list shows before it is counted, and the number follows.
void TNaplozasForm::showListCaption() {
    if (!adsEnaplo->recordCountKnown())
        return;
    QString caption = cv::FormatText(formText(QStringLiteral("msgCapEsemenynaploTetelek")),
                                     {QString::number(adsEnaplo->isActive() ? adsEnaplo->recordCount() : 0)});
    if (m_session.Filtered())
        caption += QLatin1Char(' ') + Text(QStringLiteral("rsSzurtLista"));
    if (m_cancelled)
        caption += QLatin1Char(' ') + formText(QStringLiteral("msgMegszakitva"));
    setWindowTitle(caption);
}

void TNaplozasForm::applySort() {
    cv::RequirePlainIdentifier(m_sortField);
    const QString direction =
        m_sortDirection == QLatin1String("ASC") ? QStringLiteral("ASC") : QStringLiteral("DESC");
    const QString selected = grdEnaplo->selectedField();
    adsEnaplo->close();
    adsEnaplo->sql = QStringList{QStringLiteral("SELECT * FROM naplolek"),
                                 QStringLiteral("ORDER BY %1 %2").arg(m_sortField, direction)};
    adsEnaplo->open();
    grdEnaplo->setUseFields(true);
    if (!selected.isEmpty())
        grdEnaplo->setSelectedField(selected);
    grdEnaplo->gridModel()->clearHeaderMarks();
    for (int i = 0; i < kTitledColumns; ++i)
        if (m_sortField == QLatin1String(kColumns[i].field))
            grdEnaplo->gridModel()->setHeaderMark(
                m_sortField, style()->standardIcon(direction == QLatin1String("ASC") ? QStyle::SP_ArrowUp
                                                                                     : QStyle::SP_ArrowDown));
}

void TNaplozasForm::UpdateActions() {
    const bool rows = adsEnaplo->isActive() && adsEnaplo->recordCount() > 0;
    actNyomtatas->setEnabled(rows && bool(listPrinter()));
    actKereses->setEnabled(rows);
    actTetelMegtekintes->setEnabled(rows);
    actNaploTorles->setEnabled(m_session.Administrator() && rows);
    actTeljesLista->setEnabled(m_session.Filtered());
    grdEnaplo->setVerticalScrollBarPolicy(rows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TNaplozasForm::actTeljesListaExecute() {
    m_session.Szuro.Reset();
    GatherRows();
}

void TNaplozasForm::actSzuresExecute() {
    if (!actSzures->isEnabled())
        return;
    language()->TranslateForm(SzuresForm, CurrentLanguage());
    const int answer = cv::modalRunner().runModal(*SzuresForm);
    if (answer == cv::mrAll)
        m_session.Szuro.Reset();
    if (answer == cv::mrOk || answer == cv::mrAll)
        GatherRows();
}

void TNaplozasForm::actKeresesExecute() {
    if (!adsEnaplo->isActive() || adsEnaplo->isEmpty())
        return;
    KeresesForm->Bind(adsEnaplo, grdEnaplo->selectedField(), QString());
    language()->TranslateForm(KeresesForm, CurrentLanguage());
    cv::modalRunner().runModal(*KeresesForm);
}

void TNaplozasForm::quickSearch(const QString& text) {
    if (!adsEnaplo->isActive() || adsEnaplo->isEmpty())
        return;
    const QString field = grdEnaplo->selectedField();
    if (field.isEmpty())
        return;
    m_sortDirection = QStringLiteral("ASC");
    SortByColumn(field);
    cv::TGyorskeresesForm& search = cv::GyorskeresesForm();
    search.Bind(dsEnaplo, field, text);
    search.move(pos() + QPoint(30, 50));
    cv::modalRunner().runModal(search);
}

void TNaplozasForm::actFrissitesExecute() {
    GatherRows();
}

std::optional<QString> TNaplozasForm::PurgeTarget() const {
    const int company = cbCeg->currentIndex();
    if (company == kSystemLog)
        return QString();
    if (company == kAllCompanies || cbEv->currentIndex() <= 0 || cbEv->currentIndex() > m_years.size())
        return std::nullopt;
    return m_years.at(cbEv->currentIndex() - 1).adatbazis;
}

void TNaplozasForm::actNaploTorlesExecute() {
    if (!m_session.Administrator())
        return;
    const std::optional<QString> target = PurgeTarget();
    if (!target) {
        showMessage(QStringLiteral("MSG_NAPLOLISTA_TOROL_TOBB_EV"), {}, QStringLiteral("MSG_FIGYELMEZTETES"),
                    int(cv::DialogKind::Warning), cv::MsgButton::OK);
        return;
    }
    if (showMessage(QStringLiteral("MSG_NAPLOLISTA_TOROL"), {}, QStringLiteral("MSG_KERDES"),
                    int(cv::DialogKind::Confirmation), cv::MsgButton::Yes | cv::MsgButton::No) != cv::mrYes)
        return;
    try {
        adsEnaplo->close();
        m_session.Purge(*target);
    } catch (const cv::ECorvantis& e) {
        cv::ShowMsgDlgCaption(e.messageText(), Text(QStringLiteral("MSG_HIBA")), cv::DialogKind::Error,
                              cv::MsgButton::OK);
    }
    GatherRows();
}

void TNaplozasForm::actNyomtatasExecute() {
    if (!listPrinter() || !adsEnaplo->isActive() || adsEnaplo->isEmpty())
        return;
    grdEnaplo->setEnabled(false);
    try {
        listPrinter()(*this);
    } catch (...) {
        grdEnaplo->setEnabled(true);
        throw;
    }
    grdEnaplo->setEnabled(true);
}

cv::ListPrintRequest TNaplozasForm::ListPrintRequest() {
    cv::ListPrintRequest r;
    r.owner = this;
    r.dataOwner = this;
    r.dataSetName = adsEnaplo->objectName();
    r.title = windowTitle();
    r.caption = windowTitle();
    r.filterDescription = m_session.Descriptions();
    r.filtered = m_session.Filtered();
    r.layoutFile = cv::ResolveIniFileForLanguage(QStringLiteral("enaplolek.ini"));
    r.registryKey = QStringLiteral("Nyomtatás\\Eseménynapló lista");
    r.helpPage = QStringLiteral("Lapok\\Egyezosegek.htm");
    r.moduleList = true;
    return r;
}

void TNaplozasForm::PrintWithProgramListPrinter(TNaplozasForm& form) {
    // The libraries are shared, so the printer the program installed is the one this plugin sees.
    if (cv::HasListPrinter())
        cv::PrintList(form.ListPrintRequest());
    else
        PrintWithModuleListPrinter(form);
}

void TNaplozasForm::PrintWithModuleListPrinter(TNaplozasForm& form) {
    // The window lives for this print only.
    cv::TUgyfelListaNyomtForm printer(&form);
    if (!printer.Prepare(form.ListPrintRequest()))
        return;
    form.language()->TranslateForm(&printer, CurrentLanguage());
    cv::modalRunner().runModal(printer);
}

void TNaplozasForm::actBeallitasokExecute() {
    if (!m_session.Administrator())
        return;
    language()->TranslateForm(BeallForm, CurrentLanguage());
    cv::modalRunner().runModal(*BeallForm);
}

void TNaplozasForm::actTetelMegtekintesExecute() {
    if (!adsEnaplo->isActive() || adsEnaplo->isEmpty())
        return;
    KivetitForm->Setup(adsEnaplo, m_showYear, m_showCompany);
    language()->TranslateForm(KivetitForm, CurrentLanguage());
    cv::modalRunner().runModal(*KivetitForm);
}

} // namespace journal
