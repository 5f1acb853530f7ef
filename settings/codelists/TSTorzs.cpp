// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/codelists/TSTorzs.h"

#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TGyorskeresesForm.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/MessageService.h"
#include "settings/basetexts/TSzamlaalapSzovegForm.h"
#include "settings/basetexts/Tbizonylatalapeditform.h"
#include "settings/codelists/CodeListDelete.h"
#include "settings/codelists/TIrszamEditForm.h"
#include "settings/frame/SettingsTexts.h"
#include "settings/frame/TBeallitform.h"
#include "settings/productfee/TfrmKT_Osszetevok.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Builds the page without data: the dataset has no connection, and `m_context` and `m_def` are
// null until ShowPage sets them. That is why the button handlers test `m_context` before they pass
// it on.
TSTorzs::TSTorzs()
    : TSettingsPage(QStringLiteral("TSTorzs"), SettingsSection::Company) {
    m_list = new SqlDataSet(QStringLiteral("Torzsek"), nullptr, this);
    TorzsekDS = new DataSource(QStringLiteral("TorzsekDS"), this);
    TorzsekDS->setDataSet(m_list);
    wwDBGrid1 = new DataGrid(QStringLiteral("wwDBGrid1"), this);
    wwDBGrid1->setDataSource(TorzsekDS);
    wwDBGrid1->setGridReadOnly(true);
    wwDBGrid1->setMinimumHeight(380);
    wwDBGrid1->onKeyPress = [this](QKeyEvent* event) { return keyPress(event); };
    m_body->addWidget(wwDBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    fcShapeBtn4 = NewButton(QStringLiteral("fcShapeBtn4"), QStringLiteral("Ú&j"));
    fcShapeBtn5 = NewButton(QStringLiteral("fcShapeBtn5"), QStringLiteral("&Módosít"));
    fcShapeBtn6 = NewButton(QStringLiteral("fcShapeBtn6"), QStringLiteral("&Töröl"));
    btnFrissit = NewButton(QStringLiteral("btnFrissit"), QStringLiteral("Frissítés"));
    for (QPushButton* b : {fcShapeBtn4, fcShapeBtn5, fcShapeBtn6, btnFrissit})
        buttons->addWidget(b);
    buttons->addStretch();
    m_body->addLayout(buttons);
    // Shown on the price multipliers only; stored with OK of the window like every setting.
    CAutoAtszamit =
        new QCheckBox(QStringLiteral("Normál eladási ár módosításakor a többi ár automata frissítése"), this);
    CAutoAtszamit->setObjectName(QStringLiteral("CAutoAtszamit"));
    DeclareTextKind(CAutoAtszamit, TextKind::Caption);
    CAutoAtszamit->setVisible(false);
    m_body->addWidget(CAutoAtszamit);
    // The checkbox is bound to its company setting whether or not it is visible; a missing setting
    // counts as "0", which is unchecked.
    Bindings = {CompanySetting(QStringLiteral("Automata atszamitas az arszorzoban"), CAutoAtszamit,
                               QStringLiteral("0"), SettingEncoding::Flag)};
    connect(fcShapeBtn4, &QPushButton::clicked, this, [this] {
        if (m_context)
            NewRecord(*m_context);
    });
    connect(fcShapeBtn5, &QPushButton::clicked, this, [this] {
        if (m_context)
            ModifyRecord(*m_context);
    });
    connect(fcShapeBtn6, &QPushButton::clicked, this, [this] {
        if (m_context)
            DeleteRecord(*m_context);
    });
    connect(btnFrissit, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_context)
            ModifyRecord(*m_context);
    });
    auto* refresh = new QAction(this);
    refresh->setObjectName(QStringLiteral("ActionFrissit"));
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    // The shortcut works while the focus is on this page or a widget inside it, so F5 does not
    // collide with the same key on another page of the window.
    refresh->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(refresh);
    connect(refresh, &QAction::triggered, this, [this] { Refresh(); });
}

// Built anew for each operation, so the default warehouse is the one stored at that moment and the
// group always belongs to the page key shown now.
CodeListContext TSTorzs::context(SettingsContext& c) const {
    CodeListContext lc{c.dm.ADOConnection1, m_pageKey, GroupOfPageKey(m_pageKey)};
    lc.defaultWarehouse = ReadCompanySettingInt(QStringLiteral("Raktar felajanlas"), QStringLiteral("1"));
    lc.logEvent = c.form.LogDocumentEvent;
    return lc;
}

