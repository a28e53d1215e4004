// Helpers shared by the chart kit's tests: pixel probes on rendered charts and time zones.
#pragma once

#include "platform/chartkit/chartkit.h"

#include <QColor>
#include <QImage>
#include <QByteArray>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace chartkit_test {

inline QColor at(const QImage& img, int x, int y)
{
    return img.pixelColor(x, y);
}

inline bool near(const QColor& a, const QColor& b, int tol = 8)
{
    return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol &&
           std::abs(a.blue() - b.blue()) <= tol && std::abs(a.alpha() - b.alpha()) <= tol;
}

// Columns (or rows) where pred holds, as runs of equal state along a line.
inline std::vector<int> runs(int from, int to, const std::function<bool(int)>& lit)
{
    std::vector<int> out;
    bool state = lit(from);
    int len = 0;
    for (int i = from; i <= to; ++i) {
        if (lit(i) == state) {
            ++len;
            continue;
        }
        out.push_back(state ? len : -len);
        state = !state;
        len = 1;
    }
    out.push_back(state ? len : -len);
    return out;
}

// Sets TZ for the life of the object.
class TimeZone {
public:
    explicit TimeZone(const char* tz)
    {
        const char* old = std::getenv("TZ");
        had = old != nullptr;
        if (had)
            previous = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TimeZone()
    {
        if (had)
            setenv("TZ", previous.constData(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had = false;
    QByteArray previous;
};

}  // namespace chartkit_test
