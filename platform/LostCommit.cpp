// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/LostCommit.h"

#include <utility>

namespace cv {

namespace {

bool g_commitFoundAfterLoss = false;

} // namespace

void NoteCommitFoundAfterLoss() {
    g_commitFoundAfterLoss = true;
}

bool TakeCommitFoundAfterLoss() {
    return std::exchange(g_commitFoundAfterLoss, false);
}

} // namespace cv