// Keeps a pointer to `c` for the later button and key handlers, so the context must live as long
// as the page can be used. `m_def` has to be set before openList, which builds the SQL from it; it
// is null for a page key that has no code list, and the page then shows no rows.
void TSTorzs::ShowPage(SettingsContext& c, const QString& pageKey) {
    m_context = &c;
    m_pageKey = pageKey;
    m_def = FindCodeList(pageKey);
    m_list->setConnection(&c.dm.ADOConnection1);
    // New and Delete go by the list's `canAdd`. Modify stays visible, since the rows of a fixed
    // list can still be edited.
    fcShapeBtn4->setVisible(m_def && m_def->canAdd);
    fcShapeBtn6->setVisible(m_def && m_def->canAdd);
    CAutoAtszamit->setVisible(pageKey == QLatin1String("ARSZORZOHELY"));
    openList();
}

void TSTorzs::TranslatePage() {
    if (m_def)
        setColumns();
}

// Closes the list, adapts the SQL of the definition to what the grid shows, sets the parameters
// and opens it again. The additions work by replacing the text "SELECT *", so they depend on
// CodeListSql producing exactly that spelling.
void TSTorzs::openList() {
    m_list->close();
    if (!m_def)
        return;
    QString sql = CodeListSql(*m_def);
    // The words for yes and no are put in by the query as a column of their own, so the grid can
    // show them like a stored field. The two placeholders get their values further down, under the
    // same table test.
    if (m_def->table == QLatin1String("RAKTAR"))
        sql.replace(
            QStringLiteral("SELECT *"),
            QStringLiteral("SELECT *, CASE WHEN aktiv <> 0 THEN :igen ELSE :nem END AS rejtett_szoveg"));
    // A price list shows the letter code of its currency.
    if (m_def->table == QLatin1String("ARLISTA"))
        sql.replace(QStringLiteral("SELECT *"),
                    QStringLiteral("SELECT arlista.*, (SELECT v.valutanem FROM valuta v WHERE v.valutakod = "
                                   "arlista.valutakod) AS valutanem"));
    const bool baseTexts = m_def->editor == CodeListEditorKind::BaseText;
    if (baseTexts) {
        // The default mark as "Igen"/"Nem", the language by its name.
        QString languages = QStringLiteral("CASE nyelvkod");
        // Adds one branch per language number from 0 to 5. For n = 2 it appends " WHEN 2 THEN
        // CAST(:ny2 AS varchar)", as arg() fills both places of %1. The cast gives the bound value
        // a definite type inside the CASE.
        for (int n = 0; n < 6; ++n)
            languages += QStringLiteral(" WHEN %1 THEN CAST(:ny%1 AS varchar)").arg(n);
        languages += QStringLiteral(" END AS nyelv_szoveg");
        sql.replace(QStringLiteral("SELECT *"),
                    QStringLiteral("SELECT *, CASE WHEN alapertelmezett <> 0 THEN :igen ELSE :nem END AS "
                                   "alapert_szoveg, ") +
                        languages);
    }
    m_list->setSql(sql);
    // The dataset is reused for every list, so the values of the previous one are dropped first.
    // Each block below then sets the placeholders that the matching block above has put into the
    // SQL.
    m_list->clearParams();
    if (baseTexts) {
        m_list->setParam(QStringLiteral("igen"), Msg::rsIgen.text());
        m_list->setParam(QStringLiteral("nem"), Msg::rsNem.text());
        for (int n = 0; n < 6; ++n)
            m_list->setParam(QStringLiteral("ny%1").arg(n), BaseTextLanguageName(n));
    }
    // The group comes from the page key and not from the definition, so the key must be set before
    // the list is opened.
    if (m_def->grouped)
        m_list->setParam(QStringLiteral("csoport"), GroupOfPageKey(m_pageKey));
    if (m_def->table == QLatin1String("RAKTAR")) {
        m_list->setParam(QStringLiteral("igen"), Msg::rsIgen.text());
        m_list->setParam(QStringLiteral("nem"), Msg::rsNem.text());
    }
    m_list->open();
    setColumns();
}

