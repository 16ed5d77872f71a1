#pragma once

#include <QString>

// The folder of the korva executable: help files live here.
QString ProgramFolder();

// Where Korva writes the files it keeps beside itself (the demo script): the program folder when
// it is writable, else the user's data folder for Korva (an installed, read-only copy).
QString WritableProgramFolder();
