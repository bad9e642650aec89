// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Ends the program when a call meant to return does not: a hang fails a test at once instead of holding it for ever.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace vorlund::testing {

// While it lives, a thread watches the clock; past `seconds` it prints "FAILED: <what>" and ends the program with
// exit code 1. A generous bound that only a hang reaches, not a speed check.
class THangWatchdog {
public:
    THangWatchdog(int seconds, const char* what)
        : m_thread([this, seconds, what] {
              const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
              while (!m_done && std::chrono::steady_clock::now() < deadline)
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              if (!m_done) {
                  std::fprintf(stderr, "FAILED: %s\n", what);
                  std::_Exit(1);
              }
          })
    {
    }
    ~THangWatchdog()
    {
        m_done = true;
        m_thread.join();
    }
    THangWatchdog(const THangWatchdog&) = delete;
    THangWatchdog& operator=(const THangWatchdog&) = delete;

private:
    std::atomic<bool> m_done = false;
    std::thread m_thread;
};

} // namespace vorlund::testing
