/*
 * Moves the camera to frame a level's cells and jolts it around that framing. FrameIdle centres a
 * ground in the menu's band of the view, while OnPlay and OnPlayEditor go through IncludeTileMap,
 * which measures the cells with SetTileData, moves the camera and then places the finish line. The
 * end of the play glide stores initialPosition, the point that shakes swing around. Both kinds of
 * framing raise framings_, by which a shake still running learns that the camera has been sent
 * elsewhere.
 */
#include "levels/TiltCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tiles/Grid.h"
#include "engine/tween/Tweens.h"
#include "levels/LevelController.h"

void TiltCamera::OnIdle() {
    if (engine::GameObject* line = finishLine.Get()) line->SetActive(false);
}

bool TiltCamera::FrameIdle(const std::vector<engine::Vector3Int>& cells, engine::Vector3Int offset,
                           float duration) {
    const engine::Camera* camera = engine::Camera::Main();
    if (cells.empty() || camera == nullptr) return false;
    const engine::Grid* grid =
        engine::Engine::Current().Scenes().FindFirstObjectOfType<engine::Grid>();
    const engine::Vector3 size =
        grid != nullptr ? grid->cellSize : engine::Vector3{kCell, kCell, 0};
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (engine::Vector3Int c : cells) {
        const engine::Vector3Int cell{c.x + offset.x, c.y + offset.y, 0};
        const engine::Vector3 corner =
            grid != nullptr ? grid->CellToWorld(cell) : engine::Grid::CellToWorld({}, size, cell);
        left = std::min(left, corner.x);
        // CellToWorld gives a cell's lower left corner, so the far edges need one cell size more.
        right = std::max(right, corner.x + size.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y + size.y);
    }
    // The band's middle lies this far above the view's centre.
    const float bandCentre = (idleViewBottom + idleViewTop) / 2;
    // With the band from 0.3 to 0.8 its middle is 0.55, which is 0.05 of the view's height above
    // the centre. At an orthographic size of 10 that is 1 unit, and the camera aims 1 unit below
    // the field's middle so that the field appears higher.
    const float above = (bandCentre - 0.5f) * 2 * camera->orthographicSize;
    engine::Transform* t = transform();
    const engine::Vector3 target{(left + right) / 2, (bottom + top) / 2 - above, t->Position().z};
    StopShakingForFraming();
    engine::Tweens::Move(t, target, duration).SetEase(engine::Ease::InOutCubic);
    return true;
}

void TiltCamera::OnPlay(std::function<void()> OnCenterAction) {
    currentLevel = LevelController::Instance()->currentLevel;
    // Without a current level nothing is framed and OnCenterAction is not called.
    if (!currentLevel) return;
    IncludeTileMap(currentLevel->BaseCells, currentLevel->offset, false, std::move(OnCenterAction));
}

void TiltCamera::OnPlayEditor() {
    currentLevel = LevelController::Instance()->currentLevel;
    if (!currentLevel) return;
    IncludeTileMap(currentLevel->BaseCells, currentLevel->offset, true, nullptr);
}

void TiltCamera::SetTileData(const std::vector<engine::Vector3Int>& cellPoints,
                             engine::Vector3Int offset) {
    const engine::Grid* grid =
        engine::Engine::Current().Scenes().FindFirstObjectOfType<engine::Grid>();
    minX = 100;
    maxX = -100;
    minY = 100;
    maxY = -100;
    for (engine::Vector3Int c : cellPoints) {
        const engine::Vector3Int cell{c.x + offset.x, c.y + offset.y, 0};
        const engine::Vector3 corner = grid != nullptr
                                           ? grid->CellToWorld(cell)
                                           : engine::Grid::CellToWorld({}, {kCell, kCell, 0}, cell);
        minX = std::min(minX, corner.x);
        // Unlike in FrameIdle, the maxima are lower left corners too, so the field reaches one
        // cell further right and up than maxX and maxY.
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
}

void TiltCamera::IncludeTileMap(const std::vector<engine::Vector3Int>& cellPoints,
                                engine::Vector3Int offset, bool Editor,
                                std::function<void()> OnCenterAction) {
    SetTileData(cellPoints, offset);
    engine::Transform* t = transform();
    const engine::Camera* camera = engine::Camera::Main();
    const float halfHeight = camera != nullptr ? camera->orthographicSize : 0;
    // An odd number of columns centred on x = 0 has equal corner extents and its middle half a
    // cell to the right.
    const float x = std::fabs(maxX) == std::fabs(minX) ? kHalfCell : 0;
    // For a field that starts below 0 this puts its lowest edge at the bottom of the view, raised
    // or lowered by offsetY: with half height 10 and minY -6.4 the camera stands at 3.6, and its
    // view begins at -6.4.
    const engine::Vector3 target{x, halfHeight - std::fabs(minY) + offsetY, t->Position().z};
    StopShakingForFraming();

    if (Editor) {
        // The editor's framing is immediate: the finish line keeps its own x, and OnCenterAction
        // is not called.
        t->SetPosition(target);
        if (engine::GameObject* line = finishLine.Get()) {
            line->SetActive(true);
            PlaceFinishLine(line->transform()->Position().x);
        }
        return;
    }
    // The glide may end after this component is gone, so its completion holds a Ref and checks it
    // before use.
    engine::Ref<TiltCamera> self(this);
    engine::Tweens::Move(t, target, kFramingDuration)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete([self, action = std::move(OnCenterAction)] {
            TiltCamera* tilt = self.Get();
            if (tilt == nullptr) return;
            if (engine::GameObject* line = tilt->finishLine.Get()) {
                line->SetActive(true);
                tilt->PlaceFinishLine(tilt->transform()->Position().x);
            }
            // Stored before the action runs, so that a shake started by the action already swings
            // around the new framing.
            tilt->initialPosition = tilt->transform()->LocalPosition();
            if (action) action();
        });
}

void TiltCamera::PlaceFinishLine(float x) {
    // Since maxY is the lower corner of the top row, one cell is added to reach its upper edge:
    // 5.12 gives 6.4 before the offset.
    if (engine::GameObject* line = finishLine.Get())
        line->transform()->SetPosition({x, maxY + finishLineOffset + kCell, 0});
}

void TiltCamera::Shaking(float power) {
    shakePower = power;
    StartRoutine(ShakingCo());
}

engine::Routine TiltCamera::ShakingCo() {
    isShaking = true;
    // Remembered before the wait, to be compared with the count after it.
    const int framing = framings_;
    co_await engine::WaitForSeconds(time);
    isShaking = false;
    // The last jolt must not stay: the field is framed again, unless a framing has taken the
    // camera elsewhere since the shake began.
    if (framing == framings_) transform()->SetLocalPosition(initialPosition);
}

void TiltCamera::StopShakingForFraming() {
    ++framings_;
    isShaking = false;
}

void TiltCamera::Update() {
    if (!isShaking) return;
    const engine::Vector3 r = engine::Random::Global().InsideUnitSphere();
    // Each jolt starts from initialPosition rather than from the last jolt, so the camera doesn't
    // drift; z stays as it was.
    transform()->SetLocalPosition({initialPosition.x + r.x * shakePower,
                                   initialPosition.y + r.y * shakePower, initialPosition.z});
}

void TiltCamera::RemapReferences(const engine::CloneMap& map) {
    map.Remap(finishLine);
}
