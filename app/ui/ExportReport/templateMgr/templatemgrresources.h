// The pictures of the template lists (cover choices, import tile, arrows) live in this
// folder's resource file.
#pragma once

namespace Tarvik {

// Registers the resource file once; every user of those paths calls it first.
void ensureTemplateMgrResources();

} // namespace Tarvik
