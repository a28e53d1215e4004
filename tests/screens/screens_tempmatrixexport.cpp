// The temperature-matrix export dialog with every part chosen, and with neither matrix chosen
// (Confirm and the sub-options disabled, their ticks kept).
#include "app/ui/MaterialTakedAnalyze/dialogs/exporttempmatrix.h"
#include "tests/screens/gallery.h"

using namespace Tarvik;

namespace {

ExportTempMatrix* matrixDialog(bool matrices)
{
    auto* dialog = new ExportTempMatrix;
    ExportTempMatrixOptions options;
    options.name = QStringLiteral("IR_20260102_0304.csv");
    options.path = QStringLiteral("/home/inspector/Documents/Calidrex/Matrices/");
    options.globalMatrix = matrices;
    options.ruleMatrix = matrices;
    options.globalTempInfo = true;
    options.globalDetailInfo = true;
    options.ruleTempInfo = true;
    options.ruleDetailInfo = matrices;
    dialog->setOptions(options);
    return dialog;
}

const bool tempmatrixexportRegistered = [] {
    Screens::registerScreen("ExportTempMatrix", "all-on", [](Screens::GalleryContext&) { return matrixDialog(true); });
    Screens::registerScreen("ExportTempMatrix", "nothing-chosen", [](Screens::GalleryContext&) { return matrixDialog(false); });
    return true;
}();

} // namespace
