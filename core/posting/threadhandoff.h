// Happens-before edges for ThreadSanitizer across the toolkit's event queues and thread
// ends. The toolkit's library is not built with the sanitizer, so the locks inside its
// event posting and QThread::wait are invisible to it: every hand-over of work between
// threads through the toolkit releases here before posting, and every delivery (notify)
// or join acquires. In other builds both are empty.
#pragma once

namespace ThreadHandOff {
void release();
void acquire();
} // namespace ThreadHandOff
