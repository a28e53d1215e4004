// Our small chart kit over QPainter: the chart model, its renderer and the read-backs the
// program's charts use (time charts, histogram, curve), with a test control.
//
// The kit's own rules:
// - Chart time is Unix seconds (Chart::chartTime2(t) == t); date labels and date ticks use
//   the local time zone. Chart times therefore rise strictly across daylight-saving changes.
// - No pointer into caller memory outlives a call: every array handed to the kit is copied.
// - Out-of-range reads answer Chart::NoValue or -1. In label formats "ff" is hundredths and
//   "{value|2.}" two decimals; the decimal point is always ".".
// - Colours are 0xAARRGGBB where AA is the transparency (0 opaque, 0xFF invisible), except
//   0xFFFF00nn (palette entry nn) and 0xFFFEnnnn (a dash or gradient colour made by one
//   chart and valid only in it). A colour argument of -1 keeps the default.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BaseChart;
class XYChart;
class Axis;
class Layer;
class DrawArea;

// Views of caller arrays; whatever receives them copies the data.
class DoubleArray {
public:
    DoubleArray() = default;
    DoubleArray(const double* d, int n) : data(d), len(d ? n : 0) {}
    const double* data = nullptr;
    int len = 0;
};
class IntArray {
public:
    IntArray() = default;
    IntArray(const int* d, int n) : data(d), len(d ? n : 0) {}
    const int* data = nullptr;
    int len = 0;
};
class StringArray {
public:
    StringArray() = default;
    StringArray(const char* const* d, int n) : data(d), len(d ? n : 0) {}
    const char* const* data = nullptr;
    int len = 0;
};

namespace Chart {
constexpr double NoValue = 1.7E+308;
constexpr int Transparent = static_cast<int>(0xFF000000u);
constexpr int BackgroundColor = static_cast<int>(0xFFFF0000u);
constexpr int LineColor = static_cast<int>(0xFFFF0001u);
constexpr int TextColor = static_cast<int>(0xFFFF0002u);
enum { PNG = 0 };

double chartTime2(int t);
// Fractional index of x in the ascending array a of n entries (reads only those entries).
double bSearch(const double* a, int n, double x);

// Date label filters (kind in the low byte, label step and initial margin above it).
int StartOfHourFilter(int labelStep = 1, double initialMargin = 0.05);
int StartOfMinuteFilter(int labelStep = 1, double initialMargin = 0.05);
int StartOfSecondFilter(int labelStep = 1, double initialMargin = 0.05);
int AllPassFilter(int labelStep = 1, double initialMargin = 0.05);
int StartOfDayFilter(int labelStep = 1, double initialMargin = 0.05);

// What tests read of a chart and how they steer the kit.
class TestControl {
public:
    struct Tick {
        double value;
        QString label;
    };
    struct AxisInfo {
        double lo = 0, hi = 0;
        bool dateScale = false;
        double increment = 0;
        std::vector<Tick> ticks;
        QString title;
        QRect titleRect;
    };
    struct DataSetInfo {
        QString name;
        int colour;
        int count;
        double first, last;
    };
    struct LayerInfo {
        QString kind;  // "line" or "bar"
        int lineWidth;
        bool fastMode;
        int gapColour;
        int xCount;
        double xFirst, xLast;
        std::vector<DataSetInfo> dataSets;
    };
    struct Shape {
        QString kind;  // "vline", "circle", "text"
        int x, y, a, b;
        int colour;
        QString text;
    };
    struct Description {
        QSize size;
        QRect plotArea;
        AxisInfo xAxis, yAxis;
        std::vector<LayerInfo> layers;
        std::vector<Shape> dynamicLayer;
    };
    static Description describe(XYChart* chart);
    static void setRecording(bool on);
    static QStringList calls();
    // The n-th next call of op ("makeImage" or "makeChart") fails, counted from now.
    static void failNth(const QString& op, int n);
    static int renderCount();
    static void reset();
};
}  // namespace Chart

class LegendBox {
public:
    void setSize(int w, int h) { width = w; height = h; }
    int width = 0, height = 0;
};

