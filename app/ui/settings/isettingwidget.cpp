/*
 * Builds the frame shared by the setting pages and ties its Save button to the item's signals. A
 * pending change enables the button; an abandon or a successful save disables it. A click runs
 * validate and then the item's save. The rest shows library progress in an overlay on the
 * top-level window, from showUpdateProgress through setUpdateProgress to finishUpdateProgress, and
 * a result message over a dimmed window.
 */
#include "app/ui/settings/isettingwidget.h"

#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "app/ui/settings/isettingitem.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Tarvik {

// The item is kept as a plain pointer, so it must stay alive for as long as Save can be clicked or
// settingItem is used. A null item is accepted: the page is built, but its Save button stays
// disabled.
ISettingWidget::ISettingWidget(ISettingItem* item) : QWidget(nullptr), m_item(item)
{
    setObjectName(QStringLiteral("ISettingWidget"));
    resize(512, 420);
    setWindowTitle(QCoreApplication::translate("ISettingWidget", "ISettingWidget"));
    auto* vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(6);
    vertical->setContentsMargins(0, 0, 0, 0);

    m_pSettingAreaFrame = new QFrame(this);
    m_pSettingAreaFrame->setObjectName(QStringLiteral("pSettingAreaFrame"));
    m_pSettingAreaFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_pSettingAreaFrame->setFrameShape(QFrame::StyledPanel);
    m_pSettingAreaFrame->setFrameShadow(QFrame::Raised);
    vertical->addWidget(m_pSettingAreaFrame);

    m_pControlFrame = new QFrame(this);
    m_pControlFrame->setObjectName(QStringLiteral("pControlFrame"));
    m_pControlFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_pControlFrame->setFrameShape(QFrame::StyledPanel);
    m_pControlFrame->setFrameShadow(QFrame::Raised);
    auto* bar = new QHBoxLayout(m_pControlFrame);
    bar->setObjectName(QStringLiteral("horizontalLayout"));
    bar->setSpacing(6);
    bar->setContentsMargins(6, 6, 6, 6);
    // The expanding spacer takes the free width and pushes Save to the right edge.
    bar->addItem(new QSpacerItem(333, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pSaveBtn = new BrixControl::CPrimaryButton(m_pControlFrame);
    m_pSaveBtn->setObjectName(QStringLiteral("pSaveBtn"));
    // Minimum and maximum height are both 32, which fixes the height, while the width may grow
    // from 96.
    m_pSaveBtn->setMinimumSize(96, 32);
    m_pSaveBtn->setMaximumSize(16777215, 32);
    m_pSaveBtn->setText(QCoreApplication::translate("Tarvik::ISettingWidget", "SaveName"));
    m_pSaveBtn->setToolTip(QCoreApplication::translate("Tarvik::ISettingWidget", "SaveName"));
    bar->addWidget(m_pSaveBtn);
    vertical->addWidget(m_pControlFrame);

    m_pSaveBtn->setEnabled(false);
    if (m_item) {
        connect(m_item, &ISettingItem::signalSettingBeTempChanged, this, &ISettingWidget::onSettingBeTempChanged);
        connect(m_item, &ISettingItem::signalSettingBeAbandoned, this, &ISettingWidget::onSettingBeAbandoned);
    }
    connect(m_pSaveBtn, &QPushButton::clicked, this, &ISettingWidget::onSaveSettingChanged);
}

// If the window went first and took the overlay with it, the QPointer is null and the delete does
// nothing.
ISettingWidget::~ISettingWidget()
{
    // The overlay lives on the top-level window, which may outlive the page.
    delete m_progress.data();
}

void ISettingWidget::setSaveBarVisible(bool visible)
{
    m_pControlFrame->setVisible(visible);
}

bool ISettingWidget::validate()
{
    return true;
}

void ISettingWidget::onSettingBeTempChanged()
{
    m_pSaveBtn->setEnabled(true);
}

void ISettingWidget::onSettingBeAbandoned()
{
    m_pSaveBtn->setEnabled(false);
}

// An unmodified item is only logged and still goes on to validate and save. The button is disabled
// here because an item's save need not emit anything. When validate or save answers false, the
// button stays enabled and the user can try again.
void ISettingWidget::onSaveSettingChanged()
{
    if (!m_item)
        return;
    if (!m_item->isModified())
        qDebug() << "There are no setting been changed.";
    if (!validate())
        return;
    if (m_item->save()) {
        m_pSaveBtn->setEnabled(false);
        setFocus();
    }
}

// Message and total are set before the overlay is shown, so it never appears with the values of an
// earlier run. For a page without a parent, window() is the page itself.
void ISettingWidget::showUpdateProgress(int total)
{
    if (!m_progress) {
        m_progress = new ProgressWidget(window());
        m_progress->setInnerMaximumSize(QSize(357, 87));
        m_progress->setTextPos(0);
        m_progress->setMessageVisible(true);
    } else {
        // A second start reuses the overlay, so that one finish removes it.
        m_progress->resetProgress();
    }
    m_progress->setMessageText(QCoreApplication::translate("Tarvik::ISettingWidget", "Set content update. Msg"));
    m_progress->setTotal(total);
    m_progress->showOverParent();
}

// Reports that arrive before a start or after the finish find no overlay and are dropped.
void ISettingWidget::setUpdateProgress(int completed)
{
    if (!m_progress)
        return;
    m_progress->setDone(completed);
    m_progress->updateProgress();
}

void ISettingWidget::finishUpdateProgress()
{
    if (!m_progress)
        return;
    m_progress->finish();
    // Deleted at once rather than through deleteLater, so this method must not be called from
    // inside one of the overlay's own methods.
    delete m_progress.data();
    m_progress = nullptr;
}

void showSettingResult(QWidget* page, bool success, const QString& text)
{
    QWidget* window = page ? page->window() : nullptr;
    // The window may be destroyed while the modal tip runs its event loop, and the dimmer with it.
    // The QPointer then turns null, and the delete at the end does nothing.
    QPointer<QFrame> dimmer;
    if (window) {
        dimmer = new QFrame(window);
        dimmer->setObjectName(QStringLiteral("pSettingResultDimmer"));
        dimmer->setStyleSheet(QStringLiteral("background-color:rgba(0,0,0,180)"));
        // Covers the window at its size of this moment. As a new child of a window already on
        // screen it needs its own show, and raise puts it above its siblings.
        dimmer->resize(window->size());
        dimmer->show();
        dimmer->raise();
    }
    if (success)
        BrixControl::CModalTipDialog::ShowMessageSuccess(text, 0, page);
    else
        BrixControl::CModalTipDialog::ShowMessageError(text, 0, page);
    delete dimmer.data();
}

} // namespace Tarvik
