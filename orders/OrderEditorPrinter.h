// SPDX-License-Identifier: LicenseRef-Corvantis
// Joins the offer and order editor to the print module: after a save with print or PDF chosen in its
// confirmation, the editor's print hook prints the stored document through PrintOrderDocument, the
// copies typed there to the offers' printer and the PDF into the file the save dialog asks for.
#pragma once

namespace cv {

void InstallOrderEditorPrinter();

} // namespace cv
