// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/sheetload/WorkbookDialog.h"

#include "common/InstalledPrograms.h"
#include "platform/MessageService.h"
#include "platform/Registry.h"
#include "tools/sheetload/SheetloadMessages.h"

#include <QFileDialog>

namespace cv::sheetload {

// Reads the start folder from the machine-wide registry, with a missing value becoming an empty
// string, and passes it to a modal open dialog that gives back one path.
QString WorkbookStartFolder(const InstalledProgram& program) {
    return Registry::read(Hive::LocalMachine,
                          InstalledPrograms::MakerRoot() + program.programId + QStringLiteral("\\Egyedi"),
                          QStringLiteral("Induló mappa"))
        .value_or(QString());
}

QString ChooseWorkbook(QWidget* parent, const InstalledProgram& program) {
    QFileDialog dialog(parent, Msg::MSG_SL_MEGNYITAS.text(), WorkbookStartFolder(program),
                       Msg::MSG_SL_MUNKAFUZETEK.text());
    dialog.setObjectName(QStringLiteral("OD"));
    // Qt draws its own widget dialog instead of the platform's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile limits the choice to a single file that exists, so the first entry below is the
    // whole selection.
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (modalRunner().runModal(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace cv::sheetload
