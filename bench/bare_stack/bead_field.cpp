/*
 * Builds one ring mesh and a buffer of per-bead offsets and colours, then draws the whole board
 * with one instanced call. Init has to succeed first: it links the program, records both buffers
 * in a vertex array, computes the fixed camera matrix and makes the render targets. DrawFrame
 * renders into the multisampled target if there is one and resolves it into the plain `_frameFbo`,
 * or draws straight into that. PresentTo and ReadFrame both take their picture from `_frameFbo`,
 * so they show the last frame drawn.
 */
#include "bench/bare_stack/bead_field.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace BareStack {

namespace {

constexpr float kPi = 3.14159265358979f;
// The board's bead and the bench's camera on it.
constexpr float kOuterRadius = 0.46f, kInnerRadius = 0.2f, kBeadHeight = 0.66f, kBeadCentreY = 0.7f;
constexpr float kEye[3] = {0, 150, -70}, kTarget[3] = {0, 0, -4};
// The eye is about 164 units from the target, where 40 degrees span some 119 units in height and,
// at 1080x1920, 67 in width: enough for the 64 columns of 4096 beads.
constexpr float kFieldOfView = 40, kNear = 0.1f, kFar = 500;

// Locations 0 and 1 are fed by MakeMesh per vertex, 2 and 3 by MakeInstances per bead. Beads are
// only moved, not turned or scaled, so the normal passes through unchanged.
const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iOffset;
layout(location = 3) in vec4 iColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vColor;
void main() {
    vNormal = aNormal;
    vColor = iColor.rgb;
    gl_Position = uViewProjection * vec4(aPosition + iOffset.xyz, 1.0);
}
)";

// The light direction points away from the light, hence the minus. Interpolation shortens normals
// between vertices, so they are normalised again. Brightness runs from 0.4 facing away to 1 facing
// the light.
const char* const kFragmentShader = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vColor;
uniform vec3 uLightDirection;
out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    fragColor = vec4(vColor * (0.4 + 0.6 * diffuse), 1.0);
}
)";

