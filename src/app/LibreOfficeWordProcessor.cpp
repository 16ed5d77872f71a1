/*
 * Converts Word documents to and from RTF by handing the bytes to a LibreOfficeConversion and
 * waiting in a nested event loop behind a modal progress dialog. ToRtf reads the file before
 * converting and FromRtf writes the result after; both meet in convert, whose outcome is either
 * the converted bytes or the error.
 */
#include "LibreOfficeWordProcessor.h"

#include "FileErrors.h"
#include "LibreOfficeConversion.h"
#include "Registry.h"
#include "StringTable.h"
#include "numbers.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>

using namespace Qt::StringLiterals;

namespace {

enum : int
{
    StringCancel = 85,
    StringConverting = 1005,
};

constexpr int kDefaultTimeLimitSeconds = 300;

int TimeLimitSeconds()
{
    const int setting = ReadInteger(GetRegistryValue(kApplicationKey, u"Init", u"WordConversionTimeLimit"));
    // A setting of zero or below falls back to the default: 45 gives 45 seconds, 0 gives 300.
    return setting > 0 ? setting : kDefaultTimeLimitSeconds;
}

} // namespace

LibreOfficeWordProcessor::LibreOfficeWordProcessor(QWidget &window)
    : m_window(window)
{
}

std::variant<QByteArray, KorvaError> LibreOfficeWordProcessor::ToRtf(const QString &path)
{
    QByteArray document;
    if (auto failure = ReadFileBytes(path, document))
        return *failure;
    return convert(path, document, true);
}

std::optional<KorvaError> LibreOfficeWordProcessor::FromRtf(QByteArrayView rtf, const QString &path)
{
    auto converted = convert(path, rtf, false);
    if (auto *failure = std::get_if<KorvaError>(&converted))
        return *failure;
    return WriteFileBytes(path, std::get<QByteArray>(converted));
}

std::variant<QByteArray, KorvaError> LibreOfficeWordProcessor::convert(const QString &path, QByteArrayView document,
                                                                       bool toRtf)
{
    const QString name = QFileInfo(path).fileName();
    LibreOfficeConversion conversion(name, TimeLimitSeconds());
    // The Word format comes from the path's extension; toRtf decides whether it is the source or
    // the target.
    const auto wordFormat = LibreOfficeConversion::FormatOfPath(path);
    const auto rtfFormat = LibreOfficeConversion::Format::Rtf;

    QProgressDialog progress(LoadLocalizedString(StringConverting).arg(name), LoadLocalizedString(StringCancel), 0, 0,
                             &m_window);
    progress.setWindowTitle(u"Korva"_s);
    progress.setWindowModality(Qt::WindowModal);
    // Zero minimum duration shows the dialog at once instead of after QProgressDialog's usual
    // delay.
    progress.setMinimumDuration(0);
    QEventLoop loop;
    QObject::connect(&conversion, &LibreOfficeConversion::Finished, &loop, &QEventLoop::quit);
    // Cancel in the dialog is passed on to the conversion; the loop still ends only on Finished.
    QObject::connect(&progress, &QProgressDialog::canceled, &conversion, &LibreOfficeConversion::Cancel);
    conversion.Start(document, toRtf ? wordFormat : rtfFormat, toRtf ? rtfFormat : wordFormat);
    progress.show();
    // The nested loop keeps handling events, repaints and the Cancel button included, until
    // Finished quits it.
    loop.exec();
    return *conversion.Outcome();
}
