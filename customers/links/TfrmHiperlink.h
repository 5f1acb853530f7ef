// SPDX-License-Identifier: LicenseRef-Corvantis
// The document hyperlinks panel: the links (web addresses and file paths) of one record, kept in the
// company table HIPERLINKEK under a link kind and the record's identifier ("Ugyfel" and the customer
// code, "Termek" and the product id, "Szamla" and the invoice number, ...). The owner docks the panel
// into a tab of its window, tells it the record, and decides when the edited list is stored:
//
//   auto* links = new TfrmHiperlink(TCegesDM::Instance().ADOConnection1, tab);
//   links->LinkKind = "Termek"; links->OwnerId = QString::number(productId);
//   links->LoadLinks();                 // when the owner moves to a record
//   ... links->Changed ...              // unsaved changes?
//   links->OwnerId = finalId; links->SaveLinks();   // inside the owner's transaction
//
// There is one panel in the program at a time (Current()).
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QPushButton;
class QTableWidget;

namespace cv {

class DbBatch;
class DbConnection;
class TfrmHiperlinkInput;

class TfrmHiperlink : public QWidget {
    Q_OBJECT
public:
    explicit TfrmHiperlink(DbConnection& connection, QWidget* parent = nullptr);
    ~TfrmHiperlink() override;

    QString LinkKind; // at most 10 characters
    QString OwnerId;  // at most 100 characters; empty while the record has no identifier
    bool Changed = false;

    // Empties the list and reads the record's links; clears Changed.
    void LoadLinks();
    // Replaces the record's stored links by the list, on the owner's transaction when one is open.
    void SaveLinks();
    // The same replacement queued into the owner's batch (its one transaction).
    void QueueSaveLinks(DbBatch& batch) const;
    // Empties the list (a new record without an identifier yet).
    void ReopenLinks();

    QStringList Links() const;
    int CurrentRow() const;
    void SetCurrentRow(int row);
    // A link with "http://", "https://" or "ftp://" in it; any other is a file path.
    static bool IsWebLink(const QString& link);

    // How a file is chosen (a file-open dialog starting in the folder, preset with a file); tests
    // replace it. An empty result chooses nothing.
    std::function<QString(QWidget* owner, const QString& folder, const QString& preset)> ChooseFile;

    // The buttons' handlers and the grid's double click.
    void btnUjClick();
    void btnUjHiperlinkClick();
    void btnModositClick();
    void btnTorolClick();
    void btnMegnyitClick();

    QTableWidget* grdLinkek;
    QPushButton *btnUj, *btnUjHiperlink, *btnModosit, *btnTorol, *btnMegnyit;

    // The one panel of the program, or null.
    static TfrmHiperlink* Current();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void appendRow(const QString& link);
    void setRow(int row, const QString& link);
    TfrmHiperlinkInput& input();

    DbConnection& m_db;
    QPointer<TfrmHiperlinkInput> m_input;
};

} // namespace cv
