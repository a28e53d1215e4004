// The seed corpus of the text_mark harness, written by the diagnosis tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TextMarkSeeds {

// Pairs of a seed name and its bytes. Only no_level lacks the "diagnose result:" text, so it alone
// reaches the harness's comparison of output with input.
inline std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds()
{
    // A string literal converted to std::string ends at its first zero byte, which is why the seed
    // with a zero inside is spelt out as a vector.
    const auto text = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    return {
        {"full", text("Diagnose result: Severe\nUnit: Centigrade\nEmergency: sameDiff(L1,L2)>10;\n"
                      "Severe: Max(a)>80&&interRelaDiff(b)>2||interDiff(c)>1;\nGeneral: sameRelaDiff(x)>0.5;\n"
                      "Manual\nremark line\n")},
        {"lower_case", text("diagnose result: wait\nunit: kelvin\n")},
        {"no_level", text("Unit: Fahernheit\nEmergency: Max(a)>1\n")},
        {"odd_parts", text("Diagnose result: Normal\r\nGeneral: >||&&>;>\r\nEmergency: sameDiff(a)+Max(b)>1\n")},
        {"bytes", std::vector<uint8_t>{'D', 'i', 'a', 'g', 'n', 'o', 's', 'e', ' ', 'r', 'e', 's', 'u', 'l', 't', ':',
                                       ' ', 'N', 'o', 'r', 'm', 'a', 'l', 0, '\n', 0xff, 0xc3, '\r', '>', '\n'}},
    };
}

} // namespace TextMarkSeeds
