// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TMainFormHost.h"

#include "common/Messages.h"
#include "common/RibbonPage.h"
#include "common/RibbonPager.h"
#include "shell/TMainForm.h"

#include <QAction>

namespace cv {

// Puts the narrow host interface on top of the main window by forwarding its calls. It holds no
// state beyond the reference, so the form must outlive it; the form owns it as one of its last
// members, and the start-up that uses it is destroyed before it.
TMainFormHost::TMainFormHost(TMainForm& form)
    : m_form(form) {}

QWidget* TMainFormHost::HostWindow() {
    return &m_form;
}

void TMainFormHost::LogEvent(int eventId, const QString& documentNumber, const QString& remark, int type) {
    // This interface names no window, so the window argument is 0.
    m_form.LogEvent(0, eventId, documentNumber, remark, type);
}

void TMainFormHost::ApplyLanguage() {
    m_form.ApplyLanguage();
}

QString TMainFormHost::Text(const QString& key) const {
    return m_form.Text(key);
}

void TMainFormHost::SetStatusText(int panel, const QString& text) {
    m_form.SetStatusText(panel, text);
}

void TMainFormHost::SetModuleErrorPanelVisible(bool visible) {
    // Visibility travels as text: true passes the load-failure message, false an empty string.
    m_form.SetModuleInfo(visible ? Msg::MSG_MODULOK_BETOLTESE_HIBA.text() : QString());
}

void TMainFormHost::SetModuleFlags(bool journal, bool dunning, bool ledgerLink) {
    m_form.SetJournalAvailable(journal);
    m_form.SetDunningAvailable(dunning);
    m_form.SetLedgerLinkActive(ledgerLink);
}

void TMainFormHost::SetActionVisible(const QString& name, bool visible) {
    QAction* action = m_form.Action(name);
    // A name outside the action table is looked up among the form's child objects; one found in
    // neither place is ignored.
    if (!action)
        action = m_form.findChild<QAction*>(name);
    if (action)
        action->setVisible(visible);
}

void TMainFormHost::SetCaption(const QString& caption) {
    m_form.setWindowTitle(caption);
}

void TMainFormHost::SetBusy(bool busy) {
    m_form.SetBusy(busy);
}

bool TMainFormHost::IsBusy() const {
    return m_form.IsBusy();
}

void TMainFormHost::CloseAllTabs() {
    if (m_form.OsszesBezarasa)
        m_form.OsszesBezarasa->trigger();
}

void TMainFormHost::BuildQuickButtons() {
    m_form.BuildQuickButtons();
    m_form.ApplyQuickButtons();
}

void TMainFormHost::ApplyRibbonState() {
    m_form.ApplyRibbonState();
}

void TMainFormHost::ActivateRibbonPage(int index) {
    RibbonPager* pager = m_form.AdvToolBarPager1;
    // An index out of range, including the -1 of ActiveRibbonPage, leaves the current page as it
    // is.
    if (pager && index >= 0 && index < pager->count() && pager->widget(index) != m_form.advPageListaEszkozok)
        pager->setCurrentIndex(index);
}

int TMainFormHost::ActiveRibbonPage() const {
    const RibbonPager* pager = m_form.AdvToolBarPager1;
    // With -1 FormCloseQuery stores no page, so the list tools are not remembered as the last one.
    if (!pager || pager->currentWidget() == m_form.advPageListaEszkozok)
        return -1;
    return pager->currentIndex();
}

} // namespace cv
