// The main window's cover page as the export writers see it: it runs a long job on a pooled
// thread while showing its progress. The main frame registers itself at construction; tests
// register their own. Without a host the writers run on the background task group with no
// progress display.
#pragma once

#include <functional>

namespace Tarvik {

class CoverPageHost
{
public:
    virtual ~CoverPageHost() = default;
    // Runs the job on a pooled thread (called on the GUI thread).
    virtual void runOnCoverPage(std::function<void()> job) = 0;
    // The same with a cancel handler: the page offers Cancel while the job runs and calls the
    // handler once on the GUI thread when it is clicked.
    virtual void runOnCoverPage(std::function<void()> job, std::function<void()> onCancel) = 0;
    // The job's progress in per cent; above 100 ends the progress display (GUI thread).
    virtual void setCoverPageProgress(int percent) = 0;

    // The registered host (GUI thread), or null.
    static CoverPageHost* current();
    // Registers the host; null removes it.
    static void setCurrent(CoverPageHost* host);
};

} // namespace Tarvik
