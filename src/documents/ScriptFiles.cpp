#include "ScriptFiles.h"

namespace {

// The kind the path's ending names, without regard to case; the ending starts with dot.
ScriptFileType ClassifyByEnding(const QString &path, QStringView dot)
{
    const auto endsWith = [&](QStringView ending) { return path.endsWith(dot + ending, Qt::CaseInsensitive); };
    if (endsWith(u"RTF"))
        return ScriptFileType::RichText;
    if (endsWith(u"TXT"))
        return ScriptFileType::PlainText;
    if (endsWith(u"DOC") || endsWith(u"DOCX"))
        return ScriptFileType::WordDocument;
    if (endsWith(u"KVD"))
        return ScriptFileType::Container;
    return ScriptFileType::Unsupported;
}

} // namespace

ScriptFileType ClassifyScriptPath(const QString &path)
{
    return ClassifyByEnding(path, {});
}

ScriptFileType ClassifySaveName(const QString &path)
{
    return ClassifyByEnding(path, u".");
}
