// SPDX-License-Identifier: LicenseRef-Corvantis
// The form-issue window: the printer, the orientation, the paper and margins, the form's own entries
// (tick boxes, texts, dates, built from the definition file), the two amount options, and the
// customers of the caller's documents, of which whole customers or single documents may be left out.
// "&Nyomtat" builds the run's pages, lays the form out and shows it in the preview.
#pragma once

#include "modules/formprint/FormDefinition.h"
#include "modules/formprint/TNyomtatvanyDm.h"
#include "modules/formprint/TNyomtatvanyNyomtatasForm.h"

#include <QDialog>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QLabel;
class QWidget;

namespace cv {
class DataGrid;
class DataSource;
class MemDataSet;
class TGyorskeresesForm;
} // namespace cv

namespace cv {
class DbConnection;
}

namespace formprint {

class TNyomtatvanySzamlakForm;

class TNyomtatvanyKiallitForm : public QDialog {
    Q_OBJECT
public:
    TNyomtatvanyKiallitForm(cv::DbConnection& connection, const QString& table, const QString& formId,
                            const QString& callerModule, QWidget* parent = nullptr);
    ~TNyomtatvanyKiallitForm() override;

    // Sets the current section to the form, finds its landscape variant and builds the entry controls.
    void Prepare();
    void FormShow();
    void FormHelp();
    void btnOKClick();
    void actKivetiExecute();
    void actFejlecKihagyExecute();
    void actFrissitExecute();
    void PageControl1Change();
    void TajolasAlloClick();
    void TajolasfekvoClick();
    void wwDBGrid1TitleButtonClick(const QString& field);
    void MenuRendezettsegClick(int column, bool ascending);

    const QString& CurrentSection() const { return m_section; }
    const QString& LandscapeSection() const { return m_variant; }
    const QStringList& FieldList() const { return m_fields; }
    // The entries and the paper as the controls hold them.
    FormEntries Entries() const;
    FormPageSetup PageSetup() const;
    // The options and tick boxes of the print run.
    PrintRunOptions RunOptions() const;
    // The help page of the current section; empty when the form has none.
    QString HelpPage() const;

    TNyomtatvanyDm& Data() { return m_dm; }
    TNyomtatvanyNyomtatasForm& PrintForm() { return *m_print; }
    TNyomtatvanySzamlakForm& DocumentsWindow() { return *m_documents; }
    const QList<FormCustomer>& Customers() const { return m_customers; }

    QTabWidget* PageControl1;
    QWidget* tsBeallitasok;
    QWidget* tsUgyfelek;
    QComboBox* cbNyomtato;
    QRadioButton* TajolasAllo;
    QRadioButton* Tajolasfekvo;
    QLineEdit* edPWidth;
    QLineEdit* edPHeight;
    QLineEdit* edMFelso;
    QLineEdit* edMAlso;
    QLineEdit* edMBal;
    QLineEdit* edMJobb;
    QWidget* pnlOpciok;
    QCheckBox* cbOsszegAlt;
    QCheckBox* cbOsszegVissza;
    QScrollArea* sbTerulet;
    QWidget* sbPanel;
    // The pictures beside the orientation buttons.
    QLabel* imgAllo;
    QLabel* imgFekvo;
    // The customers of the documents: UGYFEL_KOD, UGYFEL_NEV, darab (shown with "db"), kihagyva.
    cv::MemDataSet* addGroupSzamlak;
    cv::DataSource* dsGroupSzamlak;
    cv::DataGrid* wwDBGrid1;
    cv::TGyorskeresesForm* GyorskeresesForm;
    QMenu* MenuRendezettseg;
    QAction* actKiveti;
    QAction* actFejlecKihagy;
    QAction* actBezar;
    QAction* actFrissit;
    QPushButton* btnOK;
    QPushButton* btnMegse;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildEntries();
    void loadPaper();
    void fillCustomers();
    void updateSkipCaption();
    void fillSortMenu();
    std::optional<FormCustomer> currentCustomer() const;
    FormDefinition definition() const;

    cv::DbConnection& m_connection;
    TNyomtatvanyDm m_dm;
    QString m_formId;
    QString m_caller;
    QString m_section;
    QString m_variant;
    QStringList m_fields;
    bool m_landscape = false;
    QString m_sortField = QStringLiteral("UGYFEL_NEV");
    bool m_ascending = true;
    bool m_shown = false;
    QList<FormCustomer> m_customers;
    std::unique_ptr<TNyomtatvanyNyomtatasForm> m_print;
    std::unique_ptr<TNyomtatvanySzamlakForm> m_documents;
};

} // namespace formprint
