// The folder tree of the library window's local side: a title row above a tree of the
// machine's folders (through the folder-tree proxy over the window's file-system model). A
// click reports the folder; the window can move the current item to a folder it shows.
#pragma once

#include <QModelIndex>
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
    // The folder made current by the window is kept in view while its ancestors load, until
    // the user clicks or scrolls the tree.
    bool m_revealPending = false;
};

} // namespace Tarvik
