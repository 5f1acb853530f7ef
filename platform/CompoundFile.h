// SPDX-License-Identifier: LicenseRef-Corvantis
// The streams of a compound file (the container of an .xls), every sector chain bounded by the
// file's size.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace cv::spreadsheet {

class CompoundFile {
public:
    // The stream of one of the given names ("Workbook", or "Book" of the older formats); empty when
    // the container is not as expected.
    static QByteArray Stream(const QByteArray& file, const QStringList& names);
};

} // namespace cv::spreadsheet
