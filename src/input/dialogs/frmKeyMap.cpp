/*
 * Dialog that edits the action map: a read-only box and a Change button per action, the
 * sensitivity slider, and Reset, Import, OK and Cancel. Every edit lands in m_pendingStrokes,
 * which is kept parallel to m_actions and m_boxes, and setRowStroke updates a stroke and its
 * displayed text together. Only accept writes the pending strokes and the slider value into the
 * map and saves them, so cancelling leaves the map as it was. Change runs frmKeyMapDetect with the
 * sensitivity the slider shows at that moment.
 */
#include "frmKeyMap.h"

#include "ControllerProfile.h"
#include "DialogFrame.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "KorvaError.h"
#include "TranslateForm.h"
#include "clsActionAssignment.h"
#include "frmKeyMapDetect.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kTitle = u"Action Assignment"_s;

// The slider with its labels ("Low", "Med", "High") beneath, under the left end, the middle and the
// right end.
QWidget *SensitivitySlider(const clsActionAssignment &actionMap, QSlider *&slider)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(u"sldMultiKeySensitivity"_s);
    const QList<qint16> values = actionMap.SensitivityValues();
    // The range runs from the table's first to its last value, 1 to 3, with one tick per step.
    slider->setRange(values.front(), values.back());
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    layout->addWidget(slider);

    auto *labels = new QHBoxLayout;
    const QStringList texts = actionMap.SensitivityLabels();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto *label = new QLabel(texts[i]);
        // With three labels, the first sits left, the second centred and the third right; each
        // gets an equal stretch.
        label->setAlignment(i == 0 ? Qt::AlignLeft : i + 1 == texts.size() ? Qt::AlignRight : Qt::AlignHCenter);
        labels->addWidget(label, 1);
    }
    layout->addLayout(labels);
    return box;
}

} // namespace

frmKeyMap::frmKeyMap(clsActionAssignment &actionMap, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_actionMap(actionMap)
    , m_dialogs(dialogs)
    , m_actions(actionMap.CommandNames())
{
    setObjectName(u"frmKeyMap"_s);
    setWindowTitle(kTitle);

    const DialogFrame frame = BuildDialogFrame(*this, u"fraActions"_s, u"Available Actions"_s);
    const QStringList captions = m_actionMap.CommandLabels();
    for (qsizetype row = 0; row < m_actions.size(); ++row) {
        auto *box = new QLineEdit;
        box->setObjectName(u"txt"_s + m_actions[row]);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignCenter);
        box->setMinimumWidth(240);
        box->setFocusPolicy(Qt::NoFocus); // shows the pending stroke; the row's button changes it
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
        m_boxes.append(box);
        m_pendingStrokes.append(QString());

        auto *line = new QHBoxLayout;
        line->addWidget(box);
        QPushButton *change = AddDialogButton(*line, u"cmdChange"_s + m_actions[row], u"101"_s);
        // row is captured by value, so each button opens the detector for its own action.
        connect(change, &QPushButton::clicked, this, [this, row] { ChangeAssignment(m_actions[row]); });
        frame.fields->addRow(new QLabel(captions.value(row)), line);
        if (row == 0)
            change->setFocus(); // the dialog opens at the first row's Change
        // The box starts from the map's current assignment; malformed text shows as empty.
        setRowStroke(row, m_actionMap.GetMapAssigment(m_actions[row]));
    }
    frame.fields->addRow(new QLabel(u"Multiple Key Sensitivity"_s),
                         SensitivitySlider(m_actionMap, sldMultiKeySensitivity));
    sldMultiKeySensitivity->setValue(m_actionMap.ActionAssignmentMultipleKeySensitivityCurrentValue());

    cmdReset = AddDialogButton(*frame.buttons, u"cmdReset"_s, u"Reset"_s, 0);
    cmdImport = AddDialogButton(*frame.buttons, u"cmdImport"_s, u"Import"_s, 1);
    // Top to bottom, then the buttons from left to right.
    QWidget *previous = sldMultiKeySensitivity;
    // Each widget follows the previous one: slider, Reset, Import, OK, Cancel.
    for (QWidget *next : {static_cast<QWidget *>(cmdReset), static_cast<QWidget *>(cmdImport),
                          static_cast<QWidget *>(frame.cmdOK), static_cast<QWidget *>(frame.cmdCancel)}) {
        setTabOrder(previous, next);
        previous = next;
    }
    connect(cmdReset, &QPushButton::clicked, this, &frmKeyMap::ResetAssignments);
    connect(cmdImport, &QPushButton::clicked, this, &frmKeyMap::ImportProfile);

    SetFormFontForLocale(this);
    TranslateForm(this);
}

