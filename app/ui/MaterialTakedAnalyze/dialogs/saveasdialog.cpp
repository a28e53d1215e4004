/*
 * Builds a small dialog of fixed size with two radio buttons and lets the caller ask which of them
 * is checked. The constructor fills the form widget of the base class by hand and then sets the
 * base's title, buttons and size. The choice lives in the radio buttons alone and nothing is saved
 * here.
 */
#include "app/ui/MaterialTakedAnalyze/dialogs/saveasdialog.h"

#include "platform/brixcontrol/brixcontrols.h"

#include <QFrame>
#include <QGridLayout>
#include <QVBoxLayout>

namespace Tarvik {

SaveAsDialog::SaveAsDialog(QWidget* parent) : BrixControl::CBaseDialogWithBottom(parent)
{
    QWidget* form = GetSetUpUiWidget();
    form->setObjectName(QStringLiteral("SaveAsDialog"));
    form->resize(316, 108);
    auto* outer = new QVBoxLayout(form);
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto* frame = new QFrame(form);
    frame->setObjectName(QStringLiteral("frame"));
    auto* grid = new QGridLayout(frame);
    grid->setSpacing(18);
    grid->setContentsMargins(11, 11, 11, 11);
    auto* label = new BrixControl::CLabel(frame);
    label->setObjectName(QStringLiteral("PictureQuality"));
    label->setMinimumSize(48, 20);
    label->setProperty("strPunctuation", QString());
    label->setProperty("strText", tr("PictureQuality"));
    label->setText(tr("PictureQuality"));
    grid->addWidget(label, 0, 0);
    m_first = new BrixControl::CRadioButton(frame);
    m_first->setObjectName(QStringLiteral("firstOption"));
    m_first->setMinimumSize(200, 20);
    m_first->setText(tr("KGrKBOSnnmhTYbpIXv"));
    // Both buttons share the frame as parent, so checking one unchecks the other; with this one
    // checked at the start there is a choice even when the user touches nothing.
    m_first->setChecked(true);
    grid->addWidget(m_first, 0, 1);
    m_second = new BrixControl::CRadioButton(frame);
    m_second->setObjectName(QStringLiteral("secondOption"));
    m_second->setMinimumSize(200, 20);
    m_second->setText(tr("NjOLUTYmAoIqXwWcO"));
    grid->addWidget(m_second, 1, 1);
    grid->setColumnStretch(1, 1);
    outer->addWidget(frame);

    SetTitle(tr("SzfSYRBkMIjBUZNOak"));
    SetConfirmBtnText(tr("Confirm"));
    SetCancelBtnText(tr("UndoMerge"));
    setBtnLayout(24, 0, 24, 24);
    SetCloseBtnVisible(true);
    setFixedSize(400, 200);
}

SaveAsDialog::~SaveAsDialog() = default;

// Reads the button itself, so call it before the dialog is destroyed.
bool SaveAsDialog::isFirstOptionChecked() const
{
    return m_first->isChecked();
}

} // namespace Tarvik
