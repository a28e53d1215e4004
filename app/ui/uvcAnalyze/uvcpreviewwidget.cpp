/*
 * Shows camera pictures beside a temperature colour bar and keeps measuring rules, their markers
 * and their value texts drawn over the picture. A model change enters through onDataChanged, which
 * hands the new picture to the diagram and, when the model's refresh flag is set, updates the bar,
 * the rule colours and then the temperature texts. Those texts come from a short-lived LiveOverlay
 * that copies settings and results when it is built, so one refresh works on one set of values.
 * User actions travel the other way: setTabWindow connects the diagram, the menus and the bar to
 * the widget's own signals, while rule items are rebuilt under signal blockers so that a rebuild
 * is not taken for an edit. The parameter model says which rules exist and the material model
 * gives their types and results, so both have to be set before measured rules can be drawn.
 */
#include "app/ui/uvcAnalyze/uvcpreviewwidget.h"

#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/ruleitemsonpicture.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/labelitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitem.h"
#include "app/ui/uvcAnalyze/uvcinfrareddiagram.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "core/palette/palette.h"
#include "core/settings/basesetting.h"
#include "core/tags/colortags.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QAction>
#include <QDateTime>
#include <QDebug>
#include <QGraphicsPixmapItem>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTimer>

#include <array>
#include <cmath>
#include <vector>

namespace Tarvik {

namespace {

// A function-local static, so the clock exists from its first use and is shared by all preview
// widgets of the process. It stays empty until setClockForTests fills it.
std::function<qint64()>& previewClock()
{
    static std::function<qint64()> clock;
    return clock;
}

// Milliseconds from the test clock when one is set, otherwise from the system clock. The rate code
// uses differences between two readings and reserves a reading of 0 for "no window open".
qint64 previewNow()
{
    return previewClock() ? previewClock()() : QDateTime::currentMSecsSinceEpoch();
}

// The statistics of a rule: index into the display switches (maximum, minimum, average,
// difference, centre) and into a rule's own flags (maximum, minimum, average, centre,
// difference).
enum LiveStat { LiveMax, LiveMin, LiveAvg, LiveDiff, LiveCentre };
// Needed because the two orders part at the end: LiveDiff is 3 among the switches but 4 in
// byOptions, and LiveCentre is 4 among the switches but 3 there. Indexing byOptions with the enum
// directly would swap the two.
constexpr int kLiveFlagOf[5] = {0, 1, 2, 4, 3};
const char* const kLiveLabelOf[5] = {"Max", "Min", "Average", "TempDiff", "Center"};

// The name goes in with the last arg call, so a name that itself holds "%1" is not taken for a
// placeholder. It must arrive already HTML-escaped; callers pass it through htmlName.
QString liveHeading(int span, const QString& name)
{
    return QStringLiteral("<tr><td colspan=\"%1\" style=\"font-size:16pt; font-weight:bold; "
                          "color:rgba(255,255,255,1)\">%2</td></tr>")
        .arg(span)
        .arg(name);
}

QString liveBody(const QString& rows)
{
    return RuleOverlayMarkup::body(rows, false);
}

QString liveUnitLine(int unit)
{
    return RuleOverlayMarkup::unitParagraph(unit, false);
}

// The temperature texts over the live picture for one refresh: the inputs read once, then
// one of the three display modes.
class LiveOverlay
{
public:
    // The object holds a reference to the caller's text pair and a bare scene pointer, so it must
    // not outlive the call that builds it. Rule maps and results are copied into members.
    LiveOverlay(DiagramScene* scene, const MainTakedMaterialModel& model, const ParamSettingModel* params,
                const QColor& alarm, UsbResolution size, QPair<QString, QString>& written)
        : m_scene(scene), m_written(written), m_alarm(alarm), m_rulePen(scene->rulePenColor()), m_unit(InternationalSetting().tempUnit()),
          m_size(size)
    {
        // Without a material the mode is 2 and the switches stay all zero. table() then finds
        // nothing to show and clears feature points, markers and texts, which is how an overlay
        // left from the last picture goes away.
        const bool material = model.getTakedMaterial() != nullptr;
        m_mode = material ? model.getTextShowPos() : 2;
        if (material)
            m_switches = model.getTextShowItems();
        if (params) {
            // Id 0 is the global rule, the one that covers the picture rather than a drawn item.
            // If there is no parameter model it keeps its default flags and both rule maps stay
            // empty.
            params->getRuleParam(m_global, 0);
            m_rules = params->getRuleMap();
            m_differences = params->getArithmeticRuleMap();
        }
        m_globalResult = model.getGlobalRuleResult();
        m_results = model.getRuleResults();
        m_differenceResults = model.getArithmeticRuleResults();
    }

