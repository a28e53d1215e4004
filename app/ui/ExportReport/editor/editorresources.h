// The report editor's pictures (tool bar, page list bar and guide icons) live in a resource
// file of the static library; this makes sure they are registered.
#pragma once

namespace Tarvik {

void initEditorResources();

} // namespace Tarvik
