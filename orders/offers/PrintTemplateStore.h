// SPDX-License-Identifier: LicenseRef-Corvantis
// The print templates of offers, customer order confirmations and supplier orders (table
// NYOMTATASISABLONOK): the checks before a save (a name, unique per kind whatever the case of its
// letters; captions that fit their columns), the save with the kind's default-template setting and
// its event, and the delete. The template window asks and shows; this does the work.
#pragma once

#include "orders/OrderKind.h"

#include "platform/MessageText.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace cv {

class DbConnection;

struct PrintTemplateValues {
    QString name;
    int language = 0;
    int baseTextCode = 0;
    QString baseTextName;
    QString baseUpper;
    QString baseLower;
    QString font;
    QStringList headerCaptions;
    QList<bool> headerFlags;
    QStringList itemCaptions;
    QList<bool> itemFlags;
    bool isDefault = false;
    bool operator==(const PrintTemplateValues& other) const = default;
};

// Why a save is refused and where the window puts the focus.
struct PrintTemplateRefusal {
    MessageText message;
    bool focusName = true;
};

class PrintTemplateStore {
public:
    explicit PrintTemplateStore(DbConnection& company)
        : m_company(company) {}

    // Captions each followed by "|"; flags "1" or "0", one per entry.
    static QString JoinCaptions(const QStringList& captions);
    static QString JoinFlags(const QList<bool>& flags);
    // Splits a stored caption text at "|" and applies the flags by position (an entry without a flag
    // character is on).
    static QStringList SplitCaptions(const QString& text);
    static QList<bool> ApplyFlags(const QString& flags, int count);

    // The stored template, or nothing.
    std::optional<PrintTemplateValues> Load(int number, OrderKind kind);
    // The number of the kind's default template (0: none).
    static int DefaultTemplate(OrderKind kind);

    // The reason a save would be refused, checked in this order: a blank name, another template of
    // the kind with the name, item captions or header captions longer than their columns.
    std::optional<PrintTemplateRefusal> Check(OrderKind kind, int number, const PrintTemplateValues& values);
    // Saves (number 0: a new template) with the default-template setting, records the event and gives
    // the template's number. Raises ECorvantis with the refusal's message when Check refuses.
    int Save(OrderKind kind, int number, const PrintTemplateValues& values);
    // Deletes the template; a kind whose default it was has no default afterwards.
    void Delete(OrderKind kind, int number);

private:
    int columnSize(const QString& column);
    QString eventRemark(const PrintTemplateValues& values) const;

    DbConnection& m_company;
};

} // namespace cv
