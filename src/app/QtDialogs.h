#pragma once

#include "Dialogs.h"

#include <QPointer>

class QWidget;

// The real message boxes and common dialogs, shown over a parent window or the dialog open over it.
class QtDialogs final : public Dialogs
{
public:
    explicit QtDialogs(QWidget *parent = nullptr);

    void setParent(QWidget *parent);

    void showTitledMessage(const QString &title, const QString &text, Icon icon) override;
    bool askYesNo(const QString &text, Icon icon, bool noIsDefault) override;
    bool askOkCancel(const QString &text, Icon icon) override;
    std::optional<QFont> chooseFont(const QFont &initial) override;
    std::optional<FontChoice> chooseFontAndColor(const FontChoice &initial) override;
    std::optional<QColor> chooseColor(const QColor &initial) override;
    SaveChoice askSaveChanges(const QString &text) override;
    bool choosePrinter(QPrinter &printer) override;
    std::optional<QString> chooseFile(const FileRequest &request) override;

private:
    // The window a dialog opens over: the modal dialog open now, else the parent.
    QWidget *owner() const;

    QPointer<QWidget> m_parent;
    QString m_lastChosenFile;
};

// A file filter in Korva's form, "Description|*.a;*.b|...", in the form of Qt's file dialogs,
// "Description (*.a *.b);;...".
QString QtFileFilter(QStringView filter);
