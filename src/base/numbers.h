#pragma once

#include <QStringView>

// Numbers typed by people or stored as text (dialog fields, settings, session files) are read
// forgivingly: the leading decimal number of the text, blanks skipped, 0 when there is none.

// The leading decimal number of text: optional sign, digits, decimal point, exponent (E or D).
double ReadNumber(QStringView text);

// ReadNumber rounded to a 32-bit integer, halves to the even neighbour, clamped to the int range.
int ReadInteger(QStringView text);

// Nearest integer, a half going to the even neighbour; clamped to the int range.
int RoundHalfEven(double value);
