// SPDX-License-Identifier: LicenseRef-Corvantis
// The module-information window: the registered modules with description, file name, version and
// full path, sorted by description.
#pragma once

#include "modules/sysinfo/TModulInfo.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace cv {
class ModuleLanguage;
}

namespace sysinfo {

class TCvSysModulForm : public QDialog {
    Q_OBJECT
public:
    // Translated, with its column titles, when created.
    TCvSysModulForm(cv::ModuleLanguage& language, const QString& languageCode, QWidget* parent = nullptr);

    void Fill(const QList<TModulEntry>& entries);

    QTreeWidget* lvModulok;
    QPushButton* btnOK;

    // The built-in text of a key of SysinfoTexts.inc.
    static QString BuiltinText(const QString& key);

protected:
    // Shown wide enough for all its columns (within the screen).
    void showEvent(QShowEvent* event) override;
};

} // namespace sysinfo
