#pragma once

#include <QFile>
#include <QString>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <unistd.h>

// The X server of DISPLAY, seen as a process: its pid from the peer of a
// connection to it (a local socket), 0 where that cannot be told.
inline int xServerPid()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    int pid = 0;
    if (!xcb_connection_has_error(c)) {
        ucred peer{};
        socklen_t length = sizeof peer;
        if (getsockopt(xcb_get_file_descriptor(c), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0)
            pid = peer.pid;
    }
    xcb_disconnect(c);
    return pid;
}

// CPU seconds a process has used so far (user and system); -1 when unknown.
inline double processCpuSeconds(int pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which may hold spaces: state is the
    // first, utime the 12th, stime the 13th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields[11].toDouble() + fields[12].toDouble()) / sysconf(_SC_CLK_TCK);
}
