#pragma once

#include <QDialog>

class Dialogs;
class QComboBox;
class QLineEdit;

// The tool bar's Margin: the left, right (and hidden first-line) indent of every paragraph, in
// twips ("Sub Pixels") or inches, and the prompter's extra pixels between lines.
class frmMargin final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmMargin)

public:
    struct Margins
    {
        double left = 0; // twips
        double right = 0;
        double firstLine = 0;
        int lineSpacing = 0; // pixels
    };

    // shortcutsPlaced: a shortcut has a line position, which new margins may move (OK warns).
    frmMargin(Dialogs &dialogs, const Margins &current, bool shortcutsPlaced, QWidget *parent = nullptr);

    // What OK accepted, in twips and pixels.
    const Margins &Result() const { return m_result; }

    QComboBox *cboMeasureUnit = nullptr;
    QLineEdit *txtLeft = nullptr;
    QLineEdit *txtRight = nullptr;
    QLineEdit *txtFirst = nullptr;
    QLineEdit *txtLineSpacing = nullptr;

private:
    void unitChosen(int index);
    void accept() override;

    Dialogs &m_dialogs;
    bool m_shortcutsPlaced;
    bool m_inches = false; // the unit in effect
    Margins m_result;
};
