#pragma once

// The preferences file the benches start the program with, and where the
// small pad's controls then stand on the main screen.

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QPoint>
#include <QRect>
#include <QString>

// The small pad in 16:9 stands in the bottom-right corner of the main screen,
// 184x300; a point of it, in pad coordinates, on the screen.
inline QPoint padPoint(const QRect& mainScreen, QPoint local)
{
    return {mainScreen.right() + 1 - 184 + local.x(), mainScreen.bottom() + 1 - 300 + local.y()};
}

// The centres of the small pad's input buttons in 16:9, by input number.
inline const QPoint inputButtons[4] = {{109, 129}, {109, 167}, {109, 205}, {109, 243}};

// The preferences file: 16:9, the small pad in the bottom-right corner of
// the main screen (as on a first run), transition speed 0 (every change a
// cut), these logo and still files.
inline QByteArray prefsFor(const QRect& mainScreen, const QString& logo, const QString& still)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    const QPoint corner = padPoint(mainScreen, {0, 0});
    for (qint16 value : {qint16(corner.x()), qint16(corner.y()), qint16(0), qint16(1), qint16(0), qint16(0),
                         qint16(1), qint16(0)})
        out << value;
    for (const QByteArray& text : {QFile::encodeName(logo), QFile::encodeName(still), QByteArray("Logo"),
                                   QByteArray("Still")}) {
        out << quint8(text.size());
        out.writeRawData(text.constData(), int(text.size()));
    }
    return bytes;
}
