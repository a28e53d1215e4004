/*
 * Builds and fills the information panel for one material file: a stack of four pages for
 * pictures, videos, nothing chosen and a warning. The table kRowForms drives the caption and value
 * labels of both data pages; setupForm and setupRows create them once, and later calls only change
 * their text and visibility. showMaterialInfo keeps its own copy of the material in m_shown, picks
 * the page by kind, and then fills the rows of that kind and the shared rows. A change of unit
 * comes back through refillInUnits, which fills the rows again from that copy. The name is set
 * apart from the rest, through setMaterialName. Texts are broken into lines by the helpers here
 * and not by QLabel, so that a value's measured height and its drawing agree.
 */
#include "app/ui/materialsMgmt/materialinfowidget.h"

#include "app/control/library/material/materialfileinfo.h"
#include "app/model/tileicons.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/pictureinforesources.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/voiceremark.h"
#include "app/ui/materialsMgmt/materialsmgmtresources.h"
#include "app/ui/settings/languagesettingitem.h"
#include "app/ui/settings/measurementunitsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "core/app/tserver.h"
#include "core/settings/basesetting.h"
#include "core/tags/colortags.h"
#include "core/units/units.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixviews.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include <cmath>

namespace Tarvik {

namespace {

// The width the panel is laid out for.
constexpr int kPanelWidth = 251;

// Compared with startupLanguage in fillPictureRows; the 0 returned without a setting item does not
// match it.
constexpr int kChineseLanguage = 25;
// Shown by setPreviewImage when the material has no picture of its own.
const char* const kPlaceholderPicture = ":/Editor/Button/Images/Button/img_picture.svg";
// Qt reads MM as the month and mm as minutes, and hh without an AM/PM mark as the 24-hour clock:
// five past two in the afternoon ends in 14:05.
const char* const kDateFormat = "yyyy/MM/dd hh:mm";
// Between a number and its unit: the two stay on one line.
constexpr QChar kNoBreakSpace(0x00A0);

// Where a row stands on one page. The caption and value here are the object names of the two
// labels, not the texts they show.
struct PageForm
{
    int gridRow; // -1: the page has no such row
    const char* caption;
    const char* value;
};

// One row of information on both pages. The key is the translation key of the caption, shared by
// the two pages.
struct RowForm
{
    const char* key;
    PageForm picture;
    PageForm video;
};

// For a page without the row: setupRows makes no labels for it, so code that walks m_rows has to
// expect null pointers there.
constexpr PageForm kNone { -1, nullptr, nullptr };

// Marks the key for the translation tools and leaves it a plain string; the constructor does the
// translating. The context named here must equal the one given to translate there, or the caption
// is not found.
#define INFO_KEY(key) QT_TRANSLATE_NOOP("Tarvik::MaterialInfoWidget", key)

// In the order of MaterialInfoWidget::Row.
const RowForm kRowForms[MaterialInfoWidget::RowCount] = {
    { INFO_KEY("mateName"), { 1, "fileNameLabel", "fileNameLabelValue" },
        { 0, "fileNameLabel_2", "fileNameLabelValue_2" } },
    { INFO_KEY("TechnologyName"), { 2, "materialTypeLabel", "materialTypeLabelVaule" },
        { 1, "materialTypeLabel_2", "materialTypeLabelVaule_2" } },
    { INFO_KEY("ShootingTimemNWeGOCiNp"), { 6, "ShootTimeLabel", "ShootTimeLabelValue" }, kNone },
    { INFO_KEY("Remark"), { 7, "TextRemarkLabel", "TextRemarkLabelValue" }, kNone },
    { INFO_KEY("IR ResolutionName"), { 8, "IRResolutionLabel", "IRResolutionLabelValue" }, kNone },
    { INFO_KEY("Steaming the temperaName"), { 11, "TempRangeLabel", "TempRangeLabelValue" },
        { 6, "TempRangeLabel_2", "TempRangeLabelValue_2" } },
    { INFO_KEY("AtAnAltitudeOfRvGUZsUzNc"), { 12, "AltitudeLabel", "AltitudeLabelValue" },
        { 8, "AltitudeLabel_2", "AltitudeLabelValue_2" } },
    // Two lines: at least two rows high on the picture page when filled.
    { INFO_KEY("LatitudeAndLongitude"),
        { 13, "LatitudeLongitudeLabel", "LatitudeLongitudeLabelValue" },
        { 7, "LatitudeLongitudeLabel_2", "LatitudeLongitudeLabelValue_2" } },
    { INFO_KEY("Direction"), { 14, "directionValueLabel", "directionValueLabelValue" },
        { 9, "directionValueLabel_2", "directionValueLabelValue_2" } },
    { INFO_KEY("WideAngleDegreeWDtqMWxiNv"), { 15, "LansLabel", "LansLabelValue" }, kNone },
    { INFO_KEY("TheManufacturerhClkLIXOSH"), { 16, "manufactureLabel", "manufactureLabelValue" },
        kNone },
    { INFO_KEY("MagnificationOfLensName"), { 17, "timesMirrorLabel", "timesMirrorLabelValue" },
        { 10, "timesMirrorLabel_2", "timesMirrorLabelValue_2" } },
    { INFO_KEY("InstrumentModelgIjAkWrhgo"), { 19, "DeviceModelLabel", "DeviceModelLabelValue" },
        { 15, "DeviceModelLabel_2", "DeviceModelLabelValue_2" } },
    { INFO_KEY("TheSerialNumberuFqfkekG"), { 20, "SerialNumberLabel", "SerialNumberLabelValue" },
        { 16, "SerialNumberLabel_2", "SerialNumberLabelValue_2" } },
    { INFO_KEY("TheassetnumberName"), { 21, "AssetIDLabel", "AssetIDLabelValue" }, kNone },
    { INFO_KEY("ThermalImagingResoluoIhMFML"),
        { 22, "ThermalResolutionLabel", "ThermalResolutionLabelValue" }, kNone },
    { INFO_KEY("The visible light reName"),
        { 23, "VisionResolutionLabel", "VisionResolutionLabelValue" }, kNone },
    { INFO_KEY("CreationTimedniEGhIl"), { 24, "createDateLabel", "createDateLabelValue" },
        { 17, "createDateLabel_2", "createDateLabelValue_2" } },
    { INFO_KEY("ModerndateName"), { 25, "modificationDateLabel", "modificationDateLabelValue" },
        { 18, "modificationDateLabel_2", "modificationDateLabelValue_2" } },
    { INFO_KEY("Files sizeName"), { 26, "fileSizeLabel", "fileSizeLabelValue" },
        { 19, "fileSizeLabel_2", "fileSizeLabelValue_2" } },
    { INFO_KEY("IR ResolutionName"), kNone,
        { 5, "rawDataResolutionLabel", "rawDataResolutionLabelValue" } },
    { INFO_KEY("The visible light reName"), kNone,
        { 11, "displayResolutionLabel", "displayResolutionLabelValue" } },
    { INFO_KEY("The frame rateName"), kNone, { 12, "fpsLabel", "fpsLabelValue" } },
    { INFO_KEY("Total frame countName"), kNone, { 13, "frameTotalLabel", "frameTotalLabelValue" } },
    { INFO_KEY("For a long timeName"), kNone, { 14, "totalTimeLabel", "totalTimeLabelValue" } },
};

#undef INFO_KEY

// Equality for floats within 0.0001: 0.00005 counts as 0, 0.001 does not. A comparison with NaN is
// false, so NaN is never near anything, and callers for whom NaN means no value have to test for
// it themselves.
bool nearValue(float value, float target)
{
    return std::fabs(value - target) < 1e-4f;
}

// The language in effect since start-up, from the language setting item; 0 without it.
int startupLanguage()
{
    // The manager is looked up by object name among the direct children of the application object;
    // one nested deeper or named otherwise is not found, and the result is then 0.
    QCoreApplication* app = QCoreApplication::instance();
    auto* manager = app ? app->findChild<SettingManager*>(
                        QStringLiteral("SettingManager"), Qt::FindDirectChildrenOnly)
                        : nullptr;
    auto* item = manager ? qobject_cast<LanguageSettingItem*>(manager->settingItem(3)) : nullptr;
    return item ? item->currentLanguage() : 0;
}

// One side of zero is enough to make a size unknown, and its row is then hidden.
bool hasSize(int width, int height)
{
    return width != 0 && height != 0;
}

// Called even when the row ends up hidden, because the arguments of setRow are worked out before
// it looks at its flag; zeros therefore reach this function too.
QString sizeText(int width, int height)
{
    return resolutionText(unsigned(width), unsigned(height));
}

// A null time gives an empty string, so callers may format before they know whether the row is
// shown.
QString dateText(const QDateTime& time)
{
    return time.toString(QLatin1String(kDateFormat));
}

// The parent owns the label. The object name is what style sheets and findChild select by, so it
// has to stay as the table or the caller gives it.
QLabel* makeLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Whether a line may not be broken at pos, the start of a word after spaces: a number and
// the unit after it ("30 K", "35 mm", "-20~150 \u00B0C") stay on one line.
bool joinsNumberAndUnit(const QString& text, int pos)
{
    // Whole units, compared with case. A unit is kept beside its number only if it is listed here.
    static const QStringList units = { QStringLiteral("K"), QStringLiteral("\u00B0C"),
        QStringLiteral("\u00B0F"), QStringLiteral("\u2103"), QStringLiteral("\u2109"),
        QStringLiteral("\u00B0"), QStringLiteral("%"), QStringLiteral("mm"), QStringLiteral("cm"),
        QStringLiteral("m"), QStringLiteral("km"), QStringLiteral("ft"), QStringLiteral("s"),
        QStringLiteral("ms"), QStringLiteral("Hz"), QStringLiteral("fps"), QStringLiteral("px"),
        QStringLiteral("B"), QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB"),
        QStringLiteral("m\u00B2"), QStringLiteral("mm\u00B2") };
    // Steps back over the spaces to the character before them. For "30 K" with pos 3, before goes
    // from 2 to 1 and finds the digit 0.
    int before = pos - 1;
    while (before >= 0 && text.at(before).isSpace())
        --before;
    // Nothing before the spaces, no space at all, or no digit in front: an ordinary place to
    // break.
    if (before < 0 || before == pos - 1 || !text.at(before).isDigit())
        return false;
    // Takes the run of letters, symbols and percent signs from pos. In "35 mm lens" with pos 3 the
    // run ends at 5 and gives "mm", which is listed, so no break is made before it; "35 lenses"
    // gives a word that is not listed and may be broken.
    int end = pos;
    while (end < text.size() && !text.at(end).isSpace() && !text.at(end).isDigit()
        && (text.at(end).isLetter() || text.at(end).isSymbol() || text.at(end) == QLatin1Char('%')))
        ++end;
    return end > pos && units.contains(text.mid(pos, end - pos));
}

// Used for measuring as well as for output: spaces at the end of a line are not seen, so they must
// not push a word to the next line.
QString withoutTrailingSpaces(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// One paragraph (no line feed) in lines no wider than the width: broken between words (where
// the text's line-breaking rules allow, so never at a no-break space, nor between a number and
// its unit), inside a word only when the word alone is wider than a line; the spaces at a
// break are dropped, so that no line begins with a space. Every line takes at least one
// character.
void wrapParagraph(const QString& paragraph, const QFontMetrics& metrics, int width, QStringList& lines)
{
    // Measures without the trailing spaces, so a word that fits exactly is not rejected for the
    // space after it.
    const auto fits = [&](const QString& piece) {
        return metrics.horizontalAdvance(withoutTrailingSpaces(piece)) <= width;
    };
    // The words, each with the spaces after it.
    QStringList words;
    // Line boundaries follow the Unicode line-breaking rules, so a break can also come after a
    // hyphen or between ideographs, not only after a space.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, paragraph);
    int start = 0;
    for (int at = breaks.toNextBoundary(); at != -1 && at <= paragraph.size(); at = breaks.toNextBoundary()) {
        // Leaving start where it is glues the next piece to this one: "at 30 K now" becomes the
        // words "at ", "30 K " and "now". The end of the paragraph is tested first, because
        // joinsNumberAndUnit looks for a unit from the position on.
        if (at == start || (at < paragraph.size() && joinsNumberAndUnit(paragraph, at)))
            continue;
        words << paragraph.mid(start, at - start);
        start = at;
    }
    // Whatever follows the last boundary still has to become a word, or the end of the text would
    // be lost.
    if (start < paragraph.size())
        words << paragraph.mid(start);
    QString line;
    for (const QString& word : words) {
        // Greedy filling: a word joins the current line as long as the whole still fits.
        if (fits(line + word)) {
            line += word;
            continue;
        }
        // The line is full and is written out before the word starts a new one. It is empty when
        // the very first word is already too wide, and then nothing is written.
        if (!line.isEmpty())
            lines << withoutTrailingSpaces(line);
        line.clear();
        if (fits(word)) {
            line = word;
            continue;
        }
        // A word wider than a line: as many of its characters as fit on each line.
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
        // from is the start of the piece being collected, last the end of the longest piece
        // accepted so far. Going by graphemes keeps a letter and its combining marks, or a
        // surrogate pair, together.
        int from = 0;
        int last = 0;
        for (int at = characters.toNextBoundary(); at != -1; at = characters.toNextBoundary()) {
            // The test last > from accepts the first character of a piece even if it alone is too
            // wide, so the loop always moves on. If three letters fit, "ABCDEFG" gives "ABC" at
            // boundary 4 and "DEF" at boundary 7, and "G" is left.
            if (!fits(word.mid(from, at - from)) && last > from) {
                lines << word.mid(from, last - from);
                from = last;
            }
            last = at;
        }
        // The rest of the long word opens the next line, and following words may still join it.
        line = word.mid(from);
    }
    // Writes the line that was still being filled when the words ran out.
    if (!line.isEmpty() || lines.isEmpty())
        lines << withoutTrailingSpaces(line);
}

// The text's lines at the width, paragraph by paragraph (an empty paragraph is an empty line).
QStringList wrappedLines(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    // split keeps empty parts, so blank lines survive and the result has at least one entry: an
    // empty text gives one empty line, "a\n" gives two lines.
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty())
            lines << QString();
        else
            wrapParagraph(paragraph, metrics, width, lines);
    }
    return lines;
}

// The height of one row of the panel.
constexpr int kRowHeight = 16;

// A label that shows its whole text in the narrow panel (the values and the titles): a line
// wider than the label is broken between words where it can, and anywhere inside a word
// longer than the label (file names, paths, serial numbers). The label asks for the height of
// all its lines at the width its layout gives it, so that its row grows.
class WholeTextLabel : public QLabel
{
public:
    // Text, font and width decide the height, so the size policy has to announce height-for-width;
    // otherwise a layout would not ask heightForWidth and long values would be cut off.
    explicit WholeTextLabel(QWidget* parent = nullptr) : QLabel(parent)
    {
        // Told to the layouts and to the screen gallery: the label wraps its text.
        setWordWrap(true);
        // Top left, so that the first line of a long value stays level with its caption.
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The value column takes the room the captions leave.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // Breaks the text at the room left inside the margins and measures the result. The flags hold
    // no word wrap, so only the line feeds put in by brokenText count. An empty or short text
    // still gets kRowHeight, which keeps the rows even.
    int heightForWidth(int width) const override
    {
        const QMargins margins = contentsMargins();
        const int room = width - margins.left() - margins.right() - 2 * margin();
        const int textHeight = fontMetrics()
                                   .boundingRect(QRect(0, 0, qMax(room, 1), QWIDGETSIZE_MAX),
                                       int(alignment()), brokenText(room))
                                   .height();
        return qMax(kRowHeight, textHeight) + margins.top() + margins.bottom() + 2 * margin();
    }

    // Narrow: beside the captions, the captions keep their width and the values take the rest.
    QSize minimumSizeHint() const override
    {
        // The height is that of the lines at the present width, while the width asked for is a
        // single average character, so a long file name cannot widen the panel.
        return QSize(fontMetrics().averageCharWidth(), heightForWidth(width()));
    }
    // Equal to the minimum on purpose of layout: the label gets its width from the expanding
    // policy, not from the length of its text.
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    // Replaces the drawing of QLabel, which would wrap by its own rules and leave a long word
    // unbroken. The text is broken at the same inner width that heightForWidth uses, so the lines
    // drawn are the lines that were measured. No mnemonic flag is passed, so an ampersand in a
    // file name appears as it is.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawFrame(&painter);
        const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        style()->drawItemText(&painter, area,
            QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
            brokenText(area.width()), foregroundRole());
    }

private:
    // The text with a line feed wherever a line is broken at the width; unchanged while the
    // label has no width yet.
    QString brokenText(int width) const
    {
        // Without this test a label not yet laid out would be broken into one character per line
        // and ask for a huge height.
        if (width < 1)
            return text();
        return wrappedLines(text(), fontMetrics(), width).join(QLatin1Char('\n'));
    }
};

// A page's title: the name of the file, on as many lines as it takes.
QLabel* makeTitle(QWidget* parent, const char* name)
{
    // The same label class as the values, because file names often have no place to break; only
    // the vertical alignment differs.
    auto* title = new WholeTextLabel(parent);
    title->setObjectName(QLatin1String(name));
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return title;
}

// A filler that takes spare width. It has no parent; the layout it is added to becomes its owner.
QSpacerItem* horizontalSpacer()
{
    return new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The same filler for spare height: placed under the rows, it keeps them together at the top of
// the page.
QSpacerItem* verticalSpacer()
{
    return new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

// A page of the stack: the page, its layout with a widget, and that widget's grid.
QGridLayout* addPage(QStackedWidget* stack, const char* pageName, const char* pageLayout,
    const char* widgetName, const char* grid)
{
    auto* page = new QWidget(stack);
    page->setObjectName(QLatin1String(pageName));
    auto* outer = new QGridLayout(page);
    outer->setObjectName(QLatin1String(pageLayout));
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* widget = new QWidget(page);
    widget->setObjectName(QLatin1String(widgetName));
    outer->addWidget(widget, 0, 0);
    auto* inner = new QGridLayout(widget);
    inner->setObjectName(QLatin1String(grid));
    inner->setContentsMargins(0, 0, 0, 0);
    // The stack numbers its pages in the order they are added, and setCurrentIndex relies on that,
    // so the calls have to stay in the order of the page constants.
    stack->addWidget(page);
    // The caller gets the grid; the widget around it can be reached as its parentWidget, which is
    // how setupForm finds the parent for new labels.
    return inner;
}

} // namespace

// The width is fixed by the design and does not depend on the texts; just the height comes from
// the layout.
QSize MaterialInfoWidget::sizeHint() const
{
    return QSize(kPanelWidth, QWidget::sizeHint().height());
}

QSize MaterialInfoWidget::minimumSizeHint() const
{
    return QSize(kPanelWidth, QWidget::minimumSizeHint().height());
}

MaterialInfoWidget::MaterialInfoWidget(QWidget* parent)
    : QWidget(parent)
{
    // These calls come before setupForm and the code after it, which name their icons by resource
    // path.
    ensureMaterialsMgmtResources();
    ensurePictureInfoResources();
    ensureTileResources();
    // Everything below uses the widgets and labels made here, so it has to run first.
    setupForm();

    // 1.
    setFixedWidth(kPanelWidth);
    m_scrollArea->setScrollBarAlwaysShow(true);
    // A plain QWidget subclass paints the background of its style sheet only with this attribute;
    // without it the dark ground set in setupForm would be missing.
    setAttribute(Qt::WA_StyledBackground);
    m_stack->setCurrentIndex(PicturePage);
    // setPreviewImage scales the picture itself and keeps its proportions; scaling by the label
    // would stretch it to the label's shape.
    m_preview->setScaledContents(false);
    // Until the first material is shown, refillInUnits and setPreviewImage do nothing in this
    // mode.
    m_mode = Mode::None;

    // 2. The captions, once.
    for (int row = 0; row < RowCount; ++row)
        for (const RowLabels& labels : m_rows[row])
            if (labels.caption)
                labels.caption->setText(
                    QCoreApplication::translate("Tarvik::MaterialInfoWidget", kRowForms[row].key));
    m_chooseLabel->setText(
        QCoreApplication::translate("Tarvik::MaterialInfoWidget", "Choose material to pMsg"));
    m_warnTip->setText(QString());
    m_warnIcon->setPixmap(
        QPixmap(QStringLiteral(":/Editor/Default/Images/Default/default_null.svg")));

    // 3.
    m_voiceButton->setToolTip(
        QCoreApplication::translate("Tarvik::MaterialInfoWidget", "VoiceNoteWftBILGdd"));
    m_textButton->setToolTip(
        QCoreApplication::translate("Tarvik::MaterialInfoWidget", "TheTextRemarksMRIZhdaCec"));
    // Both buttons start hidden; fillSharedRows shows the voice button when a record has a voice
    // remark.
    m_voiceButton->hide();
    m_textButton->hide();

    // 4. The voice popup.
    m_voiceRemark = new VoiceRemark(VoiceRemarkSource_Record, this);
    m_voiceRemark->setObjectName(QStringLiteral("VoiceRemark"));
    // A popup is a window of its own although the panel is its parent, so it is moved in screen
    // coordinates and closes at a click outside it. The panel still owns it.
    m_voiceRemark->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_voiceRemark->hide();
    connect(m_voiceButton, &QPushButton::clicked, this, &MaterialInfoWidget::onVoiceButtonClicked);

    // 6. Every value shown follows a change of unit at once.
    if (auto* server = qobject_cast<TServer*>(QCoreApplication::instance())) {
        connect(server, &TServer::signalTempUnitChanged, this, &MaterialInfoWidget::refillInUnits);
        connect(server, &TServer::signalDistUnitChanged, this, &MaterialInfoWidget::refillInUnits);
        auto* settings = server->findChild<SettingManager*>(QStringLiteral("SettingManager"), Qt::FindDirectChildrenOnly);
        // The setting item announces changes as well as the server. One change may therefore
        // refill the panel twice, which gives the same texts again, since each refill starts from
        // m_shown and the units then in force.
        if (auto* units = settings ? qobject_cast<MeasurementUnitSettingItem*>(settings->settingItem(4)) : nullptr) {
            connect(units, &MeasurementUnitSettingItem::signalTempUnitChanged, this, &MaterialInfoWidget::refillInUnits);
            connect(units, &MeasurementUnitSettingItem::signalDistUnitChanged, this, &MaterialInfoWidget::refillInUnits);
        }
    }

    // 5. Rows that never show.
    setRowHidden(FileSizeRow);
    setRowHidden(DisplayResolutionRow);
    for (Row row : { CreatedRow, ModifiedRow }) {
        m_rows[row][VideoPage].caption->hide();
        m_rows[row][VideoPage].value->hide();
    }
}

// Defined here, where MaterialFileInfo, the type that m_shown owns, is complete.
MaterialInfoWidget::~MaterialInfoWidget() = default;

// Creates the widget tree and its layouts, without texts for the captions. Called once, from the
// constructor. The object names are selectors for style sheets, and "widget_4" is also looked up
// by setupRows.
void MaterialInfoWidget::setupForm()
{
    setObjectName(QStringLiteral("MaterialInfoWidget"));
    // The library window's dark ground behind the light texts; the scroll area shows it through.
    setStyleSheet(QStringLiteral("QWidget#MaterialInfoWidget { background: #20252D; }"
                                 " QScrollArea#scrollArea, QWidget#scrollAreaWidgetContents"
                                 " { background: transparent; border: none; }"));
    setWindowTitle(QCoreApplication::translate("Tarvik::MaterialInfoWidget", "MaterialInfoWidget"));
    // A starting size; the constructor then fixes the width to kPanelWidth, so from there on only
    // the height can change.
    resize(322, 669);
    auto* outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_10"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* infoFrame = new QFrame(this);
    infoFrame->setObjectName(QStringLiteral("infoFrame"));
    infoFrame->setFrameShape(QFrame::StyledPanel);
    infoFrame->setFrameShadow(QFrame::Raised);
    outer->addWidget(infoFrame, 0, 0);
    auto* frameGrid = new QGridLayout(infoFrame);
    frameGrid->setObjectName(QStringLiteral("gridLayout_7"));
    frameGrid->setSpacing(6);
    // Only the left margin goes to zero, so that the separator line touches the panel's edge; the
    // other three keep the style's values.
    QMargins margins = frameGrid->contentsMargins();
    margins.setLeft(0);
    frameGrid->setContentsMargins(margins);
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(9);
    frameGrid->addLayout(row, 0, 0);
    auto* line = new QFrame(infoFrame);
    line->setObjectName(QStringLiteral("frame"));
    line->setFixedWidth(1);
    line->setFrameShape(QFrame::StyledPanel);
    line->setFrameShadow(QFrame::Raised);
    row->addWidget(line);
    m_stack = new QStackedWidget(infoFrame);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    row->addWidget(m_stack);

    // 0: pictures.
    auto* picturePage = new QWidget(m_stack);
    picturePage->setObjectName(QStringLiteral("page"));
    auto* pictureOuter = new QVBoxLayout(picturePage);
    pictureOuter->setObjectName(QStringLiteral("verticalLayout_2"));
    pictureOuter->setSpacing(0);
    pictureOuter->setContentsMargins(0, 0, 0, 0);
    auto* pictureWidget = new QWidget(picturePage);
    pictureWidget->setObjectName(QStringLiteral("widget"));
    pictureOuter->addWidget(pictureWidget);
    auto* pictureGrid = new QGridLayout(pictureWidget);
    pictureGrid->setObjectName(QStringLiteral("gridLayout_11"));
    pictureGrid->setHorizontalSpacing(0);
    pictureGrid->setVerticalSpacing(6);
    pictureGrid->setContentsMargins(0, 0, 0, 0);
    auto* head = new QVBoxLayout();
    head->setObjectName(QStringLiteral("verticalLayout"));
    head->setSpacing(6);
    m_names[0] = makeTitle(pictureWidget, "nameLabel");
    head->addWidget(m_names[0]);
    m_preview = makeLabel(pictureWidget, "visionPicLabel");
    m_preview->setAlignment(Qt::AlignCenter);
    head->addWidget(m_preview);
    pictureGrid->addLayout(head, 0, 0);
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->setSpacing(6);
    buttons->addItem(horizontalSpacer());
    m_textButton = new BrixControl::CIconPushButton(pictureWidget);
    m_textButton->setObjectName(QStringLiteral("TextButton"));
    m_textButton->setNormalIcon(QStringLiteral(":/Editor/Button/Images/Button/common_comment.svg"));
    m_voiceButton = new BrixControl::CIconPushButton(pictureWidget);
    m_voiceButton->setObjectName(QStringLiteral("VoiceButton"));
    m_voiceButton->setNormalIcon(QStringLiteral(":/Editor/Button/Images/Button/common_audio.svg"));
    for (BrixControl::CIconPushButton* button : { m_textButton, m_voiceButton }) {
        button->setFixedSize(24, 24);
        buttons->addWidget(button);
    }
    pictureGrid->addLayout(buttons, 1, 0);
    m_scrollArea = new BrixControl::CScrollArea(pictureWidget);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // No sideways scrolling is needed, because the values wrap at the width they get.
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the contents follow the width of the viewport. The value labels depend on it: they
    // break their lines at the width this gives them.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->viewport()->setAutoFillBackground(false);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // Made without a parent; setWidget below hands it to the scroll area, which then owns it.
    auto* contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* contentsGrid = new QGridLayout(contents);
    contentsGrid->setObjectName(QStringLiteral("gridLayout_12"));
    contentsGrid->setContentsMargins(0, 0, 0, 0);
    auto* rowsWidget = new QWidget(contents);
    rowsWidget->setObjectName(QStringLiteral("widget_4"));
    contentsGrid->addWidget(rowsWidget, 0, 0);
    auto* rowsOuter = new QGridLayout(rowsWidget);
    rowsOuter->setObjectName(QStringLiteral("gridLayout_4"));
    rowsOuter->setSpacing(0);
    rowsOuter->setContentsMargins(0, 0, 0, 0);
    auto* pictureRows = new QGridLayout();
    pictureRows->setObjectName(QStringLiteral("gridLayout_2"));
    pictureRows->setSpacing(6);
    rowsOuter->addLayout(pictureRows, 0, 0);
    // Takes the free height, so that a few visible rows stay at the top and do not spread over the
    // area.
    rowsOuter->addItem(verticalSpacer(), 1, 0);
    m_scrollArea->setWidget(contents);
    pictureGrid->addWidget(m_scrollArea, 2, 0);
    m_stack->addWidget(picturePage);

    // 1: videos.
    QGridLayout* videoGrid = addPage(m_stack, "page_3", "gridLayout_5", "widget_3", "gridLayout_9");
    // The labels of the video page need this widget as parent; setupRows finds it again through
    // m_names[1].
    QWidget* videoWidget = videoGrid->parentWidget();
    videoGrid->setHorizontalSpacing(0);
    auto* videoHead = new QVBoxLayout();
    videoHead->setObjectName(QStringLiteral("verticalLayout_4"));
    m_names[1] = makeTitle(videoWidget, "nameLabel_2");
    m_names[1]->setMinimumHeight(32);
    videoHead->addWidget(m_names[1]);
    videoGrid->addLayout(videoHead, 0, 0);
    auto* videoRows = new QGridLayout();
    videoRows->setObjectName(QStringLiteral("gridLayout_8"));
    videoRows->setSpacing(6);
    videoGrid->addLayout(videoRows, 1, 0);
    videoGrid->addItem(verticalSpacer(), 2, 0);

    // 2: nothing chosen.
    QGridLayout* chooseGrid
        = addPage(m_stack, "page_2", "gridLayout_6", "widget_2", "gridLayout_3");
    auto* chooseCentre = new QGridLayout();
    chooseCentre->setObjectName(QStringLiteral("gridLayout"));
    m_chooseLabel = new BrixControl::CLabel(chooseGrid->parentWidget());
    m_chooseLabel->setObjectName(QStringLiteral("label_7"));
    m_chooseLabel->setAlignment(Qt::AlignCenter);
    m_chooseLabel->setWordWrap(true);
    chooseCentre->addItem(verticalSpacer(), 0, 1);
    chooseCentre->addItem(horizontalSpacer(), 1, 0);
    chooseCentre->addWidget(m_chooseLabel, 1, 1);
    chooseCentre->addItem(horizontalSpacer(), 1, 2);
    chooseCentre->addItem(verticalSpacer(), 2, 1);
    chooseGrid->addLayout(chooseCentre, 0, 0);

    // 3: warning.
    QGridLayout* warnGrid
        = addPage(m_stack, "page_4", "gridLayout_14", "widget_5", "gridLayout_16");
    QWidget* warnWidget = warnGrid->parentWidget();
    auto* warnHead = new QHBoxLayout();
    warnHead->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_names[2] = makeTitle(warnWidget, "nameLabel_3");
    warnHead->addWidget(m_names[2], 1);
    warnHead->addItem(horizontalSpacer());
    warnGrid->addLayout(warnHead, 0, 0);
    auto* iconRow = new QGridLayout();
    iconRow->setObjectName(QStringLiteral("gridLayout_13"));
    m_warnIcon = makeLabel(warnWidget, "warnIcon");
    iconRow->addItem(horizontalSpacer(), 0, 0);
    iconRow->addWidget(m_warnIcon, 0, 1);
    iconRow->addItem(horizontalSpacer(), 0, 2);
    warnGrid->addLayout(iconRow, 1, 0);
    auto* tipRow = new QGridLayout();
    tipRow->setObjectName(QStringLiteral("gridLayout_15"));
    m_warnTip = makeLabel(warnWidget, "warnTip");
    m_warnTip->setAlignment(Qt::AlignCenter);
    m_warnTip->setWordWrap(true);
    tipRow->addItem(horizontalSpacer(), 0, 0);
    tipRow->addWidget(m_warnTip, 0, 1);
    tipRow->addItem(horizontalSpacer(), 0, 2);
    warnGrid->addLayout(tipRow, 2, 0);
    warnGrid->addItem(verticalSpacer(), 3, 0);

    // Not earlier: setupRows takes its parents from the contents of the scroll area and from
    // m_names[1], so both must exist. Not later: the loop below places the labels it makes.
    setupRows();
    // The two row grids: picture rows in the scroll area, video rows on their page.
    const std::array<std::pair<QGridLayout*, QWidget*>, 2> grids { { { pictureRows, rowsWidget },
        { videoRows, videoWidget } } };
    for (int row = 0; row < RowCount; ++row)
        for (int page = 0; page < 2; ++page) {
            const PageForm& form = page == 0 ? kRowForms[row].picture : kRowForms[row].video;
            // The same test as in setupRows, so a label is placed exactly where one was made.
            if (form.gridRow >= 0) {
                grids[page].first->addWidget(m_rows[row][page].caption, form.gridRow, 0);
                grids[page].first->addWidget(m_rows[row][page].value, form.gridRow, 1);
            }
        }
    // The remark's value draws its lines from its top left corner itself, in the whole width
    // of its column.
    pictureRows->setAlignment(m_rows[RemarkRow][PicturePage].caption, Qt::AlignLeft | Qt::AlignTop);
}

// Makes a caption and a value label for each page on which the table gives the row a place. The
// other entries of m_rows get no labels, and setRow passes over them.
void MaterialInfoWidget::setupRows()
{
    // The parents in the order of the page index, picture first and video second, as in m_rows.
    const std::array<QWidget*, 2> parents { { m_scrollArea->widget()->findChild<QWidget*>(
                                                  QStringLiteral("widget_4")),
        m_names[1]->parentWidget() } };
    for (int row = 0; row < RowCount; ++row)
        for (int page = 0; page < 2; ++page) {
            const PageForm& form = page == 0 ? kRowForms[row].picture : kRowForms[row].video;
            if (form.gridRow < 0)
                continue;
            RowLabels& labels = m_rows[row][page];
            labels.caption = makeLabel(parents[page], form.caption);
            // A common minimum width keeps the captions in one column; the values share what is
            // left of the panel.
            labels.caption->setMinimumSize(95, kRowHeight);
            // Beside the first line of a value that takes several.
            labels.caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            labels.value = new WholeTextLabel(parents[page]);
            labels.value->setObjectName(QLatin1String(form.value));
            labels.value->setTextInteractionFlags(Qt::NoTextInteraction);
            // Names and remarks come from files, and one with angle brackets must not be taken for
            // rich text.
            labels.value->setTextFormat(Qt::PlainText);
        }
}

// Null for a row or page out of range, for the pages without rows, and for a row that the page
// does not have.
QLabel* MaterialInfoWidget::captionLabel(Row row, Page page) const
{
    return row >= 0 && row < RowCount && page >= 0 && page < 2 ? m_rows[row][page].caption
                                                               : nullptr;
}

QLabel* MaterialInfoWidget::valueLabel(Row row, Page page) const
{
    return row >= 0 && row < RowCount && page >= 0 && page < 2 ? m_rows[row][page].value : nullptr;
}

// Sets a row on both pages at once, whichever is on top, so the page not in view never keeps the
// text of an earlier material. A hidden row is cleared as well, so valueLabel does not hand out an
// old value.
void MaterialInfoWidget::setRow(Row row, bool shown, const QString& value)
{
    for (const RowLabels& labels : m_rows[row]) {
        // Caption and value are made together, so one test covers both.
        if (!labels.value)
            continue;
        if (shown)
            labels.value->setText(value);
        else
            labels.value->clear();
        labels.caption->setVisible(shown);
        labels.value->setVisible(shown);
    }
}

void MaterialInfoWidget::setRowHidden(Row row)
{
    setRow(row, false);
}

// Separate from showMaterialInfo, which does not touch the name. It fills the titles of the
// picture, video and warning pages together with the name rows, so the name is right whichever of
// these pages is shown next. An empty name hides the labels, but not the captions of the name
// rows.
void MaterialInfoWidget::setMaterialName(const QString& name)
{
    const bool shown = !name.isEmpty();
    QLabel* labels[] = { m_names[0], m_names[1], m_names[2], m_rows[NameRow][PicturePage].value,
        m_rows[NameRow][VideoPage].value };
    for (QLabel* label : labels) {
        if (shown)
            label->setText(name);
        else
            label->clear();
        label->setVisible(shown);
    }
}

void MaterialInfoWidget::showMaterialInfo(const MaterialFileInfo& info)
{
    // refillInUnits passes *m_shown itself. Copying in that case would destroy the very object
    // that info refers to as soon as m_shown is replaced, and the rest of the function would read
    // freed memory.
    if (&info != m_shown.get()) {
        auto shown = std::make_unique<MaterialFileInfo>(info.getFilePath(), info.getValue());
        shown->setRecord(info.record());
        // From here on the panel does not depend on the caller's object: a later change of unit is
        // served from this copy.
        m_shown = std::move(shown);
    }
    const MaterialFileRecord& record = info.record();
    // 1.-2. The page of the kind and its own rows.
    if (record.kind == 7)
        fillVideoRows(info);
    else
        fillPictureRows(info);
    // 3. The rows of every kind, in their order.
    fillSharedRows(info);
}

// Comes before fillSharedRows because it sets m_mode, which setPreviewImage tests to leave the
// picture page alone.
void MaterialInfoWidget::fillVideoRows(const MaterialFileInfo& info)
{
    const MaterialFileRecord& record = info.record();
    m_stack->setCurrentIndex(VideoPage);
    m_mode = Mode::Video;
    setRow(RawVideoResolutionRow, hasSize(record.videoWidth, record.videoHeight),
        sizeText(record.videoWidth, record.videoHeight));
    // A rate of zero means that it is not known, and the row is hidden instead of showing 0; the
    // frame count below is treated in the same way.
    setRow(FrameRateRow, record.frameRate != 0,
        QString::number(record.frameRate) + kNoBreakSpace
            + QCoreApplication::translate("Tarvik::MaterialInfoWidget", "frame/secondName"));
    setRow(FrameCountRow, record.videoCount != 0, QString::number(record.videoCount));
    // Always shown: a video of no length reads 00:00:00.
    setRow(DurationRow, true, durationText(record.duration));
}

// Sets page and mode before the shared rows are filled, since setPreviewImage draws only in
// picture mode.
void MaterialInfoWidget::fillPictureRows(const MaterialFileInfo& info)
{
    const MaterialFileRecord& record = info.record();
    m_stack->setCurrentIndex(PicturePage);
    m_mode = Mode::Picture;
    setRow(IRResolutionRow, hasSize(record.rawWidth, record.rawHeight),
        sizeText(record.rawWidth, record.rawHeight));
    // For this kind the thermal size fields are shown under the caption of an ordinary photo, in
    // any language. For other kinds the row appears only when the start-up language is
    // kChineseLanguage.
    const bool plain = record.kind == 4;
    setRow(ThermalResolutionRow,
        hasSize(record.thermalWidth, record.thermalHeight)
            && (plain || startupLanguage() == kChineseLanguage),
        sizeText(record.thermalWidth, record.thermalHeight));
    setRow(VisionResolutionRow, hasSize(record.visibleWidth, record.visibleHeight),
        sizeText(record.visibleWidth, record.visibleHeight));
    // The popup gets flags and path anew with every picture, so that it belongs to the file on
    // show when the voice button is pressed.
    m_voiceRemark->setAudioRemarkInfo(record.featureFlags, info.getFilePath());
    // Set at every fill, because the picture before may have been of the other sort and left its
    // caption here.
    m_rows[ThermalResolutionRow][PicturePage].caption->setText(plain
            ? QCoreApplication::translate("Tarvik::MaterialInfoWidget", "ThenormalphotoresName")
            : QCoreApplication::translate(
                "Tarvik::MaterialInfoWidget", "ThermalImagingResoluoIhMFML"));
}

void MaterialInfoWidget::fillSharedRows(const MaterialFileInfo& info)
{
    const MaterialFileRecord& record = info.record();
    // The neutral brand hides the direction and manufacturer rows below, whatever the record
    // holds.
    const bool neutral = BrandkitSpace::Brandkit::isNeutral();

    const QString kind = materialKindText(record.kind);
    setRow(KindRow, !kind.isEmpty(), kind);

    // The units are read at every fill.
    InternationalSetting international;
    const int lengthUnit = int(international.lengthUnit());
    const int tempUnit = int(international.tempUnit());

    // Kept in metres in the record: 100 m becomes 100 / 0.3048, about 328.08 ft, and 1.5 m becomes
    // 1500 mm. Any other unit leaves the number as it is.
    double altitude = record.altitude;
    if (lengthUnit == InternationalSetting::Foot)
        altitude /= 0.3048;
    else if (lengthUnit == InternationalSetting::Millimetre)
        altitude *= 1000.0;
    // Judged by the stored metres and not by the converted number, so a change of unit cannot make
    // the row appear or vanish.
    setRow(AltitudeRow, !std::isnan(record.altitude) && !nearValue(record.altitude, 0),
        formatFloat(float(altitude), 4) + kNoBreakSpace + lengthUnitSymbol(lengthUnit));

    const QString longitude = longitudeText(record.longitude);
    const QString latitude = latitudeText(record.latitude);
    // Both coordinates have to be usable. One that is NaN, within 0.0001 of zero or without a text
    // hides the whole row, since half a position tells nothing.
    const bool position = !std::isnan(record.longitude) && !std::isnan(record.latitude)
        && !nearValue(record.longitude, 0) && !nearValue(record.latitude, 0) && !longitude.isEmpty()
        && !latitude.isEmpty();
    // Longitude on the first line, latitude on the second; the line feed is kept by wrappedLines
    // as a paragraph break.
    setRow(PositionRow, position, QStringLiteral("%1\n%2").arg(longitude, latitude));
    if (position)
        m_rows[PositionRow][PicturePage].value->setMinimumHeight(2 * kRowHeight);

    // Hidden only when both ends are zero, which stands for a range not given: 0 to 0 is hidden,
    // -20 to 0 is shown.
    const bool range
        = !(nearValue(record.cameraRangeLow, 0) && nearValue(record.cameraRangeHigh, 0));
    // The record holds Celsius. In Fahrenheit a range of -20 to 150 becomes -4 to 302.
    const auto end = [tempUnit](float celsius) {
        return formatFloat(
            float(convertTemperature(celsius, InternationalSetting::Celsius, tempUnit)), 0);
    };
    setRow(TempRangeRow, range,
        QStringLiteral("%1~%2\u00A0%3")
            .arg(end(record.cameraRangeLow), end(record.cameraRangeHigh),
                temperatureUnitSymbol(tempUnit)));

    // Goes through its own function because the remark can have many lines and needs a height to
    // match.
    setTextRemark(QString::fromStdString(record.textRemark.strText));
    m_voiceButton->setVisible(record.hasVoiceRemark);

    const QDateTime shot = info.getShootTime();
    setRow(ShootTimeRow, !shot.isNull(), dateText(shot));
    // A save replaces the file by a new one, born at the save: the picture itself was created
    // when it was taken, where that is known and earlier.
    QDateTime created = record.created;
    // Takes the earlier of the two times. Shot at 9:00 and file created at 10:00 gives 9:00; shot
    // at 11:00 leaves 10:00. A shooting time at or before the start of the Unix epoch is not used
    // here, as it points to an unset clock value.
    if (!shot.isNull() && shot.toSecsSinceEpoch() > 0 && (created.isNull() || shot < created))
        created = shot;
    setRow(CreatedRow, !created.isNull(), dateText(created));
    setRow(ModifiedRow, !record.modified.isNull(), dateText(record.modified));

    // A direction of -1 hides the row just as NaN does.
    setRow(DirectionRow,
        !std::isnan(record.direction) && !nearValue(record.direction, -1) && !neutral,
        compassDirectionText(record.direction));
    setRow(ManufacturerRow, !record.maker.isEmpty() && !neutral, record.maker);
    setRow(LensRow, record.focalLength != 0,
        QStringLiteral("%1\u00A0mm").arg(unsigned(record.focalLength)));

    // Returns at once for a video, since m_mode was set by the fill before.
    setPreviewImage(record.previewPicture());

    const QString magnification = info.getValueText();
    setRow(MagnificationRow, !magnification.isEmpty(), magnification);
    setRow(DeviceModelRow, !record.model.isEmpty(), record.model);
    setRow(SerialNumberRow, !record.serialNumber.isEmpty(), record.serialNumber);
    setRow(AssetNumberRow, !record.assetId.isEmpty(), record.assetId);
}

// Shows or hides the row first, then sets the text itself, because setRow was called without one.
// The minimum height follows the number of lines, 16 pixels each: a remark of three short
// paragraphs gets 48.
void MaterialInfoWidget::setTextRemark(const QString& remark)
{
    setRow(RemarkRow, !remark.isEmpty());
    QLabel* value = m_rows[RemarkRow][PicturePage].value;
    // The label breaks the remark at its own width (and grows to its lines by itself); the
    // rows counted here are those at its width while it is shown (laid out), its paragraphs
    // before.
    const int width = value->isVisible() ? value->contentsRect().width() : QWIDGETSIZE_MAX;
    const QPair<QString, int> wrapped = wrapTextToWidth(remark, value->fontMetrics(), width);
    QString shown = remark;
    // wrapTextToWidth makes the same replacement, so the lines counted are those of the text
    // shown.
    shown.replace(QLatin1Char('\t'), QStringLiteral("    "));
    value->setText(shown);
    value->setMinimumHeight(16 * wrapped.second);
}

// Returns the text with its line breaks and the number of lines. An empty text counts as one line,
// so that a height worked out from the count is never zero. At a large width only the line feeds
// count: "ab\n\ncd" gives 3.
QPair<QString, int> MaterialInfoWidget::wrapTextToWidth(
    const QString& text, const QFontMetrics& metrics, int width)
{
    if (text.isEmpty())
        return { QString(), 1 };
    QString expanded = text;
    expanded.replace(QLatin1Char('\t'), QStringLiteral("    "));
    // A width of zero or less is raised to 1, which still puts one character on each line.
    const QStringList lines = wrappedLines(expanded, metrics, qMax(width, 1));
    return { lines.join(QLatin1Char('\n')), int(lines.size()) };
}

// Names a kind for the kind row; an unknown kind gives an empty text, which hides the row. Kinds 3
// and 7 have a second wording for the neutral brand. The numbers 4 and 7 are also tested in
// fillPictureRows and showMaterialInfo and have to stay the same there.
QString MaterialInfoWidget::materialKindText(int kind)
{
    const bool neutral = BrandkitSpace::Brandkit::isNeutral();
    switch (kind) {
    case 0:
        return QCoreApplication::translate(
            "Tarvik::MaterialInfoWidget", "Ineffective materialName");
    case 2:
        return QCoreApplication::translate(
            "Tarvik::MaterialInfoWidget", "ElectricHeatMapMWjFjLDOX");
    case 3:
        return neutral
            ? QCoreApplication::translate("Tarvik::MaterialInfoWidget", "officeImageName")
            : QCoreApplication::translate("Tarvik::MaterialInfoWidget", "Misswave MapsName");
    case 4:
        return QCoreApplication::translate(
            "Tarvik::MaterialInfoWidget", "OrdinaryImagesrXaHHLRFiM");
    case 7:
        return neutral
            ? QCoreApplication::translate("Tarvik::MaterialInfoWidget", "LeaveVideoName")
            : QCoreApplication::translate("Tarvik::MaterialInfoWidget", "Technology videosName");
    default:
        return QString();
    }
}

// Hours, minutes and seconds: 3725 is 1 hour, 125 % 60 gives 5 seconds and 3725 % 3600 / 60 gives
// 2 minutes, so 01:02:05. Hours are not cut at a day, 360000 reads 100:00:00, and a negative
// length counts as zero.
QString MaterialInfoWidget::durationText(qint64 seconds)
{
    const qint64 total = qMax<qint64>(0, seconds);
    return QString::asprintf("%02lld:%02lld:%02lld", static_cast<long long>(total / 3600),
        static_cast<long long>(total % 3600 / 60), static_cast<long long>(total % 60));
}

// Fits the picture to the width of the stack in a box of 4 to 3. It works only in picture mode, as
// the preview label is on that page.
void MaterialInfoWidget::setPreviewImage(const QImage& image)
{
    if (m_mode != Mode::Picture)
        return;
    // The stack's width once the layouts from the panel down to the stack are in force (a
    // hidden panel lays its children out only when it is shown).
    QList<QWidget*> chain;
    for (QWidget* widget = m_stack->parentWidget(); widget; widget = widget->parentWidget()) {
        // Prepending puts the panel first and the stack's direct parent last.
        chain.prepend(widget);
        if (widget == this)
            break;
    }
    // From the outside in: each layout gives its children their width before theirs is worked out.
    // The other way round, the inner layouts would use the old widths.
    for (QWidget* widget : chain)
        if (QLayout* own = widget->layout()) {
            // Drops the cached sizes, so that activate really computes the layout again.
            own->invalidate();
            own->activate();
        }
    const int side = m_stack->width() - 4;
    // Fixed before the scaling below, which reads the label's size. A stack 244 wide gives 240 by
    // 180.
    m_preview->setFixedSize(side, int(side * 0.75));
    QPixmap pixmap = QPixmap::fromImage(image);
    // A material without a preview, or the empty image from clearMaterialInfo, gets the
    // placeholder.
    if (pixmap.isNull())
        pixmap = QPixmap(QString::fromLatin1(kPlaceholderPicture));
    // The placeholder can fail to load as well, and the label then stays empty. A picture of 640
    // by 512 in a box of 240 by 180 becomes 225 by 180.
    if (!pixmap.isNull())
        pixmap = pixmap.scaled(m_preview->size(), Qt::KeepAspectRatio, Qt::FastTransformation);
    m_preview->setPixmap(pixmap);
}

// Only switches the page and sets the tip; m_mode and m_shown stay as they are. States other than
// 0 and 2 leave the earlier tip.
void MaterialInfoWidget::showInvalidMaterial(int state)
{
    m_stack->setCurrentIndex(WarningPage);
    if (state == 0)
        m_warnTip->setText(
            QCoreApplication::translate("Tarvik::MaterialInfoWidget", "Unretouched source fMsg"));
    else if (state == 2)
        m_warnTip->setText(
            QCoreApplication::translate("Tarvik::MaterialInfoWidget", "Ineffective materialMsg"));
}

void MaterialInfoWidget::refillInUnits()
{
    // The page on top must be the one the material was filled into. Otherwise a change of unit
    // while the warning or the empty page is up would bring the old material back, because
    // showMaterialInfo switches the page.
    if (m_shown && m_mode != Mode::None && m_stack->currentIndex() == (m_mode == Mode::Video ? VideoPage : PicturePage))
        showMaterialInfo(*m_shown);
}

// Empties the texts but leaves the page and the visibility of the rows; showEmptyPage is a
// separate call.
void MaterialInfoWidget::clearMaterialInfo()
{
    // Dropping the copy first means that a change of unit has nothing left to show again.
    m_shown.reset();
    for (QLabel* name : m_names)
        name->clear();
    const std::pair<Row, Page> first[] = {
        { KindRow, PicturePage },
        { KindRow, VideoPage },
        { FileSizeRow, PicturePage },
        { FileSizeRow, VideoPage },
        { AltitudeRow, PicturePage },
        { PositionRow, PicturePage },
        { TempRangeRow, PicturePage },
        { RemarkRow, PicturePage },
        { ThermalResolutionRow, PicturePage },
        { VisionResolutionRow, PicturePage },
        { ShootTimeRow, PicturePage },
        { CreatedRow, PicturePage },
        { CreatedRow, VideoPage },
        { ModifiedRow, PicturePage },
        { ModifiedRow, VideoPage },
        { DirectionRow, PicturePage },
        { ManufacturerRow, PicturePage },
        { LensRow, PicturePage },
    };
    // There is no null test here, so each pair in the list must name a page on which kRowForms
    // gives that row a place.
    for (const auto& entry : first)
        m_rows[entry.first][entry.second].value->clear();
    // An empty image puts the placeholder in the preview if the last material was a picture; in
    // the other modes nothing happens.
    setPreviewImage(QImage());
    const std::pair<Row, Page> second[] = {
        { MagnificationRow, PicturePage },
        { RawVideoResolutionRow, VideoPage },
        { DisplayResolutionRow, VideoPage },
        { FrameRateRow, VideoPage },
        { FrameCountRow, VideoPage },
        { DurationRow, VideoPage },
        { IRResolutionRow, PicturePage },
        { DeviceModelRow, PicturePage },
        { SerialNumberRow, PicturePage },
        { AssetNumberRow, PicturePage },
    };
    // The rule for the first list holds here too: only pairs that have a label.
    for (const auto& entry : second)
        m_rows[entry.first][entry.second].value->clear();
}

// Changes only the page. The texts and m_shown remain until clearMaterialInfo or the next
// material.
void MaterialInfoWidget::showEmptyPage()
{
    m_stack->setCurrentIndex(ChoosePage);
}

void MaterialInfoWidget::onVoiceButtonClicked()
{
    const QPoint cursor = QCursor::pos();
    // Puts the popup's right edge at the cursor and its top 15 pixels below it: with the cursor at
    // 800, 300 and a popup 200 wide, it opens at 600, 315. Moving it before show avoids a jump on
    // the screen.
    m_voiceRemark->move(cursor.x() - m_voiceRemark->width(), cursor.y() + 15);
    m_voiceRemark->show();
}

} // namespace Tarvik
