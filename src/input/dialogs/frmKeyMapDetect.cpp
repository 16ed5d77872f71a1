/*
 * Builds the detection dialog and routes the operator's input through a stroke handler of its own.
 * The event filter passes key presses in the key box and button releases in the mouse box to the
 * handler, the sensitivity timer ticks it, and its callback's StrokePressed reaches strokePressed,
 * which keeps the last stroke of each kind and shows its friendly text. The handler is hooked when
 * the dialog is first shown and unhooked on destruction. OK hands back the chosen option's stroke
 * after the scroll-mode and empty-stroke checks.
 */
#include "frmKeyMapDetect.h"

#include "DialogFrame.h"
#include "Dialogs.h"
#include "KeyTranslation.h"
#include "TranslateForm.h"
#include "clsActionAssignment.h"
#include "clsActionAssignmentHandler.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The letters of the main window's Ctrl shortcuts and its function keys: entering scroll mode
// cannot take one of them.
constexpr QStringView kMenuCtrlLetters = u"NOWSLPETIQZXCVAF";
const QStringList kMenuFunctionKeys = {u"F1"_s, u"F5"_s, u"F6"_s, u"F7"_s, u"F8"_s};

// Wraps a detection box and its prompt in a group box. The label's name is the frame's with its
// first three letters swapped for "lbl", so "fraKeyboard" gives "lblKeyboard". The frame gets its
// parent only when the caller adds it to a layout.
QGroupBox *DetectionFrame(const QString &name, const QString &text, QWidget *box)
{
    auto *frame = new QGroupBox;
    frame->setObjectName(name);
    auto *layout = new QVBoxLayout(frame);
    auto *label = new QLabel(text);
    label->setObjectName(u"lbl"_s + name.sliced(3));
    layout->addWidget(label);
    layout->addWidget(box);
    return frame;
}

// A box in use has the background of text boxes; one not in use that of the dialog's frame.
void ShowBoxInUse(QWidget *box, bool inUse)
{
    // The colours come from the window's palette, not the box's own. A box taken out of use and
    // put back therefore gets the standard colours again, and not whatever it last held.
    const QPalette &standard = box->window()->palette();
    const QColor background = standard.color(QPalette::Active, inUse ? QPalette::Base : QPalette::Button);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, background); // in every colour group, the disabled one included
    palette.setColor(QPalette::Window, background);
    box->setPalette(palette);
    box->setEnabled(inUse);
}

} // namespace

