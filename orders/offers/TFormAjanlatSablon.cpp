// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/offers/TFormAjanlatSablon.h"

#include "stock/StockWindowHelpers.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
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

// Fills a dialog from one stored print template, or from the default captions for a new one, and
// hands the edited values to PrintTemplateStore. The caller sets the kind first, then the template
// number, then shows the window; showing runs FormShow, which fills the widgets and takes a
// snapshot of them. Values() is the one place that reads the widgets back, so saving and the check
// for unsaved changes see the same data. m_loading keeps the language handler quiet while code
// sets the language combo, and editable() guards the actions that change anything.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// An offer leaves the switch by break and shares the final return, so a value outside the three
// cases also gets the offer captions.
QString defaultHeaders(OrderKind kind) {
    switch (kind) {
    case OrderKind::Confirmation:
        return ConfirmationHeaderCaptions();
    case OrderKind::SupplierOrder:
        return SupplierOrderHeaderCaptions();
    case OrderKind::Offer:
        break;
    }
    return OfferHeaderCaptions();
}

// Captions go out in row order. The row is what ties a caption to its flag from flagsOf and to its
// default text, so the lists must not be sorted or have rows removed.
QStringList captionsOf(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QList<bool> flagsOf(const QListWidget* list) {
    QList<bool> out;
    for (int i = 0; i < list->count(); ++i)
        out << (list->item(i)->checkState() == Qt::Checked);
    return out;
}

// Gives the TIPUS value under which AJANLATALAP keeps the base texts of a kind: 0 for an offer, 1
// for a confirmation, 2 for the rest.
int baseTextKind(OrderKind kind) {
    return kind == OrderKind::Offer ? 0 : kind == OrderKind::Confirmation ? 1 : 2;
}

} // namespace

