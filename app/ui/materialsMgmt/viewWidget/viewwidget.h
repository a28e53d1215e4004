// The thumbnail area of the library window while a collection is shown: one foldable section
// per group (shooting time or colour tag) of the current collection, stacked in one scroll
// area. The view picks the context menu, turns dropped JPEG files into an import request,
// reports check-all and count changes to the window, asks for a free name when a rename is
// refused, and shows the pop-ups the thumbnail delegate asks for. GUI thread only.
#pragma once

class QLabel;

#include "app/model/filterstatedata.h"

#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <string>
#include <vector>

class QMenu;
class QMovie;
class QScrollBar;

namespace BrixControl {
class CModalTipDialog;
class CScrollArea;
} // namespace BrixControl

namespace Tarvik {

class VoiceRemark;
class MaterialInfoListModel;
class ProxyModelManager;
class ScrollAreaItemWgt;

class ViewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ViewWidget(QWidget* parent = nullptr);
    ~ViewWidget() override;

    // Once after construction: the form, the group settings of the user record and, when the
    // main frame has the library's module tab, the section container, the loading row, the
    // voice pop-up and the drop target.
    void initView();
    // Shows another list model or regroups the current one (view kind 1 or 2 refuses drops).
    void setModel(MaterialInfoListModel* model, int viewKind);

    std::vector<int> allIds() const;
    std::vector<int> checkedIds() const;
    void checkAll();
    void uncheckAll();
    void setSortMode(int sortKey, int sortOrder);
    void groupByTime(int timeUnit);
    void groupByColorTag();
    void setFilterCondition(const FilterStateData& filter);
    bool isEmpty() const;
    int totalCount() const;
    QLabel* emptyHint() const { return m_emptyHint; }
    void editCheckedMaterials();
    void setCompactSpacing(bool compact);

    void resetSections();
    void refreshSections();
    // Shows the empty view's hint exactly while there is no picture to show.
    void updateEmptyHint();
    void appendSection();

    // The dialog that offers the free name for a refused rename (shown by onRenameFailed;
    // the caller owns it).
    BrixControl::CModalTipDialog* createRenameDialog(const std::string& proposedName);
    // The vertical scroll bar of the scroll area.
    QScrollBar* verticalBar() const;
    BrixControl::CScrollArea* scrollArea() const { return m_scrollArea; }
    const QVector<ScrollAreaItemWgt*>& sections() const { return vecSections; }
    ProxyModelManager* proxyManager() const { return pProxyManager; }
    MaterialInfoListModel* sourceModel() const { return pSourceModel; }
    QMovie* loadingMovie() const { return pLoadingMovie; }
    VoiceRemark* voiceRemark() const { return pVoiceRemark; }
    QRect lastIconRect() const { return iconRect; }
    int groupMode() const { return nGroupMode; }
    int sortTime() const { return nSortTime; }

signals:
    void signalDelete(int& id);
    void signalDragMaterials(QStringList materialsList);
    void signalSelctAllCheckBoxChanged(int state);
    void signalCountUpdate();
    void signalResetMaterialInfoWidget();

public slots:
    void onScrollBarValueChanged(int value);
    void onSourceModelCountChanged();
    void onShowMenu(QPoint pos);
    void onRenameFailed(std::string& oldName, std::string& newName);
    void onFoldAll();
    void onUnfoldAll();
    void onClearAllSelection();
    void onProxyModelMgrChanged();
    void onShowTextAnnotation(int id);
    void onShowAudioAnnotation(int id);
    void onShowMaterialType(int id, QRect iconRect);
    void onShowLeadMode(int leadMode, QRect iconRect);
    void onIconRectMod(QRect iconRect);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildForm();
    void rebuildProxyManager(MaterialInfoListModel* model, int viewKind);
    void connectSourceModel(MaterialInfoListModel* model);
    void openMenu(QMenu* menu);
    void showMessage(const QString& text);
    int viewKind() const;

    // The form.
    BrixControl::CScrollArea* m_scrollArea = nullptr;
    QWidget* m_loadWidget = nullptr;
    QWidget* m_limitWidget = nullptr;
    // Over the sections while the view has no picture to show (an empty collection or a
    // filter that matches nothing).
    QLabel* m_emptyHint = nullptr;

    MaterialInfoListModel* pSourceModel = nullptr;
    QVector<ScrollAreaItemWgt*> vecSections;
    ProxyModelManager* pProxyManager = nullptr;

public:
    // Set by the window: the menus of a present material, of a missing or unknown one and of
    // the space beside the thumbnails; the material the information panel shows (-1 none).
    QMenu* pMaterialMenu = nullptr;
    QMenu* pReducedMenu = nullptr;
    QMenu* pBlankMenu = nullptr;
    int nCurrentMaterialId = -1;

private:
    QWidget* pSectionContainer = nullptr;
    int nGroupMode = 0;
    int nSortTime = 2;
    VoiceRemark* pVoiceRemark = nullptr;
    QRect iconRect;
    QMovie* pLoadingMovie = nullptr;
    bool bCompactSpacing = true;
};

} // namespace Tarvik
