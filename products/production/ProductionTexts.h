// SPDX-License-Identifier: LicenseRef-Corvantis
// The texts of the production editor ("GyartasiBizoForm") that its companions show or write: in the
// user's language for messages, in the database language for the remarks of the stock documents;
// the Hungarian text where the translation table has none.
#pragma once

#include <QString>

namespace cv::products {

inline constexpr const char* kProductionEditorName = "GyartasiBizoForm";
inline constexpr const char* kProductionListName = "GyartasiBizonylatLekerdForm";

QString EditorText(const char* key, const char* hungarian);
QString EditorBaseText(const char* key, const char* hungarian);
QString ListText(const char* key, const char* hungarian);

} // namespace cv::products
