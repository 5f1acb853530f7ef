// SPDX-License-Identifier: LicenseRef-Corvantis
// The message constants of the import program, its own part of the catalogue (defined in
// SheetloadMessages.cpp).
#pragma once

#define CV_FOLDER_MESSAGES "tools/sheetload/SheetloadMessages.inc"
#include "common/FolderMessageDeclarations.inc"
