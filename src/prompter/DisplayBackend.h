#pragma once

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
