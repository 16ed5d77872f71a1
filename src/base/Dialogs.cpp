#include "Dialogs.h"

#include "KorvaError.h"

void ShowError(Dialogs &dialogs, const KorvaError &error)
{
    dialogs.showMessage(error.messageText(), Dialogs::Icon::Error);
}
