#include "ScriptFiles.h"

ScriptFileType ClassifyScriptPath(const QString &path)
{
    const QString ending = path.right(3).toUpper();
    if (ending == u"RTF")
        return ScriptFileType::RichText;
    if (ending == u"TXT")
        return ScriptFileType::PlainText;
    if (ending == u"DOC" || path.right(4).toUpper() == u"DOCX")
        return ScriptFileType::WordDocument;
    if (ending == u"KVD")
        return ScriptFileType::Container;
    return ScriptFileType::Unsupported;
}

ScriptFileType ClassifySaveName(const QString &path)
{
    const QString ending = path.right(4).toUpper();
    if (ending == u".RTF")
        return ScriptFileType::RichText;
    if (ending == u".TXT")
        return ScriptFileType::PlainText;
    if (ending == u".DOC" || path.right(5).toUpper() == u".DOCX")
        return ScriptFileType::WordDocument;
    if (ending == u".KVD")
        return ScriptFileType::Container;
    return ScriptFileType::Unsupported;
}
