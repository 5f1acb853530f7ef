// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/turnover/TurnoverFilter.h"

#include "common/NumberEntry.h"

namespace cv {

// Resets a filter to its defaults while keeping the loaded choice lists, which are carried over
// with their ticks removed, and checks typed counts and amounts for the dialog.
void TVevoForgSzuroAdatok::Reset() {
    TVevoForgSzuroAdatok fresh;
    fresh.Fizmodok = Fizmodok;
    fresh.SzamlaTipusok = SzamlaTipusok;
    fresh.Valutak = Valutak;
    fresh.UgyfelCsoportok = UgyfelCsoportok;
    fresh.AruCsoportok = AruCsoportok;
    for (TSzuresCsoportSingleArray* a : {&fresh.Fizmodok, &fresh.SzamlaTipusok, &fresh.Valutak})
        for (TSzuresCsoport& item : (*a)[0])
            item.Kijelolt = false;
    for (TSzuresCsoportArray* a : {&fresh.UgyfelCsoportok, &fresh.AruCsoportok})
        for (TSzuresCsoportList& level : *a)
            for (TSzuresCsoport& item : level)
                item.Kijelolt = false;
    *this = fresh;
}

// Accepts whole numbers from 1 after trimming: " 12 " gives 12, while "", "0" and "1.5" are
// refused and leave count unchanged.
bool TVevoForgSzuroAdatok::ReadCount(const QString& text, int& count) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 1)
        return false;
    count = n;
    return true;
}

bool TVevoForgSzuroAdatok::ReadAmount(const QString& text, double& amount) {
    const TypedNumber n = ReadTypedNumber(text);
    // Other states pass with their value; on refusal amount is untouched.
    if (n.state == TypedNumber::State::NotANumber || n.state == TypedNumber::State::TooLarge)
        return false;
    amount = n.value;
    return true;
}

} // namespace cv
