#include "scene/level_model_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/tweening.h"
#include "platform/virtual_cameras.h"
#include "scene/bead_templates.h"

namespace Pegloom {

namespace {

using Levels::Config::LevelConfig;
using Levels::Config::LevelPrefab;
using Levels::Config::LevelStage;

// Board space (x across, y out of the board, z up the picture) turned so the picture stands facing -z.
const Quat kStandUp = Quat::Euler(-90, 0, 0);

// Where each stage's beads go: the board it is played on (its own, or the one it adds to) and whether an
// iron went over its beads, then or with a later stage on that board.
struct StagePlan {
    int board = -1;
    bool played = false;
    bool fused = false;
};

// The bead centres on one board, in its plate's space, and where its plates sit in the piece.
struct BoardPlan {
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minZ = std::numeric_limits<float>::max(), maxZ = std::numeric_limits<float>::lowest();
    float depth = 0;
    bool HasBeads() const { return minX <= maxX; }
    // How far from the plate's origin its beads reach, their own size included.
    float Reach(float beadWidth) const {
        if (!HasBeads()) return 0;
        float x = std::max(std::abs(minX), std::abs(maxX)), z = std::max(std::abs(minZ), std::abs(maxZ));
        return std::sqrt(x * x + z * z) + beadWidth * 0.71f;
    }
    void Add(Vec3 p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
};

// A stage played onto the board of the last one played goes where the beads screen puts it: back over
// every stage that adds to an earlier board.
std::vector<StagePlan> PlanStages(const std::vector<LevelStage>& stages, int& boardsCount) {
    std::vector<StagePlan> plans(stages.size());
    std::vector<int> boardOfStage(stages.size(), -1);
    boardsCount = 0;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        std::size_t head = i;
        while (head > 0 && stages[head].AddToPreviousStage()) --head;
        if (boardOfStage[head] < 0) boardOfStage[head] = boardsCount++;
        plans[i].board = boardOfStage[head];
        plans[i].played = !stages[i].SkipStage();
    }
    std::vector<bool> ironedLater(static_cast<std::size_t>(boardsCount), false);
    for (std::size_t i = stages.size(); i-- > 0;) {
        if (!plans[i].played) continue;
        auto board = static_cast<std::size_t>(plans[i].board);
        ironedLater[board] = ironedLater[board] || stages[i].NeedsIroning();
        plans[i].fused = ironedLater[board];
    }
    return plans;
}

// How far the looks in use reach across a cell and up from the plate.
struct BeadExtent {
    float width = 0;
    float top = 0;
    void Add(const Mesh& mesh) {
        Vec3 min, max;
        mesh.Bounds(min, max);
        width = std::max(width, max.x - min.x);
        top = std::max(top, max.y);
    }
};

// A model under way: where each stage goes, its boards, the plates made so far (each with its board) and
// how far the bead looks in use reach.
struct Draft {
    explicit Draft(const std::vector<LevelStage>& levelStages) {
        int boardsCount = 0;
        stages = PlanStages(levelStages, boardsCount);
        boards.resize(static_cast<std::size_t>(boardsCount));
    }
    std::vector<StagePlan> stages;
    std::vector<BoardPlan> boards;
    std::vector<std::pair<GameObject*, std::size_t>> plates;
    BeadExtent extent;
};

struct Framing {
    float size = 1;    // the piece's larger side before scaling
    float scale = 1;   // to the model's size
    float radius = 0;  // of a sphere round the scaled piece
};

// The beads screen's centring: the board's middle at the plate's origin, row 0 at the smallest depth.
Vec3 CellPosition(float pitch, int rows, int columns, int row, int column) {
    return {pitch * (static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f), 0,
            pitch * (static_cast<float>(row) - static_cast<float>(rows - 1) * 0.5f)};
}

// Each further board hangs one cell below the lowest bead of the boards before it.
void StackBoards(std::vector<BoardPlan>& boards, float pitch) {
    bool first = true;
    float bottom = 0;
    for (BoardPlan& board : boards) {
        if (!board.HasBeads()) continue;
        board.depth = first ? 0 : bottom - pitch - board.maxZ;
        bottom = board.minZ + board.depth;
        first = false;
    }
}

MeshPtr Melted(const Mesh& tube) {
    Mesh melted(tube);
    for (std::size_t i = 0; i < melted.vertices.size(); ++i) {
        melted.vertices[i].position = tube.morphPositions[i];
        melted.vertices[i].normal = tube.morphNormals[i];
    }
    melted.morphPositions.clear();
    melted.morphNormals.clear();
    return std::make_shared<Mesh>(melted);
}

// The piece's beads over every board, their own size included, centred on the origin and scaled to the
// model's size.
Framing FramePiece(const Draft& draft, Transform& piece) {
    BoardPlan all;
    for (const BoardPlan& board : draft.boards) {
        if (!board.HasBeads()) continue;
        all.Add({board.minX, 0, board.minZ + board.depth});
        all.Add({board.maxX, 0, board.maxZ + board.depth});
    }
    if (!all.HasBeads()) all.Add(Vec3::Zero());
    float width = all.maxX - all.minX + draft.extent.width, height = all.maxZ - all.minZ + draft.extent.width;
    Framing framing;
    framing.size = std::max({width, height, 1e-3f});
    framing.scale = LevelModelBuilder::kModelSize / framing.size;
    framing.radius = 0.5f * framing.scale * std::sqrt(width * width + height * height);
    Vec3 centre{(all.minX + all.maxX) * 0.5f, draft.extent.top * 0.5f, (all.minZ + all.maxZ) * 0.5f};
    piece.SetLocalRotation(kStandUp);
    piece.SetLocalScale(Vec3::One() * framing.scale);
    piece.SetLocalPosition(-(kStandUp * (centre * framing.scale)));
    return framing;
}

struct PlateMotion {
    std::string path;
    Vec3 settled;
    Vec3 apart;
};

// The plates start fanned out across and lifted towards the viewer and slide in one after another, with
// no overshoot (it would push one plate through another); the piece swings round to face the viewer and
// gives a little squash as the last one lands.
ClipPtr CraftClip(const std::vector<PlateMotion>& plates) {
    constexpr float kMoveTime = 0.6f, kStagger = 0.3f, kLanded = kMoveTime + kStagger;
    auto clip = std::make_shared<AnimationClip>("Craft");
    std::size_t count = plates.size();
    for (std::size_t j = 0; j < count; ++j) {
        float start = count > 1 ? kStagger * static_cast<float>(j) / static_cast<float>(count - 1) : 0;
        auto& track = clip->AddTrack<Vec3>(plates[j].path, PropertyBindings::LocalPosition());
        if (start > 0) track.Key(0, plates[j].apart);
        track.Key(start, plates[j].apart, Ease::OutCubic).Key(start + kMoveTime, plates[j].settled);
    }
    clip->AddTrack<Vec3>("Turntable", PropertyBindings::LocalEulerAngles())
        .Key(0, Vec3{0, -35, 0}, Ease::InOutSine)
        .Key(kLanded, Vec3::Zero());
    clip->AddTrack<Vec3>("Turntable", PropertyBindings::LocalPosition()).Key(0, Vec3::Zero());
    clip->AddTrack<Vec3>("Turntable", PropertyBindings::LocalScale())
        .Key(0, Vec3::One())
        .Key(kLanded, Vec3::One(), Ease::OutQuad)
        .Key(kLanded + 0.12f, Vec3{1.05f, 0.94f, 1}, Ease::InOutSine)
        .Key(kLanded + 0.26f, Vec3{0.99f, 1.02f, 1}, Ease::InOutSine)
        .Key(LevelModelBuilder::kCraftTime, Vec3::One());
    clip->AddEvent(LevelModelBuilder::kCraftTime, "CompleteCraftAnimation",
                   AnimationEvent::Call(&LevelPrefab::CompleteCraftAnimation));
    return clip;
}

// Idle until asked; a trigger set again restarts its animation rather than waiting for the next chance.
// The craft stays at rest on its last frame instead of leaving on its exit time: the exit-time check has
// a tolerance that may leave a frame before the clip reaches its end, and with it its completion event.
ControllerPtr ModelController(ClipPtr craftClip, ClipPtr previewClip) {
    auto c = std::make_shared<AnimatorController>();
    int craftTrigger = c->AddTrigger("CraftAnimation");
    int previewTrigger = c->AddTrigger("Preview");
    int idle = c->AddState("Idle");
    int craft = c->AddState("CraftAnimation", std::move(craftClip));
    int preview = c->AddState("Preview", std::move(previewClip));
    c->AddTransition(AnimatorController::kAnyState, craft).When(craftTrigger);
    c->AddTransition(AnimatorController::kAnyState, preview).When(previewTrigger);
    c->AddTransition(craft, craft).When(craftTrigger);
    c->AddTransition(preview, preview).When(previewTrigger);
    c->SetDefaultState(idle);
    return c;
}

// A plate for a stage that is played, with a bead in the cell's palette colour wherever the picture has
// one; `matrix` gets the stage's size either way.
void PlaceStage(Scene& scene, const LevelConfig& level, std::size_t index,
                const LevelModelBuilder::BeadMeshes& meshes, Transform& piece, Draft& draft,
                Common::MeshRenderersMatrix& matrix) {
    const Common::ColorsMatrix& pixels = level.LevelStages()[index].Pixels();
    int rows = pixels.RowsCount(), columns = pixels.ColumnsCount();
    matrix = Common::MeshRenderersMatrix(rows, columns);
    const StagePlan& plan = draft.stages[index];
    if (!plan.played) return;
    GameObject& plate = scene.CreateObject("Plate " + std::to_string(index), &piece);
    draft.plates.emplace_back(&plate, static_cast<std::size_t>(plan.board));
    BoardPlan& board = draft.boards[static_cast<std::size_t>(plan.board)];
    const MeshPtr& mesh = plan.fused ? meshes.fused : meshes.loose;
    draft.extent.Add(*mesh);
    const std::vector<MaterialPtr>& palette = level.Palette();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            int value = pixels(r, c);
            if (value < 0 || value >= static_cast<int>(palette.size())) continue;
            Vec3 at = CellPosition(meshes.pitch, rows, columns, r, c);
            GameObject& bead = scene.CreateObject("Bead", &plate.transform());
            bead.transform().SetLocalPosition(at);
            matrix(r, c) = &bead.AddComponent<MeshRenderer>(mesh, palette[static_cast<std::size_t>(value)]);
            board.Add(at);
        }
    }
}

}  // namespace

