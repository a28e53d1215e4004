// The video temperature export dialog: the matrix export of all rules (a polygon without a
// matrix among them), the statistics export and the export of one rule.
#include "app/ui/videoAnalyz/videoexporttempmatrixdlg.h"
#include "tests/screens/gallery.h"

using namespace Tarvik;

namespace {

OndraSDK::MeasureRule galleryRule(int type, int id, const char* name)
{
    OndraSDK::MeasureRule rule;
    rule.type = type;
    rule.id = id;
    rule.name = name;
    return rule;
}

// The dialog is made without a parent, so ownership passes to the caller with the returned
// pointer. The ids in preselected refer to entries of rules; left out, nothing is preselected.
VideoExportTempMatrixDlg* exportDialog(int mode, int type, std::vector<OndraSDK::MeasureRule> rules,
                                       std::vector<muint32> preselected = {})
{
    auto* dialog = new VideoExportTempMatrixDlg(mode, nullptr);
    VideoTempExportDlgParam param;
    param.exportType = type;
    // Mode 1 alone turns the custom range on: the two screens with five rules pass mode 0 and get
    // false, the single-rule screen gets true.
    param.customRange = mode == 1;
    param.currentFrame = 42;
    param.totalFrameCount = 300;
    param.ruleList = std::move(rules);
    param.preselectedRuleIds = std::move(preselected);
    dialog->setExportParam(param);
    return dialog;
}

std::vector<OndraSDK::MeasureRule> fiveRules()
{
    return {galleryRule(RuleType_Global, 0, "Image"), galleryRule(RuleType_Point, 1, "P1"),
            galleryRule(RuleType_Line, 2, "L1"), galleryRule(RuleType_Rectangle, 3, "R1"),
            galleryRule(RuleType_Polygon, 4, "Polygon 1")};
}

// The lambda runs while this constant is initialised, so the three screens are registered without
// an explicit call; the returned true only gives the constant a value.
const bool videoexportRegistered = [] {
    Screens::registerScreen("VideoExportTempMatrixDlg", "matrix",
                            [](Screens::GalleryContext&) { return exportDialog(0, 0, fiveRules()); });
    Screens::registerScreen("VideoExportTempMatrixDlg", "statistics",
                            [](Screens::GalleryContext&) { return exportDialog(0, 1, fiveRules()); });
    // The preselected id 3 has to match the id given to R1 here, the one rule in the list.
    Screens::registerScreen("VideoExportTempMatrixDlg", "single-rule", [](Screens::GalleryContext&) {
        return exportDialog(1, 0, {galleryRule(RuleType_Rectangle, 3, "R1")}, {3});
    });
    return true;
}();

} // namespace
