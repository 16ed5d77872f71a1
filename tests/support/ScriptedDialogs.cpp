/*
 * Test version of the Dialogs interface. Each message or question is appended to shown, and each
 * answer is taken from the front of its queue, so tests list answers in the order the code asks.
 * An empty queue gives No, Cancel or no choice, and the choosers record what they were offered.
 */
#include "ScriptedDialogs.h"

#include <QPrinter>

void ScriptedDialogs::showTitledMessage(const QString &title, const QString &text, Icon icon)
{
    // Only titled messages keep their title; other entries take the default title from Shown.
    shown.append({text, icon, title});
}

bool ScriptedDialogs::askYesNo(const QString &text, Icon icon, bool)
{
    shown.append({text, icon});
    // noIsDefault is ignored, and each call uses up one queued answer.
    return !yesNoAnswers.isEmpty() && yesNoAnswers.takeFirst();
}

bool ScriptedDialogs::askOkCancel(const QString &text, Icon icon)
{
    shown.append({text, icon});
    return !okCancelAnswers.isEmpty() && okCancelAnswers.takeFirst();
}

std::optional<QFont> ScriptedDialogs::chooseFont(const QFont &initial)
{
    lastFontOffered = initial;
    // A queued nullopt also cancels, so a test can script a cancel before a real choice.
    return fontAnswers.isEmpty() ? std::nullopt : fontAnswers.takeFirst();
}

std::optional<Dialogs::FontChoice> ScriptedDialogs::chooseFontAndColor(const FontChoice &initial)
{
    lastFontAndColorOffered = initial;
    return fontAndColorAnswers.isEmpty() ? std::nullopt : fontAndColorAnswers.takeFirst();
}

std::optional<QColor> ScriptedDialogs::chooseColor(const QColor &initial)
{
    lastColorOffered = initial;
    return colorAnswers.isEmpty() ? std::nullopt : colorAnswers.takeFirst();
}

std::optional<QString> ScriptedDialogs::chooseFile(const FileRequest &request)
{
    fileRequests.append(request);
    return fileAnswers.isEmpty() ? std::nullopt : fileAnswers.takeFirst();
}

Dialogs::SaveChoice ScriptedDialogs::askSaveChanges(const QString &text)
{
    shown.append({text, Icon::Exclamation});
    return saveChoices.isEmpty() ? SaveChoice::Cancel : saveChoices.takeFirst();
}

bool ScriptedDialogs::choosePrinter(QPrinter &printer)
{
    if (printerChoices.isEmpty())
        return false;
    const PrinterChoice choice = printerChoices.takeFirst();
    // Sends the print to a PDF file, so tests print to a file rather than to a device.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(choice.pdfFile);
    printer.setCopyCount(choice.copies);
    return true;
}
