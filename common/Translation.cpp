// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/Translation.h"

#include "common/DataModule.h"
#include "common/Language.h"
#include "common/MessageConstant.h"
#include "platform/TextFormat.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVector>

namespace cv {

namespace {

// Looks up texts in the language table and puts them on windows, lists and trees. Message look-ups
// go through MessageRows and window look-ups through FormRows; both keep the rows in memory as
// long as their query stays open and its loaded flag holds. TranslateComponentInColumn turns a
// window's rows into two maps by component name, and ApplyWindowTexts walks the owned objects and
// sets captions by declared kind, so DeclareTextKind has to come first. CloseLanguageQueries drops
// both flags, which makes the next look-up read the table again.
const char* const kTextKindProperty = "cvTextKind";
const char* const kTranslatesItselfProperty = "cvTranslatesItself";

// The rows of one open translation query, indexed by STR_KEY (the first row of a key wins, as a
// locate from the top would find it).
struct LanguageRows {
    QHash<QString, int> byKey;
    QVector<QStringList> cells; // lan1 .. lan6

    void load(DbQuery& query) {
        byKey.clear();
        cells.clear();
        for (query.first(); !query.eof(); query.next())
            add(query);
    }
    // The row the query stands on.
    void add(const DbQuery& query) {
        const QString key = query.text(QStringLiteral("str_key"));
        QStringList row;
        // Column lan1 lands at index 0 and lan6 at index 5, the numbering ValidLanguageIndex
        // returns.
        for (int n = 1; n <= 6; ++n)
            row << query.text(QStringLiteral("lan%1").arg(n));
        // The size before the append is the index of the new row. A repeated key still adds its
        // cells but keeps pointing at the first row.
        if (!byKey.contains(key))
            byKey.insert(key, int(cells.size()));
        cells.append(row);
    }
    bool has(const QString& key) const { return byKey.contains(key); }
    // Every key with its cell of one language.
    QHash<QString, QString> column(int languageIndex) const {
        QHash<QString, QString> texts;
        for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
            texts.insert(it.key(), cells[*it].value(languageIndex));
        return texts;
    }
    // The cell of a language index 0..5 of the key's row.
    QString cell(const QString& key, int languageIndex) const {
        // A missing key and an empty cell both give an empty text; callers cannot tell them apart.
        const auto it = byKey.constFind(key);
        return it == byKey.constEnd() ? QString() : cells[*it].value(languageIndex);
    }
};

// The message rows, read once when the message query opens; rebuilt whenever the query was closed.
LanguageRows g_messages;
// Kept beside the query's open state because the query can be open while reading its rows has
// failed halfway.
bool g_messagesLoaded = false;

// The 'D', 'N' and 'H' rows of the windows read since the dynamic query was opened, by kind and
// window: a window translated again (the main window at each language switch and several times while
// it builds itself) reads its rows once.
constexpr int kCachedWindows = 64;
QHash<QString, LanguageRows> g_formRows;
bool g_formLoaded = false;

bool SystemConnected() {
    return HasDataModule() && DataModule().SystemConnection().isOpen();
}

// The zero-based index of a code LAN1 .. LAN6; -1 for any other code.
int ValidLanguageIndex(const QString& languageCode) {
    // The position in this list is the language index, so the order matters; "lan2" in any case
    // gives 1.
    static const QStringList codes{QStringLiteral("LAN1"), QStringLiteral("LAN2"), QStringLiteral("LAN3"),
                                   QStringLiteral("LAN4"), QStringLiteral("LAN5"), QStringLiteral("LAN6")};
    return int(codes.indexOf(languageCode.toUpper()));
}

const LanguageRows& MessageRows() {
    DbQuery& query = DataModule().LanguageMessageQuery();
    if (!query.isOpen() || !g_messagesLoaded) {
        // Dropped before the work and set only after load, so an exception in between leads to a
        // new reading. A query that is still open is then read from its first row without running
        // the statement again.
        g_messagesLoaded = false;
        if (!query.isOpen()) {
            query.setSql(QStringLiteral("SELECT * FROM language WHERE o_type='M' ORDER BY str_key"));
            query.open();
        }
        g_messages.load(query);
        g_messagesLoaded = true;
    }
    return g_messages;
}

// Opens the dynamic query on the rows of a window unless they were read already while it stayed
// open: its captions, hints and texts ('N', 'H', 'D') in one statement, the rows of each kind apart.
const LanguageRows& FormRows(const QString& kind, const QString& windowName) {
    static const QStringList kinds{QStringLiteral("N"), QStringLiteral("H"), QStringLiteral("D")};
    DbQuery& query = DataModule().LanguageFormQuery();
    // The control character keeps kind and window name apart in the cache key.
    const auto keyOf = [&windowName](const QString& k) { return k + QChar(0x1f) + windowName; };
    // A query closed elsewhere means the rows may be out of date, so everything cached goes, not
    // just this window.
    if (!query.isOpen() || !g_formLoaded)
        g_formRows.clear();
    else if (const auto it = g_formRows.constFind(keyOf(kind)); it != g_formRows.constEnd())
        return *it;
    // Stays false until the new rows are stored; if the statement fails, the next call starts with
    // an empty cache.
    g_formLoaded = false;
    // The size counts one entry per kind and window. A window read through the three kinds adds
    // three, so 21 windows make 63 entries, the 22nd makes 66, and the next new window empties the
    // cache first.
    if (g_formRows.size() >= kCachedWindows)
        g_formRows.clear();
    query.close();
    if (kinds.contains(kind)) {
        query.setSql(QStringLiteral(
            "SELECT * FROM language WHERE o_type IN ('N', 'H', 'D') AND frm=:frm ORDER BY o_type, str_key"));
    } else {
        query.setSql(
            QStringLiteral("SELECT * FROM language WHERE o_type=:kind AND frm=:frm ORDER BY str_key"));
        query.setParam(QStringLiteral("kind"), kind);
    }
    query.setParam(QStringLiteral("frm"), windowName);
    query.open();
    QHash<QString, LanguageRows> read;
    // Every requested kind gets an entry even without rows. A window that has no hints is thus
    // remembered as read and does not query the server again.
    for (const QString& k : kinds.contains(kind) ? kinds : QStringList{kind})
        read.insert(k, {});
    // The kind is trimmed because a padded value would open an entry of its own instead of filling
    // the prepared one.
    for (query.first(); !query.eof(); query.next())
        read[query.text(QStringLiteral("o_type")).trimmed()].add(query);
    for (auto it = read.begin(); it != read.end(); ++it)
        g_formRows.insert(keyOf(it.key()), std::move(it.value()));
    g_formLoaded = true;
    // The reference points into the cache, and the next call may clear or rehash it. Callers take
    // their cell or column at once and keep no reference.
    return g_formRows[keyOf(kind)];
}

bool SkipsSubtree(const QObject* object) {
    if (object->property(kTranslatesItselfProperty).toBool())
        return true;
    // Another window translates itself under its own name; pop-up menus belong to their window.
    const auto* widget = qobject_cast<const QWidget*>(object);
    // A menu counts as a window in Qt, hence the exception: without it the actions of a pop-up
    // menu would be left out.
    return widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget);
}

// What the window owns, in creation order: its children and theirs, without the parts of embedded
// frames, docked lists and other windows (those themselves are included, they may carry a caption).
void CollectOwned(QObject* parent, QList<QObject*>& out) {
    for (QObject* child : parent->children()) {
        out.append(child);
        if (!SkipsSubtree(child))
            CollectOwned(child, out);
    }
}

void SetCaption(QObject* component, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(component)) {
        action->setText(text);
        return;
    }
    auto* widget = qobject_cast<QWidget*>(component);
    if (!widget) {
        // Objects that are neither action nor widget take the text as a property that their owner
        // can read.
        component->setProperty("caption", text);
        return;
    }
    // The menu test has to stand before isWindow(): a pop-up menu is a window too and would get a
    // window title instead of its menu title.
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(text);
    else if (auto* menu = qobject_cast<QMenu*>(widget))
        menu->setTitle(text);
    else if (auto* dock = qobject_cast<QDockWidget*>(widget))
        dock->setWindowTitle(text);
    else if (widget->isWindow())
        widget->setWindowTitle(text);
    else if (auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
             stack && qobject_cast<QTabWidget*>(stack->parentWidget())) {
        // Pages of a QTabWidget sit in its inner QStackedWidget, so the tab widget is the
        // grandparent, and the text goes on the tab, not on the page.
        auto* tabs = static_cast<QTabWidget*>(stack->parentWidget());
        tabs->setTabText(tabs->indexOf(widget), text);
    } else
        widget->setWindowTitle(text); // a panel: its caption
}

