#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/texture.h"

using Loom::Color;
using Loom::Texture;

namespace {

// Each texel's uv as its red and green: a missed, doubled or shifted row shows at once.
Color Uv(float u, float v) {
    return {u, v, 0.25f, 1};
}

int Byte(float value) {
    return static_cast<int>(std::lround(value * 255.0f));
}

struct Size {
    int width, height;
};

class TextureGenerate : public ::testing::TestWithParam<Size> {};

// Small ones filled at once, big ones in the background in bands; heights that split unevenly.
INSTANTIATE_TEST_SUITE_P(Sizes, TextureGenerate,
                         ::testing::Values(Size{3, 5}, Size{512, 512}, Size{1024, 1031}, Size{700, 333}));

TEST_P(TextureGenerate, EveryTexelHoldsTheFunctionAtItsCentre) {
    const Size size = GetParam();
    auto texture = Texture::Generate(size.width, size.height, Uv);
    ASSERT_EQ(texture->Width(), size.width);
    ASSERT_EQ(texture->Height(), size.height);
    const auto& pixels = texture->Pixels();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(size.width) * size.height * 4);
    int wrong = 0;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            std::size_t i = (static_cast<std::size_t>(y) * size.width + x) * 4;
            wrong += pixels[i] != Byte((x + 0.5f) / size.width) ||
                     pixels[i + 1] != Byte((y + 0.5f) / size.height) || pixels[i + 2] != Byte(0.25f) ||
                     pixels[i + 3] != 255;
        }
    EXPECT_EQ(wrong, 0);
}

// The fill may still run after Generate returns: the function's own copies of what it read must do.
TEST(TextureGenerateInBackground, KeepsWhatTheFunctionCapturedAndLetsEditsStand) {
    std::shared_ptr<Texture> texture;
    {
        Color tint{0.2f, 0.4f, 0.6f, 1};
        texture = Texture::Generate(1024, 1024, [tint](float, float) { return tint; });
        tint = Color{1, 0, 0, 1};
    }
    texture->SetPixel(7, 9, Color{0, 0, 0, 0});
    EXPECT_EQ(Byte(texture->GetPixel(0, 0).g), Byte(0.4f));
    EXPECT_EQ(Byte(texture->GetPixel(1023, 1023).b), Byte(0.6f));
    EXPECT_EQ(Byte(texture->GetPixel(7, 9).a), 0) << "an edit after Generate is not overwritten by the fill";
}

}  // namespace
