// The material library module tab and its manager, which builds the library window into it.
#pragma once

#include "app/ui/mainframe/tabwindow.h"

#include <QObject>

namespace Tarvik {

class MateMagThumbnailWidget;
class MaterialMagmtWidgetMag;
class MaterialsMgmt;

class MaterialMagmtTabWindow : public TabWindow
{
    Q_OBJECT
public:
    explicit MaterialMagmtTabWindow(QWidget* parent = nullptr);
    ~MaterialMagmtTabWindow() override;

    MaterialMagmtWidgetMag* manager() const { return m_manager; }
    void setManager(MaterialMagmtWidgetMag* manager) { m_manager = manager; }
    // The library window's working-set strip, once the manager is installed.
    MateMagThumbnailWidget* thumbnailWidget() const;

private:
    MaterialMagmtWidgetMag* m_manager = nullptr;
};

// Builds the library window into its tab window.
class MaterialMagmtWidgetMag : public QObject
{
    Q_OBJECT
public:
    // Creates the manager as the tab window's child, builds the window and places it into the
    // tab window's plain area; null for a null tab window.
    static MaterialMagmtWidgetMag* installInto(MaterialMagmtTabWindow* window);
    MaterialsMgmt* materialsMgmt() const { return m_mgmt; }
    MateMagThumbnailWidget* thumbnailWidget() const;

private:
    explicit MaterialMagmtWidgetMag(MaterialMagmtTabWindow* window);
    MaterialsMgmt* m_mgmt = nullptr;
};

} // namespace Tarvik
