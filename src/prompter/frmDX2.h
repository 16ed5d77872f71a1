#pragma once

#include "FramePacer.h"
#include "OutputBuffer.h"
#include "PrompterCommands.h"
#include "PrompterGeometry.h"
#include "PrompterRun.h"
#include "ScrollEngine.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class Dialogs;
class GlBandView;
class QEventLoop;
class QFile;
class clsActionAssignmentCallback;
class clsActionAssignmentHandler;
class frmSecDX2;

// The prompter window: full screen on the first monitor or the quarter-size window, with the
// small output in its top-left corner and a second window over the second monitor. It scrolls the
// captured lines until the operator leaves.
class frmDX2 final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmDX2)

public:
    frmDX2(PrompterRun run, LineSource &lines, Dialogs &dialogs, std::function<void(const QString &)> statusText,
           QWidget *parent = nullptr);
    ~frmDX2() override;

    // The line table of the capture; the heights drive the scroll.
    void InitLinesHeight(const QList<int> &InLineHeight, const QList<int> &InLineStart, const QList<int> &InLineEnd,
                         const QList<int> &InLineWidth);

    // Shows the prompter modally and scrolls until the run ends.
    void RunPrompter();

    // The line at the top of the prompter when the run ended (0 when it never ran).
    int ScrollPosLineUpper() const { return m_scrollPosLineUpper; }
    QString FrameRateText() const { return m_frameRateText; }
    ScrollEngine *engine() const { return m_engine.get(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool CreateOutputs();
    void placeWindows();
    void HookStrokes();
    void presentThroughOpenGl();
    void scheduleFrame();
    void runFrame();
    void ShutdownPrompter();
    void endRun();
    void logFrame();
    void logKey();
    // What a frame changes: the columns of the bands that text has reached, and the cue marker
    // drawn over the primary band.
    QRegion frameRegion() const;
    const QPixmap &primaryCue() const;
    int primaryCueLeft() const;

    PrompterRun m_run;
    LineSource &m_lines;
    Dialogs &m_dialogs;
    std::function<void(const QString &)> m_statusText;
    PrompterGeometry m_geometry;
    QList<int> m_lineHeights;
    std::unique_ptr<OutputBuffer> m_buffers;
    std::unique_ptr<ScrollEngine> m_engine;
    std::unique_ptr<PrompterCommands> m_commands;
    std::unique_ptr<clsActionAssignmentHandler> m_handler;
    std::unique_ptr<clsActionAssignmentCallback> m_objCallback;
    QTimer m_tmrKeyCombo;
    QPointer<frmSecDX2> m_second;
    QPointer<GlBandView> m_glView;
    QTimer m_frameTimer;
    QElapsedTimer m_clock;
    FramePacer m_pacer;
    QEventLoop *m_loop = nullptr;
    std::unique_ptr<QFile> m_frameLog;
    int m_scrollPosLineUpper = 0;
    QString m_frameRateText;
};
