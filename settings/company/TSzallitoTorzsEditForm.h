// SPDX-License-Identifier: LicenseRef-Corvantis
// The supplier-profile editor: number (only for a new profile), the name in the current language, the
// seven-line supplier block and the names in the other languages. "OK" checks and saves at once
// (SupplierProfiles); a refusal or a failed write keeps the window open. "Mégse" writes nothing.
#pragma once

#include "settings/company/SupplierProfiles.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace cv {

class TSzallitoTorzsEditForm : public QDialog {
    Q_OBJECT
public:
    TSzallitoTorzsEditForm(DbConnection& db, SupplierProfile& profile, const QString& nodeText,
                           SupplierProfileEventLog logEvent, QWidget* parent = nullptr);

    int Run();
    void btnOKClick();
    QLineEdit* LanguageEdit(int languageNumber) const { return m_languageEdits[languageNumber - 1]; }

    QTabWidget* PageControl;
    QLineEdit* SorszamEdit;
    QLineEdit* MegnevezesEdit;
    QPlainTextEdit* DBMemo1;
    QPushButton* btnOK;
    QPushButton* btnMegse;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DbConnection& m_db;
    SupplierProfile& m_profile;
    SupplierProfileEventLog m_logEvent;
    std::array<QLineEdit*, 6> m_languageEdits{};
    int m_current = 1;
};

} // namespace cv
