// SPDX-License-Identifier: LicenseRef-Corvantis
// The grid of the scheme list. While ReturnCaptureEnabled is set it keeps the Enter key for itself,
// so that the default button of the dialog around it does not take it.
#pragma once

#include "common/DataGrid.h"

namespace cv {

class TPrinterSemaDBGrid : public DataGrid {
    Q_OBJECT
public:
    explicit TPrinterSemaDBGrid(const QString& name, QWidget* parent = nullptr);

    bool ReturnCaptureEnabled = false;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace cv
