/*
 * Maps Korva's registry-style settings calls onto QSettings in the platform's native format. Each
 * call opens a fresh QSettings from the application name and hive, and values live under
 * "section/valueName" keys. Reads turn string, binary and list values into text.
 */
#include "Registry.h"

#include <QFileInfo>
#include <QSettings>
#include <QtEndian>

#include <memory>

namespace {

std::unique_ptr<QSettings> openStore(QStringView applicationName, RegistryHive hive)
{
    // kApplicationKey splits at its last backslash into organisation "Korva Teleprompter" and
    // application "Korva". With no backslash, split is -1, so the organisation is empty and the
    // whole name is the application.
    const qsizetype split = applicationName.lastIndexOf(u'\\');
    const QString organisation = split < 0 ? QString() : applicationName.left(split).toString();
    const QString application = applicationName.mid(split + 1).toString();
    const auto scope = hive == RegistryHive::CurrentUser ? QSettings::UserScope : QSettings::SystemScope;
    return std::make_unique<QSettings>(QSettings::NativeFormat, scope, organisation, application);
}

QString valueKey(QStringView section, QStringView valueName)
{
    return section.toString() + u'/' + valueName.toString();
}

QString textOfBinary(const QByteArray &data)
{
    if (data.size() > 4)
        return {};
    QByteArray padded = data;
    // resize pads 0 or 1 bytes with zeros and cuts 3 or 4 bytes to the first two; for example,
    // bytes FF FF read as -1.
    padded.resize(2, '\0');
    return QString::number(qFromLittleEndian<qint16>(padded.constData()));
}

} // namespace

void SaveRegistryValue(QStringView applicationName, QStringView section, QStringView valueName, const QString &text,
                       RegistryHive hive)
{
    auto store = openStore(applicationName, hive);
    // A read-only store is left as it is.
    if (!store->isWritable())
        return;
    store->setValue(valueKey(section, valueName), text);
    store->sync();
}

QString GetRegistryValue(QStringView applicationName, QStringView section, QStringView valueName, RegistryHive hive)
{
    const QVariant value = openStore(applicationName, hive)->value(valueKey(section, valueName));
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString();
        const qsizetype nul = text.indexOf(QChar(0));
        return nul < 0 ? text : text.left(nul);
    }
    case QMetaType::QByteArray:
        return textOfBinary(value.toByteArray());
    case QMetaType::QStringList: // a hand-edited settings file may hold an unquoted list
        return value.toStringList().join(u", ");
    default:
        return {};
    }
}

bool RegistryKeyExists(QStringView applicationName, RegistryHive hive)
{
    auto store = openStore(applicationName, hive);
    // A store with no keys at all counts as no key, whatever its permissions.
    if (store->allKeys().isEmpty())
        return false;
    return store->isWritable();
}

QString RegistryFolder(QStringView applicationName)
{
    return QFileInfo(openStore(applicationName, RegistryHive::CurrentUser)->fileName()).absolutePath();
}
