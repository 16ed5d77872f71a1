#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The bytes of the file at path (a fixture, or a file the code under test wrote); empty when the
// file cannot be read.
QByteArray ReadWholeFile(const QString &path);

// Writes content as the whole file at path and returns the path; a test cannot go on without its
// file, so a failure ends the test program.
QString WriteWholeFile(const QString &path, QByteArrayView content);
