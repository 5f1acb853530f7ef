// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/CrmInquiryDocument.h"

namespace cv {

namespace {
// One pointer for the whole program, not owned here: setting replaces the earlier target, nullptr
// clears it.
ICrmInquiryDocumentTarget* g_target = nullptr;
} // namespace

ICrmInquiryDocumentTarget* CrmInquiryDocumentTarget() {
    return g_target;
}

void SetCrmInquiryDocumentTarget(ICrmInquiryDocumentTarget* target) {
    g_target = target;
}

} // namespace cv
