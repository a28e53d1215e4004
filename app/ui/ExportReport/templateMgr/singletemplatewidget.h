// One of the template manager's lists as tiles: the content templates of one kind (with the
// import tile first while the kind holds at most 15 templates), or the cover choices. A click
// picks a template, the import tile imports a file, the context menu renames or deletes a
// template, and a tile resting under the mouse shows its enlarged preview.
#pragma once

#include <QModelIndex>
#include <QPair>
#include <QPointer>
#include <QWidget>

#include <memory>

class QAbstractItemModel;
class QListView;
class QStandardItemModel;

namespace BrixControl {
class CMenu;
}

namespace Tarvik {

class ReportTemplateMgr;
class TemplatePreview;
class TemplateViewDelegate;

class SingleTemplateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SingleTemplateWidget(QWidget* parent = nullptr);
    ~SingleTemplateWidget() override;

    void setPicNumType(int nPicNumType) { m_picNumType = nPicNumType; }
    int picNumType() const { return m_picNumType; }
    // Mode 1: a grid of at least 483 x 272 that wraps its tiles.
    void setSingleTemplateMode(const QPair<int, int>& modeAndKind);
    void enableContextMenu();
    // Shows the manager's list of the widget's kind with the applied template selected.
    void setTemplateMgr(ReportTemplateMgr* manager);
    // The manager only (owners of the cover list set it before selectTemplate).
    void setManager(ReportTemplateMgr* manager);
    ReportTemplateMgr* templateMgr() const;
    // Shows the manager's cover list and selects the entry of that text (row 0 when none).
    bool selectTemplate(const QString& name);
    // The only selected entry; invalid for none or several.
    QModelIndex currentIndex() const;
    QString selectedTemplateName() const;
    void clearSelection();
    QStandardItemModel* templateModel() const;
    QAbstractItemModel* viewModel() const;
    void refreshImportTile(QStandardItemModel* model);
    void removeImportTile(QStandardItemModel* model);

    QListView* listView() const { return m_contentListview; }
    BrixControl::CMenu* contextMenu() const { return m_contextMenu; }
    TemplatePreview* preview() const { return m_preview.get(); }
    int selectedRow() const { return m_selectedRow; }

signals:
    void signalItemSelected(int nPicNumType);

public slots:
    void onShowMenu(const QPoint& pos);
    void onContentListviewClicked(const QModelIndex& index);
    void onRemoveTemplate();
    void onEditItemName();
    void onContentModelInsertRow();
    void onEditNameFinish();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUi();
    void initUi();
    void initConnections();
    void createContextMenu();
    void importTemplate();
    QModelIndex indexAtMenu() const;
    // Selects the row of the applied template the widget still waits for; false while the
    // kind holds no such row.
    bool selectAwaitedTemplate();

    QListView* m_contentListview = nullptr;
    TemplateViewDelegate* m_delegate = nullptr;
    std::unique_ptr<TemplatePreview> m_preview;
    BrixControl::CMenu* m_contextMenu = nullptr;
    QPointer<ReportTemplateMgr> m_templateMgr;
    int m_singleTemplateMode = 1;
    int m_singleTemplateKind = 1;
    int m_selectedRow = 0;
    int m_picNumType = 0;
    QPoint m_menuPos;
    QString m_awaitedName;
};

} // namespace Tarvik
