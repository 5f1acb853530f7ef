// SPDX-License-Identifier: LicenseRef-Corvantis
// What the walks through the program (tests/walk) share: the walk's language, its pictures and
// findings, the few gestures of a user (typing into a field, a click, a choice in a lookup browser)
// and the first run of a new office up to its main window.
#pragma once

#include "StartupFixture.h"
#include "common/DataSet.h"
#include "common/Language.h"
#include "common/TTallozForm.h"
#include "shell/TMainForm.h"
#include "shell/TMainFormStartup.h"
#include "shell/TModulHibaForm.h"
#include "shell/TabHost.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "support/WindowTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTextStream>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace cv::test {

// The seller block a new office types into its initial data, one line at a time.
inline const QStringList kSellerLines{QStringLiteral("Első Nap Kft"),
                                      QStringLiteral("1111 Budapest, Fő utca 1."),
                                      QStringLiteral("Adószám: 12345678-2-41")};

inline QString walkLanguage() {
    const QString code = qEnvironmentVariable("CV_WALK_LANGUAGE", QStringLiteral("LAN1"));
    return code == QLatin1String("LAN2") || code == QLatin1String("LAN3") ? code : QStringLiteral("LAN1");
}

// The walk's pictures and findings.
class Walk {
public:
    Walk() {
        m_folder = qEnvironmentVariable("CV_WALK_OUT");
        if (m_folder.isEmpty())
            m_folder = TestEnv::Instance().TempFolder() + QStringLiteral("/walk");
        QDir().mkpath(m_folder);
        m_report.setFileName(m_folder + QStringLiteral("/findings.txt"));
        m_report.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        note(QStringLiteral("walk in %1, LANG=%2")
                 .arg(walkLanguage(), qEnvironmentVariable("LANG", "<unset>")));
    }