class DrawArea {
public:
    explicit DrawArea(BaseChart* owner, int w, int h);
    void vline(int y0, int y1, int x, int colour);
    void circle(int cx, int cy, int rx, int ry, int edgeColour, int fillColour);
    void text(const char* str, const char* font, double size, int x, int y, int colour, int alignment);
    int dashLineColor(int colour, int pattern);
    void clear();
    const QImage& image() const { return img; }
    std::vector<Chart::TestControl::Shape> shapes;

private:
    BaseChart* owner;
    QImage img;
};

class BaseChart {
public:
    BaseChart(int w, int h);
    virtual ~BaseChart();
    BaseChart(const BaseChart&) = delete;
    BaseChart& operator=(const BaseChart&) = delete;

    void setDefaultFonts(const char* normal, const char* bold = "", const char* italic = "",
                         const char* boldItalic = "");
    void setBackground(int colour, int edgeColour = -1, int raisedEffect = 0);
    LegendBox* addLegend(int x = 0, int y = 0, bool vertical = true, const char* font = "",
                         double fontSize = 10);
    QString formatValue(double v, const char* format) const;
    DrawArea* initDynamicLayer();
    void removeDynamicLayer();
    DrawArea* dynamicLayer() const { return dynamic.get(); }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    int dashLineColor(int colour, int pattern = 0x0505);
    int linearGradientColor(int x0, int y0, int x1, int y1, const int* stops, int n, bool periodic = false);
    QImage makeImage();
    QByteArray makeChart(int format = Chart::PNG);
    // The picture the last makeImage drew (the viewer shows it under the dynamic layer).
    const QImage& staticImage() const { return stat; }

    // Widgets that show this chart and must forget it when it is deleted.
    class Holder {
    public:
        virtual void chartDeleted(BaseChart* chart) = 0;

    protected:
        ~Holder() = default;
    };
    void addHolder(Holder* h);
    void removeHolder(Holder* h);

    // Kit internals shared by the renderer.
    struct Paint;
    Paint resolve(int colour) const;
    QString defaultFont() const { return fonts[0]; }
    QString boldFont() const { return fonts[1]; }

protected:
    virtual void render(QImage& img) = 0;
    virtual void ensureLayout() {}
    int width, height;
    int bgColour = Chart::BackgroundColor, edgeColour = Chart::Transparent;
    QString fonts[4];
    LegendBox legend;
    std::unique_ptr<DrawArea> dynamic;
    QImage stat;
    unsigned serial;
    struct DynamicColour;
    std::vector<std::shared_ptr<DynamicColour>> dynColours;
    std::vector<Holder*> holders;
    friend class Chart::TestControl;
};

class PlotArea {
public:
    int getLeftX() const { return x; }
    int getTopY() const { return y; }
    int getRightX() const { return x + w - 1; }
    int getBottomY() const { return y + h - 1; }
    int getWidth() const { return w; }
    int getHeight() const { return h; }
    int x = 0, y = 0, w = 0, h = 0;
    int bg = Chart::Transparent, altBg = -1, edge = Chart::Transparent;
    int hGrid = 0xC0C0C0, vGrid = Chart::Transparent;
};

