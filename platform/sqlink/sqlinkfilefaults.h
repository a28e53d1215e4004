// The file layer under the connections (see TestControl::setFileFault).
#pragma once

namespace Sqlink {

// Puts the file layer in place as the engine's default file system (once; later calls do
// nothing). Connections opened afterwards go through it.
void installFileLayer();

} // namespace Sqlink
