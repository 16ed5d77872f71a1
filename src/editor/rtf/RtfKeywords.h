#pragma once

#include <QtGlobal>

#include <string_view>

// Inside Korva's RTF reader: the control words it knows.
namespace RtfDetail {

enum class ControlWord : quint8
{
    Ansi,
    AssociatedBold,     // \ab: bold of double-byte text after \dbch, as LibreOffice writes it
    AssociatedFont,     // \af
    AssociatedFontSize, // \afs
    AssociatedItalic,   // \ai
    DoubleByteRun,      // \dbch
    SingleByteRun,      // \loch, \hich, \ltrch, \rtlch
    AnsiCodePage,
    Bin,
    Bold,
    Cell,
    CharacterBackground,
    ClearCharacter,
    ClearParagraph,
    CodePage,
    ColorTable,
    Blue,
    Green,
    Red,
    DefaultFont,
    SkippedDestination, // a destination Korva skips
    Font,
    FontCharset,
    FontSize,
    FontTable,
    NoteReference, // \chftn: the number of a footnote or endnote
    Foreground,
    Italic,
    KeptDestination, // a destination whose text is kept (\fldrslt, \listtext, \pntext, ...)
    LeftIndent,
    FirstIndent,
    RightIndent,
    Line,
    ListText,              // \listtext, \pntext: a list item's number or bullet, kept as text
    NestedRow,             // \nestrow
    NestedTableProperties, // \nesttableprops
    LineMultiple,
    LineSpacing,
    Mac,
    Object,
    Page,
    Paragraph,
    AlignLeft,
    AlignRight,
    AlignCenter,
    AlignJustify,
    Pc,
    Pca,
    Result,
    Row,
    Section,
    SpaceAfter,
    SpaceBefore,
    Special,        // a character of its own (\emdash, \bullet, ...)
    StyleReference, // \s, \cs, \ds, \ts: the style's formats come with the run's own words
    Strike,
    Tab,
    Unicode,
    UnicodeAlternative, // \upr
    UnicodeDestination, // \ud
    UnicodeSkip,        // \uc
    Underline,
    UnderlineNone,
};

struct Keyword
{
    ControlWord word;
    char16_t character = 0; // of ControlWord::Special
};

// The keyword of a control word's name (the letters without \ and parameter); null for the words
// Korva does not know.
const Keyword *FindKeyword(std::string_view name);

} // namespace RtfDetail
