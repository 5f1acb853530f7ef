// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/WindowPlacement.h"

#include "common/TAblakParamRoutines.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace cv {

namespace {

// Corrects the place of top-level windows by filtering the application's show and resize events.
// On a show, a window without the moved attribute is centred over its visible owner or the screen,
// then every window that passes the checks is fitted into the free area. A later resize made by
// the program repeats the fitting alone, and events go on to their receivers because the filter
// returns false.
bool placed(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

// The frame wholly inside the screen's free area; the client area moves and shrinks with it.
void fitInside(QWidget* w) {
    const QRect frame = w->frameGeometry();
    const QRect fitted = TAblakParamRoutines::FitToScreens(frame);
    if (fitted == frame)
        return;
    // resize() takes the client size while the rectangles are frames, so the difference is taken
    // off: a frame 820 wide fitted to 800 costs the client area 20.
    if (fitted.size() != frame.size())
        w->resize(w->width() - (frame.width() - fitted.width()), w->height() - (frame.height() - fitted.height()));
    w->move(fitted.topLeft());
}

void centre(QWidget* w) {
    const QWidget* owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    QRect over;
    if (owner && owner->isVisible())
        over = owner->frameGeometry();
    else if (const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen())
        over = screen->availableGeometry();
    else
        return;
    QRect frame = w->frameGeometry();
    frame.moveCenter(over.center());
    w->move(frame.topLeft());
}

class WindowPlacement : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Resize)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !placed(w) || w->isMaximized() || w->isFullScreen() || w->isMinimized())
            return false;
        if (type == QEvent::Show) {
            // move() sets this attribute, so a window centred once keeps its place when it is
            // shown again.
            if (!w->testAttribute(Qt::WA_Moved))
                centre(w);
            fitInside(w);
        } else if (w->isVisible() && !event->spontaneous()) {
            // A window that grows to its texts or columns after it showed stays on the screen too.
            fitInside(w);
        }
        return false;
    }
};

} // namespace

QObject* InstallWindowPlacement(QCoreApplication* app) {
    auto* filter = new WindowPlacement(app);
    app->installEventFilter(filter);
    return filter;
}

} // namespace cv
