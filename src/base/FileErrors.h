#pragma once

#include "KorvaError.h"

#include <optional>

class QByteArray;
class QByteArrayView;
class QFileDevice;

// A failed open, read or write of path, in Korva's error form with the classic file numbers:
// 53 file not found, 76 path not found, 70 permission denied, 61 disk full, 75 other access errors.
KorvaError FileError(const QFileDevice &file, const QString &path);

// Reads the whole file into content; the failure, if any, in the same form.
std::optional<KorvaError> ReadFileBytes(const QString &path, QByteArray &content);

// Writes content as the whole file at path, atomically: on failure the old file stays as it was.
std::optional<KorvaError> WriteFileBytes(const QString &path, QByteArrayView content);