    void apply()
    {
        // An unknown mode leaves the scene as the previous refresh left it.
        switch (m_mode) {
        case 0: marksOnly(); break;
        case 1: valuesAtMarks(); break;
        case 2: table(); break;
        default: break;
        }
    }

private:
    bool sw(LiveStat s) const { return m_switches[size_t(s)] != 0; }
    // Goes through kLiveFlagOf, unlike sw(), because a rule stores its flags in a different order
    // from the display switches.
    static bool flag(const RuleInfo& info, LiveStat s) { return info.byOptions[kLiveFlagOf[s]] != 0; }
    // A statistic is shown when the display switch and the rule's own flag agree: with the maximum
    // switched on and a rule whose maximum flag is 0, that rule shows no maximum.
    bool on(LiveStat s, const RuleInfo& info) const { return sw(s) && flag(info, s); }
    QString text(const RuleResult& r, LiveStat s) const
    {
        return temperatureValueText(RuleOverlayMarkup::statisticValue(r, int(s)),
                                    RuleOverlayMarkup::statisticKind(r, int(s)), m_unit);
    }
    // Table cells are HTML, so angle brackets in a value text have to be escaped here. Labels at
    // the marks take the unescaped text() instead.
    QString cell(const RuleResult& r, LiveStat s) const { return escapeAngleBrackets(text(r, s)); }
    QString row(const RuleResult& r, LiveStat s) const
    {
        return RuleOverlayMarkup::valueRow(QString::fromLatin1(kLiveLabelOf[s]), cell(r, s));
    }
    // Rule names may hold characters such as an ampersand or an angle bracket, which would
    // otherwise be read as markup and break the table.
    static QString htmlName(const std::string& name) { return QString::fromStdString(name).toHtmlEscaped(); }
    // Anything other than the maximum or minimum falls back to the centre, so this is meaningful
    // for LiveMax, LiveMin and LiveCentre alone; an average or a difference has no place in the
    // picture. The position is worked out against m_size, which must therefore describe the
    // picture being shown.
    QPointF point(const RuleResult& r, LiveStat s) const
    {
        const int32_t x = s == LiveMax ? r.iMaxX : s == LiveMin ? r.iMinX : r.iCenterX;
        const int32_t y = s == LiveMax ? r.iMaxY : s == LiveMin ? r.iMinY : r.iCenterY;
        return permilleCentre(x, y, m_size.width, m_size.height);
    }
    void feature(LiveStat s, bool shown, const QString& label = QString())
    {
        // The scene numbers its feature points minimum 0, maximum 1, centre 2, which differs from
        // the enum: LiveMax is 0 in the enum but point 1 here.
        const int index = s == LiveMin ? 0 : s == LiveMax ? 1 : 2;
        // An invalid QVariant stands for "no position" and takes the point away, so callers can
        // pass the shown state straight through without a separate removal call.
        m_scene->setFeaturePoint(index, shown ? QVariant(point(m_globalResult, s)) : QVariant(), label);
    }
    void marker(MeasureItem* item, int key, bool shown, const RuleResult& r, LiveStat s, const QString& label)
    {
        item->applyAdornment(key, shown ? QVariant(point(r, s)) : QVariant(), label);
    }
    void foreground(const QString& first, const QString& second)
    {
        // With no picture item the texts are not set, and the recorded pair keeps its old value,
        // so m_written tells what was last handed to the scene.
        if (!m_scene->pictureItem())
            return;
        m_scene->setForegroundTexts(first, second);
        m_written = qMakePair(first, second);
        // The picture under the texts changes with every frame while the texts change on
        // every fifth at most: they are drawn from a cached picture of themselves instead
        // of being laid out again for every frame.
        for (int which : {0, 1})
            if (QGraphicsItem* text = m_scene->foregroundTextItem(which))
                text->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    }
    // Every rule item that is not display-only, with its entry and result (empty ones when
    // the manager has not added the rule yet).
    template <class Fn>
    void forEachRuleItem(Fn fn)
    {
        for (MeasureItem* item : m_scene->measureItems()) {
            if (!item || item->isDisplayOnly() || item->isArit())
                continue;
            // Rules are keyed by the signed id and results by the unsigned one, hence the cast in
            // the second lookup. A rule known to one map and missing from the other still reaches
            // fn, with a default object for the missing half.
            const auto entry = m_rules.find(item->ruleId());
            const auto result = m_results.find(uint32_t(item->ruleId()));
            fn(item, entry == m_rules.end() ? NormalRuleEntry() : entry->second,
               result == m_results.end() ? RuleResult() : result->second);
        }
    }
    QString differenceRows() const
    {
        QString rows;
        for (const auto& [id, entry] : m_differences) {
            // Differences that are switched off give no row. One that is on but has no result yet
            // still gives a row, built from a default result, and since the heading takes its name
            // from the result the heading is empty until then.
            if (!entry.param.byFlag)
                continue;
            const auto found = m_differenceResults.find(uint32_t(id));
            const ArithmeticRuleResult r = found == m_differenceResults.end() ? ArithmeticRuleResult() : found->second;
            rows += RuleOverlayMarkup::withValueCell(
                liveHeading(1, htmlName(r.strName)),
                escapeAngleBrackets(temperatureValueText(r.difference(), r.iValue2, m_unit)));
        }
        return rows;
    }

    void table()
    {
        // All three points are hidden first, then the loop below shows again those that are on.
        // Without this a point switched off since the last refresh would stay on the picture.
        for (LiveStat s : {LiveMin, LiveMax, LiveCentre})
            feature(s, false);
        QString rows;
        if (sw(LiveMax) || sw(LiveMin) || sw(LiveAvg) || sw(LiveDiff) || sw(LiveCentre)) {
            if (flag(m_global, LiveMax) || flag(m_global, LiveMin) || flag(m_global, LiveAvg) ||
                flag(m_global, LiveCentre) || flag(m_global, LiveDiff))
                rows += liveHeading(2, htmlName(m_global.strName));
            for (LiveStat s : {LiveMax, LiveMin, LiveAvg, LiveDiff, LiveCentre}) {
                if (!on(s, m_global))
                    continue;
                rows += row(m_globalResult, s);
                // The average and the difference get a row but no point, because they belong to no
                // single pixel.
                if (s == LiveMax || s == LiveMin || s == LiveCentre)
                    feature(s, true);
            }
        }
        forEachRuleItem([&](MeasureItem* item, const NormalRuleEntry& entry, const RuleResult& r) {
            const RuleInfo& info = entry.param;
            // In this mode the label carries the name alone, since the values stand in the table.
            // The empty second text also wipes a value left by valuesAtMarks.
            item->applyAdornment(MeasureItem::NameLabel, QString::fromStdString(info.strName), QString());
            const QString name = htmlName(info.strName);
            bool maxMarker = false;
            bool minMarker = false;
            // A point rule measures one spot, so it gets one value cell beside its name instead of
            // a row per statistic. The average is shown whichever of maximum, minimum or average
            // is on; with only the maximum on, the cell still holds the average. Both marker flags
            // stay false, which removes its markers.
            if (entry.type == RuleType_Point) {
                QString block;
                if ((sw(LiveMax) || sw(LiveMin) || sw(LiveAvg)) &&
                    (flag(info, LiveMax) || flag(info, LiveMin) || flag(info, LiveAvg)))
                    block = liveHeading(1, name);
                if (on(LiveAvg, info) || on(LiveMax, info) || on(LiveMin, info))
                    block = RuleOverlayMarkup::withValueCell(block, cell(r, LiveAvg));
                rows += block;
            } else {
                if ((sw(LiveMax) || sw(LiveMin) || sw(LiveAvg) || sw(LiveDiff)) &&
                    (flag(info, LiveMax) || flag(info, LiveMin) || flag(info, LiveAvg) || flag(info, LiveDiff)))
                    rows += liveHeading(2, name);
                // The centre is left out here: the table gives drawn rules no centre row, only the
                // global rule has one.
                for (LiveStat s : {LiveMax, LiveMin, LiveAvg, LiveDiff}) {
                    if (!on(s, info))
                        continue;
                    rows += row(r, s);
                    maxMarker = maxMarker || s == LiveMax;
                    minMarker = minMarker || s == LiveMin;
                }
            }
            // Each marker is set or removed once (an existing one is moved, not made again).
            marker(item, MeasureItem::MaxMarker, maxMarker, r, LiveMax, QString());
            marker(item, MeasureItem::MinMarker, minMarker, r, LiveMin, QString());
            // Sets the colour on every refresh, so in table mode it replaces what updateRuleColors
            // chose just before: a rule is either in the alarm colour or in the scene's common pen
            // colour.
            item->setPenColor(r.bAlarm ? m_alarm : m_rulePen);
        });
        rows += differenceRows();
        // With no rows the unit line is dropped too, so that no lone unit stands over the picture.
        if (rows.isEmpty())
            foreground(QString(), QString());
        else
            foreground(liveBody(rows), liveUnitLine(m_unit));
    }

