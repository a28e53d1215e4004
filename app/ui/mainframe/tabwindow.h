// The skeleton of every module tab of the main window: an optional top widget, one area and an
// optional bottom widget. The area is a plain widget (kind 0) or a dock host (kind 1): an
// inner main window with the module's work widget in the centre, its panels in the right dock
// area, and a 48-pixel bar of toggle buttons, one per panel, at the right edge.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QWidget>

#include <memory>

class QDockWidget;
class QMainWindow;
class QPushButton;

namespace Tarvik {

class DockHeader;
struct TabWindowPrivate;

class TabWindow : public QWidget
{
    Q_OBJECT
public:
    enum AreaKind { PlainArea = 0, DockArea = 1 };

    explicit TabWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~TabWindow() override;

    bool setAreaWidget(QWidget* widget, int kind);
    bool changeAreaWidget(QWidget* widget, int kind);
    bool replaceAreaWidget(QWidget* widget, int kind);
    // The plain area widget, else the dock host's central widget, else null.
    QWidget* areaWidget() const;
    bool setTopWidget(QWidget* widget);
    bool removeTopWidget(QWidget* widget);
    bool setBottomWidget(QWidget* widget);
    bool removeBottomWidget(QWidget* widget);
    // Side 0 appends to the area layout, side 1 inserts at its front, others add nothing.
    bool addAreaSideWidget(QWidget* widget, int side);
    // Registers a panel with its bar button and header; null before a dock host exists.
    DockHeader* addDockWidget(QDockWidget* dock, const QIcon& icon, const QString& title);
    bool removeDockWidget(QDockWidget* dock);
    QList<QDockWidget*> dockWidgets() const;

    // The module's operations (base behaviour in brackets).
    virtual bool initModule(); // (true)
    virtual QMainWindow* dockMainWindow();
    virtual bool canQuit();
    virtual bool canLeave();
    virtual bool reservedCheck();
    virtual void storeLayout();
    virtual void restoreLayout();
    // Applies a stored state to the dock host, then lets the host lay its dock area out again.
    virtual bool restoreDockState(const QByteArray& state, int version);
    virtual QByteArray savedDockState();
    virtual void saveDockState();

public slots:
    virtual void onTabShow();
    virtual void onTabHide();
    // The tip over the dock area while a panel is dragged.
    void onShowDockWidgetAreaTip(bool show);
    // A panel was hidden: the dock area is laid out again.
    void onResetDockerWidget();

private:
    void arrangeDock(QDockWidget* dock);
    QPushButton* makeDockButton(QDockWidget* dock, const QIcon& icon, const QString& title);
    void refreshDockAreaLater();

    std::unique_ptr<TabWindowPrivate> d;
};

} // namespace Tarvik
