/*
 * Converts small code numbers between fixed numberings, with a fallback for inputs that have no
 * entry. The functions keep no state and can be called in any order. Pointer versions test for
 * null first and then read the value.
 */
#include "core/units/codemaps.h"

#include "core/units/numericcast.h"

#include <cmath>

int oneOrTwoCode(int code)
{
    return code == 1 || code == 2 ? code : 0;
}

int oneOrTwoCode(const int* code)
{
    return code ? oneOrTwoCode(*code) : 0;
}

int fourStepCode(const int* code)
{
    if (!code)
        return 1;
    switch (*code) {
    case 1:
        return 3;
    case 2:
        return 4;
    case 3:
        return 2;
    default:
        return 1;
    }
}

// Undoes fourStepCode for 1 to 3, for example 1 to 3 and back to 1; its fallback 1 comes back as
// 0.
int fourStepCodeInverse(const int* code)
{
    if (!code)
        return 0;
    switch (*code) {
    case 2:
        return 3;
    case 3:
        return 1;
    case 4:
        return 2;
    default:
        return 0;
    }
}

int isOne(unsigned int value)
{
    return value == 1u ? 1 : 0;
}

int isOne(const unsigned int* value)
{
    return value ? isOne(*value) : 0;
}

bool isByteOne(int value)
{
    return static_cast<uint8_t>(static_cast<unsigned int>(value) & 0xFFu) == 1u;
}

std::pair<int, int> splitPackedIndex(int n)
{
    // Testing for 0 also sorts negative odd numbers correctly, as -3 % 2 is -1: -3 gives (-2, 3),
    // which packIndex turns back into -3.
    if (n % 2 == 0)
        return {n / 2, 1};
    return {static_cast<int>((static_cast<int64_t>(n) - 1) / 2), 3};
}

int packIndex(unsigned int n, int kind)
{
    if (kind == 1)
        return static_cast<int>(2u * n);
    if (kind == 3)
        return static_cast<int>(2u * n + 1u);
    return -1;
}

int hundredthsCode(float x)
{
    // Rounding to whole hundredths first makes the exact comparisons below reliable: 0.85 becomes
    // 85 and gives 4. The special cases must precede the division, since 2.9 becomes 290 and gives
    // 1, where truncation would give 2.
    const float a = std::floor(x * 100.0f + 0.5f);
    if (a == 0.0f || a == 100.0f)
        return 0;
    if (a == 50.0f || a == 290.0f)
        return 1;
    if (a == 85.0f)
        return 4;
    return NumericCast::truncToInt32(a / 100.0f);
}

unsigned int scaleBy642Over1664(unsigned int a)
{
    // Multiplying before dividing matters in integers: 1664 gives 642, whereas 642 / 1664 alone
    // would be 0.
    return a * 642u / 1664u;
}

int codeTableA(int code)
{
    switch (code) {
    case 1:
        return 4;
    case 2:
    case 3:
        return 3;
    case 4:
        return 2;
    default:
        return 1;
    }
}

int codeTableB(int code)
{
    switch (code) {
    case 2:
        return 4;
    case 3:
        return 2;
    case 4:
        return 1;
    default: // below 2 and above 4
        return 0;
    }
}

int codeTableC(const int* code)
{
    if (!code)
        return 0;
    switch (*code) {
    case 2:
        return 1;
    case 3:
        return 6;
    default:
        return 0;
    }
}

int codeTableD(unsigned int code)
{
    switch (code) {
    case 2u:
        return 2;
    case 5u:
        return 3;
    default:
        return 1;
    }
}

int codeTableE(int code)
{
    return code == 2 ? 2 : 1;
}
