#pragma once

#include "RtfGroupState.h"
#include "RtfKeywords.h"
#include "RtfTokenizer.h"

#include <span>
#include <vector>

// Inside Korva's RTF reader: what the control words mean.
namespace RtfDetail {

class DocumentBuilder;

// Reads RTF token by token: keeps the state of every open group (formats, destination, \uc),
// follows the control words and hands text, breaks and table entries to the builder.
class Parser final
{
public:
    Parser(QByteArrayView rtf, DocumentBuilder &builder);

    // Reads up to the end of the document's group or of the input.
    void run();
    // The document's opening brace has been read already: the input starts inside its group.
    void enterDocumentGroup() { openGroup(); }
    // The RTF ended with a paragraph mark: no paragraph format and no text came after its last \par.
    bool endedWithParagraphMark() const;
    // The RTF is damaged: it ends inside a group (cut short, or a closing brace missing), text
    // follows the document's closing brace (a brace too many), or it holds binary junk.
    bool foundDamage() const;

private:
    Q_DISABLE_COPY_MOVE(Parser)

    bool skipping() const
    {
        return m_hiddenDepth > 0 || m_state.destination == Destination::Skip ||
               m_state.destination == Destination::NestedTableProperties;
    }
    void finish();

    void openGroup();
    void closeGroup();

    void handleSymbol(uchar symbol);
    void handleHexByte(int value);
    void handleText(const Token &token);
    void appendDocumentText(const Token &token);
    void handleWord(const Token &token);
    void skipBinary(const Token &token);
    bool endsNestedTableProperties(ControlWord word);
    bool consumeFallback();
    std::span<const uchar> skipFallback(std::span<const uchar> text);

    // Words inside the destinations that are not text.
    void handleFontTableWord(ControlWord word, const Token &token);
    void handleColorTableWord(ControlWord word, const Token &token);
    void handleObjectWord(ControlWord word);
    void handleAlternativeWord(ControlWord word);

    // Words of the text, by kind: each handler returns false for a word not of its kind.
    void handleTextWord(const Keyword &keyword, const Token &token);
    bool handleDocumentWord(ControlWord word, const Token &token);
    bool handleDestinationWord(ControlWord word);
    bool handleCharacterFormat(ControlWord word, const Token &token);
    bool handleAssociatedFormat(ControlWord word, const Token &token);
    bool handleParagraphFormat(ControlWord word, const Token &token);
    bool handleBreak(ControlWord word);
    void handleCharacterWord(const Keyword &keyword, const Token &token);

    void setUnicodeSkip(const Token &token);
    void appendUnicode(int value);
    void appendNoteReference();
    void appendCharacter(char16_t c);
    void appendByte(uchar byte);
    void paragraphBreak();

    Tokenizer m_tokenizer;
    DocumentBuilder &m_builder;

    GroupState m_state;
    std::vector<GroupState> m_stack;
    int m_hiddenDepth = 0;     // groups inside a skipped group
    int m_overflowDepth = 0;   // groups beyond the depth limit
    GroupState m_stateAtLimit; // the state the first of them opened in
    int m_fallbackToSkip = 0;  // fallback characters of the last \u still to skip
    int m_noteReferences = 0;  // reference marks of notes so far: the marks are numbered 1, 2, 3
    bool m_starred = false;    // \* came: the next control word names an optional destination
    bool m_finished = false;
    bool m_endedInsideGroup = false;
    bool m_documentClosed = false;
    bool m_paragraphFormatsGiven = false;
    bool m_paragraphFormatsSinceMark = false; // a paragraph word came after the last \par
    bool m_paragraphEnded = false;
};

} // namespace RtfDetail
