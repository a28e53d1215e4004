// The pictures of the settings pages, compiled into the static library.
#pragma once

namespace Tarvik {
// Registers the resources once (a static library's resources are dropped by the linker
// otherwise).
void initSettingsResources();
} // namespace Tarvik
