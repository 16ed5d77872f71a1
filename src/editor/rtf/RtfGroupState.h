#pragma once

#include <QHashFunctions>
#include <Qt>

// Inside Korva's RTF reader: the state an RTF group carries, saved at { and restored at }.
namespace RtfDetail {

constexpr int kDefaultHalfPoints = 24;

enum class Destination : quint8
{
    Text,        // document text
    Skip,        // nothing inside is kept
    FontTable,   // \fonttbl: names end in ';'
    ColorTable,  // \colortbl: entries end in ';'
    Object,      // \object: only its \result is kept
    Alternative, // \upr: the ANSI alternative is dropped, its {\*\ud ...} kept
    // \nesttableprops: skipped like Skip, but it ends at the row or cell end that Word writes last
    // in it, so that a group a writer left open does not take the table's text with it
    NestedTableProperties
};

// Character properties of the RTF group state. Colours and fonts are table indexes; font -1 is
// the document's default font (\deff).
struct CharState
{
    enum Flag : quint8
    {
        Bold = 1,
        Italic = 2,
        Underline = 4,
        Strike = 8
    };
    int font = -1;
    int halfPoints = kDefaultHalfPoints;
    int foreground = 0;
    int background = 0;
    quint8 flags = 0;
    bool doubleByteRun = false; // \dbch: the text that follows is double-byte (East Asian) text
    bool listMark = false;      // \listtext, \pntext: the number or bullet of a list item
    // What the associated properties (\af, \afs, \ab, \ai) set after \dbch: the format of
    // double-byte text over the run's own, until the plain word (\f, \fs, \b, \i) is given again.
    // LibreOffice gives them for a whole paragraph, so they must not become the format of the
    // Latin text that follows \loch or \hich.
    int eastAsianFont = -1;
    int eastAsianHalfPoints = -1;
    quint8 eastAsianFlags = 0;
    quint8 eastAsianFlagsGiven = 0;

    void set(Flag flag, bool on)
    {
        flags = on ? quint8(flags | flag) : quint8(flags & ~flag);
        eastAsianFlagsGiven = quint8(eastAsianFlagsGiven & ~flag);
    }
    bool has(Flag flag) const { return flags & flag; }
    void setEastAsian(Flag flag, bool on)
    {
        eastAsianFlags = on ? quint8(eastAsianFlags | flag) : quint8(eastAsianFlags & ~flag);
        eastAsianFlagsGiven |= flag;
    }
    // The state double-byte text is written in.
    CharState doubleByteText() const
    {
        CharState text = *this;
        if (eastAsianFont >= 0)
            text.font = eastAsianFont;
        if (eastAsianHalfPoints > 0)
            text.halfPoints = eastAsianHalfPoints;
        text.flags = quint8((flags & ~eastAsianFlagsGiven) | (eastAsianFlags & eastAsianFlagsGiven));
        return text;
    }
    // The properties that make the run's format.
    friend bool operator==(const CharState &a, const CharState &b)
    {
        return a.font == b.font && a.halfPoints == b.halfPoints && a.foreground == b.foreground &&
               a.background == b.background && a.flags == b.flags;
    }
};

inline size_t qHash(const CharState &state, size_t seed = 0)
{
    return qHashMulti(seed, state.font, state.halfPoints, state.foreground, state.background, state.flags);
}

// Paragraph properties in twips, as the RTF gives them.
struct ParagraphState
{
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignAbsolute;
    int left = 0;
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    int lineSpacing = 0; // \sl: 0 single, > 0 at least (or a multiple with \slmult1), < 0 exactly
    bool lineMultiple = false;
    friend bool operator==(const ParagraphState &, const ParagraphState &) = default;
};

struct GroupState
{
    CharState character;
    ParagraphState paragraph;
    Destination destination = Destination::Text;
    Destination outerDestination = Destination::Text; // where {\*\ud ...} inside \upr goes
    quint8 unicodeSkip = 1;                           // \uc
};

} // namespace RtfDetail
