// SPDX-License-Identifier: LicenseRef-Corvantis
// The wizard's texts in the language it was started in (-L1 to -L6, as the service window passes the
// user's; LAN2 English, LAN3 German, the others Hungarian). The wizard runs before any installation's
// language table can be read, so its rows of the language source (lang/dbmaint/) are built into the
// program: the captions of its components by objectName, the texts its code sets by key, and its
// messages.
#pragma once

#include "platform/MessageText.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace cv::dbmaint {

class DbmaintTexts {
public:
    // The language of the first valid -L switch (LAN1 without one).
    static QString LanguageOf(const QStringList& arguments);
    static void SetLanguage(const QString& code);
    static QString Language();

    // The text the window's code sets under `key`, in the language; `hungarian` when it has none.
    static QString Text(const QString& window, const QString& key, const QString& hungarian);
    // A message in the language, its key and arguments kept; as it is when it has no row.
    static MessageText Message(const MessageText& message);
    // The captions of the window's declared components from the rows under `window`.
    static void Translate(QWidget* owner, const QString& window);
};

} // namespace cv::dbmaint
