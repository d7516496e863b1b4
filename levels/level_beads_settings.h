#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/scene.h"

namespace Pegloom::Levels::Config {

// What levels of one kind are played with: the board cell, bead, box and completed-piece templates and the
// pitch between cells. Content gives the name and the pitch; the scene builder picks the templates' recipes
// by the name and fills them in, so they are empty right after loading.
class LevelBeadsSettings {
public:
    LevelBeadsSettings(std::string name, float beadSize);

    const std::string& Name() const { return _name; }
    float BeadSize() const { return _beadSize; }

    Ref<GameObject> BoardPrefab() const { return _boardPrefab; }
    // The slab with its pegs that the cells stand on, one per board.
    Ref<GameObject> BoardBasePrefab() const { return _boardBasePrefab; }
    Ref<GameObject> BeadPrefab() const { return _beadPrefab; }
    Ref<GameObject> CompletePrefab() const { return _completePrefab; }
    Ref<GameObject> BoxPrefab() const { return _boxPrefab; }

    void SetBoardPrefab(Ref<GameObject> prefab) { _boardPrefab = std::move(prefab); }
    void SetBoardBasePrefab(Ref<GameObject> prefab) { _boardBasePrefab = std::move(prefab); }
    void SetBeadPrefab(Ref<GameObject> prefab) { _beadPrefab = std::move(prefab); }
    void SetCompletePrefab(Ref<GameObject> prefab) { _completePrefab = std::move(prefab); }
    void SetBoxPrefab(Ref<GameObject> prefab) { _boxPrefab = std::move(prefab); }
    // How far a placed bead stands above the board (the iron must reach its top); comes with the bead
    // template, 0 until it is filled in.
    float BeadHeight() const { return _beadHeight; }
    void SetBeadHeight(float height) { _beadHeight = height; }

private:
    std::string _name;
    Ref<GameObject> _boardPrefab;
    Ref<GameObject> _boardBasePrefab;
    Ref<GameObject> _beadPrefab;
    Ref<GameObject> _completePrefab;
    Ref<GameObject> _boxPrefab;
    float _beadSize = 1.0f;
    float _beadHeight = 0;
};

}  // namespace Pegloom::Levels::Config

namespace Pegloom::Levels {

// Bead settings by their content name; levels that name the same settings share one object.
using BeadsSettingsByName = std::map<std::string, std::shared_ptr<Config::LevelBeadsSettings>, std::less<>>;

}  // namespace Pegloom::Levels
