/*
 * Judges each edit of a decimal input by whether the locale can read it and how many decimals it
 * has, not by its full range.
 */
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/cdoublevalidator.h"

#include <cmath>

namespace Tarvik {

CDoubleValidator::CDoubleValidator(QObject* parent) : QDoubleValidator(parent) {}

CDoubleValidator::CDoubleValidator(double bottom, double top, int decimals, QObject* parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
}

QValidator::State CDoubleValidator::validate(QString& input, int&) const
{
    if (input.isEmpty())
        return Intermediate;
    bool ok = false;
    const double value = locale().toDouble(input, &ok);
    if (!ok && input != QLatin1String("-")) {
        input.clear();
        return Invalid;
    }
    const int point = input.indexOf(locale().decimalPoint());
    // With two decimals allowed, 0.955 has its point at 1 and a size of 5: 5 - 1 - 1 = 3, so it is
    // refused.
    if (point > 0 && input.size() - point - 1 > decimals())
        return Invalid;
    if (!skipZeroCheck && std::fabs(value) < 1e-15 && (value < bottom() || value > top()))
        return Invalid;
    return Acceptable;
}

} // namespace Tarvik
