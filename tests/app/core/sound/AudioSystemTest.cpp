/*
 * Drives the sound system frame by frame in a simulated world and reads back what reached the
 * audio source. PlaySound only files a request; the next frame picks one winner, plays it and
 * drops the rest, so the tests pair requests with RunFrame before looking at the played clips.
 * Virtual time then decides when a sound counts as finished.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/sound/AudioSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"

namespace trelvik {
namespace {

using ::testing::ElementsAre;

// A world with the sound system on one source and a small collection: "tap"
// (priority 1, 0.2 s), "loud" (priority 5, 0.2 s), "same" (priority 1, 0.2 s),
// "single" (one instance at a time, 0.5 s).
class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto collection = std::make_shared<AudioCollection>();
        collection->_audioAssets = {
            {{"tap.wav", 0.2}, "tap", 1, true},
            {{"loud.wav", 0.2}, "loud", 5, true},
            {{"same.wav", 0.2}, "same", 1, true},
            {{"single.wav", 0.5}, "single", 1, false},
        };
        world.Build([&] {
            engine::SceneObject* node = world.CreateObject("AudioSystem");
            source = &node->AddComponent<engine::AudioSource>();
            system = &node->AddComponent<AudioSystem>();
            system->_audioCollection = collection;
            // The source is wired by hand inside Build, so both fields are set before the first
            // frame runs.
            system->_source = engine::RefTo(source);
        });
        world.RunFrame();
    }

    // Gives file names rather than ids, in the order played: a request for "tap" shows up as
    // "tap.wav".
    std::vector<std::string> Played() const {
        std::vector<std::string> clips;
        for (const auto& played : source->PlayedClips()) clips.push_back(played.clip);
        return clips;
    }

    engine::World world;
    engine::AudioSource* source = nullptr;
    AudioSystem* system = nullptr;
};

TEST_F(AudioSystemTest, OfTheRequestsOfOneFrameOnlyTheHighestPriorityPlays) {
    system->PlaySound("tap");
    system->PlaySound("loud");
    system->PlaySound("tap");
    world.RunFrame();
    EXPECT_THAT(Played(), ElementsAre("loud.wav"));
    EXPECT_TRUE(system->RequestedClips().empty()) << "the other requests of the frame are dropped";
    world.RunFrame();
    EXPECT_THAT(Played(), ElementsAre("loud.wav"));
}

TEST_F(AudioSystemTest, AmongEqualPrioritiesTheFirstRequestPlays) {
    // "same" and "tap" both have priority 1, so only the order of the requests can decide.
    system->PlaySound("same");
    system->PlaySound("tap");
    world.RunFrame();
    EXPECT_THAT(Played(), ElementsAre("same.wav"));
}

TEST_F(AudioSystemTest, ASingleInstanceSoundIsNotRequestedAgainUntilItsLengthHasPassed) {
    system->PlaySound("single");
    world.RunFrame();
    system->PlaySound("single");
    EXPECT_TRUE(system->RequestedClips().empty());
    // Only about 0.3 s of the 0.5 s have gone by, so the request below must add no second clip.
    world.RunFor(0.3);
    system->PlaySound("single");
    world.RunFrame();
    EXPECT_THAT(Played(), ElementsAre("single.wav"));

    world.RunFor(0.3);  // past its 0.5 s
    EXPECT_TRUE(system->CurrentlyPlayingClips().empty());
    system->PlaySound("single");
    world.RunFrame();
    EXPECT_THAT(Played(), ElementsAre("single.wav", "single.wav"));
}

TEST_F(AudioSystemTest, AMultipleInstanceSoundAskedForInThreeFramesPlaysThreeOverlappingTimes) {
    for (int frame = 0; frame < 3; ++frame) {
        system->PlaySound("tap");
        world.RunFrame();
    }
    EXPECT_THAT(Played(), ElementsAre("tap.wav", "tap.wav", "tap.wav"));
    // Holds only while the three frames together stay shorter than the clip's 0.2 s.
    EXPECT_EQ(system->CurrentlyPlayingClips().size(), 3u);
}

TEST_F(AudioSystemTest, AnUnknownIdChangesNothing) {
    system->PlaySound("nope");
    EXPECT_TRUE(system->RequestedClips().empty());
    world.RunFrame();
    EXPECT_TRUE(Played().empty());
    // Ids come back in collection order, and the unknown one has not been added.
    EXPECT_THAT(system->GetKeys(), ElementsAre("tap", "loud", "same", "single"));
}

}  // namespace
}  // namespace trelvik
