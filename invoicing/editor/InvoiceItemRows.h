// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window's lines as rows of the items dataset: a new, inserted or deleted line, the
// checks before a line is posted, the line numbers and the links that follow them.
#pragma once

#include <QHash>
#include <functional>

namespace cv {

class TSzamlaKeszitesForm;

class InvoiceItemRows {
public:
    explicit InvoiceItemRows(TSzamlaKeszitesForm& form)
        : m_form(form) {}

    void FollowRenumberedLines(const QHash<int, int>& renumbered);
    void NumberLinesInOrder(int roomAt);
    void TetelekAfterInsert();
    void TetelekAfterScroll();
    void TetelekBeforeEdit();
    void TetelekBeforeInsert();
    void TetelekBeforePost();
    void NewBtnClick(bool insert);
    void DelBtnClick();
    bool DeleteCurrentItem();
    void SetItemControlsEnabled(bool e);
    void refreshItemControls();
    void forEveryLine(const std::function<void()>& step);
    void changeEveryLineQuietly(const std::function<bool()>& change);

private:
    TSzamlaKeszitesForm& m_form;
};

} // namespace cv
