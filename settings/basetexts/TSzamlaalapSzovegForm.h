// SPDX-License-Identifier: LicenseRef-Corvantis
// The base-text editor: one base text (code, name, an upper and a lower rich text, the default mark)
// in every document language, opened in one of the modes of BaseTextModes(). The language list
// switches the record on screen; the records of the languages visited are kept by BaseTextEditing and
// written together on OK. "Mégse", Escape and the close box write nothing.
#pragma once

#include "settings/basetexts/BaseTexts.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cv {

class TRichEditPanel;

class TSzamlaalapSzovegForm : public QDialog {
    Q_OBJECT
public:
    // Opens a new text (code null) or the stored text of the code in the start language.
    TSzamlaalapSzovegForm(DbConnection& db, const BaseTextMode& mode, int startLanguage, const QVariant& code,
                          BaseTextEventLog logEvent, QWidget* parent = nullptr);
    ~TSzamlaalapSzovegForm() override;

    int Run();
    // False when the stored text was deleted meanwhile.
    bool IsOpen() const { return m_open; }
    void OKBtnClick();
    void ComboSzoalapNyelvChange();
    BaseTextEditing& Editing() { return *m_editing; }

    QLineEdit* KodEdit;
    QLineEdit* MegnevezesEdit;
    QLabel* Label3;
    QComboBox* ComboSzoalapNyelv;
    QCheckBox* cbAlapertelmezett;
    TRichEditPanel* Panel;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRecord();
    void readRecord();
    void refuse(const BaseTextRefusal& refusal);

    std::unique_ptr<BaseTextEditing> m_editing;
    BaseTextEventLog m_logEvent;
    bool m_loading = false;
    bool m_open = true;
};

} // namespace cv
