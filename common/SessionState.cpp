// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/SessionState.h"

#include "common/Dialogs.h"
#include "common/SettingsStore.h"

namespace cv {

namespace {
const QString kNoShowKey = QStringLiteral("Beállítások\\NoShow");
} // namespace

SessionState& Session() {
    static SessionState state;
    return state;
}

int AskRememberedQuestion(const MessageText& text, const MessageText& checkBoxCaption, bool remember,
                          const QString& valueName) {
    const QString stored = ReadRegistryString(kNoShowKey, valueName, QStringLiteral("0")).trimmed();
    bool ok = false;
    const int answer = stored.toInt(&ok);
    if (ok && answer >= 1 && answer <= 9)
        return answer;
    bool checked = false;
    const SessionState& s = Session();
    const int result =
        s.AskWithCheckBox ? s.AskWithCheckBox(text, checkBoxCaption, checked) : AskQuestion(text);
    if (remember)
        WriteRegistryString(kNoShowKey, valueName, checked ? QString::number(result) : QStringLiteral("0"));
    return result;
}

} // namespace cv
