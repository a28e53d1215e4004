/*
 * Builds the editor's tool bar, keeps its buttons and lists in step with the open picture, and
 * turns user choices into signals; it does not change the picture itself. The constructor lays out
 * the widgets, and initMenus must follow to add texts, menus and connections. The two model
 * setters supply the picture: rule counts and capabilities decide what is enabled, and the
 * parameter model's init signal loads palette and thresholds. A tool click goes out as a work mode
 * number, and the mode in force comes back through onCenterWorkAreaModeChanged. Thresholds are
 * kept in the display unit and converted to Celsius when a palette change is emitted.
 */
#include "app/ui/MaterialTakedAnalyze/toolbar.h"

#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/doublesliderruler.h"
#include "app/ui/MaterialTakedAnalyze/imagingalgorithm.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxView.h"
#include "app/ui/MaterialTakedAnalyze/widgets/DrawPtToolButton.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ShowModeComboBox.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ShowModeSelectWidget.h"
#include "app/ui/MaterialTakedAnalyze/zoomcontrolslider.h"
#include "app/ui/materialsMgmt/colortagoperate.h"
#include "core/app/appcontext.h"
#include "core/app/tserver.h"
#include "core/palette/palette.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QLocale>
#include <QPixmap>
#include <QSpacerItem>

#include <cmath>

