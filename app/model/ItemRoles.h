// Private item roles. A role that one model or widget alone uses is asked for by name; the
// first request of a name takes 1024 plus the next value of one program-wide counter (the
// first role of a run is 1025), and the name keeps that number for the rest of the run.
#pragma once

namespace Tarvik {

// Safe to call from any thread.
int customItemRole(const char* name);

} // namespace Tarvik
