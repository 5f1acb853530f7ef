// SPDX-License-Identifier: LicenseRef-Corvantis
// Undoes what a test function made when the function ends, however it ends: after its last
// statement, on the early return of a failed check, or while an exception leaves it. So a failure
// fails its own function only, and the next one starts on the state it expects.
//
//   db().exec("INSERT INTO valuta ...");
//   const test::Finally undo([&] { db().exec("DELETE FROM valuta WHERE valutakod = 2"); });
//
// Declare it right after the state it undoes: it runs once the objects declared after it are
// destroyed, while those declared before it still live. An error of the clean-up fails the current function
// with its text; it never leaves the destructor, which would end the whole program.
#pragma once

#include <functional>
#include <utility>

namespace cv::test {

// Runs the clean-up; an exception it raises fails the current test function instead.
void RunCleanUp(const std::function<void()>& cleanUp) noexcept;

template <class F> class [[nodiscard]] Finally {
public:
    explicit Finally(F cleanUp)
        : m_cleanUp(std::move(cleanUp)) {}
    ~Finally() { RunCleanUp(m_cleanUp); }
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;

private:
    F m_cleanUp;
};

} // namespace cv::test
