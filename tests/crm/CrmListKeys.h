// SPDX-License-Identifier: LicenseRef-Corvantis
// What a user does with the keys and popups of the CRM lists, for the tests: a key typed on a grid
// that opens the quick search (the pause after typing passes, then the search is closed), and an entry
// chosen from the period list a filter's period button opens.
#pragma once

#include "common/DataGrid.h"
#include "common/TGyorskeresesForm.h"
#include "platform/Timer.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace cv::test {

// The key typed on the grid, which must open the quick search; the text the search opened with.
inline QString TypeOnGrid(DataGrid* grid, char key) {
    ScriptedDialogs dialogs;
    QString typed;
    dialogs.whenShown(QStringLiteral("GyorskeresesForm"), [&](QDialog&) {
        typed = GyorskeresesForm().wwIncrementalSearch1->text();
        GyorskeresesForm().SearchTimer->fire();
        GyorskeresesForm().CloseBtn->click();
    });
    QTest::keyClick(grid, key);
    dialogs.verifyDone(__FILE__, __LINE__);
    return typed;
}

// Presses the period button and chooses the entry; gives the entry the list opened on.
inline QString ChoosePeriod(QPushButton* button, const QString& entry) {
    QString offered;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        offered = menu->activeAction() ? menu->activeAction()->text() : QString();
        for (QAction* a : menu->actions())
            if (a->text() == entry)
                menu->setActiveAction(a);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    button->click();
    return offered;
}

} // namespace cv::test
