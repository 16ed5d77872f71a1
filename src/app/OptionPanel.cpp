/*
 * Lays out the prompter option panel (picControl): a General group of sliders and check boxes and
 * a Display group of mirroring and window choices, side by side, plus hidden switches. Every
 * control carries an object name, and every caption is a string number rather than text.
 * prompterOptions reads the current values into one PrompterOptions and relies on the build
 * functions having filled every member pointer, which the constructor does before returning.
 */
#include "OptionPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Sets the object name and hands the same pointer back, so a control is created, named and stored
// in one expression.
template<typename Widget>
Widget *named(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QSlider *slider(const QString &name, int minimum, int maximum, int value)
{
    auto *control = named(new QSlider(Qt::Horizontal), name);
    control->setRange(minimum, maximum);
    control->setValue(value);
    // A page step of 1 makes a click beside the handle move it one position, for example marker
    // position 5 to 6.
    control->setPageStep(1);
    control->setMinimumWidth(160);
    return control;
}

QLabel *caption(const QString &stringId)
{
    // The label's text is the string number itself.
    return new QLabel(stringId);
}

// A Normal / Mirrored pair; Normal is chosen.
QWidget *normalOrMirrored(QRadioButton *&normal, QRadioButton *&mirrored, const QString &prefix)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Names are built from the prefix: Pri gives optPriNormal and optPriMirror.
    normal = named(new QRadioButton(u"70"_s), u"opt"_s + prefix + u"Normal"_s);
    mirrored = named(new QRadioButton(u"71"_s), u"opt"_s + prefix + u"Mirror"_s);
    normal->setChecked(true);
    // The group, owned by the row, keeps each pair exclusive on its own.
    auto *group = new QButtonGroup(row);
    group->addButton(normal);
    group->addButton(mirrored);
    layout->addWidget(normal);
    layout->addWidget(mirrored);
    layout->addStretch();
    return row;
}

} // namespace

OptionPanel::OptionPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"picControl"_s);
    auto *layout = new QHBoxLayout(this);
    // Equal stretch gives the two groups equal widths.
    layout->addWidget(buildGeneral(), 1);
    layout->addWidget(buildDisplay(), 1);
    // Called last; its controls are children of the panel but stay outside the layout.
    buildInternalSwitches();
}

PrompterOptions OptionPanel::prompterOptions() const
{
    PrompterOptions options;
    options.primaryMirrored = optPriMirror->isChecked();
    options.quarterSize = chkQuarterSize->isChecked();
    options.smallWindow = chkSmallWindow->isChecked();
    options.smallMirrored = optSmallMirror->isChecked();
    options.secondDisplay = chkSecondDisplay->isChecked();
    options.secondMirrored = optSecMirror->isChecked();
    options.showCueMarker = chkShowCueMarker->isChecked();
    options.markerPosition = sldMarkerPos->value();
    options.speedIndex = sldSpeed->value();
    options.sensitivity = sldSens->value();
    // Sensitivity goes out with its slider's maximum, which is 20 as built here.
    options.sensitivityMaximum = sldSens->maximum();
    options.footSensitivity = sldFootSens->value();
    options.runFromCursor = chkRunFromCursor->isChecked();
    options.useVerticalBlank = chkUseVerticalBlank->isChecked();
    options.displayBackendDisabled = chkDisableDirectX->isChecked();
    return options;
}

