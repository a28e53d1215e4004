// The compact template chooser of the report editor: one cover list, the content list of pages
// with one heat map, and the summary and appendix boxes. Confirm is refused, with a notice
// over the main window, while no content template is selected.
#pragma once

#include "core/settings/reporttemplateinfo.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QPointer>

class QCheckBox;

namespace BrixControl {
class CLabel;
class CPushButton;
} // namespace BrixControl

namespace Tarvik {

class ReportTemplateMgr;
class SingleTemplateWidget;

class MainExeChooseTemplateDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit MainExeChooseTemplateDialog(QWidget* parent = nullptr);

    void showContentTemplatesOnly();
    bool setTemplateMgr(ReportTemplateMgr* manager);
    ReportTemplateInfo selectedTemplateInfo() const;

    SingleTemplateWidget* coverList() const { return m_coverListview; }
    SingleTemplateWidget* contentList() const { return m_contentListview; }
    QCheckBox* summaryCheckBox() const { return m_summaryCheckBox; }
    QCheckBox* appendixCheckBox() const { return m_appendixCheckBox; }
    QPushButton* confirmButton() const;
    BrixControl::CNomalMessage* noContentMessage() const { return m_noContentMessage; }

public slots:
    void onConfirmBtnClicked();
    void onCancelBtnClicked();

private:
    void setupUi();
    void initUi();
    void initConnections();

    BrixControl::CLabel* m_coverLabel = nullptr;
    BrixControl::CLabel* m_summaryLabel = nullptr;
    BrixControl::CLabel* m_contentLabel = nullptr;
    BrixControl::CLabel* m_appendixLabel = nullptr;
    SingleTemplateWidget* m_coverListview = nullptr;
    SingleTemplateWidget* m_contentListview = nullptr;
    QCheckBox* m_summaryCheckBox = nullptr;
    QCheckBox* m_appendixCheckBox = nullptr;
    BrixControl::CPushButton* m_confirmBtn = nullptr;
    BrixControl::CPushButton* m_cancelBtn = nullptr;
    QPointer<ReportTemplateMgr> m_templateMgr;
    QPointer<BrixControl::CNomalMessage> m_noContentMessage;
};

} // namespace Tarvik
