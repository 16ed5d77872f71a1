#pragma once

#include "OutputBuffer.h"

#include <QList>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>

#include <array>
#include <memory>

class QOpenGLShaderProgram;

// Presents output bands through OpenGL: each frame uploads the visible band of each output into a
// texture and draws it into its target rectangle; with a swap interval of 1 the buffer swap waits
// for the display's vertical blank.
class GlBandView final : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GlBandView)

public:
    struct Placement
    {
        PrompterOutput output;
        QRect target; // in the widget's pixels
    };

    GlBandView(const OutputBuffer &buffers, QList<Placement> placements, QColor background, QWidget *parent);
    ~GlBandView() override;

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void uploadBand(PrompterOutput output);
    void drawQuad(const QRect &target);

    const OutputBuffer &m_buffers;
    const QList<Placement> m_placements;
    const QColor m_background;
    std::unique_ptr<QOpenGLShaderProgram> m_program;
    std::array<GLuint, 3> m_textures{};
};
