// SPDX-License-Identifier: LicenseRef-Corvantis
// The import program's own part of the catalogue, added when the library loads.
#include "tools/sheetload/SheetloadMessages.h"

#define CV_FOLDER_MESSAGES "tools/sheetload/SheetloadMessages.inc"
#include "common/FolderMessageDefinitions.inc"
