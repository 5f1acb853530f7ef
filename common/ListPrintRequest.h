// SPDX-License-Identifier: LicenseRef-Corvantis
// What a list window hands the generic list printer: the dataset (by name among the owner's, or the
// data module's), the lines that describe its filter, the caption, the filtered flag, the column-
// layout file and the settings key of its print settings. The list printer installs itself; until it
// does, the lists offer their print action disabled.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class QWidget;

namespace cv {

struct ListPrintRequest {
    QWidget* owner = nullptr;
    QObject* dataOwner = nullptr; // where the dataset is looked up by name (the window or the data module)
    QString dataSetName;
    QString title;
    QStringList filterDescription;
    QString caption;
    bool filtered = false;
    QString layoutFile;  // the column-layout INI file, resolved for the language
    QString registryKey; // "Nyomtatás\..." under the program's settings root
    QString helpPage;
    // The list's own total of a summed column by its field (the stock ledger keeps the totals of all
    // its pages); unset, a summed column adds up the printed rows.
    std::function<QString(const QString& field)> columnTotal;
    // The list of a module plugin: the screen, printer, Excel and text targets only (no PDF), no
    // event recorded, and the module plugins' reading of the layout file (ListLayoutFile::moduleRules).
    bool moduleList = false;
};

using ListPrinter = std::function<void(const ListPrintRequest&)>;

void SetListPrinter(ListPrinter printer);
bool HasListPrinter();
// Shows the list printer with the request; does nothing without one.
void PrintList(const ListPrintRequest& request);

} // namespace cv
