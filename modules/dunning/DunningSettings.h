// SPDX-License-Identifier: LicenseRef-Corvantis
// The pages of the settings window that are saved on its OK: the late-payment interest switch and
// the sender's address (company settings, one transaction, event 18001 when the switch changed), and
// this user's print settings of the letter (the item columns, the status label, a copy of the
// address), written after the commit.
#pragma once

#include <QList>
#include <QString>

namespace cv {
class DbConnection;
}

namespace dunning {

struct LetterColumnChoice {
    QString code;       // SZAMLASZAM, KELT, ...
    QString captionKey; // the text's key
    bool shown = false;
};

struct ReminderSettings {
    bool interest = false;
    QString senderAddress;
    bool statusLabel = false;
    QList<LetterColumnChoice> columns; // in print order
    QString printerScheme;             // the scheme's name; empty: none chosen
    // The balance notices' sender address, written only for a host offered that branch.
    QString balanceSenderAddress;
    bool balanceBranch = false;
};

// The document kind under which the letter's printer scheme is kept.
inline constexpr const char* kReminderSchemeKind = "FizetésiFelszólításNyomtatásSéma";

// The nine item columns in their order, the default choice (all but TELJESITES and FIZMOD).
QList<LetterColumnChoice> DefaultLetterColumns();

// What is stored: the company keys and this user's print settings (a column subkey that names no
// column is ignored).
ReminderSettings ReadReminderSettings(cv::DbConnection& connection);
// Writes the pages the user saw: the interest switch with the list page, the address and the print
// settings with the print page; the balance notices' address whenever their branch is offered.
void WriteReminderSettings(cv::DbConnection& connection, const ReminderSettings& settings,
                           bool listPageVisited, bool printPageLoaded);

} // namespace dunning