class Axis {
public:
    Axis(XYChart* owner, bool vertical);
    void setColors(int axisColour, int labelColour = -1, int titleColour = -1, int tickColour = -1);
    void setLabelStyle(const char* font = "", double size = 8, int colour = -1, double angle = 0);
    void setTitle(const char* text, const char* font = "", double size = 8, int colour = -1);
    void setTitlePos(int alignment, int gap = 3);
    void setTickDensity(int majorSpacing, int minorSpacing = -1);
    void setLabels(StringArray labels);
    // Category labels: every majorStep-th is shown, a tick at every minorStep-th.
    void setLabelStep(int majorStep, int minorStep = 0, int offset = 0);
    void setLabelFormat(const char* format);
    void setTickLength(int majorLength, int minorLength = -1);
    void setTickWidth(int majorWidth, int minorWidth = -1);
    void setWidth(int w);
    void setMinTickInc(double inc);
    void setLabelGap(int gap);
    void setLabelAlignment(int alignment, int minLabelSpace = 0);
    // y axis: top, bottom; x axis: left, right (pixels kept free at the axis ends).
    void setMargin(int startMargin, int endMargin = 0);
    void setAutoScale(double topExtension = 0.05, double bottomExtension = 0.05, double zeroAffinity = 0.2);
    void setRounding(bool roundMin, bool roundMax);
    void setIndent(bool indent);
    void setDateScale(double lo, double hi, double majorTickInc = 0, double minorTickInc = 0);
    void setFormatCondition(const char* condition, double operand = 0);
    void setMultiFormat(int filter1, const char* format1, int filter2, const char* format2,
                        int labelSpan = 1, bool promoteFirst = true);
    void setMultiFormat(int filter, const char* format, int labelSpan = 1, bool promoteFirst = true);
    QString getFormattedLabel(double v, const char* format) const;

    // Laid-out state (valid after XYChart::layout).
    double lo() const { return min; }
    double hi() const { return max; }
    double toPixel(double v) const;
    double toValue(double px) const;

private:
    friend class XYChart;
    friend class LineLayer;
    friend class Chart::TestControl;
    struct Pair {
        int filter;
        QString format;
    };
    struct Condition {
        bool isElse;
        double operand;
        std::vector<Pair> pairs;
        bool promoteFirst = false;
    };
    struct TickMark {
        double value;
        QString label;
        bool major;
    };
    void touch();
    bool isDate() const;
    void layoutAxis(double dataLo, double dataHi, bool haveData, bool bars, int lengthPx);
    // Every label drawn, in order: its text, anchor and alignment (labels too close to the
    // previous one are left out, as drawn).
    void placeLabels(XYChart* chart, const std::function<void(const QString&, int, int, int)>& place) const;
    QRect labelBounds(XYChart* chart) const;
    void makeDateTicks(int lengthPx);
    void makeNumericTicks(int lengthPx);
    void draw(QPainter& p, XYChart* chart);

    XYChart* owner;
    bool vertical;
    int axisColour = Chart::LineColor, labelColour = Chart::TextColor, titleColour = Chart::TextColor,
        tickColour = Chart::LineColor;
    QString labelFont;
    double labelSize = 8, labelAngle = 0;
    QString title, titleFont;
    double titleSize = 8;
    int titlePos = -1, titleGap = 3;
    int density = -1, minorDensity = -1;
    std::vector<QString> labels;
    bool haveLabels = false;
    int labelStep = 1, minorStep = 0, labelOffset = 0;
    QString labelFormat;
    int tickLen = 3, minorTickLen = 2, tickWidth = 1, minorTickWidth = 1, axisWidth = 1;
    double minTickInc = 0;
    int labelGap = 3, labelAlign = -1, minLabelSpace = 0;
    int marginStart = 0, marginEnd = 0;
    double topExt = 0.05, bottomExt = 0.05, zeroAffinity = 0.2;
    int rounding = -1;  // -1 default (y rounds, x does not)
    bool indent = true;
    bool dateScaleSet = false;
    double dateLo = 0, dateHi = 0, dateMajor = 0;
    std::vector<Condition> conditions;

    double min = 0, max = 1;
    double pxStart = 0, pxEnd = 1;
    double increment = 0;
    bool date = false;
    std::vector<TickMark> ticks;
    QRect titleRect;
};

// The lowest and highest present value of an array the kit copied (kit internal).
struct ValueRange {
    size_t count = 0;
    bool have = false;
    double lo = 0, hi = 0;
    // Widens lo..hi (set when haveAny) by v[0..n) of that array: from the noted range when n
    // is the whole array.
    void widen(const double* v, int n, double& lo, double& hi, bool& haveAny) const;
};

