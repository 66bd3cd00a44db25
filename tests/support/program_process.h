#pragma once

// The Corvane program as its own process, as a person or the desktop starts it.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// Starts the executable with its settings in `configHome`; false when it did not start.
inline bool startCorvane(QProcess& process, const QString& executable, const QString& configHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    // Under the sanitizers, libdbus (loaded by Qt) keeps a buffer to the end.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(env);
    process.start(executable, {});
    return process.waitForStarted();
}