    void valuesAtMarks()
    {
        foreground(QString(), liveUnitLine(m_unit));
        // The label text is built even when the point is off; the invalid position passed by
        // feature() is what hides it.
        feature(LiveMax, on(LiveMax, m_global), text(m_globalResult, LiveMax));
        feature(LiveMin, on(LiveMin, m_global), text(m_globalResult, LiveMin));
        feature(LiveCentre, sw(LiveCentre), text(m_globalResult, LiveCentre));
        QString rows;
        if ((sw(LiveAvg) || sw(LiveDiff)) && (flag(m_global, LiveAvg) || flag(m_global, LiveDiff)))
            rows += liveHeading(2, htmlName(m_global.strName));
        // The maximum, minimum and centre already stand at their marks, so only the statistics
        // without a position are left for the text block.
        for (LiveStat s : {LiveAvg, LiveDiff})
            if (on(s, m_global))
                rows += row(m_globalResult, s);
        forEachRuleItem([&](MeasureItem* item, const NormalRuleEntry& entry, const RuleResult& r) {
            const RuleInfo& info = entry.param;
            const QString name = QString::fromStdString(info.strName);
            if (entry.type == RuleType_Point) {
                item->applyAdornment(MeasureItem::MaxMarker, QVariant(), QString());
                item->applyAdornment(MeasureItem::MinMarker, QVariant(), QString());
                // The same rule as in table(): any of the three statistics brings up the one value
                // of a point rule, here written with its name at the label instead of in a row.
                const bool shown = on(LiveAvg, info) || on(LiveMax, info) || on(LiveMin, info);
                item->applyAdornment(MeasureItem::NameLabel, name, shown ? text(r, LiveAvg) : QString());
            } else {
                // The average of an area or line has no mark of its own, so it joins the name
                // label, with the mu sign to tell it from the maximum and minimum at their
                // markers.
                item->applyAdornment(MeasureItem::NameLabel, name,
                                     on(LiveAvg, info) ? QStringLiteral("\u03BC=") + text(r, LiveAvg) : QString());
                marker(item, MeasureItem::MaxMarker, on(LiveMax, info), r, LiveMax, text(r, LiveMax));
                marker(item, MeasureItem::MinMarker, on(LiveMin, info), r, LiveMin, text(r, LiveMin));
            }
            // Only an alarm changes the colour here. A rule without one keeps the colour it
            // already has, normally the one updateRuleColors gave it earlier in the same refresh,
            // so that call has to come first.
            if (r.bAlarm)
                item->setPenColor(m_alarm);
        });
        rows += differenceRows();
        // The unit line stays even with no rows, because the values at the marks are still read
        // against it.
        foreground(rows.isEmpty() ? QString() : liveBody(rows), liveUnitLine(m_unit));
    }

    void marksOnly()
    {
        // In this mode the display switches alone decide; the rules' own flags are not asked,
        // neither for the feature points nor for the markers below.
        feature(LiveMin, sw(LiveMin));
        feature(LiveMax, sw(LiveMax));
        feature(LiveCentre, sw(LiveCentre));
        foreground(QString(), QString());
        forEachRuleItem([&](MeasureItem* item, const NormalRuleEntry& entry, const RuleResult& r) {
            item->applyAdornment(MeasureItem::NameLabel, QString::fromStdString(entry.param.strName), QString());
            // A point rule is its own mark, so it gets no maximum or minimum marker.
            if (entry.type == RuleType_Point)
                return;
            marker(item, MeasureItem::MaxMarker, sw(LiveMax), r, LiveMax, QString());
            marker(item, MeasureItem::MinMarker, sw(LiveMin), r, LiveMin, QString());
        });
    }

