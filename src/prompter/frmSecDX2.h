#pragma once

#include "PrompterRun.h"

#include <QPointer>
#include <QWidget>

class GlBandView;

// The second monitor's window: the second output and its cue marker. It never takes the focus;
// the prompter window steers the run.
class frmSecDX2 final : public QWidget
{
    Q_DISABLE_COPY_MOVE(frmSecDX2)

public:
    // All three belong to the prompter window, which deletes this window when the run ends.
    frmSecDX2(const OutputBuffer &buffers, const PrompterRun &run, const PrompterGeometry &geometry);

    void presentThroughOpenGl();
    // Shows the frame the buffers hold: the band and the cue marker drawn over it.
    void presentFrame();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QPixmap &cue() const;
    int cueLeft() const;

    const OutputBuffer &m_buffers;
    const PrompterRun &m_run;
    const PrompterGeometry &m_geometry;
    QPointer<GlBandView> m_glView;
};
