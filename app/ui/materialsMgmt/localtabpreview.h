// The folder tree of the library window's local side: a title row above a tree of the
// machine's folders (through the folder-tree proxy over the window's file-system model). A
// click reports the folder; the window can move the current item to a folder it shows.
#pragma once

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QString>
#include <QWidget>

class QFileSystemModel;
class QMenu;

namespace BrixControl {
class CLabel;
class CTreeView;
} // namespace BrixControl

namespace Tarvik {

class TreeDataFilterModel;

class LocalTabPreview : public QWidget
{
    Q_OBJECT
public:
    explicit LocalTabPreview(QWidget* parent = nullptr);

    void initWithModel(QFileSystemModel* model);
    // Makes the folder of the file-system index current and selected; its tree index.
    QModelIndex setCurrentSourceIndex(const QModelIndex& sourceIndex);
    void setTreeMenu(QMenu* menu) { m_treeMenu = menu; }
    BrixControl::CTreeView* treeView() const { return m_treeView; }
    TreeDataFilterModel* treeModel() const { return m_treeModel; }
    // Rows came in, went or were sorted in this round of events, and the row kept in place is
    // not put back yet (it is, once the round's changes are over).
    bool rowKeptInPlacePending() const { return m_anchorPending; }
    // The tool tip text of a path: what follows its last '/'.
    static QString toolTipText(const QString& path);

signals:
    void signalCurrentIndexClicked(QModelIndex index);

private slots:
    void onContextMenu(QPoint pos);
    void onIndexClicked(QModelIndex index);
    void showToolTip(QModelIndex index);
    void onRowsRemoved();
    void onDirectoryLoaded(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Brings the current folder into the tree's view (its ancestors unfolded), now and once
    // more after the pending layout of the tree.
    void revealCurrent();
    // Whether the pointer is over the tree's rows (the user is aiming at one).
    bool pointerOverTree() const;
    // Before rows come in, go or are sorted anew: the row the user aims at (the one under the
    // pointer, else the selected one when shown, else the first shown) and where it is drawn.
    void keepAnchor();
    // After the round's changes and the tree's pending layout: the tree scrolls so that the
    // anchored row is drawn where it was; rows added above it no longer push it and the rows
    // around it away from the pointer.
    void restoreAnchor();

    QFileSystemModel* m_fileSystemModel = nullptr;
    TreeDataFilterModel* m_treeModel = nullptr;
    QMenu* m_treeMenu = nullptr;
    BrixControl::CLabel* m_localIcon = nullptr;
    BrixControl::CLabel* m_localName = nullptr;
    BrixControl::CTreeView* m_treeView = nullptr;
    // The folder last made current by a click or by the window.
    QString m_currentPath;
    // A removal's handling is queued and not yet run.
    bool m_rowsRemovedPending = false;
    // A folder is among the rows the file-system model is removing.
    bool m_folderRemoved = false;
    // The folder made current by the window is kept in view while its ancestors load, until
    // the user clicks or scrolls the tree.
    bool m_revealPending = false;
    // The row kept in place through a change of the rows, and its top in the viewport.
    QPersistentModelIndex m_anchor;
    int m_anchorTop = 0;
    // The scroll bar's value then: another one means the tree was scrolled meanwhile.
    int m_anchorScroll = 0;
    // The anchor is taken and waits for the end of the round's changes.
    bool m_anchorPending = false;
};

} // namespace Tarvik