void LevelModelBuilder::Install(Scene& scene, const Levels::LevelContent& content) {
    LevelModelBuilder builder(scene);
    for (const auto* levels : {&content.RegularLevels(), &content.BonusLevels()})
        for (const auto& level : *levels)
            if (!level->Prefab()) level->SetPrefab(&builder.Build(*level).gameObject());
}

const LevelModelBuilder::BeadMeshes& LevelModelBuilder::MeshesFor(float pitch) {
    for (const BeadMeshes& meshes : _meshes)
        if (meshes.pitch == pitch) return meshes;
    // The board bead's tube, squashed the way the iron leaves it and drawn in a little so its ring stays
    // on its own square, on a pad a shade wider than the pitch so neighbours merge into one sheet. The pad
    // is rounded more across than through: built tall enough for soft square corners, then pressed flat.
    float height = BeadTemplates::BeadHeight(pitch);
    MeshPtr tube =
        Primitives::MorphingTube(pitch * 0.46f, pitch * 0.21f, height, kBeadSegments, kBeadCornerSteps);
    BeadMeshes meshes;
    meshes.pitch = pitch;
    meshes.fused = std::make_shared<Mesh>("FusedBead");
    constexpr float kPadWidth = 1.1f, kPadCorner = 0.2f, kPadHeight = 0.3f;
    meshes.fused->Append(
        *Primitives::RoundedBox({pitch * kPadWidth, pitch * kPadCorner * 2, pitch * kPadWidth},
                                pitch * kPadCorner, kBeadCornerSteps + 1),
        Mat4::TRS({0, pitch * kPadHeight * 0.5f, 0}, Quat::Identity(), {1, kPadHeight / (kPadCorner * 2), 1}),
        true);
    meshes.fused->Append(*Melted(*tube),
                         Mat4::TRS({0, 0, 0}, Quat::Identity(), {0.86f, 0.85f, 0.86f}) *
                             Mat4::Translation({0, height * 0.5f, 0}),
                         false);
    meshes.loose = std::make_shared<Mesh>("LooseBead");
    meshes.loose->Append(*tube, Mat4::Translation({0, height * 0.5f, 0}), true);
    meshes.loose->morphPositions.clear();
    meshes.loose->morphNormals.clear();
    _meshes.push_back(std::move(meshes));
    return _meshes.back();
}

