/*
 * Edits a copy of the picture values through four rows, each joining a slider, a text box and one
 * integer field of m_param. The slider is the centre of a row: a finished box edit sets the field
 * and the slider, and a slider change writes field and box back. Values set from outside or by the
 * default link go into m_param first and reach the controls through updateControls. The
 * constructor has to build the form before it touches a row, and the destructor cuts the rows off
 * before the base part is destroyed.
 */
#include "app/ui/MaterialTakedAnalyze/dialogs/advancededitdialog.h"

#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QVBoxLayout>


namespace Tarvik {

namespace {

// Labels of the form.
QString editFormText(const char* key)
{
    return QCoreApplication::translate("AdvancedEditDialog", key);
}

// The texts of title, buttons and combo entry lie in a second context, which has the namespace in
// its name. translate() returns the key itself when the context has no entry for it, so a key
// asked for in the wrong context shows up untranslated.
QString editDialogText(const char* key)
{
    return QCoreApplication::translate("Tarvik::AdvancedEditDialog", key);
}

void addSpacer(QHBoxLayout* row, int width)
{
    row->addItem(new QSpacerItem(width, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

QHBoxLayout* newRow(const char* name)
{
    auto* row = new QHBoxLayout;
    row->setObjectName(QLatin1String(name));
    row->setSpacing(6);
    return row;
}

// Adds the spacer and the label to the row itself, unlike rowLabel, whose caller has to place the
// label.
BrixControl::CLabel* headerLabel(QWidget* form, QHBoxLayout* row, const char* name, const QString& text)
{
    addSpacer(row, 70);
    auto* label = new BrixControl::CLabel(form);
    label->setObjectName(QLatin1String(name));
    label->setFixedHeight(32);
    label->setText(text);
    row->addWidget(label);
    return label;
}

// The fixed width and the right alignment let texts of different length end at the same x, so the
// controls after them start in one column.
BrixControl::CLabel* rowLabel(QWidget* form, const char* name, const QString& text)
{
    auto* label = new BrixControl::CLabel(form);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(160, 32);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setText(text);
    return label;
}

} // namespace

AdvancedEditDialog::AdvancedEditDialog() : BrixControl::CBaseDialogWithBottom(nullptr)
{
    // Each row reaches its value through a pointer to an int32_t member, so one helper serves all
    // four. The pointers must be set before a row slot or updateControls runs, because those
    // dereference them. dnrMode is a uint8_t and has no row.
    m_brightness.field = &AdvancedEditParam::brightness;
    m_contrast.field = &AdvancedEditParam::contrast;
    m_sharpening.field = &AdvancedEditParam::sharpening;
    m_level.field = &AdvancedEditParam::noiseReductionLevel;
    buildForm();

    SetTitle(editDialogText("SeniorEditornOlyJLpXlj"));
    SetCloseBtnVisible(true);
    // Runs before the connects below, so the 50 appears on the controls only; m_param keeps its
    // zeros until a record is set or a control is used.
    for (Row* row : {&m_brightness, &m_contrast, &m_sharpening, &m_level}) {
        row->slider->setMinimum(0);
        row->slider->setMaximum(100);
        row->slider->setSingleStep(1);
        row->slider->setValue(50);
        row->box->setText(formatInteger(50));
    }
    m_dnrCombo->addItem(editDialogText("NormalMode"), 0);
    m_dnrCombo->setCurrentIndex(0);
    SetConfirmBtnText(editDialogText("Confirm"));
    SetCancelBtnText(editDialogText("UndoMerge"));
    QPushButton* preview = NewCustomBtn();
    preview->setText(editDialogText("PreviewIRIEBBQwAcbmGwE"));
    preview->setMaximumWidth(GetConfirmBtn()->width());
    // Shares the parent of the confirm button because paintEvent places the link by that button's
    // coordinates.
    m_defaultButton = new BrixControl::CLinkButton(GetConfirmBtn()->parentWidget());
    m_defaultButton->setObjectName(QStringLiteral("RestoreDefaultLinkBtn"));
    m_defaultButton->setMode(1);
    m_defaultButton->setText(editDialogText("RestoreTheDefaultFIA896K7"));
    m_defaultButton->show();
    setBtnLayout(12, 12, 12, 12);
    // QRegularExpressionValidator matches the whole text, so 7, 42 and 100 pass while 101 and -5
    // do not. An empty box is only an intermediate state, for which QLineEdit sends no
    // editingFinished; eventFilter deals with that case.
    const QRegularExpression accepted(QStringLiteral("^100|[0-9]{1,2}$"));
    for (Row* row : {&m_brightness, &m_contrast, &m_sharpening, &m_level}) {
        row->box->setValidator(new QRegularExpressionValidator(accepted, row->box));
        row->box->installEventFilter(this);
    }

    connect(m_brightness.slider, &QSlider::valueChanged, this, &AdvancedEditDialog::onBrightnessSliderChanged);
    connect(m_contrast.slider, &QSlider::valueChanged, this, &AdvancedEditDialog::onContrastSliderChanged);
    connect(m_sharpening.slider, &QSlider::valueChanged, this, &AdvancedEditDialog::onSharpeningSliderChanged);
    connect(m_level.slider, &QSlider::valueChanged, this, &AdvancedEditDialog::onNoiseReductionLevelSliderChanged);
    connect(m_dnrCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AdvancedEditDialog::onDigitalNoiseReductionSelected);
    connect(m_brightness.box, &QLineEdit::editingFinished, this, &AdvancedEditDialog::onBrightnessEditFinished);
    connect(m_contrast.box, &QLineEdit::editingFinished, this, &AdvancedEditDialog::onContrastFinished);
    connect(m_sharpening.box, &QLineEdit::editingFinished, this, &AdvancedEditDialog::onSharpeningFinished);
    connect(m_level.box, &QLineEdit::editingFinished, this, &AdvancedEditDialog::onNoiseReductionLevelFinished);
    connect(m_defaultButton, &QPushButton::clicked, this, &AdvancedEditDialog::onDefaultConfigClicked);
    setFixedSize(580, 517);
}

// The members are gone by the time the base destructors run, but connections to member functions
// last until the QObject part is destroyed. A late signal would reach slots that read the rows and
// m_param.
AdvancedEditDialog::~AdvancedEditDialog()
{
    // The base closes the dialog, and a box losing its focus then finishes its edit: nothing
    // of this part of the dialog may run any more.
    for (Row* row : {&m_brightness, &m_contrast, &m_sharpening, &m_level}) {
        row->box->removeEventFilter(this);
        disconnect(row->box, nullptr, this, nullptr);
        disconnect(row->slider, nullptr, this, nullptr);
    }
    disconnect(m_dnrCombo, nullptr, this, nullptr);
}

void AdvancedEditDialog::buildForm()
{
    QWidget* form = GetSetUpUiWidget();
    form->setObjectName(QStringLiteral("AdvancedEditDialog"));
    auto* grid = new QGridLayout(form);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(9, 9, 9, 9);
    auto* first = new QVBoxLayout;
    first->setObjectName(QStringLiteral("verticalLayout"));
    first->setSpacing(6);
    auto* second = new QVBoxLayout;
    second->setObjectName(QStringLiteral("verticalLayout_2"));
    second->setSpacing(6);

    // Stores the new slider and box in the given row, which the constructor relies on afterwards.
    // The widgets belong to form; the returned layout has no owner until addLayout takes it over.
    auto sliderRow = [form](const char* rowName, Row& row, const char* label, const char* slider, const char* box,
                            const QString& text) {
        QHBoxLayout* line = newRow(rowName);
        addSpacer(line, 67);
        line->addWidget(rowLabel(form, label, text));
        row.slider = new BrixControl::CSlider(Qt::Horizontal, form);
        row.slider->setObjectName(QLatin1String(slider));
        row.slider->setFixedHeight(32);
        line->addWidget(row.slider);
        row.box = new BrixControl::CLineEdit(form);
        row.box->setObjectName(QLatin1String(box));
        row.box->setFixedSize(48, 32);
        line->addWidget(row.box);
        addSpacer(line, 83);
        return line;
    };

    QHBoxLayout* header = newRow("horizontalLayout_7");
    headerLabel(form, header, "ImgAdjustmentLabel", editFormText("TheImageToAdjust"));
    first->addLayout(header);
    first->addLayout(sliderRow("horizontalLayout", m_brightness, "BrightnessLabel", "BrightnessSlider",
                               "BrightnessLineEdit", editFormText("Brightness")));
    first->addLayout(sliderRow("horizontalLayout_2", m_contrast, "ContrastLabel", "ContrastSlider", "ContrastLineEdit",
                               editFormText("Contrast")));
    first->addLayout(sliderRow("horizontalLayout_3", m_sharpening, "SharpeningLabel", "SharpeningSlider",
                               "SharpeningLineEdit", editFormText("SharpeningCoefficienKslkxUC")));

    QHBoxLayout* enhancement = newRow("horizontalLayout_8");
    headerLabel(form, enhancement, "ImageEnhancementLabel", editFormText("ImageEnhancement"));
    second->addLayout(enhancement);
    QHBoxLayout* combo = newRow("horizontalLayout_6");
    // Same outer spacers and label width as in the slider rows, so the combo box runs from the
    // left edge of the sliders to the right edge of the boxes.
    addSpacer(combo, 67);
    combo->addWidget(rowLabel(form, "DigitalNoiseReductionLabel", editFormText("DigitalNoiseReduction")));
    m_dnrCombo = new BrixControl::CBaseComboBox(form);
    m_dnrCombo->setObjectName(QStringLiteral("DigitalNoiseReductionComboBox"));
    m_dnrCombo->setFixedHeight(32);
    m_dnrCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    combo->addWidget(m_dnrCombo);
    addSpacer(combo, 83);
    second->addLayout(combo);
    second->addLayout(sliderRow("horizontalLayout_5", m_level, "NoiseReductionLevelLabel", "NoiseReductionLevelSlider",
                                "NoiseReductionLevelLineEdit", editFormText("NoiseReductionLevel")));

    grid->addLayout(first, 0, 0);
    grid->addLayout(second, 1, 0);
}

QPushButton* AdvancedEditDialog::previewButton() const
{
    return GetNewCustomBtn(0);
}

// The record is stored before the controls are touched, since a slider that moves during
// updateControls writes its field in m_param.
void AdvancedEditDialog::setAdvancedEditParam(const AdvancedEditParam& param)
{
    m_param = param;
    updateControls();
}

void AdvancedEditDialog::updateControls()
{
    for (const Row* row : {&m_brightness, &m_contrast, &m_sharpening, &m_level}) {
        // A slider that changes calls sliderMoved before setValue returns. With the slider at 50
        // and a field of 130 it stops at 100, sliderMoved puts 100 into the field, and the next
        // line shows 100.
        row->slider->setValue(m_param.*(row->field));
        // Still needed when the slider already stands at the value: it then emits nothing, and the
        // box could keep an older text.
        row->box->setText(formatInteger(m_param.*(row->field)));
    }
    m_dnrCombo->setCurrentIndex(0);
}

// Runs for moves by the user and for setValue from code alike. setText does not emit
// editingFinished, so writing the box does not lead back into boxFinished.
void AdvancedEditDialog::sliderMoved(const Row& row)
{
    m_param.*(row.field) = row.slider->value();
    row.box->setText(formatInteger(row.slider->value()));
}

void AdvancedEditDialog::boxFinished(const Row& row)
{
    bool ok = false;
    // Text that the default locale cannot read as an integer counts as 0. Typing 75 with the
    // slider at 50 stores 75 and moves the slider, whose slot stores 75 again and rewrites the
    // box.
    const int value = QLocale().toInt(row.box->text(), &ok);
    m_param.*(row.field) = ok ? value : 0;
    // The slider clamps; a change runs the slider slot, which writes field and box.
    row.slider->setValue(m_param.*(row.field));
}

void AdvancedEditDialog::onBrightnessSliderChanged() { sliderMoved(m_brightness); }
void AdvancedEditDialog::onContrastSliderChanged() { sliderMoved(m_contrast); }
void AdvancedEditDialog::onSharpeningSliderChanged() { sliderMoved(m_sharpening); }
void AdvancedEditDialog::onNoiseReductionLevelSliderChanged() { sliderMoved(m_level); }

void AdvancedEditDialog::onDigitalNoiseReductionSelected(int index)
{
    // The combo box has the single entry 0. An index of -1, which means no selection, leaves the
    // mode as it is.
    if (index == 0)
        m_param.dnrMode = 0;
}

void AdvancedEditDialog::onBrightnessEditFinished() { boxFinished(m_brightness); }
void AdvancedEditDialog::onContrastFinished() { boxFinished(m_contrast); }
void AdvancedEditDialog::onSharpeningFinished() { boxFinished(m_sharpening); }
void AdvancedEditDialog::onNoiseReductionLevelFinished() { boxFinished(m_level); }

// The level goes to 0 while the three picture values go to 50. dnrParam1 and dnrParam2 have no
// control, so apart from a newly set record only this slot changes them.
void AdvancedEditDialog::onDefaultConfigClicked()
{
    m_param.brightness = 50;
    m_param.contrast = 50;
    m_param.sharpening = 50;
    m_param.dnrParam1 = 1;
    m_param.dnrParam2 = 50;
    m_param.noiseReductionLevel = 0;
    updateControls();
}

// Gives nullptr for an object that is not one of the four boxes; eventFilter then passes its event
// straight to the base.
const AdvancedEditDialog::Row* AdvancedEditDialog::rowOfBox(const QObject* box) const
{
    for (const Row* row : {&m_brightness, &m_contrast, &m_sharpening, &m_level})
        if (row->box == box)
            return row;
    return nullptr;
}

bool AdvancedEditDialog::eventFilter(QObject* watched, QEvent* event)
{
    const Row* row = rowOfBox(watched);
    if (row && event->type() == QEvent::MouseButtonPress) {
        // The box pressed before gives up any focus it still has, which ends its edit before the
        // new box handles the press. The pointer is a QPointer and turns null if its object is
        // deleted.
        if (m_lastPressed && m_lastPressed != watched)
            if (auto* widget = qobject_cast<QWidget*>(m_lastPressed.data()))
                widget->clearFocus();
        m_lastPressed = watched;
    } else if (row && event->type() == QEvent::FocusOut && row->box->text().isEmpty()) {
        // The filter sees the event before the box does, so the box holds valid text again when it
        // handles the focus loss. Emptying a box whose field is 42 and leaving it brings 42 back.
        row->box->setText(formatInteger(m_param.*(row->field)));
    }
    return BrixControl::CBaseDialogWithBottom::eventFilter(watched, event);
}

// The link is placed by hand from the current positions of the bottom buttons, so it follows them
// whenever they are laid out anew.
void AdvancedEditDialog::paintEvent(QPaintEvent* event)
{
    BrixControl::CBaseDialogWithBottom::paintEvent(event);
    QPushButton* preview = previewButton();
    if (!preview || !m_defaultButton)
        return;
    // The link stands left of the bottom buttons, as far from the first of them as preview and
    // confirm stand apart, as high as confirm.
    const int textWidth = QFontMetrics(m_defaultButton->font()).horizontalAdvance(m_defaultButton->text());
    const QPushButton* confirm = GetConfirmBtn();
    // Either button may stand on the left; sorting them by x keeps the gap below from depending on
    // their order.
    const bool previewFirst = preview->x() < confirm->x();
    const QPushButton* first = previewFirst ? preview : confirm;
    const QPushButton* second = previewFirst ? confirm : preview;
    const int gap = second->x() - (first->x() + first->width());
    // With the first button at x 300 and 100 wide and the second at 412, the gap is 12. A text 60
    // wide then gives left = 300 - 12 - 60 - 10 = 218, and the link, 70 wide, ends at 288, again
    // 12 before the first button.
    const int left = first->x() - gap - textWidth - 10;
    const QRect place(left, confirm->y(), textWidth + 10, confirm->height());
    // Moving a widget while painting asks for further painting, so the link is left alone once it
    // is in place.
    if (m_defaultButton->geometry() != place)
        m_defaultButton->setGeometry(place);
}

} // namespace Tarvik
