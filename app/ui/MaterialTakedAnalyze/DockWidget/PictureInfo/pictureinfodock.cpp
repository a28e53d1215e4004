/*
 * Builds a dock that shows the current picture of a model with its name, remark and data rows, and
 * fills it again when the model or a unit changes. Model and unit slots do not touch the widgets'
 * rows themselves: they go through requestRefresh, which posts refreshInformation. That resets the
 * dock, reads the model and shows a row when it has a value. The row table drives both setupForm
 * and the titles, so setupForm has to run before anything uses m_rows. An edited remark leaves as
 * a signal and is not written to the model here.
 */
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/pictureinfodock.h"

#include "app/control/material/takedmaterial.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/pictureinforesources.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/remarkfieldtextedit.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/voiceremark.h"
#include "app/ui/settings/languagesettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "core/posting/posting.h"
#include "core/tags/colortags.h"
#include "core/units/units.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixviews.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace Tarvik {

namespace {

const char* const kPlaceholderPicture = ":/Editor/Button/Images/Button/img_picture.svg";
const char* const kNoTagIcon = ":/Editor/Label/Images/label/label_no.svg";
// Compared with runningLanguage() in refreshInformation; the thermal resolution row is shown under
// this language alone.
constexpr int kChineseLanguage = 25;

// How setupForm sizes a title: natural keeps the label's defaults, fixed is 150 by 16, and the
// remark title is 150 wide but free in height, to stand beside a text of several lines.
enum TitleSize { NaturalTitle, FixedTitle, RemarkTitle };
// A line value is 16 high and its text width is ignored by the layout; a remark value ignores the
// width too but may grow in height.
enum ValueSize { NaturalValue, LineValue, RemarkValue };

// The fixed part of one row: where it stands, how its two labels are named and how they are sized.
// The array index selects the entry in m_rows, so a new row needs its entry at the same place as
// its enumerator.
struct RowForm
{
    int gridRow;
    const char* titleName;
    // The source text of the title. QT_TRANSLATE_NOOP only marks it for translation; the
    // constructor looks it up at run time with translate() in the same context.
    const char* key;
    const char* valueName;
    TitleSize title;
    ValueSize value;
    bool plainText; // the value is a text read from the file
};

// The rows that show a value read from the picture (the remark has its own rule).
const PictureInfoDock::Row kValueRows[] = {
    PictureInfoDock::ShootTimeRow,     PictureInfoDock::RawResolutionRow,     PictureInfoDock::ThermalResolutionRow,
    PictureInfoDock::VisibleResolutionRow, PictureInfoDock::SuperResolutionRow, PictureInfoDock::TempRangeRow,
    PictureInfoDock::AltitudeRow,      PictureInfoDock::PositionRow,          PictureInfoDock::DirectionRow,
    PictureInfoDock::LensRow,          PictureInfoDock::ManufacturerRow,      PictureInfoDock::MagnificationRow,
    PictureInfoDock::ExtraInfoRow,     PictureInfoDock::DeviceModelRow,       PictureInfoDock::SerialNumberRow,
    PictureInfoDock::AssetNumberRow,   PictureInfoDock::KindRow,              PictureInfoDock::CreatedRow,
    PictureInfoDock::ModifiedRow,      PictureInfoDock::NormalResolutionRow};

// In the order of PictureInfoDock::Row.
const RowForm kRowForms[PictureInfoDock::RowCount] = {
    {0, "TextRemarkLabel", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "Remark"), "TextRemarkTextEdit", RemarkTitle, RemarkValue, true},
    {2, "materialTypeLabel", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "TechnologyName"), "materialTypeLabelVaule", NaturalTitle, NaturalValue, false},
    {3, "label1", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "ShootingTimemNWeGOCiNp"), "ShootTimeLabel", FixedTitle, LineValue, false},
    {4, "rawLabelTitle", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "IR ResolutionName"), "rawLabel", NaturalTitle, NaturalValue, false},
    {5, "jpgResolutionLabel", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "ThenormalphotoresName"), "jpgResolutionLabelValue", NaturalTitle, NaturalValue, false},
    {6, "label2", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "ThermalImagingResoluoIhMFML"), "ThermalResolutionLabel", FixedTitle, LineValue, false},
    {7, "pPseudoColResLabel", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "SuperresolutionwojPMVbcKW"), "pPseudoColSuperResolution", FixedTitle, LineValue, false},
    {8, "label3", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "The visible light reName"), "VisionResolutionLabel", FixedTitle, LineValue, false},
    {10, "label4", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "Steaming the temperaName"), "TempRangeLabel", FixedTitle, LineValue, false},
    {11, "label5", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "AtAnAltitudeOfRvGUZsUzNc"), "AltitudeLabel", FixedTitle, LineValue, false},
    {13, "label6", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "LatitudeAndLongitude"), "LatitudeLongitudeLabel", FixedTitle, LineValue, false},
    {14, "directionNameLabel", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "Direction"), "directionValueLabel", FixedTitle, LineValue, false},
    {15, "label7", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "WideAngleDegreeWDtqMWxiNv"), "LansLabel", FixedTitle, LineValue, false},
    {16, "label8", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "TheManufacturerhClkLIXOSH"), "ManufacturerLabel", FixedTitle, LineValue, true},
    {17, "label9", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "MagnificationOfLensName"), "TimesMirrorLabel", FixedTitle, LineValue, false},
    {18, "pBiometricInformationLabel", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "WdnqNnEvTEhIUImeLz"), "pBiometricInformationTextLabel", FixedTitle, LineValue, true},
    {19, "deviceModelTitleLabel", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "InstrumentModelgIjAkWrhgo"), "deviceModelLabel", NaturalTitle, LineValue, true},
    {20, "serialNumberLabel", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "TheSerialNumberuFqfkekG"), "serialNumberLabelValue", NaturalTitle, NaturalValue, true},
    {21, "AssetIDLabel", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "TheassetnumberName"), "AssetIDLabelValue", NaturalTitle, NaturalValue, true},
    {22, "createDateLabel", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "CreationTimedniEGhIl"), "createDateLabelValue", NaturalTitle, NaturalValue, false},
    {23, "modificationDateLabel", QT_TRANSLATE_NOOP("Tarvik::PictureInfoDock", "ModerndateName"), "modificationDateLabelValue", NaturalTitle, NaturalValue, false},
};

