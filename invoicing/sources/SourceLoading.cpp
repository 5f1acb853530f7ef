// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/SourceLoading.h"

#include "invoicing/editor/TSzamlaKeszitesForm.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextEdit>

namespace cv {

SourceLoadingScope::SourceLoadingScope(TSzamlaKeszitesForm& form)
    : m_form(form) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_form.Loading = true;
}

SourceLoadingScope::~SourceLoadingScope() {
    m_form.Loading = false;
    m_form.Clearing = false;
    QApplication::restoreOverrideCursor();
}

void AppendSourceNote(QTextEdit& editor, const QString& text) {
    QTextCursor cursor(editor.document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    QTextCharFormat bold;
    bold.setFontFamilies({QStringLiteral("Tahoma")});
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(10);
    cursor.insertText(text, bold);
    editor.setTextCursor(cursor);
}

} // namespace cv
