// SPDX-License-Identifier: LicenseRef-Corvantis
// The message constants of the CRM folder's own part of the catalogue (defined in
// CrmPrintTemplateStore.cpp).
#pragma once

#define CV_FOLDER_MESSAGES "crm/CrmMessages.inc"
#include "common/FolderMessageDeclarations.inc"
