/*
 * Tests ScrollEngine frame by frame without a window. A Rig joins a PatternLines source, in which
 * every row carries its line index and row number in its colour, with an OutputBuffer reached
 * through a TeeBuffers that records every line copy and blit; the engine reads a fake clock. Tests
 * set ScrollState and call StartRun, JumpToLine, RunFrame or SelectStep. They then read the band
 * back as text with describe() and compare it with stacked(), with the recorded requests, copies
 * and blits, or with a ReferenceBands model fed the same calls.
 */
#include "FakePie.h"
#include "OutputBuffer.h"
#include "ReferenceBands.h"
#include "ScrollEngine.h"
#include "clsScrollSpeed.h"
#include "modFootPedal.h"

#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include <cstring>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Blue 0x30 has neither the 0x40 nor the 0x80 bit, so describe() reads background wherever this
// colour is.
constexpr QRgb kBackground = qRgb(0x10, 0x20, 0x30);
const QSize kBand(64, 200);
// h(i) = entry + kSpacing.
const QList<int> kHeights{40, 52, 45, 60, 38, 47, 55, 41, 50, 44, 58, 39, 46, 53, 42, 49, 57, 43, 51, 48};
constexpr int kSpacing = 4;

struct Request
{
    // A line index as asked of the line source; −1 and indices past the last line stand for blank
    // lines.
    int index;
    int height;
    bool operator==(const Request &) const = default;
};

// QCOMPARE prints a Request through this overload when it fails, and QtTest frees the copy made
// with qstrdup.
char *toString(const Request &request)
{
    const QByteArray text = QByteArray::number(request.index) + " (" + QByteArray::number(request.height) + " rows)";
    return qstrdup(text.constData());
}

// Paints every row of a script line with its own colour: red is the line's index, green the row
// within the line, blue the half of the line (0x40 left, 0x80 right) and the column. Blank lines
// are background, whose blue has neither half bit.
class PatternLines final : public LineSource
{
public:
    PatternLines(int width, int lineCount)
        : m_width(width)
        , m_lineCount(lineCount)
    {
    }

    QImage renderLine(int index, int height) override
    {
        // Every request is recorded before the image is made, blank ones included.
        requests.append({index, height});
        QImage image(m_width, height, QImage::Format_RGB32);
        image.fill(kBackground);
        // Indices outside the script give an image of background only, at the height asked for.
        if (index < 0 || index >= m_lineCount)
            return image;
        for (int y = 0; y < height; ++y) {
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < m_width; ++x)
                row[x] = qRgb(index & 0xFF, y & 0xFF, (x < m_width / 2 ? 0x40 : 0x80) | (x & 0x3F));
        }
        return image;
    }

    QList<Request> requests;

private:
    int m_width;
    int m_lineCount;
};

// The band from top to bottom as runs: "bg <rows>" for background, "<line>:<first row>-<last row>"
// for consecutive rows of a line (rows counted modulo 256).
QString describe(const QImage &band)
{
    QStringList runs;
    int runLine = -1;
    int firstRow = 0;
    int lastRow = 0;
    int count = 0;
    auto flush = [&] {
        if (count > 0)
            runs.append(runLine < 0 ? u"bg %1"_s.arg(count) : u"%1:%2-%3"_s.arg(runLine).arg(firstRow).arg(lastRow));
    };
    for (int y = 0; y < band.height(); ++y) {
        // Only column 0 is read. On a mirrored output it holds a line's last column, whose blue,
        // 0x80 | 0x3F, still marks it as a line.
        const QRgb pixel = band.pixel(0, y);
        const bool isLine = (qBlue(pixel) & 0xC0) != 0;
        const int line = isLine ? qRed(pixel) : -1;
        const int row = isLine ? qGreen(pixel) : 0;
        // A row extends the current run when it is background after background, or the next row of
        // the same line. The mask lets a line taller than 256 rows go on from row 255 to row 0
        // within one run.
        if (count > 0 && line == runLine && (line < 0 || row == ((lastRow + 1) & 0xFF))) {
            ++count;
            lastRow = row;
            continue;
        }
        // Anything else closes the run and starts a new one at this row, so a line whose rows jump
        // shows as two runs.
        flush();
        runLine = line;
        firstRow = lastRow = row;
        count = 1;
    }
    // The last run is flushed after the loop, and an image with no rows gives an empty string.
    flush();
    return runs.join(u" | "_s);
}

// Lines `first`, `first` + 1, ... from the top of a band of `rows` rows, one after the other, as
// describe() puts them.
QString stacked(const QList<int> &heights, int spacing, int first, int rows)
{
    QStringList runs;
    int blank = 0;
    // Lines are laid from the top of the band until its rows are used up, and the last one is cut
    // to what is left.
    for (int line = first; rows > 0; ++line) {
        const bool inScript = line >= 0 && line < heights.size();
        // Lines outside the script are BlankLineHeight rows and join one background run with their
        // blank neighbours.
        const int shown = std::min(inScript ? heights.at(line) + spacing : ScrollEngine::BlankLineHeight, rows);
        rows -= shown;
        if (!inScript) {
            blank += shown;
            continue;
        }
        if (blank > 0)
            runs.append(u"bg %1"_s.arg(std::exchange(blank, 0)));
        runs.append(u"%1:0-%2"_s.arg(line).arg(shown - 1));
    }
    if (blank > 0)
        runs.append(u"bg %1"_s.arg(blank));
    return runs.join(u" | "_s);
}

