// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/CustomerWidgets.h"

#include "common/LanguageFormats.h"
#include "common/ListFilters.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NumberEntry.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/DbConnection.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cv {

namespace {
// Creates and fills the controls that the customer windows are put together from. Most captioned
// builders pass through this template, which sets the object name and text kind and returns the
// same pointer, so the concrete type is kept. Object names matter beyond translation:
// ShowGroupTitles finds the boxes made by AddGroupPage by name. Check lists are filled from the
// database into a list and a box whose rows run in the same order. For dates, NewDateEdit, DateOf
// and SetDate share one convention: the box's minimum date means that no date is given.
template <class T> T* named(T* w, const QString& name, TextKind kind) {
    w->setObjectName(name);
    DeclareTextKind(w, kind);
    return w;
}
} // namespace

QPushButton* NewButton(const QString& name, const QString& caption, QWidget* parent) {
    return named(new QPushButton(caption, parent), name, TextKind::Caption);
}

QCheckBox* NewCheckBox(const QString& name, const QString& caption, QWidget* parent) {
    return named(new QCheckBox(caption, parent), name, TextKind::Caption);
}

QRadioButton* NewRadioButton(const QString& name, const QString& caption, QWidget* parent) {
    return named(new QRadioButton(caption, parent), name, TextKind::Caption);
}

QGroupBox* NewGroupBox(const QString& name, const QString& title, QWidget* parent) {
    return named(new QGroupBox(title, parent), name, TextKind::Caption);
}

QLineEdit* NewEdit(const QString& name, int maxLength, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Zero or a negative length leaves Qt's own limit in place.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QComboBox* NewCombo(const QString& name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

QAction* NewAction(const QString& name, const QString& caption, QObject* parent) {
    return named(new QAction(caption, parent), name, TextKind::Caption);
}

QDateEdit* NewDateEdit(const QString& name, QWidget* parent, const QDate& lowest, const QDate& highest) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    SetDateEditFormat(d);
    // The range starts one day below `lowest`, so that `lowest` itself can still be entered. With
    // the default, 31 December 1899 is the "no date" day and 1 January 1900 the first real one.
    d->setDateRange(lowest.addDays(-1), highest);
    // Qt shows this text instead of the minimum date. It is a space because an empty text would
    // switch the feature off and the date would appear.
    d->setSpecialValueText(QStringLiteral(" "));
    // Has to follow setDateRange, since the minimum is only then the "no date" day.
    d->setDate(d->minimumDate());
    return d;
}

QDate DateOf(const QDateEdit* edit) {
    return edit->date() == edit->minimumDate() ? QDate() : edit->date();
}

void SetDate(QDateEdit* edit, const QDate& date) {
    // A null date is turned into the minimum, which DateOf turns back into a null date.
    edit->setDate(date.isValid() ? date : edit->minimumDate());
}

void SetHint(QWidget* widget, const QString& hint) {
    widget->setToolTip(hint);
}

// A caller that has to tell a typed 0 from text that is no number must pass `ok`; the returned
// value alone does not show it.
double NumberOf(const QString& text, bool* ok) {
    double v = 0;
    const bool valid = ParseTypedNumber(text, v);
    if (ok)
        *ok = valid;
    return v;
}

QString NumberText(double value, int decimals) {
    // QLocale() is the application's default locale, so the decimal and grouping signs follow it.
    return QLocale().toString(value, 'f', decimals);
}

void AttachPeriodButton(QPushButton* button, QDateEdit* from, QDateEdit* to) {
    // The button is the connection's context, so the connection ends with it. The two date boxes
    // are held as plain pointers and must live as long as the button can be clicked.
    QObject::connect(button, &QPushButton::clicked, button, [button, from, to] {
        // The order is the period number given to SetPeriodDateEdits: 1 to 12 are the months, 13
        // to 16 the quarters, 17 and 18 the half years, 19 the whole year. The blank line in front
        // is 0.
        const MessageConstant* names[] = {
            &Msg::rsJanuar,     &Msg::rsFebruar,  &Msg::rsMarcius,    &Msg::rsAprilis,    &Msg::rsMajus,
            &Msg::rsJunius,     &Msg::rsJulius,   &Msg::rsAugusztus,  &Msg::rsSzeptember, &Msg::rsOktober,
            &Msg::rsNovember,   &Msg::rsDecember, &Msg::rs1_Negyedev, &Msg::rs2_Negyedev, &Msg::rs3_Negyedev,
            &Msg::rs4_Negyedev, &Msg::rs1_Felev,  &Msg::rs2_Felev,    &Msg::rsTeljesEv};
        QMenu menu(button);
        menu.addAction(QStringLiteral(" "))->setData(0);
        for (int i = 0; i < 19; ++i)
            menu.addAction(names[i]->text())->setData(i + 1);
        const QDate base = DateOf(from).isValid() ? DateOf(from) : QDate::currentDate();
        // The blank line takes index 0, so a month's number is also its index: a range that starts
        // in March preselects item 3. An empty start date preselects the current month.
        menu.setActiveAction(menu.actions().value(base.month()));
        // Leaving the menu without a choice gives null, and both dates stay as they are.
        if (QAction* chosen = menu.exec(button->mapToGlobal(QPoint(button->width(), 0))))
            SetPeriodDateEdits(from, to, chosen->data().toInt());
    });
}

