// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/codelists/TTorzsSzerkForm.h"

#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/LanguageFormats.h"
#include "common/ListFilters.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NumberEntry.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/SqlHelpers.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "products/ProductCommon.h"
#include "products/ProductWidgets.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace cv::products {

namespace {

// The table of resolvers is built on the first call and lives as long as the program. Keys are
// upper-case field names, because fillLookup and LookupChosen search with upper-case names. A
// resolver runs again at each fill, so the ARLISTAKOD list takes its name column from the language
// in force at that moment.
QHash<QString, TTorzsSzerkForm::LookupResolver>& lookupSources() {
    static QHash<QString, TTorzsSzerkForm::LookupResolver> sources = [] {
        QHash<QString, TTorzsSzerkForm::LookupResolver> s;
        s.insert(QStringLiteral("ARLISTAKOD"), [](const QString&, const TTorzsSzerkForm::RecordValue&) {
            return TTorzsSzerkForm::LookupSource{&TCegesDM::Instance().Arlista, QStringLiteral("KOD"),
                                                 CurrentLanguageColumn(QStringLiteral("NEV"))};
        });
        return s;
    }();
    return sources;
}

// A field named here gets a combo box in LoadEditor whatever its data type. If no resolver is
// registered for it, the box holds just the blank row, and a stored value survives through the
// cvKept property set in chooseLookupValue.
const QStringList& lookupFields() {
    static const QStringList fields{QStringLiteral("KOZEG"),
                                    QStringLiteral("CSOPORT"),
                                    QStringLiteral("IRANY"),
                                    QStringLiteral("STATUSZ"),
                                    QStringLiteral("RESZLEGSZAM"),
                                    QStringLiteral("MUNKASZAM"),
                                    QStringLiteral("ALAP_MEGKERTIPUS"),
                                    QStringLiteral("ALAP_PROJEKT"),
                                    QStringLiteral("BEOSZTAS"),
                                    QStringLiteral("ALAP_BIZONYLATTIPUS"),
                                    QStringLiteral("ARLISTAKOD"),
                                    QStringLiteral("LOGINNAME_ID"),
                                    QStringLiteral("NYOMT_SABLON_AJANLAT"),
                                    QStringLiteral("NYOMT_SABLON_VISSZAIG"),
                                    QStringLiteral("SZERZODES_TETEL_STATUSZ")};
    return fields;
}

// The entry turns light green while it has the focus.
void highlightOnFocus(QWidget* w) {
    w->setStyleSheet(QStringLiteral("QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus, QDateEdit:focus "
                                    "{ background: rgb(191, 255, 191); }"));
}

QString trimmed(const QString& s) {
    return s.trimmed();
}

} // namespace

// One editor serves all callers. The QPointer turns null when the window is destroyed, so the next
// call builds a new one instead of handing out a dead reference. Because the window is reused,
// done clears the inputs and a caller sets them afresh for each run.
TTorzsSzerkForm& MasterDataEditor() {
    static QPointer<TTorzsSzerkForm> editor;
    if (!editor) {
        editor = new TTorzsSzerkForm();
        RegisterSharedWindow(editor);
    }
    return *editor;
}

// Upper-casing the name here is what lets later searches find it. Registering a field a second
// time replaces its earlier resolver, the built-in ARLISTAKOD one included.
void TTorzsSzerkForm::RegisterLookupSource(const QString& fieldName, LookupResolver resolver) {
    lookupSources().insert(fieldName.toUpper(), std::move(resolver));
}

// Builds just the frame that stays for the window's life: two tabs, six language panels, the
// buttons and the colour menu. The entries themselves come from LoadEditor, because they depend on
// the fields of the data set given for each run.
TTorzsSzerkForm::TTorzsSzerkForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TorzsSzerkForm"));
    setWindowTitle(QStringLiteral("Új tétel"));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsAlap = new QWidget(PageControl1);
    tsAlap->setObjectName(QStringLiteral("tsAlap"));
    // Resize events of this tab reach eventFilter, which widens the text entries to the new width.
    tsAlap->installEventFilter(this);
    tsIdegenNyelvu = new QWidget(PageControl1);
    tsIdegenNyelvu->setObjectName(QStringLiteral("tsIdegenNyelvu"));
    DeclareTextKind(tsIdegenNyelvu, TextKind::Caption);
    PageControl1->addTab(tsAlap, QStringLiteral("Alap"));
    PageControl1->addTab(tsIdegenNyelvu, QStringLiteral("Felhasználói felület"));
    auto* languages = new QVBoxLayout(tsIdegenNyelvu);
    // The array counts from 0 and the object names from 1, so language 3 has pnlLAN[2], named
    // pnlLAN3. ShowOtherLanguagePanels is given the common start of these names, so they must keep
    // it.
    for (int i = 0; i < 6; ++i) {
        pnlLAN[size_t(i)] = new QWidget(tsIdegenNyelvu);
        pnlLAN[size_t(i)]->setObjectName(QStringLiteral("pnlLAN%1").arg(i + 1));
        pnlLAN[size_t(i)]->setFixedHeight(34);
        languages->addWidget(pnlLAN[size_t(i)]);
    }
    languages->addStretch();
    layout->addWidget(PageControl1);
    QHBoxLayout* buttons = NewOkCancelRow(this, OKBtn, CancelBtn);
    layout->addLayout(buttons);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* clear = PopupMenu1->addAction(QStringLiteral("Törlés"));
    clear->setObjectName(QStringLiteral("menPopTorles"));
    DeclareTextKind(clear, TextKind::Caption);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    resize(460, 200);
}

// Runs as the last step of done. Without it the next caller would inherit the previous table, its
// duplicate-name rule or its reload callback. Tag is not cleared, so the key of the saved record
// can still be read after the dialog has closed.
void TTorzsSzerkForm::ResetInputs() {
    Source = nullptr;
    TableName.clear();
    ModifyFlag = false;
    CallingWindow = nullptr;
    DuplicateNameMode = 0;
    CrmSettings = false;
    FirstTabCaption.clear();
    ReloadCallerList = nullptr;
}

// Null when no Source is set, as after ResetInputs; callers test for that before they use the
// record.
DataSet* TTorzsSzerkForm::dataSet() const {
    return Source ? Source->dataSet() : nullptr;
}

// Tests for containment and not equality, so that the numbered variants such as MEGNEVEZES2 count
// as language columns too.
bool TTorzsSzerkForm::IsLanguageColumn(const QString& fieldName) {
    const QString f = fieldName.toUpper();
    return f.contains(QLatin1String("MEGNEVEZES")) || f.contains(QLatin1String("MUNMEGNEV")) ||
           f.contains(QLatin1String("RESZNEV"));
}

// The last character decides: MEGNEVEZES3 gives 3, while MEGNEVEZES, which has no digit, gives 1.
// An empty name also gives 1. Just one digit is read, which is enough for the six languages.
int TTorzsSzerkForm::LanguageNumberOf(const QString& fieldName) {
    return !fieldName.isEmpty() && fieldName.back().isDigit() ? fieldName.back().digitValue() : 1;
}