struct Copy
{
    // The y and h arguments of one CopyLineToOutputs call.
    int y;
    int h;
    bool operator==(const Copy &) const = default;
};

struct Blit
{
    // The arguments of one ScrollBand call.
    int top;
    int bottom;
    int step;
    bool forward;
    bool operator==(const Blit &) const = default;
};

char *toString(const Copy &copy)
{
    const QByteArray text = "row " + QByteArray::number(copy.y) + ", " + QByteArray::number(copy.h) + " rows";
    return qstrdup(text.constData());
}

char *toString(const Blit &blit)
{
    const QByteArray text = "rows " + QByteArray::number(blit.top) + ".." + QByteArray::number(blit.bottom) + " by " +
                            QByteArray::number(blit.step) + (blit.forward ? " up" : " down");
    return qstrdup(text.constData());
}

// Hands every call of the engine on to each of `targets` and notes the line copies and blits.
class TeeBuffers final : public ScrollBuffers
{
public:
    explicit TeeBuffers(QList<ScrollBuffers *> targets)
        : m_targets(std::move(targets))
    {
    }

    // The first target answers for all of them, so the list must not be empty.
    int BandHeight() const override { return m_targets.first()->BandHeight(); }
    void ClearBuffers() override
    {
        for (ScrollBuffers *target : m_targets)
            target->ClearBuffers();
    }
    void CopyLineToOutputs(int y, int h, const QImage &line) override
    {
        // Each call is recorded before it is passed on, in the order the engine made the calls.
        copies.append({y, h});
        for (ScrollBuffers *target : m_targets)
            target->CopyLineToOutputs(y, h, line);
    }
    void ScrollBand(int top, int bottom, int step, bool forward) override
    {
        blits.append({top, bottom, step, forward});
        for (ScrollBuffers *target : m_targets)
            target->ScrollBand(top, bottom, step, forward);
    }

    QList<Copy> copies;
    QList<Blit> blits;

private:
    QList<ScrollBuffers *> m_targets;
};

using ColumnRanges = QList<QPair<int, int>>; // columns from..to-1

const OutputSetup kThreeOutputs{false, true, true, true, false}; // small mirrored, second normal

// A run of the engine on the real buffers with a fake line source and clock.
struct Rig
{
    // Members are built in declaration order, so lines and buffers exist before recorder and
    // engine are handed references to them. The buffer is made tall enough for the tallest line of
    // the script.
    explicit Rig(const QList<int> &heights = kHeights, int spacing = kSpacing, QSize band = kBand,
                 const OutputSetup &setup = {})
        : lines(band.width(), int(heights.size()))
        , buffers(band, ScrollEngine::TallestLine(heights, spacing), QColor(kBackground), setup)
        , recorder({&buffers})
        , engine(recorder, lines)
        , lineCount(int(heights.size()))
    {
        engine.SetLineHeights(heights, spacing);
        // The clock returns now at the moment of each call, so a test moves time by changing now
        // between frames.
        engine.setClock([this] { return now; });
    }

    ScrollState &state() { return engine.state(); }

    // As the prompter's speed commands do.
    void setSpeed(int speed)
    {
        state().SpeedIndex = speed;
        // GetSpeed fills the step sequence and the delay for the index, and the check fails for an
        // index it rejects.
        QVERIFY(clsScrollSpeed().GetSpeed(speed, state().SpeedSteps, state().StepDelay));
    }

    // As the prompter window does when it opens.
    void start(int speed, std::optional<int> cursorLine = std::nullopt)
    {
        setSpeed(speed);
        state().ScrollForward = true;
        // Without a cursor line, the run starts from the top.
        engine.StartRun(lineCount, cursorLine);
    }

    void frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            QVERIFY(engine.RunFrame());
    }

    QString band(PrompterOutput output = PrompterOutput::Primary) const
    {
        return describe(buffers.visibleBandImage(output));
    }

    PatternLines lines;
    OutputBuffer buffers;
    TeeBuffers recorder;
    ScrollEngine engine;
    int lineCount;
    qint64 now = 50000;
};

// What the operator does before a frame of a scripted run.
struct Command
{
    enum Kind
    {
        Speed,   // the speed index becomes `value`
        Reverse, // the direction turns
        Pause,   // pause or resume
        Jump,    // jump to line `value`; -1 past the last line
        Restart, // back to line 0, paused
    };
    // Commands due at the same frame are applied in list order before that frame runs.
    int frame;
    Kind kind;
    int value = 0;
};

// Kept sorted by frame: the replay loop only moves on while the next command's frame is the
// current one, so an entry out of order would never be applied.
const QList<Command> kScript{
    {0, Command::Speed, 12},  {45, Command::Speed, 22},  {90, Command::Reverse},    {120, Command::Pause},
    {128, Command::Pause},    {135, Command::Speed, 39}, {170, Command::Reverse},   {200, Command::Jump, 0},
    {215, Command::Reverse},  {250, Command::Reverse},   {252, Command::Speed, 5},  {290, Command::Jump, 11},
    {296, Command::Pause},    {300, Command::Jump, 3},   {312, Command::Pause},     {340, Command::Jump, -1},
    {360, Command::Jump, 30}, {361, Command::Speed, 40}, {400, Command::Reverse},   {425, Command::Speed, 0},
    {440, Command::Speed, 3}, {470, Command::Reverse},   {471, Command::Speed, 30}, {500, Command::Jump, 7},
    {500, Command::Reverse},  {530, Command::Restart},   {545, Command::Pause},     {546, Command::Speed, 17},
    {580, Command::Reverse},  {600, Command::Speed, 26}, {640, Command::Reverse},   {700, Command::Jump, 1},
};
// Runs 20 frames past the last command, which is at frame 700.
constexpr int kScriptFrames = 720;

