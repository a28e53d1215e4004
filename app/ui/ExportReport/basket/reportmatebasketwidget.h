// The report editor's material basket: the picture groups of the working set
// ("WorkCollection"), one tile each, under a title that counts them, with a clear and a
// pick-up button. Groups that finish loading in the working set become rows, groups removed
// there lose theirs, changed groups are refreshed; deleting or clearing rows here removes the
// groups there. JPEG files dropped on the list are added to the working set. GUI thread only.
#pragma once

#include <QVariantList>
#include <QVector>
#include <QWidget>

#include <string>
#include <vector>

class QHBoxLayout;
class QStandardItemModel;
class QVBoxLayout;
class ReportMaterialUrl;
class TakedCollection;
class MaterialGroup;

namespace BrixControl {
class CIconPushButton;
class CLabel;
}

namespace Tarvik {

class ReportMateItem;
class ReportMateItemDelegate;
class ReportMateListView;

class ReportMateBasketWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ReportMateBasketWidget(QWidget* parent = nullptr);
    ~ReportMateBasketWidget() override;

    // The working set; null when the collection manager or its working set is missing.
    TakedCollection* workCollection() const;
    // For every row in order, a QVariant holding its QVector<ReportMaterialUrl>.
    QVariantList materialList() const;
    // The same list (the name the report editor's older code uses).
    QVariantList materialGroups() const { return materialList(); }
    QString titleText() const;
    bool isEmpty() const;
    // The row item of a picture group of the working set; null for other groups, unknown
    // keys and groups none of whose materials is open. The caller owns it.
    ReportMateItem* createMateItem(int soleKey);

    QStandardItemModel* model() const { return m_model; }
    ReportMateListView* listView() const { return m_listView; }
    int count() const { return m_count; }

public slots:
    void onMaterialGroupBeAdded(int iSoleKey);
    void onDropAddMaterial(std::vector<std::string> filePathVec);
    void onRemoveMaterialGroup(int iSoleKey);
    void onRemoveAllMaterialGroup();
    void onMaterialGroupchanged(QVector<int> soleKeyVect);
    void onPickUpBtnClicked();
    void onClearBtnClicked();
    void onUpdateQuantity();

signals:
    void signalHideMateBasketWidget();
    void signalRemoveMaterialGroupToCollection(int iSoleKey);
    void signalRemoveAllMaterialGroupToCollection();
    void signalUpdateReportDocumentState();

private:
    struct GroupContent;
    void setupUi();
    void initUi();
    void initConnections();
    void updateTitle();
    void clearRows();
    int rowOfKey(int soleKey) const;
    // References, paths and colour-tag icon of a group's open materials; the name and
    // whether it is the group's own.
    static GroupContent contentOf(const MaterialGroup& group);

    QHBoxLayout* m_outerLayout = nullptr;
    QWidget* m_mainWidget = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
    QWidget* m_toolBar = nullptr;
    QHBoxLayout* m_toolBarLayout = nullptr;
    BrixControl::CLabel* m_title = nullptr;
    BrixControl::CIconPushButton* m_clearButton = nullptr;
    BrixControl::CIconPushButton* m_pickupButton = nullptr;
    ReportMateListView* m_listView = nullptr;
    QStandardItemModel* m_model = nullptr;
    ReportMateItemDelegate* m_delegate = nullptr;
    int m_count = 0;
};

} // namespace Tarvik
