#pragma once

#include "KorvaError.h"
#include "RtfReader.h"

#include <QTextBlock>
#include <QTextEdit>

#include <functional>
#include <optional>

class QPrinter;

// The script editor control (txtPrompt) and its hidden twin (txtPromptTemp). Every part of Korva
// reaches the script through these operations. Positions count characters of Text(), where a
// paragraph break is CR LF (two positions) and a line break inside a paragraph a vertical tab.
// Reads of a selection's format are empty (null) when the selection mixes values; writes format
// the selection, or the typing format when nothing is selected. Indents are in twips.
class RichTextBox final : public QTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RichTextBox)

public:
    enum FileType
    {
        RtfFile = 0,
        PlainTextFile = 1,
    };
    enum FindOption
    {
        WholeWord = 2,
        MatchCase = 4,
    };
    enum Alignment
    {
        AlignLeft = 0,
        AlignRight = 1,
        AlignCenter = 2,
    };

    explicit RichTextBox(QWidget *parent = nullptr);

    // While one lives, the editor's document is not laid out; when it ends, the document is laid
    // out afresh in steps, the visible part first, as Qt does for a new document. Without it, a
    // change to a whole long script (a load, indents for every paragraph) is laid out at once.
    class LayoutPause
    {
    public:
        explicit LayoutPause(RichTextBox &editor);
        ~LayoutPause();

    private:
        Q_DISABLE_COPY_MOVE(LayoutPause)
        QTextDocument &m_document;
        QSizeF m_pageSize;
    };

    QString Text() const;
    QByteArray TextRTF() const;
    // RTF replaces the content; any other text becomes the content as plain text. A damaged RTF,
    // or text with binary junk in it, gives what could be read.
    ReadIntegrity SetTextRTF(QByteArrayView rtf);
    QByteArray SelRTF() const;
    void SetSelRTF(QByteArrayView rtf);

    int SelStart() const;
    void SetSelStart(int position);
    int SelLength() const;
    void SetSelLength(int length);
    QString SelText() const;
    void SetSelText(const QString &text);

    std::optional<QString> SelFontName() const;
    void SetSelFontName(const QString &name);
    std::optional<double> SelFontSize() const;
    void SetSelFontSize(double points);
    std::optional<bool> SelBold() const;
    void SetSelBold(bool on);
    std::optional<bool> SelItalic() const;
    void SetSelItalic(bool on);
    std::optional<bool> SelUnderline() const;
    void SetSelUnderline(bool on);
    std::optional<bool> SelStrikeThru() const;
    void SetSelStrikeThru(bool on);
    // 0x00BBGGRR.
    std::optional<quint32> SelColor() const;
    void SetSelColor(quint32 colorValue);

    std::optional<int> SelAlignment() const;
    void SetSelAlignment(int alignment);
    std::optional<int> SelIndent() const;
    void SetSelIndent(int twips);
    // Gives every run of the script, and every paragraph mark, the size sizeOf makes of its size,
    // as one undo step; an empty script changes its typing format. The selection stays.
    void ChangeEveryFontSize(const std::function<double(double)> &sizeOf);

    // The indents of every paragraph of the script, empty where they differ; set without touching
    // the selection.
    std::optional<int> IndentOfAll() const;
    std::optional<int> RightIndentOfAll() const;
    std::optional<int> FirstLineIndentOfAll() const;
    // The first-line indent stays as it is unless one is given.
    void SetIndentsOfAll(int leftTwips, int rightTwips, std::optional<int> firstLineTwips = std::nullopt);
    std::optional<int> SelRightIndent() const;
    void SetSelRightIndent(int twips);
    std::optional<int> SelFirstLineIndent() const;
    void SetSelFirstLineIndent(int twips);

    // The background colour as a 32-bit colour value, red in the low byte (0x00BBGGRR). Text
    // without a colour of its own shows in the background's contrast colour.
    quint32 BackColor() const;
    void SetBackColor(quint32 colorValue);

    // Searches text from start to end (-1: the end of the text), options a sum of FindOption;
    // selects and returns the match's position, or returns -1.
    int Find(const QString &text, int start, int end = -1, int options = 0);
    // Replaces every match of text (the matches Find would select one after the other) with
    // replacement, as one undo step; the caret ends after the last replacement. Returns how many.
    int ReplaceAll(const QString &text, const QString &replacement, int options = 0);

    // Display lines: the lines of the editor's own layout at its wrap width.
    int GetLineFromChar(int position) const;
    int GetLineCount() const;
    // First position of a display line (-1 for a line that does not exist).
    int GetLineIndex(int line) const;
    // Length of the display line holding position, without its paragraph break.
    int GetLineLength(int position) const;
    // The client coordinates of a character's top-left corner.
    QPoint GetCharPosition(int position) const;

    // What LoadFile did: a file that could not be read leaves the document as it was; a damaged
    // file fills it with what could be read.
    struct LoadResult
    {
        std::optional<KorvaError> failure;
        ReadIntegrity integrity = ReadIntegrity::Whole;
    };
    // Type 0 reads RTF (content that is not RTF is read as plain text), type 1 plain text in
    // UTF-8, UTF-16 with a byte order mark, or Windows-1252.
    LoadResult LoadFile(const QString &path, FileType type = RtfFile);
    // What LoadFile does once the file is read: the content replaces the document.
    ReadIntegrity LoadContent(QByteArrayView content, FileType type = RtfFile);
    // Type 0 writes RTF, type 1 UTF-8 text with CR LF between paragraphs and for each line break
    // inside one. A failed save leaves the old file as it was.
    std::optional<KorvaError> SaveFile(const QString &path, FileType type = RtfFile) const;

    // Prints the selection, or the whole script when nothing is selected, as one job; a script for
    // a dark background prints its light text dark on the white paper. Returns the printer's failure.
    std::optional<KorvaError> SelPrint(QPrinter &printer) const;
    void SetFocus() { setFocus(); }
    void Refresh();

signals:
    void Change();
    // A handler sets *discard to drop the key.
    void KeyDown(QKeyEvent *event, bool *discard);
    void KeyPress(QKeyEvent *event, bool *discard);
    void MouseUp(QMouseEvent *event);
    void SelChange();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // The character format property of the selection, or of the typing position.
    std::optional<QVariant> selectionCharProperty(int property) const;
    template<typename Value>
    std::optional<Value> selectionValue(int property) const;
    template<typename Value>
    std::optional<Value> selectionBlockValue(Value (*valueOf)(const QTextBlockFormat &)) const;
    template<typename Value>
    std::optional<Value> wholeTextBlockValue(Value (*valueOf)(const QTextBlockFormat &)) const;
    // The value of the paragraphs from block to last, empty where they differ.
    template<typename Value>
    static std::optional<Value> blockValue(QTextBlock block, const QTextBlock &last,
                                           Value (*valueOf)(const QTextBlockFormat &));
    void mergeSelectionBlockFormat(const QTextBlockFormat &format);
    ReadIntegrity replaceContentWithPlainText(QByteArrayView content);
    void caretToStart();
    // The RTF type the data offers, if any.
    static std::optional<QString> rtfFormatOf(const QMimeData &source);

    const QString &cachedText() const;
    mutable std::optional<QString> m_text;
};

// Conversions between QColor and the 0x00BBGGRR colour values stored in settings and files.
quint32 ColorValueOf(const QColor &color);
QColor ColorOfValue(quint32 colorValue);
// White on a dark background, black on a light one.
quint32 ContrastColorValue(quint32 background);
