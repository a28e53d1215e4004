#pragma once

namespace Os {
namespace detail {
// Width and height of the default screen of the X display named by DISPLAY; false without one.
bool x11DefaultScreenSize(int& width, int& height);
} // namespace detail
} // namespace Os
