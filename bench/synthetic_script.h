#pragma once

// The synthetic script of Korva's benchmarks: 5 MB of RTF, about 2,000 pages of paragraphs with
// mixed bold, italic, colour, size and font runs, \u and \'hh characters.

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

inline constexpr qsizetype kScriptBytes = 5 * 1024 * 1024;

inline QByteArray SyntheticScript()
{
    static const char *const words[] = {"the",   "prompter",  "scrolls", "slowly", "while",   "Anna",
                                        "reads", "tonight's", "news",    "about",  "harbour", "weather",
                                        "and",   "election",  "results", "from",   "every",   "region"};
    QRandomGenerator random(4711);
    QByteArray rtf;
    rtf.reserve(kScriptBytes + 4096);
    rtf += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 "
           "Times New Roman;}{\\f2\\fmodern\\fcharset0 Courier New;}{\\f3\\fswiss\\fcharset204 Arial Cyr;}}\r\n"
           "{\\colortbl ;\\red192\\green0\\blue0;\\red0\\green112\\blue192;\\red0\\green128\\blue0;"
           "\\red255\\green255\\blue0;}\r\n\\viewkind4\\uc1\r\n";
    // A paragraph is a few sentences of plain text; about one sentence in three has a word or a
    // few in another format, as cues and emphasis in a script do.
    static const char *const formats[] = {
        "\\b ", "\\i ", "\\cf1 ", "\\cf2 ", "\\fs32 ", "\\f1 ", "\\ul\\highlight4 ", "\\b\\cf3 "};
    int paragraph = 0;
    while (rtf.size() < kScriptBytes) {
        rtf += "\\pard";
        rtf += (paragraph % 7 == 0) ? "\\qc" : (paragraph % 11 == 0) ? "\\li720\\fi-360" : "";
        rtf += "\\sa120\\sl276\\slmult1\\plain\\f0\\fs24 ";
        const int sentences = random.bounded(3, 8);
        for (int sentence = 0; sentence < sentences; ++sentence) {
            const int count = random.bounded(6, 16);
            const int formatted = random.bounded(3) == 0 ? random.bounded(count) : -1;
            for (int word = 0; word < count; ++word) {
                if (word == formatted)
                    rtf += QByteArray("{") + formats[random.bounded(int(std::size(formats)))];
                rtf += words[random.bounded(int(std::size(words)))];
                if (formatted >= 0 && (word == formatted + 2 || (word == count - 1 && formatted >= count - 2)))
                    rtf += '}';
                rtf += word == count - 1 ? ". " : " ";
            }
            if (random.bounded(8) == 0)
                rtf += "Caf\\'e9 \\u8364? \\u1044?\\u1086?\\u1073?\\u1088?\\u1099?\\u1081?. ";
            if (random.bounded(12) == 0)
                rtf += "{\\f3 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}. ";
        }
        rtf += "\\par\r\n";
        ++paragraph;
    }
    rtf += '}';
    return rtf;
}