struct V3 {
    float x, y, z;
};
V3 Sub(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 CrossOf(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float DotOf(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Divides by the length, so a zero vector is not allowed; the callers pass fixed directions that
// are not zero.
V3 Unit(V3 a) {
    float l = std::sqrt(DotOf(a, a));
    return {a.x / l, a.y / l, a.z / l};
}

// Column-major, right-handed: perspective times look-at.
void ViewProjection(float aspect, float out[16]) {
    V3 eye{kEye[0], kEye[1], kEye[2]};
    V3 f = Unit(Sub(V3{kTarget[0], kTarget[1], kTarget[2]}, eye));
    // This cross product would vanish for a view straight down the y axis; the eye and target
    // differ in z, which keeps it valid.
    V3 s = Unit(CrossOf(f, V3{0, 1, 0}));
    V3 u = CrossOf(s, f);
    // Written column by column: the rows of the rotation are right, up and backwards, and the last
    // column moves the eye to the origin.
    const float view[16] = {
        s.x,           u.x, -f.x, 0, s.y, u.y, -f.y, 0, s.z, u.z, -f.z, 0, -DotOf(s, eye), -DotOf(u, eye),
        DotOf(f, eye), 1};
    // For 40 degrees this is 1 / tan(20°), about 2.75; a portrait aspect of 0.5625 raises the x
    // scale to about 4.88, so the vertical angle is the one that stays fixed.
    float t = 1.0f / std::tan(kFieldOfView * 0.5f * kPi / 180);
    float proj[16] = {};
    proj[0] = t / aspect;
    proj[5] = t;
    // Together with the entry at 14 this maps the near plane to -1 and the far plane to 1 after
    // the division by w, which the -1 at 11 sets to the distance in front of the eye.
    proj[10] = (kFar + kNear) / (kNear - kFar);
    proj[11] = -1;
    proj[14] = 2 * kFar * kNear / (kNear - kFar);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += proj[k * 4 + r] * view[c * 4 + k];
            out[c * 4 + r] = sum;
        }
}

// Gives 0 on failure, after copying the start of the compiler's log into the error and deleting
// the shader, so the caller has nothing to clean up.
GLuint CompileShader(GLenum type, const char* source, std::string* error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string("shader: ") + log;
    glDeleteShader(s);
    return 0;
}

// A point of the ring's cross-section: radius, height and the outward normal there.
struct RimPoint {
    float r, y, nr, ny;
};

// The cross-section of a ring with rounded rims, walked from the bottom of the outer wall round to it.
std::vector<RimPoint> RingSection(int steps) {
    float h = kBeadHeight * 0.5f;
    // Half the wall is 0.13, less than half the height of 0.33, so the radius is 0.104. The factor
    // of 0.8 leaves a flat strip 0.052 wide on top and bottom, so opposite arcs do not meet.
    float corner = std::min(h, (kOuterRadius - kInnerRadius) * 0.5f) * 0.8f;
    // Each arc is a centre and the angle where its quarter turn starts: outer bottom, outer top,
    // inner top, inner bottom. The straight walls need no points of their own, as they are the
    // gaps between one arc's end and the next one's start, where the normals agree.
    const struct {
        float r, y, from;
    } arcs[4] = {{kOuterRadius - corner, -h + corner, -90},
                 {kOuterRadius - corner, h - corner, 0},
                 {kInnerRadius + corner, h - corner, 90},
                 {kInnerRadius + corner, -h + corner, 180}};
    std::vector<RimPoint> section;
    for (const auto& arc : arcs)
        for (int i = 0; i <= steps; ++i) {
            float a = (arc.from + 90.0f * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180;
            section.push_back(
                {arc.r + std::cos(a) * corner, arc.y + std::sin(a) * corner, std::cos(a), std::sin(a)});
        }
    // Repeating the first point closes the loop across the bottom. Two steps give 4 arcs of 3
    // points plus this one: 13 points, 12 bands.
    section.push_back(section.front());
    return section;
}

}  // namespace

// GL ignores the name 0 when deleting, so this also suits a field without multisampling or one
// whose Init stopped halfway. The context that made the objects has to be current.
BeadField::~BeadField() {
    glDeleteProgram(_program);
    glDeleteVertexArrays(1, &_vao);
    const GLuint buffers[] = {_vertexBuffer, _indexBuffer, _instanceBuffer};
    glDeleteBuffers(3, buffers);
    const GLuint fbos[] = {_msFbo, _frameFbo};
    glDeleteFramebuffers(2, fbos);
    const GLuint renderbuffers[] = {_msColor, _msDepth, _frameDepth};
    glDeleteRenderbuffers(3, renderbuffers);
    glDeleteTextures(1, &_frameColor);
}

std::string BeadField::RendererName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "unknown";
}

bool BeadField::Init(const BeadFieldOptions& options, std::string* error) {
    _options = options;
    if (!MakeProgram(error)) return false;
    glGenVertexArrays(1, &_vao);
    // The attribute layout and the index buffer binding are recorded in the bound vertex array, so
    // it stays bound through both calls below.
    glBindVertexArray(_vao);
    MakeMesh(options);
    MakeInstances(options.beads);
    glBindVertexArray(0);
    ViewProjection(static_cast<float>(options.width) / static_cast<float>(options.height), _matrix);
    if (!MakeTargets(error)) return false;
    // GL keeps an error flag until it is read, so one check here covers all the setup calls above,
    // a failed buffer allocation included.
    if (glGetError() != GL_NO_ERROR) {
        if (error) *error = "GL error while setting up";
        return false;
    }
    return true;
}

bool BeadField::MakeProgram(std::string* error) {
    GLuint vs = CompileShader(GL_VERTEX_SHADER, kVertexShader, error);
    // A failed vertex shader skips this compile, which keeps its log in `error`; deleting the name
    // 0 below is then harmless.
    GLuint fs = vs ? CompileShader(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // Attached shaders are merely marked here and go away together with the program, whether or
    // not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error) *error = "program did not link";
        return false;
    }
    _viewProjection = glGetUniformLocation(_program, "uViewProjection");
    _lightDirection = glGetUniformLocation(_program, "uLightDirection");
    return true;
}

void BeadField::MakeMesh(const BeadFieldOptions& options) {
    // The lower bounds matter: zero steps would divide by zero in RingSection, and fewer than 3
    // segments enclose no ring.
    std::vector<RimPoint> section = RingSection(std::max(1, options.cornerSteps));
    int segments = std::max(3, options.segments);
    int rows = static_cast<int>(section.size()) - 1;
    std::vector<float> vertices;  // position, normal
    // Turns the section about the y axis. The column at the full circle repeats the first one, so
    // a row has `segments + 1` vertices and no band has to wrap its indices; the defaults make 13
    // x 13 = 169 vertices.
    for (const RimPoint& p : section)
        for (int c = 0; c <= segments; ++c) {
            float a = static_cast<float>(c) / static_cast<float>(segments) * 2 * kPi;
            float x = std::cos(a), z = std::sin(a);
            vertices.insert(vertices.end(), {p.r * x, p.y, p.r * z, p.nr * x, p.ny, p.nr * z});
        }
    std::vector<std::uint32_t> indices;
    auto stride = static_cast<std::uint32_t>(segments + 1);
    auto at = [&](std::uint32_t i) { return V3{vertices[i * 6], vertices[i * 6 + 1], vertices[i * 6 + 2]}; };
    auto normal = [&](std::uint32_t i) {
        return V3{vertices[i * 6 + 3], vertices[i * 6 + 4], vertices[i * 6 + 5]};
    };
    auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // Counter-clockwise seen from outside, so back faces can be culled.
        V3 face = CrossOf(Sub(at(b), at(a)), Sub(at(c), at(a)));
        // The sign tells whether the face looks the same way as the normal at `a`; if not,
        // swapping two corners reverses the winding.
        if (DotOf(face, normal(a)) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < segments; ++c) {
            // With 13 vertices a row, row 1 and column 2 give 15, and the quad 15, 16, 29, 28 is
            // split along 15-29. The defaults make 12 x 12 x 2 = 288 triangles.
            std::uint32_t i = static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            triangle(i, i + 1, i + stride + 1);
            triangle(i, i + stride + 1, i + stride);
        }
    _indexCount = static_cast<int>(indices.size());
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Six floats a vertex make a stride of 24 bytes, with the normal 12 bytes in. The call
    // captures the buffer bound now, so MakeInstances may bind another one afterwards.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

// A square grid one unit apart, centred, eight colours in turn.
void BeadField::MakeInstances(int beads) {
    // Rounded up so that all beads fit: 10 beads give a side of 4, with the last row partly
    // filled. `half` is then 1.5, and bead 9, in column 1 of row 2, lands at x -0.5 and z 0.5.
    int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(beads)))));
    float half = static_cast<float>(side - 1) * 0.5f;
    std::vector<float> data;  // offset, colour
    for (int i = 0; i < beads; ++i) {
        // Red climbs from 0.3 to 0.86 while blue falls from 0.9 to 0.41 over the eight steps.
        float k = static_cast<float>(i % 8);
        data.insert(data.end(),
                    {static_cast<float>(i % side) - half, kBeadCentreY, static_cast<float>(i / side) - half,
                     0, 0.3f + k * 0.08f, 0.5f, 0.9f - k * 0.07f, 1});
    }
    glGenBuffers(1, &_instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // Attribute 2 starts at byte 0 and attribute 3 at byte 16 of each 32-byte record, matching the
    // eight floats pushed above.
    for (GLuint a = 2; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(
            a, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>((a - 2) * 4 * sizeof(float))));
        // Advances once per bead instead of once per vertex, so all vertices of a bead share its
        // offset and colour.
        glVertexAttribDivisor(a, 1);
    }
}

