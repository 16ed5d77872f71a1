// The main window's control input: the stroke assigned to entering scroll mode starts a prompting
// run (or cancels a line capture under way); every other stroke reaches the editor as usual.
#include "frmMain.h"

#include "KeyTranslation.h"
#include "RichTextBox.h"
#include "clsActionAssignment.h"
#include "clsActionAssignmentHandler.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRightButton = 2;

} // namespace

void frmMain::HookStrokes()
{
    m_strokeCallback = new clsActionAssignmentCallback(this);
    connect(m_strokeCallback, &clsActionAssignmentCallback::StrokePressed, this, &frmMain::strokePressed);
    m_strokeHandler = new clsActionAssignmentHandler(*m_actionMap, this);
    m_tmrSensitivity = new QTimer(this);
    connect(m_tmrSensitivity, &QTimer::timeout, m_strokeHandler, &clsActionAssignmentHandler::TimerTick);
    // The window is taken now: a sensitivity changed later reaches the main window at the next start.
    m_strokeHandler->HookForm(this, m_tmrSensitivity, m_strokeCallback,
                              StrokeHookOptions::MainWindow(m_actionMap->CurrentMultipleKeyMilisecond()));
}

void frmMain::UnHookStrokes()
{
    if (m_strokeHandler)
        m_strokeHandler->UnHookForm();
}

bool frmMain::previewKey(QObject *receiver, const QKeyEvent &event)
{
    // Only the first delivery of a key to a widget of this window: not the same key passed on to
    // its parents, nor keys of dialogs or of the prompter.
    if (!m_strokeHandler || receiver != QApplication::focusWidget() ||
        static_cast<QWidget *>(receiver)->window() != this)
        return false;
    const TranslatedKey key = TranslateKeyEvent(event);
    return m_strokeHandler->KeyDown(key.keyCode, key.shift) ||
           m_actionMap->IsStrokeTaken(kKeyboardStrokeMode, key.keyCode, 0, key.shift, {kEnterLeaveScroll});
}

bool frmMain::editorKeyDown(const QKeyEvent &event)
{
    if (!m_strokeHandler)
        return false;
    const TranslatedKey key = TranslateKeyEvent(event);
    // A key for the focused editor was collected by the preview already. Collected twice it
    // would fill the stroke, and an Escape right after a typed letter could not join it.
    if (QApplication::focusWidget() != m_txtPrompt && m_strokeHandler->KeyDown(key.keyCode, key.shift))
        return true;
    return key.keyCode == kVkEscape && m_launcher->CancelCapture();
}

void frmMain::editorMouseUp(const QMouseEvent &event)
{
    const int button = ButtonFromQtButton(event.button());
    if (m_strokeHandler && m_strokeHandler->MouseUp(button, ShiftMaskFromQtModifiers(event.modifiers()), 0, 0))
        return;
    if (button == kRightButton) {
        caretToRightClick(event.position().toPoint());
        m_contextMenu->popup(QCursor::pos());
    }
}

void frmMain::caretToRightClick(QPoint viewportPosition)
{
    // Outside the selection the caret goes where the click was, so that Create Shortcut takes the
    // line clicked; inside it the selection stays for Cut and Copy.
    const QTextCursor clicked = m_txtPrompt->cursorForPosition(viewportPosition);
    const QTextCursor selection = m_txtPrompt->textCursor();
    if (selection.hasSelection() && clicked.position() >= selection.selectionStart() &&
        clicked.position() <= selection.selectionEnd())
        return;
    m_txtPrompt->setTextCursor(clicked);
}

void frmMain::mouseReleaseEvent(QMouseEvent *event)
{
    const int button = ButtonFromQtButton(event->button());
    const int shift = ShiftMaskFromQtModifiers(event->modifiers());
    if (m_strokeHandler && (m_strokeHandler->MouseUp(button, shift, 0, 0) ||
                            m_actionMap->IsStrokeTaken(kMouseStrokeMode, 0, button, shift, {kEnterLeaveScroll}))) {
        event->accept(); // discarded
        return;
    }
    QMainWindow::mouseReleaseEvent(event);
}

void frmMain::strokePressed(const QString &stroke)
{
    if (!m_actionMap->GetCommandsFromStroke(stroke, {kEnterLeaveScroll}).contains(kEnterLeaveScroll))
        return;
    if (!m_launcher->CancelCapture())
        StartPrompting();
}
