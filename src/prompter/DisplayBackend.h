#pragma once

#include <QByteArrayView>

// What the prompter's display back end can do on this machine.
struct DisplayCapabilities
{
    bool available = false;       // a screen exists to present on
    bool hardwareStretch = false; // a hardware OpenGL renderer scales outputs for free
};

// Probes the platform: the raster path presents wherever there is a screen; stretching is cheap
// only on a hardware OpenGL renderer (a software renderer such as llvmpipe pays for every pixel).
// The renderer is read once, by korva_glprobe beside the program, in a process of its own; without
// the probe the renderer counts as software.
DisplayCapabilities ProbeDisplayBackend();

// How the prompter presents: as the renderer suggests (OpenGL on a hardware one), or as asked for
// (the end-to-end tests run the OpenGL path on a software renderer).
enum class Presentation
{
    Automatic,
    OpenGl,
    Raster,
};
// "gl" and "raster" ask for a path; anything else leaves the choice to the renderer.
Presentation PresentationOfText(QByteArrayView text);
// True when the prompter should present through OpenGL.
bool UseGlPresentation(bool hardwareRenderer, Presentation asked);
