// SPDX-License-Identifier: LicenseRef-Corvantis
// The message constants of the statistics and tax reports, the folder's own part of the catalogue.
#pragma once

#define CV_FOLDER_MESSAGES "reports/ReportMessages.inc"
#include "common/FolderMessageDeclarations.inc"