// Builds and connects the widgets but loads no data. Both combos are still empty here, and code
// that runs before the window is shown must cope with a current index of -1.
TFormAjanlatSablon::TFormAjanlatSablon(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FormAjanlatSablon"));
    setWindowTitle(QStringLiteral("Nyomtatási sablonok"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    auto* look = new QWidget(PageControl1);
    look->setObjectName(QStringLiteral("TabSheet1"));
    DeclareTextKind(look, TextKind::Caption);
    PageControl1->addTab(look, QStringLiteral("Megjelenés"));
    auto* grid = new QGridLayout(look);
    EditSemaNev = new QLineEdit(look);
    EditSemaNev->setObjectName(QStringLiteral("EditSemaNev"));
    EditSemaNev->setMaxLength(30);
    grid->addWidget(StockLabel(look, "Label1", QStringLiteral("Séma neve:")), 0, 0);
    grid->addWidget(EditSemaNev, 0, 1);
    cbxSemaNyelv = new QComboBox(look);
    cbxSemaNyelv->setObjectName(QStringLiteral("cbxSemaNyelv"));
    grid->addWidget(StockLabel(look, "lblSemaNyelv", QStringLiteral("Sémanyelv:")), 0, 2);
    grid->addWidget(cbxSemaNyelv, 0, 3);
    auto* headers = new QGroupBox(QStringLiteral("Fejlécszövegek"), look);
    headers->setObjectName(QStringLiteral("GroupBox1"));
    DeclareTextKind(headers, TextKind::Caption);
    auto* hl = new QVBoxLayout(headers);
    ClbFejlec = new QListWidget(headers);
    ClbFejlec->setObjectName(QStringLiteral("ClbFejlec"));
    hl->addWidget(ClbFejlec);
    auto* fontRow = new QHBoxLayout;
    FontCombo = new QFontComboBox(headers);
    FontCombo->setObjectName(QStringLiteral("FontCombo"));
    FontCombo->setEditable(true);
    fontRow->addWidget(StockLabel(headers, "Label2", QStringLiteral("Betűtípus:")));
    fontRow->addWidget(FontCombo, 1);
    hl->addLayout(fontRow);
    auto* items = new QGroupBox(QStringLiteral("Tételszövegek"), look);
    items->setObjectName(QStringLiteral("GroupBox2"));
    DeclareTextKind(items, TextKind::Caption);
    auto* il = new QVBoxLayout(items);
    CLBTetelOszlopok = new QListWidget(items);
    CLBTetelOszlopok->setObjectName(QStringLiteral("CLBTetelOszlopok"));
    il->addWidget(CLBTetelOszlopok);
    grid->addWidget(headers, 1, 0, 1, 2);
    grid->addWidget(items, 1, 2, 1, 2);
    CBAlapErtelmezett = StockCheckBox(look, "CBAlapErtelmezett", QStringLiteral("Legyen alapértelmezett"));
    grid->addWidget(CBAlapErtelmezett, 2, 0, 1, 4);

    auto* texts = new QWidget(PageControl1);
    texts->setObjectName(QStringLiteral("TabSheet2"));
    DeclareTextKind(texts, TextKind::Caption);
    PageControl1->addTab(texts, QStringLiteral("Alapszövegek"));
    auto* tl = new QVBoxLayout(texts);
    AlapSzovegcombo = new QComboBox(texts);
    AlapSzovegcombo->setObjectName(QStringLiteral("AlapSzovegcombo"));
    tl->addWidget(AlapSzovegcombo);
    FelsoMemo = new QTextEdit(texts);
    FelsoMemo->setObjectName(QStringLiteral("FelsoMemo"));
    // The base texts are picked here, not written: both memos just show the rows of the chosen
    // entry, and Values() reads its plain text from them.
    FelsoMemo->setReadOnly(true);
    AlsoMemo = new QTextEdit(texts);
    AlsoMemo->setObjectName(QStringLiteral("AlsoMemo"));
    AlsoMemo->setReadOnly(true);
    tl->addWidget(FelsoMemo);
    tl->addWidget(AlsoMemo);

    auto* buttons = new QHBoxLayout;
    BtnTorol = StockButton(this, "BtnTorol", QStringLiteral("Törlés"));
    btnOK = StockButton(this, "btnOK", QStringLiteral("OK"));
    btnOK->setDefault(true);
    BtnMegse = StockButton(this, "BtnMegse", QStringLiteral("Mégse"));
    buttons->addWidget(BtnTorol);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(BtnMegse);
    layout->addLayout(buttons);
    resize(720, 520);

    // The pop-up menu of both lists; its entries are the window's own, so that they translate with it.
    QAction* restore = StockAction(this, "Alapertelmezettmegnevezesekvisszaallitasa1",
                                   QStringLiteral("Alapértelmezett megnevezések visszaállítása"));
    QAction* all = StockAction(this, "Kijelolmindent1", QStringLiteral("Kijelöl mindent"));
    QAction* none = StockAction(this, "Kijelolestmegszuntet1", QStringLiteral("Kijelölést megszüntet"));
    // Both lists share the same three actions; the captured list tells the handler which one was
    // clicked.
    for (QListWidget* list : {ClbFejlec, CLBTetelOszlopok}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list, restore, all, none](const QPoint& p) {
                    QMenu menu(this);
                    menu.setObjectName(QStringLiteral("PopupMenu1"));
                    menu.addActions({restore, all, none});
                    QAction* chosen = menu.exec(list->viewport()->mapToGlobal(p));
                    // exec returns null when the menu is closed without a choice. The menu also
                    // opens without the right to edit, but then the choice has no effect.
                    if (!editable() || !chosen)
                        return;
                    if (chosen == restore)
                        RestoreDefaultCaptions(list);
                    // The test on restore sits in the loop condition, so restoring captions leaves
                    // every check mark as it was.
                    for (int i = 0; i < list->count() && chosen != restore; ++i)
                        list->item(i)->setCheckState(chosen == all ? Qt::Checked : Qt::Unchecked);
                });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list] { editCaption(list); });
        list->installEventFilter(this);
    }
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(BtnMegse, &QPushButton::clicked, this, [this] { BtnMegseClick(); });
    connect(BtnTorol, &QPushButton::clicked, this, [this] { BtnTorolClick(); });
    // A language change reloads the base texts and captions. With no base text chosen, the stored
    // template's code is tried. Example: a template stored with code 7 is switched to a language
    // without 7, so the empty entry is selected; switching back finds code 0, falls back to the
    // stored 7 and selects it again.
    connect(cbxSemaNyelv, &QComboBox::currentIndexChanged, this, [this] {
        if (m_loading)
            return;
        // Read before openBaseTexts, which clears the combo and leaves its empty entry selected.
        const int code = AlapSzovegcombo->currentData().toInt();
        openBaseTexts();
        const int wanted = code != 0 ? code : (m_stored ? m_stored->baseTextCode : 0);
        const int at = AlapSzovegcombo->findData(wanted);
        AlapSzovegcombo->setCurrentIndex(at >= 0 ? at : 0);
        FillCaptionLists(false, QStringLiteral("LAN%1").arg(qMax(0, cbxSemaNyelv->currentIndex()) + 1));
    });
    connect(AlapSzovegcombo, &QComboBox::currentIndexChanged, this, [this] { showBaseText(); });
}

