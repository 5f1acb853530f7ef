// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/contracts/TfrmCRMNyomtSablon.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "orders/offers/PrintTemplateStore.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "printing/PrintTemplateTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace cv {

namespace {

// The connection is fetched from the data module at each use and not kept in the window, so the
// base text query and the template stores go through the connection held at that moment.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// Reads the captions in row order. Position i here belongs to position i of flagsOf(), so neither
// may skip or reorder rows.
QStringList captionsOf(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Reads the ticks in row order, true just for a fully checked row. The result is as long as
// captionsOf() of the same list.
QList<bool> flagsOf(const QListWidget* list) {
    QList<bool> out;
    for (int i = 0; i < list->count(); ++i)
        out << (list->item(i)->checkState() == Qt::Checked);
    return out;
}

// Trims the entries and drops the blank ones, so positions count what remains: " A ||B" split at
// the bar gives " A ", an empty text and "B", and comes out as "A", "B". fillCaptionLists()
// compares the sizes of stored lists with this shortened result.
QStringList trimmedEntries(const QStringList& list) {
    QStringList out;
    for (const QString& s : list)
        if (!s.trimmed().isEmpty())
            out << s.trimmed();
    return out;
}

} // namespace

// Builds the controls and their connections without reading any template. The caller sets the
// kind, then the template number, and the data reach the controls in showEvent().
TfrmCRMNyomtSablon::TfrmCRMNyomtSablon(QWidget* parent)
    : QDialog(parent)
    , m_texts(this, {{"msgMSG_IgnoreChanges", "Elveti a módosításokat?"},
                     {"msgERR_DeleteError", "Hiba történt a nyomtatási séma törlése közben!"},
                     {"msgERR_OrigErrorMsg", "Eredeti hibaüzenet: \r\n%s"},
                     {"msgERR_TypeIsMissing",
                      "Hiba történt a program indulásakor!\r\nA nyomtatási séma típusát kötelező megadni!"},
                     {"msgHibaMentesKozben", "Hiba történt a mentés közben! \r\nEredeti hibaüzenet: \r\n%s"},
                     {"msgOszlopszovegMegadasa", "Oszlopszöveg megadása"},
                     {"msgKivantSzoveg", "A kívánt szöveg:"}}) {
    setObjectName(QStringLiteral("frmCRMNyomtSablon"));
    setWindowTitle(QStringLiteral("Nyomtatási sablonok"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    auto* look = new QWidget(PageControl1);
    look->setObjectName(QStringLiteral("tsMegjelenes"));
    DeclareTextKind(look, TextKind::Caption);
    PageControl1->addTab(look, QStringLiteral("Megjelenés"));
    auto* grid = new QGridLayout(look);
    edtPrintSchemaName = new QLineEdit(look);
    edtPrintSchemaName->setObjectName(QStringLiteral("edtPrintSchemaName"));
    // QLineEdit applies this limit to text set by code as well as to typed text, so a stored name
    // is also held to 30 characters.
    edtPrintSchemaName->setMaxLength(30);
    grid->addWidget(ListLabel(look, "lblPrintSchemaName", QStringLiteral("Sémanév:")), 0, 0);
    grid->addWidget(edtPrintSchemaName, 0, 1);
    cbxPrintSchemaLang = new QComboBox(look);
    cbxPrintSchemaLang->setObjectName(QStringLiteral("cbxPrintSchemaLang"));
    grid->addWidget(ListLabel(look, "lblPrintSchemaLang", QStringLiteral("Sémanyelv:")), 0, 2);
    grid->addWidget(cbxPrintSchemaLang, 0, 3);
    gbHeader = new QGroupBox(QStringLiteral("Fejlécszövegek"), look);
    gbHeader->setObjectName(QStringLiteral("gbHeader"));
    DeclareTextKind(gbHeader, TextKind::Caption);
    auto* hl = new QVBoxLayout(gbHeader);
    lbxColsOfHeader = new QListWidget(gbHeader);
    lbxColsOfHeader->setObjectName(QStringLiteral("lbxColsOfHeader"));
    hl->addWidget(lbxColsOfHeader);
    auto* fontRow = new QHBoxLayout;
    cbxFonts = new QFontComboBox(gbHeader);
    cbxFonts->setObjectName(QStringLiteral("cbxFonts"));
    // An editable box can show a font name that is not among its entries; a fixed one would ignore
    // setCurrentText() in loadTemplate() for a stored font that this machine does not have.
    cbxFonts->setEditable(true);
    cbxFontSize = new QComboBox(gbHeader);
    cbxFontSize->setObjectName(QStringLiteral("cbxFontSize"));
    // The first entry doubles as the fallback: loadTemplate() selects index 0 when the stored size
    // is not in this list. Values() turns the text back into a number, so the entries must stay
    // plain integers.
    cbxFontSize->addItems({QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                           QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
                           QStringLiteral("20")});
    fontRow->addWidget(ListLabel(gbHeader, "lblFonts", QStringLiteral("Betűtípus:")));
    fontRow->addWidget(cbxFonts, 1);
    fontRow->addWidget(ListLabel(gbHeader, "lblFontSize", QStringLiteral("Betűméret:")));
    fontRow->addWidget(cbxFontSize);
    hl->addLayout(fontRow);
    gbDetails = new QGroupBox(QStringLiteral("Tételszövegek"), look);
    gbDetails->setObjectName(QStringLiteral("gbDetails"));
    DeclareTextKind(gbDetails, TextKind::Caption);
    auto* dl = new QVBoxLayout(gbDetails);
    lbxColsOfDetails = new QListWidget(gbDetails);
    lbxColsOfDetails->setObjectName(QStringLiteral("lbxColsOfDetails"));
    dl->addWidget(lbxColsOfDetails);
    grid->addWidget(gbHeader, 1, 0, 1, 2);
    grid->addWidget(gbDetails, 1, 2, 1, 2);
    chkShowShapes = ListCheckBox(look, "chkShowShapes", QStringLiteral("Árnyékolás megjelenítése"));
    chkShowLines = ListCheckBox(look, "chkShowLines", QStringLiteral("Vonalak megjelenítése"));
    chkSetDefault = ListCheckBox(look, "chkSetDefault", QStringLiteral("Legyen alapértelmezett"));
    grid->addWidget(chkShowShapes, 2, 0, 1, 2);
    grid->addWidget(chkShowLines, 3, 0, 1, 2);
    grid->addWidget(chkSetDefault, 4, 0, 1, 2);

    auto* texts = new QWidget(PageControl1);
    texts->setObjectName(QStringLiteral("tsAlapszovegek"));
    DeclareTextKind(texts, TextKind::Caption);
    PageControl1->addTab(texts, QStringLiteral("Alapszövegek"));
    auto* tl = new QVBoxLayout(texts);
    auto* choice = new QHBoxLayout;
    cbxDefaultTexts = new QComboBox(texts);
    cbxDefaultTexts->setObjectName(QStringLiteral("cbxDefaultTexts"));
    cbxDefaultTexts->installEventFilter(this);
    choice->addWidget(ListLabel(texts, "lblDefaultTexts", QStringLiteral("Alapszöveg:")));
    choice->addWidget(cbxDefaultTexts, 1);
    tl->addLayout(choice);
    reUpper = new QTextEdit(texts);
    reUpper->setObjectName(QStringLiteral("reUpper"));
    reUpper->setReadOnly(true);
    reLower = new QTextEdit(texts);
    reLower->setObjectName(QStringLiteral("reLower"));
    reLower->setReadOnly(true);
    tl->addWidget(reUpper);
    tl->addWidget(reLower);

    auto* buttons = new QHBoxLayout;
    btnDel = ListButton(this, "btnDel", QStringLiteral("Törlés"));
    btnOk = ListButton(this, "btnOk", QStringLiteral("OK"));
    // As the default button it answers Enter for the whole dialog, which is why eventFilter() has
    // to swallow Enter in the two caption lists.
    btnOk->setDefault(true);
    btnCancel = ListButton(this, "btnCancel", QStringLiteral("Mégse"));
    buttons->addWidget(btnDel);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    resize(760, 560);

    // The three actions serve both lists. They carry no handler of their own: the menu's lambda
    // knows the list it was opened on and acts on the action that exec() returns.
    QAction* restore =
        ListAction(this, "mitAlapertVissza", QStringLiteral("Alapértelmezett megnevezések visszaállítása"));
    QAction* all = ListAction(this, "mitCheckAll", QStringLiteral("Kijelöl mindent"));
    QAction* none = ListAction(this, "mitUnCheckAll", QStringLiteral("Kijelölést megszüntet"));
    for (QListWidget* list : {lbxColsOfHeader, lbxColsOfDetails}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list, restore, all, none](const QPoint& p) {
                    QMenu menu(this);
                    menu.setObjectName(QStringLiteral("PopupMenu1"));
                    menu.addActions({restore, all, none});
                    // exec() waits for the choice and returns null when the menu is dismissed. The
                    // point arrives in the coordinates of the list's viewport, hence the mapping
                    // from there.
                    QAction* chosen = menu.exec(list->viewport()->mapToGlobal(p));
                    if (m_readOnly || !chosen)
                        return;
                    if (chosen == restore)
                        RestoreDefaultCaptions(list);
                    // The loop's condition ends it at once after a restore, so restoring the
                    // captions does not fall into the unticking branch.
                    for (int i = 0; i < list->count() && chosen != restore; ++i)
                        list->item(i)->setCheckState(chosen == all ? Qt::Checked : Qt::Unchecked);
                });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list] { EditCaption(list); });
        list->installEventFilter(this);
    }
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { btnDelClick(); });
    connect(cbxPrintSchemaLang, &QComboBox::currentIndexChanged, this, [this] {
        // While showEvent() fills the box and selects the language, each change of index would
        // land here and reload the lists; m_loading holds that back until the window is complete.
        if (m_loading || !m_kind)
            return;
        // The same base text in the new language, when it has one; the stored captions of a stored
        // template, the language's default captions of a new one.
        const int code = cbxDefaultTexts->currentData().toInt();
        // This empties and refills the box, so the chosen code had to be read before it. A code
        // that the new language lacks is not found (-1) and the empty entry at index 0 is chosen.
        openBaseTexts();
        const int at = cbxDefaultTexts->findData(code);
        cbxDefaultTexts->setCurrentIndex(at >= 0 ? at : 0);
        // The language codes count from one while the box counts from zero: index 0 gives "LAN1",
        // index 2 gives "LAN3". With no selection the index is -1, which qMax lifts to the first
        // language.
        fillCaptionLists(false, QStringLiteral("LAN%1").arg(qMax(0, cbxPrintSchemaLang->currentIndex()) + 1));
        if (!m_stored)
            edtPrintSchemaName->clear();
    });
    connect(cbxDefaultTexts, &QComboBox::currentIndexChanged, this, [this] { showBaseText(); });
}

