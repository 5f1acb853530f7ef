// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM's print templates (table NYOMTATASISABLONOK, kinds "F" inquiry sheet and "C" contract):
// loading one, the checks before a save (a name, unique per kind whatever the case of its letters,
// no vertical bar in the name or a caption, captions that fit their columns), the save with the
// kind's default-template setting in one transaction, and the delete, which detaches the documents
// that use the template, clears the default and removes the row in one transaction.
#pragma once

#include "platform/MessageText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace cv {

class DbConnection;

struct CrmTemplateKind {
    int number = 0;         // 0 inquiry sheet, 1 contract
    QString letter;         // "F", "C"
    QString baseTextTable;  // crm_megkeresesalap, crm_szerzodesalap
    QString documentTable;  // crm_megkereses, crm_szerzodes
    QString defaultSetting; // the company setting holding the default template's number
};

struct CrmTemplateValues {
    QString name;
    int language = 0;
    int baseTextCode = 0;
    QString font = QStringLiteral("Arial");
    int fontSize = 10;
    QStringList headerCaptions;
    QList<bool> headerFlags;
    QStringList itemCaptions;
    QList<bool> itemFlags;
    bool lines = true;
    bool shading = true;
    bool isDefault = false;
    bool operator==(const CrmTemplateValues& other) const = default;
};

// How a print takes a template's look: its font when it names one, its size when above 9 (smaller
// sizes are ignored), its rules flag; the print's own defaults otherwise.
void ApplyTemplateLook(const CrmTemplateValues& values, QString& fontName, int& fontSize, bool& rules);

// A template as the editors' template boxes offer it.
struct CrmTemplateChoice {
    int number = 0;
    QString caption; // "name \ language"
    int language = 0;
    int baseTextCode = 0;
};

struct CrmTemplateRefusal {
    MessageText message;
    bool focusName = true;
};

class CrmPrintTemplateStore {
public:
    explicit CrmPrintTemplateStore(DbConnection& company)
        : m_company(company) {}

    // The kind of a kind number; nothing for another number.
    static std::optional<CrmTemplateKind> Kind(int number);
    // The number of the kind's default template (0: none; a text that is no number is none).
    static int DefaultTemplate(const CrmTemplateKind& kind);

    // A document language's name: the company setting "Nyelv" and the code (the key itself when it
    // is not set), in the current language.
    static QString LanguageName(int code);
    // The kind's templates in name order, each with its language.
    QList<CrmTemplateChoice> Choices(const CrmTemplateKind& kind);

    std::optional<CrmTemplateValues> Load(const CrmTemplateKind& kind, int number);
    std::optional<CrmTemplateRefusal> Check(const CrmTemplateKind& kind, int number,
                                            const CrmTemplateValues& values);
    // Saves (number 0: a new template) and the default setting in one transaction; gives the number.
    // Raises ECorvantis with the refusal's message when Check refuses.
    int Save(const CrmTemplateKind& kind, int number, const CrmTemplateValues& values);
    // Detaches the kind's documents from the template, clears the default it was and deletes it.
    void Delete(const CrmTemplateKind& kind, int number);

private:
    DbConnection& m_company;
};

} // namespace cv
