/*
 * Stores the samples of one temperature chart and decides which curves show themselves.
 * appendSample and appendSamplesAt choose an index and pass it to storeSample, which gives the
 * curves their time there, starts accepted curves on their first value and writes the values; the
 * converted copies at that index follow last. registerRule has to run before a rule's samples
 * arrive, because unregistered keys are skipped. Reserved places, the colour pool and the
 * observers work together when a curve is shown without being asked for. The placeholder series
 * lives in the same maps as the curves, so loops and counts over those maps include it.
 */
#include "app/ui/PublicChart/View/sourcedatamodel.h"

#include "platform/chartkit/chartkit.h"

#include <QDebug>

#include <algorithm>
#include <limits>

namespace publicchartwork {

// A rule named "R1" gives "R1+0", "R1+1" and "R1+2" for the three numbers registerRule uses.
std::string makeSeriesKey(const std::string& name, int number)
{
    return name + "+" + std::to_string(number);
}

// ---------------------------------------------------------------------------------------
// CurveColourPool

const std::array<int, CurveColourPool::Size>& CurveColourPool::colours()
{
    // The array order is the order in which takeFree hands colours out. 0 is not among them, since
    // the model uses 0 for a series without a colour.
    static const std::array<int, Size> pool{0x26BDEB, 0x4D69F4, 0xA6006F, 0xFC2626, 0xFF802B, 0xFFC933};
    return pool;
}

namespace {
// Gives -1 for a colour outside the pool, which callers must test before indexing m_used.
int poolIndex(int colour)
{
    const auto& pool = CurveColourPool::colours();
    const auto it = std::find(pool.begin(), pool.end(), colour);
    return it == pool.end() ? -1 : static_cast<int>(it - pool.begin());
}
} // namespace

bool CurveColourPool::contains(int colour)
{
    return poolIndex(colour) >= 0;
}

void CurveColourPool::reset()
{
    m_used.fill(false);
}

// A colour from outside the pool, such as one given to setSeriesColour, is ignored and blocks no
// pool entry.
void CurveColourPool::markUsed(int colour)
{
    const int i = poolIndex(colour);
    if (i >= 0)
        m_used[static_cast<size_t>(i)] = true;
}

// Takes the first free entry in pool order: with the first and third colours marked, the result is
// the second, 0x4D69F4.
int CurveColourPool::takeFree()
{
    for (size_t i = 0; i < m_used.size(); ++i) {
        if (!m_used[i]) {
            m_used[i] = true;
            return colours()[i];
        }
    }
    // With all entries taken the caller gets 0, which the model reads as no colour.
    return 0;
}

void CurveColourPool::release(int colour)
{
    const int i = poolIndex(colour);
    if (i >= 0)
        m_used[static_cast<size_t>(i)] = false;
}

bool CurveColourPool::isUsed(int colour) const
{
    const int i = poolIndex(colour);
    return i >= 0 && m_used[static_cast<size_t>(i)];
}

// ---------------------------------------------------------------------------------------
// ChartSubject

void ChartSubject::attach(CharObserver* observer)
{
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void ChartSubject::detach(CharObserver* observer)
{
    const auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it != m_observers.end())
        m_observers.erase(it);
}

void ChartSubject::notify()
{
    // Copied: an observer may detach itself while it is told.
    const std::vector<CharObserver*> observers = m_observers;
    // Because the loop runs over the copy, an observer detached by another one is still called in
    // this round and must stay alive until notify returns.
    for (CharObserver* observer : observers) {
        qDebug().nospace() << "notify cb " << static_cast<const void*>(observer);
        observer->update();
    }
}

// ---------------------------------------------------------------------------------------
// SourceDataModel

namespace {
const std::string kPlaceholder;
// Shared by all models in the process, so stamps order registrations across charts too.
int g_stampCounter = 0;

// The first stamp is 1. After 0x7FFFFFFE the counter restarts at 0, which keeps the addition from
// overflowing an int.
int nextStamp()
{
    g_stampCounter = g_stampCounter >= 0x7FFFFFFE ? 0 : g_stampCounter + 1;
    return g_stampCounter;
}

// Converts Celsius: 25 becomes 77 in Fahrenheit and 298.15 in Kelvin. Any unit other than
// Fahrenheit counts as Kelvin, so callers filter out Celsius first. The no-value mark passes
// through unchanged, otherwise a gap would turn into a number.
double convert(double value, int unit)
{
    if (value == Chart::NoValue)
        return Chart::NoValue;
    if (unit == SourceDataModel::ChartFahrenheit)
        return value * 1.8 + 32;
    return value + 273.15;
}

// Writes only inside the present size and never grows the list, so it cannot move the storage. An
// index out of range is ignored; with capacity 0 this also covers the placeholder's dummy point.
template <typename T>
void put(std::vector<T>& list, int i, T value)
{
    if (i >= 0 && static_cast<size_t>(i) < list.size())
        list[static_cast<size_t>(i)] = value;
}

// Grows a curve's time list to hold index i: the added indexes take the common times (the
// no-value mark beyond them).
void growTimes(std::vector<double>& times, int i, const std::vector<double>& common)
{
    // The index must not be negative, which callers check beforehand. A list of 2 entries with i =
    // 4 receives common[2] to common[4].
    const size_t n = static_cast<size_t>(i) + 1;
    for (size_t k = times.size(); k < n; ++k)
        times.push_back(k < common.size() ? common[k] : Chart::NoValue);
}

// Grows a value list to hold index i; the added indexes are gaps.
void growValues(std::vector<double>& values, int i)
{
    if (values.size() <= static_cast<size_t>(i))
        values.resize(static_cast<size_t>(i) + 1, Chart::NoValue);
}
} // namespace

int SourceDataModel::stampCounter()
{
    return g_stampCounter;
}

void SourceDataModel::setStampCounter(int value)
{
    g_stampCounter = value;
}

SourceDataModel::SourceDataModel(int capacity) : QObject(nullptr), m_capacity(std::max(0, capacity))
{
    m_commonTimes.assign(static_cast<size_t>(m_capacity), Chart::NoValue);
    m_sampleTimes.assign(static_cast<size_t>(m_capacity), 0);
    // The placeholder lists must exist before hideAllSeries, which writes the dummy point through
    // put and would find no slot in an empty list.
    createPlaceholder();
    hideAllSeries();
}

double SourceDataModel::chartTime(int64_t ms)
{
    // Division and remainder both truncate toward zero, so they fit together for negative times:
    // -1500 ms gives -1 second plus -0.5.
    const int64_t seconds = ms / 1000;
    // Clamped before the cast, since seconds outside the 32-bit range would otherwise change their
    // value when narrowed.
    const int32_t whole = static_cast<int32_t>(std::max<int64_t>(std::numeric_limits<int32_t>::min(),
                                                   std::min<int64_t>(std::numeric_limits<int32_t>::max(), seconds)));
    return Chart::chartTime2(whole) + static_cast<double>(ms % 1000) * 0.001;
}

void SourceDataModel::createPlaceholder()
{
    m_seriesTimes[kPlaceholder].assign(static_cast<size_t>(m_capacity), Chart::NoValue);
    m_seriesValues[kPlaceholder].assign(static_cast<size_t>(m_capacity), Chart::NoValue);
    m_seriesColours[kPlaceholder] = 0;
    m_validCounts[kPlaceholder] = 0;
    m_seriesShown[kPlaceholder] = 1;
    m_seriesRanges[kPlaceholder] = SeriesRange{};
}

void SourceDataModel::hideAllSeries()
{
    // The placeholder is in m_seriesValues too and is switched off here, so its flag has to be set
    // again after the loop.
    for (const auto& entry : m_seriesValues)
        m_seriesShown[entry.first] = 0;
    m_seriesShown[kPlaceholder] = 1;
    put(m_seriesValues[kPlaceholder], 0, 100.0);
}

bool SourceDataModel::updatePlaceholder()
{
    // The count includes the placeholder, whose own flag is expected to stay set. One shown series
    // therefore means the placeholder alone, and two or more mean that a rule curve is visible.
    const auto shown = std::count_if(m_seriesShown.begin(), m_seriesShown.end(),
                                     [](const std::pair<const std::string, int64_t>& e) { return e.second != 0; });
    std::vector<double>& values = m_seriesValues[kPlaceholder];
    if (shown > 1) {
        put(values, 0, Chart::NoValue);
        return false;
    }
    put(values, 0, 100.0);
    return true;
}

void SourceDataModel::registerRule(const std::string& name)
{
    const std::string key0 = makeSeriesKey(name, 0);
    // Reserved places and coloured series share the limit of 6. With 2 places reserved and 4
    // series coloured, a further rule gets no place and only waits in m_pendingOrder. A key that
    // holds a place already is not counted twice.
    if (m_autoShowQuota + countColouredSeries() < AutoShowLimit && !m_autoShowKeys.count(key0)) {
        ++m_autoShowQuota;
        m_autoShowKeys.insert(key0);
    }
    m_acceptedKeys.insert(key0);
    const int stamp = nextStamp();
    // emplace keeps the first stamp of a key that is still waiting, so registering it again does
    // not move it back in the order.
    m_pendingOrder.emplace(key0, stamp);
    m_acceptedKeys.insert(makeSeriesKey(name, 1));
    m_acceptedKeys.insert(makeSeriesKey(name, 2));
    for (int n = 0; n < 3; ++n) {
        const std::string key = makeSeriesKey(name, n);
        // Curves that have started or been prepared already keep the lists they have.
        if (m_seriesTimes.count(key) || m_prepared.count(key))
            continue;
        auto& lists = m_prepared[key];
        lists.first.reserve(static_cast<size_t>(m_capacity));
        lists.second.reserve(static_cast<size_t>(m_capacity));
    }
}

void SourceDataModel::appendSample(int64_t ms, const SampleRecord& sample)
{
    const double t = chartTime(ms);
    if (m_sampleCount >= m_capacity) {
        // The signal goes out once per filling; clear() arms it again.
        if (!m_fullSignalled) {
            m_fullSignalled = true;
            emit signalTempDataFull();
        }
        return;
    }
    if (m_sampleCount < 0 || static_cast<size_t>(m_sampleCount) >= m_commonTimes.size())
        return;
    // Only a strictly later time opens a new index. With 3 samples stored, a later time goes to
    // index 3 and the count becomes 4; an equal or earlier one leaves the count at 3 and its
    // values replace those at index 2.
    if (m_sampleCount == 0 || t > m_commonTimes[static_cast<size_t>(m_sampleCount) - 1]) {
        m_commonTimes[static_cast<size_t>(m_sampleCount)] = t;
        m_sampleTimes[static_cast<size_t>(m_sampleCount)] = ms;
        ++m_sampleCount;
    }
    const int i = m_sampleCount - 1;
    storeSample(i, m_sampleCount, t, sample, m_lateStartsAppend);
    m_validCounts[kPlaceholder] = static_cast<uint64_t>(m_sampleCount);
    // Runs after storeSample because it converts the values just stored.
    updateDisplayValuesAt(i);
}

void SourceDataModel::appendSamplesAt(const std::map<int64_t, int>& indexes,
                                      const std::map<int64_t, SampleRecord>& samples)
{
    // Both maps must have the same number of entries, otherwise the whole call is ignored.
    // m_sampleCount is not touched on this path; setSampleCount moves it.
    if (indexes.empty() || indexes.size() != samples.size() || samples.empty())
        return;
    for (const auto& entry : samples) {
        const int64_t ms = entry.first;
        const auto found = indexes.find(ms);
        if (found == indexes.end() || found->second < 0)
            continue; // no usable index: nothing written, later samples go on
        const int idx = found->second;
        if (static_cast<size_t>(idx) >= m_commonTimes.size())
            break;
        const double t = chartTime(ms);
        int i = idx;
        // The time is compared with the index before the chosen one. A sample meant for index 5
        // whose time is not later than that of index 4 is stored at index 4, with n = 5, and the
        // common time there stays.
        if (idx == 0 || t > m_commonTimes[static_cast<size_t>(idx) - 1]) {
            m_commonTimes[static_cast<size_t>(idx)] = t;
            m_sampleTimes[static_cast<size_t>(idx)] = ms;
        } else {
            i = idx - 1;
        }
        const int n = i + 1;
        storeSample(i, n, t, entry.second, m_lateStartsAt);
        // Assigned directly, so the placeholder's count can go down again when a caller writes at
        // a lower index, while storeSample only raises counts.
        m_validCounts[kPlaceholder] = static_cast<uint64_t>(n);
        updateDisplayValuesAt(i);
    }
}

void SourceDataModel::storeSample(int i, int n, double t, const SampleRecord& sample,
                                  std::vector<std::string>& lateStarts)
{
    // A new run starts at index 0: curves that started late lose their previous values.
    if (n == 1) {
        // A curve that started at n = 4 is in this list and has its values turned into gaps when
        // index 0 is written next. Its size, and so its storage, stays as it is.
        for (const std::string& key : lateStarts) {
            const auto values = m_seriesValues.find(key);
            if (values != m_seriesValues.end())
                std::fill(values->second.begin(), values->second.end(), Chart::NoValue);
        }
        lateStarts.clear();
    }
    const uint64_t before = static_cast<uint64_t>(i);
    // Lists grow only within the capacity their storage was reserved for.
    const bool grows = i >= 0 && i < m_capacity;
    // Each started curve gets the time at index i, with or without a value in this sample, and a
    // drawn count of at least i. The second loop raises the count to i + 1 for curves that do have
    // a value: at i = 4 these reach 5, the others at least 4.
    for (auto& entry : m_seriesTimes) {
        // Every curve's lists reach index i.
        if (grows) {
            growTimes(entry.second, i, m_commonTimes);
            const auto values = m_seriesValues.find(entry.first);
            if (!entry.first.empty() && values != m_seriesValues.end())
                growValues(values->second, i);
        }
        put(entry.second, i, t);
        uint64_t& count = m_validCounts[entry.first];
        count = std::max(count, before);
    }
    for (const auto& value : sample) {
        const std::string& key = value.first;
        // A key without lists starts a curve only if registerRule accepted it; values for other
        // keys are dropped.
        if (!m_seriesTimes.count(key)) {
            if (!m_acceptedKeys.count(key))
                continue;
            startCurve(key, n, lateStarts);
        }
        std::vector<double>& times = m_seriesTimes[key];
        std::vector<double>& values = m_seriesValues[key];
        if (grows) {
            growTimes(times, i, m_commonTimes);
            growValues(values, i);
        }
        put(times, i, t);
        put(values, i, value.second);
        // The first value sets both bounds with span 0. The values 20, 25 and 18 then give a span
        // of 5 and finally 7, with minimum 18 and maximum 25.
        const auto range = m_seriesRanges.find(key);
        if (range == m_seriesRanges.end()) {
            m_seriesRanges[key] = SeriesRange{value.second, value.second, 0};
        } else if (value.second > range->second.maximum) {
            range->second.maximum = value.second;
            range->second.span = value.second - range->second.minimum;
        } else if (value.second < range->second.minimum) {
            range->second.minimum = value.second;
            range->second.span = range->second.maximum - value.second;
        }
        uint64_t& count = m_validCounts[key];
        count = std::max(count, before + 1);
    }
}

void SourceDataModel::startCurve(const std::string& key, int n, std::vector<std::string>& lateStarts)
{
    // A key is accepted for one start. Once the curve's lists are gone, through removeSeries or
    // clear(), registerRule must accept it again before samples can restart it.
    m_acceptedKeys.erase(key);
    if (n != 1 && std::find(lateStarts.begin(), lateStarts.end(), key) == lateStarts.end())
        lateStarts.push_back(key);
    // Storage for the whole run is reserved once, so samples are written in place and the
    // lists never move while the charts hold them; the sizes follow the samples written.
    std::vector<double>& times = m_seriesTimes[key];
    std::vector<double>& values = m_seriesValues[key];
    times.clear();
    const auto prepared = m_prepared.find(key);
    // Swapping takes over the storage reserved in registerRule without allocating, and the reserve
    // calls below then have nothing to do. The value list is swapped only while empty, so no
    // stored values are lost.
    if (prepared != m_prepared.end()) {
        if (times.capacity() < prepared->second.first.capacity())
            times.swap(prepared->second.first);
        if (values.empty() && values.capacity() < prepared->second.second.capacity())
            values.swap(prepared->second.second);
        m_prepared.erase(prepared);
    }
    times.reserve(static_cast<size_t>(m_capacity));
    // A curve that starts late gets the common times of the earlier indexes. This comes before the
    // values are assigned, because their number is taken from times.size().
    if (n >= 1 && n <= m_capacity)
        growTimes(times, n - 1, m_commonTimes);
    values.reserve(static_cast<size_t>(m_capacity));
    // No count means a first start. storeSample creates the count only after this call returns, so
    // the test depends on that order.
    if (!m_validCounts.count(key)) {
        values.assign(times.size(), Chart::NoValue);
        if (m_autoShowQuota != 0 && m_autoShowKeys.count(key)) {
            // The pool is rebuilt from the colours in use each time, since setSeriesColour and
            // removeSeries change colours without telling it.
            m_pool.reset();
            for (const auto& colour : m_seriesColours) {
                if (colour.second != 0)
                    m_pool.markUsed(colour.second);
            }
            m_seriesColours[key] = m_pool.takeFree();
            m_seriesShown[key] = 1;
            // The reserved place turns into a coloured series, so the sum checked against
            // AutoShowLimit stays the same.
            --m_autoShowQuota;
            m_pendingOrder.erase(key);
            m_autoShowKeys.erase(key);
            updatePlaceholder();
            // Observers are called once colour, visibility and placeholder are settled, but before
            // the sample's value is written: at this moment the curve holds only gaps.
            notify();
        } else {
            m_seriesColours[key] = 0;
            m_seriesShown[key] = 0;
        }
    }
    m_pendingOrder.erase(key);
}

void SourceDataModel::appendSamples(const std::vector<double>& ms)
{
    if (ms.empty())
        return;
    m_commonTimes.resize(ms.size());
    for (size_t k = 0; k < ms.size(); ++k) {
        // v == v fails only for NaN, which becomes 0 because casting it to an integer is
        // undefined.
        const double v = ms[k];
        // Truncated to whole milliseconds; values beyond the 64-bit range are clamped.
        const int64_t whole = v >= 9.2e18 ? std::numeric_limits<int64_t>::max()
                              : v <= -9.2e18 ? std::numeric_limits<int64_t>::min()
                              : v == v ? static_cast<int64_t>(v) : 0;
        m_commonTimes[k] = chartTime(whole);
    }
    m_capacity = static_cast<int>(std::min<size_t>(ms.size(), static_cast<size_t>(std::numeric_limits<int>::max())));
    m_sampleTimes.resize(static_cast<size_t>(m_capacity), 0);
    m_seriesTimes[kPlaceholder].assign(static_cast<size_t>(m_capacity), Chart::NoValue);
    m_seriesValues[kPlaceholder].assign(static_cast<size_t>(m_capacity), Chart::NoValue);
    // emplace adds only what is missing, so entries the placeholder already has are kept here;
    // hideAllSeries sets its flag afterwards.
    m_seriesColours.emplace(kPlaceholder, 0);
    m_validCounts.emplace(kPlaceholder, 0);
    m_seriesShown.emplace(kPlaceholder, 1);
    m_seriesRanges.emplace(kPlaceholder, SeriesRange{});
    hideAllSeries();
}

void SourceDataModel::removeSeries(const std::string& key)
{
    m_seriesTimes.erase(key);
    m_seriesValues.erase(key);
    m_seriesRanges.erase(key);
    m_displayValues.erase(key);
    m_seriesColours.erase(key);
    m_validCounts.erase(key);
    m_seriesShown.erase(key);
    m_curveIdentities.erase(key);
    m_acceptedKeys.erase(key);
    m_prepared.erase(key);
    // The placeholder normally has a count as well, so this applies only when that entry is gone
    // too.
    if (m_validCounts.empty())
        m_sampleCount = 0;
    // Only a curve that still held a reserved place frees one here. With 3 places reserved and 3
    // series coloured, removing such a curve leaves 2 + 3, and a waiting curve can bring it back
    // to 6.
    if (m_autoShowKeys.erase(key)) {
        m_pendingOrder.erase(key);
        if (m_autoShowQuota > 0)
            --m_autoShowQuota;
        // The waiting high curve with the smallest stamp below 1000 takes the free place.
        const std::string* best = nullptr;
        int bestStamp = 1000;
        for (const auto& pending : m_pendingOrder) {
            if (pending.second < bestStamp && !m_autoShowKeys.count(pending.first)) {
                bestStamp = pending.second;
                best = &pending.first;
            }
        }
        if (best && m_autoShowQuota + countColouredSeries() < AutoShowLimit) {
            // Copied because best points into m_pendingOrder, and the erase below destroys that
            // string.
            const std::string promoted = *best;
            ++m_autoShowQuota;
            m_autoShowKeys.insert(promoted);
            m_pendingOrder.erase(promoted);
        }
    }
    m_pendingOrder.erase(key);
}

// The placeholder goes as well, so callers must put it back before samples are stored.
// Registrations and reserved storage are kept.
void SourceDataModel::dropSeries()
{
    m_seriesTimes.clear();
    m_seriesValues.clear();
    m_seriesRanges.clear();
    m_seriesColours.clear();
    m_validCounts.clear();
    m_seriesShown.clear();
}

// Capacity, unit and registrations survive; the sample count, the times and the curves start anew.
void SourceDataModel::clear()
{
    dropSeries();
    m_sampleCount = 0;
    m_largestFrameNo = -1;
    m_commonTimes.assign(static_cast<size_t>(m_capacity), Chart::NoValue);
    m_sampleTimes.assign(static_cast<size_t>(m_capacity), 0);
    createPlaceholder();
    hideAllSeries();
    m_fullSignalled = false;
}

void SourceDataModel::clearSeriesKeepTimes()
{
    // The placeholder's lists are moved out before dropSeries and back afterwards. The sample
    // count and common times stay, so the next sample continues at the following index.
    std::vector<double> times = std::move(m_seriesTimes[kPlaceholder]);
    std::vector<double> values = std::move(m_seriesValues[kPlaceholder]);
    const uint64_t count = m_validCounts[kPlaceholder];
    const int64_t shown = m_seriesShown[kPlaceholder];
    dropSeries();
    m_curveIdentities.clear();
    m_seriesTimes[kPlaceholder] = std::move(times);
    m_seriesValues[kPlaceholder] = std::move(values);
    m_validCounts[kPlaceholder] = count;
    m_seriesShown[kPlaceholder] = shown;
    m_seriesColours[kPlaceholder] = 0;
    m_seriesRanges[kPlaceholder] = SeriesRange{};
    hideAllSeries();
}

void SourceDataModel::setSeriesShown(const std::string& key, bool shown)
{
    // An unknown key gets an entry here; its colour is not touched.
    m_seriesShown[key] = shown ? 1 : 0;
    updatePlaceholder();
}

void SourceDataModel::setSeriesColour(const std::string& key, int colour)
{
    m_seriesColours[key] = colour;
}

void SourceDataModel::setUnit(int unit)
{
    m_unit = unit;
    rebuildDisplayValues(unit);
}

// For Celsius the map stays empty, since displayValues() then returns the stored values
// themselves.
void SourceDataModel::rebuildDisplayValues(int unit)
{
    m_displayValues.clear();
    if (unit != ChartFahrenheit && unit != ChartKelvin)
        return;
    for (const auto& entry : m_seriesValues) {
        std::vector<double>& converted = m_displayValues[entry.first];
        // Reserves as much as the source list has, so converted lists can grow with the samples
        // without moving while charts read them.
        converted.reserve(std::max(entry.second.size(), entry.second.capacity()));
        for (double v : entry.second)
            converted.push_back(convert(v, unit));
    }
}

void SourceDataModel::updateDisplayValuesAt(int i)
{
    if (m_unit != ChartFahrenheit && m_unit != ChartKelvin)
        return;
    for (const auto& entry : m_seriesValues) {
        std::vector<double>& converted = m_displayValues[entry.first];
        // Covers curves that started after the last rebuild and lists that have grown. New slots
        // are gaps until the single conversion at index i below.
        if (converted.size() < entry.second.size()) {
            converted.reserve(std::max(entry.second.size(), entry.second.capacity()));
            converted.resize(entry.second.size(), Chart::NoValue);
        }
        if (i >= 0 && static_cast<size_t>(i) < entry.second.size())
            put(converted, i, convert(entry.second[static_cast<size_t>(i)], m_unit));
    }
}

void SourceDataModel::mergeSeriesMap(const std::map<std::string, CurveIdentity>& identities)
{
    for (const auto& entry : identities) {
        // A known identity is replaced only when its order differs; other differences alone leave
        // the old entry in place.
        const auto it = m_curveIdentities.find(entry.first);
        if (it == m_curveIdentities.end())
            m_curveIdentities.emplace(entry.first, entry.second);
        else if (it->second.order != entry.second.order)
            it->second = entry.second;
    }
}

void SourceDataModel::setSampleCount(int count)
{
    if (count < 0 || count > m_capacity)
        return;
    m_sampleCount = count;
}

int SourceDataModel::countColouredSeries() const
{
    return static_cast<int>(std::count_if(m_seriesColours.begin(), m_seriesColours.end(),
                                          [](const std::pair<const std::string, int>& e) { return e.second != 0; }));
}

} // namespace publicchartwork
