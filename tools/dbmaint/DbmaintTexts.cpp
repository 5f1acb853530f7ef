// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/DbmaintTexts.h"

#include "tools/dbmaint/RepairList.h"

namespace cv::dbmaint {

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
    return DbmaintTexts().textOf(QStringLiteral("DbmaintRepairList"), patch.section, patch.text);
}

} // namespace cv::dbmaint