// Absolute comparison: 0.00005 counts as 0, 0.001 does not. NaN is near nothing, so callers for
// which NaN means a missing value test it separately.
bool nearValue(float value, float target)
{
    return std::fabs(value - target) < 1e-4f;
}

// The language the program runs in, from the language setting item; 0 when missing.
int runningLanguage()
{
    QCoreApplication* app = QCoreApplication::instance();
    auto* manager = app ? app->findChild<SettingManager*>(QStringLiteral("SettingManager"), Qt::FindDirectChildrenOnly) : nullptr;
    // The cast gives null when the item is of another type, which ends in 0 just like a missing
    // manager.
    auto* item = manager ? qobject_cast<LanguageSettingItem*>(manager->settingItem(3)) : nullptr;
    return item ? item->currentLanguage() : 0;
}

// Both flags must be set; one alone does not bring up the remark button or the resolution and
// temperature rows.
bool isRadiometric(const MaterialCapability& capability)
{
    return capability.byRadiometric && capability.byRadiometric2;
}

QString sizeText(const MaterialSize& size)
{
    return resolutionText(unsigned(size.width), unsigned(size.height));
}

bool hasSize(const MaterialSize& size)
{
    return size.width > 0 && size.height > 0;
}

} // namespace

PictureInfoDock::PictureInfoDock(QWidget* parent) : SlotCombineWidget(parent)
{
    ensurePictureInfoResources();
    // Creates the labels, buttons and scroll area that the rest of the constructor configures.
    setupForm();

    m_scrollArea->setScrollBarAlwaysShow(true);
    // A QWidget subclass draws the background of its style sheet only with this attribute; without
    // it the dark colour set in setupForm would not appear.
    setAttribute(Qt::WA_StyledBackground);
    // showPicture already scales the pixmap with its proportions kept; scaled contents would
    // stretch it to the label's shape.
    m_pictureLabel->setScaledContents(false);
    m_colorTagButton->setIcon(QIcon(QString::fromLatin1(kNoTagIcon)));
    m_colorTagButton->setToolTip(QCoreApplication::translate("Tarvik::PictureInfoDock", "Tag"));
    m_nameLabel->clear();
    for (int row = 0; row < RowCount; ++row) {
        const QString title = QCoreApplication::translate("Tarvik::PictureInfoDock", kRowForms[row].key);
        m_rows[row].title->setText(title);
        // Many titles are fixed at 150 pixels, so a longer translation is cut off; the tool tip
        // still gives it in full.
        m_rows[row].title->setToolTip(title);
    }
    // This hides the row from the start; refreshInformation tests isNeutral() again for it, or the
    // first picture with a manufacturer would bring it back.
    if (BrandkitSpace::Brandkit::isNeutral()) {
        m_rows[ManufacturerRow].title->hide();
        m_rows[ManufacturerRow].value->hide();
    }
    m_voiceButton->setToolTip(QCoreApplication::translate("Tarvik::PictureInfoDock", "VoiceNoteWftBILGdd"));
    m_textButton->setToolTip(QCoreApplication::translate("Tarvik::PictureInfoDock", "TheTextRemarksMRIZhdaCec"));
    m_voiceButton->hide();
    m_textButton->hide();
    setRowVisible(RemarkRow, false);

    m_remarkEditor = new RemarkFieldTextEdit(this);
    m_remarkEditor->setTextEditType(1);
    // The window flag makes the editor a top-level window although the dock is its parent: move()
    // then takes screen coordinates, while the dock still deletes it.
    m_remarkEditor->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    m_remarkEditor->setMaxNum(200);
    m_remarkEditor->adjustSize(); // its size is known before it is first placed at the cursor
    m_remarkEditor->hide();

    m_voiceRemark = new VoiceRemark(VoiceRemarkSource_WorkCollection, this);
    m_voiceRemark->setObjectName(QStringLiteral("VoiceRemark"));
    // A popup closes by itself on a click outside it, so no slot here has to hide it.
    m_voiceRemark->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_voiceRemark->hide();

    connect(m_textButton, &QPushButton::clicked, this, &PictureInfoDock::onTextRemarkToolButton);
    // Leaving the editor is what ends an edit; there is no separate confirm step in this dock.
    connect(m_remarkEditor, &BrixControl::CTextEdit::SignalFousOut, this, &PictureInfoDock::onEditTextRemarkFinish);
    connect(m_voiceButton, &QPushButton::clicked, this, &PictureInfoDock::onVoiceRemarkToolButton);
    // Runs with no model set yet: it puts up the placeholder and the plain tag icon, and the
    // remark update returns at once.
    onResetWidget();
    // No picture yet: no row has a value, so none lists its bare title.
    for (Row row : kValueRows)
        setRowVisible(row, false);
}

