// SPDX-License-Identifier: LicenseRef-Corvantis
// What a user does to the cells of a list meant only for choosing: on a row of every column a click, a
// right click, F2 and a space. Gives what any of them opened (an editor in
// the cells, a pop-up such as a menu), each as "<column title> <action>: <editor classes>"; empty
// when nothing opened. A pop-up found is closed, so the next action starts clean.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include <functional>

namespace cv::test {

inline QStringList ProbeReadOnlyCells(QAbstractItemView* grid, int row,
                                      const std::function<bool()>& menuShown = {}) {
    QStringList opened;
    auto check = [&](const QString& what) {
        QStringList editors;
        for (QWidget* w : grid->viewport()->findChildren<QWidget*>())
            if (w->isVisible())
                editors << QString::fromLatin1(w->metaObject()->className());
        QWidget* popup = QApplication::activePopupWidget();
        if (!editors.isEmpty() || popup || (menuShown && menuShown()))
            opened << what + QStringLiteral(": ") + editors.join(QLatin1Char(','));
        if (popup)
            popup->close();
    };
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QModelIndex cell = grid->model()->index(row, c);
        grid->scrollTo(cell);
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        const QPoint at = grid->visualRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        check(title + QStringLiteral(" click"));
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, at);
        check(title + QStringLiteral(" right click"));
        QTest::keyClick(grid, Qt::Key_F2);
        check(title + QStringLiteral(" F2"));
        QTest::keyClick(grid, Qt::Key_Space);
        check(title + QStringLiteral(" space"));
    }
    return opened;
}

} // namespace cv::test
