/*
 * Helpers the prompter windows share. One fills the background where no band is drawn, one gives
 * the cue marker's rectangle in logical size, and one lays a GL view over a whole window with the
 * cue label on top.
 */
#include "PrompterPresentation.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRegion>

void fillAround(QPainter &painter, const QRegion &area, std::initializer_list<QRect> bands, const QColor &background)
{
    QRegion uncovered = area;
    for (const QRect &band : bands)
        uncovered -= band;
    for (const QRect &part : uncovered)
        painter.fillRect(part, background);
}

QRect cueMarkerRect(int left, int top, const QPixmap &cue)
{
    // Sized in logical pixels, so a high-ratio cue image keeps its on-screen size.
    return {QPoint(left, top), cue.deviceIndependentSize().toSize()};
}

GlBandView *coverWithGlView(QWidget &window, const OutputBuffer &buffers,
                            const QList<GlBandView::Placement> &placements, const QColor &background,
                            const QPixmap *cue, QPoint cueAt)
{
    auto *view = new GlBandView(buffers, placements, background, &window);
    view->setGeometry(window.rect());
    view->show();
    if (cue) {
        auto *marker = new QLabel(&window);
        marker->setPixmap(*cue);
        marker->move(cueAt);
        marker->adjustSize();
        marker->show();
        // Raised so that the label stays above the GL view that fills the window.
        marker->raise();
    }
    return view;
}
