// SPDX-License-Identifier: LicenseRef-Corvantis
// The issue window ("Fizetési felszólítás") over the input table the host filled: the customers of
// the input with their invoice counts, skipping customers and single invoices (by hand or by earlier
// reminders), the letter (template, title, upper and lower text), the preview, and OK, which issues
// one reminder per customer and, when asked, prints them at once.
#pragma once

#include "modules/dunning/TFizetesiFelszolitasokKiallitDm.h"

#include <QDialog>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace cv {
class DataGrid;
class DataSource;
class DbConnection;
class MemDataSet;
class TGyorskeresesForm;
class TRichEditPanel;
} // namespace cv

namespace dunning {

class TDunningKiallitasMegerosiForm;
class TFizetesiFelszolitasSzamlakForm;

class TDunningolitasokKiallitForm : public QDialog {
    Q_OBJECT
public:
    TDunningolitasokKiallitForm(cv::DbConnection& connection, const QString& inputTable,
                                QWidget* parent = nullptr);
    ~TDunningolitasokKiallitForm() override;

    // False, after the warning msgNincsFizSablon, when there is no template (or none can be read).
    bool Prepare();

    void btnOKClick();
    void actPreviewExecute();
    void actKivetiExecute();
    void actFejlecKihagyExecute();
    void actFrissitExecute();
    void AutoSkipChanged(int index);
    // The customer list's sort ("UGYFEL_KOD", "UGYFEL_NEV", "SZAMLAK"); the current customer stays.
    void SortCustomers(const QString& field, bool ascending);
    QString SortField() const { return m_sortField; }
    bool SortAscending() const { return m_ascending; }
    // The template chosen copies its title and texts into the letter.
    void ChooseTemplate(int index);
    // The letter as the window holds it (the lower text's date placeholders replaced).
    ReminderLetter Letter() const;

    // The numbers the last issue wrote.
    const QList<int>& Issued() const { return m_issued; }
    // Printing hands the numbers issued here (Azonnali nyomtatás) to the letter print.
    std::function<void(const QList<int>& numbers, int copies)> PrintIssued;

    TFizetesiFelszolitasokKiallitDm& Engine() { return m_engine; }
    TDunningKiallitasMegerosiForm& Confirmation() { return *m_confirmation; }
    TFizetesiFelszolitasSzamlakForm& InvoicesWindow() { return *m_invoices; }

    QTabWidget* PageControl1;
    // The customers of the input: code, name, invoice count (shown with "db") and the skipped count.
    cv::MemDataSet* addGroupSzamlak;
    cv::DataSource* dsGroupSzamlak;
    cv::DataGrid* grdUgyfelek;
    cv::TGyorskeresesForm* GyorskeresesForm;
    QAction* actKiveti;
    QAction* actFejlecKihagy;
    QAction* actPreview;
    QAction* actFrissit;
    QAction* actBezar;
    QMenu* mnuSorrend;
    QMenu* pmSorrend;
    QComboBox* cbAutoKihagy;
    QComboBox* AlapSzovegCombo;
    QLineEdit* edCim;
    cv::TRichEditPanel* RichEditPanel;
    QPushButton* btnOK;
    QPushButton* btnMegse;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillCustomers();
    void updateSkipCaption();
    void buildSortMenus();
    std::optional<InputCustomer> currentCustomer() const;

    cv::DbConnection& m_connection;
    TFizetesiFelszolitasokKiallitDm m_engine;
    std::unique_ptr<TDunningKiallitasMegerosiForm> m_confirmation;
    std::unique_ptr<TFizetesiFelszolitasSzamlakForm> m_invoices;
    QList<ReminderTemplate> m_templates;
    QList<int> m_issued;
    QString m_sortField = QStringLiteral("UGYFEL_NEV");
    bool m_ascending = true;
    bool m_shown = false;
};

} // namespace dunning