QString frmKeyMap::PendingStroke(const QString &action) const
{
    // An unknown action gives index -1, for which value() returns an empty string here and a null
    // pointer below.
    return m_pendingStrokes.value(m_actions.indexOf(action));
}

QLineEdit *frmKeyMap::ActionBox(const QString &action) const
{
    return m_boxes.value(m_actions.indexOf(action));
}

void frmKeyMap::setRowStroke(qsizetype row, const QString &stroke)
{
    m_pendingStrokes[row] = stroke;
    m_boxes[row]->setText(m_actionMap.GetFriendlyStroke(stroke));
}

void frmKeyMap::ChangeAssignment(const QString &action)
{
    const qsizetype row = m_actions.indexOf(action);
    if (row < 0)
        return;
    frmKeyMapDetect detect(m_actionMap, m_dialogs, this);
    detect.txtAction->setText(action);
    // The slider's value, not the map's stored one, so a sensitivity that was changed but not yet
    // saved already applies.
    const int sensitivity = sldMultiKeySensitivity->value();
    detect.SetMultipleKeySensitivityMilisecond(m_actionMap.GetMapMultipleKeySensitivityMilisecond(sensitivity));
    detect.txtMultipleKeySensitivity->setText(m_actionMap.GetMapMultipleKeySensitivityLabel(sensitivity));
    detect.exec();
    // A cancelled detection leaves the row as it was.
    if (!detect.Canceled())
        setRowStroke(row, detect.ResultTag());
}

void frmKeyMap::ResetAssignments()
{
    if (!m_dialogs.askOkCancel(u"Reset to default values?"_s, Dialogs::Icon::Question))
        return;
    // Only the pending strokes and the slider change; the map keeps its values until OK.
    for (qsizetype row = 0; row < m_actions.size(); ++row)
        setRowStroke(row, m_actionMap.GetMapDefaultAssigment(m_actions[row]));
    sldMultiKeySensitivity->setValue(m_actionMap.ActionAssignmentMultipleKeySensitivityDefaultCurrentValue());
}

void frmKeyMap::ImportProfile()
{
    const auto path = m_dialogs.chooseFile({Dialogs::FileRequest::Mode::Open,
                                            u"Open Controller Profile"_s,
                                            u"Korva Controller Profile Files (*.ctp)|*.ctp"_s,
                                            {}});
    if (!path)
        return;
    IniFile file;
    if (const auto failure = IniFile::Load(*path, file)) {
        ShowError(m_dialogs, *failure, kTitle);
        return;
    }
    // What the profile gives is taken; a key it lacks or spoils leaves its row as it was.
    const ControllerProfile profile = ReadControllerProfile(
        file, m_actions, [this](const QString &stroke) { return !m_actionMap.GetFriendlyStroke(stroke).isEmpty(); });
    for (qsizetype row = 0; row < m_actions.size(); ++row) {
        // value(row) gives an empty string for a row the profile lacks, so that row is skipped.
        if (!profile.strokes.value(row).isEmpty())
            setRowStroke(row, profile.strokes[row]);
    }
    if (profile.sensitivity)
        sldMultiKeySensitivity->setValue(*profile.sensitivity);
    // Problems are reported after the valid parts have been applied.
    if (!profile.problems.isEmpty())
        ShowError(m_dialogs,
                  KorvaError{KorvaError::InvalidFileFormat,
                             u"Invalid file format: "_s + profile.problems.join(u"; "_s) + u" - "_s + *path},
                  kTitle);
}

void frmKeyMap::accept()
{
    m_canceled = false;
    for (qsizetype row = 0; row < m_actions.size(); ++row)
        m_actionMap.SetMapAssignment(m_actions[row], m_pendingStrokes[row]);
    // The slider's range of 1 to 3 fits in qint16.
    m_actionMap.SetActionAssignmentMultipleKeySensitivityCurrentValue(qint16(sldMultiKeySensitivity->value()));
    m_actionMap.SaveMapCommandAssignment();
    QDialog::accept();
}
