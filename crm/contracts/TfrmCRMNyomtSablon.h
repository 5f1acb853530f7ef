// SPDX-License-Identifier: LicenseRef-Corvantis
// "Nyomtatási sablonok" of the CRM: records, changes and deletes one print template of contracts or
// inquiry sheets: the captions and ticks of the header and item texts, the header font and size,
// rules and shading, the language and base text, and whether it is the kind's default. The store
// checks, saves and deletes; without the right "BEALLITAS_CEGFUGGO" the window only shows.
#pragma once

#include "crm/contracts/CrmPrintTemplateStore.h"
#include "crm/shared/CrmFormTexts.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace cv {

class TfrmCRMNyomtSablon : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCRMNyomtSablon(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QLineEdit* edtPrintSchemaName;
    QComboBox* cbxPrintSchemaLang;
    QGroupBox* gbHeader;
    QListWidget* lbxColsOfHeader;
    QFontComboBox* cbxFonts;
    QComboBox* cbxFontSize;
    QGroupBox* gbDetails;
    QListWidget* lbxColsOfDetails;
    QCheckBox* chkShowShapes;
    QCheckBox* chkShowLines;
    QCheckBox* chkSetDefault;
    QComboBox* cbxDefaultTexts;
    QTextEdit* reUpper;
    QTextEdit* reLower;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QPushButton* btnDel;

    // 0 inquiry sheet, 1 contract; any other number leaves the window without a kind.
    void SetTemplateKind(int kind);
    // The stored template to edit; 0 (or a number of no template of the kind) records a new one.
    void LocateTemplate(int number);
    int TemplateNumber() const { return m_number; }
    bool ReadOnly() const { return m_readOnly; }

    CrmTemplateValues Values() const;
    void btnOkClick();
    void btnCancelClick();
    void btnDelClick();
    void RestoreDefaultCaptions(QListWidget* list);
    void EditCaption(QListWidget* list);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadTemplate();
    void fillCaptionLists(bool currentTexts, const QString& languageCode);
    QStringList defaults(bool header) const;
    void openBaseTexts();
    void showBaseText();
    void setReadOnly();
    static void fillList(QListWidget* list, const QStringList& captions, const QList<bool>& flags);

    CrmFormTexts m_texts;
    std::optional<CrmTemplateKind> m_kind;
    bool m_kindSet = false;
    int m_number = 0;
    std::optional<CrmTemplateValues> m_stored;
    CrmTemplateValues m_snapshot;
    bool m_readOnly = false;
    bool m_loading = false;
};

} // namespace cv
