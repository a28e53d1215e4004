// Report template files for the gallery's template screens.
#pragma once

#include <QString>

namespace Screens {

// A page template package at the path: the content entry, a page-like thumbnail coloured by
// the seed and, for a shipped template, the system entry. False when it could not be written.
bool writeReportTemplate(const QString& path, int seed, bool builtIn);

} // namespace Screens
