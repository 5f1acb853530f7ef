// SPDX-License-Identifier: LicenseRef-Corvantis
#include "support/WindowTexts.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTreeWidget>

namespace cv::test {

namespace {

QString pathOf(const QObject* o, const QObject* window) {
    QStringList parts;
    for (; o && o != window; o = o->parent())
        parts.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                                : o->objectName());
    return parts.join(QLatin1Char('/'));
}

void add(QMap<QString, QString>& texts, const QString& key, const QString& text) {
    const QString plain =
        Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    if (!plain.trimmed().isEmpty())
        texts.insert(key, plain);
}

} // namespace

QMap<QString, QString> WindowTexts(QWidget* window) {
    QMap<QString, QString> t;
    add(t, QStringLiteral("<caption>"), window->windowTitle());
    for (QObject* o : window->findChildren<QObject*>()) {
        // Another window shows its own texts when it opens.
        bool inOtherWindow = false;
        for (QObject* up = o; up && up != window; up = up->parent())
            if (auto* w = qobject_cast<QWidget*>(up); w && w->isWindow() && !qobject_cast<QMenu*>(w))
                inOtherWindow = true;
        if (inOtherWindow)
            continue;
        const QString p = pathOf(o, window);
        if (auto* w = qobject_cast<QWidget*>(o))
            add(t, p + QStringLiteral("#hint"), w->toolTip());
        if (auto* l = qobject_cast<QLabel*>(o))
            add(t, p, l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(o))
            add(t, p, b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(o))
            add(t, p, g->title());
        else if (auto* a = qobject_cast<QAction*>(o)) {
            add(t, p, a->text());
            if (a->toolTip() != a->text())
                add(t, p + QStringLiteral("#hint"), a->toolTip());
        } else if (auto* m = qobject_cast<QMenu*>(o)) {
            add(t, p, m->title());
        } else if (auto* tabs = qobject_cast<QTabWidget*>(o)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(t, p + QStringLiteral("#tab%1").arg(i), tabs->tabText(i));
        } else if (auto* tree = qobject_cast<QTreeWidget*>(o)) {
            for (int i = 0; i < tree->columnCount(); ++i)
                add(t, p + QStringLiteral("#column%1").arg(i), tree->headerItem()->text(i));
        } else if (auto* table = qobject_cast<QTableView*>(o); table && table->model()) {
            for (int i = 0; i < table->model()->columnCount(); ++i)
                add(t, p + QStringLiteral("#column%1").arg(i),
                    table->model()->headerData(i, Qt::Horizontal).toString());
        }
    }
    return t;
}

QStringList KeysAndServerTexts(const QStringList& texts) {
    static const QRegularExpression key(
        QStringLiteral("(^|\\s)((MSG|KERDES|SZO|ERR)_[A-Za-z0-9_]+|rsGatekeeper_\\w+|(rs|msg|fr|rv|sMsg|gc|"
                       "un)[A-Z][A-Za-z0-9_]*)"
                       "($|\\s)"));
    static const QStringList serverWords = {QStringLiteral("password authentication failed"),
                                            QStringLiteral("FATAL:"),
                                            QStringLiteral("ERROR:"),
                                            QStringLiteral("SQLSTATE"),
                                            QStringLiteral("connection to server"),
                                            QStringLiteral("QPSQL"),
                                            QStringLiteral("syntax error at or near"),
                                            QStringLiteral("violates")};
    QStringList found;
    for (const QString& t : texts) {
        bool bad = key.match(t).hasMatch();
        for (const QString& w : serverWords)
            bad = bad || t.contains(w);
        if (bad)
            found << t;
    }
    return found;
}

} // namespace cv::test