// A slow sway with a gentle bob, for a piece looked at in its slot.
const ClipPtr& LevelModelBuilder::PreviewClip() {
    if (_previewClip) return _previewClip;
    auto clip = std::make_shared<AnimationClip>("Preview", true);
    constexpr float q = kPreviewTime / 4;
    clip->AddTrack<Vec3>("Turntable", PropertyBindings::LocalEulerAngles())
        .Key(0, Vec3::Zero(), Ease::InOutSine)
        .Key(q, Vec3{0, 14, 0}, Ease::InOutSine)
        .Key(2 * q, Vec3::Zero(), Ease::InOutSine)
        .Key(3 * q, Vec3{0, -14, 0}, Ease::InOutSine)
        .Key(kPreviewTime, Vec3::Zero());
    clip->AddTrack<Vec3>("Turntable", PropertyBindings::LocalPosition())
        .Key(0, Vec3::Zero(), Ease::InOutSine)
        .Key(q, Vec3{0, 0.025f * kModelSize, 0}, Ease::InOutSine)
        .Key(2 * q, Vec3::Zero(), Ease::InOutSine)
        .Key(3 * q, Vec3{0, 0.025f * kModelSize, 0}, Ease::InOutSine)
        .Key(kPreviewTime, Vec3::Zero());
    clip->AddTrack<Vec3>("Turntable", PropertyBindings::LocalScale()).Key(0, Vec3::One());
    _previewClip = clip;
    return _previewClip;
}