PictureInfoDock::~PictureInfoDock() = default;

// Builds the widget tree: a scroll area holding one column, with the header (picture, tag, name,
// buttons) above the grid of rows. It leaves its results in the member pointers and in m_rows. The
// object names of the dock, the scroll area, its contents and the tag button are also style sheet
// selectors, so renaming one drops its style.
void PictureInfoDock::setupForm()
{
    setObjectName(QStringLiteral("PictureInfoDock"));
    resize(405, 695);
    setWindowTitle(QCoreApplication::translate("Tarvik::PictureInfoDock", "PictureInfoDock"));

    auto* outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new BrixControl::CScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // The contents follow the viewport's width, which lets the value labels take whatever the
    // title column leaves.
    m_scrollArea->setWidgetResizable(true);
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // The dock's dark window colour behind the white texts; the scroll area shows it through.
    setStyleSheet(QStringLiteral("QWidget#PictureInfoDock { background: #20252D; }"
                                 " QScrollArea#scrollArea, QWidget#scrollAreaWidgetContents"
                                 " { background: transparent; border: none; }"));
    // Otherwise the viewport would fill itself with its palette colour and cover the dock's
    // background.
    m_scrollArea->viewport()->setAutoFillBackground(false);
    auto* contentsGrid = new QGridLayout(contents);
    contentsGrid->setObjectName(QStringLiteral("gridLayout"));
    contentsGrid->setSpacing(6);
    contentsGrid->setContentsMargins(11, 11, 11, 11);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(9);
    auto* column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(6);
    column->setContentsMargins(0, 0, 0, 0);

    // Header: picture above the tag, name and remark buttons.
    m_header = new QWidget(contents);
    m_header->setObjectName(QStringLiteral("widget"));
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* headerLayout = new QVBoxLayout(m_header);
    headerLayout->setObjectName(QStringLiteral("verticalLayout"));
    headerLayout->setSpacing(0);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    m_pictureLabel = new QLabel(m_header);
    m_pictureLabel->setObjectName(QStringLiteral("VisionPicLabel"));
    m_pictureLabel->setAlignment(Qt::AlignCenter);
    m_pictureLabel->setMinimumSize(1, 1);
    // A label normally asks for the size of its pixmap and could then not shrink below the last
    // picture. With the hint ignored and a minimum of 1 by 1, the header's fixed size alone
    // decides the room.
    m_pictureLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    headerLayout->addWidget(m_pictureLabel, 1);
    auto* nameRow = new QHBoxLayout;
    nameRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    nameRow->setSpacing(6);
    m_colorTagButton = new QPushButton(m_header);
    m_colorTagButton->setObjectName(QStringLiteral("colorTagButton"));
    m_colorTagButton->setFixedSize(20, 20);
    // Only the tag's icon: no frame or padding of the program's push buttons.
    m_colorTagButton->setStyleSheet(QStringLiteral(
        "QPushButton#colorTagButton { min-width: 20px; max-width: 20px; min-height: 20px; max-height: 20px;"
        " padding: 0px; border: none; background: transparent; }"));
    nameRow->addWidget(m_colorTagButton);
    m_nameLabel = new QLabel(m_header);
    m_nameLabel->setObjectName(QStringLiteral("PicNameLabel"));
    m_nameLabel->setFixedHeight(16);
    m_nameLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // By default QLabel guesses the format, and a file name that looks like markup would be
    // rendered instead of shown as written.
    m_nameLabel->setTextFormat(Qt::PlainText);
    nameRow->addWidget(m_nameLabel);
    nameRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_textButton = new BrixControl::CIconPushButton(m_header);
    m_textButton->setObjectName(QStringLiteral("TextButton"));
    m_textButton->setFixedSize(24, 24);
    m_textButton->setProperty("m_normalIcon", QStringLiteral(":/Editor/Button/Images/Button/common_comment.svg"));
    nameRow->addWidget(m_textButton);
    m_voiceButton = new BrixControl::CIconPushButton(m_header);
    m_voiceButton->setObjectName(QStringLiteral("VoiceButton"));
    m_voiceButton->setFixedSize(24, 24);
    m_voiceButton->setProperty("m_normalIcon", QStringLiteral(":/Editor/Button/Images/Button/common_audio.svg"));
    nameRow->addWidget(m_voiceButton);
    headerLayout->addLayout(nameRow);
    column->addWidget(m_header);

    // Information rows.
    m_informationWidget = new QWidget(contents);
    m_informationWidget->setObjectName(QStringLiteral("informationWidget"));
    auto* infoOuter = new QGridLayout(m_informationWidget);
    infoOuter->setObjectName(QStringLiteral("gridLayout_3"));
    infoOuter->setSpacing(0);
    infoOuter->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout_5"));
    grid->setSpacing(6);
    // Title and value are created in the order of the row table and stored under the same index,
    // so m_rows can be addressed with a Row enumerator everywhere else.
    for (int index = 0; index < RowCount; ++index) {
        const RowForm& form = kRowForms[index];
        auto* title = new QLabel(m_informationWidget);
        title->setObjectName(QString::fromLatin1(form.titleName));
        auto* value = new QLabel(m_informationWidget);
        value->setObjectName(QString::fromLatin1(form.valueName));
        // Texts taken from a file are shown character by character; QLabel's automatic format
        // would interpret tags in them.
        if (form.plainText)
            value->setTextFormat(Qt::PlainText);
        switch (form.title) {
        case FixedTitle:
            title->setFixedSize(150, 16);
            break;
        case RemarkTitle:
            // Minimum and maximum together fix the width at 150, while the height stays free to
            // follow the wrapped remark.
            title->setMinimumWidth(150);
            title->setMaximumSize(150, QWIDGETSIZE_MAX);
            title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            break;
        default:
            break;
        }
        switch (form.value) {
        case LineValue:
            value->setFixedHeight(16);
            // With the width hint ignored, a long value is clipped at the column instead of
            // widening the contents and making the dock scroll sideways.
            value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            break;
        case RemarkValue:
            value->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            break;
        default:
            break;
        }
        grid->addWidget(title, form.gridRow, 0);
        grid->addWidget(value, form.gridRow, 1);
        m_rows[index] = {title, value};
    }
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 24, 0);
    // Spare width goes to the values; the titles keep theirs.
    grid->setColumnStretch(1, 1);
    infoOuter->addLayout(grid, 0, 0);
    column->addWidget(m_informationWidget);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    row->addLayout(column);
    contentsGrid->addLayout(row, 0, 0);
    // Called after the contents have their layout, since QScrollArea does not show a widget whose
    // layout is added later. The scroll area also takes ownership of the contents, which were
    // created without a parent.
    m_scrollArea->setWidget(contents);
    outer->addWidget(m_scrollArea, 0, 0);
}

