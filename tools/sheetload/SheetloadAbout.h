// SPDX-License-Identifier: LicenseRef-Corvantis
// The import program's about box ("Névjegy" of its two windows): the program's name, its release and
// file version, the maker's support addresses.
#pragma once

class QWidget;

namespace cv::sheetload {

void ShowAboutBox(QWidget* owner);

} // namespace cv::sheetload
