// Minimal stand-in until the full implementation lands
// The template choice dialog: its remember box, its content list and the choice it returns
// (the manager's current choice).
#pragma once

#include "core/settings/reporttemplateinfo.h"
#include "platform/brixcontrol/brixdialogs.h"

class QCheckBox;
class QListView;

namespace Tarvik {

class ReportTemplateMgr;

class ChooseTemplateDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    ChooseTemplateDialog();

    void setTemplateMgr(ReportTemplateMgr* manager);
    ReportTemplateInfo selectedTemplateInfo() const { return m_selected; }
    void setSelectedTemplateInfo(const ReportTemplateInfo& info) { m_selected = info; }
    QCheckBox* rememberBox() const { return m_rememberSelCheckbox; }
    QListView* contentList() const { return m_contentListview; }

public slots:
    void onShowMenu(const QPoint& pos);
    void onRememberToggled(bool checked);

private:
    QCheckBox* m_rememberSelCheckbox = nullptr;
    QListView* m_contentListview = nullptr;
    ReportTemplateInfo m_selected;
};

} // namespace Tarvik
