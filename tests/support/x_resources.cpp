/*
 * Saves the resource database, merges Xft.dpi into it, and later puts the saved text back, all
 * through the xrdb command.
 */
#include "x_resources.h"

#include <QProcess>
#include <QStringList>

#include <cstdio>

namespace {

bool runXrdb(const QStringList& arguments, const QByteArray& input, QByteArray* output = nullptr)
{
    QProcess xrdb;
    xrdb.start(QStringLiteral("xrdb"), arguments);
    // Writing and closing stdin before waiting lets -merge and -load read their input; -query gets
    // an empty input.
    xrdb.write(input);
    xrdb.closeWriteChannel();
    if (!xrdb.waitForFinished(10000) || xrdb.exitStatus() != QProcess::NormalExit || xrdb.exitCode() != 0) {
        std::fprintf(stderr, "xrdb %s failed\n", qPrintable(arguments.join(' ')));
        return false;
    }
    if (output)
        *output = xrdb.readAllStandardOutput();
    return true;
}

}  // namespace

bool XResources::setDpi(int dpi)
{
    if (!runXrdb({"-query"}, {}, &m_saved))
        return false;
    return runXrdb({"-merge"}, QByteArray("Xft.dpi: ") + QByteArray::number(dpi) + '\n');
}

bool XResources::restore()
{
    // An empty saved database is restored by removing everything rather than by loading nothing.
    if (m_saved.trimmed().isEmpty())
        return runXrdb({"-remove"}, {});
    return runXrdb({"-nocpp", "-load"}, m_saved);
}
