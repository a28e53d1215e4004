// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/templateMgr/choosetemplatedialog.h"

#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"

#include <QCheckBox>
#include <QListView>
#include <QVBoxLayout>

namespace Tarvik {

ChooseTemplateDialog::ChooseTemplateDialog() : BrixControl::CBaseDialogWithBottom(nullptr)
{
    setObjectName(QStringLiteral("ChooseTemplateDialog"));
    auto* layout = new QVBoxLayout(GetSetUpUiWidget());
    m_contentListview = new QListView(GetSetUpUiWidget());
    m_contentListview->setObjectName(QStringLiteral("contentListview"));
    layout->addWidget(m_contentListview);
    m_rememberSelCheckbox = new QCheckBox(GetSetUpUiWidget());
    m_rememberSelCheckbox->setObjectName(QStringLiteral("rememberSelCheckbox"));
    layout->addWidget(m_rememberSelCheckbox);
    connect(m_rememberSelCheckbox, &QCheckBox::toggled, this, &ChooseTemplateDialog::onRememberToggled);
}

void ChooseTemplateDialog::setTemplateMgr(ReportTemplateMgr* manager)
{
    if (manager)
        m_selected = manager->currentTemplateInfo();
}

void ChooseTemplateDialog::onShowMenu(const QPoint&) {}

void ChooseTemplateDialog::onRememberToggled(bool checked)
{
    m_selected.notRemembered = !checked;
}

} // namespace Tarvik
