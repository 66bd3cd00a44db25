/*
 * Keeps a process-wide list of live FileType objects, added on construction and removed on
 * destruction, so byName searches only the types that exist at that moment. Extension strings are
 * parsed on demand into lowercase suffixes. Those suffixes drive both accepts, which matches a
 * file name's last suffix, and dialogFilter, which builds Qt name-filter patterns. The wildcard
 * Mac type bypasses the extensions in both.
 */
#include "FileType.h"

#include "FolderItem.h"

#include <QFile>
#include <QImageReader>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace fw {
namespace {

std::vector<const FileType*>& registry()
{
    // A function-local static, so the list is built on first use and exists before any FileType
    // made during static initialisation registers itself.
    static std::vector<const FileType*> types;
    return types;
}

QStringList extensionList(const std::string& extensions)
{
    QStringList result;
    // Example: " .JPG; jpeg;;" gives jpg and jpeg. Empty pieces are skipped, spaces are trimmed,
    // one leading dot is dropped and the case is lowered.
    for (QString extension : QString::fromStdString(extensions).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        extension = extension.trimmed();
        if (extension.startsWith(QLatin1Char('.')))
            extension.remove(0, 1);
        if (!extension.isEmpty())
            result << extension.toLower();
    }
    return result;
}

QString patterns(const QStringList& extensions)
{
    QStringList result;
    for (const QString& extension : extensions)
        result << QStringLiteral("*.") + extension;
    return result.join(QLatin1Char(' '));
}

QStringList pictureExtensions()
{
    QStringList result;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        result << QString::fromLatin1(format).toLower();
    result.removeDuplicates();
    return result;
}

QString allFiles()
{
    return QStringLiteral("All files (*)");
}

}  // namespace

FileType::FileType()
{
    registry().push_back(this);
}

FileType::~FileType()
{
    auto& types = registry();
    // Erase-remove drops every entry for this object, so byName cannot return a destroyed type.
    types.erase(std::remove(types.begin(), types.end(), this), types.end());
}

const FileType* FileType::byName(const std::string& name)
{
    for (const FileType* type : registry()) {
        if (type->Name() == name)
            return type;
    }
    return nullptr;
}

bool FileType::accepts(const FolderItem& item) const
{
    if (!item.Exists() || item.Directory())
        return false;
    if (matchesEveryFile())
        return true;
    const QString name = QFile::decodeName(QByteArray::fromStdString(item.Name()));
    // A section index of -1 takes the text after the last dot, so "a.tar.GZ" gives gz. The dot
    // check below rejects a name without a dot, whose section would be the whole name.
    const QString suffix = name.section(QLatin1Char('.'), -1).toLower();
    return name.contains(QLatin1Char('.')) && extensionList(m_extensions).contains(suffix);
}

QString FileType::dialogFilter() const
{
    if (matchesEveryFile())
        return QStringLiteral("Pictures (%1);;%2").arg(patterns(pictureExtensions()), allFiles());
    const QStringList extensions = extensionList(m_extensions);
    if (extensions.isEmpty())
        return allFiles();
    return QStringLiteral("%1 (%2)").arg(QString::fromStdString(m_name), patterns(extensions));
}

}  // namespace fw