    DiagramScene* m_scene;
    // Belongs to the widget and outlives this object; foreground() writes to it.
    QPair<QString, QString>& m_written;
    QColor m_alarm;
    QColor m_rulePen;
    int m_unit;
    UsbResolution m_size;
    int32_t m_mode = 2;
    // Indexed by LiveStat. The zero initial values mean "everything off" until a material supplies
    // the real switches.
    std::array<int32_t, 5> m_switches{};
    RuleInfo m_global;
    RuleResult m_globalResult;
    NormalRuleMap m_rules;
    ArithmeticRuleMap m_differences;
    RuleResults m_results;
    ArithmeticRuleResults m_differenceResults;
};

// The picture under the rules changes with every camera frame while the rules, their markers
// and labels and the global rule's feature points change on overlay refreshes at most: each
// is drawn from a cached picture of itself (made again when it changes, moves or is zoomed)
// instead of being stroked afresh, antialiased, for every frame. Set once per item: setting a
// cache mode again drops the cached picture.
void cacheRuleDrawings(DiagramScene* scene)
{
    // Works as a stack: an item is taken off the end and its children are pushed in its place,
    // which reaches nested items of any depth without recursion. The children have to be visited
    // because an item's cache covers its own painting and not that of its children.
    std::vector<QGraphicsItem*> pending;
    for (MeasureItem* item : scene->measureItems())
        if (item)
            pending.push_back(item);
    // The same three indexes feature() uses. A point that is not there gives null and is skipped.
    for (int index = 0; index < 3; ++index)
        if (FeaturePointItem* point = scene->featurePoint(index))
            pending.push_back(point);
    while (!pending.empty()) {
        QGraphicsItem* item = pending.back();
        pending.pop_back();
        // An item that already has a cache mode is left alone, so repeated refreshes touch only
        // the items made since the last one.
        if (item->cacheMode() == QGraphicsItem::NoCache)
            item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        const QList<QGraphicsItem*> children = item->childItems();
        pending.insert(pending.end(), children.begin(), children.end());
    }
}

// Upper and lower temperatures 0, palette mode 0.
void clearColorBar(PseudoColorBarWidget* bar)
{
    bar->setMaxTemp(0.0f);
    bar->setMinTemp(0.0f);
    bar->setPseudoColorMode(::PseudoColorMode(0));
}

// Degrees Celsius in the display unit and back.
double toUnit(double celsius, int unit)
{
    return convertTemperature(celsius, InternationalSetting::Celsius, unit);
}

// The inverse of toUnit for a value read in the display unit: 32.0 in Fahrenheit gives 0.0. A unit
// that is neither Kelvin nor Fahrenheit is taken as Celsius and returned unchanged.
double fromUnit(double value, int unit)
{
    switch (unit) {
    case InternationalSetting::Kelvin: return value - 273.14990234375;
    case InternationalSetting::Fahrenheit: return (value - 32.0) / 1.7999267578125;
    default: return value;
    }
}

} // namespace

// Applies to all preview widgets at once. Passing an empty function brings the system clock back.
void UvcPreviewWidget::setClockForTests(std::function<qint64()> clock)
{
    previewClock() = std::move(clock);
}

// Builds the child widgets only. No signal is connected here: edits are forwarded once
// setTabWindow has run, and pictures arrive once setMaterialModel has.
UvcPreviewWidget::UvcPreviewWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("UvcPreviewWidget"));
    resize(400, 300);
    setWindowTitle(QCoreApplication::translate("UvcPreviewWidget", "UvcPreviewWidget"));
    horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    pInfraredDiagram = new uvcInfraredDiagram(this);
    pInfraredDiagram->setObjectName(QStringLiteral("pInfraredDiagram"));
    // The stretch of 1 gives the diagram all spare width, while the bar keeps its 85 pixels
    // because its minimum and maximum width are equal.
    horizontalLayout->addWidget(pInfraredDiagram, 1);
    m_pPseudoColorWidget = new PseudoColorBarWidget(this);
    m_pPseudoColorWidget->setObjectName(QStringLiteral("m_pPseudoColorWidget"));
    m_pPseudoColorWidget->setMinimumSize(85, 0);
    m_pPseudoColorWidget->setMaximumSize(85, 16777215);
    m_pPseudoColorWidget->setStyleSheet(QString());
    horizontalLayout->addWidget(m_pPseudoColorWidget);
    pInfraredDiagram->graphicsView()->setShowDeviceHint(true);
    // Hidden until updatePaletteBar meets a radiometric material and shows it.
    m_pPseudoColorWidget->hide();
}

UvcPreviewWidget::~UvcPreviewWidget() = default;

// Call it once per widget: a second call would build a second pair of menus and connect the
// diagram again, so each forwarded signal would go out twice. Menus and actions are children of
// the widget and are destroyed with it.
void UvcPreviewWidget::setTabWindow(UVCAnalyzTabWindow* window)
{
    DiagramScene* scene = pInfraredDiagram->scene();
    pInfraredDiagram->setBackgroundBrush(QColor(0x1A2026));
    scene->setRulePenColor(QColor(0x08FF00));
    m_tabWindow = window;
    setAcceptDrops(true);
    pInfraredDiagram->setAcceptDrops(true);
    m_pPseudoColorWidget->setAcceptDrops(true);
    m_pPseudoColorWidget->setManualButtonsVisible(true);
    pInfraredDiagram->setHoverTextProvider([](const QPointF&, MeasureItem*) { return QString(); });

    m_ruleMenu = new BrixControl::CMenu(this);
    m_ruleMenu->setObjectName(QStringLiteral("uvcRuleMenu"));
    m_deleteAction = new QAction(tr("DeleteButton"), this);
    m_deleteAction->setObjectName(QStringLiteral("uvcDeleteRuleAction"));
    m_deleteAction->setToolTip(tr("DeleteButton"));
    m_ruleMenu->addAction(m_deleteAction);
    scene->setRuleContextMenu(m_ruleMenu);
    m_pictureMenu = new BrixControl::CMenu(this);
    m_pictureMenu->setObjectName(QStringLiteral("uvcPictureMenu"));
    m_clearAction = new QAction(tr("ClearRulesDeQkUYcvYe"), this);
    m_clearAction->setObjectName(QStringLiteral("uvcClearRulesAction"));
    m_clearAction->setToolTip(tr("ClearRulesDeQkUYcvYe"));
    m_pictureMenu->addAction(m_clearAction);
    scene->setContextMenu(m_pictureMenu);

    connect(pInfraredDiagram, qOverload<MeasureItem*>(&InfraredDiagram::signalItemInserted), this,
            qOverload<MeasureItem*>(&UvcPreviewWidget::signalItemInserted));
    connect(pInfraredDiagram, qOverload<QList<MeasureItem*>>(&InfraredDiagram::signalItemInserted), this,
            qOverload<QList<MeasureItem*>>(&UvcPreviewWidget::signalItemInserted));
    connect(pInfraredDiagram, &InfraredDiagram::signalItemDeleted, this, &UvcPreviewWidget::onNormalRuleDeleted);
    connect(pInfraredDiagram, &InfraredDiagram::signalItemNodeEndEdit, this,
            &UvcPreviewWidget::signalRulePositionModified);
    connect(pInfraredDiagram, &InfraredDiagram::signalItemStayedNewPosition, this,
            &UvcPreviewWidget::signalRulePositionModified);
    // Goes through a slot rather than straight to the widget's signal, because selection changes
    // during drawing have to be held back.
    connect(pInfraredDiagram, &InfraredDiagram::signalItemSelectionChange, this, &UvcPreviewWidget::onRulesSelected);
    connect(m_deleteAction, &QAction::triggered, this, &UvcPreviewWidget::onDeleteRule);
    // Clearing only asks: nothing is removed from the scene here, and the receiver of the signal
    // carries it out. Deleting, by contrast, removes the selected items itself.
    connect(m_clearAction, &QAction::triggered, this, &UvcPreviewWidget::signalClearAllRules);
    connect(m_pPseudoColorWidget, &PseudoColorBarWidget::signalAGCValueChange, this,
            &UvcPreviewWidget::onAGCValueChanged);
}

