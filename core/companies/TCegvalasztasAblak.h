// SPDX-License-Identifier: LicenseRef-Corvantis
// The choice of company and business year ("Cégek"): the visible companies of the system schema's
// CEGEK and the visible years of the chosen one from EVEK, each year with the name of its schema.
// SelectCompanyYear offers the choice in this window, or decides without it when there is only one
// company. The window works on a connection of its own, so that it can be shown before the data
// module is connected.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace cv {

class DataGrid;
class DataSource;
class DbConnection;
class MemDataSet;
class SqlDataSet;

class TCegvalasztasAblak : public QDialog {
    Q_OBJECT
public:
    explicit TCegvalasztasAblak(QWidget* parent = nullptr);
    ~TCegvalasztasAblak() override;

    // Components with their documented names.
    DbConnection* ADOConnection1;
    SqlDataSet* Cegek;
    SqlDataSet* Evek;
    MemDataSet* Segedmemory;
    DataSource* dsCegek;
    QLabel* Image1;
    QLabel* Label1;
    QTabWidget* Panel;
    QWidget* tspanel;
    DataGrid* RxDBLookupList1;
    QLabel* Label2;
    QComboBox* EvszamCombo;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Opens the window's connection on the given text and its two datasets; a refused connection shows
    // the connection error and raises.
    void OpenDataSets(const QString& systemConnectionString);
    void CloseDataSets();

    // Handlers.
    void FormShow();
    void CegekAfterScroll();
    void EvszamComboPropertiesChange();
    void RxDBLookupList1DblClick();
    void RxDBLookupList1Enter();
    void RxDBLookupList1Exit();
    void FormHelp();

    // The year shown in the year box (Segedmemory.EV).
    QString ShownYear() const;
    void SetShownYear(const QString& year);
    // The texts the window shows when the system schema has no translation table.
    void SetBuiltInTexts(const QString& languageCode);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshYearBox();
    void paintListColor(bool focused);
    bool m_refreshingYears = false;
};

// The choice of company and year. The in-out values start as the remembered company (matched without
// regard to case) and year; the window is shown when the visible companies are not exactly one or
// when alwaysShow asks for it, and never when withoutDialog forbids it (the reconnection after a
// network failure). The result is true when the window was not shown or was closed with OK; the out
// values are those of the rows chosen, written also when the window was cancelled. A refused
// connection shows the connection error and raises to the caller.
bool SelectCompanyYear(const QString& systemConnectionString, QString& companyName, QString& databaseName,
                       int& year, bool alwaysShow, bool withoutDialog = false);

} // namespace cv
