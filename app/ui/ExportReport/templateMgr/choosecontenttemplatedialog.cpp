/*
 * Two modal pickers for report templates: one stacks three lists, one for each content kind 1 to
 * 3, the other shows a single list of covers. Both are assembled in code from the same helpers,
 * and in the content picker a kind is its array index plus one. Mode and kind have to be set
 * before initSingleTemplateView, which reads both to reduce the content picker to one list. The
 * content picker reports its result by a signal sent before it accepts, while the cover picker
 * only accepts and is asked for the selected text afterwards.
 */
#include "app/ui/ExportReport/templateMgr/choosecontenttemplatedialog.h"

#include "app/ui/ExportReport/templateMgr/importtile.h"
#include "app/ui/ExportReport/templateMgr/singletemplatewidget.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

// A frame with a label over a template list 142 high.
QFrame* labelledListFrame(QWidget* form, const QString& frameName, const QString& layoutName, const QString& labelName,
                  const QString& listName, BrixControl::CLabel** label, SingleTemplateWidget** list)
{
    // label and list are out-parameters and must not be null. Both widgets become children of the
    // returned frame, so hiding the frame hides the pair.
    auto* frame = new QFrame(form);
    frame->setObjectName(frameName);
    auto* column = new QVBoxLayout(frame);
    column->setObjectName(layoutName);
    column->setSpacing(8);
    column->setContentsMargins(0, 0, 0, 0);
    *label = new BrixControl::CLabel(frame);
    (*label)->setObjectName(labelName);
    (*label)->setFixedHeight(20);
    column->addWidget(*label);
    *list = new SingleTemplateWidget(frame);
    (*list)->setObjectName(listName);
    (*list)->setFixedHeight(142);
    column->addWidget(*list);
    return frame;
}

// Installs the column as the layout of form, so form must not have a layout yet.
QVBoxLayout* dialogColumn(QWidget* form)
{
    auto* column = new QVBoxLayout(form);
    column->setObjectName(QStringLiteral("verticalLayout_4"));
    column->setSpacing(16);
    column->setContentsMargins(21, 24, 26, 8);
    return column;
}

} // namespace

TemplateDialogButtons::TemplateDialogButtons(QWidget* form, QBoxLayout* column)
{
    auto* row = new QFrame(form);
    row->setObjectName(QStringLiteral("frame_4"));
    // The top margin of 27 set below comes out of this height, which leaves at most 61 - 27 = 34
    // for the buttons.
    row->setMaximumHeight(61);
    auto* buttons = new QHBoxLayout(row);
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->setSpacing(8);
    buttons->setContentsMargins(0, 27, 0, 0);
    // Both members are filled through their addresses; until this call they are null.
    addConfirmCancel(row, buttons, &confirmBtn, &cancelBtn);
    column->addWidget(row);
}

// ---------------------------------------------------------------------------------------

ChooseContentTemplateDialog::ChooseContentTemplateDialog() : BrixControl::CBaseDialogWithBottom(nullptr)
{
    setObjectName(QStringLiteral("ChooseContentTemplateDialog"));
    QWidget* form = GetSetUpUiWidget();
    QVBoxLayout* column = dialogColumn(form);
    const char* suffixes[] = {"One", "Two", "Three"};
    const char* layouts[] = {"verticalLayout", "verticalLayout_2", "verticalLayout_3"};
    // Index i stands for kind i + 1. For i = 1 the names become frameTwo, labelTwo and
    // listviewTwo, with the layout verticalLayout_2.
    for (int i = 0; i < 3; ++i) {
        m_frames[i] = labelledListFrame(form, QStringLiteral("frame%1").arg(QLatin1String(suffixes[i])), QLatin1String(layouts[i]),
                                QStringLiteral("label%1").arg(QLatin1String(suffixes[i])),
                                QStringLiteral("listview%1").arg(QLatin1String(suffixes[i])), &m_labels[i], &m_lists[i]);
        column->addWidget(m_frames[i]);
    }
    // This local only carries the two pointers out. The row it built belongs to form and stays
    // when the local goes out of scope.
    const TemplateDialogButtons buttons(form, column);
    m_confirmBtn = buttons.confirmBtn;
    m_cancelBtn = buttons.cancelBtn;
    setWindowTitle(tr("ChooseContentTemplateDialog"));
    m_labels[0]->setText(tr("Template of single heat map (applied to the analysis report of one heat map)"));
    m_labels[1]->setText(tr("Template of two heat maps (applied to the analysis report of two heat maps as a group)"));
    m_labels[2]->setText(
        tr("Template of three heat maps (applied to the analysis report with three heat maps as a group)"));
    m_confirmBtn->setText(tr("ConfirmEBjopEoo"));
    m_cancelBtn->setText(tr("UndoMerge"));

    SetTitle(tr("Please select a template for the content page"));
    setFixedSize(568, 677);
    SetCloseBtnVisible(true);
    HideBottom();
    for (SingleTemplateWidget* list : m_lists)
        list->enableContextMenu();

    connect(m_confirmBtn, &QPushButton::clicked, this, &ChooseContentTemplateDialog::onConfirmBtnClicked);
    connect(m_cancelBtn, &QPushButton::clicked, this, &QWidget::close);
    // The lists all report to one slot, which tells them apart by sender().
    for (SingleTemplateWidget* list : m_lists)
        connect(list, &SingleTemplateWidget::signalItemSelected, this, &ChooseContentTemplateDialog::onItemSelected);
}

// Kinds count from 1 and the array from 0, so kind 3 is m_lists[2]. A kind outside 1 to 3 gives
// null, which callers have to check.
SingleTemplateWidget* ChooseContentTemplateDialog::list(int nPicNumType) const
{
    return nPicNumType >= 1 && nPicNumType <= 3 ? m_lists[nPicNumType - 1] : nullptr;
}

