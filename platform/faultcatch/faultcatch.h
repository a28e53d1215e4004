// Crash reporter. start() installs handlers for the fatal signals (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT) that write "<folder>/<software name>-<pid>-<unix time>.crash" with the
// signal, the program version, the report tag, the last fatal message and a backtrace, then
// let the signal end the process as usual. The handlers run on the alternate signal stack of
// the faulting thread, so that a stack overflow can be reported: each thread that may
// overflow (the GUI thread first) asks for one with installSignalStack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Faultcatch {

// Installs the handlers (and an alternate signal stack for the calling thread) and answers
// true. In sanitizer builds it answers false and installs nothing, so the sanitizer's own
// report stays intact, unless the test control forces it.
bool start();

// Gives the calling thread its own alternate signal stack (kept until the thread ends or
// close() is called on it) and answers true; may be called before start(), from any thread.
// In sanitizer builds it answers false and changes nothing unless the test control forces it.
bool installSignalStack();

// The text of the last fatal message, written into every later note ("fatal: ..."); cut at
// 1023 bytes and at the first line break of the note.
void setFatalMessage(const std::string& text);

// Creates the folder (with missing parents) that receives the crash notes. Until a folder is
// set, notes go to the standard error stream.
void setDumpFolder(const std::string& folder);

// An opaque number written into every note.
void setReportTag(uint32_t tag);

// Removes the oldest "*.crash" notes of the dump folder until at most keep - 1 remain, so
// that with the next note there are at most keep. keep <= 0 keeps every note.
void setKeepCount(int keep);

// Restores the handlers that start() replaced, and the calling thread's previous signal
// stack when it got one from start() or installSignalStack().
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