// Shifts the language index by one so that it can be compared with LanguageNumberOf, where 1 means
// the column without a digit.
int TTorzsSzerkForm::CurrentLanguageNumberPlusOne() {
    return GetLanguageIndex(CurrentLanguage()) + 1;
}

// The key check, the duplicate checks and the return to the saved row all take the key column from
// here. A table whose key is not called KOD needs its own branch, or its key entry is not found
// and goes unchecked.
QString TTorzsSzerkForm::KeyColumnOf(const QString& table) {
    const QString t = table.toUpper();
    if (t == QLatin1String("RESZLEG"))
        return QStringLiteral("RESZKOD");
    if (t == QLatin1String("MUNKASZAM"))
        return QStringLiteral("MUNKOD");
    if (t == QLatin1String("IRSZAM"))
        return QStringLiteral("IRSZAM");
    if (t == QLatin1String("SZAMLATUKOR"))
        return QStringLiteral("FOKSZAM");
    if (t == QLatin1String("AFAKULCSOKHELY"))
        return QStringLiteral("KULCS");
    return QStringLiteral("KOD");
}

// For the tables that go through lang the column follows the current language: in language 2
// RESZLEG gives RESZNEV2, in language 1 plain RESZNEV. The branches with a literal return the same
// column in every language.
QString TTorzsSzerkForm::NameColumnOf(const QString& table) {
    const QString t = table.toUpper();
    const int n = CurrentLanguageNumberPlusOne();
    auto lang = [n](const char* base) {
        return n == 1 ? QString::fromLatin1(base) : QString::fromLatin1(base) + QString::number(n);
    };
    if (t == QLatin1String("RESZLEG"))
        return lang("RESZNEV");
    if (t == QLatin1String("MUNKASZAM"))
        return lang("MUNMEGNEV");
    if (t == QLatin1String("AKTUALISKEDVEZMENYEK"))
        return QStringLiteral("MEGJEGYZES");
    if (t == QLatin1String("IRSZAM"))
        return QStringLiteral("HELYSEG");
    if (t == QLatin1String("SZAMLATUKOR"))
        return QStringLiteral("MEGNEVEZES1");
    if (t == QLatin1String("CRM_UGYINTEZO"))
        return QStringLiteral("NEV");
    return lang("MEGNEVEZES");
}

// Takes the first letter of each word, where a Hungarian multi-letter consonant counts as one
// letter. DZS has to be tested before the two-letter ones, or a shorter match could cut it. For
// example "dzsungel kapu" gives DZSK. Repeated spaces add nothing, and an empty name gives an
// empty text.
QString TTorzsSzerkForm::Monogram(const QString& name) {
    QString result;
    for (const QString& word : name.toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word.startsWith(QLatin1String("DZS")))
            result += QStringLiteral("DZS");
        else if (word.size() >= 2 && IsHungarianDigraph(word.left(2)))
            result += word.left(2);
        else
            result += word.left(1);
    }
    return result;
}

// The setting's key counts languages from 0 and takes the current language as a suffix when that
// is above 1. Language 3 is read from Nyelv2 while language 1 is current, and from Nyelv22 while
// language 2 is. The word with the plain number, such as Nyelv3, goes along as the second
// argument.
QString TTorzsSzerkForm::languageName(int languageNumber) const {
    const int n = CurrentLanguageNumberPlusOne();
    const QString key =
        QStringLiteral("Nyelv%1").arg(languageNumber - 1) + (n > 1 ? QString::number(n) : QString());
    const QString word =
        Msg::rsNyelvekNyelv.text().isEmpty() ? QStringLiteral("Nyelv") : Msg::rsNyelvekNyelv.text();
    return ReadCompanySetting(key, word + QString::number(languageNumber));
}

// Empties the first tab and the six panels but keeps those containers. Just direct children are
// collected: deleting a widget deletes its own children too, so a recursive list would hold
// pointers already gone. The maps are cleared in the same step because they point to the deleted
// widgets.
void TTorzsSzerkForm::freeControls() {
    for (QWidget* parent : std::initializer_list<QWidget*>{tsAlap, pnlLAN[0], pnlLAN[1], pnlLAN[2], pnlLAN[3],
                                                           pnlLAN[4], pnlLAN[5]}) {
        for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            delete child;
    }
    Controls.clear();
    m_stretched.clear();
    m_colours.clear();
}

