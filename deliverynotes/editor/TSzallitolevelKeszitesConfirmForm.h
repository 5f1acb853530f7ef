// SPDX-License-Identifier: LicenseRef-Corvantis
// The confirmation the delivery-note editor shows before it saves: the note's identifier and totals,
// whether to print it at once and in how many copies ("Szállítólevél &nyomtatása", EditPeldszam,
// default "1"), and whether to make a PDF ("PDF készítése"). OK lets the save go on, "Mégse" returns
// to the editor.
#pragma once

#include "common/DocumentConfirmDialog.h"

namespace cv {

class TSzallitolevelKeszitesConfirmForm : public DocumentConfirmDialog {
    Q_OBJECT
public:
    explicit TSzallitolevelKeszitesConfirmForm(QWidget* parent = nullptr);

    // Set by the editor before the dialog is shown: the caption line and the totals as shown.
    void ShowNote(const QString& caption, const QString& net, const QString& vat, const QString& gross,
                  bool priced);
    // True while the editor's save waits for this dialog.
    bool Open = false;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace cv
