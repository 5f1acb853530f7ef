// SPDX-License-Identifier: LicenseRef-Corvantis
// A group of a ribbon page: its buttons in a row, its caption below them. Small buttons stand in
// columns of three beside the row's buttons, as a list window's group shows its further items.
#pragma once

#include <QFrame>

class QGridLayout;
class QHBoxLayout;
class QLabel;

namespace cv {

class RibbonButton;

class RibbonToolBar : public QFrame {
    Q_OBJECT
public:
    RibbonToolBar(const QString& name, const QString& caption, QWidget* parent = nullptr);

    QString caption() const;
    void setCaption(const QString& caption);
    void addButton(RibbonButton* button);
    void addSmallButton(RibbonButton* button);
    QList<RibbonButton*> buttons() const;

protected:
    // The translation sets a panel's caption as its window title.
    void changeEvent(QEvent* event) override;

private:
    QHBoxLayout* m_row = nullptr;
    QGridLayout* m_stack = nullptr;
    int m_smallCount = 0;
    QLabel* m_caption = nullptr;
};

} // namespace cv
