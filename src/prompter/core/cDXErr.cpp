/*
 * Maps each display back-end failure code to the sentence shown to the operator; any code outside
 * the enum gets an empty string.
 */
#include "cDXErr.h"

using namespace Qt::StringLiterals;

QString cDXErr::GetErrMessage(int code)
{
    switch (code) {
    case Ok:
        return u"The request completed successfully."_s;
    case InvalidParams:
        return u"One or more of the parameters passed to the method are incorrect."_s;
    case OutOfMemory:
        return u"DirectDraw does not have enough memory to perform the operation."_s;
    case NoPrimaryMonitor:
        return u"There is no monitor to show the prompter on."_s;
    case NoSecondMonitor:
        return u"The second monitor is no longer connected."_s;
    default:
        return {};
    }
}