    // The window as its user sees it now: its picture, and what it shows wrongly.
    void look(QWidget* window, const QString& step) {
        if (!window)
            return;
        QCoreApplication::processEvents();
        // A text that came while the events were processed (a list's totals read beside it) is laid
        // out before the window is read, as the user sees it once it is painted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QString name =
            QStringLiteral("%1-%2-%3")
                .arg(++m_count, 2, 10, QLatin1Char('0'))
                .arg(step, window->objectName().isEmpty() ? QStringLiteral("window") : window->objectName());
        window->grab().save(m_folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        for (const QString& text : KeysAndServerTexts(WindowTexts(window).values()))
            finding(name, QStringLiteral("not a sentence: ") + text);
        // A long free text (a remark) is elided by its column as a list does; a short one is cut.
        for (const auto& [cell, text] : CutCells(window)) {
            if (text.size() > 30)
                note(QStringLiteral("%1: elided: %2").arg(name, cell));
            else
                finding(name, QStringLiteral("cut: ") + cell);
        }
        for (const QString& cut : CutTexts(window)) {
            // A grid whose columns, each as wide as its title, are wider than the grid scrolls
            // sideways as a list does: noted, not a cut text.
            if (cut.contains(QLatin1String(": its columns need ")))
                note(QStringLiteral("%1: scrolls sideways: %2").arg(name, cut));
            else
                finding(name, QStringLiteral("cut: ") + cut);
        }
        for (const QString& pair : overlappingButtons(window))
            finding(name, QStringLiteral("overlap: ") + pair);
    }
    // Buttons of one parent that the window shows one over the other (a ribbon group's columns
    // squeezed into each other).
    static QStringList overlappingButtons(QWidget* window) {
        QStringList found;
        QHash<QWidget*, QList<QAbstractButton*>> byParent;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            // A button placed wholly out of the window is kept out of sight on purpose (the lookup
            // browser's Enter and Escape buttons).
            if (b->isVisibleTo(window) && !b->text().isEmpty() && b->parentWidget() &&
                window->rect().intersects(QRect(b->mapTo(window, QPoint(0, 0)), b->size())))
                byParent[b->parentWidget()].append(b);
        for (const QList<QAbstractButton*>& siblings : std::as_const(byParent))
            for (int i = 0; i < siblings.size(); ++i)
                for (int j = i + 1; j < siblings.size(); ++j)
                    if (siblings[i]->geometry().intersects(siblings[j]->geometry()))
                        found << QStringLiteral("\"%1\" and \"%2\"")
                                     .arg(siblings[i]->text().simplified(), siblings[j]->text().simplified());
        return found;
    }
    // The messages shown since the last call.
    void readMessages(const ScriptedDialogs& dialogs, const QString& step) {
        for (; m_messages < dialogs.shown().size(); ++m_messages) {
            const ShownMessage& m = dialogs.shown()[m_messages];
            note(QStringLiteral("%1: message %2: %3").arg(step, m.key, m.text));
            for (const QString& text : KeysAndServerTexts({m.text, m.caption}))
                finding(step, QStringLiteral("message not a sentence: ") + text);
        }
    }
    void resetMessages() { m_messages = 0; }
    void note(const QString& line) {
        QTextStream(&m_report) << line << '\n';
        m_report.flush();
    }
    void finding(const QString& where, const QString& what) {
        ++m_findings;
        note(QStringLiteral("FINDING %1: %2").arg(where, what));
        qWarning().noquote() << where << what;
    }
    int findings() const { return m_findings; }
    QString folder() const { return m_folder; }

private:
    QString m_folder;
    QFile m_report;
    int m_count = 0;
    int m_findings = 0;
    int m_messages = 0;
};

template <class T> T* child(QWidget* window, const char* name) {
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qWarning("the walk misses %s in %s", name, qPrintable(window->objectName()));
    return w;
}

// Typed as its user types it, key by key, and the field left.
inline void setText(QWidget* window, const char* name, const QString& text) {
    if (auto* edit = child<QLineEdit>(window, name)) {
        edit->setFocus();
        edit->selectAll();
        TypeText(edit, text);
        edit->editingFinished();
    }
}

inline void click(QWidget* window, const char* name) {
    if (auto* button = child<QAbstractButton>(window, name))
        button->click();
}

// The lookup browser, when it opens next, takes the row whose code column holds the value.
inline void choose(ScriptedDialogs& dialogs, Walk& walk, const QString& step, const QString& column,
                   const QVariant& value) {
    dialogs.whenShown(QStringLiteral("TallozForm"), [&walk, step, column, value](QDialog& d) {
        auto& browser = static_cast<TTallozForm&>(d);
        walk.look(&d, step);
        if (!browser.BrowseDataSet()->locate(column, {value}))
            walk.finding(step,
                         QStringLiteral("the browser has no row %1 = %2").arg(column, value.toString()));
        browser.RendbenBtn->click();
    });
}

// The first run as a new office meets it (the administrator's password, the first company, the
// login), then the initial data in the walk's language, up to the main window.
inline void WalkFirstRun(StartupFixture& fixture, Walk& walk, ScriptedDialogs& dialogs) {
    StartupFixture* fx = &fixture;
    Walk* w = &walk;
    fx->UseInstallation(QStringLiteral("w"));
    dialogs.whenShown(QStringLiteral("SaPwdForm"), [fx, w](QDialog& d) {
        w->look(&d, QStringLiteral("firstrun"));
        TypeInto(d, "PwdEdit", fx->adminPassword);
        TypeInto(d, "PwdConfirmEdit", fx->adminPassword);
        ClickButton(d, "OKBtn");
    });
    dialogs.whenShown(QStringLiteral("CegekElsoCegForm"), [fx, w](QDialog& d) {
        w->look(&d, QStringLiteral("firstrun"));
        TypeInto(d, "CegnevEdit", QStringLiteral("Első Nap Kft"));
        ClickButton(d, "OKBtn");
    });
    dialogs.whenShown(QStringLiteral("LoginForm"), [fx, w](QDialog& d) {
        w->look(&d, QStringLiteral("login"));
        TypeInto(d, "Username", QStringLiteral("Rendszergazda"));
        TypeInto(d, "Password", fx->adminPassword);
        ClickButton(d, "OKBtn");
    });
    const int language = walkLanguage() == QLatin1String("LAN2")   ? 1
                         : walkLanguage() == QLatin1String("LAN3") ? 2
                                                                   : 0;
    dialogs.whenShown(QStringLiteral("Alapadatok"), [fx, w, language](QDialog& d) {
        w->look(&d, QStringLiteral("initialdata"));
        if (auto* memo = d.findChild<QPlainTextEdit*>(QStringLiteral("DBMemo"))) {
            memo->setFocus();
            for (int i = 0; i < kSellerLines.size(); ++i) {
                if (i > 0)
                    QTest::keyClick(memo, Qt::Key_Return);
                memo->insertPlainText(kSellerLines[i]);
            }
        }
        TypeInto(d, "SzlaElotag", QStringLiteral("A"));
        TypeInto(d, "SzallElotag", QStringLiteral("SZ"));
        d.findChild<QComboBox*>(QStringLiteral("cbxNyelv"))->setCurrentIndex(language);
        ClickButton(d, "btnRendben");
    });
    fx->Start();
}

// What a walk's steps share: the program under walk, the walk's record and the checks against the
// company's database.
class WalkRun {
protected:
    std::unique_ptr<StartupFixture> fx;
    std::unique_ptr<Walk> walk;

