#pragma once

#include "KorvaError.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <optional>
#include <variant>

// One conversion of a document by LibreOffice, run headless as a process of its own and never
// through a shell. The document goes into a fresh private folder under a fixed name (no file name
// can become an option or a command), the import filter is forced by its format, every Korva
// process has its own LibreOffice profile, and the output is checked and read back: LibreOffice's
// exit code says nothing. Cancel, the time limit and the end of the object end the whole process
// group, so no soffice.bin is left behind. It runs asynchronously: Finished comes once.
class LibreOfficeConversion final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LibreOfficeConversion)

public:
    enum class Format
    {
        Rtf,
        Doc,
        Docx,
    };
    using Result = std::variant<QByteArray, KorvaError>;

    // shownName names the document in messages (the private copy has a name of its own).
    LibreOfficeConversion(QString shownName, int timeLimitSeconds, QObject *parent = nullptr);
    ~LibreOfficeConversion() override;

    void Start(QByteArrayView document, Format from, Format to);
    void Cancel();
    // The converted document or the failure, once Finished has come.
    const std::optional<Result> &Outcome() const { return m_outcome; }

    // The format an ending names (.doc, .docx, anything else RTF).
    static Format FormatOfPath(const QString &path);

signals:
    void Finished();

private:
    void processEnded();
    void finish(Result result);
    void endProcessGroup();
    Result readOutput();
    KorvaError failure(const QString &why) const;

    QString m_shownName;
    int m_timeLimitSeconds;
    Format m_to = Format::Rtf;
    std::unique_ptr<QTemporaryDir> m_folder;
    QProcess m_process;
    QTimer m_timeLimit;
    std::optional<Result> m_outcome;
};
