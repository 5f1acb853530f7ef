// SPDX-License-Identifier: LicenseRef-Corvantis
// The module-error window: the modules that could not be loaded at start-up, each with its display
// name and the reason. Created once by the main window's creation and opened from its information
// panel; its list is emptied before the modules are created and again when the language changes.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace cv {

class TModulHibaForm : public QDialog {
    Q_OBJECT
public:
    explicit TModulHibaForm(QWidget* owner = nullptr);

    void AddError(const QString& moduleName, const QString& reason);
    void Clear();
    int ErrorCount() const;
    // The translated column captions (msgModulNeve, msgHibauzenet).
    void LoadCaptions();
    const QString& ModuleNameCaption() const { return m_moduleCaption; }
    const QString& ReasonCaption() const { return m_reasonCaption; }

    void FormShow();

    QLabel* Label1;
    QTreeWidget* liHibak;
    QPushButton* btnBezar;

protected:
    void showEvent(QShowEvent* event) override;
    // The Bezár button is the cancel button too: Escape closes with OK.
    void reject() override;

private:
    QString m_moduleCaption;
    QString m_reasonCaption;
};

} // namespace cv
