/*
 * Shows a KorvaError's message text with the error icon under the given title.
 */
#include "Dialogs.h"

#include "KorvaError.h"

void ShowError(Dialogs &dialogs, const KorvaError &error, const QString &title)
{
    dialogs.showTitledMessage(title, error.messageText(), Dialogs::Icon::Error);
}
