// SPDX-License-Identifier: LicenseRef-Corvantis
// The language source's rows (lang/<folder>/*.tsv) and the check that a window's every text has its
// row: the tests of the windows' texts in the three languages read them, load them into LANGUAGE and
// list the components whose text or hint is missing.
#pragma once

#include "common/Field.h"
#include "common/Translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTabWidget>

namespace cv::test {

struct LanguageRow {
    QString type, form, key, hu, en, de;
};

// A cell's text: \\n, \\r, \\t and \\\\ stand for those characters.
inline QString UnescapedCell(const QString& cell) {
    QString text;
    for (int i = 0; i < cell.size(); ++i) {
        if (cell[i] != QLatin1Char('\\') || i + 1 == cell.size()) {
            text += cell[i];
            continue;
        }
        const QChar c = cell[++i];
        text += c == QLatin1Char('n')   ? QChar(u'\n')
                : c == QLatin1Char('r') ? QChar(u'\r')
                : c == QLatin1Char('t') ? QChar(u'\t')
                                        : c;
    }
    return text;
}

// The rows of the language source's files of the folders under `root`.
inline QList<LanguageRow> ReadLanguageSource(const QString& root, const QStringList& folders) {
    QList<LanguageRow> rows;
    for (const QString& folder : folders) {
        QDir dir(root + QLatin1Char('/') + folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QStringList lines =
                QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (int i = 1; i < lines.size(); ++i) {
                const QStringList cells = lines[i].split(QLatin1Char('\t'));
                if (cells.size() == 6)
                    rows << LanguageRow{cells[0],
                                        cells[1],
                                        cells[2],
                                        UnescapedCell(cells[3]),
                                        UnescapedCell(cells[4]),
                                        UnescapedCell(cells[5])};
            }
        }
    }
    return rows;
}

// The text a component shows by the kind the window declared on it.
inline QString ShownText(QObject* o) {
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
    if (auto* w = qobject_cast<QWidget*>(o)) {
        if (w->isWindow())
            return w->windowTitle();
        if (auto* tabs =
                qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            return tabs->tabText(tabs->indexOf(w));
    }
    return o->property("displayLabel").toString();
}

// The window a component belongs to: a dialog inside a window is a window of its own, a pop-up menu
// is part of its window.
inline QWidget* OwnerWindow(QObject* o) {
    for (QObject* p = o; p; p = p->parent())
        if (auto* w = qobject_cast<QWidget*>(p); w && w->isWindow() && !qobject_cast<QMenu*>(w))
            return w;
    return nullptr;
}

// A field whose label is its name is a column the window titles itself.
inline bool TitledByItsWindow(QObject* o) {
    auto* f = qobject_cast<Field*>(o);
    return f && f->displayLabel == f->fieldName();
}

// The components of the window whose text ("N") or hint ("H") has no row with English and German,
// and the labels with a hot key that lead to no field ("buddy"), one line each.
inline QStringList MissingTextRows(QWidget* window, const QList<LanguageRow>& rows) {
    QHash<QString, const LanguageRow*> names;
    QSet<QString> hints;
    for (const LanguageRow& r : rows) {
        if (r.type == QLatin1String("N"))
            names.insert(r.form + QLatin1Char('/') + r.key, &r);
        if (r.type == QLatin1String("H") && !r.en.isEmpty() && !r.de.isEmpty())
            hints.insert(r.form + QLatin1Char('/') + r.key);
    }
    QStringList missing;
    QList<QObject*> owned = window->findChildren<QObject*>();
    owned.prepend(window);
    const QString prefix = window->objectName() + QLatin1Char('/');
    for (QObject* o : owned) {
        if (o->objectName().isEmpty() || (o != window && OwnerWindow(o) != window) || TitledByItsWindow(o))
            continue;
        if (auto* w = qobject_cast<QWidget*>(o);
            w && !w->toolTip().isEmpty() && !hints.contains(prefix + o->objectName()))
            missing << QStringLiteral("H\t") + prefix + o->objectName() + QLatin1Char('\t') + w->toolTip();
        if (auto* l = qobject_cast<QLabel*>(o); l && !l->buddy() && l->text().contains(QLatin1Char('&')))
            missing << QStringLiteral("buddy\t") + prefix + o->objectName();
        if (DeclaredTextKind(o) == TextKind::None || ShownText(o).isEmpty())
            continue;
        const LanguageRow* row = names.value(prefix + o->objectName());
        if (!row || row->en.isEmpty() || row->de.isEmpty())
            missing << QStringLiteral("N\t") + prefix + o->objectName() + QLatin1Char('\t') + ShownText(o);
    }
    return missing;
}

} // namespace cv::test
