// SPDX-License-Identifier: LicenseRef-Corvantis
// The per-language names editor ("Felhasználói felület"): the texts of one per-language company
// setting in the configured languages other than the interface language. It only reads; the caller
// keeps the edited texts and stores them with its own save. The caller's texts are shown (they may
// hold changes not saved yet); the stored setting only where the caller has no text.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace cv {

class TfrmBeallitTorzsNyelv : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBeallitTorzsNyelv(QWidget* parent = nullptr);

    // Fills the edits of the configured languages other than the current one from the caller's texts
    // (language n in element n - 1); a key of another form leaves them empty.
    void Open(const QString& baseKey, const std::array<QString, 6>& texts);
    // The text of language n's edit while its panel is shown; empty otherwise.
    QString FindLanguageControls(int languageNumber) const;
    int Run();

    std::array<QWidget*, 6> pnlLAN;
    std::array<QLabel*, 6> lblLAN;
    std::array<QLineEdit*, 6> edtLAN;
    QPushButton* btnOK;
    QPushButton* btnMegse;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void arrange();
};

struct PerLanguageNames;

// The callers' sequence: the editor opened on the names (the current language's being the caller's
// edit text), and on OK each configured language's text taken back. Returns whether OK was pressed.
bool EditPerLanguageNames(QWidget* parent, PerLanguageNames& names, const QString& currentText);

// Switches a control to read-only: the flag is kept as its read-only state and the control is
// enabled exactly when it is not read-only.
void SetControlReadOnly(QWidget* control, bool readOnly);

} // namespace cv
