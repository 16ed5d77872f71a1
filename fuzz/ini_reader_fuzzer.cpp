// libFuzzer target for Korva's INI files (session state files, controller profiles): any input
// must read without crashing or hanging, a value set in it must read back, and what is written
// must read back to the same file.
#include "IniFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    IniFile ini(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    for (const char16_t *section : {u"Editing", u"ShortCuts_1", u"Keys"})
        ini.Value(section, u"FontName");
    ini.CountSectionsStartingWith(u"ShortCuts_");

    ini.SetValue(u"ShortCuts_1", u"PreviewText", u"Good evening\r\n[Editing]");
    const QByteArray written = ini.ToUtf8();
    const IniFile again(written);
    if (again.Value(u"shortcuts_1", u"previewtext") != u"Good evening" || again.ToUtf8() != written)
        std::abort();
    return 0;
}
