/*
 * Checks that each shared-state property starts at its zero value: false, 0, empty strings and
 * null pictures, before anything in this executable writes them.
 */
#include "Globals.h"

#include <gtest/gtest.h>

namespace {

// Nothing in this executable writes the shared state before this test.
TEST(GlobalsTest, EveryPropertyHoldsItsZeroValueAtLoad)
{
    EXPECT_FALSE(Globals::HDmode);
    EXPECT_EQ(Globals::PadSize, 0);
    EXPECT_EQ(Globals::PadTop, 0);
    EXPECT_EQ(Globals::PadLeft, 0);
    EXPECT_EQ(Globals::CurrentBuffer, 0) << "the output starts live";
    EXPECT_EQ(Globals::TransitionType, 0);
    EXPECT_EQ(Globals::FadeFrames, 0);
    EXPECT_FALSE(Globals::NoQuit);
    EXPECT_TRUE(Globals::LogoFile.empty());
    EXPECT_TRUE(Globals::StillFile.empty());
    EXPECT_TRUE(Globals::LogoButtonText.empty());
    EXPECT_TRUE(Globals::StillButtonText.empty());
    // Both well pictures start null, so paintWell draws nothing in either well until a picture is
    // assigned.
    EXPECT_EQ(Globals::LogoBkgnd, nullptr);
    EXPECT_EQ(Globals::StillBkgnd, nullptr);
    EXPECT_EQ(Globals::Buffer1Image, nullptr);
    EXPECT_EQ(Globals::Buffer2Image, nullptr);
}

}  // namespace
