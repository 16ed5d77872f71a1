/*
 * Decides whether the prompter can present and whether it should do so through OpenGL.
 * ProbeDisplayBackend first checks for a primary screen. Only when one exists does it ask a
 * separate probe process for the renderer's name, and it asks once per run. An empty answer or a
 * known software renderer counts as no hardware OpenGL. PresentationOfText turns a requested path
 * into a Presentation, and UseGlPresentation weighs that request against the hardware flag.
 */
#include "DisplayBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

// The probe gets ten seconds; one still running then is killed and counts as no OpenGL.
constexpr int kProbeTimeoutMs = 10'000;

bool isSoftwareRenderer(const QByteArray &renderer)
{
    // Lower-cased first so that the match ignores case.
    const QByteArray name = renderer.toLower();
    return name.contains("llvmpipe") || name.contains("softpipe") || name.contains("swrast") ||
           name.contains("software");
}

// The OpenGL renderer's name, asked of korva_glprobe beside the program; empty when there is no
// OpenGL, no probe, or the probe failed.
QByteArray rendererName()
{
    QProcess probe;
    // Only standard output is read as the answer; the probe's error output goes to ours, so its
    // messages stay visible without mixing into the name.
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QDir(QCoreApplication::applicationDirPath()).filePath(u"korva_glprobe"_s), QStringList());
    if (!probe.waitForFinished(kProbeTimeoutMs)) {
        probe.kill();
        // Waits for the killed process to end before giving up.
        probe.waitForFinished();
        return {};
    }
    // A crashed probe counts as no answer, even if it printed something first.
    if (probe.exitStatus() != QProcess::NormalExit)
        return {};
    return probe.readAllStandardOutput().trimmed();
}

bool hasHardwareOpenGL()
{
    // The renderer does not change while Korva runs: asked once.
    static const bool hardware = [] {
        const QByteArray renderer = rendererName();
        return !renderer.isEmpty() && !isSoftwareRenderer(renderer);
    }();
    return hardware;
}

} // namespace

DisplayCapabilities ProbeDisplayBackend()
{
    DisplayCapabilities capabilities;
    capabilities.available = QGuiApplication::primaryScreen() != nullptr;
    // Because && short-circuits, the probe never runs when there is no screen.
    capabilities.hardwareStretch = capabilities.available && hasHardwareOpenGL();
    return capabilities;
}

Presentation PresentationOfText(QByteArrayView text)
{
    if (text == "gl")
        return Presentation::OpenGl;
    if (text == "raster")
        return Presentation::Raster;
    return Presentation::Automatic;
}

bool UseGlPresentation(bool hardwareRenderer, Presentation asked)
{
    // An explicit choice wins over the renderer: (false, OpenGl) gives true and (true, Raster)
    // gives false.
    return asked == Presentation::Automatic ? hardwareRenderer : asked == Presentation::OpenGl;
}
