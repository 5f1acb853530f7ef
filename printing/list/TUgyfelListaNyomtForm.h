// SPDX-License-Identifier: LicenseRef-Corvantis
// The list printer ("Lista nyomtatása"): the one print and export dialog of the list windows. It takes
// a ListPrintRequest, opens the list's layout file (ListLayoutFile), lets the user pick, create,
// rename, save and delete layouts, set the list name, target, printer, copies, orientation, paper and
// grid lines and choose the columns, and prints: to the preview, a printer or a PDF through the list
// report (ListReport), or to an Excel or text file through the list exports. Prints to the printer or
// a file are recorded in the event log for the lists that have an event. The window opens without an
// installed printer; only the printer target needs one.
#pragma once

#include "common/ListPrintRequest.h"
#include "printing/list/ListLayouts.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace cv {

class DataSet;

class TUgyfelListaNyomtForm : public QDialog {
    Q_OBJECT
public:
    explicit TUgyfelListaNyomtForm(QWidget* parent = nullptr);
    ~TUgyfelListaNyomtForm() override;

    // Takes the request and shows the window modally; false when the layouts could not be opened
    // (the error was shown and the window closed).
    bool Open(const ListPrintRequest& request);
    // The same without showing: what the tests and Open call before the window runs.
    bool Prepare(const ListPrintRequest& request);

    // Layout commands.
    void SemaComboClick();
    void btnSemaMentesClick();
    void btnUjSemaClick();
    void btnSemaAtnevezeseClick();
    void btnSemaTorleseClick();
    // Column editor.
    void AddBtnClick();
    void RemoveBtnClick();
    void AddAllBtnClick();
    void RemoveAllBtnClick();
    // "&Nyomtat".
    void NyomtatClick();

    QString CurrentLayoutName() const { return m_currentLayout; }
    QList<ListColumn> ChosenColumns() const { return m_chosen; }
    QList<ListColumn> AvailableColumns() const { return m_available; }
    double ChosenWidthTotal() const;
    double FreeWidth() const;
    // The target index of "Nyomtatás helye" (0 screen, 1 printer, 2 Excel, 3 text, 4 PDF).
    int TargetIndex() const;
    void SetTargetIndex(int index);
    ListLayoutSettings CurrentSettings() const;
    // The file written by the last file target, for the event log.
    QString LastFileName() const { return m_lastFile; }

    QComboBox* SemaCombo;
    QPushButton* btnSemaMentes;
    QPushButton* btnUjSema;
    QPushButton* btnSemaAtnevezese;
    QPushButton* btnSemaTorlese;
    QPushButton* btnNyomtat;
    QPushButton* btnMegse;
    QTabWidget* PageControl1;
    QLineEdit* ListaNeveEdit;
    QComboBox* NyomtHelyeCombo;
    QComboBox* NyomtatoCombo;
    QSpinBox* PeldanyszamSpin;
    QRadioButton* AlloRadio;
    QRadioButton* FekvoRadio;
    QSpinBox* SzelessegSpin;
    QSpinBox* MagassagSpin;
    QCheckBox* SorokCheck;
    QCheckBox* OszlopokCheck;
    QListWidget* AvailableList;
    QPushButton* AddAllBtn;
    QPushButton* AddBtn;
    QPushButton* RemoveBtn;
    QPushButton* RemoveAllBtn;
    QTableWidget* ChosenGrid;
    QLabel* OsszesenErtek;
    QLabel* MaradtErtek;

signals:
    // A module plugin's list (moduleList) records no event here: it gets the remark of each print to
    // a printer or a file (list, target, printer, copies or file, columns) to record it itself.
    void modulePrinted(const QString& remark);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void IniBeolvas(const QString& layout);
    void loadTexts();
    void fillColumns();
    void storeGrid();
    void OsszFrissites();
    void orientationChanged(bool landscape);
    DataSet* findDataSet(const QString& name) const;
    void printReport(int target);
    void logPrint(const QString& target, const QString& fileName);

    ListPrintRequest m_request;
    std::optional<ListLayoutFile> m_file;
    QString m_currentLayout;
    QString m_loadedLayout; // the layout name the file holds for the current one (renames)
    ListLayoutSettings m_settings;
    QList<ListColumn> m_chosen;
    QList<ListColumn> m_available;
    QString m_lastFile;
    bool m_filling = false;
};

// Installs the list printer for the list windows (SetListPrinter).
void InstallListPrinter();

} // namespace cv
