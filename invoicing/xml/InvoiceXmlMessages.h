// SPDX-License-Identifier: LicenseRef-Corvantis
// The message constants of the electronic invoice's export, the invoicing folder's own part of the
// catalogue (defined in Txmlform.cpp).
#pragma once

#define CV_FOLDER_MESSAGES "invoicing/xml/InvoiceXmlMessages.inc"
#include "common/FolderMessageDeclarations.inc"
