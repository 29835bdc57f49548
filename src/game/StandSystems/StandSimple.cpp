/*
 * Replaces the base class's deactivation with the hoop's explosion at the ring's current position;
 * lacking either, it logs and changes nothing.
 */
#include "game/StandSystems/StandSimple.h"

#include "game/StandSystems/Hoop.h"
#include "game/StandSystems/Ring.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace VALMOR::StandSystems {

void StandSimple::GetOut() {
    if (!hoop || !ring) {
        platform::Log::Error("StandSimple needs its hoop and ring to get out");
        return;
    }
    hoop->Explode(ring->transform().position());
}

}  // namespace VALMOR::StandSystems
