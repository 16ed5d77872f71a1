// Time per frame of the prompter's scroll engine and the presentation of its outputs, offscreen:
// every frame runs the frame loop's pass (step, pedal, lines, scroll) and draws the visible band of
// every output into a target image of that output's size, as a window's paint does.
//
//     build/release/bench/bench_scroll

#include "OutputBuffer.h"
#include "ScrollEngine.h"
#include "clsScrollSpeed.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kFrames = 1500;
constexpr int kSpeed = 22; // 5, 5, 6 rows a frame: 320 rows a second at 60 Hz

// Lines drawn once per height and handed out again, so that the figures are the engine's and the
// buffers' (drawing text is the line capture's cost, measured on its own).
class PaintedLines final : public LineSource
{
public:
    PaintedLines(int width, int lineCount)
        : m_width(width)
        , m_lineCount(lineCount)
    {
    }

    QImage renderLine(int index, int height) override
    {
        const bool blank = index < 0 || index >= m_lineCount;
        const qint64 key = (qint64(height) << 1) | (blank ? 1 : 0);
        auto found = m_cache.constFind(key);
        if (found != m_cache.cend())
            return *found;
        QImage line(m_width, height, QImage::Format_RGB32);
        line.fill(Qt::black);
        if (!blank) {
            QPainter painter(&line);
            for (int x = 40; x + 30 < m_width; x += 47)
                painter.fillRect(x, height / 6, 30, height * 2 / 3, Qt::white);
        }
        return *m_cache.insert(key, line);
    }

private:
    int m_width;
    int m_lineCount;
    QHash<qint64, QImage> m_cache;
};

struct Scenario
{
    const char *name;
    QSize band;
    bool threeOutputs;
    int lineCount;
};

struct Figures
{
    double engineMedian;
    double frameMedian;
    double frameP95;
    double frameMax;
    double lineFrameMedian; // frames that drew a line
};

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

Figures run(const Scenario &scenario)
{
    const int width = scenario.band.width();
    const int height = scenario.band.height();
    // Line heights of a prompter script at this resolution, varying from line to line.
    const double scale = height / 1080.0;
    QList<int> heights;
    heights.reserve(scenario.lineCount);
    static constexpr int kPattern[] = {96, 110, 88, 102, 96, 120, 92};
    for (int line = 0; line < scenario.lineCount; ++line)
        heights.append(int(kPattern[line % 7] * scale));
    const int spacing = int(12 * scale);

    OutputSetup setup;
    setup.smallWindow = scenario.threeOutputs;
    setup.smallMirrored = true;
    setup.secondDisplay = scenario.threeOutputs;
    setup.secondMirrored = true;
    OutputBuffer buffers(scenario.band, ScrollEngine::TallestLine(heights, spacing), Qt::black, setup);
    PaintedLines lines(width, scenario.lineCount);
    ScrollEngine engine(buffers, lines);
    engine.SetLineHeights(heights, spacing);

    struct Target
    {
        PrompterOutput output;
        QImage image;
    };
    std::vector<Target> targets{{PrompterOutput::Primary, QImage(width, height, QImage::Format_RGB32)}};
    if (scenario.threeOutputs) {
        // The small window at the size of the editor's preview, a quarter of the band each way.
        targets.push_back({PrompterOutput::Small, QImage(width / 4, height / 4, QImage::Format_RGB32)});
        targets.push_back({PrompterOutput::Second, QImage(width, height, QImage::Format_RGB32)});
    }

    ScrollState &st = engine.state();
    st.SpeedIndex = kSpeed;
    clsScrollSpeed().GetSpeed(kSpeed, st.SpeedSteps, st.StepDelay);
    st.ScrollForward = true;
    // Start in the middle of the script: a long script must cost no more than a short one.
    engine.StartRun(scenario.lineCount, scenario.lineCount / 2);

    std::vector<double> engineTimes;
    std::vector<double> frameTimes;
    std::vector<double> lineFrameTimes;
    QElapsedTimer clock;
    for (int frame = 0; frame < kWarmUpFrames + kFrames; ++frame) {
        clock.start();
        engine.RunFrame();
        const qint64 engineDone = clock.nsecsElapsed();
        for (Target &target : targets) {
            // As a window's frame does: only the columns text has reached (here nearly all of them).
            QPainter painter(&target.image);
            painter.setClipRect(buffers.ContentTarget(target.image.rect(), target.output));
            buffers.PresentVisibleBand(painter, target.image.rect(), target.output);
        }
        const qint64 frameDone = clock.nsecsElapsed();
        if (frame < kWarmUpFrames)
            continue;
        engineTimes.push_back(double(engineDone) / 1e6);
        frameTimes.push_back(double(frameDone) / 1e6);
        if (st.LinesDrawn)
            lineFrameTimes.push_back(double(frameDone) / 1e6);
    }
    return {percentile(engineTimes, 0.5), percentile(frameTimes, 0.5), percentile(frameTimes, 0.95),
            percentile(frameTimes, 1.0), percentile(lineFrameTimes, 0.5)};
}