void SetEditText(QObject* component, const QString& text) {
    // All three editors take the text literally; markup in a row shows as typed.
    if (auto* edit = qobject_cast<QLineEdit*>(component))
        edit->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(component))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(component))
        rich->setPlainText(text);
    else
        component->setProperty("text", text);
}

void ApplyNameRow(QObject* component, const QString& text) {
    // The declared kind decides, not the class. A component nobody declared is None, and its row
    // is ignored.
    switch (DeclaredTextKind(component)) {
    case TextKind::Caption:
    case TextKind::RibbonButton:
        SetCaption(component, text);
        break;
    case TextKind::Text:
        SetEditText(component, text);
        break;
    case TextKind::DisplayLabel:
        component->setProperty("displayLabel", text);
        break;
    case TextKind::None:
        break;
    }
}

// Visual controls, menu items and actions carry hints.
void ApplyHint(QObject* component, const QString& text) {
    // Unlike captions, hints need no declared kind; objects that are neither action nor widget are
    // passed over.
    if (auto* action = qobject_cast<QAction*>(component))
        action->setToolTip(text);
    else if (auto* widget = qobject_cast<QWidget*>(component))
        widget->setToolTip(text);
}

QString TranslatedKey(const QString& storedKey, const QString& text) {
    // At the first translation the shown text is itself the key. Later the stored key is used,
    // since the shown text is by then in another language and would find no row.
    return storedKey.isEmpty() ? text : storedKey;
}

} // namespace