class DataSet {
public:
    DataSet(Layer* layer, DoubleArray data, int colour, QString name);
    ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;
    const char* getDataName() const { return nameUtf8.constData(); }
    int getDataColor() const { return colour; }
    double getValue(int i) const;
    double getPosition(int i) const;
    Axis* getUseYAxis() const;
    int count() const { return static_cast<int>(values.size()); }
    const std::vector<double>& data() const { return values; }
    QString name() const { return QString::fromUtf8(nameUtf8); }

private:
    Layer* layer;
    std::vector<double> values;
    ValueRange range;
    friend class XYChart;
    int colour;
    QByteArray nameUtf8;
};

class Layer {
public:
    Layer(XYChart* owner, int kind);
    virtual ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;
    int getDataSetCount() const { return static_cast<int>(sets.size()); }
    DataSet* getDataSetByZ(int i) const;
    int getXIndexOf(double x, double tolerance = 0) const;
    void setXData(DoubleArray x);
    void setXData(double lo, double hi);
    DataSet* addDataSet(DoubleArray data, int colour = -1, const char* name = nullptr);
    void setLineWidth(int w);

    // Kit internals.
    enum { LineKind, BarKind };
    int kind() const { return layerKind; }
    int pointCount() const;
    double xAt(int i) const;  // x value of point i (index when the layer has no x data)
    bool hasXData() const { return !xs().empty() || evenX; }
    XYChart* chart() const { return owner; }
    virtual void draw(QPainter& p) = 0;

protected:
    friend class Chart::TestControl;
    friend class XYChart;
    XYChart* owner;
    int layerKind;
    std::vector<std::unique_ptr<DataSet>> sets;
    // The x values: the layer's own copy, or one shared with another layer of the chart that
    // was given the same array with the same values (a common time axis).
    std::shared_ptr<std::vector<double>> xBuffer;
    const double* xSource = nullptr;  // the caller's array they were copied from
    const std::vector<double>& xs() const
    {
        static const std::vector<double> none;
        return xBuffer ? *xBuffer : none;
    }
    void releaseX();
    ValueRange xRange;
    bool xsAscending = false;  // every x present and none below the one before it
    bool evenX = false;
    double evenLo = 0, evenHi = 0;
    int lineWidth = 1;
};

class LineLayer : public Layer {
public:
    explicit LineLayer(XYChart* owner) : Layer(owner, LineKind) {}
    void setFastLineMode(bool on = true);
    void setGapColor(int colour, int width = -1);
    void draw(QPainter& p) override;

private:
    friend class Chart::TestControl;
    bool fast = false;
    int gapColour = Chart::Transparent, gapWidth = -1;
};

class BarLayer : public Layer {
public:
    explicit BarLayer(XYChart* owner) : Layer(owner, BarKind) {}
    void setBarGap(double gap, double subGap = 0.2);
    void setBorderColor(int colour, int raisedEffect = 0);
    void setColours(const std::vector<int>& c) { colours = c; }
    void draw(QPainter& p) override;
    // Pixel rectangle of bar i of data set s (empty when it has none).
    QRect barRect(int s, int i) const;

private:
    std::vector<int> colours;
    double gap = 0.2;
    int border = Chart::Transparent;
};

class XYChart : public BaseChart {
public:
    XYChart(int w, int h, int bgColour = Chart::BackgroundColor, int edgeColour = Chart::Transparent,
            int raisedEffect = 0);
    ~XYChart() override;
    PlotArea* setPlotArea(int x, int y, int w, int h, int bg = Chart::Transparent, int altBg = -1,
                          int edge = Chart::Transparent, int hGrid = 0xC0C0C0, int vGrid = Chart::Transparent);
    void setClipping(int margin = 0);
    // Narrows the plot area (never widens it) until the axes' labels lie inside the rectangle
    // from (left, top) to (right, bottom), e.g. the last of a row of rotated labels.
    void keepLabelsInside(int left, int top, int right, int bottom);
    Axis* xAxis() { return &x; }
    Axis* yAxis() { return &y; }
    LineLayer* addLineLayer(DoubleArray data = DoubleArray(), int colour = -1, const char* name = "", int depth = 0);
    BarLayer* addBarLayer(DoubleArray data, int colour = -1, const char* name = "", int depth = 0);
    BarLayer* addBarLayer(DoubleArray data, IntArray colours);
    int getLayerCount() const { return static_cast<int>(layers.size()); }
    Layer* getLayerByZ(int i) const;
    PlotArea* getPlotArea();
    int getXCoor(double v);
    int getYCoor(double v, Axis* axis = nullptr);
    double getXValue(int px);
    double getNearestXValue(double px);
    QString getHTMLImageMap(const char* url, const char* queryFormat = "", const char* extraAttr = "");
    void layout();

