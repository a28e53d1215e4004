// The validator of the emissivity box: any number the locale reads passes while typing (the
// box clamps the value when editing finishes), but no more decimals than allowed; an
// unreadable input is cleared.
#pragma once

#include <QDoubleValidator>

namespace Tarvik {

class CDoubleValidator : public QDoubleValidator
{
    Q_OBJECT
public:
    explicit CDoubleValidator(QObject* parent = nullptr);
    CDoubleValidator(double bottom, double top, int decimals, QObject* parent = nullptr);

    // Set: a value near zero outside the range is not refused while typing.
    bool skipZeroCheck = false;

    State validate(QString& input, int& pos) const override;
};

} // namespace Tarvik
