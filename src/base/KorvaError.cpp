/*
 * Formats a KorvaError for display: number 53 starts "Error : 53 ", followed by the description.
 */
#include "KorvaError.h"

using namespace Qt::StringLiterals;

QString KorvaError::messageText() const
{
    return u"Error : "_s + QString::number(number) + u' ' + description;
}
