// SPDX-License-Identifier: LicenseRef-Corvantis
// A CRM list printed as the user prints it: the shipped layout in a data folder of the test's own,
// the program's list printer on the screen target, the preview written to PDF and read back as text.
#pragma once

#include "PdfTools.h"
#include "platform/AppPaths.h"
#include "printing/list/TUgyfelListaNyomtForm.h"
#include "printing/preview/ReportViewer.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportOutput.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace cv::test {

// The folded text of the PDF of the list `print` prints with the layout file (its Hungarian copy).
inline QString PrintedListText(const QString& layoutFile, const std::function<void()>& print) {
    QTemporaryDir data;
    const QString previousData = AppPaths::dataFolder();
    AppPaths::setDataFolder(data.path());
    const QString layout = data.filePath(layoutFile);
    if (!QFile::copy(ShippedLayout(layoutFile, 1), layout))
        QTest::qFail("the shipped layout is missing", __FILE__, __LINE__);
    QFile::setPermissions(layout, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    InstallListPrinter();
    QString text;
    {
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("UgyfelListaNyomtForm"), [](QDialog& d) {
            auto& printer = static_cast<TUgyfelListaNyomtForm&>(d);
            printer.SetTargetIndex(0);
            printer.NyomtatClick();
            printer.reject();
        });
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            const QString file = data.filePath(QStringLiteral("lista.pdf"));
            WriteReportPdf(SPreviewForm1().Viewer()->document(), file);
            text = Folded(PdfText(file));
            SPreviewForm1().reject();
        });
        print();
        dialogs.verifyDone(__FILE__, __LINE__);
    }
    SetListPrinter({});
    AppPaths::setDataFolder(previousData);
    return text;
}

} // namespace cv::test
