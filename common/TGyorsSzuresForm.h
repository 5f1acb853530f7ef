// SPDX-License-Identifier: LicenseRef-Corvantis
// The quick filter of product browses with delayed filtering, and of the customer browse opened by
// typing into a customer field: 1.5 seconds after the user stops typing, the browser's query is
// narrowed on the server to the rows whose offered column begins with the text ("*" any text, "?" any
// one character; the text enters as a bound value). Created once.
#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;

namespace cv {

class SqlDataSet;
class TTallozForm;
class Timer;

class TGyorsSzuresForm : public QDialog {
    Q_OBJECT
public:
    explicit TGyorsSzuresForm(QWidget* parent = nullptr);

    // The browser the filter works for.
    TTallozForm* Browser = nullptr;
    QString FilterColumn = QStringLiteral("DEFAULT");
    QString FilterExpression;
    QString BaseSql;
    bool ReloadSql = false;
    SqlDataSet* BrowseDataSet = nullptr;
    // The SQL lines being prepared (MemoSzur) and the filtered lines run (Szur).
    QStringList MemoSzur;
    QStringList Szur;

    QStringList GetQry(const QString& browseKey);
    // The column of the browse the filter narrows on, for the browser's column (any case; "DEFAULT" the
    // column the settings offer): the products' name, product code, article number and code, the
    // active customers' name, postal code, town, street, country, tax number and phone. Empty for a
    // browse or a column it does not narrow.
    static QString FilterExpressionFor(const QString& browseKey, const QString& column);
    void Keres();
    // What the window does for the text without being seen: the browser opens with this filter.
    void RunUnseen(const QString& text);

    // The user's text as a LIKE pattern: "*" any text, "?" one character, "**" a literal asterisk,
    // "%", "_" and "\" literal; the pattern matches values beginning with the text.
    static QString FilterPattern(const QString& text);

    void FormShow();
    void FormClose();
    void Timer1Timer();
    void Timer2Timer();

    QLineEdit* SText;
    QPushButton* Button1;
    Timer* Timer1;
    Timer* Timer2;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_closing = false;
};

TGyorsSzuresForm& GyorsSzuresForm();

} // namespace cv