// Needs a non-null `m_def`, which both callers check. It runs again after a language change,
// because the titles and, in a multilingual list, the name column itself depend on the current
// language.
void TSTorzs::setColumns() {
    QList<GridColumn> columns;
    // Fee components have a fixed set of columns and leave here, before the general rules for key
    // and name columns apply.
    if (m_def->editor == CodeListEditorKind::FeeComponent) {
        wwDBGrid1->setColumns(
            {{QStringLiteral("KTKOD"), 12, SettingsText(QStringLiteral("msgGDLKTKod"))},
             {QStringLiteral("MEGNEVEZES"), 40, Msg::rsMegnevezesNagyKBetuvel.text()},
             {QStringLiteral("TIPUS"), 12, SettingsText(QStringLiteral("msgGDLKTTipus"))},
             {QStringLiteral("BESZAMOLOOLDAL"), 14, SettingsText(QStringLiteral("msgGDLKTBeszamoloOldal"))},
             {QStringLiteral("SZERVEZET"), 30, SettingsText(QStringLiteral("msgGDLKTSzervezet"))}});
        return;
    }
    if (!m_def->keyColumn.isEmpty())
        columns.append({m_def->keyColumn, 8, SettingsText(QStringLiteral("msgKodOszlop"))});
    if (m_def->table == QLatin1String("FIZMOD")) {
        // A payment mode's name in Hungarian and in each document language.
        const QString title = SettingsText(QStringLiteral("msgFizetesiModOszlop"));
        // A language's name stands in a Hungarian title in lower case ("Fizetési mód (angol)").
        const auto languageInTitle = [this](int n) {
            const QString name = m_context ? m_context->form.languageNameText(n) : QString::number(n);
            return CurrentLanguageNumber() == 1 ? name.toLower() : name;
        };
        columns.append({QStringLiteral("SZOVEG1"), 24,
                        QString(title).replace(QStringLiteral("%s"),
                                               SettingsText(QStringLiteral("msgMagyarKisKBetuvel")))});
        // Document language n stands in column SZOVEG(n + 1), since SZOVEG1 is the Hungarian name:
        // language 1 is read from SZOVEG2 and language 5 from SZOVEG6. replace() changes the
        // string it is called on, so each title is made from a fresh copy that still has its "%s".
        for (int n = 1; n <= 5; ++n)
            columns.append({QStringLiteral("SZOVEG%1").arg(n + 1), 24,
                            QString(title).replace(QStringLiteral("%s"), languageInTitle(n))});
        columns.append({QStringLiteral("ESED"), 10,
                        SettingsText(QStringLiteral("msgEsedekesseg")).remove(QLatin1Char(':'))});
        wwDBGrid1->setColumns(columns);
        return;
    }
    // A multilingual list shows the name column of the current language, other lists their one
    // name column. The colon is removed from the label so that it reads as a column title.
    const QString name = m_def->multilingual ? CurrentLanguageColumn(m_def->nameBase) : m_def->nameBase;
    columns.append({name, 40, SettingsText(m_def->nameLabel).remove(QLatin1Char(':'))});
    if (m_def->table == QLatin1String("ARLISTA"))
        columns.append({QStringLiteral("VALUTANEM"), 10, SettingsText(QStringLiteral("msgValutanemOszlop"))});
    if (m_def->table == QLatin1String("RAKTAR"))
        columns.append({QStringLiteral("REJTETT_SZOVEG"), 10, Msg::rsRejtett.text()});
    if (m_def->editor == CodeListEditorKind::BaseText) {
        // With a single configured language the column would add nothing, so it is left out.
        if (CountConfiguredLanguages() > 1)
            columns.append({QStringLiteral("NYELV_SZOVEG"), 14, Msg::rsNyelvekNyelv.text()});
        columns.append({QStringLiteral("ALAPERT_SZOVEG"), 12, Msg::rsAlapertelmezett.text()});
    }
    if (m_def->table == QLatin1String("ARSZORZO"))
        columns.append({QStringLiteral("SZAZALEK"), 10,
                        SettingsText(QStringLiteral("msgSzazalek")).remove(QLatin1Char(':'))});
    wwDBGrid1->setColumns(columns);
}

