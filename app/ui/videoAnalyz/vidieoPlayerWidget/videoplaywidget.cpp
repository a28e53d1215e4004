/*
 * Shows a video frame with its measuring rules, temperature texts and palette bar, and turns the
 * user's actions on the picture into signals for the page. A data change in the material model
 * puts the new image up at once; bar, rule colours, difference lines and texts follow in a refresh
 * queued on the main thread. The rule items are rebuilt when the parameter model reports that it
 * is initialised. Rules are only read from that model: insertions, moves, deletions and edits
 * leave as signals. Blocked diagram signals and the set of recreated items keep the widget's own
 * changes from passing for the user's.
 */
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplaywidget.h"

#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/ui/MaterialTakedAnalyze/ruleitemsonpicture.h"
#include "app/ui/MaterialTakedAnalyze/tempdiffdialog.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "core/palette/palette.h"
#include "core/posting/posting.h"
#include "core/settings/basesetting.h"
#include "core/tags/colortags.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QAction>
#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QGraphicsPixmapItem>
#include <QHBoxLayout>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include <cmath>

namespace Tarvik {

namespace {

// The statistics of a rule: index into the display options (max, min, average,
// difference, centre) and into the rule's show flags (max, min, average, centre,
// difference).
enum Stat { Max, Min, Avg, Diff, Centre };
// Both tables are indexed by Stat. The display options share its order, but the rule flags hold
// centre before difference: Diff reads option 3 and flag 4, Centre reads option 4 and flag 3. A
// change to the order of Stat must be carried into both tables and the labels.
constexpr int kOptionOf[5] = {0, 1, 2, 3, 4};
constexpr int kShowFlagOf[5] = {0, 1, 2, 4, 3};
const char* const kLabelOf[5] = {"Max", "Min", "Average", "TempDiff", "Center"};

QString bodyHtml(const QString& rows)
{
    return QStringLiteral("<head></head><body style=\"color:rgba(255,255,255,0.7);font-size:14pt;\"><table>%1</table>"
                          "</body>")
        .arg(rows);
}

// The span must match the cells of the rows that follow: 2 above label and value rows, 1 where the
// value stands alone. The name is filled in last, so a percent sign and digit inside a rule name
// is not taken for a placeholder. It goes in as markup, so callers pass it through htmlName first.
QString headerRow(int span, const QString& name)
{
    return QStringLiteral("<tr><td colspan=\"%1\" style=\"font-size:16pt; font-weight:bold; "
                          "color:rgba(255,255,255,1)\">%2</td></tr>")
        .arg(span)
        .arg(name);
}

QString unitParagraph(int unit)
{
    return QStringLiteral("<head><style type=\"text/css\">p{color:rgba(255,255,255,1);font-size:14pt;}</style></head>"
                          "<p>%1</p>")
        .arg(temperatureUnitSymbol(unit));
}

// Rule names are free text and would break the table if they held angle brackets or ampersands.
// Name labels on the rule items get the raw name instead.
QString htmlName(const std::string& name)
{
    return QString::fromStdString(name).toHtmlEscaped();
}

// The enum value itself is the index handed to RuleOverlayMarkup, here and in stateOf, so the
// numbering of Stat is shared with that code.
float valueOf(const RuleResult& r, Stat stat)
{
    return RuleOverlayMarkup::statisticValue(r, int(stat));
}

int stateOf(const RuleResult& r, Stat stat)
{
    return RuleOverlayMarkup::statisticKind(r, int(stat));
}

using RuleOverlayMarkup::valueRow;
using RuleOverlayMarkup::withValueCell;

// Only the maximum and the minimum have positions of their own; every other statistic falls back
// to the rule's centre.
QPointF pointOf(const RuleResult& r, Stat stat, int width, int height)
{
    switch (stat) {
    case Max: return permilleCentre(r.iMaxX, r.iMaxY, width, height);
    case Min: return permilleCentre(r.iMinX, r.iMinY, width, height);
    default: return permilleCentre(r.iCenterX, r.iCenterY, width, height);
    }
}

// The texts over the picture for one refresh: the inputs read once, then one of the three
// text positions written to the scene.
class RuleTexts
{
public:
    // Keeps a reference to the caller's text pair, so the object must not outlive it;
    // updateRuleTexts uses it as a temporary. The temperature unit is read once here, so all texts
    // of a refresh agree.
    RuleTexts(DiagramScene* scene, MainTakedMaterialModel* model, ParamSettingModel* params, const QColor& alarm,
              QPair<QString, QString>& written)
        : m_scene(scene), m_written(written), m_alarm(alarm), m_unit(InternationalSetting().tempUnit())
    {
        // Without a material the position setting is not asked for, and the upper left layout is
        // taken.
        m_position = model->getInterface() ? model->getTextShowPos() : 2;
        m_options = model->getTextShowItems();
        const MaterialSize size = model->getDisplayImageSize();
        m_width = size.width;
        m_height = size.height;
        // Without a parameter model the rule maps stay empty and the global rule keeps its
        // defaults; the lookups below cope with that.
        if (params) {
            // Id 0 is the rule for the whole picture. Its settings are held apart from the map of
            // drawn rules.
            params->getRuleParam(m_global, 0);
            m_rules = params->getRuleMap();
            m_differences = params->getArithmeticRuleMap();
        }
        m_globalResult = model->getGlobalRuleResult();
        m_results = model->getRuleResults();
        m_differenceResults = model->getArithmeticRuleResults();
        m_rulePen = scene->rulePenColor();
    }