    void touch() { laidOut = false; }

protected:
    void render(QImage& img) override;
    void ensureLayout() override;

private:
    friend class Chart::TestControl;
    friend class Axis;
    PlotArea plot;
    int clipMargin = 0;
    Axis x{this, false}, y{this, true};
    std::vector<std::unique_ptr<Layer>> layers;
    bool laidOut = false;
    QRect labelLimit;
    void layoutOnce();
};

// ---------------------------------------------------------------------------------------
// The viewer side: the viewport of a zoomable chart, the Qt viewer that shows a chart with
// its dynamic layer, and the viewport control that shows where the viewer's viewport lies.

class QMouseEvent;
class QWheelEvent;

// Zoom and scroll state of a chart: the visible part of each axis's full range, as fractions.
class ViewPortManager {
public:
    virtual ~ViewPortManager() = default;
    // Update types: 0 keep the fractions, 1 keep the visible values, 2 follow the maximum
    // when the viewport ends there (else as 1). True when min or max changed.
    bool updateFullRangeH(const char* id, double min, double max, int updateType);
    bool updateFullRangeV(const char* id, double min, double max, int updateType);
    double getValueAtViewPort(const char* id, double ratio, bool isLogScale = false) const;
    double getViewPortAtValue(const char* id, double value, bool isLogScale = false) const;

    double getViewPortLeft() const { return vpLeft; }
    double getViewPortTop() const { return vpTop; }
    double getViewPortWidth() const { return vpWidth; }
    double getViewPortHeight() const { return vpHeight; }
    void setViewPortLeft(double left);
    void setViewPortTop(double top);
    void setViewPortWidth(double width);
    void setViewPortHeight(double height);
    void setZoomInWidthLimit(double limit);
    double getZoomInWidthLimit() const { return widthLimit; }
    void setZoomInRatio(double ratio) { zoomInRatio = ratio; }
    void setZoomOutRatio(double ratio) { zoomOutRatio = ratio; }
    double getZoomInRatio() const { return zoomInRatio; }
    double getZoomOutRatio() const { return zoomOutRatio; }
    // Direction 0 horizontal, 1 vertical, 2 both.
    bool canZoomIn(int direction) const;
    bool canZoomOut(int direction) const;
    bool zoomAt(int direction, int x, int y, double ratio);
    int getPlotAreaLeft() const { return plotLeft; }
    int getPlotAreaTop() const { return plotTop; }
    int getPlotAreaWidth() const { return plotWidth; }
    int getPlotAreaHeight() const { return plotHeight; }
    void syncDateAxisWithViewPort(const char* id, Axis* axis);

protected:
    void setPlotArea(int left, int top, int width, int height);

private:
    struct Range {
        double min = 0, max = 0;
    };
    bool updateFullRange(const char* id, double min, double max, int updateType, bool horizontal);
    std::map<std::string, Range> ranges;
    double vpLeft = 0, vpTop = 0, vpWidth = 1, vpHeight = 1;
    double widthLimit = 0.01, zoomInRatio = 2, zoomOutRatio = 0.5;
    int plotLeft = 0, plotTop = 0, plotWidth = 0, plotHeight = 0;
};

// The areas of an image map that getHTMLImageMap wrote.
class ImageMapHandler {
public:
    explicit ImageMapHandler(const QString& map);
    // Index of the area under (x, y) in chart pixels, or -1; it becomes the current area.
    int getHotSpot(int x, int y);
    // An attribute of the current area ("" when absent).
    const char* getValue(const char* attribute);
    int count() const { return static_cast<int>(areas.size()); }

private:
    struct Area {
        QRect rect;
        std::map<std::string, QByteArray> attributes;
    };
    std::vector<Area> areas;
    int current = -1;
};