void TSTorzs::Refresh() {
    if (!m_def || !m_list->isActive())
        return;
    // A list without a key column is identified by its name column instead. The value is read
    // before close(), because the rows are gone afterwards; from an empty list it stays invalid
    // and no row is searched for.
    const QString first = m_def->keyColumn.isEmpty() ? m_def->nameBase : m_def->keyColumn;
    const QVariant current = m_list->isEmpty() ? QVariant() : m_list->fieldValue(first);
    m_list->close();
    m_list->open();
    if (current.isValid())
        m_list->locate(first, {current});
}

// One path for the three kinds of text editors. Each branch opens its editor, returns false on a
// stale row or on cancel, and leaves the key of the saved entry in `code`, which the common end
// uses to find the row again.
bool TSTorzs::openTextEditor(SettingsContext& c, bool isNew) {
    // Holds `c` by reference, so it may be used only while this call runs. The editors are local
    // and modal, which keeps them within that time.
    const BaseTextEventLog log = [&c](int id, const QString& document) {
        if (c.form.LogDocumentEvent)
            c.form.LogDocumentEvent(id, document, QString());
    };
    QVariant code;
    if (!isNew)
        code = m_list->fieldValue(m_def->keyColumn);
    if (m_def->editor == CodeListEditorKind::FeeComponent) {
        // The code 0 stands for a new component. The key of the saved one is asked from the editor
        // afterwards, because a new component has none before.
        TfrmKT_Osszetevok editor(c.dm.ADOConnection1, isNew ? 0 : code.toInt(), this);
        if (!editor.IsOpen()) {
            ShowWarning(StaleRowMessage());
            return false;
        }
        if (editor.Run() != mrOk)
            return false;
        code = editor.GetKod();
    } else if (m_def->editor == CodeListEditorKind::DocumentText) {
        DocumentBaseText text;
        // The stored text is read from the database again rather than taken from the grid, so a
        // row deleted in the meantime shows up here as stale.
        if (!isNew) {
            std::optional<DocumentBaseText> stored = ReadDocumentBaseText(c.dm.ADOConnection1, code);
            if (!stored) {
                ShowWarning(StaleRowMessage());
                return false;
            }
            text = *stored;
        }
        Tbizonylatalapeditform editor(c.dm.ADOConnection1, text, c.form.CurrentNodeText(), log, this);
        if (editor.Run() != mrOk)
            return false;
        // `text` is the object that was given to the editor; after OK its code is the key of the
        // saved entry.
        code = text.code;
    } else {
        const BaseTextMode* mode = FindBaseTextMode(m_def->baseTextMode);
        // A new text starts in the current language, a stored one in its own.
        const int language = isNew ? std::clamp(CurrentLanguageNumber(), 1, 6) - 1
                                   : m_list->fieldValue(QStringLiteral("NYELVKOD")).toInt();
        TSzamlaalapSzovegForm editor(c.dm.ADOConnection1, *mode, language, code, log, this);
        if (!editor.IsOpen()) {
            ShowWarning(StaleRowMessage());
            return false;
        }
        if (editor.Run() != mrOk)
            return false;
        code = editor.Editing().Current().code;
    }
    // Refresh returns to the row that was current before the editor opened; locate then moves on
    // to the saved one, which matters for a new entry.
    Refresh();
    m_list->locate(m_def->keyColumn, {code});
    return true;
}

void TSTorzs::NewRecord(SettingsContext& c) {
    if (!m_def || !c.companyRight || !m_def->canAdd)
        return;
    // Lists with their own text editor branch off before a CodeListEdit is prepared, as they do
    // not use one.
    if (m_def->editor != CodeListEditorKind::CodeList) {
        openTextEditor(c, true);
        return;
    }
    CodeListContext lc = context(c);
    CodeListEdit edit = NewCodeListEdit(*m_def, lc);
    // A new price list starts with the program's default currency already filled in.
    if (m_def->table == QLatin1String("ARLISTA"))
        edit.row.insert(QStringLiteral("VALUTAKOD"), c.form.DefaultCurrencyCode());
    TIrszamEditForm editor(edit, lc, c.form.CurrentNodeText(), this);
    if (editor.Run() == mrOk) {
        Refresh();
        // The key is read from `edit.row` after the editor has closed. A list without a key column
        // just keeps the row that Refresh restored.
        if (!m_def->keyColumn.isEmpty())
            m_list->locate(m_def->keyColumn, {edit.row.value(m_def->keyColumn)});
    }
}

