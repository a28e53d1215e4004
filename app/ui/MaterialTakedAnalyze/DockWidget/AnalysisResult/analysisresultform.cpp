// The form of the analysis result dock: a scroll area with six sections, each a title row
// over a content widget.
#include "app/ui/publicWidget/TempDiffWarnSettingWidget/tempdiffwarnsettingwidget.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultdock.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultwidgets.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixviews.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>
#include <type_traits>

namespace Tarvik {

namespace {

// Creates a T under the given parent, which then owns and deletes it through Qt's object tree, so
// callers keep plain pointers. The name must be Latin-1; it is what style sheet selectors such as
// QWidget#scrollAreaWidgetContents and findChild match on. A null parent leaves the widget unowned
// until something takes it over.
template <typename T>
T* named(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The vertical layout made here is what titleRow and paramGrid later fetch through layout(), so a
// section has to be built with this helper before either is called on it. The section is parented
// but not yet placed: the caller adds it to the form's own layout once it is filled.
QWidget* section(QWidget* parent, const char* name)
{
    auto* widget = named<QWidget>(parent, name);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    return widget;
}

// A title row of 24 pixels; its layout is returned through `layout`.
QWidget* titleRow(QWidget* sectionWidget, const char* name, QHBoxLayout*& layout)
{
    auto* row = named<QWidget>(sectionWidget, name);
    row->setFixedHeight(24);
    layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // Sections stack their children in the order they are added, so the title row has to be made
    // before the content widget to stand above it.
    sectionWidget->layout()->addWidget(row);
    return row;
}

// Gives the square button at the right end of a title row. It is as high as the 24-pixel row, and
// the caller puts a stretch before it to push it to the edge.
CIconToolButtonEx* sectionButton(QWidget* parent, const char* name)
{
    auto* button = named<CIconToolButtonEx>(parent, name);
    button->setFixedSize(24, 24);
    return button;
}

// The icon size equals the button size, so the picture fills the whole button, and being flat it
// draws no frame of its own until it is pressed.
BrixControl::CIconPushButton* iconButton(QWidget* parent, const char* name)
{
    auto* button = named<BrixControl::CIconPushButton>(parent, name);
    button->setFixedSize(24, 24);
    button->setIconSize(QSize(24, 24));
    button->setFlat(true);
    return button;
}

// The table shows no scroll bars of its own, so rows beyond its height could not be reached by a
// bar; AdjustToContents therefore makes its size hint follow the rows, and the dock's scroll area
// does the scrolling. Cells cannot be edited, and a click selects one whole row.
CustomTableView* tableView(QWidget* parent, const char* name)
{
    auto* view = named<CustomTableView>(parent, name);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    return view;
}

// The height of 20 matches the fields made by spinBox, so a label and its field fill one grid row
// exactly. The content height limits of the sections count on this figure.
QLabel* rowLabel(QWidget* parent, const char* name)
{
    auto* label = named<QLabel>(parent, name);
    label->setFixedHeight(20);
    return label;
}

// Serves QSpinBox and QDoubleSpinBox alike. For a QSpinBox the limits are converted to int and
// decimals is ignored. The arrow buttons are removed, so the full width is left for the number and
// its suffix.
template <typename Box>
Box* spinBox(QWidget* parent, const char* name, double low, double high, int decimals)
{
    auto* box = named<Box>(parent, name);
    box->setFixedHeight(20);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setRange(low, high);
    // QSpinBox has no setDecimals, so the call must be discarded at compile time; an ordinary if
    // would not compile for that type.
    if constexpr (std::is_same<Box, QDoubleSpinBox>::value)
        box->setDecimals(decimals);
    return box;
}

// A content widget of label / field rows.
QWidget* paramGrid(QWidget* sectionWidget, const char* name, QGridLayout*& grid)
{
    auto* content = named<QWidget>(sectionWidget, name);
    grid = new QGridLayout(content);
    // With no margins and no vertical spacing the content is exactly as high as its rows: two rows
    // of 20 give 40 and five give 100, the maximum heights set on the contents.
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(0);
    sectionWidget->layout()->addWidget(content);
    return content;
}

// Object names of a parameter section: the section, its title row, title label, restore
// button, section button and content.
struct SectionNames
{
    const char* section;
    const char* title;
    const char* titleLabel;
    const char* restore;
    const char* button;
    const char* content;
};

// One label / field row of a parameter section: names, the form's range and decimals.
struct FieldRow
{
    const char* label;
    const char* box;
    double low;
    double high;
    int decimals;
};

// Carries the widgets of one finished section from paramSection back to setupUi, which copies them
// into the form's members. It owns nothing: the pointers refer to children of the section widget,
// so the struct can be dropped freely. Index 0 of labels and boxes is the upper row.
struct ParamSection
{
    QWidget* section = nullptr;
    QWidget* title = nullptr;
    BrixControl::CLabel* titleLabel = nullptr;
    BrixControl::CIconPushButton* restore = nullptr;
    CIconToolButtonEx* button = nullptr;
    QWidget* content = nullptr;
    QGridLayout* grid = nullptr;
    QLabel* labels[2] = {};
    QDoubleSpinBox* boxes[2] = {};
};

// A section of two label / field rows under a title row with its restore and section
// buttons (the parameters of the whole picture and those of the optics window): at most 79
// high, its content at most 40.
ParamSection paramSection(QWidget* contents, const SectionNames& names, const std::array<FieldRow, 2>& rows)
{
    ParamSection s;
    s.section = section(contents, names.section);
    // The parts need 68 pixels: 24 for the title row, 4 of spacing and 40 for the content. The
    // limit of 79 leaves a little slack while keeping the section from taking the form's spare
    // height.
    s.section->setMaximumHeight(79);
    QHBoxLayout* row = nullptr;
    s.title = titleRow(s.section, names.title, row);
    s.titleLabel = named<BrixControl::CLabel>(s.title, names.titleLabel);
    s.titleLabel->setMinimumSize(56, 24);
    row->addWidget(s.titleLabel);
    s.restore = iconButton(s.title, names.restore);
    row->addWidget(s.restore);
    // The stretch takes the free width, so the label and restore button stay at the left and the
    // section button at the right.
    row->addStretch(1);
    s.button = sectionButton(s.title, names.button);
    row->addWidget(s.button);
    s.content = paramGrid(s.section, names.content, s.grid);
    s.content->setMaximumHeight(40);
    // The row index serves both the struct arrays and the grid, so the order of the names passed
    // in decides which field stands on top. Labels go to column 0 and boxes to column 1.
    for (int i = 0; i < 2; ++i) {
        s.labels[i] = rowLabel(s.content, rows[i].label);
        s.boxes[i] = spinBox<QDoubleSpinBox>(s.content, rows[i].box, rows[i].low, rows[i].high, rows[i].decimals);
        s.grid->addWidget(s.labels[i], i, 0);
        s.grid->addWidget(s.boxes[i], i, 1);
    }
    // Column 1 takes the spare width, so the fields grow with the dock while the labels keep their
    // own width.
    s.grid->setColumnStretch(1, 1);
    return s;
}

} // namespace

// Builds the form from top to bottom. Each section is made, given its title row, then its content,
// and added to verticalLayout_18, so the order of these blocks is the order on screen. The local
// row is redirected by each titleRow call, so a title's widgets must be added before the next one
// is started. Ranges set here are first values: setupParamWidgets later replaces several of them
// with ones in the display units.
void Ui_AnalysisResultDock::setupUi(QWidget* dock)
{
    dock->setMinimumSize(394, 200);
    gridLayout_2 = new QGridLayout(dock);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(6);
    // The general spacing of 6 comes first because setSpacing writes both directions; this call
    // then brings the horizontal one down to 0 and leaves the vertical at 6.
    gridLayout_2->setHorizontalSpacing(0);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    scrollArea = named<BrixControl::CScrollArea>(dock, "scrollArea");
    scrollArea->setMinimumSize(394, 200);
    scrollArea->setFrameShape(QFrame::NoFrame);
    // Lets the scroll area stretch the contents to the viewport. Without it the contents would
    // stay at their own size, and neither the fields nor the dark ground would reach the dock's
    // edges.
    scrollArea->setWidgetResizable(true);
    scrollArea->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // The dock is laid out for its width: its rows never scroll sideways.
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent because setWidget at the end hands it to the scroll area, which
    // takes ownership. Until then only the member pointer refers to it.
    scrollAreaWidgetContents = named<QWidget>(nullptr, "scrollAreaWidgetContents");
    // The parameter rows are 20 px high: the fields drop the widget library's 24 px minimum
    // and vertical padding, which would draw them past their rows, but keep their rows' height
    // as their least (18 px inside a 1 px border): at no minimum a dock shorter than its
    // contents squeezed them to 2 px under their captions. The form fills the whole viewport
    // with the dock's dark ground, for which its light texts are drawn (a palette would not
    // last: a style sheet's re-polish puts back the palette a widget had before).
    scrollAreaWidgetContents->setStyleSheet(
        QStringLiteral("QLineEdit, QSpinBox, QDoubleSpinBox, QComboBox { min-height: 18px; padding-top: 0px; "
                       "padding-bottom: 0px; }\n"
                       "QWidget#scrollAreaWidgetContents { background-color: #20252D; }"));
    verticalLayout_18 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_18->setObjectName(QStringLiteral("verticalLayout_18"));
    verticalLayout_18->setSpacing(6);
    verticalLayout_18->setContentsMargins(11, 11, 11, 11);
    QWidget* contents = scrollAreaWidgetContents;
    QHBoxLayout* row = nullptr;

    // ---- results ----
    resultWidget = section(contents, "resultWidget");
    resultTitle = titleRow(resultWidget, "resultTitle", row);
    pRuleResLabel = named<BrixControl::CLabel>(resultTitle, "pRuleResLabel");
    row->addWidget(pRuleResLabel);
    row->addStretch(1);
    toolButtonRes = sectionButton(resultTitle, "toolButtonRes");
    row->addWidget(toolButtonRes);
    // This content stacks the results table, the temperature difference label with its table, and
    // the warning setting block. Being one widget, it can be shown or hidden as a whole without
    // touching the title row.
    resultContent = named<QWidget>(resultWidget, "resultContent");
    auto* resultLayout = new QVBoxLayout(resultContent);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    resultLayout->setSpacing(6);
    ThermReusltView = tableView(resultContent, "ThermReusltView");
    resultLayout->addWidget(ThermReusltView);
    m_pTempDiffLabel = named<QLabel>(resultContent, "m_pTempDiffLabel");
    resultLayout->addWidget(m_pTempDiffLabel);
    TempDiffView = tableView(resultContent, "TempDiffView");
    resultLayout->addWidget(TempDiffView);
    tempDiffWidget = named<QWidget>(resultContent, "tempDiffWidget");
    auto* gearLayout = new QVBoxLayout(tempDiffWidget);
    gearLayout->setContentsMargins(0, 0, 0, 0);
    gearLayout->setSpacing(2);
    // The inner title line is built by hand and not with titleRow, since tempDiffWidget has its
    // own layout with a spacing of 2 and the line belongs to that layout, not to the section's.
    m_pTempDiffWindowWidget = named<QWidget>(tempDiffWidget, "m_pTempDiffWindowWidget");
    m_pTempDiffWindowWidget->setFixedHeight(24);
    auto* gearTitle = new QHBoxLayout(m_pTempDiffWindowWidget);
    gearTitle->setContentsMargins(0, 0, 0, 0);
    TempDiffSettingTitleLabel = named<QLabel>(m_pTempDiffWindowWidget, "TempDiffSettingTitleLabel");
    gearTitle->addWidget(TempDiffSettingTitleLabel);
    gearTitle->addStretch(1);
    TempDiffSettingMoreInfoPushButton = iconButton(m_pTempDiffWindowWidget, "TempDiffSettingMoreInfoPushButton");
    gearTitle->addWidget(TempDiffSettingMoreInfoPushButton);
    gearLayout->addWidget(m_pTempDiffWindowWidget);
    tempDiffSettingWidget = named<TempDiffWarnSettingWidget>(tempDiffWidget, "tempDiffSettingWidget");
    tempDiffSettingWidget->setMinimumHeight(60);
    gearLayout->addWidget(tempDiffSettingWidget);
    resultLayout->addWidget(tempDiffWidget);
    resultWidget->layout()->addWidget(resultContent);
    verticalLayout_18->addWidget(resultWidget);

    // ---- areas ----
    ruleAreaWidget = section(contents, "ruleAreaWidget");
    ruleAreaTitle = titleRow(ruleAreaWidget, "ruleAreaTitle", row);
    pRuleAreaLabel = named<BrixControl::CLabel>(ruleAreaTitle, "pRuleAreaLabel");
    row->addWidget(pRuleAreaLabel);
    restoreAreaBtn = iconButton(ruleAreaTitle, "restoreAreaBtn");
    row->addWidget(restoreAreaBtn);
    row->addStretch(1);
    toolButtonArea = sectionButton(ruleAreaTitle, "toolButtonArea");
    row->addWidget(toolButtonArea);
    ruleAreaContent = named<QWidget>(ruleAreaWidget, "ruleAreaContent");
    auto* areaLayout = new QGridLayout(ruleAreaContent);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->setHorizontalSpacing(6);
    areaLayout->setVerticalSpacing(2);
    pPixelSizeLabel = rowLabel(ruleAreaContent, "pPixelSizeLabel");
    pLengthLabel = rowLabel(ruleAreaContent, "pLengthLabel");
    pDistanceLable = rowLabel(ruleAreaContent, "pDistanceLable");
    // The three captions head columns of the same grid, so they start at an equal width of 110.
    // setLabelTexts widens a caption whose text needs more room.
    for (QLabel* label : {pPixelSizeLabel, pLengthLabel, pDistanceLable})
        label->setFixedSize(110, 20);
    pPixelSizeSpinBox = spinBox<QSpinBox>(ruleAreaContent, "pPixelSizeSpinBox", 0, 999, 0);
    pLengthDoubleSpinBox = spinBox<QDoubleSpinBox>(ruleAreaContent, "pLengthDoubleSpinBox", 0, 999, 1);
    pDistanceDoubleSpinBox = spinBox<QDoubleSpinBox>(ruleAreaContent, "pDistanceDoubleSpinBox", 0, 999.99, 2);
    areaLayout->addWidget(pPixelSizeLabel, 0, 0);
    areaLayout->addWidget(pLengthLabel, 0, 1);
    areaLayout->addWidget(pDistanceLable, 0, 2);
    areaLayout->addWidget(pPixelSizeSpinBox, 1, 0);
    areaLayout->addWidget(pLengthDoubleSpinBox, 1, 1);
    areaLayout->addWidget(pDistanceDoubleSpinBox, 1, 2);
    pRuleAreaView = tableView(ruleAreaContent, "pRuleAreaView");
    // The table spans all three columns of row 2, below the captions in row 0 and their fields in
    // row 1.
    areaLayout->addWidget(pRuleAreaView, 2, 0, 1, 3);
    ruleAreaWidget->layout()->addWidget(ruleAreaContent);
    verticalLayout_18->addWidget(ruleAreaWidget);

    // ---- parameters of the whole picture ----
    QGridLayout* grid = nullptr;
    // Row 0 is the ambient temperature and row 1 the humidity, and the copies below rely on that
    // order. The range of -100 to 1000 is narrowed to -100 to 100 degrees Celsius by
    // setupParamWidgets, while the decimals given here stay in force and decide how writeBox
    // rounds.
    ParamSection therm = paramSection(contents, {"thermParamWidget", "thermParamTitle", "PublicParamLabel",
                                                 "restoreBaseBtn", "toolButtonTherm", "thermParamContent"},
                                      {{{"EnvTempLabel", "EnvTempDoubleSpinBox", -100, 1000, 1},
                                        {"EnvHumitLlabel", "EnvHumiDoubleSpinBox", 0, 100, 0}}});
    thermParamWidget = therm.section;
    thermParamTitle = therm.title;
    PublicParamLabel = therm.titleLabel;
    restoreBaseBtn = therm.restore;
    toolButtonTherm = therm.button;
    thermParamContent = therm.content;
    EnvTempLabel = therm.labels[0];
    EnvHumitLlabel = therm.labels[1];
    EnvTempDoubleSpinBox = therm.boxes[0];
    EnvHumiDoubleSpinBox = therm.boxes[1];
    verticalLayout_18->addWidget(thermParamWidget);

    // ---- external optics window ----
    ParamSection optics = paramSection(contents, {"IRWidget", "IRTitle", "GeParamlabel", "restoreIRBtn", "toolButtonIR",
                                                  "IRContent"},
                                       {{{"OptTransmitLabel", "OptTransmitDoubleSpinBox", 0, 1, 2},
                                         {"OptTempLabel", "OptTempDoubleSpinBox", -100, 1000, 1}}});
    IRWidget = optics.section;
    IRTitle = optics.title;
    GeParamlabel = optics.titleLabel;
    restoreIRBtn = optics.restore;
    toolButtonIR = optics.button;
    IRContent = optics.content;
    OptTransmitLabel = optics.labels[0];
    OptTempLabel = optics.labels[1];
    OptTransmitDoubleSpinBox = optics.boxes[0];
    OptTempDoubleSpinBox = optics.boxes[1];
    label_15 = named<QLabel>(IRContent, "label_15");
    label_15->setMaximumWidth(1);
    // A one-pixel label in a third column, spanning both rows. It is added through the grid that
    // paramSection handed back, and applyParamMode shows and hides it with the other optics
    // widgets.
    optics.grid->addWidget(label_15, 0, 2, 2, 1);
    verticalLayout_18->addWidget(IRWidget);

    // ---- parameters of one rule ----
    ruleThermParamWidget = section(contents, "ruleThermParamWidget");
    // The title row, spacing and five field rows need 128 pixels: 24, 4 and 100. The limit of 139
    // keeps the section from growing past that by more than a few pixels.
    ruleThermParamWidget->setMaximumHeight(139);
    ruleThermParamTitle = titleRow(ruleThermParamWidget, "ruleThermParamTitle", row);
    PrivateParamLabel = named<BrixControl::CLabel>(ruleThermParamTitle, "PrivateParamLabel");
    PrivateParamLabel->setMinimumSize(56, 24);
    row->addWidget(PrivateParamLabel);
    ruleNameComboBox = named<BrixControl::CBaseComboBox>(ruleThermParamTitle, "ruleNameComboBox");
    row->addWidget(ruleNameComboBox);
    restoreRuleBtn = iconButton(ruleThermParamTitle, "restoreRuleBtn");
    row->addWidget(restoreRuleBtn);
    row->addStretch(1);
    copyRulePushButton = iconButton(ruleThermParamTitle, "copyRulePushButton");
    row->addWidget(copyRulePushButton);
    toolButtonRule = sectionButton(ruleThermParamTitle, "toolButtonRule");
    row->addWidget(toolButtonRule);
    ruleThermParamContent = paramGrid(ruleThermParamWidget, "ruleThermParamContent", grid);
    // Five rows of 20 pixels. When the threshold row is hidden, applyThresholdRow lowers this to
    // 80, so the four remaining rows are not spread over the old height.
    ruleThermParamContent->setMaximumHeight(100);
    grid->setSizeConstraint(QLayout::SetDefaultConstraint);
    EmissivityLabel = rowLabel(ruleThermParamContent, "EmissivityLabel");
    DistanceLabel = rowLabel(ruleThermParamContent, "DistanceLabel");
    ReflectTempLabel = rowLabel(ruleThermParamContent, "ReflectTempLabel");
    AlarmTypeLabel = rowLabel(ruleThermParamContent, "AlarmTypeLabel");
    AlarmThresholdLabel = rowLabel(ruleThermParamContent, "AlarmThresholdLabel");
    EmissivityComboBox = named<BrixControl::CBaseComboBox>(ruleThermParamContent, "EmissivityComboBox");
    EmissivityComboBox->setFixedHeight(20);
    // Not editable for now, so the box has no line edit yet. setupParamWidgets turns editing on
    // before it touches lineEdit().
    EmissivityComboBox->setEditable(false);
    // The size hint then follows the minimum contents length and not the longest item, so long
    // preset names do not widen the dock.
    EmissivityComboBox->setSizeAdjustPolicy(QComboBox::SizeAdjustPolicy(2));
    // The distance row holds two pages in one cell: the spin box, and a label shown when the
    // distance cannot be edited. Swapping pages keeps the row's height and place. The page added
    // first is the current one, so the form starts with the spin box.
    DistStackedWidget = named<QStackedWidget>(ruleThermParamContent, "DistStackedWidget");
    DistStackedWidget->setFixedHeight(20);
    spinBoxPage = named<QWidget>(DistStackedWidget, "spinBoxPage");
    auto* spinPageLayout = new QHBoxLayout(spinBoxPage);
    spinPageLayout->setContentsMargins(0, 0, 0, 0);
    DistanceDoubleSpinBox = spinBox<QDoubleSpinBox>(spinBoxPage, "DistanceDoubleSpinBox", 0, 10000, 1);
    spinPageLayout->addWidget(DistanceDoubleSpinBox);
    DistStackedWidget->addWidget(spinBoxPage);
    lablePage = named<QWidget>(DistStackedWidget, "lablePage");
    auto* labelPageLayout = new QHBoxLayout(lablePage);
    labelPageLayout->setContentsMargins(0, 0, 0, 0);
    DistanceDisableLabel = named<QLabel>(lablePage, "DistanceDisableLabel");
    DistanceDisableLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labelPageLayout->addWidget(DistanceDisableLabel);
    DistStackedWidget->addWidget(lablePage);
    ReflectTempDoubleSpinBox = spinBox<QDoubleSpinBox>(ruleThermParamContent, "ReflectTempDoubleSpinBox", -100, 1000, 1);
    AlarmTypeComboBox = named<BrixControl::CBaseComboBox>(ruleThermParamContent, "AlarmTypeComboBox");
    AlarmTypeComboBox->setFixedHeight(20);
    AlarmThredDoubleSpinBox = spinBox<QDoubleSpinBox>(ruleThermParamContent, "AlarmThredDoubleSpinBox", -100, 1000, 1);
    // The position in this list is the grid row, so reordering the entries reorders the fields on
    // screen. The alarm threshold stands last, so hiding it shortens the grid at its end and
    // leaves no gap.
    const QList<QPair<QLabel*, QWidget*>> ruleRows = {{EmissivityLabel, EmissivityComboBox},
                                                      {DistanceLabel, DistStackedWidget},
                                                      {ReflectTempLabel, ReflectTempDoubleSpinBox},
                                                      {AlarmTypeLabel, AlarmTypeComboBox},
                                                      {AlarmThresholdLabel, AlarmThredDoubleSpinBox}};
    for (int i = 0; i < ruleRows.size(); ++i) {
        grid->addWidget(ruleRows[i].first, i, 0);
        grid->addWidget(ruleRows[i].second, i, 1);
    }
    grid->setColumnStretch(1, 1);
    verticalLayout_18->addWidget(ruleThermParamWidget);

    // ---- diagnosis level ----
    pDiagnosisResultWidget = named<QWidget>(contents, "pDiagnosisResultWidget");
    pDiagnosisResultWidget->setMaximumHeight(42);
    auto* diagnosisLayout = new QHBoxLayout(pDiagnosisResultWidget);
    diagnosisLayout->setContentsMargins(0, 0, 0, 0);
    pDiagnosisResultLabel = named<BrixControl::CLabel>(pDiagnosisResultWidget, "pDiagnosisResultLabel");
    diagnosisLayout->addWidget(pDiagnosisResultLabel);
    pDiagnosisResultComboBox = named<BrixControl::CComboBox>(pDiagnosisResultWidget, "pDiagnosisResultComboBox");
    pDiagnosisResultComboBox->setFixedHeight(24);
    diagnosisLayout->addWidget(pDiagnosisResultComboBox);
    diagnosisLayout->addStretch(1);
    verticalLayout_18->addWidget(pDiagnosisResultWidget);

    // The spacer expands vertically and takes the height left over in a tall dock, which keeps the
    // sections together at the top. It has to stay the last item, or the sections after it would
    // be pushed to the bottom.
    verticalLayout_18->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The contents are handed over only after their layout and children are complete, so the
    // scroll area sizes them from the finished form.
    scrollArea->setWidget(scrollAreaWidgetContents);
    gridLayout_2->addWidget(scrollArea, 0, 0);
    // Has to come after the whole form is built, since it writes to labels created in several of
    // the sections above.
    retranslateUi(dock);
}

// Sets the section titles and the window title only. The captions of the field rows get their
// texts from setLabelTexts, and the titles of the picture and rule parameters may be replaced
// later by applyParamMode and showRuleParams.
void Ui_AnalysisResultDock::retranslateUi(QWidget* dock)
{
    dock->setWindowTitle(QCoreApplication::translate("AnalysisResultDock", "AnalysisResultDock"));
    pRuleResLabel->setText(QCoreApplication::translate("AnalysisResultDock", "TemperatureMeasuremelqprMMLr"));
    pRuleAreaLabel->setText(QCoreApplication::translate("AnalysisResultDock", "AreaCalculation"));
    PublicParamLabel->setText(QCoreApplication::translate("AnalysisResultDock", "BasicTemperatureMeasnVLdBdID"));
    GeParamlabel->setText(QCoreApplication::translate("AnalysisResultDock", "GermaniumWindowParamiuiIzIeJ"));
    PrivateParamLabel->setText(QCoreApplication::translate("AnalysisResultDock", "DJAqHjsYlfElxPfHq"));
    DistanceDisableLabel->setText(QStringLiteral("--"));
}

} // namespace Tarvik