// Shows a chart it never owns: a chart deleted while shown detaches itself (getChart() turns
// null, the picture stays until the next setChart), and setChart drops the image map, which
// belongs to the chart it was made from.
class QChartViewer : public QLabel, public ViewPortManager, public BaseChart::Holder {
    Q_OBJECT
public:
    explicit QChartViewer(QWidget* parent = nullptr);
    ~QChartViewer() override;

    void setChart(BaseChart* chart);
    BaseChart* getChart() const { return chart; }
    void updateDisplay();
    void updateViewPort(bool needUpdateChart, bool needUpdateImageMap);
    bool needUpdateChart() const { return updateChartFlag; }
    bool needUpdateImageMap() const { return updateMapFlag; }
    bool isInViewPortChangedEvent() const { return inViewPortChanged; }
    bool isInMouseMoveEvent() const { return inMouseMove; }
    bool isMouseOnPlotArea() const { return mouseOnPlot; }
    int getPlotAreaMouseX() const;
    int getPlotAreaMouseY() const;
    int getChartMouseX() const { return mouseX; }
    int getChartMouseY() const { return mouseY; }
    void setMouseWheelZoomRatio(double ratio) { wheelRatio = ratio; }
    double getMouseWheelZoomRatio() const { return wheelRatio; }
    // The chart's dynamic layer is cleared the next time the event happens
    // ("mouseLeavePlotArea" or "mouseLeaveChart").
    void removeDynamicLayer(const char* eventName);
    void setImageMap(const char* imageMap);
    ImageMapHandler* getImageMapHandler() const { return imageMap.get(); }

    void chartDeleted(BaseChart* chart) override;

signals:
    void viewPortChanged();
    void mouseMovePlotArea(QMouseEvent* event);
    void mouseLeavePlotArea(QEvent* event);
    void mouseLeaveChart(QEvent* event);
    void clicked(QMouseEvent* event);
    void mouseWheel(QWheelEvent* event);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPoint toChart(const QPointF& widgetPos) const;
    void trackMouse(const QPoint& chartPos);
    void leavePlotArea(QEvent* event);
    void eventHappened(const char* name);
    void showToolTip(const QPoint& chartPos, const QPoint& globalPos);

    BaseChart* chart = nullptr;
    QSize chartSize;
    bool updateChartFlag = false, updateMapFlag = false, inViewPortChanged = false, inMouseMove = false;
    bool mouseOnPlot = false;
    int mouseX = -1, mouseY = -1;
    double wheelRatio = 1;
    bool pressed = false;
    QPoint pressPos;
    QString pendingRemoval;
    std::unique_ptr<ImageMapHandler> imageMap;
    int tipArea = -1;
};

// Style of a viewport control (the ids are the kit's: 6 the fill outside the viewport,
// 7 the viewport's border, 10 the border while dragging; others are kept, unused).
class ViewPortControlBase {
public:
    virtual ~ViewPortControlBase() = default;
    void setViewPortProperty(int id, int colour) { properties[id] = colour; }
    int getViewPortProperty(int id, int fallback = -1) const;

private:
    std::map<int, int> properties;
};

class QViewPortControl : public QLabel, public ViewPortControlBase, public BaseChart::Holder {
    Q_OBJECT
public:
    explicit QViewPortControl(QWidget* parent = nullptr);
    ~QViewPortControl() override;
    void setViewer(QChartViewer* viewer);
    QChartViewer* getViewer() const { return viewer; }
    void setChart(BaseChart* chart);
    BaseChart* getChart() const { return chart; }
    void chartDeleted(BaseChart* chart) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect plotSpan() const;
    void moveViewPort(double left, double width);
    enum Drag { None, Move, LeftEdge, RightEdge };
    QPointer<QChartViewer> viewer;
    QMetaObject::Connection viewerConnection;
    BaseChart* chart = nullptr;
    QRect plot;
    Drag drag = None;
    int dragStartX = 0;
    double dragLeft = 0, dragWidth = 1;
};
