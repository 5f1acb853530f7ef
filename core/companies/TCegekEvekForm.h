// SPDX-License-Identifier: LicenseRef-Corvantis
// "Évek": the business years of the company chosen in the companies window: a further year, whether
// a year is offered for choice, and deleting a year with its schema.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace cv {

class CompanyLifecycle;
class DataGrid;
class DataSource;
class SqlDataSet;
class TCegekEvModositasForm;

class TCegekEvekForm : public QDialog {
    Q_OBJECT
public:
    TCegekEvekForm(CompanyLifecycle& lifecycle, QWidget* parent = nullptr);

    SqlDataSet* EvekQuery;
    DataSource* dsEvek;
    DataGrid* wwDBGrid1;
    QLabel* Label1;
    QPushButton* UjBtn;
    QPushButton* ModositBtn;
    QPushButton* TorolBtn;
    QPushButton* BezarBtn;
    TCegekEvModositasForm* EvModositasForm;

    // The company shown and the schema the program has open.
    QString CompanyName;
    QString OpenSchema;
    // The companies window's new-year creation, and its list's refresh after a change of years.
    std::function<void()> CreateYear;
    std::function<void()> YearsChanged;

    // Shows the years of the company modally.
    int ShowYears(const QString& companyName);
    bool ListOpen() const;
    // The last year of the list, 0 when it is empty.
    int LastYear() const;
    int CurrentYear() const;
    void Requery(int year = 0);

    void FormShow();
    void FormClose();
    void UjBtnClick();
    void ModositBtnClick();
    void TorolBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    CompanyLifecycle& m_lifecycle;
    QString m_lastVisibleWarning;
};

} // namespace cv
