// SPDX-License-Identifier: LicenseRef-Corvantis
// The template editor ("Sablon szerkesztése"): the title and the upper and lower letter texts (the
// shared rich-text panel), "Alapértelmezett", the switch template ("Váltás-sablon:", reminder
// templates only; Backspace clears it) and the renaming. OK saves the template first and closes only
// when the save went through, so a failure keeps the letter in the editor.
#pragma once

#include "modules/dunning/TBeallitFormDm.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cv {
class TRichEditPanel;
}

namespace dunning {

class TBeallitSablonSzerkesztForm : public QDialog {
    Q_OBJECT
public:
    TBeallitSablonSzerkesztForm(TBeallitFormDm& dm, TemplateTable table, QWidget* parent = nullptr);

    // The template to edit; a new one starts with the default title.
    void Setup(const TemplateRecord& record, bool isNew);
    TemplateRecord Record() const;
    // Saves and closes; false (the editor stays open) when the save failed.
    bool btnKNClick();
    void btnRenameClick();

    QLineEdit* edCim;
    cv::TRichEditPanel* RichEditPanel;
    QCheckBox* cbAlap;
    QLabel* lblElozo;
    QComboBox* lcbElozo;
    QPushButton* btnRename;
    QPushButton* btnKN;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TBeallitFormDm& m_dm;
    TemplateTable m_table;
    TemplateRecord m_record;
    bool m_isNew = false;
};

} // namespace dunning
