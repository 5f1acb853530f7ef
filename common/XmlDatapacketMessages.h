// SPDX-License-Identifier: LicenseRef-Corvantis
// The message constants of the XML datapacket, its own part of the catalogue (defined in
// XmlDatapacket.cpp).
#pragma once

#define CV_FOLDER_MESSAGES "common/XmlDatapacketMessages.inc"
#include "common/FolderMessageDeclarations.inc"
