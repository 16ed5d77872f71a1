#include "LibreOfficeConversion.h"

#include "FileErrors.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The classic numbers: a word processor that cannot be started, and one that failed.
constexpr int kCannotCreateObject = 429;
constexpr int kConversionFailed = 1004;
constexpr qint64 kMaxMessageLength = 200;

struct FormatInfo
{
    QString ending;
    QString filter; // LibreOffice's filter for reading and writing it
    QByteArray signature;
};

FormatInfo InfoOf(LibreOfficeConversion::Format format)
{
    switch (format) {
    case LibreOfficeConversion::Format::Doc:
        return {u"doc"_s, u"MS Word 97"_s, QByteArray("\xD0\xCF\x11\xE0", 4)};
    case LibreOfficeConversion::Format::Docx:
        return {u"docx"_s, u"MS Word 2007 XML"_s, QByteArray("PK\x03\x04", 4)};
    case LibreOfficeConversion::Format::Rtf:
        break;
    }
    return {u"rtf"_s, u"Rich Text Format"_s, "{\\rtf"};
}

// Every Korva process has a LibreOffice profile of its own, made on first use and removed at exit:
// a conversion never waits for another program's LibreOffice, nor changes the user's settings.
QString ProfileUrl()
{
    static const QTemporaryDir profile(QDir::tempPath() + u"/korva-libreoffice-XXXXXX"_s);
    return QUrl::fromLocalFile(profile.path()).toString();
}

} // namespace

LibreOfficeConversion::LibreOfficeConversion(QString shownName, int timeLimitSeconds, QObject *parent)
    : QObject(parent)
    , m_shownName(std::move(shownName))
    , m_timeLimitSeconds(timeLimitSeconds)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // A process group of its own: ending the group ends soffice.bin too, which the launcher starts.
    m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
    connect(&m_process, &QProcess::finished, this, &LibreOfficeConversion::processEnded);
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(failure(u"LibreOffice could not be started"_s));
    });
    m_timeLimit.setSingleShot(true);
    // The outcome first: ending the group makes the process report a crash.
    connect(&m_timeLimit, &QTimer::timeout, this, [this] {
        finish(failure(u"LibreOffice did not finish within %1 s"_s.arg(m_timeLimitSeconds)));
        endProcessGroup();
    });
}

LibreOfficeConversion::~LibreOfficeConversion()
{
    m_process.disconnect(this);
    endProcessGroup();
}

LibreOfficeConversion::Format LibreOfficeConversion::FormatOfPath(const QString &path)
{
    if (path.endsWith(u".docx"_s, Qt::CaseInsensitive))
        return Format::Docx;
    return path.endsWith(u".doc"_s, Qt::CaseInsensitive) ? Format::Doc : Format::Rtf;
}

void LibreOfficeConversion::Start(QByteArrayView document, Format from, Format to)
{
    m_to = to;
    const QString program = QStandardPaths::findExecutable(u"soffice"_s);
    if (program.isEmpty()) {
        finish(KorvaError{kCannotCreateObject,
                          u"Word documents need LibreOffice: install the package libreoffice-writer"_s});
        return;
    }
    m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + u"/korva-conversion-XXXXXX"_s);
    const FormatInfo source = InfoOf(from);
    const QString sourcePath = m_folder->filePath(u"document."_s + source.ending);
    if (const auto failed = WriteFileBytes(sourcePath, document)) {
        finish(*failed);
        return;
    }
    const FormatInfo target = InfoOf(to);
    m_process.setProgram(program);
    m_process.setArguments({u"--headless"_s, u"--invisible"_s, u"--norestore"_s, u"--nologo"_s, u"--nodefault"_s,
                            u"--nolockcheck"_s, u"-env:UserInstallation="_s + ProfileUrl(),
                            u"--infilter="_s + source.filter, u"--convert-to"_s, target.ending + u':' + target.filter,
                            u"--outdir"_s, m_folder->path(), sourcePath});
    m_timeLimit.start(m_timeLimitSeconds * 1000);
    m_process.start();
}

void LibreOfficeConversion::Cancel()
{
    finish(KorvaError{KorvaError::UserInterrupt, u"Conversion cancelled: "_s + m_shownName});
    endProcessGroup();
}

void LibreOfficeConversion::processEnded()
{
    endProcessGroup();
    if (m_process.exitStatus() == QProcess::CrashExit)
        finish(failure(u"LibreOffice ended abnormally"_s));
    else
        finish(readOutput());
}

void LibreOfficeConversion::finish(Result result)
{
    m_timeLimit.stop();
    if (m_outcome)
        return;
    m_outcome = std::move(result);
    // Always from the event loop, so that a caller connects to Finished after Start in any case.
    QMetaObject::invokeMethod(this, &LibreOfficeConversion::Finished, Qt::QueuedConnection);
}

void LibreOfficeConversion::endProcessGroup()
{
    const qint64 leader = m_process.processId();
    if (leader > 0)
        ::kill(-pid_t(leader), SIGKILL);
    if (m_process.state() != QProcess::NotRunning)
        m_process.waitForFinished(5000);
}

LibreOfficeConversion::Result LibreOfficeConversion::readOutput()
{
    const FormatInfo target = InfoOf(m_to);
    QByteArray converted;
    if (ReadFileBytes(m_folder->filePath(u"document."_s + target.ending), converted) || converted.isEmpty()) {
        // LibreOffice says why on its output ("Error: source file could not be loaded"), if at all.
        const QByteArray said = m_process.readAll().trimmed();
        const QString why = QString::fromLocal8Bit(said.sliced(said.lastIndexOf('\n') + 1)).left(kMaxMessageLength);
        return failure(why.isEmpty() ? u"LibreOffice wrote nothing"_s : why);
    }
    if (!converted.startsWith(target.signature))
        return failure(u"LibreOffice wrote no %1 document"_s.arg(target.ending.toUpper()));
    return converted;
}

KorvaError LibreOfficeConversion::failure(const QString &why) const
{
    return {kConversionFailed, u"LibreOffice could not convert "_s + m_shownName + u": "_s + why};
}
