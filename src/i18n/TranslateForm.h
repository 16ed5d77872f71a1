#pragma once

#include <QLocale>
#include <QString>

class QWidget;

// Windows and dialogs are designed with string numbers as texts ("84" on an OK button);
// TranslateForm replaces every text of the window and its children that is a whole number by
// that string in the current language: the caption, texts of line edits, list, combo and tree
// items and headers, tab captions, actions of menus and tool bars (and their menus), labels,
// buttons and group boxes, and tooltips (without accelerators and trailing dots).
void TranslateForm(QWidget *window);

// Removes accelerator marks ("&&" stays as one "&") and a trailing "...", after trimming blanks.
QString StripAccelerator(const QString &text);

// The Windows ANSI code page of a locale's language and script (1252 for western languages).
int AnsiCodePageOfLocale(const QLocale &locale);

// The font face a code page needs on Korva's windows (empty: the platform's own) and the
// smallest point size that keeps those glyphs readable.
struct LocaleFontRule
{
    QString face;
    qreal minimumPointSize = 0;
};
LocaleFontRule FontRuleOfCodePage(int codePage);

// Gives the window and its children the fonts the locale's script needs: on Japanese, Chinese
// and Korean systems the classic face of that script, at least 9 points. Nothing changes on an
// English locale.
void SetFormFontForLocale(QWidget *window, const QLocale &locale = QLocale::system());