// HasRight is tested before it is called; while it is unset, nobody may edit.
bool TFormAjanlatSablon::editable() const {
    return Session().HasRight && Session().HasRight(QStringLiteral("BEALLITAS_CEGFUGGO"));
}

// Accepts the letter in either case and with blanks around it. Call it before LocateTemplate,
// which loads by m_kind; a template already loaded is not loaded again here. The base texts are,
// since they depend on the kind.
void TFormAjanlatSablon::SetTemplateKind(const QString& kind) {
    const QString k = kind.trimmed().toUpper();
    if (k == QLatin1String("J") || k == QLatin1String("R") || k == QLatin1String("M"))
        m_kind = OrderKindFromLetter(k);
    openBaseTexts();
}

// A negative number counts as 0. When the store has no such template of the current kind, the
// number falls back to 0 and the window works as for a new template.
void TFormAjanlatSablon::LocateTemplate(int number) {
    m_number = qMax(0, number);
    m_stored = m_number > 0 ? PrintTemplateStore(company()).Load(m_number, m_kind) : std::nullopt;
    if (!m_stored)
        m_number = 0;
    // Depends on the number alone; FormShow sets the button again with the user's right included.
    BtnTorol->setEnabled(m_number > 0);
}

// The widgets are filled here and not in the constructor, so that the kind and template set in
// between take effect.
void TFormAjanlatSablon::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

