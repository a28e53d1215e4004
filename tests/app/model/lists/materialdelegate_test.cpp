// The tile delegates: painting, clicks and hovers turned into requests, the name editor and
// the time text.
#include "app/model/materialInfoListModel/materialroles.h"
#include "app/model/materialdelegate.h"
#include "app/model/tileicons.h"
#include "platform/brixcontrol/brixtesting.h"

#include "tests/fixtures/time_zone_scope.h"

#include <gtest/gtest.h>

#include <QIdentityProxyModel>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QValidator>

#include <cstdlib>
#include <ctime>

using namespace Tarvik;

namespace {

// Passes everything on and records every setData call (role, value).
class RecordingProxy : public QIdentityProxyModel
{
public:
    struct Call {
        int role;
        QVariant value;
    };
    // Kept in call order, so a test can check how many requests were sent and in which sequence.
    std::vector<Call> calls;

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // Recorded before forwarding, so a request is kept even if the source model refuses it.
        // The return value is still the one the base class gives.
        calls.push_back({role, value});
        return QIdentityProxyModel::setData(index, value, role);
    }
};

// The defaults describe an ordinary unchecked picture tile; a test changes only the fields it is
// about.
struct Tile {
    QString name = QStringLiteral("IMG_0001.jpg");
    int type = 2;
    int checkState = 0;
    int leadMode = 1;
    int annotation = 4;
    int colorTag = 2;
    int fileState = 1;
    QPixmap picture;
};

// The caller hands the item to appendRow, and the model then owns it. The id is fixed at 7, the
// value the hover test expects back from hoveredId().
QStandardItem* tileItem(const Tile& tile)
{
    auto* item = new QStandardItem(tile.name);
    item->setData(tile.picture, Qt::DecorationRole);
    item->setData(tile.checkState, Qt::CheckStateRole);
    item->setData(7, MaterialIdRole);
    item->setData(tile.type, MaterialTypeRole);
    item->setData(tile.leadMode, LeadModeRole);
    item->setData(tile.annotation, AnnotationFlagRole);
    item->setData(tile.colorTag, ColorTagRole);
    item->setData(tile.fileState, FileStateRole);
    item->setData(QDateTime(QDate(2023, 5, 17), QTime(8, 30)), ShootTimeRole);
    return item;
}

