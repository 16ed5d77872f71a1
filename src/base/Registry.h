#pragma once

#include <QString>

// Korva's per-user settings store. On Windows the store is the registry key
// HKEY_CURRENT_USER\Software\<application name>; elsewhere Qt's native settings file of the
// same organisation and application. Values are text.

// The application name every caller passes: organisation and application, separated by "\".
inline constexpr QStringView kApplicationKey = u"Korva Teleprompter\\Korva";

enum class RegistryHive
{
    CurrentUser,
    LocalMachine,
};

// Stores text under section\valueName. Failures are silent: the old value stays.
void SaveRegistryValue(QStringView applicationName, QStringView section, QStringView valueName, const QString &text,
                       RegistryHive hive = RegistryHive::CurrentUser);

// The stored text up to its first NUL; a binary value of at most 4 bytes gives the decimal text
// of its first two bytes read as a little-endian signed 16-bit integer; anything else gives "".
QString GetRegistryValue(QStringView applicationName, QStringView section, QStringView valueName,
                         RegistryHive hive = RegistryHive::CurrentUser);

// True when the application's key exists and can be written.
bool RegistryKeyExists(QStringView applicationName, RegistryHive hive = RegistryHive::CurrentUser);

// The folder that holds the store's file, where Korva keeps its other per-user files.
QString RegistryFolder(QStringView applicationName);
