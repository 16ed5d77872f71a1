// The main window's language and help: the Language command, which saves the choice and has the
// window rebuilt in it with the work carried over, the help files and the About box.
#include "frmMain.h"

#include "DemoScript.h"
#include "Dialogs.h"
#include "HelpFiles.h"
#include "IniFile.h"
#include "LanguageTable.h"
#include "MainWindowStrings.h"
#include "RichTextBox.h"
#include "StringTable.h"
#include "frmAbout.h"
#include "frmLanguage.h"

void frmMain::ChangeLanguage()
{
    frmLanguage dialog(m_environment.programFolder, this);
    dialog.exec();
    if (dialog.Canceled())
        return;
    const Language *chosen = LanguageOfKey(dialog.SelectedLang());
    if (!chosen || !m_dialogs.askYesNo(LoadLocalizedString(StringRestartForLanguage), Dialogs::Icon::Exclamation, true))
        return;
    SetCurrentLanguageCode(chosen->code);
    SaveSettings();
    emit restartRequested();
}

std::shared_ptr<const CarriedWork> frmMain::CarryWork()
{
    // An untitled script without changes (the demo, or New not yet typed into) has nothing to keep.
    const bool modified = m_txtPrompt->document()->isModified();
    if (!modified && m_caption == kApplicationTitle)
        return nullptr;
    return std::make_shared<const CarriedWork>(CarriedWork{m_txtPrompt->TextRTF(), modified, m_caption,
                                                           m_wordDocumentOverwriteAllowed,
                                                           currentSessionFile().ToUtf8(), m_txtPrompt->SelStart()});
}

void frmMain::takeOverWork(const CarriedWork &work)
{
    loadScriptWithSession(work.scriptRtf, work.sessionState);
    m_wordDocumentOverwriteAllowed = work.wordDocumentOverwriteAllowed;
    showUnchangedScript(work.caption);
    m_txtPrompt->document()->setModified(work.modified);
    m_txtPrompt->SetSelStart(work.selStart);
}

void frmMain::showHelp(QStringView extension)
{
    if (const auto failure = OpenHelpFile(m_environment.programFolder, CurrentLanguage(), extension))
        ShowError(m_dialogs, *failure);
}

void frmMain::showAbout()
{
    frmAbout about(kAppVersionNumber.toString(), CurrentLanguageName(), this);
    about.exec();
}