// Null is ignored, so the earlier model stays in use. Dropping the old connections first also
// covers setting the same model twice, which would otherwise deliver each change twice.
void UvcPreviewWidget::setMaterialModel(MainTakedMaterialModel* model)
{
    if (!model)
        return;
    if (m_materialModel)
        disconnect(m_materialModel, nullptr, this, nullptr);
    m_materialModel = model;
    connect(model, qOverload<const QObject*>(&MainTakedMaterialModel::signalModelDataChanged), this,
            &UvcPreviewWidget::onDataChanged);
}

void UvcPreviewWidget::setParamSettingModel(ParamSettingModel* model)
{
    if (!model)
        return;
    if (m_paramModel)
        disconnect(m_paramModel, nullptr, this, nullptr);
    m_paramModel = model;
    connect(model, &ParamSettingModel::signalModelInited, this, &UvcPreviewWidget::onParamSettingInited);
}

// Tells whether the current change should also refresh the overlays. A live camera model answers
// with its per-frame flag, other models with their refresh setting, and no model means false.
bool UvcPreviewWidget::refreshFlag() const
{
    if (auto* live = qobject_cast<UvcTakedMaterialModel*>(m_materialModel.data()))
        return live->frameFlag();
    return m_materialModel && m_materialModel->getRefreshView();
}

// The size that marker positions and rule shapes are worked out against. A live camera's
// resolution comes first, then the size of the displayed picture, and without a model a default
// UsbResolution.
UsbResolution UvcPreviewWidget::deviceSize() const
{
    auto* live = qobject_cast<UvcTakedMaterialModel*>(m_materialModel.data());
    UsbResolution size;
    if (live && live->firstResolution(size, m_superResolution))
        return size;
    // No camera (it went away while its last frame is shown): the picture's own size, so
    // that marks and rules stay on what they measure.
    if (!m_materialModel)
        return UsbResolution{};
    const MaterialSize shown = m_materialModel->getDisplayImageSize();
    return UsbResolution{shown.width, shown.height};
}

void UvcPreviewWidget::onDataChanged()
{
    if (!m_materialModel)
        return;
    // The picture goes in before the overlays, because the texts can only be set once the scene
    // has a picture item.
    pInfraredDiagram->setImage(m_materialModel->getDisplayQImage());
    ++m_picturesShown;
    if (refreshFlag())
        refreshOverlays();

    // Only camera pictures count for the rate: the empty view of a stop is none.
    if (!m_materialModel->getTakedMaterial())
        return;
    const qint64 now = previewNow();
    // A start of 0 means that no window is open: this picture opens one and counts as its first.
    if (m_windowStart == 0) {
        m_windowFrames = 1;
        m_windowStart = now;
        return;
    }
    ++m_windowFrames;
    m_lastFrameTime = now;
    // A window closes on the first picture at or after 1000 ms and its true length is stored, so a
    // window that closes at 1040 ms is counted as 1040 ms and not as one second.
    if (now - m_windowStart < 1000)
        return;
    m_rateHistory.append(qMakePair(quint32(m_windowFrames), quint32(now - m_windowStart)));
    // Back to "no window open". The next picture opens a new window, so the gap between the two
    // windows is counted in neither.
    m_windowFrames = 0;
    m_windowStart = 0;
    // The first rate appears after three windows. At a steady 30 pictures per second each window
    // holds 31 pictures over 1000 ms: 93 pictures less 3 make 90 intervals, and 90 / 3000 * 1000
    // gives 30.0.
    if (m_rateHistory.size() >= 3) {
        quint64 frames = 0;
        quint64 elapsed = 0;
        for (const auto& window : qAsConst(m_rateHistory)) {
            frames += window.first;
            elapsed += window.second;
        }
        // A window's count includes both its first and its last picture: its elapsed time
        // spans one picture fewer.
        const quint64 intervals = frames - quint64(m_rateHistory.size());
        if (elapsed > 0)
            emit signalUpdataUvcTimeFrameRate(double(intervals) / double(elapsed) * 1000.0);
        // Two windows remain, so from here on each closed window gives a new rate averaged over
        // the latest three.
        m_rateHistory.removeFirst();
    }
}

void UvcPreviewWidget::closeRateWindow()
{
    // The next stream's rate is measured from its own pictures only.
    m_windowFrames = 0;
    m_windowStart = 0;
    m_lastFrameTime = 0;
    m_rateHistory.clear();
}

