#include "GlBandView.h"

#include <QOpenGLShaderProgram>
#include <QSurfaceFormat>

namespace {

// The bands hold 0xAARRGGBB words, which little-endian memory stores as B, G, R, A: read as RGBA,
// red and blue change places, so the shader swaps them back.
constexpr char kVertexShader[] = R"(
attribute vec2 position;
attribute vec2 texturePosition;
varying vec2 sample;
void main()
{
    sample = texturePosition;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

constexpr char kFragmentShader[] = R"(
uniform sampler2D band;
varying vec2 sample;
void main()
{
    vec4 texel = texture2D(band, sample);
    gl_FragColor = vec4(texel.b, texel.g, texel.r, 1.0);
}
)";

} // namespace

GlBandView::GlBandView(const OutputBuffer &buffers, QList<Placement> placements, QColor background, QWidget *parent)
    : QOpenGLWidget(parent)
    , m_buffers(buffers)
    , m_placements(std::move(placements))
    , m_background(background)
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(1);
    setFormat(format);
    setUpdateBehavior(QOpenGLWidget::NoPartialUpdate);
}

GlBandView::~GlBandView()
{
    makeCurrent();
    glDeleteTextures(int(m_textures.size()), m_textures.data());
    m_program.reset();
    doneCurrent();
}

void GlBandView::initializeGL()
{
    initializeOpenGLFunctions();
    m_program = std::make_unique<QOpenGLShaderProgram>();
    m_program->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader);
    m_program->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader);
    m_program->link();
    glGenTextures(int(m_textures.size()), m_textures.data());
    for (const GLuint texture : m_textures) {
        glBindTexture(GL_TEXTURE_2D, texture);
        // The band is drawn at its own size or stretched into a smaller window: nearest keeps text
        // as sharp as the raster path draws it.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_buffers.BandWidth(), m_buffers.BandHeight(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    }
}

void GlBandView::uploadBand(PrompterOutput output)
{
    const BandSlices band = m_buffers.visibleBand(output);
    glBindTexture(GL_TEXTURE_2D, m_textures[size_t(output)]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // A slice of a ring row is a whole band row: rows follow each other without padding.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, band.upper.width(), band.upper.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    band.upper.constBits());
    if (!band.lower.isNull())
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, band.upper.height(), band.lower.width(), band.lower.height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, band.lower.constBits());
}

void GlBandView::drawQuad(const QRect &target)
{
    // Widget pixels to normalised device coordinates, y upward; texture row 0 is the band's top.
    const auto x = [this](int pixels) { return 2.0f * float(pixels) / float(width()) - 1.0f; };
    const auto y = [this](int pixels) { return 1.0f - 2.0f * float(pixels) / float(height()); };
    const float left = x(target.left());
    const float right = x(target.left() + target.width());
    const float top = y(target.top());
    const float bottom = y(target.top() + target.height());
    const GLfloat positions[] = {left, top, right, top, left, bottom, right, bottom};
    const GLfloat texturePositions[] = {0, 0, 1, 0, 0, 1, 1, 1};
    m_program->setAttributeArray("position", positions, 2);
    m_program->setAttributeArray("texturePosition", texturePositions, 2);
    m_program->enableAttributeArray("position");
    m_program->enableAttributeArray("texturePosition");
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void GlBandView::paintGL()
{
    glClearColor(m_background.redF(), m_background.greenF(), m_background.blueF(), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!m_program || !m_program->isLinked())
        return;
    m_program->bind();
    m_program->setUniformValue("band", 0);
    glActiveTexture(GL_TEXTURE0);
    for (const Placement &placement : m_placements) {
        if (!m_buffers.hasOutput(placement.output) || placement.target.isEmpty())
            continue;
        uploadBand(placement.output);
        drawQuad(placement.target);
    }
    m_program->release();
}