// Must come before LocateTemplate(), which loads by the kind. m_kind may stay empty for an unknown
// number, so a kind having been set is recorded separately and showEvent() tests both.
void TfrmCRMNyomtSablon::SetTemplateKind(int kind) {
    m_kind = CrmPrintTemplateStore::Kind(kind);
    m_kindSet = true;
}

// A number that is negative, or for which nothing is loaded, ends as 0 with m_stored empty. From
// then on 0 means a new template: Delete stays disabled and Save() receives 0.
void TfrmCRMNyomtSablon::LocateTemplate(int number) {
    m_number = qMax(0, number);
    m_stored =
        m_kind && m_number > 0 ? CrmPrintTemplateStore(company()).Load(*m_kind, m_number) : std::nullopt;
    if (!m_stored)
        m_number = 0;
}

// Runs at each showing and fills the controls anew from m_stored. The steps depend on each other:
// languages first, then the template, then the rights, which decide on the buttons.
void TfrmCRMNyomtSablon::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    m_texts.Load();
    if (!m_kindSet || !m_kind) {
        ShowError(m_texts.message("msgERR_TypeIsMissing"));
        // The rejection is queued so that it runs from the event loop, after the show event has
        // been handled, and not in the middle of the window's appearing.
        QMetaObject::invokeMethod(
            this, [this] { reject(); }, Qt::QueuedConnection);
        return;
    }
    // Silences the language box's handler until the end of this method; loadTemplate() fills the
    // base texts and captions itself.
    m_loading = true;
    cbxPrintSchemaLang->clear();
    // Six languages, with the settings "Nyelv0" to "Nyelv5". The key is passed as its own default,
    // so a language without a setting appears under its key and the positions stay aligned with
    // the language index.
    for (int i = 0; i < 6; ++i) {
        const QString key = QStringLiteral("Nyelv%1").arg(i);
        cbxPrintSchemaLang->addItem(TranslateBaseLanguageText(ReadCompanySetting(key, key)));
    }
    const int current = GetCurrentLanguageIndex();
    // The program's language is the starting choice, or the first one when its index falls outside
    // the box. loadTemplate() replaces it with the language of a stored template.
    cbxPrintSchemaLang->setCurrentIndex(current >= 0 && current < cbxPrintSchemaLang->count() ? current : 0);
    loadTemplate();
    PageControl1->setCurrentIndex(0);
    edtPrintSchemaName->setFocus();
    m_readOnly = false;
    if (!ListHasRight(QStringLiteral("BEALLITAS_CEGFUGGO")))
        setReadOnly();
    else
        btnCancel->setText(Msg::rsMegse.text());
    // Comes after setReadOnly(), which has disabled the button already, so the read-only state
    // must be part of the condition. A new template has number 0 and nothing to delete.
    btnDel->setEnabled(!m_readOnly && m_number > 0);
    m_loading = false;
}

