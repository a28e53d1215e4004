// The report editor's small panel of the page being edited: a miniature of the page, the shown
// name of the template the page was made from and a button to change that template. In tool
// mode the button opens the save-as-template dialog in its choose mode; otherwise a popover
// lists the single-heat-map templates with the page's template (or the default one)
// preselected. The panel changes no page and no template itself: it announces the chosen row.
// GUI thread only.
#pragma once

#include <QPair>
#include <memory>
#include <QPointer>
#include <QWidget>

class QGraphicsScene;
class QGraphicsView;
class QHBoxLayout;
class QModelIndex;
class QSpacerItem;
class QStandardItem;
class QStandardItemModel;
class QVBoxLayout;

namespace BrixControl {
class CLabel;
class CListView;
class CPopoverDialog;
class CPushButton;
} // namespace BrixControl

namespace Tarvik {

class ReportScene;
class ReportTemplateMgr;

class ReportTemplateSettingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ReportTemplateSettingWidget(QWidget* parent = nullptr);
    ~ReportTemplateSettingWidget() override;

    // The editor's manager (not owned); set before the change button is used.
    void setTemplateMgr(ReportTemplateMgr* manager);
    ReportTemplateMgr* templateMgr() const { return m_templateMgr; }
    // The editor's heat-map quantity hint (fixed, quantity), handed to the choose dialog.
    void setQuantityHint(int fixed, int quantity);
    void setQuantityHint(const QPair<int, int>& hint) { setQuantityHint(hint.first, hint.second); }
    QPair<int, int> quantityHint() const { return {m_hintFixed, m_hintQuantity}; }
    // The page label shows the template's translated name (a user template's name unchanged).
    void setTemplateName(const QString& name);
    // The miniature shows the scene, fitted to its current page when it is a report scene.
    // The page whose template the popover preselects is that scene's current page.
    void setPreviewScene(QGraphicsScene* scene);
    void setChangeButtonEnabled(bool enabled);

    QGraphicsView* previewView() const { return m_graphicsView; }
    BrixControl::CLabel* pageLabel() const { return m_pPageLabel; }
    BrixControl::CPushButton* changeButton() const { return m_pChangeTemplateBtn; }
    // The popover of the single-heat-map templates with the shown page's template (or the
    // default one) selected, ready to run; null when there is nothing to show.
    std::unique_ptr<BrixControl::CPopoverDialog> makeTemplatePopover();
    // The list of the popover while it is open, else null.
    BrixControl::CListView* popoverList() const;

signals:
    // The user chose a template row of the manager's models; the int is its picture-number kind.
    void signalReportTemplateSelected(QStandardItem* pTemplateItem, int nPicNumType);

public slots:
    void onChangeTemplateBtn();
    void onReportTemplateSelected(const QModelIndex& index);

protected:
    // Tool tips of the popover list: the display text of the row under the cursor.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUi();
    void chooseInDialog();
    void chooseInPopover();
    // The template name of the shown page when it is a content page, else empty.
    QString currentPageTemplateName() const;

    QVBoxLayout* m_verticalLayout_2 = nullptr;
    BrixControl::CLabel* m_pTitleLabel = nullptr;
    QHBoxLayout* m_horizontalLayout = nullptr;
    QGraphicsView* m_graphicsView = nullptr;
    QVBoxLayout* m_verticalLayout = nullptr;
    BrixControl::CLabel* m_pPageLabel = nullptr;
    BrixControl::CPushButton* m_pChangeTemplateBtn = nullptr;

    QStandardItemModel* m_popoverModel = nullptr;
    QPointer<ReportTemplateMgr> m_templateMgr;
    // Compared only: the list goes with its popover (typed access through popoverList).
    QPointer<QObject> m_popoverList;
    QPointer<QGraphicsScene> m_previewScene;
    int m_hintFixed = 1;
    int m_hintQuantity = 1;
};

} // namespace Tarvik
