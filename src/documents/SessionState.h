#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class IniFile;

// The working state of the main window apart from the script's text, as a session state file
// (.kvs) holds it. An empty optional stands for a format the selection mixes ("NULL" in the file):
// loading it leaves that format of the selection as it is.
struct SessionState
{
    struct Editing
    {
        std::optional<QString> fontName;
        std::optional<bool> bold;
        std::optional<bool> italic;
        std::optional<bool> underline;
        std::optional<bool> strikeout;
        std::optional<double> fontSize;   // points
        std::optional<quint32> textColor; // 0x00BBGGRR
        qint32 backgroundColor = 0;
        std::optional<int> alignment; // 0 left, 1 right, 2 centre
        int leftMargin = 0;           // twips, of the whole text
        int rightMargin = 0;
        int lineSpacing = 0; // pixels
    };
    // A check box's value: 0 unchecked, 1 checked, 2 greyed.
    struct General
    {
        int speed = 0;
        int sensitivity = 0;
        int cueMarker = 0;
        int cueMarkerPos = 0;
        int runSelectedCursor = 0;
        bool leftClickCycles = false; // else the left click toggles the scrolling
        int pedalSensitivity = 0;
    };
    struct Display
    {
        bool primaryNormal = false; // else mirrored
        int quarterScreen = 0;
        int secondary = 0;
        bool secondaryNormal = false;
        int smallWindow = 0;
        bool smallWindowNormal = false;
        int smallWindowSize = 0;
    };
    struct Settings
    {
        QString openWhiteTextFontName;
        int openWhiteTextFontSize = 0;
    };

    Editing editing;
    General general;
    Display display;
    QList<QStringList> shortcuts; // the five cells of each row of the shortcut table
    QList<QStringList> runList;   // the file name and the folder of each row of the run list
    Settings settings;
};

// Bounds on what a file may bring, so that no value from a file can overflow the editor's or the
// prompter's arithmetic: sizes as Word allows them, indents of at most 22 inches.
inline constexpr double kMaxSessionFontSize = 1638;
inline constexpr int kMaxSessionIndent = 31680;
inline constexpr int kMaxSessionLineSpacing = 32767;
// Rows read from a table at most, whatever its Count says.
inline constexpr int kMaxSessionTableRows = 10000;

// Writes every section and key in the order of the file, into the file's other content.
void WriteSessionState(IniFile &ini, const SessionState &state);
// Reads them back: a missing key reads as empty text (0, false, mirrored, no rows); a table has as
// many rows as its Count says, but never more than its sections in the file.
SessionState ReadSessionState(const IniFile &ini);
