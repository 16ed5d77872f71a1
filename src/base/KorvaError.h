#pragma once

#include <QString>

// The one error form of Korva: a number and a description, shown as "Error : N description".
struct KorvaError
{
    int number = 0;
    QString description;

    // Classic runtime numbers for file failures, and Korva's own.
    static constexpr int Overflow = 6;
    static constexpr int UserInterrupt = 18; // the user cancelled: nothing to report
    static constexpr int FileNotFound = 53;
    static constexpr int DiskFull = 61;
    static constexpr int InputPastEndOfFile = 62;
    static constexpr int PermissionDenied = 70;
    static constexpr int PathFileAccessError = 75;
    static constexpr int PathNotFound = 76;
    static constexpr int InvalidFileFormat = 321;
    static constexpr int ProgramError = 1807;

    QString messageText() const;
};
