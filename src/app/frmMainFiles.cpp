// The main window's script files: New, Open, Save, the document container, and the recovery copy
// kept while a script has unsaved changes. A script in the editor is replaced only once the new
// one has been read, and a file is replaced only once the new one is whole.
#include "frmMain.h"

#include "Dialogs.h"
#include "DocumentContainer.h"
#include "EditCommands.h"
#include "FileErrors.h"
#include "IniFile.h"
#include "MainWindowStrings.h"
#include "Registry.h"
#include "RichTextBox.h"
#include "ScriptFiles.h"
#include "StringTable.h"
#include "WordProcessor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTextDocument>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The colours a white-text open gives the text and the editor's background.
constexpr quint32 kWhite = 0x00FFFFFF;
constexpr quint32 kBlack = 0;
// The caption is the only record of the open file. CurrentFileName reads the file back from
// whatever follows this prefix.
constexpr QStringView kCaptionPrefix = u"Korva - ";

// Pairs of description and pattern, separated by bars, as handed to Dialogs::chooseFile.
const QString kOpenFilter = u"All Files|*.txt;*.rtf;*.doc;*.docx;*.kvd|Korva Document Files|*.kvd|Text Files|*.txt|"
                            u"RTF Files|*.rtf|Word Files|*.doc|Word 2007 Files|*.docx"_s;
const QString kSaveFilter = u"Korva Document Files (*.KVD)|*.kvd|RTF Files (*.RTF)|*.rtf|Text Files (*.TXT)|*.txt|"
                            u"Word Files (*.DOC)|*.doc|Word 2007 Files (*.DOCX)|*.docx"_s;

// The recovery copy lives in the settings folder and is written at most once every 30 seconds.
constexpr QStringView kRecoveryFileName = u"Recovery.rtf";
constexpr int kRecoveryIntervalMs = 30'000;

// The error for a save whose file kind cannot be written.
KorvaError UnknownSaveType()
{
    return {KorvaError::ProgramError, u"Unspecified Error During Save"_s};
}

} // namespace

QString frmMain::CurrentFileName() const
{
    // For example, "Korva - show.rtf" gives "show.rtf", while "Korva" or any caption without the
    // prefix gives an empty name, that is, an untitled script.
    return m_caption.startsWith(kCaptionPrefix) ? m_caption.sliced(kCaptionPrefix.size()).trimmed() : QString();
}

void frmMain::PrintScript()
{
    QPrinter printer(QPrinter::HighResolution);
    // A cancelled print dialog only puts the status text back.
    if (!m_dialogs.choosePrinter(printer)) {
        setStatusText(LoadLocalizedString(StringOk));
        return;
    }
    setStatusText(u"Printing..."_s);
    // Pending paint events run, without user input, so the status text shows before the jobs block
    // the window.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); // the status shows before the jobs
    // Each copy is a job of its own.
    const int copies = printer.copyCount();
    // The chosen count is turned into separate jobs of one copy each: three copies send three
    // jobs. The first failure reports and stops the remaining copies.
    printer.setCopyCount(1);
    for (int copy = 0; copy < copies; ++copy) {
        m_txtPrompt->SetSelStart(0);
        // A print job given by the environment replaces the editor's SelPrint. Each job starts
        // with the caret at 0.
        const auto failure =
            m_environment.printJob ? m_environment.printJob(*m_txtPrompt, printer) : m_txtPrompt->SelPrint(printer);
        if (failure) {
            setStatusText(LoadLocalizedString(StringOk));
            ShowError(m_dialogs, *failure);
            return;
        }
    }
    setStatusText(LoadLocalizedString(StringOk));
    m_dialogs.showMessage(LoadLocalizedString(StringPrintingSuccessful), Dialogs::Icon::Information);
}

void frmMain::showFailure(const KorvaError &failure)
{
    // A failure the user caused by cancelling is not shown.
    if (failure.number != KorvaError::UserInterrupt)
        ShowError(m_dialogs, failure);
}

