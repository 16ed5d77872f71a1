/*
 * Converts between pixels and twips with factors read from the primary screen on every call.
 */
#include "Twips.h"

#include "numbers.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr double kTwipsPerInch = 1440.0;

} // namespace

TwipScale ScreenTwipScale()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // No screen, or a DPI of zero or less, falls back to TwipScale's defaults.
    if (!screen || screen->logicalDotsPerInchX() <= 0 || screen->logicalDotsPerInchY() <= 0)
        return {};
    return {kTwipsPerInch / screen->logicalDotsPerInchX(), kTwipsPerInch / screen->logicalDotsPerInchY()};
}

int PixelsToTwipsX(int pixels)
{
    return RoundHalfEven(pixels * ScreenTwipScale().horizontal);
}

int PixelsToTwipsY(int pixels)
{
    return RoundHalfEven(pixels * ScreenTwipScale().vertical);
}

int TwipsToPixelsX(int twips)
{
    // Example at 15 twips per pixel: 100 twips is 6.67 pixels, which rounds to 7.
    return RoundHalfEven(twips / ScreenTwipScale().horizontal);
}

int TwipsToPixelsY(int twips)
{
    return RoundHalfEven(twips / ScreenTwipScale().vertical);
}
