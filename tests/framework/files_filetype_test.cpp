#include "framework/FileType.h"
#include "framework/FolderItem.h"
#include "files_scratch.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The same code is set as both Mac type and Mac creator. The returned pointer owns the type, and
// its lifetime decides whether byName can find it.
std::unique_ptr<fw::FileType> makeType(const std::string& name, const std::string& extensions,
                                       const std::string& macType)
{
    auto type = std::make_unique<fw::FileType>();
    type->setName(name);
    type->setExtensions(extensions);
    type->setMacType(macType);
    type->setMacCreator(macType);
    return type;
}

TEST(FileType, IsFoundByItsNameWhileItExists)
{
    // byName gives nullptr before the block and again after it, so a type is found only while it
    // exists.
    EXPECT_EQ(fw::FileType::byName("image/jpeg"), nullptr);
    {
        const auto text = makeType("text", "", "TEXT");
        const auto jpeg = makeType("image/jpeg", "", "????");
        EXPECT_EQ(fw::FileType::byName("image/jpeg"), jpeg.get());
        EXPECT_EQ(fw::FileType::byName("text"), text.get());
        EXPECT_EQ(fw::FileType::byName("CVpref"), nullptr);
    }
    EXPECT_EQ(fw::FileType::byName("image/jpeg"), nullptr);
}

TEST(FileType, WildcardAcceptsEveryFileAndOthersGoByExtension)
{
    ScratchFolder scratch;
    // `caf\xe9.jpeg` holds a single byte that is not valid UTF-8 on its own, so extension matching
    // is tried on a name that is not UTF-8.
    for (const std::string name : {"notes.txt", "Black.pct", "no-extension", "logo.JPG", "b.png", "caf\xe9.jpeg"})
        scratch.write(name, "x");
    scratch.makeFolder("folder.jpg");

    const auto any = makeType("image/jpeg", "", "????");
    // The extension list mixes spaces, a leading dot and letter case. The table shows that all of
    // them match regardless, so "logo.JPG" counts as "jpg".
    const auto pictures = makeType("pictures", "jpg; .PNG;jpeg", "JPEG");
    const auto prefs = makeType("CVpref", "", "pref");
    struct Case {
        std::string name;
        bool any, pictures, prefs;
    };
    // A folder and a missing file are accepted by none of the three types, not even the wildcard.
    // The "pref" type with no extensions accepts none of these files.
    for (const auto& c : {Case{"notes.txt", true, false, false}, Case{"Black.pct", true, false, false},
                          Case{"no-extension", true, false, false}, Case{"logo.JPG", true, true, false},
                          Case{"b.png", true, true, false}, Case{"caf\xe9.jpeg", true, true, false},
                          Case{"folder.jpg", false, false, false}, Case{"missing.jpg", false, false, false}}) {
        const auto item = fw::GetFolderItem(scratch / c.name);
        ASSERT_TRUE(item) << c.name;
        EXPECT_EQ(any->accepts(*item), c.any) << c.name;
        EXPECT_EQ(pictures->accepts(*item), c.pictures) << c.name;
        EXPECT_EQ(prefs->accepts(*item), c.prefs) << c.name;
    }
}

TEST(FileType, DialogFilterOffersWhatTheTypeMatches)
{
    const auto any = makeType("image/jpeg", "", "????");
    // For the wildcard type, the filter is expected to begin with a "Pictures (" group listing png
    // and jpg, and to end with the all-files entry.
    const QString filter = any->dialogFilter();
    EXPECT_TRUE(filter.startsWith("Pictures (")) << filter.toStdString();
    EXPECT_TRUE(filter.contains("*.png")) << filter.toStdString();
    EXPECT_TRUE(filter.contains("*.jpg")) << filter.toStdString();
    EXPECT_TRUE(filter.endsWith(";;All files (*)")) << filter.toStdString();

    // Extensions become lowercase `*.ext` patterns separated by spaces, and no all-files entry
    // follows. A non-wildcard type with no extensions offers only "All files (*)".
    EXPECT_EQ(makeType("Pictures", ".jpg;PNG", "JPEG")->dialogFilter(), "Pictures (*.jpg *.png)");
    EXPECT_EQ(makeType("CVpref", "", "pref")->dialogFilter(), "All files (*)");
}

}  // namespace