// Builds one entry for each editable field and copies the record's value into it;
// writeControlsToFields carries the values back on OK. Source, TableName, ModifyFlag and the
// window title must be set before the call, since they are read here. Neither Run nor FormShow
// calls it, so it has to come before Run. A repeated call starts from empty tabs.
void TTorzsSzerkForm::LoadEditor() {
    freeControls();
    DataSet* ds = dataSet();
    if (!ds)
        return;
    const int n = CurrentLanguageNumberPlusOne();
    if (CrmSettings || !FirstTabCaption.isEmpty())
        PageControl1->setTabText(0, FirstTabCaption);
    else
        PageControl1->setTabText(0, windowTitle());
    // The top of the next row on the first tab. An ordinary entry moves it by 21 + 8, so the rows
    // start at 4, 33, 62; a memo moves it by 57 + 8.
    int y = 4;
    const QString table = TableName.toUpper();
    // Rows are collected first and placed after the loop, because the left edge common to all
    // entries depends on the widest label, known only once every field has been seen.
    struct Row {
        QLabel* label;
        QWidget* control;
        int top;
        int height;
        bool stretch;
    };
    QList<Row> rows;
    for (Field* f : ds->fields()) {
        // A hidden field still gets an entry when its tag is 1. The tag does not help a read-only
        // or calculated field, which is skipped in any case.
        if (f->readOnly || f->isCalculated() || (!f->visible && f->tag != 1))
            continue;
        const QString name = f->fieldName().toUpper();
        // Names in the current language stay on the first tab, the others go to their language's
        // panel. With language 1 current, MEGNEVEZES lands on tsAlap and MEGNEVEZES2 on pnlLAN[1].
        // The clamp keeps the array index within 0 to 5 even for a column ending in 0 or 9.
        const bool other = IsLanguageColumn(name) && LanguageNumberOf(name) != n;
        QWidget* parent = other ? pnlLAN[size_t(std::clamp(LanguageNumberOf(name), 1, 6) - 1)] : tsAlap;
        const bool boolean = f->dataType() == FieldType::Boolean;
        QLabel* label = nullptr;
        // A check box shows the caption itself, so a boolean field has no separate label. The
        // pointer stays null, and the later steps test for that.
        if (!boolean) {
            label = new QLabel(parent);
            label->setObjectName(QStringLiteral("dbLabel%1").arg(f->index()));
            if (other) {
                label->setText(
                    QStringLiteral("%1 (%2):").arg(f->displayLabel, languageName(LanguageNumberOf(name))));
                label->setWordWrap(true);
                label->setGeometry(10, 1, 95, 26);
            } else {
                label->setText(f->displayLabel + QLatin1Char(':'));
            }
            if (f->required) {
                QFont bold = label->font();
                bold.setBold(true);
                label->setFont(bold);
            }
        }
        QWidget* control = nullptr;
        const QVariant value = f->value();
        int height = 21;
        // The order of the branches matters: a lookup name wins over everything, and ARUKOD over
        // the field's type. SZIN is tested only after the boolean and date types, and the plain
        // line edit takes whatever is left.
        if (lookupFields().contains(name)) {
            auto* combo = new QComboBox(parent);
            combo->setObjectName(QStringLiteral("wwDBLookupComboBox") + f->fieldName());
            combo->installEventFilter(this);
            // Entries are made in field order, so a resolver asking for a later field finds no
            // entry yet and gets the value from the data set through recordValue.
            fillLookup(combo, name, value);
            combo->setFixedWidth(110);
            // Qt emits activated only when the user picks a row, not when code sets the index, so
            // filling the list does not count as a change. Clearing cvKept lets the blank row
            // really mean empty; otherwise the old stored value would come back through
            // lookupValue.
            connect(combo, &QComboBox::activated, this, [this, combo, name] {
                combo->setProperty("cvTouched", true);
                combo->setProperty("cvKept", QVariant());
                LookupChosen(name);
            });
            control = combo;
        } else if (name == QLatin1String("ARUKOD")) {
            auto* entry = new QLineEdit(parent);
            entry->setObjectName(QStringLiteral("ComboEditARUKOD"));
            entry->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*.*")), entry));
            const int id = value.toInt();
            // Shown as number, comma, name, for example "12, Screw". BrowseProduct and
            // writeControlsToFields read the number back from the part before the first comma, so
            // the format must stay the same in all three. A null or 0 leaves the entry empty.
            if (id > 0)
                entry->setText(QStringLiteral("%1, %2").arg(id).arg(
                    CompanyDb()
                        .scalar(QStringLiteral("SELECT megnevezes FROM aru3 WHERE kod = ?"), {id})
                        .toString()));
            auto* button = new QPushButton(QStringLiteral("..."), parent);
            button->setObjectName(QStringLiteral("btnARUKOD"));
            connect(button, &QPushButton::clicked, this, [this] { BrowseProduct(); });
            button->setGeometry(width() - 40, y, 24, 21);
            control = entry;
        } else if (boolean) {
            auto* box = new QCheckBox(f->displayLabel, parent);
            box->setObjectName(QStringLiteral("DBCheckBox") + f->fieldName());
            // Both tests are needed, as the value may arrive as a number or as a text: "true" is 0
            // as an integer but true as a boolean.
            box->setChecked(value.toInt() != 0 || value.toBool());
            box->setFixedWidth(200);
            control = box;
        } else if (f->dataType() == FieldType::Date || f->dataType() == FieldType::DateTime) {
            auto* date = new QDateEdit(parent);
            date->setObjectName(QStringLiteral("wwDBDateTimePicker") + f->fieldName());
            date->setCalendarPopup(true);
            SetDateEditFormat(date);
            // The minimum date stands for "no date": QDateEdit shows the special text, here a
            // blank, whenever it holds its minimum. An empty field is therefore loaded as 1
            // January 1900, looks empty, and is turned back into null by writeControlsToFields.
            // controlText relies on the same convention.
            date->setMinimumDate(QDate(1900, 1, 1));
            date->setSpecialValueText(QStringLiteral(" "));
            date->setDate(value.toDate().isValid() ? value.toDate() : date->minimumDate());
            date->setFixedWidth(110);
            control = date;
        } else if (name == QLatin1String("SZIN")) {
            auto* panel = new QPushButton(parent);
            panel->setObjectName(QStringLiteral("Panel") + f->fieldName());
            panel->setFixedSize(110, 21);
            // An invalid QColor in m_colours means "no colour". The button is white both for that
            // and for a chosen white, so the map, not the button's look, decides what is saved.
            const bool empty = value.isNull();
            const QColor colour = empty ? QColor(Qt::white) : WindowsColor(value.toLongLong());
            m_colours.insert(name, empty ? QColor() : colour);
            panel->setText(empty ? Msg::msgUres.text() : QString());
            panel->setStyleSheet(QStringLiteral("background: %1").arg(colour.name()));
            connect(panel, &QPushButton::clicked, this, [this, name] { PickColour(name); });
            // Just these two tables let the user take a colour away again. The menu holds a single
            // action, so any result but null means it was chosen; closing the menu without a
            // choice gives null and changes nothing.
            if (table == QLatin1String("UCSOPHELY1") || table == QLatin1String("UCSOPHELY2")) {
                panel->setContextMenuPolicy(Qt::CustomContextMenu);
                connect(panel, &QWidget::customContextMenuRequested, this,
                        [this, panel, name](const QPoint& p) {
                            if (PopupMenu1->exec(panel->mapToGlobal(p))) {
                                m_colours.insert(name, QColor());
                                panel->setText(Msg::msgUres.text());
                                panel->setStyleSheet(QStringLiteral("background: white"));
                            }
                        });
            }
            control = panel;
        } else if (f->dataType() == FieldType::Memo) {
            auto* memo = new QPlainTextEdit(parent);
            memo->setObjectName(QStringLiteral("dbMemo") + f->fieldName());
            memo->setPlainText(value.toString());
            // The fixed height and the local height must agree, since the row spacing and the
            // final geometry use the latter.
            memo->setFixedHeight(57);
            height = 57;
            control = memo;
        } else {
            auto* edit = new QLineEdit(parent);
            edit->setObjectName(QStringLiteral("dbEdit") + f->fieldName());
            // A size of 0 or less sets no limit, and the line edit keeps Qt's own default length.
            int maxLength = f->size();
            if (name == QLatin1String("KOD") && table == QLatin1String("CRM_MEGKERESES_TARGY"))
                maxLength = 3;
            if (maxLength > 0)
                edit->setMaxLength(maxLength);
            // The validator has to match the whole text, so an account number can take digits
            // only, of any count.
            if (name == QLatin1String("FOKSZAM"))
                edit->setValidator(
                    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
            edit->setText(value.isNull() ? QString() : value.toString());
            // When an existing record is changed, these key columns are shown but cannot be
            // edited. FormShow passes over disabled entries, so the focus then starts on the next
            // one.
            if (ModifyFlag && (name == QLatin1String("KOD") || name == QLatin1String("RESZKOD") ||
                               name == QLatin1String("MUNKOD")))
                edit->setEnabled(false);
            if (table == QLatin1String("CRM_UGYINTEZO") && name == QLatin1String("NEV"))
                connect(edit, &QLineEdit::editingFinished, this, [this] { BuildMonogram(); });
            control = edit;
        }
        // Controls is keyed by the upper-case name; this property keeps the name as the data set
        // spells it. writeControlsToFields and the Backspace handling find the field through it.
        control->setProperty("cvField", f->fieldName());
        highlightOnFocus(control);
        // Only line edits and memos grow with the window; boxes, dates and buttons keep the width
        // given above.
        const bool stretch = qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control);
        if (other) {
            // On a language panel the place is fixed, because each panel holds its entry at the
            // same spot: 110 from the left and, for a text, 360 - 118 = 242 wide. Such an entry
            // takes no row on the first tab, so y does not move.
            control->setGeometry(110, 4, stretch ? 360 - 118 : control->width(), height);
        } else {
            rows.append({label, control, y, height, stretch});
            y += height + 8;
        }
        if (label)
            label->setBuddy(control);
        Controls.insert(name, control);
    }
    // The entries start at 110, or further right where a label (bold, or in a longer language) needs
    // it; each label fills the space before its entry, centred on the entry's height.
    int left = 110;
    // A label starts at 10 and is followed by a gap of 6. One that needs 130 pixels pushes the
    // entries to 10 + 130 + 6 = 146 and is then given 146 - 16 = 130. Labels up to 94 wide leave
    // the edge at 110. Rows without a label have no say.
    for (const Row& r : rows)
        if (r.label)
            left = std::max(left, 10 + r.label->sizeHint().width() + 6);
    // Kept in a member because stretchEntries needs the same edge at every later resize, long
    // after the rows are gone.
    m_entryLeft = left;
    for (const Row& r : rows) {
        if (r.label) {
            r.label->setGeometry(10, r.top, left - 16, r.height);
            r.label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        r.control->setGeometry(left, r.top, r.control->width(), r.height);
        if (r.stretch)
            m_stretched.append(r.control);
    }
    stretchEntries();
    ShowOtherLanguagePanels(this, QStringLiteral("pnlLAN"), QString());
    // Counts the panels that ShowOtherLanguagePanels leaves unhidden. isHidden is right here and
    // isVisible would not be: before the dialog is shown, and on a tab that is not in front,
    // nothing is visible, so the sum would be 0.
    int panels = 0;
    for (QWidget* p : pnlLAN)
        if (!p->isHidden())
            panels += p->height();
    tsAlap->setMinimumHeight(std::max(y, panels));
    // The height follows the taller of the two tabs, so switching tabs needs no new size. The
    // width stays as it was.
    resize(width(), std::max(y, panels) + OKBtn->height() + 31 + PageControl1->tabBar()->height());
}

// Fills a box from its resolver and then selects the given value. Row 0 is blank in every list,
// and lookupValue relies on that: an index above 0 is a real choice. The two properties are reset
// first, so a box without a resolver does not keep them from an earlier fill.
void TTorzsSzerkForm::fillLookup(QComboBox* combo, const QString& fieldName, const QVariant& value) {
    combo->clear();
    combo->addItem(QString(), QVariant());
    combo->setProperty("cvFollowsRecord", false);
    combo->setProperty("cvCarries", false);
    if (const auto resolver = lookupSources().value(fieldName)) {
        // The resolver gets a reader for the other fields as well, so the list it returns may
        // depend on what the user has entered but not yet saved.
        const LookupSource source =
            resolver(TableName.toUpper(), [this](const QString& field) { return recordValue(field); });
        combo->setProperty("cvFollowsRecord", source.followsRecord);
        combo->setProperty("cvCarries", bool(source.carried));
        if (source.dataSet) {
            // The data set is closed and opened again before its rows are read, and the sort is
            // set only after the opening. The order of rows in the box is the order of the data
            // set.
            source.dataSet->close();
            source.dataSet->open();
            if (!source.sort.isEmpty())
                source.dataSet->setSort(source.sort);
            const Field* key = source.dataSet->findField(source.keyColumn);
            const Field* text = source.dataSet->findField(source.listColumn);
            // A list with one name column shows it in every language.
            if (!text && !source.listColumn.isEmpty() && source.listColumn.back().isDigit())
                text = source.dataSet->findField(source.listColumn.chopped(1));
            // If either the key or the text column is not found, the loop does not run and the box
            // offers just the blank row.
            for (int row = 0; key && text && row < source.dataSet->recordCount(); ++row)
                combo->addItem(source.dataSet->valueAt(row, *text).toString(),
                               source.dataSet->valueAt(row, *key));
        }
    }
    chooseLookupValue(combo, value);
}

// Selects a value in a box and decides what becomes of one the list lacks. With 17 stored and only
// 3 and 5 on offer, an untouched box shows the blank row but holds 17 in cvKept, and lookupValue
// still returns 17. After the user has changed the box, the same case gives null.
void TTorzsSzerkForm::chooseLookupValue(QComboBox* combo, const QVariant& value) {
    const int index = value.isNull() ? -1 : combo->findData(value);
    combo->setCurrentIndex(std::max(0, index));
    // A stored value the list does not offer (a login no more among the users, a medium the position
    // may no longer choose) stays the record's until the user changes the box; what the user chose
    // and a new list no longer offers goes, as the box shows.
    const bool empty = value.isNull() || value.toString().isEmpty() || value.toString() == QLatin1String("0");
    const bool keep = index < 0 && !empty && !combo->property("cvTouched").toBool();
    combo->setProperty("cvKept", keep ? value : QVariant());
    // The starting point for LookupChosen, which compares the next choice with it. It is set last,
    // because lookupValue reads the index and cvKept set just above.
    combo->setProperty("cvShown", lookupValue(combo));
}

// The single place that says what a box stands for: the chosen row's key, or for the blank row the
// kept value, which is null when nothing is kept.
QVariant TTorzsSzerkForm::lookupValue(const QComboBox* combo) {
    if (combo->currentIndex() > 0)
        return combo->currentData();
    return combo->property("cvKept");
}

// An entry on the screen takes precedence over the record, so resolvers see unsaved input. Fields
// without an entry are read from the data set, and an unknown field gives a null value.
QVariant TTorzsSzerkForm::recordValue(const QString& fieldName) const {
    const QString name = fieldName.toUpper();
    if (auto* combo = qobject_cast<QComboBox*>(Controls.value(name)))
        return lookupValue(combo);
    if (Controls.contains(name))
        return controlText(name);
    DataSet* ds = dataSet();
    const Field* f = ds ? ds->findField(fieldName) : nullptr;
    return f ? f->value() : QVariant();
}

// Refills the boxes whose resolver said that their list follows the record, each with its own
// present value. A value still on offer stays selected. Filling sets the index by code and adds
// nothing to Controls, so the loop over the map stays valid and LookupChosen is not set off.
void TTorzsSzerkForm::RefreshRightsLookups() {
    for (auto it = Controls.cbegin(); it != Controls.cend(); ++it) {
        auto* combo = qobject_cast<QComboBox*>(it.value());
        if (combo && combo->property("cvFollowsRecord").toBool())
            fillLookup(combo, it.key(), lookupValue(combo));
    }
}

// Reached from both a picked row and Backspace. It hands the values that belong to the choice on
// to other fields, then refreshes dependent lists.
void TTorzsSzerkForm::LookupChosen(const QString& fieldName) {
    const QString name = fieldName.toUpper();
    auto* combo = qobject_cast<QComboBox*>(Controls.value(name));
    if (!combo)
        return;
    // Only a change counts: choosing the row the box showed changes nothing.
    const QVariant chosen = lookupValue(combo);
    if (combo->property("cvShown") == chosen)
        return;
    combo->setProperty("cvShown", chosen);
    // Emptying the box carries nothing, so the fields filled by an earlier choice keep their
    // values.
    if (combo->property("cvCarries").toBool() && !chosen.isNull()) {
        const LookupSource source = lookupSources().value(name)(
            TableName.toUpper(), [this](const QString& field) { return recordValue(field); });
        const QVariantMap values = source.carried ? source.carried(chosen) : QVariantMap();
        for (auto v = values.cbegin(); v != values.cend(); ++v) {
            const QString target = v.key().toUpper();
            // A target box goes through chooseLookupValue, which also updates its cvShown; it does
            // not call LookupChosen for it, so carried values do not set off a further round. A
            // field that has neither a box nor a line edit gets the value straight in the record,
            // before OK is pressed.
            if (auto* box = qobject_cast<QComboBox*>(Controls.value(target))) {
                chooseLookupValue(box, v.value());
            } else if (auto* edit = qobject_cast<QLineEdit*>(Controls.value(target))) {
                edit->setText(v.value().toString());
            } else if (DataSet* ds = dataSet(); ds && ds->findField(target)) {
                ds->fieldByName(target).setValue(v.value());
            }
        }
    }
    // A change of either field refills the boxes that follow the record. It comes after the
    // carrying, so the new lists are built with the values just carried.
    if (name == QLatin1String("BEOSZTAS") || name == QLatin1String("LOGINNAME_ID"))
        RefreshRightsLookups();
}

// Widens to the tab's right edge with a margin of 8: on a tab 440 wide with the entries at 110 the
// width is 440 - 110 - 8 = 322. It never goes under 110, even on a narrow window.
void TTorzsSzerkForm::stretchEntries() {
    for (QWidget* w : std::as_const(m_stretched))
        w->resize(std::max(110, tsAlap->width() - m_entryLeft - 8), w->height());
}

void TTorzsSzerkForm::keyPressEvent(QKeyEvent* event) {
    // F1: the chart of accounts has a help page; the other tables have none.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        if (TableName.compare(QLatin1String("SZAMLATUKOR"), Qt::CaseInsensitive) == 0)
            ShowHelpPage(QStringLiteral("lapok_fokonyviszamok.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TTorzsSzerkForm::eventFilter(QObject* watched, QEvent* event) {
    // No return here: the tab still has to handle its own resize.
    if (watched == tsAlap && event->type() == QEvent::Resize)
        stretchEntries();
    // A lookup box entered from the keyboard drops its list at once; a click opens it by itself.
    if (auto* combo = qobject_cast<QComboBox*>(watched); combo && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Other reasons are left out on purpose, among them the focus that comes back when a popup
        // closes, which would open the list again. FormShow's plain setFocus does not drop the
        // list either.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason)
            QTimer::singleShot(0, combo, [combo] {
                if (combo->hasFocus() && !combo->view()->isVisible())
                    combo->showPopup();
            });
    }
    // Backspace empties a lookup box.
    if (auto* combo = qobject_cast<QComboBox*>(watched);
        combo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        // Brings the box to the state it has after the user picks the blank row. Setting the index
        // by code emits no activated signal, so LookupChosen is called by hand. cvKept must be
        // cleared before that, or lookupValue would still return the stored value and no change
        // would be seen. Returning true keeps the key from the box.
        combo->setProperty("cvTouched", true);
        combo->setProperty("cvKept", QVariant());
        combo->setCurrentIndex(0);
        LookupChosen(combo->property("cvField").toString());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int TTorzsSzerkForm::Run() {
    return modalRunner().runModal(*this);
}

// Runs the preparation at each showing, since the same window is opened again for other tables.
void TTorzsSzerkForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TTorzsSzerkForm::FormShow() {
    TranslateComponent(this);
    PageControl1->setCurrentIndex(0);
    // The first enabled widget that can take the focus gets it; with a locked key that is the
    // entry after it.
    for (QWidget* w : tsAlap->findChildren<QWidget*>())
        if (w->isEnabled() && w->focusPolicy() != Qt::NoFocus && !qobject_cast<QLabel*>(w)) {
            w->setFocus();
            break;
        }
    CenterOnScreen(this);
    const QString table = TableName.toUpper();
    // The code as it stood on opening. OKBtnClick uses it for these two tables to leave the
    // record's own row out when it looks for a clash. For other tables it is empty.
    m_shownCode =
        table == QLatin1String("CRM_MEGKERESES_EREDMENY") || table == QLatin1String("CRM_UGYFEL_KEDVEZMENYEK")
            ? controlText(QStringLiteral("KOD"))
            : QString();
    // With a single configured language there is nothing to enter on the second tab, so it is not
    // offered.
    PageControl1->setTabVisible(1, CountConfiguredLanguages() > 1);
}

// Gives the entry's content as text for the checks. A date comes in ISO form, which OKBtnClick
// parses back with the same format, and the minimum date comes as empty. A name without an entry
// gives an empty text too, so callers that must tell the two apart ask Controls first.
QString TTorzsSzerkForm::controlText(const QString& fieldName) const {
    QWidget* w = Controls.value(fieldName.toUpper());
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return lookupValue(c).toString();
    if (auto* d = qobject_cast<QDateEdit*>(w))
        return d->date() == d->minimumDate() ? QString() : d->date().toString(Qt::ISODate);
    return {};
}

// Returns false in every case, which lets checkKey assign and return the result in one statement.
// The focus moves after the message is closed; for a field without an entry there is just the
// message.
bool TTorzsSzerkForm::refuse(const MessageText& message, const QString& fieldName) {
    ShowWarning(message);
    if (QWidget* w = Controls.value(fieldName.toUpper()))
        w->setFocus();
    return false;
}

void TTorzsSzerkForm::BrowseProduct() {
    auto* entry = qobject_cast<QLineEdit*>(Controls.value(QStringLiteral("ARUKOD")));
    if (!entry)
        return;
    TCegesDM& dm = TCegesDM::Instance();
    SqlDataSet& browse = dm.TallozAruSzolg;
    // The browse query is switched before the data set opens and restored after the browser is
    // done, because both the data set and the browser window are shared.
    dm.SetProductServiceBrowseSql(true);
    // Takes the number before the comma: "12, Screw" gives 12, and the browser opens on that
    // product. An empty entry gives 0, and no row is looked for.
    const int current = entry->text().section(QLatin1Char(','), 0, 0).trimmed().toInt();
    browse.close();
    browse.open();
    if (current > 0)
        browse.locate(QStringLiteral("kod"), {current});
    TTallozForm& browser = TallozForm();
    browser.wwDataSource1->setDataSet(&browse);
    browser.BrowseKey = QStringLiteral("ÁruTallóz");
    // The row is read while the data set is still open, so the closing must stay below. On any
    // other result the entry keeps its former text.
    if (browser.Run() == 1 && !browse.isEmpty())
        entry->setText(
            QStringLiteral("%1, %2").arg(browse.fieldValue(QStringLiteral("kod")).toString(),
                                         browse.fieldValue(QStringLiteral("megnevezes")).toString()));
    browse.close();
    browser.RestoreBrowseSql();
}

void TTorzsSzerkForm::PickColour(const QString& fieldName) {
    auto* panel = qobject_cast<QPushButton*>(Controls.value(fieldName));
    if (!panel)
        return;
    // Starts from the present colour, or from white when there is none, as an invalid colour is no
    // starting point.
    QColorDialog dialog(m_colours.value(fieldName).isValid() ? m_colours.value(fieldName) : QColor(Qt::white),
                        this);
    dialog.setObjectName(QStringLiteral("ColorDialog1"));
    // Gives up only if neither the runner's return value nor the dialog's own result says
    // accepted; either one is enough to take the colour.
    if (modalRunner().runModal(dialog) != QDialog::Accepted && dialog.result() != QDialog::Accepted)
        return;
    const QColor chosen = dialog.currentColor();
    m_colours.insert(fieldName, chosen);
    panel->setText(QString());
    panel->setStyleSheet(QStringLiteral("background: %1").arg(chosen.name()));
}

// Runs each time the editing of NEV ends and replaces whatever MONOGRAM holds, a text typed by
// hand included. Without both entries it does nothing.
void TTorzsSzerkForm::BuildMonogram() {
    auto* name = qobject_cast<QLineEdit*>(Controls.value(QStringLiteral("NEV")));
    auto* monogram = qobject_cast<QLineEdit*>(Controls.value(QStringLiteral("MONOGRAM")));
    if (name && monogram)
        monogram->setText(Monogram(name->text()));
}

// The reverse of LoadEditor. It does not test the data set for null; OKBtnClick has done so before
// calling. The ARUKOD and SZIN tests go by name and must precede the general branch, which would
// store the displayed text instead of the number or colour.
void TTorzsSzerkForm::writeControlsToFields() {
    DataSet* ds = dataSet();
    for (auto it = Controls.cbegin(); it != Controls.cend(); ++it) {
        Field* f = ds->findField(it.value()->property("cvField").toString());
        if (!f)
            continue;
        QWidget* w = it.value();
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            f->setValue(box->isChecked() ? 1 : 0);
        } else if (it.key() == QLatin1String("ARUKOD")) {
            // The product chosen in the browser, 0 when the entry is empty.
            const QString text = static_cast<QLineEdit*>(w)->text();
            f->setValue(text.isEmpty() ? 0 : text.section(QLatin1Char(','), 0, 0).trimmed().toInt());
        } else if (it.key() == QLatin1String("SZIN")) {
            const QColor c = m_colours.value(it.key());
            f->setValue(c.isValid() ? QVariant(ToWindowsColor(c)) : QVariant());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            const QVariant data = lookupValue(combo);
            // An empty box is stored by type: null for ARLISTAKOD, an empty text for a string
            // field, 0 for the rest. chooseLookupValue treats the same empty text and 0 as "no
            // value" when the record is loaded again.
            if (data.isNull())
                f->setValue(it.key() == QLatin1String("ARLISTAKOD")
                                ? QVariant()
                                : (f->dataType() == FieldType::String ? QVariant(QString()) : QVariant(0)));
            else
                f->setValue(data);
        } else if (auto* date = qobject_cast<QDateEdit*>(w)) {
            f->setValue(date->date() == date->minimumDate() ? QVariant() : QVariant(date->date()));
        } else {
            const QString text = controlText(it.key());
            // An emptied number becomes null, since an empty text is no number; an emptied text
            // field stores an empty text.
            f->setValue(text.isEmpty() && f->isNumeric() ? QVariant() : QVariant(text));
        }
    }
}

// Sets ok and returns the same value; on a refusal the message has already been shown. A table
// whose key column has no entry passes, as there is nothing the user could correct.
bool TTorzsSzerkForm::checkKey(bool& ok) {
    const QString table = TableName.toUpper();
    const QString keyColumn = KeyColumnOf(table);
    ok = true;
    if (!Controls.contains(keyColumn))
        return true;
    const QString key = trimmed(controlText(keyColumn));
    if (key.isEmpty())
        return ok = refuse(Msg::msgHianyzoKod, keyColumn);
    bool number = false;
    // Here the key is itself a percentage: 0 and 100 are both allowed, and so are fractions, while
    // 100.5 or a text is refused.
    if (table == QLatin1String("AFAKULCSOKHELY")) {
        double v = 0;
        number = ParseTypedNumber(key, v);
        if (!number || v < 0 || v > 100)
            return ok = refuse(
                       Msg::MSG_ERVENYTELEN_MEZOERTEK_HATAR.arg(QStringLiteral("0"), QStringLiteral("100")),
                       keyColumn);
        return true;
    }
    // These keys are taken as text, so being filled in is all that is asked of them here.
    if (table == QLatin1String("SZAMLATUKOR") || table == QLatin1String("IRSZAM"))
        return true;
    const qint64 whole = key.toLongLong(&number);
    // Separates two mistakes: a number that is not a whole one, such as a fraction, gets the
    // message about the code having to be above zero, while letters get the one about a wrong
    // code.
    if (!number) {
        double fraction = 0;
        number = ParseTypedNumber(key, fraction);
        return ok = refuse(number ? Msg::msgHibaKodLegyenNagyobbNullanal : Msg::msgHibasKod, keyColumn);
    }
    if (whole < 1)
        return ok = refuse(Msg::msgHibaKodLegyenNagyobbNullanal, keyColumn);
    return true;
}

// Checks the entries, moves them into the record, saves it and closes. Each refusal returns with
// the window still open and the entries as typed, so the user can correct them. The early checks
// read the entries and not the record, because the record receives them only in step 10.
void TTorzsSzerkForm::OKBtnClick() {
    DataSet* ds = dataSet();
    if (!ds)
        return;
    DbConnection& db = CompanyDb();
    const QString table = TableName.toUpper();
    const QString keyColumn = KeyColumnOf(table);
    const QString nameColumn = NameColumnOf(table);
    // 1. The name.
    if (Controls.contains(nameColumn) && trimmed(controlText(nameColumn)).isEmpty()) {
        refuse(Msg::msgHianyzoMegnevezes, nameColumn);
        return;
    }
    // 2. The key.
    bool ok = true;
    checkKey(ok);
    if (!ok)
        return;
    // 3. A new key is free.
    const QString key = trimmed(controlText(keyColumn));
    // Only for a new record: on a change the record's own row would be found and count as taken.
    // The key is compared as text, since the entry gives text while the column may be numeric.
    if (!ModifyFlag && Controls.contains(keyColumn)) {
        bool taken = false;
        if (table.startsWith(QLatin1String("UCSOPHELY"))) {
            // The last character of the table name is the group: UCSOPHELY2 gives 2. The same code
            // may therefore exist once in each group of ucsop, and the new record gets the group
            // its code was checked against.
            const int group = table.right(1).toInt();
            taken =
                db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM ucsop WHERE CAST(kod AS text) = ? AND "
                                         "csoport = ?)"),
                          {key, group})
                    .toBool();
            if (!taken && ds->findField(QStringLiteral("CSOPORT")))
                ds->fieldByName(QStringLiteral("CSOPORT")).setValue(group);
        } else if (table == QLatin1String("KSZCSOP")) {
            taken =
                db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM kszcsop WHERE CAST(kod AS text) = ?)"),
                          {key})
                    .toBool();
            if (!taken && ds->findField(QStringLiteral("CSOPORT")))
                ds->fieldByName(QStringLiteral("CSOPORT")).setValue(1);
        } else if (table != QLatin1String("AFAKULCSOKHELY") && IsPlainIdentifier(table) &&
                   IsPlainIdentifier(keyColumn)) {
            taken = db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE CAST(%2 AS text) = ?)")
                                  .arg(table, keyColumn),
                              {key})
                        .toBool();
        } else if (table == QLatin1String("AFAKULCSOKHELY")) {
            // The settings window's VAT rates: a rate given twice is refused.
            taken = db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM afakulcs WHERE kulcs = ?)"),
                              {AmountEdit::Parse(key)})
                        .toBool();
            if (taken) {
                refuse(Msg::msgLetezoKulcs, keyColumn);
                return;
            }
        }
        if (taken) {
            refuse(table == QLatin1String("IRSZAM") ? Msg::msgLetezoIrsz : Msg::msgLetezoKod, keyColumn);
            return;
        }
    }
    // 4. A repeated name.
    if (DuplicateNameMode != 0 && Controls.contains(nameColumn)) {
        // AFAKULCSOKHELY and the UCSOPHELY names are the editor's own; the rows are in afakulcs
        // and ucsop, as in the key check above.
        const QString realTable = table == QLatin1String("AFAKULCSOKHELY")       ? QStringLiteral("AFAKULCS")
                                  : table.startsWith(QLatin1String("UCSOPHELY")) ? QStringLiteral("UCSOP")
                                                                                 : table;
        int rows = 0;
        try {
            if (IsPlainIdentifier(realTable) && IsPlainIdentifier(nameColumn) &&
                IsPlainIdentifier(keyColumn)) {
                QString sql =
                    QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(realTable, nameColumn);
                QVariantList params{trimmed(controlText(nameColumn))};
                // The record being changed is left out by its key; otherwise saving it under an
                // unchanged name would count as a repeat.
                if (ModifyFlag) {
                    sql += QStringLiteral(" AND CAST(%1 AS text) <> ?").arg(keyColumn);
                    params << key;
                }
                // The savepoint is released only after the count has succeeded. If the query
                // fails, the count is taken as 0, so this question alone does not stop the saving.
                Savepoint savepoint(db);
                rows = db.scalar(sql, params).toInt();
                savepoint.release();
            }
        } catch (const std::exception&) {
            rows = 0;
        }
        if (rows > 0) {
            if (DuplicateNameMode == 2) {
                refuse(Msg::msgLetezoKod, nameColumn);
                return;
            }
            const QString question =
                Msg::msgLetezoMegnevezes.text() + QLatin1Char('\n') + Msg::MSG_VAN_VISSZAIG_KERDES.text();
            if (AskQuestion(MessageText::keyedText(QStringLiteral("msgLetezoMegnevezes"), question)) != mrYes)
                return;
        }
    }
    // 5 to 9. The rules of single tables.
    if (table == QLatin1String("CRM_PROJEKT") && trimmed(controlText(nameColumn)).isEmpty()) {
        refuse(Msg::msgHianyzoProjektNev, nameColumn);
        return;
    }
    if (table == QLatin1String("CRM_UGYINTEZO")) {
        if (trimmed(controlText(QStringLiteral("NEV"))).isEmpty()) {
            refuse(Msg::msgHianyzoUgyintezoNev, QStringLiteral("NEV"));
            return;
        }
        const QString login = controlText(QStringLiteral("LOGINNAME_ID"));
        if (login.isEmpty()) {
            refuse(Msg::msgHianyzoFelhasznalo, QStringLiteral("LOGINNAME_ID"));
            return;
        }
        // A login belongs to one clerk at most; the message adds the name of the one who already
        // has it. A change is not checked here.
        if (!ModifyFlag) {
            QSqlQuery q =
                db.exec(QStringLiteral("SELECT loginname_id, nev FROM crm_ugyintezo WHERE loginname_id = ?"),
                        {login});
            if (q.next()) {
                refuse(MessageText::keyedText(QStringLiteral("msgUgyintezoFoglalt"),
                                              Msg::msgUgyintezoFoglalt.text() + QLatin1Char('\n') +
                                                  q.value(1).toString()),
                       QStringLiteral("LOGINNAME_ID"));
                return;
            }
        }
    }
    if (table == QLatin1String("CRM_MEGKERESES_EREDMENY")) {
        const int type = controlText(QStringLiteral("ALAP_BIZONYLATTIPUS")).toInt();
        // Type 0 means none is chosen, and any number of rows may have that. Any other type may
        // belong to one row only, and the message names the row holding it.
        if (type != 0) {
            QString sql = QStringLiteral(
                "SELECT megnevezes FROM crm_megkereses_eredmeny WHERE alap_bizonylattipus = ?");
            QVariantList params{type};
            if (ModifyFlag) {
                sql += QStringLiteral(" AND CAST(kod AS text) <> ?");
                params << m_shownCode;
            }
            QSqlQuery q = db.exec(sql, params);
            if (q.next()) {
                refuse(MessageText::keyedText(QStringLiteral("msgBizonylattipusFoglalt"),
                                              Msg::msgBizonylattipusFoglalt.text() + QLatin1Char('\n') +
                                                  q.value(0).toString()),
                       QStringLiteral("ALAP_BIZONYLATTIPUS"));
                return;
            }
        }
    }
    if (table == QLatin1String("CRM_UGYFEL_KEDVEZMENYEK")) {
        // The customer's discount dialog asks for the rate in words of its own under the same key:
        // the editor's sentence is a text of this window.
        const MessageText noDiscount =
            MessageText::keyedText(QStringLiteral("msgHianyzoKedvezmeny"),
                                   GetComponentFormTextOr(QStringLiteral("msgHianyzoKedvezmeny"), this,
                                                          QStringLiteral("Nem adta meg a kedvezményt!")));
        // One row per field with its three messages: missing, not a number, not above zero. KULCS
        // is checked completely before SAV, so only the first mistake is reported at a time.
        const struct {
            const char* field;
            MessageText missing;
            const MessageConstant& wrong;
            const MessageConstant& notPositive;
        } checks[] = {{"KULCS", noDiscount, Msg::msgHibasKedvezmeny, Msg::msgHibaKedvLegyenNagyobbNullanal},
                      {"SAV", Msg::msgHianyzoSav, Msg::msgHibasSav, Msg::msgHibaSavLegyenNagyobbNullanal}};
        for (const auto& c : checks) {
            const QString text = trimmed(controlText(QLatin1String(c.field)));
            if (text.isEmpty())
                return void(refuse(c.missing, QLatin1String(c.field)));
            double w = 0;
            const bool number = ParseTypedNumber(text, w);
            if (!number)
                return void(refuse(c.wrong, QLatin1String(c.field)));
            if (w <= 0)
                return void(refuse(c.notPositive, QLatin1String(c.field)));
        }
        // Bands are compared at two decimals, so 5.004 clashes with a stored 5.00 while 5.01 does
        // not. Rounding both sides also keeps tiny differences of floating-point values from
        // hiding a repeat.
        const double band = AmountEdit::Parse(controlText(QStringLiteral("SAV"))).toDouble();
        QString sql =
            QStringLiteral("SELECT sav FROM crm_ugyfel_kedvezmenyek WHERE round(CAST(sav AS numeric), 2) = "
                           "round(CAST(? AS numeric), 2)");
        QVariantList params{band};
        if (ModifyFlag) {
            sql += QStringLiteral(" AND CAST(kod AS text) <> ?");
            params << m_shownCode;
        }
        QSqlQuery q = db.exec(sql, params);
        if (q.next()) {
            refuse(
                MessageText::keyedText(QStringLiteral("msgSavLetezik"),
                                       Msg::msgSavLetezik.text() + QLatin1Char('\n') + q.value(0).toString()),
                QStringLiteral("SAV"));
            return;
        }
    }
    // Exactly one of the price list and the discount rate must be given: none is refused first,
    // then both. The focus goes to the price list in either case.
    if (table == QLatin1String("AKTUALISKEDVEZMENYEK")) {
        const QString list = controlText(QStringLiteral("ARLISTAKOD"));
        const QString rate = controlText(QStringLiteral("KEDVEZMENYKULCS"));
        if (list.isEmpty() && rate.isEmpty()) {
            refuse(Msg::msgArlstKedvKiKellValaszatni, QStringLiteral("ARLISTAKOD"));
            return;
        }
        if (!list.isEmpty() && !rate.isEmpty()) {
            refuse(Msg::msgArlstKedvCsakAzEgyiket, QStringLiteral("ARLISTAKOD"));
            return;
        }
        const QDate from = QDate::fromString(controlText(QStringLiteral("IDOPONTTOL")), Qt::ISODate);
        const QDate to = QDate::fromString(controlText(QStringLiteral("IDOPONTIG")), Qt::ISODate);
        // The order is tested only if both dates are filled in, so either end may stay open. A
        // period of a single day, with equal dates, is accepted.
        if (from.isValid() && to.isValid() && to < from) {
            refuse(Msg::msgKezdoNagyobbZaronal, QStringLiteral("IDOPONTIG"));
            return;
        }
    }
    // 10. The values go into the record; a required field must hold one.
    writeControlsToFields();
    // Reads the record and not the entries, so a required field without an entry is checked as
    // well. A number 0 counts as a value; a text of blanks does not.
    for (Field* f : ds->fields()) {
        if (!f->required || f->isCalculated() || f->readOnly)
            continue;
        const QVariant v = f->value();
        if (v.isNull() || v.toString().trimmed().isEmpty()) {
            refuse(Msg::MSG_HIANYZO_MEZO.arg(f->displayLabel), f->fieldName());
            return;
        }
    }
    // 11. The other languages take the current one's name where they are empty; the record goes.
    const int n = CurrentLanguageNumberPlusOne();
    for (const char* base : {"MEGNEVEZES", "MUNMEGNEV", "RESZNEV"}) {
        const QString current =
            n == 1 ? QString::fromLatin1(base) : QString::fromLatin1(base) + QString::number(n);
        Field* source = ds->findField(current);
        if (!source)
            continue;
        // With language 2 current, MEGNEVEZES2 is copied into MEGNEVEZES and MEGNEVEZES3 to
        // MEGNEVEZES6, but just where these exist and are empty. A name already given in another
        // language is left as it is.
        for (int language = 1; language <= 6; ++language) {
            Field* target =
                ds->findField(language == 1 ? QString::fromLatin1(base)
                                            : QString::fromLatin1(base) + QString::number(language));
            if (target && target != source && target->value().toString().isEmpty())
                target->setValue(source->value());
        }
    }
    try {
        // If the post reports failure without an exception, the window stays open and nothing
        // below runs.
        if (!ds->post())
            return;
        // Hands the saved key to the caller as a number. It is 0 when the data set has no such
        // column or the key is not a whole number.
        Tag = ds->findField(keyColumn) ? ds->fieldValue(keyColumn).toInt() : 0;
        const QVariant savedKey = ds->findField(keyColumn) ? ds->fieldValue(keyColumn) : QVariant();
        // Labels and number formats belong to the field objects and were set from outside the
        // query. They are remembered before the reopening and put back after it, so the caller's
        // list keeps its look.
        QHash<QString, std::pair<QString, QString>> formats;
        QHash<QString, QString> labels;
        for (Field* f : ds->fields()) {
            labels.insert(f->fieldName(), f->displayLabel);
            formats.insert(f->fieldName(), {f->displayFormat, f->editFormat});
        }
        // A query reads the saved record back; an in-memory table keeps it as it is.
        if (qobject_cast<SqlDataSet*>(ds)) {
            ds->close();
            ds->open();
        }
        // The caller reloads its list itself here, so the labels and formats are not put back.
        if (CrmSettings && ReloadCallerList) {
            ReloadCallerList();
        } else {
            for (Field* f : ds->fields()) {
                if (labels.contains(f->fieldName()))
                    f->displayLabel = labels.value(f->fieldName());
                if (f->isNumeric() && formats.contains(f->fieldName())) {
                    f->displayFormat = formats.value(f->fieldName()).first;
                    f->editFormat = formats.value(f->fieldName()).second;
                }
            }
        }
        // After the reopening the current row need no longer be the saved one, so it is looked up
        // by the key read before the closing.
        if (savedKey.isValid())
            ds->locate(keyColumn, {savedKey});
    } catch (const EDbError& error) {
        // The CRM's clerks and positions, which the server writes only for users holding the right.
        const bool crmClerks = TableName.compare(QLatin1String("crm_ugyintezo"), Qt::CaseInsensitive) == 0 ||
                               TableName.compare(QLatin1String("crm_beosztas"), Qt::CaseInsensitive) == 0;
        // 42501 is the SQLSTATE for insufficient privilege. For these two tables it gets a message
        // of its own; every other error shows its own text. Either way the window stays open with
        // the entries intact.
        if (crmClerks && error.sqlState() == QLatin1String("42501"))
            ShowError(Msg::MSG_NINCS_JOGA_KAPCSOLATTARTOT_ROGZITENI);
        else
            ShowError(ErrorText(error));
        return;
    } catch (const std::exception& error) {
        ShowError(ErrorText(error));
        return;
    }
    done(mrOk);
}

// Every way of closing passes here, Escape and the window's close button included; those arrive as
// Rejected and are turned into mrCancel. The order matters: the record is cancelled while Source
// is still set, and the inputs are cleared last.
void TTorzsSzerkForm::done(int result) {
    const int r = result == QDialog::Rejected ? int(mrCancel) : result;
    // Takes the focus off the entry before it is deleted below. Leaving it may still emit
    // editingFinished, whose handler needs live entries.
    CancelBtn->setFocus();
    // After a successful save the record is no longer being edited, so this undoes only an
    // abandoned change, with any values that were carried straight into the record.
    if (DataSet* ds = dataSet(); ds && ds->isEditing())
        ds->cancel();
    freeControls();
    QDialog::done(r);
    ResetInputs();
}

} // namespace cv::products
