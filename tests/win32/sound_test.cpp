// The nine cues are wave resources of type "WAVE" in the executable, where PlaySoundA with
// SND_RESOURCE looks for them, in the formats of the catalogue.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "media/sound_cues.h"

namespace {

struct WaveFormat {
    int channels, sampleRate, bits;
};

// The "fmt " chunk of a RIFF WAVE image; channels 0 when the image is no PCM wave.
WaveFormat formatOf(const unsigned char* data, size_t size)
{
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return {};
    for (size_t at = 12; at + 8 <= size;) {
        uint32_t length;
        std::memcpy(&length, data + at + 4, 4);
        if (std::memcmp(data + at, "fmt ", 4) == 0 && at + 8 + 16 <= size) {
            uint16_t tag, channels, bits;
            uint32_t rate;
            std::memcpy(&tag, data + at + 8, 2);
            std::memcpy(&channels, data + at + 10, 2);
            std::memcpy(&rate, data + at + 12, 4);
            std::memcpy(&bits, data + at + 22, 2);
            if (tag != WAVE_FORMAT_PCM) return {};
            return {channels, static_cast<int>(rate), bits};
        }
        at += 8 + length + (length & 1);
    }
    return {};
}

TEST(SoundCues, EachCueIsAPcmWaveResourceOfItsFormat)
{
    struct Case {
        int cue, resource;
        WaveFormat format;
    };
    const Case cases[] = {
        {1, 1480, {1, 22050, 16}}, {2, 1520, {1, 8000, 8}},   {3, 1560, {2, 22050, 16}},
        {4, 1590, {2, 22050, 16}}, {5, 1620, {2, 22050, 16}}, {6, 1650, {2, 22050, 16}},
        {7, 1680, {2, 22050, 16}}, {8, 1710, {2, 22050, 16}}, {9, 1740, {2, 22050, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cue " + std::to_string(c.cue));
        EXPECT_EQ(cueResource(static_cast<Cue>(c.cue)), c.resource);
        const HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(c.resource), "WAVE");
        ASSERT_NE(found, nullptr);
        const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, found)));
        const WaveFormat format = formatOf(data, SizeofResource(nullptr, found));
        EXPECT_EQ(format.channels, c.format.channels);
        EXPECT_EQ(format.sampleRate, c.format.sampleRate);
        EXPECT_EQ(format.bits, c.format.bits);
    }
}

TEST(SoundCues, PlayingReturnsAtOnceAndOutOfRangeCuesAreSilent)
{
    // Asynchronous: the longest cue lasts over a second, the call must not wait for it. Without a
    // sound device the call fails quietly, which must change nothing either.
    const DWORD begin = GetTickCount();
    for (int cue : {0, 10, -1, 8, 9, 1})
        playSoundCue(static_cast<Cue>(cue));
    EXPECT_LT(GetTickCount() - begin, 900u);
    PlaySoundA(nullptr, nullptr, 0);
}

} // namespace
