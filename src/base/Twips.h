#pragma once

// Window geometry and paragraph indents are measured in twips (1440 per inch); widgets and the
// editor's document in pixels of the primary screen. A pixel is 1440 / logical DPI twips on each
// axis: 15 at 96 DPI.
struct TwipScale
{
    double horizontal = 15.0; // twips per pixel across
    double vertical = 15.0;   // twips per pixel down
};

// The primary screen's factors (15 and 15 when there is no screen).
TwipScale ScreenTwipScale();

// Whole-twip and whole-pixel conversions round to the nearest integer, halves to even.
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);
int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);
