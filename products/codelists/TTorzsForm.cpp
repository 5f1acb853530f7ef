// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/codelists/TTorzsForm.h"

#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/GridHelpers.h"
#include "common/ListFilters.h"
#include "common/ListPrintRequest.h"
#include "common/ListSorting.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SqlDataSet.h"
#include "common/SqlHelpers.h"
#include "common/TGyorskeresesForm.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/MessageService.h"
#include "products/ProductCommon.h"
#include "products/ProductWidgets.h"
#include "products/codelists/AccountReferences.h"
#include "products/codelists/TTorzsSzerkForm.h"
#include "products/codelists/TTorzsSzuresForm.h"

#include <QAction>

#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include <algorithm>

namespace cv::products {

TTorzsForm::TTorzsForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TorzsForm"));
    setWindowTitle(QStringLiteral("Főkönyvi számok"));
    aqTorzs = &TCegesDM::Instance().aqTorzs;
    auto* layout = new QVBoxLayout(this);
    MainMenu = NewMainMenu(this, layout);
    auto add = [this](const char* name, const char* caption, const QKeySequence& key) {
        auto* a = new QAction(QString::fromUtf8(caption), this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        DeclareTextKind(a, TextKind::Caption);
        addAction(a);
        return a;
    };
    ActUj = add("ActUj", "Új tétel", Qt::Key_Insert);
    ActMod = add("ActMod", "Módosítás", {});
    ActTorol = add("ActTorol", "Töröl", Qt::Key_Delete);
    ActEscape = add("ActEscape", "Bezár", Qt::Key_Escape);
    actRefresh = add("actRefresh", "Frissítés", Qt::Key_F5);
    actNyomtatas = add("actNyomtatas", "Nyomtatás", Qt::CTRL | Qt::Key_P);
    actKeres = add("actKeres", "Keresés", Qt::Key_F3);
    actTeljeslista = add("actTeljeslista", "&Teljes lista", Qt::CTRL | Qt::Key_T);
    actSzures = add("actSzures", "Szűrés", Qt::Key_F4);
    QMenu* operations =
        NamedMenu(MainMenu->addMenu(QStringLiteral("Műveletek")), QStringLiteral("mnuMuveletek"));
    operations->addActions({ActUj, ActMod, ActTorol, ActEscape});
    QMenu* list = NamedMenu(MainMenu->addMenu(QStringLiteral("Lista")), QStringLiteral("mnuLista"));
    list->addActions({actTeljeslista, actSzures, actKeres});
    SorrendMenu = NamedMenu(list->addMenu(QStringLiteral("Sorrend")), QStringLiteral("mnuSorrend"));
    list->addActions({actRefresh, actNyomtatas});
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->addActions(
        {ActUj, ActMod, ActTorol, actTeljeslista, actSzures, actNyomtatas, actKeres, actRefresh});
    layout->addWidget(ToolBar1);
    SortCombo = NewCombo(this, QStringLiteral("SortCombo"));
    SortCombo->hide();
    DS1 = new DataSource(QStringLiteral("DS1"), this);
    DS1->setDataSet(aqTorzs);
    DBGrid1 = new DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setDataSource(DS1);
    DBGrid1->setGridReadOnly(true);
    DBGrid1->onKeyPress = [this](QKeyEvent* e) { return gridKeyPress(e); };
    PaintAlternateGridRow(DBGrid1, QColor(246, 246, 246));
    layout->addWidget(DBGrid1);
    resize(560, 440);
    TorzsSzuresForm = new TTorzsSzuresForm(this);
    // The print waits for the list printer.
    connect(actNyomtatas, &QAction::triggered, this, [this] { NyomtatasExecute(); });

    connect(ActUj, &QAction::triggered, this, [this] { ActUjExecute(false); });
    connect(ActMod, &QAction::triggered, this, [this] { ActUjExecute(true); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (ActMod->isEnabled())
            ActUjExecute(true);
    });
    connect(ActTorol, &QAction::triggered, this, [this] { ActTorolExecute(); });
    connect(ActEscape, &QAction::triggered, this, [this] { done(mrCancel); });
    connect(actRefresh, &QAction::triggered, this, [this] { actRefreshExecute(); });
    connect(actSzures, &QAction::triggered, this, [this] { actSzuresExecute(); });
    connect(actTeljeslista, &QAction::triggered, this, [this] { actTeljeslistaExecute(); });
    connect(actKeres, &QAction::triggered, this, [this] {
        GyorskeresesForm().Bind(DS1, DBGrid1->selectedField(), QString());
        modalRunner().runModal(GyorskeresesForm());
    });
    connect(DBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& field) { SortBy(field); });
    InstallHelp(this, QStringLiteral("lapok_fokonyviszamok.htm"));
}

