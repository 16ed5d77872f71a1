#pragma once

#include <QString>

// The values of the settings section "Init": Korva's own preferences between runs.
struct MainSettings
{
    quint32 backColor = 0; // the editor's background, 0x00BBGGRR
    QString lastFile;
    QString openWhiteTextFontName;
    int openWhiteTextFontSize = 0;
    QString currentLanguage; // a language key, or empty to leave the stored one alone
};

// Writes BackColor, LastFile, OpenWhiteTextFontName, OpenWhiteTextFontSize and CurrentLanguage,
// in that order; CurrentLanguage only when it is set.
void WriteMainSettings(const MainSettings &settings);

// Reads the same values; missing or unreadable ones read as empty text or 0.
MainSettings ReadMainSettings();

// The file to reopen, as recorded from the main window's caption: the path after "Korva - ",
// or the demo script when the caption is the bare title.
QString LastFileOfCaption(const QString &caption, const QString &demoScriptPath);