bool frmMain::offerToSaveChanges()
{
    // An unmodified script goes on without a question. After Save, the caller goes on only if the
    // save really wrote the file, so a cancelled name or a failed write stops it too.
    if (!m_txtPrompt->document()->isModified())
        return true;
    switch (m_dialogs.askSaveChanges(LoadLocalizedString(StringSaveChanges))) {
    case Dialogs::SaveChoice::Save:
        return SaveScript(false);
    case Dialogs::SaveChoice::Discard:
        return true;
    case Dialogs::SaveChoice::Cancel:
        break;
    }
    return false;
}

void frmMain::NewDocument()
{
    // A modified script gets the save offer. An unmodified script that still has text asks before
    // it is discarded. An empty, unmodified one is replaced without a question.
    if (m_txtPrompt->document()->isModified()) {
        if (!offerToSaveChanges())
            return;
    } else if (!m_txtPrompt->Text().isEmpty() &&
               !m_dialogs.askYesNo(LoadLocalizedString(StringCreateNewDocument), Dialogs::Icon::Question)) {
        return;
    }
    ResetDocument();
    ResetShortcuts();
    SetupSpeedSlider();
    SaveSettings();
    // The new, empty script has nothing to recover, so any old copy goes.
    removeRecoveryCopy();
}

// Offers to save, asks for a file when none is given, and reads it. Only after a successful read
// do the white-text formats, the caption and the settings change.
void frmMain::OpenScript(const QString &requestedName, bool asWhiteText)
{
    if (!offerToSaveChanges())
        return;
    QString fileName = requestedName;
    if (fileName.isEmpty()) {
        const QString title =
            asWhiteText ? u"Open File (White Text On Black Background)"_s : u"Open File (Original Colors)"_s;
        const auto chosen = m_dialogs.chooseFile({Dialogs::FileRequest::Mode::Open, title, kOpenFilter, {}});
        if (!chosen)
            return;
        fileName = *chosen;
    }
    const std::optional<ReadIntegrity> integrity = loadScript(fileName);
    // A file that could not be read has already been reported, and the editor still holds the old
    // script.
    if (!integrity)
        return;
    // The whole text is turned white in the white-text font settings, and the background black.
    // showUnchangedScript runs after this, so the recoloured script counts as unchanged.
    if (asWhiteText) {
        SelectAll(*m_txtPrompt);
        m_txtPrompt->SetSelColor(kWhite);
        m_txtPrompt->SetSelFontName(m_openWhiteTextFontName);
        m_txtPrompt->SetSelFontSize(m_openWhiteTextFontSize);
        m_txtPrompt->SetSelStart(0);
        setEditorBackColor(kBlack);
    }
    SetupSpeedSlider();
    showUnchangedScript(kCaptionPrefix + fileName);
    // A Word document just opened must be confirmed again before it is saved over.
    m_wordDocumentOverwriteAllowed = false;
    SaveSettings();
    removeRecoveryCopy();
    // Damage is reported only after the script that could be read is in place.
    if (*integrity == ReadIntegrity::Damaged)
        m_dialogs.showMessage(LoadLocalizedString(StringFileDamaged) + u" - "_s + fileName, Dialogs::Icon::Exclamation);
}

// Picks the reader by the file's ending. Containers go through readDocumentContainer, Word
// documents through the word processor's conversion to RTF, and other files are read as bytes. The
// editor and shortcuts are reset only once the content is in hand, so any failure before that
// leaves them untouched.
std::optional<ReadIntegrity> frmMain::loadScript(const QString &fileName)
{
    const ScriptFileType type = ClassifyScriptPath(fileName);
    if (type == ScriptFileType::Unsupported) {
        m_dialogs.showMessage(LoadLocalizedString(StringFormatNotSupported) + u" - "_s + fileName,
                              Dialogs::Icon::Exclamation);
        return std::nullopt;
    }
    if (type == ScriptFileType::Container)
        return readDocumentContainer(fileName);

    QByteArray content;
    if (type == ScriptFileType::WordDocument) {
        auto converted = m_wordProcessor->ToRtf(fileName);
        if (const auto *failure = std::get_if<KorvaError>(&converted)) {
            showFailure(*failure);
            return std::nullopt;
        }
        content = std::get<QByteArray>(std::move(converted));
    } else if (const auto failure = ReadFileBytes(fileName, content)) {
        ShowError(m_dialogs, *failure);
        return std::nullopt;
    }
    ResetDocument();
    ResetShortcuts();
    return m_txtPrompt->LoadContent(content);
}

