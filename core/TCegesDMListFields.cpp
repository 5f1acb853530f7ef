// SPDX-License-Identifier: LicenseRef-Corvantis
// The calculated and display fields of the shared list datasets.
#include "core/TCegesDMDataSets.h"

namespace cv {

void TCegesDMDataSets::defineListFields() {}

} // namespace cv
