// The pictures of the configuration panels' widgets (alignment, lock, add, delete and the
// default thermal picture), registered once per process.
#pragma once

namespace Tarvik {

void initConfigUiResources();

} // namespace Tarvik
