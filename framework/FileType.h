#pragma once

#include <QString>

#include <string>

namespace fw {

class FolderItem;

// A kind of file that the program names: drops and open-file dialogs filter by
// a file type's name, and files are created with one. A FileType registers
// itself while it exists, so byName finds it under its current Name.
//
// This system keeps no Mac OS type or creator with a file. A type whose MacType
// is the wildcard "????" matches every file; any other type matches files by
// Extensions only.
class FileType {
public:
    // The wildcard Mac OS type and creator.
    static constexpr const char* anyType = "????";

    FileType();
    ~FileType();
    FileType(const FileType&) = delete;
    FileType& operator=(const FileType&) = delete;

    const std::string& Name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    // File name extensions, separated by semicolons; a leading dot is optional
    // ("jpg;jpeg" or ".jpg;.jpeg").
    const std::string& Extensions() const { return m_extensions; }
    void setExtensions(const std::string& extensions) { m_extensions = extensions; }
    const std::string& MacType() const { return m_macType; }
    void setMacType(const std::string& macType) { m_macType = macType; }
    const std::string& MacCreator() const { return m_macCreator; }
    void setMacCreator(const std::string& macCreator) { m_macCreator = macCreator; }

    // The first registered type with this name, or nullptr.
    static const FileType* byName(const std::string& name);

    // Whether `item` is an existing file (not a folder) of this type.
    bool accepts(const FolderItem& item) const;

    // The name filter for a QFileDialog. The wildcard type offers the picture
    // formats the picture reader knows, then all files; a type with extensions
    // offers those; any other type offers all files.
    QString dialogFilter() const;

private:
    bool matchesEveryFile() const { return m_macType == anyType; }

    std::string m_name;
    std::string m_extensions;
    std::string m_macType;
    std::string m_macCreator;
};

}  // namespace fw
