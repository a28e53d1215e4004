// The local file tree's icon provider: the icons the style gives files and folders, looked
// up when an icon is first drawn instead of when the model learns of the file. The model asks
// for an icon for every path it visits (on the GUI thread when a folder is entered, on its
// gatherer thread for each listed file), and the style's first lookups search the icon
// themes; the window is shown before any of that is needed.
#pragma once

#include <QFileIconProvider>

namespace Tarvik {

class DeferredFileIconProvider : public QFileIconProvider
{
public:
    // The one provider of the program's file models: it keeps no state of its own, so every
    // model may share it for the life of the process (a model's gatherer thread may still ask
    // it while the model goes).
    static DeferredFileIconProvider* shared();

    // Safe on any thread: the returned icons hold what the style is asked once they are
    // drawn, on the GUI thread.
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
};

} // namespace Tarvik
