// Registers the pictures of the analysis-control widgets once (the static library's
// resource object would be dropped by the linker otherwise).
#pragma once

namespace Tarvik {
void ensureAnalysisWidgetResources();
} // namespace Tarvik
