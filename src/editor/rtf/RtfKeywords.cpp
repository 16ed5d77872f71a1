/*
 * Maps the names of RTF control words to Keyword values through FindKeyword. On first use it
 * gathers every name in a std::unordered_map: a literal list, the underline variants, the kept
 * destinations and a space-separated list of skipped destinations. It then copies them into a
 * fixed array of 1024 slots, placed by a hash and linear probing. The table is built once and only
 * read afterwards, and a name that is not listed finds nothing.
 */
#include "RtfKeywords.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace RtfDetail {

namespace {

// The control words Korva knows, in an open-addressing table: looking words up is a good part of
// reading RTF.
class KeywordTable final
{
public:
    // Each name starts at its hash slot and moves on to the next free slot, wrapping at the end of
    // the array. A slot is free when its name is empty, so no word may be empty. The loop ends
    // only because there are fewer words than kSize slots. The map's keys are unique, so each name
    // takes exactly one slot.
    explicit KeywordTable(const std::unordered_map<std::string_view, Keyword> &words)
    {
        for (const auto &[name, keyword] : words) {
            size_t slot = Hash(name) & kMask;
            while (!m_slots[slot].name.empty())
                slot = (slot + 1) & kMask;
            m_slots[slot] = {name, keyword};
        }
    }

    // Probes from the same start slot as the insertion did. Reaching a free slot proves the name
    // is absent, because inserting it would have stopped there at the latest. This holds because
    // nothing is ever removed.
    const Keyword *find(std::string_view name) const
    {
        for (size_t slot = Hash(name) & kMask;; slot = (slot + 1) & kMask) {
            const Slot &entry = m_slots[slot];
            if (entry.name.empty())
                return nullptr;
            if (entry.name == name)
                return &entry.keyword;
        }
    }

private:
    Q_DISABLE_COPY_MOVE(KeywordTable)

    static constexpr size_t kSize = 1024; // a power of two, well above the number of words
    static constexpr size_t kMask = kSize - 1;

    // The FNV-1a offset basis and prime, then a fold of the higher bits into the low ones. Without
    // the fold, names that differ only in their last characters would crowd the few slots the low
    // bits pick.
    static size_t Hash(std::string_view name)
    {
        size_t hash = 2166136261u;
        for (const char c : name)
            hash = (hash ^ uchar(c)) * 16777619u;
        return hash ^ (hash >> 11);
    }

