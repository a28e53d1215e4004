// The main frame.
#include "app/ui/editormainframe.h"
#include "tests/screens/gallery.h"

namespace {

const bool registered = [] {
    Screens::registerScreen(QStringLiteral("EditorMainFrame"), QStringLiteral("default"), [](auto&) {
        auto* frame = new EditorMainFrame;
        frame->init();
        return frame;
    });
    return true;
}();

} // namespace