// A null model is ignored and the present one stays in use. Setting a model does not fill the dock
// by itself; that waits for its next change signal, doSlot or a unit change.
void PictureInfoDock::setMainTakedMaterialModel(MainTakedMaterialModel* model)
{
    if (!model)
        return;
    // Setting the same model twice would otherwise connect it twice and handle each change two
    // times.
    QObject::disconnect(model, nullptr, this, nullptr);
    m_model = model;
    connect(model, qOverload<const QObject*>(&MainTakedMaterialModel::signalModelDataChanged), this,
            &PictureInfoDock::onDataChanged);
}

// True means that the reported change can be skipped. The model signal and doSlot both test it;
// the unit slots do not, because a new unit alters the shown texts whatever the model did last.
// Without a model the kind is 0 and the result false.
bool PictureInfoDock::isChanging() const
{
    // Edits of measurement parameters and rules (5) and rule removal or rotation (6) do not
    // change what the dock shows.
    const uint32_t kind = m_model ? m_model->getChangeType() : 0;
    return kind == 5 || kind == 6;
}

void PictureInfoDock::onDataChanged(const QObject*)
{
    if (!m_model || m_model->isEmpty()) {
        m_voiceButton->hide();
        return;
    }
    if (!isChanging())
        requestRefresh();
}

// Asks for a refresh from outside the model's own signal. An empty model passes the test here, and
// refreshInformation then hides the value rows and returns to the placeholder.
void PictureInfoDock::doSlot()
{
    if (m_model && !isChanging())
        requestRefresh();
}

// The arguments are not used: refreshInformation reads the unit from InternationalSetting, so the
// setting must hold the new value by the time the posted refresh runs.
void PictureInfoDock::onUpdateTempUnit(InternationalSetting::TempUnitEnum, InternationalSetting::TempUnitEnum)
{
    requestRefresh();
}

