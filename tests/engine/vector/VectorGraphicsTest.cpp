#include <gtest/gtest.h>

#include "engine/vector/VectorGraphics.h"

namespace engine {
namespace {

TEST(VectorGraphicsTest, ImportsTheSvgElementBuildsASpriteOfItsShapesAndRendersAtTheAskedSize) {
    auto scene = VectorGraphics::ImportSvg("<?xml version=\"1.0\"?><svg><g><rect/><circle/></g><path d=\"M0 0\"/></svg>");
    EXPECT_EQ(scene.drawableElements, 3);
    auto sprite = VectorGraphics::BuildSprite(VectorGraphics::TessellateScene(scene, {}), 1.0f, 128);
    ASSERT_TRUE(sprite);
    auto shader = VectorGraphics::FindShader(VectorGraphics::kGradientShader);
    ASSERT_NE(shader, nullptr);
    auto texture = VectorGraphics::RenderSpriteToTexture(*sprite, "t", 170, 512, VectorGraphics::Material{shader}, 1);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 170);
    EXPECT_EQ(texture->Height(), 512);
    EXPECT_EQ(VectorGraphics::RenderSpriteToTexture(*sprite, "t", 0, 512, VectorGraphics::Material{shader}, 1), nullptr);
    EXPECT_EQ(VectorGraphics::RenderSpriteToTexture(*sprite, "t", 4, 4, VectorGraphics::Material{}, 1), nullptr);

    EXPECT_FALSE(VectorGraphics::BuildSprite(VectorGraphics::TessellateScene(VectorGraphics::ImportSvg("<svg></svg>"), {}),
                                             1.0f, 128));
    EXPECT_THROW(VectorGraphics::ImportSvg("<svgx/><html>"), VectorGraphics::ParseError);
    EXPECT_THROW(VectorGraphics::ImportSvg("<svg"), VectorGraphics::ParseError);
}

TEST(VectorGraphicsTest, TheGradientShaderIsFoundUnlessTakenAway) {
    EXPECT_EQ(VectorGraphics::FindShader("Unlit/Other"), nullptr);
    VectorGraphics::SetShaderAvailable(VectorGraphics::kGradientShader, false);
    EXPECT_EQ(VectorGraphics::FindShader(VectorGraphics::kGradientShader), nullptr);
    VectorGraphics::SetShaderAvailable(VectorGraphics::kGradientShader, true);
    EXPECT_NE(VectorGraphics::FindShader(VectorGraphics::kGradientShader), nullptr);
}

}  // namespace
}  // namespace engine
