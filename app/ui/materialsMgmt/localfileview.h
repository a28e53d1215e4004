// The file browser of the library window's local side: one folder's sub-folders and JPEG
// pictures as a thumbnail grid (page 0) or as a table with name, size and date (page 1), or
// an empty page (page 2). It owns the local selection and reports each change of it; the
// window owns the file-system model, tells the view which folder to show and sets the three
// context menus.
#pragma once

#include <QItemSelection>
#include <QModelIndex>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class QAbstractItemView;
class QFileSystemModel;
class QItemSelectionModel;
class QLabel;
class QListView;
class QMenu;
class QTabWidget;
class QTableView;

namespace BrixControl {
class CScrollArea;
class CScrollBarDelegate;
} // namespace BrixControl

namespace Tarvik {

class CustomHeaderView;
class ListDataFilterModel;

class LocalFileView : public QWidget
{
    Q_OBJECT
public:
    enum Page { ThumbnailPage = 0, TablePage = 1, EmptyPage = 2 };

    explicit LocalFileView(QWidget* parent = nullptr);
    // Stores the view mode in the user record, then deletes the list model.
    ~LocalFileView() override;

    void initWithModel(QFileSystemModel* model);

    bool enterFolder(const QModelIndex& index);
    void scrollToTop();
    bool loadFolderThumbnails(const QString& folderPath);
    bool folderHasFiles(const QString& folderPath) const;
    bool folderHasVideos(const QString& folderPath) const;
    void selectAllItems();
    void deselectAllItems();
    bool selectFolderFiles(bool selectedFoldersOnly);
    std::string uniqueFileName(const std::string& name, const QModelIndex& folder) const;
    std::vector<std::string> childPaths() const;
    int rootRowCount() const;
    int folderRowCount(const QString& folderPath) const;
    bool selectFilesIn(const QModelIndex& folder);
    void countSelection(int& items, int& folders);
    void clearSelection();
    void setCompactSpacing(bool compact);

    void setFileMenu(QMenu* menu) { m_fileMenu = menu; }
    void setEmptyAreaMenu(QMenu* menu) { m_emptyAreaMenu = menu; }
    void setFolderMenu(QMenu* menu) { m_folderMenu = menu; }
    const std::string& currentMaterialPath() const { return m_currentMaterialPath; }
    void setCurrentMaterialPath(const std::string& path) { m_currentMaterialPath = path; }

    bool thumbnailMode() const { return m_thumbnailMode; }
    QTabWidget* pageTabs() const { return m_pageTabs; }
    QListView* listView() const { return m_listView; }
    QTableView* tableView() const { return m_tableView; }
    CustomHeaderView* header() const { return m_header; }
    ListDataFilterModel* listModel() const { return m_listModel; }
    QItemSelectionModel* selectionModel() const { return m_selectionModel; }
    // The proxy index of the shown folder.
    QModelIndex shownFolder() const;

signals:
    void signalSelectionChanged(int state);
    void signalSelNumModified(int newSelnum);
    void signalItemPathChanged(QModelIndex index);
    void signalSelFolderNumModified(bool bShow);
    void signalHideCheckedAllBox(bool bTrue);
    void signalItemAnalyseFile(QString qstrFilePath);
    void signalHideSelectedAllBox(bool bTrue);
    void signalShowMaterialInfo(std::string strMaterialDir);
    void signalResetMaterialInfoWidget();
    void signalUpdateSelectedCount(int newSelnum);

public slots:
    void onPreViewBigPic();
    void onPreviewDetailPic();

private slots:
    void onListViewContextMenu(QPoint pos);
    void onTableViewContextMenu(QPoint pos);
    void onEmptyViewContextMenu(QPoint pos);
    void onUpdateSelectedItem(QModelIndex index);
    void onSelIntervalItem(QModelIndex index);
    void onRigntBtnClickedItemSeleced(QModelIndex index);
    void onLeftBtnClickedItemSeleced(QModelIndex index);
    void onSelectionChanged(QItemSelection selected, QItemSelection deselected);
    void onItemDbDirClicked(QModelIndex index);
    void onItemDbFileClicked(QString qstrFilePath);
    void onDirectoryLoaded(QString qstrPath);

private:
    void buildForm();
    QWidget* buildEmptyPage();
    // The empty page, saying whether the shown folder holds nothing or cannot be read.
    void choosePage();
    // The list model's index of a folder given as an index of any of the models over the
    // file-system model (by its path); invalid when there is none.
    QModelIndex proxyIndexOf(const QModelIndex& index) const;
    QModelIndex proxyIndexOf(const QString& path) const;
    bool isFolder(const QModelIndex& proxyIndex) const;
    void openMenu(QMenu* menu);
    void contextMenuAt(QAbstractItemView* view, const QPoint& pos);

    BrixControl::CScrollArea* m_scrollArea = nullptr;
    QTabWidget* m_pageTabs = nullptr;
    QListView* m_listView = nullptr;
    QTableView* m_tableView = nullptr;
    QItemSelectionModel* m_selectionModel = nullptr;
    CustomHeaderView* m_header = nullptr;
    ListDataFilterModel* m_listModel = nullptr;
    QFileSystemModel* m_fileSystemModel = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_emptyAreaMenu = nullptr;
    QMenu* m_folderMenu = nullptr;
    bool m_thumbnailMode = true;
    std::string m_currentMaterialPath;
    QWidget* m_emptyPage = nullptr;
    QLabel* m_emptyText = nullptr;
};

} // namespace Tarvik
