#pragma once

#include <QString>

// Failure codes of the prompter's display back end, and their descriptions.
class cDXErr final
{
public:
    enum Code
    {
        Ok = 0,
        InvalidParams = 5, // a band without width or height
        OutOfMemory = 7,   // the output bands could not be allocated
        NoPrimaryMonitor = 8,
        NoSecondMonitor = 9,
    };

    // The description of a code; empty for a code the back end does not use.
    static QString GetErrMessage(int code);
};
