#pragma once

// The X server's resource database, where Qt reads the desktop's scale
// (Xft.dpi) while the application starts.

#include <QByteArray>

// Sets Xft.dpi and puts the database back as it was. Qt reads it only while
// the application starts, so the database is restored as soon as that is
// done, and a test that fails leaves it alone.
class XResources {
public:
    bool setDpi(int dpi);
    bool restore();

private:
    QByteArray m_saved;
};
