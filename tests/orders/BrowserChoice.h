// SPDX-License-Identifier: LicenseRef-Corvantis
// Answers the next run of the shared lookup browser as a user choosing the row whose column holds
// the text.
#pragma once

#include "common/DataSet.h"
#include "common/TTallozForm.h"
#include "platform/MessageService.h"
#include "support/ScriptedDialogs.h"

namespace cv::test {

inline void ChooseInBrowser(ScriptedDialogs& dialogs, const QString& column, const QString& text) {
    dialogs.onWindow(QStringLiteral("TallozForm"), [column, text](QDialog&) {
        DataSet* ds = TallozForm().BrowseDataSet();
        for (ds->first(); !ds->eof(); ds->next())
            if (ds->fieldValue(column).toString() == text)
                break;
        TallozForm().Tag = 1;
        return int(mrOk);
    });
}

} // namespace cv::test
