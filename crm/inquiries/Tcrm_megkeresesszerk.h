// SPDX-License-Identifier: LicenseRef-Corvantis
// The inquiry editor: staff member, project, group, direction, medium and status with their defaults,
// the period and the alarm, the customer with its address and contact person, the product, the
// subject, the print template, the remark, the result with the document made from the inquiry, the
// file links and the inquiry's history. It works on the working record MegkeresesTemp (an
// InquiryData); OK checks, asks the confirmation and saves through InquirySave in one transaction.
//
// One editor serves the program (InquiryEditorWindow()): a caller sets the opening flags, the caption,
// calls LoadInquiry and runs it modally. Closing clears the flags.
#pragma once

#include "common/CrmInquiryDocument.h"
#include "crm/inquiries/InquiryData.h"
#include "crm/inquiries/InquiryHistoryRows.h"
#include "crm/inquiries/InquirySave.h"
#include "crm/shared/CrmFormTexts.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QToolButton;

namespace cv {

class DbConnection;

class Tcrm_megkeresesszerk : public QDialog, public ICrmInquiryDocumentTarget {
    Q_OBJECT
public:
    explicit Tcrm_megkeresesszerk(QWidget* parent = nullptr);
    ~Tcrm_megkeresesszerk() override;

    // Opening properties, set by the caller before LoadInquiry; closing clears the five flags.
    bool FromList = false;
    bool FromCalendar = false;
    bool FromCustomerSheet = false;
    bool FromInquiryView = false;
    bool FromContract = false;
    int CustomerCode = -1; // the customer to choose at the next customer choice; -1 none
    QDateTime CalendarStart, CalendarEnd;
    // The list the editor was opened from, for "< Előző" and "Következő >": steps the list by -1 or
    // +1 and loads its row into this editor (false when there is no such row), and tells whether a
    // row before and after the current one exists. Unset: the buttons stay hidden.
    std::function<bool(int step)> StepSource;
    std::function<std::pair<bool, bool>()> SourcePosition;

    // Read by the callers after the window closed (they clear them before).
    bool ClosedAsStale = false;
    bool CustomerDeleted = false;

    int Run();
    // Loads inquiry `code`, or a new inquiry for 0, into the working record. The window need not be
    // shown.
    void LoadInquiry(int code);
    // The OK sequence; the previous and next buttons pass themselves and save without the
    // confirmation, the window staying open. True when the inquiry was saved.
    bool OkbtnClick(QObject* sender);
    bool ValidateInquiry();
    bool SaveInquiry();
    bool IsModified();
    // The entry sheet of the working record: print, preview, PDF, copies.
    void PrintInquiry(bool print, bool preview, int copies, bool pdf);
    // The entry sheet of the loaded inquiry in the preview (the customer sheet, window not shown).
    void PrintHistory();
    // What the documents made from the inquiry take from it and hand back to it.
    int InquiryCustomerCode() const override;
    int InquiryProductCode() const override;
    // The staff member in charge, for the documents made from the inquiry.
    QString GetClerkCode() const override;
    // The further products ticked for a document: none ("-1").
    QString GetCheckedProducts() const override;
    // A document made from the inquiry is open: the editor is disabled until it closes.
    void SetBusy(bool busy) override;
    // The saved document's number and movement letter, also in the working record.
    void SetCreatedDocument(const QString& number, const QString& type) override;
    // EREDMENY := the result of the created document's type.
    void StoreResult() override;
    // The document gets its history row at the save.
    void AddLogEntry(const QString& number, const QString& type) override;
    // The three together, as after a document window closed with a saved document.
    void DocumentCreated(const QString& number, const QString& type);
    // The last document made from the inquiry; emptied before a document window opens.
    QString CreatedDocumentNumber;
    QString CreatedDocumentType;
    // "Árajá&nlat", "&Visszaigazolás" (the button as the sender) and "Szám&la".
    void ArajanlatBtnClick(QObject* sender);
    void SzamlaBtnClick();
    // Chooses the customer without a browser (the customer sheet, a new customer, the tests).
    void ChooseCustomer(int customerCode);
    // The product chosen in the browser (or by a test).
    void ChooseProduct(int productCode);
    void ChooseClerk(int clerkCode);
    void ChooseProject(int projectCode);
    bool IsSaved() const { return m_saved; }