// The order matters: rule colours come before the temperature overlay, which may paint over them
// with the alarm or common colour. The bar is updated before the material check so that it can
// hide itself when the material is gone.
void UvcPreviewWidget::refreshOverlays()
{
    ++m_overlayRefreshes;
    updatePaletteBar();
    updateRuleColors();
    if (!m_materialModel || !m_materialModel->getTakedMaterial())
        return;
    switch (m_materialModel->materialType()) {
    // Type 1 gets no temperature texts or markers, type 4 has its scene reset on each refresh, and
    // every other type gets the full overlay.
    case 1:
        break;
    case 4:
        pInfraredDiagram->scene()->resetScene();
        break;
    default:
        updateTemperatureOverlay();
        break;
    }
}

void UvcPreviewWidget::updatePaletteBar()
{
    PseudoColorBarWidget* bar = m_pPseudoColorWidget;
    if (!m_materialModel || !m_materialModel->getTakedMaterial()) {
        bar->hide();
        clearColorBar(bar);
        return;
    }
    const MaterialCapability capability = m_materialModel->getCapability();
    // Without temperature data the bar's range is zeroed but its visibility is not touched, unlike
    // the case above, where there is no material and it is hidden.
    if (!capability.byRadiometric) {
        clearColorBar(bar);
        return;
    }
    updateAgcValues();
    if (m_materialModel->materialType() == 2 || m_materialModel->materialType() == 3) {
        bar->setImageAlgorithm(m_materialModel->getImageProcessParam().agcFlag);
        bar->update();
    }
    bar->setColorBarPixmap(QPixmap::fromImage(m_materialModel->getPseudoColorQImage()));
    bar->show();
}

// Needs both models: the parameter model gives the gain mode, the material model the measured
// extremes and the set display range.
void UvcPreviewWidget::updateAgcValues()
{
    if (!m_materialModel || !m_paramModel)
        return;
    const RuleResult global = m_materialModel->getGlobalRuleResult();
    const TemperaturePair camera = m_materialModel->getCameraTempRange();
    const ImageProcessParam process = m_materialModel->getImageProcessParam();
    const int mode = m_paramModel->getAgcMode();
    if (mode == 0)
        qWarning() << "Agc mode is 0";
    // The bar shows the range the frame is coloured with. An end that follows the picture
    // (both in Auto, one of them in modes 3 and 4) is the frame's own extreme, which the
    // automatic gain spreads the palette to; a set end is the display range. A live frame
    // carries no analysed range of its own, so its display range is 0 in Auto.
    const bool upperFollows = mode == 1 || mode == 5 || mode == 3;
    const bool lowerFollows = mode == 1 || mode == 5 || mode == 4;
    // The display range is stored in steps of 1/8192 degree. In mode 3, with a hottest spot of
    // 36.5 and displayRangeLow at 163840, the bar runs from 163840 / 8192.0 = 20.0 up to 36.5.
    const double upper = upperFollows ? double(global.fMaxTemp) : process.displayRangeHigh / 8192.0;
    const double lower = lowerFollows ? double(global.fMinTemp) : process.displayRangeLow / 8192.0;
    if (std::isnan(global.fMaxTemp) || std::isnan(global.fMinTemp))
        qWarning().nospace() << "04 AGC_ERROR: imageTempRangePair = " << camera.low
                             << ", imageTempRangePair.second = " << camera.high;
    bool rerange = false;
    // m_forceRange works once: it pushes the new range through even while a tip of the bar is
    // being edited, then clears itself. Otherwise an edit in progress holds the update back, so
    // that a new frame does not overwrite what the user is entering.
    if (m_forceRange) {
        m_forceRange = false;
        rerange = true;
    } else {
        rerange = !m_pPseudoColorWidget->isEditingTip();
    }
    if (rerange)
        m_pPseudoColorWidget->updateTempRange(global.fMaxTemp, global.fMinTemp, upper, lower);
}

void UvcPreviewWidget::updatePaletteState()
{
    const bool material = m_materialModel && m_materialModel->getTakedMaterial();
    {
        // Setting the mode from code must not look like a user's change: while blocked, the bar
        // cannot reach onAGCValueChanged. The block ends with the braces, before the palette is
        // set.
        const QSignalBlocker quiet(m_pPseudoColorWidget);
        m_pPseudoColorWidget->setAgcMode(material ? m_materialModel->getAgcMode() : 1);
    }
    // Without a material the bar falls back to palette 39, not reversed, with gain mode 1.
    const int palette = material ? m_materialModel->getPaletteType() : 39;
    const int reversed = material ? int(m_materialModel->getPaletteOperateType()) : 0;
    m_pPseudoColorWidget->setReverseState(paletteToLibraryCode(palette), reversed);
}

// Takes the range the user set on the bar, repairs it if the ends have crossed, and passes it on
// in Celsius. Nothing is sent unless both models are set.
void UvcPreviewWidget::onAGCValueChanged(double dbBottomValue, double dbTopValue)
{
    if (!m_materialModel || !m_paramModel)
        return;
    double bottom = dbBottomValue;
    double top = dbTopValue;
    QPair<double, double> limits;
    // These limits are used only when the bar has to be corrected below: the camera's own range in
    // mode 2, the set display range in the other modes.
    if (m_paramModel->getAgcMode() == 2) {
        const TemperaturePair camera = m_materialModel->getCameraTempRange();
        limits = qMakePair(double(camera.high), double(camera.low));
    } else {
        const ImageProcessParam process = m_materialModel->getImageProcessParam();
        limits = qMakePair(process.displayRangeHigh / 8192.0, process.displayRangeLow / 8192.0);
    }
    const int unit = InternationalSetting().tempUnit();
    const double bottomShown = toUnit(bottom, unit);
    const double topShown = toUnit(top, unit);
    // Crossed ends are pulled apart by one degree of the display unit, keeping the top. In Celsius
    // a bottom of 40 and a top of 30 become 29 and 30, and the bar is set back to match. Equal
    // ends pass unchanged.
    if (bottomShown > topShown) {
        bottom = fromUnit(topShown - 1.0, unit);
        top = fromUnit(topShown, unit);
        m_pPseudoColorWidget->updateTempRange(limits.first, limits.second, top, bottom);
        qDebug() << bottom << "," << top;
    }
    emit signalAGCValueChange(bottom, top);
}

