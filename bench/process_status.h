#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A size field of /proc/<pid>/status ("VmRSS", "VmHWM") in megabytes; -1
// when the process or the field is not there. `process` is a pid or "self".
inline double statusMegabytes(const QString& process, const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return -1;
}
