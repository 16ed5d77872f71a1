#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QPrinter;

struct KorvaError;

// The title of every message box that belongs to no dialog of its own.
inline const QString kApplicationTitle = QStringLiteral("Korva");

// Every message box and common dialog of Korva goes through this interface, handed to the
// windows by their owner, so that tests can answer them and see what was shown.
class Dialogs
{
public:
    enum class Icon
    {
        Information,
        Exclamation,
        Question,
        Error,
    };

    virtual ~Dialogs() = default;

    // A message titled "Korva" with an OK button.
    void showMessage(const QString &text, Icon icon) { showTitledMessage(kApplicationTitle, text, icon); }
    // A message with an OK button, titled after the dialog it belongs to.
    virtual void showTitledMessage(const QString &title, const QString &text, Icon icon) = 0;
    // A question titled "Korva" with Yes and No; true for Yes.
    virtual bool askYesNo(const QString &text, Icon icon, bool noIsDefault = false) = 0;
    // A question titled "Korva" with OK and Cancel; true for OK.
    virtual bool askOkCancel(const QString &text, Icon icon) = 0;
    // The font dialog preset with initial; empty when the user cancels.
    virtual std::optional<QFont> chooseFont(const QFont &initial) = 0;

    // A font with its colour, as a formatting font dialog offers them.
    struct FontChoice
    {
        QFont font;
        QColor color;
    };
    // The font dialog with its effects (strike-out, underline, colour); empty when cancelled.
    virtual std::optional<FontChoice> chooseFontAndColor(const FontChoice &initial) = 0;
    // The colour dialog preset with initial; empty when the user cancels.
    virtual std::optional<QColor> chooseColor(const QColor &initial) = 0;

    enum class SaveChoice
    {
        Save,
        Discard,
        Cancel,
    };
    // Asks whether to save the script's changes first, with Save, Don't Save and Cancel.
    virtual SaveChoice askSaveChanges(const QString &text) = 0;

    // The print dialog for printer (copies and printer, no selection, page range or print to
    // file); false when the user cancels or no printer is set up (which it says).
    virtual bool choosePrinter(QPrinter &printer) = 0;

    // One use of the file dialog that all file commands share.
    struct FileRequest
    {
        enum class Mode
        {
            Open, // an existing file
            Save, // a name in an existing folder; an existing file is overwritten only when confirmed
        };
        Mode mode = Mode::Open;
        QString title;
        QString filter;        // "Description|*.a;*.b|Description|*.c"
        QString defaultSuffix; // added by the dialog to a name typed without an ending ("kvs")
    };
    // The chosen path; empty when the user cancels. The name field starts with the name chosen
    // last in any use of the dialog.
    virtual std::optional<QString> chooseFile(const FileRequest &request) = 0;
};

// Shows a failure in Korva's one form: "Error : " number, blank, description, error icon; titled
// "Korva" unless a dialog's title is given.
void ShowError(Dialogs &dialogs, const KorvaError &error, const QString &title = kApplicationTitle);
