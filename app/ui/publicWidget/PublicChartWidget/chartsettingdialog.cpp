/*
 * Lets the user choose a histogram's group count and bar colour, and closes with acceptance only
 * when the count is in range. The constructor builds the form, limits what can be typed and fills
 * the colour list, whose entries carry their colour as item data. The owner presets both values
 * through the setters, runs the dialog and reads them back through the getters after acceptance.
 */
#include "app/ui/publicWidget/PublicChartWidget/chartsettingdialog.h"

#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegExpValidator>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Tarvik {

namespace {
// Plain 0xRRGGBB values with a zero top byte. The order is the order of the list, so white is the
// entry selected at first.
const int kColours[] = {0xFFFFFF, 0x000000, 0xD40000, 0xFF0000, 0xFFBE00, 0xFFEF00, 0x08FF00,
                        0x00B442, 0x00B2F6, 0x0070C6, 0x6661FF, 0x001F64, 0x7B25A6};

// Both text properties start empty; the constructor fills them once the captions are translated.
BrixControl::CLabel* captionLabel(QWidget* parent, const char* name)
{
    auto* label = new BrixControl::CLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedWidth(80);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setProperty("strText", QString());
    label->setProperty("strPunctuation", QString());
    return label;
}
} // namespace

ChartSettingDialog::ChartSettingDialog(QWidget* parent) : BrixControl::CBaseDialogWithBottom(parent)
{
    QWidget* form = GetSetUpUiWidget();
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ChartSettingDialog"));
    form->resize(250, 150);
    form->setMinimumSize(250, 150);

    auto* vertical = new QVBoxLayout(form);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(6);
    vertical->setContentsMargins(11, 11, 11, 11);
    vertical->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    m_pLabel = captionLabel(form, "label");
    grid->addWidget(m_pLabel, 0, 0);
    m_pNumber = new BrixControl::CLineEdit(form);
    m_pNumber->setObjectName(QStringLiteral("m_pNumber"));
    m_pNumber->setMinimumHeight(32);
    m_pNumber->setMaximumWidth(150);
    grid->addWidget(m_pNumber, 0, 1);
    m_pLabel2 = captionLabel(form, "label_2");
    grid->addWidget(m_pLabel2, 1, 0);
    m_pColorCombox = new BrixControl::CBaseComboBox(form);
    m_pColorCombox->setObjectName(QStringLiteral("m_pColorCombox"));
    m_pColorCombox->setMinimumHeight(32);
    // Wide enough for the 60-pixel swatch, its text and the arrow in the 280-pixel dialog.
    m_pColorCombox->setMaximumWidth(170);
    m_pColorCombox->setIconSize(QSize(60, 20));
    // The width is taken from the contents at the first show, by which time the constructor has
    // added the entries.
    m_pColorCombox->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    grid->addWidget(m_pColorCombox, 1, 1);
    vertical->addLayout(grid);
    vertical->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    SetTitle(QCoreApplication::translate("ChartSettingDialog", "ChartSettingDialog"));
    setWindowTitle(QCoreApplication::translate("ChartSettingDialog", "ChartSettingDialog"));
    // The captions use the context "ChartSettingDialog", but the range message in onConfirm uses
    // "Tarvik::ChartSettingDialog". A translation is found only under the matching context, so
    // keep each string in its own.
    m_pLabel->setProperty("strText", QCoreApplication::translate("ChartSettingDialog", "HistogramGroupCount"));
    m_pLabel->setProperty("strPunctuation", QStringLiteral(":"));
    m_pLabel2->setProperty("strText", QCoreApplication::translate("ChartSettingDialog", "HistogramBarColour"));
    m_pLabel2->setProperty("strPunctuation", QStringLiteral(":"));

    setFixedSize(280, 250);
    // Digits only, at most three (the largest valid count has three).
    m_pNumber->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$"), Qt::CaseSensitive), m_pNumber));
    m_pNumber->setMaxLength(3);

    // Confirm has to go through onConfirm, because the typing limits still let 0, 999 or an empty
    // edit through.
    ReConnect(GetConfirmBtn(), SIGNAL(clicked()), this, SLOT(onConfirm()));
    ReConnect(GetCancelBtn(), SIGNAL(clicked()), this, SLOT(onCancel()));

    for (const int rgb : kColours) {
        QPixmap swatch(60, 20);
        // fromRgb ignores the alpha byte, so the swatch is opaque although that byte is 0 here.
        swatch.fill(QColor::fromRgb(static_cast<QRgb>(rgb)));
        // Padding to six digits keeps leading zeros: 0x001F64 reads "#001F64", not "#1F64". The
        // last argument is the data that color and setColor work with.
        m_pColorCombox->addItem(QIcon(swatch), QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper(),
                                rgb);
    }
}

// Text that cannot be converted also gives 0, which lies below MinGroupCount, so onConfirm refuses
// it.
int ChartSettingDialog::number() const
{
    return m_pNumber->text().toInt(nullptr, 10);
}

// The validator does not refuse text set from code, so the range is not checked until onConfirm.
// The edit holds three characters.
void ChartSettingDialog::setNumber(int number)
{
    m_pNumber->setText(QString::number(number));
}

int ChartSettingDialog::color() const
{
    return m_pColorCombox->currentData().toInt();
}

void ChartSettingDialog::setColor(int rgb)
{
    // The whole int is compared, so a colour with its alpha byte set, such as 0xFFD40000, does not
    // match 0xD40000.
    const int index = m_pColorCombox->findData(rgb);
    if (index >= 0)
        m_pColorCombox->setCurrentIndex(index);
}

void ChartSettingDialog::onConfirm()
{
    const int count = number();
    // Both ends are valid: 1 and 200 are accepted, 0 and 201 are not. Returning without accept
    // keeps the dialog running, with the focus back in the edit for a correction.
    if (count < MinGroupCount || count > MaxGroupCount) {
        BrixControl::CToolTip::showText(
            QCoreApplication::translate("Tarvik::ChartSettingDialog", "HistogramGroupCountRange"), m_pNumber, 0, 4);
        m_pNumber->setFocus();
        return;
    }
    accept();
}

void ChartSettingDialog::onCancel()
{
    reject();
}

} // namespace Tarvik
