// SPDX-License-Identifier: LicenseRef-Corvantis
// The message constants of the maintenance program and the removal program, the tools' own part of
// the catalogue (defined in RepairContext.cpp).
#pragma once

#define CV_FOLDER_MESSAGES "tools/dbmaint/DbmaintMessages.inc"
#include "common/FolderMessageDeclarations.inc"