// The same holds for the length unit, which the altitude row reads during the refresh.
void PictureInfoDock::onUpdateDistUnit(InternationalSetting::MetricSystemEnum, InternationalSetting::MetricSystemEnum)
{
    requestRefresh();
}

// Affects only whether the two remark buttons react; whether they are visible is decided by the
// material's capability.
void PictureInfoDock::onSetEnabled(bool bEnable)
{
    m_textButton->setEnabled(bEnable);
    m_voiceButton->setEnabled(bEnable);
}

void PictureInfoDock::requestRefresh()
{
    // One key per dock: requests of one dock collapse, two docks never drop each other's.
    const QString key = QStringLiteral("app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/PictureInfoDock/")
                        + QString::number(quintptr(this), 16);
    // The posted call may run after the dock is gone; the guarded pointer is null by then and the
    // call does nothing.
    QPointer<PictureInfoDock> self(this);
    execOnMainLatest(key, [self]() {
        if (self)
            self->refreshInformation();
    }, true);
}

// Callers compute the value even for a row that ends up hidden, so the expression passed must cope
// with missing data. A hidden row is also emptied, so that no text of the previous picture remains
// in it.
void PictureInfoDock::showRow(Row row, bool shown, const QString& value)
{
    if (shown)
        m_rows[row].value->setText(value);
    else
        m_rows[row].value->clear();
    setRowVisible(row, shown);
}

// Title and value change together. Hidden labels take no part in the layout, so the line closes up
// and the rows below move upwards.
void PictureInfoDock::setRowVisible(Row row, bool visible)
{
    m_rows[row].title->setVisible(visible);
    m_rows[row].value->setVisible(visible);
}