    void apply()
    {
        // A position outside 0 to 2 leaves scene and stored texts as they are.
        switch (m_position) {
        case 0: off(); break;
        case 1: alongRules(); break;
        case 2: upperLeft(); break;
        default: break;
        }
    }

private:
    bool option(Stat s) const { return m_options[size_t(kOptionOf[s])] != 0; }
    static bool show(const RuleInfo& info, Stat s) { return info.byOptions[kShowFlagOf[s]] != 0; }
    // A statistic needs two consents: the display option, which holds for all rules, and the flag
    // of the rule itself. With the maximum option on and a rule's maximum flag at 0, that rule
    // shows no maximum while others still do.
    bool on(Stat s, const RuleInfo& info) const { return option(s) && show(info, s); }
    QString text(const RuleResult& r, Stat s) const { return temperatureValueText(valueOf(r, s), stateOf(r, s), m_unit); }
    // The same text made fit for the HTML table. Markers in the picture take the plain form from
    // text().
    QString cell(const RuleResult& r, Stat s) const { return escapeAngleBrackets(text(r, s)); }
    QPointF point(const RuleResult& r, Stat s) const { return pointOf(r, s, m_width, m_height); }
    // The scene numbers its feature points minimum 0, maximum 1, centre 2, which differs from
    // Stat. An invalid QVariant stands for "not shown".
    void feature(Stat s, bool shown, const QString& label = QString())
    {
        const int index = s == Min ? 0 : s == Max ? 1 : 2;
        m_scene->setFeaturePoint(index, shown ? QVariant(point(m_globalResult, s)) : QVariant(), label);
    }
    // The record in m_written changes only together with the scene, so without a picture both keep
    // their former content.
    void foreground(const QString& first, const QString& second)
    {
        if (!m_scene->pictureItem())
            return;
        m_scene->setForegroundTexts(first, second);
        m_written = qMakePair(first, second);
    }
    // An item can be on the scene while its rule is not in the map. Such an item gets a default
    // record here and type 0 from typeOf, so the layouts need no checks of their own.
    RuleInfo infoOf(int id) const
    {
        const auto found = m_rules.find(id);
        return found == m_rules.end() ? RuleInfo() : found->second.param;
    }
    int32_t typeOf(int id) const
    {
        const auto found = m_rules.find(id);
        return found == m_rules.end() ? 0 : int32_t(found->second.type);
    }
    // A rule without a result gets a default record, so the caller can format it like any other.
    RuleResult resultOf(int id) const
    {
        const auto found = m_results.find(uint32_t(id));
        return found == m_results.end() ? RuleResult() : found->second;
    }
    // Passes over the difference lines: their ids belong to the arithmetic rules and would be
    // looked up in the wrong map. updateTempDiffLines looks after them.
    template <class Fn>
    void forEachRuleItem(Fn fn)
    {
        for (MeasureItem* item : m_scene->measureItems()) {
            if (item && !item->isArit())
                fn(item, item->ruleId());
        }
    }
    // The position is rounded to whole pixels: (10.6, 20.2) becomes (11, 20). Hiding passes an
    // invalid QVariant under the same key, which replaces the marker of the refresh before.
    void marker(MeasureItem* item, int key, bool shown, const RuleResult& r, Stat s, const QString& label)
    {
        item->applyAdornment(key, shown ? QVariant(point(r, s).toPoint()) : QVariant(), label);
    }
    // The difference rules end the text block in two of the layouts. They depend on their own flag
    // alone, not on the display options, so they can be listed when every option is off. The name
    // comes from the result record, so a rule without a result yet has an empty heading.
    QString differenceRows() const
    {
        QString rows;
        for (const auto& [id, entry] : m_differences) {
            if (!entry.param.byFlag)
                continue;
            const auto found = m_differenceResults.find(uint32_t(id));
            const ArithmeticRuleResult result = found == m_differenceResults.end() ? ArithmeticRuleResult() : found->second;
            rows += withValueCell(headerRow(1, htmlName(result.strName)),
                                  escapeAngleBrackets(temperatureValueText(result.difference(), result.iValue2, m_unit)));
        }
        return rows;
    }
    // No rows give an empty string rather than an empty table.
    QString body(const QString& rows) const { return rows.isEmpty() ? QString() : bodyHtml(rows); }

    // Positions without values: the markers stay, their labels and the foreground texts are
    // emptied. The display options alone decide here; the rules' own flags are not asked. Point
    // rules get no maximum or minimum marker, since one point has nothing to tell apart.
    void off()
    {
        feature(Min, option(Min));
        feature(Max, option(Max));
        feature(Centre, option(Centre));
        foreground(QString(), QString());
        forEachRuleItem([&](MeasureItem* item, int id) {
            const RuleInfo info = infoOf(id);
            const RuleResult r = resultOf(id);
            item->applyAdornment(MeasureItem::NameLabel, QString::fromStdString(info.strName), QString());
            const bool point = typeOf(id) == RuleType_Point;
            marker(item, MeasureItem::MaxMarker, !point && option(Max), r, Max, QString());
            marker(item, MeasureItem::MinMarker, !point && option(Min), r, Min, QString());
        });
    }

    // Values stand beside the rules and the global feature points. What has no place in the
    // picture, the global average and difference and the difference rules, goes into the text
    // block.
    void alongRules()
    {
        foreground(bodyHtml(QString()), unitParagraph(m_unit));
        feature(Max, on(Max, m_global), text(m_globalResult, Max));
        feature(Min, on(Min, m_global), text(m_globalResult, Min));
        feature(Centre, option(Centre), text(m_globalResult, Centre));
        QString rows;
        // The heading follows the global rule's own flags while the values need the option as
        // well. With only the average option on and only the difference flag set, the heading
        // stands without a row.
        if (option(Avg) || option(Diff)) {
            if (show(m_global, Avg) || show(m_global, Diff))
                rows += headerRow(2, htmlName(m_global.strName));
            if (on(Avg, m_global))
                rows += valueRow(QString::fromLatin1(kLabelOf[Avg]), cell(m_globalResult, Avg));
            if (on(Diff, m_global))
                rows += valueRow(QString::fromLatin1(kLabelOf[Diff]), cell(m_globalResult, Diff));
        }
        forEachRuleItem([&](MeasureItem* item, int id) {
            const RuleInfo info = infoOf(id);
            const RuleResult r = resultOf(id);
            // Both markers are cleared first, so a point rule, which sets none below, does not
            // keep those of another layout.
            item->applyAdornment(MeasureItem::MaxMarker, QVariant(), QString());
            item->applyAdornment(MeasureItem::MinMarker, QVariant(), QString());
            const QString name = QString::fromStdString(info.strName);
            if (typeOf(id) == RuleType_Point) {
                // A point rule has a single reading, so one enabled statistic out of the three is
                // enough to show it, and the value is taken from the average field.
                const bool shown = on(Avg, info) || on(Max, info) || on(Min, info);
                item->applyAdornment(MeasureItem::NameLabel, name, shown ? cell(r, Avg) : QString());
            } else {
                item->applyAdornment(MeasureItem::NameLabel, name,
                                     on(Avg, info) ? QStringLiteral("\u03BC=") + cell(r, Avg) : QString());
                marker(item, MeasureItem::MaxMarker, on(Max, info), r, Max, text(r, Max));
                marker(item, MeasureItem::MinMarker, on(Min, info), r, Min, text(r, Min));
            }
            if (r.bAlarm)
                item->setPenColor(m_alarm);
        });
        rows += differenceRows();
        foreground(body(rows), unitParagraph(m_unit));
    }