void TTorzsForm::SetTableName(const QString& table) {
    RequirePlainIdentifier(table);
    m_table = table;
}

void TTorzsForm::SetKeyColumn(const QString& column) {
    RequirePlainIdentifier(column);
    m_key = column;
}

int TTorzsForm::Run() {
    return modalRunner().runModal(*this);
}

void TTorzsForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TTorzsForm::FormShow() {
    TranslateComponent(this);
    Filtered = false;
    SortColumn = QStringLiteral("MEGNEVEZES");
    SortDirection = QStringLiteral("ASC");
    BaseCaption = windowTitle();
    aqTorzs->setUpdateTable(m_table, m_key);
    ApplyRights();
    RunQuery();
    DBGrid1->setFocus();
}

void TTorzsForm::ApplyRights() {
    if (m_table.toUpper() != QLatin1String("SZAMLATUKOR")) {
        m_canNew = m_canModify = m_canDelete = m_canPrint = true;
        return;
    }
    m_canNew = HasProductRight(QStringLiteral("FOKONYV_SZAMOK_KIALLITAS"));
    m_canModify = HasProductRight(QStringLiteral("FOKONYV_SZAMOK_MODOSITAS"));
    m_canDelete = HasProductRight(QStringLiteral("FOKONYV_SZAMOK_TORLES"));
    m_canPrint = HasProductRight(QStringLiteral("FOKONYV_SZAMOK_LISTANYOMTATAS"));
}

void TTorzsForm::UpdateActionStates() {
    const bool rows = aqTorzs->isActive() && !aqTorzs->isEmpty();
    ActUj->setEnabled(m_canNew);
    ActMod->setEnabled(rows && m_canModify);
    ActTorol->setEnabled(rows && m_canDelete);
    actKeres->setEnabled(rows);
    actTeljeslista->setEnabled(Filtered);
    OfferListPrint(actNyomtatas, rows);
}

void TTorzsForm::NyomtatasExecute() {
    if (!HasListPrinter())
        return;
    ListPrintRequest r;
    r.owner = this;
    r.dataOwner = &TCegesDM::Instance();
    r.centralData = true;
    r.dataSetName = aqTorzs->objectName();
    r.filterDescription = FilterDescription;
    r.caption = Msg::msgListaNyomt.text();
    r.filtered = Filtered;
    r.layoutFile = ResolveIniFileForLanguage(QStringLiteral("\\") + m_table + QStringLiteral(".ini"));
    r.registryKey = QStringLiteral("Nyomtatás\\") + m_table;
    r.helpPage = QStringLiteral("lapok_fokonyviszamok.htm");
    PrintList(r);
}

void TTorzsForm::RunQuery() {
    aqTorzs->close();
    aqTorzs->setSql(QStringLiteral("select * from %1 where 5<>5").arg(m_table));
    aqTorzs->open();
    FilterDescription = {QStringLiteral(" ")};
    QStringList conditions;
    QList<std::pair<QString, QString>> columns;
    for (Field* f : aqTorzs->fields())
        columns << std::pair{f->fieldName(), f->displayLabel};
    for (const QString& line : TorzsSzuresForm->SzuroAdatok.Lines) {
        const QString entry = line.section(QLatin1Char('='), 0, 0);
        if (!entry.endsWith(QLatin1Char('0')))
            continue;
        const QString column = entry.chopped(1);
        QString label = column;
        for (const auto& [name, display] : columns)
            if (name.compare(column, Qt::CaseInsensitive) == 0)
                label = display;
        if (!IsPlainIdentifier(column))
            continue;
        const bool exact =
            TorzsSzuresForm->SzuroAdatok.Value(column + QLatin1Char('2')) == QLatin1String("1");
        AddTextFilterCondition(conditions, FilterDescription, line.section(QLatin1Char('='), 1), exact,
                               column, label);
    }
    QString sql = QStringLiteral("select * from ") + m_table;
    Filtered = !conditions.isEmpty();
    if (Filtered) {
        conditions.last().chop(4);
        sql += QStringLiteral(" where ") + conditions.join(QLatin1Char(' '));
    }
    aqTorzs->close();
    aqTorzs->setSql(sql);
    aqTorzs->open();
    // Each column is at least as wide as its title.
    for (Field* f : aqTorzs->fields())
        f->displayWidth = std::max<int>(f->displayWidth, int(f->displayLabel.size()) + 1);
    DBGrid1->setColumns(DBGrid1->fieldColumns());
    setWindowTitle(BaseCaption + QStringLiteral(" - ") +
                   Msg::msgTetelListazva.format(QString::number(aqTorzs->recordCount())) +
                   (Filtered ? QLatin1Char(' ') + Msg::rsSzurtLista.text() : QString()));
    UpdateActionStates();
    if (!aqTorzs->findField(SortColumn) && aqTorzs->fieldCount() > 0) {
        SortColumn = aqTorzs->field(0)->fieldName();
        SortDirection = QStringLiteral("ASC");
    }
    BuildSortMenus(
        *aqTorzs, SortCombo, SorrendMenu,
        [this](const QString& caption) {
            ApplySortByCaption(QString(caption).remove(QLatin1Char('&')), *aqTorzs, SortColumn, SorrendMenu,
                               nullptr, SortCombo, SortDirection);
        },
        SortDirection, SortColumn, nullptr);
    ApplyDatasetSort(*aqTorzs, SortColumn, SortDirection);
    aqTorzs->first();
}

