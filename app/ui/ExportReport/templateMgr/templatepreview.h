// The enlarged preview of a template tile: a popover of 560 x 760 with the template's name on
// top (broken into lines of at most 460 pixels) and its thumbnail filling the rest. The
// template lists show it on the tool-tip event over a tile and hide it when the mouse leaves
// the tile. It stands beside the chooser's window, never over the chooser, and takes no input
// away from the list or its dialog.
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>

class QAbstractItemView;
class QEvent;
class QLabel;
class QModelIndex;
class QWidget;

namespace BrixControl {
class CPopoverDialog;
}

namespace Tarvik {

class TemplatePreview
{
public:
    // Builds the popover, hidden, as a child of owner.
    explicit TemplatePreview(QWidget* owner);

    BrixControl::CPopoverDialog* popover() const { return m_popover; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* pictureLabel() const { return m_pictureLabel; }
    int hoveredRow() const { return m_hoveredRow; }
    // A tile showing this text keeps its own tool tip too (the chooser's "None" tile).
    void setPlainText(const QString& text) { m_plainText = text; }

    // Handles an event of the list's viewport: true when the event is to be swallowed. The
    // preview shows on a tool-tip event over a tile with a name (the import tile and empty
    // tiles keep their tool tips).
    bool handleViewportEvent(QAbstractItemView* view, QEvent* event);
    // The name with line breaks where it overflows the label; lines gets their count.
    static QString wrappedName(const QString& name, const QLabel* label, int* lines);

private:
    void show(QAbstractItemView* view, const QModelIndex& index);
    void hide();

    QLabel* m_nameLabel = nullptr;
    QLabel* m_pictureLabel = nullptr;
    QPointer<BrixControl::CPopoverDialog> m_popover;
    QString m_plainText;
    // Before the first preview no tile is hovered.
    int m_hoveredRow = -1;
    // The previewed tile in the viewport; empty while no preview is shown.
    QRect m_hoveredTile;
};

} // namespace Tarvik
