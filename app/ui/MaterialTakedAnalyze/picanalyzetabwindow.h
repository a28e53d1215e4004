// The picture page of the file-analysis tab: its dock layout is kept in the user record
// (UILayout/UIDockState).
#pragma once

#include "app/ui/mainframe/tabwindow.h"

namespace Tarvik {

class PicAnalyzeTabWindow : public TabWindow
{
    Q_OBJECT
public:
    explicit PicAnalyzeTabWindow(QWidget* parent = nullptr);

    QByteArray savedDockState() override;
    // The dock host's state (version 0); nothing without a dock host.
    void saveDockState() override;
};

} // namespace Tarvik