// Fills the dock anew from the model. It starts from the reset state, so a step that finds
// nothing, such as a missing picture, may simply leave its widget alone.
void PictureInfoDock::refreshInformation()
{
    ++m_refreshes;
    // Blocks signals of the dock itself, not those of its child widgets. The previous state is
    // kept and given back on both ways out; a new early return must do the same or the dock stays
    // silent.
    const bool blocked = blockSignals(true);
    onResetWidget();
    if (!m_model || m_model->isEmpty()) {
        // Sets the two buttons, and some rows as well; the loop after it has the last word on the
        // rows and so must stay behind it.
        applyCapabilityVisibility(MaterialCapability{});
        // Without a picture no row has a value: no bare titles under the placeholder.
        for (Row row : kValueRows)
            setRowVisible(row, false);
        blockSignals(blocked);
        return;
    }
    const MaterialCapability capability = m_model->getCapability();
    const bool radiometric = isRadiometric(capability);
    const bool neutral = BrandkitSpace::Brandkit::isNeutral();
    m_textButton->setVisible(radiometric);
    m_voiceButton->setVisible(capability.byVoiceRemark != 0);
    m_colorTagButton->setIcon(QIcon(colorTagIconPath(m_model->getColorTag())));
    m_nameLabel->setText(m_model->getFileName());
    updateTextRemarkRow();
    updateMaterialTypeAndDates();

    TakedMaterialInterface* material = m_model->getInterface();
    const int kind = m_model->materialType();

    const QDateTime shootTime = m_model->getShootTime();
    // A null time gives an empty text and hides the row.
    showRow(ShootTimeRow, !shootTime.isNull(), shootTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));

    const MaterialSize normal = m_model->getPictureSize();
    // Only a plain picture uses this row; the raw, thermal, super and visible sizes below need a
    // radiometric material instead.
    showRow(NormalResolutionRow, kind == MaterialKind_PlainPicture && hasSize(normal), sizeText(normal));
    const MaterialSize raw = m_model->getRawSize();
    showRow(RawResolutionRow, radiometric && hasSize(raw), sizeText(raw));
    const MaterialSize thermal = m_model->getThermalSize();
    showRow(ThermalResolutionRow, radiometric && hasSize(thermal) && runningLanguage() == kChineseLanguage,
            sizeText(thermal));
    const MaterialSize display = m_model->getDisplaySize();
    // The reserved area is read only after the first two tests have passed, and its objectDistance
    // serves as a switch here: exactly 1 shows the row.
    showRow(SuperResolutionRow, radiometric && hasSize(display) && material->getReservedObjectArea().objectDistance == 1,
            sizeText(display));
    const MaterialSize visible = m_model->getVisibleSize();
    showRow(VisibleResolutionRow, radiometric && hasSize(visible), sizeText(visible));

    const TemperaturePair range = m_model->getCameraTempRange();
    const int tempUnit = int(InternationalSetting().tempUnit());
    // A range counts as missing only if both ends are near 0: 0 to 120 is shown, as its upper end
    // is not. The no-break space keeps the unit on the line of the numbers.
    showRow(TempRangeRow, radiometric && !(nearValue(range.low, 0) && nearValue(range.high, 0)),
            QStringLiteral("%1~%2\u00A0%3")
                .arg(formatNumber(convertTemperature(range.low, 0, tempUnit), 0),
                     formatNumber(convertTemperature(range.high, 0, tempUnit), 0), temperatureUnitSymbol(tempUnit)));

    const float altitude = m_model->getAltitude();
    const int lengthUnit = int(InternationalSetting().lengthUnit());
    // The model's altitude is in metres. For 30.48, unit 1 divides by 0.3048 and shows 100 feet,
    // unit 2 multiplies by 1000 and shows 30480 millimetres, and other units show the number
    // unchanged.
    double shownAltitude = altitude;
    if (lengthUnit == 1)
        shownAltitude = altitude / 0.3048;
    else if (lengthUnit == 2)
        shownAltitude = altitude * 1000.0;
    // An altitude of 0 is treated as not recorded. NaN needs its own test, because nearValue() is
    // false for it and would let it through.
    showRow(AltitudeRow, !std::isnan(altitude) && !nearValue(altitude, 0),
            QStringLiteral("%1").arg(formatNumber(shownAltitude, 4)) + QChar(0x00A0) + lengthUnitSymbol(lengthUnit));

    const float longitude = m_model->getLongitude();
    const float latitude = m_model->getLatitude();
    const QString longitudeShown = longitudeText(longitude);
    const QString latitudeShown = latitudeText(latitude);
    // Both coordinates are needed: if one is NaN, near 0 or has no text form, the whole row is
    // hidden rather than showing half a position.
    const bool position = !std::isnan(longitude) && !std::isnan(latitude) && !nearValue(longitude, 0)
                          && !nearValue(latitude, 0) && !longitudeShown.isEmpty() && !latitudeShown.isEmpty();
    showRow(PositionRow, position, QStringLiteral("%1\n%2").arg(longitudeShown, latitudeShown));
    // Longitude and latitude stand on two lines of 16 pixels each; without a position the label
    // returns to the height of a single line.
    m_rows[PositionRow].value->setFixedHeight(position ? 32 : 16);

    const float direction = m_model->getDirection();
    // Here -1 stands for no direction, so 0 remains a real one and is shown.
    showRow(DirectionRow, !std::isnan(direction) && !nearValue(direction, -1) && !neutral, compassDirectionText(direction));

    const uint32_t lens = m_model->getReservedWord();
    // Zero means that no value was recorded; other values are shown as millimetres.
    showRow(LensRow, lens != 0, QStringLiteral("%1 mm").arg(lens));

    const QString manufacturer = m_model->getManufacturer();
    // Without the neutral test this refresh would show the row that the constructor has hidden.
    showRow(ManufacturerRow, !manufacturer.isEmpty() && !neutral, manufacturer);

    const float magnification = m_model->getLensMagnification();
    showRow(MagnificationRow, kind != MaterialKind_PlainPicture && !nearValue(magnification, 0),
            formatNumber(magnification, 2));

    const QString extra = m_model->getExtraText();
    QLabel* extraLabel = m_rows[ExtraInfoRow].value;
    // The text is cut with an ellipsis at the width the label has now; the tool tip set below
    // carries all of it.
    showRow(ExtraInfoRow, !extra.isEmpty(),
            QFontMetrics(QFont()).elidedText(extra, Qt::ElideRight, extraLabel->width()));
    extraLabel->setToolTip(extra);

    const QString model = m_model->getDeviceModel();
    showRow(DeviceModelRow, !model.isEmpty(), model);
    const QString serial = m_model->getSerialNumber();
    showRow(SerialNumberRow, !serial.isEmpty(), serial);
    const QString asset = m_model->getImageFeatureText();
    showRow(AssetNumberRow, !asset.isEmpty(), asset);

    // With no image at all, the placeholder that onResetWidget put up stays in place.
    const QPixmap picture = previewPicture();
    if (!picture.isNull())
        showPicture(picture);
    blockSignals(blocked);
}

// Fits the pixmap into the label less one pixel on each side. In a label of 300 by 200 the room is
// 298 by 198, and a picture of 640 by 480 becomes 264 by 198. The room is kept at 1 by 1 or more,
// since scaling to an empty size yields a null pixmap.
void PictureInfoDock::showPicture(const QPixmap& pixmap)
{
    const QSize room = m_pictureLabel->size() - QSize(2, 2);
    m_pictureLabel->setPixmap(pixmap.scaled(room.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio, Qt::FastTransformation));
}

// Needs a model: both callers test m_model first. The result is null when the model has neither
// image, and the callers fall back to the placeholder.
QPixmap PictureInfoDock::previewPicture() const
{
    // The visible-light picture; a file without one shows its analysed picture instead of
    // the placeholder.
    const QImage visible = m_model->getVisibleQImage();
    return QPixmap::fromImage(visible.isNull() ? m_model->getDisplayQImage() : visible);
}

