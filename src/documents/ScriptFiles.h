#pragma once

#include <QString>

// What kind of script a path names, told by its last characters without regard to case (so a
// file named "summaryrtf" is rich text too).
enum class ScriptFileType
{
    RichText,
    PlainText,
    WordDocument,
    Container,
    Unsupported,
};

ScriptFileType ClassifyScriptPath(const QString &path);

// The kind a name chosen in the save dialog asks for: its ending with the dot (".rtf", ".txt",
// ".doc", ".docx", ".kvd") in any case; Unsupported for any other name.
ScriptFileType ClassifySaveName(const QString &path);