void TTorzsForm::SortBy(const QString& field) {
    if (!aqTorzs->findField(field))
        return;
    SortDirection =
        field.compare(SortColumn, Qt::CaseInsensitive) == 0 && SortDirection == QLatin1String("ASC")
            ? QStringLiteral("DESC")
            : QStringLiteral("ASC");
    ApplySortByField(field, *aqTorzs, SortColumn, SortDirection, SortCombo, SorrendMenu, nullptr);
}

void TTorzsForm::actRefreshExecute() {
    const QVariant key = aqTorzs->isActive() && !aqTorzs->isEmpty() ? aqTorzs->fieldValue(m_key) : QVariant();
    RunQuery();
    if (key.isValid())
        aqTorzs->locate(m_key, {key});
}

void TTorzsForm::ActUjExecute(bool modify) {
    Field* key = aqTorzs->findField(m_key);
    if (!key)
        return;
    // A referenced account keeps its number: only its name is offered.
    const bool locked = modify && IsLedgerAccountReferenced(aqTorzs->fieldValue(m_key).toString());
    key->readOnly = locked;
    if (modify ? !aqTorzs->edit() : !aqTorzs->append()) {
        key->readOnly = false;
        return;
    }
    TTorzsSzerkForm& editor = MasterDataEditor();
    editor.ResetInputs();
    editor.Source = DS1;
    editor.TableName = m_table;
    editor.ModifyFlag = modify;
    editor.CallingWindow = this;
    editor.setWindowTitle((modify ? ActMod : ActUj)->text().remove(QLatin1Char('&')));
    editor.LoadEditor();
    editor.Run();
    if (Field* f = aqTorzs->findField(m_key))
        f->readOnly = false;
    UpdateActionStates();
    actRefreshExecute();
}

bool TTorzsForm::CanDeleteRecord() {
    if (IsLedgerAccountReferenced(aqTorzs->fieldValue(m_key).toString())) {
        ShowWarning(Msg::MSG_TORLES_HIVATKOZAS);
        return false;
    }
    return true;
}

void TTorzsForm::ActTorolExecute() {
    if (!aqTorzs->isActive() || aqTorzs->isEmpty() || !CanDeleteRecord())
        return;
    if (AskQuestion(Msg::KERDES_CONFIRMDELETE) != mrYes)
        return;
    try {
        if (!aqTorzs->deleteRecord())
            return;
    } catch (const std::exception&) {
        ShowWarning(Msg::MSG_ADATVALTOZAS_NEMTOROLHETO);
        return;
    }
    actRefreshExecute();
}

void TTorzsForm::actSzuresExecute() {
    TorzsSzuresForm->BuildFilterControls(*aqTorzs);
    const int result = TorzsSzuresForm->Run();
    if (result == mrCancel)
        return;
    RunQuery();
}

void TTorzsForm::actTeljeslistaExecute() {
    TorzsSzuresForm->SzuroAdatok.Clear();
    RunQuery();
}

bool TTorzsForm::gridKeyPress(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (ActMod->isEnabled())
            ActUjExecute(true);
        return true;
    }
    const QString text = event->text();
    if (text.size() != 1)
        return false;
    const QChar c = text.at(0).toUpper();
    const bool searchable = (c >= QLatin1Char('!') && c <= QLatin1Char('`')) || c == QLatin1Char('{') ||
                            c == QLatin1Char('|') || c == QLatin1Char('}') ||
                            QStringLiteral("ÁÉÍÓŐÖÚŰÜ").contains(c);
    if (!searchable)
        return false;
    const QString field = DBGrid1->selectedField();
    SortColumn = field;
    SortDirection = QStringLiteral("ASC");
    ApplyDatasetSort(*aqTorzs, field, SortDirection);
    TGyorskeresesForm& search = GyorskeresesForm();
    search.Bind(DS1, field, text);
    search.move(mapToGlobal(QPoint(30, 50)));
    modalRunner().runModal(search);
    return true;
}

} // namespace cv::products
