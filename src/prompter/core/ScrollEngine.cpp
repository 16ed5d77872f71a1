/*
 * Runs the prompter's scroll loop over a band three screens high. Each RunFrame picks the step
 * from the speed sequence and lets the pedal change the speed or pause. RenderFrame then advances
 * the two frontier lines, draws at most one new line into the staging band the text moves into (a
 * whole screen after a jump) and blits the band. All run state lives in ScrollState, which
 * commands change between frames. A frontier height of 0 means that line still has to be drawn.
 */
#include "ScrollEngine.h"

#include <algorithm>
#include <chrono>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

qint64 steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

ScrollEngine::ScrollEngine(ScrollBuffers &buffers, LineSource &lines)
    : m_buffers(buffers)
    , m_lines(lines)
    , m_H(buffers.BandHeight())
    , m_clock(&steadyMilliseconds)
{
}

void ScrollEngine::SetLineHeights(QList<int> InLineHeight, int LineSpacing, int blankLineHeight)
{
    m_lineHeights = std::move(InLineHeight);
    m_lineSpacing = LineSpacing;
    m_blankLineHeight = blankLineHeight;
}

int ScrollEngine::LineHeight(int index) const
{
    // Index -1 and LastLineIndex + 1 are the blank lines around the script. An index past the
    // table's end gets 0 from value(), so only LineSpacing counts.
    if (index < 0 || index > m_state.LastLineIndex)
        return m_blankLineHeight;
    // A line of no rows would stall the refill and the frontier alignment; a captured line is
    // never that small.
    return std::max(1, m_lineHeights.value(index) + m_lineSpacing);
}

int ScrollEngine::TallestLine(const QList<int> &InLineHeight, int LineSpacing, int blankLineHeight)
{
    int tallest = blankLineHeight;
    for (const int height : InLineHeight)
        tallest = std::max(tallest, height + LineSpacing);
    return tallest;
}

void ScrollEngine::setClock(Clock clock)
{
    // An empty clock falls back to the steady one, so CountFrame can always call it.
    m_clock = clock ? std::move(clock) : Clock(&steadyMilliseconds);
}

void ScrollEngine::setPedalReader(PedalReader reader)
{
    m_pedal = std::move(reader);
}

void ScrollEngine::setChangeSpeed(SpeedChange changeSpeed)
{
    m_changeSpeed = std::move(changeSpeed);
}

void ScrollEngine::setFootSensitivity(int sldFootSens)
{
    m_footSensitivity = sldFootSens;
}

void ScrollEngine::StartRun(int lineCount, std::optional<int> cursorLine)
{
    ScrollState &st = m_state;
    // The first frame draws before any frontier moves, since the frontiers start from zero.
    st.SkipFrontierUpdate = true;
    st.LastLineIndex = lineCount - 1;
    st.BottomLineIndex = 0;
    st.BottomLineHeight = 0;
    st.BottomLineVisible = 0;
    st.TopLineHeight = 0;
    st.TopLineVisible = 0;
    st.ScrollPosLineUpper = 0;
    st.FrontiersAligned = false;

    if (cursorLine) {
        // As after a jump: the line above the cursor's line is drawn above the band, the band is
        // refilled from the cursor's line and the text then moves forward.
        st.ScrollPosLineUpper = *cursorLine - 1;
        st.ScrollForward = false;
        st.RefillPending = true;
        st.DirectionAfterRefill = true;
    }

    m_buffers.ClearBuffers();

    st.PedalCenterDown = false;
    st.PedalCenterLatched = false;
    st.DisplayActive = true;
    st.Prompting = true;
    st.ScrollPaused = false;
    st.StepCursor = 1;
}

bool ScrollEngine::RunFrame()
{
    if (!m_state.Prompting)
        return false;
    SelectStep();
    HandlePedal();
    m_state.LinesDrawn = false;
    const bool rendered = RenderFrame();
    CountFrame();
    return rendered;
}

void ScrollEngine::SelectStep()
{
    ScrollState &st = m_state;
    // Each entry is held StepDelay + 1 frames: with StepDelay 2, the step changes every third
    // frame.
    st.StepFrames += 1;
    if (st.StepFrames <= st.StepDelay)
        return;
    // Entry 0 is unused: with four entries the cursor cycles 1, 2, 3. An empty list gives -1 and a
    // step of 0.
    const int upperBound = int(st.SpeedSteps.size()) - 1;
    st.StepCursor += 1;
    if (st.StepCursor > upperBound)
        st.StepCursor = 1;
    // Before the first GetSpeed there is no sequence: the text stands.
    st.ScrollStep = st.StepCursor <= upperBound ? st.SpeedSteps.at(st.StepCursor) : 0;
    st.StepFrames = 0;
}