    // A slot's keyword is read only when its name matched, so the default keyword of a free slot
    // is never returned.
    struct Slot
    {
        std::string_view name;
        Keyword keyword{ControlWord::SkippedDestination};
    };
    std::array<Slot, kSize> m_slots{};
};

const KeywordTable &Keywords()
{
    // A function-local static is initialized exactly once, even with concurrent first calls. The
    // temporary map is dropped once the table is built. The stored string_views still stay valid
    // because they all point into string literals.
    static const KeywordTable table = [] {
        std::unordered_map<std::string_view, Keyword> words{
            {"ab", {ControlWord::AssociatedBold}},
            {"af", {ControlWord::AssociatedFont}},
            {"afs", {ControlWord::AssociatedFontSize}},
            {"ai", {ControlWord::AssociatedItalic}},
            {"ansi", {ControlWord::Ansi}},
            {"ansicpg", {ControlWord::AnsiCodePage}},
            {"b", {ControlWord::Bold}},
            {"bin", {ControlWord::Bin}},
            {"blue", {ControlWord::Blue}},
            {"cb", {ControlWord::CharacterBackground}},
            {"cell", {ControlWord::Cell}},
            {"cf", {ControlWord::Foreground}},
            {"chcbpat", {ControlWord::CharacterBackground}},
            {"chftn", {ControlWord::NoteReference}},
            {"colortbl", {ControlWord::ColorTable}},
            {"cs", {ControlWord::StyleReference}},
            {"cpg", {ControlWord::CodePage}},
            {"dbch", {ControlWord::DoubleByteRun}},
            {"deff", {ControlWord::DefaultFont}},
            {"ds", {ControlWord::StyleReference}},
            {"f", {ControlWord::Font}},
            {"fcharset", {ControlWord::FontCharset}},
            {"fi", {ControlWord::FirstIndent}},
            {"fonttbl", {ControlWord::FontTable}},
            {"fs", {ControlWord::FontSize}},
            {"green", {ControlWord::Green}},
            {"highlight", {ControlWord::CharacterBackground}},
            {"i", {ControlWord::Italic}},
            {"li", {ControlWord::LeftIndent}},
            {"lin", {ControlWord::LeftIndent}},
            {"hich", {ControlWord::SingleByteRun}},
            {"line", {ControlWord::Line}},
            {"listtext", {ControlWord::ListText}},
            {"loch", {ControlWord::SingleByteRun}},
            {"ltrch", {ControlWord::SingleByteRun}},
            {"mac", {ControlWord::Mac}},
            {"nestcell", {ControlWord::Cell}},
            {"nestrow", {ControlWord::NestedRow}},
            {"nesttableprops", {ControlWord::NestedTableProperties}},
            {"object", {ControlWord::Object}},
            {"page", {ControlWord::Page}},
            {"par", {ControlWord::Paragraph}},
            {"pard", {ControlWord::ClearParagraph}},
            {"pc", {ControlWord::Pc}},
            {"pca", {ControlWord::Pca}},
            {"plain", {ControlWord::ClearCharacter}},
            {"pntext", {ControlWord::ListText}},
            {"qc", {ControlWord::AlignCenter}},
            {"qj", {ControlWord::AlignJustify}},
            {"ql", {ControlWord::AlignLeft}},
            {"qr", {ControlWord::AlignRight}},
            {"red", {ControlWord::Red}},
            {"result", {ControlWord::Result}},
            {"ri", {ControlWord::RightIndent}},
            {"s", {ControlWord::StyleReference}},
            {"rin", {ControlWord::RightIndent}},
            {"row", {ControlWord::Row}},
            {"rtlch", {ControlWord::SingleByteRun}},
            {"sa", {ControlWord::SpaceAfter}},
            {"sb", {ControlWord::SpaceBefore}},
            {"sect", {ControlWord::Section}},
            {"sl", {ControlWord::LineSpacing}},
            {"slmult", {ControlWord::LineMultiple}},
            {"strike", {ControlWord::Strike}},
            {"striked", {ControlWord::Strike}},
            {"tab", {ControlWord::Tab}},
            {"ts", {ControlWord::StyleReference}},
            {"u", {ControlWord::Unicode}},
            {"uc", {ControlWord::UnicodeSkip}},
            {"ud", {ControlWord::UnicodeDestination}},
            {"ulnone", {ControlWord::UnderlineNone}},
            {"upr", {ControlWord::UnicodeAlternative}},
            // characters of their own
            {"bullet", {ControlWord::Special, 0x2022}},
            {"emdash", {ControlWord::Special, 0x2014}},
            {"emspace", {ControlWord::Special, 0x2003}},
            {"endash", {ControlWord::Special, 0x2013}},
            {"enspace", {ControlWord::Special, 0x2002}},
            {"ldblquote", {ControlWord::Special, 0x201C}},
            {"lquote", {ControlWord::Special, 0x2018}},
            {"ltrmark", {ControlWord::Special, 0x200E}},
            {"qmspace", {ControlWord::Special, 0x2005}},
            {"rdblquote", {ControlWord::Special, 0x201D}},
            {"rquote", {ControlWord::Special, 0x2019}},
            {"rtlmark", {ControlWord::Special, 0x200F}},
            {"zwj", {ControlWord::Special, 0x200D}},
            {"zwnj", {ControlWord::Special, 0x200C}},
        };
        // Every kind of underline Word knows is underline here; \ulc (its colour) is not among them.
        for (const std::string_view name :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd", "ulthdash",
              "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            words.emplace(name, Keyword{ControlWord::Underline});
        // Destinations whose text is kept: field results, list numbers, rows of nested tables.
        for (const std::string_view name : {"field", "fldrslt", "nonesttables"})
            words.emplace(name, Keyword{ControlWord::KeptDestination});
        // Destinations that are not part of the script's text.
        constexpr std::string_view skipped =
            "annotation atnauthor atnid atndate atnref author background bkmkend bkmkstart buptim "
            "colorschememapping comment company creatim datafield datastore docvar doccomm falt ffdeftext "
            "ffformat ffhelptext ffname ffstattext filetbl fldinst fname footer footerf footerl footerr "
            "footnote formfield ftncn ftnsep ftnsepc generator header headerf headerl headerr info keywords "
            "latentstyles leveltext levelnumbers listoverridetable listtable mmathPr "
            "nonshppict objclass objdata objname operator panose pgdsctbl pict pn pntxta pntxtb printim "
            "private revtbl revtim rsidtbl rxe shp shpinst shppict shprslt shptxt sn sp stylesheet subject sv "
            "tc template themedata title txe userprops xe xmlnstbl";
        // Cuts the list at spaces. For the tail "sv tc": start 0 gives end 2 and the word "sv",
        // then start 3. find then returns npos, so min gives end 5 and the word "tc". start
        // becomes 6, which is past the size, and the loop stops.
        for (size_t start = 0; start < skipped.size();) {
            const size_t end = std::min(skipped.find(' ', start), skipped.size());
            words.emplace(skipped.substr(start, end - start), Keyword{ControlWord::SkippedDestination});
            start = end + 1;
        }
        // KeywordTable can be neither copied nor moved. Returning the prvalue builds it in place
        // in table by guaranteed copy elision.
        return KeywordTable(words);
    }();
    return table;
}

} // namespace

// Null for any name not in the table. Matching is exact and byte by byte, so "Par" does not find
// "par".
const Keyword *FindKeyword(std::string_view name)
{
    return Keywords().find(name);
}

} // namespace RtfDetail
