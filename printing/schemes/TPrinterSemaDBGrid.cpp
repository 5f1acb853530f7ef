// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/schemes/TPrinterSemaDBGrid.h"

#include <QKeyEvent>

namespace cv {

namespace {

// Routes Return and the keypad Enter to onKeyPress while ReturnCaptureEnabled is set, claiming
// them first as a shortcut override and then as a key press.
bool isReturn(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

TPrinterSemaDBGrid::TPrinterSemaDBGrid(const QString& name, QWidget* parent)
    : DataGrid(name, parent) {}

bool TPrinterSemaDBGrid::event(QEvent* event) {
    // Claiming the shortcut keeps Enter away from the dialog's default button.
    if (event->type() == QEvent::ShortcutOverride && ReturnCaptureEnabled &&
        isReturn(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return DataGrid::event(event);
}

// Enter is accepted even with no onKeyPress set, so it does not travel on to the parent widget.
void TPrinterSemaDBGrid::keyPressEvent(QKeyEvent* event) {
    if (ReturnCaptureEnabled && isReturn(event)) {
        if (onKeyPress)
            onKeyPress(event);
        event->accept();
        return;
    }
    DataGrid::keyPressEvent(event);
}

} // namespace cv