bool BeadField::MakeTargets(std::string* error) {
    int w = _options.width, h = _options.height;
    glGenFramebuffers(1, &_frameFbo);
    glGenTextures(1, &_frameColor);
    glBindTexture(GL_TEXTURE_2D, _frameColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &_frameDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _frameDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, _frameFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _frameColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _frameDepth);
    // With one sample `_msFbo` stays 0, which DrawFrame takes as the sign to draw straight into
    // the plain target. The colour format and size repeat those of `_frameColor`, because
    // resolving requires them to match.
    if (_options.samples > 1) {
        glGenFramebuffers(1, &_msFbo);
        glGenRenderbuffers(1, &_msColor);
        glGenRenderbuffers(1, &_msDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, _msColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _options.samples, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, _msDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _options.samples, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, _msFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _msDepth);
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete && error) *error = "the multisampled target is incomplete";
    return complete;
}

double BeadField::DrawFrame() {
    auto start = std::chrono::steady_clock::now();
    int w = _options.width, h = _options.height;
    bool multisampled = _msFbo != 0;
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? _msFbo : _frameFbo);
    glViewport(0, 0, w, h);
    glClearColor(0.957f, 0.937f, 0.902f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glUseProgram(_program);
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, _matrix);
    V3 light = Unit(V3{0.4f, -0.85f, 0.35f});
    glUniform3f(_lightDirection, light.x, light.y, light.z);
    glBindVertexArray(_vao);
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, _options.beads);
    glBindVertexArray(0);
    if (multisampled) {
        // Blitting from a multisampled framebuffer merges each pixel's samples. Both rectangles
        // have to be the same, so any scaling waits for PresentTo. Depth is not copied, as nothing
        // reads it later.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _frameFbo);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL calls return before the GPU has done the work; without this wait the clock would measure
    // little more than the submission.
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Scales with linear filtering if the sizes differ, which is allowed because the source is the
// resolved, single-sampled frame.
void BeadField::PresentTo(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _options.width, _options.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool BeadField::ReadFrame(std::vector<std::uint8_t>& pixels) {
    // Widened before multiplying, so a large frame does not overflow int; 1080x1920 takes
    // 8,294,400 bytes.
    pixels.resize(static_cast<std::size_t>(_options.width) * static_cast<std::size_t>(_options.height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frameFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _options.width, _options.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The flag may also come from an earlier call, such as one in DrawFrame, since errors stay
    // pending until read.
    return glGetError() == GL_NO_ERROR;
}

}  // namespace BareStack
