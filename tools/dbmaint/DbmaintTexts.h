// SPDX-License-Identifier: LicenseRef-Corvantis
// The wizard's texts (lang/dbmaint/, built into the program), in the language it was started in: it
// runs before any installation's language table can be read.
#pragma once

#include "common/BuiltInTexts.h"

namespace cv::dbmaint {

struct TPatch;

BuiltInTexts& DbmaintTexts();
// A text the wizard's code sets (under DbmaintMainForm), in the wizard's language.
QString WizardText(const char* key, const QString& hungarian);
// The language of the command line (-L<n>) for the wizard's windows and for every sentence of the
// repairs: their results, warnings and questions.
void SetDbmaintLanguage(const QStringList& arguments);
// The repair's name in the wizard's language: the list's own name in that language (MegnevezesEN,
// MegnevezesDE) first; else the shipped name of its section, which has its English and German rows;
// else the Hungarian name as written.
QString RepairName(const TPatch& patch);

} // namespace cv::dbmaint
