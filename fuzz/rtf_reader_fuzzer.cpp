// libFuzzer target for Korva's RTF reader: any input must read without crashing, hanging or
// growing without bound, and what the reader made must survive the writer and the reader again
// with the same text.
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argumentCount = 1;
    static char *arguments[] = {(*argv)[0], nullptr};
    static QGuiApplication application(argumentCount, arguments);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView rtf(reinterpret_cast<const char *>(data), qsizetype(size));
    IsRtf(rtf);
    QTextDocument document;
    QTextCursor cursor(&document);
    ReadRtf(rtf, cursor);

    QTextDocument copy;
    QTextCursor copyCursor(&copy);
    ReadRtf(WriteRtf(document), copyCursor);
    if (copy.toRawText() != document.toRawText())
        std::abort();
    return 0;
}
