/*
 * Shows which pedal is down. A timer, started on show and stopped on hide, polls the pedal, and
 * each reading lights the matching box green and the others white. Before the first poll the boxes
 * are cleared and old reports are discarded, so the test begins at the pedal's present state.
 */
#include "frmPedalTest.h"

#include "StringTable.h"
#include "TranslateForm.h"
#include "modFootPedal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

enum : int
{
    StringNoPedal = 1008,
    StringPedalNotReadable = 1009,
};

constexpr int kNoBox = -1;
const QStringList kPedalStates = {u"LEFT"_s, u"CENTER"_s, u"RIGHT"_s};

} // namespace

frmPedalTest::frmPedalTest(modFootPedal &pedal, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_pedal(pedal)
{
    setObjectName(u"frmPedalTest"_s);
    setWindowTitle(u"64"_s);

    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(u"93"_s);
    text->setObjectName(u"lblTest"_s);
    text->setWordWrap(true);
    layout->addWidget(text);

    auto *boxes = new QHBoxLayout;
    const QStringList names = {u"picLeft"_s, u"picCenter"_s, u"picRight"_s};
    for (size_t box = 0; box < m_boxes.size(); ++box) {
        m_boxes[box] = new QLabel;
        m_boxes[box]->setObjectName(names[qsizetype(box)]);
        m_boxes[box]->setFrameShape(QFrame::Box);
        m_boxes[box]->setAutoFillBackground(true);
        // The centre box is wider, 160 against 90, and takes twice the stretch of the side boxes.
        m_boxes[box]->setMinimumSize(box == 1 ? 160 : 90, 90);
        boxes->addWidget(m_boxes[box], box == 1 ? 2 : 1);
    }
    layout->addLayout(boxes);

    lblStatus = new QLabel;
    lblStatus->setObjectName(u"lblStatus"_s);
    lblStatus->setWordWrap(true);
    layout->addWidget(lblStatus);
    text->setMinimumWidth(420);
    // With a fixed size constraint the dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    tmrPedal = new QTimer(this);
    tmrPedal->setInterval(modFootPedal::PollMilisecond);
    connect(tmrPedal, &QTimer::timeout, this, &frmPedalTest::showReading);

    SetFormFontForLocale(this);
    TranslateForm(this);
}

void frmPedalTest::showEvent(QShowEvent *event)
{
    // A pedal that cannot be used is said so here, where the operator looks for it.
    if (!m_pedal.PedalFound())
        lblStatus->setText(LoadLocalizedString(StringNoPedal));
    else if (!m_pedal.PedalConnected())
        lblStatus->setText(LoadLocalizedString(StringPedalNotReadable));
    // The status line takes no room when no message was set.
    lblStatus->setVisible(!lblStatus->text().isEmpty());
    light(kNoBox);
    m_pedal.DiscardOldReports();
    tmrPedal->start();
    QDialog::showEvent(event);
}

void frmPedalTest::hideEvent(QHideEvent *event)
{
    tmrPedal->stop();
    QDialog::hideEvent(event);
}

void frmPedalTest::showReading()
{
    // indexOf gives -1 for "NONE" and for Disconnected, which, like kNoBox, lights no box.
    // "CENTER" gives 1, the middle box.
    light(int(kPedalStates.indexOf(m_pedal.ReadPedal())));
}

void frmPedalTest::light(int box)
{
    for (size_t each = 0; each < m_boxes.size(); ++each) {
        QPalette palette = m_boxes[each]->palette();
        palette.setColor(QPalette::Window, int(each) == box ? QColor(Qt::green) : QColor(Qt::white));
        m_boxes[each]->setPalette(palette);
    }
}