// Heights that vary from line to line without a pattern that lines up with the band.
QList<int> variedHeights(int count, int smallest, int largest)
{
    QList<int> heights;
    unsigned seed = 7;
    for (int line = 0; line < count; ++line) {
        // The fixed seed gives the same heights on every run, and unsigned arithmetic wraps. (seed
        // >> 16) % (largest − smallest + 1) lands in smallest..largest inclusive.
        seed = seed * 1103515245u + 12345u;
        heights.append(smallest + int((seed >> 16) % unsigned(largest - smallest + 1)));
    }
    return heights;
}

} // namespace

class ScrollEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void startOfRun_lineZeroRisesFromBelowTheBand_data()
    {
        QTest::addColumn<int>("bandHeight");
        QTest::addColumn<int>("upperLine");  // ScrollPosLineUpper after the first frame
        QTest::addColumn<int>("topVisible"); // TopLineVisible after the first frame's step
        // Blank 30-row lines fill the band above line 0: 7 of them cover 200 rows with 10 to spare,
        // 210 rows take an eighth because the alignment goes on while rows remain (b >= 0).
        QTest::addRow("band of 200 rows") << 200 << -7 << 19;
        QTest::addRow("band of 210 rows") << 210 << -8 << -1;
    }
    void startOfRun_lineZeroRisesFromBelowTheBand()
    {
        QFETCH(int, bandHeight);
        QFETCH(int, upperLine);
        QFETCH(int, topVisible);
        Rig rig(kHeights, kSpacing, QSize(kBand.width(), bandHeight));
        rig.start(4); // one row per frame

        rig.frames(1);
        const int height = kHeights[0] + kSpacing;
        QCOMPARE(rig.lines.requests, QList<Request>({{0, height}}));
        QCOMPARE(rig.recorder.copies, QList<Copy>({{2 * bandHeight + 1, height}}));
        // From the top of the (blank) top frontier line to ten rows below line 0.
        QCOMPARE(rig.recorder.blits, QList<Blit>({{bandHeight - ScrollEngine::BlankLineHeight,
                                                   2 * bandHeight + 1 + height + 10, 1, true}}));
        const ScrollState &st = rig.state();
        QCOMPARE(st.ScrollPosLineUpper, upperLine);
        QCOMPARE(st.TopLineHeight, ScrollEngine::BlankLineHeight);
        // Both rows fit TopLineVisible = 30 − spare − 1: 30 − 10 − 1 = 19, and for 210 rows, where
        // 8 blank lines give 240 rows with 30 to spare, 30 − 30 − 1 = −1.
        QCOMPARE(st.TopLineVisible, topVisible);
        QCOMPARE(st.BottomLineIndex, 0);
        QCOMPARE(st.BottomLineHeight, height);
        QCOMPARE(st.BottomLineVisible, 1);
        // Moved up one row: still just below the band.
        QCOMPARE(rig.band(), u"bg %1"_s.arg(bandHeight));

        rig.frames(1);
        QCOMPARE(rig.band(), u"bg %1 | 0:0-0"_s.arg(bandHeight - 1));
        rig.frames(bandHeight - 1);
        QCOMPARE(rig.band(), stacked(kHeights, kSpacing, 0, bandHeight));
    }

    void speedZero_standsStillWithoutAskingForLines()
    {
        Rig rig;
        rig.start(12);
        rig.frames(100);
        rig.setSpeed(0);
        // The band and the state are captured after one frame at speed 0, and the 50 frames after
        // it must change neither.
        rig.frames(1);
        const QImage band = rig.buffers.visibleBandImage(PrompterOutput::Primary);
        const ScrollState before = rig.state();
        rig.lines.requests.clear();

        rig.frames(50);
        QVERIFY(rig.lines.requests.isEmpty());
        QCOMPARE(rig.buffers.visibleBandImage(PrompterOutput::Primary), band);
        const ScrollState &after = rig.state();
        QCOMPARE(after.ScrollPosLineUpper, before.ScrollPosLineUpper);
        QCOMPARE(after.TopLineVisible, before.TopLineVisible);
        QCOMPARE(after.BottomLineIndex, before.BottomLineIndex);
        QCOMPARE(after.BottomLineVisible, before.BottomLineVisible);
        // Frames are still counted while nothing moves.
        QCOMPARE(after.FrameCount, before.FrameCount + 50);
    }

    void jumpToLine_putsTheLineAtTheTopOfTheBand_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QList<Request>>("firstRequests");
        // A jump to line 0 draws a blank line above the band.
        QTest::addRow("line 0") << 0
                                << QList<Request>{{-1, ScrollEngine::BlankLineHeight},
                                                  {0, kHeights[0] + kSpacing},
                                                  {1, kHeights[1] + kSpacing}};
        // Every jump asks first for the line above the target, then for the target and the line
        // below it.
        QTest::addRow("line 5") << 5
                                << QList<Request>{{4, kHeights[4] + kSpacing},
                                                  {5, kHeights[5] + kSpacing},
                                                  {6, kHeights[6] + kSpacing}};
        QTest::addRow("last line") << 19
                                   << QList<Request>{{18, kHeights[18] + kSpacing},
                                                     {19, kHeights[19] + kSpacing},
                                                     {20, ScrollEngine::BlankLineHeight}};
        // Past the end, all three are blank lines of BlankLineHeight rows.
        QTest::addRow("past the last line") << 25
                                            << QList<Request>{{24, ScrollEngine::BlankLineHeight},
                                                              {25, ScrollEngine::BlankLineHeight},
                                                              {26, ScrollEngine::BlankLineHeight}};
    }
    void jumpToLine_putsTheLineAtTheTopOfTheBand()
    {
        QFETCH(int, line);
        QFETCH(QList<Request>, firstRequests);
        Rig rig(kHeights, kSpacing, kBand, kThreeOutputs);
        rig.start(16);
        rig.frames(120);
        rig.setSpeed(0); // so that the refilled band is seen before it moves
        rig.lines.requests.clear();

        rig.engine.JumpToLine(line);
        rig.frames(1);
        QCOMPARE(rig.lines.requests.mid(0, 3), firstRequests);
        QCOMPARE(rig.state().ScrollPosLineUpper, line - 1);
        QVERIFY(rig.state().ScrollForward);
        QCOMPARE(rig.band(), stacked(kHeights, kSpacing, line, kBand.height()));

        // A mirrored output shows every line reversed left to right, a normal one as it is.
        const QImage primary = rig.buffers.visibleBandImage(PrompterOutput::Primary);
        // mirrored(true, false) flips left to right only.
        QCOMPARE(rig.buffers.visibleBandImage(PrompterOutput::Small), primary.mirrored(true, false));
        QCOMPARE(rig.buffers.visibleBandImage(PrompterOutput::Second), primary);
    }

    void refill_leavesOneBackgroundRowAboveTheFirstAppendedLine_data()
    {
        QTest::addColumn<int>("bandHeight");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("lastRefilled");
        QTest::addRow("last line reaching below the band") << 200 << 3 << 6;
        // Lines 4..7 fill 197 rows exactly: the refill goes on while the filled rows are at most H.
        QTest::addRow("lines filling the band exactly") << 197 << 4 << 8;
    }
    void refill_leavesOneBackgroundRowAboveTheFirstAppendedLine()
    {
        QFETCH(int, bandHeight);
        QFETCH(int, line);
        QFETCH(int, lastRefilled);
        Rig rig(kHeights, kSpacing, QSize(kBand.width(), bandHeight));
        rig.start(12);
        rig.frames(30);
        rig.setSpeed(8); // two rows a frame
        rig.engine.JumpToLine(line);
        rig.lines.requests.clear();
        rig.frames(1);
        // The last line asked for in the jump's frame is the last line of the refill.
        QCOMPARE(rig.lines.requests.last().index, lastRefilled);

        // 80 frames at two rows a frame move the text 160 rows up, which brings the rows below the
        // refill into view.
        rig.frames(80);
        const auto height = [](int index) { return kHeights[index] + kSpacing; };
        // The last refilled line's run may begin at any row but must end at its last row. It must
        // be followed by one background row, then by the next line in full from row 0, then by the
        // line after that.
        const QRegularExpression expected(u"(^| \\| )%1:\\d+-%2 \\| bg 1 \\| %3:0-%4 \\| %5:0-"_s.arg(lastRefilled)
                                              .arg(height(lastRefilled) - 1)
                                              .arg(lastRefilled + 1)
                                              .arg(height(lastRefilled + 1) - 1)
                                              .arg(lastRefilled + 2));
        QVERIFY2(rig.band().contains(expected), qPrintable(rig.band()));
    }

    void backwardAfterJump_theLineAboveKeepsTheOverflowOfTheJump()
    {
        // A jump keeps LineOverflow, and the line above the target is drawn that many rows above
        // the band. Going back shows it with as many background rows below it, and the line above
        // it, placed by the frontier, covers its first rows.
        Rig rig;
        rig.start(0);
        rig.frames(1);
        rig.engine.JumpToLine(3); // its refill leaves line 6 reaching 16 rows below the band
        rig.frames(1);
        QCOMPARE(rig.state().LineOverflow, 16);
        rig.engine.JumpToLine(10);
        rig.frames(1);

        rig.setSpeed(8);
        rig.state().ScrollForward = false;
        rig.frames(60);
        const QString expected =
            u"8:0-%1 | 9:16-%2 | bg 16 | 10:0-"_s.arg(kHeights[8] + kSpacing - 1).arg(kHeights[9] + kSpacing - 1);
        QVERIFY2(rig.band().contains(expected), qPrintable(rig.band()));
    }

    void pausedFrames_stillDrawTheFrontierLine()
    {
        // The frame in which line 1 is asked for at two rows a frame.
        Rig probe;
        probe.start(8);
        int frame = 0;
        while (probe.lines.requests.size() < 2 && frame < 500) {
            probe.frames(1);
            ++frame;
        }
        QCOMPARE(probe.lines.requests.size(), 2);

        Rig paused;
        paused.start(8);
        paused.frames(frame - 1);
        const QImage band = paused.buffers.visibleBandImage(PrompterOutput::Primary);
        paused.state().ScrollPaused = true;
        paused.frames(5);
        // The paused frames made the same requests as the probe, yet moved nothing on screen.
        QCOMPARE(paused.lines.requests, probe.lines.requests);
        QCOMPARE(paused.buffers.visibleBandImage(PrompterOutput::Primary), band);

        // Resuming goes on as if the pause had not been.
        paused.state().ScrollPaused = false;
        paused.frames(60);
        Rig steady;
        steady.start(8);
        // The same number of moving frames as the paused rig, without the pause.
        steady.frames(frame - 1 + 60);
        QCOMPARE(paused.buffers.visibleBandImage(PrompterOutput::Primary),
                 steady.buffers.visibleBandImage(PrompterOutput::Primary));
        QCOMPARE(paused.lines.requests, steady.lines.requests);
    }

    void reversing_asksForTheLinesAboveAndMovesTheTextDown()
    {
        Rig rig;
        rig.start(16); // four rows a frame
        rig.frames(150);
        const int upper = rig.state().ScrollPosLineUpper;
        const int bottom = rig.state().BottomLineIndex;
        rig.lines.requests.clear();

        rig.state().ScrollForward = false;
        QImage previous = rig.buffers.visibleBandImage(PrompterOutput::Primary);
        for (int frame = 1; frame <= 60; ++frame) {
            rig.frames(1);
            const QImage band = rig.buffers.visibleBandImage(PrompterOutput::Primary);
            // Each backward frame must move the whole band down by four rows: its rows from 4 on
            // equal the previous frame's first 196 rows.
            QVERIFY2(band.copy(0, 4, kBand.width(), kBand.height() - 4) ==
                         previous.copy(0, 0, kBand.width(), kBand.height() - 4),
                     qPrintable(u"frame %1 back"_s.arg(frame)));
            previous = band;
        }
        QVERIFY(!rig.lines.requests.isEmpty());
        // Lines are asked for one by one going up, starting just above the line that was at the
        // top.
        for (int at = 0; at < rig.lines.requests.size(); ++at)
            QCOMPARE(rig.lines.requests.at(at).index, upper - 1 - at);
        QVERIFY(rig.state().BottomLineIndex < bottom);
    }

    void scrollPosLineUpper_namesTheLineAtTheTopOfTheBand_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addRow("a row most frames") << 5;
        QTest::addRow("five or six rows a frame") << 22;
        QTest::addRow("ten rows a frame") << 40;
    }
    void scrollPosLineUpper_namesTheLineAtTheTopOfTheBand()
    {
        // What the editor's caret is put on after the run.
        QFETCH(int, speed);
        Rig rig;
        rig.start(speed);
        for (int frame = 1; frame <= 400; ++frame) {
            rig.frames(1);
            const QRgb top = rig.buffers.visibleBandImage(PrompterOutput::Primary).pixel(0, 0);
            // Red holds the line index, which fits in one byte for these 20 lines.
            if ((qBlue(top) & 0xC0) != 0) // not a blank line
                QVERIFY2(qRed(top) == rig.state().ScrollPosLineUpper, qPrintable(u"frame %1"_s.arg(frame)));
        }
        // Makes sure the run passed several lines, so the check was made on more than the first
        // ones.
        QVERIFY(rig.state().ScrollPosLineUpper > 3);
    }

    void runFromSelectedCursor_startsWithTheCursorLineAtTheTop_data()
    {
        QTest::addColumn<int>("cursorLine");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("firstRow"); // row of the cursor's line at the top of the band
        QTest::addRow("line 6, standing") << 6 << 0 << 0;
        QTest::addRow("line 6, two rows a frame") << 6 << 8 << 2;
        QTest::addRow("line 0") << 0 << 0 << 0;
    }
    void runFromSelectedCursor_startsWithTheCursorLineAtTheTop()
    {
        QFETCH(int, cursorLine);
        QFETCH(int, speed);
        QFETCH(int, firstRow);
        Rig rig;
        rig.start(speed, cursorLine);
        rig.frames(1);
        const auto height = [](int line) {
            return line < 0 ? ScrollEngine::BlankLineHeight : kHeights[line] + kSpacing;
        };
        QCOMPARE(rig.lines.requests.mid(0, 2),
                 QList<Request>({{cursorLine - 1, height(cursorLine - 1)}, {cursorLine, height(cursorLine)}}));
        QCOMPARE(rig.state().ScrollPosLineUpper, cursorLine - 1);
        QVERIFY(rig.state().ScrollForward);
        // At speed 8 the first frame has already moved two rows, so the cursor's line starts at
        // its row 2; standing still, it starts at row 0.
        QVERIFY2(rig.band().startsWith(u"%1:%2-%3 | "_s.arg(cursorLine).arg(firstRow).arg(height(cursorLine) - 1)),
                 qPrintable(rig.band()));
    }

    void frameRate_countsTheFramesOfTheLastSecond_data()
    {
        QTest::addColumn<int>("interval"); // milliseconds between frames
        QTest::addColumn<int>("frames");
        QTest::addColumn<QString>("expected");
        QTest::addRow("first frame") << 16 << 1 << u"Last FrameRate : 0 fps"_s;
        QTest::addRow("16 ms apart") << 16 << 64 << u"Last FrameRate : 63 fps"_s;
        QTest::addRow("40 ms apart") << 40 << 26 << u"Last FrameRate : 25 fps"_s;
        QTest::addRow("a second apart") << 1000 << 3 << u"Last FrameRate : 1 fps"_s;
    }
    void frameRate_countsTheFramesOfTheLastSecond()
    {
        QFETCH(int, interval);
        QFETCH(int, frames);
        QFETCH(QString, expected);
        Rig rig;
        rig.start(12);
        for (int frame = 0; frame < frames; ++frame) {
            rig.frames(1);
            // Time moves after each frame, so frame k runs at the start time plus k intervals.
            rig.now += interval;
        }
        QCOMPARE(rig.state().FrameRateText, expected);
    }

    // The pedal read through the device layer, a report at a time, as the prompter reads it.
    void pedal_pausesOnReleaseAndStepsTheSpeed_data()
    {
        QTest::addColumn<int>("sensitivity");
        QTest::addColumn<bool>("paused");
        // What the pedal sends before each frame: L, C, R (that pedal down), B (left and right),
        // N (all up), . (nothing new), t (a centre tap, pressed and let go within one tick of the
        // main window's timer, which drained both), - (unplugged).
        QTest::addColumn<QString>("reports");
        QTest::addColumn<QString>("changes"); // + faster, - slower
        QTest::addColumn<bool>("pausedAfter");
        // A held side pedal steps once every sensitivity + 1 frames: 5 frames at sensitivity 1
        // give two steps, 11 frames at sensitivity 10 give one, and 10 frames give none.
        QTest::addRow("sensitivity 1: every second frame") << 1 << false << u"L...."_s << u"++"_s << false;
        QTest::addRow("sensitivity 10: every eleventh frame") << 10 << false << u"L.........."_s << u"+"_s << false;
        QTest::addRow("sensitivity 10: not on the tenth") << 10 << false << u"L........."_s << QString() << false;
        // Held frames count on across a release: 3 frames of L, 2 up and 3 more of L make 6 held
        // frames, and the sixth gives one step at sensitivity 5.
        QTest::addRow("letting go keeps the count") << 5 << false << u"L..N.L.."_s << u"+"_s << false;
        QTest::addRow("right steps slower") << 2 << false << u"R....."_s << u"--"_s << false;
        QTest::addRow("left and right is left") << 1 << false << u"B..."_s << u"++"_s << false;
        QTest::addRow("left resumes") << 1 << true << u"L"_s << QString() << false;
        // The centre pedal toggles the pause once it is let go. Unplugging counts as letting go,
        // and a tap drained within one tick still toggles.
        QTest::addRow("centre acts once, when let go") << 1 << false << u"C...N..."_s << QString() << true;
        QTest::addRow("centre still held") << 1 << false << u"C..."_s << QString() << false;
        QTest::addRow("centre twice resumes") << 1 << false << u"CNCN"_s << QString() << false;
        QTest::addRow("a tap shorter than a tick") << 1 << false << u"t.."_s << QString() << true;
        QTest::addRow("unplugged with the centre down") << 1 << false << u"C.-.."_s << QString() << true;
        QTest::addRow("unplugged with the left down") << 1 << false << u"L-..."_s << QString() << false;
    }
    void pedal_pausesOnReleaseAndStepsTheSpeed()
    {
        QFETCH(int, sensitivity);
        QFETCH(bool, paused);
        QFETCH(QString, reports);
        QFETCH(QString, changes);
        QFETCH(bool, pausedAfter);
        FakePie device;
        modFootPedal pedal(&device);
        // The fake device must enumerate and open before any report is read.
        QVERIFY(pedal.EnumeratePedals() && pedal.OpenPedal());
        Rig rig;
        QString changed;
        rig.engine.setPedalReader([&pedal] { return PedalStateOfReading(pedal.ReadPedal()); });
        rig.engine.setChangeSpeed([&changed](bool increase) { changed += increase ? u'+' : u'-'; });
        rig.engine.setFootSensitivity(sensitivity);
        rig.start(12);
        // Set after start, so the row decides whether the run begins paused.
        rig.state().ScrollPaused = paused;
        // B is 5 = 1 + 4, the left and right bits together.
        const QHash<QChar, quint8> pedalBits{{u'N', 0}, {u'L', 1}, {u'C', 2}, {u'R', 4}, {u'B', 5}};
        for (const QChar report : reports) {
            if (report == u'-') {
                device.unplugged = true;
            } else if (report == u't') {
                device.send(2);
                device.send(0);
                pedal.CollectReports();
            } else if (pedalBits.contains(report)) {
                device.send(pedalBits[report]);
            }
            // One frame per character, run after that character's report.
            rig.frames(1);
        }
        QCOMPARE(changed, changes);
        QCOMPARE(rig.state().ScrollPaused, pausedAfter);
    }

    void selectStep_walksTheSpeedSequence_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("switchAfter"); // frames before the speed becomes `switchTo`
        QTest::addColumn<int>("switchTo");
        QTest::addColumn<QList<int>>("steps");
        QTest::addRow("speed 1") << 1 << -1 << 0 << QList<int>{0, 0, 1, 0, 0, 0, 1, 0};
        QTest::addRow("speed 5") << 5 << -1 << 0 << QList<int>{1, 1, 2, 1, 1, 1, 2, 1};
        QTest::addRow("speed 39") << 39 << -1 << 0 << QList<int>{10, 9, 10, 9};
        // The position carries across the switch: calls 3, 4 and 5 take places 3, 4 and 5 of speed
        // 39's repeating 10, 9, 10, 9, which gives 9, 10, 9.
        QTest::addRow("a shorter sequence wraps") << 5 << 3 << 39 << QList<int>{1, 1, 2, 9, 10, 9};
    }
    void selectStep_walksTheSpeedSequence()
    {
        QFETCH(int, speed);
        QFETCH(int, switchAfter);
        QFETCH(int, switchTo);
        QFETCH(QList<int>, steps);
        Rig rig;
        rig.start(speed);
        QList<int> taken;
        for (int frame = 0; frame < steps.size(); ++frame) {
            if (frame == switchAfter)
                rig.setSpeed(switchTo);
            // SelectStep is called directly, without RunFrame, so only the choice of step is
            // exercised.
            rig.engine.SelectStep();
            taken.append(rig.state().ScrollStep);
        }
        QCOMPARE(taken, steps);
    }

    void buffers_showTheBandOfTheReferenceModelEveryFrame_data()
    {
        QTest::addColumn<QList<int>>("heights");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<QSize>("band");
        QTest::addColumn<int>("cursorLine"); // -1: the run starts from the top
        const QList<int> varied = variedHeights(40, 20, 75);
        QTest::addRow("varied lines") << varied << 6 << QSize(48, 160) << -1;
        QTest::addRow("varied lines, from the cursor") << varied << 6 << QSize(48, 160) << 9;
        // Lines shorter than the step: the bottom frontier falls behind and the rows the blit
        // leaves behind come into view.
        QTest::addRow("lines of a few rows") << variedHeights(90, 1, 5) << 0 << QSize(40, 120) << -1;
        // Taller than the band: the blit window reaches past the top and the bottom of the buffer.
        QTest::addRow("lines taller than the band")
            << QList<int>{20, 300, 45, 170, 35, 500, 60, 25, 250, 40, 90, 30, 410, 55} << 3 << QSize(40, 160) << -1;
    }
    void buffers_showTheBandOfTheReferenceModelEveryFrame()
    {
        QFETCH(QList<int>, heights);
        QFETCH(int, spacing);
        QFETCH(QSize, band);
        QFETCH(int, cursorLine);
        const OutputSetup setup{false, true, true, true, true}; // primary normal, the other two mirrored
        const QList<PrompterOutput> outputs{PrompterOutput::Primary, PrompterOutput::Small, PrompterOutput::Second};
        ReferenceBands reference(band, QColor(kBackground), setup);
        OutputBuffer buffers(band, ScrollEngine::TallestLine(heights, spacing), QColor(kBackground), setup);
        // Every call reaches both the reference model and the real buffers, so their bands can be
        // compared frame by frame.
        TeeBuffers both({&reference, &buffers});
        const int lineCount = int(heights.size());
        PatternLines lines(band.width(), lineCount);
        ScrollEngine engine(both, lines);
        engine.SetLineHeights(heights, spacing);
        ScrollState &st = engine.state();

        auto setSpeed = [&st](int speed) {
            st.SpeedIndex = speed;
            clsScrollSpeed().GetSpeed(speed, st.SpeedSteps, st.StepDelay);
        };
        setSpeed(12);
        st.ScrollForward = true;
        engine.StartRun(lineCount, cursorLine < 0 ? std::nullopt : std::optional<int>(cursorLine));

        QHash<PrompterOutput, QImage> shown;
        qsizetype next = 0;
        for (int frame = 0; frame < kScriptFrames; ++frame) {
            // Commands due at this frame are applied before it runs.
            for (; next < kScript.size() && kScript.at(next).frame == frame; ++next) {
                const Command &command = kScript.at(next);
                switch (command.kind) {
                case Command::Speed:
                    setSpeed(command.value);
                    break;
                case Command::Reverse:
                    st.ScrollForward = !st.ScrollForward;
                    break;
                case Command::Pause:
                    st.ScrollPaused = !st.ScrollPaused;
                    break;
                case Command::Jump:
                    // −1 jumps three lines past the end, and other targets are capped at lineCount
                    // − 2, so a jump to 30 becomes 12 for the 14 lines of the tall script.
                    engine.JumpToLine(command.value < 0 ? lineCount + 3 : std::min(command.value, lineCount - 2));
                    break;
                case Command::Restart:
                    engine.JumpToLine(0);
                    st.ScrollPaused = true;
                    break;
                }
            }
            // Read before the frame, to tell afterwards whether the frame changed the band.
            const quint64 revision = buffers.bandRevision();
            QVERIFY(engine.RunFrame());
            for (const PrompterOutput output : outputs) {
                const QImage expected = reference.visibleBandImage(output);
                const QImage actual = buffers.visibleBandImage(output);
                // A frame that leaves the revision needs no presenting: its band is the last one.
                if (buffers.bandRevision() == revision)
                    QVERIFY2(actual == shown[output], qPrintable(u"frame %1"_s.arg(frame)));
                // Kept per output for the next frame's check of an unchanged revision.
                shown[output] = actual;
                if (actual == expected)
                    continue;
                // On a mismatch, the first differing row is found by comparing scan lines byte for
                // byte, and it is reported with both bands as text.
                int row = 0;
                for (; row < band.height(); ++row) {
                    if (std::memcmp(actual.constScanLine(row), expected.constScanLine(row),
                                    size_t(band.width()) * sizeof(QRgb)) != 0)
                        break;
                }
                QFAIL(qPrintable(u"frame %1, output %2: band row %3 differs\nexpected %4\nactual   %5"_s.arg(frame)
                                     .arg(int(output))
                                     .arg(row)
                                     .arg(describe(expected), describe(actual))));
            }
        }
    }

    // A frame repaints only the columns that text has reached: every other pixel of every line
    // drawn so far is background.
    void contentTarget_coversTheColumnsTextHasReached_data()
    {
        QTest::addColumn<ColumnRanges>("lines"); // columns from..to-1 of each line's text
        QTest::addColumn<QRect>("target");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<QRect>("expected");
        const ColumnRanges two{{10, 30}, {5, 20}};
        const QRect band(QPoint(0, 0), kBand);
        QTest::addRow("nothing drawn") << ColumnRanges{} << band << false << QRect();
        // Lines with no text columns leave nothing to repaint.
        QTest::addRow("blank lines") << ColumnRanges{{0, 0}, {0, 0}} << band << false << QRect();
        // The text spans columns 5 to 29, and the expected rectangle runs from 4 to 30, one column
        // wider on each side and over the full band height.
        QTest::addRow("two lines") << two << band << false << QRect(4, 0, 27, 200);
        // Mirrored, columns 4 to 30 become 63 − 30 = 33 to 63 − 4 = 59.
        QTest::addRow("mirrored") << two << band << true << QRect(33, 0, 27, 200);
        QTest::addRow("moved") << two << band.translated(100, 7) << false << QRect(104, 7, 27, 200);
        QTest::addRow("half size") << two << QRect(100, 10, 32, 100) << false << QRect(101, 10, 15, 100);
        // Text across the full width gives the whole target, with no column beyond its edges.
        QTest::addRow("full width") << ColumnRanges{{0, 64}} << band << false << band;
    }
    void contentTarget_coversTheColumnsTextHasReached()
    {
        QFETCH(ColumnRanges, lines);
        QFETCH(QRect, target);
        QFETCH(bool, mirrored);
        OutputSetup setup;
        setup.primaryMirrored = mirrored;
        // Lines in this buffer may be up to 60 rows tall, which is enough for the 20-row lines
        // used here.
        OutputBuffer buffers(kBand, 60, QColor(kBackground), setup);
        // Lines are copied one after another from row 200 on, each 20 rows tall with its text on
        // row 7.
        int y = kBand.height();
        for (const auto &[from, to] : lines) {
            QImage line(kBand.width(), 20, QImage::Format_RGB32);
            line.fill(kBackground);
            for (int x = from; x < to; ++x)
                line.setPixel(x, 7, qRgb(255, 255, 255));
            buffers.CopyLineToOutputs(y, 20, line);
            y += 20;
        }
        QTEST(buffers.ContentTarget(target, PrompterOutput::Primary), "expected");
    }

    void presentVisibleBand_drawsTheBandAsOneImage_data()
    {
        QTest::addColumn<QSize>("targetSize"); // in device pixels
        QTest::addColumn<QRect>("target");
        QTest::addColumn<qreal>("ratio"); // the target's device pixel ratio
        QTest::addRow("the band's size") << kBand << QRect(QPoint(0, 0), kBand) << 1.0;
        QTest::addRow("moved") << QSize(90, 230) << QRect(QPoint(17, 9), kBand) << 1.0;
        QTest::addRow("partly outside") << QSize(90, 230) << QRect(QPoint(40, -7), kBand) << 1.0;
        // The target is in logical pixels: 74 × 220 device pixels at ratio 2 are 37 × 110, which
        // holds half the band at (3, 5).
        QTest::addRow("two device pixels per pixel") << kBand + QSize(10, 20) << QRect(QPoint(3, 5), kBand / 2) << 2.0;
        QTest::addRow("quarter size") << QSize(32, 100) << QRect(0, 0, 32, 100) << 1.0;
        QTest::addRow("shrunk unevenly") << QSize(60, 140) << QRect(5, 3, 41, 133) << 1.0;
        QTest::addRow("stretched") << QSize(100, 320) << QRect(0, 0, 100, 310) << 1.0;
    }
    void presentVisibleBand_drawsTheBandAsOneImage()
    {
        QFETCH(QSize, targetSize);
        QFETCH(QRect, target);
        QFETCH(qreal, ratio);
        Rig rig(kHeights, kSpacing, kBand, kThreeOutputs);
        rig.start(37);
        int wrapped = 0;
        for (int frame = 0; frame < 120; ++frame) {
            rig.frames(1);
            for (const PrompterOutput output : {PrompterOutput::Primary, PrompterOutput::Small}) {
                // Counts the frames in which the band comes back with a lower image, so the final
                // check proves that such frames were compared.
                wrapped += rig.buffers.visibleBand(output).lower.isNull() ? 0 : 1;
                QImage presented(targetSize, QImage::Format_RGB32);
                presented.fill(Qt::white);
                presented.setDevicePixelRatio(ratio);
                // Copied before any painting, so both images start white with the same ratio.
                QImage expected = presented;
                {
                    QPainter painter(&presented);
                    rig.buffers.PresentVisibleBand(painter, target, output);
                }
                {
                    QPainter painter(&expected);
                    // The expected image draws the whole visible band as one image into the same
                    // target.
                    painter.drawImage(target, rig.buffers.visibleBandImage(output));
                }
                QVERIFY2(presented == expected, qPrintable(u"frame %1"_s.arg(frame)));
            }
        }
        QVERIFY(wrapped > 0);
    }
};

QTEST_GUILESS_MAIN(ScrollEngineTest)
#include "tst_scrollengine.moc"
