// Copying a video file for "save as": the file is streamed block by block into a temporary
// file beside the target, which may then be completed (the player writes its information
// block into it), is flushed to the disk and only then renamed over the target. A failed or
// cancelled copy removes the temporary file and never touches an existing target.
#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

namespace Tarvik {

enum class VideoCopyOutcome { Copied, Failed, Cancelled };

// The copy's block for a file of that size: 5,120 bytes up to 100 MiB, 1 MiB up to 1 GiB,
// 100 MiB above (few calls for large files, no large buffer for small ones).
uint64_t videoCopyBlockSize(uint64_t fileSize);

// Streams source into target (created or emptied) through one buffer of
// videoCopyBlockSize(size) bytes. After each block progress gets 100 x copied / size; an
// empty file reports 100 once. A set cancel flag stops the copy before the next block. Every
// failure logs its "[FAIL]" line. What was written stays: the caller owns the target.
VideoCopyOutcome copyVideoBlocks(const QString& source, const QString& target,
                                 const std::function<void(int)>& progress, const std::atomic<bool>& cancel);

// The whole save-as copy: copyVideoBlocks into a temporary file in the target's folder, then
// complete (when given) on the temporary file's path, then fsync and rename(2) over the
// target. The new file gets the source's permissions. On failure (also of complete) or
// cancel the temporary file is removed and an existing target stays as it was.
VideoCopyOutcome copyVideoFile(const QString& source, const QString& target,
                               const std::function<void(int)>& progress, const std::atomic<bool>& cancel,
                               const std::function<bool(const QString& temporary)>& complete = {});

// Test control: the n-th block write from now fails (0: none).
void failNthVideoCopyWriteForTests(int n);

// Test controls of the in-place save, standing for a file that cannot be written whoever
// asks: the file counts as read-only when the save is asked for, or the player's write into
// it fails (each until set back).
void setVideoReadOnlyForTests(bool on);
void failPlayerSaveForTests(bool on);
bool videoReadOnlyForTests();
bool playerSaveFailsForTests();

} // namespace Tarvik