void PictureInfoDock::showPlaceholderPicture()
{
    showPicture(QPixmap(QString::fromLatin1(kPlaceholderPicture)));
}

// Empties the values but leaves the visibility of their rows alone; the caller decides which to
// hide or show next. The remark is not cleared but read again from the model, if there is one.
void PictureInfoDock::onResetWidget()
{
    m_pictureLabel->clear();
    showPlaceholderPicture();
    m_nameLabel->clear();
    for (Row row : kValueRows)
        m_rows[row].value->clear();
    m_colorTagButton->setIcon(QIcon(QString::fromLatin1(kNoTagIcon)));
    updateTextRemarkRow();
}

// Breaks a remark into lines no wider than the given width and counts them, so that the caller can
// reserve the height. If eight characters fit, "hello world" becomes "hello " and "world" with a
// count of 2. An empty text counts as one line, a missing model as none.
QPair<QString, int> PictureInfoDock::formatTextRemark(const QString& text, const QFontMetrics& metrics, int width) const
{
    if (!m_model) {
        qDebug().noquote() << "Tarvik::PictureInfoDock::formatTextRemark" << ": m_pMainTakedMaterialModel is null!";
        return {QString(), 0};
    }
    if (text.isEmpty())
        return {QString(), 1};
    QString rest = text;
    // Done before measuring, so that the text measured is the text shown.
    rest.replace(QLatin1Char('\t'), QStringLiteral("    "));
    QString result;
    // A line feed at the very end opens one more, empty line that the loop does not count: "a"
    // with a line feed starts at 1 and ends at 2.
    int count = rest.endsWith(QLatin1Char('\n')) ? 1 : 0;
    while (!rest.isEmpty()) {
        ++count;
        // A piece cut for its width has no line feed of its own and gets one here; a piece that
        // took its own along must not get a second.
        if (!result.isEmpty() && !result.endsWith(QLatin1Char('\n')))
            result += QLatin1Char('\n');
        // The line up to its line feed, or as much of it as fits the width: broken after the
        // last space that fits, or inside a word only when no space does; at least one
        // character per line.
        const int lineEnd = rest.indexOf(QLatin1Char('\n'));
        const QString line = lineEnd >= 0 ? rest.left(lineEnd) : rest;
        int take = line.size();
        if (metrics.horizontalAdvance(line) > width) {
            // Starting at one character makes the loop move on even when the width is smaller than
            // a single character.
            take = 1;
            while (take < line.size() && metrics.horizontalAdvance(line.left(take + 1)) <= width)
                ++take;
            // Looks one character past those that fit, so a space directly behind the last fitting
            // word still ends the line there. A space at position 0 is not used, as it would leave
            // a line of nothing but that space.
            const int space = line.left(take + 1).lastIndexOf(QLatin1Char(' '));
            if (space > 0)
                take = space + 1;
        }
        // A piece that reaches its line feed takes it along. For an empty line, take is 0 and the
        // piece is 1; without this, nothing would be removed and the loop would never end.
        const int pieceLength = take == line.size() && lineEnd >= 0 ? take + 1 : take;
        result += rest.left(pieceLength);
        rest.remove(0, pieceLength);
    }
    return {result, count};
}

void PictureInfoDock::updateTextRemarkRow()
{
    if (!m_model)
        return;
    const QString remark = m_model->getTextRemark();
    // An empty remark hides the row, title included.
    setRowVisible(RemarkRow, !remark.isEmpty());
    QLabel* value = m_rows[RemarkRow].value;
    const QPair<QString, int> wrapped = formatTextRemark(remark, value->fontMetrics(), m_rows[RemarkRow].title->width());
    value->setText(wrapped.first);
    // Reserves 17 pixels for each counted line, so three lines give 51, and the layout cannot
    // squeeze the label below its text.
    value->setMinimumHeight(17 * wrapped.second);
}

// Fills the kind and the two file dates. A type without a case below leaves the name empty, and
// that hides the kind row.
void PictureInfoDock::updateMaterialTypeAndDates()
{
    if (!m_model)
        return;
    const bool neutral = BrandkitSpace::Brandkit::isNeutral();
    QString kindName;
    if (!m_model->isEmpty()) {
        switch (m_model->materialType()) {
        case 0:
            kindName = QCoreApplication::translate("Tarvik::PictureInfoDock", "Ineffective materialName");
            break;
        case MaterialKind_StandardPicture:
            kindName = QCoreApplication::translate("Tarvik::PictureInfoDock", "ElectricHeatMapMWjFjLDOX");
            break;
        case MaterialKind_OfflinePicture:
            kindName = neutral ? QCoreApplication::translate("Tarvik::PictureInfoDock", "officeImageName") : QCoreApplication::translate("Tarvik::PictureInfoDock", "Misswave MapsName");
            break;
        case MaterialKind_PlainPicture:
            kindName = QCoreApplication::translate("Tarvik::PictureInfoDock", "OrdinaryImagesrXaHHLRFiM");
            break;
        case MaterialKind_Video:
            kindName = neutral ? QCoreApplication::translate("Tarvik::PictureInfoDock", "LeaveVideoName") : QCoreApplication::translate("Tarvik::PictureInfoDock", "Technology videosName");
            break;
        default:
            break;
        }
    }
    showRow(KindRow, !kindName.isEmpty(), kindName);

    TakedMaterial* material = m_model->getTakedMaterial();
    // The dates are those of the file on disk, whereas the shooting time comes from the model.
    // Without a material both stay null and their rows are hidden.
    const QFileInfo file(material ? QString::fromStdString(material->getFileInfo().strFilePath) : QString());
    // Qt returns an invalid time where the file system does not record a birth time; the created
    // row is then left out.
    const QDateTime created = material ? file.birthTime() : QDateTime();
    const QDateTime modified = material ? file.lastModified() : QDateTime();
    const QString format = QStringLiteral("yyyy/MM/dd hh:mm");
    showRow(CreatedRow, !created.isNull(), created.toString(format));
    showRow(ModifiedRow, !modified.isNull(), modified.toString(format));
}

