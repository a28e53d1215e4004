/*
 * Shows a warning row with two diagnosis levels of a picture and lets the user choose the level to
 * confirm. The constructor builds the row and fills the combo box, and setTakedMaterial then reads
 * both levels from the material and preselects the stored one. No pointer to the material is kept
 * and nothing is written to it: the confirm button only emits the chosen level, and acting on it
 * is up to the receiver.
 */
#include "app/ui/MaterialTakedAnalyze/widgets/ReDiagnoseMismatchedWidget.h"

#include "app/control/material/offlinepictakedmaterial.h"
#include "core/tags/colortags.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QSpacerItem>
#include <QStyleOption>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

// Looks the key up in a fixed translation context that must match the one in the translation
// files. Without a matching entry Qt returns the key itself, so the key becomes the visible text.
QString widgetText(const char* key)
{
    return QCoreApplication::translate("Tarvik::ReDiagnoseMismatchedWidget", key);
}

// The parent owns the label. Leaving out the text gives an empty label, as for the two result
// labels that setTakedMaterial fills later.
QLabel* namedLabel(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setText(text);
    return label;
}

} // namespace

ReDiagnoseMismatchedWidget::ReDiagnoseMismatchedWidget(QWidget* parent) : QWidget(parent)
{
    // The style sheet set below selects the background and border by this object name, so renaming
    // it here alone would lose both.
    setObjectName(QStringLiteral("ReDiagnoseMismatchedWidget"));
    resize(650, 66);
    setMinimumSize(0, 66);
    // 16777215 is Qt's largest widget size, so the width stays free while the height is fixed at
    // 66: the 46 pixel icon plus margins of 10 above and below.
    setMaximumSize(16777215, 66);

    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(8);
    outer->setContentsMargins(8, 10, 8, 10);
    QLabel* icon = namedLabel(this, "m_pWarningIconLabel");
    icon->setFixedSize(46, 46);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(QIcon(QStringLiteral(":/Editor/Button/Images/Button/icon_tanhao_nor.svg")).pixmap(32, 32));
    outer->addWidget(icon);

    auto* texts = new QVBoxLayout;
    texts->setObjectName(QStringLiteral("verticalLayout"));
    texts->addWidget(namedLabel(this, "m_pTitleLabel", widgetText("GMAjWHqlxCDhygvTM")));
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addWidget(namedLabel(this, "m_pDeviceLabel", widgetText("ZOBoeiDcXIgsndLx")));
    row->addWidget(namedLabel(this, "label_3", QStringLiteral(":")));
    m_pDiagnosisResultLabel = namedLabel(this, "m_pDiagnosisResultLabel");
    row->addWidget(m_pDiagnosisResultLabel);
    row->addWidget(namedLabel(this, "label_7", QStringLiteral(",")));
    row->addWidget(namedLabel(this, "m_pClientLabel", widgetText("TheClientdqvFEszC")));
    row->addWidget(namedLabel(this, "label_9", QStringLiteral(":")));
    m_pDiagnosisResultClientLabel = namedLabel(this, "m_pDiagnosisResultClientLabel");
    row->addWidget(m_pDiagnosisResultClientLabel);
    row->addWidget(namedLabel(this, "label_12", QStringLiteral(",")));
    row->addWidget(namedLabel(this, "m_pManualDianosisLabel", widgetText("NVyegrVlmSTyHXdLRI")));
    // The expanding spacer takes the spare width, which keeps the labels together at the left.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    texts->addLayout(row);
    outer->addLayout(texts);

    m_cmbBoxResult = new BrixControl::CComboBox(this);
    m_cmbBoxResult->setObjectName(QStringLiteral("m_cmbBoxResult"));
    m_cmbBoxResult->setFixedSize(180, 32);
    m_cmbBoxResult->setIconSize(QSize(24, 24));
    // The list order differs from the numeric order, so each item carries its level as user data.
    // The third item, index 2, stands for level 4, and code must therefore look levels up by data
    // and never use the index as a level.
    for (int level : {0, 1, 4, 5, 2, 3}) {
        DiagnosisLevelInfo info;
        diagnosisLevelInfo(level, info);
        m_cmbBoxResult->addItem(QIcon(colorTagIconPath(info.colorTag)), diagnosisLevelText(level), level);
    }
    outer->addWidget(m_cmbBoxResult);
    m_btnOK = new BrixControl::CPrimaryButton(this);
    m_btnOK->setObjectName(QStringLiteral("m_btnOK"));
    m_btnOK->setFixedSize(58, 32);
    m_btnOK->setText(widgetText("Confirm"));
    outer->addWidget(m_btnOK);
    // A warning background, and the level texts in their colours.
    setStyleSheet(QStringLiteral("#ReDiagnoseMismatchedWidget { background: #3B3222; border: 1px solid #8A6D2B; }"
                                 "QLabel[DiagnosisResult=\"Normal\"] { color: #3CC36B; }"
                                 "QLabel[DiagnosisResult=\"Emergency\"] { color: #F0483E; }"
                                 "QLabel[DiagnosisResult=\"Serious\"] { color: #F5C000; }"
                                 "QLabel[DiagnosisResult=\"General\"] { color: #2D7AFF; }"
                                 "QLabel[DiagnosisResult=\"pending\"] { color: #A0A0A0; }"));
    connect(m_btnOK, &QPushButton::clicked, this, &ReDiagnoseMismatchedWidget::onOkBtnClicked);
}

void ReDiagnoseMismatchedWidget::setTakedMaterial(TakedMaterial* material)
{
    // A null material leaves the levels and selection already shown unchanged.
    if (!material)
        return;
    OfflineExtraData data;
    // A material of another type fails the cast, and the default values of the data are shown
    // instead.
    if (const auto* ir = dynamic_cast<const IRTakedMaterial*>(material))
        data = ir->getOfflineData();
    const int deviceLevel = data.storedDiagnosisLevel;
    const int clientLevel = data.diagnosisLevel;
    // The level is translated to its item index: level 5 selects index 3. An unknown level gives
    // -1, which clears the selection.
    m_cmbBoxResult->setCurrentIndex(m_cmbBoxResult->findData(deviceLevel, Qt::UserRole));
    setDiagnosisResultLabel(m_pDiagnosisResultLabel, deviceLevel);
    setDiagnosisResultLabel(m_pDiagnosisResultClientLabel, clientLevel);
    // A level outside the known ones reads as a dash, never as nothing after the colon.
    for (QLabel* label : {m_pDiagnosisResultLabel, m_pDiagnosisResultClientLabel}) {
        if (label->text().isEmpty())
            label->setText(QStringLiteral("-"));
    }
}

void ReDiagnoseMismatchedWidget::onOkBtnClicked()
{
    const int level = m_cmbBoxResult->currentData(Qt::UserRole).toInt();
    // The item data holds the plain level number stored by the constructor, so it is converted to
    // the enum only here.
    emit signalDiagnosisResultChanged(DIAGNOSE_RESULT(level));
}

// A QWidget subclass does not draw its style sheet background by itself. Drawing the widget
// primitive through the style makes the background and border appear.
void ReDiagnoseMismatchedWidget::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace Tarvik
