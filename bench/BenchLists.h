// SPDX-License-Identifier: LicenseRef-Corvantis
// The pages of a paged list against their baselines: the statement the list sent for the page, with
// the same values, through raw libpq as the program sends it (never prepared, planned for its values),
// its rows read, without JIT as the program's sessions run.
#pragma once

#include "RawLibpq.h"
#include "common/SqlDataSet.h"

#include <algorithm>

namespace cv::bench {

struct ListFigure {
    double ours = 0, raw = 0;
    int rows = 0;
    double ratio() const { return raw > 0 ? ours / raw : 0; }
};

// The first page as the list shows it on opening (it opens without counting the whole list).
inline ListFigure FirstPage(SqlDataSet& set, const RawConnection& raw, int rounds = kRounds) {
    ListFigure f;
    set.close();
    f.ours = Timed([&] { set.open(); }, [&] { set.close(); }, rounds);
    const RawStatement page(set.lastPageStatement().text, set.lastPageStatement().params);
    set.close();
    f.raw = Timed([&] { f.rows = page.run(raw.get()); }, {}, rounds);
    return f;
}

// A list opened again and again, as a user opens a filtered list through the day: the worst of the
// opens from the sixth on (from there a prepared statement could run on a plan made for any value),
// against the worst of as many raw runs.
inline ListFigure WorstLaterOpen(SqlDataSet& set, const RawConnection& raw, int opens = 12) {
    QList<double> ours, raws;
    set.close();
    for (int i = 0; i < opens; ++i)
        ours << Timed([&] { set.open(); }, [&] { set.close(); }, 1);
    const RawStatement page(set.lastPageStatement().text, set.lastPageStatement().params);
    set.close();
    ListFigure f;
    for (int i = 0; i < opens; ++i)
        raws << Milliseconds([&] { f.rows = page.run(raw.get()); });
    f.ours = *std::max_element(ours.begin() + 5, ours.end());
    f.raw = *std::max_element(raws.begin() + 5, raws.end());
    return f;
}

// The last page once the list is counted (Ctrl+End), against the list's first page.
inline ListFigure LastPage(SqlDataSet& set, const RawConnection& raw, double firstPage,
                           int rounds = kRounds) {
    QList<double> times;
    for (int i = 0; i < rounds; ++i) {
        set.close();
        set.open();
        set.recordCount();
        // The cursor on the last row, and its values read, as the grid reads them.
        times << Milliseconds([&] {
            set.last();
            set.field(0)->value();
        });
    }
    const RawStatement page(set.lastPageStatement().text, set.lastPageStatement().params);
    set.close();
    ListFigure f;
    f.ours = Median(times);
    f.raw = firstPage;
    std::printf("  (the last page's statement through raw libpq: %.2f ms)\n",
                Timed([&] { f.rows = page.run(raw.get()); }, {}, rounds));
    return f;
}

inline void PrintList(const char* what, const ListFigure& f,
                      const char* against = "the same statement through raw libpq") {
    std::printf("%-48s %8.2f ms  (%d rows; %s %.2f ms)\n", what, f.ours, f.rows, against, f.raw);
}

} // namespace cv::bench