// Gives each rule its own colour or the alarm colour. Items without a result or without a rule
// entry keep the colour they have.
void UvcPreviewWidget::updateRuleColors()
{
    if (!m_materialModel || !m_paramModel || !m_materialModel->getTakedMaterial())
        return;
    if (!m_materialModel->getCapability().byCapability1)
        return;
    const RuleResults results = m_materialModel->getRuleResults();
    const NormalRuleMap& rules = m_paramModel->getRuleMap();
    for (MeasureItem* item : pInfraredDiagram->measureItems()) {
        if (!item || item->isDisplayOnly())
            continue;
        const auto result = results.find(uint32_t(item->ruleId()));
        const auto entry = rules.find(item->ruleId());
        if (result == results.end() || entry == rules.end())
            continue;
        item->setPenColor(result->second.bAlarm ? m_alarmColor : QColor(QRgb(entry->second.param.iColor)));
    }
}

// Runs fn at once with the signals of the diagram and the scene blocked. The blockers restore the
// earlier state on leaving, so calls can nest. The flush of pending insert notices has to stay
// inside this scope: left to its timer, it would fire after the blockers are gone and report
// rebuilt items as newly drawn ones.
template <class Fn>
void UvcPreviewWidget::quietly(Fn fn)
{
    DiagramScene* scene = pInfraredDiagram->scene();
    const QSignalBlocker viewQuiet(pInfraredDiagram);
    const QSignalBlocker sceneQuiet(scene);
    fn();
    // Items added in a burst are announced later together: that announcement goes nowhere.
    scene->onInsertTimerOut();
}

// Adds an item for each rule and does not clear old ones, so callers empty the scene first. The
// shape type comes from the material; without one it is 0 for every rule.
void UvcPreviewWidget::createRuleItems(int width, int height)
{
    if (!m_paramModel)
        return;
    DiagramScene* scene = pInfraredDiagram->scene();
    const bool material = m_materialModel && m_materialModel->getTakedMaterial();
    const RuleResults results = material ? m_materialModel->getRuleResults() : RuleResults();
    for (const auto& [id, entry] : m_paramModel->getRuleMap()) {
        const int32_t type = material ? m_materialModel->getRuleType(uint32_t(id)) : 0;
        QGraphicsItem* made = makeRuleItem(type, id);
        MeasureItem* item = measureItemCast(made);
        // A made item that is no measure item is deleted here, since nothing else holds it yet;
        // deleting null is harmless when none was made.
        if (!item) {
            delete made;
            continue;
        }
        // Placed before it joins the scene, with the same width and height as the picture under
        // it; another size would shift the rules off what they measure.
        placeRuleItem(item, RulePointBlock::of(entry.param), width, height);
        if (!scene->addMeasureItem(item))
            continue;
        const auto result = results.find(uint32_t(id));
        const bool alarm = result != results.end() && result->second.bAlarm;
        // A stored colour of 0 means that none was chosen. It has to be tested, because QColor
        // ignores the alpha part of a QRgb and would turn 0 into opaque black.
        const QColor word = entry.param.iColor == 0 ? scene->rulePenColor() : QColor(QRgb(entry.param.iColor));
        item->setPenColor(alarm ? m_alarmColor : word);
    }
    // The scene's own selection: its selection notices are blocked while items are made.
    for (QGraphicsItem* selected : scene->selectedItems())
        if (DiagramScene::ruleItemOf(selected))
            selected->setSelected(false);
}

void UvcPreviewWidget::createRuleItemsForDevice()
{
    const UsbResolution size = deviceSize();
    createRuleItems(size.width, size.height);
}

void UvcPreviewWidget::rebuildRuleItems()
{
    if (!m_paramModel || !pInfraredDiagram->scene())
        return;
    quietly([&] {
        // The old items go even when there is no material, so that no rule is left without a
        // picture to measure.
        pInfraredDiagram->clearMeasureItems();
        if (m_materialModel && m_materialModel->getTakedMaterial())
            createRuleItemsForDevice();
    });
}

void UvcPreviewWidget::onParamSettingInited()
{
    rebuildRuleItems();
    applyParamSettings();
}

void UvcPreviewWidget::applyParamSettings()
{
    // Comes before the model check, as the palette state depends on the material model alone.
    updatePaletteState();
    if (!m_paramModel)
        return;
    const float angle = m_paramModel->getRotation();
    pInfraredDiagram->setRotation(angle);
    qDebug() << "rotation" << angle;
}

// Sets up an empty picture of the coming size with the rules already on it. The steps cannot be
// swapped: the rules are made last, on a scene that has been reset and has its picture.
void UvcPreviewWidget::preparePicture(int width, int height)
{
    if (!pInfraredDiagram->scene())
        return;
    quietly([&] {
        pInfraredDiagram->setBlankPicture(width, height);
        pInfraredDiagram->scene()->resetScene();
        createRuleItems(width, height);
    });
}

void UvcPreviewWidget::selectTool(int tool)
{
    // Slot 0 only fills the place, so that tools 1 to 5 index the table directly; tool 4, for
    // example, gives RectTool.
    static const int kSceneTool[6] = {0, DiagramScene::PointTool, DiagramScene::LineTool, DiagramScene::PolyLineTool,
                                      DiagramScene::RectTool, DiagramScene::PolygonTool};
    DiagramScene* scene = pInfraredDiagram->scene();
    if (tool >= 1 && tool <= 5) {
        pInfraredDiagram->setWorkMode(DiagramScene::DrawingMode);
        pInfraredDiagram->setDrawTool(kSceneTool[tool]);
    } else if (tool == 6) {
        pInfraredDiagram->setWorkMode(DiagramScene::DeleteMode);
    } else {
        // Any other number, 0 included, ends drawing: the mode goes back to normal and a
        // half-drawn shape is dropped.
        pInfraredDiagram->setWorkMode(DiagramScene::NormalMode);
        pInfraredDiagram->graphicsView()->setDragMode(QGraphicsView::NoDrag);
        scene->cancelRubberItem();
    }
}

