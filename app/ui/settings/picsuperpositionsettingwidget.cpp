/*
 * Builds the page where the user picks what is drawn over saved pictures, and keeps a sample
 * preview in step with each click. The constructor lays out the controls, setUpPreview() then
 * fills the preview and connects the clicks, and loadValues() copies the item's pending flags into
 * both. Each slot writes its flag to the item first and then updates the preview, which mostly
 * reads the flags back through flags(). The page stores nothing in the user record itself; that is
 * left to the item.
 */
#include "app/ui/settings/picsuperpositionsettingwidget.h"

#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/superpositionitems.h"
#include "app/ui/settings/picsuperpositionsettingitem.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

// The context is this bare class name, without the namespace, and has to match the one in the
// translation data. translate() returns the key itself when it finds no entry, so a mismatch shows
// up as raw keys on the page.
QString superpositionFormText(const char* key)
{
    return QCoreApplication::translate("PicSuperpositionSettingWidget", key);
}

BrixControl::CLabel* superpositionHeading(QWidget* parent, const char* name, const char* key)
{
    auto* label = new BrixControl::CLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMaximumHeight(24);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setText(superpositionFormText(key));
    return label;
}

BrixControl::CCheckBox* box(QWidget* parent, const char* name, const char* key)
{
    auto* check = new BrixControl::CCheckBox(parent);
    check->setObjectName(QLatin1String(name));
    check->setMaximumHeight(24);
    check->setText(superpositionFormText(key));
    return check;
}

// The layout is created without a parent and belongs to the grid once addLayout() takes it. The
// widgets already have the area as their parent; the layout only positions them.
QVBoxLayout* column(const char* name, const QList<QWidget*>& widgets)
{
    auto* layout = new QVBoxLayout;
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(4);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    // The expanding spacer takes up the spare height, so columns of different length (four rows in
    // the first, three in the others) all start at the same top edge.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    return layout;
}

} // namespace

