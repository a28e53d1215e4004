// Waits for the free-time work posted before the call: a marker posted the same way (through
// the GUI thread, the idle thread and the GUI thread's free time, each in order) runs after
// it. Several rounds cover posted work that posts again (a colour computation whose signal
// posts a redraw).
#pragma once

#include "core/posting/posting.h"

#include <QString>
#include <QTest>

#include <atomic>
#include <memory>

namespace chartfixture {

[[nodiscard]] inline bool drainPosts(int rounds = 3)
{
    static std::atomic<int> serial{0};
    for (int round = 0; round < rounds; ++round) {
        auto done = std::make_shared<bool>(false);
        execOnMainLatest(QStringLiteral("chartfixture::drainPosts/%1").arg(++serial), [done] { *done = true; }, true);
        if (!QTest::qWaitFor([done] { return *done; }, 20000))
            return false;
    }
    return true;
}

} // namespace chartfixture