void ScrollEngine::HandlePedal()
{
    const PedalState reading = m_pedal ? m_pedal() : PedalState::NoPedal;
    if (reading == PedalState::NoPedal)
        return;

    ScrollState &st = m_state;
    st.PedalCenterDown = false;
    switch (reading) {
    case PedalState::Left:
    case PedalState::Right:
        st.ScrollPaused = false;
        // Left increases and Right decreases. With sensitivity 1, the speed changes on every
        // second frame the pedal is held.
        st.PedalRepeat = qint16(st.PedalRepeat + 1);
        if (st.PedalRepeat > m_footSensitivity) {
            if (m_changeSpeed)
                m_changeSpeed(reading == PedalState::Left);
            st.PedalRepeat = 0;
        }
        break;
    case PedalState::Center:
        st.PedalCenterDown = true;
        st.PedalCenterLatched = true;
        break;
    case PedalState::None:
    case PedalState::NoPedal:
        break;
    }
    // The centre pedal pauses or resumes when it is let go.
    if (!st.PedalCenterDown && st.PedalCenterLatched) {
        st.ScrollPaused = !st.ScrollPaused;
        st.PedalCenterLatched = false;
    }
}

bool ScrollEngine::RenderFrame()
{
    ScrollState &st = m_state;
    if (!st.DisplayActive)
        return false;

    // The frontiers run one step ahead of the movement: a line is asked for before the step that
    // would bring the rows below (or above) it into view.
    if (!st.SkipFrontierUpdate) {
        if (st.ScrollForward) {
            // Moving forward, the bottom line is passed once a step would exceed its remaining
            // rows. With h 40, visible 35 and step 10, overflow is 5, and the next line starts at
            // visible −5 and is drawn this frame.
            if (st.BottomLineHeight < st.BottomLineVisible + st.ScrollStep) {
                st.LineOverflow = st.BottomLineHeight - st.BottomLineVisible;
                st.BottomLineIndex += 1;
                st.BottomLineVisible -= st.BottomLineHeight;
                st.BottomLineHeight = 0;
            }
            // The top line leaves once the step would take more rows than it still shows. Its
            // successor's height is taken at once, since that line is already in the band.
            if (st.TopLineVisible - st.ScrollStep < 0) {
                st.ScrollPosLineUpper += 1;
                st.TopLineHeight = LineHeight(st.ScrollPosLineUpper);
                st.TopLineVisible += st.TopLineHeight;
            }
        } else {
            // Moving backward mirrors both cases: the new top line is drawn and the new bottom one
            // only counted.
            if (st.BottomLineVisible - st.ScrollStep < 0) {
                st.BottomLineIndex -= 1;
                st.BottomLineHeight = LineHeight(st.BottomLineIndex);
                st.BottomLineVisible += st.BottomLineHeight;
            }
            if (st.TopLineHeight < st.TopLineVisible + st.ScrollStep) {
                st.LineOverflow = st.TopLineHeight - st.TopLineVisible;
                st.ScrollPosLineUpper -= 1;
                st.TopLineVisible -= st.TopLineHeight;
                st.TopLineHeight = 0;
            }
        }
    }
    st.SkipFrontierUpdate = false;

    // After a jump, the line above the band is drawn first (ScrollForward is still false), then
    // the band, then the direction turns forward again. LineOverflow becomes the bottom frontier's
    // rows past the band.
    if (st.RefillPending) {
        DrawTopLine();
        RefillScreen();
        st.ScrollForward = st.DirectionAfterRefill;
        st.LineOverflow = st.BottomLineHeight - st.BottomLineVisible;
        DrawBottomLine();
        st.RefillPending = false;
    } else {
        // Each draws only in its own direction.
        DrawTopLine();
        DrawBottomLine();
    }

    // While paused, the frontier counts and the pixels stay as they are, but lines may still be
    // drawn.
    if (!st.ScrollPaused) {
        if (st.ScrollForward) {
            st.BottomLineVisible += st.ScrollStep;
            st.TopLineVisible -= st.ScrollStep;
        } else {
            st.BottomLineVisible -= st.ScrollStep;
            st.TopLineVisible += st.ScrollStep;
        }
        // Only the rows from the top frontier line down to LargestStep rows below the bottom
        // frontier line move.
        const int top = m_H - st.TopLineHeight;
        const int bottom = 2 * m_H + 1 + st.BottomLineHeight + LargestStep;
        m_buffers.ScrollBand(top, bottom, st.ScrollStep, st.ScrollForward);
    }
    return true;
}

