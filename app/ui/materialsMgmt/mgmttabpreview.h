// The collections panel of the library window's left column: the all-materials collection as a
// checkable button with its count (n/10240) and the custom collections as a list, each entry
// with its count (n/350) and a star that changes when it is selected. It creates (at most 32)
// and deletes custom collections, proposes unique names, keeps the counts and every material's
// collection count in step with the collections' insert and remove signals, and tells the
// window which collection was chosen. GUI thread only.
#pragma once

#include <QModelIndex>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class Collection;
class QFrame;
class QLabel;
class QListView;
class QMenu;
class QStandardItemModel;

namespace BrixControl {
class CIconTextPushButton;
class CLabel;
class CScrollBarDelegate;
} // namespace BrixControl

namespace Tarvik {

class MgmtTabPreview : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxCustomCollections = 32;
    static constexpr int kCustomCapacity = 350;
    static constexpr int kAllCapacity = 10240;

    explicit MgmtTabPreview(QWidget* parent = nullptr);
    ~MgmtTabPreview() override;

    // Builds the form and fills the list; once.
    void initPreview();

    Collection* currentCollection() const;
    std::string currentCollectionName() const;
    void setAllCollectionTitle(const QString& name);
    // Creates a collection named after base (made unique); false when none was created.
    bool addCollection(const QString& baseName);
    // base, or base_02 .. base_09, base_10, ... : the first name no custom collection has;
    // empty without the collection manager.
    QString uniqueCollectionName(const QString& baseName) const;
    void deleteCollection(Collection* collection);
    void renameCurrentCollection(Collection* collection);

    // The window's menus (null until it sets them).
    void setCustomMenu(QMenu* menu) { pCustomMenu = menu; }
    void setAllMenu(QMenu* menu) { pAllMenu = menu; }

    QStandardItemModel* collectionModel() const { return pCollectionModel; }
    QListView* listView() const { return m_listView; }
    BrixControl::CIconTextPushButton* allButton() const { return m_allButton; }
    BrixControl::CIconTextPushButton* addButton() const { return m_addButton; }

    // The number of custom collections holding a material (kept in memory by this panel).
    static int materialCollectionCount(const QObject* material);

signals:
    void signalPreviewCollection();
    void signalAddCollection();
    void signalSystemButtonClicked();
    void signalCustomBtnClicked();
    void signalCusCollectionEmpty(bool bTrue);
    // A change of the collections that the library did not save: the message to show.
    void signalWriteFailed(QString text);
    // Declared for the window; the panel never emits them.
    void signalMoveToMenuRename(QString strName);
    void signalDeleteBatchMaterial(std::vector<int> idVec);
    void signalPasteToCusCollection(Collection* curSelCollction);

public slots:
    void newCollection();

private slots:
    void onAllCollectionContextMenu(QPoint pos);
    void onCustomCollectionContextMenu(QPoint pos);
    void onSystemButtonClicked();
    void onCustomButtonClicked(QModelIndex index);
    void onUpdateMaterialNumOfAll();
    void onCustomCollectionNumAdded(int startPos, int lastPos);
    void onCustomCollectionNumDeleted(int id);
    void showToolTip(QModelIndex index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The list's least width follows its longest entry.
    void keepEntriesRoom();
    void buildForm();
    void fillCollections();
    void addCollectionRow(const QString& name, const QString& countText, const QString& createTime, bool append);
    void connectCollection(Collection* collection);
    void updateCollectionCount(Collection* collection);
    static QString countText(std::size_t count, int capacity);
    static void changeMaterialCollectionCount(QObject* material, int delta);

    // The form.
    QFrame* m_frame = nullptr;
    QWidget* m_collectWidget = nullptr;
    QLabel* m_iconLabel = nullptr;
    BrixControl::CLabel* m_collectionsLabel = nullptr;
    BrixControl::CIconTextPushButton* m_addButton = nullptr;
    BrixControl::CIconTextPushButton* m_allButton = nullptr;
    QListView* m_listView = nullptr;
    BrixControl::CScrollBarDelegate* m_scrollBars = nullptr;

    QStandardItemModel* pCollectionModel = nullptr;
    QMenu* pCustomMenu = nullptr;
    QMenu* pAllMenu = nullptr;
};

} // namespace Tarvik
