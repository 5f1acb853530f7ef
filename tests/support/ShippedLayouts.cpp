// SPDX-License-Identifier: LicenseRef-Corvantis
#include "support/ShippedLayouts.h"

#include "common/DataSet.h"
#include "platform/Errors.h"
#include "printing/list/ListLayouts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QObject>

namespace cv::test {

// Checks a list window's print request against the layout files in the program's Setup/INI folder.
// ShippedLayout() turns the request's file name into a path per language, and
// ShippedLayoutProblems() opens each of these files and compares its columns with the fields of
// the live dataset. ShippedLayoutCapture runs that check from inside the list printer hook, while
// the dataset can still be reached.
QString ShippedLayout(const QString& layoutFile, int language) {
    QString name = layoutFile;
    // Backslashes are turned first because fileName() cuts at slashes: "Lists\A.ini" gives
    // "A.ini", and language 2 looks for it in "Ini LAN2".
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/Setup/INI");
    if (language > 1)
        folder += QStringLiteral("/Ini LAN%1").arg(language);
    return folder + QLatin1Char('/') + QFileInfo(name).fileName();
}

QStringList ShippedLayoutProblems(const ListPrintRequest& request) {
    DataSet* list = nullptr;
    // The name is matched without regard to case here, but a column's dataset name must equal the
    // request's exactly further down.
    if (request.dataOwner)
        for (DataSet* ds : request.dataOwner->findChildren<DataSet*>())
            if (ds->objectName().compare(request.dataSetName, Qt::CaseInsensitive) == 0)
                list = ds;
    if (!list)
        return {QStringLiteral("no dataset %1").arg(request.dataSetName)};
    QStringList problems;
    for (int language = 1; language <= 3; ++language) {
        const QString path = ShippedLayout(request.layoutFile, language);
        // The try stands inside the loop, so a file that fails to open still lets the other
        // languages be checked.
        try {
            const ListLayoutFile file = ListLayoutFile::Open(path, request.dataSetName);
            if (file.layoutNames().isEmpty())
                problems << path + QStringLiteral(": no layout");
            QList<ListColumn> columns = file.availableColumns({});
            for (const QString& layout : file.layoutNames()) {
                const QList<ListColumn> chosen = file.chosenColumns(layout);
                if (chosen.isEmpty())
                    problems << path + QStringLiteral(": layout %1 has no columns").arg(layout);
                columns << chosen;
            }
            for (const ListColumn& c : columns)
                if (c.dataSet != request.dataSetName || !list->findField(c.field))
                    problems << path + QStringLiteral(": %1 is no field of the list").arg(c.value());
        } catch (const ECorvantis& e) {
            problems << e.message();
        }
    }
    // A faulty column can come from the catalogue and again from layouts, giving the same line
    // more than once.
    problems.removeDuplicates();
    return problems;
}

ShippedLayoutCapture::ShippedLayoutCapture() {
    SetListPrinter([this](const ListPrintRequest& r) {
        requests << r;
        // Replaced at each print, while requests grows: problems describes the last request only.
        problems = ShippedLayoutProblems(r);
    });
}

ShippedLayoutCapture::~ShippedLayoutCapture() {
    SetListPrinter({});
}

} // namespace cv::test
