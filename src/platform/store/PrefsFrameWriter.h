#pragma once

#include "platform/engine/EngineSystem.h"

namespace platform {

class Engine;
class PrefsStore;

// Makes a store's saves at the end of each of an engine's frames (PrefsStore::SaveAtFrameEnds), for as
// long as it lives; both must outlive it. Going, it writes what is still asked for.
class PrefsFrameWriter final : public EngineSystem {
public:
    PrefsFrameWriter(Engine& engine, PrefsStore& store);
    ~PrefsFrameWriter() override;
    PrefsFrameWriter(const PrefsFrameWriter&) = delete;
    PrefsFrameWriter& operator=(const PrefsFrameWriter&) = delete;

    void EndFrame(Engine&) override;

private:
    Engine& engine_;
    PrefsStore& store_;
};

}  // namespace platform
