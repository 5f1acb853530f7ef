// SPDX-License-Identifier: LicenseRef-Corvantis
// The message catalogues of the program and its modules, for the language build and its checks.
#pragma once

#include <QHash>
#include <QString>

namespace cv::lang {

// The Hungarian texts of every message key of the program and its modules, as their catalogues give
// them (the program's catalogue first).
const QHash<QString, QString>& CatalogueTexts();

} // namespace cv::lang
