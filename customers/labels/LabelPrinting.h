// SPDX-License-Identifier: LicenseRef-Corvantis
// A label run as the label window hands it to the report engine: the settings, the label query, the
// line layout and width, and the print-job name. RegisterCustomerTargets installs the renderer
// (RenderCustomerLabels: the band report, printed or shown in the preview); until one is installed,
// the label window offers no printing.
#pragma once

#include "customers/labels/LabelSheet.h"

#include <functional>

namespace cv {

struct LabelJob {
    LabelSettings settings;
    LabelQuery query;
    QList<LabelLine> lines;
    double lineWidth = 0;
    QString documentName;
};

using LabelRenderer = std::function<void(const LabelJob&)>;
void SetLabelRenderer(LabelRenderer renderer);
bool HasLabelRenderer();
void RenderLabels(const LabelJob& job);

} // namespace cv
