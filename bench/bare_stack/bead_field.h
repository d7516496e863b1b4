#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace BareStack {

struct BeadFieldOptions {
    int width = 1080;
    int height = 1920;
    int samples = 4;
    int beads = 4096;
    // The bead: a ring with rounded rims, as many segments around and steps per rim as the board's.
    int segments = 12;
    int cornerSteps = 2;
};

// The least a hand-written renderer does to show a board of beads: one mesh, one instanced draw of a
// simple lit shader into a multisampled target, resolved into a plain one. Needs its context current.
class BeadField {
public:
    BeadField() = default;
    ~BeadField();
    BeadField(const BeadField&) = delete;
    BeadField& operator=(const BeadField&) = delete;

    bool Init(const BeadFieldOptions& options, std::string* error);
    // Draws, resolves and waits for the GPU; milliseconds taken.
    double DrawFrame();
    // Copies the resolved frame into the current default framebuffer of that size.
    void PresentTo(int width, int height);
    // RGBA rows, row 0 at the bottom.
    bool ReadFrame(std::vector<std::uint8_t>& pixels);
    int TriangleCount() const { return _indexCount / 3; }
    // The GL driver's renderer string, for the machine's description.
    static std::string RendererName();

private:
    bool MakeProgram(std::string* error);
    void MakeMesh(const BeadFieldOptions& options);
    void MakeInstances(int beads);
    bool MakeTargets(std::string* error);

    BeadFieldOptions _options;
    unsigned _program = 0;
    int _viewProjection = -1, _lightDirection = -1;
    unsigned _vao = 0, _vertexBuffer = 0, _indexBuffer = 0, _instanceBuffer = 0;
    int _indexCount = 0;
    unsigned _msFbo = 0, _msColor = 0, _msDepth = 0;
    unsigned _frameFbo = 0, _frameColor = 0, _frameDepth = 0;
    float _matrix[16] = {};
};

}  // namespace BareStack
