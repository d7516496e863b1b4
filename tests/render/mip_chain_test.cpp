/*
 * Tests mip levels computed on the CPU, from the sizes of the chain to single texel values and the
 * GPU's own result. Below takes a tightly packed RGBA image and gives the levels under it, without
 * the image itself, while Half gives a single level. The last test uploads the same pixels, lets
 * GL generate the mipmaps and reads each level back through a framebuffer to compare.
 */
#include "engine/render/mip_chain.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "support/gpu_world.h"

using Loom::MipChain;

namespace {

// A pattern with hard edges and gradients, so a sample taken at the wrong place shows.
std::vector<std::uint8_t> Pattern(int width, int height) {
    std::vector<std::uint8_t> p(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* t = &p[(static_cast<std::size_t>(y) * width + x) * 4];
            t[0] = static_cast<std::uint8_t>((x * 37 + y * 11) % 256);
            t[1] = static_cast<std::uint8_t>(((x / 3 + y / 2) % 2) * 255);
            // The max keeps a one-row image from dividing by zero. In taller ones blue runs from 0
            // in the first row to 255 in the last.
            t[2] = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
            t[3] = static_cast<std::uint8_t>(255 - (x * 5) % 128);
        }
    return p;
}

TEST(MipChainTest, EachLevelIsHalfTheOneAboveDownToOneTexel) {
    const struct {
        int width, height;
        // Sides halve rounding down, but not below 1: 6x2 gives 3x1, then 1x1. A 1x1 image has
        // nothing below it.
        std::vector<std::pair<int, int>> sizes;
    } cases[] = {
        {4, 4, {{2, 2}, {1, 1}}},
        {6, 2, {{3, 1}, {1, 1}}},
        {1, 5, {{1, 2}, {1, 1}}},
        {1, 1, {}},
    };
    for (const auto& c : cases) {
        auto levels = MipChain::Below(Pattern(c.width, c.height).data(), c.width, c.height);
        std::vector<std::pair<int, int>> sizes;
        for (const auto& l : levels) {
            sizes.emplace_back(l.width, l.height);
            EXPECT_EQ(l.pixels.size(), static_cast<std::size_t>(l.width) * l.height * 4);
        }
        EXPECT_EQ(sizes, c.sizes) << c.width << "x" << c.height;
    }
}

// Each output texel samples the input at its own centre. For five to two, the first lies at 0.5 *
// 2.5 - 0.5 = 0.75, giving 0.25 * 0 + 0.75 * 100 = 75; the second lies at 3.25, giving 0.75 * 40 +
// 0.25 * 200 = 80.
TEST(MipChainTest, SamplesLikeALinearBlit) {
    const struct {
        const char* what;
        int width, height;
        std::vector<std::uint8_t> red;  // one channel in, the level's out
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {"even: 2x2 averages, halves rounded up", 2, 2, {0, 1, 1, 1}, {1}},
        {"even: a quarter rounds down", 2, 2, {0, 0, 0, 1}, {0}},
        {"odd: the middle texel of three", 3, 1, {10, 200, 90}, {200}},
        {"odd: five to two, three quarters past texel 0 and a quarter past 3",
         5,
         1,
         {0, 100, 0, 40, 200},
         {75, 80}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> in(c.red.size() * 4, 255);
        for (std::size_t i = 0; i < c.red.size(); ++i) in[i * 4] = c.red[i];
        MipChain::Level l = MipChain::Half(in.data(), c.width, c.height);
        std::vector<std::uint8_t> red;
        for (std::size_t i = 0; i < l.pixels.size(); i += 4) red.push_back(l.pixels[i]);
        EXPECT_EQ(red, c.expected) << c.what;
    }
}

// The renderer uploads these levels in place of glGenerateMipmap: what the GPU would have made, within
// rounding.
class MipChainGpuTest : public LoomTest::GpuWorldTest {};

TEST_F(MipChainGpuTest, MatchesWhatTheDriverGenerates) {
    // 64x32 halves evenly until a side reaches 1, 48x20 turns odd at 12x5, and 13x7 is odd from
    // the start, so even and odd sampling are both compared.
    for (auto [width, height] : {std::pair{64, 32}, std::pair{48, 20}, std::pair{13, 7}}) {
        const auto pixels = Pattern(width, height);
        GLuint texture = 0, fbo = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        int level = 0, worst = 0;
        for (const MipChain::Level& l : MipChain::Below(pixels.data(), width, height)) {
            // Level 0 is the uploaded image, which Below leaves out, so its first entry is
            // compared with level 1.
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, ++level);
            std::vector<std::uint8_t> gpu(l.pixels.size());
            glReadPixels(0, 0, l.width, l.height, GL_RGBA, GL_UNSIGNED_BYTE, gpu.data());
            for (std::size_t i = 0; i < gpu.size(); ++i)
                worst = std::max(worst, std::abs(gpu[i] - l.pixels[i]));
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &texture);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_LE(worst, 2) << width << "x" << height;
    }
}

}  // namespace
