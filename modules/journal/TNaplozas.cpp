// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/journal/TNaplozas.h"

#include "common/ModuleLanguage.h"
#include "modules/journal/JournalSchema.h"
#include "modules/journal/JournalTexts.h"
#include "modules/journal/TCEsemeny.h"
#include "modules/journal/TNaplozasForm.h"

namespace journal {

namespace {
// Failures that are not ours yet leave a member as ours, with their text.
template <class F> auto guarded(F&& f) {
    try {
        return f();
    } catch (const cv::ECorvantis&) {
        throw;
    } catch (const std::exception& e) {
        throw cv::ECorvantis(cv::MessageText(QString::fromUtf8(e.what())));
    }
}
} // namespace

void TNaplozas::InitLang() {
    cv::ModuleLanguage language(m_k.RendszerConnection);
    journal::InitLang(m_k.ProgramLanguage, m_k.ProgramDEFLanguage, language);
}

void TNaplozas::EsemenyRogzit(QWidget*, int esemenyId, const QString& bizonylatszam,
                              const QString& megjegyzes, int tipus) {
    // Writing shows no text: the save path reads no LANGUAGE rows.
    TCEsemeny writer(m_k);
    writer.WriteEvent(esemenyId, tipus, megjegyzes, bizonylatszam);
}

bool TNaplozas::RendszerDbKellUpgrade(cv::DbConnection& connection) {
    return guarded([&] {
        InitLang();
        if (!connection.isOpen())
            return false;
        return JournalSchema(connection, m_k.DBID).NeedsUpgrade();
    });
}

void TNaplozas::UpgradeRendszerDb(cv::DbConnection& connection) {
    guarded([&] {
        InitLang();
        if (connection.isOpen())
            JournalSchema(connection, m_k.DBID).Upgrade();
    });
}

void TNaplozas::NaplozasAblak(QWidget* hWnd, const QString& cegnev, const QString& ev) {
    guarded([&] {
        cv::ModuleLanguage language(m_k.RendszerConnection);
        journal::InitLang(m_k.ProgramLanguage, m_k.ProgramDEFLanguage, language);
        TNaplozasForm::Execute(m_k, hWnd, cegnev, ev, language);
    });
}

} // namespace journal