namespace Tarvik {

namespace {

// The context has to equal the one in the QT_TRANSLATE_NOOP marks of the tables below. If no
// translation is found, Qt returns the key itself, so the raw key would show up in the interface.
QString toolBarText(const char* key)
{
    return QCoreApplication::translate("ToolBar", key);
}

const char* const kToolBarImages = ":/Editor/ToolBar/Images/ToolBar/";
const char* const kCommonButtonImages = ":/Editor/Button/Images/Button/";

QString toolBarImage(const char* name)
{
    return QString::fromLatin1(kToolBarImages) + QLatin1String(name);
}

QString commonButtonImage(const char* name)
{
    return QString::fromLatin1(kCommonButtonImages) + QLatin1String(name);
}

// Capability bytes in the record's order.
bool capabilityByte(const MaterialCapability& c, int index)
{
    // Callers address these by position, so the order is part of the contract: 3 gates the
    // temperature difference tool, 4 the imaging algorithm, 6 and 7 together the fused show modes,
    // and 0, 2 and 4 together the rest of the bar.
    const uint8_t bytes[] = {c.byRadiometric, c.byOffline,      c.byCapability1, c.byCapability2,
                             c.byRadiometric2, c.byVisible,     c.byCapability10, c.byVisible2,
                             c.byCapability6, c.byCapability8, c.byVoiceRemark, c.byCapability23};
    // An index outside the table reads as "not capable" instead of running past the array. Since
    // the elements are single bytes, sizeof equals their number, which would stop being true with
    // a wider type.
    return index >= 0 && index < int(sizeof bytes) && bytes[index] != 0;
}

// One row of the palette list: the picture and text shown, the heading it is filed under, and the
// number that identifies it elsewhere.
struct PaletteEntry
{
    // Stored as the item's data in the list and sent unchanged in signalPseudoColorChanged. It
    // also decides which threshold edits appear.
    int mode;
    const char* picture;
    const char* text;
    const char* group;
};

// The rows are added in this order, which is not the order of the modes: mode 36 is the
// seventeenth row, and 33 comes before 32. A mode must therefore be turned into a row with
// indexOfData and not used as a row number.
const PaletteEntry kPaletteEntries[] = {
    {0, "br_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "Incandescent"), QT_TRANSLATE_NOOP("ToolBar", "PseudoColorsRTUPcoEkZ")},
    {1, "bh_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "AndCold"), QT_TRANSLATE_NOOP("ToolBar", "PseudoColorsRTUPcoEkZ")},
    {2, "ch_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "TheColoursOfTheRainbow"), QT_TRANSLATE_NOOP("ToolBar", "PseudoColorsRTUPcoEkZ")},
    {3, "heire_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "BlackHot"), QT_TRANSLATE_NOOP("ToolBar", "PseudoColorsRTUPcoEkZ")},
    {4, "hongre_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "RedES9CC4FA"), QT_TRANSLATE_NOOP("ToolBar", "PseudoColorsRTUPcoEkZ")},
    {5, "lvre_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "GreenHot"), QT_TRANSLATE_NOOP("ToolBar", "PseudoColorsRTUPcoEkZ")},
    {6, "rh1_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "Mix"), QT_TRANSLATE_NOOP("ToolBar", "PseudoColorsRTUPcoEkZ")},
    {7, "rh2_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "FusionOfBjVjssxdzOPANqSS"), QT_TRANSLATE_NOOP("ToolBar", "PseudoColorsRTUPcoEkZ")},
    {8, "sc1_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "ColourqNBTwQjclxIaLVx"), QT_TRANSLATE_NOOP("ToolBar", "PseudoColorsRTUPcoEkZ")},
    {9, "sc2_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "ColourFlXBKemEfgxJNXn"), QT_TRANSLATE_NOOP("ToolBar", "PseudoColorsRTUPcoEkZ")},
    {10, "sh_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "DeepBrownrTKMuGsoLZLSKFSR"), QT_TRANSLATE_NOOP("ToolBar", "PseudoColorsRTUPcoEkZ")},
    {11, "sl_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "DarkBlue"), QT_TRANSLATE_NOOP("ToolBar", "PseudoColorsRTUPcoEkZ")},
    {12, "th1_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "IronOxideRed1"), QT_TRANSLATE_NOOP("ToolBar", "PseudoColorsRTUPcoEkZ")},
    {13, "th2_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "IronOxideRed2"), QT_TRANSLATE_NOOP("ToolBar", "PseudoColorsRTUPcoEkZ")},
    {14, "yu_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "TheRain"), QT_TRANSLATE_NOOP("ToolBar", "PseudoColorsRTUPcoEkZ")},
    {15, "bluered_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "BlueRedName"), QT_TRANSLATE_NOOP("ToolBar", "PseudoColorsRTUPcoEkZ")},
    {36, "gwjj_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "HighTemperatureFocusZuWNKiXU"), QT_TRANSLATE_NOOP("ToolBar", "FocusingOnThe")},
    {37, "dwjj_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "LowTemperatureOnCveFsAYWQD"), QT_TRANSLATE_NOOP("ToolBar", "FocusingOnThe")},
    {38, "qjjj_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "RangeFocusingQTdHRJEuu"), QT_TRANSLATE_NOOP("ToolBar", "FocusingOnThe")},
    {33, "gwtx_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "HighTemperatureHighlHehmumj"), QT_TRANSLATE_NOOP("ToolBar", "HighlightqaBQcetIEH")},
    {32, "dwtx_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "LowTemperatureHighlioiWsgBkr"), QT_TRANSLATE_NOOP("ToolBar", "HighlightqaBQcetIEH")},
    {34, "qjtx_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "IntervalHighlightndLpVfBmWl"), QT_TRANSLATE_NOOP("ToolBar", "HighlightqaBQcetIEH")},
    {35, "bwtx_IR.jpeg", QT_TRANSLATE_NOOP("ToolBar", "HeatPreservationHighePwvZzZM"), QT_TRANSLATE_NOOP("ToolBar", "HighlightqaBQcetIEH")},
};

// Normal and disabled pictures of the icon buttons, by object name.
struct ButtonPictures
{
    // Compared with the name given to toolBarButton. A button renamed in one place alone gets no
    // picture, and nothing reports it.
    const char* name;
    const char* normal;
    const char* disabled;
};

// Covers the buttons made by toolBarButton. The more, point and ellipse buttons are of other
// classes and receive their icons in buildForm, setEllipsePictures or initMenus.
const ButtonPictures kButtonPictures[] = {
    {"m_pSaveBtn", ":/Editor/ToolBar/Images/ToolBar/icon_save_nor.svg", ":/Editor/ToolBar/Images/ToolBar/icon_save_dis.svg"},
    {"m_pTagBtn", ":/Editor/ToolBar/Images/ToolBar/icon_tag_nor.svg", ":/Editor/ToolBar/Images/ToolBar/icon_tag_dis.svg"},
    {"m_pArrowModeBtn", ":/Editor/ToolBar/Images/ToolBar/icon_selecttool_nor.svg",
     ":/Editor/ToolBar/Images/ToolBar/icon_selecttool_dis.svg"},
    {"m_pDrawLineRuleBtn", ":/Editor/ToolBar/Images/ToolBar/icon_linetool_nor.svg",
     ":/Editor/ToolBar/Images/ToolBar/icon_linetool_dis.svg"},
    {"m_pDrawFoldLineRuleBtn", ":/Editor/ToolBar/Images/ToolBar/icon_foldLine_nor.svg",
     ":/Editor/ToolBar/Images/ToolBar/icon_foldLine_dis.svg"},
    {"m_pDrawRectRuleBtn", ":/Editor/ToolBar/Images/ToolBar/icon_rectangle_nor.svg",
     ":/Editor/ToolBar/Images/ToolBar/icon_rectangle_dis.svg"},
    {"m_pDrawPolygonRuleBtn", ":/Editor/ToolBar/Images/ToolBar/icon_polygon_nor.svg",
     ":/Editor/ToolBar/Images/ToolBar/icon_polygon_dis.svg"},
    {"m_pDrawTempDiffRuleBtn", ":/Editor/ToolBar/Images/ToolBar/icon_tempDiff_nor.svg",
     ":/Editor/ToolBar/Images/ToolBar/icon_tempDiff_dis.svg"},
    {"m_pDelRuleBtn", ":/Editor/ToolBar/Images/ToolBar/icon_delete_nor.svg", ":/Editor/ToolBar/Images/ToolBar/icon_delete_dis.svg"},
    {"m_pClearRulesBtn", ":/Editor/ToolBar/Images/ToolBar/icon_deleteall_nor.svg",
     ":/Editor/ToolBar/Images/ToolBar/icon_deleteall_dis.svg"},
    {"m_pSpinBtn", ":/Editor/ToolBar/Images/ToolBar/icon_spin_nor.svg", ":/Editor/ToolBar/Images/ToolBar/icon_spin_dis.svg"},
    {"m_pSetDisplayBtn", ":/Editor/ToolBar/Images/ToolBar/icon_setDisplay_nor.svg",
     ":/Editor/ToolBar/Images/ToolBar/icon_setDisplay_dis.svg"},
    {"m_pSaveAsBtn", ":/Editor/Button/Images/Button/advanced_editor_nor.svg",
     ":/Editor/Button/Images/Button/advanced_editor_dis.svg"},
    {"m_pChartBtn", ":/Editor/ToolBar/Images/ToolBar/chart_nor.svg", ":/Editor/ToolBar/Images/ToolBar/chart_dis.svg"},
    {"pRotateBtn", ":/Editor/Button/Images/Button/revolve.svg", ":/Editor/Button/Images/Button/revolve_dis.svg"},
};

// Without a file for the Active mode Qt falls back on another registered picture. The ellipse
// button asks for an explicit one because its picture is replaced at run time.
QIcon iconOf(const QString& normal, const QString& disabled, bool normalAlsoActive, const QSize& size)
{
    QIcon icon;
    icon.addFile(normal, size, QIcon::Normal, QIcon::Off);
    if (normalAlsoActive)
        icon.addFile(normal, size, QIcon::Active, QIcon::Off);
    icon.addFile(disabled, size, QIcon::Disabled, QIcon::Off);
    return icon;
}

// A button that is not fixed may be squeezed below 32 pixels in width when the bar runs short of
// room, but it does not grow beyond that. The height stays 32 in both cases.
BrixControl::CIconPushButton* toolBarButton(QWidget* parent, const char* name, bool fixed, bool checkable)
{
    auto* button = new BrixControl::CIconPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(fixed ? 32 : 0, 32);
    button->setMaximumSize(32, 32);
    button->setCheckable(checkable);
    button->setIconSize(QSize(32, 32));
    // The name is compared by content, and a name missing from the table leaves the button without
    // an icon.
    for (const ButtonPictures& pictures : kButtonPictures) {
        if (qstrcmp(pictures.name, name) == 0) {
            button->setProperty("m_disabledIcon", QString::fromLatin1(pictures.disabled));
            button->setNormalIcon(QString::fromLatin1(pictures.normal));
        }
    }
    return button;
}

// The parent owns the line, so buildForm can create separators inline while listing the layout
// order and keep no pointer to them.
QFrame* separator(QWidget* parent, const char* name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFixedSize(1, 32);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QDoubleSpinBox* thresholdEdit(QWidget* parent, const char* name)
{
    auto* edit = new QDoubleSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    // Narrower than its range text when the bar is short of room (a threshold needs far less).
    edit->setMinimumSize(72, 32);
    // 16777215 is Qt's largest widget size, so the width is unlimited while the height stays
    // fixed.
    edit->setMaximumSize(16777215, 32);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The spin box rounds whatever it is given to one decimal: after setValue(36.66), value()
    // returns 36.7. Code that needs the full precision uses the remembered thresholds instead of
    // reading the edit back.
    edit->setDecimals(1);
    // Lifts Qt's default maximum of 99.99 until setEditRanges installs the limits of the display
    // unit.
    edit->setMaximum(50000);
    return edit;
}

// The type with which the palette list is addressed: a reversed palette by its plain form.
int plainPaletteType(int type)
{
    // The list holds plain palettes, so a reversed type would not be found in it. Mapping it back
    // first lets the matching plain row be selected.
    return isReversedPalette(type) ? reversePaletteIndex(type) : type;
}

} // namespace

ToolBar::ToolBar() : QFrame(nullptr)
{
    // Must precede buildForm, which loads icons and the style sheet from resource paths.
    ensureAnalysisBarResources();
    // Registration under the qualified name lets these types be carried as arguments of queued
    // signal connections.
    qRegisterMetaType<Tarvik::PseudoColorMode>("Tarvik::PseudoColorMode");
    qRegisterMetaType<Tarvik::AgcMode>("Tarvik::AgcMode");
    qRegisterMetaType<Tarvik::ShowTemp>("Tarvik::ShowTemp");
    qRegisterMetaType<Tarvik::TextShowPos>("Tarvik::TextShowPos");
    buildForm();
}

ToolBar::~ToolBar() = default;

// Creates the child widgets and their layout without connecting anything. Texts, menus, the
// exclusive tool group and the connections are added by initMenus.
void ToolBar::buildForm()
{
    setObjectName(QStringLiteral("ToolBar"));
    resize(1436, 64);
    setWindowTitle(toolBarText("ToolBar"));
    m_layout = new QHBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_layout->setSpacing(6);
    m_layout->setContentsMargins(11, 11, 11, 11);

    m_pSaveBtn = toolBarButton(this, "m_pSaveBtn", false, false);
    m_pMoreBtn = new BrixControl::CToolButton(this);
    m_pMoreBtn->setObjectName(QStringLiteral("m_pMoreBtn"));
    m_pMoreBtn->setFixedSize(32, 32);
    m_pMoreBtn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pMoreBtn->setText(QString());
    m_pMoreBtn->setIconSize(QSize(32, 32));
    m_pMoreBtn->setIcon(iconOf(commonButtonImage("export_nor.svg"), commonButtonImage("export_dis.svg"), false, QSize(32, 32)));
    m_pTagBtn = toolBarButton(this, "m_pTagBtn", false, false);
    m_pTagBtn->setFocusPolicy(Qt::ClickFocus);
    // Makes Qt deliver hover events to the button. Without it the event filter would see no
    // HoverEnter and the tag popup would not open.
    m_pTagBtn->setAttribute(Qt::WA_Hover);
    m_pArrowModeBtn = toolBarButton(this, "m_pArrowModeBtn", false, true);
    m_pArrowModeBtn->setChecked(false);
    m_pArrowModeBtn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pDrawPtRuleBtn = new DrawPtToolButton(this);
    m_pDrawPtRuleBtn->setObjectName(QStringLiteral("m_pDrawPtRuleBtn"));
    m_pDrawPtRuleBtn->setCheckable(true);
    m_pDrawPtRuleBtn->setIconSize(QSize(32, 32));
    m_pDrawPtRuleBtn->setFixedSize(32, 32);
    m_pDrawLineRuleBtn = toolBarButton(this, "m_pDrawLineRuleBtn", false, true);
    m_pDrawFoldLineRuleBtn = toolBarButton(this, "m_pDrawFoldLineRuleBtn", false, true);
    m_pDrawRectRuleBtn = toolBarButton(this, "m_pDrawRectRuleBtn", false, true);
    m_pDrawEllipseRuleBtn = new BrixControl::CToolButton(this);
    m_pDrawEllipseRuleBtn->setObjectName(QStringLiteral("m_pDrawEllipseRuleBtn"));
    m_pDrawEllipseRuleBtn->setCheckable(true);
    m_pDrawEllipseRuleBtn->setText(QString());
    m_pDrawEllipseRuleBtn->setIconSize(QSize(32, 32));
    // A press opens the menu at once, so this button has no clicked handler. The choice arrives
    // through the menu's triggered signal in onDrawElliSelected.
    m_pDrawEllipseRuleBtn->setPopupMode(QToolButton::InstantPopup);
    m_pDrawEllipseRuleBtn->setFixedSize(32, 32);
    m_pDrawEllipseRuleBtn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Starts with the circle, which is also the mode onDrawElliSelected falls back on when it has
    // no action.
    setEllipsePictures(5);
    m_pDrawPolygonRuleBtn = toolBarButton(this, "m_pDrawPolygonRuleBtn", false, true);
    m_pDrawTempDiffRuleBtn = toolBarButton(this, "m_pDrawTempDiffRuleBtn", false, true);
    // Deleting is a lasting mode and so checkable like the drawing tools, whereas clearing acts
    // once and its button is not.
    m_pDelRuleBtn = toolBarButton(this, "m_pDelRuleBtn", false, true);
    m_pClearRulesBtn = toolBarButton(this, "m_pClearRulesBtn", false, false);
    m_pSpinBtn = toolBarButton(this, "m_pSpinBtn", false, false);
    m_pSetDisplayBtn = toolBarButton(this, "m_pSetDisplayBtn", true, false);
    m_pSaveAsBtn = toolBarButton(this, "m_pSaveAsBtn", false, false);
    m_pChartBtn = toolBarButton(this, "m_pChartBtn", false, true);
    pRotateBtn = toolBarButton(this, "pRotateBtn", false, true);
    pRotateBtn->setChecked(false);
    pRotateBtn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_zoomSlider = new ZoomControlSlider(this);
    m_zoomSlider->setObjectName(QStringLiteral("zoomControlSlider"));
    m_zoomSlider->setFixedSize(176, 32);
    m_pPseudoColorCob = new ComboBoxView(this);
    m_pPseudoColorCob->setObjectName(QStringLiteral("m_pPseudoColorCob"));
    m_pPseudoColorCob->setMinimumSize(0, 32);
    m_pPseudoColorCob->setMaximumSize(16777215, 32);
    m_pPseudoColorCob->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pMinTempEdit = thresholdEdit(this, "m_pMinTempEdit");
    m_pMinTempEdit->setKeyboardTracking(true);
    m_pMaxMinLine = new QFrame(this);
    m_pMaxMinLine->setObjectName(QStringLiteral("m_pMaxMinLine"));
    m_pMaxMinLine->setFixedSize(8, 1);
    m_pMaxMinLine->setFrameShape(QFrame::HLine);
    m_pMaxMinLine->setFrameShadow(QFrame::Sunken);
    m_pMaxTempEdit = thresholdEdit(this, "m_pMaxTempEdit");
    m_pShowModeComboBox = new ShowModeComboBox(this);
    m_pShowModeComboBox->setObjectName(QStringLiteral("pShowModeComboBox"));
    m_pShowModeComboBox->setMinimumSize(0, 32);
    m_pShowModeComboBox->setMaximumSize(16777215, 32);
    m_pShowModeComboBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pImagingAlgorithmComboBox = new BrixControl::CBaseComboBox(this);
    m_pImagingAlgorithmComboBox->setObjectName(QStringLiteral("m_pImagingAlgorithmComboBox"));

    // This array alone fixes the left to right order of the tools; the order of creation above
    // does not matter.
    QWidget* order[] = {m_pSaveBtn, m_pMoreBtn, m_pTagBtn, separator(this, "line_5"), m_pArrowModeBtn,
                        separator(this, "line"), m_pDrawPtRuleBtn, m_pDrawLineRuleBtn, m_pDrawFoldLineRuleBtn,
                        m_pDrawRectRuleBtn, m_pDrawEllipseRuleBtn, m_pDrawPolygonRuleBtn, m_pDrawTempDiffRuleBtn,
                        separator(this, "line_2"), m_pDelRuleBtn, m_pClearRulesBtn, separator(this, "line_3"),
                        m_pSpinBtn, m_pSetDisplayBtn, m_pSaveAsBtn, separator(this, "line_4"), m_pChartBtn,
                        separator(this, "line_6"), pRotateBtn, m_zoomSlider};
    for (QWidget* widget : order)
        m_layout->addWidget(widget);
    // The stretch takes up the spare width, keeping the tools at the left and the palette,
    // threshold and mode controls at the right.
    m_layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (QWidget* widget : {static_cast<QWidget*>(m_pPseudoColorCob), static_cast<QWidget*>(m_pMinTempEdit),
                            static_cast<QWidget*>(m_pMaxMinLine), static_cast<QWidget*>(m_pMaxTempEdit),
                            static_cast<QWidget*>(m_pShowModeComboBox), static_cast<QWidget*>(m_pImagingAlgorithmComboBox)})
        m_layout->addWidget(widget);

    // If the sheet cannot be opened, the bar simply keeps the default style.
    QFile sheet(QStringLiteral(":/Editor/ToolBar/Qss/toolbar.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

// Mode 6 selects the ellipse picture and any other value the circle. The picture shows which of
// the two shapes was chosen last, as both share one button.
void ToolBar::setEllipsePictures(int mode)
{
    const QString normal = toolBarImage(mode == 6 ? "icon_alloval2_nor.svg" : "icon_alloval_nor.svg");
    m_pDrawEllipseRuleBtn->setIcon(iconOf(normal, toolBarImage("icon_oval_dis.svg"), true, QSize(32, 32)));
    // A QIcon does not give back the path it was loaded from, so the path is kept as a property on
    // the button.
    m_pDrawEllipseRuleBtn->setProperty("ellipsePicture", normal);
}

// Unlike the parameter model's setter, this one brings the tool limits up to date at once. A null
// model is ignored and leaves the previous one in place.
void ToolBar::setMainTakedMaterialModel(MainTakedMaterialModel* model)
{
    if (!model)
        return;
    // Keeps a repeated call with the same model from connecting onDataChanged twice, which would
    // run it twice for each change.
    disconnect(model, nullptr, this, nullptr);
    m_materialModel = model;
    // Has to follow the assignment, since it counts the rules of m_materialModel.
    updateToolModeLimits(true);
    connect(model, QOverload<const QObject*>::of(&MainTakedMaterialModel::signalModelDataChanged), this,
            &ToolBar::onDataChanged);
}

void ToolBar::setParamSettingModel(ParamSettingModel* model)
{
    if (!model)
        return;
    // Drops the connections from the earlier model, so its init signal can no longer reload the
    // bar.
    if (m_paramModel)
        disconnect(m_paramModel, nullptr, this, nullptr);
    m_paramModel = model;
    // Nothing is read from the model yet. The palette, thresholds and show mode are filled when it
    // reports that it is initialised.
    connect(model, &ParamSettingModel::signalModelInited, this, &ToolBar::onParamSettingModelInited);
}

void ToolBar::setEditRanges(int unit)
{
    // Any unit other than Kelvin and Fahrenheit takes the Celsius limits. In Kelvin the bounds are
    // -273 and 50000 moved by 273.15, about 0.15 and 50273.15, which the one-decimal edits round
    // to 0.1 and 50273.1.
    const double low = unit == InternationalSetting::Kelvin       ? 0.14990234375
                       : unit == InternationalSetting::Fahrenheit ? -459.3800048828125
                                                                  : -273.0;
    const double high = unit == InternationalSetting::Kelvin       ? 50273.1484375
                        : unit == InternationalSetting::Fahrenheit ? 90028.3359375
                                                                   : 50000.0;
    const QString tip =
        toolBarText("TheInputRangeIs") + QStringLiteral(": ") + formatNumber(low, 1) + QStringLiteral("~") + formatNumber(high, 1);
    for (QDoubleSpinBox* edit : {m_pMinTempEdit, m_pMaxTempEdit}) {
        // Narrowing the range also clamps the value currently shown, so a new unit's range has to
        // be set before its values.
        edit->setRange(low, high);
        edit->setToolTip(tip);
    }
}

// Second stage of the setup, callable again. A repeat renews tooltips, suffixes and ranges and
// then resets the bar, while the guards below keep list entries, menus and connections from being
// added twice.
void ToolBar::initMenus()
{
    m_layout->setContentsMargins(9, 9, 9, 9);
    const std::pair<QWidget*, const char*> tips[] = {
        {m_pSaveBtn, QT_TRANSLATE_NOOP("ToolBar", "Save")},
        {m_pMoreBtn, QT_TRANSLATE_NOOP("ToolBar", "More")},
        {m_pTagBtn, QT_TRANSLATE_NOOP("ToolBar", "Tag")},
        {m_pArrowModeBtn, QT_TRANSLATE_NOOP("ToolBar", "RBxVoafXsFOEAhaIFT")},
        {m_pDrawPtRuleBtn, QT_TRANSLATE_NOOP("ToolBar", "TheCustomPointXxcMEBunXwYHVn")},
        {m_pDrawLineRuleBtn, QT_TRANSLATE_NOOP("ToolBar", "LineCMNS82I1")},
        {m_pDrawFoldLineRuleBtn, QT_TRANSLATE_NOOP("ToolBar", "BrokenLineCxbMGmJAhY")},
        {m_pDrawRectRuleBtn, QT_TRANSLATE_NOOP("ToolBar", "Rectangle")},
        {m_pDrawEllipseRuleBtn, QT_TRANSLATE_NOOP("ToolBar", "Ellipse")},
        {m_pDrawPolygonRuleBtn, QT_TRANSLATE_NOOP("ToolBar", "PolygonPoWzHAfyYZuybcKQ")},
        {m_pDrawTempDiffRuleBtn, QT_TRANSLATE_NOOP("ToolBar", "TemperatureDifferencName")},
        {m_pDelRuleBtn, QT_TRANSLATE_NOOP("ToolBar", "PtgKWJYczWLecpXHRj")},
        {m_pClearRulesBtn, QT_TRANSLATE_NOOP("ToolBar", "ClearRulesDeQkUYcvYe")},
        {m_pSpinBtn, QT_TRANSLATE_NOOP("ToolBar", "Rotating")},
        {m_pSetDisplayBtn, QT_TRANSLATE_NOOP("ToolBar", "DisplayOverlayConfigsKPWWlab")},
        {m_pSaveAsBtn, QT_TRANSLATE_NOOP("ToolBar", "SeniorEditornOlyJLpXlj")},
        {m_pChartBtn, QT_TRANSLATE_NOOP("ToolBar", "DiagramsButton")},
        {pRotateBtn, QT_TRANSLATE_NOOP("ToolBar", "Rotating")},
    };
    // The table holds untranslated keys, so the lookup happens on each call and uses the
    // translator installed at that moment.
    for (const auto& tip : tips)
        tip.first->setToolTip(toolBarText(tip.second));
    // Stays out of sight; turning the picture goes through pRotateBtn, whose click emits
    // signalRotate.
    m_pSpinBtn->hide();
    // The button is offered only when the language setting is Chinese.
    m_pSaveAsBtn->setVisible(InternationalSetting().language() == QLocale::Chinese);
    m_pMinTempEdit->hide();
    m_pMaxTempEdit->hide();
    m_pMaxMinLine->hide();
    const QString suffix = QStringLiteral(" ") + temperatureUnitSymbol(InternationalSetting().tempUnit());
    for (QDoubleSpinBox* edit : {m_pMinTempEdit, m_pMaxTempEdit}) {
        // Takes the application's default locale, so the decimal separator typed and shown follows
        // it.
        edit->setLocale(QLocale());
        edit->setSuffix(suffix);
    }
    setEditRanges(InternationalSetting().tempUnit());

    if (m_pPseudoColorCob->itemCount() == 0) {
        // Filling the list must not pass for a user's choice, which would emit a palette change.
        const QSignalBlocker blocker(m_pPseudoColorCob);
        for (const PaletteEntry& entry : kPaletteEntries) {
            const QPixmap picture(QStringLiteral(":/Editor/ComboBoxView/Images/ComboBoxView/") + QLatin1String(entry.picture));
            m_pPseudoColorCob->addItem(toolBarText(entry.group), toolBarText(entry.text), picture, entry.mode);
        }
    }
    m_pPseudoColorCob->setToolTip(m_pPseudoColorCob->currentText());
    // The item data, 0 or 1, is what signalImageAlgorithmChanged later carries. QComboBox makes
    // the first added item current and reports it, hence the blocker.
    if (m_pImagingAlgorithmComboBox->count() == 0) {
        const QSignalBlocker blocker(m_pImagingAlgorithmComboBox);
        m_pImagingAlgorithmComboBox->addItem(toolBarText("Linear"), 0);
        m_pImagingAlgorithmComboBox->addItem(toolBarText("HistogramDCU1YPEP"), 1);
    }
    m_pImagingAlgorithmComboBox->setToolTip(m_pImagingAlgorithmComboBox->currentText());

    // Everything below may run once only: a second round of connect calls would make each click
    // emit its signal twice.
    if (m_menusBuilt) {
        onResetToolBar();
        return;
    }
    m_menusBuilt = true;
    m_toolGroup = new QButtonGroup(this);
    // Exclusivity means a checked button cannot be unchecked by clicking it again. Leaving a tool
    // therefore works by clicking the arrow button, which unchecks the others and announces mode
    // 0.
    m_toolGroup->setExclusive(true);
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(m_pArrowModeBtn), static_cast<QAbstractButton*>(m_pDrawPtRuleBtn),
          static_cast<QAbstractButton*>(m_pDrawLineRuleBtn), static_cast<QAbstractButton*>(m_pDrawFoldLineRuleBtn),
          static_cast<QAbstractButton*>(m_pDrawRectRuleBtn), static_cast<QAbstractButton*>(m_pDrawEllipseRuleBtn),
          static_cast<QAbstractButton*>(m_pDrawPolygonRuleBtn), static_cast<QAbstractButton*>(m_pDrawTempDiffRuleBtn),
          static_cast<QAbstractButton*>(m_pDelRuleBtn)})
        m_toolGroup->addButton(button);
    QIcon point;
    point.addFile(toolBarImage("icon_dot_nor.svg"), QSize(48, 48), QIcon::Normal, QIcon::Off);
    point.addFile(toolBarImage("icon_dot_dis.svg"), QSize(48, 48), QIcon::Disabled, QIcon::Off);
    m_pDrawPtRuleBtn->setIcon(point);

    m_moreMenu = new BrixControl::CMenu(this);
    m_moreMenu->setObjectName(QStringLiteral("moreMenu"));
    QIcon saveAsIcon = iconOf(commonButtonImage("save_as_normal.svg"), commonButtonImage("save_as_dis.svg"), false, QSize(32, 32));
    saveAsIcon.addFile(commonButtonImage("save_as_normal.svg"), QSize(32, 32), QIcon::Selected);
    QAction* saveAs = m_moreMenu->addAction(saveAsIcon, toolBarText("SaveThePictureAsOnVyMtEt"));
    QIcon exportIcon;
    exportIcon.addFile(toolBarImage("icon_export_nor.svg"), QSize(32, 32), QIcon::Normal);
    exportIcon.addFile(toolBarImage("icon_export_dis.svg"), QSize(32, 32), QIcon::Selected);
    exportIcon.addFile(toolBarImage("icon_export_dis.svg"), QSize(32, 32), QIcon::Disabled);
    QAction* exportMatrix = m_moreMenu->addAction(exportIcon, toolBarText("DerivedTemperatureMaCVqxhyJt"));
    QAction* exportPicture = m_moreMenu->addAction(exportIcon, toolBarText("ExportPicture"));

    m_ellipseMenu = new BrixControl::CMenu(this);
    m_ellipseMenu->setObjectName(QStringLiteral("ellipseMenu"));
    QAction* circle = m_ellipseMenu->addAction(iconOf(toolBarImage("icon_oval_nor.svg"), toolBarImage("icon_oval_dis.svg"),
                                                      false, QSize(32, 32)),
                                               toolBarText("RounddljcVfQyzJgIZHGN"));
    // The data is the work mode itself, 5 for the circle and 6 below for the ellipse, and
    // onDrawElliSelected emits it as it stands.
    circle->setData(5);
    QAction* ellipse = m_ellipseMenu->addAction(
        iconOf(toolBarImage("icon_ellipse_nor.svg"), toolBarImage("icon_ellipse_dis.svg"), false, QSize(32, 32)),
        toolBarText("Ellipse"));
    ellipse->setData(6);
    m_pDrawEllipseRuleBtn->setMenu(m_ellipseMenu);

    // The popup opens on hover and not on a click, and hover has no signal to connect to, so
    // eventFilter watches the button.
    m_pTagBtn->installEventFilter(this);
    m_colorTagPopup = new ColorTagOperate(m_pTagBtn);
    // The popup is a child of the button, which owns it. The Popup flag makes it a separate window
    // that closes on a click outside.
    m_colorTagPopup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_colorTagPopup->hide();

    // Comes before the connections so that the arrow click inside the reset stays silent during
    // the first setup. On a repeated initMenus call the same click does emit work mode 0.
    onResetToolBar();

    connect(m_pArrowModeBtn, &QAbstractButton::clicked, this, &ToolBar::onArrowModeSelected);
    connect(m_pDrawPtRuleBtn, &QAbstractButton::clicked, this, &ToolBar::onDrawPtRuleSelected);
    connect(m_pDrawLineRuleBtn, &QAbstractButton::clicked, this, &ToolBar::onDrawLineSelected);
    connect(m_pDrawFoldLineRuleBtn, &QAbstractButton::clicked, this, &ToolBar::onDrawFoldLineRuleSelected);
    connect(m_pDrawRectRuleBtn, &QAbstractButton::clicked, this, &ToolBar::onDrawRectSelected);
    connect(m_ellipseMenu, &QMenu::triggered, this, &ToolBar::onDrawElliSelected);
    connect(m_pDrawPolygonRuleBtn, &QAbstractButton::clicked, this, &ToolBar::onDrawPolygonSelected);
    connect(m_pDrawTempDiffRuleBtn, &QAbstractButton::clicked, this, &ToolBar::onDrawTempDiffRuleSelected);
    connect(m_pDelRuleBtn, &QAbstractButton::clicked, this, &ToolBar::onDelRuleSelected);
    // Qt emits the button's own clicked first and the group's signal afterwards, so a tool's
    // handler has finished when onDrawingToolSelected clears the double-click flag. This also
    // holds for clicks made in code.
    connect(m_toolGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ToolBar::onDrawingToolSelected);
    connect(m_pClearRulesBtn, &QAbstractButton::clicked, this, &ToolBar::signalClearAllRules);
    connect(m_pSpinBtn, &QAbstractButton::clicked, this, &ToolBar::onSpinToolSelected);
    connect(pRotateBtn, &QAbstractButton::clicked, this, &ToolBar::signalRotate);
    connect(m_pSaveAsBtn, &QAbstractButton::clicked, this, &ToolBar::signalAdvanceEdit);
    connect(m_pSaveBtn, &QAbstractButton::clicked, this, &ToolBar::signalSave);
    connect(m_pSetDisplayBtn, &QAbstractButton::clicked, this, &ToolBar::signalSetDisplay);
    connect(m_pMoreBtn, &QAbstractButton::clicked, this, &ToolBar::onMoreClicked);
    connect(m_moreMenu, &QMenu::aboutToHide, this, &ToolBar::onMoreMenuHide);
    connect(m_pChartBtn, &QAbstractButton::clicked, this, &ToolBar::signalChartBtnClicked);
    connect(m_colorTagPopup, &ColorTagOperate::signalColorTagClicked, this, &ToolBar::signalColorTagSelected);
    connect(m_pPseudoColorCob, &ComboBoxView::signalCurrentDataChanged, this, &ToolBar::onPseudoColorChanged);
    // editingFinished fires on Enter or loss of focus, so a half-typed number such as the 1 of 120
    // is not applied to the picture.
    connect(m_pMinTempEdit, &QDoubleSpinBox::editingFinished, this, &ToolBar::onTempEditFinished);
    connect(m_pMaxTempEdit, &QDoubleSpinBox::editingFinished, this, &ToolBar::onTempEditFinished);
    connect(m_pShowModeComboBox, &ShowModeComboBox::signalShowModeChanged, this, &ToolBar::onShowModeChanged);
    connect(m_pShowModeComboBox, &ShowModeComboBox::signalOpticalComponentSetting, this, &ToolBar::signalMixAlphaChanged);
    connect(m_pShowModeComboBox, &ShowModeComboBox::signalFuseAlignOpend, this, &ToolBar::signalFuseAlignOpend);
    connect(m_pShowModeComboBox, &ShowModeComboBox::signalPipDlgShow, this, &ToolBar::signalPipDlgShow);
    connect(m_pImagingAlgorithmComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ToolBar::onImageAlgorithmChanged);
    connect(saveAs, &QAction::triggered, this, &ToolBar::signalSaveAs);
    connect(exportMatrix, &QAction::triggered, this, &ToolBar::signalExportTempMatrix);
    connect(exportPicture, &QAction::triggered, this, &ToolBar::signalExportPic);
}

// ---------------------------------------------------------------- accessors

void ToolBar::setSaveEnabled(bool enabled)
{
    m_pSaveBtn->setEnabled(enabled);
}

// Qt also counts a widget as disabled while its parent is, so this can return false after
// setSaveEnabled(true) if the bar itself is disabled.
bool ToolBar::isSaveEnabled() const
{
    return m_pSaveBtn->isEnabled();
}

void ToolBar::setChartChecked(bool checked)
{
    // setChecked does not emit clicked, so signalChartBtnClicked stays silent and the caller has
    // to show or hide the chart itself.
    m_pChartBtn->setChecked(checked);
}

bool ToolBar::isChartChecked() const
{
    return m_pChartBtn->isChecked();
}

// The temperatures here are the numbers in the edits, in the display unit, whereas
// signalPseudoColorChanged carries Celsius. A limit the mode does not use keeps the struct's
// default.
PseudoColorMode ToolBar::currentPseudoColorMode() const
{
    PseudoColorMode result;
    // With no current row in the list, the mode last loaded, applied or reset is used instead.
    result.mode = m_pPseudoColorCob->currentData().isValid() ? m_pPseudoColorCob->currentData().toInt() : m_paletteMode;
    // The modes fall into three sets: 32 and 37 have a lower limit, 33 and 36 an upper one, and
    // 34, 35 and 38 both. Mode 33 with 80.0 in the upper edit gives maxTemp 80 and leaves minTemp
    // alone. The same split recurs in applyPseudoColorMode, showThresholdEdits and
    // rememberThresholds, so a new mode has to be added to each of them.
    switch (result.mode) {
    case 32:
    case 37:
        result.minTemp = float(m_pMinTempEdit->value());
        break;
    case 33:
    case 36:
        result.maxTemp = float(m_pMaxTempEdit->value());
        break;
    case 34:
    case 35:
    case 38:
        result.maxTemp = float(m_pMaxTempEdit->value());
        result.minTemp = float(m_pMinTempEdit->value());
        break;
    default:
        break;
    }
    return result;
}

int ToolBar::currentShowMode() const
{
    return m_pShowModeComboBox->showMode();
}

// Three pairs, high before low, in the display unit: the single limits, the interval of modes 34
// and 38, and the pair of mode 35. Readers depend on the positions.
QVector<float> ToolBar::thresholds() const
{
    return {m_highThreshold, m_lowThreshold, m_intervalHigh, m_intervalLow, m_heatHigh, m_heatLow};
}

int ToolBar::applicationMode() const
{
    TServer* server = applicationPointer();
    // Reads as 0 while the server or its context does not exist, which updateToolModeLimits treats
    // as "no limits to apply".
    return server && server->context() ? server->context()->mode : 0;
}

// ---------------------------------------------------------------- tools

void ToolBar::warnRuleLimit()
{
    BrixControl::CModalTipDialog::ShowMessageWarn(toolBarText("TheNumberOfRulesReachesAnUpperLimit"), 0, parentWidget());
}

// Common path of the point, line, fold line, rectangle and polygon tools. Picking the tool already
// in use switches it off, and a full rule list refuses the tool; both end in the arrow mode.
void ToolBar::chooseTool(int mode)
{
    // Checked before the rule limit, so a tool can still be left without a warning once the limit
    // is reached.
    if (m_workMode == mode) {
        m_pArrowModeBtn->click();
        return;
    }
    if (!canAddRule(m_materialModel)) {
        warnRuleLimit();
        // The click has already checked the refused tool's button. Clicking the arrow unchecks it
        // through the group and emits mode 0, so bar and work area agree again.
        m_pArrowModeBtn->click();
        return;
    }
    // The other tools count on the user's click having checked their button; the point button is
    // checked explicitly.
    if (mode == 2)
        m_pDrawPtRuleBtn->setChecked(true);
    // m_workMode is not touched here. It changes when the work area confirms through
    // onCenterWorkAreaModeChanged, so a mode that was not taken up does not count as active.
    emit signalWorkModeSelected(mode);
}

// Also the common way out for other methods: they call click() on the arrow button, which both
// checks it in the group and arrives here.
void ToolBar::onArrowModeSelected()
{
    emit signalWorkModeSelected(0);
}

void ToolBar::onDrawPtRuleSelected()
{
    chooseTool(2);
}

void ToolBar::onDrawLineSelected()
{
    chooseTool(3);
}

void ToolBar::onDrawFoldLineRuleSelected()
{
    chooseTool(4);
}

void ToolBar::onDrawRectSelected()
{
    chooseTool(7);
}

void ToolBar::onDrawPolygonSelected()
{
    chooseTool(8);
}

void ToolBar::onDrawPtSelected(QAction*)
{
}

void ToolBar::onDrawElliSelected(QAction* action)
{
    // While either shape is active, any choice in the menu leaves the tool. With the circle in use
    // (5), picking the ellipse (6) leads to the arrow, and a second choice then starts the
    // ellipse.
    if (m_workMode == 5 || m_workMode == 6) {
        m_pArrowModeBtn->click();
        return;
    }
    if (!canAddRule(m_materialModel)) {
        warnRuleLimit();
        m_pArrowModeBtn->click();
        return;
    }
    const int mode = action ? action->data().toInt() : 5;
    // Any other number leaves the picture as it is, though it would still be emitted as a mode.
    if (mode == 5 || mode == 6)
        setEllipsePictures(mode);
    // Choosing from a menu does not check the button it hangs from, so it is done here, which also
    // unchecks the previous tool.
    m_pDrawEllipseRuleBtn->setChecked(true);
    emit signalWorkModeSelected(mode);
}

// Not a lasting tool: it asks once for a new difference rule and hands back to the arrow. Without
// a picture, or without capability 3, no rule is requested.
void ToolBar::onDrawTempDiffRuleSelected()
{
    if (!m_materialModel || !m_materialModel->getInterface())
        return;
    if (!capabilityByte(m_materialModel->getCapability(), 3))
        return;
    // Two limits apply, the total number of rules and the number of temperature difference rules.
    // Reaching either gives the same warning.
    if (canAddRule(m_materialModel) && canAddTempDiffRule(m_materialModel))
        emit signalCreateAritRule(ArithmeticKind_Difference);
    else
        warnRuleLimit();
    // With a direct connection the receiver has finished handling the request before the tool
    // changes.
    m_pArrowModeBtn->click();
}

void ToolBar::onDelRuleSelected()
{
    // No limit check as in chooseTool, since deleting cannot add a rule.
    emit signalWorkModeSelected(1);
}

void ToolBar::onDrawingToolSelected(QAbstractButton* button)
{
    // The flag makes the point tool stay active after a point is placed. A click on any tool of
    // the group ends that.
    if (button)
        m_pDrawPtRuleBtn->doubleClicked = false;
}

// Decides what follows a finished drawing. The point tool stays if it was double-clicked and more
// rules fit; in all other cases the arrow takes over, with a warning if the point tool has run
// into the rule limit.
void ToolBar::onResetDrawTool()
{
    if (m_toolGroup && m_toolGroup->checkedButton() == m_pDrawPtRuleBtn) {
        const bool allowed = canAddRule(m_materialModel);
        if (allowed && m_pDrawPtRuleBtn->doubleClicked)
            return;
        if (!allowed)
            warnRuleLimit();
    }
    m_pArrowModeBtn->click();
}

void ToolBar::onCenterWorkAreaModeChanged(int workMode)
{
    // chooseTool and onDrawElliSelected compare against this value to recognise a second click on
    // the active tool.
    m_workMode = workMode;
}

void ToolBar::onClearAllRules()
{
    emit signalClearAllRules();
}

void ToolBar::onSpinToolSelected()
{
}

void ToolBar::onTagToolSelected()
{
}

void ToolBar::onExportReport()
{
    emit signalExportReport();
}

void ToolBar::onRotateBtnClicked()
{
    emit signalRotate();
}

void ToolBar::onMoreClicked()
{
    // The menu is made in initMenus, so it is null before that. popup() returns at once, and the
    // offset leaves a gap of 4 pixels below the button.
    if (m_moreMenu)
        m_moreMenu->popup(m_pMoreBtn->mapToGlobal(m_pMoreBtn->rect().bottomLeft()) + QPoint(0, 4));
}

void ToolBar::onMoreMenuHide()
{
    // The open menu takes the mouse, so the button may miss the pointer leaving and keep its hover
    // look. The made-up leave event, with positions outside the button, clears it.
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1));
    QCoreApplication::sendEvent(m_pMoreBtn, &leave);
}

void ToolBar::onSaveMaterial()
{
}

void ToolBar::onAgcModeChangedStatusBar(AgcMode)
{
}

void ToolBar::onUpDateChartBtn(bool bChecked)
{
    // The state comes from outside and is only being mirrored, so even the toggled signal is held
    // back.
    const QSignalBlocker blocker(m_pChartBtn);
    m_pChartBtn->setChecked(bChecked);
}

void ToolBar::onAgcModeChangedToolBar(QAction* action)
{
    if (action)
        emit signalAgcModeChange(static_cast<AgcMode>(action->data().toInt()));
}

// ---------------------------------------------------------------- capability and limits

void ToolBar::updateToolModeLimits(bool enabled)
{
    // The counts per rule type apply in application mode 1 alone. In other modes the enabled
    // states set by the caller stay as they are.
    if (applicationMode() != 1)
        return;
    int points = 0;
    int lines = 0;
    int rectangles = 0;
    if (m_materialModel) {
        for (const auto& rule : m_materialModel->getRules()) {
            const int type = m_materialModel->getRuleType(rule.first);
            // Each comparison adds 1 or 0, so one pass over the rules counts three types.
            points += type == RuleType_Point;
            lines += type == RuleType_Line;
            rectangles += type == RuleType_Rectangle;
        }
    }
    // At most 10 points, 1 line and 4 rectangles. With 10 points and 3 rectangles the point button
    // goes off while the rectangle button stays on. Deleting a rule enables its button again on
    // the next call.
    m_pDrawPtRuleBtn->setEnabled(enabled && points < 10);
    m_pDrawLineRuleBtn->setEnabled(enabled && lines < 1);
    m_pDrawRectRuleBtn->setEnabled(enabled && rectangles < 4);
    // A disabled point button could otherwise stay the active tool. The click emits work mode 0
    // unless the caller has blocked the bar's signals.
    if (points == 10)
        m_pArrowModeBtn->click();
}

void ToolBar::applyCapability(const MaterialCapability& capability)
{
    // onDrawTempDiffRuleSelected tests the same byte again before it asks for a rule.
    m_pDrawTempDiffRuleBtn->setEnabled(capabilityByte(capability, 3));
    // Show modes 1 to 4 need both bytes. Mode 0 is not switched here and stays available.
    const bool fusion = capabilityByte(capability, 6) && capabilityByte(capability, 7);
    for (int mode : {1, 4, 2, 3})
        m_pShowModeComboBox->setModeEnabled(mode, fusion);
    m_pImagingAlgorithmComboBox->setEnabled(capabilityByte(capability, 4));
    const bool all = capabilityByte(capability, 4) && capabilityByte(capability, 2) && capabilityByte(capability, 0);
    // The save button is left out on purpose of its own state: setSaveEnabled controls it, and the
    // reset turns it off.
    for (QWidget* widget :
         {static_cast<QWidget*>(m_pArrowModeBtn), static_cast<QWidget*>(m_pDrawPtRuleBtn),
          static_cast<QWidget*>(m_pDrawLineRuleBtn), static_cast<QWidget*>(m_pDrawFoldLineRuleBtn),
          static_cast<QWidget*>(m_pDrawRectRuleBtn), static_cast<QWidget*>(m_pDrawEllipseRuleBtn),
          static_cast<QWidget*>(m_pDrawPolygonRuleBtn), static_cast<QWidget*>(m_pDelRuleBtn),
          static_cast<QWidget*>(m_pClearRulesBtn), static_cast<QWidget*>(m_pSetDisplayBtn),
          static_cast<QWidget*>(m_pSpinBtn), static_cast<QWidget*>(m_pTagBtn), static_cast<QWidget*>(pRotateBtn),
          static_cast<QWidget*>(m_pSaveAsBtn), static_cast<QWidget*>(m_pMoreBtn), static_cast<QWidget*>(m_pChartBtn)})
        widget->setEnabled(all);
    for (QWidget* widget : {static_cast<QWidget*>(m_pPseudoColorCob), static_cast<QWidget*>(m_zoomSlider),
                            static_cast<QWidget*>(m_pShowModeComboBox)}) {
        // These disappear altogether when the capabilities are lacking, while the buttons above
        // stay visible but disabled.
        widget->setEnabled(all);
        widget->setVisible(all);
    }
    // Only the enabled state is set, because whether an edit is visible depends on the palette
    // mode and is decided by showThresholdEdits.
    m_pMinTempEdit->setEnabled(all);
    m_pMaxTempEdit->setEnabled(all);
    m_pImagingAlgorithmComboBox->setEnabled(capabilityByte(capability, 4));
    m_pImagingAlgorithmComboBox->setVisible(capabilityByte(capability, 4));
    // Has to come last: the loop above enables the point, line and rectangle buttons regardless of
    // count, and this takes back those that are full.
    updateToolModeLimits(all);
}

void ToolBar::onSetAllBtnEnabled(bool bEnable)
{
    // Enabling without an open picture has the same effect as disabling: a default capability
    // record is applied, so both cases run through the same code.
    if (bEnable && m_materialModel && m_materialModel->getInterface())
        applyCapability(m_materialModel->getCapability());
    else
        applyCapability(MaterialCapability());
}

// Reacts to changes in the picture's rules and data. Palette, show mode and thresholds are not
// reread here; that is left to onParamSettingModelInited.
void ToolBar::onDataChanged(const QObject*)
{
    if (!m_materialModel || !m_paramModel)
        return;
    MaterialCapability capability;
    {
        const QSignalBlocker blocker(this);
        if (m_materialModel->getInterface())
            capability = m_materialModel->getCapability();
        m_pImagingAlgorithmComboBox->setEnabled(capabilityByte(capability, 4));
    }
    // Stands outside the blocker's scope, so if the tenth point makes it click the arrow, the work
    // area does hear of the new mode.
    updateToolModeLimits(capabilityByte(capability, 4) && capabilityByte(capability, 2) &&
                         capabilityByte(capability, 0));
}

// ---------------------------------------------------------------- palette and thresholds

void ToolBar::selectPaletteEntry(int type)
{
    // While the list previews the row under the mouse, its selection is left alone, so an update
    // from the model does not disturb the preview.
    if (m_pPseudoColorCob->isHoverPreview())
        return;
    // setCurrentData takes the row found by indexOfData and not the palette type, whatever its
    // name suggests.
    const int index = m_pPseudoColorCob->indexOfData(plainPaletteType(type));
    // This merely shows the model's state. Unblocked, a change would reach onPseudoColorChanged,
    // which overwrites the threshold edits and emits the palette as if the user had picked it.
    const QSignalBlocker blocker(m_pPseudoColorCob);
    m_pPseudoColorCob->setCurrentData(index);
}

// Loads the whole bar from the open picture. Capabilities come first, then show mode and
// algorithm, then default thresholds, and last the picture's own thresholds, which replace the
// defaults of its mode.
void ToolBar::onParamSettingModelInited()
{
    if (!m_materialModel || !m_paramModel)
        return;
    // Lasts to the end of the method. Slots of the bar still run when its child widgets change,
    // but nothing they emit gets out, so loading a picture does not send its own settings back as
    // changes.
    const QSignalBlocker blocker(this);
    if (!m_materialModel->getInterface()) {
        onResetToolBar();
        return;
    }
    const MaterialCapability capability = m_materialModel->getCapability();
    applyCapability(capability);
    const ImageProcessParam param = m_materialModel->getImageProcessParam();
    m_pImagingAlgorithmComboBox->setEnabled(capabilityByte(capability, 4));

    const bool fused = capabilityByte(capability, 6) && capabilityByte(capability, 7);
    // A picture lacking either fusion byte is shown in mode 0, whatever the parameter model holds.
    m_pShowModeComboBox->setShowMode(fused ? m_paramModel->getShowMode() : 0);
    m_pShowModeComboBox->setMixAlpha(m_paramModel->getBlendAlpha());
    // Follows applyCapability, which also sets the palette list's enabled state, and setShowMode,
    // whose result it reads.
    updatePaletteEnabled();

    // A negative index means the flag matches no entry, and the selection then stays. Setting the
    // index runs onImageAlgorithmChanged, which renews the tooltip while its signal is blocked.
    if (const int algorithm = imagingAlgorithmIndex(param.agcFlag); algorithm >= 0)
        m_pImagingAlgorithmComboBox->setCurrentIndex(algorithm);

    const int unit = InternationalSetting().tempUnit();
    setEditRanges(unit);

    const RuleResult global = m_materialModel->getGlobalRuleResult();
    // A quarter of the picture's temperature span. From 20 to 40 degrees q is 5, so the default
    // interval is the middle half, 25 to 35.
    const float q = (global.fMaxTemp - global.fMinTemp) * 0.5f * 0.5f;
    // q is added in Celsius and the sum is converted afterwards. Converting q by itself would be
    // wrong in Fahrenheit, where the offset of 32 would be added to a difference.
    const auto display = [unit](double celsius) {
        return float(convertTemperature(celsius, InternationalSetting::Celsius, unit));
    };
    // The one-sided modes start from the average temperature, so a newly chosen one divides the
    // picture at its mean.
    m_highThreshold = m_lowThreshold = display(global.fAvgTemp);
    m_intervalLow = m_heatLow = display(global.fMinTemp + q);
    m_intervalHigh = m_heatHigh = display(global.fMaxTemp - q);
    m_paletteMode = param.paletteIndex;

    const int type = param.paletteIndex;
    // A plain palette has no limits, so the edits go. The defaults computed above stay remembered
    // for when the user picks a mode that needs them.
    if (param.isColouring == 0) {
        m_pMinTempEdit->hide();
        m_pMaxTempEdit->hide();
        m_pMaxMinLine->hide();
        selectPaletteEntry(type);
    } else if (param.isColouring == 1) {
        selectPaletteEntry(type);
        // The record keeps the upper limit in paletteValue1 and the lower one in paletteValue2,
        // both in Celsius.
        const float low = display(param.paletteValue2);
        const float high = display(param.paletteValue1);
        // Raises valueChanged but not editingFinished, so onTempEditFinished does not run.
        m_pMinTempEdit->setValue(low);
        m_pMaxTempEdit->setValue(high);
        if (type >= 32 && type <= 38) {
            showThresholdEdits(type);
            // Overwrites the defaults with the picture's own limits for this mode's set only. For
            // type 33 the upper single limit is replaced and both intervals keep their defaults.
            // The values passed are the converted ones, not the rounded ones of the edits.
            rememberThresholds(type, high, low);
        } else {
            qDebug() << "unknow AlarmColor Type.";
        }
        m_paletteMode = type;
    }
    m_pPseudoColorCob->setToolTip(m_pPseudoColorCob->currentText());
}

// Counterpart of the conversion used for display. The unit is read from the settings at each call,
// so the value must already be in the current unit.
float ToolBar::displayToCelsius(double value) const
{
    return float(convertTemperature(value, InternationalSetting().tempUnit(), InternationalSetting::Celsius));
}

// Applies a mode the user picked: shows the edits it needs, fills them from the thresholds
// remembered for its set, and emits the result in Celsius. Coming back to a mode therefore
// restores the limits last used with it.
void ToolBar::applyPseudoColorMode(int mode)
{
    PseudoColorMode result;
    result.mode = mode;
    // Modes without limits; both edits are hidden and the result keeps the struct's default
    // temperatures. 39 is the value the reset leaves behind and has no row in the list.
    if ((mode >= 0 && mode <= 15) || mode == 39) {
        showThresholdEdits(mode);
    } else if (mode == 32 || mode == 37) {
        showThresholdEdits(mode);
        m_pMinTempEdit->setValue(m_lowThreshold);
        // The upper edit is hidden in these modes, and zeroing it removes a limit left by an
        // earlier mode. In Kelvin the range turns the 0 into 0.1.
        m_pMaxTempEdit->setValue(0);
        // Converted from the remembered value and not from the edit, which has rounded it to one
        // decimal. In Fahrenheit 98.6 goes out as 37.
        result.minTemp = displayToCelsius(m_lowThreshold);
    } else if (mode == 33 || mode == 36) {
        showThresholdEdits(mode);
        m_pMaxTempEdit->setValue(m_highThreshold);
        m_pMinTempEdit->setValue(0);
        result.maxTemp = displayToCelsius(m_highThreshold);
    } else if (mode == 34 || mode == 38 || mode == 35) {
        // Mode 35 has a pair of its own, while 34 and 38 share one, so switching between those two
        // keeps the interval.
        const float low = mode == 35 ? m_heatLow : m_intervalLow;
        const float high = mode == 35 ? m_heatHigh : m_intervalHigh;
        showThresholdEdits(mode);
        m_pMinTempEdit->setValue(low);
        m_pMaxTempEdit->setValue(high);
        result.maxTemp = displayToCelsius(high);
        result.minTemp = displayToCelsius(low);
    }
    // Stored before the signal goes out, so a receiver that asks the bar in turn finds the new
    // mode.
    m_paletteMode = mode;
    emit signalPseudoColorChanged(result);
}

void ToolBar::onPseudoColorChanged(QVariant qvar)
{
    applyPseudoColorMode(qvar.toInt());
    m_pPseudoColorCob->setToolTip(m_pPseudoColorCob->currentText());
}

void ToolBar::onPseudoColorActionChanged(QAction* action)
{
    if (!action)
        return;
    // A mode without a row is ignored. Signals are not blocked as in selectPaletteEntry, so a
    // change reported by the list goes on to onPseudoColorChanged.
    const int index = m_pPseudoColorCob->indexOfData(action->data().toInt());
    if (index >= 0)
        m_pPseudoColorCob->setCurrentData(index);
}

void ToolBar::showThresholdEdits(int mode)
{
    const bool low = mode == 32 || mode == 37 || mode == 34 || mode == 38 || mode == 35;
    const bool high = mode == 33 || mode == 36 || mode == 34 || mode == 38 || mode == 35;
    m_pMinTempEdit->setVisible(low);
    m_pMaxTempEdit->setVisible(high);
    // The dash belongs between two edits, so it shows only when both do.
    m_pMaxMinLine->setVisible(low && high);
}

// Stores limits, in the display unit, in the set that applyPseudoColorMode reads for the same
// mode. A value the mode does not use is dropped: for 33 the lower one is ignored, so the zero in
// the hidden edit cannot overwrite m_lowThreshold.
void ToolBar::rememberThresholds(int mode, float high, float low)
{
    switch (mode) {
    case 33:
    case 36:
        m_highThreshold = high;
        break;
    case 34:
    case 38:
        m_intervalHigh = high;
        m_intervalLow = low;
        break;
    case 35:
        m_heatHigh = high;
        m_heatLow = low;
        break;
    case 32:
    case 37:
        m_lowThreshold = low;
        break;
    default:
        break;
    }
}

// Runs for either edit and always reads both. The limits are remembered first and then emitted in
// Celsius.
void ToolBar::onTempEditFinished()
{
    const int mode = m_pPseudoColorCob->currentData().toInt();
    float high = float(m_pMaxTempEdit->value());
    const float low = float(m_pMinTempEdit->value());
    // An upper limit below the lower one is raised to it, whichever edit was changed: 50 and 40
    // become 50 and 50. The corrected value is written back so that edit, memory and signal agree.
    if ((mode == 34 || mode == 35 || mode == 38) && high < low) {
        high = low;
        const QSignalBlocker blocker(m_pMaxTempEdit);
        m_pMaxTempEdit->setValue(high);
    }
    if (mode >= 32 && mode <= 38)
        rememberThresholds(mode, high, low);
    PseudoColorMode result;
    result.mode = mode;
    // Both edits are converted, including one that is hidden. In modes 33 and 36 minTemp thus
    // carries the hidden lower edit's value and not the struct's default.
    result.maxTemp = displayToCelsius(high);
    result.minTemp = displayToCelsius(low);
    emit signalPseudoColorChanged(result);
}

void ToolBar::onTempChanged(double)
{
    const int mode = m_pPseudoColorCob->currentData().toInt();
    if ((mode == 34 || mode == 35) && m_pMaxTempEdit->value() < m_pMinTempEdit->value())
        m_pMaxTempEdit->setValue(m_pMinTempEdit->value());
}

// Changes the unit of everything the bar shows or remembers. The caller must pass the unit the
// remembered thresholds are really in, as nothing stored with them tells it.
void ToolBar::onUpdateTempUnit(InternationalSetting::TempUnitEnum previous, InternationalSetting::TempUnitEnum current)
{
    if (!m_materialModel)
        return;
    // The temperatures stay the same and only their notation changes, so no signal should leave
    // the bar.
    const QSignalBlocker blocker(this);
    const QString suffix = QStringLiteral(" ") + temperatureUnitSymbol(current);
    m_pMinTempEdit->setSuffix(suffix);
    m_pMaxTempEdit->setSuffix(suffix);
    // Must precede setValue, which clamps to the current range: 50000 degrees Celsius is 90032 in
    // Fahrenheit and would be cut to 50000 under the old limits.
    setEditRanges(current);
    // The edits are refilled from the picture's Celsius values and not by converting the numbers
    // shown, so rounding to one decimal does not add up over repeated changes of unit.
    const ImageProcessParam param = m_materialModel->getImageProcessParam();
    m_pMinTempEdit->setValue(convertTemperature(param.paletteValue2, InternationalSetting::Celsius, current));
    m_pMaxTempEdit->setValue(convertTemperature(param.paletteValue1, InternationalSetting::Celsius, current));
    // These six exist in the display unit alone, so they are converted from the previous unit: 25
    // in Celsius becomes 77 in Fahrenheit.
    for (float* value : {&m_highThreshold, &m_lowThreshold, &m_intervalHigh, &m_intervalLow, &m_heatHigh, &m_heatLow})
        *value = float(convertTemperature(*value, previous, current));
}

void ToolBar::updatePaletteEnabled()
{
    // Show mode 3 is the one in which no palette can be chosen.
    m_pPseudoColorCob->setEnabled(m_pShowModeComboBox->showMode() != 3);
}

void ToolBar::onShowModeChanged(mint32 iShowMode)
{
    updatePaletteEnabled();
    emit signalShowModeChanged(iShowMode);
}

void ToolBar::onShowModeActionChanged(QAction* action)
{
    if (!action)
        return;
    m_pShowModeComboBox->setShowMode(action->data().toInt());
    emit signalShowModeChanged(action->data().toInt());
}

void ToolBar::onImageAlgorithmChanged(int)
{
    // Sends the item's data and not its row, so the rows could be reordered without changing what
    // receivers get.
    emit signalImageAlgorithmChanged(m_pImagingAlgorithmComboBox->currentData().toInt());
    m_pImagingAlgorithmComboBox->setToolTip(m_pImagingAlgorithmComboBox->currentText());
}

void ToolBar::onImageAlgorithmActionChanged(QAction* action)
{
    if (!action)
        return;
    // Looks the value up among the items' data; an unknown one changes nothing. Selecting the row
    // already current emits nothing, as QComboBox reports changes only.
    const int index = m_pImagingAlgorithmComboBox->findData(action->data());
    if (index >= 0)
        m_pImagingAlgorithmComboBox->setCurrentIndex(index);
}

// ---------------------------------------------------------------- reset and the tag popup

void ToolBar::onResetToolBar()
{
    // click() has no effect on a disabled button, so the arrow is enabled for the click and then
    // disabled with the rest. The click ends the active tool and emits work mode 0, except when
    // called from onParamSettingModelInited, which has blocked the signals.
    m_pArrowModeBtn->setEnabled(true);
    m_pArrowModeBtn->click();
    for (QWidget* widget :
         {static_cast<QWidget*>(m_pArrowModeBtn), static_cast<QWidget*>(m_pDrawPtRuleBtn),
          static_cast<QWidget*>(m_pDrawLineRuleBtn), static_cast<QWidget*>(m_pDrawFoldLineRuleBtn),
          static_cast<QWidget*>(m_pDrawRectRuleBtn), static_cast<QWidget*>(m_pDrawEllipseRuleBtn),
          static_cast<QWidget*>(m_pDrawPolygonRuleBtn), static_cast<QWidget*>(m_pDrawTempDiffRuleBtn),
          static_cast<QWidget*>(m_pDelRuleBtn), static_cast<QWidget*>(m_pClearRulesBtn),
          static_cast<QWidget*>(m_pSetDisplayBtn), static_cast<QWidget*>(m_pChartBtn), static_cast<QWidget*>(m_pSpinBtn),
          static_cast<QWidget*>(m_pTagBtn), static_cast<QWidget*>(pRotateBtn), static_cast<QWidget*>(m_pSaveAsBtn),
          static_cast<QWidget*>(m_pSaveBtn), static_cast<QWidget*>(m_pMoreBtn)})
        widget->setEnabled(false);
    m_pChartBtn->setChecked(false);
    // These are hidden as well as disabled. applyCapability shows the lists and the zoom slider
    // again, and showThresholdEdits the edits and the dash.
    for (QWidget* widget : {static_cast<QWidget*>(m_pPseudoColorCob), static_cast<QWidget*>(m_zoomSlider),
                            static_cast<QWidget*>(m_pMaxMinLine), static_cast<QWidget*>(m_pMinTempEdit),
                            static_cast<QWidget*>(m_pMaxTempEdit), static_cast<QWidget*>(m_pShowModeComboBox),
                            static_cast<QWidget*>(m_pImagingAlgorithmComboBox)}) {
        widget->setEnabled(false);
        widget->hide();
    }
    m_paletteMode = 39;
    // The zeros hold until the next picture is loaded, when onParamSettingModelInited derives new
    // defaults from its temperatures.
    m_highThreshold = m_lowThreshold = m_intervalHigh = m_intervalLow = m_heatHigh = m_heatLow = 0.0f;
}

bool ToolBar::eventFilter(QObject* watched, QEvent* event)
{
    // A disabled tag button opens nothing. The popup pointer is tested because it is created in
    // initMenus.
    if (watched == m_pTagBtn && m_pTagBtn->isEnabled() && event->type() == QEvent::HoverEnter && m_colorTagPopup) {
        m_colorTagPopup->move(m_pTagBtn->mapToGlobal(m_pTagBtn->rect().bottomLeft()) + QPoint(0, 4));
        m_colorTagPopup->show();
        m_pTagBtn->setFocus(Qt::ActiveWindowFocusReason);
        // The hover event ends here and does not reach the button. Other events take the base
        // class's path.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace Tarvik
