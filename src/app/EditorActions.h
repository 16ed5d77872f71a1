#pragma once

#include <QObject>

class QAction;
class QKeyEvent;
class RichTextBox;

// The editing and formatting commands of the script editor as one set of actions, which the Edit
// menu, the editor's context menu and the tool bar show alike. Each is named by its tool bar key
// ("Cut", "Bold", "Centered", ...); its text and tooltip are string numbers, translated with the
// window. Cut and Copy are offered while text is selected, Undo while there is something to undo.
// Bold, Italic, Underline and the alignments are checkable; the tool bar makes them follow the
// selection.
class EditorActions final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditorActions)

public:
    EditorActions(RichTextBox &editor, QObject *parent);

    // The action of a tool bar key, or nullptr when no editor action has that key.
    QAction *action(QStringView key) const;

private:
    void createActions();
    void connectCommands();
    void followEditorState();
    void markKeyPaste(const QKeyEvent *event);
    void paste();

    RichTextBox &m_editor;
    // Set while a Ctrl+V typed into the editor is handled: the editor pastes it itself.
    bool m_keyPasteMark = false;
};
