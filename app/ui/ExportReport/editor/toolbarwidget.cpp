/*
 * Lays out a fixed-height tool strip with an export button to its right, and hands tool operations
 * on to the strip. The constructor creates both children, so the forwarding methods use the strip
 * without a null check. Tools added here live in the strip and not in the widget's own list of
 * actions. No click handler is connected to the export button here; users reach it through its
 * accessor.
 */
#include "app/ui/ExportReport/editor/toolbarwidget.h"

#include "app/ui/ExportReport/editor/editorresources.h"
#include "app/ui/publicWidget/ToolButtonsManagerWidget/toolbuttonsmanagerwidget.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>

namespace Tarvik {

ToolBarWidget::ToolBarWidget(QWidget* parent) : QWidget(parent)
{
    initEditorResources();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ToolBarWidget"));
    resize(400, 300);
    setWindowTitle(QCoreApplication::translate("ToolBarWidget", "ToolBarWidget"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 16, 8);

    m_pToolButtonsMgr = new ToolButtonsManagerWidget(this);
    m_pToolButtonsMgr->setObjectName(QStringLiteral("m_pToolButtonsMgr"));
    m_pToolButtonsMgr->setFixedHeight(32);
    m_pToolButtonsMgr->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    layout->addWidget(m_pToolButtonsMgr);

    auto* exportButton = new BrixControl::CToolButton(this);
    exportButton->setObjectName(QStringLiteral("m_pExportBtn"));
    exportButton->setMinimumSize(112, 32);
    exportButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    exportButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    QIcon icon;
    icon.addFile(QStringLiteral(":/Editor/ExportReportWidget/Images/ExportReportWidget/icon_export_document.svg"),
                 QSize(24, 24), QIcon::Normal, QIcon::Off);
    // The disabled icon is the normal one faded, dim like the disabled text.
    const QPixmap normal = icon.pixmap(QSize(24, 24));
    // A new pixmap has undefined contents, so it is made transparent before the faded copy is
    // drawn onto it.
    QPixmap faded(normal.size());
    faded.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is given to the icon, since a pixmap
        // should not be copied while it is being painted on.
        QPainter painter(&faded);
        painter.setOpacity(0.35);
        painter.drawPixmap(0, 0, normal);
    }
    icon.addPixmap(faded, QIcon::Disabled, QIcon::Off);
    exportButton->setIcon(icon);
    exportButton->setIconSize(QSize(24, 24));
    // Light on the dark tool bar, dim while there is nothing to export.
    exportButton->setStyleSheet(QStringLiteral("QToolButton { color: #E6E8EB; } QToolButton:disabled { color: #5C616A; }"));
    exportButton->setText(tr("LeavethereportButton"));
    layout->addWidget(exportButton);
    m_pExportBtn = exportButton;
}

QAction* ToolBarWidget::addWidget(QWidget* widget)
{
    return m_pToolButtonsMgr->addWidget(widget);
}

// Hides QWidget::addAction, which is not virtual: a call through a QWidget pointer would fill the
// widget's own list and bypass the strip.
void ToolBarWidget::addAction(QAction* action)
{
    m_pToolButtonsMgr->addAction(action);
}

QList<QAction*> ToolBarWidget::actions() const
{
    return m_pToolButtonsMgr->actions();
}

void ToolBarWidget::addSeparator()
{
    m_pToolButtonsMgr->addSeparator();
}

void ToolBarWidget::setSpacing(int spacing)
{
    m_pToolButtonsMgr->setSpacing(spacing);
}

void ToolBarWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
}

} // namespace Tarvik
