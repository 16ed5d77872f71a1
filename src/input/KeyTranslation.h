#pragma once

#include <Qt>

class QKeyEvent;

// Qt's key and mouse events in the terms of the action map: Windows virtual-key codes, the
// modifier mask (1 Shift, 2 Ctrl, 4 Alt) and the button numbers (1 left, 2 right, 4 middle).
// Keys are placed by their position on a US keyboard, so Shift+1 ("!") is the key "1" with
// Shift and Shift+[ ("{") is the key "[" with Shift.

inline constexpr int kVkEscape = 0x1B; // the key that always ends a run and cancels a capture

inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

// The virtual-key code of a Qt key; digits and operators count as numpad keys when modifiers
// hold Qt::KeypadModifier. 0 for a key without a code.
int VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers);

// The modifier mask of Qt's modifiers; the keypad and meta modifiers play no part.
int ShiftMaskFromQtModifiers(Qt::KeyboardModifiers modifiers);

// 1 for the left button, 2 for the right, 4 for the middle one, 0 for any other.
int ButtonFromQtButton(Qt::MouseButton button);

struct TranslatedKey
{
    int keyCode = 0;
    int shift = 0;
};

TranslatedKey TranslateKeyEvent(const QKeyEvent &event);
