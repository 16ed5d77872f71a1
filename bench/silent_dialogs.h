#pragma once

#include "Dialogs.h"

// Answers every question with No, chooses the file it is given, and shows nothing: benchmarks
// drive the main window unattended.
class SilentDialogs final : public Dialogs
{
public:
    void showTitledMessage(const QString &, const QString &, Icon) override {}
    bool askYesNo(const QString &, Icon, bool) override { return false; }
    bool askOkCancel(const QString &, Icon) override { return false; }
    std::optional<QFont> chooseFont(const QFont &) override { return std::nullopt; }
    std::optional<FontChoice> chooseFontAndColor(const FontChoice &) override { return std::nullopt; }
    std::optional<QColor> chooseColor(const QColor &) override { return std::nullopt; }
    SaveChoice askSaveChanges(const QString &) override { return SaveChoice::Discard; }
    bool choosePrinter(QPrinter &) override { return false; }
    std::optional<QString> chooseFile(const FileRequest &) override { return fileToChoose; }

    std::optional<QString> fileToChoose;
};
