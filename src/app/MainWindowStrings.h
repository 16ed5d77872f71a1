/*
 * Names the string numbers of the main window's texts, so LoadLocalizedString calls read by
 * meaning; each value is the number of its text in the string table, so changing one changes which
 * text appears.
 */
#pragma once

// String numbers of the texts the main window shows (LoadLocalizedString).
enum MainWindowString : int
{
    StringOk = 84,
    StringQuitQuestion = 108,
    StringCheckingSystem = 109,
    StringDisplayBackendMissing = 110,
    StringNoSecondDisplay = 112,
    StringDisplaysDiffer = 113,
    StringCreateNewDocument = 114,
    StringFormatNotSupported = 117,
    StringDataSaved = 118,
    StringSpecifyValidExtension = 119,
    StringPrintingSuccessful = 120,
    StringCueMarkerMovesShortcuts = 129,
    StringEmptyText = 130,
    StringQuarterAndSmall = 131,
    StringSessionSaved = 132,
    StringSessionLoaded = 133,
    StringRestartForLanguage = 152,
    StringFileDamaged = 1000,
    StringSaveChanges = 1001,
    StringOpenRecoveredScript = 1004,
    StringOverwriteWordDocument = 1006,
    StringLanguageMenu = 1010,
};
