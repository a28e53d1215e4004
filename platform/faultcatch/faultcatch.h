// Crash reporter. start() installs handlers for the fatal signals (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT) that write "<folder>/<software name>-<pid>-<unix time>.crash" with the
// signal, the report tag and a backtrace, then let the signal end the process as usual.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Faultcatch {

// Installs the handlers on an alternate signal stack (for the calling thread) and answers
// true. In sanitizer builds it answers false and installs nothing, so the sanitizer's own
// report stays intact, unless the test control forces it.
bool start();

// Creates the folder (with missing parents) that receives the crash notes. Until a folder is
// set, notes go to the standard error stream.
void setDumpFolder(const std::string& folder);

// An opaque number written into every note.
void setReportTag(uint32_t tag);

// Removes the oldest "*.crash" notes of the dump folder until at most keep - 1 remain, so
// that with the next note there are at most keep. keep <= 0 keeps every note.
void setKeepCount(int keep);

// Restores the handlers (and the calling thread's signal stack) that start() replaced.
void close();

// Test control.
namespace TestControl {
// Installs the handlers even in sanitizer builds.
void forceStart(bool force);
// True when start() refuses to install handlers unless forced.
bool isSanitizedBuild();
// The n-th call from now (1 = the next one) to any operation above fails: start answers
// false, setDumpFolder creates nothing and keeps the old folder, the others do nothing.
// 0 clears it.
void failNthCall(int n);
// Every call in order, e.g. "start", "setDumpFolder /tmp/x", "setReportTag 39783",
// "setKeepCount 5", "close"; a failed call ends in " failed".
std::vector<std::string> callLog();
void clearCallLog();
bool isStarted();
uint32_t reportTag();
int keepCount();
std::string dumpFolder();
} // namespace TestControl

} // namespace Faultcatch
