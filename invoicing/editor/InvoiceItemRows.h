// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window's lines as rows of the items dataset: a new, inserted or deleted line, the
// checks before a line is posted, the line numbers and the links that follow them.
#pragma once

#include <QHash>
#include <functional>
#include <optional>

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
    // Each line changed in turn and posted with its checks; the first refused line is put back as
    // it was and ends the walk, the lines changed before it are put back too, and false is given
    // (the refusal was told once, by the line's checks).
    bool changeEveryLineChecked(const std::function<bool()>& change);
    // A cancelled edit of a stored line books its quantity again.
    void TetelekBeforeCancel();
    // The quantity of the line being typed that the working stock does not hold yet: a new line's, or
    // a stored line's whose edit gave its quantity back.
    double PendingStockQuantity() const;
    // The working stock was built again: no line's quantity is waiting to be booked back.
    void ForgetGivenBackStock() { m_givenBack.reset(); }

private:
    // The stored line whose quantity its edit gave back to the working stock: its post is checked
    // against the stock without the line itself, and a cancel books it again.
    struct GivenBack {
        int warehouse = 0;
        int productId = 0;
        double quantity = 0;
    };
    void giveBackStoredLine();
    void bookGivenBackAgain();

    TSzamlaKeszitesForm& m_form;
    std::optional<GivenBack> m_givenBack;
};

} // namespace cv
