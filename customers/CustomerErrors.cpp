// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/CustomerErrors.h"

#include "common/Dialogs.h"
#include "common/Messages.h"

namespace cv {

// Sorts the exception of a failed customer change into one of three messages and shows just that
// one. The tests go from the special to the general: a changed or deleted row, then a deadlock,
// then everything else.
void ReportCustomerFailure(const std::exception& e, const MessageConstant& changedText,
                           const MessageConstant& failureText, const QString& separator) {
    // Either cast gives null when the exception is of another class; a plain std::exception then
    // supplies only what(), read as UTF-8.
    const auto* corvantis = dynamic_cast<const ECorvantis*>(&e);
    const auto* db = dynamic_cast<const EDbError*>(&e);
    const QString text = corvantis ? corvantis->message() : QString::fromUtf8(e.what());
    const QString native = db ? db->nativeText() : QString();
    // The message texts count as well as the class, so an exception of another type that carries
    // one of them exactly is still reported as changed data.
    const bool changed = dynamic_cast<const ECustomerChanged*>(&e) ||
                         text == Msg::MSG_ADATOK_VALTOZTAK_HUNGARY.text() ||
                         text == Msg::MSG_ADATOK_VALTOZTAK_ENGLISH.text() ||
                         text == Msg::MSG_ADATOK_MAS2.text() || text == Msg::MSG_UGYFELET_KITOROLTEK.text();
    if (changed) {
        ShowWarning(MessageText(changedText.text() + QLatin1Char(' ') + Msg::MSG_ADATOK_MAS3.text()));
        return;
    }
    if ((db && db->isDeadlock()) || text.contains(QLatin1String("DEADLOCK"), Qt::CaseInsensitive) ||
        native.contains(QLatin1String("DEADLOCK"), Qt::CaseInsensitive)) {
        ShowWarning(Msg::MSG_DEADLOCK1);
        return;
    }
    const QString detail = native.isEmpty() ? text : native;
    ShowError(MessageText(failureText.text() + separator + detail +
                          (separator == QLatin1String("(") ? QStringLiteral(")") : QString())));
}

} // namespace cv
