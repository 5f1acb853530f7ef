// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/labels/LabelPrinting.h"

namespace cv {

namespace {
// The one slot the functions below share; it starts empty, and while it is empty RenderLabels
// returns without doing anything.
LabelRenderer& renderer() {
    static LabelRenderer r;
    return r;
}
} // namespace

void SetLabelRenderer(LabelRenderer r) {
    renderer() = std::move(r);
}

bool HasLabelRenderer() {
    return static_cast<bool>(renderer());
}

void RenderLabels(const LabelJob& job) {
    if (renderer())
        renderer()(job);
}

} // namespace cv
