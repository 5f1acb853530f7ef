// SPDX-License-Identifier: LicenseRef-Corvantis
#include "support/LanguageSource.h"

#include "common/Field.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTabWidget>

namespace cv::test {

namespace {

QString unescaped(const QString& cell) {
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

// The text a component shows by the kind the window declared on it.
QString shownText(QObject* o) {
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
QWidget* ownerWindow(QObject* o) {
    for (QObject* p = o; p; p = p->parent())
        if (auto* w = qobject_cast<QWidget*>(p); w && w->isWindow() && !qobject_cast<QMenu*>(w))
            return w;
    return nullptr;
}

} // namespace

QString LanguageRow::text(const QString& language) const {
    return language == QLatin1String("LAN2") ? en : language == QLatin1String("LAN3") ? de : hu;
}

QList<LanguageRow> ReadLanguageSource(const QStringList& folders) {
    QList<LanguageRow> rows;
    for (const QString& folder : folders) {
        QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QStringList lines =
                QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const QString& line : lines.mid(1)) {
                const QStringList c = line.split(QLatin1Char('\t'));
                if (c.size() == 6)
                    rows << LanguageRow{c[0], c[1], c[2], unescaped(c[3]), unescaped(c[4]), unescaped(c[5])};
            }
        }
    }
    return rows;
}

void LoadLanguageSource(DbConnection& system, const QList<LanguageRow>& rows) {
    system.exec(QStringLiteral("DELETE FROM language"));
    for (const LanguageRow& r : rows)
        system.exec(QStringLiteral("INSERT INTO language (o_type, frm, str_key, lan1, lan2, lan3) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {r.type, r.form, r.key, r.hu, r.en, r.de});
    CloseLanguageQueries();
}

QStringList MissingTexts(QWidget* window, const QList<LanguageRow>& rows) {
    QSet<QString> names, hints;
    for (const LanguageRow& r : rows) {
        if (r.en.isEmpty() || r.de.isEmpty())
            continue;
        if (r.type == QLatin1String("N"))
            names.insert(r.form + QLatin1Char('/') + r.key);
        if (r.type == QLatin1String("H"))
            hints.insert(r.form + QLatin1Char('/') + r.key);
    }
    QStringList missing;
    QList<QObject*> owned = window->findChildren<QObject*>();
    owned.prepend(window);
    for (QObject* o : owned) {
        if (o->objectName().isEmpty() || (o != window && ownerWindow(o) != window))
            continue;
        // A field whose label is its name is a column the window titles itself.
        if (auto* f = qobject_cast<Field*>(o); f && f->displayLabel == f->fieldName())
            continue;
        const QString name = window->objectName() + QLatin1Char('/') + o->objectName();
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->toolTip().isEmpty() && !hints.contains(name))
            missing << QStringLiteral("H\t") + name + QLatin1Char('\t') + w->toolTip();
        // A label with a hot key shows its ampersand unless it leads to a field.
        if (auto* l = qobject_cast<QLabel*>(o); l && !l->buddy() && l->text().contains(QLatin1Char('&')))
            missing << QStringLiteral("buddy\t") + name + QLatin1Char('\t') + l->text();
        if (DeclaredTextKind(o) != TextKind::None && !shownText(o).isEmpty() && !names.contains(name))
            missing << QStringLiteral("N\t") + name + QLatin1Char('\t') + shownText(o);
    }
    return missing;
}

void SavePictures(QWidget* window, const QString& language) {
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR");
    if (shots.isEmpty())
        return;
    const QDir dir(shots);
    window->grab().save(
        dir.filePath(window->objectName() + QLatin1Char('_') + language + QStringLiteral(".png")));
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        for (int page = 1; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            window->grab().save(
                dir.filePath(QStringLiteral("%1_%2_%3.png").arg(window->objectName(), language).arg(page)));
        }
}

} // namespace cv::test
