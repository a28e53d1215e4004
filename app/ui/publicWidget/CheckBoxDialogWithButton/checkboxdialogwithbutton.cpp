/*
 * Builds a reusable question dialog inside the base dialog's form area. Construction creates the
 * widgets once and leaves a plain state with no icon chosen and no size fixed. A caller then picks
 * the icon, sets up the check row and sets the message last, because that step measures the text
 * and reads the check-row flag to choose the fixed size. A wrapping label and a read-only text
 * field share the message's place, and just one of them is shown at a time.
 */
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"

#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <mutex>

// The dialog pictures live in this folder's resources; the static library's resource object
// would be dropped by the linker otherwise. Q_INIT_RESOURCE must be used outside any namespace.
static void initCheckBoxDialogResources()
{
    Q_INIT_RESOURCE(checkboxdialog);
}

namespace Tarvik {

namespace {

// Message lengths (UTF-16 units, trimmed) from which the wider sizes apply.
constexpr int kMediumMessage = 40;
// Both limits are inclusive: 39 units stay small, 40 to 299 take the middle width, and 300 or more
// move to the text field. A character outside the basic plane counts as two.
constexpr int kLongMessage = 300;

} // namespace

CheckBoxDialogWithButton::CheckBoxDialogWithButton(QWidget* parent) : BrixControl::CBaseDialogWithBottom(parent)
{
    // Many dialogs may be built, but the resources need registering once, and before setIconType
    // loads a picture.
    static std::once_flag once;
    std::call_once(once, initCheckBoxDialogResources);
    setObjectName(QStringLiteral("CheckBoxDialogWithButton"));
    setupUi();

    HideTitle();
    m_titleRow->hide();
    SetYesAndNoText(QCoreApplication::translate("Tarvik::CheckBoxDialogWithButton", "ConfirmVRJ8P15E"),
                    QCoreApplication::translate("Tarvik::CheckBoxDialogWithButton", "UndoMerge"));
    GetConfirmBtn()->setToolTip(QString());
    GetCancelBtn()->setToolTip(QString());
    m_pixmapMsg->setToolTip(QString());
    m_pixmapLongMsg->setToolTip(QString());
    setBtnLayout(0, 0, 24, 24);
    // The starting visibility has to agree with m_showCheckBox, which is false at first; otherwise
    // the first setTipText would choose a size for the wrong layout.
    m_pixmapMsg->show();
    m_pixmapLongMsg->hide();
    m_checkboxWidget->hide();
    connect(m_titleBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Must run before the rest of the constructor, which uses the pointers set here. Each widget has a
// Qt parent that deletes it, and the inner layouts get theirs through addLayout.
void CheckBoxDialogWithButton::setupUi()
{
    QWidget* form = GetSetUpUiWidget();
    auto* outer = new QVBoxLayout(form);
    outer->setSpacing(4);
    outer->setContentsMargins(0, 0, 0, 0);

    m_titleRow = new QWidget(form);
    m_titleRow->setObjectName(QStringLiteral("TitleWidget"));
    auto* titleLayout = new QHBoxLayout(m_titleRow);
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    m_titleLabel = new BrixControl::CLabel(m_titleRow);
    m_titleLabel->setObjectName(QStringLiteral("TitleLabel"));
    m_titleLabel->setFixedHeight(36);
    m_titleLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    titleLayout->addWidget(m_titleLabel);
    titleLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_titleBtn = new BrixControl::CIconTextPushButton(m_titleRow);
    m_titleBtn->setObjectName(QStringLiteral("TitleBtn"));
    m_titleBtn->setFixedSize(36, 36);
    titleLayout->addWidget(m_titleBtn);
    outer->addWidget(m_titleRow);

    auto* body = new QVBoxLayout;
    body->setSpacing(0);
    body->setContentsMargins(24, 0, 24, 0);
    auto* messageRow = new QHBoxLayout;
    messageRow->setSpacing(16);
    m_pixmapLabel = new BrixControl::CLabel(form);
    m_pixmapLabel->setObjectName(QStringLiteral("pixmapLabel"));
    m_pixmapLabel->setFixedSize(40, 40);
    m_pixmapLabel->setScaledContents(true);
    messageRow->addWidget(m_pixmapLabel);
    auto* messageColumn = new QVBoxLayout;
    messageColumn->setSpacing(0);
    m_pixmapMsg = new BrixControl::CLabel(form);
    m_pixmapMsg->setObjectName(QStringLiteral("pixmapMsg"));
    m_pixmapMsg->setWordWrap(true);
    m_pixmapMsg->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    messageColumn->addWidget(m_pixmapMsg);
    m_pixmapLongMsg = new BrixControl::CFieldTextEdit(form);
    m_pixmapLongMsg->setObjectName(QStringLiteral("pixmapLongMsg"));
    m_pixmapLongMsg->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_pixmapLongMsg->setReadOnly(true);
    messageColumn->addWidget(m_pixmapLongMsg);
    messageRow->addLayout(messageColumn);
    body->addLayout(messageRow);

    // Box and text sit in a widget of their own, so hiding it also removes the row's margins: 16 +
    // 20 + 16 = 52 pixels of height.
    m_checkboxWidget = new QWidget(form);
    m_checkboxWidget->setObjectName(QStringLiteral("CheckboxWidget"));
    auto* checkLayout = new QHBoxLayout(m_checkboxWidget);
    checkLayout->setSpacing(6);
    checkLayout->setContentsMargins(50, 16, 0, 16);
    m_checkBoxState = new BrixControl::CCheckBox(m_checkboxWidget);
    m_checkBoxState->setObjectName(QStringLiteral("checkBoxState"));
    m_checkBoxState->setFixedSize(20, 20);
    checkLayout->addWidget(m_checkBoxState);
    m_checkBoxMsg = new BrixControl::CLabel(m_checkboxWidget);
    m_checkBoxMsg->setObjectName(QStringLiteral("checkBoxMsg"));
    m_checkBoxMsg->setFixedHeight(20);
    m_checkBoxMsg->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    checkLayout->addWidget(m_checkBoxMsg);
    body->addWidget(m_checkboxWidget);
    outer->addLayout(body);
}

QString CheckBoxDialogWithButton::iconPath(int type)
{
    switch (type) {
    case Success:
        return QStringLiteral(":/Editor/Dialog/Images/Dialog/picSuccess.svg");
    case Error:
        return QStringLiteral(":/Editor/Dialog/Images/Dialog/picError.svg");
    case Notice:
        return QStringLiteral(":/Editor/Dialog/Images/Dialog/picNotice.svg");
    case Info:
        return QStringLiteral(":/Editor/Dialog/Images/Dialog/picInfo.svg");
    case Question:
    default:
        return QStringLiteral(":/Editor/Dialog/Images/Dialog/picQuestion.svg");
    }
}

void CheckBoxDialogWithButton::setIconType(int type)
{
    m_pixmapLabel->setPixmap(QPixmap(iconPath(type)));
}

// The flag is stored because isVisible on the row would be false until the dialog itself is on
// screen, while setTipText normally runs before that. No size is recomputed here.
void CheckBoxDialogWithButton::setCheckBoxText(bool show, const QString& text)
{
    m_showCheckBox = show;
    m_checkboxWidget->setVisible(show);
    m_checkBoxMsg->setText(text.trimmed());
    m_checkBoxMsg->setToolTip(QString());
}

// Needed between two uses of the same dialog, or the earlier tick would still be read as the new
// answer.
void CheckBoxDialogWithButton::clearCheckBox()
{
    m_checkBoxState->setChecked(false);
}

void CheckBoxDialogWithButton::setTipText(const QString& text)
{
    // Trimming comes before measuring, so 35 characters followed by ten spaces count as 35 and
    // stay in the small size.
    const QString message = text.trimmed();
    const int length = message.size();
    // A message of 300 units gives 600x240 with the check row and 580x204 without it; one of 120
    // gives 520x240 or 500x204. The widget that gets hidden keeps its old text, which is replaced
    // when it is next used.
    if (length >= kLongMessage) {
        m_pixmapLongMsg->setPlainText(message);
        m_pixmapLongMsg->show();
        m_pixmapMsg->hide();
        setFixedSize(m_showCheckBox ? QSize(600, 240) : QSize(580, 204));
        return;
    }
    m_pixmapMsg->setText(message);
    m_pixmapMsg->show();
    m_pixmapLongMsg->hide();
    if (length >= kMediumMessage)
        setFixedSize(m_showCheckBox ? QSize(520, 240) : QSize(500, 204));
    else
        setFixedSize(m_showCheckBox ? QSize(400, 200) : QSize(400, 164));
}

// A partly checked state counts as not checked. The box is read even while its row is hidden.
bool CheckBoxDialogWithButton::isCheckBoxChecked() const
{
    return m_checkBoxState->checkState() == Qt::Checked;
}

} // namespace Tarvik
