#pragma once

namespace VALMOR::Core {

// Whether this run's diagnostic keys act: G ends the active step as if its ring had counted a ball
// (a clear shot while H is held). Whoever starts the run decides: headless runs and tests keep them,
// a player's window has them only when asked for, so a stray key press never skips a step. Bound in
// the project scope as an asset.
struct DiagnosticKeys {
    bool enabled = true;
};

}  // namespace VALMOR::Core
