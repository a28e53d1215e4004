// The narrow information panel of the material library window: the details of the one
// picture or video the user selected (library material or local file), taken from a
// MaterialFileInfo record and shown in the user's units. Every row without a value hides
// itself. Four pages: pictures, videos, "choose a material" and the warning for a missing
// or invalid file. A voice note of a picture plays from a small popup.
//
// The panel keeps no data of its own and emits nothing; the window decides what it shows.
// GUI thread only.
#pragma once

#include <QImage>
#include <QPair>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class MaterialFileInfo;
class QFontMetrics;
class QLabel;
class QStackedWidget;

namespace BrixControl {
class CIconPushButton;
class CLabel;
class CScrollArea;
} // namespace BrixControl

namespace Tarvik {

class VoiceRemark;

class MaterialInfoWidget : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { None = 0, Picture = 1, Video = 2 };
    // Pages of "stackedWidget".
    enum Page { PicturePage = 0, VideoPage = 1, ChoosePage = 2, WarningPage = 3 };

    // The information rows; each has labels on the picture page, the video page or both.
    enum Row {
        NameRow,
        KindRow,
        ShootTimeRow,
        RemarkRow,
        IRResolutionRow,
        TempRangeRow,
        AltitudeRow,
        PositionRow,
        DirectionRow,
        LensRow,
        ManufacturerRow,
        MagnificationRow,
        DeviceModelRow,
        SerialNumberRow,
        AssetNumberRow,
        ThermalResolutionRow,
        VisionResolutionRow,
        CreatedRow,
        ModifiedRow,
        FileSizeRow,
        RawVideoResolutionRow,
        DisplayResolutionRow,
        FrameRateRow,
        FrameCountRow,
        DurationRow,
        RowCount
    };

    explicit MaterialInfoWidget(QWidget* parent = nullptr);
    ~MaterialInfoWidget() override;

    // The panel asks for its whole width whatever it shows (so no value is cut): the file
    // views beside it keep their width, and a tile never moves from under the mouse when it
    // is chosen.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The title of the three pages and the name rows; an empty name hides those five labels
    // (the name captions stay).
    void setMaterialName(const QString& name);
    // Fills the page of the record's kind (7 videos, every other kind pictures). The name is
    // set by the caller first.
    void showMaterialInfo(const MaterialFileInfo& info);
    // The warning page: state 0 the missing-file text, 2 the invalid-material text, any
    // other state keeps the previous text.
    void showInvalidMaterial(int state);
    // Empties the value labels of the filled rows and puts the placeholder into the preview;
    // no visibility, caption or page changes.
    void clearMaterialInfo();
    void showEmptyPage();

    Mode mode() const { return m_mode; }
    VoiceRemark* voiceRemark() const { return m_voiceRemark; }
    // The caption and value label of a row on a page (null where the page has no such row).
    QLabel* captionLabel(Row row, Page page) const;
    QLabel* valueLabel(Row row, Page page) const;

    // The kind's display name; empty for kinds without a name.
    static QString materialKindText(int kind);
    // "hh:mm:ss"; the hours keep counting past a day.
    static QString durationText(qint64 seconds);
    // The remark broken into lines no wider than the width, between words, inside a word only
    // when it is wider than a line (tabs as four spaces; every line takes at least one
    // character; no line begins with the space of a break) and its line count.
    static QPair<QString, int> wrapTextToWidth(
        const QString& text, const QFontMetrics& metrics, int width);

private:
    struct RowLabels
    {
        QLabel* caption = nullptr;
        QLabel* value = nullptr;
    };

    void setupForm();
    void setupRows();
    void setRow(Row row, bool shown, const QString& value = QString());
    void setRowHidden(Row row);
    void setPreviewImage(const QImage& image);
    void setTextRemark(const QString& remark);
    void fillPictureRows(const MaterialFileInfo& info);
    void fillVideoRows(const MaterialFileInfo& info);
    void fillSharedRows(const MaterialFileInfo& info);
    void onVoiceButtonClicked();
    // The shown information again in the units now chosen.
    void refillInUnits();

    // [row][page]: page 0 pictures, 1 videos.
    std::array<std::array<RowLabels, 2>, RowCount> m_rows {};
    QStackedWidget* m_stack = nullptr;
    QLabel* m_names[3] = {};
    QLabel* m_preview = nullptr;
    BrixControl::CIconPushButton* m_textButton = nullptr;
    BrixControl::CIconPushButton* m_voiceButton = nullptr;
    BrixControl::CScrollArea* m_scrollArea = nullptr;
    BrixControl::CLabel* m_chooseLabel = nullptr;
    QLabel* m_warnIcon = nullptr;
    QLabel* m_warnTip = nullptr;
    VoiceRemark* m_voiceRemark = nullptr;
    Mode m_mode = Mode::None;
    // A copy of the information shown, for a refill when a unit changes.
    std::unique_ptr<MaterialFileInfo> m_shown;
};

} // namespace Tarvik
