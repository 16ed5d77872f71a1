/*
 * Editing commands that act on a RichTextBox through its selection accessors. The font and
 * background commands preset a dialog from the editor, then copy the dialog's choice back,
 * converting colours with ColorOfValue and ColorValueOf. A mixed selection value shows in the
 * dialog as empty, zero or off.
 */
#include "EditCommands.h"

#include "Dialogs.h"
#include "RichTextBox.h"

void SelectAll(RichTextBox &editor)
{
    editor.SetSelStart(0);
    // The length counts the UTF-16 units of Text(), which selects from the start to the end.
    editor.SetSelLength(int(editor.Text().size()));
}

void ClearSelection(RichTextBox &editor)
{
    QTextCursor cursor = editor.textCursor();
    // Removing through a copy of the cursor changes the document. Setting the copy back moves the
    // editor's own cursor to where the deletion left it.
    cursor.removeSelectedText();
    editor.setTextCursor(cursor);
}

void ChooseSelectionFont(RichTextBox &editor, Dialogs &dialogs)
{
    Dialogs::FontChoice initial;
    initial.font.setFamily(editor.SelFontName().value_or(QString()));
    // A mixed or zero size leaves the dialog's default size, since a point size of 0 is not valid.
    if (const double size = editor.SelFontSize().value_or(0); size > 0)
        initial.font.setPointSizeF(size);
    initial.font.setBold(editor.SelBold().value_or(false));
    initial.font.setItalic(editor.SelItalic().value_or(false));
    initial.font.setUnderline(editor.SelUnderline().value_or(false));
    initial.font.setStrikeOut(editor.SelStrikeThru().value_or(false));
    initial.color = ColorOfValue(editor.SelColor().value_or(0));

    const auto chosen = dialogs.chooseFontAndColor(initial);
    // On cancel, the selection is left unchanged.
    if (!chosen)
        return;
    editor.SetSelFontName(chosen->font.family());
    editor.SetSelFontSize(chosen->font.pointSizeF());
    editor.SetSelBold(chosen->font.bold());
    editor.SetSelItalic(chosen->font.italic());
    editor.SetSelUnderline(chosen->font.underline());
    editor.SetSelStrikeThru(chosen->font.strikeOut());
    editor.SetSelColor(ColorValueOf(chosen->color));
}

std::optional<quint32> ChooseBackColor(RichTextBox &editor, Dialogs &dialogs)
{
    const auto chosen = dialogs.chooseColor(ColorOfValue(editor.BackColor()));
    if (!chosen)
        return std::nullopt;
    editor.SetBackColor(ColorValueOf(*chosen));
    // Returns the colour as the editor now holds it, read back after the change.
    return editor.BackColor();
}

SelectionStyle StyleOfSelection(const RichTextBox &editor)
{
    return {editor.SelBold(), editor.SelItalic(), editor.SelUnderline(), editor.SelAlignment()};
}
