// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's own text table: one text per key from the 'D' rows of the main window in the
// current language, the built-in Hungarian text when the row is missing or empty; msgRegHiba alone
// is a message row. Before the translation table can be read, eight texts come from the language code.
#pragma once

#include <QHash>
#include <QString>

namespace cv {

class MainWindowTexts {
public:
    // The built-in Hungarian text of every key, in loading order.
    static const QList<QPair<QString, QString>>& Defaults();

    QString text(const QString& key) const;
    // Fills the table from the translation table of the window (every key, in order).
    void Load(const QString& windowName);
    // The eight texts of the module names and company labels for LAN1 to LAN6; other codes leave them.
    void SetBuiltInTexts(const QString& languageCode);

private:
    QHash<QString, QString> m_texts;
};

} // namespace cv