// The container is read and parsed in full before anything is loaded. Either failure is shown, and
// the editor stays as it was.
std::optional<ReadIntegrity> frmMain::readDocumentContainer(const QString &fileName)
{
    QByteArray content;
    if (const auto failure = ReadFileBytes(fileName, content)) {
        ShowError(m_dialogs, *failure);
        return std::nullopt;
    }
    const auto parsed = ParseDocumentContainer(content, fileName);
    if (const auto *failure = std::get_if<KorvaError>(&parsed)) {
        ShowError(m_dialogs, *failure);
        return std::nullopt;
    }
    const DocumentContainer &container = std::get<DocumentContainer>(parsed);
    return loadScriptWithSession(container.rtf, container.session);
}

bool frmMain::SaveScript(bool askFileName)
{
    const QString current = CurrentFileName();
    // A titled script is saved in place, its kind taken from its name. A save-as, or an untitled
    // script, asks for the name.
    if (!askFileName && !current.isEmpty()) {
        const ScriptFileType type = ClassifyScriptPath(current);
        if (type == ScriptFileType::Unsupported) {
            ShowError(m_dialogs, UnknownSaveType());
            return false;
        }
        // Saving over a Word document asks first, unless this script may already overwrite it.
        if (type == ScriptFileType::WordDocument && !mayOverwriteWordDocument())
            return false;
        if (!writeScript(current, type))
            return false;
        m_dialogs.showMessage(LoadLocalizedString(StringDataSaved), Dialogs::Icon::Information);
        showUnchangedScript(m_caption);
        SaveSettings();
        return true;
    }
    const auto chosen = m_dialogs.chooseFile({Dialogs::FileRequest::Mode::Save, u"Save File"_s, kSaveFilter, {}});
    if (!chosen)
        return false;
    // The kind of a new file comes from the ending the user typed. An ending with no writable kind
    // is refused before anything is written.
    const ScriptFileType type = ClassifySaveName(*chosen);
    if (type == ScriptFileType::Unsupported) {
        m_dialogs.showMessage(LoadLocalizedString(StringSpecifyValidExtension), Dialogs::Icon::Exclamation);
        return false;
    }
    if (!writeScript(*chosen, type))
        return false;
    m_dialogs.showMessage(LoadLocalizedString(StringDataSaved), Dialogs::Icon::Information);
    showUnchangedScript(kCaptionPrefix + *chosen);
    m_wordDocumentOverwriteAllowed = true; // a file Korva wrote itself
    SaveSettings();
    return true;
}

bool frmMain::mayOverwriteWordDocument()
{
    // What Korva does not show of a Word document it opened is not written back: asked once.
    if (m_wordDocumentOverwriteAllowed)
        return true;
    // The answer is kept. Yes holds until the next open resets it, while no asks again on the next
    // save.
    m_wordDocumentOverwriteAllowed =
        m_dialogs.askYesNo(LoadLocalizedString(StringOverwriteWordDocument), Dialogs::Icon::Exclamation, true);
    return m_wordDocumentOverwriteAllowed;
}

