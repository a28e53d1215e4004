// The superposition item, its page and the shared preview.
#include "tests/app/ui/settings/settings_fixture.h"

#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/superpositionitems.h"
#include "app/ui/settings/picsuperpositionsettingitem.h"
#include "app/ui/settings/picsuperpositionsettingwidget.h"
#include "app/ui/settings/settingmanager.h"
#include "core/settings/basesetting.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCheckBox>
#include <QSignalSpy>

using namespace Tarvik;

namespace {

class SuperpositionPageTest : public SettingsTest
{
protected:
    // Shows the page because the visibility checks on its children mean nothing while it is
    // hidden. EXPECT is used since a fatal ASSERT cannot stand in a function that returns a value;
    // on failure the caller gets null. The page belongs to the item and must not be used after it.
    PicSuperpositionSettingWidget* page(PicSuperpositionSettingItem& item)
    {
        auto* widget = qobject_cast<PicSuperpositionSettingWidget*>(item.widget());
        EXPECT_NE(widget, nullptr);
        if (widget)
            widget->show();
        return widget;
    }
    static QCheckBox* box(QWidget* page, const char* name) { return page->findChild<QCheckBox*>(QLatin1String(name)); }
    // The widgets that the master switch hides and shows: three captions and seven check boxes.
    // Each name has to exist in the page, since callers use the entries without a null check.
    static QList<QWidget*> options(QWidget* page)
    {
        QList<QWidget*> list;
        for (const char* name : {"pTempParamLable", "pRuleLable", "pOtherInfoLable", "pEmissityCheckBox",
                                 "pDistanceCheckBox", "pEnvTempCheckBox", "pRuleNameCheckBox", "pRuleResCheckBox",
                                 "pPseudoColBarCheckBox", "pLogoCheckBox"})
            list << page->findChild<QWidget*>(QLatin1String(name));
        return list;
    }
    static QString label(const SuperpositionPreview& preview)
    {
        // An empty result covers three cases alike: no adornment, an adornment without a label, or
        // an empty text. The cast relies on the label being a TextItem.
        const auto* name = preview.sampleRuleItem()->adornment(MeasureItem::NameLabel);
        return name && name->label ? static_cast<TextItem*>(name->label)->text() : QString();
    }
    static QString markerText(const SuperpositionPreview& preview, int key)
    {
        const auto* marker = preview.sampleRuleItem()->adornment(key);
        return marker && marker->label ? static_cast<TextItem*>(marker->label)->text() : QString();
    }
};

} // namespace

TEST_F(SuperpositionPageTest, DefaultsAndForm)
{
    PicSuperpositionSettingItem item;
    EXPECT_EQ(item.id(), 2);
    EXPECT_EQ(item.title(), QStringLiteral("Superposition"));
    PicSuperpositionSettingWidget* p = page(item);
    ASSERT_NE(p, nullptr);
    // The spy is connected before loadValues(), because filling the controls also changes them.
    // Loading must not count as an edit by the user.
    QSignalSpy changed(&item, &ISettingItem::signalSettingBeTempChanged);
    ASSERT_TRUE(p->loadValues());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(p->findChild<BrixControl::CSwitchControl*>(QStringLiteral("pSuperpositionSwitch"))->isChecked());
    EXPECT_EQ(p->findChild<BrixControl::CSwitchControl*>(QStringLiteral("pSuperpositionSwitch"))->size(), QSize(175, 16));
    // The store is empty, so these are the defaults: four boxes on here, three off in the next
    // loop. Later tests rely on them when a single click is meant to turn a given box on or off.
    for (const char* name : {"pRuleNameCheckBox", "pRuleResCheckBox", "pPseudoColBarCheckBox", "pLogoCheckBox"})
        EXPECT_TRUE(box(p, name)->isChecked()) << name;
    for (const char* name : {"pEmissityCheckBox", "pDistanceCheckBox", "pEnvTempCheckBox"})
        EXPECT_FALSE(box(p, name)->isChecked()) << name;
    EXPECT_EQ(p->findChild<InfraredDiagram*>(QStringLiteral("pPreviewView"))->size(), QSize(366, 271));
    EXPECT_EQ(box(p, "pLogoCheckBox")->text(), QStringLiteral("Logo"));
    // The page's marker places and texts.
    const SuperpositionPreview& preview = p->preview();
    EXPECT_EQ(markerText(preview, MeasureItem::MaxMarker), QStringLiteral("17.6"));
    EXPECT_EQ(markerText(preview, MeasureItem::MinMarker), QStringLiteral("15.4"));
    EXPECT_EQ(preview.sampleRuleItem()->pen().color(), QColor(8, 255, 0));
}

