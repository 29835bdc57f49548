#pragma once

#include "game/StandSystems/Stand.h"

namespace VALMOR::StandSystems {

class Hoop;

// A stand whose hoop may move and breaks apart when the stand goes out of play.
class StandSimple final : public Stand {
public:
    platform::Ref<StandSystems::Hoop> hoop;

    // Breaks the hoop apart around the ring; the stand itself stays active.
    void GetOut() override;
};

}  // namespace VALMOR::StandSystems
