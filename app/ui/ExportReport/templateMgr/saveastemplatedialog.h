// Saving the current content page as a new template (save mode: kind, name and the templates
// the kind already has), or choosing one template of a kind (choose mode, with the import
// tile). The dialog shows the template manager's models directly and owns no template data.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

#include <QPair>
#include <QPixmap>
#include <QPointer>

class QAbstractButton;
class QButtonGroup;
class QFrame;
class QListView;
class QModelIndex;
class QStandardItemModel;

namespace BrixControl {
class CLabel;
class CLineEdit;
class CRadioButton;
} // namespace BrixControl

namespace Tarvik {

class ReportTemplateMgr;
class TemplateViewDelegate;

class SaveAsTemplateDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    enum Mode { SaveMode = 0, ChooseMode = 1 };

    explicit SaveAsTemplateDialog(Mode mode = SaveMode);
    ~SaveAsTemplateDialog() override;

    void setTemplateMgr(ReportTemplateMgr* manager);
    void setThumbnail(const QPixmap& picture);
    // (fixed, quantity): in tool mode a fixed 1 opens the kind `quantity` without the choice.
    void setQuantityHint(const QPair<int, int>& hint);
    QString templateName() const { return m_templateName; }
    int picNumType() const { return m_picNumType; }
    int mode() const { return m_mode; }
    void selectedTemplates(int& nPicNumType, QModelIndex& index) const;
    void accept() override;

    QListView* templateView() const { return m_templateView; }
    BrixControl::CLineEdit* nameEdit() const { return m_templateNameEdt; }
    QFrame* radioFrame() const { return m_frameRadioBtn; }
    QFrame* saveNameFrame() const { return m_saveNameFrame; }
    BrixControl::CLabel* existTemplateLabel() const { return m_existTemplateLabel; }
    BrixControl::CLabel* thumbnailLabel() const { return m_currentThumbnailLabel; }
    QAbstractButton* radioButton(int nPicNumType) const;

public slots:
    void onShowMenu(const QPoint& pos);
    void onContentModelInsertRow();
    void onContentListviewClicked(const QModelIndex& index);
    void onRadioBtnClicked(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUi();
    void setUpSaveMode();
    void setUpChooseMode();
    void updateImportTile(QStandardItemModel* model);
    void removeImportTile(QStandardItemModel* model);
    QStandardItemModel* shownModel() const;
    bool checkName();
    QString kindLabel(int nPicNumType) const;

    BrixControl::CLabel* m_label = nullptr;
    QFrame* m_frameRadioBtn = nullptr;
    BrixControl::CRadioButton* m_radioButtons[3] = {nullptr, nullptr, nullptr};
    QButtonGroup* m_buttonGroup = nullptr;
    QFrame* m_saveNameFrame = nullptr;
    BrixControl::CLabel* m_label2 = nullptr;
    BrixControl::CLabel* m_currentThumbnailLabel = nullptr;
    BrixControl::CLabel* m_templateNameLabel = nullptr;
    BrixControl::CLineEdit* m_templateNameEdt = nullptr;
    BrixControl::CLabel* m_existTemplateLabel = nullptr;
    QListView* m_templateView = nullptr;
    TemplateViewDelegate* m_delegate = nullptr;

    QString m_templateName;
    QPixmap m_thumbnail;
    QPointer<ReportTemplateMgr> m_templateMgr;
    int m_picNumType = 1;
    int m_mode = SaveMode;
    int m_hintFixed = 1;
    int m_hintQuantity = 1;
};

} // namespace Tarvik
