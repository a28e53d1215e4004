// The video page of the file-analysis tab: its dock layout is kept in the user record
// (UILayout/UIDockState_VideoAnalyz).
#pragma once

#include "app/ui/mainframe/tabwindow.h"

namespace Tarvik {

class VideoAnalyzTabWindow : public TabWindow
{
    Q_OBJECT
public:
    explicit VideoAnalyzTabWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    QByteArray savedDockState() override;
    // The dock host's state (version 0); nothing without a dock host.
    void saveDockState() override;
};

} // namespace Tarvik
