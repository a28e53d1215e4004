// Minimal stand-in until the full implementation lands
// The material library module tab, its controller and its working-set strip: only the calls
// the main frame makes.
#pragma once

#include "app/ui/standintabwindow.h"

class QGraphicsScene;

namespace Tarvik {

class MateMagThumbnailWidget;

class MaterialMagmtTabWindow : public StandinTabWindow
{
    Q_OBJECT
public:
    explicit MaterialMagmtTabWindow(QWidget* parent = nullptr);
    ~MaterialMagmtTabWindow() override;
    // The strip, once the controller is installed.
    MateMagThumbnailWidget* thumbnailWidget() const;
};

// The working-set strip of the library window.
class MateMagThumbnailWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MateMagThumbnailWidget(QWidget* parent = nullptr);
    void setFileListScene(QGraphicsScene* scene);
    QGraphicsScene* fileListScene() const { return m_scene; }

private:
    QGraphicsScene* m_scene = nullptr;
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
