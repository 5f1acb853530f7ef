// SPDX-License-Identifier: LicenseRef-Corvantis
// The message constants of the company upgrade, the upgrade's own part of the catalogue (defined in
// TCompanyUpgradeDriver.cpp).
#pragma once

#define CV_FOLDER_MESSAGES "core/upgrade/UpgradeMessages.inc"
#include "common/FolderMessageDeclarations.inc"