QWidget *OptionPanel::buildGeneral()
{
    auto *frame = named(new QGroupBox(u"54"_s), u"fraGeneral"_s);
    // The speed slider's maximum comes from the speed table when the slider is set up.
    sldSpeed = slider(u"sldSpeed"_s, 1, 40, 1);
    // Sensitivity starts at its maximum, 20; foot sensitivity below starts at its minimum, 1.
    sldSens = slider(u"sldSens"_s, 1, 20, 20);
    chkShowCueMarker = named(new QCheckBox(u"58"_s), u"chkShowCueMarker"_s);
    // Marker position runs 1 to 9 and starts in the middle at 5; the three captions beneath it sit
    // at its two ends and centre.
    sldMarkerPos = slider(u"sldMarkerPos"_s, 1, 9, 5);
    chkRunFromCursor = named(new QCheckBox(u"63"_s), u"chkRunFromCursor"_s);
    cmdPedalDiagnose = named(new QPushButton(u"64"_s), u"cmdPedalDiagnose"_s);
    sldFootSens = slider(u"sldFootSens"_s, 1, 10, 1);

    auto *markerEnds = new QHBoxLayout;
    markerEnds->addWidget(caption(u"60"_s));
    markerEnds->addStretch();
    markerEnds->addWidget(caption(u"61"_s));
    markerEnds->addStretch();
    markerEnds->addWidget(caption(u"62"_s));
    auto *marker = new QVBoxLayout;
    // No spacing keeps the captions right under the slider.
    marker->setSpacing(0);
    marker->addWidget(sldMarkerPos);
    marker->addLayout(markerEnds);

    auto *form = new QFormLayout(frame);
    form->addRow(caption(u"56"_s), sldSpeed);
    form->addRow(caption(u"57"_s), sldSens);
    form->addRow(chkShowCueMarker);
    form->addRow(caption(u"59"_s), marker);
    form->addRow(chkRunFromCursor);
    form->addRow(caption(u"65"_s), sldFootSens);
    form->addRow(cmdPedalDiagnose);
    return frame;
}

QWidget *OptionPanel::buildDisplay()
{
    auto *frame = named(new QGroupBox(u"55"_s), u"fraDisplay"_s);
    chkQuarterSize = named(new QCheckBox(u"72"_s), u"chkQuarterSize"_s);
    chkSmallWindow = named(new QCheckBox(u"73"_s), u"chkSmallWindow"_s);
    // Small window size runs 1 to 100 and starts at 50.
    sldSmallWindowSize = slider(u"sldSmallWindowSize"_s, 1, 100, 50);
    chkSecondDisplay = named(new QCheckBox(u"75"_s), u"chkSecondDisplay"_s);

    auto *form = new QFormLayout(frame);
    // A caption row alone, above the primary display's Normal / Mirrored pair.
    form->addRow(caption(u"69"_s));
    form->addRow(normalOrMirrored(optPriNormal, optPriMirror, u"Pri"_s));
    form->addRow(chkQuarterSize);
    form->addRow(chkSmallWindow);
    form->addRow(normalOrMirrored(optSmallNormal, optSmallMirror, u"Small"_s));
    form->addRow(caption(u"74"_s), sldSmallWindowSize);
    form->addRow(chkSecondDisplay);
    form->addRow(normalOrMirrored(optSecNormal, optSecMirror, u"Sec"_s));
    return frame;
}

void OptionPanel::buildInternalSwitches()
{
    // Engine switches and the left-click choice: kept with the session, not shown.
    chkUseVerticalBlank = named(new QCheckBox(u"Use Vertical Blank"_s, this), u"chkUseVerticalBlank"_s);
    // Vertical blank starts on; the other two switches start off.
    chkUseVerticalBlank->setChecked(true);
    chkDisableDirectX = named(new QCheckBox(u"Disable DirectX"_s, this), u"chkDisableDirectX"_s);
    chkDisableDoEvents =
        named(new QCheckBox(u"Use Maximum CPU Resource (Less Responsive)"_s, this), u"chkDisableDoEvents"_s);
    auto *leftClick = new QWidget(this);
    // The label and radio buttons are children of leftClick without a layout, so hiding that one
    // widget hides them all.
    new QLabel(u"66"_s, leftClick);
    optLeftClickToggle = named(new QRadioButton(u"67"_s, leftClick), u"optLeftClickToggle"_s);
    optLeftClickCycle = named(new QRadioButton(u"68"_s, leftClick), u"optLeftClickCycle"_s);
    // Toggle is the default left-click choice.
    optLeftClickToggle->setChecked(true);
    // Hidden controls still hold their values: prompterOptions reads chkUseVerticalBlank and
    // chkDisableDirectX.
    for (QWidget *hidden :
         std::initializer_list<QWidget *>{chkUseVerticalBlank, chkDisableDirectX, chkDisableDoEvents, leftClick})
        hidden->setVisible(false);
}
