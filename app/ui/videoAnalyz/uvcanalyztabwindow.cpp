// Minimal stand-in until the full implementation lands
#include "app/ui/videoAnalyz/uvcanalyztabwindow.h"

namespace Tarvik {

UVCAnalyzTabWindow::UVCAnalyzTabWindow() : StandinTabWindow(QStringLiteral("Live camera")) {}

UVCAnalyzTabWindow::~UVCAnalyzTabWindow() = default;

} // namespace Tarvik
