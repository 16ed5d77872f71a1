#pragma once

#include "PrompterOptions.h"
#include "PrompterRun.h"

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

class clsActionAssignment;
class clsMarkerCol;

// What a prompting run takes from the main window besides the options, in pixels.
struct PrompterDesk
{
    int screenWidth = 0; // the primary monitor
    int screenHeight = 0;
    int editorLeft = 0; // the editor: the text column of the page
    int editorWidth = 0;
    int firstMonitorWidth = 0; // 0 without a first monitor
    int firstMonitorHeight = 0;
    qreal devicePixelRatio = 1.0; // the first monitor's
    QSize smallWindowImage;       // the editor's small-window preview
    int cueMarkerWidth = 48;
    int cueMarkerHeight = 48;
    QPixmap cueNormal; // the cue marker pictures and where the editor shows them
    QPixmap cueMirror;
    int cueNormalLeft = 0;
    int cueMirrorLeft = 0;
    QColor background = Qt::black;
    int caretLine = 0; // the caret's display line
    int lineSpacing = 0;
    bool glPresentation = false;
    QString frameLogPath;
    const clsActionAssignment *actionMap = nullptr;
    clsMarkerCol *markers = nullptr;
};

// The speed table's kind for the engine switches (clsScrollSpeed::SetSpeedType).
int SpeedTypeOf(const PrompterOptions &options);

PrompterRun SetUpPrompterRun(const PrompterOptions &options, const PrompterDesk &desk);
