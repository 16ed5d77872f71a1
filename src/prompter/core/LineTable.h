#pragma once

#include <QList>

#include <algorithm>

// The script's display lines as the capture records them, one row per line of the editor. Each
// column holds d + 1 entries for d display lines: rows 0..d-1 describe the lines, row d stays 0.
// Positions are Text positions (a paragraph break counts two).
struct LineTable
{
    QList<int> LineHeights; // pixels: the tallest character font's text height plus 20 %
    QList<int> LineStarts;  // the line's first character
    QList<int> LineEnds;    // the next line's first character, or the paragraph mark ending the line
    QList<int> LineWidths;  // twips: the editor's client width, the same in every row

    // d: the number of display lines (0 for a table never captured).
    int lineCount() const { return int(std::max<qsizetype>(0, LineHeights.size() - 1)); }

    // Dimensions every column to 0..lines, all zero.
    void resize(int lines)
    {
        for (QList<int> *column : {&LineHeights, &LineStarts, &LineEnds, &LineWidths})
            column->fill(0, lines + 1);
    }
};