QString LanguageColumnName(const QString& languageCode) {
    // The result is one of six fixed column names or empty, which lets TranslateBaseLanguageText
    // join it into its statement, where a parameter cannot stand for a column.
    const int index = ValidLanguageIndex(languageCode);
    return index < 0 ? QString() : QStringLiteral("lan%1").arg(index + 1);
}

QString GetMessageTextInColumn(const QString& key, const QString& languageCode) {
    const int index = ValidLanguageIndex(languageCode);
    if (index < 0)
        return QString();
    try {
        if (!SystemConnected())
            return QString();
        const LanguageRows& rows = MessageRows();
        const QString text = rows.cell(key, index);
        // An empty cell falls back to lan1, so a message not yet translated appears in Hungarian.
        // Only when that is empty too does the caller get nothing.
        return text.isEmpty() ? rows.cell(key, 0) : text;
    } catch (const std::exception&) {
        // This look-up gives nothing (the constant its default); the next one reads the rows again.
        g_messagesLoaded = false;
        // Closing may fail as well, for instance on a broken connection; that error is swallowed
        // so that a look-up does not raise a second one.
        try {
            DataModule().LanguageMessageQuery().close();
        } catch (const std::exception&) {
        }
        return QString();
    }
}

QString GetMessageText(const QString& key) {
    return GetMessageTextInColumn(key, CurrentLanguage());
}

QString GetBaseLanguageMessageText(const QString& key) {
    return GetMessageTextInColumn(key, BaseLanguage());
}

QString MessageTextInColumn(const MessageConstant& constant, const QString& languageCode,
                            const QVariantList& args) {
    QString text = GetMessageTextInColumn(constant.key(), languageCode);
    if (text.isEmpty())
        text = constant.defaultText();
    // FormatText runs only with arguments; without them placeholders in the text stay as they are.
    return args.isEmpty() ? text : FormatText(text, args);
}

