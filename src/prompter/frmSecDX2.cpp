/*
 * Shows the second output on the second monitor from the prompter window's buffers, either through
 * an OpenGL view or by painting the band itself. After each changed frame the prompter window
 * calls presentFrame. Without OpenGL this repaints only the band's content area and the cue
 * marker, and paintEvent draws the background around the band, then the band, then the cue.
 */
#include "frmSecDX2.h"

#include "PrompterPresentation.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

using namespace Qt::StringLiterals;

frmSecDX2::frmSecDX2(const OutputBuffer &buffers, const PrompterRun &run, const PrompterGeometry &geometry)
    : QWidget(nullptr,
              Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus)
    , m_buffers(buffers)
    , m_run(run)
    , m_geometry(geometry)
{
    setObjectName(u"frmSecDX2"_s);
    // Shown without activating, so the prompter window keeps the keyboard focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void frmSecDX2::presentThroughOpenGl()
{
    m_glView =
        coverWithGlView(*this, m_buffers, {{PrompterOutput::Second, m_geometry.SecondDestRect}}, m_run.background,
                        m_run.geometry.showCueMarker ? &cue() : nullptr, QPoint(cueLeft(), m_geometry.cueMarkerTop));
}

void frmSecDX2::presentFrame()
{
    if (m_glView) {
        m_glView->update();
        return;
    }
    // Only the band's content target is repainted, not the whole window.
    QRegion region(m_buffers.ContentTarget(m_geometry.SecondDestRect, PrompterOutput::Second));
    if (m_run.geometry.showCueMarker)
        region += cueMarkerRect(cueLeft(), m_geometry.cueMarkerTop, cue());
    update(region);
}

void frmSecDX2::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    fillAround(painter, event->region(), {m_geometry.SecondDestRect}, m_run.background);
    m_buffers.PresentVisibleBand(painter, m_geometry.SecondDestRect, PrompterOutput::Second);
    if (m_run.geometry.showCueMarker)
        painter.drawPixmap(cueLeft(), m_geometry.cueMarkerTop, cue());
}

const QPixmap &frmSecDX2::cue() const
{
    return m_run.outputs.secondMirrored ? m_run.cueMirror : m_run.cueNormal;
}

int frmSecDX2::cueLeft() const
{
    // When mirrored, the cue sits at the right edge, at S minus the cue width; otherwise it sits
    // at x 0.
    return m_run.outputs.secondMirrored ? m_run.geometry.S - m_run.geometry.CueMarkerWidth : 0;
}
