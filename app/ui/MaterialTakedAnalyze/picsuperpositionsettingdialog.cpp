/*
 * Builds a form of check boxes beside a live preview and keeps both in step through one working
 * copy of the flags, m_flags. The constructor loads the flags from the user record, sets the
 * preview and controls from them, and connects the slots last. From then on each slot changes one
 * flag and passes the result to m_preview. The record is written only in accept(), so leaving the
 * dialog any other way drops the changes.
 */
#include "app/ui/MaterialTakedAnalyze/picsuperpositionsettingdialog.h"

#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/superpositionitems.h"
#include "core/settings/userrecord.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace Tarvik {

// The pointers only give access to the widgets; those are children of the form, which deletes
// them.
struct PicSuperpositionSettingDialog::Ui
{
    BrixControl::CSwitchControl* pSuperpositionSwitch = nullptr;
    BrixControl::CCheckBox* pEmissityCheckBox = nullptr;
    BrixControl::CCheckBox* pDistanceCheckBox = nullptr;
    BrixControl::CCheckBox* pEnvTempCheckBox = nullptr;
    BrixControl::CCheckBox* pRuleNameCheckBox = nullptr;
    BrixControl::CCheckBox* pRuleResCheckBox = nullptr;
    BrixControl::CCheckBox* pPseudoColBarCheckBox = nullptr;
    BrixControl::CCheckBox* pLogoCheckBox = nullptr;
    // Everything the main switch shows or hides. The switch and its own label are left out, so the
    // user can always turn the overlay on again.
    QList<QWidget*> options; // three group labels and seven check boxes
    InfraredDiagram* pPreviewView = nullptr;
};

namespace {

// The free helpers have no tr() of their own, so the context is spelled out. It must stay equal to
// the qualified class name, or the texts are looked up in another context; a key without a
// translation is shown as it is.
QString superpositionDialogText(const char* key)
{
    return QCoreApplication::translate("Tarvik::PicSuperpositionSettingDialog", key);
}

// The height limit of 24 matches the switch, the check boxes and the gaps, which keeps a label
// level with the control in its row.
BrixControl::CLabel* rowLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new BrixControl::CLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMaximumHeight(24);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setText(text);
    return label;
}

BrixControl::CCheckBox* rowBox(QWidget* parent, const char* name, const QString& text)
{
    auto* box = new BrixControl::CCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaximumHeight(24);
    box->setText(text);
    return box;
}

} // namespace

