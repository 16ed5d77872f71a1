// libFuzzer target for controller profiles (.ctp): any input must read without crashing or
// hanging, give a stroke or nothing for every action, and a sensitivity of 1 to 3 or none.
#include "ControllerProfile.h"
#include "IniFile.h"
#include "clsActionAssignment.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const clsActionAssignment actionMap;
    const IniFile ini(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const ControllerProfile profile = ReadControllerProfile(ini, actionMap.CommandNames(), [](const QString &stroke) {
        return !actionMap.GetFriendlyStroke(stroke).isEmpty();
    });
    if (profile.strokes.size() != actionMap.CommandNames().size())
        std::abort();
    for (const QString &stroke : profile.strokes) {
        if (!stroke.isEmpty() && actionMap.GetFriendlyStroke(stroke).isEmpty())
            std::abort();
    }
    if (profile.sensitivity && (*profile.sensitivity < 1 || *profile.sensitivity > 3))
        std::abort();
    return 0;
}