// Goes by the capability alone and does not check whether the rows have values, so a caller that
// shows no picture must hide the rows afterwards.
void PictureInfoDock::applyCapabilityVisibility(const MaterialCapability& capability)
{
    const bool radiometric = isRadiometric(capability);
    m_voiceButton->setVisible(capability.byVoiceRemark != 0);
    setRowVisible(ExtraInfoRow, false);
    for (Row row : {ThermalResolutionRow, SuperResolutionRow, VisibleResolutionRow, TempRangeRow})
        setRowVisible(row, radiometric);
    m_textButton->setVisible(radiometric);
}

void PictureInfoDock::onTextRemarkToolButton()
{
    if (!m_model) {
        qDebug().noquote() << "Tarvik::PictureInfoDock::onTextRemarkToolButton" << ": m_pMainTakedMaterialModel is null!";
        return;
    }
    const QPoint cursor = QCursor::pos();
    // Places the editor's right edge at the cursor and its top 15 pixels below: with the cursor at
    // x 900 and a width of 300 it starts at 600.
    m_remarkEditor->move(cursor.x() - m_remarkEditor->width(), cursor.y() + 15);
    // Loaded from the model at each opening, so a text that was never stored does not come back.
    m_remarkEditor->setPlainText(m_model->getTextRemark());
    m_remarkEditor->show();
}

void PictureInfoDock::onEditTextRemarkFinish(QString text)
{
    m_remarkEditor->hide();
    // An unchanged text raises no signal, so just opening and leaving the editor does not count as
    // a change. The receiver of the signal has to store the text.
    if (m_model && !m_model->isEmpty() && m_model->getTextRemark() != text)
        emit signalTextRemarkChanged(text);
}

void PictureInfoDock::onVoiceRemarkToolButton()
{
    const QPoint cursor = QCursor::pos();
    m_voiceRemark->move(cursor.x() - m_voiceRemark->width(), cursor.y() + 15);
    // Set before the popup is shown, so that it opens for the present picture; 0 is passed when
    // there is none.
    m_voiceRemark->setMaterialId(m_model && !m_model->isEmpty() ? int(m_model->getMaterialId()) : 0);
    m_voiceRemark->show();
}

void PictureInfoDock::resizeEvent(QResizeEvent* event)
{
    QPointer<PictureInfoDock> self(this);
    // Waits for the event loop, because the layout passes the new size on to the scroll area only
    // after this event, and fitHeaderToWidth reads the viewport's width. With the dock as context,
    // the call is dropped if the dock is destroyed first.
    QTimer::singleShot(0, this, [self]() {
        if (self)
            self->fitHeaderToWidth();
    });
    QWidget::resizeEvent(event);
}

void PictureInfoDock::fitHeaderToWidth()
{
    // No wider than the scroll area shows beside its vertical bar: nothing to scroll sideways.
    int side = width() - 25;
    if (QLayout* layout = m_scrollArea->widget()->layout()) {
        const QMargins margins = layout->contentsMargins();
        // The smaller of two limits wins: the dock's width less 25, and the viewport less the side
        // margins of the contents, 11 on either side.
        side = qMin(side, m_scrollArea->viewport()->width() - margins.left() - margins.right());
    }
    // The picture gets a 4 to 3 area with 35 pixels more for the name row: a side of 380 gives 285
    // + 35 = 320 in height. A very narrow dock makes the side negative, hence the lower bound of
    // 0.
    m_header->setFixedSize(qMax(side, 0), qMax(int(side * 0.75) + 35, 0));
    if (!m_model)
        return;
    // Scaled again from the model's image and not from the pixmap on show, so repeated resizing
    // does not add up losses.
    const QPixmap picture = previewPicture();
    if (picture.isNull())
        showPlaceholderPicture();
    else
        showPicture(picture);
}

} // namespace Tarvik
