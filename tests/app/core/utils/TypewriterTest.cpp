/*
 * Plays the typewriter effect on a text in a world that runs ten frames a second. The fixture
 * builds one nine-character label; the tests start the tween, advance the world and read how many
 * characters are visible. The tween is found by an id made from its text, which is how it can be
 * queried and killed.
 */
#include <gtest/gtest.h>

#include "app/core/utils/TextAnimationExtensions.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

namespace trelvik {
namespace {

using engine::Text;

class TypewriterTest : public ::testing::Test {
protected:
    TypewriterTest() {
        world.SetTargetFrameRate(10);
        node = world.CreateObject("Label");
        text = &node->AddComponent<Text>();
        // Nine characters: "Hi there" and the sprite; the tags count none.
        text->SetText("Hi <b>there</b><sprite name=\"coin\">");
        // Starts transparent, so the opaque check after AnimateTypewriter proves that the call
        // itself raised the alpha.
        text->SetAlpha(0.f);
    }
    engine::World world;
    engine::SceneObject* node = nullptr;
    Text* text = nullptr;
};

TEST_F(TypewriterTest, RevealsTheCharactersOverTheDurationThenShowsAll) {
    ASSERT_EQ(text->CharacterCount(), 9);
    // Nine characters in 0.9 s at a linear pace make one per 0.1 s frame: 3 after 0.3 s, 6 after
    // 0.6 s.
    TextAnimationExtensions::AnimateTypewriter(*text, 0.9, engine::Ease::Linear);
    EXPECT_EQ(text->maxVisibleCharacters, 0);
    EXPECT_FLOAT_EQ(text->color.a, 1.f) << "fully opaque from the start";

    world.RunFor(0.3);
    EXPECT_EQ(text->maxVisibleCharacters, 3);
    EXPECT_EQ(text->DisplayText(), "Hi ");
    world.RunFor(0.3);
    EXPECT_EQ(text->maxVisibleCharacters, 6);
    world.RunFor(0.5);
    EXPECT_EQ(text->maxVisibleCharacters, Text::kAllCharacters) << "the end shows every character";
    EXPECT_FALSE(engine::TweenManager::Of(world).IsTweening(TextAnimationExtensions::TweenId(*text)));
}

TEST_F(TypewriterTest, KillingTheTextsTweenShowsEveryCharacter) {
    TextAnimationExtensions::AnimateTypewriter(*text, 2.0, engine::Ease::OutQuad);
    world.RunFor(0.2);
    // After 0.2 of 2 s, OutQuad is at 1 - 0.9 * 0.9 = 0.19, under two of nine characters.
    ASSERT_LT(text->maxVisibleCharacters, 9);
    EXPECT_TRUE(engine::TweenManager::Of(world).IsTweening(TextAnimationExtensions::TweenId(*text)));
    TextAnimationExtensions::KillTextTweens(*text);
    EXPECT_EQ(text->maxVisibleCharacters, Text::kAllCharacters);
}

TEST_F(TypewriterTest, EachTextHasItsOwnIdAndTheTweenDiesWithItsText) {
    Text& other = world.CreateObject("Other")->AddComponent<Text>();
    EXPECT_NE(TextAnimationExtensions::TweenId(*text), TextAnimationExtensions::TweenId(other));
    // rfind with position 0 tests for the prefix only.
    EXPECT_EQ(TextAnimationExtensions::TweenId(*text).rfind("Typewriter:", 0), 0u);

    other.SetText("abc");
    TextAnimationExtensions::AnimateTypewriter(other, 1.0, engine::Ease::Linear);
    TextAnimationExtensions::AnimateTypewriter(*text, 1.0, engine::Ease::Linear);
    // Destroyed while its tween still runs; the first text's tween has to finish regardless.
    world.Destroy(&other.Object());
    world.RunFor(2);  // must not touch the destroyed text
    EXPECT_EQ(text->maxVisibleCharacters, Text::kAllCharacters);
}

TEST_F(TypewriterTest, PrepareForAnimationMakesTheTextTransparent) {
    // The fixture left the alpha at 0, which would pass without the call.
    text->SetAlpha(1.f);
    TextAnimationExtensions::PrepareForAnimation(*text);
    EXPECT_FLOAT_EQ(text->color.a, 0.f);
}

}  // namespace
}  // namespace trelvik
