/*
 * Checks the binary stream that a FolderItem opens, in a scratch folder. Shorts are written as two
 * bytes, high byte first. Texts are written as a length byte followed by at most 255 bytes. The
 * value tables pair each input with the exact bytes the file must hold. One test writes every case
 * in order, compares the file byte for byte, then reads the values back in the same order. Further
 * tests cover raw reads, reads past the end, refused directions, use after Close, and a read-write
 * stream.
 */
#include "framework/BinaryStream.h"
#include "framework/Exceptions.h"
#include "framework/FolderItem.h"
#include "files_scratch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace std::string_literals;

// One 16-bit value and the two bytes it must become in the file. For example, 0x1234 becomes 0x12
// then 0x34, and -1 becomes 0xff 0xff.
struct ShortCase {
    std::int16_t value;
    std::string bytes;
};

// `name` only labels a failing case in the test output.
struct TextCase {
    std::string name;
    std::string text;
    std::string bytes;  // what the file holds: the length byte, then the text kept
};

// The cases are zero, plus and minus one, both extremes and a mixed pattern whose two bytes
// differ, which shows the byte order.
const std::vector<ShortCase> shortCases = {
    {0, "\x00\x00"s}, {1, "\x00\x01"s}, {-1, "\xff\xff"s}, {32767, "\x7f\xff"s}, {-32768, "\x80\x00"s},
    {0x1234, "\x12\x34"s},
};

const std::string twoByteLetter = "\xc3\xa9";  // é in UTF-8

// Literals holding a zero byte use the `s` suffix so the zero byte stays inside the string. Texts
// over 255 bytes are cut. Valid UTF-8 is cut back to a whole letter: 254 'c' plus the two-byte
// letter makes 256 bytes, so the letter goes and the length byte is 0xfe. 253 'd' plus the letter
// makes exactly 255 bytes, so it fits. Bytes that are not UTF-8 are kept as they are and cut at
// exactly 255.
const std::vector<TextCase> textCases = {
    {"empty", "", "\x00"s},
    {"ascii", "Logo", "\x04Logo"},
    {"exactly 255", std::string(255, 'a'), "\xff" + std::string(255, 'a')},
    {"300 cut to 255", std::string(300, 'b'), "\xff" + std::string(255, 'b')},
    {"not UTF-8, kept as bytes", "\xff\xfe\x80\x00z"s, "\x05\xff\xfe\x80\x00z"s},
    {"UTF-8 cut before a letter that does not fit", std::string(254, 'c') + twoByteLetter,
     "\xfe" + std::string(254, 'c')},
    {"UTF-8 that fits whole", std::string(253, 'd') + twoByteLetter, "\xff" + std::string(253, 'd') + twoByteLetter},
    {"not UTF-8 cut at 255 bytes", std::string(300, '\xc3'), "\xff" + std::string(255, '\xc3')},
};

class BinaryStreamTest : public ::testing::Test {
protected:
    // Gives the FolderItem for `name` inside the scratch folder.
    fw::FolderItemPtr item(const std::string& name) { return fw::GetFolderItem(scratch / name); }
    // Puts `bytes` into a scratch file named "in" and opens it with `false`, for reading only.
    fw::BinaryStreamPtr reader(const std::string& bytes)
    {
        scratch.write("in", bytes);
        return item("in")->OpenAsBinaryFile(false);
    }

    ScratchFolder scratch;
};

TEST_F(BinaryStreamTest, WritesExactBytesAndReadsThemBack)
{
    std::string expected;
    auto out = item("out")->CreateBinaryFile("CVpref");
    for (const auto& c : shortCases) {
        out->WriteShort(c.value);
        expected += c.bytes;
    }
    for (const auto& c : textCases) {
        out->WritePString(c.text);
        expected += c.bytes;
    }
    out->Close();
    // The file is compared byte for byte before anything is read back. A writer and a reader that
    // agreed on the same wrong layout would otherwise pass.
    ASSERT_EQ(ScratchFolder::read(scratch / "out"), expected);

    auto in = item("out")->OpenAsBinaryFile(false);
    EXPECT_EQ(in->Length(), std::int64_t(expected.size()));
    for (const auto& c : shortCases)
        EXPECT_EQ(in->ReadShort(), c.value) << c.value;
    for (const auto& c : textCases)
        EXPECT_EQ(in->ReadPString(), c.bytes.substr(1)) << c.name;
    EXPECT_TRUE(in->Eof());
    // After reads that each found all their bytes, Eof is true but ReadPastEnd stays false.
    EXPECT_FALSE(in->ReadPastEnd()) << "every value was there in full";
}

