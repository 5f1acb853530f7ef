// SPDX-License-Identifier: LicenseRef-Corvantis
// A refusal of the restore whose message says all (a set's content, its rows, a time limit): the
// run shows it as it stands, nothing changed.
#pragma once

#include "platform/Errors.h"

namespace cv::ment {

class ERestoreRefused : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "ERestoreRefused"; }
};

} // namespace cv::ment