QString TranslateBaseLanguageText(const QString& hungarian) {
    // Default language names read "Nyelv" followed by their number: look up the word, keep the digit.
    QString text = hungarian;
    QString suffix;
    // "Nyelv3" is split into "Nyelv" and "3", and the 3 is put back behind the translation. Only
    // texts of six characters qualify: "Nyelv10" is looked up whole.
    if (text.size() == 6 && text.startsWith(QLatin1String("nyelv"), Qt::CaseInsensitive)) {
        suffix = text.mid(5);
        text = text.left(5);
    }
    const QString column = LanguageColumnName(CurrentLanguage());
    if (column.isEmpty() || !SystemConnected())
        return hungarian;
    DbQuery& query = DataModule().SystemScratchQuery();
    QString result = hungarian;
    try {
        // The scratch query is shared, so whatever it had open is closed here and its statement
        // replaced; it is left closed and empty at the end, after an error too.
        query.close();
        query.sql = QStringList{QStringLiteral("SELECT ") + column + QStringLiteral(" AS txt FROM language "),
                                QStringLiteral("WHERE o_type = 'M' "),
                                QStringLiteral("  AND upper(cast(lan1 as varchar(100))) = upper(:text)")};
        query.clearParams();
        // Cut to the 100 characters that the cast keeps of lan1, so both sides compare over the
        // same length, without regard to case.
        query.setParam(QStringLiteral("text"), text.left(100));
        query.open();
        // An empty cell of the chosen language falls back to the Hungarian text, as messages do.
        if (!query.eof() && !query.text(QStringLiteral("txt")).isEmpty())
            result = query.text(QStringLiteral("txt")) + suffix;
    } catch (const std::exception&) {
        result = hungarian;
    }
    query.close();
    query.sql.clear();
    query.clearParams();
    return result;
}

void TranslateStrings(QStringList& entries) {
    // Entries are keys before the call and texts after it, and no key is kept. Fill the list with
    // keys again before translating it into another language. An entry without a message stays as
    // it is.
    for (QString& entry : entries) {
        const QString text = GetMessageText(entry);
        if (!text.isEmpty())
            entry = text;
    }
}

void TranslateStrings(QComboBox* combo) {
    for (int i = 0; i < combo->count(); ++i) {
        const QString key =
            TranslatedKey(combo->itemData(i, TranslationKeyRole).toString(), combo->itemText(i));
        // Stored before the text changes, and also when no message is found, so the next language
        // switch starts from the same key.
        combo->setItemData(i, key, TranslationKeyRole);
        const QString text = GetMessageText(key);
        if (!text.isEmpty())
            combo->setItemText(i, text);
    }
}

void TranslateCheckListItems(QListWidget* list) {
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const QString key = TranslatedKey(item->data(TranslationKeyRole).toString(), item->text());
        // Works like the combo box version. Changing data or text makes the list emit itemChanged,
        // so a connected slot runs during the translation.
        item->setData(TranslationKeyRole, key);
        const QString text = GetMessageText(key);
        if (!text.isEmpty())
            item->setText(text);
    }
}

QString GetFormTextInColumn(const QString& windowName, const QString& key, const QString& languageCode) {
    const int index = ValidLanguageIndex(languageCode);
    if (index < 0)
        return QString();
    try {
        if (!SystemConnected())
            return QString();
        // Window texts have no fallback to Hungarian: an empty cell gives an empty text, and
        // GetComponentFormTextOr is there for callers with a default. On an error FormRows has
        // already dropped its flag, so the handler has nothing to reset.
        return FormRows(QStringLiteral("D"), windowName).cell(key, index);
    } catch (const std::exception&) {
        return QString();
    }
}

QString GetFormText(const QString& windowName, const QString& key) {
    return GetFormTextInColumn(windowName, key, CurrentLanguage());
}

QString GetBaseLanguageFormText(const QString& windowName, const QString& key) {
    return GetFormTextInColumn(windowName, key, BaseLanguage());
}

QString GetComponentFormText(const QString& key, const QObject* component) {
    // Without a component the rows of an empty window name are searched.
    return GetFormText(component ? component->objectName() : QString(), key);
}

QString GetComponentFormTextOr(const QString& key, const QObject* component, const QString& hungarian) {
    const QString text = GetComponentFormText(key, component);
    return text.isEmpty() ? hungarian : text;
}

QString GetNameTextInColumn(const QString& windowName, const QString& key, const QString& languageCode) {
    const int index = ValidLanguageIndex(languageCode);
    if (index < 0 || !SystemConnected())
        return QString();
    // There is no handler here: a database error reaches the caller, unlike in
    // GetFormTextInColumn.
    return FormRows(QStringLiteral("N"), windowName).cell(key, index);
}

QString GetNameText(const QString& windowName, const QString& key) {
    return GetNameTextInColumn(windowName, key, CurrentLanguage());
}

