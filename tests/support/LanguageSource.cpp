// SPDX-License-Identifier: LicenseRef-Corvantis
#include "support/LanguageSource.h"

#include "common/Field.h"
#include "common/LangSource.h"
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/Messages.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTabWidget>

namespace cv::test {

QList<LanguageRow> ReadLanguageSource(const QStringList& folders) {
    // Read as the build reads it: a row that two files list with the same texts is one row.
    lang::LangSource source;
    for (const QString& folder : folders)
        source.addFolder(folder);
    QList<LanguageRow> rows;
    for (const lang::LangRow& r : source.rows())
        rows << LanguageRow{QString(r.type), r.frm, r.key, r.hu, r.en, r.de};
    return rows;
}

void LoadLanguageRows(DbConnection& system, const QList<LanguageRow>& rows) {
    // Rows of an earlier load go first, so the table ends up with the given rows and nothing else.
    system.exec(QStringLiteral("DELETE FROM language"));
    for (const LanguageRow& r : rows)
        system.exec(QStringLiteral("INSERT INTO language (o_type, frm, str_key, lan1, lan2, lan3) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {r.type, r.form, r.key, r.hu, r.en, r.de});
    CloseLanguageQueries();
}

QString ShownText(QObject* o) {
    if (auto* a = qobject_cast<QAction*>(o))
        return a->text();
    if (auto* l = qobject_cast<QLabel*>(o))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(o))
        return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(o))
        return g->title();
    if (auto* m = qobject_cast<QMenu*>(o))
        return m->title();
    // The casts above must come first: labels, buttons, groups and menus are widgets too, and a
    // pop-up menu even counts as a window, so here it would give its window title instead of its
    // menu title.
    if (auto* w = qobject_cast<QWidget*>(o)) {
        if (w->isWindow())
            return w->windowTitle();
        // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the page's
        // grandparent. For a grandchild that is no page, indexOf gives -1 and the tab text is
        // empty.
        if (auto* tabs =
                qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            return tabs->tabText(tabs->indexOf(w));
    }
    // An object without this property yields an invalid QVariant, hence an empty string, which
    // callers take as "shows no text".
    return o->property("displayLabel").toString();
}

QWidget* OwnerWindow(QObject* o) {
    // The walk starts at the object itself, so a window is its own owner. Menus are stepped over
    // although Qt makes them windows. Null, or a chain without a window, gives nullptr.
    for (QObject* p = o; p; p = p->parent())
        if (auto* w = qobject_cast<QWidget*>(p); w && w->isWindow() && !qobject_cast<QMenu*>(w))
            return w;
    return nullptr;
}

QHash<QString, const MessageConstant*> MessageCatalogue() {
    QHash<QString, const MessageConstant*> all;
    // If two constants shared a key, the later one would replace the earlier.
    for (const MessageConstant* m : AllMessageConstants())
        all.insert(m->key(), m);
    return all;
}

QStringList UntranslatedMessageRows(const QList<LanguageRow>& rows, int* checked) {
    const QHash<QString, const MessageConstant*> all = MessageCatalogue();
    QStringList wrong;
    int compared = 0;
    // The number selects the language of the pass: 1 sets LAN2 and compares with r.en, 2 sets LAN3
    // and compares with r.de. The Hungarian texts are not compared.
    for (int column : {1, 2}) {
        SetCurrentLanguage(QStringLiteral("LAN%1").arg(column + 1));
        // Must follow the language switch, because the texts compared below are those the
        // constants hold after this load.
        LoadTranslatedMessages();
        for (const LanguageRow& r : rows) {
            if (r.type != QLatin1String("M"))
                continue;
            const MessageConstant* constant = all.value(r.key);
            if (!constant) {
                // The same row comes round in both passes; reporting it in the first one only
                // keeps it to one line.
                if (column == 1)
                    wrong << QStringLiteral("no constant\t") + r.key;
                continue;
            }
            // The data module reads its texts from its own 'D' rows, never from a message row.
            if (constant->kind() == MessageKind::DataModuleText) {
                if (column == 1)
                    wrong << QStringLiteral("data-module text in an M row\t") + r.key;
                continue;
            }
            const QString& expected = column == 1 ? r.en : r.de;
            if (constant->text() != expected)
                wrong << r.key + QLatin1Char('\t') + constant->text() + QStringLiteral(" / ") + expected;
            // Counts comparisons, not rows: 10 usable rows give 20. Rows skipped above are not
            // counted.
            ++compared;
        }
    }
    // The language and the loaded texts outlive this function, so both are put back to LAN1,
    // whatever was current before the call.
    SetCurrentLanguage(QStringLiteral("LAN1"));
    LoadTranslatedMessages();
    if (checked)
        *checked = compared;
    return wrong;
}

namespace {

bool titledByItsWindow(QObject* o) {
    auto* f = qobject_cast<Field*>(o);
    return f && f->displayLabel == f->fieldName();
}

QList<QObject*> ownedComponents(QWidget* window) {
    QList<QObject*> owned{window};
    // findChildren goes down the whole tree, including dialogs nested in the window; the owner
    // check leaves their components out. Unnamed objects are dropped because no row could name
    // them, while the window itself is listed regardless.
    for (QObject* o : window->findChildren<QObject*>())
        if (!o->objectName().isEmpty() && OwnerWindow(o) == window)
            owned << o;
    return owned;
}

} // namespace

QStringList MissingLanguageRows(QWidget* window, const QList<LanguageRow>& rows) {
    QSet<QString> names, hints;
    for (const LanguageRow& r : rows) {
        // A row lacking either language is treated as absent, so its component is reported as
        // missing.
        if (r.en.isEmpty() || r.de.isEmpty())
            continue;
        if (r.type == QLatin1String("N"))
            names.insert(r.form + QLatin1Char('/') + r.key);
        if (r.type == QLatin1String("H"))
            hints.insert(r.form + QLatin1Char('/') + r.key);
    }
    QStringList missing;
    for (QObject* o : ownedComponents(window)) {
        if (titledByItsWindow(o))
            continue;
        const QString id = window->objectName() + QLatin1Char('/') + o->objectName();
        const QString hint = o->property("toolTip").toString();
        // Only widgets are asked for a hint row: a QAction without a tooltip of its own returns
        // its text as one, which would be reported here. The checks are independent, so one
        // component can give several lines.
        if (qobject_cast<QWidget*>(o) && !hint.isEmpty() && !hints.contains(id) &&
            !o->property("cvWaitsFor").isValid())
            missing << QStringLiteral("H\t") + id + QLatin1Char('\t') + hint;
        if (auto* l = qobject_cast<QLabel*>(o); l && !l->buddy() && l->text().contains(QLatin1Char('&')))
            missing << QStringLiteral("buddy\t") + id;
        // Comes after the hint and buddy checks, since a component without a text of its own may
        // still have a hint.
        if (DeclaredTextKind(o) == TextKind::None || ShownText(o).isEmpty())
            continue;
        if (!names.contains(id))
            missing << QStringLiteral("N\t") + id + QLatin1Char('\t') + ShownText(o);
    }
    return missing;
}

QStringList UntranslatedComponents(QWidget* window, const QList<LanguageRow>& rows, int language,
                                   const QStringList& except) {
    QHash<QString, QObject*> byName;
    for (QObject* o : ownedComponents(window))
        byName.insert(o->objectName(), o);
    QStringList wrong;
    for (const LanguageRow& r : rows) {
        if (r.type != QLatin1String("N") || r.form != window->objectName() || except.contains(r.key))
            continue;
        QObject* o = byName.value(r.key);
        // A row without a matching component is passed over; this check covers only the texts of
        // components that exist now.
        if (!o || DeclaredTextKind(o) == TextKind::None)
            continue;
        // Any number other than 1 or 2 selects the Hungarian text.
        const QString expected = language == 1 ? r.en : language == 2 ? r.de : r.hu;
        if (ShownText(o) != expected)
            wrong << r.form + QLatin1Char('/') + r.key + QLatin1Char('\t') + ShownText(o) +
                         QStringLiteral(" / ") + expected;
    }
    return wrong;
}

} // namespace cv::test
