// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/DbmaintTexts.h"

#include "tools/dbmaint/RepairList.h"

namespace cv::dbmaint {

// Keeps the wizard's texts in one static object built at first use, so a language set through
// SetDbmaintLanguage holds for later lookups by WizardText and RepairName. The language is
// therefore to be set before windows or repairs ask for texts.
BuiltInTexts& DbmaintTexts() {
    static BuiltInTexts texts(
        {QStringLiteral(":/dbmaint/lang/CommonMessages.tsv"), QStringLiteral(":/dbmaint/lang/TMainForm.tsv"),
         QStringLiteral(":/dbmaint/lang/TSzallevszures.tsv"), QStringLiteral(":/dbmaint/lang/Messages.tsv"),
         QStringLiteral(":/dbmaint/lang/RepairList.tsv")});
    return texts;
}

QString WizardText(const char* key, const QString& hungarian) {
    return DbmaintTexts().text(QStringLiteral("DbmaintMainForm"), QString::fromLatin1(key), hungarian);
}

void SetDbmaintLanguage(const QStringList& arguments) {
    DbmaintTexts().setLanguage(BuiltInTexts::LanguageOf(arguments));
    DbmaintTexts().loadMessages();
}

QString RepairName(const TPatch& patch) {
    const QString& language = DbmaintTexts().language();
    const QString own = language == QLatin1String("LAN2")   ? patch.englishText
                        : language == QLatin1String("LAN3") ? patch.germanText
                                                            : QString();
    // For LAN1, or when the list gives no name in the chosen language, this is empty and the
    // lookup by section follows, with the list's text passed along.
    if (!own.isEmpty())
        return own;
    return DbmaintTexts().textOf(QStringLiteral("DbmaintRepairList"), patch.section, patch.text);
}

} // namespace cv::dbmaint