    // All values are gathered in the text block and the picture carries unlabelled markers. The
    // markers are cleared first and set again only for statistics that are on, so switching one
    // off removes its marker.
    void upperLeft()
    {
        for (Stat s : {Min, Max, Centre})
            feature(s, false);
        QString rows;
        if (option(Max) || option(Min) || option(Avg) || option(Diff) || option(Centre)) {
            if (show(m_global, Max) || show(m_global, Min) || show(m_global, Avg) || show(m_global, Diff) ||
                show(m_global, Centre))
                rows += headerRow(2, htmlName(m_global.strName));
            for (Stat s : {Max, Min, Avg, Diff, Centre}) {
                if (!on(s, m_global))
                    continue;
                rows += valueRow(QString::fromLatin1(kLabelOf[s]), cell(m_globalResult, s));
                // Average and difference belong to no single pixel; pointOf would put them at the
                // centre and set the centre's feature point by mistake.
                if (s != Avg && s != Diff)
                    feature(s, true);
            }
        }
        forEachRuleItem([&](MeasureItem* item, int id) {
            const RuleInfo info = infoOf(id);
            const RuleResult r = resultOf(id);
            const QString name = htmlName(info.strName);
            item->applyAdornment(MeasureItem::NameLabel, QString::fromStdString(info.strName), QString());
            item->applyAdornment(MeasureItem::MaxMarker, QVariant(), QString());
            item->applyAdornment(MeasureItem::MinMarker, QVariant(), QString());
            if (typeOf(id) == RuleType_Point) {
                if (option(Max) || option(Min) || option(Avg)) {
                    // A point rule takes one heading with its reading placed by withValueCell. The
                    // reading needs on(), which includes the rule's flag, so there is a heading
                    // whenever there is a reading.
                    QString block;
                    if (show(info, Max) || show(info, Min) || show(info, Avg))
                        block = headerRow(1, name);
                    if (on(Avg, info) || on(Max, info) || on(Min, info))
                        block = withValueCell(block, cell(r, Avg));
                    rows += block;
                }
            } else if (option(Max) || option(Min) || option(Avg) || option(Diff)) {
                if (show(info, Max) || show(info, Min) || show(info, Avg) || show(info, Diff))
                    rows += headerRow(2, name);
                // The centre is left out for drawn rules; only the global rule lists it in this
                // layout.
                for (Stat s : {Max, Min, Avg, Diff}) {
                    if (!on(s, info))
                        continue;
                    rows += valueRow(QString::fromLatin1(kLabelOf[s]), cell(r, s));
                    if (s == Max)
                        marker(item, MeasureItem::MaxMarker, true, r, Max, QString());
                    else if (s == Min)
                        marker(item, MeasureItem::MinMarker, true, r, Min, QString());
                }
            }
            // Both cases are set, so a rule goes back to the scene's rule colour once its alarm
            // ends. This runs after updateRuleColors within a refresh and therefore has the last
            // word in this layout.
            item->setPenColor(r.bAlarm ? m_alarm : m_rulePen);
        });
        rows += differenceRows();
        foreground(body(rows), unitParagraph(m_unit));
    }

    DiagramScene* m_scene;
    QPair<QString, QString>& m_written;
    QColor m_alarm;
    QColor m_rulePen;
    int m_unit;
    int32_t m_position = 2;
    std::array<int32_t, 5> m_options{};
    int m_width = 0;
    int m_height = 0;
    RuleInfo m_global;
    RuleResult m_globalResult;
    NormalRuleMap m_rules;
    ArithmeticRuleMap m_differences;
    RuleResults m_results;
    ArithmeticRuleResults m_differenceResults;
};

} // namespace

VideoPlayWidget::VideoPlayWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VideoPlayWidget"));
    resize(653, 437);
    setWindowTitle(tr("VideoPlayWidget"));
    horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    pInfraredDiagram = new InfraredDiagram(this);
    pInfraredDiagram->setObjectName(QStringLiteral("pInfraredDiagram"));
    horizontalLayout->addWidget(pInfraredDiagram);
    m_pPseudoColorWidget = new PseudoColorBarWidget(this);
    m_pPseudoColorWidget->setObjectName(QStringLiteral("m_pPseudoColorWidget"));
    // Equal minimum and maximum widths pin the bar at 85 pixels, so the diagram beside it takes
    // all further width.
    m_pPseudoColorWidget->setMinimumSize(85, 0);
    m_pPseudoColorWidget->setMaximumSize(85, 16777215);
    m_pPseudoColorWidget->setStyleSheet(QString());
    horizontalLayout->addWidget(m_pPseudoColorWidget);
    pInfraredDiagram->graphicsView()->setShowDragHint(true);
    m_pPseudoColorWidget->setReverseEnabled(true);
    // The bar stays hidden until updateColorBar finds a material with radiometric data.
    m_pPseudoColorWidget->hide();
}

VideoPlayWidget::~VideoPlayWidget() = default;