// The order matters: the language is selected first because openBaseTexts() queries by it, the
// base text can be selected after its entries exist, and the snapshot is taken last, when the
// controls hold their final values.
void TfrmCRMNyomtSablon::loadTemplate() {
    if (m_stored) {
        edtPrintSchemaName->setText(m_stored->name);
        if (m_stored->language >= 0 && m_stored->language < cbxPrintSchemaLang->count())
            cbxPrintSchemaLang->setCurrentIndex(m_stored->language);
    } else {
        edtPrintSchemaName->clear();
    }
    openBaseTexts();
    // With true the caption texts already loaded are used, and the language code passed has no
    // effect.
    fillCaptionLists(true, QStringLiteral("LAN%1").arg(qMax(0, cbxPrintSchemaLang->currentIndex()) + 1));
    // Index 0 is the empty entry. A stored code whose base text is not offered in this language
    // gives -1 and falls back to that entry.
    const int at = cbxDefaultTexts->findData(m_stored ? m_stored->baseTextCode : 0);
    cbxDefaultTexts->setCurrentIndex(at > 0 ? at : 0);
    showBaseText();
    cbxFonts->setCurrentText(m_stored && !m_stored->font.isEmpty() ? m_stored->font
                                                                   : QStringLiteral("Arial"));
    // The match is on the whole text, so a stored 1 does not select "10". A size outside the list
    // falls back to the first entry.
    const int size =
        cbxFontSize->findText(QString::number(m_stored ? m_stored->fontSize : 10), Qt::MatchFixedString);
    cbxFontSize->setCurrentIndex(size >= 0 ? size : 0);
    chkShowLines->setChecked(m_stored ? m_stored->lines : true);
    chkShowShapes->setChecked(m_stored ? m_stored->shading : true);
    // A new template compares as number 0, so the box starts ticked when DefaultTemplate() also
    // returns 0 for the kind.
    chkSetDefault->setChecked(CrmPrintTemplateStore::DefaultTemplate(*m_kind) == m_number);
    // Taken from the controls and not from m_stored, so replacements made while loading, such as a
    // fallback font size or default captions, do not count as the user's changes in
    // btnCancelClick().
    m_snapshot = Values();
}

