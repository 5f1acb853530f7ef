// SPDX-License-Identifier: LicenseRef-Corvantis
// The cash-register status window: a small window the main window creates once and gives the link
// window to watch (AttachRegister). It shows whether the link is connected, and while a command is
// on the port that data is being sent; a receipt being issued is shown beneath.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace cv {

class TPgepER420MForm;

class TfrmPGepStatusz : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPGepStatusz(QWidget* parent = nullptr);

    void AttachRegister(TPgepER420MForm* link);
    TPgepER420MForm* AttachedRegister() const { return m_link.data(); }

    QLabel* lblAllapot;
    QLabel* lblNyugta;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showState();
    QPointer<TPgepER420MForm> m_link;
    bool m_busy = false;
};

} // namespace cv
