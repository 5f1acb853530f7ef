// SPDX-License-Identifier: LicenseRef-Corvantis
// The start form: the installations of the suite on this machine (their keys under the maker's
// settings root), one to choose. With one installation the form is not shown; with none the warning
// says so and the program ends.
#pragma once

#include "common/InstalledPrograms.h"

#include <QDialog>

class QButtonGroup;
class QVBoxLayout;

namespace cv::sheetload {

class TfrmTermek : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTermek(QWidget* parent = nullptr);

    // Takes the language of the command line (-L) and reads the installations; false (after the
    // warning) when there is none.
    bool FormCreate(const QStringList& arguments = {});
    // The installation to import into: at once when there is one, else the user's choice; nothing
    // when the user cancels.
    std::optional<InstalledProgram> Choose();

    const QList<InstalledProgram>& programs() const { return m_programs; }

private:
    QList<InstalledProgram> m_programs;
    QButtonGroup* m_group = nullptr;
    QVBoxLayout* m_choices = nullptr;
};

} // namespace cv::sheetload
