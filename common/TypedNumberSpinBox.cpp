// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TypedNumberSpinBox.h"

#include "common/LanguageFormats.h"
#include "common/Messages.h"

#include <QLineEdit>

namespace cv::spinbox {

// Helpers for the typed spin boxes: the typed text loses its prefix and suffix before it is read
// as a number, values are written in the program's notation, and a refusal is raised at the edit.
QString TypedPart(const QString& text, const QString& prefix, const QString& suffix) {
    QString t = text;
    if (!prefix.isEmpty() && t.startsWith(prefix))
        t.remove(0, prefix.size());
    if (!suffix.isEmpty() && t.endsWith(suffix))
        t.chop(suffix.size());
    return t.trimmed();
}

QString ValueText(double value, int decimals, bool grouped) {
    const QLocale locale = ProgramLocale();
    QString text = locale.toString(value, 'f', decimals);
    // Any separator the locale wrote is taken out again: 1 234,5 becomes 1234,5.
    if (!grouped)
        text.remove(locale.groupSeparator());
    return text;
}

void Refuse(QLineEdit* edit, const MessageText& message) {
    if (!RefusedAsItStands(edit))
        RefuseTypedNumberAt(edit, message);
}

MessageText TooLarge() {
    return Msg::MSG_TUL_NAGY_SZAM;
}

MessageText NotWhole(const QString& typed) {
    return Msg::MSG_NEM_EGESZ_SZAM.arg(typed);
}

} // namespace cv::spinbox