void UvcPreviewWidget::setScaleMode(int mode)
{
    pInfraredDiagram->setScaleMode(mode);
}

void UvcPreviewWidget::rotate90()
{
    QGraphicsPixmapItem* picture = pInfraredDiagram->scene()->pictureItem();
    // Turns on from the picture's present angle, or from 0 without a picture. The sum is not
    // wrapped here, so 270 is passed on as 360.
    pInfraredDiagram->setRotation(float((picture ? picture->rotation() : 0.0) + 90.0));
}

// Returns the view to its state without a camera. The scene is emptied before the model, and the
// rate window is closed last, so that no count from the old stream enters the next one.
void UvcPreviewWidget::resetView()
{
    {
        const QSignalBlocker quiet(pInfraredDiagram);
        DiagramScene* scene = pInfraredDiagram->scene();
        scene->resetScene();
        scene->clearAritItems();
        pInfraredDiagram->setImage(QImage());
        if (scene->pictureItem())
            scene->setForegroundTexts(QString(), QString());
    }
    if (auto* live = qobject_cast<UvcTakedMaterialModel*>(m_materialModel.data()))
        live->setFrameMaterial(nullptr, 0, false, 2);
    else if (m_materialModel)
        m_materialModel->setTakedMaterial(nullptr, 2);
    clearColorBar(m_pPseudoColorWidget);
    m_pPseudoColorWidget->hide();
    closeRateWindow();
    if (isFullScreen()) {
        // Changing the window flags hides a widget in Qt, so showNormal is needed to bring it back
        // as well as to leave full screen.
        setWindowFlags(Qt::SubWindow);
        showNormal();
    }
}

QList<MeasureItem*> UvcPreviewWidget::selectedMeasureItems() const
{
    return pInfraredDiagram->selectedMeasureItems();
}

void UvcPreviewWidget::clearMeasureItems()
{
    pInfraredDiagram->clearMeasureItems();
}

void UvcPreviewWidget::setEditEnabled(bool enabled)
{
    pInfraredDiagram->setEnabled(enabled);
    m_pPseudoColorWidget->setEnabled(enabled);
}

void UvcPreviewWidget::setColorBarReverseEnabled(bool enabled)
{
    m_pPseudoColorWidget->setReverseEnabled(enabled);
}

// Moves the existing items to a new picture size without making them anew, so selection and
// markers stay with their items. An item with no rule entry, or with a type not listed, stays
// where it is.
void UvcPreviewWidget::relayoutRuleItems(int width, int height)
{
    if (!m_paramModel)
        return;
    const NormalRuleMap& rules = m_paramModel->getRuleMap();
    for (MeasureItem* item : pInfraredDiagram->measureItems()) {
        const auto entry = item ? rules.find(item->ruleId()) : rules.end();
        if (entry == rules.end())
            continue;
        switch (entry->second.type) {
        case RuleType_Point:
        case RuleType_Line:
        case RuleType_Rectangle:
        case RuleType_Polygon:
        case RuleType_Polyline:
            placeRuleItem(item, RulePointBlock::of(entry->second.param), width, height);
            break;
        default:
            break;
        }
    }
}

// Also runs from the timer in resizeEvent, at a moment when the model may be unset or without a
// material, so it checks for itself instead of relying on refreshOverlays.
void UvcPreviewWidget::updateTemperatureOverlay()
{
    DiagramScene* scene = pInfraredDiagram->scene();
    if (!scene)
        return;
    if (!m_materialModel) {
        scene->clearMeasureItems();
        scene->setImage(QImage());
        return;
    }
    LiveOverlay(scene, *m_materialModel, m_paramModel.data(), m_alarmColor, deviceSize(), m_overlayTexts)
        .apply();
    // Has to follow apply(), which may have made new markers and labels; those would otherwise be
    // drawn uncached until the next refresh.
    cacheRuleDrawings(scene);
}

void UvcPreviewWidget::onRulesSelected()
{
    DiagramScene* scene = pInfraredDiagram->scene();
    // While a shape is being drawn its unfinished item would make selection changes of its own,
    // which are not the user's choice of a rule.
    if (scene->workMode() == DiagramScene::DrawingMode && scene->rubberItem()) {
        qDebug() << "is Painting, dont emit!";
        return;
    }
    QList<MeasureItem*> items = pInfraredDiagram->selectedMeasureItems();
    emit signalRulesSelected(items);
}

// Takes over a selection made elsewhere. A notice this widget sent itself is dropped, and the
// blocker keeps the change from going out again as signalRulesSelected, which would start a loop.
// An id with no item just clears the selection.
void UvcPreviewWidget::onRuleSelected(const QObject* pSender, muint32 uRuleId)
{
    if (pSender == this)
        return;
    const QSignalBlocker quiet(pInfraredDiagram);
    DiagramScene* scene = pInfraredDiagram->scene();
    scene->clearSelection();
    if (MeasureItem* item = scene->measureItemById(int(uRuleId)))
        item->setSelected(true);
}

void UvcPreviewWidget::onDeleteRule()
{
    DiagramScene* scene = pInfraredDiagram->scene();
    for (MeasureItem* item : pInfraredDiagram->selectedMeasureItems())
        scene->removeMeasureItem(item);
}

// The ids come from the diagram's normal rules, so the second argument is an empty set.
void UvcPreviewWidget::onNormalRuleDeleted(QList<int> itemId)
{
    emit signalRuleDeleted(itemId, QSet<muint32>());
}

void UvcPreviewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Each resize event queues its own refresh 100 ms later. Passing the widget as context cancels
    // a waiting call if the widget is destroyed first.
    QTimer::singleShot(100, this, &UvcPreviewWidget::updateTemperatureOverlay);
}

} // namespace Tarvik
