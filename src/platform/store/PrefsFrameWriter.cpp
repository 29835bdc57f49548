/*
 * Ties a store's saving to the engine's frames. Destruction leaves the engine first, then flushes,
 * so a request made after the last frame end is still written.
 */
#include "platform/store/PrefsFrameWriter.h"

#include "platform/engine/Engine.h"
#include "platform/store/PrefsStore.h"

namespace platform {

PrefsFrameWriter::PrefsFrameWriter(Engine& engine, PrefsStore& store) : engine_(engine), store_(store) {
    store_.SaveAtFrameEnds();
    engine_.AddSystem(*this);
}

PrefsFrameWriter::~PrefsFrameWriter() {
    engine_.RemoveSystem(*this);
    store_.Flush();
}

void PrefsFrameWriter::EndFrame(Engine&) {
    store_.EndFrame();
}

}  // namespace platform
