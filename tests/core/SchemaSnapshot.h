// SPDX-License-Identifier: LicenseRef-Corvantis
// The catalogue snapshot of the upgrade tests is the program's own (core/schema/SchemaSnapshot.h).
#pragma once

#include "core/schema/SchemaSnapshot.h"

namespace cv::test {
using cv::SchemaSnapshot;
}
