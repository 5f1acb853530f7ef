// SPDX-License-Identifier: LicenseRef-Corvantis
// A company schema of the current form with the system schema's settings and language tables, three
// installed languages, and the settings window run through the scripted dialogs with the rights the
// test grants.
#pragma once

#include "common/Language.h"
#include "common/MessageLoader.h"
#include "core/datamodule/TCegesDM.h"
#include "settings/frame/TBeallitform.h"
#include "support/CompanyFixture.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"

#include <QSet>
#include <functional>
#include <memory>

namespace cv::test {

struct LoggedEvent {
    int id;
    QString remark;
    QString document;
};

class SettingsFixture {
public:
    explicit SettingsFixture(const QString& schema);
    ~SettingsFixture();

    TCegesDM& dm() { return m_company->dm(); }
    DbConnection& db() { return dm().ADOConnection1; }
    CompanyFixture& company() { return *m_company; }

    // Removes the rows the tests make and the user's settings.
    void Reset();
    void SetSetting(const QString& key, const QString& value);
    // The stored value, or "<nincs>" when the key has no row.
    QString Setting(const QString& key);
    QString UserValue(const QString& subkey, const QString& name);
    void SetUserValue(const QString& subkey, const QString& name, const QString& value);
    int Count(const QString& sql);

    // The rights the window gets (all by default) and the events it records.
    QSet<QString> DeniedRights;
    QList<LoggedEvent> Events;

    // Opens the settings window on its start page and runs the work inside it; returns its result.
    int Run(ScriptedDialogs& dialogs, const std::function<void(TBeallitform&)>& work, int tag = 0);
    // Loads the program's English and German texts of the settings windows into LANGUAGE.
    void LoadLanguageSource();
    // The program in the language with those texts loaded; LANGUAGE emptied and the program Hungarian
    // again when the guard goes.
    [[nodiscard]] auto InLanguage(const QString& language) {
        LoadLanguageSource();
        SetCurrentLanguage(language);
        LoadTranslatedMessages();
        return Finally([this] { LeaveLanguage(); });
    }
    void LeaveLanguage();

private:
    std::unique_ptr<CompanyFixture> m_company;
};

// The text a control shows: a check box "[x]" or "[ ]", a combo its current text, an edit its text, a
// spin box its value, a colour sample's label its text colour.
QString ShownText(const QWidget* control);

} // namespace cv::test
