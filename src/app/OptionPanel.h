#pragma once

#include "PrompterOptions.h"

#include <QWidget>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QSlider;

// The Settings tab (picControl): the prompter's options. Each control's immediate effect is
// wired by the main window; the prompter reads them when a run starts.
class OptionPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionPanel)

public:
    explicit OptionPanel(QWidget *parent = nullptr);

    // The controls' state as the prompter takes it.
    PrompterOptions prompterOptions() const;

    // General
    QSlider *sldSpeed = nullptr;
    QSlider *sldSens = nullptr;
    QCheckBox *chkShowCueMarker = nullptr;
    QSlider *sldMarkerPos = nullptr;
    QCheckBox *chkRunFromCursor = nullptr;
    QPushButton *cmdPedalDiagnose = nullptr;
    QSlider *sldFootSens = nullptr;

    // Display
    QRadioButton *optPriNormal = nullptr;
    QRadioButton *optPriMirror = nullptr;
    QCheckBox *chkQuarterSize = nullptr;
    QCheckBox *chkSmallWindow = nullptr;
    QRadioButton *optSmallNormal = nullptr;
    QRadioButton *optSmallMirror = nullptr;
    QSlider *sldSmallWindowSize = nullptr;
    QCheckBox *chkSecondDisplay = nullptr;
    QRadioButton *optSecNormal = nullptr;
    QRadioButton *optSecMirror = nullptr;

    // Internal switches, never shown.
    QCheckBox *chkUseVerticalBlank = nullptr;
    QCheckBox *chkDisableDirectX = nullptr;
    QCheckBox *chkDisableDoEvents = nullptr;
    QRadioButton *optLeftClickToggle = nullptr;
    QRadioButton *optLeftClickCycle = nullptr;

private:
    QWidget *buildGeneral();
    QWidget *buildDisplay();
    void buildInternalSwitches();
};
