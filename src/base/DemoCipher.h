#pragma once

#include <QByteArray>

// The demo scripts are stored enciphered so that they are not plain text inside the program.
// The cipher is its own inverse: applying it twice gives the original bytes.
QByteArray ApplyDemoCipher(const QByteArray &data);
