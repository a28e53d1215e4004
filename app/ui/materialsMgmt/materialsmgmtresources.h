// The pictures of the material library window's widgets (registered once, on first use).
#pragma once

namespace Tarvik {

void ensureMaterialsMgmtResources();

} // namespace Tarvik
