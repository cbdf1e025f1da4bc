#pragma once
// A fresh engine per test, with an empty scene to build in and a probe component that writes
// its lifecycle calls to a shared journal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Config.h"
#include "support/TempFolder.h"

namespace enginetest {

class Journal {
public:
    void Add(std::string entry) { entries_.push_back(std::move(entry)); }
    const std::vector<std::string>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : entries_) n += e == entry;
        return n;
    }

private:
    std::vector<std::string> entries_;
};

class Probe : public engine::Component {
public:
    Probe(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    ENGINE_CLONEABLE(Probe)

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override {
        ++updates;
        if (logUpdates) Note("update");
    }
    void LateUpdate() override {
        if (logUpdates) Note("late");
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnQuit() override { Note("quit"); }

    int updates = 0;
    bool logUpdates = false;

private:
    void Note(const char* what) { journal_->Add(tag_ + ":" + what); }
    Journal* journal_;
    std::string tag_;
};

// The shipped settings with the data directory in a fresh folder and a cheap key derivation:
// tests never touch the player's own files.
inline engine::Config TestSettings(const std::filesystem::path& dataDir) {
    engine::Config config;
    config.Load(engine::Config::DefaultSettingsFile(),
                {{"dataDir", dataDir.string()}, {"saveIterations", "1000"}});
    return config;
}

class EngineTest : public ::testing::Test {
protected:
    // Declared first so that they outlive the engine, whose teardown still writes to them.
    Journal journal;
    engine::testing::TempFolder dataFolder;
    engine::Engine engine{TestSettings(dataFolder.Path())};
    engine::Scene& scene = engine.Scenes().CreateScene("Test");

    engine::GameObject* MakeObject(const std::string& name, engine::Transform* parent = nullptr) {
        return scene.CreateObject(name, parent);
    }
};

}  // namespace enginetest
