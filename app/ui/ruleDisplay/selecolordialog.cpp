#include "app/ui/ruleDisplay/selecolordialog.h"

#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

const char* const kPalette[] = {"#FFFFFF", "#000000", "#D40000", "#FF0000", "#FFBE00", "#FFEF00",
                                "#08FF00", "#00B442", "#00B2F6", "#0070C6", "#001F64", "#7B25A6"};

QString colourFormText(const char* key)
{
    return QCoreApplication::translate("SelecColorDialog", key);
}

QString colourOwnText(const char* key)
{
    return QCoreApplication::translate("Tarvik::SelecColorDialog", key);
}

BrixControl::CLabel* caption(QWidget* parent, const char* name)
{
    auto* label = new BrixControl::CLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    label->setMinimumSize(80, 0);
    label->setMaximumSize(160, 16777215);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

BrixControl::CComboBox* colourBox(QWidget* parent, const char* name)
{
    auto* box = new BrixControl::CComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    box->setMinimumHeight(32);
    return box;
}

// The colour of the box's current entry, made opaque from its 0xFFRRGGBB data.
QColor currentColour(const QComboBox* box)
{
    return QColor::fromRgb(QRgb(box->currentData().toUInt()));
}

void selectColour(QComboBox* box, const QColor& color)
{
    const bool blocked = box->blockSignals(true);
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).toUInt() == color.rgb()) {
            box->setCurrentIndex(i);
            break;
        }
    }
    box->blockSignals(blocked);
}

} // namespace

SelecColorDialog::SelecColorDialog()
    : CBaseDialogWithBottom(nullptr)
{
    setupForm(GetSetUpUiWidget());
    initUi();
    connect(GetConfirmBtn(), &QPushButton::clicked, this, &SelecColorDialog::accept);
}

void SelecColorDialog::setupForm(QWidget* form)
{
    form->setObjectName(QStringLiteral("SelecColorDialog"));
    form->resize(449, 131);
    form->setWindowTitle(colourFormText("SelecColorDialog"));
    m_verticalLayout = new QVBoxLayout(form);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(6);
    m_verticalLayout->setContentsMargins(11, 11, 11, 11);
    m_gridLayout = new QGridLayout;
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(6);
    m_gridLayout->setVerticalSpacing(8);
    m_label2 = caption(form, "label_2");
    m_label2->setText(colourFormText("DefaultColorName"));
    m_gridLayout->addWidget(m_label2, 0, 0);
    m_pColorCombox = colourBox(form, "m_pColorCombox");
    m_gridLayout->addWidget(m_pColorCombox, 0, 1);
    m_label3 = caption(form, "label_3");
    m_label3->setText(colourFormText("TheAlarmColorzPhhsHvcS"));
    m_gridLayout->addWidget(m_label3, 1, 0);
    m_pAlarmColorCombox = colourBox(form, "m_pAlarmColorCombox");
    m_gridLayout->addWidget(m_pAlarmColorCombox, 1, 1);
    m_verticalLayout->addLayout(m_gridLayout);
    m_verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void SelecColorDialog::initUi()
{
    setFixedSize(370, 200);
    SetTitle(colourOwnText("MeasurementColorName"));
    SetCloseBtnVisible(true);
    for (const char* name : kPalette) {
        const QColor colour(QString::fromLatin1(name));
        QPixmap swatch(200, 50);
        swatch.fill(colour);
        const QIcon icon(swatch);
        const uint data = colour.rgb();
        for (QComboBox* box : {static_cast<QComboBox*>(m_pColorCombox), static_cast<QComboBox*>(m_pAlarmColorCombox)})
            box->addItem(icon, QString::fromLatin1(name), data);
    }
    for (QComboBox* box : {static_cast<QComboBox*>(m_pColorCombox), static_cast<QComboBox*>(m_pAlarmColorCombox)}) {
        box->setIconSize(QSize(80, 20));
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    SetConfirmBtnText(colourOwnText("Confirm"));
    SetCancelBtnText(colourOwnText("UndoMerge"));
}

QColor SelecColorDialog::ruleColor() const
{
    return currentColour(m_pColorCombox);
}

QColor SelecColorDialog::alarmColor() const
{
    return currentColour(m_pAlarmColorCombox);
}

void SelecColorDialog::setRuleColor(const QColor& color)
{
    selectColour(m_pColorCombox, color);
}

void SelecColorDialog::setAlarmColor(const QColor& color)
{
    selectColour(m_pAlarmColorCombox, color);
}

void SelecColorDialog::onConfirm()
{
    accept();
}

} // namespace Tarvik
