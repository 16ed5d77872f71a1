#include "RichTextBox.h"

#include <QPalette>

RichTextBox::RichTextBox(QWidget *parent)
    : QTextEdit(parent)
{
    SetBackColor(0);
}

quint32 RichTextBox::BackColor() const
{
    return ColorValueOf(palette().color(QPalette::Base));
}

void RichTextBox::SetBackColor(quint32 colorValue)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ColorOfValue(colorValue));
    setPalette(pal);
}

quint32 ColorValueOf(const QColor &color)
{
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}

QColor ColorOfValue(quint32 colorValue)
{
    return QColor(int(colorValue & 0xFF), int(colorValue >> 8 & 0xFF), int(colorValue >> 16 & 0xFF));
}
