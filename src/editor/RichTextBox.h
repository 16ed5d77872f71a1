#pragma once

#include <QTextEdit>

// The script editor control (txtPrompt) and its hidden twin (txtPromptTemp).
class RichTextBox final : public QTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RichTextBox)

public:
    explicit RichTextBox(QWidget *parent = nullptr);

    // The background colour as a 32-bit colour value, red in the low byte (0x00BBGGRR).
    quint32 BackColor() const;
    void SetBackColor(quint32 colorValue);
};

// Conversions between QColor and the 0x00BBGGRR colour values stored in settings and files.
quint32 ColorValueOf(const QColor &color);
QColor ColorOfValue(quint32 colorValue);