QAction* AddMenuAction(QMenu* menu, QWidget* window, const char* name, const char* caption,
                       const QKeySequence& key) {
    QAction* a = NewAction(QString::fromLatin1(name), QString::fromUtf8(caption), window);
    a->setShortcut(key);
    menu->addAction(a);
    // A shortcut is active only through widgets the action belongs to, so the window gets the
    // action as well as the menu; a popup menu alone would not make the key work.
    window->addAction(a);
    return a;
}

QTabWidget* NewGroupTabs(QWidget* parent, const std::array<QListWidget**, 3>& customerGroups,
                         const std::array<QListWidget**, 3>& productGroups) {
    auto* tabs = new QTabWidget(parent);
    tabs->setUsesScrollButtons(false); // every page's tab in sight, in every language
    tabs->setObjectName(QStringLiteral("PageControl1"));
    // The arrays hold addresses of the caller's list pointers. AddGroupPage writes the new lists
    // through them, so the pointers are valid only after this call.
    AddGroupPage(tabs, QStringLiteral("tsUgyfelcsoportok"), QStringLiteral("Ügyfélcsoportok"),
                 QStringLiteral("gbU%1"), QStringLiteral("UCsoport%1Box"), customerGroups);
    AddGroupPage(tabs, QStringLiteral("tsTermekcsoportok"), QStringLiteral("Termékcsoportok"),
                 QStringLiteral("gbA%1"), QStringLiteral("ACsoport%1Box"), productGroups);
    return tabs;
}

namespace {
QString groupCaption(const char* key, int level) {
    const MessageConstant* defaults[] = {&Msg::rsCsoport1, &Msg::rsCsoport2, &Msg::rsCsoport3};
    // `level` must be 1 to 3, because it indexes the defaults. Level 2 reads the setting "Ugyfel
    // 2.csoport" for customers and falls back to rsCsoport2.
    return ReadCompanyLanguageSetting(QString::fromLatin1(key).arg(level), defaults[level - 1]->text());
}
} // namespace

QString CustomerGroupCaption(int level) {
    return groupCaption("Ugyfel %1.csoport", level);
}

QString ProductGroupCaption(int level) {
    return groupCaption("Aru %1.csoport", level);
}

void ShowGroupTitles(QWidget* window, const QString& boxName, QString (*caption)(int level)) {
    // With a box name such as "gbU%1" this looks for gbU1, gbU2 and gbU3 among all descendants; a
    // box that the window does not have is skipped.
    for (int level = 1; level <= 3; ++level)
        if (auto* g = window->findChild<QGroupBox*>(boxName.arg(level)))
            g->setTitle(caption(level));
}

QHBoxLayout* ButtonRow(const QList<QWidget*>& left, const QList<QWidget*>& right) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : left)
        row->addWidget(w);
    row->addStretch();
    for (QWidget* w : right)
        row->addWidget(w);
    return row;
}

QDialogButtonBox* NewOkCancelBox(QWidget* dialog, QPushButton*& ok, QPushButton*& cancel,
                                 QDialogButtonBox::ButtonRole cancelRole) {
    ok = NewButton(QStringLiteral("OKBtn"), QStringLiteral("O&K"), dialog);
    ok->setDefault(true);
    cancel = NewButton(QStringLiteral("CancelBtn"), QStringLiteral("Mégse"), dialog);
    auto* buttons = new QDialogButtonBox(dialog);
    // A button in ActionRole triggers neither accepted() nor rejected() of the box, so the dialog
    // must connect to the button's own click. The same holds for Cancel unless another role is
    // passed.
    buttons->addButton(ok, QDialogButtonBox::ActionRole);
    buttons->addButton(cancel, cancelRole);
    return buttons;
}

void AddFormRow(QFormLayout* form, QWidget* dialog, const char* labelName, const char* caption,
                QWidget* field, const char* hint) {
    form->addRow(NewCaptionLabel(QString::fromLatin1(labelName), QString::fromUtf8(caption), dialog), field);
    SetHint(field, QString::fromUtf8(hint));
}

QLabel* NewFieldLabel(const QString& name, const QString& caption, QWidget* field) {
    QLabel* label = NewCaptionLabel(name, caption, field->parentWidget());
    label->setBuddy(field);
    return label;
}