// A null model is ignored, so a model can be replaced but not taken away. The old model's
// connections are cut first; otherwise its changes would go on refreshing this view, and setting
// the same model twice would refresh it twice. The view is not redrawn until the next change
// signal.
void VideoPlayWidget::setMaterialModel(MainTakedMaterialModel* model)
{
    if (!model)
        return;
    if (m_materialModel)
        disconnect(m_materialModel, nullptr, this, nullptr);
    m_materialModel = model;
    connect(model, QOverload<const QObject*>::of(&MainTakedMaterialModel::signalModelDataChanged), this,
            &VideoPlayWidget::onDataChanged);
}

// Follows the same pattern as setMaterialModel. The rules appear only when the model signals that
// it is initialised, not at this call.
void VideoPlayWidget::setParamSettingModel(ParamSettingModel* model)
{
    if (!model)
        return;
    if (m_paramModel)
        disconnect(m_paramModel, nullptr, this, nullptr);
    m_paramModel = model;
    connect(model, &ParamSettingModel::signalModelInited, this, &VideoPlayWidget::onParamSettingInited);
}

// Call once: a further call would make a second menu and connect the diagram's signals again, so
// each action would be reported twice. The rule colour set here is what rules without a colour of
// their own are drawn in, so it has to precede the first insertion.
void VideoPlayWidget::initContextMenu(QObject* owner)
{
    DiagramScene* scene = pInfraredDiagram->scene();
    if (scene) {
        scene->setBackgroundBrush(QColor(0x1A1F26));
        scene->setRulePenColor(QColor(8, 255, 0));
    }
    m_owner = owner;
    m_ruleMenu = new BrixControl::CMenu(this);
    m_exportAction = new QAction(tr("Digest the temperature data"), m_ruleMenu);
    m_exportAction->setToolTip(tr("Digest the temperature data"));
    m_exportAction->setObjectName(QStringLiteral("exportVideoRuleTempMetricCSVAction"));
    m_ruleMenu->addAction(m_exportAction);
    connect(m_exportAction, &QAction::triggered, this, &VideoPlayWidget::onExportRuleTempMetricCSV);
    if (scene)
        scene->setRuleContextMenu(m_ruleMenu);
    const QStringList suffixes{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("rv"), QStringLiteral("hrv")};
    setAcceptDrops(true);
    pInfraredDiagram->setAcceptDrops(true);
    m_pPseudoColorWidget->setAcceptDrops(true);
    // Diagram and bar accept the same suffixes and report through the same signal, so a file can
    // be dropped on either.
    pInfraredDiagram->setDropSuffixes(suffixes);
    m_pPseudoColorWidget->setDropSuffixes(suffixes);
    pInfraredDiagram->setHoverTextProvider([](const QPointF&, MeasureItem*) { return QString(); });
    connectDiagramSignals();
}

// Everything the user does on the diagram arrives through these connections. A QSignalBlocker on
// pInfraredDiagram therefore silences them all, which the methods that change the scene themselves
// rely on.
void VideoPlayWidget::connectDiagramSignals()
{
    InfraredDiagram* d = pInfraredDiagram;
    // The single item is wrapped in a list so that both overloads pass the same filter.
    connect(d, QOverload<MeasureItem*>::of(&InfraredDiagram::signalItemInserted), this,
            [this](MeasureItem* item) { forwardInserted({item}); });
    connect(d, QOverload<QList<MeasureItem*>>::of(&InfraredDiagram::signalItemInserted), this,
            &VideoPlayWidget::forwardInserted);
    connect(d, &InfraredDiagram::signalItemDeleted, this, [this](const QList<int>& ids) { onNormalRuleDeleted(ids); });
    connect(d, &InfraredDiagram::signalAritItemDeleted, this, [this](int id) { emit signalAritRuleDeleted(muint32(id)); });
    connect(d, &InfraredDiagram::signalItemNodeEndEdit, this, &VideoPlayWidget::signalRulePositionModified);
    connect(d, &InfraredDiagram::signalItemStayedNewPosition, this, &VideoPlayWidget::signalRulePositionModified);
    connect(d, &InfraredDiagram::signalItemSelectionChange, this, &VideoPlayWidget::onRulesSelected);
    connect(d, &InfraredDiagram::signalFileDragInDiagram, this, &VideoPlayWidget::signalFilesBeDragedInWork);
    connect(m_pPseudoColorWidget, &PseudoColorBarWidget::signalFilesBeDragedInPSCBar, this,
            &VideoPlayWidget::signalFilesBeDragedInWork);
}

void VideoPlayWidget::forwardInserted(QList<MeasureItem*> items)
{
    // The scene reports the items of a burst together later; the ones insertAllRules made
    // are not drawn by the user.
    QList<MeasureItem*> drawn;
    // The pointers in m_recreated are only compared, never followed. Removing a match spends the
    // entry, so a later report of that item counts as drawn by the user.
    for (MeasureItem* item : items) {
        if (!m_recreated.remove(item))
            drawn.append(item);
    }
    if (items.size() > 1)
        m_recreated.clear(); // the burst is over
    // The single form is used only when one item was reported and it was drawn. A burst of three
    // with two recreated items leaves one drawn item, which still goes out as a list.
    if (drawn.size() == 1 && items.size() == 1)
        emit signalItemInserted(drawn.first());
    else if (!drawn.isEmpty())
        emit signalItemInserted(drawn);
}

bool VideoPlayWidget::hasMaterial() const
{
    return m_materialModel && m_materialModel->getInterface();
}

