// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/workstation/TSPenztargep.h"

#include "common/CashRegisterLink.h"
#include "common/CashRegisterSale.h"
#include "settings/frame/SettingsModel.h"
#include "settings/frame/SettingsTexts.h"

#include <QComboBox>
#include <QFormLayout>

namespace cv {

namespace {

// The items in the order of the link kinds.
const CashRegisterLinkKind kKinds[] = {CashRegisterLinkKind::None, CashRegisterLinkKind::Simulated,
                                       CashRegisterLinkKind::Serial};
// Runs parallel to kKinds: the position in both arrays is also the combo index, so a new link kind
// must be inserted at the same place in each.
const char* const kItemKeys[] = {"msgPenztargepNincs", "msgPenztargepSzimulalt", "msgPenztargepSoros"};

} // namespace

TSPenztargep::TSPenztargep(QWidget* parent)
    : TSettingsPage(QStringLiteral("TSPenztargep"), SettingsSection::Workstation, parent) {
    QFormLayout* form = AddGroup(QStringLiteral("gbPenztargep"), QStringLiteral("Pénztárgép"));
    cbPenztargepKapcsolat =
        AddCombo(form, QStringLiteral("cbPenztargepKapcsolat"), QStringLiteral("Pénztárgép kapcsolat:"));
    for (const char* key : kItemKeys)
        cbPenztargepKapcsolat->addItem(SettingsDefaultText(QString::fromLatin1(key)));
    m_body->addStretch(1);
}

void TSPenztargep::TranslatePage() {
    // Texts are replaced in place, which keeps the current selection.
    for (int i = 0; i < cbPenztargepKapcsolat->count(); ++i)
        cbPenztargepKapcsolat->setItemText(i, SettingsText(QString::fromLatin1(kItemKeys[i])));
}

void TSPenztargep::LoadPage(SettingsContext& c) {
    TSettingsPage::LoadPage(c);
    const CashRegisterLinkKind stored = ReadCashRegisterLinkKind();
    // A stored kind that is not in kKinds leaves index 0, which is no cash register.
    m_loaded = 0;
    for (int i = 0; i < int(std::size(kKinds)); ++i)
        if (kKinds[i] == stored)
            m_loaded = i;
    cbPenztargepKapcsolat->setCurrentIndex(m_loaded);
}

CashRegisterLinkKind TSPenztargep::ChosenKind() const {
    // With nothing selected the index is -1, which ChoiceChanged reports as no change, so the
    // array is read at m_loaded and not out of bounds.
    return kKinds[ChoiceChanged() ? cbPenztargepKapcsolat->currentIndex() : m_loaded];
}

bool TSPenztargep::ChoiceChanged() const {
    const int chosen = cbPenztargepKapcsolat->currentIndex();
    return chosen >= 0 && chosen != m_loaded;
}

void TSPenztargep::SavePage(SettingsContext& c) {
    TSettingsPage::SavePage(c);
    if (!ChoiceChanged())
        return;
    // The kind is read now and captured by value, because the step runs later and must not depend
    // on the combo.
    const CashRegisterLinkKind kind = ChosenKind();
    // The machine settings follow the company's commit; an open link connects again with the new
    // register unless a receipt is being issued on it.
    c.model.AddAfterCommit([kind] {
        // The choice is stored before the receipt check, so it is kept even when the open link is
        // left alone.
        WriteCashRegisterLinkKind(kind);
        const CashRegisterLinkHooks& link = CashRegisterLink();
        if (link.receiptInProgress && link.receiptInProgress())
            return;
        // The old link is closed before a new one is set up; choosing no register only closes it.
        // Each hook may be empty and is tested before the call.
        if (link.close)
            link.close();
        if (kind != CashRegisterLinkKind::None && link.setUp)
            link.setUp();
    });
}

} // namespace cv