frmKeyMapDetect::frmKeyMapDetect(const clsActionAssignment &actionMap, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_actionMap(actionMap)
    , m_dialogs(dialogs)
{
    setObjectName(u"frmKeyMapDetect"_s);
    setWindowTitle(u"Action Assignment Detection"_s);

    const DialogFrame frame =
        BuildDialogFrame(*this, u"fraDetection"_s, u"Action Assignment Detection"_s, DialogButtons::OkOnly);
    txtAction = AddDialogField(*frame.fields, u"Current Action"_s, u"txtAction"_s);
    txtMultipleKeySensitivity =
        AddDialogField(*frame.fields, u"Current Multiple Key Sensitivity"_s, u"txtMultipleKeySensitivity"_s);
    for (QLineEdit *readOnly : {txtAction, txtMultipleKeySensitivity})
        readOnly->setReadOnly(true);

    optKeyboard = new QRadioButton(u"Use Keyboard"_s);
    optKeyboard->setObjectName(u"optKeyboard"_s);
    optKeyboard->setChecked(true);
    txtKeyboard = new QLineEdit;
    txtKeyboard->setObjectName(u"txtKeyboard"_s);
    // The box stays read-only because the filter consumes every key press. Its text is only ever
    // set by strokePressed.
    txtKeyboard->setReadOnly(true);
    txtKeyboard->setAlignment(Qt::AlignCenter);
    txtKeyboard->installEventFilter(this);
    fraKeyboard = DetectionFrame(u"fraKeyboard"_s, u"Press any key combination in the box below "_s, txtKeyboard);

    optMouse = new QRadioButton(u"Use Mouse"_s);
    optMouse->setObjectName(u"optMouse"_s);
    txtMouse = new QLabel;
    txtMouse->setObjectName(u"txtMouse"_s);
    txtMouse->setFrameShape(QFrame::Box);
    txtMouse->setAlignment(Qt::AlignCenter);
    txtMouse->setAutoFillBackground(true);
    txtMouse->setMinimumHeight(3 * txtKeyboard->sizeHint().height());
    txtMouse->installEventFilter(this);
    fraMouse = DetectionFrame(u"fraMouse"_s, u"Click mouse buttons or scroll wheel in the box below"_s, txtMouse);

    for (QWidget *row : {static_cast<QWidget *>(optKeyboard), static_cast<QWidget *>(fraKeyboard),
                         static_cast<QWidget *>(optMouse), static_cast<QWidget *>(fraMouse)})
        frame.fields->addRow(row);
    for (QRadioButton *option : {optKeyboard, optMouse})
        connect(option, &QRadioButton::clicked, this, &frmKeyMapDetect::applyOptionState);
    setTabOrder(optKeyboard, txtKeyboard);

    // The timer is not started here. It is handed to the handler in HookForm, and its ticks go to
    // the handler's TimerTick.
    m_tmrSensitivity = new QTimer(this);
    m_tmrSensitivity->setObjectName(u"tmrSensitivity"_s);
    // Both objects are children of the dialog and are deleted with it. The destructor body unhooks
    // the handler before that happens.
    m_callback = new clsActionAssignmentCallback(this);
    m_handler = new clsActionAssignmentHandler(m_actionMap, this);
    connect(m_tmrSensitivity, &QTimer::timeout, m_handler, &clsActionAssignmentHandler::TimerTick);
    connect(m_callback, &clsActionAssignmentCallback::StrokePressed, this, &frmKeyMapDetect::strokePressed);

    SetFormFontForLocale(this);
    TranslateForm(this);
}

frmKeyMapDetect::~frmKeyMapDetect()
{
    m_handler->UnHookForm();
}

void frmKeyMapDetect::showEvent(QShowEvent *event)
{
    // The guard lets the hook, and the clearing of earlier results, run on the first show only;
    // later shows skip this block.
    if (!m_hooked) {
        m_hooked = true;
        m_canceled = true;
        m_resultTag.clear();
        m_keyboardStroke.clear();
        m_mouseStroke.clear();
        // The handler gets the sensitivity as it stands now, so
        // SetMultipleKeySensitivityMilisecond has to be called before the dialog is shown.
        m_handler->HookForm(this, m_tmrSensitivity, m_callback,
                            StrokeHookOptions{m_multipleKeySensitivityMilisecond, false, {}, false});
        applyOptionState();
    }
    QDialog::showEvent(event);
}

void frmKeyMapDetect::applyOptionState()
{
    const bool keyboard = optKeyboard->isChecked();
    fraKeyboard->setEnabled(keyboard);
    fraMouse->setEnabled(!keyboard);
    ShowBoxInUse(txtKeyboard, keyboard);
    ShowBoxInUse(txtMouse, !keyboard);
    // The box of the chosen kind takes the focus, so that the first key pressed is detected.
    if (keyboard)
        txtKeyboard->setFocus();
}

bool frmKeyMapDetect::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtKeyboard) {
        switch (event->type()) {
        case QEvent::ShortcutOverride: // no shortcut or default button takes a key from the box
            event->accept();
            return true;
        // Each press is translated and fed to the handler, which reports any resulting stroke
        // through the callback. Consuming the press here keeps it from the box and from the
        // dialog's own key handling.
        case QEvent::KeyPress: {
            const TranslatedKey key = TranslateKeyEvent(*static_cast<QKeyEvent *>(event));
            m_handler->KeyDown(key.keyCode, key.shift);
            return true;
        }
        default:
            break;
        }
    } else if (watched == txtMouse && event->type() == QEvent::MouseButtonRelease) {
        // Only button releases are taken. The button and modifiers are converted to the handler's
        // codes, and the position is in the mouse box's coordinates.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        m_handler->MouseUp(ButtonFromQtButton(mouse->button()), ShiftMaskFromQtModifiers(mouse->modifiers()),
                           int(mouse->position().x()), int(mouse->position().y()));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmKeyMapDetect::strokePressed(const QString &stroke)
{
    // A stroke is kept only when it matches the chosen option; a keyboard stroke while Mouse is
    // chosen, or the reverse, is dropped. Each kind keeps its own last stroke, so switching
    // options and back does not lose it.
    if (m_actionMap.IsKeyboardStroke(stroke)) {
        if (optKeyboard->isChecked()) {
            m_keyboardStroke = stroke;
            txtKeyboard->setText(m_actionMap.GetFriendlyStroke(stroke));
        }
    } else if (optMouse->isChecked()) {
        m_mouseStroke = stroke;
        txtMouse->setText(m_actionMap.GetFriendlyStroke(stroke));
    }
}

QString frmKeyMapDetect::enterLeaveScrollRefusal() const
{
    if (txtAction->text() != kEnterLeaveScroll)
        return {};
    if (optMouse->isChecked())
        return u"Enter / Leave Scroll can only use Keyboard shortcut"_s;
    // The check works on the friendly text in the key box. "Ctrl-S" splits at '-' into "Ctrl" and
    // "S", and "S" is among the menu letters, so it is refused. "F5" is refused because the whole
    // text equals a menu function key.
    const QString friendly = txtKeyboard->text();
    const QString menuShortcutUsed = u"The selected shortcut is already used by the application menus"_s;
    if (friendly.startsWith(u"Ctrl-")) {
        const QString secondPiece = friendly.split(u'-').at(1);
        if (secondPiece.isEmpty() || kMenuCtrlLetters.contains(secondPiece))
            return menuShortcutUsed;
    }
    if (kMenuFunctionKeys.contains(friendly))
        return menuShortcutUsed;
    return {};
}

void frmKeyMapDetect::accept()
{
    // The scroll-mode rule is checked before whether anything was detected. Either message leaves
    // the dialog open for another try.
    if (const QString refusal = enterLeaveScrollRefusal(); !refusal.isEmpty()) {
        m_dialogs.showMessage(refusal, Dialogs::Icon::Information);
        return;
    }
    const bool keyboard = optKeyboard->isChecked();
    // The result is the last stroke of whichever option is chosen when OK is pressed, whatever the
    // other box detected.
    const QString detected = keyboard ? m_keyboardStroke : m_mouseStroke;
    if (detected.isEmpty()) {
        m_dialogs.showMessage(keyboard ? u"Please use any key combination to assign the selected action"_s
                                       : u"Please use mouse clicks or scroll wheel to assign the selected action"_s,
                              Dialogs::Icon::Information);
        return;
    }
    m_resultTag = detected;
    // m_canceled becomes false only here, so closing the window in any other way leaves it true.
    m_canceled = false;
    QDialog::accept();
}
