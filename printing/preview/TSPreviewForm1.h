// SPDX-License-Identifier: LicenseRef-Corvantis
// The print preview of the program ("Nyomtatási előkép"): every print module shows its report here,
// modally, with a PreviewDocument that tells the preview what it may do. The user zooms (40 to 150 %,
// kept per paper orientation), pages, chooses the printer, copies and pages, prints, saves a PDF, and
// exports a spreadsheet where the module offers one. The page range belongs to one print only.
#pragma once

#include "printing/preview/PreviewDocument.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;
class QWidget;
class QFrame;

namespace cv {

class ReportViewer;
class TTextViewCV;

class TSPreviewForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TSPreviewForm1(QWidget* parent = nullptr);

    // Shows the document modally; returns when the window closes.
    void ShowDocument(const PreviewDocument& document);

    void SetTextMode(bool value);
    bool TextMode() const { return m_textMode; }

    // Commands (the buttons and keys call them).
    void Zoom(int percent);
    void WholePage();
    void PageWidth();
    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    // The page the viewer or the text view shows, from 1.
    int CurrentPage() const;
    // Shows the printer-setup dialog (TSPrinterSetupForm) for the next print.
    void PrinterSetup();
    void Print();
    void SavePdf();
    void ExportSpreadsheet();
    // Hands the document to the module's e-mail command, under the wait cursor.
    void SendMail();

    // The printer settings of the next print (printer, copies, pages).
    const ReportPrinterSetup& NextPrint() const { return m_setup; }
    const PreviewDocument& Document() const { return m_document; }
    ReportViewer* Viewer() const { return ppViewer1; }

    QFrame* ToolBarPanel;
    QWidget* ToolBar1;
    QToolButton* ToolButton9;
    QToolButton* ToolButton1;
    QToolButton* PDFNyomtBtn;
    QToolButton* ExcelNyomtButton;
    QToolButton* EmailBtn;
    QToolButton* ToolButton2;
    QToolButton* ToolButton3;
    QSlider* TrackBar1;
    QLineEdit* MaskEdit1;
    QToolButton* ToolButton4;
    QToolButton* ToolButton5;
    QToolButton* ToolButton6;
    QToolButton* ToolButton7;
    // The page indicator ("2 / 5"), shown where the document asks for it.
    QLabel* lblOldal;
    QPushButton* SpeedButton1;
    QPushButton* Button1;
    ReportViewer* ppViewer1;
    TTextViewCV* TextView1;

    // The objectName the save dialog of the spreadsheet export carries.
    static constexpr const char* kSpreadsheetDialogName = "SaveDialog1";

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void FormShow();
    void FormClose();
    void updateZoomText();
    void updatePageText();
    QString zoomKey() const;
    void logPrint(int copies);
    void showHelp();

    PreviewDocument m_document;
    ReportPrinterSetup m_setup;
    bool m_textMode = false;
};

// The program's one preview window, created on first use.
TSPreviewForm1& SPreviewForm1();

} // namespace cv