// Kind number 1 has header and item captions; the other kind has header captions alone, and its
// empty item list makes fillCaptionLists() hide the item group. The texts come in whichever
// language is loaded at the moment of the call.
QStringList TfrmCRMNyomtSablon::defaults(bool header) const {
    if (!m_kind)
        return {};
    if (m_kind->number == 1) {
        if (!header)
            return trimmedEntries(InquiryItemCaptions().split(QLatin1Char('|')));
        QStringList list;
        BuildContractTemplateFieldList(list);
        return trimmedEntries(list);
    }
    return header ? trimmedEntries(InquirySheetCaptions().split(QLatin1Char('|'))) : QStringList();
}

// Rebuilds the rows; giving an item the list as parent also inserts it. A position without a flag
// counts as ticked, so an empty flag list ticks everything, and two flags for three captions leave
// the third ticked.
void TfrmCRMNyomtSablon::fillList(QListWidget* list, const QStringList& captions, const QList<bool>& flags) {
    list->clear();
    for (int i = 0; i < captions.size(); ++i) {
        auto* item = new QListWidgetItem(captions[i], list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(flags.value(i, true) ? Qt::Checked : Qt::Unchecked);
    }
}

// For another language the shared caption texts are switched, the defaults read, and the current
// language's texts loaded back. Both defaults() calls have to stay between the two loads.
void TfrmCRMNyomtSablon::fillCaptionLists(bool currentTexts, const QString& languageCode) {
    if (!currentTexts)
        LoadPrintTemplateTexts(languageCode);
    const QStringList header = defaults(true);
    const QStringList items = defaults(false);
    if (!currentTexts)
        LoadPrintTemplateTextsForCurrentLanguage();
    // A stored list that no longer has the entries of the defaults gives way to them, all ticked.
    if (m_stored && m_stored->headerCaptions.size() == header.size())
        fillList(lbxColsOfHeader, m_stored->headerCaptions, m_stored->headerFlags);
    else
        fillList(lbxColsOfHeader, header, {});
    // Judged apart from the header: one list can keep its stored captions and ticks while the
    // other returns to the defaults.
    if (m_stored && m_stored->itemCaptions.size() == items.size())
        fillList(lbxColsOfDetails, m_stored->itemCaptions, m_stored->itemFlags);
    else
        fillList(lbxColsOfDetails, items, {});
    gbDetails->setVisible(!items.isEmpty());
}

void TfrmCRMNyomtSablon::openBaseTexts() {
    // Clearing and filling would fire the index handler on half-built entries. The signals stay
    // off until the list is complete, then the earlier blocking state returns and showBaseText()
    // is called once by hand.
    const bool was = cbxDefaultTexts->blockSignals(true);
    cbxDefaultTexts->clear();
    // The empty entry with code 0 must stay first: other methods select index 0 for "no base
    // text", and showBaseText() recognises it by its code.
    cbxDefaultTexts->addItem(QString(), 0);
    if (m_kind) {
        // The query compares nyelvkod with the zero-based index of the box, unlike the "LAN"
        // codes, which start at one. A table name cannot be a bound parameter, so it comes into
        // the statement from the kind.
        QSqlQuery q = company().exec(
            QStringLiteral("SELECT kod, megnevezes, felso, also FROM %1 WHERE nyelvkod = ? ORDER BY kod")
                .arg(m_kind->baseTextTable),
            {qMax(0, cbxPrintSchemaLang->currentIndex())});
        while (q.next()) {
            cbxDefaultTexts->addItem(q.value(1).toString(), q.value(0).toInt());
            // An entry carries its code as the default data and the upper and lower texts under
            // the next two roles, so showBaseText() needs no further query.
            cbxDefaultTexts->setItemData(cbxDefaultTexts->count() - 1, q.value(2).toString(),
                                         Qt::UserRole + 1);
            cbxDefaultTexts->setItemData(cbxDefaultTexts->count() - 1, q.value(3).toString(),
                                         Qt::UserRole + 2);
        }
    }
    cbxDefaultTexts->blockSignals(was);
    showBaseText();
}

// Shows the two texts of the chosen entry as HTML. For code 0 both boxes are hidden and emptied,
// so no text of an earlier choice remains.
void TfrmCRMNyomtSablon::showBaseText() {
    const int i = cbxDefaultTexts->currentIndex();
    const bool chosen = cbxDefaultTexts->currentData().toInt() != 0;
    reUpper->setVisible(chosen);
    reLower->setVisible(chosen);
    reUpper->setHtml(chosen ? cbxDefaultTexts->itemData(i, Qt::UserRole + 1).toString() : QString());
    reLower->setHtml(chosen ? cbxDefaultTexts->itemData(i, Qt::UserRole + 2).toString() : QString());
}

bool TfrmCRMNyomtSablon::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter edits an entry's caption, as a double click does; Backspace clears the base text.
        if ((watched == lbxColsOfHeader || watched == lbxColsOfDetails) &&
            (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            EditCaption(static_cast<QListWidget*>(watched));
            // Returning true ends the key here; passed on, it would reach the dialog and press the
            // default OK button.
            return true;
        }
        if (watched == cbxDefaultTexts && key == Qt::Key_Backspace && !m_readOnly) {
            cbxDefaultTexts->setCurrentIndex(0);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// With an unchanged number of rows just the texts are replaced, so ticks and selection survive.
// Otherwise the rows are rebuilt: a stored template keeps its ticks by position, so 5 old rows
// against 7 defaults keep the first five and tick the last two, while a new template has them all
// ticked.
void TfrmCRMNyomtSablon::RestoreDefaultCaptions(QListWidget* list) {
    const QStringList d = defaults(list == lbxColsOfHeader);
    if (list->count() == d.size()) {
        for (int i = 0; i < d.size(); ++i)
            list->item(i)->setText(d[i]);
        return;
    }
    const QList<bool> flags = m_stored ? flagsOf(list) : QList<bool>{};
    fillList(list, d, flags);
}

void TfrmCRMNyomtSablon::EditCaption(QListWidget* list) {
    QListWidgetItem* item = list->currentItem();
    // The list has no current item until a row is selected, and Enter can arrive before that.
    if (!item || m_readOnly)
        return;
    QString value;
    ShowInputBox(m_texts.text("msgOszlopszovegMegadasa"), m_texts.text("msgKivantSzoveg"), item->text(),
                 value, true, 50, item->text());
    item->setText(value);
}

// The one reading of the controls, used for the snapshot, the check, the saving and the question
// at Cancel. A new control has to be read here, or its changes are neither saved nor noticed.
CrmTemplateValues TfrmCRMNyomtSablon::Values() const {
    CrmTemplateValues v;
    v.name = edtPrintSchemaName->text();
    v.language = qMax(0, cbxPrintSchemaLang->currentIndex());
    v.baseTextCode = cbxDefaultTexts->currentData().toInt();
    v.font = cbxFonts->currentText();
    v.fontSize = cbxFontSize->currentText().toInt();
    v.headerCaptions = captionsOf(lbxColsOfHeader);
    v.headerFlags = flagsOf(lbxColsOfHeader);
    v.itemCaptions = captionsOf(lbxColsOfDetails);
    v.itemFlags = flagsOf(lbxColsOfDetails);
    v.lines = chkShowLines->isChecked();
    v.shading = chkShowShapes->isChecked();
    v.isDefault = chkSetDefault->isChecked();
    return v;
}

void TfrmCRMNyomtSablon::setReadOnly() {
    m_readOnly = true;
    // The language box is left out of this list, so the captions and base texts can still be
    // looked at in another language.
    for (QWidget* w : std::initializer_list<QWidget*>{btnOk, btnDel, lbxColsOfHeader, lbxColsOfDetails,
                                                      cbxFonts, cbxFontSize, chkShowShapes, chkShowLines,
                                                      chkSetDefault, cbxDefaultTexts, edtPrintSchemaName})
        w->setEnabled(false);
    btnCancel->setText(Msg::rsBezar.text());
}

void TfrmCRMNyomtSablon::btnOkClick() {
    if (m_readOnly || !m_kind)
        return;
    CrmPrintTemplateStore store(company());
    const CrmTemplateValues v = Values();
    // A refusal keeps the window open with its contents. The name field lies on the first page, so
    // that page is brought forward before the field takes the focus.
    if (const auto refusal = store.Check(*m_kind, m_number, v)) {
        ShowWarning(refusal->message);
        if (refusal->focusName) {
            PageControl1->setCurrentIndex(0);
            edtPrintSchemaName->setFocus();
        }
        return;
    }
    try {
        // The number returned is kept, so the caller can read the saved template's number through
        // TemplateNumber() after the window closes. When saving throws, the message is shown and
        // the window stays open for another attempt.
        m_number = store.Save(*m_kind, m_number, v);
    } catch (const std::exception& e) {
        ShowError(m_texts.message("msgHibaMentesKozben", {QString::fromUtf8(e.what())}));
        return;
    }
    accept();
}

void TfrmCRMNyomtSablon::btnCancelClick() {
    // The language does not count as a change, nor the base text of a new template.
    CrmTemplateValues now = Values();
    now.language = m_snapshot.language;
    if (!m_stored)
        now.baseTextCode = m_snapshot.baseTextCode;
    // The conditions are tested from left to right, so the question appears just when the window
    // is editable and something differs from the snapshot.
    if (m_readOnly || now == m_snapshot || AskQuestion(m_texts.message("msgMSG_IgnoreChanges")) == mrYes)
        reject();
}

void TfrmCRMNyomtSablon::btnDelClick() {
    if (m_readOnly || m_number <= 0 || !m_kind)
        return;
    if (AskQuestion(Msg::MSG_TORLES_SABLON) != mrYes)
        return;
    try {
        CrmPrintTemplateStore(company()).Delete(*m_kind, m_number);
    } catch (const std::exception& e) {
        ShowError(MessageText(m_texts.text("msgERR_DeleteError") + QStringLiteral("\r\n") +
                              m_texts.format("msgERR_OrigErrorMsg", {QString::fromUtf8(e.what())})));
    }
    m_number = 0;
    accept();
}

} // namespace cv
