#pragma once

#include "GlBandView.h"

#include <QList>
#include <QPoint>
#include <QRect>

#include <initializer_list>

class QColor;
class QPainter;
class QPixmap;
class QRegion;
class QWidget;

// What the prompter windows share to show the output bands and the cue marker.

// Paints the background in the part of `area` where no band is presented. The bands cover what a
// frame repaints, so a frame costs one copy per output and the background is painted only when the
// window is exposed.
void fillAround(QPainter &painter, const QRegion &area, std::initializer_list<QRect> bands, const QColor &background);

QRect cueMarkerRect(int left, int top, const QPixmap &cue);

// Presents the placements through OpenGL over the whole of `window`, whose own painting is then
// hidden; the cue marker (when given) stands above the picture.
GlBandView *coverWithGlView(QWidget &window, const OutputBuffer &buffers,
                            const QList<GlBandView::Placement> &placements, const QColor &background,
                            const QPixmap *cue, QPoint cueAt);
