// SPDX-License-Identifier: LicenseRef-Corvantis
// The input dialog of a web link: the scheme chosen from a list and the rest of the link typed.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cv {

class TfrmHiperlinkInput : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHiperlinkInput(QWidget* parent = nullptr);

    // Shows the dialog with the scheme and the text; true when confirmed.
    bool Ask(const QString& scheme, const QString& text);
    QString Scheme() const;
    QString LinkText() const;

    QLabel* lblCaption;
    QComboBox* cbScheme;
    QLineEdit* edLink;
    QPushButton *btnOK, *btnCancel;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace cv
