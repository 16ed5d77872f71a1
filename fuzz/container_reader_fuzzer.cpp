// libFuzzer target for Korva's document containers (.kvd): any input must parse or be refused
// without reading or allocating past its end, and what parses must build back to a container that
// parses to the same parts.
#include "DocumentContainer.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto parsed = ParseDocumentContainer(input, QStringLiteral("fuzz.kvd"));
    if (const auto *parts = std::get_if<DocumentContainer>(&parsed)) {
        const auto again = ParseDocumentContainer(BuildDocumentContainer(parts->rtf, parts->session).value(), {});
        const auto *partsAgain = std::get_if<DocumentContainer>(&again);
        if (!partsAgain || partsAgain->rtf != parts->rtf || partsAgain->session != parts->session)
            std::abort();
    }
    return 0;
}