TEST_F(SuperpositionPageTest, MasterSwitch)
{
    PicSuperpositionSettingItem item;
    PicSuperpositionSettingWidget* p = page(item);
    ASSERT_TRUE(p->loadValues());
    const SuperpositionPreview& preview = p->preview();
    auto* sw = p->findChild<BrixControl::CSwitchControl*>(QStringLiteral("pSuperpositionSwitch"));
    QSignalSpy changed(&item, &ISettingItem::signalSettingBeTempChanged);
    // The switch is on by default, so the first click turns it off. Every option must disappear
    // and the preview must lose its logo, bar, rule, parameters and text together.
    sw->click();
    EXPECT_FALSE(item.superposeEnable());
    EXPECT_EQ(changed.count(), 1);
    for (QWidget* option : options(p))
        EXPECT_FALSE(option->isVisible()) << option->objectName().toStdString();
    EXPECT_FALSE(preview.logoItem()->isVisible());
    EXPECT_FALSE(preview.paletteBarItem()->isVisible());
    EXPECT_FALSE(preview.sampleRuleItem()->isVisible());
    EXPECT_FALSE(preview.parameterItem()->isVisible());
    EXPECT_TRUE(preview.view()->foregroundText().isEmpty());
    sw->click();
    EXPECT_EQ(changed.count(), 2); // only the switch itself
    // Switching back on restores the options and the preview parts without touching the single
    // settings, as the signal count of 2 shows: one for each click on the switch.
    for (QWidget* option : options(p))
        EXPECT_TRUE(option->isVisible()) << option->objectName().toStdString();
    EXPECT_TRUE(preview.logoItem()->isVisible());
    EXPECT_TRUE(preview.paletteBarItem()->isVisible());
    EXPECT_TRUE(preview.sampleRuleItem()->isVisible());
    EXPECT_FALSE(preview.view()->foregroundText().isEmpty());
}

TEST_F(SuperpositionPageTest, RuleLabelsAndTexts)
{
    PicSuperpositionSettingItem item;
    PicSuperpositionSettingWidget* p = page(item);
    ASSERT_TRUE(p->loadValues());
    const SuperpositionPreview& preview = p->preview();
    // All four combinations of the two boxes. The first row equals the defaults and needs no
    // click, the second turns the result off, the third swaps both, and the fourth only turns the
    // result off again.
    struct Row
    {
        bool name, result;
        QString label;
    } rows[] = {{true, true, "R1(16.8)"}, {true, false, "R1"}, {false, true, "(16.8)"}, {false, false, ""}};
    for (const Row& row : rows) {
        // click() toggles, so it is sent only where the box differs from the row.
        if (box(p, "pRuleNameCheckBox")->isChecked() != row.name)
            box(p, "pRuleNameCheckBox")->click();
        if (box(p, "pRuleResCheckBox")->isChecked() != row.result)
            box(p, "pRuleResCheckBox")->click();
        EXPECT_EQ(label(preview), row.label) << row.label.toStdString();
        // The markers follow the result box alone: in the third row the name is off, yet 17.6 and
        // 15.4 are still drawn.
        EXPECT_EQ(markerText(preview, MeasureItem::MaxMarker), row.result ? QStringLiteral("17.6") : QString());
        EXPECT_EQ(markerText(preview, MeasureItem::MinMarker), row.result ? QStringLiteral("15.4") : QString());
        // The text over the picture vanishes only when both boxes are off; either one alone keeps
        // it.
        EXPECT_EQ(preview.view()->foregroundText().isEmpty(), !row.name && !row.result);
        // The sample rectangle has to stay in place whatever labels hang on it, so it is compared
        // in every row.
        EXPECT_EQ(preview.sampleRuleItem()->rectInParent().toRect(), QRect(QPoint(90, 48), QSize(173, 144)));
    }
    const QString title = "<tr><td colspan=\"2\" style=\"font-size:8pt; font-weight:bold; color:rgba(255,255,255,1)\">%1</td></tr>";
    const QString value = "<tr><td>%1 </td><td align=\"right\"> %2</td></tr>";
    // Two blocks, each a title row followed by three value rows. The figures of R1 are the ones
    // drawn on the sample rule: 17.6 and 15.4 at the markers and 16.8 in its label.
    const QString table = title.arg("G") + value.arg("Max", "29.0") + value.arg("Min", "-12.0") + value.arg("Avg", "16.8") +
                          title.arg("R1") + value.arg("Max", "17.6") + value.arg("Min", "15.4") + value.arg("Avg", "16.8");
    EXPECT_EQ(SuperpositionPreview::resultTable(true, true),
              "<head></head><body style=\"color:rgba(255,255,255,0.7);font-size:10pt;\"><table>" + table + "</table></body>");
    EXPECT_TRUE(SuperpositionPreview::resultTable(false, false).isEmpty());
    // The unit is changed in the settings only, with no reload of the page, so unitText() has to
    // read the setting at the time of the call.
    InternationalSetting().setTempUnit(InternationalSetting::Fahrenheit);
    EXPECT_EQ(SuperpositionPreview::unitText(),
              "<head><style type=\"text/css\">p{color:rgba(255,255,255,1);font-size:8pt;}</style></head><p>°F</p>");
}