    TMainForm& form() { return *fx->form; }
    // A step that raises is a finding; the walk goes on.
    void guarded(const QString& step, const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& e) {
            walk->finding(step, QStringLiteral("raised: ") + QString::fromUtf8(e.what()));
        }
    }
    QVariant companyScalar(const QString& sql, const QVariantList& params = {}) {
        try {
            return fx->dm->ADOConnection1.scalar(sql, params);
        } catch (const std::exception& e) {
            walk->finding(QStringLiteral("check"), QString::fromUtf8(e.what()));
            return {};
        }
    }
    // The main window as a user's desktop shows it, at the size the program gives it (on a first
    // start the screen's free area): the walk notes that size and looks at the window as it is.
    void showMainWindow(ScriptedDialogs& dialogs, const QString& step) {
        form().show();
        if (!QTest::qWaitForWindowExposed(&form()))
            walk->note(QStringLiteral("the main window was not exposed"));
        // Activated as a desktop's window manager activates a new window: the stored layout of an
        // earlier run comes back then.
        form().activateWindow();
        if (!QTest::qWaitForWindowActive(&form()))
            walk->note(QStringLiteral("the main window was not activated"));
        QCoreApplication::processEvents();
        const QRect free = form().screen() ? form().screen()->availableGeometry() : QRect();
        walk->note(QStringLiteral("%1: the main window is %2x%3 on a free screen area of %4x%5")
                       .arg(step)
                       .arg(form().width())
                       .arg(form().height())
                       .arg(free.width())
                       .arg(free.height()));
        // A first start (no stored layout yet) fills the free area, frame and title bar aside.
        if (step == QLatin1String("mainwindow") && free.isValid() &&
            (form().frameGeometry().width() < free.width() - 8 ||
             form().frameGeometry().height() < free.height() - 40))
            walk->finding(step, QStringLiteral("the first start opens the main window at %1x%2, short of "
                                               "the screen's free area")
                                    .arg(form().width())
                                    .arg(form().height()));
        walk->look(&form(), step);
        walk->readMessages(dialogs, step);
        // The home screen's link to the modules that did not load: a module that failed is a
        // finding; one this installation does not hold (no plugin of it is built yet) is noted.
        if (auto* errors = form().Startup()->ModuleErrors().findChild<QTreeWidget*>())
            for (int i = 0; i < errors->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = errors->topLevelItem(i);
                const QString line =
                    QStringLiteral("the module %1 did not load: %2").arg(item->text(0), item->text(1));
                if (item->text(1).contains(QLatin1Char('{')))
                    walk->note(QStringLiteral("%1: %2").arg(step, line));
                else
                    walk->finding(step, line);
            }
    }
    // The list tab of an action: opened, looked at with its ribbon.
    QWidget* openList(ScriptedDialogs& dialogs, const char* action, const QString& step) {
        if (form().Trigger(QString::fromLatin1(action)) != ActionOutcome::Done)
            walk->finding(step, QStringLiteral("%1 did not open").arg(QString::fromLatin1(action)));
        QWidget* list = TabHost::DockedForm(form().PageControl1->currentWidget());
        walk->look(&form(), step);
        walk->readMessages(dialogs, step);
        return list;
    }
};

} // namespace cv::test