void ScrollEngine::CountFrame()
{
    ScrollState &st = m_state;
    const qint64 now = m_clock();
    // The frame that ends a one-second window publishes its count and starts the new window.
    if (now - st.FrameRateTick >= 1000) {
        st.FrameRateTick = now;
        st.LastFrameRate = st.FrameCount;
        st.FrameCount = 0;
        st.FrameRateText = u"Last FrameRate : "_s + QString::number(st.LastFrameRate) + u" fps"_s;
    }
    st.FrameCount += 1;
}

void ScrollEngine::JumpToLine(int line)
{
    ScrollState &st = m_state;
    st.ScrollPosLineUpper = 0;
    st.BottomLineIndex = 0;
    st.BottomLineHeight = 0;
    st.BottomLineVisible = 0;
    st.TopLineHeight = 0;
    st.TopLineVisible = 0;
    st.FrontiersAligned = false;
    st.SkipFrontierUpdate = true;
    // False so that the refill's DrawTopLine draws line − 1 above the band. JumpToLine(0)
    // therefore puts a blank line there.
    st.ScrollForward = false;
    st.ScrollPosLineUpper = line - 1;
    st.RefillPending = true;
    st.DirectionAfterRefill = true;
    // Cleared so that nothing of the old position stays in any output.
    m_buffers.ClearBuffers();
}

void ScrollEngine::StopRun()
{
    m_state.Prompting = false;
    m_state.DisplayActive = false;
}

void ScrollEngine::DrawBottomLine()
{
    ScrollState &st = m_state;
    // Only moving forward, and only while the bottom line's height is still 0.
    if (st.BottomLineHeight != 0 || !st.ScrollForward)
        return;
    const int index = st.BottomLineIndex;
    const int height = LineHeight(index);
    const QImage line = m_lines.renderLine(index, height);
    st.BottomLineHeight = height;
    // One row below 2H + LineOverflow: after a refill this leaves one background row above the
    // first appended line; the lines after it follow on without a gap.
    m_buffers.CopyLineToOutputs(2 * m_H + st.LineOverflow + 1, height, line);
    if (!st.FrontiersAligned) {
        AlignFrontiers(AlignFrom::Bottom);
        st.FrontiersAligned = true;
    }
    st.LinesDrawn = true;
}

void ScrollEngine::DrawTopLine()
{
    ScrollState &st = m_state;
    if (st.TopLineHeight != 0 || st.ScrollForward)
        return;
    const int index = st.ScrollPosLineUpper;
    const int height = LineHeight(index);
    const QImage line = m_lines.renderLine(index, height);
    st.TopLineHeight = height;
    // The new line ends where the previous top line begins.
    m_buffers.CopyLineToOutputs(m_H - st.LineOverflow - height, height, line);
    if (!st.FrontiersAligned) {
        AlignFrontiers(AlignFrom::Top);
        st.FrontiersAligned = true;
    }
    st.LinesDrawn = true;
}

void ScrollEngine::RefillScreen()
{
    // The visible band from its top with the lines after ScrollPosLineUpper; the last one reaches
    // into the lower staging band.
    int index = m_state.ScrollPosLineUpper;
    int filled = 0;
    // Stops once more than H rows are filled. With H 100 and lines of 40, it draws three lines,
    // the third at rows 180..219, twenty rows into the lower staging band.
    while (filled <= m_H) {
        index += 1;
        const int height = LineHeight(index);
        const QImage line = m_lines.renderLine(index, height);
        filled += height;
        m_buffers.CopyLineToOutputs(m_H + filled - height, height, line);
    }
    m_state.LinesDrawn = true;
}

void ScrollEngine::AlignFrontiers(AlignFrom from)
{
    ScrollState &st = m_state;
    if (from == AlignFrom::Bottom) {
        // Walks up from the bottom line until the rows above it are used up. With H 100, bottom
        // visible 0 and blank lines of 30, the top frontier is line −4 with 10 rows visible.
        st.ScrollPosLineUpper = st.BottomLineIndex;
        int rows = m_H - st.BottomLineVisible;
        while (rows >= 0) {
            st.ScrollPosLineUpper -= 1;
            st.TopLineHeight = LineHeight(st.ScrollPosLineUpper);
            rows -= st.TopLineHeight;
        }
        st.TopLineVisible = rows + st.TopLineHeight;
    } else {
        // Walks down from the top line until more than H rows are counted, covering the same lines
        // RefillScreen draws. BottomLineVisible is the part of the last line inside the band.
        st.BottomLineIndex = st.ScrollPosLineUpper;
        int rows = st.TopLineVisible;
        while (rows <= m_H) {
            st.BottomLineIndex += 1;
            st.BottomLineHeight = LineHeight(st.BottomLineIndex);
            rows += st.BottomLineHeight;
        }
        st.BottomLineVisible = m_H + st.BottomLineHeight - rows;
    }
}
