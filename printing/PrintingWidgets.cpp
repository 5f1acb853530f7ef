// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/PrintingWidgets.h"

#include "common/Translation.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace cv {

namespace {

// Creates the captioned widgets of the printing windows through one template, so that each gets
// its object name and is declared as a caption for translation in the same way. The public
// functions differ just in the widget type; the parent, when there is one, owns the result. The
// form text lookup stands apart from them.
template <class T> T* captioned(QWidget* parent, const QString& name, const QString& caption) {
    auto* w = new T(caption, parent);
    w->setObjectName(name);
    DeclareTextKind(w, TextKind::Caption);
    return w;
}

} // namespace

QPushButton* PrintingButton(QWidget* parent, const QString& name, const QString& caption) {
    return captioned<QPushButton>(parent, name, caption);
}

QLabel* PrintingLabel(QWidget* parent, const QString& name, const QString& caption) {
    return captioned<QLabel>(parent, name, caption);
}

QRadioButton* PrintingRadio(QWidget* parent, const QString& name, const QString& caption) {
    return captioned<QRadioButton>(parent, name, caption);
}

QGroupBox* PrintingGroup(QWidget* parent, const QString& name, const QString& caption) {
    return captioned<QGroupBox>(parent, name, caption);
}

// An empty translation counts as a missing one, so the Hungarian text also stands in for a blank
// row.
QString PrintingFormText(const QString& windowName, const QString& key, const QString& hungarian) {
    const QString text = GetFormText(windowName, key);
    return text.isEmpty() ? hungarian : text;
}

} // namespace cv