PicSuperpositionSettingDialog::PicSuperpositionSettingDialog(QWidget* parent)
    : BrixControl::CBaseDialogWithBottom(parent), ui(new Ui)
{
    // 1. The form and the stored choices.
    QWidget* form = GetSetUpUiWidget();
    form->setObjectName(QStringLiteral("PicSuperpositionSettingDialog"));
    form->resize(732, 296);
    form->setWindowTitle(superpositionDialogText("PicSuperpositionSettingDialog"));
    auto* row = new QHBoxLayout(form);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    row->setContentsMargins(11, 11, 11, 11);
    // The inner layouts start without a parent and come under the form's layout through addLayout
    // below. The controls get the form as parent when they are made, so they do not depend on that
    // order.
    auto* left = new QVBoxLayout;
    left->setObjectName(QStringLiteral("verticalLayout_2"));
    left->setSpacing(6);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->addWidget(rowLabel(form, "label", superpositionDialogText("The information addsName")), 0, 0);
    ui->pSuperpositionSwitch = new BrixControl::CSwitchControl(form);
    ui->pSuperpositionSwitch->setObjectName(QStringLiteral("pSuperpositionSwitch"));
    ui->pSuperpositionSwitch->setFixedSize(175, 24);
    grid->addWidget(ui->pSuperpositionSwitch, 0, 1);
    // Puts an empty row 24 pixels high between two groups. A spacer is not a widget and is not
    // among the options, so the gaps stay when the switch hides the rows around them.
    const auto gap = [grid](int r) { grid->addItem(new QSpacerItem(20, 24, QSizePolicy::Minimum, QSizePolicy::Fixed), r, 1); };
    gap(1);
    auto* tempLabel = rowLabel(form, "pTempParamLable", superpositionDialogText("InfoOfMeasuredItemName"));
    grid->addWidget(tempLabel, 2, 0);
    ui->pEmissityCheckBox = rowBox(form, "pEmissityCheckBox", superpositionDialogText("Emissivity"));
    grid->addWidget(ui->pEmissityCheckBox, 2, 1);
    ui->pDistanceCheckBox = rowBox(form, "pDistanceCheckBox", superpositionDialogText("TemperatureMeasuringKTWOLjCh"));
    grid->addWidget(ui->pDistanceCheckBox, 3, 1);
    ui->pEnvTempCheckBox = rowBox(form, "pEnvTempCheckBox", superpositionDialogText("ambient temperatureName"));
    grid->addWidget(ui->pEnvTempCheckBox, 4, 1);
    gap(5);
    auto* ruleLabel = rowLabel(form, "pRuleLable", superpositionDialogText("TemperatureMeasuremeFHfJgxHq"));
    grid->addWidget(ruleLabel, 6, 0);
    ui->pRuleNameCheckBox = rowBox(form, "pRuleNameCheckBox", superpositionDialogText("RuleName"));
    grid->addWidget(ui->pRuleNameCheckBox, 6, 1);
    ui->pRuleResCheckBox = rowBox(form, "pRuleResCheckBox", superpositionDialogText("TemperatureMeasuremelqprMMLr"));
    grid->addWidget(ui->pRuleResCheckBox, 7, 1);
    gap(8);
    auto* otherLabel = rowLabel(form, "pOtherInfoLable", superpositionDialogText("OtherInfoName"));
    grid->addWidget(otherLabel, 9, 0);
    ui->pPseudoColBarCheckBox = rowBox(form, "pPseudoColBarCheckBox", superpositionDialogText("PseudoColorBarPNcrBkzPFZ"));
    grid->addWidget(ui->pPseudoColBarCheckBox, 9, 1);
    ui->pLogoCheckBox = rowBox(form, "pLogoCheckBox", superpositionDialogText("TheLogoDdNvwqItqY"));
    grid->addWidget(ui->pLogoCheckBox, 10, 1);
    left->addLayout(grid);
    left->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->addLayout(left, 1);
    ui->options = {tempLabel,
                   ui->pEmissityCheckBox,
                   ui->pDistanceCheckBox,
                   ui->pEnvTempCheckBox,
                   ruleLabel,
                   ui->pRuleNameCheckBox,
                   ui->pRuleResCheckBox,
                   otherLabel,
                   ui->pPseudoColBarCheckBox,
                   ui->pLogoCheckBox};

    auto* line = new QFrame(form);
    line->setObjectName(QStringLiteral("line"));
    line->setFixedWidth(1);
    line->setStyleSheet(QStringLiteral("background-color:#282829;\nborder:0px;"));
    line->setLineWidth(0);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    row->addWidget(line);

    auto* right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("verticalLayout"));
    right->setSpacing(6);
    // Only the top margin is replaced, by 8; the left, right and bottom margins are read first so
    // that they can be set back unchanged.
    int l = 0, t = 0, r = 0, b = 0;
    right->getContentsMargins(&l, &t, &r, &b);
    right->setContentsMargins(l, 8, r, b);
    auto* previewLabel = new BrixControl::CLabel(form);
    previewLabel->setObjectName(QStringLiteral("label_5"));
    previewLabel->setMaximumHeight(20);
    previewLabel->setText(superpositionDialogText("PreviewIRIEBBQwAcbmGwE"));
    right->addWidget(previewLabel);
    ui->pPreviewView = new InfraredDiagram(form);
    ui->pPreviewView->setObjectName(QStringLiteral("pPreviewView"));
    // The size comes from the same layout description that is given to SuperpositionPreview below,
    // so view and preview content agree. Change both together.
    ui->pPreviewView->setFixedSize(SuperpositionPreviewLayout::dialog().viewSize);
    right->addWidget(ui->pPreviewView);
    right->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->addLayout(right, 0);

    m_flags = {true, true, true, true, true, true, true, true};
    // From here on m_flags is the state being edited; the controls and the preview are both set
    // from it.
    m_flags = UserDataRecord().superpositionSetting();

    // 2. Buttons, title and size.
    SetConfirmBtnText(superpositionDialogText("Confirm"));
    SetCancelBtnText(superpositionDialogText("UndoMerge"));
    SetTitle(superpositionDialogText("SuperpositionSettingName"));
    setFixedSize(800, 466);
    SetCloseBtnVisible(true);

    // 3. The logo box under a neutral identity.
    const QString logoText =
        BrandkitSpace::Brandkit::isNeutral() ? superpositionDialogText("ShootingTimemNWeGOCiNp") : superpositionDialogText("TheLogoDdNvwqItqY");
    // Only the wording depends on the identity. The box drives m_flags.logo in both cases.
    ui->pLogoCheckBox->setText(logoText);
    ui->pLogoCheckBox->setToolTip(logoText);

    // 4.-8. The preview and the controls' states.
    ui->pSuperpositionSwitch->setToggle(m_flags.enable);
    m_preview = std::make_unique<SuperpositionPreview>(ui->pPreviewView, SuperpositionPreviewLayout::dialog());
    m_preview->setUp(m_flags);
    ui->pRuleNameCheckBox->setChecked(m_flags.ruleName);
    ui->pRuleResCheckBox->setChecked(m_flags.ruleRes);
    // The logo needs its own flag and the main switch: with logo true and enable false it stays
    // hidden, while its box is still checked below.
    m_preview->setLogoVisible(m_flags.enable && m_flags.logo);
    ui->pLogoCheckBox->setChecked(m_flags.logo);
    if (m_preview->paletteBarItem())
        m_preview->paletteBarItem()->setVisible(m_flags.enable && m_flags.pseudoColorBar);
    ui->pPseudoColBarCheckBox->setChecked(m_flags.pseudoColorBar);
    m_preview->applyParameterLines(m_flags);
    m_preview->alignParametersToBar();
    m_preview->applyPaletteBar(m_flags.pseudoColorBar);
    // The visibility is set again because applyPaletteBar is given the bar's own flag alone. With
    // pseudoColorBar true and enable false, it is this line that takes the main switch into
    // account.
    if (m_preview->paletteBarItem())
        m_preview->paletteBarItem()->setVisible(m_flags.enable && m_flags.pseudoColorBar);
    // The parameter item as a whole follows the main switch; which lines it contains was settled
    // by applyParameterLines.
    if (m_preview->parameterItem())
        m_preview->parameterItem()->setVisible(m_flags.enable);
    ui->pEmissityCheckBox->setChecked(m_flags.emissivity);
    ui->pDistanceCheckBox->setChecked(m_flags.distance);
    ui->pEnvTempCheckBox->setChecked(m_flags.envTemp);

    // 9.
    onSuperposeEnable(m_flags.enable);
    connect(ui->pSuperpositionSwitch, &QAbstractButton::toggled, this, &PicSuperpositionSettingDialog::onSuperposeEnable);
    connect(ui->pEmissityCheckBox, &QAbstractButton::toggled, this,
            &PicSuperpositionSettingDialog::onSuperposeEmissityEnable);
    connect(ui->pDistanceCheckBox, &QAbstractButton::toggled, this,
            &PicSuperpositionSettingDialog::onSuperposeDistanceEnable);
    connect(ui->pEnvTempCheckBox, &QAbstractButton::toggled, this,
            &PicSuperpositionSettingDialog::onSuperposeEnvTempEnable);
    connect(ui->pRuleNameCheckBox, &QAbstractButton::toggled, this,
            &PicSuperpositionSettingDialog::onSuperposeRuleNameEnable);
    connect(ui->pRuleResCheckBox, &QAbstractButton::toggled, this,
            &PicSuperpositionSettingDialog::onSuperposeRuleResEnable);
    connect(ui->pPseudoColBarCheckBox, &QAbstractButton::toggled, this,
            &PicSuperpositionSettingDialog::onSuperposePseudoBarEnable);
    connect(ui->pLogoCheckBox, &QAbstractButton::toggled, this, &PicSuperpositionSettingDialog::onSuperposeLogoEnable);
}

