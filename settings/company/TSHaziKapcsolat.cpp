// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/company/TSHaziKapcsolat.h"

#include "common/SettingsStore.h"
#include "settings/frame/SettingsTexts.h"
#include "settings/pettycash/TKapcsolatForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Shows whether the petty-cash link is on and opens the window that changes it. LoadPage keeps a
// pointer to the context, which the button click later reads for the right and the data module, so
// a click before the first load does nothing. The state line is read afresh on load, on show and
// after the link window has run.
TSHaziKapcsolat::TSHaziKapcsolat(QWidget* parent)
    : TSettingsPage(QStringLiteral("TSHaziKapcsolat"), SettingsSection::Company, parent) {
    lblHaziLeiras = AddText(QStringLiteral("lblHaziLeiras"),
                            SettingsDefaultText(QStringLiteral("msgHaziKapcsolatLeiras")));
    lblHaziAllapot = AddText(QStringLiteral("lblHaziAllapot"), QString());
    btnHaziKapcsolat =
        NewButton(QStringLiteral("btnHaziKapcsolat"), QStringLiteral("&Kapcsolat beállítása..."));
    auto* row = new QHBoxLayout;
    row->addWidget(btnHaziKapcsolat);
    row->addStretch();
    m_body->addLayout(row);
    m_body->addStretch();
    connect(btnHaziKapcsolat, &QPushButton::clicked, this, [this] { btnHaziKapcsolatClick(); });
}

void TSHaziKapcsolat::TranslatePage() {
    lblHaziLeiras->setText(SettingsText(QStringLiteral("msgHaziKapcsolatLeiras")));
}

void TSHaziKapcsolat::LoadPage(SettingsContext& c) {
    m_context = &c;
    EnableIf(btnHaziKapcsolat, c.companyRight);
    showState();
}

void TSHaziKapcsolat::ShowPage(SettingsContext&, const QString&) {
    showState();
}

void TSHaziKapcsolat::showState() {
    // This reads the company setting directly and not through the page's context, so a change the
    // link window has stored shows up without reloading the page.
    const bool linked =
        ReadCompanySettingBool(QStringLiteral("HaziKapcsolat(Van kapcsolat)"), QStringLiteral("0"));
    lblHaziAllapot->setText(
        SettingsText(linked ? QStringLiteral("msgHaziKapcsolatBe") : QStringLiteral("msgHaziKapcsolatKi")));
}

void TSHaziKapcsolat::btnHaziKapcsolatClick() {
    // The method is public and can be called without the button, so the right is tested here as
    // well as in LoadPage.
    if (!m_context || !m_context->companyRight)
        return;
    // The QPointer is null before the first opening and becomes null again if the window is
    // destroyed; otherwise the same window is reused.
    if (!KapcsolatForm)
        KapcsolatForm = new TKapcsolatForm(m_context->dm, window());
    KapcsolatForm->Run();
    showState();
}

} // namespace cv
