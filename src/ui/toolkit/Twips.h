#pragma once

#include <QtGlobal>

#include <cmath>

// Window geometry is reckoned in twips, 1440 to the inch, at the screen's
// logical resolution.
namespace Twips {

inline constexpr double perInch = 1440.0;

inline double toPixels(double twips, double dpi)
{
    return twips * dpi / perInch;
}

inline int toWholePixels(double twips, double dpi)
{
    return static_cast<int>(std::lround(toPixels(twips, dpi)));
}

inline double fromPixels(double pixels, double dpi)
{
    return pixels * perInch / dpi;
}

} // namespace Twips