TEST_F(SuperpositionPageTest, ParameterBlockBesideTheBar)
{
    PicSuperpositionSettingItem item;
    PicSuperpositionSettingWidget* p = page(item);
    ASSERT_TRUE(p->loadValues());
    const SuperpositionPreview& preview = p->preview();
    auto* bar = preview.paletteBarItem();
    auto* params = preview.parameterItem();
    // The block and the bar share their bottom edge: y plus height must be equal for both,
    // whatever their heights are.
    EXPECT_DOUBLE_EQ(params->pos().y() + params->boundingRect().height(), bar->pos().y() + bar->boundingRect().height());
    const qreal shown = params->pos().x();
    box(p, "pPseudoColBarCheckBox")->click();
    EXPECT_FALSE(bar->isVisible());
    // Without the bar the block moves right by exactly the bar's width. With a bar 20 wide, a
    // block at x 300 would go to 320, and back to 300 once the bar returns. The hidden bar still
    // reports its bounding rectangle, so the width can be read here.
    EXPECT_DOUBLE_EQ(params->pos().x(), shown + bar->boundingRect().width());
    box(p, "pPseudoColBarCheckBox")->click();
    EXPECT_DOUBLE_EQ(params->pos().x(), shown);
    // One click must reach only its own parameter: emissivity appears while distance keeps its
    // default of off.
    box(p, "pEmissityCheckBox")->click();
    EXPECT_TRUE(params->showEmissivity());
    EXPECT_FALSE(params->showDistance());
}

TEST_F(SuperpositionPageTest, SaveAbandonAndModified)
{
    PicSuperpositionSettingItem item;
    PicSuperpositionSettingWidget* p = page(item);
    ASSERT_TRUE(p->loadValues());
    // A second view of the record file, apart from the objects the item writes with, so the keys
    // are counted in what really reached the file.
    QSettings record(BaseRecord::filePath(), QSettings::IniFormat);
    const auto keyCount = [&record] {
        // sync() picks up what was written through other objects since the last count. The group
        // has to be closed again below, or the next call would look inside a nested group and find
        // nothing.
        record.sync();
        record.beginGroup(QStringLiteral("UserDataRecord/SuperpositionSetting"));
        const int n = record.childKeys().size();
        record.endGroup();
        return n;
    };
    // Building and loading the page must not write anything.
    EXPECT_EQ(keyCount(), 0);
    // A save without changes writes all eight.
    QSignalSpy saved(&item, &ISettingItem::signalSettingBeChanged);
    EXPECT_TRUE(item.save());
    EXPECT_EQ(saved.count(), 1);
    // Eight keys match the master switch plus the seven check boxes.
    EXPECT_EQ(keyCount(), 8);
    // Distance is off by default, so this click makes it true, and the save button must carry
    // exactly that into the record.
    box(p, "pDistanceCheckBox")->click();
    EXPECT_TRUE(item.isModified());
    EXPECT_TRUE(p->saveButton()->isEnabled());
    p->saveButton()->click();
    EXPECT_FALSE(item.isModified());
    EXPECT_TRUE(UserDataRecord().superpositionSetting().distance);
    // Turns the logo off as a pending change only. abandon() must return to the saved state, in
    // which it is on, and disable the Save button again.
    box(p, "pLogoCheckBox")->click();
    EXPECT_TRUE(item.abandon());
    EXPECT_TRUE(item.logo());
    EXPECT_FALSE(p->saveButton()->isEnabled());
    EXPECT_FALSE(item.isModified());
}

TEST_F(SuperpositionPageTest, NeutralIdentityAndTheManager)
{
    // Set before the item and its page are created, so that the caption is chosen under the
    // override.
    BrandkitSpace::BrandkitTestControl::setNeutralOverride(true);
    {
        PicSuperpositionSettingItem item;
        PicSuperpositionSettingWidget* p = page(item);
        ASSERT_TRUE(p->loadValues());
        EXPECT_EQ(box(p, "pLogoCheckBox")->text(), QStringLiteral("Shooting time"));
        // Only the caption differs: the box now reads "Shooting time", but unticking it still ends
        // up in the logo field of the record.
        box(p, "pLogoCheckBox")->click();
        EXPECT_TRUE(item.save());
        EXPECT_FALSE(UserDataRecord().superpositionSetting().logo);
    }
    // The separate item and its page are gone by now, so the manager's own item is the only one
    // left for id 2.
    SettingManager manager(nullptr);
    ASSERT_TRUE(manager.init());
    EXPECT_NE(qobject_cast<PicSuperpositionSettingItem*>(manager.settingItem(2)), nullptr);
    // The override changes no ids: the manager holds the same six items as without it.
    EXPECT_EQ(manager.settingItems().keys(), (QList<int>{1, 2, 3, 4, 6, 9}));
}
