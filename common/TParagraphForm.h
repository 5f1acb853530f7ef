// SPDX-License-Identifier: LicenseRef-Corvantis
// The paragraph dialog of the rich-text editors ("Bekezdés"): indents, alignment and spacing of the
// paragraph; the attributes change only when the user confirms.
#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextBlockFormat;

namespace cv {

class TParagraphForm : public QDialog {
    Q_OBJECT
public:
    explicit TParagraphForm(QWidget* parent = nullptr);

    void Load(const QTextBlockFormat& format);
    void Store(QTextBlockFormat& format) const;
    void FormShow();

    QGroupBox* GroupBox1;
    QSpinBox* LeftIndent;
    QSpinBox* RightIndent;
    QSpinBox* FirstIndent;
    QGroupBox* Alignment;
    QRadioButton* AlignLeft;
    QRadioButton* AlignRight;
    QRadioButton* AlignCenter;
    QGroupBox* GroupBox2;
    QSpinBox* SpaceBefore;
    QSpinBox* SpaceAfter;
    QSpinBox* LineSpacing;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QButtonGroup* m_alignment;
};

// Shows the dialog for the paragraph; true when the user confirmed (the format is changed then).
bool EditParagraphAttributes(QTextBlockFormat& format);

} // namespace cv
