#pragma once

#include "PedalState.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// Draws the script's display lines for the scroll loop, in device pixels.
class LineSource
{
public:
    virtual ~LineSource() = default;

    // Display line `index` as an image of the band's width W and `height` rows: the background over
    // the whole height (the LineSpacing rows included) with the line's text at the top left. For an
    // index outside 0..LastLineIndex, a blank line of background (the loop asks for 30 rows then).
    virtual QImage renderLine(int index, int height) = 0;
};

// The buffers of a run's outputs as the scroll loop sees them: for each output a band W wide and
// 3H high whose rows H..2H-1 are shown, rows 0..H-1 and 2H..3H-1 being the staging bands that
// lines enter through. Rows are device pixels.
class ScrollBuffers
{
public:
    virtual ~ScrollBuffers() = default;

    // H: the rows of the visible band.
    virtual int BandHeight() const = 0;
    // Paints every row of every output with the background.
    virtual void ClearBuffers() = 0;
    // Copies rows 0..h-1 of `line` to rows y..y+h-1 of every output, left to right reversed on a
    // mirrored output; rows outside 0..3H-1 are dropped.
    virtual void CopyLineToOutputs(int y, int h, const QImage &line) = 0;
    // The scroll blit. Forward, the rows top..bottom-1 move up by `step` to top-step..bottom-step-1;
    // backward, the rows top-step..bottom-step-1 move down by `step` to top..bottom-1. The rows that
    // are only a source keep what they had, and so does every row outside; a row whose source or
    // destination lies outside 0..3H-1 is not copied.
    virtual void ScrollBand(int top, int bottom, int step, bool forward) = 0;
};

// The state of a prompting run, named as the prompter's frame loop names it. Everything is zero,
// false or empty until a run starts.
struct ScrollState
{
    bool Prompting = false;     // the frame loop runs while true; commands end the run by clearing it
    bool DisplayActive = false; // RenderFrame does nothing while false
    bool ScrollPaused = false;  // no movement; the frontier lines are still drawn
    bool ScrollForward = false; // true: the text moves up (reading on); false: down
    int SpeedIndex = 0;         // 0..40
    QList<int> SpeedSteps;      // the step sequence of clsScrollSpeed::GetSpeed, entries 1..k
    int StepDelay = 0;          // frames each entry is held beyond the first
    int StepCursor = 0;         // 1-based position in SpeedSteps
    int StepFrames = 0;         // frames since StepCursor last moved
    int ScrollStep = 0;         // rows the text moves in this frame
    int LastLineIndex = 0;      // display lines of the script minus 1
    // The top frontier line: moving forward, the uppermost line still (partly) in the visible band;
    // after a jump, the line just above it. The editor's caret goes to it after the run.
    int ScrollPosLineUpper = 0;
    int TopLineHeight = 0;             // h of the top frontier line; 0 while it still has to be drawn
    int TopLineVisible = 0;            // rows of the top frontier line inside the visible band
    int BottomLineIndex = 0;           // the lowest line drawn so far
    int BottomLineHeight = 0;          // h of the bottom frontier line; 0 while it still has to be drawn
    int BottomLineVisible = 0;         // rows of the bottom frontier line counted as inside the visible band
    int LineOverflow = 0;              // rows of the frontier line outside the band when the next was asked for
    bool SkipFrontierUpdate = false;   // skip the frontier update of the next frame
    bool RefillPending = false;        // redraw the whole visible band at the next frame
    bool DirectionAfterRefill = false; // ScrollForward once the refill is done
    bool FrontiersAligned = false;     // false after a reset: the first line drawn places the other frontier
    bool LinesDrawn = false;           // a line was drawn during this frame
    qint16 PedalRepeat = 0;            // frames a side pedal has been held since its last speed change
    bool PedalCenterDown = false;      // centre pedal held in this frame
    bool PedalCenterLatched = false;   // centre pedal pressed and not yet released
    qint64 FrameRateTick = 0;          // start of the current one-second window, in milliseconds
    int FrameCount = 0;                // frames in that window
    int LastFrameRate = 0;             // frames in the previous window
    QString FrameRateText;             // "Last FrameRate : <LastFrameRate> fps"
};

