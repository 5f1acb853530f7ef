// SPDX-License-Identifier: LicenseRef-Corvantis
// The failures of a customer change as the user reads them: data changed by another workstation
// ("refresh and repeat"), a deadlock, or any other error after the operation's own sentence.
#pragma once

#include "common/MessageConstant.h"
#include "platform/Errors.h"

namespace cv {

// The row changed or vanished since it was read (MSG_ADATOK_VALTOZTAK_HUNGARY).
class ECustomerChanged : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "ECustomerChanged"; }
};

// Shows the failure of a change that was rolled back: a changed row as a warning with
// `changedText` and MSG_ADATOK_MAS3, a deadlock as MSG_DEADLOCK1, anything else as an error of
// `failureText` followed by the failure's own text (`separator` between them, ")" closing when it is
// "(").
void ReportCustomerFailure(const std::exception& e, const MessageConstant& changedText,
                           const MessageConstant& failureText, const QString& separator);

} // namespace cv
