// Stored diagnosis conditions written byte by byte, as pictures carry them.
#pragma once

#include "app/control/diagnosis/diagnosisformula.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace FormulaBuilder {

using TokenBytes = std::array<uint8_t, 16>;

inline void putLe(uint8_t* p, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

inline TokenBytes token(uint16_t key, uint8_t kind)
{
    TokenBytes t{};
    putLe(t.data(), key, 2);
    t[2] = kind;
    return t;
}

inline TokenBytes variable(uint16_t key, int16_t rule, int16_t code, uint8_t flag = 0)
{
    TokenBytes t = token(key, 1);
    putLe(t.data() + 8, uint16_t(rule), 2);
    putLe(t.data() + 10, uint16_t(code), 2);
    t[12] = flag;
    return t;
}

inline TokenBytes number(uint16_t key, double value)
{
    TokenBytes t = token(key, 2);
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    putLe(t.data() + 8, bits, 8);
    return t;
}

inline TokenBytes op(uint16_t key, int32_t code)
{
    TokenBytes t = token(key, 3);
    putLe(t.data() + 8, uint32_t(code), 4);
    return t;
}

inline TokenBytes function(uint16_t key, uint16_t code, uint16_t arguments)
{
    TokenBytes t = token(key, 4);
    putLe(t.data() + 8, code, 2);
    putLe(t.data() + 10, arguments, 2);
    return t;
}

// A token of any kind with argument bytes 10-11 and 12.
inline TokenBytes argument(uint16_t key, uint8_t kind, uint16_t word, uint8_t byte)
{
    TokenBytes t = token(key, kind);
    putLe(t.data() + 10, word, 2);
    t[12] = byte;
    return t;
}

// Operator codes.
enum : int32_t { Gt = 1, Lt, Eq, Ne, Ge, Le, Plus, Minus, Times, Divide, Open, Close, And, Or };

// A formula record and an overflow table as bytes.
struct Stored
{
    std::vector<uint8_t> record = std::vector<uint8_t>(Tarvik::DiagnosisFormula::kSize);
    std::vector<uint8_t> overflow = std::vector<uint8_t>(Tarvik::FormulaOverflowTable::kSize);

    Stored& header(uint8_t count, uint8_t selector = 0)
    {
        record[0] = selector;
        record[1] = count;
        return *this;
    }
    Stored& slot(int index, const TokenBytes& t)
    {
        std::memcpy(record.data() + 8 + 16 * index, t.data(), 16);
        return *this;
    }
    Stored& overflowSlot(int index, const TokenBytes& t)
    {
        std::memcpy(overflow.data() + 16 * index, t.data(), 16);
        return *this;
    }
    // The tokens in record slots 0.. in the given order, count = their number.
    static Stored of(const std::vector<TokenBytes>& tokens)
    {
        Stored s;
        s.header(uint8_t(tokens.size()));
        for (std::size_t i = 0; i < tokens.size(); ++i)
            s.slot(int(i), tokens[i]);
        return s;
    }
    Tarvik::DiagnosisFormula formula() const { return Tarvik::DiagnosisFormula::fromBytes(record.data()); }
    Tarvik::FormulaOverflowTable table() const { return Tarvik::FormulaOverflowTable::fromBytes(overflow.data()); }

    // formulaTokensToText with fresh maps.
    int text(std::string& out, int* ruleRef = nullptr, Tarvik::FunctionArgumentMap* arguments = nullptr,
             Tarvik::FunctionCodeMap* codes = nullptr) const
    {
        int rule = -1000;
        Tarvik::FunctionArgumentMap a;
        Tarvik::FunctionCodeMap c;
        const int rc = Tarvik::formulaTokensToText(rule, arguments ? *arguments : a, out, codes ? *codes : c,
                                                   formula(), table());
        if (ruleRef)
            *ruleRef = rule;
        return rc;
    }
};

} // namespace FormulaBuilder
