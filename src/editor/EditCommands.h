#pragma once

#include <QtGlobal>

#include <optional>

class Dialogs;
class RichTextBox;

// The editing and formatting commands of the script editor, acting on the editor whichever
// control has the focus.

// Selects the whole script.
void SelectAll(RichTextBox &editor);

// Deletes the selection.
void ClearSelection(RichTextBox &editor);

// The font dialog, filled from the selection (a mixed value shows as empty, 0 or off); on OK the
// selection takes name, size, bold, italic, underline, strike-out and colour, in that order.
void ChooseSelectionFont(RichTextBox &editor, Dialogs &dialogs);

// The colour dialog, preset to the editor's background; returns the chosen colour (0x00BBGGRR)
// after giving it to the editor, or nothing when cancelled.
std::optional<quint32> ChooseBackColor(RichTextBox &editor, Dialogs &dialogs);

// What the format toolbar shows for the selection; empty where the selection is mixed.
struct SelectionStyle
{
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<int> alignment;
};
SelectionStyle StyleOfSelection(const RichTextBox &editor);