QPixmap solid(int width, int height, const QColor& colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

// The tile painted at (10, 20) on a transparent 200 x 200 canvas.
QImage paintTile(const Tile& tile, QStyle::State state = QStyle::State_Enabled)
{
    QStandardItemModel model;
    model.appendRow(tileItem(tile));
    MaterialDelegate delegate;
    // A QImage built from a size has uninitialised pixels, so the fill below is what makes alpha 0
    // mean that nothing was painted there.
    QImage canvas(200, 200, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    QStyleOptionViewItem option;
    // Covers x 10 to 185 and y 20 to 183, since the last column of a QRect is left + width - 1.
    // The free border around it lets a test notice painting outside the tile.
    option.rect = QRect(10, 20, 176, 164);
    option.state = state;
    delegate.paint(&painter, option, model.index(0, 0));
    return canvas;
}

// The wide limits tolerate small colour shifts from scaling, while a transparent pixel, whose
// green is 0, still fails.
bool isGreen(const QColor& c)
{
    return c.green() > 200 && c.red() < 60 && c.blue() < 60;
}

} // namespace

TEST(MaterialDelegateTest, PaintsPictureAndLayers)
{
    // Checked: the whole tile is filled under everything else.
    Tile checked;
    checked.checkState = 2;
    // Column 10 is the tile's first column, three pixels left of where a picture starts, so only
    // the fill can colour it. The colour channels get a tolerance of 1 for rounding during
    // blending.
    const QColor fill = paintTile(checked).pixelColor(10, 100);
    EXPECT_EQ(fill.alpha(), 178);
    EXPECT_NEAR(fill.green(), 52, 1);
    EXPECT_NEAR(fill.blue(), 122, 1);
    EXPECT_EQ(paintTile(Tile()).pixelColor(10, 100).alpha(), 0);

    // Landscape 640 x 480: (x1 + 3, y1 + 3, 170 x 126).
    Tile landscape;
    landscape.picture = solid(640, 480, Qt::green);
    const QImage wide = paintTile(landscape);
    // The picture starts at y 23 and is 126 high, so 148 is its last row and 149 is already
    // outside.
    EXPECT_TRUE(isGreen(wide.pixelColor(13, 148)));
    EXPECT_FALSE(isGreen(wide.pixelColor(13, 149)));
    // Likewise for the columns: 13 + 170 = 183, so 182 is the last one painted.
    EXPECT_TRUE(isGreen(wide.pixelColor(182, 120)));
    EXPECT_FALSE(isGreen(wide.pixelColor(183, 120)));
    EXPECT_FALSE(isGreen(wide.pixelColor(12, 120)));
    // Scaling 640 x 480 to a height of 126 would give a width of 168, so the expected 170 is a
    // slight stretch and not an exact aspect-ratio fit.
    EXPECT_EQ(tilePictureTarget(QRect(10, 20, 176, 164), QSize(640, 480)), QRectF(13, 23, 170, 126));

    // Portrait 480 x 640: 93 x 126 from x1 + 41.5.
    Tile portrait;
    portrait.picture = solid(480, 640, Qt::green);
    const QImage tall = paintTile(portrait);
    EXPECT_EQ(tilePictureTarget(QRect(10, 20, 176, 164), QSize(480, 640)), QRectF(51.5, 23, 93, 126));
    // The target runs from 51.5 to 144.5, which leaves columns 51 and 144 half covered. The probes
    // at 50, 53, 143 and 146 stay clear of both, so the result does not depend on antialiasing.
    EXPECT_TRUE(isGreen(tall.pixelColor(53, 120)));
    EXPECT_FALSE(isGreen(tall.pixelColor(50, 120)));
    EXPECT_TRUE(isGreen(tall.pixelColor(143, 120)));
    EXPECT_FALSE(isGreen(tall.pixelColor(146, 120)));

    // No picture (or one of height 0): nothing in the picture area, the icons still drawn.
    EXPECT_TRUE(tilePictureTarget(QRect(10, 20, 176, 164), QSize(640, 0)).isEmpty());
    const QImage empty = paintTile(Tile());
    EXPECT_EQ(empty.pixelColor(90, 110).alpha(), 0);
    // 185 is the tile's last column, which puts the probe at (168, 39), inside the check box.
    EXPECT_GT(empty.pixelColor(185 - 29 + 12, 20 + 7 + 12).alpha(), 0); // check box
    // Measured from the left edge 10 and the bottom row 183, which gives (22, 167).
    EXPECT_GT(empty.pixelColor(10 + 2 + 10, 183 - 26 + 10).alpha(), 0); // colour tag

    // Icons are rendered once and reused.
    const int renders = tileIconRenderCount();
    // The same default tile was painted just above, so its icons exist already. paintTile()
    // creates a new delegate on each call, so the count can stay the same only if the icons are
    // shared between delegates.
    paintTile(Tile());
    EXPECT_EQ(tileIconRenderCount(), renders);
}

TEST(MaterialDelegateTest, ClicksAndHoversBecomeRequests)
{
    // The result is what editorEvent() must return, and roles are the setData calls expected in
    // order. firstValue is compared only when at least one call is expected.
    struct Row {
        const char* name;
        QEvent::Type type;
        QPoint at;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        Tile tile;
        bool result;
        std::vector<int> roles;
        QVariant firstValue;
    };
    Tile plain;
    Tile indexed; // import mode 3, text remark: the free icon row starts at x1 + 87
    indexed.leadMode = 3;
    indexed.annotation = 1;
    Tile checked;
    // Same click as on the plain tile, but the requested state must flip: 0 asks for 2, and 2 asks
    // for 0.
    checked.checkState = 2;
    Tile untyped;
    untyped.type = 0;
    untyped.fileState = 2;
    const auto press = QEvent::MouseButtonPress;
    const auto dbl = QEvent::MouseButtonDblClick;
    // Positions are relative to a tile at (0, 0), whose last column is 175; the check box
    // therefore starts at x 175 - 29 = 146 and (151, 12) lies within it. Return value and requests
    // are independent: a right press on an unchecked tile asks for a single check and still
    // returns false.
    const Row table[] = {
        {"top-left icon", press, {3, 3}, Qt::LeftButton, {}, plain, true, {}, {}},
        {"check box", press, {151, 12}, Qt::LeftButton, {}, plain, true, {Qt::CheckStateRole}, 2},
        {"check box of a checked tile", press, {151, 12}, Qt::LeftButton, {}, checked, true, {Qt::CheckStateRole}, 0},
        {"free icon row", press, {100, 10}, Qt::LeftButton, {}, indexed, true, {SingleCheckRole}, 2},
        {"free icon row with Ctrl", press, {100, 10}, Qt::LeftButton, Qt::ControlModifier, indexed, true,
         {Qt::CheckStateRole}, 2},
        {"remark icon", press, {65, 10}, Qt::LeftButton, {}, indexed, false, {}, {}},
        {"picture area", press, {80, 60}, Qt::LeftButton, {}, plain, true, {SingleCheckRole}, 2},
        {"delete area", press, {160, 110}, Qt::LeftButton, {}, plain, true, {DeleteClickRole}, {}},
        {"name band", press, {80, 150}, Qt::LeftButton, {}, plain, false, {}, {}},
        {"right press unchecked", press, {80, 60}, Qt::RightButton, {}, plain, false, {SingleCheckRole}, 2},
        {"right press checked", press, {80, 60}, Qt::RightButton, {}, checked, false, {}, {}},
        {"double click on the check box", dbl, {151, 12}, Qt::LeftButton, {}, plain, true, {}, {}},
        {"double click on the name of type 0", dbl, {80, 150}, Qt::LeftButton, {}, untyped, true, {}, {}},
        {"double click elsewhere", dbl, {80, 60}, Qt::LeftButton, {}, plain, true, {DoubleClickRole}, {}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        // Model, proxy and delegate are new for each row, so no check state or hover state carries
        // over from the row before.
        QStandardItemModel source;
        source.appendRow(tileItem(row.tile));
        RecordingProxy proxy;
        proxy.setSourceModel(&source);
        MaterialDelegate delegate;
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 176, 164);
        QMouseEvent event(row.type, row.at, row.button, row.button, row.modifiers);
        // The index comes from the proxy because the delegate is given the proxy as its model; an
        // index of the source would belong to another model.
        EXPECT_EQ(delegate.editorEvent(&event, &proxy, option, proxy.index(0, 0)), row.result);
        // Has to be an ASSERT, since the loop below indexes calls by the expected count.
        ASSERT_EQ(proxy.calls.size(), row.roles.size());
        for (size_t i = 0; i < row.roles.size(); ++i)
            EXPECT_EQ(proxy.calls[i].role, row.roles[i]);
        if (!row.roles.empty())
            EXPECT_EQ(proxy.calls[0].value, row.firstValue);
    }
}

TEST(MaterialDelegateTest, HoverTipsAskOnceToHide)
{
    QStandardItemModel source;
    Tile tile;
    // 3 stands for both remarks, so the tile has a text icon and a voice icon to hover.
    tile.annotation = 3;
    source.appendRow(tileItem(tile));
    RecordingProxy proxy;
    proxy.setSourceModel(&source);
    MaterialDelegate delegate;
    QWidget view;
    // Moved away from the screen origin so that a rectangle left in view coordinates would differ
    // from the expected global one.
    view.move(300, 200);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 176, 164);
    option.widget = &view;
    // The moves share one delegate, because what is checked is how it remembers the last hovered
    // part between events.
    const auto move = [&](QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        return delegate.editorEvent(&event, &proxy, option, proxy.index(0, 0));
    };
    EXPECT_TRUE(move({10, 10}));
    ASSERT_EQ(proxy.calls.size(), 1u);
    EXPECT_EQ(proxy.calls[0].role, MaterialTypeRole);
    // The kind icon is 24 x 24 at (5, 7) in the tile, so the point (10, 10) hits it. The request
    // carries its rectangle in screen coordinates.
    EXPECT_EQ(proxy.calls[0].value.toRect(), QRect(view.mapToGlobal(QPoint(5, 7)), QSize(24, 24)));
    EXPECT_EQ(delegate.hoverPart(), MaterialDelegate::HoverKind);
    EXPECT_EQ(delegate.hoveredId(), 7);

    proxy.calls.clear();
    EXPECT_TRUE(move({90, 5})); // the voice remark of "both"
    ASSERT_EQ(proxy.calls.size(), 2u);
    // The rectangle for the tip is sent first and the kind of remark second; 2 selects the voice
    // remark.
    EXPECT_EQ(proxy.calls[0].role, AnnotationTipRole);
    EXPECT_EQ(proxy.calls[1].role, AnnotationFlagRole);
    EXPECT_EQ(proxy.calls[1].value.toInt(), 2);
    EXPECT_EQ(delegate.hoverPart(), MaterialDelegate::HoverVoice);

    proxy.calls.clear();
    EXPECT_TRUE(move({80, 80}));
    // The first move to (80, 80) leaves the icon and asks to hide the tip. The next two find
    // nothing hovered any more, so they return false and send nothing, which keeps the total at
    // one call.
    EXPECT_FALSE(move({82, 82}));
    EXPECT_FALSE(move({84, 90}));
    ASSERT_EQ(proxy.calls.size(), 1u);
    EXPECT_EQ(proxy.calls[0].role, HideTipRole);
    EXPECT_EQ(delegate.hoveredId(), -1);
}

