// SPDX-License-Identifier: LicenseRef-Corvantis
// "Cégek": the companies of the installation. A new company with its first year (through the
// wizard), renaming and hiding a company, deleting it with all its years, and the years window. The
// work itself is CompanyLifecycle's; the window asks, shows the progress and reports the outcome.
#pragma once

#include "core/companies/CompanyLifecycle.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;
class TCegekCegModositasForm;
class TCegekEvekForm;
class TCegekUjCegForm;
class TCegekUjCegProgressForm;

class TCegekForm : public QDialog {
    Q_OBJECT
public:
    // The window works on the data module's system connection, which must be the administrator's.
    explicit TCegekForm(TCegesDM& dm, const QString& prefix = build::DatabasePrefix(),
                        QWidget* parent = nullptr);
    ~TCegekForm() override;

    // The companies window alive in the program, or null; the main window forwards the system
    // upgrade's status lines to it.
    static TCegekForm* Existing();

    SqlDataSet* CegekQuery;
    DataSource* dsCegek;
    DataGrid* wwDBGrid1;
    QPushButton* UjBtn;
    QPushButton* ModositBtn;
    QPushButton* TorolBtn;
    QPushButton* EvekBtn;
    QPushButton* BezarBtn;
    TCegekUjCegForm* CegekUjCegForm;
    TCegekUjCegProgressForm* CegekUjCegProgressForm;
    TCegekCegModositasForm* CegekCegModositasForm;
    TCegekEvekForm* CegekEvekForm;

    // The first-company set-up creates without wizard, progress, upgrade, footer texts and final
    // message, from the name and year in the wizard's edits.
    bool SilentCreation = false;
    // The schema of the company year made last.
    QString NewDatabaseName;

    CompanyLifecycle& Lifecycle() { return *m_lifecycle; }
    // The company of the list's current row; the schema the program has open.
    QString SelectedCompany() const;
    QString OpenSchema() const;

    // True when a company (or year) was made.
    bool CreateCompany();
    bool CreateYear();
    QString MakeDatabaseName(const QString& companyName, int year);
    // The progress window's status line while it is shown.
    void SetCreationStatus(const QString& text);
    QString GetCreationStatus() const;

    void FormShow();
    void FormClose();
    void UjBtnClick();
    void ModositBtnClick();
    void TorolBtnClick();
    void EvekBtnClick();
    void BezarBtnClick();
    void Requery(const QString& company = {});

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool runCreation(CompanyCreation creation, bool newCompany);
    void prepareWizard(QChar mode);

    TCegesDM& m_dm;
    std::unique_ptr<CompanyLifecycle> m_lifecycle;
    QString m_lastVisibleWarning;
};

} // namespace cv
