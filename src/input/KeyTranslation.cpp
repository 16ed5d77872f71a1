/*
 * Converts Qt key, modifier and button values into the action map's virtual-key codes, modifier
 * mask and button numbers. VirtualKeyFromQtKey first tries the numpad table when the keypad
 * modifier is set. It then maps letters, digits and function keys by arithmetic and names the rest
 * in one switch, folding each shifted character back onto its unshifted US key. TranslateKeyEvent
 * passes one event's key and modifiers through both conversions.
 */
#include "KeyTranslation.h"

#include <QKeyEvent>

namespace {

// Windows virtual-key codes Korva uses by name.
enum VirtualKey : int
{
    // The values are the platform's virtual-key codes; the OEM comments give each key's two
    // characters on a US layout.
    VkCancel = 0x03,
    VkBack = 0x08,
    VkTab = 0x09,
    VkClear = 0x0C,
    VkReturn = 0x0D,
    VkShift = 0x10,
    VkControl = 0x11,
    VkMenu = 0x12,
    VkPause = 0x13,
    VkCapital = 0x14,
    VkSpace = 0x20,
    VkPrior = 0x21,
    VkNext = 0x22,
    VkEnd = 0x23,
    VkHome = 0x24,
    VkLeft = 0x25,
    VkUp = 0x26,
    VkRight = 0x27,
    VkDown = 0x28,
    VkSelect = 0x29,
    VkPrint = 0x2A,
    VkExecute = 0x2B,
    VkSnapshot = 0x2C,
    VkInsert = 0x2D,
    VkDelete = 0x2E,
    VkHelp = 0x2F,
    VkNumpad0 = 0x60,
    VkMultiply = 0x6A,
    VkAdd = 0x6B,
    VkSubtract = 0x6D,
    VkDecimal = 0x6E,
    VkDivide = 0x6F,
    VkF1 = 0x70,
    VkNumLock = 0x90,
    VkScroll = 0x91,
    VkOem1 = 0xBA,      // ; :
    VkOemPlus = 0xBB,   // = +
    VkOemComma = 0xBC,  // , <
    VkOemMinus = 0xBD,  // - _
    VkOemPeriod = 0xBE, // . >
    VkOem2 = 0xBF,      // / ?
    VkOem3 = 0xC0,      // ` ~
    VkOem4 = 0xDB,      // [ {
    VkOem5 = 0xDC,      // \ |
    VkOem6 = 0xDD,      // ] }
    VkOem7 = 0xDE,      // ' "
};

int numpadKey(int qtKey)
{
    // Digits map by offset from numpad 0: Qt::Key_7 gives 0x60 + 7 = 0x67.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return VkNumpad0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return VkMultiply;
    case Qt::Key_Plus:
        return VkAdd;
    case Qt::Key_Minus:
        return VkSubtract;
    case Qt::Key_Period:
    case Qt::Key_Comma: // the decimal key of layouts with a decimal comma
        return VkDecimal;
    case Qt::Key_Slash:
        return VkDivide;
    // 0 tells the caller the key has no numpad code, so it is mapped as a main-keyboard key.
    default:
        return 0;
    }
}

} // namespace

int VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        // A keypad key outside the numpad table, such as Key_Home with the keypad modifier, gets 0
        // here and falls through to the plain mapping, giving VkHome.
        if (const int key = numpadKey(qtKey))
            return key;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey; // the letters share their codes
    // Qt::Key_0 to Key_9 are 0x30 to 0x39, the same as the virtual-key digits.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey;
    // Qt's F1 to F24 are consecutive, as are the virtual keys from 0x70, so Key_F5 gives 0x70 + 4
    // = 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VkF1 + (qtKey - Qt::Key_F1);

    switch (qtKey) {
    case Qt::Key_Cancel:
        return VkCancel;
    case Qt::Key_Backspace:
        return VkBack;
    case Qt::Key_Tab:
    // The Shift of Shift+Tab stays in the modifier mask.
    case Qt::Key_Backtab: // Shift+Tab
        return VkTab;
    case Qt::Key_Clear:
        return VkClear;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VkReturn;
    case Qt::Key_Shift:
        return VkShift;
    case Qt::Key_Control:
        return VkControl;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return VkMenu;
    case Qt::Key_Pause:
        return VkPause;
    case Qt::Key_CapsLock:
        return VkCapital;
    case Qt::Key_Escape:
        return kVkEscape;
    case Qt::Key_Space:
        return VkSpace;
    case Qt::Key_PageUp:
        return VkPrior;
    case Qt::Key_PageDown:
        return VkNext;
    case Qt::Key_End:
        return VkEnd;
    case Qt::Key_Home:
        return VkHome;
    case Qt::Key_Left:
        return VkLeft;
    case Qt::Key_Up:
        return VkUp;
    case Qt::Key_Right:
        return VkRight;
    case Qt::Key_Down:
        return VkDown;
    case Qt::Key_Select:
        return VkSelect;
    case Qt::Key_Printer:
        return VkPrint;
    case Qt::Key_Execute:
        return VkExecute;
    case Qt::Key_Print: // the Print Screen key
        return VkSnapshot;
    case Qt::Key_Insert:
        return VkInsert;
    case Qt::Key_Delete:
        return VkDelete;
    case Qt::Key_Help:
        return VkHelp;
    case Qt::Key_NumLock:
        return VkNumLock;
    case Qt::Key_ScrollLock:
        return VkScroll;

    // Shifted digits of the main row.
    case Qt::Key_ParenRight:
        return Qt::Key_0;
    // Qt reports the shifted character, so Shift+1 arrives as Key_Exclam and returns Key_1, 0x31;
    // the Shift survives in the mask.
    case Qt::Key_Exclam:
        return Qt::Key_1;
    case Qt::Key_At:
        return Qt::Key_2;
    case Qt::Key_NumberSign:
        return Qt::Key_3;
    case Qt::Key_Dollar:
        return Qt::Key_4;
    case Qt::Key_Percent:
        return Qt::Key_5;
    case Qt::Key_AsciiCircum:
        return Qt::Key_6;
    case Qt::Key_Ampersand:
        return Qt::Key_7;
    // Reached only without the keypad modifier, because the numpad table covers *; here it is read
    // as Shift+8.
    case Qt::Key_Asterisk:
        return Qt::Key_8;
    case Qt::Key_ParenLeft:
        return Qt::Key_9;

    // Punctuation, plain and shifted.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return VkOem1;
    case Qt::Key_Equal:
    // Plus is the shifted = key; a numpad + arrives here only without the keypad modifier.
    case Qt::Key_Plus:
        return VkOemPlus;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return VkOemComma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return VkOemMinus;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return VkOemPeriod;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return VkOem2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return VkOem3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return VkOem4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return VkOem5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return VkOem6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return VkOem7;
    // Keys named nowhere above, such as Meta or media keys, give 0.
    default:
        return 0;
    }
}

int ShiftMaskFromQtModifiers(Qt::KeyboardModifiers modifiers)
{
    // Each modifier sets its own bit, so Shift+Ctrl+Alt gives 1 | 2 | 4 = 7.
    int mask = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        mask |= kShiftMask;
    if (modifiers.testFlag(Qt::ControlModifier))
        mask |= kCtrlMask;
    if (modifiers.testFlag(Qt::AltModifier))
        mask |= kAltMask;
    return mask;
}

int ButtonFromQtButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    // Back, forward and any other extra button give 0.
    default:
        return 0;
    }
}

TranslatedKey TranslateKeyEvent(const QKeyEvent &event)
{
    // Both parts read the same modifiers, so Shift+1 gives key 0x31 with mask 1.
    return {VirtualKeyFromQtKey(event.key(), event.modifiers()), ShiftMaskFromQtModifiers(event.modifiers())};
}