TEST(MaterialDelegateTest, NameEditor)
{
    QStandardItemModel source;
    Tile tile;
    tile.name = QStringLiteral("IMG_1.thm.jpg");
    source.appendRow(tileItem(tile));
    MaterialDelegate delegate;
    QWidget parent;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 176, 164);
    // The editor is also a child of parent. It is declared later and so destroyed first, and a
    // QObject removes itself from its parent, which prevents a second delete.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, option, source.index(0, 0)));
    auto* edit = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(edit, nullptr);
    delegate.updateEditorGeometry(edit, option, source.index(0, 0));
    // 22 + 154 = 176, so the editor reaches exactly to the right edge of the tile.
    EXPECT_EQ(edit->geometry(), QRect(22, 133, 154, 28));
    // For type 2 the whole ".thm.jpg" is cut off, not only the last suffix.
    EXPECT_EQ(edit->text(), QStringLiteral("IMG_1"));

    const QValidator* validator = edit->validator();
    ASSERT_NE(validator, nullptr);
    // The 64 and 65 character names mark the length limit from both sides; the last three names
    // are refused for one character each.
    const std::pair<QString, bool> texts[] = {
        {QStringLiteral("Ab 1.(x)"), true},
        {QString(QChar(0x5EA6)), true},
        {QStringLiteral("~^!%{}#@$-_+"), true},
        {QString(64, QLatin1Char('a')), true},
        {QString(65, QLatin1Char('a')), false},
        {QStringLiteral("a\tb"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a,b"), false},
    };
    for (const auto& [text, accepted] : texts) {
        QString input = text;
        int pos = 0;
        // Intermediate counts as refused, just like Invalid. validate() takes the text by
        // non-const reference, hence the copy.
        EXPECT_EQ(validator->validate(input, pos) == QValidator::Acceptable, accepted) << text.toStdString();
    }

    // The name area shows the whole name as a tip.
    BrixControl::Testing::clearLogs();
    QHelpEvent inName(QEvent::ToolTip, QPoint(40, 150), QPoint(500, 500));
    QHelpEvent elsewhere(QEvent::ToolTip, QPoint(40, 40), QPoint(500, 400));
    // Asked first on purpose: the single logged tip below then also shows that a point outside the
    // name area produces none.
    EXPECT_FALSE(delegate.helpEvent(&elsewhere, nullptr, option, source.index(0, 0)));
    EXPECT_TRUE(delegate.helpEvent(&inName, nullptr, option, source.index(0, 0)));
    ASSERT_EQ(BrixControl::Testing::toolTipCalls().size(), 1u);
    EXPECT_EQ(BrixControl::Testing::toolTipCalls()[0].text, QStringLiteral("IMG_1.thm.jpg"));

    // The typed text goes to the model as the edit role.
    RecordingProxy proxy;
    proxy.setSourceModel(&source);
    edit->setText(QStringLiteral("Roof"));
    // The text leaves the delegate without a suffix; putting it back is up to the model.
    delegate.setModelData(edit, &proxy, proxy.index(0, 0));
    ASSERT_EQ(proxy.calls.size(), 1u);
    EXPECT_EQ(proxy.calls[0].role, Qt::EditRole);
    EXPECT_EQ(proxy.calls[0].value.toString(), QStringLiteral("Roof"));
}

TEST(MaterialDelegateTest, NamesWithoutSuffixAndTimeTexts)
{
    struct Row {
        QString name;
        int type;
        bool wholeForOthers;
        QString shown;
    };
    // The flag matters only for type 7 here: "clip.rv" stays whole with true and becomes "clip"
    // with false, while types 2, 3 and 4 lose their suffix even with true. "a.b.jpg" loses only
    // its last part, and a name without a dot is returned unchanged.
    const Row names[] = {
        {"IMG_1.thm.jpg", 2, true, "IMG_1"},  {"IMG_1.jpg", 2, true, "IMG_1"},
        {"a.b.jpg", 4, true, "a.b"},          {"a.b.jpg", 3, true, "a.b"},
        {"clip.rv", 7, true, "clip.rv"},      {"clip.rv", 7, false, "clip"},
        {"noext", 4, false, "noext"},
    };
    for (const Row& row : names)
        EXPECT_EQ(nameWithoutSuffix(row.name, row.type, row.wholeForOthers), row.shown) << row.name.toStdString();

    // The unset time must be recognised by its value, whatever local date it falls on in the zone.
    for (const char* zone : {"UTC", "Asia/Shanghai"}) {
        SCOPED_TRACE(zone);
        // Must exist before the date-times below are built, since local QDateTime values depend on
        // the process time zone.
        TimeZoneScope tz(zone);
        EXPECT_EQ(tileTimeText(QDateTime::fromSecsSinceEpoch(kUnsetShootTime)), QStringLiteral("Unknown"));
        EXPECT_EQ(tileTimeText(QDateTime(QDate(2023, 5, 17), QTime(8, 30))), QStringLiteral("2023-05-17 08:30:00"));
    }
}

TEST(BaseDelegateTest, SwitchesAndEvents)
{
    BaseDelegate delegate;
    // A new delegate starts with these switches off.
    EXPECT_FALSE(delegate.checkBoxMode || delegate.showColorTag || delegate.showKindIcons || delegate.showHoverBand ||
                 delegate.showFullName);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 177, 165);
    EXPECT_EQ(delegate.sizeHint(option, QModelIndex()), QSize(177, 165));
    QStandardItemModel source;
    source.appendRow(tileItem(Tile()));
    RecordingProxy proxy;
    proxy.setSourceModel(&source);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPoint(50, 50), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The base delegate reports both the double click and the press as handled but sends no
    // request, and the press does so even with an invalid index.
    EXPECT_TRUE(delegate.editorEvent(&dbl, &proxy, option, proxy.index(0, 0)));
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(50, 50), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(delegate.editorEvent(&press, &proxy, option, QModelIndex()));
    EXPECT_TRUE(proxy.calls.empty());

    // Selected without check-box mode: the blue outline.
    QImage canvas(200, 200, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the canvas is read.
        QPainter painter(&canvas);
        option.rect = QRect(10, 10, 177, 165);
        option.state = QStyle::State_Selected;
        delegate.paint(&painter, option, source.index(0, 0));
    }
    // The rect starts at x 10, so the outline is expected to reach one column beyond the tile.
    const QColor edge = canvas.pixelColor(9, 90);
    EXPECT_NEAR(edge.blue(), 245, 2);
    EXPECT_NEAR(edge.red(), 7, 2);
}
