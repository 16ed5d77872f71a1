#include "DisplayBackend.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>

namespace {

bool isSoftwareRenderer(const QByteArray &renderer)
{
    const QByteArray name = renderer.toLower();
    return name.contains("llvmpipe") || name.contains("softpipe") || name.contains("swrast") ||
           name.contains("software");
}

bool hasHardwareOpenGL()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return false;
    const auto *renderer = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const bool hardware = renderer && !isSoftwareRenderer(QByteArray(renderer));
    context.doneCurrent();
    return hardware;
}

} // namespace

DisplayCapabilities ProbeDisplayBackend()
{
    DisplayCapabilities capabilities;
    capabilities.available = QGuiApplication::primaryScreen() != nullptr;
    capabilities.hardwareStretch = capabilities.available && hasHardwareOpenGL();
    return capabilities;
}