bool TFormAjanlatSablon::eventFilter(QObject* watched, QEvent* event) {
    // Enter edits the caption of the entry, as a double click does.
    if (event->type() == QEvent::KeyPress && (watched == ClbFejlec || watched == CLBTetelOszlopok)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            editCaption(static_cast<QListWidget*>(watched));
            // Consumes the key. Passed on, Enter would reach the dialog's default button, OK, and
            // save the template.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The position in this combo is the language number: it is stored with the template, compared with
// NYELVKOD and, plus one, forms the LAN code. The order of the six entries must therefore stay.
// Clearing and filling fire the index signal, so m_loading has to be set by the caller, as
// FormShow does.
void TFormAjanlatSablon::fillLanguageCombo() {
    cbxSemaNyelv->clear();
    for (int i = 0; i < 6; ++i) {
        const QString key = QStringLiteral("Nyelv%1").arg(i);
        cbxSemaNyelv->addItem(TranslateBaseLanguageText(ReadCompanySetting(key, key)));
    }
    const int current = GetCurrentLanguageIndex();
    // A current language outside the list selects the first entry.
    cbxSemaNyelv->setCurrentIndex(current >= 0 && current < cbxSemaNyelv->count() ? current : 0);
}

// Reloads the base texts of the current kind and language. Afterwards the empty entry is selected,
// so a caller that wants a certain text has to select it again.
void TFormAjanlatSablon::openBaseTexts() {
    // Without the block, clearing and the first insertion would each refresh the memos from a
    // half-filled combo; showBaseText runs once at the end instead.
    const bool was = AlapSzovegcombo->blockSignals(true);
    AlapSzovegcombo->clear();
    // Code 0 means no base text. This entry at index 0 is also where the callers land when a code
    // is not found.
    AlapSzovegcombo->addItem(QString(), 0);
    QSqlQuery q = company().exec(QStringLiteral("SELECT KOD, MEGNEVEZES, FELSO, ALSO FROM AJANLATALAP WHERE "
                                                "TIPUS = ? AND NYELVKOD = ? ORDER BY KOD"),
                                 {baseTextKind(m_kind), qMax(0, cbxSemaNyelv->currentIndex())});
    while (q.next()) {
        AlapSzovegcombo->addItem(q.value(1).toString(), q.value(0).toInt());
        // The upper and lower texts travel with the entry, beside its code in the default role, so
        // changing the selection needs no further query.
        AlapSzovegcombo->setItemData(AlapSzovegcombo->count() - 1, q.value(2).toString(), Qt::UserRole + 1);
        AlapSzovegcombo->setItemData(AlapSzovegcombo->count() - 1, q.value(3).toString(), Qt::UserRole + 2);
    }
    AlapSzovegcombo->blockSignals(was);
    showBaseText();
}

void TFormAjanlatSablon::showBaseText() {
    const int i = AlapSzovegcombo->currentIndex();
    // An empty combo gives an invalid value, which converts to 0, so this also works before the
    // combo is filled.
    const bool chosen = AlapSzovegcombo->currentData().toInt() != 0;
    FelsoMemo->setVisible(chosen);
    AlsoMemo->setVisible(chosen);
    FelsoMemo->setHtml(chosen ? AlapSzovegcombo->itemData(i, Qt::UserRole + 1).toString() : QString());
    AlsoMemo->setHtml(chosen ? AlapSzovegcombo->itemData(i, Qt::UserRole + 2).toString() : QString());
}

void TFormAjanlatSablon::fillList(QListWidget* list, const QStringList& captions, const QList<bool>& flags) {
    list->clear();
    for (int i = 0; i < captions.size(); ++i) {
        // Constructing the item with the list as parent appends it and makes the list its owner.
        auto* item = new QListWidgetItem(captions[i], list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A missing flag counts as checked: with five captions and three flags the last two rows
        // are checked, and an empty flag list checks all rows.
        item->setCheckState(flags.value(i, true) ? Qt::Checked : Qt::Unchecked);
    }
}

// With storedTexts, the default captions must already be loaded and languageCode is not used;
// FormShow calls it this way. Without it, as on a language change, the texts of languageCode are
// loaded for the filling. A stored template brings its own captions and flags in both cases.
void TFormAjanlatSablon::FillCaptionLists(bool storedTexts, const QString& languageCode) {
    if (!storedTexts)
        LoadPrintTemplateTexts(languageCode);
    if (m_stored && m_number > 0) {
        fillList(ClbFejlec, m_stored->headerCaptions, m_stored->headerFlags);
        fillList(CLBTetelOszlopok, m_stored->itemCaptions, m_stored->itemFlags);
    } else {
        const QStringList headers = PrintTemplateStore::SplitCaptions(defaultHeaders(m_kind));
        const QStringList items = PrintTemplateStore::SplitCaptions(TemplateItemCaptions());
        fillList(ClbFejlec, headers, {});
        fillList(CLBTetelOszlopok, items, {});
        if (storedTexts) {
            EditSemaNev->clear();
            // FormShow calls this with m_loading already true, so the old value is put back rather
            // than false. Unmuted, setting the combo would run the language handler, which calls
            // this method again.
            const bool was = m_loading;
            m_loading = true;
            const int current = GetCurrentLanguageIndex();
            if (current >= 0 && current < cbxSemaNyelv->count())
                cbxSemaNyelv->setCurrentIndex(current);
            m_loading = was;
        }
    }
    // Puts the user's own language back, since the texts loaded above were meant for this filling
    // alone.
    if (!storedTexts)
        LoadPrintTemplateTextsForCurrentLanguage();
}

// Replaces captions by row and stops at the shorter of the two lists; rows beyond the defaults
// keep their text.
void TFormAjanlatSablon::RestoreDefaultCaptions(QListWidget* list) {
    const QStringList defaults = PrintTemplateStore::SplitCaptions(
        list == ClbFejlec ? defaultHeaders(m_kind) : TemplateItemCaptions());
    for (int i = 0; i < list->count() && i < defaults.size(); ++i)
        list->item(i)->setText(defaults[i]);
}

void TFormAjanlatSablon::editCaption(QListWidget* list) {
    QListWidgetItem* item = list->currentItem();
    // currentItem is null when the list has no current row, for example when it is empty.
    if (!item || !editable())
        return;
    QString value;
    ShowInputBox(
        GetComponentFormTextOr(QStringLiteral("msgOszlopszovegMegadasa"), this,
                               QStringLiteral("Oszlopszöveg megadása")),
        GetComponentFormTextOr(QStringLiteral("msgAKivantSzoveg"), this, QStringLiteral("A kívánt szöveg:")),
        item->text(), value, true, 50, item->text());
    item->setText(value);
}

// The order matters: the language is set before openBaseTexts, which filters by it, and the base
// text is selected after it, because reloading resets the selection. The snapshot comes once all
// values are in place.
void TFormAjanlatSablon::FormShow() {
    m_loading = true;
    TranslateComponent(this);
    // A new template starts with the default captions of the user's language.
    LoadPrintTemplateTextsForCurrentLanguage();
    fillLanguageCombo();
    if (m_stored) {
        EditSemaNev->setText(m_stored->name);
        if (m_stored->language >= 0 && m_stored->language < cbxSemaNyelv->count())
            cbxSemaNyelv->setCurrentIndex(m_stored->language);
    }
    openBaseTexts();
    // The LAN codes count from 1 and the combo from 0, so index 2 gives LAN3.
    FillCaptionLists(true, QStringLiteral("LAN%1").arg(qMax(0, cbxSemaNyelv->currentIndex()) + 1));
    const int base = m_stored ? m_stored->baseTextCode : 0;
    const int at = AlapSzovegcombo->findData(base);
    AlapSzovegcombo->setCurrentIndex(at >= 0 ? at : 0);
    if (m_stored && !m_stored->font.isEmpty())
        FontCombo->setCurrentText(m_stored->font);
    // A new template has number 0, so its box starts checked exactly when DefaultTemplate returns
    // 0.
    CBAlapErtelmezett->setChecked(PrintTemplateStore::DefaultTemplate(m_kind) == m_number);
    // Taken from the widgets and not from m_stored, because reading back trims the name and turns
    // the base texts into plain text; compared with the stored values, an untouched window could
    // look changed.
    m_snapshot = Values();
    PageControl1->setCurrentIndex(0);
    const bool edit = editable();
    btnOK->setEnabled(edit);
    BtnTorol->setEnabled(edit && m_number > 0);
    for (QWidget* w : std::initializer_list<QWidget*>{EditSemaNev, FontCombo, ClbFejlec, CLBTetelOszlopok,
                                                      CBAlapErtelmezett, AlapSzovegcombo})
        w->setEnabled(edit);
    BtnMegse->setText(edit ? Msg::rsMegse.text() : Msg::rsBezar.text());
    m_loading = false;
}

PrintTemplateValues TFormAjanlatSablon::Values() const {
    PrintTemplateValues v;
    v.name = EditSemaNev->text().trimmed();
    // No selection (-1) is taken as language 0.
    v.language = qMax(0, cbxSemaNyelv->currentIndex());
    v.baseTextCode = AlapSzovegcombo->currentData().toInt();
    // Without a base text its name and both texts stay empty, whatever the widgets hold.
    v.baseTextName = v.baseTextCode ? AlapSzovegcombo->currentText() : QString();
    v.baseUpper = v.baseTextCode ? FelsoMemo->toPlainText() : QString();
    v.baseLower = v.baseTextCode ? AlsoMemo->toPlainText() : QString();
    v.font = FontCombo->currentText();
    v.headerCaptions = captionsOf(ClbFejlec);
    v.headerFlags = flagsOf(ClbFejlec);
    v.itemCaptions = captionsOf(CLBTetelOszlopok);
    v.itemFlags = flagsOf(CLBTetelOszlopok);
    v.isDefault = CBAlapErtelmezett->isChecked();
    return v;
}

void TFormAjanlatSablon::btnOkClick() {
    // The method is public, so it checks the right itself and does not rely on the disabled
    // button.
    if (!editable())
        return;
    PrintTemplateStore store(company());
    const PrintTemplateValues v = Values();
    // A refusal leaves the window open with the input intact and nothing saved.
    if (const auto refusal = store.Check(m_kind, m_number, v)) {
        ShowWarning(refusal->message);
        if (refusal->focusName) {
            // The name field is on the first tab, which must be in front for the focus to be seen.
            PageControl1->setCurrentIndex(0);
            EditSemaNev->setFocus();
        }
        return;
    }
    // Save returns the template's number, kept so that a caller can read it from TemplateNumber()
    // after a new template is saved.
    m_number = store.Save(m_kind, m_number, v);
    accept();
}

void TFormAjanlatSablon::BtnMegseClick() {
    // The conditions are tried in order, so the question appears just when the user may edit and
    // something differs from the snapshot.
    if (!editable() || Values() == m_snapshot || AskQuestion(Msg::MSG_ELVETI_A_MODOSITASOKAT) == mrYes)
        reject();
}

void TFormAjanlatSablon::BtnTorolClick() {
    if (!editable() || m_number <= 0)
        return;
    if (AskQuestion(Msg::MSG_TORLES_SABLON) != mrYes)
        return;
    PrintTemplateStore(company()).Delete(m_kind, m_number);
    // Deleting closes with accept, as saving does; a caller can tell them apart by
    // TemplateNumber(), which is now 0.
    m_number = 0;
    accept();
}

} // namespace cv
