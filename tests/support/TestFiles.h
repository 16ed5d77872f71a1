#pragma once

#include <QByteArray>
#include <QString>

// The bytes of the file at path (a fixture, or a file the code under test wrote); empty when the
// file cannot be read.
QByteArray ReadWholeFile(const QString &path);
