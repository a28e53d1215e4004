#include "app/ui/ExportReport/configUI/rows/alignsettingwidget.h"

#include "app/ui/ExportReport/configUI/configuiresources.h"
#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QSpacerItem>

namespace Tarvik {

class Ui_AlignSettingWidget
{
public:
    QGridLayout* gridLayout = nullptr;
    BrixControl::CLabel* label = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    BrixControl::CPushButton* pushButton = nullptr;
    BrixControl::CPushButton* pushButton2 = nullptr;
    BrixControl::CPushButton* pushButton3 = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "AlignSettingWidget", QSize(269, 50));
        form->setStyleSheet(QString());
        gridLayout = new QGridLayout(form);
        gridLayout->setSpacing(6);
        gridLayout->setHorizontalSpacing(0);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        label = FormParts::child<BrixControl::CLabel>(form, "label");
        label->setMaximumHeight(20);
        gridLayout->addWidget(label, 0, 0);
        gridLayout->addItem(new QSpacerItem(198, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
        frame = FormParts::child<QFrame>(form, "frame");
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setFrameShadow(QFrame::Raised);
        frame->setFixedHeight(24);
        frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        horizontalLayout = FormParts::layout<QHBoxLayout>(frame, "horizontalLayout", 0);
        // Picture buttons: without a text's padding and least width the three fit the panel
        // column (at a push button's 80 pixels the third was cut off).
        frame->setStyleSheet(QStringLiteral("QPushButton { min-width: 0; padding: 0 6px; }"));
        pushButton = makeButton(frame, "pushButton");
        pushButton2 = makeButton(frame, "pushButton2");
        pushButton3 = makeButton(frame, "pushButton3");
        gridLayout->addWidget(frame, 1, 0, 1, 2);
        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("AlignSettingWidget", "AlignSettingWidget"));
        label->setText(QCoreApplication::translate("AlignSettingWidget", "Alignment"));
    }

private:
    BrixControl::CPushButton* makeButton(QFrame* parent, const char* name)
    {
        auto* button = new BrixControl::CPushButton(parent);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedHeight(24);
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        horizontalLayout->addWidget(button);
        return button;
    }
};

namespace {

// The flags each button id stands for.
int alignmentOfButton(int id)
{
    switch (id) {
    case 0: return Qt::AlignLeft;
    case 1: return Qt::AlignHCenter;
    case 2: return Qt::AlignRight;
    default: return 0;
    }
}

QIcon alignmentIcon(const char* side)
{
    const QString base = QStringLiteral(":/Editor/Button/Images/Button/icon_alignment_%1_").arg(QLatin1String(side));
    QIcon icon;
    icon.addFile(base + QStringLiteral("nor.png"), QSize(24, 24), QIcon::Normal, QIcon::Off);
    icon.addFile(base + QStringLiteral("sel.png"), QSize(24, 24), QIcon::Normal, QIcon::On);
    return icon;
}

} // namespace

AlignSettingWidget::AlignSettingWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui_AlignSettingWidget>())
{
    initConfigUiResources();
    ui->setupUi(this);
    m_buttonGroup = new QButtonGroup(this);
    m_buttonGroup->setExclusive(true);
    struct ButtonSpec
    {
        QAbstractButton* button;
        const char* side;
        QString toolTip;
    };
    const ButtonSpec buttons[] = {
        {ui->pushButton, "left", QCoreApplication::translate("Tarvik::AlignSettingWidget", "LeftAlign")},
        {ui->pushButton2, "center",
         QCoreApplication::translate("Tarvik::AlignSettingWidget", "InTheMiddleYcRkYMuclN")},
        {ui->pushButton3, "right", QCoreApplication::translate("Tarvik::AlignSettingWidget", "AlignRight")},
    };
    int id = 0;
    for (const ButtonSpec& spec : buttons) {
        spec.button->setCheckable(true);
        spec.button->setIcon(alignmentIcon(spec.side));
        spec.button->setIconSize(QSize(24, 24));
        spec.button->setToolTip(spec.toolTip);
        // The library's switch for icon buttons without text.
        spec.button->setProperty("iconOnly", true);
        m_buttonGroup->addButton(spec.button, id++);
    }
    connect(m_buttonGroup, &QButtonGroup::idClicked, this,
            &AlignSettingWidget::onAlignmentButtonClicked);
}

AlignSettingWidget::~AlignSettingWidget() = default;

void AlignSettingWidget::setAlignment(int alignment)
{
    int id = -1;
    if (alignment == Qt::AlignLeft)
        id = 0;
    else if (alignment == Qt::AlignHCenter)
        id = 1;
    else if (alignment == Qt::AlignRight)
        id = 2;
    const QSignalBlocker blocker(m_buttonGroup);
    if (id >= 0) {
        m_buttonGroup->button(id)->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked: let go of it for the moment.
    m_buttonGroup->setExclusive(false);
    for (QAbstractButton* button : m_buttonGroup->buttons())
        button->setChecked(false);
    m_buttonGroup->setExclusive(true);
}

QButtonGroup* AlignSettingWidget::buttonGroup() const
{
    return m_buttonGroup;
}

void AlignSettingWidget::onAlignmentButtonClicked(int id)
{
    emit signalAlignmentChanged(alignmentOfButton(id));
}

} // namespace Tarvik