// What one plain copy of every full-size band costs on this machine: the floor of any
// presentation that copies the band once per output.
double copyFloor(QSize band, int fullSizeOutputs)
{
    const size_t bytes = size_t(band.width()) * size_t(band.height()) * 4;
    std::vector<char> source(bytes, 1);
    std::vector<std::vector<char>> targets(size_t(fullSizeOutputs), std::vector<char>(bytes, 2));
    std::vector<double> times;
    QElapsedTimer clock;
    for (int round = 0; round < 300; ++round) {
        clock.start();
        for (std::vector<char> &target : targets)
            std::memcpy(target.data(), source.data(), bytes);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        source[size_t(round)] = targets.front()[bytes - 1 - size_t(round)];
    }
    return percentile(times, 0.5);
}

} // namespace

int main()
{
    const Scenario scenarios[] = {
        {"1920 x 1080, primary only,          100 lines", {1920, 1080}, false, 100},
        {"1920 x 1080, primary only,      100,000 lines", {1920, 1080}, false, 100000},
        {"1920 x 1080, three outputs,         100 lines", {1920, 1080}, true, 100},
        {"1920 x 1080, three outputs,     100,000 lines", {1920, 1080}, true, 100000},
        {"3840 x 2160, primary only,      100,000 lines", {3840, 2160}, false, 100000},
        {"3840 x 2160, three outputs,     100,000 lines", {3840, 2160}, true, 100000},
    };

    std::printf("Prompter scroll frame, offscreen: the engine's pass plus drawing every output's visible band\n"
                "into a target of the output's size (three outputs: primary normal; small window a quarter\n"
                "size, mirrored; second monitor mirrored). Speed index %d, %d frames after %d warm-up frames.\n"
                "Milliseconds per frame.\n\n",
                kSpeed, kFrames, kWarmUpFrames);
    std::printf("%-48s %8s %8s %8s %8s %12s\n", "", "engine", "frame", "frame", "frame", "frame with");
    std::printf("%-48s %8s %8s %8s %8s %12s\n", "", "median", "median", "p95", "max", "a line, med.");
    for (const Scenario &scenario : scenarios) {
        const Figures figures = run(scenario);
        std::printf("%-48s %8.3f %8.3f %8.3f %8.3f %12.3f\n", scenario.name, figures.engineMedian, figures.frameMedian,
                    figures.frameP95, figures.frameMax, figures.lineFrameMedian);
    }

    std::printf("\nFloor on this machine, a plain memcpy of the full-size bands (median):\n");
    std::printf("  1920 x 1080, one band   %.3f ms\n", copyFloor({1920, 1080}, 1));
    std::printf("  1920 x 1080, two bands  %.3f ms\n", copyFloor({1920, 1080}, 2));
    std::printf("  3840 x 2160, one band   %.3f ms\n", copyFloor({3840, 2160}, 1));
    std::printf("Targets at 1920 x 1080: at most 0.5 ms per frame with one output, 1.5 ms with three.\n");
    return 0;
}