// Works in two steps: the picture at once, the costlier measurements in a queued refresh. Change
// type 5 skips the picture and only asks for the refresh.
void VideoPlayWidget::onDataChanged()
{
    if (!m_materialModel)
        return;
    if (m_materialModel->getChangeType() != 5) {
        const QImage image = m_materialModel->getDisplayQImage();
        DiagramScene* scene = pInfraredDiagram->scene();
        // Must be read before setImage, which puts the new picture in its place. An empty size
        // means there was no picture before, and then nothing is moved.
        const QSizeF before = scene && scene->pictureItem() ? scene->pictureItem()->boundingRect().size() : QSizeF();
        pInfraredDiagram->setImage(image);
        // A paused frame analysed on the page comes at the analysis's display size, a played
        // one at the player's: the rule items follow the picture's pixels, not the old size.
        if (!before.isEmpty() && !image.isNull() && before.toSize() != image.size())
            placeRuleItemsAgain(image.size());
        // The refresh below waits for the GUI thread to be idle, which a playing video can
        // keep busy for a second and more (one played again at once after a palette was
        // chosen at its end did): a frame of another palette brings its strip at once, so the
        // bar never shows the palette before beside the picture. The strips are told apart by
        // their colours (a material's palette setting can change after its strip was made).
        if (hasMaterial() && m_materialModel->getCapability().byRadiometric2 &&
            stripEnds(m_materialModel->getPseudoColorQImage()) != m_stripEnds)
            showStrip();
    }
    scheduleRefresh();
}

// Positions are computed afresh from the stored rules rather than scaled from the items, so
// rounding does not build up over repeated size changes. Difference lines are left out here; the
// refresh that follows computes them from the results.
void VideoPlayWidget::placeRuleItemsAgain(const QSize& size)
{
    DiagramScene* scene = pInfraredDiagram->scene();
    if (!scene || !m_paramModel)
        return;
    const QSignalBlocker blocker(pInfraredDiagram);
    const NormalRuleMap& rules = m_paramModel->getRuleMap();
    for (MeasureItem* item : scene->measureItems()) {
        // The end iterator serves for null items, difference lines and items without a stored rule
        // alike, so one test skips all three.
        const auto rule = item && !item->isArit() ? rules.find(item->ruleId()) : rules.end();
        if (rule == rules.end())
            continue;
        // Not a move of the user's: the stored rule stays as it is.
        const bool reports = item->reportMoves();
        item->applyAdornment(MeasureItem::ReportMoves, false, QString());
        placeRuleItem(item, RulePointBlock::of(rule->second.param), size.width(), size.height());
        // The former setting is put back rather than simply switched on, as an item may have had
        // its reports off already.
        item->applyAdornment(MeasureItem::ReportMoves, reports, QString());
    }
}

// The call may run after the widget is gone, so the lambda holds a QPointer and tests it instead
// of using this directly.
void VideoPlayWidget::scheduleRefresh()
{
    QPointer<VideoPlayWidget> self(this);
    // The address makes the key unique to this widget; with a shared key, two open views could
    // displace each other's refresh.
    const QString key =
        QStringLiteral("VideoPlayWidget::refreshMeasurements/%1").arg(quintptr(this), 0, 16);
    execOnMainLatest(key, [self] {
        if (self)
            self->refreshMeasurements();
    }, true);
}

// The order matters. The bar comes before the material test because it also has to be hidden when
// there is no material. Rule colours come before the texts, whose layouts may then set the alarm
// or scene colour over them.
void VideoPlayWidget::refreshMeasurements()
{
    if (m_refreshProbe)
        m_refreshProbe();
    updateColorBar();
    updateRuleColors();
    if (!hasMaterial())
        return;
    DiagramScene* scene = pInfraredDiagram->scene();
    // For this material type the bar has been brought up to date above, but the scene is emptied
    // and neither lines nor texts are drawn.
    if (m_materialModel->materialType() == 4) {
        if (scene)
            scene->resetScene();
        return;
    }
    updateTempDiffLines();
    m_pPseudoColorWidget->setReverseState(paletteToLibraryCode(m_materialModel->getPaletteType()),
                                          int(m_materialModel->getPaletteOperateType()));
    updateRuleTexts(scene);
}

void VideoPlayWidget::updateColorBar()
{
    PseudoColorBarWidget* bar = m_pPseudoColorWidget;
    if (!hasMaterial()) {
        bar->hide();
        bar->setMaxTemp(0);
        bar->setMinTemp(0);
        bar->setPseudoColorMode(::PseudoColorMode(0));
        // No real strip can yield -1, so the next strip always differs from this mark and is shown
        // at once by onDataChanged.
        m_stripEnds = {-1, -1};
        return;
    }
    // Without radiometric data the values are zeroed but the bar's visibility is left as it was.
    if (!m_materialModel->getCapability().byRadiometric2) {
        bar->setPseudoColorMode(::PseudoColorMode(0));
        bar->setMaxTemp(0);
        bar->setMinTemp(0);
        m_stripEnds = {-1, -1};
        return;
    }
    updateAgcRange();
    // Only an infrared material carries the processing parameters; for other kinds the bar keeps
    // the algorithm it had.
    if (auto* radiometric = dynamic_cast<IRTakedMaterial*>(m_materialModel->getTakedMaterial()))
        bar->setImageAlgorithm(int(radiometric->getImageProcessParam().agcFlag));
    showStrip();
    bar->show();
}

// Bar and recorded ends change together, because onDataChanged compares the ends to tell whether
// the bar still shows the current palette.
void VideoPlayWidget::showStrip()
{
    const QImage strip = m_materialModel->getPseudoColorQImage();
    m_pPseudoColorWidget->setColorBarPixmap(QPixmap::fromImage(strip));
    m_stripEnds = stripEnds(strip);
}

// Identifies a strip by the top and bottom pixels of its middle column, cheap enough for each
// frame. The values are 64 bits wide so that a colour never equals the -1 mark: opaque white,
// 0xFFFFFFFF, is 4294967295 here but would be -1 in 32 signed bits. Strips that differ only
// between their ends count as equal and wait for the refresh.
std::pair<int64_t, int64_t> VideoPlayWidget::stripEnds(const QImage& strip)
{
    if (strip.isNull())
        return {-1, -1};
    const int x = strip.width() / 2;
    return {int64_t(strip.pixel(x, 0)), int64_t(strip.pixel(x, strip.height() - 1))};
}

