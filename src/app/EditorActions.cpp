/*
 * Builds the script editor's shared actions from the kCommands table, wires each one to the
 * RichTextBox, and makes Undo, Cut and Copy follow the editor's state. The constructor's order
 * matters: connectCommands and followEditorState look the actions up by object name through
 * action(), so createActions must run first. Paste goes through paste(), which works with
 * markKeyPaste so that one Ctrl+V pastes once.
 */
#include "EditorActions.h"

#include "RichTextBox.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QTimer>

#include <array>

using namespace Qt::StringLiterals;

namespace {

enum class CommandKind
{
    Push,
    Check,
    Alignment,
};

struct CommandDesign
{
    QStringView key;
    QStringView textId;
    QKeyCombination keys; // Qt::Key_unknown: no shortcut
    CommandKind kind;
};

// The key is the object name action() finds later, and textId is the string number used as both
// text and tooltip.
constexpr std::array<CommandDesign, 10> kCommands{{
    {u"Undo", u"13", Qt::CTRL | Qt::Key_Z, CommandKind::Push},
    {u"Cut", u"14", Qt::CTRL | Qt::Key_X, CommandKind::Push},
    {u"Copy", u"15", Qt::CTRL | Qt::Key_C, CommandKind::Push},
    {u"Paste", u"16", Qt::CTRL | Qt::Key_V, CommandKind::Push},
    {u"Bold", u"32", Qt::Key_unknown, CommandKind::Check},
    {u"Italic", u"33", Qt::Key_unknown, CommandKind::Check},
    {u"Underline", u"34", Qt::Key_unknown, CommandKind::Check},
    {u"LeftAlignment", u"35", Qt::Key_unknown, CommandKind::Alignment},
    {u"Centered", u"36", Qt::Key_unknown, CommandKind::Alignment},
    {u"RightAlignment", u"37", Qt::Key_unknown, CommandKind::Alignment},
}};

} // namespace

EditorActions::EditorActions(RichTextBox &editor, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
{
    createActions();
    connectCommands();
    followEditorState();
}

QAction *EditorActions::action(QStringView key) const
{
    // A key that is not in kCommands finds nothing and gives nullptr.
    return findChild<QAction *>(key.toString(), Qt::FindDirectChildrenOnly);
}

void EditorActions::createActions()
{
    auto *alignment = new QActionGroup(this);
    alignment->setExclusive(true);
    for (const CommandDesign &design : kCommands) {
        auto *action = new QAction(design.textId.toString(), this);
        action->setObjectName(design.key.toString());
        action->setToolTip(design.textId.toString());
        if (design.keys.key() != Qt::Key_unknown)
            action->setShortcut(design.keys);
        // Push commands stay plain; Check and Alignment commands are checkable, and only the
        // alignments join the exclusive group, so checking one unchecks the other two.
        action->setCheckable(design.kind != CommandKind::Push);
        if (design.kind == CommandKind::Alignment)
            alignment->addAction(action);
        // The menus show the commands as text only: pictures and the mixed state are the tool bar's.
        action->setIconVisibleInMenu(false);
        action->setShortcutVisibleInContextMenu(false);
    }
}

void EditorActions::connectCommands()
{
    RichTextBox &editor = m_editor;
    // Every key passed here must be in kCommands: otherwise action() gives nullptr and no
    // connection is made.
    const auto on = [this](QStringView key, auto &&command) {
        connect(action(key), &QAction::triggered, this, command);
    };
    on(u"Undo", [&editor] { editor.undo(); });
    on(u"Cut", [&editor] { editor.cut(); });
    on(u"Copy", [&editor] { editor.copy(); });
    on(u"Paste", [this] { paste(); });
    // Checkable actions pass their new checked state, so Bold sets the selection to the button's
    // state rather than toggling it.
    on(u"Bold", [&editor](bool checked) { editor.SetSelBold(checked); });
    on(u"Italic", [&editor](bool checked) { editor.SetSelItalic(checked); });
    on(u"Underline", [&editor](bool checked) { editor.SetSelUnderline(checked); });
    on(u"LeftAlignment", [&editor] { editor.SetSelAlignment(RichTextBox::AlignLeft); });
    on(u"Centered", [&editor] { editor.SetSelAlignment(RichTextBox::AlignCenter); });
    on(u"RightAlignment", [&editor] { editor.SetSelAlignment(RichTextBox::AlignRight); });
    // Every key the editor reports goes to markKeyPaste, which picks out Ctrl+V alone.
    connect(&editor, &RichTextBox::KeyDown, this, &EditorActions::markKeyPaste);
}

void EditorActions::followEditorState()
{
    QAction *undo = action(u"Undo");
    // The present state is set once here, since the signal only reports later changes.
    undo->setEnabled(m_editor.document()->isUndoAvailable());
    connect(&m_editor, &QTextEdit::undoAvailable, undo, &QAction::setEnabled);
    for (QAction *selectionCommand : {action(u"Cut"), action(u"Copy")}) {
        // Same as for Undo: the selection as it stands now, then copyAvailable for every later
        // change.
        selectionCommand->setEnabled(m_editor.textCursor().hasSelection());
        connect(&m_editor, &QTextEdit::copyAvailable, selectionCommand, &QAction::setEnabled);
    }
}

void EditorActions::markKeyPaste(const QKeyEvent *event)
{
    if (event->key() != Qt::Key_V || event->modifiers() != Qt::ControlModifier)
        return;
    // The same Ctrl+V may also reach Paste through its shortcut: that one must not paste again.
    // The mark lives for this key event only, so a later click on Paste pastes.
    m_keyPasteMark = true;
    // A zero-delay single shot runs after the current event is done, so the mark is cleared even
    // when no Paste shortcut follows.
    QTimer::singleShot(0, this, [this] { m_keyPasteMark = false; });
}

void EditorActions::paste()
{
    // A Paste triggered while the mark is set is the Ctrl+V the editor already handled, so it only
    // clears the mark.
    if (!m_keyPasteMark)
        m_editor.paste();
    m_keyPasteMark = false;
}
