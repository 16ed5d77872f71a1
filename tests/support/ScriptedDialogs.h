#pragma once

#include "Dialogs.h"

#include <QList>

// Dialogs for tests: records every message and question, answers from queues set in advance.
class ScriptedDialogs final : public Dialogs
{
public:
    struct Shown
    {
        QString text;
        Icon icon;
        QString title = kApplicationTitle;
    };

    QList<Shown> shown;
    QList<bool> yesNoAnswers;                // an empty queue answers No
    QList<bool> okCancelAnswers;             // an empty queue answers Cancel
    QList<std::optional<QFont>> fontAnswers; // an empty queue cancels
    QList<std::optional<FontChoice>> fontAndColorAnswers;
    QList<std::optional<QColor>> colorAnswers;
    QList<std::optional<QString>> fileAnswers; // an empty queue cancels
    QList<SaveChoice> saveChoices;             // an empty queue cancels
    // The print dialog: cancelled when empty, else sets the copies and prints to this PDF file.
    struct PrinterChoice
    {
        int copies = 1;
        QString pdfFile;
    };
    QList<PrinterChoice> printerChoices;
    QList<FileRequest> fileRequests;

    void showTitledMessage(const QString &title, const QString &text, Icon icon) override;
    bool askYesNo(const QString &text, Icon icon, bool noIsDefault) override;
    bool askOkCancel(const QString &text, Icon icon) override;
    std::optional<QFont> chooseFont(const QFont &initial) override;
    std::optional<FontChoice> chooseFontAndColor(const FontChoice &initial) override;
    std::optional<QColor> chooseColor(const QColor &initial) override;
    SaveChoice askSaveChanges(const QString &text) override;
    bool choosePrinter(QPrinter &printer) override;
    std::optional<QString> chooseFile(const FileRequest &request) override;

    QFont lastFontOffered;
    FontChoice lastFontAndColorOffered;
    QColor lastColorOffered;
};
