// korva_glprobe: prints the OpenGL renderer of this display ("" when there is none) and exits.
// Korva runs it as a separate process to tell a hardware renderer from a software one: loading a
// driver costs its memory (tens of megabytes for a software renderer) in the process that asked,
// and a faulty driver then takes only this process down.
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return 0;
    if (const auto *renderer = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER)))
        std::puts(renderer);
    context.doneCurrent();
    return 0;
}