// Defaulted here because Ui is complete only in this source file, and a smart pointer to it needs
// the complete type to delete it.
PicSuperpositionSettingDialog::~PicSuperpositionSettingDialog() = default;

void PicSuperpositionSettingDialog::accept()
{
    // Stored before the base class closes the dialog, so code that runs after it reads the new
    // choices. The page's save commands fetch this setting again for each picture they paint, so
    // the next save uses it.
    UserDataRecord().setSuperpositionSetting(m_flags);
    BrixControl::CBaseDialogWithBottom::accept();
}

// Only the enable flag changes. The other flags keep their values while their boxes are hidden, so
// switching off and on again brings back the same choices.
void PicSuperpositionSettingDialog::onSuperposeEnable(bool bEnable)
{
    m_flags.enable = bEnable;
    for (QWidget* option : ui->options)
        option->setVisible(bEnable);
    m_preview->applyEnable(m_flags);
}

void PicSuperpositionSettingDialog::onSuperposeEmissityEnable(bool bEnable)
{
    m_flags.emissivity = bEnable;
    // The whole set of flags is passed, because emissivity, distance and ambient temperature are
    // lines of one parameter item and are laid out together.
    m_preview->applyParameterLines(m_flags);
}

void PicSuperpositionSettingDialog::onSuperposeDistanceEnable(bool bEnable)
{
    m_flags.distance = bEnable;
    m_preview->applyParameterLines(m_flags);
}

