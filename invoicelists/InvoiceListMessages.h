// SPDX-License-Identifier: LicenseRef-Corvantis
// The message constants of the invoice lists, the folder's own part of the catalogue (defined in
// list/DunningHandOver.cpp).
#pragma once

#define CV_FOLDER_MESSAGES "invoicelists/InvoiceListMessages.inc"
#include "common/FolderMessageDeclarations.inc"
