/*
 * Moves QStandardPaths to its test locations, and both native and INI user settings into the
 * temporary folder.
 */
#include "TestSettings.h"

#include <QSettings>
#include <QStandardPaths>

TestSettings::TestSettings()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
}
