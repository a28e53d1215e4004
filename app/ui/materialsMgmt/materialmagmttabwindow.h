// Minimal stand-in until the full implementation lands
// The material library module tab and its controller: only the calls the main frame makes.
// The controller installs the working-set strip into the tab.
#pragma once

#include "app/ui/materialsMgmt/matemagthumbnailwidget.h"
#include "app/ui/standintabwindow.h"

namespace Tarvik {

class MaterialMagmtTabWindow : public StandinTabWindow
{
    Q_OBJECT
public:
    explicit MaterialMagmtTabWindow(QWidget* parent = nullptr);
    ~MaterialMagmtTabWindow() override;
    // The strip, once the controller is installed.
    MateMagThumbnailWidget* thumbnailWidget() const;
};

// The library window's controller.
class MaterialMagmtWidgetMag : public QObject
{
    Q_OBJECT
public:
    // Creates the controller as the window's child and installs its widgets (the strip) into
    // the window; null for a null window.
    static MaterialMagmtWidgetMag* installInto(MaterialMagmtTabWindow* window);
    MateMagThumbnailWidget* thumbnailWidget() const { return m_strip; }

private:
    explicit MaterialMagmtWidgetMag(MaterialMagmtTabWindow* window);
    MateMagThumbnailWidget* m_strip = nullptr;
};

} // namespace Tarvik
