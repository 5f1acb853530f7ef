// SPDX-License-Identifier: LicenseRef-Corvantis
// Page "EDI": the company's data that the electronic invoice exchange sends, each kept under the name
// of its edit.
#pragma once

#include "settings/frame/TSettingsPage.h"

namespace cv {

class TSEdi : public TSettingsPage {
    Q_OBJECT
public:
    explicit TSEdi(QWidget* parent = nullptr);

    // The nineteen edits in the order of the page.
    QList<QLineEdit*> Edits;
    QLineEdit* edit(const QString& name) const;
};

} // namespace cv
