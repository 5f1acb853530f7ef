// SPDX-License-Identifier: LicenseRef-Corvantis
// The message constants of a document save whose connection was lost after its commit went, its own
// part of the catalogue (defined in NetworkFailure.cpp).
#pragma once

#define CV_FOLDER_MESSAGES "common/SaveOutcomeMessages.inc"
#include "common/FolderMessageDeclarations.inc"
