// The template chooser: one cover entry, one content template per template kind (or one row
// for a report whose groups all hold the same number of pictures), the summary and appendix
// pages and whether to remember the choice. Each row changes through the cover and content
// dialogs; a content tile resting under the mouse shows its enlarged preview.
#pragma once

#include "core/settings/reporttemplateinfo.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QMap>
#include <QPointer>

#include <memory>

class QCheckBox;
class QFrame;
class QListView;
class QStandardItem;
class QStandardItemModel;

namespace BrixControl {
class CIconTextPushButton;
class CLabel;
class CMenu;
class CPushButton;
} // namespace BrixControl

namespace Tarvik {

class ReportTemplate;
class ReportTemplateMgr;
class TemplatePreview;
class TemplateViewDelegate;

class ChooseTemplateDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    ChooseTemplateDialog();
    ~ChooseTemplateDialog() override;

    void setTemplateMgr(ReportTemplateMgr* manager);
    void showContentTemplatesOnly();
    void initSingleTemplateView();
    void setRememberSelectionVisible(bool visible);
    void enableContentContextMenu();
    ReportTemplateInfo selectedTemplateInfo() const;
    void setSingleTemplateMode(int mode) { m_singleTemplateMode = mode; }
    void setSingleTemplateKind(int kind) { m_singleTemplateKind = kind; }

    QCheckBox* rememberBox() const { return m_rememberSelCheckbox; }
    QCheckBox* summaryBox() const { return m_summaryCheckBox; }
    QCheckBox* appendixBox() const { return m_appendixCheckBox; }
    QListView* coverList() const { return m_coverListview; }
    QListView* contentList() const { return m_contentListview; }
    QListView* singleList() const { return m_contentSingleListview; }
    TemplatePreview* preview() const { return m_preview.get(); }
    int selectedContentRow() const { return m_selectedContentRow; }

public slots:
    void onConfirmBtnClicked();
    void onCancelBtnClicked();
    void onShowMenu(const QPoint& pos);
    void onContentListviewClicked(const QModelIndex& index);
    void onRemoveTemplate();
    void onEditItemName();
    void onContentModelInsertRow();
    void onEditNameFinish();
    void onChangeBtnClicked();
    void onChangeSingleBtnClicked();
    void onChangeCoveryBtnClicked();
    void onTemplateSelectedChanged(QMap<int, QString>& templateMap);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUi();
    void initUi();
    void initConnections();
    void fillCoverItem(const QString& coverName, QStandardItem* item);
    bool templateDisplayName(QString& text, ReportTemplate* made) const;
    // A content entry of the kind for the name (empty when the manager lacks it).
    void fillContentItem(QStandardItem* item, const QString& name, int kind, bool noneText);
    // The tiles of the kind whose template the manager had not read when they were filled.
    void fillWaitingTiles(int kind);
    void updateSingleTemplateItem(const QMap<int, QString>& templateMap);
    bool singleTemplateChosen() const;
    void confirmRememberSelection(bool checked);
    void runContentDialog(bool single);

    BrixControl::CLabel* m_coverLabel = nullptr;
    QFrame* m_frame2 = nullptr;
    BrixControl::CIconTextPushButton* m_changeCoverBtn = nullptr;
    QListView* m_coverListview = nullptr;
    BrixControl::CLabel* m_summaryLabel = nullptr;
    QCheckBox* m_summaryCheckBox = nullptr;
    QFrame* m_frameMultLabel = nullptr;
    QFrame* m_frameMultView = nullptr;
    BrixControl::CIconTextPushButton* m_changeContentBtn = nullptr;
    QListView* m_contentListview = nullptr;
    QFrame* m_frameSingleLabel = nullptr;
    QFrame* m_frameSingleView = nullptr;
    BrixControl::CLabel* m_contentSingleTipLabel = nullptr;
    BrixControl::CIconTextPushButton* m_changeSingleContentBtn = nullptr;
    QListView* m_contentSingleListview = nullptr;
    BrixControl::CLabel* m_appendixLabel = nullptr;
    QCheckBox* m_appendixCheckBox = nullptr;
    QCheckBox* m_rememberSelCheckbox = nullptr;
    BrixControl::CPushButton* m_confirmBtn = nullptr;
    BrixControl::CPushButton* m_cancelBtn = nullptr;

    std::unique_ptr<TemplatePreview> m_preview;
    BrixControl::CMenu* m_contextMenu = nullptr;
    TemplateViewDelegate* m_coverDelegate = nullptr;
    QPointer<ReportTemplateMgr> m_templateMgr;
    int m_singleTemplateMode = 1;
    int m_singleTemplateKind = 1;
    int m_selectedContentRow = 0;
    QPoint m_menuPos;
};

} // namespace Tarvik
