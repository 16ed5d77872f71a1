#pragma once

#include <QByteArrayView>
#include <QString>

// Text of a file Korva did not write itself: UTF-8 or UTF-16 after a byte order mark, else UTF-8
// when the bytes are valid UTF-8, else Windows-1252 (what Windows programs write).
QString DecodeText(QByteArrayView data);