TEST_F(BinaryStreamTest, RawBytesGoThroughUnchanged)
{
    const std::string bytes = "\x00\xff\x05text\x80"s;
    auto out = item("out")->CreateBinaryFile("CVpref");
    out->Write(bytes);
    out->Close();

    auto in = item("out")->OpenAsBinaryFile(false);
    EXPECT_EQ(in->Read(3), bytes.substr(0, 3));
    EXPECT_FALSE(in->ReadPastEnd());
    // Asking for 100 bytes gives the 7 that remain, and that short read is what sets ReadPastEnd.
    EXPECT_EQ(in->Read(100), bytes.substr(3)) << "the rest, and no more";
    EXPECT_TRUE(in->ReadPastEnd());
}

TEST_F(BinaryStreamTest, ReadingPastTheEndGivesZeroAndEmptyTexts)
{
    struct Case {
        std::string name;
        std::string bytes;
    };
    // "\x05" "ab" is split into two literals so the escape does not take in the hex digit 'a'. It
    // holds a length of 5 with only 2 bytes after it, and that text reads as empty.
    for (const auto& c : std::vector<Case>{{"empty", ""}, {"one byte", "\x7f"}, {"text cut short", "\x05" "ab"}}) {
        auto in = reader(c.bytes);
        EXPECT_EQ(in->ReadPString(), "") << c.name;
        EXPECT_TRUE(in->Eof()) << c.name;
        EXPECT_TRUE(in->ReadPastEnd()) << c.name;
        // Once past the end, a short reads as 0 and a text reads as empty, with no throw.
        EXPECT_EQ(in->ReadShort(), 0) << c.name;
        EXPECT_EQ(in->ReadPString(), "") << c.name;
    }

    auto in = reader("\xff\xfe\x01"s);
    // 0xff 0xfe read high byte first is 0xfffe, which is -2 as a signed 16-bit value.
    EXPECT_EQ(in->ReadShort(), -2);
    EXPECT_FALSE(in->Eof());
    EXPECT_FALSE(in->ReadPastEnd());
    EXPECT_EQ(in->ReadShort(), 0);  // one byte left: not a whole value
    EXPECT_TRUE(in->Eof());
    EXPECT_TRUE(in->ReadPastEnd());
}

TEST_F(BinaryStreamTest, RefusesWrongDirectionsAndUseAfterClose)
{
    auto in = reader("\x00\x01"s);
    // A read-only stream refuses writes with IOException. Closing it twice is accepted. Reading
    // after Close throws, while Eof still answers true.
    EXPECT_THROW(in->WriteShort(1), fw::IOException);
    in->Close();
    in->Close();
    EXPECT_THROW(in->ReadShort(), fw::IOException);
    EXPECT_TRUE(in->Eof());

    auto out = item("out")->CreateBinaryFile("CVpref");
    // The write stream refuses reads, and writing to it after Close throws.
    EXPECT_THROW(out->ReadPString(), fw::IOException);
    out->Close();
    EXPECT_THROW(out->WritePString("late"), fw::IOException);
}

TEST_F(BinaryStreamTest, ReadWriteStreamChangesTheFileInPlace)
{
    scratch.write("in", "\x00\x01\x00\x02\x00\x03"s);
    // `true` opens the file for reading and writing at one shared position. The first read takes
    // bytes 0–1 (value 1), the write replaces bytes 2–3 with 0xff 0xff, and the next read takes
    // bytes 4–5 (value 3).
    auto inPlace = item("in")->OpenAsBinaryFile(true);
    EXPECT_EQ(inPlace->ReadShort(), 1);
    inPlace->WriteShort(-1);
    EXPECT_EQ(inPlace->ReadShort(), 3);
    inPlace->Close();
    EXPECT_EQ(ScratchFolder::read(scratch / "in"), "\x00\x01\xff\xff\x00\x03"s);
}

}  // namespace
