#include "DemoCipher.h"

#include <cstdint>

QByteArray ApplyDemoCipher(const QByteArray &data)
{
    // A keystream from a 32-bit linear congruential generator, xor-ed onto the data.
    std::uint32_t state = 0x4B6F7276u; // "Korv"
    QByteArray result(data.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        result[i] = char(std::uint8_t(data[i]) ^ std::uint8_t(state >> 24));
    }
    return result;
}
