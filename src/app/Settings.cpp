/*
 * Stores and loads the main settings as text values in the "Init" section under the application
 * key, writing numbers with QString::number and reading them back through ReadInteger. It also
 * recovers the file to reopen from the window caption.
 */
#include "Settings.h"

#include "Dialogs.h"
#include "Registry.h"
#include "numbers.h"

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView kSection = u"Init";
constexpr QStringView kCaptionSeparator = u" - ";

void save(QStringView name, const QString &text)
{
    SaveRegistryValue(kApplicationKey, kSection, name, text);
}

QString read(QStringView name)
{
    return GetRegistryValue(kApplicationKey, kSection, name);
}

} // namespace

void WriteMainSettings(const MainSettings &settings)
{
    save(u"BackColor", QString::number(settings.backColor));
    save(u"LastFile", settings.lastFile);
    save(u"OpenWhiteTextFontName", settings.openWhiteTextFontName);
    save(u"OpenWhiteTextFontSize", QString::number(settings.openWhiteTextFontSize));
    // An empty language leaves the stored value untouched.
    if (!settings.currentLanguage.isEmpty())
        save(u"CurrentLanguage", settings.currentLanguage);
}

MainSettings ReadMainSettings()
{
    MainSettings settings;
    settings.openWhiteTextFontName = read(u"OpenWhiteTextFontName");
    settings.openWhiteTextFontSize = ReadInteger(read(u"OpenWhiteTextFontSize"));
    // A colour is a 32-bit value; a stored negative number keeps its bits.
    settings.backColor = quint32(ReadInteger(read(u"BackColor")));
    settings.lastFile = read(u"LastFile");
    settings.currentLanguage = read(u"CurrentLanguage");
    return settings;
}

QString LastFileOfCaption(const QString &caption, const QString &demoScriptPath)
{
    // Example: with title "T", the caption "T - x.txt" is longer than the title, so mid(4) gives
    // "x.txt"; a caption no longer than the title gives the demo script path.
    if (caption.size() > kApplicationTitle.size())
        return caption.mid(kApplicationTitle.size() + kCaptionSeparator.size());
    return demoScriptPath;
}
