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
    // The group's least width: its layout's own need counts too, so that a caption longer in a
    // language widens the group (a widget minimum would replace that need and let the page squeeze
    // the buttons over each other).
    void setLeastWidth(int width);
    int leastWidth() const { return m_leastWidth; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // The translation sets a panel's caption as its window title.
    void changeEvent(QEvent* event) override;

private:
    QHBoxLayout* m_row = nullptr;
    QGridLayout* m_stack = nullptr;
    int m_smallCount = 0;
    int m_leastWidth = 0;
    QLabel* m_caption = nullptr;
};

} // namespace cv