// m_preview starts with a null view because the view is only created further down in the body. The
// last statement replaces it with a preview bound to the real view, so setUpPreview() must not run
// before the constructor has finished.
PicSuperpositionSettingWidget::PicSuperpositionSettingWidget(PicSuperpositionSettingItem* item)
    : ISettingWidget(item), m_superItem(item), m_preview(nullptr, SuperpositionPreviewLayout::settingsPage())
{
    setObjectName(QStringLiteral("PicSuperpositionSettingWidget"));
    QFrame* area = settingArea();
    area->resize(672, 501);
    area->setWindowTitle(superpositionFormText("PicSuperpositionSettingWidget"));
    auto* form = new QVBoxLayout(area);
    form->setObjectName(QStringLiteral("verticalLayout_4"));
    form->setSpacing(6);
    form->setContentsMargins(8, 0, 0, 0);

    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setVerticalSpacing(9);
    // Only the left and top margins are changed. The right and bottom ones are read first and
    // written back, so they keep the values the style gives them.
    int left = 0, top = 0, right = 0, bottom = 0;
    grid->getContentsMargins(&left, &top, &right, &bottom);
    grid->setContentsMargins(8, 12, right, bottom);
    auto* switchRow = new QHBoxLayout;
    switchRow->setObjectName(QStringLiteral("horizontalLayout"));
    switchRow->setSpacing(6);
    auto* label = new BrixControl::CLabel(area);
    label->setObjectName(QStringLiteral("label"));
    label->setFixedHeight(16);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setText(superpositionFormText("The information addsName"));
    switchRow->addWidget(label);
    m_switch = new BrixControl::CSwitchControl(area);
    m_switch->setObjectName(QStringLiteral("pSuperpositionSwitch"));
    m_switch->setFixedSize(175, 16);
    switchRow->addWidget(m_switch);
    switchRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Across the three columns, so that the first column keeps the width of its check boxes
    // and the page fits the settings dialog.
    grid->addLayout(switchRow, 0, 0, 1, 3);

    auto* tempHeading = superpositionHeading(area, "pTempParamLable", "InfoOfMeasuredItemName");
    m_emissity = box(area, "pEmissityCheckBox", "Emissivity");
    m_distance = box(area, "pDistanceCheckBox", "TemperatureMeasuringKTWOLjCh");
    m_envTemp = box(area, "pEnvTempCheckBox", "ambient temperatureName");
    grid->addLayout(column("verticalLayout", {tempHeading, m_emissity, m_distance, m_envTemp}), 1, 0);
    auto* ruleHeading = superpositionHeading(area, "pRuleLable", "TemperatureMeasuremeFHfJgxHq");
    m_ruleName = box(area, "pRuleNameCheckBox", "The rule nameName");
    m_ruleRes = box(area, "pRuleResCheckBox", "Weaving the temperatName");
    grid->addLayout(column("verticalLayout_2", {ruleHeading, m_ruleName, m_ruleRes}), 1, 1);
    auto* otherHeading = superpositionHeading(area, "pOtherInfoLable", "OtherInfoName");
    m_pseudoBar = box(area, "pPseudoColBarCheckBox", "PseudoColorBarPNcrBkzPFZ");
    m_logo = box(area, "pLogoCheckBox", "TheLogoDdNvwqItqY");
    grid->addLayout(column("verticalLayout_3", {otherHeading, m_pseudoBar, m_logo}), 1, 2);
    form->addLayout(grid);
    // The headings are listed together with the check boxes, so that the master switch hides whole
    // columns and leaves no heading standing alone. A new option must be added here too, or it
    // stays visible while the switch is off.
    m_options = {tempHeading, m_emissity, m_distance, m_envTemp, ruleHeading, m_ruleName, m_ruleRes,
                 otherHeading, m_pseudoBar, m_logo};

    auto* line = new QFrame(area);
    line->setObjectName(QStringLiteral("line"));
    line->setFixedHeight(1);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setLineWidth(1);
    line->setStyleSheet(QStringLiteral("\tbackground-color:#626365;\n\tborder:none;"));
    form->addWidget(line);

    auto* previewRow = new QHBoxLayout;
    previewRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    previewRow->setSpacing(6);
    previewRow->addItem(new QSpacerItem(22, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_previewView = new InfraredDiagram(area);
    m_previewView->setObjectName(QStringLiteral("pPreviewView"));
    // The view gets its fixed size from the same layout description that the preview is built
    // with, so the positions of the sample items and the visible area agree.
    m_previewView->setFixedSize(SuperpositionPreviewLayout::settingsPage().viewSize);
    m_previewView->setLayoutDirection(Qt::LeftToRight);
    previewRow->addWidget(m_previewView);
    previewRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form->addLayout(previewRow);

    // Under neutral branding the last check box carries another label. The flag behind it stays
    // the same, since its click still ends in setLogo(). The text given by box() above is replaced
    // here, and the tool tip follows it.
    const QString logoText = BrandkitSpace::Brandkit::isNeutral()
                                 ? QCoreApplication::translate("PicSuperpositionSettingWidget", "ShootingTimemNWeGOCiNp")
                                 : QCoreApplication::translate("PicSuperpositionSettingWidget", "TheLogoDdNvwqItqY");
    m_logo->setText(logoText);
    m_logo->setToolTip(logoText);
    m_switch->setSizetype(2);
    m_preview = SuperpositionPreview(m_previewView, SuperpositionPreviewLayout::settingsPage());
}

// Meant to be called once per page, as widget() does. The clicks are connected only after the
// preview is set up, so a failed page has no live controls. A second successful call would connect
// everything again and run each slot twice per click.
bool PicSuperpositionSettingWidget::setUpPreview()
{
    if (!m_superItem || !m_preview.setUp(flags()))
        return false;
    // clicked() is emitted for the user's clicks but not by setChecked(), which lets loadValues()
    // tick the check boxes without running these slots.
    connect(m_switch, &QAbstractButton::clicked, this, &PicSuperpositionSettingWidget::onSuperposeEnable);
    connect(m_emissity, &QAbstractButton::clicked, this, &PicSuperpositionSettingWidget::onSuperposeEmissityEnable);
    connect(m_distance, &QAbstractButton::clicked, this, &PicSuperpositionSettingWidget::onSuperposeDistanceEnable);
    connect(m_envTemp, &QAbstractButton::clicked, this, &PicSuperpositionSettingWidget::onSuperposeEnvTempEnable);
    connect(m_ruleName, &QAbstractButton::clicked, this, &PicSuperpositionSettingWidget::onSuperposeRuleNameEnable);
    connect(m_ruleRes, &QAbstractButton::clicked, this, &PicSuperpositionSettingWidget::onSuperposeRuleResEnable);
    connect(m_pseudoBar, &QAbstractButton::clicked, this, &PicSuperpositionSettingWidget::onSuperposePseudoBarEnable);
    connect(m_logo, &QAbstractButton::clicked, this, &PicSuperpositionSettingWidget::onSuperposeLogoEnable);
    return true;
}

// m_superItem is a QPointer and turns null when the item is destroyed before the page. Default
// flags are returned then, so the slots can still update the preview.
SuperpositionSetting PicSuperpositionSettingWidget::flags() const
{
    return m_superItem ? m_superItem->flags() : SuperpositionSetting();
}

// Name and result are shown together on the sample rule, so a change of either one rebuilds the
// text from both flags. With the name on and the result off, for example, both calls receive
// (true, false).
void PicSuperpositionSettingWidget::refreshRule()
{
    const SuperpositionSetting f = flags();
    m_preview.labelSampleRule(f.ruleName, f.ruleRes);
    m_preview.refreshForegroundTexts(f.ruleName, f.ruleRes);
}

void PicSuperpositionSettingWidget::onSuperposeEnable(bool bEnable)
{
    if (m_superItem)
        m_superItem->setSuperposeEnable(bEnable);
    // Switching off only hides the choices. Their flags stay as they are in the item, so switching
    // on again brings back the same selection.
    for (QWidget* option : m_options)
        option->setVisible(bEnable);
    // The enable flag is set from the argument and not taken from the item, so the preview follows
    // the switch even when flags() had to fall back to defaults.
    SuperpositionSetting f = flags();
    f.enable = bEnable;
    m_preview.applyEnable(f);
}

// The item has to be updated before the preview, because flags() reads the new value back from it.
// In the opposite order the parameter lines would lag one click behind. The distance and ambient
// temperature slots depend on the same order.
void PicSuperpositionSettingWidget::onSuperposeEmissityEnable(bool bEnable)
{
    if (m_superItem)
        m_superItem->setEmissity(bEnable);
    m_preview.applyParameterLines(flags());
}

void PicSuperpositionSettingWidget::onSuperposeDistanceEnable(bool bEnable)
{
    if (m_superItem)
        m_superItem->setDistance(bEnable);
    m_preview.applyParameterLines(flags());
}

void PicSuperpositionSettingWidget::onSuperposeEnvTempEnable(bool bEnable)
{
    if (m_superItem)
        m_superItem->setEnvTemp(bEnable);
    m_preview.applyParameterLines(flags());
}

void PicSuperpositionSettingWidget::onSuperposeRuleNameEnable(bool bEnable)
{
    if (m_superItem)
        m_superItem->setRuleName(bEnable);
    refreshRule();
}

void PicSuperpositionSettingWidget::onSuperposeRuleResEnable(bool bEnable)
{
    if (m_superItem)
        m_superItem->setRuleRes(bEnable);
    refreshRule();
}

// The new state goes straight to the preview without a look at the master flag. The box can only
// be clicked while the master switch is on, as onSuperposeEnable() hides it otherwise. The logo
// slot relies on this as well.
void PicSuperpositionSettingWidget::onSuperposePseudoBarEnable(bool bEnable)
{
    if (m_superItem)
        m_superItem->setPseudoColorBar(bEnable);
    m_preview.applyPaletteBar(bEnable);
}

void PicSuperpositionSettingWidget::onSuperposeLogoEnable(bool bEnable)
{
    if (m_superItem)
        m_superItem->setLogo(bEnable);
    m_preview.setLogoVisible(bEnable);
}

bool PicSuperpositionSettingWidget::loadValues()
{
    if (!m_superItem)
        return false;
    const SuperpositionSetting f = flags();
    // A part is drawn only when both its own flag and the master flag are set, while its check box
    // shows its own flag alone. With logo on and the master off, the box is ticked but the sample
    // logo is hidden.
    m_preview.setLogoVisible(f.logo && f.enable);
    m_logo->setChecked(f.logo);
    m_pseudoBar->setChecked(f.pseudoColorBar);
    m_preview.alignParametersToBar();
    m_preview.applyPaletteBar(f.pseudoColorBar);
    // applyPaletteBar() above was given only the bar's own flag, so the master flag is applied to
    // the bar separately. The item pointer can be null and is tested first.
    if (m_preview.paletteBarItem())
        m_preview.paletteBarItem()->setVisible(f.pseudoColorBar && f.enable);
    m_preview.applyParameterLines(f);
    m_emissity->setChecked(f.emissivity);
    m_envTemp->setChecked(f.envTemp);
    m_distance->setChecked(f.distance);
    // These slots are called directly, as setChecked() below does not trigger them. They write
    // back the value just read from the item, which leaves the pending flags unchanged, and redraw
    // the sample rule.
    onSuperposeRuleNameEnable(f.ruleName);
    onSuperposeRuleResEnable(f.ruleRes);
    m_ruleName->setChecked(f.ruleName);
    m_ruleRes->setChecked(f.ruleRes);
    m_switch->setToggle(f.enable);
    // The master state comes last, after the single parts have been set, so that it decides what
    // finally shows on the page and in the preview.
    onSuperposeEnable(f.enable);
    return true;
}

} // namespace Tarvik