void VideoPlayWidget::updateAgcRange()
{
    const RuleResult global = m_materialModel->getGlobalRuleResult();
    const TemperaturePair camera = m_materialModel->getCameraTempRange();
    // The pair holds low, then high, while updateTempRange below takes the high value first, hence
    // second before first. Without a parameter model both are 0.
    const std::pair<float, float> agc = m_paramModel ? m_paramModel->getAgcTempRange() : std::pair<float, float>{0, 0};
    if (std::isnan(global.fMaxTemp) || std::isnan(global.fMinTemp))
        qDebug().noquote() << "04 AGC_ERROR: imageTempRangePair = " << camera.low
                           << ", imageTempRangePair.second = " << camera.high;
    m_pPseudoColorWidget->updateTempRange(double(global.fMaxTemp), double(global.fMinTemp), double(agc.second),
                                          double(agc.first));
    m_pPseudoColorWidget->setManualButtonsVisible(false);
}

// Alarm goes before the rule's own colour, and that before the scene's colour. Items without a
// result or a stored rule keep the pen they have.
void VideoPlayWidget::updateRuleColors()
{
    if (!hasMaterial() || !m_paramModel || !m_materialModel->getCapability().byCapability1)
        return;
    const RuleResults results = m_materialModel->getRuleResults();
    const NormalRuleMap& rules = m_paramModel->getRuleMap();
    for (MeasureItem* item : pInfraredDiagram->measureItems()) {
        if (item->isArit())
            continue;
        const auto result = results.find(uint32_t(item->ruleId()));
        const auto rule = rules.find(item->ruleId());
        if (result == results.end() || rule == rules.end())
            continue;
        // A colour word 0 stands for the scene's rule colour, as when the item was made.
        const int32_t word = rule->second.param.iColor;
        // The word is stored signed, so it goes through uint32_t: opaque red, 0xFFFF0000, is held
        // as -65536. QColor ignores the alpha part of a QRgb given this way, so the pen is always
        // opaque.
        const QColor colour = word == 0 ? pInfraredDiagram->scene()->rulePenColor() : QColor(QRgb(uint32_t(word)));
        item->setPenColor(result->second.bAlarm ? m_alarmColor : colour);
    }
}

// Finds the two ends of a difference line from the results, where rule id 0 means the whole
// picture. The point (0, 0) stands for "no position", which is what a statistic other than
// maximum, minimum or centre gives. The result is false if either end has none or both coincide,
// as with maximum and minimum on the same pixel. The outputs are written even then, so callers
// must test the result. Needs a material model.
bool VideoPlayWidget::tempDiffPoints(const ArithmeticRuleInfo& info, QPointF& first, QPointF& second) const
{
    const MaterialSize size = m_materialModel->getDisplayImageSize();
    const auto operand = [&](int32_t ruleId, int32_t stat) {
        const RuleResult r = ruleId == 0 ? m_materialModel->getGlobalRuleResult() : m_materialModel->getRuleResult(uint32_t(ruleId));
        switch (stat) {
        case ArithmeticStat_Max: return pointOf(r, Max, size.width, size.height);
        case ArithmeticStat_Min: return pointOf(r, Min, size.width, size.height);
        case ArithmeticStat_Center: return pointOf(r, Centre, size.width, size.height);
        default: return QPointF(0, 0);
        }
    };
    first = operand(info.iFirstRuleId, info.iFirstStat);
    second = operand(info.iSecondRuleId, info.iSecondStat);
    return !first.isNull() && !second.isNull() && first != second;
}

QString VideoPlayWidget::tempDiffLabel(const ArithmeticRuleResult& result) const
{
    const int unit = InternationalSetting().tempUnit();
    // A difference has to be converted without the zero offset of a reading: 10 degrees Celsius
    // apart are 18 degrees Fahrenheit apart, not 50. The sign is dropped, so the label is the same
    // whichever end is hotter; the text block passes the signed value on.
    const double shown = convertTemperatureDifference(std::fabs(double(result.difference())), InternationalSetting::Celsius, unit);
    return QStringLiteral("%1%2").arg(formatFloat(float(shown), 1), temperatureUnitSymbol(unit));
}

// The hot and cold spots wander from frame to frame, so the lines are set anew at each refresh. A
// line whose rule, result or end points are missing keeps its last place and label. Called only
// with a material present.
void VideoPlayWidget::updateTempDiffLines()
{
    if (!m_paramModel || !m_materialModel->getCapability().byCapability2)
        return;
    DiagramScene* scene = pInfraredDiagram->scene();
    if (!scene)
        return;
    const ArithmeticRuleMap& map = m_paramModel->getArithmeticRuleMap();
    const ArithmeticRuleResults results = m_materialModel->getArithmeticRuleResults();
    for (MeasureItem* item : scene->measureItems()) {
        if (!item->isArit())
            continue;
        const auto entry = map.find(item->ruleId());
        const auto result = results.find(uint32_t(item->ruleId()));
        if (entry == map.end() || result == results.end())
            continue;
        QPointF first;
        QPointF second;
        auto* line = dynamic_cast<LineMeasureItem*>(item);
        if (!line || !tempDiffPoints(entry->second.param, first, second))
            continue;
        line->setLine(QLineF(first, second));
        line->applyAdornment(MeasureItem::NameLabel, QString(), tempDiffLabel(result->second));
        line->setPenColor(scene->rulePenColor());
    }
}

void VideoPlayWidget::onParamSettingInited()
{
    // The items are rebuilt even without a parameter model, which then just clears the old ones.
    insertAllRules();
    if (!m_paramModel)
        return;
    // A recording made with the live view turned plays turned as it was shown.
    pInfraredDiagram->setRotation(m_paramModel->getRotation());
    m_pPseudoColorWidget->setAgcMode(m_paramModel->getAgcMode());
    m_pPseudoColorWidget->setReverseChecked(m_paramModel->getImageProcessParam().paletteByte == 1);
}

