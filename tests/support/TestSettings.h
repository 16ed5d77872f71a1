#pragma once

#include <QTemporaryDir>

// Points Korva's settings store at a fresh temporary folder for the life of the object.
class TestSettings final
{
public:
    TestSettings();
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
