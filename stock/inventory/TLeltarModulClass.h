// SPDX-License-Identifier: LicenseRef-Corvantis
// The entry of the inventory count: opens the count-sheet editor for a product selection, the new
// count of the main window (the products chosen through the product filter), and registers the
// count-sheet list. One set of functions for the whole program; it keeps no state.
#pragma once

#include <QList>

class QWidget;

namespace cv::products {
struct TAruSzuroAdatok;
}

namespace cv {

class TLeltarModulClass {
public:
    // The products the criteria select (services left to the editor, which never takes them).
    static QList<int> FilteredProducts(const products::TAruSzuroAdatok& criteria);
    // The editor with a new sheet for the products, shown modally; a selection of 10,000 products
    // or more is refused. True when a sheet was saved.
    static bool OpenSheet(const QList<int>& products, bool includeZeroStock, QWidget* parent);
    // The main window's new count: the product filter (caller "Leltarform"), then the editor.
    static void NewCount(QWidget* parent);
    // The action targets of the inventory count.
    static void RegisterTargets();
};

} // namespace cv