// Rebuilds all items from the models. The blocker keeps clearing and adding from being reported as
// the user's work, but it ends with this method while the scene reports bursts later; m_recreated
// covers that later report. The texts come last because they are written onto the items.
void VideoPlayWidget::insertAllRules()
{
    DiagramScene* scene = pInfraredDiagram->scene();
    if (!scene) {
        qDebug() << "insertAllRules failed, ui.pInfraredDiagram->getDiagramScenne() is null";
        return;
    }
    const QSignalBlocker blocker(pInfraredDiagram);
    // Emptied before the items go, as its pointers would otherwise refer to items that no longer
    // exist.
    m_recreated.clear();
    scene->clearMeasureItems();
    if (m_materialModel && hasMaterial()) {
        insertNormalRules();
        insertTempDiffRules();
        updateRuleTexts(scene);
    }
}

void VideoPlayWidget::insertNormalRules()
{
    DiagramScene* scene = pInfraredDiagram->scene();
    if (!m_paramModel || !scene->pictureItem())
        return;
    const MaterialSize size = m_materialModel->getDisplayImageSize();
    const RuleResults results = m_materialModel->getRuleResults();
    for (const auto& [id, entry] : m_paramModel->getRuleMap()) {
        // A copy, so the scene colour filled in below does not reach the stored rule. The rule
        // keeps its 0 and goes on following the scene's colour in updateRuleColors.
        RuleInfo info = entry.param;
        if (info.iColor == 0)
            info.iColor = int32_t(scene->rulePenColor().rgba());
        MeasureItem* item = measureItemCast(makeRuleItem(m_materialModel->getRuleType(uint32_t(id)), id));
        if (!item)
            continue;
        item->applyAdornment(MeasureItem::ExportVideoCsvActionVisible, 1, QString());
        placeRuleItem(item, RulePointBlock::of(info), size.width, size.height);
        // Entered before the item is added, so it is already known whenever the scene reports it.
        // If adding fails the entry is taken back; a later item at the same address would
        // otherwise be mistaken for a recreated one.
        m_recreated.insert(item);
        if (!scene->addMeasureItem(item)) {
            m_recreated.remove(item);
            continue;
        }
        const auto result = results.find(uint32_t(id));
        const bool alarm = result != results.end() && result->second.bAlarm;
        item->setPenColor(alarm ? m_alarmColor : QColor(QRgb(uint32_t(info.iColor))));
    }
    // Leaves nothing selected after a rebuild, so no rule looks chosen by the user.
    deselectRuleItems(scene);
}

void VideoPlayWidget::insertTempDiffRules()
{
    DiagramScene* scene = pInfraredDiagram->scene();
    if (!m_paramModel || !scene->pictureItem())
        return;
    for (const auto& [id, entry] : m_paramModel->getArithmeticRuleMap()) {
        // Only arithmetic rules of kind 1 are drawn as lines.
        if (m_materialModel->getArithmeticRuleKind(uint32_t(id)) != 1)
            continue;
        QPointF first;
        QPointF second;
        // A rule without two distinct ends gets no line. updateTempDiffLines moves lines but makes
        // none, so the rule stays without one until an item is added for it.
        if (!tempDiffPoints(entry.param, first, second))
            continue;
        auto* line = new LineMeasureItem(id);
        line->setLine(QLineF(first, second));
        line->setPenColor(scene->rulePenColor());
        scene->addAritItem(line);
        line->applyAdornment(MeasureItem::NameLabel, QString(), tempDiffLabel(m_materialModel->getArithmeticRuleResult(uint32_t(id))));
    }
}

void VideoPlayWidget::updateRuleTexts(DiagramScene* scene)
{
    if (!scene)
        return;
    // The delayed call from resizeEvent can arrive before a model is set; the scene is emptied
    // then.
    if (!m_materialModel) {
        scene->clearMeasureItems();
        scene->setImage(QImage());
        return;
    }
    // In a video that is not open or is stopped, the texts already on the scene stay untouched. A
    // model that is not a video model has no play state and is always written.
    if (auto* video = qobject_cast<VideoTakedMaterialModel*>(m_materialModel)) {
        const int state = video->playState();
        if (state == VideoTakedMaterialModel::PlayNone || state == VideoTakedMaterialModel::PlayStopped)
            return;
    }
    RuleTexts(scene, m_materialModel, m_paramModel, m_alarmColor, m_foreground).apply();
}

// While a rule is still being drawn the scene holds a rubber item, and selection changes in that
// time are not passed on.
void VideoPlayWidget::onRulesSelected()
{
    QList<MeasureItem*> items = pInfraredDiagram->selectedMeasureItems();
    DiagramScene* scene = pInfraredDiagram->scene();
    if (scene && scene->rubberItem()) {
        qDebug() << "is Painting, dont emit!";
        return;
    }
    emit signalRulesSelected(items);
}

// Takes over a selection made elsewhere on the page. The sender test and the blocker together stop
// the selection from echoing back as a new one. An id with no item on the scene just clears the
// selection.
void VideoPlayWidget::onRuleSelected(const QObject* pSender, muint32 uRuleId)
{
    if (pSender == this)
        return;
    DiagramScene* scene = pInfraredDiagram->scene();
    if (!scene)
        return;
    MeasureItem* found = nullptr;
    for (MeasureItem* item : scene->measureItems()) {
        if (item->ruleId() == int(uRuleId)) {
            found = item;
            break;
        }
    }
    const QSignalBlocker blocker(pInfraredDiagram);
    scene->clearSelection();
    if (found)
        found->setSelected(true);
}

// A difference rule cannot stand without its operands. Those that use the deleted rule lose their
// lines here, and their ids go out with the signal so the receiver can delete the stored rules.
// Deleting rule 3 while difference 7 compares it with the whole picture (0) sends the set {7}.
void VideoPlayWidget::onNormalRuleDeleted(QList<int> itemId)
{
    if (itemId.isEmpty())
        return;
    const int id = itemId.first();
    QSet<muint32> arithmetic;
    if (m_paramModel) {
        for (const auto& [arithId, entry] : m_paramModel->getArithmeticRuleMap()) {
            if (entry.param.iFirstRuleId == id || entry.param.iSecondRuleId == id)
                arithmetic.insert(muint32(arithId));
        }
    }
    if (DiagramScene* scene = pInfraredDiagram->scene()) {
        for (MeasureItem* item : scene->measureItems()) {
            if (item->isArit() && arithmetic.contains(muint32(item->ruleId())))
                scene->removeMeasureItem(item);
        }
    }
    emit signalRuleDeleted(itemId, arithmetic);
}