LevelPrefab& LevelModelBuilder::Build(const LevelConfig& level) {
    const auto* settings = level.LevelBeadsSettings();
    float pitch = settings ? settings->BeadSize() : 1.0f;
    const BeadMeshes& meshes = MeshesFor(pitch);
    GameObject& root = _scene.CreateTemplate("Level " + level.LevelName());
    GameObject& turntable = _scene.CreateObject("Turntable", &root.transform());
    GameObject& piece = _scene.CreateObject("Piece", &turntable.transform());

    Draft draft(level.LevelStages());
    LevelPrefab::Authored authored;
    authored.stagesMatrices.reserve(level.LevelStages().size());
    for (std::size_t i = 0; i < level.LevelStages().size(); ++i)
        PlaceStage(_scene, level, i, meshes, piece.transform(), draft,
                   authored.stagesMatrices.emplace_back());
    StackBoards(draft.boards, pitch);
    Framing framing = FramePiece(draft, piece.transform());

    std::vector<PlateMotion> motions;
    float middle = static_cast<float>(draft.plates.size()) * 0.5f - 0.5f;
    for (std::size_t j = 0; j < draft.plates.size(); ++j) {
        auto [plate, board] = draft.plates[j];
        Vec3 settled{0, 0, draft.boards[board].depth};
        plate->transform().SetLocalPosition(settled);
        Vec3 apart = settled + Vec3{(static_cast<float>(j) - middle) * 0.5f, 0.3f, 0} * framing.size;
        motions.push_back({"Turntable/Piece/" + plate->Name(), settled, apart});
        authored.additionalCameraTargets.push_back(
            {&plate->transform(), 1, framing.scale * draft.boards[board].Reach(draft.extent.width)});
    }
    authored.additionalCameraTargets.insert(authored.additionalCameraTargets.begin(),
                                            {&turntable.transform(), 1, framing.radius});
    authored.animator = &root.AddComponent<Animator>(ModelController(CraftClip(motions), PreviewClip()));
    return root.AddComponent<LevelPrefab>(std::move(authored));
}

}  // namespace Pegloom
