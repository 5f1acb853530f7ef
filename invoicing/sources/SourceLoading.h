// SPDX-License-Identifier: LicenseRef-Corvantis
// What the invoice window's loaders of source documents (delivery notes, receipts) share: the window
// marked as loading with the wait cursor while they write its datasets, and the centred bold line of
// the upper comment that names the documents the invoice was made from.
#pragma once

#include <QString>

class QTextEdit;

namespace cv {

class TSzamlaKeszitesForm;

class SourceLoadingScope {
public:
    explicit SourceLoadingScope(TSzamlaKeszitesForm& form);
    ~SourceLoadingScope();
    SourceLoadingScope(const SourceLoadingScope&) = delete;
    SourceLoadingScope& operator=(const SourceLoadingScope&) = delete;

private:
    TSzamlaKeszitesForm& m_form;
};

void AppendSourceNote(QTextEdit& editor, const QString& text);

} // namespace cv
