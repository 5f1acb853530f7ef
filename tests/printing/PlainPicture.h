// SPDX-License-Identifier: LicenseRef-Corvantis
// Pictures for the prints' tests: a company logo of one colour, as the PNG bytes the logo table holds,
// and the places a logo may stand.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace cv::test {

QByteArray PlainPng(int width, int height);
// The values of "Szamla logo elhelyezes", after an empty one for no logo.
QStringList LogoPlacements();
// A test's data table of them: the column "place", a row for each.
void AddLogoPlacementRows();

} // namespace cv::test