// Follows the same rule as list(): null for a kind outside 1 to 3.
QFrame* ChooseContentTemplateDialog::frame(int nPicNumType) const
{
    return nPicNumType >= 1 && nPicNumType <= 3 ? m_frames[nPicNumType - 1] : nullptr;
}

void ChooseContentTemplateDialog::setTemplateMgr(ReportTemplateMgr* manager)
{
    // The lists learn their kind in a first pass, so that each one already knows it when the
    // manager arrives in the second.
    for (int kind : {1, 2, 3})
        m_lists[kind - 1]->setPicNumType(kind);
    for (SingleTemplateWidget* list : m_lists)
        list->setTemplateMgr(manager);
}

void ChooseContentTemplateDialog::initSingleTemplateView()
{
    // Replaces the three-list size of 568 x 677 set by the constructor.
    setFixedSize(528, 424);
    // With kind 2, the second list grows from 142 to 272 while the frames of kinds 1 and 3
    // disappear together with their labels. A kind outside 1 to 3 would hide all three frames.
    for (int kind : {1, 2, 3}) {
        if (kind == m_singleTemplateKind)
            m_lists[kind - 1]->setFixedHeight(272);
        else
            m_frames[kind - 1]->hide();
    }
    // The hidden lists are told the mode and kind as well, since onConfirmBtnClicked still reads
    // them.
    for (SingleTemplateWidget* list : m_lists)
        list->setSingleTemplateMode({m_singleTemplateMode, m_singleTemplateKind});
}

void ChooseContentTemplateDialog::onConfirmBtnClicked()
{
    // The map gets an entry for each of the kinds 1, 2 and 3, so a receiver finds all three keys
    // whatever the user picked.
    QMap<int, QString> chosen;
    for (int kind : {1, 2, 3})
        chosen.insert(kind, m_lists[kind - 1]->selectedTemplateName());
    // Sent while the dialog is still open, so receivers have the choice before exec() returns.
    // They get a reference to the local map and may add to it during the call, but must not keep
    // that reference.
    emit signalTemplateSelectedChanged(chosen);
    accept();
}

void ChooseContentTemplateDialog::onCancelBtnClicked()
{
    close();
}

void ChooseContentTemplateDialog::onItemSelected(int nPicNumType)
{
    // In mode 0 the three lists keep independent selections; in any other mode a selection in one
    // list clears the others.
    if (m_singleTemplateMode == 0)
        return;
    m_currentPicNumType = nPicNumType;
    // The list that sent the signal is left out, otherwise the click would wipe the selection it
    // has just made.
    for (SingleTemplateWidget* list : m_lists)
        if (list != sender())
            list->clearSelection();
}

// ---------------------------------------------------------------------------------------

ChooseCoverTemplateDialog::ChooseCoverTemplateDialog() : BrixControl::CBaseDialogWithBottom(nullptr)
{
    setObjectName(QStringLiteral("ChooseCoverTemplateDialog"));
    QWidget* form = GetSetUpUiWidget();
    // Takes the same column and margins as the content picker, with one list instead of three.
    QVBoxLayout* column = dialogColumn(form);
    column->addWidget(labelledListFrame(form, QStringLiteral("frameOne"), QStringLiteral("verticalLayout"), QStringLiteral("labelOne"),
                                QStringLiteral("coverListview"), &m_labelOne, &m_coverListview));
    const TemplateDialogButtons buttons(form, column);
    m_confirmBtn = buttons.confirmBtn;
    m_cancelBtn = buttons.cancelBtn;
    setWindowTitle(tr("ChooseCoverTemplateDialog"));
    m_labelOne->setText(tr("TheCoverPagekICbwtNWrg"));
    m_confirmBtn->setText(tr("ConfirmEBjopEoo"));
    m_cancelBtn->setText(tr("UndoMerge"));
    SetTitle(tr("Please select a template for the cover page"));
    setFixedSize(568, 359);
    SetCloseBtnVisible(true);
    HideBottom();
    connect(m_confirmBtn, &QPushButton::clicked, this, &ChooseCoverTemplateDialog::onConfirmBtnClicked);
    connect(m_cancelBtn, &QPushButton::clicked, this, &QWidget::close);
}

void ChooseCoverTemplateDialog::setTemplateMgr(ReportTemplateMgr* manager, const QString& coverName)
{
    // Covers go by the number 5, outside the content kinds 1 to 3. It is set before the manager,
    // and the entry is selected last, once the list has its manager to offer choices from.
    m_coverListview->setPicNumType(5);
    m_coverListview->setManager(manager);
    if (manager != nullptr)
        m_coverListview->selectTemplate(coverName);
}

void ChooseCoverTemplateDialog::selectedTemplateName(QString& name) const
{
    // name is written only when there is a current entry backed by an item of the model; otherwise
    // the caller keeps the value it passed in.
    const QModelIndex index = m_coverListview->currentIndex();
    auto* model = qobject_cast<QStandardItemModel*>(m_coverListview->viewModel());
    if (index.isValid() && model != nullptr && model->itemFromIndex(index) != nullptr)
        name = index.data(Qt::DisplayRole).toString();
}

void ChooseCoverTemplateDialog::onConfirmBtnClicked()
{
    // No signal is sent here. The caller sees Accepted from exec() and then calls
    // selectedTemplateName.
    accept();
}

void ChooseCoverTemplateDialog::onCancelBtnClicked()
{
    close();
}

void ChooseCoverTemplateDialog::onItemSelected(int nPicNumType)
{
    m_currentPicNumType = nPicNumType;
}

} // namespace Tarvik
