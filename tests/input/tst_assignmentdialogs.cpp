/*
 * Drives the key-assignment dialog and its stroke-detection dialog through simulated keys, clicks
 * and wheel turns. ScriptedDialogs records every message and file request and supplies the
 * answers. Before every test, init builds a fresh settings object, a map loaded from it and empty
 * dialog scripts. The detection tests show frmKeyMapDetect for one action and check what OK
 * accepts or refuses. The key-map tests check that frmKeyMap keeps changes, resets and imports
 * pending, and writes them to the clsActionAssignment only when OK is clicked.
 */
#include "ScriptedDialogs.h"
#include "StrokeText.h"
#include "TestFiles.h"
#include "TestSettings.h"
#include "WheelEvents.h"
#include "clsActionAssignment.h"
#include "frmKeyMap.h"
#include "frmKeyMapDetect.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Presses the dialog's button named cmdOK with a real mouse click, so the slot behind it runs as
// it would for a user.
void ClickOK(QDialog &dialog)
{
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"cmdOK"_s), Qt::LeftButton);
}

// A Windows-written profile: code page 1252 and CR LF, the separators as the bytes 0xFE, 0xFD.
QByteArray WindowsProfile(const QByteArray &sensitivityLine)
{
    // Every action line here is valid, and the caller appends a sensitivity line or nothing. The
    // rows can then test a present, missing or out-of-range value against the same strokes.
    // NextShortcut holds two strokes, which the import shows as 'Page Down+Page Down'.
    QByteArray profile = "[Action]\r\n"
                         "StartStopScroll=MOUSE\xFELeft Click\r\n"
                         "IncreaseScrollSpeed=MOUSE\xFEScroll Up\r\n"
                         "DecreaseScrollSpeed=MOUSE\xFEScroll Down\r\n"
                         "RestartScroll=KEYBOARD\xFE"
                         "Ctrl\xFCHome\r\n"
                         "EnterLeaveScroll=KEYBOARD\xFE"
                         "F9\r\n"
                         "NextShortcut=KEYBOARD\xFEPage Down\xFDPage Down\r\n"
                         "PrevShortcut=KEYBOARD\xFEPage Up\r\n";
    return profile + sensitivityLine;
}

} // namespace

class AssignmentDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so a map changed or a message recorded
    // by one case never reaches the next.
    void init()
    {
        m_settings = std::make_unique<TestSettings>();
        m_map = std::make_unique<clsActionAssignment>();
        m_map->LoadMapCommandAssignment();
        m_dialogs = ScriptedDialogs();
    }

    // Each row is one key press for the Enter/Leave Scroll action and whether OK takes it. Ctrl-N
    // and plain F5 are refused as menu shortcuts, while Ctrl-Alt-N, Ctrl-F5 and Shift-F5 pass.
    // Escape, Enter and Tab become strokes instead of closing the dialog. Ctrl-minus shows as
    // 'Ctrl--' and is refused.
    void detect_enterLeaveScrollRules_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("friendly");
        QTest::addColumn<bool>("accepted");
        const QString menus = u"The selected shortcut is already used by the application menus"_s;
        QTest::addRow("Ctrl+N: a menu's")
            << int(Qt::Key_N) << Qt::KeyboardModifiers(Qt::ControlModifier) << u"Ctrl-N"_s << false;
        QTest::addRow("Ctrl+Alt+N") << int(Qt::Key_N) << (Qt::ControlModifier | Qt::AltModifier) << u"Ctrl-Alt-N"_s
                                    << true;
        QTest::addRow("Ctrl+F5") << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ControlModifier) << u"Ctrl-F5"_s
                                 << true;
        QTest::addRow("Ctrl+minus: no second piece")
            << int(Qt::Key_Minus) << Qt::KeyboardModifiers(Qt::ControlModifier) << u"Ctrl--"_s << false;
        QTest::addRow("F5: a menu's") << int(Qt::Key_F5) << Qt::KeyboardModifiers() << u"F5"_s << false;
        QTest::addRow("Shift+F5") << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ShiftModifier) << u"Shift-F5"_s
                                  << true;
        QTest::addRow("Escape is a stroke, not Cancel")
            << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << u"Escape"_s << true;
        QTest::addRow("Enter is a stroke, not OK")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers() << u"Enter"_s << true;
        QTest::addRow("Tab is a stroke") << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << u"Tab"_s << true;
    }
    void detect_enterLeaveScrollRules()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, friendly);
        QFETCH(bool, accepted);
        frmKeyMapDetect detect(*m_map, m_dialogs);
        showDetection(detect, kEnterLeaveScroll);

        // After the key, the dialog must still be open with focus in the keyboard box, which
        // proves Tab did not move focus and Escape or Enter did not close the dialog.
        QTest::keyClick(detect.txtKeyboard, Qt::Key(key), modifiers);
        QTRY_COMPARE(detect.txtKeyboard->text(), friendly);
        QVERIFY(detect.isVisible());
        QCOMPARE(QApplication::focusWidget(), detect.txtKeyboard);
        ClickOK(detect);
        // A refusal leaves the dialog open and Canceled true, with exactly one message: the menus
        // message, even for Ctrl-minus. An acceptance hides the dialog, shows no message and
        // returns the keyboard stroke as its result.
        QCOMPARE(detect.Canceled(), !accepted);
        QCOMPARE(detect.isVisible(), !accepted);
        if (accepted) {
            QCOMPARE(detect.ResultTag(), detect.KeyboardStroke());
            QVERIFY(m_dialogs.shown.isEmpty());
        } else {
            QCOMPARE(m_dialogs.shown.size(), 1);
            QCOMPARE(m_dialogs.shown[0].text, u"The selected shortcut is already used by the application menus"_s);
        }
    }

    // Keyboard entry is on by default, and the mouse option swaps which box is enabled and gives
    // the mouse box the Base colour of an input field. A key press then records nothing. Two left
    // clicks read 'Left DoubleClick' in the box while the stroke holds two Left Click pieces. A
    // wheel delta of -120, one notch toward the user, replaces them with Scroll Down, which OK
    // returns.
    void detect_mouseMode_takesClicksAndWheelOnly()
    {
        frmKeyMapDetect detect(*m_map, m_dialogs);
        showDetection(detect, u"StartStopScroll"_s);
        QVERIFY(detect.txtKeyboard->isEnabled() && !detect.txtMouse->isEnabled());
        detect.optMouse->click();
        QVERIFY(!detect.txtKeyboard->isEnabled() && detect.txtMouse->isEnabled());
        QCOMPARE(detect.txtMouse->palette().color(QPalette::Window), detect.palette().color(QPalette::Base));

        QTest::keyClick(&detect, Qt::Key_A);
        QTest::mouseClick(detect.txtMouse, Qt::LeftButton);
        QTest::mouseClick(detect.txtMouse, Qt::LeftButton);
        QTRY_COMPARE(detect.txtMouse->text(), u"Left DoubleClick"_s);
        QCOMPARE(readable(detect.MouseStroke()), u"MOUSE|Left Click&Left Click"_s);
        QVERIFY(detect.KeyboardStroke().isEmpty());
        QVERIFY(detect.txtKeyboard->text().isEmpty());

        TurnWheel(&detect, -120);
        QTRY_COMPARE(detect.txtMouse->text(), u"Scroll Down"_s);
        ClickOK(detect);
        QVERIFY(!detect.Canceled());
        QCOMPARE(readable(detect.ResultTag()), u"MOUSE|Scroll Down"_s);
    }

    // Each row clicks OK and expects a refusal with one message. For Enter/Leave Scroll, choosing
    // the mouse is refused on its own.
    void detect_refusals_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("useMouse");
        QTest::addColumn<QString>("message");
        QTest::addRow("nothing pressed") << u"RestartScroll"_s << false
                                         << u"Please use any key combination to assign the selected action"_s;
        QTest::addRow("nothing clicked") << u"RestartScroll"_s << true
                                         << u"Please use mouse clicks or scroll wheel to assign the selected action"_s;
        QTest::addRow("the mouse for scroll mode")
            << kEnterLeaveScroll << true << u"Enter / Leave Scroll can only use Keyboard shortcut"_s;
    }
    void detect_refusals()
    {
        QFETCH(QString, action);
        QFETCH(bool, useMouse);
        QFETCH(QString, message);
        frmKeyMapDetect detect(*m_map, m_dialogs);
        showDetection(detect, action);
        if (useMouse) {
            detect.optMouse->click();
            QTest::mouseClick(detect.txtMouse, Qt::RightButton);
        }
        ClickOK(detect);
        // A refusal keeps the dialog open and reports Canceled, so the user can try again.
        QVERIFY(detect.isVisible());
        QVERIFY(detect.Canceled());
        QCOMPARE(m_dialogs.shown.size(), 1);
        QCOMPARE(m_dialogs.shown[0].text, message);
    }

    // The action boxes and slider start from the map as a fresh load gives it, with sensitivity
    // set to level 1 just before the dialog is built.
    void keyMap_showsTheMapAndWritesItOnlyOnOK()
    {
        m_map->SetActionAssignmentMultipleKeySensitivityCurrentValue(1);
        frmKeyMap dialog(*m_map, m_dialogs);
        QCOMPARE(dialog.ActionBox(u"StartStopScroll"_s)->text(), u"Spacebar"_s);
        QCOMPARE(dialog.ActionBox(u"NextShortcut"_s)->text(), u"Right Arrow"_s);
        QCOMPARE(dialog.sldMultiKeySensitivity->value(), 1);

        // A Change with the detection dialog answered by a right click.
        QTimer::singleShot(0, this, [this] {
            // Runs from the zero-delay timer once ChangeAssignment has opened the detection dialog
            // as the active modal widget. That dialog must arrive filled with the action name and
            // the label for sensitivity level 1.
            auto *detect = qobject_cast<frmKeyMapDetect *>(QApplication::activeModalWidget());
            QVERIFY(detect);
            QCOMPARE(detect->txtAction->text(), u"StartStopScroll"_s);
            QCOMPARE(detect->txtMultipleKeySensitivity->text(), m_map->GetMapMultipleKeySensitivityLabel(1));
            detect->optMouse->click();
            QTest::mouseClick(detect->txtMouse, Qt::RightButton);
            QTRY_VERIFY(!detect->MouseStroke().isEmpty());
            ClickOK(*detect);
        });
        // Returns after the scripted OK. The right click is now pending in the dialog and shown in
        // its box, while the map still holds Spacebar.
        dialog.ChangeAssignment(u"StartStopScroll"_s);
        QCOMPARE(readable(dialog.PendingStroke(u"StartStopScroll"_s)), u"MOUSE|Right Click"_s);
        QCOMPARE(dialog.ActionBox(u"StartStopScroll"_s)->text(), u"Right Click"_s);
        QCOMPARE(m_map->GetMapAssigment(u"StartStopScroll"_s), enc(u"KEYBOARD|Spacebar"_s));

        dialog.sldMultiKeySensitivity->setValue(3);
        ClickOK(dialog);
        QVERIFY(!dialog.Canceled());
        QCOMPARE(m_map->GetMapAssigment(u"StartStopScroll"_s), enc(u"MOUSE|Right Click"_s));
        QCOMPARE(m_map->ActionAssignmentMultipleKeySensitivityCurrentValue(), 3);
        // A second map loaded afresh reads the same stroke and level 3, so OK also stored them
        // where LoadMapCommandAssignment reads.
        clsActionAssignment reloaded;
        reloaded.LoadMapCommandAssignment();
        QCOMPARE(reloaded.GetMapAssigment(u"StartStopScroll"_s), enc(u"MOUSE|Right Click"_s));
        QCOMPARE(reloaded.ActionAssignmentMultipleKeySensitivityCurrentValue(), 3);
    }

    void keyMap_resetAsksAndCancelKeepsTheMap()
    {
        m_map->SetMapAssignment(u"RestartScroll"_s, enc(u"KEYBOARD|F9"_s));
        m_map->SetActionAssignmentMultipleKeySensitivityCurrentValue(3);
        frmKeyMap dialog(*m_map, m_dialogs);
        dialog.ResetAssignments(); // answered Cancel
        QCOMPARE(dialog.ActionBox(u"RestartScroll"_s)->text(), u"F9"_s);
        QCOMPARE(m_dialogs.shown.last().text, u"Reset to default values?"_s);

        // One queued OK answer lets this reset run, and the dialog shows the default Home and
        // slider level 2. Rejecting the dialog still leaves the map at F9 and 3.
        m_dialogs.okCancelAnswers = {true};
        dialog.ResetAssignments();
        QCOMPARE(dialog.ActionBox(u"RestartScroll"_s)->text(), u"Home"_s);
        QCOMPARE(dialog.sldMultiKeySensitivity->value(), 2);
        dialog.reject();
        QVERIFY(dialog.Canceled());
        QCOMPARE(m_map->GetMapAssigment(u"RestartScroll"_s), enc(u"KEYBOARD|F9"_s));
        QCOMPARE(m_map->ActionAssignmentMultipleKeySensitivityCurrentValue(), 3);
    }

    // Each row gives a profile, the StartStopScroll text and slider value expected after import,
    // and a piece of the single error message, or empty for none. A missing or out-of-range
    // sensitivity leaves the slider at 1 while the strokes still load. A malformed stroke leaves
    // Spacebar, while sensitivity 2 still loads. The binary row passes its length, 14, because its
    // bytes contain zeros that would end a C string.
    void keyMap_importsWhatAProfileGives_data()
    {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QString>("startStop");
        QTest::addColumn<int>("sensitivity");
        QTest::addColumn<QString>("problem"); // empty: imported without a message
        QTest::addRow("Windows profile, sensitivity 3")
            << WindowsProfile("MultiKeySensitivity=3\r\n") << u"Left Click"_s << 3 << QString();
        QTest::addRow("sensitivity missing")
            << WindowsProfile({}) << u"Left Click"_s << 1 << u"MultiKeySensitivity: missing"_s;
        QTest::addRow("sensitivity out of range")
            << WindowsProfile("MultiKeySensitivity=7\r\n") << u"Left Click"_s << 1 << u"MultiKeySensitivity"_s;
        QTest::addRow("a malformed stroke") << QByteArray("[Action]\r\nStartStopScroll=Ctrl+Q\r\nMultiKeySensitivity=2")
                                            << u"Spacebar"_s << 2 << u"StartStopScroll: not a stroke"_s;
        QTest::addRow("binary junk") << QByteArray("\x00\x01\xFF\xFE[Act\x00ion]\x1A", 14) << u"Spacebar"_s << 1
                                     << u"StartStopScroll: missing"_s;
    }
    void keyMap_importsWhatAProfileGives()
    {
        QFETCH(QByteArray, profile);
        QFETCH(QString, startStop);
        QFETCH(int, sensitivity);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"pedal.ctp"_s);
        WriteWholeFile(path, profile);
        m_map->SetActionAssignmentMultipleKeySensitivityCurrentValue(1);
        frmKeyMap dialog(*m_map, m_dialogs);
        // The file answer queued here hands the temporary profile to ImportProfile.
        m_dialogs.fileAnswers = {path};
        dialog.ImportProfile();

        QCOMPARE(m_dialogs.fileRequests.last().title, u"Open Controller Profile"_s);
        QCOMPARE(m_dialogs.fileRequests.last().filter, u"Korva Controller Profile Files (*.ctp)|*.ctp"_s);
        QCOMPARE(dialog.ActionBox(u"StartStopScroll"_s)->text(), startStop);
        QCOMPARE(dialog.sldMultiKeySensitivity->value(), sensitivity);
        if (problem.isEmpty()) {
            QVERIFY(m_dialogs.shown.isEmpty());
            QCOMPARE(dialog.ActionBox(u"NextShortcut"_s)->text(), u"Page Down+Page Down"_s);
            QCOMPARE(dialog.ActionBox(u"RestartScroll"_s)->text(), u"Ctrl-Home"_s);
        } else {
            QCOMPARE(m_dialogs.shown.size(), 1);
            QCOMPARE(m_dialogs.shown[0].title, u"Action Assignment"_s);
            QCOMPARE(m_dialogs.shown[0].icon, Dialogs::Icon::Error);
            // Every import problem is reported in one message titled Action Assignment with the
            // Error icon. Its text starts with 'Error : 321 ' and contains the row's problem text.
            QVERIFY2(m_dialogs.shown[0].text.startsWith(u"Error : 321 "_s), qPrintable(m_dialogs.shown[0].text));
            QVERIFY2(m_dialogs.shown[0].text.contains(problem), qPrintable(m_dialogs.shown[0].text));
        }
        QCOMPARE(m_map->GetMapAssigment(u"StartStopScroll"_s), enc(u"KEYBOARD|Spacebar"_s)); // not before OK
    }

private:
    // Fills in the action and the level-1 sensitivity time, then shows the dialog and waits until
    // it is the active window so that simulated keys and clicks reach it.
    void showDetection(frmKeyMapDetect &detect, const QString &action)
    {
        detect.txtAction->setText(action);
        detect.SetMultipleKeySensitivityMilisecond(m_map->GetMapMultipleKeySensitivityMilisecond(1));
        detect.show();
        QVERIFY(QTest::qWaitForWindowActive(&detect));
    }

    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<clsActionAssignment> m_map;
    ScriptedDialogs m_dialogs;
};

// QTEST_MAIN builds a QApplication, which the widget dialogs need.
QTEST_MAIN(AssignmentDialogsTest)
#include "tst_assignmentdialogs.moc"
