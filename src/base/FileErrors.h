#pragma once

#include "KorvaError.h"

class QFileDevice;

// A failed open, read or write of path, in Korva's error form with the classic file numbers:
// 53 file not found, 76 path not found, 70 permission denied, 61 disk full, 75 other access errors.
KorvaError FileError(const QFileDevice &file, const QString &path);