// Returns null when the selection holds no difference line, and the two actions below then do
// nothing.
MeasureItem* VideoPlayWidget::firstSelectedAritItem() const
{
    for (MeasureItem* item : pInfraredDiagram->selectedMeasureItems()) {
        if (item->isArit())
            return item;
    }
    return nullptr;
}

void VideoPlayWidget::onDeleteDeltaRule(bool)
{
    if (MeasureItem* item = firstSelectedAritItem())
        emit signalAritRuleDeleted(muint32(item->ruleId()));
}

void VideoPlayWidget::onEditDeltaRuleAttr(bool)
{
    if (MeasureItem* item = firstSelectedAritItem())
        editTempDiffRule(item->ruleId());
}

// Nothing is stored here: the accepted settings leave with the signal under the id reserved by the
// model. A negative id means none is to be had, and the dialog does not open.
void VideoPlayWidget::createTempDiffRule()
{
    if (!hasMaterial() || !m_materialModel->getCapability().byCapability2)
        return;
    const int32_t id = m_materialModel->getNextArithmeticRuleId();
    if (id < 0)
        return;
    TempDiffDialog dialog(m_materialModel, this, id);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ArithmeticRuleInfo param = dialog.arithmeticRuleParam();
    // differenceRows lists only rules with this flag set, so a new rule shows up in the text block
    // without further steps.
    param.byFlag = 1;
    emit signalCreateAritRule(muint32(id), param, ArithmeticKind_Difference);
}

// Unlike a new rule, an edited one keeps the flag as the dialog returns it. Cancelling sends
// nothing.
void VideoPlayWidget::editTempDiffRule(int ruleId)
{
    if (!hasMaterial() || !m_materialModel->getCapability().byCapability2)
        return;
    TempDiffDialog dialog(m_materialModel, this, ruleId);
    if (dialog.exec() != QDialog::Accepted)
        return;
    emit signalAritRuleParamChanged(muint32(ruleId), dialog.arithmeticRuleParam());
}

// With several rules selected, the first one alone is exported.
void VideoPlayWidget::onExportRuleTempMetricCSV()
{
    const QList<MeasureItem*> selected = pInfraredDiagram->selectedMeasureItems();
    if (!selected.isEmpty())
        emit signalExportTempMetrixCSV(muint32(selected.first()->ruleId()));
}

// Takes the page's tool numbers: 0 select, 1 to 3 passed on unchanged as scene tools, 4 the
// polygon, 5 delete. Number 4 goes through the scene's own constant, so the two numberings need to
// agree only up to 3. Other numbers change nothing.
void VideoPlayWidget::setDrawTool(int tool)
{
    switch (tool) {
    case 0: pInfraredDiagram->setWorkMode(DiagramScene::NormalMode); break;
    case 1:
    case 2:
    case 3:
        pInfraredDiagram->setWorkMode(DiagramScene::DrawingMode);
        pInfraredDiagram->setDrawTool(tool);
        break;
    case 4:
        pInfraredDiagram->setWorkMode(DiagramScene::DrawingMode);
        pInfraredDiagram->setDrawTool(DiagramScene::PolygonTool);
        break;
    case 5: pInfraredDiagram->setWorkMode(DiagramScene::DeleteMode); break;
    default: break;
    }
}

// Brings the view back to its state without a video and releases the material from the model. The
// blocker covers only the scene part, so emptying the scene is not reported as deleting rules.
void VideoPlayWidget::clearView()
{
    {
        const QSignalBlocker blocker(pInfraredDiagram);
        if (DiagramScene* scene = pInfraredDiagram->scene()) {
            scene->resetScene();
            pInfraredDiagram->setImage(QImage());
            if (scene->pictureItem())
                scene->setForegroundTexts(QString(), QString());
            // Emptied even when there is no picture to write to, so the record does not keep the
            // texts of the closed video.
            m_foreground = {};
        }
    }
    m_recreated.clear();
    if (m_materialModel)
        m_materialModel->setTakedMaterial(nullptr, 2, nullptr);
    m_pPseudoColorWidget->setMaxTemp(0);
    m_pPseudoColorWidget->setMinTemp(0);
    m_pPseudoColorWidget->setPseudoColorMode(::PseudoColorMode(0));
    m_stripEnds = {-1, -1};
    m_pPseudoColorWidget->hide();
    if (isFullScreen()) {
        // Qt hides a widget whose window flags are changed, so the showNormal after it is needed
        // to bring it back as well as to leave full screen.
        setWindowFlags(Qt::WindowFlags(0x12));
        showNormal();
    }
}

// Takes the rules off and leaves the picture. The set is emptied first, for the reason given in
// insertAllRules.
void VideoPlayWidget::clearRuleItems()
{
    m_recreated.clear();
    if (DiagramScene* scene = pInfraredDiagram->scene())
        scene->clearMeasureItems();
}

void VideoPlayWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The delay lets the resize be worked off before the texts are written again. With the diagram
    // as context object, Qt drops the call if the diagram is destroyed in the meantime.
    QTimer::singleShot(100, pInfraredDiagram, [this] { updateRuleTexts(pInfraredDiagram->scene()); });
}

bool VideoPlayWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pPseudoColorWidget && event->type() == QEvent::ToolTip)
        BrixControl::CToolTip::showText(QCursor::pos(), tr("TemperatureIsPseudocmmFZGxQp"));
    // The event is passed on after the tip is shown, so the filter adds to the bar's own handling
    // rather than replacing it.
    return QWidget::eventFilter(watched, event);
}

} // namespace Tarvik
