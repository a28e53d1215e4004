/*
 * Builds a window with a column of checkable buttons beside a stack of pages, kept in step by an
 * exclusive button group whose ids are the stack indexes. The items come from the setting manager,
 * which is looked up again on the application object at each use, so no pointer to it is held.
 * Pages have to be added before exec, which checks the button with id 0, reloads the values and
 * enters the modal loop. From then on a toggle in the group switches the page, and the close
 * button has the manager abandon the items.
 */
#include "app/ui/settings/settingdialog.h"

#include "app/ui/settings/isettingitem.h"
#include "app/ui/settings/isettingwidget.h"
#include "app/ui/settings/settingmanager.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

// Null while there is no application object or no direct child of that name; the callers then do
// nothing.
SettingManager* settingManager()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChild<SettingManager*>(QStringLiteral("SettingManager"), Qt::FindDirectChildrenOnly)
               : nullptr;
}

} // namespace

SettingDialog::SettingDialog(QWidget* parent) : BrixControl::CBaseDialogWithBottom(parent)
{
    QWidget* form = GetSetUpUiWidget();
    form->setObjectName(QStringLiteral("SettingDialog"));
    form->resize(624, 498);
    form->setWindowTitle(QCoreApplication::translate("SettingDialog", "SettingDialog"));
    auto* row = new QHBoxLayout(form);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    m_pSettingItemContains = new QFrame(form);
    m_pSettingItemContains->setObjectName(QStringLiteral("pSettingItemContains"));
    m_pSettingItemContains->setFrameShape(QFrame::StyledPanel);
    m_pSettingItemContains->setFrameShadow(QFrame::Raised);
    m_pSettingItemContains->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_pSettingItemContains->setMinimumSize(120, 0);
    m_pSettingItemContains->setMaximumSize(120, 16777215);
    row->addWidget(m_pSettingItemContains);
    m_pages = new QStackedWidget(form);
    m_pages->setObjectName(QStringLiteral("pSettingStackedWidget"));
    row->addWidget(m_pages);

    setFixedSize(651, 520);
    SetTitle(QCoreApplication::translate("Tarvik::SettingDialog", "SetButton"));
    SetCloseBtnVisible(true);
    HideBottom();

    m_buttonLayout = new QVBoxLayout(m_pSettingItemContains);
    m_buttonLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonLayout->setSpacing(0);
    m_buttonLayout->setAlignment(Qt::AlignTop);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);

    // A switch emits idToggled twice, once for the button that loses its check and once for the
    // one that gains it.
    connect(m_group, QOverload<int, bool>::of(&QButtonGroup::idToggled), this, &SettingDialog::onSettingChanged);
    connect(GetCloseBtn(), &QPushButton::clicked, this, &SettingDialog::onCloseDialog);
}

void SettingDialog::addAllPages()
{
    if (SettingManager* manager = settingManager()) {
        for (ISettingItem* item : manager->settingItems())
            addSettingPage(item);
    }
}

void SettingDialog::addSettingPage(ISettingItem* item)
{
    if (!item)
        return;
    QWidget* page = item->widget();
    if (!page)
        return;
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("SettingPageButton"));
    button->setCheckable(true);
    button->setFixedHeight(32);
    button->setText(item->title());
    button->setToolTip(item->title());
    // The stack takes the page as its child and returns its index; using that as the button id is
    // what lets onSettingChanged pass the id straight to setCurrentIndex. With three pages
    // present, the fourth gets index and id 3.
    const int index = m_pages->addWidget(page);
    m_group->addButton(button, index);
    m_buttonLayout->addWidget(button);
}

int SettingDialog::exec()
{
    // Null when no page was added. On a later run with button 0 still checked no signal fires, and
    // none is needed because page 0 is still current.
    if (QAbstractButton* first = m_group->button(0))
        first->setChecked(true);
    refreshPages();
    return BrixControl::CBaseDialogWithBottom::exec();
}

void SettingDialog::refreshPages()
{
    SettingManager* manager = settingManager();
    if (!manager)
        return;
    for (ISettingItem* item : manager->settingItems()) {
        // The cast gives null for a missing page or one that is not an ISettingWidget, and such an
        // item is skipped.
        if (auto* page = qobject_cast<ISettingWidget*>(item->widget()))
            page->loadValues();
    }
}

void SettingDialog::onSettingChanged(int id, bool bChecked)
{
    if (id != -1 && bChecked)
        m_pages->setCurrentIndex(id);
}

void SettingDialog::onCloseDialog()
{
    if (SettingManager* manager = settingManager())
        manager->abandonAll();
}

} // namespace Tarvik