void PicSuperpositionSettingDialog::onSuperposeEnvTempEnable(bool bEnable)
{
    m_flags.envTemp = bEnable;
    m_preview->applyParameterLines(m_flags);
}

void PicSuperpositionSettingDialog::onSuperposeRuleNameEnable(bool bEnable)
{
    m_flags.ruleName = bEnable;
    // Name and result share the label of the sample rule, so both flags go along although one has
    // changed. With the name off and the result on, the label is made from the result alone.
    m_preview->labelSampleRule(m_flags.ruleName, m_flags.ruleRes);
    m_preview->refreshForegroundTexts(m_flags.ruleName, m_flags.ruleRes);
}

void PicSuperpositionSettingDialog::onSuperposeRuleResEnable(bool bEnable)
{
    m_flags.ruleRes = bEnable;
    m_preview->labelSampleRule(m_flags.ruleName, m_flags.ruleRes);
    m_preview->refreshForegroundTexts(m_flags.ruleName, m_flags.ruleRes);
}

void PicSuperpositionSettingDialog::onSuperposePseudoBarEnable(bool bEnable)
{
    m_flags.pseudoColorBar = bEnable;
    // The main switch is not tested here: this box is hidden while the switch is off, so the user
    // can click it only with the overlay on.
    m_preview->applyPaletteBar(bEnable);
}

void PicSuperpositionSettingDialog::onSuperposeLogoEnable(bool bEnable)
{
    m_flags.logo = bEnable;
    // The box's state is enough here for the same reason, whereas the constructor has to combine
    // it with the main switch.
    m_preview->setLogoVisible(bEnable);
}

} // namespace Tarvik
