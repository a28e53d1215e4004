// Small fixed code conversions shared by the windows. Each maps the inputs listed to
// fixed values and every other input (and a null pointer) to its fallback.
#pragma once

#include <cstdint>
#include <utility>

int oneOrTwoCode(const int* code);       // 1 -> 1, 2 -> 2; else 0
int oneOrTwoCode(int code);
int fourStepCode(const int* code);       // 1 -> 3, 2 -> 4, 3 -> 2; else 1
int fourStepCodeInverse(const int* code); // 2 -> 3, 3 -> 1, 4 -> 2; else 0
int isOne(const unsigned int* value);    // 1 -> 1; else 0
int isOne(unsigned int value);
bool isByteOne(int value);               // only the low byte is read
// Even n -> (n / 2, 1); odd n -> ((n - 1) / 2, 3).
std::pair<int, int> splitPackedIndex(int n);
// Kind 1 -> 2n, kind 3 -> 2n + 1 (wrapping in 32 bits); other kinds -1.
int packIndex(unsigned int n, int kind);
// a = floor(x * 100 + 0.5) in single precision: 0 and 100 -> 0, 50 and 290 -> 1, 85 -> 4;
// else a / 100 truncated.
int hundredthsCode(float x);
// a * 642 / 1664 in unsigned 32-bit arithmetic.
unsigned int scaleBy642Over1664(unsigned int a);
int codeTableA(int code);                // 1 -> 4, 2 and 3 -> 3, 4 -> 2; else 1
int codeTableB(int code);                // below 2 -> 0, 2 -> 4, 3 -> 2, 4 -> 1; else 0
int codeTableC(const int* code);         // 2 -> 1, 3 -> 6; else 0
int codeTableD(unsigned int code);       // 2 -> 2, 5 -> 3; else 1
int codeTableE(int code);                // 2 -> 2; else 1
