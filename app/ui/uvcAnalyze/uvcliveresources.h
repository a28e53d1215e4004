// The pictures of the live camera panels (recording buttons, tool bar, warning tips),
// registered once before the first panel is built.
#pragma once

namespace Tarvik {

void ensureUvcLiveResources();

} // namespace Tarvik
