#pragma once

namespace pev {

// Map buttons, popovers, banners and the new-levels views.
void RegisterMapFeatureTypes();

}  // namespace pev
