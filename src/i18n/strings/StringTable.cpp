/*
 * Looks up numbered texts in per-language JSON blocks held in the resources. Each block is read on
 * first use and then cached by language code, and references into the map stay valid across later
 * inserts. An id the language lacks is taken from English.
 */
#include "StringTable.h"

#include "LanguageTable.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

using namespace Qt::StringLiterals;

namespace {

using StringBlock = QHash<int, QString>;

// A language's block: the JSON object "id": "text" compiled into the program's resources.
StringBlock readBlock(const Language &language)
{
    QFile file(u":/i18n/strings_"_s + language.helpCode + u".json"_s);
    StringBlock block;
    // A missing resource, like unparsable JSON, gives an empty block, so every lookup in that
    // language falls back to English.
    if (!file.open(QIODevice::ReadOnly))
        return block;
    const QJsonObject texts = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        bool isNumber = false;
        const int id = it.key().toInt(&isNumber);
        // Keys that are not whole numbers are skipped.
        if (isNumber)
            block.insert(id, it.value().toString());
    }
    return block;
}

const StringBlock &blockOf(const Language &language)
{
    static std::map<int, StringBlock> blocks; // by language code, read on first use
    auto it = blocks.find(language.code);
    if (it == blocks.end())
        it = blocks.emplace(language.code, readBlock(language)).first;
    return it->second;
}

} // namespace

QString LocalizedStringForLanguage(int languageCode, int id)
{
    const StringBlock &block = blockOf(LanguageOfCode(languageCode));
    const auto found = block.constFind(id);
    if (found != block.cend())
        return *found;
    // An id missing from English too gives an empty string.
    return blockOf(EnglishLanguage()).value(id);
}

QString LoadLocalizedString(int id)
{
    return LocalizedStringForLanguage(CurrentLanguageCode(), id);
}
