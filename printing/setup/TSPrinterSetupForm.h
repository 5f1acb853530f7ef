// SPDX-License-Identifier: LicenseRef-Corvantis
// "Nyomtató beállítások": the printer, the pages and the number of copies chosen before a document
// leaves the print preview. One shared window for the program. OK and the print button refuse copies
// outside 1 to 999 and a page list they cannot read, so nothing goes out on a wrong choice.
#pragma once

#include "printing/PageRange.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cv {

// The printer setup of the report the preview shows: its printer list ("Default", "Screen" and the
// installed printers) and its copies.
struct TPrinterSetupData {
    QStringList PrinterNames;
    int Copies = 1;
    // "Default", "Screen" and the printers of the workstation.
    static TPrinterSetupData FromWorkstation();
};

class TSPrinterSetupForm : public QDialog {
    Q_OBJECT
public:
    explicit TSPrinterSetupForm(QWidget* parent = nullptr);
    ~TSPrinterSetupForm() override;

    bool ShowCopies = false;
    // Only the whole document may be printed.
    bool WholeDocumentOnly = false;
    QString DefaultPrinterText;
    // The printer chosen with OK or the print button; callers may preset it.
    QString SelectedPrinter;
    // The setup the dialog shows and whose copies it keeps; the workstation's when not set.
    TPrinterSetupData* Report = nullptr;
    // The help page F1 opens.
    QString HelpFile;

    QLabel* lblPrinter;
    QFrame* bvlPrinter;
    QLabel* lblPrinterName;
    QComboBox* cbxPrinters;
    QLabel* lblPageRange;
    QFrame* bvlPageRange;
    QRadioButton* rdbAll;
    QRadioButton* rdbCurrentPage;
    QRadioButton* rdbPages;
    QLineEdit* edtPageRange;
    QLabel* lblPageRangeDescription;
    QLabel* lblNumberOfCopies;
    QLineEdit* edtCopies;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* Button1;

    void FormCreate();
    void FormShow();
    void FormClose(int result);
    void btnOKClick();
    void edtPageRangeChange();
    void FormHelp();
    int Run();

    // The choice after OK: copies from the box, the pages of the list (every page unless "Lapok:").
    int Copies() const;
    PageSelection Pages() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The checks of OK, then the close with the result (OK, or Yes for the print button).
    void confirm(int result);

    TPrinterSetupData m_workstation;
};

// The program's one printer setup window.
TSPrinterSetupForm& PrinterSetupForm();

} // namespace cv
