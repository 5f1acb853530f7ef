// SPDX-License-Identifier: LicenseRef-Corvantis
// The line entry of a document editor and the lines under it, alike in the delivery-note editor and
// the offer and order editor: the product code with its browse button and the product's name, the
// quantity, unit price and discount, the buttons that add, change and delete a line, the line grid
// and the net, VAT and gross totals in a row below it. The editors inherit it, so the widgets stay
// members of the window under their own names (the translation table and the tests use them). The
// amount fields are the invoice editor's AmountEdit, which the editors make and place themselves.
#pragma once

#include <QList>
#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace cv {

class DataGrid;
class DataSet;
class DataSource;
class SqlDataSet;

class DocumentLinePanel {
public:
    QLabel* lblTermekkod = nullptr;
    QLineEdit* TermekkodEdit = nullptr;
    QToolButton* TermekComboButton = nullptr;
    QLabel* TermekLabel = nullptr;
    QPushButton* NewBtn = nullptr;
    QPushButton* ModBtn = nullptr;
    QPushButton* DelBtn = nullptr;
    DataGrid* TetelekGrid = nullptr;
    QLabel* lblOsszNetto = nullptr;
    QLabel* OsszNetto = nullptr;
    QLabel* lblOsszAfa = nullptr;
    QLabel* OsszAfa = nullptr;
    QLabel* lblOsszBrutto = nullptr;
    QLabel* OsszBrutto = nullptr;

protected:
    DocumentLinePanel() = default;
    ~DocumentLinePanel() = default;
    DocumentLinePanel(const DocumentLinePanel&) = delete;
    DocumentLinePanel& operator=(const DocumentLinePanel&) = delete;

    // "Termékkód:" with the code field, its browse button ("...") and the label of the product's name.
    void NewProductField(QWidget* window);
    // The line buttons ("&Tétel felvétele", "Tétel &módosítása", "Tétel &törlése", none of them a
    // default button), the grid that shows `lines` and the totals' captions and values.
    void NewLineList(QWidget* window, DataSource* lines);
    // Adds the line entry, the grid (taking the height left) and the totals row to `layout`. The
    // product row carries `productExtras` after the product's name; under it stand the window's
    // amount fields (`amounts`, caption and field by turns), under them `moreFields` (the same way,
    // the last one taking the row's rest), and the line buttons at the right, `moreButtons` after
    // the first of them.
    void AddLinePanel(QVBoxLayout* layout, const QList<QWidget*>& productExtras,
                      const QList<QWidget*>& amounts, const QList<QWidget*>& moreFields = {},
                      const QList<QWidget*>& moreButtons = {}) const;
    // The totals with the currency's name after them ("1 000,00 Ft"), in the session's decimals.
    void ShowTotals(double net, double gross, const QString& currencyName);
    // Shows or hides the VAT and gross totals, and the net one with them when `withNet`.
    void SetTotalsVisible(bool visible, bool withNet);
    // The product browse on `list` (opened anew); a chosen product fills the code and the name.
    // True when one was chosen.
    bool BrowseProduct(SqlDataSet& list, bool incoming);
    // The line whose values the entry fields hold: "Tétel módosítása" changes that line alone. It is
    // the current line once its values are put into the fields, none once they are cleared for a
    // new line.
    void MarkShownLine(const DataSet& lines);
    void MarkNoShownLine() { m_shownLine.reset(); }
    bool ShowsCurrentLine(const DataSet& lines) const;
    // After a refused line or change no refused value stays: the fields show again the line they
    // showed (`showLine`), or are cleared for a new line (`clear`).
    void RestoreLineFields(const DataSet& lines, const std::function<void()>& showLine,
                           const std::function<void()>& clear) const;

private:
    std::optional<quint64> m_shownLine;
};

} // namespace cv
