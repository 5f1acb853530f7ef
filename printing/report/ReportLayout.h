// SPDX-License-Identifier: LicenseRef-Corvantis
// Report layouts are text files (printing/layouts/*.layout, compiled in under ":/layouts/"): one
// line per report, band, group or element, the elements of a band, region or sub-report between its
// line and the matching "end". docs/report-layouts.md describes the form. A layout that cannot be
// read raises ECorvantis (MSG_NYOMTATASI_KEP_HIBA) naming the file and line.
#pragma once

#include <QString>

namespace cv {

class Report;

// Builds the report's page, bands, groups and elements from the layout text; the report must be empty.
void ParseReportLayout(Report& report, const QString& text, const QString& sourceName);
// The same from a file or a resource path (":/layouts/szamla.layout").
void LoadReportLayout(Report& report, const QString& path);

} // namespace cv
