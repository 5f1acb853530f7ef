// SPDX-License-Identifier: LicenseRef-Corvantis
// The history rows of one inquiry as the editor's history page, the history window and the history
// report show them: newest first, each with the recorder, the time of the logged operation, the
// remark, the file links and the names behind its codes. Every code is joined outer, so a row whose
// direction, status or customer is gone is shown too, with that name empty.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace cv {

class DbConnection;

struct InquiryHistoryRow {
    int kod = 0;
    QString recorder;
    QDateTime at;
    QString remark;
    QString links; // one path a line
    QString clerk, project, group, direction, medium, status, customer, contact, product, result;
    QString documentType, documentNumber;
    QDateTime start, end;
    QString subject;
};

// The rows of the inquiry, in the current language's names.
QList<InquiryHistoryRow> ReadInquiryHistoryRows(DbConnection& company, int inquiryCode);

} // namespace cv