void TSTorzs::ModifyRecord(SettingsContext& c) {
    if (!m_def || !c.companyRight)
        return;
    // With no row to modify, the command turns into New, which applies its own `canAdd` test; an
    // empty fixed list therefore does nothing.
    if (m_list->isEmpty()) {
        NewRecord(c);
        return;
    }
    if (m_def->editor != CodeListEditorKind::CodeList) {
        openTextEditor(c, false);
        return;
    }
    CodeListContext lc = context(c);
    const QString first = m_def->keyColumn.isEmpty() ? m_def->nameBase : m_def->keyColumn;
    // The entry is fetched by its key, or by its name in a list without a key column. An empty
    // result means the row shown in the grid can no longer be edited as it stands.
    std::optional<CodeListEdit> edit = ModifyCodeListEdit(*m_def, lc, m_list->fieldValue(first));
    if (!edit) {
        ShowWarning(StaleRowMessage());
        return;
    }
    // This is a notice and not a refusal: the editor still opens for the other fields.
    if (edit->namesLocked)
        ShowWarning(CodeListMessage(QStringLiteral("msgFizmodMegnevezesNemModosithato")));
    TIrszamEditForm editor(*edit, lc, c.form.CurrentNodeText(), this);
    if (editor.Run() == mrOk)
        Refresh();
}

void TSTorzs::DeleteRecord(SettingsContext& c) {
    if (!m_def || !c.companyRight || !m_def->canAdd || m_list->isEmpty())
        return;
    CodeListContext lc = context(c);
    // Both key values are read from the current row before the deletion, while the dataset still
    // stands on it. The second one stays invalid in lists that have a single key column.
    const QVariant key = m_list->fieldValue(m_def->keyColumn);
    const QVariant secondKey =
        m_def->secondKeyColumn.isEmpty() ? QVariant() : m_list->fieldValue(m_def->secondKeyColumn);
    if (DeleteCodeListRow(*m_def, lc, key, secondKey)) {
        // The deleted key cannot be searched for, so the position is kept by row number and
        // limited to the new count: with row 10 of 10 deleted, min(10, 9) selects row 9.
        const int row = m_list->recNo();
        m_list->close();
        m_list->open();
        m_list->setRecNo(std::min(row, m_list->recordCount()));
        // The shared warehouse dataset is closed so that it does not go on offering the deleted
        // row.
        if (m_def->table == QLatin1String("RAKTAR"))
            c.dm.Raktar.close();
    }
}

// Returns true for a key it has handled and false for one it leaves to the grid. Without the
// company right it handles none, so the quick search is not available either.
bool TSTorzs::keyPress(QKeyEvent* event) {
    if (!m_context || !m_context->companyRight)
        return false;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ModifyRecord(*m_context);
        return true;
    }
    if (event->key() == Qt::Key_Insert) {
        NewRecord(*m_context);
        return true;
    }
    if (event->key() == Qt::Key_Delete) {
        DeleteRecord(*m_context);
        return true;
    }
    // The quick search starts on one printable character in the postal-code list. Keys such as the
    // arrows give no text, and Ctrl or Alt combinations are left to shortcuts.
    const QString text = event->text();
    if (!m_def || m_def->table != QLatin1String("IRSZAM") || text.size() != 1 ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
        !TGyorskeresesForm::IsQuickSearchChar(text.at(0).toUpper()))
        return false;
    // The list is sorted by the searched column first.
    const QString field =
        wwDBGrid1->selectedField().isEmpty() ? m_def->keyColumn : wwDBGrid1->selectedField().toUpper();
    // The search column chooses between two fixed ORDER BY names, so no field name from the grid
    // enters the SQL; a column other than HELYSEG sorts by irszam. The new order stays in the
    // dataset, and Refresh keeps it until openList sets the list's own SQL again.
    m_list->close();
    m_list->setSql(
        QStringLiteral("SELECT * FROM irszam\nORDER BY %1")
            .arg(field == QLatin1String("HELYSEG") ? QStringLiteral("helyseg") : QStringLiteral("irszam")));
    m_list->open();
    TGyorskeresesForm& search = GyorskeresesForm();
    // The typed character is passed on as the start of the search, so it is not lost when the
    // window opens. This has to follow open(), as the search works on the reordered rows.
    search.Bind(TorzsekDS, field, text);
    search.move(wwDBGrid1->mapToGlobal(QPoint(3, -9)));
    modalRunner().runModal(search);
    return true;
}

} // namespace cv
