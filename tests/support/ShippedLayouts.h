// SPDX-License-Identifier: LicenseRef-Corvantis
// The list layout templates the build ships beside the test programs (bin/Setup/INI, a folder
// "Ini LAN<n>" per further language), and a check that a list window's request fits its file.
#pragma once

#include "common/ListPrintRequest.h"

#include <QString>
#include <QStringList>

namespace cv::test {

// The shipped template of the request's layout file for a language (1 Hungarian, 2 English, 3 German).
QString ShippedLayout(const QString& layoutFile, int language);
// What keeps the shipped file of the request from printing the list, one line each: a file that does
// not open, a layout with no columns, a column (of the catalogue or of a layout) naming no field of the
// request's dataset. Empty when the file fits in all three languages.
QStringList ShippedLayoutProblems(const ListPrintRequest& request);

// Installs a list printer that records each request with the problems of its shipped file, read while
// the window still lives; takes the printer away again when it goes.
struct ShippedLayoutCapture {
    ShippedLayoutCapture();
    ~ShippedLayoutCapture();
    ShippedLayoutCapture(const ShippedLayoutCapture&) = delete;
    ShippedLayoutCapture& operator=(const ShippedLayoutCapture&) = delete;
    QList<ListPrintRequest> requests;
    QStringList problems{QStringLiteral("not printed")};
};

} // namespace cv::test
