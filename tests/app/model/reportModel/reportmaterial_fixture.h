// A radiometric material built in code for the report's property tests: measurement
// parameters, position, instrument, file, a whole-picture rule, two points, a rectangle, a
// rule of a type the report does not list and one temperature difference, every value
// different from the others.
#pragma once

#include "app/control/material/irtakedmaterial.h"

#include <memory>

namespace ReportModelFixtures {

// Ids: whole picture 0, points 3 ("P1") and 5 ("P2"), rectangle 8 ("R1"), type 9 ("X1");
// difference 1 ("D1" = P1.Max - P2.Min).
// Emissivity 0.95, distance 5 m, reflected 21.5, ambient 18.2, humidity 60 %, optics
// transmittance 6963/8192 (0.85), optics temperature 12.5 (102400/8192); longitude 12.5,
// latitude -33.25, direction 90; model "TK-640", serial "SN0000123"; file "IR_0042.jpg" of
// 3145728 bytes, thermal picture 32 x 24; lens magnification 2.5; shooting time 1614834367 (2021-03-04 05:06:07 UTC).
// Whole picture: max 48.5, min 12.2 (about), average 30.5, centre 31.5 (above).
// P1: max 36.5 min 30.5 avg 33.5; P2: 25.5 / 20.5 / 22.5; R1: 44.5 / 15.5 (below) / 29.5;
// X1: 40.5 / 10.5 / 25.5. D1 = 36.5 - 20.5 = 16.0.
std::unique_ptr<Tarvik::IRTakedMaterial> radiometricMaterial();

} // namespace ReportModelFixtures