// Writes the script in the format of its kind. On success the file now holds the work, so the
// recovery copy is removed; a failure is shown unless the user cancelled.
bool frmMain::writeScript(const QString &path, ScriptFileType type)
{
    std::optional<KorvaError> failure;
    switch (type) {
    case ScriptFileType::RichText:
        failure = m_txtPrompt->SaveFile(path, RichTextBox::RtfFile);
        break;
    case ScriptFileType::PlainText:
        failure = m_txtPrompt->SaveFile(path, RichTextBox::PlainTextFile);
        break;
    case ScriptFileType::WordDocument:
        failure = m_wordProcessor->FromRtf(m_txtPrompt->TextRTF(), path);
        break;
    case ScriptFileType::Container:
        failure = writeDocumentContainer(path);
        break;
    case ScriptFileType::Unsupported:
        failure = UnknownSaveType();
        break;
    }
    if (failure) {
        showFailure(*failure);
        return false;
    }
    removeRecoveryCopy();
    return true;
}

std::optional<KorvaError> frmMain::writeDocumentContainer(const QString &path)
{
    // The script's RTF and the current session file as UTF-8 go into one container. When the
    // builder returns nothing, the script is too large, and the failure is reported as an
    // overflow.
    const auto container = BuildDocumentContainer(m_txtPrompt->TextRTF(), currentSessionFile().ToUtf8());
    if (!container)
        return KorvaError{KorvaError::Overflow, u"Overflow (the script is too large for a container): "_s + path};
    return WriteFileBytes(path, *container);
}

// ---- the recovery copy

QString frmMain::recoveryCopyPath() const
{
    // The recovery file is placed in Korva's settings folder.
    return QDir(RegistryFolder(kApplicationKey)).filePath(kRecoveryFileName.toString());
}

void frmMain::startRecoveryCopies()
{
    // The timer, a child of the window, repeats every 30 seconds for as long as the window lives.
    auto *timer = new QTimer(this);
    timer->setObjectName(u"tmrRecovery"_s);
    connect(timer, &QTimer::timeout, this, &frmMain::KeepRecoveryCopy);
    timer->start(kRecoveryIntervalMs);
}

void frmMain::KeepRecoveryCopy()
{
    // Never during a run: writing a long script would cost the prompter frames. A script not
    // edited since the last copy is not written again.
    const QTextDocument &script = *m_txtPrompt->document();
    // Three cases skip the write: the script has no unsaved changes, this same revision is already
    // in the copy, or a prompting run is under way.
    if (!script.isModified() || script.revision() == m_recoveryCopyRevision || m_launcher->UnderWay())
        return;
    const QString path = recoveryCopyPath();
    // The settings folder may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (const auto failure = WriteFileBytes(path, m_txtPrompt->TextRTF())) {
        // The timer has no one to ask, so a failed copy is only logged, and the next tick tries
        // again.
        qWarning("no recovery copy: %s", qPrintable(failure->messageText()));
        return;
    }
    // Only the owner may read or write the copy of the script.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Recording the revision makes later ticks skip until the script is edited again.
    m_recoveryCopyRevision = script.revision();
}

void frmMain::removeRecoveryCopy()
{
    QFile::remove(recoveryCopyPath());
    // -1 makes the next tick with unsaved changes write a fresh copy.
    m_recoveryCopyRevision = -1;
}

void frmMain::offerRecoveredScript()
{
    const QString path = recoveryCopyPath();
    // With no copy there is nothing to offer. Declining deletes the copy, while a copy that cannot
    // be read is reported and kept.
    if (!QFile::exists(path))
        return;
    if (!m_dialogs.askYesNo(LoadLocalizedString(StringOpenRecoveredScript), Dialogs::Icon::Question)) {
        removeRecoveryCopy();
        return;
    }
    // The recovered script is untitled and unsaved: a save asks for its name.
    QByteArray content;
    if (const auto failure = ReadFileBytes(path, content)) {
        ShowError(m_dialogs, *failure);
        return;
    }
    ResetDocument();
    ResetShortcuts();
    m_txtPrompt->LoadContent(content);
    // Marked as modified so the caption shows the unsaved mark, a new script or quit offers to
    // save it, and the recovery timer keeps copying it.
    m_txtPrompt->document()->setModified(true);
}
