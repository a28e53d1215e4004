/*
 * Builds a fixed-size dialog with a cover list, a content list for kind 1 and two page boxes, and
 * turns their state into a ReportTemplateInfo. The constructor creates the widgets, sets them up
 * and connects the buttons, in that order. setTemplateMgr then fills the lists and boxes from the
 * manager's current choice; confirming accepts the dialog if both lists have a current entry, and
 * selectedTemplateInfo reads the result from the widgets. Nothing is written back to the manager
 * here, so the caller has to take the result and apply it.
 */
#include "app/ui/ExportReport/templateMgr/mainexechoosetemplatedialog.h"

#include "app/ui/ExportReport/templateMgr/importtile.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/ExportReport/templateMgr/singletemplatewidget.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace Tarvik {

namespace {

// The right alignment and the expanding width put the text against the control in the next grid
// column, whatever the length of the translation.
BrixControl::CLabel* sideLabel(QWidget* parent, const char* name)
{
    auto* label = new BrixControl::CLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumSize(50, 16);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

MainExeChooseTemplateDialog::MainExeChooseTemplateDialog(QWidget* parent) : BrixControl::CBaseDialogWithBottom(parent)
{
    // The widgets have to exist before initUi sizes them and initConnections connects them; the
    // member pointers are null until then.
    setupUi();
    initUi();
    initConnections();
}

void MainExeChooseTemplateDialog::setupUi()
{
    setObjectName(QStringLiteral("MainExeChooseTemplateDialog"));
    QWidget* form = GetSetUpUiWidget();
    auto* column = new QVBoxLayout(form);
    column->setObjectName(QStringLiteral("verticalLayout_5"));
    column->setSpacing(47);
    column->setContentsMargins(0, 25, 0, 12);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(9);
    grid->setVerticalSpacing(14);
    grid->setContentsMargins(20, 0, 38, 0);

    auto* coverSide = new QVBoxLayout;
    coverSide->setObjectName(QStringLiteral("verticalLayout_3"));
    coverSide->setSpacing(14);
    coverSide->setContentsMargins(0, 0, 0, 3);
    m_coverLabel = sideLabel(form, "coverLabel");
    m_summaryLabel = sideLabel(form, "summaryLabel");
    coverSide->addWidget(m_coverLabel);
    // The stretch pushes the summary label down to the level of its check box, while the cover
    // label stays beside the top of the list.
    coverSide->addStretch();
    coverSide->addWidget(m_summaryLabel);
    grid->addLayout(coverSide, 0, 0);

    auto* coverColumn = new QVBoxLayout;
    coverColumn->setObjectName(QStringLiteral("verticalLayout"));
    coverColumn->setSpacing(14);
    m_coverListview = new SingleTemplateWidget(form);
    m_coverListview->setObjectName(QStringLiteral("coverListview"));
    m_coverListview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_summaryCheckBox = new QCheckBox(form);
    m_summaryCheckBox->setObjectName(QStringLiteral("summaryCheckBox"));
    m_summaryCheckBox->setIconSize(QSize(16, 16));
    coverColumn->addWidget(m_coverListview);
    coverColumn->addWidget(m_summaryCheckBox);
    grid->addLayout(coverColumn, 0, 1);

    auto* contentSide = new QVBoxLayout;
    contentSide->setObjectName(QStringLiteral("verticalLayout_4"));
    contentSide->setSpacing(14);
    contentSide->setContentsMargins(0, 0, 0, 3);
    m_contentLabel = sideLabel(form, "contentLabel");
    m_appendixLabel = sideLabel(form, "appendixLabel");
    contentSide->addWidget(m_contentLabel);
    contentSide->addStretch();
    contentSide->addWidget(m_appendixLabel);
    grid->addLayout(contentSide, 1, 0);

    auto* contentColumn = new QVBoxLayout;
    contentColumn->setObjectName(QStringLiteral("verticalLayout_2"));
    contentColumn->setSpacing(14);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    m_contentListview = new SingleTemplateWidget(form);
    m_contentListview->setObjectName(QStringLiteral("contentListview"));
    m_contentListview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_appendixCheckBox = new QCheckBox(form);
    m_appendixCheckBox->setObjectName(QStringLiteral("appendixCheckBox"));
    contentColumn->addWidget(m_contentListview);
    contentColumn->addWidget(m_appendixCheckBox);
    grid->addLayout(contentColumn, 1, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(8);
    buttons->setContentsMargins(18, 0, 12, 0);
    // Fills both button pointers, so it has to come before their texts are set below.
    addConfirmCancel(form, buttons, &m_confirmBtn, &m_cancelBtn);
    column->addLayout(buttons);

    setWindowTitle(tr("MainExeChooseTemplateDialog"));
    m_coverLabel->setText(tr("TheCoverPagekICbwtNWrg"));
    m_summaryLabel->setText(tr("SummaryPageYqpmBgbduR"));
    m_contentLabel->setText(tr("ContentPageCCPCRbKUtr"));
    m_appendixLabel->setText(tr("TheAppendixOnPageClDleEvaGt"));
    m_confirmBtn->setText(tr("ConfirmEBjopEoo"));
    m_cancelBtn->setText(tr("UndoMerge"));
}

void MainExeChooseTemplateDialog::initUi()
{
    setFixedSize(568, 620);
    HideBottom();
    SetCloseBtnVisible(true);
    // 5 is the type the manager stores on its cover rows, 1 the kind of the content templates
    // offered here.
    m_coverListview->setPicNumType(5);
    m_contentListview->setPicNumType(1);
    m_contentListview->enableContextMenu();
    m_contentListview->setContentsMargins(0, 0, 0, 0);
    m_contentListview->setMinimumHeight(240);
    SetTitle(tr("SelectATemplatekGLqLDTndD"));
}

void MainExeChooseTemplateDialog::initConnections()
{
    connect(m_confirmBtn, &QPushButton::clicked, this, &MainExeChooseTemplateDialog::onConfirmBtnClicked);
    connect(m_cancelBtn, &QPushButton::clicked, this, &MainExeChooseTemplateDialog::onCancelBtnClicked);
}

QPushButton* MainExeChooseTemplateDialog::confirmButton() const
{
    return m_confirmBtn;
}

void MainExeChooseTemplateDialog::showContentTemplatesOnly()
{
    // The casts give the braced list one element type, without which the loop does not compile.
    // The hidden widgets keep their values, so selectedTemplateInfo still reports the cover and
    // the boxes as setTemplateMgr set them.
    for (QWidget* widget : {static_cast<QWidget*>(m_coverLabel), static_cast<QWidget*>(m_coverListview),
                            static_cast<QWidget*>(m_summaryLabel), static_cast<QWidget*>(m_summaryCheckBox),
                            static_cast<QWidget*>(m_appendixLabel), static_cast<QWidget*>(m_appendixCheckBox)})
        widget->hide();
    setFixedHeight(400);
}

bool MainExeChooseTemplateDialog::setTemplateMgr(ReportTemplateMgr* manager)
{
    m_templateMgr = manager;
    // Without a manager the lists and boxes stay as they are; the result is true in both cases.
    if (manager == nullptr)
        return true;
    const ReportTemplateInfo info = manager->currentTemplateInfo();
    m_coverListview->setManager(manager);
    m_coverListview->selectTemplate(info.coverName);
    m_contentListview->setTemplateMgr(manager);
    m_summaryCheckBox->setChecked(info.withSummary);
    m_appendixCheckBox->setChecked(info.withAppendix);
    return true;
}

ReportTemplateInfo MainExeChooseTemplateDialog::selectedTemplateInfo() const
{
    ReportTemplateInfo info;
    auto* covers = qobject_cast<QStandardItemModel*>(m_coverListview->viewModel());
    const QModelIndex cover = m_coverListview->currentIndex();
    // Without a current cover the caller gets a default-built info, even if a content template is
    // chosen.
    if (covers == nullptr || !cover.isValid() || covers->itemFromIndex(cover) == nullptr)
        return info;
    // The shown text serves as the name: the manager's cover rows carry the same text in both
    // roles.
    info.coverName = cover.data(Qt::DisplayRole).toString();
    // Stored under kind 1, the key that currentSingleTemplate looks up.
    info.contentTemplates.insert(1, m_contentListview->selectedTemplateName());
    info.withSummary = m_summaryCheckBox->isChecked();
    info.withAppendix = m_appendixCheckBox->isChecked();
    info.notRemembered = true;
    info.reserved = false;
    return info;
}

void MainExeChooseTemplateDialog::onConfirmBtnClicked()
{
    // A missing cover ends the call without a notice; the message below is for the content list.
    if (!m_coverListview->currentIndex().isValid())
        return;
    if (m_contentListview->currentIndex().isValid()) {
        accept();
        return;
    }
    if (!m_noContentMessage) {
        m_noContentMessage = new BrixControl::CNomalMessage(this);
        m_noContentMessage->setObjectName(QStringLiteral("noContentMessage"));
        BrixControl::CNomalMessage* shown = m_noContentMessage;
        // The note is deleted later because it is still emitting the signal that runs this.
        // Clearing the member at once makes the next confirm build a new note instead of reusing
        // one about to go.
        connect(shown, &BrixControl::CNomalMessage::nomalMessageClose, this, [this, shown] {
            shown->deleteLater();
            m_noContentMessage = nullptr;
        });
    }
    m_noContentMessage->setCloseEable(true);
    m_noContentMessage->setMsgText(tr("NoContentPagetempMsg"));
    m_noContentMessage->setState(1);
    // Sized after the text is set, since the position below is worked out from the note's width
    // and height.
    m_noContentMessage->adjustSize();
    // The note is drawn inside the dialog (its child): placed by the main window's frame it was
    // cut by the dialog's edge. It stands centred just above Confirm and Cancel, in the room
    // between the lists and the buttons, covering neither.
    const int width = std::min(m_noContentMessage->width(), this->width());
    m_noContentMessage->resize(width, m_noContentMessage->height());
    // The button's top is mapped into dialog coordinates, and the finished position then to global
    // ones. With the dialog 568 wide, a note of 300 x 40 and the buttons at 560, the note goes to
    // x = (568 - 300) / 2 = 134 and y = 560 - 40 - 6 = 514.
    const int buttonsTop = m_confirmBtn->mapTo(this, QPoint(0, 0)).y();
    m_noContentMessage->customMove(
        mapToGlobal(QPoint((this->width() - width) / 2, buttonsTop - m_noContentMessage->height() - 6)));
    m_noContentMessage->raise();
    m_noContentMessage->show();
}

void MainExeChooseTemplateDialog::onCancelBtnClicked()
{
    close();
}

} // namespace Tarvik
