// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/workstation/TSSemak.h"

#include "platform/BuildConstants.h"
#include "printing/schemes/TPrinterSemaCV.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace cv {

// Builds a page from the embedded printer scheme list, a tick box and a sheet count, and keeps the
// box and the count in step. Only the count is bound to a stored setting: LoadPage derives the
// tick from it, and CBTobbPeldLeparelloClick carries the tick back into the count. The scheme list
// is refreshed in ShowPage, not while loading.
TSSemak::TSSemak(QWidget* parent)
    : TSettingsPage(QStringLiteral("TSSemak"), SettingsSection::Workstation, parent) {
    PrinterSemaCV1 = new TPrinterSemaCV(this);
    PrinterSemaCV1->setMinimumHeight(260);
    m_body->addWidget(PrinterSemaCV1, 1);
    QFormLayout* form = AddGroup(QStringLiteral("gbLeporello"), QStringLiteral("Leporelló"));
    CBTobbPeldLeparello = AddCheck(form, QStringLiteral("CBTobbPeldLeparello"),
                                   QStringLiteral("Többpéldányos leporelló használata"));
    EditBefuzottLapok =
        AddEdit(form, QStringLiteral("EditBefuzottLapok"), QStringLiteral("Befűzött lapok száma:"), 1);
    WatchNumberEdit(EditBefuzottLapok);
    // clicked fires for the user's click but not for setChecked, so LoadPage has to call the
    // handler itself.
    connect(CBTobbPeldLeparello, &QCheckBox::clicked, this, [this] { CBTobbPeldLeparelloClick(); });
    Bindings = {UserSetting(QStringLiteral("Beállítások"), QStringLiteral("Befűzött lapok száma"),
                            EditBefuzottLapok, QStringLiteral("0"), SettingEncoding::Number)};
}

void TSSemak::LoadPage(SettingsContext& c) {
    m_right = c.workstationRight;
    TSettingsPage::LoadPage(c);
    // Any text other than "0" ticks the box: "3" loads ticked and keeps its value, while an empty
    // count also ticks and the handler then makes it "1".
    CBTobbPeldLeparello->setChecked(EditBefuzottLapok->text().trimmed() != QLatin1String("0"));
    PrinterSemaCV1->SetProgramAzonosit(build::ProgramIdentifier());
    PrinterSemaCV1->SetEnabledSemaLista(m_right);
    CBTobbPeldLeparello->setEnabled(m_right);
    LabelOf(EditBefuzottLapok)->setEnabled(m_right);
    // Comes last because it reads both the tick and the enabled state set above.
    CBTobbPeldLeparelloClick();
}

void TSSemak::ShowPage(SettingsContext&, const QString&) {
    PrinterSemaCV1->RefreshSchemes();
}

void TSSemak::CBTobbPeldLeparelloClick() {
    if (CBTobbPeldLeparello->isChecked()) {
        if (EditBefuzottLapok->text().trimmed() == QLatin1String("0") ||
            EditBefuzottLapok->text().trimmed().isEmpty())
            EditBefuzottLapok->setText(QStringLiteral("1"));
    } else {
        EditBefuzottLapok->setText(QStringLiteral("0"));
    }
    // Without the right the box is disabled, so the count stays locked even when the box is
    // ticked.
    EditBefuzottLapok->setEnabled(CBTobbPeldLeparello->isChecked() && CBTobbPeldLeparello->isEnabled());
}

} // namespace cv
