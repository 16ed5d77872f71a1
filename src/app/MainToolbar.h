#pragma once

#include <QToolBar>

#include <optional>

class EditorActions;
struct SelectionStyle;

// The main window's tool bar (tolPrompt): 19 buttons, each known by its key ("New", "Bold", ...).
// The editing and formatting buttons are the shared editor actions; the others are its own. Its
// tooltips are string numbers, translated with the window.
class MainToolbar final : public QToolBar
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainToolbar)

public:
    MainToolbar(const EditorActions &editorActions, QWidget *parent);

    // The button of a key, or nullptr for an unknown key.
    QAction *button(const QString &key) const;

    // Bold, Italic and Underline pressed, released or mixed, and the alignment group, as the
    // selection has them; a mixed alignment leaves the group alone.
    void followSelection(const SelectionStyle &style);
    // Whether a check button shows the mixed state.
    bool isMixed(const QString &key) const;

    // Flat buttons with 32-pixel images.
    void StyleToolbar();

private:
    void showCheckState(const QString &key, std::optional<bool> on);
};

// An icon drawn from an SVG picture of the program's resources.
QIcon SvgIcon(const QString &resourcePath, int size);