    InquiryData& Inquiry() { return m_inquiry; }
    const QList<InquiryStatusChoice>& Statuses() const { return m_statuses; }
    CrmFormTexts& Texts() { return m_texts; }
    static QList<CrmFormText> EditorTexts();

    QLabel* KodLabel;
    QTabWidget* pgcMain;
    QWidget* AlapadatokAction;
    QWidget* TortenetAction;
    QWidget* HiperlinkekAction;
    QComboBox* UgyintezoCombo;
    QComboBox* ProjektCombo;
    QComboBox* TipusCombo;
    QComboBox* IranyCombo;
    QComboBox* KozegCombo;
    QComboBox* StatuszCombo;
    QDateTimeEdit* KezdoDTPicker;
    QDateTimeEdit* ZaroDTPicker;
    QCheckBox* chkRiasztas;
    QDateTimeEdit* RiasztasDTPicker;
    QLineEdit* VevoCombo;
    QToolButton* VevoComboButton;
    QLineEdit* CimCombo;
    QToolButton* CimComboButton;
    QComboBox* KapcstartoCombo;
    QLineEdit* TermekCombo;
    QToolButton* TermekComboButton;
    QComboBox* cbxTargy;
    QComboBox* cbxNyomtatasiSablon;
    QLabel* RogzitveLabel;
    QLabel* RogzitoLabel;
    QPlainTextEdit* MegjegyzesMemo;
    QComboBox* EredmenyCombo;
    QLineEdit* BizonylatszamEdit;
    QComboBox* BizonylattipusCombo;
    QPushButton* ArajanlatBtn;
    QPushButton* VisszaigazolasBtn;
    QPushButton* SzamlaBtn;
    QPushButton* btnUjUgyfel;
    QAction* actPrintPreview;
    QPushButton* btnPrintPreview;
    QTextBrowser* LogGrid; // the history rows, one panel each
    QListWidget* HiperlinkekDBGrid;
    QPushButton* btnUj;
    QPushButton* btnModosit;
    QPushButton* btnTorol;
    QPushButton* btnMegnyit;
    QPushButton* btnReszletesTortenet;
    QPushButton* Okbtn;
    QPushButton* MegseBtn;
    QPushButton* PriorBtn;
    QPushButton* NextBtn;

    // The file chosen for a link (a file-open dialog; tests replace it); empty for none.
    std::function<QString(QWidget* owner, const QString& start)> ChooseFile;

    void reject() override;
    // However the window closes: the opening flags and the caller's list are let go.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadTexts();
    void fillLookups();
    void showInquiry();
    void showAddress(bool loading);
    void reloadContactPersons();
    void syncDatesToRecord();
    void takeChoice(const QString& column, QComboBox* combo);
    void readFieldsToRecord();
    void applyClerkDefaults(bool setProject);
    void applyProjectDefaults();
    void showProductName();
    void selectCombo(QComboBox* combo, int code);
    void checkModifyRight();
    void updateNavigationButtons();
    void loadHistory();
    void showHistoryColumns();
    void subjectLeft();
    void statusChanged();
    void stepTo(int step);
    bool closeAllowed();
    void clearOnClose();
    void newCustomer();

    CrmFormTexts m_texts;
    InquirySave m_save;
    InquiryData m_inquiry;
    QList<InquiryStatusChoice> m_statuses;
    bool m_loading = false;
    bool m_saving = false;
    bool m_saved = false;
    bool m_statusReadOnly = false;
    bool m_details = false;
    int m_lastStatus = 0;
    InquirySave::Outcome m_lastOutcome = InquirySave::Outcome::Saved;
    QDateTime m_dateOnEntry;
    QList<InquiryHistoryRow> m_history;
};

// The editor of the program, made on first use.
Tcrm_megkeresesszerk& InquiryEditorWindow();

} // namespace cv