// The prompter's scroll loop without its windows. Each frame moves the text by the frame's step
// and draws at most one new line (a whole screenful after a jump) into the staging band the text
// moves into; the buffers move the pixels. Nothing here depends on the length of the script.
//
// How a prompter window drives it:
//  - at the start: build the buffers (OutputBuffer, sized with TallestLine) and the engine,
//    SetLineHeights, set SpeedIndex, fill SpeedSteps and StepDelay with clsScrollSpeed::GetSpeed and
//    set ScrollForward = true in state(), then StartRun;
//  - once per display refresh while state().Prompting: RunFrame, and when it returns true present
//    every output's visible band (OutputBuffer::PresentVisibleBand); a repaint of the window may
//    present again without a frame;
//  - commands between frames change state() directly (pause, direction, speed) or call JumpToLine;
//  - at the end (Prompting false): StopRun, then read state().ScrollPosLineUpper and FrameRateText.
class ScrollEngine final
{
public:
    // The largest step of the speed table: the scroll blit reaches this many rows below the bottom
    // frontier line so that no step leaves a row behind.
    static constexpr int LargestStep = 10;
    // Rows of a blank line, above the first and below the last line of the script.
    static constexpr int BlankLineHeight = 30;

    enum class AlignFrom
    {
        Bottom, // after the first bottom line of a run: place the top frontier from it
        Top,    // after the first top line following a jump: place the bottom frontier from it
    };

    using Clock = std::function<qint64()>; // milliseconds, as GetTickCount counts them
    using PedalReader = std::function<PedalState()>;
    using SpeedChange = std::function<void(bool increase)>; // the prompter's ChangeSpeed

    // Both are used for the engine's whole life; the buffers' band height is read once.
    ScrollEngine(ScrollBuffers &buffers, LineSource &lines);
    Q_DISABLE_COPY_MOVE(ScrollEngine)

    ScrollState &state() { return m_state; }
    const ScrollState &state() const { return m_state; }

    // The line table's heights (entries 0..LastLineIndex are used) and the main window's LineSpacing.
    // blankLineHeight: the rows of a blank line, BlankLineHeight pixels in the band's device pixels.
    void SetLineHeights(QList<int> InLineHeight, int LineSpacing, int blankLineHeight = BlankLineHeight);
    // h(i): InLineHeight[i] + LineSpacing inside 0..LastLineIndex (at least one row), else 30.
    int LineHeight(int index) const;
    // The tallest h(i) a table can give, blank lines included: what OutputBuffer needs to know.
    static int TallestLine(const QList<int> &InLineHeight, int LineSpacing, int blankLineHeight = BlankLineHeight);

    // The clock of the frame-rate counter (a steady clock by default).
    void setClock(Clock clock);
    // The foot pedal, read once per frame; without a reader the run has no pedal.
    void setPedalReader(PedalReader reader);
    // Called when a side pedal has been held long enough to change the speed.
    void setChangeSpeed(SpeedChange changeSpeed);
    // The pedal sensitivity slider sldFootSens (1..10): a side pedal steps the speed every
    // (sensitivity + 1)-th frame it is held.
    void setFootSensitivity(int sldFootSens);

    // The start of a run after the buffers exist: resets the frontiers, clears the buffers and sets
    // the run going. `lineCount` is the script's number of display lines. With `cursorLine` (Run From
    // Selected Cursor: the display line of the selection start) the first frame shows that line at
    // the top of the band; without it line 0 rises into view from the bottom edge.
    void StartRun(int lineCount, std::optional<int> cursorLine = std::nullopt);

    // One pass of the frame loop: picks the frame's step, reads the pedal, renders the frame and
    // counts it for the frame rate. Nothing when the run is over (Prompting false). Returns true
    // when the buffers hold a new frame to present. state().LinesDrawn tells whether a line was
    // drawn (with "Use Maximum CPU Resource" the window only handles input after such frames).
    bool RunFrame();

    // The parts of RunFrame, for a window that needs them apart.
    void SelectStep();
    void HandlePedal();
    // Updates the frontiers, draws the line the text moves into and moves the text by ScrollStep
    // unless paused. Returns false, doing nothing, while DisplayActive is false.
    bool RenderFrame();
    void CountFrame();

    // Shows `line` at the top of the visible band from the next frame on, the text then moving
    // forward. Pause, speed and LineOverflow are kept.
    void JumpToLine(int line);

    // The end of a run: frames are no longer rendered.
    void StopRun();

private:
    void DrawBottomLine();
    void DrawTopLine();
    void RefillScreen();
    void AlignFrontiers(AlignFrom from);

    ScrollBuffers &m_buffers;
    LineSource &m_lines;
    const int m_H;
    ScrollState m_state;
    QList<int> m_lineHeights;
    int m_lineSpacing = 0;
    int m_blankLineHeight = BlankLineHeight;
    Clock m_clock;
    PedalReader m_pedal;
    SpeedChange m_changeSpeed;
    int m_footSensitivity = 1;
};