void TranslateTreeNodes(QTreeWidget* tree, const QObject* windowComponent) {
    QList<QTreeWidgetItem*> pending;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        pending.append(tree->topLevelItem(i));
    // Goes level by level, adding the children of a node before its own text is set. The key comes
    // from the node's user data, not from its text: data 12 looks up "TREE_12", so the tree can be
    // translated again at any time.
    while (!pending.isEmpty()) {
        QTreeWidgetItem* item = pending.takeFirst();
        for (int i = 0; i < item->childCount(); ++i)
            pending.append(item->child(i));
        const QString text = GetComponentFormText(
            QStringLiteral("TREE_") + item->data(0, Qt::UserRole).toString(), windowComponent);
        if (!text.isEmpty())
            item->setText(0, text);
    }
}

void DeclareTextKind(QObject* component, TextKind kind) {
    // Held as a dynamic property of the object, so it lasts as long as the object and needs no
    // clean-up.
    component->setProperty(kTextKindProperty, int(kind));
}

TextKind DeclaredTextKind(const QObject* component) {
    const QVariant kind = component->property(kTextKindProperty);
    return kind.isValid() ? TextKind(kind.toInt()) : TextKind::None;
}

void DeclareTranslatesItself(QObject* component, bool translatesItself) {
    // Read by SkipsSubtree: the object itself still gets its own caption and hint from the
    // surrounding window, only what lies below it is left out.
    component->setProperty(kTranslatesItselfProperty, translatesItself);
}

void TranslateComponent(QObject* owner) {
    TranslateComponentInColumn(owner, owner->objectName(), CurrentLanguage());
}

void TranslateComponentByName(QObject* owner, const QString& languageCode) {
    TranslateComponentInColumn(owner, owner->objectName(), languageCode);
}

void TranslateComponentInColumn(QObject* owner, const QString& windowName, const QString& languageCode) {
    if (!HasDataModule())
        return;
    DbQuery& query = DataModule().LanguageFormQuery();
    // Without an open connection the window keeps the texts it has.
    if (!query.connection() || !query.connection()->isOpen())
        return;
    const int index = ValidLanguageIndex(languageCode);
    if (index < 0)
        return;

    // column() returns a copy. That is needed here, because the FormRows call for the hints may
    // empty the cache before the captions are used.
    const QHash<QString, QString> captions = FormRows(QStringLiteral("N"), windowName).column(index);
    // Hints are looked up under the owner's own name.
    const QHash<QString, QString> hints = FormRows(QStringLiteral("H"), owner->objectName()).column(index);
    ApplyWindowTexts(owner, captions, hints);
}

void SetComponentCaption(QObject* component, const QString& text) {
    SetCaption(component, text);
}

void ApplyWindowTexts(QObject* owner, const QHash<QString, QString>& captions,
                      const QHash<QString, QString>& hints) {
    // The list is complete before the first text is set, and it does not contain the owner, which
    // is handled separately below.
    QList<QObject*> owned;
    CollectOwned(owner, owned);

    // Captions and texts: a row with an empty cell empties the text it names.
    for (QObject* component : owned) {
        const auto it = captions.constFind(component->objectName());
        if (!component->objectName().isEmpty() && it != captions.constEnd())
            ApplyNameRow(component, *it);
    }
    // The owner's row goes to its window title whatever kind was declared for it; only an owner
    // that is no widget goes by its kind.
    if (const auto it = captions.constFind(owner->objectName()); it != captions.constEnd()) {
        if (auto* window = qobject_cast<QWidget*>(owner))
            window->setWindowTitle(*it);
        else
            ApplyNameRow(owner, *it);
    }
    // Ribbon buttons end with their own row's text, even where their actions have rows too.
    for (QObject* component : owned) {
        const auto it = captions.constFind(component->objectName());
        if (DeclaredTextKind(component) == TextKind::RibbonButton && it != captions.constEnd())
            SetCaption(component, *it);
    }
    // The owner itself gets no hint, as it is not in the list.
    for (QObject* component : owned) {
        const auto it = hints.constFind(component->objectName());
        if (!component->objectName().isEmpty() && it != hints.constEnd())
            ApplyHint(component, *it);
    }
}

void CloseLanguageQueries() {
    // Both flags drop before anything can return or fail, so old rows are not used again even if a
    // close raises. The cached window rows stay in memory until FormRows sees its flag and clears
    // them.
    g_messagesLoaded = false;
    g_formLoaded = false;
    if (!HasDataModule())
        return;
    DataModule().LanguageMessageQuery().close();
    DataModule().LanguageFormQuery().close();
    DataModule().SystemScratchQuery().close();
}

} // namespace cv
