#pragma once

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace testing_support {

// Appends "<label>.<Hook>" to a shared journal for every lifecycle hook, so
// tests can check the order in which the world calls them.
class RecordingBehaviour : public engine::Behaviour {
public:
    RecordingBehaviour() = default;
    RecordingBehaviour(std::vector<std::string>* journal, std::string label)
        : journal(journal), label(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

    std::vector<std::string>* journal = nullptr;
    std::string label;

private:
    void Note(const char* hook) {
        if (journal != nullptr) {
            journal->push_back(label + "." + hook);
        }
    }
};

} // namespace testing_support
