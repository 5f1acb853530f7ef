// SPDX-License-Identifier: LicenseRef-Corvantis
// The settings dialog of the event-log viewer: which categories of events are logged. The switches
// are edited in the dialog and written in one transaction by OK, so the other workstations see them
// only then; closing in any other way writes nothing.
#pragma once

#include "modules/journal/NaploSession.h"

#include <QDialog>

class QPushButton;
class QTabWidget;
class QTableWidget;

namespace journal {

class TNaploBeallForm : public QDialog {
    Q_OBJECT
public:
    explicit TNaploBeallForm(QWidget* parent = nullptr);

    void Setup(NaploSession* session);
    void FormShow();
    void btnOKClick();
    // The categories with the switches as the grid holds them.
    QList<NaploKategoria> Categories() const;

    QTabWidget* PageControl1;
    QWidget* tsEsemenyek;
    QTableWidget* grdKategoriak;
    QPushButton* btnOK;
    QPushButton* btnMegse;

protected:
    void showEvent(QShowEvent* event) override;

private:
    NaploSession* m_session = nullptr;
    QList<NaploKategoria> m_categories;
};

} // namespace journal