void ShowCheckList(const TSzuresCsoportList& list, QListWidget* box) {
    box->clear();
    // Items are added in list order, so row n of the box belongs to entry n of the list. Sorting
    // the box would break that match.
    for (const TSzuresCsoport& e : list) {
        auto* item = new QListWidgetItem(e.Megnevezes, box);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The user-checkable flag alone shows no check box; an item needs a check state as well.
        item->setCheckState(Qt::Unchecked);
    }
}

void FillCheckList(DbConnection& db, const QString& sql, TSzuresCsoportList& list, QListWidget* box) {
    list.clear();
    // The savepoint limits a failing statement to itself, so work already done in the surrounding
    // transaction is not given up with it.
    Savepoint sp(db);
    try {
        QSqlQuery q = db.exec(sql);
        while (q.next())
            list << TSzuresCsoport{q.value(0).toInt(), q.value(1).toString().trimmed(), false};
        sp.release();
    } catch (const std::exception&) {
        sp.rollback();
        // Entries read before the failure are dropped too, so the box filled below never shows
        // part of a code list. The error is not passed on.
        list.clear();
    }
    ShowCheckList(list, box);
}

void FillGroupCheckLists(DbConnection& db, const QString& table, TSzuresCsoportArray& lists,
                         const std::array<QListWidget*, 3>& boxes) {
    // Column and table names cannot be bound as parameters and go into the statement as text, so
    // `table` must come from the program and not from user input.
    const QString name = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
    for (int level = 1; level <= 3; ++level)
        FillCheckList(db,
                      QStringLiteral("SELECT kod, %1 FROM %2 WHERE csoport = %3 ORDER BY kod")
                          .arg(name, table)
                          .arg(level),
                      lists[size_t(level - 1)], boxes[size_t(level - 1)]);
}

void FillLedgerAccountCombos(DbConnection& db, const QList<QComboBox*>& combos) {
    for (QComboBox* c : combos) {
        c->clear();
        c->addItem(QString(), QString());
    }
    // An account is left out when another account number begins with its own: if 311 and 3111 both
    // exist, only 3111 is offered.
    QSqlQuery accounts = db.exec(QStringLiteral(
        "SELECT sz.fokszam, sz.megnevezes1 FROM szamlatukor sz WHERE NOT EXISTS (SELECT 1 FROM szamlatukor "
        "s2 "
        "WHERE s2.fokszam <> sz.fokszam AND s2.fokszam LIKE sz.fokszam || '%') ORDER BY sz.fokszam"));
    // The result is read once, and each row goes to all the combo boxes, so they share the same
    // order and item data.
    while (accounts.next())
        for (QComboBox* c : combos)
            c->addItem(accounts.value(0).toString() + QStringLiteral(" - ") + accounts.value(1).toString(),
                       accounts.value(0).toString());
}

QWidget* AddGroupPage(QTabWidget* tabs, const QString& pageName, const QString& caption,
                      const QString& boxName, const QString& listName,
                      const std::array<QListWidget**, 3>& lists) {
    auto* page = new QWidget;
    page->setObjectName(pageName);
    DeclareTextKind(page, TextKind::Caption);
    auto* row = new QHBoxLayout(page);
    for (int i = 0; i < 3; ++i) {
        QGroupBox* g = NewGroupBox(boxName.arg(i + 1), QString(), page);
        // Replaces the Caption kind set by NewGroupBox: the title is left to ShowGroupTitles,
        // which takes it from a caption function and not from the translation.
        DeclareTextKind(g, TextKind::None);
        *lists[size_t(i)] = new QListWidget(g);
        (*lists[size_t(i)])->setObjectName(listName.arg(i + 1));
        (new QVBoxLayout(g))->addWidget(*lists[size_t(i)]);
        row->addWidget(g);
    }
    // addTab makes the page a child of the tab widget, which from then on owns it; until here it
    // has no parent.
    tabs->addTab(page, caption);
    return page;
}

int ColumnWidthFor(int width, const QString& title) {
    // A title of 10 characters needs 13, so a width of 8 becomes 13 while a width of 20 stays.
    return std::max(width, int(title.size()) + 3);
}

void InstallHelp(QWidget* window, const QString& page) {
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), window);
    // The key works while any control of this window has the focus, but not from another window.
    help->setContext(Qt::WindowShortcut);
    QObject::connect(help, &QShortcut::activated, window, [page] { ShowHelpPage(page); });
}

void AcceptOnly(QLineEdit* edit, const QString& allowed) {
    // Escaping keeps signs such as "-" or "]" literal inside the brackets. Only the characters are
    // checked, not their order: with a comma allowed, "1,,2" can be typed, so the text still has
    // to be parsed. An empty box is accepted.
    const QString pattern = QStringLiteral("[0-9%1]*").arg(QRegularExpression::escape(allowed));
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

} // namespace cv
