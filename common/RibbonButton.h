// SPDX-License-Identifier: LicenseRef-Corvantis
// One button of a ribbon tool bar, bound to an action, with its key tip. The button is as wide as
// its caption needs in the current language; a caption of several words that would make it wide is
// shown on two lines, as ribbons do, so that a page's buttons neither overlap nor cut their captions.
#pragma once

#include <QToolButton>

namespace cv {

class RibbonButton : public QToolButton {
    Q_OBJECT
public:
    explicit RibbonButton(const QString& name, QWidget* parent = nullptr);
    QString keyTip;

    // The caption as the button shows it: on two lines, broken at the blank nearest its middle,
    // when it is wider than a ribbon button should be.
    QString DisplayedCaption() const;
    // A small button of a stacked group (three to a column): one line, as high as its text.
    void setCompact(bool compact);
    bool compact() const { return m_compact; }
    // The button's least size; its caption's need counts too (a widget minimum would replace it).
    void setLeastSize(const QSize& size);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    bool m_compact = false;
    QSize m_least;
};

} // namespace cv
