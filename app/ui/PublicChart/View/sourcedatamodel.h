// The data behind one temperature-over-time chart: for every rule up to three curves (high,
// low, average), each a list of values against the common list of sample times, with the
// colour, visibility, drawn count and value range of each curve. The charts read the
// containers directly while drawing; the model never draws.
//
// A curve's lists reserve their storage at capacity once when the curve starts, so a sample
// is written in place and the lists never move during a run; their size grows with the
// samples written (index i written -> size i + 1), so starting a curve writes nothing
// beyond its samples. Readers clamp to the list sizes. Indexes skipped over carry
// Chart::NoValue (values) and the common time (times). The placeholder series under the
// empty key is full size: it collects every sample time and holds one dummy point (100.0
// while no rule curve is shown). GUI thread only.
#pragma once

#include "app/ui/PublicChart/View/chartrecords.h"

#include <QObject>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace publicchartwork {

// Tells attached observers when the model shows a curve by itself.
class ChartSubject
{
public:
    virtual ~ChartSubject() = default;
    // Appends the observer unless it is attached already.
    virtual void attach(CharObserver* observer);
    // Removes the first equal entry; nothing when absent.
    virtual void detach(CharObserver* observer);
    // Calls every observer's update in attach order.
    virtual void notify();
    const std::vector<CharObserver*>& observers() const { return m_observers; }

private:
    std::vector<CharObserver*> m_observers;
};

class SourceDataModel : public QObject, public ChartSubject
{
    Q_OBJECT
public:
    // Display units of displayValues (not the codes of the unit setting).
    enum ChartUnit { ChartCelsius = 0, ChartFahrenheit = 1, ChartKelvin = 2 };
    static constexpr int AutoShowLimit = 6;

    using ValueLists = std::map<std::string, std::vector<double>>;

    explicit SourceDataModel(int capacity);

    // The chart time of milliseconds since the epoch: chartTime2 of the whole seconds
    // (truncated toward zero) plus the remaining milliseconds / 1000.
    static double chartTime(int64_t ms);

    // Stores one sample at the next index; a time that is not later than the last index's
    // overwrites that index. A full model signals once and drops samples.
    void appendSample(int64_t ms, const SampleRecord& sample);
    // Stores samples at the indexes the caller chose (ms -> index). A sample without an
    // index, or with a negative one, is skipped; an index at or beyond the list length stops.
    void appendSamplesAt(const std::map<int64_t, int>& indexes, const std::map<int64_t, SampleRecord>& samples);
    // Replaces the common time base by the given times (milliseconds); the capacity follows.
    void appendSamples(const std::vector<double>& ms);
    // Accepts the rule's three keys; its high curve may be shown automatically. The storage of
    // the rule's curves is reserved here, so the sample that starts them reserves nothing
    // (many curves starting in one sample held the caller for tens of milliseconds).
    void registerRule(const std::string& name);
    // True while the curve's storage is reserved and the curve has not started.
    bool hasPreparedStorage(const std::string& key) const { return m_prepared.count(key) != 0; }
    void removeSeries(const std::string& key);
    void clear();
    void clearSeriesKeepTimes();
    void hideAllSeries();
    void setSeriesShown(const std::string& key, bool shown);
    void setSeriesColour(const std::string& key, int colour);
    // True (and the placeholder's dummy point 100.0) when no rule curve is shown.
    bool updatePlaceholder();
    void setUnit(int unit);
    void mergeSeriesMap(const std::map<std::string, CurveIdentity>& identities);
    // The index of the next sample; values outside 0..capacity are ignored.
    void setSampleCount(int count);
    int countColouredSeries() const;
    // The largest frame number of the latest batch of video frames handed over (-1 before any
    // and after clear).
    void setLargestFrameNo(int frameNo) { m_largestFrameNo = frameNo; }
    int largestFrameNo() const { return m_largestFrameNo; }

    // Read access for the charts and the host.
    const std::vector<double>& commonTimes() const { return m_commonTimes; }
    const std::vector<int64_t>& sampleTimes() const { return m_sampleTimes; }
    const ValueLists& seriesTimes() const { return m_seriesTimes; }
    const ValueLists& seriesValues() const { return m_seriesValues; }
    // The converted values while the unit is not Celsius, else seriesValues.
    const ValueLists& displayValues() const { return m_unit != ChartCelsius ? m_displayValues : m_seriesValues; }
    const ValueLists& convertedValues() const { return m_displayValues; }
    const std::map<std::string, int>& seriesColours() const { return m_seriesColours; }
    const std::map<std::string, uint64_t>& validCounts() const { return m_validCounts; }
    const std::map<std::string, int64_t>& seriesShown() const { return m_seriesShown; }
    const std::map<std::string, SeriesRange>& seriesRanges() const { return m_seriesRanges; }
    const std::map<std::string, CurveIdentity>& curveIdentities() const { return m_curveIdentities; }
    const std::set<std::string>& autoShowKeys() const { return m_autoShowKeys; }
    const std::set<std::string>& acceptedKeys() const { return m_acceptedKeys; }
    const std::map<std::string, int>& pendingOrder() const { return m_pendingOrder; }
    bool displayFlag() const { return m_displayFlag; }
    int sampleCount() const { return m_sampleCount; }
    int capacity() const { return m_capacity; }
    int autoShowQuota() const { return m_autoShowQuota; }
    int unit() const { return m_unit; }

    // The process-wide registration stamp counter (tests set it to start from a known value).
    static int stampCounter();
    static void setStampCounter(int value);

signals:
    void signalTempDataFull();

private:
    void createPlaceholder();
    // Empties every per-curve map except the identities.
    void dropSeries();
    // Steps shared by both append operations: the late-start wipe, the time of every
    // curve at index i and the sample's values; n is the number of indexes in use.
    void storeSample(int i, int n, double t, const SampleRecord& sample, std::vector<std::string>& lateStarts);
    void startCurve(const std::string& key, int n, std::vector<std::string>& lateStarts);
    void rebuildDisplayValues(int unit);
    void updateDisplayValuesAt(int i);

protected:
    // The containers (tests build states the operations never make).
    std::vector<double> m_commonTimes;
    std::vector<int64_t> m_sampleTimes;
    ValueLists m_seriesTimes;
    ValueLists m_seriesValues;
    ValueLists m_displayValues;
    std::map<std::string, int> m_seriesColours;
    std::map<std::string, uint64_t> m_validCounts;
    std::map<std::string, CurveIdentity> m_curveIdentities;
    std::map<std::string, SeriesRange> m_seriesRanges;
    std::set<std::string> m_autoShowKeys;
    std::set<std::string> m_acceptedKeys;
    std::map<std::string, int> m_pendingOrder;
    std::map<std::string, int64_t> m_seriesShown;
    bool m_displayFlag = true;
    int m_sampleCount = 0;
    int m_largestFrameNo = -1;
    int m_capacity = 0;
    int m_autoShowQuota = 0;
    int m_unit = ChartCelsius;
    bool m_fullSignalled = false;

private:
    // Curves that started after index 0, per append operation; wiped when a run restarts.
    // Kept per model so a restart in one window never touches another window's curves.
    std::vector<std::string> m_lateStartsAppend;
    std::vector<std::string> m_lateStartsAt;
    CurveColourPool m_pool;
    // Storage reserved for registered curves that have not started: their time and value lists.
    std::map<std::string, std::pair<std::vector<double>, std::vector<double>>> m_prepared;
};

} // namespace publicchartwork
